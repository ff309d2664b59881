/*
 * Works out the VAT contained in accounts that were posted gross, prints it as one voucher per
 * rate and posts it as journal rows against the VAT accounts. Laske fills the shared list
 * BruttoOikaisut and marks what the journal already holds; numbering, printing and posting read
 * that list by index, so it has to be computed for the current journal first and stay unchanged
 * until they are done. The entry routines differ in what they ask, but each hands one voucher
 * number to both the paper and the rows, so the two agree.
 */
#include "vat/bruttooikaisu.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "vat/alvapu.h"
#include "vat/alvtunnushistoria.h"
#include "vat/alvasetukset.h"
#include "vat/alvkannat.h"
#include "vat/alvkoodit.h"
#include "vat/alvsaldot.h"
#include "vat/alvtulosteapu.h"
#include "vat/pvkloppu.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

// Rebuilt by each Laske and ordered by rate, then liabilities before receivables. The elements
// already posted stay in it, marked, so that the voucher can be printed again.
std::vector<BruttoOikaisu> BruttoOikaisut;
int BruttoOikaisujenMaara = 0;
QStringList BruttoOikaisujenPuuttuvatTilit;
// Tells whether the latest voucher printing began a page. If it did, the last page still lacks its
// footer, which the caller has to print.
bool gOikaisuSivuAloitettu = false;

namespace {

// An empty side matches either side of the rate.
bool onPuoli(const QString& koodi, const QString& puoli)
{
    for (const BruttoOikaisu& o : BruttoOikaisut)
        if (o.kantakoodi == koodi && (puoli.isEmpty() || o.puoli == puoli)) return true;
    return false;
}

// The deduction percentage belongs to purchases, so the liability side is decided first and does
// not show it.
QString kiinteaTeksti(const BruttoOikaisu& o, const std::optional<QString>& osuus)
{
    if (o.puoli == QStringLiteral("velka")) return KielellePap(QStringLiteral("Bruttokirjattujen ALV-velka"));
    if (osuus) return KielellePap(QStringLiteral("Tilin ALV-saaminen")) + QStringLiteral(" (") + *osuus + QStringLiteral("%)");
    return KielellePap(QStringLiteral("Bruttokirjattujen ALV-saaminen"));
}

// The date of the run: the last row's, moved to the month's end from the
// menu, the batch and the split, unchanged in the month-end steps.
QString ajonPaiva(Kirjanpitoistunto& istunto, bool kuunLoppuun)
{
    // Comes before the date is read, because it may change which row is the last one.
    pvkloppu::PoistaVikatTyhjat(istunto, false);
    const QString pvm = VikanRivinPaivamaara(istunto);
    return kuunLoppuun ? KuunLoppuunJosPaiva(pvm) : pvm;
}

int kysy(const QString& teksti) { return MsgBox(KielelleRuu(teksti), vbYesNo + vbInformation); }

// Names each VAT account code the computation missed and the gross code
// left uncorrected for it; nothing when none is missing.
void kerroPuuttuvat()
{
    if (BruttoOikaisujenPuuttuvatTilit.isEmpty()) return;
    QStringList rivit;
    for (const QString& koodi : BruttoOikaisujenPuuttuvatTilit) {
        // The missing code MA24 leads to the gross code AMB24, and OA24 to AOB24: the two-letter
        // start is swapped and the rate code kept.
        const QString brutto = (koodi.startsWith(QStringLiteral("MA")) ? QStringLiteral("AMB") : QStringLiteral("AOB")) + koodi.mid(2);
        rivit << KielelleRuu(PuuttuvanALVtilinViesti(koodi)) + QLatin1Char(' ') +
                     KielelleRuu(QStringLiteral("Koodin %1 tilien bruttokirjattua ALV:a ei kirjattu.")).arg(brutto);
    }
    rivit << KielelleRuu(QStringLiteral("Lisää tilikarttaan ALV-tili puuttuvalla koodilla ja kirjaa bruttokirjattujen ALV uudelleen."));
    MsgBox(rivit.join(QLatin1Char('\n')), vbOKOnly + vbExclamation);
}

// The first voucher number for the elements not yet posted: the next free
// number of the VAT voucher type (the posted vouchers already hold theirs).
QString uusiTosno(Kirjanpitoistunto& istunto)
{
    // When everything is posted the number is empty, which does no harm in the numbering, as the
    // posted elements bring their own.
    return KirjaamattomiaBruttoOikaisuja() ? QString::number(TosnoLajilleALV(istunto, ALVtositelaji(istunto))) : QString();
}

// Each element's voucher number: a posted element keeps its row's number;
// the others are numbered from `tosno`, the number raised whenever the rate
// changes, so each rate posted now forms one voucher.
std::vector<qlonglong> tositteidenNumerot(const QString& tosno)
{
    // The result runs parallel to BruttoOikaisut, index for index. From "120", unposted elements
    // of the rates 24, 24 and 14 get 120, 120 and 121. A posted element in between neither uses a
    // number nor counts as a change of rate. This needs the elements of a rate to be adjacent,
    // which the order of Laske gives.
    std::vector<qlonglong> v;
    qlonglong n = qlonglong(Val(tosno));
    const QString* edellinen = nullptr;
    for (const BruttoOikaisu& o : BruttoOikaisut) {
        if (o.kirjattu) {
            v.push_back(o.tosite);
            continue;
        }
        if (edellinen && o.kantakoodi != *edellinen) ++n;
        edellinen = &o.kantakoodi;
        v.push_back(n);
    }
    return v;
}

// Marks the elements whose gross account a "b" row of the journal already
// names (as its debit or its credit), with that row's voucher number.
void merkitseKirjatut(Kirjanpitoistunto& istunto, const QString& taulu)
{
    if (BruttoOikaisut.empty()) return;
    // The gross account is the debit or the credit depending on the sign of the VAT, so both
    // columns are entered. emplace keeps the first entry, so the earliest row in journal order
    // gives the voucher number; a missing number becomes 0.
    std::map<QString, qlonglong> kirjatut;
    for (const QVariantList& r :
         istunto.db().Rivit(QStringLiteral("SELECT Tositenumero, Debet, Kredit FROM %1 WHERE Tunniste = ? COLLATE NOCASE "
                                           "ORDER BY %2")
                                .arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                            {kMerkkiBrutto}))
        for (int i : {1, 2}) kirjatut.emplace(r[i].toString().trimmed(), r[0].isNull() ? 0 : r[0].toLongLong());
    for (BruttoOikaisu& o : BruttoOikaisut) {
        // One marked row is enough to count the account as posted, whatever its balance is now.
        // This is what keeps a second run from posting an account twice.
        const auto k = kirjatut.find(o.tili.trimmed());
        if (k == kirjatut.end()) continue;
        o.kirjattu = true;
        o.tosite = k->second;
    }
}

// Prints the voucher; the footer and the end of the job when `lopeta`.
void tulosta(Kirjanpitoistunto& istunto, const QString& tosno, bool lopeta)
{
    // This call resets gOikaisuSivuAloitettu, so the test below speaks of this printing alone.
    // With no page begun there is neither a footer nor an end of the job.
    TulostaOikaisutositePaperille(istunto, tosno);
    if (gOikaisuSivuAloitettu) {
        TulostaFooterALVoikaisu();
        if (lopeta) Printer().EndDoc();
    }
}

}  // namespace

// Gives the deduction percentage as the text in the settings, since it is shown as such in account
// names and row texts. No value means that the purchases are corrected in full.
std::optional<QString> bruttooikaisu::OsittainenOsuus()
{
    const QString polku = YritysKansioPolku() + QStringLiteral("brseli2b.oma");
    if (!ValintaruutuTiedostossa(polku, QStringLiteral("chkOsittaisAlv"))) return std::nullopt;
    QString teksti = ArvoTiedostossa(polku, QStringLiteral("txtOsittaisAlv"));
    // The percentage becomes 100 when both readings of the setting come back empty. The account
    // names then carry "(100%)", while the amounts equal those of a full deduction.
    if (teksti.isEmpty() && fe_LueAsetus(polku, QString(), QStringLiteral("txtOsittaisAlv")).isEmpty()) teksti = QStringLiteral("100");
    if (!(fe_yleisval(teksti) > 0)) return std::nullopt;
    return teksti;
}

void bruttooikaisu::Laske(Kirjanpitoistunto& istunto)
{
    // Cleared before anything can fail, so results of an earlier journal do not remain if no
    // journal is open.
    BruttoOikaisut.clear();
    BruttoOikaisujenMaara = 0;
    BruttoOikaisujenPuuttuvatTilit.clear();
    Tietokanta& db = istunto.db();
    const QString taulu = istunto.PvkTaulu();
    if (taulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    alvkannat::Alusta(db);
    // The codes the accounts carried in the journal's month: a month before a
    // change of rate is corrected at the rate it was posted at.
    const std::vector<AlvTili> tilit = AlvTilitPaivakirjassa(db, taulu);
    // The balances are whole cents, so the test for zero and the change of sign below are exact.
    const QHash<QString, qint64> saldot = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanAutomaatteja);
    const std::optional<QString> osuus = OsittainenOsuus();
    const double kerroin = osuus ? fe_yleisval(*osuus) / 100.0 : 1.0;

    for (const AlvKanta& kanta : alvkannat::Lue(db)) {
        // The first row without a code or a percentage ends the table; rows after it are not read.
        // The printing walks the rates in the same order.
        if (kanta.koodi.isNull() || kanta.prosentti.isNull()) break;
        const QString k = kanta.koodi.toString();
        const double p = kanta.prosentti.toDouble();
        // The share of VAT in a gross amount. At 24 percent it is 1 - 100/124, about 0.1935, so a
        // gross balance of 124.00 contains 24.00.
        const double osa = 1.0 - 100.0 / (100.0 + p);
        for (const bool myynti : {true, false}) {
            const QString alvKoodi = (myynti ? QStringLiteral("MA") : QStringLiteral("OA")) + k;
            const auto alvTilit = TilitKoodilla(tilit, alvKoodi);
            // If several accounts carry the VAT code, the first one in the list takes the
            // postings.
            const QString alvTili = alvTilit.empty() ? QString() : alvTilit.front()->numero;
            for (const AlvTili* t : TilitKoodilla(tilit, (myynti ? QStringLiteral("AMB") : QStringLiteral("AOB")) + k)) {
                const qint64 s = saldot.value(t->numero.trimmed());
                // Sales normally have a credit balance, which is negative here; turned round, a
                // positive figure means the usual direction on both sides. An account without
                // postings gives 0 and is skipped.
                const qint64 saldo = myynti ? -s : s;
                if (saldo == 0) continue;
                // Without a VAT account there is nothing to post against. The code is noted once,
                // however many gross accounts need it, and the user is told later by
                // kerroPuuttuvat.
                if (alvTilit.empty()) {
                    if (!BruttoOikaisujenPuuttuvatTilit.contains(alvKoodi)) BruttoOikaisujenPuuttuvatTilit << alvKoodi;
                    continue;
                }
                BruttoOikaisu o;
                o.kantakoodi = k;
                o.puoli = myynti ? QStringLiteral("velka") : QStringLiteral("saaminen");
                o.tili = t->numero;
                o.nimi = t->nimi;
                o.saldo = double(saldo) / 100.0;
                double alv = osa * o.saldo;
                // The share reduces the deductible VAT and leaves the balance alone: a purchase
                // balance of 124.00 at 24 percent and a share of 50 gives 12.00. It is applied
                // before IntPyoristys, so the figure is processed once.
                if (!myynti && osuus) {
                    alv *= kerroin;
                    o.nimi = t->nimi.trimmed() + QStringLiteral(" (") + *osuus + QStringLiteral("%)");
                }
                o.alv = IntPyoristys(alv);
                // The sign chooses the sides, because the row is posted with a positive amount.
                // Sales of 124.00 debit the sales account and credit the VAT account with 24.00;
                // if refunds make the balance negative, the accounts change places. Purchases
                // mirror this.
                const bool positiivinen = o.alv >= 0;
                if (myynti) {
                    o.debet = positiivinen ? t->numero : alvTili;
                    o.kredit = positiivinen ? alvTili : t->numero;
                } else {
                    o.debet = positiivinen ? alvTili : t->numero;
                    o.kredit = positiivinen ? t->numero : alvTili;
                }
                BruttoOikaisut.push_back(o);
            }
        }
    }
    BruttoOikaisujenMaara = int(BruttoOikaisut.size());
    // Has to come last, as it goes through the finished list.
    merkitseKirjatut(istunto, taulu);
}

// Posts the unposted elements of the list as it stands; it does not compute them. The caller must
// have run Laske on the same journal.
void bruttooikaisu::Kirjaa(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm,
                           const QString& kustannuspaikka)
{
    PvkLapikayntiVahti vahti;
    // A journal that may not be written to is refused before any row is touched.
    istunto.VaadiKirjoitettava(istunto.PvkTaulu());
    const QString laji = ALVtositelaji(istunto);
    // "kyllä" on the file's first line puts the names of the two accounts in Selite1 and moves the
    // fixed text to Selite2.
    const bool nimet = fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("brseli2.oma")).trimmed() == QStringLiteral("kyllä");
    const std::optional<QString> osuus = OsittainenOsuus();
    // Each account's name read once, however many corrections name it.
    std::map<QString, std::optional<QString>> nimetTileittain;
    const auto tilinNimi = [&](const QString& tili, bool& loytyi) {
        auto i = nimetTileittain.find(tili);
        // An account not in the chart is remembered as well, as an empty optional, so it is not
        // looked up again.
        if (i == nimetTileittain.end()) {
            const auto r =
                istunto.db().Rivit(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = ? LIMIT 1"), {tili});
            i = nimetTileittain.emplace(tili, r.empty() ? std::nullopt : std::optional<QString>(r.front()[0].toString())).first;
        }
        loytyi = i->second.has_value();
        return i->second.value_or(QString());
    };
    PvkKenttaleikkuri kentat(istunto);
    const auto leikkaa = [&](const QString& kentta, const QString& s) { return kentat.Leikkaa(kentta, s); };

    IstunnonTapahtuma t(istunto);
    pvkloppu::PoistaVikatTyhjat(istunto, false);
    // Numbered over the whole list, posted elements included, so that index i means the same
    // element in both vectors.
    const std::vector<qlonglong> numerot = tositteidenNumerot(tosno);
    std::vector<PvkRivi> rivit;
    for (size_t i = 0; i < BruttoOikaisut.size(); ++i) {
        const BruttoOikaisu& o = BruttoOikaisut[i];
        if (o.kirjattu) continue;
        const qlonglong numero = numerot[i];
        const QString kiintea = kiinteaTeksti(o, osuus);
        QString selite1 = kiintea, selite2;
        if (nimet) {
            bool d = false, k = false;
            const QString dn = tilinNimi(o.debet, d), kn = tilinNimi(o.kredit, k);
            // Each name is cut to 13 characters: "Kotimaan myynti" and "ALV-velka" give "Kotimaan
            // myyn - ALV-velka", at most 29 in all. If just the credit account is found, its name
            // may take 30. With neither found Selite1 stays empty and Selite2 alone explains the
            // row.
            selite1.clear();
            if (d) selite1 = dn.left(13) + QStringLiteral(" - ");
            if (k) selite1 = selite1.isEmpty() ? kn.left(30) : selite1 + kn.left(13);
            selite2 = kiintea;
        }
        PvkRivi r;
        r[kTositenumero] = numero;
        r[kPaivamaara] = leikkaa(QStringLiteral("Paivamaara"), pvm);
        r[kTositelaji] = laji;
        r[kKustannuspaikka] = leikkaa(QStringLiteral("Kustannuspaikka"), kustannuspaikka);
        r[kSelite1] = leikkaa(QStringLiteral("Selite1"), selite1);
        if (nimet) r[kSelite2] = leikkaa(QStringLiteral("Selite2"), selite2);
        r[kDebet] = o.debet;
        r[kKredit] = o.kredit;
        // The direction is already in the choice of debit and credit, so the amount goes in
        // without its sign.
        r[kSumma] = std::fabs(o.alv);
        // The mark by which later runs recognise the row. Without it merkitseKirjatut would not
        // find the posting and the VAT would be posted again.
        r[kTunniste] = kMerkkiBrutto;
        rivit.push_back(r);
    }
    // The rows are collected first and added together, inside the transaction confirmed on the
    // next line. The move to the last row waits until that is done.
    LisaaRivitLoppuun(istunto, rivit);
    t.Vahvista();
    pvkloppu::SiirryViimeiselleRiville(istunto);
}

void OikaiseALVbrutto(Kirjanpitoistunto& istunto)
{
    // If the computation fails midway the list may hold some of the accounts; it is emptied so
    // that no partial voucher is printed or posted.
    if (!Suojaa(251, QString(), QStringLiteral("OikaiseALVbrutto"), [&] { bruttooikaisu::Laske(istunto); })) {
        BruttoOikaisut.clear();
        BruttoOikaisujenMaara = 0;
    }
}

void KirjaaBruttoOikaisut(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm,
                          const QString& kustannuspaikka)
{
    Suojaa(296, QString(), QStringLiteral("KirjaaBruttoOikaisut"),
           [&] { bruttooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka); });
}

// These three answer from the list of the latest Laske, with -1 for yes and 0 for no. Elements
// posted earlier count too.
int KannanVelkojaOikaistu(const QString& koodi) { return onPuoli(koodi, QStringLiteral("velka")) ? -1 : 0; }
int KannanSaamisiaOikaistu(const QString& koodi) { return onPuoli(koodi, QStringLiteral("saaminen")) ? -1 : 0; }
int KannanOikaisujaOlemassa(const QString& koodi) { return onPuoli(koodi, QString()) ? -1 : 0; }

int KirjaamattomiaBruttoOikaisuja()
{
    return int(std::count_if(BruttoOikaisut.begin(), BruttoOikaisut.end(), [](const BruttoOikaisu& o) { return !o.kirjattu; }));
}

// Asks the journal itself for marked rows, so it does not depend on Laske having been run.
int OnkoBruttoOikaisuja(Kirjanpitoistunto& istunto)
{
    int on = 0;
    Suojaa(260, QString(), QStringLiteral("OnkoBruttoOikaisuja"),
           [&] { on = PvkssaMerkittyjaRiveja(istunto, kMerkkiBrutto) ? -1 : 0; });
    return on;
}

// The number of the first marked row if the journal has one, otherwise the next free number of the
// VAT voucher type.
QString TosnoBruttoOikaisulle(Kirjanpitoistunto& istunto)
{
    QString tulos;
    Suojaa(274, QString(), QStringLiteral("TosnoBruttoOikaisulle"), [&] {
        QString n, l;
        tulos = EnsimmainenMerkitty(istunto, kMerkkiBrutto, n, l) ? n
                                                                   : QString::number(TosnoLajilleALV(istunto, ALVtositelaji(istunto)));
    });
    return tulos;
}

// Follows the posted row in the same way, so a reprinted voucher shows the type it was posted
// with.
QString ToslajiBruttoOikaisulle(Kirjanpitoistunto& istunto)
{
    QString tulos;
    Suojaa(6159, QString(), QStringLiteral("ToslajiBruttoOikaisulle"), [&] {
        QString n, l;
        tulos = EnsimmainenMerkitty(istunto, kMerkkiBrutto, n, l) ? l : ALVtositelaji(istunto);
    });
    return tulos;
}

void OikaiseBruttokirjaukset(Kirjanpitoistunto& istunto, int kysyen, const QString& kustannuspaikka,
                             const std::optional<QString>& tulostus)
{
    Suojaa(252, QString(), QStringLiteral("OikaiseBruttokirjaukset"), [&] {
        Tiimalasi lasi;
        const QString pvm = ajonPaiva(istunto, true);
        bruttooikaisu::Laske(istunto);
        kerroPuuttuvat();
        // Taken once, before printing, so that the paper and the rows carry the same number.
        const QString tosno = uusiTosno(istunto);
        const bool kirjattavaa = KirjaamattomiaBruttoOikaisuja() > 0;
        if (kysyen == 0) {
            // The split posts without asking, each account once.
            if (kirjattavaa) bruttooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka);
            return;
        }
        if (BruttoOikaisut.empty()) return;
        // Three cases: with no mode the user is asked about the paper, "paperille" prints without
        // asking, and another mode prints nothing. In each of them the posting below follows
        // without a question. If everything is posted already, the voucher is still offered for
        // printing.
        if (!tulostus) {
            if (!kirjattavaa)
                MsgBox(KielelleRuu(QStringLiteral("Bruttokirjattujen ALV on jo kirjattu tähän päiväkirjaan. Uusia kirjauksia ei tehty.")),
                       vbOKOnly + vbInformation);
            if (kysy(QStringLiteral("Tulostan ALV-kirjaustositteen paperille.")) == vbYes) tulosta(istunto, tosno, true);
        } else if (*tulostus == QStringLiteral("paperille")) {
            tulosta(istunto, tosno, true);
        }
        if (kirjattavaa) bruttooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka);
    });
}

void KVesiBrutto(Kirjanpitoistunto& istunto)
{
    Suojaa(245, QString(), QStringLiteral("KVesiBrutto"), [&] {
        const QString pvm = ajonPaiva(istunto, false);
        bruttooikaisu::Laske(istunto);
        kerroPuuttuvat();
        // Stops when all is posted, so this step, unlike the menu, does not offer a reprint.
        // Printing and posting are two separate questions; declining one does not affect the
        // other.
        if (!KirjaamattomiaBruttoOikaisuja()) return;
        const QString tosno = uusiTosno(istunto);
        if (kysy(QStringLiteral("Tulostan bruttokirjattujen ALV-kirjaustositteen paperille.")) == vbYes)
            tulosta(istunto, tosno, true);
        if (kysy(QStringLiteral("Vien bruttokirjattujen ALV-kirjaukset tähän päiväkirjaan.")) == vbYes)
            bruttooikaisu::Kirjaa(istunto, tosno, pvm, QString());
    });
}

void KVajonBrutto(Kirjanpitoistunto& istunto)
{
    Suojaa(300, QString(), QStringLiteral("KVajonBrutto"), [&] {
        const QString pvm = ajonPaiva(istunto, false);
        bruttooikaisu::Laske(istunto);
        if (BruttoOikaisut.empty()) return;
        const QString tosno = uusiTosno(istunto);
        // Prints without asking, also when all is posted, and leaves the print job open for the
        // printouts that follow. Just the posting is asked about.
        tulosta(istunto, tosno, false);
        if (!KirjaamattomiaBruttoOikaisuja()) return;
        if (kysy(QStringLiteral("Vien bruttokirjattujen alv-kirjaukset tähän päiväkirjaan.")) == vbYes)
            bruttooikaisu::Kirjaa(istunto, tosno, pvm, QString());
    });
}

// ---- The voucher on paper ----

namespace {

// Centimetres from the left. saldo, alv and summa are the right ends of their figures; the others
// are left ends. Headings, rows and totals share them, which keeps the columns aligned.
struct Sarakkeet {
    static constexpr double tili = 1.5, nimi = 2.8, saldo = 10.6, alv = 13.4, debet = 14.1, kredit = 15.7, summa = 19.3;
};

// Measured at each call, because the line height follows the font in use at that moment.
double rivi() { return 1.2 * AlvTH(); }

// One account row; the totals grow by the printed figures in cents.
void oikaisuRivi(const BruttoOikaisu& o, qint64& saldot, qint64& alvt)
{
    Tulostin& p = Printer();
    const QString alv = AlvRahaMuoto(o.alv);
    AlvVasen(Sarakkeet::tili, o.tili);
    AlvVasen(Sarakkeet::nimi, o.nimi);
    AlvOikea(Sarakkeet::saldo, AlvRahaMuoto(o.saldo));
    AlvOikea(Sarakkeet::alv, alv);
    AlvVasen(Sarakkeet::debet, o.debet);
    AlvVasen(Sarakkeet::kredit, o.kredit);
    AlvOikea(Sarakkeet::summa, AlvRahaMuoto(std::fabs(o.alv)));
    p.CurrentY += rivi();
    saldot += SentitSuoraan(o.saldo);
    // The VAT is read back from the printed text, so the total equals the sum of the figures the
    // reader sees in the column.
    alvt += SentitSuoraan(fe_yleisval(alv));
}

void osionOtsikko(const QString& otsikko, const QString& prosentti, const QString& alvOtsikko)
{
    Tulostin& p = Printer();
    p.CurrentY += rivi();
    AlvVasen(1.5, KielellePap(otsikko));
    p.CurrentY += rivi();
    AlvVasen(1.5, KielellePap(QStringLiteral("ALV: ")) + prosentti + QStringLiteral("%"));
    p.CurrentY += 2 * rivi();
    AlvViiva();
    p.CurrentY += 0.4 * AlvTH();
    AlvVasen(Sarakkeet::tili, KielellePap(QStringLiteral("TILI")));
    AlvVasen(Sarakkeet::nimi, KielellePap(QStringLiteral("TILIN SELITE")));
    AlvOikea(Sarakkeet::saldo, KielellePap(QStringLiteral("KAUDEN SALDO")));
    AlvOikea(Sarakkeet::alv, KielellePap(alvOtsikko));
    AlvVasen(Sarakkeet::debet, KielellePap(QStringLiteral("debet")));
    AlvVasen(Sarakkeet::kredit, KielellePap(QStringLiteral("kredit")));
    AlvOikea(Sarakkeet::summa, KielellePap(fe_RahayksikkoSanana()));
    p.CurrentY += rivi();
    AlvViiva();
    p.CurrentY += 0.4 * AlvTH();
}

}  // namespace

void TulostaOikaisutositePaperille(Kirjanpitoistunto& istunto, const QString& tosno)
{
    // Reset before the guarded part, so that a failure or a print job that does not start leaves
    // it false and no footer is printed for it.
    gOikaisuSivuAloitettu = false;
    PvkLapikayntiVahti vahti;
    Suojaa(285, QString(), QStringLiteral("TulostaOikaisutositePaperille"), [&] {
        FonttiPikuksi();
        if (!fe_AloitaTulostus()) return;
        Tulostin& p = Printer();
        const std::vector<qlonglong> numerot = tositteidenNumerot(tosno);
        for (const AlvKanta& kanta : alvkannat::Lue(istunto.db())) {
            if (kanta.koodi.isNull()) break;
            const QString k = kanta.koodi.toString();
            const double pros = kanta.prosentti.toDouble();
            // One page per voucher of the rate: the one posted earlier and
            // the one posted now, when a run adds to an earlier one.
            std::vector<qlonglong> tositteet;
            // Collects the voucher numbers of the rate in order of first appearance. If 24 percent
            // has one account posted as 95 and another now numbered 120, the rate gets two
            // vouchers. A rate without elements leaves the list empty and gets no page.
            for (size_t i = 0; i < BruttoOikaisut.size(); ++i)
                if (BruttoOikaisut[i].kantakoodi == k &&
                    std::find(tositteet.begin(), tositteet.end(), numerot[i]) == tositteet.end())
                    tositteet.push_back(numerot[i]);
            for (const qlonglong tosite : tositteet) {
                // A page's footer is printed when the next page begins. The last page has no
                // successor here, so its footer is left to the caller.
                if (gOikaisuSivuAloitettu) {
                    TulostaFooterALVoikaisu();
                    se_UusiSivuFonttiSailyttaen();
                } else {
                    gOikaisuSivuAloitettu = true;
                }
                const QString numero = QString::number(tosite);
                OikaisusivunOtsikkoPaperille(istunto, pros, numero);
                for (const bool velat : {true, false}) {
                    const QString puoli = velat ? QStringLiteral("velka") : QStringLiteral("saaminen");
                    const auto kuuluu = [&](size_t i) {
                        const BruttoOikaisu& o = BruttoOikaisut[i];
                        return o.kantakoodi == k && o.puoli == puoli && numerot[i] == tosite;
                    };
                    bool on = false;
                    // Looks for a first match before printing, so that a side without accounts
                    // gets no heading or zero total.
                    for (size_t i = 0; i < BruttoOikaisut.size() && !on; ++i) on = kuuluu(i);
                    if (!on) continue;
                    if (velat) VelkojenOtsikkoPaperille(pros);
                    else SaamistenOtsikkoPaperille(pros);
                    qint64 saldot = 0, alvt = 0;
                    for (size_t i = 0; i < BruttoOikaisut.size(); ++i) {
                        if (!kuuluu(i)) continue;
                        oikaisuRivi(BruttoOikaisut[i], saldot, alvt);
                        // Checked after each row: with a printable height of 29.0, a row that
                        // leaves the position below 25.7 closes the page. The page heading is
                        // repeated but not the section's, and the totals run on. The margin leaves
                        // room for the totals and the footer, which starts 1.5 from the bottom.
                        if (p.CurrentY > p.ScaleHeight() - 3.3) {
                            TulostaFooterALVoikaisu();
                            se_UusiSivuFonttiSailyttaen();
                            OikaisusivunOtsikkoPaperille(istunto, pros, numero);
                        }
                    }
                    OikaisuSummatPaperille(double(saldot) / 100.0, double(alvt) / 100.0);
                }
            }
        }
    });
}

void OikaisusivunOtsikkoPaperille(Kirjanpitoistunto& istunto, double prosentti, const QString& tosno)
{
    Suojaa(254, QString(), QStringLiteral("OikaisusivunOtsikkoPaperille"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikkoALV();
        // The size is kept because the heading and normal fonts change it; it is set back at the
        // end so that the rows are printed as before.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentY = 1.0;
        AlvVasen(1.5, KielellePap(QStringLiteral("BRUTTOKIRJATTUJEN ALV-KIRJAUS, VEROKANTA ")) + AlvStrLuku(prosentti) +
                          QStringLiteral("%"));
        p.CurrentY += rivi();
        // The voucher type starts 2 cm after the end of the number, which AlvVasen leaves in
        // CurrentX. Without a number it starts at 3.5.
        double x = 1.5;
        if (!tosno.isEmpty()) {
            AlvVasen(1.5, KielellePap(QStringLiteral("Tosite no ")) + tosno);
            x = p.CurrentX;
        }
        const QString laji = ToslajiBruttoOikaisulle(istunto);
        if (!laji.isEmpty()) AlvVasen(x + 2, KielellePap(QStringLiteral("Tositelaji ")) + laji);
        p.CurrentY += 2.4 * AlvTH();
        p.FontBold = false;
        AlvVasen(1.5, gYrityksenNimi);
        p.CurrentY += rivi();
        FonttiNormaaliksi();
        AlvPaivakirjaRivi(istunto.PvkTaulu());
        p.CurrentY += rivi();
        AlvViiva();
        FonttiPikuksi();
        p.FontSize = koko;
        p.CurrentY += rivi();
    });
}

void VelkojenOtsikkoPaperille(double prosentti)
{
    Suojaa(289, QString(), QStringLiteral("VelkojenOtsikkoPaperille"), [&] {
        osionOtsikko(QStringLiteral("BRUTTOKIRJAUSMENETELMÄLLÄ KIRJATTUJEN MYYNTITILIEN ALV-KIRJAUSTOSITE"),
                     AlvLuku(prosentti), QStringLiteral("ALV-VELKA"));
    });
}

void SaamistenOtsikkoPaperille(double prosentti)
{
    Suojaa(265, QString(), QStringLiteral("SaamistenOtsikkoPaperille"), [&] {
        osionOtsikko(QStringLiteral("BRUTTOKIRJAUSMENETELMÄLLÄ KIRJATTUJEN OSTOTILIEN ALV-KIRJAUSTOSITE"),
                     AlvStrLuku(prosentti), QStringLiteral("ALV-SAAM."));
    });
}

void OikaisuSummatPaperille(double saldo, double alv)
{
    Suojaa(256, QString(), QStringLiteral("OikaisuSummatPaperille"), [&] {
        Tulostin& p = Printer();
        AlvViiva();
        p.CurrentY += 0.3 * AlvTH();
        AlvOikea(Sarakkeet::saldo, AlvRahaMuoto(saldo));
        AlvOikea(Sarakkeet::alv, AlvRahaMuoto(alv));
        AlvOikea(Sarakkeet::summa, AlvRahaMuoto(alv));
        // The widths of the rules are measured in the current font, so they follow the size of the
        // figures above them.
        const double leveaa = p.TextWidth(QStringLiteral("MMMMMMM")), kapeaa = p.TextWidth(QStringLiteral("MMMMM"));
        const auto viivat = [&] {
            AlvViiva(Sarakkeet::saldo - leveaa, Sarakkeet::saldo);
            AlvViiva(Sarakkeet::alv - kapeaa, Sarakkeet::alv);
            AlvViiva(Sarakkeet::summa - kapeaa, Sarakkeet::summa);
        };
        // The two passes, 0.3 of a text height apart, draw the double rule under the three totals.
        p.CurrentY += AlvTH();
        viivat();
        p.CurrentY += 0.3 * AlvTH();
        viivat();
        p.CurrentY += 2 * rivi();
    });
}

void TulostaFooterALVoikaisu()
{
    // Leaves out the second argument, so the page number sits one full print line below the rule.
    Suojaa(282, QString(), QStringLiteral("TulostaFooterALVoikaisu"), [&] { AlvAlatunniste(1.5); });
}
