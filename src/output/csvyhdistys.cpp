#include "output/csvyhdistys.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDate>
#include <algorithm>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

namespace {

CsvYhdistysIkkuna& Ikkuna()
{
    static CsvYhdistysIkkuna ikkuna;
    return ikkuna;
}

QString Trimmaa(const QString& t)
{
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == QLatin1Char(' ')) ++a;
    while (b > a && t[b - 1] == QLatin1Char(' ')) --b;
    return t.mid(a, b - a);
}

qint64 Kokonaisluku(double arvo, qint64 ala, qint64 yla)
{
    const double r = std::round(arvo);
    if (!std::isfinite(r) || r < double(ala) || r > double(yla))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("luku %1 ei mahdu kenttään").arg(LukuTekstina(arvo)));
    return qint64(r);
}

QVariant KentanArvo(const Kentta& k, const QString& a, const QString& b)
{
    const QString yhdessa = b.isEmpty() ? a : a + QLatin1Char(' ') + b;
    switch (k.tyyppi) {
    case Kenttatyyppi::Teksti:
        return Trimmaa(k.koko > 0 ? yhdessa.left(k.koko) : yhdessa);
    case Kenttatyyppi::Muistio:
        return Trimmaa(yhdessa);
    case Kenttatyyppi::Double: {
        // An amount past what is kept exactly to the cent is refused, not rounded.
        const double v = YleisvalTaiVirhe(a);
        if (!MahtuuSenttitarkasti(v))
            throw Virhe(virhe::Ylivuoto, QStringLiteral("kentän %1 arvo %2 on liian suuri").arg(k.nimi, a.trimmed()));
        return v;
    }
    case Kenttatyyppi::Integer:
        return Kokonaisluku(YleisvalTaiVirhe(a), -32768, 32767);
    case Kenttatyyppi::Long:
        return Kokonaisluku(YleisvalTaiVirhe(a), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case Kenttatyyppi::Byte:
        return Kokonaisluku(YleisvalTaiVirhe(a), 0, 255);
    case Kenttatyyppi::Boolean:
        return YleisvalTaiVirhe(a) != 0;
    case Kenttatyyppi::Paivays: {
        const auto p = PaivanNumero(a.trimmed());
        return p ? QVariant(QDate(1899, 12, 30).addDays(*p)) : QVariant();
    }
    }
    return QVariant();
}

int Sarake(const QStringList& l, int i)
{
    const double v = fe_yleisval(l.value(i));
    return v >= 1 && v < 1e6 ? int(v) : 0;
}

}  // namespace

void AsetaCsvYhdistysIkkuna(CsvYhdistysIkkuna ikkuna)
{
    Ikkuna() = std::move(ikkuna);
}

bool NaytaCsvYhdistysIkkuna(CsvYhdistysLomake& lomake)
{
    if (!Ikkuna()) return false;
    Ikkuna()(lomake);
    return true;
}

CsvYhdistysLomake CsvOletusKuvaus(const QStringList& kentat)
{
    CsvYhdistysLomake l;
    for (int i = 0; i < kentat.size(); ++i) {
        l.kentat << kentat[i];
        l.liita << ((gPvkTuontiKaynnissa != 0 && i == 10) ? QString() : QString::number(i + 1));
        l.liita2 << QString();
    }
    return l;
}

CsvYhdistysLomake CsvOletusKuvaus(Tietue& rs)
{
    QStringList kentat;
    for (int i = 0; i < rs.KenttienMaara(); ++i) kentat << rs.KentanNimi(i);
    return CsvOletusKuvaus(kentat);
}

CsvRivilahde ListanRivit(const QStringList& rivit)
{
    return [&rivit, seuraava = qsizetype(0)](QString& r) mutable {
        if (seuraava >= rivit.size()) return false;
        r = rivit[seuraava++];
        return true;
    };
}

std::optional<CsvRivivirhe> LueCsvRivit(const std::vector<Kentta>& kentat, const CsvRivilahde& rivit,
                                        const QString& erotin, const QStringList& liita, const QStringList& liita2,
                                        const std::function<void(qint64, std::vector<QVariant>&)>& rivi)
{
    const int kenttia = int(kentat.size());
    std::vector<int> a, b;
    for (int j = 0; j < kenttia; ++j) {
        a.push_back(Sarake(liita, j));
        b.push_back(Sarake(liita2, j));
    }
    // Each line is split once, as far as its last mapped column.
    const QChar sep = CsvErotin(erotin);
    qsizetype sarakkeita = 0;
    for (int j = 0; j < kenttia; ++j) sarakkeita = std::max<qsizetype>({sarakkeita, a[j], b[j]});
    std::vector<QString> sarakkeet;
    const QString tyhja;
    const auto sarake = [&](int n) -> const QString& {
        return n > 0 && size_t(n) <= sarakkeet.size() ? sarakkeet[size_t(n) - 1] : tyhja;
    };
    std::vector<QVariant> arvot(kentat.size());
    QString teksti;
    for (qint64 r = 0; rivit(teksti); ++r) {
        try {
            CsvKentatEnintaan(teksti, sep, sarakkeita, sarakkeet);
            for (int j = 0; j < kenttia; ++j) {
                if (kentat[j].laskuri) {  // the engine numbers it
                    arvot[j] = QVariant();
                    continue;
                }
                arvot[j] = KentanArvo(kentat[j], sarake(a[j]), sarake(b[j]));
            }
            rivi(r + 1, arvot);
        } catch (const Virhe& v) {
            return CsvRivivirhe{r + 1, v.viesti, v.numero};
        }
    }
    return std::nullopt;
}

qint64 YhdistaCsvTiedosto(Tietue& rs, const QString& tiedosto, const QString& erotin, const QStringList& liita,
                          const QStringList& liita2)
{
    std::vector<Kentta> kentat;
    for (int j = 0; j < rs.KenttienMaara(); ++j) kentat.push_back(rs.KentanTiedot(j));
    qint64 lisatty = 0;
    Rivilukija lukija(tiedosto);
    const auto virhe = LueCsvRivit(kentat, [&](QString& r) { return lukija.Seuraava(r); }, erotin, liita, liita2,
                                   [&](qint64, std::vector<QVariant>& arvot) {
                                       rs.AddNew();
                                       for (int j = 0; j < int(arvot.size()); ++j)
                                           if (!kentat[j].laskuri) rs.AsetaArvo(j, arvot[j]);
                                       rs.Update();
                                       ++lisatty;
                                   });
    if (virhe) {
        if (rs.EditMode() != MuokkausTila::Ei) rs.CancelUpdate();
        throw Virhe(virhe->numero, QStringLiteral("Tiedoston %1 rivillä %2: %3").arg(tiedosto).arg(virhe->rivi).arg(virhe->syy));
    }
    return lisatty;
}

bool se_RsYhdistaCsv(Tietue& rs)
{
    if (!Ikkuna()) {
        MsgBox(QStringLiteral("CSV-tiedoston yhdistämisikkuna ei ole käytettävissä."), vbExclamation);
        return false;
    }
    CsvYhdistysLomake lomake = CsvOletusKuvaus(rs);
    Ikkuna()(lomake);
    if (lomake.tag != QLatin1String("aja") || lomake.tiedosto.isEmpty() || !QFileInfo(lomake.tiedosto).isFile())
        return false;
    Tiimalasi tiimalasi;
    std::optional<Tapahtuma> tx;
    try {
        tx.emplace(rs.tietokanta());
        const qint64 n = YhdistaCsvTiedosto(rs, lomake.tiedosto, lomake.erotin, lomake.liita, lomake.liita2);
        tx->Vahvista();
        return n > 0;
    } catch (...) {
        tx.reset();
        try {
            rs.Requery();
        } catch (...) {
        }
        const std::exception_ptr e = std::current_exception();
        if (!se_KirjaaPoikkeus(e, 0, QStringLiteral("DedeZivYht2"), QStringLiteral("se_RsYhdistaCsv")))
            MsgBox(VirheKiinniOtetusta(e).viesti + QStringLiteral("\nYhdistäminen keskeytettiin, eikä tiedostosta lisätty yhtään riviä."),
                   vbExclamation, QStringLiteral("CSV-tiedoston yhdistäminen"));
        return false;
    }
}
