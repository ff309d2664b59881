#include "journal/saldot.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"

#include <QHash>
#include <cmath>

namespace {

QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

QString kenttaLista()
{
    QStringList k;
    for (const QString& n : PvkKenttaNimet()) k << Lainaa(n);
    return k.join(QLatin1Char(','));
}

QVariantList arvot(const PvkRivi& r)
{
    QVariantList a;
    a.reserve(kPvkKenttia);
    for (const QVariant& v : r) a << v;
    return a;
}

// Adds `maara` to the open month's column of the account on one side;
// true when the chart has the account.
bool muutaSaldoa(Kirjanpitoistunto& istunto, const QString& kentta, const QString& tili, double maara)
{
    return istunto.db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = KAKSDES(IFNULL(%1, 0) + ?) "
                                               "WHERE Tilinumero = ? COLLATE BINARY")
                                    .arg(Lainaa(kentta)),
                                {maara, tili}) > 0;
}

QStringList paivitaPuolet(Kirjanpitoistunto& istunto, const PvkRivi& rivi, double etumerkki)
{
    QStringList muuttuneet;
    if (rivi[kSumma].isNull()) return muuttuneet;
    const double s = etumerkki * KaksDes(SummaArvo(rivi[kSumma]));
    const QString d = rivi[kDebet].toString().trimmed();
    const QString k = rivi[kKredit].toString().trimmed();
    if (OnTiliPuoli(d) && muutaSaldoa(istunto, istunto.DebetKentta(), d, s)) muuttuneet << d;
    if (OnTiliPuoli(k) && muutaSaldoa(istunto, istunto.KreditKentta(), k, s) && !muuttuneet.contains(k))
        muuttuneet << k;
    return muuttuneet;
}

// Writes every field of the row with that order key.
void kirjoitaRivi(Kirjanpitoistunto& istunto, const QString& taulu, qint64 avain, const PvkRivi& uusi)
{
    QStringList asetukset;
    for (const QString& n : PvkKenttaNimet()) asetukset << Lainaa(n) + QStringLiteral(" = ?");
    QVariantList a = arvot(uusi);
    a << avain;
    istunto.db().Suorita(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                             .arg(Lainaa(taulu), asetukset.join(QLatin1Char(',')), Lainaa(kRivijarjestys)),
                         a);
}

PvkRivi riviListasta(const QVariantList& l)
{
    PvkRivi r;
    for (int i = 0; i < kPvkKenttia && i < l.size(); ++i) r[i] = l[i];
    return r;
}

// The account view rows of the changed accounts, and the announcements.
void valmista(Kirjanpitoistunto& istunto, IstunnonTapahtuma& t, const QString& taulu, QStringList tilit)
{
    tilit.removeDuplicates();
    aputilikartta::PaivitaTilit(istunto, tilit);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    if (!tilit.isEmpty()) t.Ilmoita({Muutos::Saldot, taulu, tilit});
}

// After an entry macro has written rows, and when a row's accounts were
// swapped, the whole month is recomputed as well (as far as the automatic
// update settings allow).
// The macro recompute reports the accounts the chart lacks, after the commit.
struct Jalkilaskenta {
    bool makrot = false;
    std::vector<saldopaivitys::PuuttuvaTili> puuttuvat;
    void Valmis()
    {
        if (!makrot) return;
        gSaldoLisaysOdottaa = 0;
        if (gVerkkotilioteLiitetaan == 0) saldopaivitys::RaportoiPuuttuvat(puuttuvat);
    }
};
Jalkilaskenta jalkilaskenta(Kirjanpitoistunto& istunto, const PvkRivi* vanhat, const PvkRivi& uudet)
{
    Jalkilaskenta j;
    if (gSaldoLisaysOdottaa) {
        j.puuttuvat = saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("kirjausmakrot"));
        j.makrot = true;
    }
    if (vanhat) {
        const QString vd = (*vanhat)[kDebet].toString().trimmed(), vk = (*vanhat)[kKredit].toString().trimmed();
        const QString ud = uudet[kDebet].toString().trimmed(), uk = uudet[kKredit].toString().trimmed();
        if (ud == vk && uk == vd && ud != uk) saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("korjaus"));
    }
    return j;
}

}  // namespace

double SummaArvo(const QVariant& summa)
{
    if (summa.isNull()) return 0;
    switch (summa.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
        return summa.toDouble();
    default:
        return fe_yleisvalVariant(summa);
    }
}

QVariant SummaSentteina(const QVariant& summa)
{
    if (summa.isNull()) return summa;
    if (summa.typeId() == QMetaType::QString && summa.toString().trimmed().isEmpty()) return summa;
    return KaksDes(SummaArvo(summa));
}

PvkRivi SentteinaRivi(PvkRivi rivi)
{
    rivi[kSumma] = SummaSentteina(rivi[kSumma]);
    return rivi;
}

PvkRivi LueRivi(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    const auto rivit = istunto.db().Rivit(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kenttaLista(), Lainaa(taulu), Lainaa(kRivijarjestys)),
        {avain});
    if (rivit.empty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Riviä ei ole"));
    return riviListasta(rivit.front());
}

qint64 RivinAvain(Kirjanpitoistunto& istunto, qint64 paikka)
{
    const QVariant v = istunto.db().Arvo(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?")
                                             .arg(Lainaa(kRivijarjestys), Lainaa(avoinTaulu(istunto))),
                                         {paikka});
    return v.isNull() ? -1 : v.toLongLong();
}

QStringList SaldoistaVahennaVanhatArvot(Kirjanpitoistunto& istunto, const PvkRivi& vanhat)
{
    const QStringList tilit = paivitaPuolet(istunto, vanhat, -1.0);
    aputilikartta::PaivitaTilit(istunto, tilit);
    return tilit;
}

QStringList SaldoihinLisaaUudetArvot(Kirjanpitoistunto& istunto, const PvkRivi& uudet)
{
    const QStringList tilit = paivitaPuolet(istunto, uudet, 1.0);
    aputilikartta::PaivitaTilit(istunto, tilit);
    return tilit;
}

void TallennaRivi(Kirjanpitoistunto& istunto, qint64 avain, const PvkRivi& annettu)
{
    const PvkRivi uusi = SentteinaRivi(annettu);
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    const PvkRivi vanha = LueRivi(istunto, avain);
    kirjoitaRivi(istunto, taulu, avain, uusi);
    QStringList tilit = paivitaPuolet(istunto, vanha, -1.0);
    tilit += paivitaPuolet(istunto, uusi, 1.0);
    Jalkilaskenta j = jalkilaskenta(istunto, &vanha, uusi);
    valmista(istunto, t, taulu, tilit);
    t.Vahvista();
    j.Valmis();
}

void TallennaRivit(Kirjanpitoistunto& istunto, const std::vector<std::pair<qint64, PvkRivi>>& rivit)
{
    if (rivit.empty()) return;
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    // Cents per account and side, in the order the accounts first appear.
    QStringList tilit;
    QHash<QString, qint64> debet, kredit;
    const auto lisaa = [&](const PvkRivi& r, int etumerkki) {
        if (r[kSumma].isNull()) return;
        const qint64 s = etumerkki * std::llround(KaksDes(SummaArvo(r[kSumma])) * 100.0);
        const QString d = r[kDebet].toString().trimmed();
        const QString k = r[kKredit].toString().trimmed();
        if (OnTiliPuoli(d)) {
            if (!tilit.contains(d)) tilit << d;
            debet[d] += s;
        }
        if (OnTiliPuoli(k)) {
            if (!tilit.contains(k)) tilit << k;
            kredit[k] += s;
        }
    };
    bool vaihdettu = false;
    for (const auto& [avain, annettu] : rivit) {
        const PvkRivi uusi = SentteinaRivi(annettu);
        const PvkRivi vanha = LueRivi(istunto, avain);
        kirjoitaRivi(istunto, taulu, avain, uusi);
        lisaa(vanha, -1);
        lisaa(uusi, 1);
        const QString vd = vanha[kDebet].toString().trimmed(), vk = vanha[kKredit].toString().trimmed();
        const QString ud = uusi[kDebet].toString().trimmed(), uk = uusi[kKredit].toString().trimmed();
        vaihdettu |= ud == vk && uk == vd && ud != uk;
    }
    QStringList muuttuneet;
    for (const QString& tili : tilit) {
        bool muuttui = false;
        if (debet.value(tili) != 0)
            muuttui |= muutaSaldoa(istunto, istunto.DebetKentta(), tili, double(debet[tili]) / 100.0);
        if (kredit.value(tili) != 0)
            muuttui |= muutaSaldoa(istunto, istunto.KreditKentta(), tili, double(kredit[tili]) / 100.0);
        if (muuttui) muuttuneet << tili;
    }
    Jalkilaskenta j = jalkilaskenta(istunto, nullptr, rivit.back().second);
    if (vaihdettu) saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("korjaus"));
    valmista(istunto, t, taulu, muuttuneet);
    t.Vahvista();
    j.Valmis();
}

qint64 LisaaRivi(Kirjanpitoistunto& istunto, const PvkRivi& annettu, std::optional<qint64> sijainti)
{
    const PvkRivi uusi = SentteinaRivi(annettu);
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    qint64 avain = -1;
    if (sijainti) {
        avain = istunto.db().LisaaRivit(taulu, *sijainti, 1).front();
        kirjoitaRivi(istunto, taulu, avain, uusi);
    } else {
        // Appended rows leave room for rows inserted between them later.
        avain = istunto.db().SeuraavaAvain(taulu);
        QVariantList a = arvot(uusi);
        a << avain;
        istunto.db().Suorita(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                 .arg(Lainaa(taulu), kenttaLista(), Lainaa(kRivijarjestys)),
                             a);
    }
    const QStringList tilit = paivitaPuolet(istunto, uusi, 1.0);
    Jalkilaskenta j = jalkilaskenta(istunto, nullptr, uusi);
    valmista(istunto, t, taulu, tilit);
    t.Vahvista();
    j.Valmis();
    return avain;
}

qint64 LisaaRivitLoppuun(Kirjanpitoistunto& istunto, const std::vector<PvkRivi>& rivit)
{
    if (rivit.empty()) return -1;
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    const QString lisays = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                               .arg(Lainaa(taulu), kenttaLista(), Lainaa(kRivijarjestys));
    // Cents per account and side, in the order the accounts first appear.
    QStringList tilit;
    QHash<QString, qint64> debet, kredit;
    qint64 avain = -1;
    for (const PvkRivi& annettu : rivit) {
        const PvkRivi uusi = SentteinaRivi(annettu);
        avain = istunto.db().SeuraavaAvain(taulu);
        QVariantList a = arvot(uusi);
        a << avain;
        istunto.db().Suorita(lisays, a);
        if (uusi[kSumma].isNull()) continue;
        const qint64 s = std::llround(KaksDes(SummaArvo(uusi[kSumma])) * 100.0);
        const QString d = uusi[kDebet].toString().trimmed();
        const QString k = uusi[kKredit].toString().trimmed();
        if (OnTiliPuoli(d)) {
            if (!tilit.contains(d)) tilit << d;
            debet[d] += s;
        }
        if (OnTiliPuoli(k)) {
            if (!tilit.contains(k)) tilit << k;
            kredit[k] += s;
        }
    }
    QStringList muuttuneet;
    for (const QString& tili : tilit) {
        bool muuttui = false;
        if (debet.contains(tili)) muuttui |= muutaSaldoa(istunto, istunto.DebetKentta(), tili, double(debet[tili]) / 100.0);
        if (kredit.contains(tili)) muuttui |= muutaSaldoa(istunto, istunto.KreditKentta(), tili, double(kredit[tili]) / 100.0);
        if (muuttui) muuttuneet << tili;
    }
    Jalkilaskenta j = jalkilaskenta(istunto, nullptr, rivit.back());
    valmista(istunto, t, taulu, muuttuneet);
    t.Vahvista();
    j.Valmis();
    return avain;
}

void PoistaRivi(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    const PvkRivi vanha = LueRivi(istunto, avain);
    istunto.db().Suorita(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(kRivijarjestys)), {avain});
    const QStringList tilit = paivitaPuolet(istunto, vanha, -1.0);
    valmista(istunto, t, taulu, tilit);
    t.Vahvista();
}
