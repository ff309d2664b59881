/*
 * Computes the monthly VAT settlement of a journal, posts it and reads a posted one back. Laske
 * builds the rows in memory, Kirjaa writes them with the settlement mark, and Etsi finds rows by
 * that mark. The free functions pass the rows on through the shared list gAlvRivit, which some of
 * them clear first and others only append to. TeeALVlaskelmakirjaus2010 ties the steps together:
 * it looks for an existing settlement, computes and posts only if there is none, then prints if
 * wanted and marks the month done.
 */
#include "vat/alvlaskelma.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvapu.h"
#include "vat/alvasetukset.h"
#include "vat/alvkannat.h"
#include "vat/alvkoodit.h"
#include "vat/alvsaldot.h"
#include "vat/pvkloppu.h"

#include <QDate>
#include <tuple>
#include <cmath>

namespace {

const QString kTahdet = QStringLiteral("****");

bool markoissa()
{
    // An empty currency unit counts as euros, as does "euro" in any letter case. Any other text
    // means marks.
    const QString r = gRahayksikko.trimmed();
    return !r.isEmpty() && r.compare(QStringLiteral("EURO"), Qt::CaseInsensitive) != 0;
}

// The amount of a settlement row as the journal window reads a typed
// amount: blanks and "%" dropped, "," as the decimal point.
double yleisVal(const QString& teksti)
{
    // "1 234,56" becomes "1234.56". The no-break space goes too, since Val should see only digits
    // and a point.
    QString t = teksti;
    t.remove(QLatin1Char(' ')).remove(QChar(0xA0)).remove(QLatin1Char('%')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Val(t);
}

}  // namespace

QString alvlaskelma::SummaTekstina(double summa) { return RahaTekstiRyhmiteltyna(summa); }

QString alvlaskelma::KuunViimeinenPaiva(const QString& paivamaara)
{
    if (paivamaara.isEmpty()) return QString();
    const QDate d = QDate::fromString(paivamaara.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) return paivamaara;
    // A date in February of a leap year gives the 29th, otherwise the 28th.
    const QDate loppu(d.year(), d.month(), d.daysInMonth());
    return loppu.toString(QStringLiteral("d.M.yyyy"));
}

std::optional<std::vector<AlvRivi>> alvlaskelma::Laske(Kirjanpitoistunto& istunto, Tietokanta& db, const QString& taulu,
                                        const QString& kustannuspaikka, bool vanhat)
{
    // Only the session's own database is seeded. In any other one the rate table must already
    // exist, because the next two calls query it directly.
    if (&db == &istunto.db()) alvkannat::Alusta(db);
    alvkannat::PoistaNollarivit(db);
    const std::vector<AlvKanta> kannat = alvkannat::Lue(db);

    const QString laji = ALVtositelaji(istunto);
    // The month comes from the last stored row, not from the latest date. An empty journal gives
    // Null here and so an empty date on the rows.
    const QVariant vika = db.Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 DESC LIMIT 1")
                                      .arg(Lainaa(taulu), Lainaa(kRivijarjestys)));
    const QString pvm = KuunViimeinenPaiva(vika.toString());
    const QString nro = QString::number(TosnoLajilleALV(istunto, laji));

    std::vector<AlvRivi> rivit;
    // All rows share one voucher number, date, type and cost centre. Amounts stay in cents until
    // this point, so the text is made from an exact sum.
    auto rivi = [&](const QString& selite, const QString& debet, const QString& kredit, qint64 senttia) {
        rivit.push_back({nro, pvm, laji, kustannuspaikka, selite, debet, kredit, SummaTekstina(double(senttia) / 100.0)});
    };

    // Every account of the codes in settlement order.
    QStringList tunnukset;
    const auto kannoittain = [&](const QString& etuliite) {
        for (const AlvKanta& k : kannat) {
            if (k.koodi.isNull()) break;
            tunnukset << etuliite + k.koodi.toString();
        }
    };
    kannoittain(QStringLiteral("MA"));
    tunnukset << (vanhat ? QStringList{"YS"} : QStringList{"YS", "PS", "TS", "RS"});
    kannoittain(QStringLiteral("OA"));
    tunnukset << (vanhat ? QStringList{"YV"} : QStringList{"YV", "PV", "TV", "RV"});

    const QString nn = PvkSarja(taulu);
    const QString sql = QStringLiteral("SELECT Tilinumero, Tilinnimi, %1, %2 FROM Tilikartta "
                                       "WHERE ALVtunnus = ? COLLATE BINARY ORDER BY Tilinumero")
                            .arg(Lainaa(nn + QStringLiteral("_debet")), Lainaa(nn + QStringLiteral("_kredit")));
    qint64 yhteensa = 0;
    for (const QString& tunnus : tunnukset) {
        for (const QVariantList& r : db.Rivit(sql, {tunnus})) {
            // The row reverses the balance. A sales VAT account with 1000.00 in credit gives s =
            // -100000, so it is debited 1000.00 and the total rises to 100000. A deductible
            // account with 300.00 in debit is credited 300.00 and the total falls to 70000, which
            // leaves 700.00 to pay.
            const qint64 s = SentitSuoraan(SoluEuroina(r[2])) - SentitSuoraan(SoluEuroina(r[3]));
            if (s < 0) rivi(r[1].toString(), r[0].toString(), kTahdet, -s);
            if (s > 0) rivi(r[1].toString(), kTahdet, r[0].toString(), s);
            yhteensa -= s;
        }
    }

    // The total on AV; in marks the whole marks on AV and the pennies on AP.
    const bool maksettava = yhteensa > 0;
    const qint64 a = maksettava ? yhteensa : -yhteensa;
    // The split works on the amount without its sign. In marks 12345 divides into 12300 for AV and
    // 45 for AP; in euros everything goes to AV and the remainder is 0.
    const qint64 kokonaiset = markoissa() ? a / 100 * 100 : a;
    const qint64 pennit = a - kokonaiset;
    // An account is looked up only when its part is not zero, so a chart without AP stops the
    // settlement only when there are pennies to book.
    const QString ap = pennit != 0 ? EnsimmainenTiliTunnuksella(db, QStringLiteral("AP")) : QString();
    const QString av = kokonaiset != 0 ? EnsimmainenTiliTunnuksella(db, QStringLiteral("AV")) : QString();
    for (const auto& [tarvitaan, t, tunnus] : {std::tuple{pennit != 0, ap, QStringLiteral("AP")},
                                                std::tuple{kokonaiset != 0, av, QStringLiteral("AV")}}) {
        if (tarvitaan && t.isEmpty()) {
            MsgBox(KielelleRuu(PuuttuvanALVtilinViesti(tunnus)), vbExclamation);
            return std::nullopt;
        }
    }
    if (pennit != 0) {
        const QString selite = KielellePap(QStringLiteral("ALV pennien pyöristys"));
        // A payable total goes to the credit side, because the account rows above then hold that
        // much more debit than credit. A refundable total is the mirror image.
        if (maksettava) rivi(selite, kTahdet, ap, pennit);
        else rivi(selite, ap, kTahdet, pennit);
    }
    // When the total is zero, both parts are zero and the account rows already balance each other,
    // so no closing row is added.
    if (kokonaiset != 0) {
        const QString selite = KielellePap(QStringLiteral("ALV-velka"));
        if (maksettava) rivi(selite, kTahdet, av, kokonaiset);
        else rivi(selite, av, kTahdet, kokonaiset);
    }
    return rivit;
}

std::vector<AlvRivi> alvlaskelma::Etsi(Tietokanta& db, const QString& taulu)
{
    std::vector<AlvRivi> rivit;
    const auto teksti = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // The mark matches in either letter case, as in alvsaldot::OnkoLaskelmia. The two tests must
    // stay alike, since the settlement run decides by that one and fetches by this one.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                                         "Selite1, Debet, Kredit, Summa FROM %1 "
                                                         "WHERE Tunniste = 'l' COLLATE NOCASE ORDER BY %2")
                                              .arg(Lainaa(taulu), Lainaa(kRivijarjestys)))) {
        rivit.push_back({r[0].isNull() ? QString() : QString::number(r[0].toLongLong()), teksti(r[1]), teksti(r[2]),
                         teksti(r[3]), teksti(r[4]), teksti(r[5]), teksti(r[6]),
                         r[7].isNull() ? QStringLiteral("0.00") : SummaTekstina(r[7].toDouble())});
    }
    return rivit;
}

void alvlaskelma::Kirjaa(Kirjanpitoistunto& istunto, const std::vector<AlvRivi>& rivit)
{
    const QString taulu = istunto.PvkTaulu();
    // Writability is required before the transaction is opened, so a refusal leaves nothing to
    // undo.
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    pvkloppu::PoistaVikatTyhjat(istunto, false);
    // The field widths are read once for all the rows.
    const auto leveys = [&](const char* kentta) { return PvkKentanLeveys(istunto, QString::fromLatin1(kentta)); };
    const int paivamaara = leveys("Paivamaara"), laji = leveys("Tositelaji"), kp = leveys("Kustannuspaikka"),
              selite = leveys("Selite1");
    // A width of zero or less means no cutting. With a width of 10, "ALV pennien pyöristys" would
    // be stored as "ALV pennie". Account numbers are not cut.
    const auto leikkaa = [](int leveys, const QString& s) { return leveys > 0 ? s.left(leveys) : s; };
    for (const AlvRivi& a : rivit) {
        PvkRivi r;
        r[kTositenumero] = qlonglong(Val(a.Tositenumero));
        r[kPaivamaara] = leikkaa(paivamaara, a.Paivamaara);
        r[kTositelaji] = leikkaa(laji, a.Tositelaji);
        r[kKustannuspaikka] = leikkaa(kp, a.Kustannuspaikka);
        r[kSelite1] = leikkaa(selite, a.Selite1);
        r[kDebet] = a.Debet;
        r[kKredit] = a.Kredit;
        r[kSumma] = yleisVal(a.Summa);
        // This mark is what later runs find. Without it the month would look unsettled and be
        // posted again.
        r[kTunniste] = kMerkkiLaskelma;
        LisaaRivi(istunto, r);
    }
    t.Vahvista();
    pvkloppu::SiirryViimeiselleRiville(istunto);
}

void LaskeALVlaskelmanMukaisetKausivero(Kirjanpitoistunto& istunto, const QString& kustannuspaikka,
                                        const QString& tietokanta, const QString& taulu)
{
    Suojaa(8405, QString(), QStringLiteral("LaskeALVlaskelmanMukaisetKausivero"), [&] {
        Yhteys y(tietokanta);
        // The list is not cleared here, so calls for several journals gather their rows one after
        // another.
        if (const auto rivit = alvlaskelma::Laske(istunto, y.db(), taulu, kustannuspaikka, false))
            for (const AlvRivi& r : *rivit) LisaaAlvRivi(r);
    });
}

void KirjaaALVlaskelmanMukaiset(Kirjanpitoistunto& istunto)
{
    // Posts the list as it stands, with no test for an earlier settlement; that test is in
    // TeeALVlaskelmakirjaus2010.
    Suojaa(242, QString(), QStringLiteral("KirjaaALVlaskelmanMukaiset"), [&] { alvlaskelma::Kirjaa(istunto, gAlvRivit); });
}

void EtsiALVlaskelmanMukaisetKausivero(const QString& tietokanta, const QString& taulu)
{
    Suojaa(8404, QString(), QStringLiteral("EtsiALVlaskelmanMukaisetKausivero"), [&] {
        Yhteys y(tietokanta);
        alvkannat::PoistaNollarivit(y.db());
        for (const AlvRivi& r : alvlaskelma::Etsi(y.db(), taulu)) LisaaAlvRivi(r);
    });
}

void EtsiALVlaskelmanMukaiset(Kirjanpitoistunto& istunto)
{
    Suojaa(235, QString(), QStringLiteral("EtsiALVlaskelmanMukaiset"), [&] {
        TyhjennaAlvRivit();
        alvkannat::PoistaNollarivit(istunto.db());
        for (const AlvRivi& r : alvlaskelma::Etsi(istunto.db(), istunto.PvkTaulu())) LisaaAlvRivi(r);
        istunto.AsetaNykyinenRivi(pvkloppu::VikaAvain(istunto));
    });
}

void TeeALVlaskelmakirjaus2010(Kirjanpitoistunto& istunto, const QString& kustannuspaikka,
                               const std::optional<QString>& hiljaa, const std::optional<QString>& kohde)
{
    Suojaa(270, QString(), QStringLiteral("TeeALVlaskelma2010"), [&] {
        TyhjennaAlvRivit();
        const QString taulu = istunto.PvkTaulu();
        if (taulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
        pvkloppu::PoistaVikatTyhjat(istunto, false);
        if (alvsaldot::OnkoLaskelmia(istunto.db(), taulu)) {
            for (const AlvRivi& r : alvlaskelma::Etsi(istunto.db(), taulu)) LisaaAlvRivi(r);
        } else {
            const auto rivit = alvlaskelma::Laske(istunto, istunto.db(), taulu, kustannuspaikka, false);
            // Laske has already told the user which account is missing. Returning here skips the
            // posting, the printout and the marking of the month.
            if (!rivit) return;
            for (const AlvRivi& r : *rivit) LisaaAlvRivi(r);
            alvlaskelma::Kirjaa(istunto, gAlvRivit);
        }

        bool tulosta = false;
        // The printer hook is tested before the question, so nobody is asked when there is nothing
        // to print with. "paperille" skips the question but needs the hook as well.
        if (!hiljaa && !kohde)
            tulosta = gAlvLaskelmaTositePaperille &&
                      MsgBox(KielelleRuu(QStringLiteral("Tulostan alv-laskelmakirjaustositteen paperille")),
                             vbYesNo + vbQuestion) == vbYes;
        else if (kohde && *kohde == QStringLiteral("paperille"))
            tulosta = static_cast<bool>(gAlvLaskelmaTositePaperille);
        if (tulosta) {
            AsetaAlvSarakkeet();
            // A printout that reports failure ends the run with the month not marked as done. The
            // posted rows remain, so the next run reads them back and can print again.
            if (!gAlvLaskelmaTositePaperille()) return;
        }
        pvkloppu::PoistaVikatTyhjat(istunto, false);
        // Reached also when an existing settlement was only read back.
        MerkitseKuukausiTehdyksi(istunto);
    });
}
