/*
 * Drives the month-end print run: the window's choices are saved, one print job is opened, the VAT
 * steps are done, and then the cover sheet and the selected printouts are drawn. The printouts are
 * actions called by name, and one whose action is not registered counts as zero copies. An index
 * into KvTulosteet() identifies a printout everywhere, in the copy and order fields as well as in
 * the switch of AjaKuunvaihdeajo. Since the actions take settings from program-wide variables,
 * AjonVahti and Palautus put those back when the run or a single step ends.
 */
#include "vat/kuunvaihdeajo.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "journal/tilinavaustoiminnot.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "vat/alvapu.h"
#include "vat/alvglobaalit.h"
#include "vat/negalv.h"
#include "vat/pvkloppu.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Both are indexes into KvTulosteet(). They and the case numbers in AjaKuunvaihdeajo must follow
// if the table is reordered.
constexpr int kTilinpaatos = 7;
constexpr int kVertailu = 10;
// The period choice of the comparison runs before its window.
const QString kVertailunKaudet = QStringLiteral("PoimiYritystenTiedotTpVert");

const QColor kHarmaa = VbVari(12632256);

// Puts a program-wide value back when the scope ends.
template <class T>
class Palautus {
public:
    // The old value is copied in the initialiser list, before the body assigns the new one. The
    // variable is held by reference and has to outlive this object.
    Palautus(T& muuttuja, T arvo) : muuttuja_(muuttuja), vanha_(muuttuja) { muuttuja_ = arvo; }
    ~Palautus() { muuttuja_ = vanha_; }
    // A copy would write the old value back a second time, possibly over a newer one.
    Palautus(const Palautus&) = delete;
    Palautus& operator=(const Palautus&) = delete;

private:
    T& muuttuja_;
    T vanha_;
};

// What the whole run changes, put back on every way out. A run that fails
// midway drops the rest of the job's output (what was drawn comes out).
class AjonVahti {
public:
    // Takes its snapshot on construction, so it must be created before the run changes any of
    // these values. The exception count lets the destructor recognise an exception thrown after
    // this point.
    AjonVahti()
        : eiKysymysta_(gEiTulostinKysymysta), kuunvaihdeajo_(gKuunvaihdeajo), saldoVahennys_(gSaldoVahennysPois),
          kaksiRinnan_(gTpKaksiRinnan), ohje_(TilapaneelinTiedot(panlOhje)), edistys_(TilapaneelinTiedot(panlEdistys)),
          poikkeuksia_(std::uncaught_exceptions())
    {
    }
    ~AjonVahti()
    {
        // Comparing with the count at the start, not with zero, keeps an exception already under
        // way before the guard existed from being taken for a failure of this run.
        if (tyoAuki && std::uncaught_exceptions() > poikkeuksia_) {
            // An exception escaping the destructor during unwinding would terminate the program,
            // so errors from ending the job are swallowed.
            try {
                Printer().LopetaVirheeseen();
            } catch (...) {
            }
        }
        gEiTulostinKysymysta = eiKysymysta_;
        gKuunvaihdeajo = kuunvaihdeajo_;
        gSaldoVahennysPois = saldoVahennys_;
        gTpKaksiRinnan = kaksiRinnan_;
        AsetaTilapaneelinTila(panlEdistys, edistys_);
        // The guide panel gets its earlier look back but with empty text, while the progress panel
        // is restored as it was.
        TilapaneelinTila ohje = ohje_;
        ohje.teksti.clear();
        AsetaTilapaneelinTila(panlOhje, ohje);
        PalautaOsoitin();
    }
    AjonVahti(const AjonVahti&) = delete;
    AjonVahti& operator=(const AjonVahti&) = delete;
    // True from a successful start of the job until just before the closing EndDoc; only in
    // between does a failure abort the job.
    bool tyoAuki = false;

private:
    int eiKysymysta_, kuunvaihdeajo_, saldoVahennys_, kaksiRinnan_;
    TilapaneelinTila ohje_, edistys_;
    int poikkeuksia_;
};

// The box of the previous month's negative VAT while a run is in progress.
QString gEdNegAlvAjossa;

void Ohje(const QString& teksti) { AsetaTilapaneeli(panlOhje, KielelleRuu(teksti), kHarmaa, QColor(0, 0, 0)); }

void Edistys(double prosentti)
{
    // Rounds to the nearest whole per cent, so 8.33 shows as 8, and keeps the value within 0 to
    // 100.
    AsetaTilapaneelinTaytto(panlEdistys, 1, std::clamp(static_cast<int>(prosentti + 0.5), 0, 100));
    DoEvents();
}

// The printout's order field holds k as digits.
bool JarjestysOn(const KuunvaihdeajonValinnat& v, int i, int k)
{
    // A comparison of text, not of numbers: "3" matches 3 but "03" does not, and a printout whose
    // field matches no number from 1 to 12 is left out.
    return v.jarjestys[static_cast<size_t>(i)].trimmed() == QString::number(k);
}

void Otsikot(const KuunvaihdeajonValinnat& v)
{
    gTaseOtsikko = v.taseOtsikko;
    gTslOtsikko = v.tslOtsikko;
    gSivunOtsikko = v.sivunOtsikko;
}

// Starts a new page unless the printer stands at the top of one.
void UusiSivuTarvittaessa()
{
    Tulostin& p = Printer();
    // A position other than the top left corner means the page is in use. After the cover sheet,
    // which ends with a page change, the first printout therefore gets no extra blank page.
    if (p.TyoAuki() && (p.CurrentY > 0 || p.CurrentX > 0)) se_UusiSivuFonttiSailyttaen();
}

void EnsimmaiselleRiville(Kirjanpitoistunto& istunto)
{
    // MIN over an empty table gives NULL, which becomes row -1.
    const QVariant a = istunto.db().Arvo(
        QStringLiteral("SELECT MIN(Rivijarjestys) FROM %1").arg(Lainaa(istunto.PvkTaulu())));
    istunto.AsetaNykyinenRivi(a.isNull() ? -1 : a.toLongLong());
}

}  // namespace

const std::array<KvTuloste, kKvTulosteita>& KvTulosteet()
{
    // The entries marked true need the statement frame file; their copies are what
    // AjaKuunvaihdeajo counts before it insists on that file.
    static const std::array<KvTuloste, kKvTulosteita> t = {{
        {"Päiväkirja", "Päiväkirja", "TulostaPaivakirjaPaperille", false},
        {"Saldoluettelo", "Pääkirjan saldoluettelo", "TulostaSaldoluetteloPaperille", false},
        {"Pääkirja", "Pääkirja", "TulostaPaakirjaPaperille", false},
        {"Bruttokirjattujen ALV-kirjaus", "Bruttokirjattujen ALV-kirjaustosite", "KVajonBrutto", false},
        {"Yhteisöhank. ALV-kirjaus", "Yhteisöhankintojen ALV-kirjaus", "KVajonYhteiso", false},
        {"ALV-laskelma", "ALV-laskelma", "KVajonLaskelma", false},
        {"ALV-tarkistuslaskelma", "ALV-tarkistuslaskelma", "ALVtarkistusPaperille", false},
        {"Tuloslaskelma ja tase", "Tuloslaskelma ja tase", "TpKuluvaKausi", true},
        {"Päiväkirja tilinnimin", "Päiväkirja", "TilinnimiPvkPaperille", false},
        {"Tilikohtainen tase ja tsl", "Tilikohtainen tase ja tuloslaskelma", "TaseErittely", true},
        {"Tilinp.vert.edellisvuoteen", "Tilinpäätösvertailu edellisvuoteen", "formTpVertailu", true},
        {"Prosenttivertailu", "Tilinpäätöksen prosenttivertailu", "ProsenttiVertailu", true},
    }};
    return t;
}

bool KvTulosteKaytettavissa(int i)
{
    if (i < 0 || i >= kKvTulosteita) return false;
    if (!OnToiminto(QString::fromLatin1(KvTulosteet()[static_cast<size_t>(i)].toiminto))) return false;
    // The comparison needs two actions, its period choice and the printout itself, and is
    // unavailable if either is missing.
    return i != kVertailu || OnToiminto(kVertailunKaudet);
}

QString KvPerustiedonOtsikko(int i)
{
    // Numbering starts from 1 to match the fields of the window, so slot 0 is a filler; an index
    // outside the range gives an empty text.
    static const char* const t[] = {"",    "Katuosoite", "Postinumero ja -toimipaikka", "Y-tunnus", "Kotipaikka",
                                    "Puh", "Fax",        "Gsm",                         "Sähköposti"};
    return i >= 1 && i <= kKvPerustietoja ? QString::fromUtf8(t[i]) : QString();
}

QString KuunvaihdeajonAsetukset() { return gTyoKansio + QStringLiteral("kuunvaih.oma"); }
QString KvPerustiedosto() { return gTyoKansio + QStringLiteral("perus.oma"); }

int KvKappaleet(const KuunvaihdeajonValinnat& v, int i)
{
    const double k = fe_yleisval(v.kappaleet[static_cast<size_t>(i)].trimmed());
    // Fractions are cut: 2.5 gives 2 and 0.5 gives 0. Values from a million up also give 0, which
    // keeps the conversion to int within range.
    return k >= 1 && k < 1e6 ? static_cast<int>(std::floor(k)) : 0;
}

int KvTulostettavatKappaleet(const KuunvaihdeajonValinnat& v, int i)
{
    // Use this rather than KvKappaleet when deciding what is printed, since the copies keyed for
    // an unavailable printout must not count.
    return KvTulosteKaytettavissa(i) ? KvKappaleet(v, i) : 0;
}

// The negative VAT goes under the number before the open journal's, with its sign turned: 120
// keyed in the window is stored as -120.
void TallennaYrityksenPerustiedotKVajosta(Kirjanpitoistunto& istunto, const KuunvaihdeajonValinnat& v)
{
    Suojaa(7307, QStringLiteral("formKuunvaihdeajo"), QStringLiteral("TallennaYrityksenPerustiedotKVajosta"), [&] {
        for (int i = 1; i <= kKvPerustietoja; ++i)
            se_IniKirjoita(KvPerustiedosto(), QString(), QStringLiteral("txtTieto(%1)").arg(i),
                           v.tieto[static_cast<size_t>(i)]);
        // The carry is stored from the month's figure: minus the amount keyed.
        NegAlvTallenna(istunto, PvkSarjaNumero(istunto.PvkTaulu()) - 1, -fe_yleisval(v.edNegAlv.trimmed()));
    });
}

// Returns whether a print job was started, which tells the caller whether there is one to end.
// With `pelkka` the sheet stands alone, so no new page follows it.
bool TulostaKansilehti(const KuunvaihdeajonValinnat& v, bool pelkka)
{
    bool aloitettu = false;
    Suojaa(808, QString(), QStringLiteral("TulostaKansilehti"), [&] {
        Tulostin& p = Printer();
        const auto otsikkofontti = [&p] {
            FonttiOtsikoksi();
            p.FontSize = 16;
            p.FontBold = true;
        };
        otsikkofontti();
        if (!fe_AloitaTulostus()) return;
        aloitettu = true;
        // Set again after the start so that the row height below is measured with the heading font
        // even if starting the job changed it.
        otsikkofontti();
        const double rivi = p.TextHeight(QStringLiteral("dq"));

        // A name stored in the basic data file takes precedence; the program's company name is
        // used only when that is empty.
        QString nimi = fe_LueAsetus(KvPerustiedosto(), QString(), QStringLiteral("txtTieto(14)"));
        if (nimi.isEmpty()) nimi = gYrityksenNimi;
        p.CurrentY = 8;
        p.CurrentX = 6;
        p.Print(nimi);
        p.CurrentY += 0.3 * rivi;
        p.CurrentX = 6;
        p.Print(v.otsikko);
        p.CurrentY += 3;
        p.FontSize = 12;
        p.FontBold = false;
        const double pieniRivi = p.TextHeight(QStringLiteral("dq"));
        // Lists the printouts in the order the run prints them, by order number and then by index,
        // each once however many copies are wanted.
        for (int k = 1; k <= kKvTulosteita; ++k)
            for (int i = 0; i < kKvTulosteita; ++i)
                if (JarjestysOn(v, i, k) && KvTulostettavatKappaleet(v, i) >= 1) {
                    p.CurrentX = 6;
                    p.Print(KielellePap(QString::fromUtf8(KvTulosteet()[static_cast<size_t>(i)].kansilehdella)));
                    p.CurrentY += 0.5 * pieniRivi;
                }

        // The lines are counted first because the block is fixed to the bottom of the page: three
        // lines start 3 × 1.2 = 3.6 row heights above the bottom margin of 2.
        int n = 0;
        for (int i = 1; i <= kKvPerustietoja; ++i) n += v.tulostaTieto[static_cast<size_t>(i)] ? 1 : 0;
        p.CurrentY = p.ScaleHeight() - 2 - n * 1.2 * pieniRivi;
        for (int i = 1; i <= kKvPerustietoja; ++i) {
            if (!v.tulostaTieto[static_cast<size_t>(i)]) continue;
            const double y = p.CurrentY;
            const QString otsikko = KielellePap(KvPerustiedonOtsikko(i));
            // Labels end at 7.5 and values start at 8, which lines up both columns whatever the
            // label's length.
            p.CurrentX = 7.5 - p.TextWidth(otsikko);
            p.Print(otsikko, false);
            p.CurrentX = 8;
            p.CurrentY = y;
            p.Print(KielellePap(v.tieto[static_cast<size_t>(i)]), false);
            // The position is set from the saved `y`, so the spacing stays the same even when a
            // value is empty.
            p.CurrentY = y + 1.2 * pieniRivi;
        }
        if (!pelkka) se_UusiSivuFonttiSailyttaen();
    });
    return aloitettu;
}

void TulostaVainKansilehti(Kirjanpitoistunto& istunto, KuunvaihdeajonValinnat& v, const std::function<void()>& tallenna)
{
    // Trims the caller's own fields, so `tallenna` sees them without stray spaces.
    for (QString& j : v.jarjestys) j = j.trimmed();
    // A cancelled printer choice prints nothing; the choices are kept all the same.
    if (TulostaKansilehti(v, true)) Suojaa(808, QString(), QStringLiteral("TulostaKansilehti"), [] { Printer().EndDoc(); });
    if (tallenna) tallenna();
    TallennaYrityksenPerustiedotKVajosta(istunto, v);
}

// Returns true once the print job has started, also when the comparison's period choice is
// cancelled partway. The choices are saved before the printer is asked for, so cancelling the
// printer does not lose them.
bool AjaKuunvaihdeajo(Kirjanpitoistunto& istunto, KuunvaihdeajonValinnat& v, bool kansilehti,
                      const std::function<void()>& tallenna)
{
    bool tulostettiin = false;
    Suojaa(806, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // 1. The statements need their frame.
        int runkoKpl = 0;
        for (int i = 0; i < kKvTulosteita; ++i)
            if (KvTulosteet()[static_cast<size_t>(i)].runko) runkoKpl += KvTulostettavatKappaleet(v, i);
        // Checked before anything is saved or printed: one wanted statement without its frame
        // stops the whole run, including the printouts that need no frame.
        if (runkoKpl >= 1 && !fe_OnkoTiedosto(v.tilirunko)) {
            MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrunkoa ")) + v.tilirunko +
                   KielelleRuu(QStringLiteral(" ei löydy. En voi tulostaa.")));
            return;
        }
        // 2.–3.
        gKvRunko = v.tilirunko;
        gProsSarakeOtsikot2 = QStringList(v.pvTslOtsikot.begin(), v.pvTslOtsikot.end());
        gProsSarakeOtsikot1 = QStringList(v.pvTaseOtsikot.begin(), v.pvTaseOtsikot.end());
        for (QString& j : v.jarjestys) j = j.trimmed();
        TallennaYrityksenPerustiedotKVajosta(istunto, v);
        if (tallenna) tallenna();

        // Created before the job is started, so the early return after a cancelled printer choice
        // also restores everything.
        AjonVahti vahti;
        Palautus<QString> edNegAlv(gEdNegAlvAjossa, v.edNegAlv);
        // 4.–5.
        se_Tiimalasi(true);
        DoEvents();
        if (!fe_AloitaTulostus()) return;
        vahti.tyoAuki = true;
        tulostettiin = true;
        // 6.
        gEiTulostinKysymysta = -1;
        const bool alv = AlvVelvollinen();

        // 7. The VAT postings' checks before printing.
        const auto kappaleita = [&](int i) { return fe_yleisval(v.kappaleet[static_cast<size_t>(i)].trimmed()); };
        // Tests the keyed numbers of the three VAT postings without cutting fractions or checking
        // availability, so the steps can run even when none of the three is printed.
        if (kappaleita(3) != 0 || kappaleita(4) != 0 || kappaleita(5) != 0) {
            Ohje(QStringLiteral(" Tarkistan ALV-kirjaukset"));
            if (alv) {
                // Balances are brought up to date before the VAT steps. Those steps come before
                // any page is drawn, because a settlement posted by them belongs in the journal
                // printed later.
                PaivitaTamanKuunSaldot(istunto, QStringLiteral("tulostetaan"), 1, 1);
                SuoritaToiminto(QStringLiteral("KVesiBrutto"));
                SuoritaToiminto(QStringLiteral("KVesiYhteiso"));
                // Set for the settlement step only; the two steps before it run with the earlier
                // value.
                Palautus<int> kv(gKuunvaihdeajo, -1);
                SuoritaToiminto(QStringLiteral("KVesiLaskelma"),
                                v.eiAlvLaskelmaaEnnenKansilehtea ? QStringLiteral("ei") : QString());
            }
        }
        // 8.
        if (v.tarkistaTilit) TarkistaTilit(QStringLiteral("kuunvaihdeajo"));
        // 9.
        AsetaTilapaneelinVarit(panlEdistys, kHarmaa, QColor(255, 255, 255));
        AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
        Ohje(QStringLiteral(" Tulostan kuunvaihdeajoa"));
        // 10.
        if (kansilehti) TulostaKansilehti(v);

        // 11.
        int suurin = 0;
        // The largest copy count decides the number of rounds below. If it is zero, only the cover
        // sheet can come out and MerkitseKuukausiTehdyksi is not called.
        for (int i = 0; i < kKvTulosteita; ++i) suurin = std::max(suurin, KvTulostettavatKappaleet(v, i));
        if (suurin >= 1) {
            // 12.
            MerkitseKuukausiTehdyksi(istunto);
            EnsimmaiselleRiville(istunto);
            // 13. Collated by copy, then by order, then by index.
            bool kuukausiPaivitetty = false;
            bool loppu = false;
            // With two copies of the printout ordered 1 and one of that ordered 2, the output is
            // 1, 2, 1: the second round skips what has run out of copies.
            for (int c = 0; c < suurin && !loppu; ++c) {
                for (int k = 1; k <= kKvTulosteita && !loppu; ++k) {
                    for (int i = 0; i < kKvTulosteita && !loppu; ++i) {
                        if (!JarjestysOn(v, i, k) || c >= KvTulostettavatKappaleet(v, i)) continue;
                        UusiSivuTarvittaessa();
                        const QString toiminto = QString::fromLatin1(KvTulosteet()[static_cast<size_t>(i)].toiminto);
                        switch (i) {
                        case 0: {
                            PoistaVikatTyhjatTositerivit(istunto);
                            Palautus<int> kv(gKuunvaihdeajo, -1);
                            SuoritaToiminto(toiminto, v.eiTositelajiPaivakirjaa ? QStringLiteral("ei tositelajeittain")
                                                                                : QString());
                            break;
                        }
                        case 1:
                        case 2: {
                            // The balance list and the ledger share one update of the month's
                            // balances, made before whichever of them comes first and not repeated
                            // for later copies.
                            if (!kuukausiPaivitetty) {
                                PaivitaTamanKuunSaldot(istunto, QStringLiteral("tulostetaan"), 1, 1);
                                kuukausiPaivitetty = true;
                                se_Tiimalasi(true);
                            }
                            if (i == 1) {
                                SuoritaToiminto(toiminto);
                            } else {
                                // Earlier printouts may have moved the current row, so the ledger
                                // is given the first one again for each copy.
                                EnsimmaiselleRiville(istunto);
                                Palautus<int> kv(gKuunvaihdeajo, -1);
                                Palautus<int> sv(gSaldoVahennysPois, -1);
                                SuoritaToiminto(toiminto);
                            }
                            break;
                        }
                        case 3:
                        case 4:
                        case 6:
                            // For a company not liable to VAT these are passed over even when
                            // copies were asked for.
                            if (alv) SuoritaToiminto(toiminto);
                            break;
                        case 5:
                            if (alv) {
                                Palautus<int> kv(gKuunvaihdeajo, -1);
                                SuoritaToiminto(toiminto);
                            }
                            break;
                        case kTilinpaatos: {
                            PalautaOsoitin();
                            // Cleared before each copy so that a cancellation or grid setting left
                            // by an earlier printout does not carry over.
                            gOtsikotPeruttu = 0;
                            gTpGridiJako = 0;
                            Otsikot(v);
                            se_Tiimalasi(true);
                            {
                                Palautus<int> kv(gKuunvaihdeajo, -1);
                                SuoritaToiminto(toiminto, QStringLiteral("paperi"));
                            }
                            // The flag has already been put back by the inner scope, and the run's
                            // own guide text is shown again after the action.
                            Ohje(QStringLiteral(" Tulostan kuunvaihdeajoa"));
                            break;
                        }
                        case 8:
                            SuoritaToiminto(toiminto);
                            break;
                        case 9: {
                            Palautus<int> kv(gKuunvaihdeajo, -1);
                            Otsikot(v);
                            gTpGridiJako = 0;
                            gOtsikotPeruttu = 0;
                            SuoritaToiminto(toiminto, v.tilirunko);
                            break;
                        }
                        case kVertailu:
                            // Cleared first so that an older cancellation is not mistaken for this
                            // one.
                            gPeruttu = 0;
                            SuoritaToiminto(kVertailunKaudet);
                            if (gPeruttu != 0) {
                                // The `break` leaves only the switch; this flag is what stops all
                                // three loops. The pages drawn so far still come out through the
                                // final EndDoc.
                                loppu = true;
                                break;
                            }
                            // Has no Palautus of its own, so it stays on for the rest of the run
                            // until AjonVahti restores it.
                            gTpKaksiRinnan = -1;
                            SuoritaToiminto(toiminto);
                            break;
                        case 11: {
                            // The percentage comparison has its own page heading, in force for
                            // this printout only.
                            Palautus<QString> so(gSivunOtsikko, v.pvSivunOtsikko);
                            SuoritaToiminto(toiminto, v.tilirunko);
                            break;
                        }
                        default:
                            break;
                        }
                    }
                    // With two rounds, order 6 of the first gives (0 + 6/12) / 2 = 25 per cent.
                    // Order numbers without a printout advance the bar too.
                    if (!loppu) Edistys((c + k / 12.0) / suurin * 100);
                }
                if (!loppu) Edistys((c + 1.0) / suurin * 100);
            }
        }
        // 14.
        vahti.tyoAuki = false;
        // The guard's flag is cleared before this call, so an error while closing does not make
        // the guard end the job a second time.
        Printer().EndDoc();
    });
    return tulostettiin;
}

// Lets the amount keyed in the window be read during a run; outside one the text is empty.
QString KuunvaihdeajonEdNegAlv() { return gEdNegAlvAjossa; }

// A last row dated 15.3.2010 gives "2010-03-tulostenippu"; a text that is not a valid date gives
// an empty name.
QString KuunvaihdeajonTyonNimi(Kirjanpitoistunto& istunto)
{
    QString nimi;
    try {
        const QDate d = PvmTekstista(VikanRivinPaivamaara(istunto));
        if (d.isValid()) nimi = d.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("-tulostenippu");
    } catch (const Virhe&) {
        // An empty journal: the name stays as it is.
    }
    return nimi;
}
