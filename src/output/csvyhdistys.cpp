#include "output/csvyhdistys.h"

#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDate>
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
    case Kenttatyyppi::Double:
        return YleisvalTaiVirhe(a);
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

CsvYhdistysLomake CsvOletusKuvaus(Tietue& rs)
{
    CsvYhdistysLomake l;
    for (int i = 0; i < rs.KenttienMaara(); ++i) {
        l.kentat << rs.KentanNimi(i);
        l.liita << ((gPvkTuontiKaynnissa != 0 && i == 10) ? QString() : QString::number(i + 1));
        l.liita2 << QString();
    }
    return l;
}

qint64 YhdistaCsvTiedosto(Tietue& rs, const QString& tiedosto, const QString& erotin, const QStringList& liita,
                          const QStringList& liita2)
{
    const QStringList rivit = LueRivit(tiedosto);
    const int kenttia = rs.KenttienMaara();
    std::vector<Kentta> kentat;
    std::vector<int> a, b;
    for (int j = 0; j < kenttia; ++j) {
        kentat.push_back(rs.KentanTiedot(j));
        a.push_back(Sarake(liita, j));
        b.push_back(Sarake(liita2, j));
    }
    qint64 lisatty = 0;
    for (qsizetype r = 0; r < rivit.size(); ++r) {
        const QString& rivi = rivit[r];
        try {
            rs.AddNew();
            for (int j = 0; j < kenttia; ++j) {
                if (kentat[j].laskuri) continue;  // the engine numbers it
                const QString ta = a[j] > 0 ? fe_CsvKentta(rivi, a[j], erotin) : QString();
                const QString tb = b[j] > 0 ? fe_CsvKentta(rivi, b[j], erotin) : QString();
                rs.AsetaArvo(j, KentanArvo(kentat[j], ta, tb));
            }
            rs.Update();
            ++lisatty;
        } catch (const Virhe& v) {
            if (rs.EditMode() != MuokkausTila::Ei) rs.CancelUpdate();
            throw Virhe(v.numero, QStringLiteral("Tiedoston %1 rivillä %2: %3").arg(tiedosto).arg(r + 1).arg(v.viesti));
        }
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
        const Virhe v = VirheKiinniOtetusta(std::current_exception());
        se_KirjaaPulma(v, 0, QStringLiteral("DedeZivYht2"), QStringLiteral("se_RsYhdistaCsv"));
        MsgBox(v.viesti + QStringLiteral("\nYhdistäminen keskeytettiin, eikä tiedostosta lisätty yhtään riviä."),
               vbExclamation, QStringLiteral("CSV-tiedoston yhdistäminen"));
        return false;
    }
}
