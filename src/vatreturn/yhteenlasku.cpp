/*
 * Builds the summary of a periodic return's VAT as text lines, with the period's total for each
 * figure and below it the share of each journal. Totals use the open database's chart and the
 * period balances, while the journal lines use each file's own chart and balances, so the two are
 * counted separately. The tax figures are gathered into 308 on the way, and the turnover and
 * purchase figures after it are only printed. The lines are then written to a work file and shown.
 */
#include "vatreturn/yhteenlasku.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvsaldot.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/kausiveroluvut.h"
#include "vatreturn/kausiverotiedot.h"
#include "platform/system/tyotiedostot.h"

#include <QFileInfo>
#include <QHash>

namespace {

QString T(const char* teksti) { return ALVlaskelmaTeksti(QString::fromUtf8(teksti)); }
// Pads to 13 characters but never cuts, so a longer amount pushes past the column and stays whole.
QString R13(const QString& s) { return s.rightJustified(13, QLatin1Char(' ')); }

struct Tili {
    QString numero;
    QString koodi;  // trimmed, upper case
};

// Which accounts of a chart a figure takes: codes equal to one of `koodit`,
// or beginning with a code's letters before its "*".
bool osuu(const QString& koodi, const QStringList& koodit)
{
    // "OA*" takes "OA" and every code beginning with it, while "YV" takes only "YV". The
    // comparison is case-sensitive, which is why chart codes are stored in upper case.
    for (const QString& k : koodit)
        if (k.endsWith(QLatin1Char('*')) ? koodi.startsWith(k.chopped(1)) : koodi == k) return true;
    return false;
}

// One journal's share: its own chart and its balances, read once.
struct Kuukausi {
    QString nimi;
    // Each file has its own chart because an account's code may differ from one file to another.
    std::vector<Tili> tilit;
    // Balances in whole cents by account number: `vero` for the tax figures, `pohja` for the
    // turnover and purchase figures.
    QHash<QString, qint64> vero, pohja;
};

}  // namespace

QStringList YhteenlaskunRivit(Tietokanta& avoin, const KausiveroKausi& kausi, const std::vector<KausiveroPvk>& vanhinEnsin)
{
    // An unreadable year becomes 0 and then follows the branches for 2010 and earlier.
    const int vuosi = kausi.vuosi.trimmed().toInt();
    const QString kansio = YritysKansioPolku();

    // Accounts without a VAT code are left out already in the query, as no figure could take them.
    auto tilitKannasta = [](Tietokanta& db) {
        std::vector<Tili> tilit;
        for (const QVariantList& t : db.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta "
                                                            "WHERE TRIM(IFNULL(ALVtunnus, '')) <> '' ORDER BY Tilinumero")))
            tilit.push_back({t[0].toString(), t[1].toString().trimmed().toUpper()});
        return tilit;
    };
    const std::vector<Tili> tilit = tilitKannasta(avoin);
    QStringList numerot;
    for (const Tili& t : tilit) numerot << t.numero;
    const auto vero = alvsaldot::KausiveroSaldot(numerot, alvsaldot::Rajaus::IlmanLaskelmia);
    const auto pohja = alvsaldot::KausiveroSaldot(numerot, alvsaldot::Rajaus::IlmanAutomaatteja);

    std::vector<Kuukausi> kuut;
    for (const KausiveroPvk& p : vanhinEnsin) {
        // Only a bare file name is accepted, because it is joined to the company folder.
        if (p.tiedosto.isEmpty() || QFileInfo(p.tiedosto).fileName() != p.tiedosto)
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tilikauden tiedostonimi \"%1\" ei kelpaa.").arg(p.tiedosto));
        auto db = Tietokanta::Avaa(kansio + p.tiedosto, true);
        const QString taulu = db->TaulunNimi(p.taulukko);
        if (taulu.isEmpty())
            throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy tiedostosta %2").arg(p.taulukko, p.tiedosto));
        // The name shown is the table name from its seventh character on.
        kuut.push_back({p.taulukko.mid(6), tilitKannasta(*db), alvsaldot::SaldotSentteina(*db, taulu, alvsaldot::Rajaus::IlmanLaskelmia),
                        alvsaldot::SaldotSentteina(*db, taulu, alvsaldot::Rajaus::IlmanAutomaatteja)});
    }

    QStringList r;
    // A figure line and its month lines; returns the total as summed.
    auto luku = [&](const QString& otsikko, const QStringList& koodit, bool veroSaldo, bool vastaluku, bool pyorista) {
        qint64 sentit = 0;
        // Each code goes through the whole chart by itself, so an account matching two codes of
        // one list would be counted twice; the codes of a list must not overlap.
        for (const QString& k : koodit)
            for (const Tili& t : tilit)
                if (osuu(t.koodi, {k})) sentit += SentitSuoraan((veroSaldo ? vero : pohja).at(t.numero));
        // The sign is turned on whole cents before the division: a balance of -2400 prints as
        // 24.00 when `vastaluku` is set.
        double summa = (vastaluku ? -sentit : sentit) / 100.0;
        if (pyorista) summa = KaksDes(summa);
        r << QString() << otsikko + R13(AlvSumma(summa));
        for (const Kuukausi& kk : kuut) {
            qint64 s = 0;
            // An account missing from this journal's balances counts as 0, so a month without
            // entries still gets its line.
            for (const QString& k : koodit)
                for (const Tili& t : kk.tilit)
                    if (osuu(t.koodi, {k})) s += (veroSaldo ? kk.vero : kk.pohja).value(t.numero.trimmed());
            r << QStringLiteral("    ") + va(kk.nimi, 20) + R13(AlvSummaDes(KaksDes((vastaluku ? -s : s) / 100.0)));
        }
        // The caller gets the same value that was printed, rounded only when `pyorista` is set.
        return summa;
    };
    auto jakso = [&](const char* otsikko, const QString& arvo) { r << oi(T(otsikko), 30) + QStringLiteral("  ") + arvo; };

    r << QString() << QStringLiteral("YHTEENVETOLASKELMA KAUSIVEROILMOITUKSEN ARVONLISÄVEROSTA") << QString();
    const QString laji = kausi.tyyppi == QLatin1Char('K')   ? QStringLiteral("Kuukausi")
                         : kausi.tyyppi == QLatin1Char('Q') ? QStringLiteral("Neljännesvuosi")
                                                            : QStringLiteral("Vuosi");
    jakso("050 Ilmoitusjakso", ALVlaskelmaTeksti(laji));
    jakso("052 Kohdekausi", kausi.numero);
    jakso("053 Vuosi", kausi.vuosi);
    r << QString() << T("Vero kotimaan myynnistä verokannoittain");

    // The filler depends on the language of the statement, because the translated heading has a
    // different length.
    const QString vali(AlvRuotsiksi() ? 32 : 13, QLatin1Char(' '));
    double summa = 0;
    QStringList ryhmissa;
    // Groups 301 and 302 take their rate text from functions, 302 by year; any other group is
    // shown as 10.
    for (const auto& [g, koodit] : KausiveroKantaryhmat(avoin)) {
        const QString kanta = g == 301 ? Kohdan301Kanta() : g == 302 ? Kohdan302Kanta(vuosi) : QStringLiteral("10");
        summa += luku(kanta.rightJustified(17) + T(" %:n vero") + vali + QString::number(g) + QStringLiteral(" = "), koodit, true,
                      true, false);
        ryhmissa << koodit;
    }
    // A rate that no group takes is shown on its own and stays out of 308.
    for (const QVariantList& k : avoin.Rivit(QStringLiteral("SELECT Koodi FROM ALVkannat ORDER BY Rivijarjestys"))) {
        // The first rate row without a code ends the list, and rows after it are not looked at.
        if (k[0].isNull()) break;
        const QString koodi = QStringLiteral("MA") + k[0].toString().trimmed().toUpper();
        if (ryhmissa.contains(koodi)) continue;
        // Recorded at once, so a code that occurs twice in the rate table is printed only once.
        ryhmissa << koodi;
        luku(koodi + QStringLiteral("   = "), {koodi}, true, true, false);
    }

    auto L = [](const char* k) { return QString::fromLatin1(k); };
    // Taxes on purchases are added to the tax payable here; their deductible part comes off in
    // 307.
    summa += luku(T("Vero tavaraostoista muista EU-maista   305 = "), {L("YS")}, true, true, true);
    summa += luku(T("Vero palveluostoista muista EU-maista  306 = "), {L("PS")}, true, true, true);
    if (vuosi >= 2018) summa += luku(T("Vero tavaroiden maahantuonneista       304 = "), {L("TS")}, true, true, true);
    summa += luku(T("Vero rakentamispalvelun ostoista       318 = "), {L("RS")}, true, true, true);
    // Read without turning the sign and then subtracted. With 240.00 from sales, 24.00 in 305 and
    // 100.00 in 307, the result in 308 is 164.00; a larger deduction makes it negative.
    summa -= luku(T("Kohdekauden vähennettävä vero          307 = "), {L("OA*"), L("YV"), L("PV"), L("TV"), L("RV")}, true, false, true);
    r << QString() << T("Maksettava vero / Negatiivinen vero    308 = ") + R13(AlvSumma(KaksDes(summa)));
    // From here on the returned totals are dropped, so these lines cannot change 308. Sales have
    // their sign turned, purchases keep it.
    luku(T("0-verokannan alainen liikevaihto       309 = "), {L("NO"), L("MU")}, false, true, false);
    if (vuosi <= 2010) luku(T("Muu arvonlisäveroton liikevaihto       310 = "), {L("VM")}, false, true, false);
    luku(T("Tavaran myynti muihin EU-maihin        311 = "), {L("YM")}, false, true, false);
    luku(T("Palveluiden myynti muihin EU-maihin    312 = "), {L("PM")}, false, true, false);
    luku(T("Tavaraostot muista EU-maista           313 = "), {L("YH*")}, false, false, false);
    luku(T("Palveluostot muista EU-maista          314 = "), {L("PH*")}, false, false, false);
    // Number 310 has two uses: other turnover up to 2010 and imports from 2018. The years between
    // print no such line.
    if (vuosi >= 2018) luku(T("Tavaroiden maahantuonnit EU:n ulkop.   310 = "), {L("TU*")}, false, false, false);
    luku(T("Rakentamispalvelun myynnit             319 = "), {L("RM")}, false, true, false);
    luku(T("Rakentamispalvelun ostot               320 = "), {L("RH*")}, false, false, false);
    return r;
}

void ALVyhteenlaskuLevylle2010()
{
    Suojaa(8432, QString(), QStringLiteral("ALVyhteenlaskuLevylle2010"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        const auto kausi = AjonKausi();
        // Without a period the run ends quietly and no file is made.
        if (!kausi) return;
        // The list is walked backwards, so its last journal comes first in the month lines.
        std::vector<KausiveroPvk> vanhinEnsin(KausiveroAjo().listanJarjestyksessa.rbegin(), KausiveroAjo().listanJarjestyksessa.rend());
        const QStringList rivit = YhteenlaskunRivit(istunto->db(), *kausi, vanhinEnsin);
        // Created only after all lines are ready, so a failure in the figures comes before any
        // work file. Ownership then passes to the viewer call, and `tyo` must not be used after
        // it.
        OmaValiaikainen tyo = UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~alvyhtl.tmp"));
        KirjoitaRivit(tyo.Polku(), rivit);
        se_NaytaTyotiedostoMuistiossa(std::move(tyo));
    });
}
