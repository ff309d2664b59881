/*
 * Turns the month balances of reverse-charge purchase accounts into VAT entries, then prints them
 * as a voucher and posts them as marked journal rows. The computing step fills two global lists,
 * one of payable and one of deductible entries, and both the posting and the printing read these
 * lists rather than taking them as arguments, so a computation has to come first. The entry runs
 * at file level differ in what they ask, whether they print and whether the date moves to the
 * month's end. Posting does not look for earlier marked rows itself; the runs do that before they
 * call it. The voucher number is settled before printing and posting, so that paper and journal
 * carry the same one.
 */
#include "vat/yhteisooikaisu.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "output/fontit.h"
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

#include <cmath>
#include <map>
#include <string>

// Filled by yhteisooikaisu::Laske and kept until its next run. A reverse charge with deduction has
// an entry in both lists, one without deduction only in this one.
std::vector<YhteisoOikaisu> YhteisoSuoritettavat;
std::vector<YhteisoOikaisu> YhteisoVahennettavat;
// Set at the end of a successful computation; until then they stay 0, even while the lists are
// being filled.
int YhteisoSuoritettavienMaara = 0;
int YhteisoVahennettavienMaara = 0;

namespace {

// One family and letter of account codes. The rate code is appended to koodi, so "YHV" with rate
// code "24" looks for accounts coded YHV24. The two VAT codes are used as they stand, without a
// rate, so one payable account serves all rates of its family.
struct Perhe {
    const char* koodi;
    const char* suoritettava;
    const char* vahennettava;  // nullptr: payable only
    // Selects the row text in seliteTeksti. The PH families share "yhteisö" with the YH ones, so
    // their rows carry the same text although their VAT accounts differ.
    const char* laji;
};
const Perhe kPerheet[] = {
    {"YHV", "YS", "YV", "yhteisö"},    {"YHS", "YS", nullptr, "yhteisö"},
    {"PHV", "PS", "PV", "yhteisö"},    {"PHS", "PS", nullptr, "yhteisö"},
    {"TUV", "TS", "TV", "tuonti"},     {"TUS", "TS", nullptr, "tuonti"},
    {"RHV", "RS", "RV", "rakentamis"}, {"RHS", "RS", nullptr, "rakentamis"},
};

// Any laji other than "yhteisö" and "tuonti" gets the construction text, so a new kind in kPerheet
// needs its own branch here.
QString seliteTeksti(const QString& laji, bool suoritettava)
{
    if (laji == QStringLiteral("yhteisö"))
        return suoritettava ? QStringLiteral("yhteisöhank.suoritettava vero") : QStringLiteral("yhteisöhank.vähennettävä vero");
    if (laji == QStringLiteral("tuonti"))
        return suoritettava ? QStringLiteral("maahantuonneista suor.vero") : QStringLiteral("maahantuonneista väh.vero");
    return suoritettava ? QStringLiteral("rak.palv.suoritettava vero") : QStringLiteral("rak.palv.vähennettävä vero");
}

// Clears lists and counts together. Laske also calls it when it gives up halfway, so that a later
// posting or printing cannot pick up a partial set of entries.
void tyhjenna()
{
    YhteisoSuoritettavat.clear();
    YhteisoVahennettavat.clear();
    YhteisoSuoritettavienMaara = YhteisoVahennettavienMaara = 0;
}

bool tyhjat() { return YhteisoSuoritettavat.empty() && YhteisoVahennettavat.empty(); }

int kysy(const QString& teksti) { return MsgBox(KielelleRuu(teksti), vbYesNo + vbInformation); }

// Computes and takes the date and the number; false when nothing is to be done.
bool laske(Kirjanpitoistunto& istunto, bool kuunLoppuun, QString& pvm, QString& tosno)
{
    // The last row's date is read after the call to PoistaVikatTyhjat, so it comes from the
    // journal as that call leaves it. A true result does not mean there are entries: with empty
    // lists the number is empty too, and callers that need entries check tyhjat() themselves.
    if (!yhteisooikaisu::Laske(istunto)) return false;
    pvkloppu::PoistaVikatTyhjat(istunto, false);
    pvm = VikanRivinPaivamaara(istunto);
    if (kuunLoppuun) pvm = KuunLoppuunJosPaiva(pvm);
    tosno = tyhjat() ? QString() : TosnoYhteisoKirjaukselle(istunto);
    return true;
}

// With lopeta false the print document is left open, so the caller can go on printing in the same
// job.
void tulosta(Kirjanpitoistunto& istunto, const QString& tosno, bool lopeta)
{
    Tiimalasi lasi;
    YhteisoKirjausPaperille(istunto, tosno);
    if (lopeta) Printer().EndDoc();
}

}  // namespace

bool yhteisooikaisu::Laske(Kirjanpitoistunto& istunto)
{
    PvkLapikayntiVahti vahti;
    tyhjenna();
    Tietokanta& db = istunto.db();
    const QString taulu = istunto.PvkTaulu();
    if (taulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    alvkannat::Alusta(db);
    const std::vector<AlvKanta> kannat = alvkannat::Lue(db);
    // The codes the accounts carried in the journal's month: a month before a
    // change of rate is corrected at the rate it was posted at.
    const std::vector<AlvTili> tilit = AlvTilitPaivakirjassa(db, taulu);
    // Balances are whole cents, which makes the comparison with zero below exact; they become
    // euros only when the entry is built.
    const QHash<QString, qint64> saldot = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanAutomaatteja);
    // The first account of each code, looked up once however many accounts ask.
    std::map<std::string, QString> ensimmaiset;
    // Returns an empty string when no account has the code. That answer is cached as well, so a
    // missing account is searched for once.
    const auto ensimmainen = [&](const char* tunnus) {
        auto i = ensimmaiset.find(tunnus);
        if (i == ensimmaiset.end()) {
            const auto l = TilitKoodilla(tilit, QString::fromLatin1(tunnus));
            i = ensimmaiset.emplace(tunnus, l.empty() ? QString() : l.front()->numero).first;
        }
        return i->second;
    };
    for (const Perhe& perhe : kPerheet) {
        for (const AlvKanta& kanta : kannat) {
            // The first rate lacking a code or a percentage ends the rate list for this family;
            // rates after it are not tried.
            if (kanta.koodi.isNull() || kanta.prosentti.isNull()) break;
            const double p = kanta.prosentti.toDouble();
            for (const AlvTili* t : TilitKoodilla(tilit, QString::fromLatin1(perhe.koodi) + kanta.koodi.toString(), false)) {
                // The balances are looked up by trimmed account number. An account without a
                // balance entry yields 0 and is skipped, before its VAT account is asked for, so a
                // family without entries may lack that account.
                const qint64 peruste = saldot.value(t->numero.trimmed());
                if (peruste == 0) continue;
                YhteisoOikaisu o;
                o.tili = t->numero;
                o.nimi = t->nimi;
                o.peruste = double(peruste) / 100.0;
                o.prosentti = p;
                // A balance of 100000 cents at 24 % gives a base of 1000.00 and a VAT of 240.00; a
                // balance of -10000 cents gives -24.00. The sign is kept here and resolved when
                // the entry is printed or posted.
                o.alv = IntPyoristys(o.peruste * p / 100.0);
                // The kind contains "ö" and must be decoded as UTF-8. Read as Latin-1 it would not
                // match in seliteTeksti, and the row would get the construction text. The codes
                // are plain ASCII, so Latin-1 does for them.
                o.laji = QString::fromUtf8(perhe.laji);
                const QString s = ensimmainen(perhe.suoritettava);
                // Entries already collected for other accounts are dropped too: the month is
                // corrected as a whole or not at all.
                if (s.isEmpty()) {
                    tyhjenna();
                    MsgBox(KielelleRuu(PuuttuvanALVtilinViesti(QString::fromLatin1(perhe.suoritettava))), vbExclamation);
                    return false;
                }
                // Payable VAT debits the purchase account and credits the VAT account. For 240.00
                // on a YHS24 account this is the sole entry, so the tax stays on the purchase
                // account as part of the cost.
                o.debet = t->numero;
                o.kredit = s;
                YhteisoSuoritettavat.push_back(o);
                if (perhe.vahennettava) {
                    const QString v = ensimmainen(perhe.vahennettava);
                    if (v.isEmpty()) {
                        tyhjenna();
                        MsgBox(KielelleRuu(PuuttuvanALVtilinViesti(QString::fromLatin1(perhe.vahennettava))), vbExclamation);
                        return false;
                    }
                    // The same entry is reused with new accounts; base, rate and VAT stay equal.
                    // For YHV24 the purchase account is now credited with the 240.00 it was
                    // debited with, leaving its balance unchanged and the tax on the YS and YV
                    // accounts.
                    o.debet = v;
                    o.kredit = t->numero;
                    YhteisoVahennettavat.push_back(o);
                }
            }
        }
    }
    YhteisoSuoritettavienMaara = int(YhteisoSuoritettavat.size());
    YhteisoVahennettavienMaara = int(YhteisoVahennettavat.size());
    return true;
}

// Posts what the two lists hold at the moment of the call. Calling it twice would post the entries
// twice, so the caller must first make sure that no marked rows exist.
void yhteisooikaisu::Kirjaa(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm,
                            const QString& kustannuspaikka)
{
    PvkLapikayntiVahti vahti;
    // Checked before the transaction opens, so a journal that may not be written is refused before
    // anything is changed.
    istunto.VaadiKirjoitettava(istunto.PvkTaulu());
    const QString laji = ALVtositelaji(istunto);
    PvkKenttaleikkuri kentat(istunto);
    const auto leikkaa = [&](const QString& kentta, const QString& s) { return kentat.Leikkaa(kentta, s); };
    IstunnonTapahtuma t(istunto);
    pvkloppu::PoistaVikatTyhjat(istunto, false);
    std::vector<PvkRivi> rivit;
    // Payable rows go first, then deductible ones. All share number, date, type and cost centre
    // and so form one voucher.
    for (const bool suoritettava : {true, false}) {
        for (const YhteisoOikaisu& o : suoritettava ? YhteisoSuoritettavat : YhteisoVahennettavat) {
            PvkRivi r;
            // The number may come with a leading blank, as in " 57", when TosnoYhteisoKirjaukselle
            // has proposed a new one; Val makes it numeric.
            r[kTositenumero] = qlonglong(Val(tosno));
            r[kPaivamaara] = leikkaa(QStringLiteral("Paivamaara"), pvm);
            r[kTositelaji] = laji;
            r[kKustannuspaikka] = leikkaa(QStringLiteral("Kustannuspaikka"), kustannuspaikka);
            r[kSelite1] = leikkaa(QStringLiteral("Selite1"), KielellePap(seliteTeksti(o.laji, suoritettava)));
            // Amounts are stored without a sign. A VAT of -24.00 on a YHV24 account becomes a
            // payable row of 24.00 with YS in debit and the purchase account in credit.
            const bool negatiivinen = o.alv < 0;
            r[kDebet] = negatiivinen ? o.kredit : o.debet;
            r[kKredit] = negatiivinen ? o.debet : o.kredit;
            r[kSumma] = std::fabs(o.alv);
            // This mark is what the runs look for to see that the journal has been posted.
            r[kTunniste] = kMerkkiYhteiso;
            rivit.push_back(r);
        }
    }
    // The rows are collected first and appended in one call. Leaving before Vahvista, for instance
    // by an exception, leaves the transaction unconfirmed, including the row removal above.
    LisaaRivitLoppuun(istunto, rivit);
    t.Vahvista();
    pvkloppu::SiirryViimeiselleRiville(istunto);
}

// Neither computes nor looks for marked rows: the caller must have run the computation and made
// that check.
void KirjaaYhteisoOikaisut(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm,
                           const QString& kustannuspaikka)
{
    Suojaa(297, QString(), QStringLiteral("KirjaaYhteisoOikaisut"),
           [&] { yhteisooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka); });
}

// Answers -1 for yes and 0 for no, as Visual Basic does, so test for nonzero and not for 1.
int OnkoYhteisoOikaisuja(Kirjanpitoistunto& istunto)
{
    int on = 0;
    Suojaa(263, QString(), QStringLiteral("OnkoYhteisoOikaisuja"),
           [&] { on = PvkssaMerkittyjaRiveja(istunto, kMerkkiYhteiso) ? -1 : 0; });
    return on;
}

// Once the rows are posted this returns their own number, so a reprint shows the voucher as it
// stands in the journal.
QString TosnoYhteisoKirjaukselle(Kirjanpitoistunto& istunto)
{
    QString tulos;
    Suojaa(278, QString(), QStringLiteral("TosnoYhteisoKirjaukselle"), [&] {
        QString n, l;
        tulos = EnsimmainenMerkitty(istunto, kMerkkiYhteiso, n, l)
                    ? n
                    : QStringLiteral(" ") + QString::number(TosnoLajilleALV(istunto, ALVtositelaji(istunto)));
    });
    return tulos;
}

// Before posting it falls back on the same ALVtositelaji that the posting uses, so a voucher
// printed first shows the type its rows will get.
QString ToslajiYhteisoKirjaukselle(Kirjanpitoistunto& istunto)
{
    QString tulos;
    Suojaa(6160, QString(), QStringLiteral("ToslajiYhteisoKirjaukselle"), [&] {
        QString n, l;
        tulos = EnsimmainenMerkitty(istunto, kMerkkiYhteiso, n, l) ? l : ALVtositelaji(istunto);
    });
    return tulos;
}

void OikaiseYhteisohankinnat(Kirjanpitoistunto& istunto, int kysyen, const QString& kustannuspaikka,
                             const std::optional<QString>& kohde)
{
    Suojaa(253, QString(), QStringLiteral("OikaiseYhteisohankinnat"), [&] {
        QString pvm, tosno;
        if (!laske(istunto, true, pvm, tosno)) return;
        // With kysyen 0 nothing is printed, kohde is ignored, and the posting is called even when
        // the lists are empty; it then has no rows to add.
        if (kysyen == 0) {
            if (!PvkssaMerkittyjaRiveja(istunto, kMerkkiYhteiso)) yhteisooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka);
            return;
        }
        if (tyhjat()) return;
        if (!kohde) {
            // Printing is offered before the check for marked rows, so a posted journal can still
            // be printed while a second posting is ruled out.
            if (kysy(QStringLiteral("Tulostan EU-ostojen, maahantuonnin ja rakentamispalvelun ALV-kirjauksen paperille.")) == vbYes)
                tulosta(istunto, tosno, true);
            if (PvkssaMerkittyjaRiveja(istunto, kMerkkiYhteiso)) return;
            if (kysy(QStringLiteral("Kirjaan EU-ostojen, maahantuonnin ja rakentamispalvelun ALV:n tähän päiväkirjaan.")) == vbYes) {
                Tiimalasi lasi;
                yhteisooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka);
            }
            return;
        }
        // A given kohde means that no questions are asked. Text other than "paperille" skips the
        // printing, but the posting still follows if there are no marked rows.
        if (*kohde == QStringLiteral("paperille")) tulosta(istunto, tosno, true);
        if (!PvkssaMerkittyjaRiveja(istunto, kMerkkiYhteiso)) yhteisooikaisu::Kirjaa(istunto, tosno, pvm, kustannuspaikka);
    });
}

void KVesiYhteiso(Kirjanpitoistunto& istunto)
{
    Suojaa(247, QString(), QStringLiteral("KVesiYhteiso"), [&] {
        // Here a posted journal ends the step at once, before computing, so neither question
        // appears and nothing is reprinted.
        if (PvkssaMerkittyjaRiveja(istunto, kMerkkiYhteiso)) return;
        QString pvm, tosno;
        if (!laske(istunto, false, pvm, tosno) || tyhjat()) return;
        if (kysy(QStringLiteral("Tulostan yhteisöhankintojen ALV-kirjauksen paperille.")) == vbYes) tulosta(istunto, tosno, true);
        if (kysy(QStringLiteral("Kirjaan yhteisöhankintojen ALV-kirjauksen tähän päiväkirjaan.")) == vbYes)
            yhteisooikaisu::Kirjaa(istunto, tosno, pvm, QString());
    });
}

// Prints without asking, even when the rows are already posted, and leaves the print document
// open; only the posting depends on the marked rows and on the answer.
void KVajonYhteiso(Kirjanpitoistunto& istunto)
{
    Suojaa(244, QString(), QStringLiteral("KVajonYhteiso"), [&] {
        QString pvm, tosno;
        if (!laske(istunto, false, pvm, tosno) || tyhjat()) return;
        tulosta(istunto, tosno, false);
        if (PvkssaMerkittyjaRiveja(istunto, kMerkkiYhteiso)) return;
        if (kysy(QStringLiteral("Kirjaan yhteisöhankintojen ALV:n tähän päiväkirjaan.")) == vbYes)
            yhteisooikaisu::Kirjaa(istunto, tosno, pvm, QString());
    });
}

// ---- The voucher on paper ----

namespace {

// Column positions shared by the headings and the entry lines. Positions 1 and 2 are used with
// AlvVasen, 3 to 7 with AlvOikea; both places must keep the same pairing or the figures drift from
// their headings.
constexpr double kX[] = {0, 1.5, 2.8, 11, 12.7, 15.5, 17.3, 19.3};

double th() { return AlvTH(); }

void otsikkoRivi(const QString& veroOtsikko)
{
    AlvVasen(kX[1], KielellePap(QStringLiteral("TILI")));
    AlvVasen(kX[2], KielellePap(QStringLiteral("TILIN SELITE")));
    AlvOikea(kX[3], KielellePap(QStringLiteral("KAUDEN SALDO")));
    AlvOikea(kX[4], KielellePap(QStringLiteral("ALV%")));
    AlvOikea(kX[5], KielellePap(veroOtsikko));
    AlvOikea(kX[6], KielellePap(QStringLiteral("DEBET")));
    AlvOikea(kX[7], KielellePap(QStringLiteral("KREDIT")));
}

// Moves down 5.6 line steps in all (2.4 + 1.2 + 0.4 + 1.2 + 0.4), leaving the position ready for
// the first entry line.
void osionOtsikko(const QString& otsikko, const QString& veroOtsikko)
{
    Tulostin& p = Printer();
    p.CurrentY += 2.4 * th();
    AlvVasen(1.5, KielellePap(otsikko));
    p.CurrentY += 1.2 * th();
    AlvViiva();
    p.CurrentY += 0.4 * th();
    otsikkoRivi(veroOtsikko);
    p.CurrentY += 1.2 * th();
    AlvViiva();
    p.CurrentY += 0.4 * th();
}

// One entry line; past the page's foot the page ends with the footer and
// the lines go on under the page heading.
void merkintaRivi(Kirjanpitoistunto& istunto, const QString& tosno, const YhteisoOikaisu& o)
{
    Tulostin& p = Printer();
    AlvVasen(kX[1], o.tili);
    AlvVasen(kX[2], o.nimi);
    AlvOikea(kX[3], AlvRahaMuoto(o.peruste));
    AlvOikea(kX[4], AlvStrLuku(o.prosentti) + QStringLiteral("%"));
    // The accounts are swapped by the same rule as in the posting, so the two must be changed
    // together or the paper will differ from the journal.
    const bool negatiivinen = o.alv < 0;
    AlvOikea(kX[5], AlvRahaMuoto(std::fabs(o.alv)));
    AlvOikea(kX[6], negatiivinen ? o.kredit : o.debet);
    AlvOikea(kX[7], negatiivinen ? o.debet : o.kredit);
    p.CurrentY += 1.2 * th();
    // Tested after the line is printed and the position advanced, so an entry is not split. The
    // last entry of a section can also start a new page; the closing rule then lands there.
    if (p.CurrentY > p.ScaleHeight() - 3.3) {
        TulostaFooterYhteiso();
        se_UusiSivuFonttiSailyttaen();
        YhteisoKirjausOtsikkoPaperille(istunto, tosno);
    }
}

}  // namespace

// Prints from the lists and leaves out a section that has no entries. It does not end the print
// document; that is left to the caller.
void YhteisoKirjausPaperille(Kirjanpitoistunto& istunto, const QString& tosno)
{
    Suojaa(292, QString(), QStringLiteral("YhteisoKirjausPaperille"), [&] {
        FonttiPikuksi();
        if (!fe_AloitaTulostus()) return;
        Tulostin& p = Printer();
        YhteisoKirjausOtsikkoPaperille(istunto, tosno);
        if (!YhteisoSuoritettavat.empty()) {
            YhteisoSuoritusOtsikkoPaperille();
            for (const YhteisoOikaisu& o : YhteisoSuoritettavat) merkintaRivi(istunto, tosno, o);
            YhteisoViivaPaperille();
            p.CurrentY += 1.2 * th();
        }
        if (!YhteisoVahennettavat.empty()) {
            YhteisoVahennysOtsikkoPaperille();
            // The deductible row's accounts as its own list holds them.
            for (const YhteisoOikaisu& o : YhteisoVahennettavat) merkintaRivi(istunto, tosno, o);
            YhteisoViivaPaperille();
        }
        TulostaFooterYhteiso();
    });
}

void YhteisoKirjausOtsikkoPaperille(Kirjanpitoistunto& istunto, const QString& tosno)
{
    Suojaa(291, QString(), QStringLiteral("YhteisoKirjausOtsikkoPaperille"), [&] {
        Tulostin& p = Printer();
        // This heading is also printed in the middle of a listing, at a page break. The font size
        // is saved here and put back after the last font call below, so the entry lines continue
        // in the size they had.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentY = 1.0;
        AlvVasen(1.5, KielellePap(QStringLiteral("EU-OSTOJEN, MAAHANTUONNIN JA RAKENTAMISPALVELUN VEROKIRJAUS")));
        p.CurrentY += 1.2 * th();
        // Gives the voucher type a starting point when no number is printed: it then stands at 1.5
        // + 2 = 3.5.
        p.CurrentX = 1.5;
        if (!tosno.isEmpty()) AlvVasen(1.5, KielellePap(QStringLiteral("Tosite no ")) + tosno);
        const QString laji = ToslajiYhteisoKirjaukselle(istunto);
        if (!laji.isEmpty()) AlvVasen(p.CurrentX + 2, KielellePap(QStringLiteral("Tositelaji ")) + laji);
        p.CurrentY += 2.4 * th();
        p.FontBold = false;
        AlvVasen(1.5, gYrityksenNimi);
        p.CurrentY += 1.2 * th();
        FonttiNormaaliksi();
        AlvPaivakirjaRivi(istunto.PvkTaulu());
        p.CurrentY += 1.2 * th();
        YhteisoViivaPaperille();
        FonttiPikuksi();
        p.FontSize = koko;
        p.CurrentY += 1.2 * th();
    });
}

void YhteisoSuoritusOtsikkoPaperille()
{
    Suojaa(293, QString(), QStringLiteral("YhteisoSuoritusOtsikkoPaperille"), [&] {
        osionOtsikko(QStringLiteral("EU-OSTOISTA, MAAHANTUONNISTA JA RAKENTAMISPALVELUSTA SUORITETTAVIEN VEROJEN KIRJAUS"),
                     QStringLiteral("SUOR.VERO"));
    });
}

void YhteisoVahennysOtsikkoPaperille()
{
    Suojaa(294, QString(), QStringLiteral("YhteisoVahennysOtsikkoPaperille"), [&] {
        osionOtsikko(QStringLiteral("EU-OSTOISTA, MAAHANTUONNISTA JA RAKENTAMISPALVELUSTA VÄHENNETTÄVIEN VEROJEN KIRJAUS"),
                     QStringLiteral("VÄH.VERO"));
    });
}

void TulostaFooterYhteiso()
{
    Suojaa(284, QString(), QStringLiteral("TulostaFooterYhteiso"), [&] { AlvAlatunniste(1.5); });
}

void YhteisoViivaPaperille()
{
    Suojaa(295, QString(), QStringLiteral("YhteisoViivaPaperille"), [&] { AlvViiva(); });
}
