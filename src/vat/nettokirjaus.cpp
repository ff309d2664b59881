/*
 * Turns a gross amount into a net row and a VAT row in the journal. The ways in share the same
 * lookups: tilinTiedot gives the account's code, kannanProsentti the rate and alvTili the VAT
 * account, and if one of them fails the call ends before the journal is written. The automatic
 * split needs the current row to be the journal's last, the net marking needs it not to be. The
 * amount language works in two calls: ValmisteleALVriviSummasta writes no row but leaves account,
 * amount and side in globals, from which LisaaALVriviSummasta then builds the row.
 */
#include "vat/nettokirjaus.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvasetukset.h"
#include "vat/alvglobaalit.h"
#include "vat/alvkannat.h"
#include "vat/alvkoodit.h"
#include "vat/pvkloppu.h"

#include <cmath>

namespace {

// Stands in the debit or credit field that has no account on that row. The automatic split also
// compares against it to recognise the gross row, so the text written and the text compared must
// stay the same.
const QString kTahdet = QStringLiteral("****");

// What the split needs from the chart of accounts; selitepakko is true when the chart's column
// holds anything but blanks.
struct Tili {
    QString tunnus, nimi;
    bool selitepakko = false;
};

// An account missing from the chart gives nullopt, which callers must keep apart from an account
// that is there with an empty code.
std::optional<Tili> tilinTiedot(Tietokanta& db, const QString& tili)
{
    const auto r = db.Rivit(
        QStringLiteral("SELECT ALVtunnus, Tilinnimi, Selitepakko FROM Tilikartta WHERE Tilinumero = ? LIMIT 1"), {tili});
    if (r.empty()) return std::nullopt;
    return Tili{r.front()[0].toString(), r.front()[1].toString(), !r.front()[2].toString().trimmed().isEmpty()};
}

bool onkoSelitepakkoTililla(Tietokanta& db, const QString& tili)
{
    const auto t = tilinTiedot(db, tili);
    return t && t->selitepakko;
}

// The rate of code `koodi` and the message when it cannot be used. The two
// sides' messages differ in their blanks as the users have always seen them.
std::optional<double> kannanProsentti(Kirjanpitoistunto& istunto, const QString& koodi, bool debet)
{
    const auto kanta = EtsiALVkanta(istunto, koodi);
    if (!kanta) {
        MsgBox(KielelleRuu(debet ? QStringLiteral("Virhe! ALV-koodia ") : QStringLiteral("Virhe!  ALV-koodia ")) + koodi +
                   KielelleRuu(QStringLiteral(" ei löydy ALV-taulusta!")),
               vbCritical);
        return std::nullopt;
    }
    // An empty percentage is refused, but 0 is a valid rate and passes; callers that divide by the
    // rate have to check for it themselves.
    if (kanta->prosentti.isNull()) {
        MsgBox(KielelleRuu(debet ? QStringLiteral("Virhe!  ALV-koodille ") : QStringLiteral("Virhe! ALV-koodille ")) +
                   koodi + KielelleRuu(QStringLiteral(" ei löydy prosenttilukua!")),
               vbCritical);
        return std::nullopt;
    }
    return kanta->prosentti.toDouble();
}

// The VAT account of code `tunnus`, or the message.
std::optional<QString> alvTili(Tietokanta& db, const QString& tunnus)
{
    const QString tili = EnsimmainenTiliTunnuksella(db, tunnus);
    if (tili.isEmpty()) {
        MsgBox(KielelleRuu(PuuttuvanALVtilinViesti(tunnus)), vbExclamation);
        return std::nullopt;
    }
    return tili;
}

// The hand-over flags of the automatic split: restored as they were when
// the split stops on a failure; at the end of a run the closing steps clear
// gAlvRiviLisays and gNettoRivitLisatty.
class LippujenVartija {
public:
    // Takes a copy of the four flags as they are on entry, so it must be created before the split
    // changes any of them.
    LippujenVartija()
        : lisays_(gAlvRiviLisays), lisatty_(gNettoRivitLisatty), laskuri_(gNettoRiviLaskuri), kesken_(gNettoKirjausKesken)
    {
    }
    // Without a call to Onnistui, as when an exception passes through, all four flags go back to
    // their entry values. After Onnistui only two are cleared; the row counter and
    // gNettoKirjausKesken keep what the split gave them.
    ~LippujenVartija()
    {
        if (onnistui_) {
            gAlvRiviLisays = 0;
            gNettoRivitLisatty = 0;
            return;
        }
        gAlvRiviLisays = lisays_;
        gNettoRivitLisatty = lisatty_;
        gNettoRiviLaskuri = laskuri_;
        gNettoKirjausKesken = kesken_;
    }
    void Onnistui() { onnistui_ = true; }

private:
    int lisays_, lisatty_, laskuri_, kesken_;
    bool onnistui_ = false;
};

// Checks everything first, then computes, then writes. Each early return gives jaettu = false and
// leaves the journal as it was. `paikka` is a reference so that the caller still knows how far the
// writing got after an exception has left this function.
NettoTulos automaattinenJako(Kirjanpitoistunto& istunto, const QString& tili, int sarake, bool debet, QString& paikka)
{
    NettoTulos tulos;
    paikka = QStringLiteral("0");
    // Comes before the guard is made, so with net entry switched off the hand-over flags are not
    // touched at all. The later early returns call Onnistui and so clear the two flags.
    if (!NettokirjausPaalla()) return tulos;
    LippujenVartija liput;
    Tietokanta& db = istunto.db();
    const qint64 nyt = istunto.NykyinenRivi();
    if (nyt < 0 || !istunto.PvkAuki()) {
        liput.Onnistui();
        return tulos;
    }
    const PvkRivi rivi = LueRivi(istunto, nyt);

    const auto tiedot = tilinTiedot(db, tili);
    const QString tunnus = tiedot ? tiedot->tunnus : QString();
    // The first three letters tell purchase (AON) from sales (AMN) and the rest is the rate code:
    // AON followed by k leads to the VAT account coded OA followed by k.
    const bool osto = tunnus.startsWith(QStringLiteral("AON"));
    if (!osto && !tunnus.startsWith(QStringLiteral("AMN"))) {
        liput.Onnistui();
        return tulos;
    }
    // The VAT row and the fresh row are appended to the journal, so the row being split has to be
    // the last one for them to follow it.
    if (!OllaanPaivakirjanLopussa(istunto)) {
        liput.Onnistui();
        return tulos;
    }
    const QString koodi = tunnus.mid(3);
    const auto prosentti = kannanProsentti(istunto, koodi, debet);
    if (!prosentti) {
        liput.Onnistui();
        return tulos;
    }

    // The gross amount and what the rows carry.
    const long nro = rivi[kTositenumero].toLongLong();
    QString laji, kp, kannettu;
    double brutto = 0;
    // With the amount keyed on this row, everything comes from the row itself; otherwise the
    // voucher's type, cost centre, text and gross amount are taken from the row above.
    if (sarake == 9) {
        laji = rivi[kTositelaji].toString();
        kp = rivi[kKustannuspaikka].toString();
        kannettu = rivi[kSelite1].toString();
        brutto = SummaArvo(rivi[kSumma]);
    } else {
        const qint64 ed = pvkloppu::EdellinenAvain(istunto, nyt);
        if (ed < 0) {
            liput.Onnistui();
            return tulos;
        }
        const PvkRivi edellinen = LueRivi(istunto, ed);
        const qint64 ed2 = pvkloppu::EdellinenAvain(istunto, ed);
        // An empty voucher number on either row never counts as the same voucher, because
        // toLongLong would turn it into 0 and could make two rows look alike.
        const bool samaTosite = !rivi[kTositenumero].isNull() && !edellinen[kTositenumero].isNull() &&
                                edellinen[kTositenumero].toLongLong() == nro;
        // True when the row above is the first of its voucher: there is no row before it, or that
        // row has another number.
        const bool ed2Muu = ed2 < 0 || LueRivi(istunto, ed2)[kTositenumero] != edellinen[kTositenumero];
        const QString omaPuoli = (debet ? edellinen[kDebet] : edellinen[kKredit]).toString();
        const QString vastaPuoli = (debet ? edellinen[kKredit] : edellinen[kDebet]).toString();
        // The row above must be the voucher's opening gross row: stars on the side now being keyed
        // and an account on the other. For a debit split that means debit **** and credit, say,
        // the bank account. Anything else is left unsplit.
        if (!samaTosite || !ed2Muu || omaPuoli != kTahdet || vastaPuoli == kTahdet) {
            liput.Onnistui();
            return tulos;
        }
        laji = edellinen[kTositelaji].toString();
        kp = edellinen[kKustannuspaikka].toString();
        kannettu = edellinen[kSelite1].toString();
        brutto = SummaArvo(edellinen[kSumma]);
    }
    const auto alvtili = alvTili(db, (osto ? QStringLiteral("OA") : QStringLiteral("MA")) + koodi);
    if (!alvtili) {
        liput.Onnistui();
        return tulos;
    }
    // Set only after the last check that can refuse the split; from here on, an exception before
    // Onnistui makes the guard put the old values back.
    gNettoRivitLisatty = -1;
    gNettoRiviLaskuri = 0;
    gNettoKirjausKesken = -1;

    // Net by the split's own rounding; the VAT is the rest, so the two add
    // up to the gross amount in whole cents.
    const double netto = IntPyoristys(brutto * 100.0 / (100.0 + *prosentti));
    const double vero = double(SentitSuoraan(brutto) - SentitSuoraan(netto)) / 100.0;
    gAlvRiviLisays = -1;

    const int seliteKoko = PvkKentanLeveys(istunto, QStringLiteral("Selite1"));
    // Cuts a text to the width of the Selite1 field; a width of 0 or less means no cutting.
    const auto leikkaa = [&](const QString& s) { return seliteKoko > 0 ? s.left(seliteKoko) : s; };
    const bool tilinnimi = NettoSeliteTilinnimi();
    // The row's own cost centre wins, and the carried one is used only when it is blank; net and
    // VAT rows get the same value.
    const QString kustannuspaikka = rivi[kKustannuspaikka].toString().trimmed().isEmpty()
                                        ? kp
                                        : rivi[kKustannuspaikka].toString().trimmed();

    PvkRivi nettorivi = rivi;
    nettorivi[kKustannuspaikka] = kustannuspaikka;
    const QString s = rivi[kSelite1].toString();
    // A text the user wrote is kept. Only an empty text or the account's own name, compared after
    // the same cutting, is replaced: by nothing when the account requires an explanation, by the
    // account name when so set or when nothing is carried, otherwise by the carried text.
    if (s.isEmpty() || s == leikkaa(tiedot->nimi)) {
        if (tiedot->selitepakko)
            nettorivi[kSelite1] = QString();
        else if (tilinnimi || kannettu.isEmpty())
            nettorivi[kSelite1] = leikkaa(tiedot->nimi);
        else
            nettorivi[kSelite1] = kannettu;
    }
    nettorivi[kDebet] = debet ? tili : kTahdet;
    nettorivi[kKredit] = debet ? kTahdet : tili;
    nettorivi[kSumma] = netto;

    // Starts as an empty row instead of a copy, so only the fields set below are filled.
    PvkRivi alvrivi;
    alvrivi[kTositenumero] = qlonglong(nro);
    alvrivi[kPaivamaara] = LeikkaaKenttaan(istunto, QStringLiteral("Paivamaara"), rivi[kPaivamaara].toString());
    alvrivi[kTositelaji] = laji;
    alvrivi[kKustannuspaikka] = kustannuspaikka;
    const auto alvtiedot = tilinTiedot(db, *alvtili);
    if (alvtiedot->selitepakko)
        alvrivi[kSelite1] = QString();
    else if (tilinnimi || kannettu.isEmpty())
        alvrivi[kSelite1] = leikkaa(alvtiedot->nimi);
    else
        alvrivi[kSelite1] = kannettu;
    alvrivi[kSelite2] = rivi[kSelite2];
    alvrivi[kDebet] = debet ? *alvtili : kTahdet;
    alvrivi[kKredit] = debet ? kTahdet : *alvtili;
    alvrivi[kSumma] = vero;

    // The net row, the VAT row, the voucher's difference and the fresh row belong together; an
    // exception before Vahvista must not leave only some of them in the journal.
    IstunnonTapahtuma t(istunto);
    TallennaRivi(istunto, nyt, nettorivi);
    // Progress mark for the error log: "2" once the net row is stored, "4" once the VAT row has
    // been added.
    paikka = QStringLiteral("2");
    LisaaRivi(istunto, alvrivi);
    paikka = QStringLiteral("4");
    // Has to follow both writes so that the difference includes them. At 0 the fresh row opens the
    // next voucher, for example 58 after 57; otherwise it continues voucher 57.
    const bool tasan = PaivitaDKero(istunto, nro, laji) == 0;
    PvkRivi uusi;
    uusi[kTositenumero] = qlonglong(tasan ? nro + 1 : nro);
    uusi[kPaivamaara] = nettorivi[kPaivamaara];
    uusi[kTositelaji] = laji;
    const qint64 uusiAvain = LisaaRivi(istunto, uusi);
    t.Vahvista();
    liput.Onnistui();

    // The cursor moves only after the rows are committed, so it does not point to a row that was
    // rolled back.
    istunto.AsetaNykyinenRivi(uusiAvain);
    PaivitaTamanKuunSaldot(istunto, QStringLiteral("korjaus"), 1, 1);
    tulos.jaettu = true;
    tulos.rivi = uusiAvain;
    tulos.tositeTasan = tasan;
    return tulos;
}

// Stops every exception here: it is logged under 236 for debit or 237 for credit, and the caller
// gets an empty result with jaettu false. The progress mark is included in the debit text only.
NettoTulos suojattuJako(Kirjanpitoistunto& istunto, const QString& tili, int sarake, bool debet)
{
    QString paikka = QStringLiteral("0");
    try {
        return automaattinenJako(istunto, tili, sarake, debet, paikka);
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), debet ? 236 : 237, QString(),
                          debet ? QStringLiteral("HoidaNettokirjausDebet, paikka = ") + paikka
                             : QStringLiteral("HoidaNettokirjausKredit"));
        return {};
    }
}

}  // namespace

NettoTulos HoidaNettokirjausDebet(Kirjanpitoistunto& istunto, const QString& tili, int sarake)
{
    return suojattuJako(istunto, tili, sarake, true);
}

NettoTulos HoidaNettokirjausKredit(Kirjanpitoistunto& istunto, const QString& tili, int sarake)
{
    return suojattuJako(istunto, tili, sarake, false);
}

// The three rows are copies of the current one and differ only in accounts and amount, so voucher
// number, date and texts stay the same on all of them.
void HoidaNettokirjausKorjattaessa(Kirjanpitoistunto& istunto, const QString& debet, const QString& kredit,
                                   const QString& summa)
{
    Suojaa(236, QString(), QStringLiteral("HoidaNettokirjausKorjattaessa"), [&] {
        if (!NettokirjausPaalla()) return;
        // The opposite condition to the automatic split: the journal's last row is left alone
        // here.
        if (!istunto.PvkAuki() || istunto.NykyinenRivi() < 0 || OllaanPaivakirjanLopussa(istunto)) return;
        Tietokanta& db = istunto.db();
        const auto tunnus = [&](const QString& tili) {
            const auto t = tilinTiedot(db, tili);
            return t ? t->tunnus : QString();
        };
        // Only the first and third letters are tested, so both AMN and AON codes pass; the length
        // test must come first because the letters are read by index.
        const auto nettotunnus = [](const QString& t) {
            return t.size() >= 3 && t[0] == QLatin1Char('A') && t[2] == QLatin1Char('N');
        };
        // The debit account is tried first, so when both accounts carry a net-entry code the debit
        // side is split.
        const QString dt = tunnus(debet), kt = tunnus(kredit);
        bool puoliDebet;
        QString koodi;
        if (nettotunnus(dt)) {
            puoliDebet = true;
            koodi = dt;
        } else if (nettotunnus(kt)) {
            puoliDebet = false;
            koodi = kt;
        } else {
            return;
        }
        const QString kanta = koodi.mid(3);
        const auto prosentti = kannanProsentti(istunto, kanta, puoliDebet);
        if (!prosentti) return;
        const auto alvtili =
            alvTili(db, (koodi.startsWith(QStringLiteral("AON")) ? QStringLiteral("OA") : QStringLiteral("MA")) + kanta);
        if (!alvtili) return;

        const qint64 nyt = istunto.NykyinenRivi();
        const PvkRivi kopio = LueRivi(istunto, nyt);
        const double brutto = fe_yleisval(summa);
        const double p = *prosentti;

        // With the debit side split, 124.00 at 24 percent gives: gross 124.00 with **** in debit
        // and the counter-account in credit, net 100.00 on the keyed account in debit, and VAT
        // 24.00 on the VAT account in debit. A credit split mirrors this.
        PvkRivi rivi1 = kopio, rivi2 = kopio, rivi3 = kopio;
        rivi1[kDebet] = puoliDebet ? kTahdet : debet;
        rivi1[kKredit] = puoliDebet ? kredit : kTahdet;
        rivi1[kSumma] = brutto;
        rivi2[kDebet] = puoliDebet ? debet : kTahdet;
        rivi2[kKredit] = puoliDebet ? kTahdet : kredit;
        rivi2[kSumma] = fe_KaksDes(brutto / (1.0 + p / 100.0));
        rivi3[kDebet] = puoliDebet ? *alvtili : kTahdet;
        rivi3[kKredit] = puoliDebet ? kTahdet : *alvtili;
        rivi3[kSumma] = fe_KaksDes(brutto * (1.0 - 1.0 / (1.0 + p / 100.0)));

        IstunnonTapahtuma t(istunto);
        // Inserting takes a position while storing takes a key. The gross row replaces the
        // original under its key, and +1 and +2 put the net row and then the VAT row directly
        // after it.
        const qint64 sijainti = pvkloppu::Sijainti(istunto, nyt);
        TallennaRivi(istunto, nyt, rivi1);
        LisaaRivi(istunto, rivi2, sijainti + 1);
        LisaaRivi(istunto, rivi3, sijainti + 2);
        t.Vahvista();
        istunto.AsetaNykyinenRivi(nyt);
        PaivitaTamanKuunSaldot(istunto, QStringLiteral("korjaus"), 1, 1);
    });
}

// "n12" is a marking, "n0" and a bare "n" are not. Text that makes Val throw is answered with
// false, so the caller needs no handling of its own.
bool OnkoNettokirjausMerkinta(const QString& teksti)
{
    if (teksti.isEmpty() || (teksti[0] != QLatin1Char('n') && teksti[0] != QLatin1Char('N'))) return false;
    try {
        return Val(teksti.mid(1)) > 0;
    } catch (...) {
        return false;
    }
}

// The globals are set only at the very end, so a refused text leaves no new VAT row waiting.
std::optional<double> ValmisteleALVriviSummasta(Kirjanpitoistunto& istunto, const QString& debet,
                                                const QString& kredit, const QString& summa)
{
    const QString pienet = summa.toLower();
    const bool alp = pienet.startsWith(QStringLiteral("alp"));
    if (!alp && !pienet.startsWith(QStringLiteral("alv"))) return std::nullopt;
    Tietokanta& db = istunto.db();
    // The debit account decides when that side holds one; the credit account is used only
    // otherwise.
    const bool puoliDebet = OnTiliPuoli(debet);
    const QString tili = puoliDebet ? debet.trimmed() : kredit.trimmed();
    const auto tiedot = tilinTiedot(db, tili);
    if (!tiedot) return std::nullopt;
    const QString tunnus = tiedot->tunnus;
    // Returns 0, not nullopt: the syntax was right, but this account takes no VAT row. An account
    // missing from the chart gave nullopt above.
    if (tunnus.size() < 3 || tunnus[2] != QLatin1Char('N')) return 0.0;
    const QString koodi = tunnus.mid(3);
    const auto prosentti = kannanProsentti(istunto, koodi, puoliDebet);
    if (!prosentti) return std::nullopt;
    const bool myynti = tunnus[1] == QLatin1Char('M') || tunnus[1] == QLatin1Char('m');
    const auto alvtili = alvTili(db, (myynti ? QStringLiteral("MA") : QStringLiteral("OA")) + koodi);
    if (!alvtili) return std::nullopt;
    // Both words are three letters long, so the number starts at the same place in either case.
    const double x = fe_yleisval(summa.mid(3));
    double maara = 0, vero = 0;
    // With alp the number is the base and the VAT is reckoned from it: "alp 100" at 24 percent
    // gives amount 100 and VAT 24. With alv the number is the VAT itself: "alv 24" gives 24 × 100
    // / 24 = 100.
    if (alp) {
        maara = x;
        vero = KaksDes(x * *prosentti / 100.0);
    } else {
        // Going from the VAT back to the base divides by the rate, so a rate of 0 has to be turned
        // away first. The alp form has no such limit.
        if (*prosentti == 0) {
            MsgBox(KielelleRuu(QStringLiteral("Verokannan ")) + koodi +
                       KielelleRuu(QStringLiteral(" prosentti on 0, joten summaa ei voi laskea veron määrästä!")),
                   vbExclamation);
            return std::nullopt;
        }
        vero = x;
        maara = KaksDes(x * 100.0 / *prosentti);
    }
    // Hands the row over to LisaaALVriviSummasta; −1 in gAlvRiviDebet puts the VAT account in
    // debit, 0 in credit.
    gAlvRiviOdottaa = -1;
    gAlvRivinTili = *alvtili;
    gAlvRivinSumma = vero;
    gAlvRiviDebet = puoliDebet ? -1 : 0;
    return maara;
}

// Relies on the globals left by ValmisteleALVriviSummasta and does not check gAlvRiviOdottaa
// itself, so the caller must call it only when a row is due.
void LisaaALVriviSummasta(Kirjanpitoistunto& istunto)
{
    const qint64 nyt = istunto.NykyinenRivi();
    if (nyt < 0) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjassa ei ole nykyistä riviä"));
    Tietokanta& db = istunto.db();
    const PvkRivi rivi = LueRivi(istunto, nyt);
    PvkRivi uusi = rivi;
    uusi[kDebet] = gAlvRiviDebet ? gAlvRivinTili : kTahdet;
    uusi[kKredit] = gAlvRiviDebet ? kTahdet : gAlvRivinTili;
    // An account that requires an explanation gets an empty text even if the current row has one.
    // Otherwise a text already there is kept with the copy, and only a blank one is built from
    // account names.
    if (onkoSelitepakkoTililla(db, gAlvRivinTili)) {
        uusi[kSelite1] = QString();
    } else if (rivi[kSelite1].toString().trimmed().isEmpty()) {
        const auto nimi = [&](const QVariant& t) {
            const auto tiedot = tilinTiedot(db, t.toString());
            return tiedot ? tiedot->nimi : QString();
        };
        const QString d = nimi(rivi[kDebet]), k = nimi(rivi[kKredit]);
        // Both names are joined with a dash; if one side has no name in the chart, the other
        // stands alone.
        QString s = !d.isEmpty() && !k.isEmpty() ? d + QStringLiteral(" - ") + k : !d.isEmpty() ? d : k;
        uusi[kSelite1] = LeikkaaKenttaan(istunto, QStringLiteral("Selite1"), s);
    }
    uusi[kSumma] = gAlvRivinSumma;
    LisaaRivi(istunto, uusi);
    // Cleared only after the row is in, so when the insertion throws the row is still marked as
    // due.
    gAlvRiviOdottaa = 0;
    istunto.AsetaNykyinenRivi(pvkloppu::SeuraavaAvain(istunto, nyt));
}
