/*
 * Gathers the VAT settlement rows of the chosen journals into the shared gAlvRivit and sends them
 * to paper, screen or disk through the callbacks in gKausiveroKutsut. Settled journals have their
 * rows read back, the others have them computed. Posting goes to the open journal alone, in runs
 * limited to it, and only while rows exist and it holds no settlement. The two month-end steps
 * take the year from the journal's last row and branch at 2010 between this run and the older
 * statement. The callbacks have to be set before a run can start.
 */
#include "vat/kausivero2010.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tyotiedostot.h"
#include "vat/alvapu.h"
#include "vat/alvlaskelma.h"
#include "vat/alvsaldot.h"
#include "vat/alvtarkistustuloste.h"
#include "vat/negalv.h"
#include "vat/pvkloppu.h"

#include <QDate>
#include <QFileInfo>

KausiveroKutsut gKausiveroKutsut;
// While this is empty the system clock is read. Besides naming the chain file, it gives pvkVuosi
// the current year for judging two-digit years.
std::function<QDateTime()> gAlvKello;

namespace {

// Compared with `optio` as a whole text; the menu action and the month-end steps pass this same
// constant to limit the run to the open journal.
const QString kTasta = QStringLiteral("tästä päiväkirjasta");

// Called just before a callback is used, so an unset one gives an error that names it instead of a
// bare std::bad_function_call.
template <class F>
void vaadi(const F& f, const char* mika)
{
    if (!f)
        throw Virhe(virhe::EiNykyistaTietuetta,
                    QStringLiteral("Arvonlisäveroilmoituksen toiminto puuttuu: %1").arg(QString::fromLatin1(mika)));
}

// Yes when the user lets the file be overwritten (or it does not exist).
bool saaKirjoittaa(const QString& polku)
{
    if (!QFileInfo::exists(polku)) return true;
    const QString teksti = KielelleRuu(QStringLiteral("Tiedosto")) + QStringLiteral(" '") + polku + QStringLiteral("' ") +
                           KielelleRuu(QStringLiteral("on jo olemassa")) + QStringLiteral(". ") +
                           KielelleRuu(QStringLiteral("Tallennetaanko vanhan päälle?"));
    // No is the default button, so pressing Enter leaves the existing file alone.
    return MsgBox(teksti, vbYesNo + vbDefaultButton2, KielelleRuu(QStringLiteral("Tiedosto on jo olemassa"))) == vbYes;
}

// Queries the database on each call, so a settlement posted earlier in the same run is noticed.
bool kirjattuAvoimeen(Kirjanpitoistunto& istunto) { return alvsaldot::OnkoLaskelmia(istunto.db(), istunto.PvkTaulu()); }

// Posts without a question, for runs whose destination was given in advance. The check for an
// existing settlement keeps the same month from being posted twice.
void kirjaaTarvittaessa(Kirjanpitoistunto& istunto, bool optio)
{
    if (optio && !gAlvRivit.empty() && !kirjattuAvoimeen(istunto)) {
        Tiimalasi lasi;
        alvlaskelma::Kirjaa(istunto, gAlvRivit);
    }
}

void ruudulle(const QString& tosno)
{
    vaadi(gKausiveroKutsut.levylle, "levylle");
    OmaValiaikainen tyo = UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~alvlask.txt"));
    gKausiveroKutsut.levylle(tosno, tyo.Polku());
    NaytaTiedosto(tyo.Polku(), KielellePap(QStringLiteral("ALV-laskelma")));
    // Ownership leaves this scope only after the file has been shown, so the local object no
    // longer decides how long the file lives.
    PidaTyotiedosto(std::move(tyo));
}

// The callback draws the pages and this function closes the job; if the callback throws, EndDoc is
// not reached.
void tulosta(const QString& tosno)
{
    vaadi(gKausiveroKutsut.tulosta, "tulosta");
    Tiimalasi lasi;
    gKausiveroKutsut.tulosta(tosno);
    Printer().EndDoc();
}

// The year of the open journal; nullopt when the step is to stop.
std::optional<int> pvkVuosi(Kirjanpitoistunto& istunto)
{
    // A journal without rows is handled like a last row without a date: VikanRivinPaivamaara is
    // not called, and the same message ends the step.
    const bool riveja = !istunto.db().Arvo(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Lainaa(istunto.PvkTaulu()))).isNull();
    const QString pvm = riveja ? VikanRivinPaivamaara(istunto) : QString();
    if (pvm.isEmpty()) {
        MsgBox(QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää.\nLisää kelvollinen päivämäärä tai jos alin rivi "
                              "on tyhjä rivi, poista se."),
               vbOKOnly, QStringLiteral("Tarkista alimman rivin kirjaus"));
        return std::nullopt;
    }
    const QDate nyt = gAlvKello ? gAlvKello().date() : QDate::currentDate();
    // The user is asked for the year only when the date text has an unknown form.
    if (const auto v = kausivero2010::VuosiTekstista(pvm, nyt.year())) return v;
    bool peruttu = false;
    const QString vastaus = InputBox(QStringLiteral("Syötä kirjanpidon kohdevuosi, esim. 2010"),
                                     QStringLiteral("Päiväkirjassa ei tunnistettavaa päivämäärää"), QString(), &peruttu);
    bool ok = false;
    const int vuosi = vastaus.trimmed().toInt(&ok);
    if (!ok) throw Virhe(virhe::TyyppiEiSovi, QStringLiteral("Vuosi ei ole luku: ") + vastaus);
    return vuosi;
}

QString ekaTosno() { return gAlvRivit.empty() ? QString() : gAlvRivit.front().Tositenumero; }

}  // namespace

// Fixed-width fields from year down to second make the names sort in time order.
QString KirjausketjunTiedosto(const QDateTime& aika)
{
    return QStringLiteral("~alv_") + aika.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".txt");
}

void AsetaKausiveroKutsut(KausiveroKutsut kutsut)
{
    gKausiveroKutsut = std::move(kutsut);
    // The run cannot start without the journal choice, so this one callback decides whether the
    // menu actions exist.
    const bool kaytossa = static_cast<bool>(gKausiveroKutsut.valitsePaivakirjat);
    for (const bool tasta : {true, false}) {
        const QString nimi = tasta ? QStringLiteral("menuALVlaskelma2010tasta") : QStringLiteral("menuALVlaskelma2010");
        if (!kaytossa) {
            PoistaToiminto(nimi);
            continue;
        }
        // The open session is looked up when the action is chosen, not when it is registered, and
        // without one nothing happens. `tasta` is captured by value because the loop variable is
        // gone by then.
        AsetaToiminto(nimi, [tasta](const QString&) {
            Kirjanpitoistunto* i = AvoinIstunto();
            if (!i) return;
            PaivitaTamanKuunSaldot(*i, QStringLiteral("alv"));
            int kysy = -1;
            TeeALVlaskelma2010(*i, kysy, QString(), tasta ? std::optional<QString>(kTasta) : std::nullopt);
        });
    }
}

std::optional<int> kausivero2010::VuosiTekstista(const QString& pvm, int tamaVuosi)
{
    // A real date wins over the length rules below. Only this test trims the text; the lengths are
    // taken from it as it came.
    const QDate d = QDate::fromString(pvm.trimmed(), QStringLiteral("d.M.yyyy"));
    if (d.isValid()) return d.year();
    if (pvm.size() == 8) return int(Val(pvm.right(4)));
    if (pvm.size() == 6) {
        const int kaksi = int(Val(pvm.right(2)));
        // With 2010 as the current year, "311209" gives 9, which is not past 10, so 2009; "311299"
        // gives 99, so 1999.
        return kaksi > tamaVuosi % 100 ? 1900 + kaksi : 2000 + kaksi;
    }
    return std::nullopt;
}

void TeeALVlaskelma2010(Kirjanpitoistunto& istunto, int& kysy, const QString& kustannuspaikka,
                        const std::optional<QString>& optio, const std::optional<QString>& kohde,
                        const AlvNippuValinnat& nippu)
{
    // A `return` inside this block leaves only the block, so the destination dialog is still
    // unloaded after a cancelled run.
    Suojaa(270, QString(), QStringLiteral("TeeALVlaskelma2010"), [&] {
        const bool tasta = optio && *optio == kTasta;
        pvkloppu::PoistaVikatTyhjat(istunto, false);
        vaadi(gKausiveroKutsut.valitsePaivakirjat, "valitsePaivakirjat");

        // The journal choice.
        KausiveroValinta valinta;
        if (!tasta) {
            const auto v = gKausiveroKutsut.valitsePaivakirjat(true, std::nullopt);
            if (!v) return;
            valinta = *v;
        } else {
            // Only the list is taken from the hidden window; the selection is made below. The
            // period is the batch's when a destination was given, otherwise 1.
            const auto v = gKausiveroKutsut.valitsePaivakirjat(false, kohde ? std::optional<int>(nippu.jakso) : std::optional<int>(1));
            if (v) valinta.lista = v->lista;
            for (int i = 0; i < int(valinta.lista.size()); ++i) {
                const KausiveroPvk& p = valinta.lista[i];
                // File and table together identify a journal. Without a match `valitut` stays
                // empty, and the run goes on with no rows.
                if (p.tiedosto == istunto.TiedostonNimi() && p.taulukko.compare(istunto.PvkTaulu(), Qt::CaseInsensitive) == 0) {
                    valinta.valitut = {i};
                    break;
                }
            }
        }
        // Keeps the order in which the journals were chosen, whereas the rows below are read in
        // list order.
        gKausiveroPvkt.clear();
        for (int i : valinta.valitut) gKausiveroPvkt.push_back(valinta.lista.at(i));

        // Unsettled journals are named once.
        if (!tasta) {
            // The first unsettled journal raises the question and a yes covers the rest. Any other
            // answer ends the run before the old rows are cleared.
            for (const KausiveroPvk& p : gKausiveroPvkt) {
                if (OnkoLaskelmaKirjauksiaKausivero(YritysKansioPolku() + p.tiedosto, p.taulukko)) continue;
                const QString teksti = QStringLiteral("Ainakaan päiväkirjassa [") + p.kuukausi +
                                       QStringLiteral("] ei ole ohjelmalla tehtyjä ALV-laskelmakirjauksia.\n"
                                                      "Tarvittaessa Sinun pitää tehdä ne 'tästä päiväkirjasta'-valinnalla.\n"
                                                      "Tuotetaanko silti veroilmoituksen luvut paperille, ruudulle tai levylle?");
                if (MsgBox(teksti, vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) return;
                break;
            }
        }

        // The settlement rows of each chosen journal, from the last in the list to the first.
        TyhjennaAlvRivit();
        pvkloppu::PoistaVikatTyhjat(istunto, false);
        // Walking the list instead of `valitut` makes the row order independent of the order of
        // choosing: with 1 and 3 chosen, journal 3 is read before journal 1.
        for (int i = int(valinta.lista.size()) - 1; i >= 0; --i) {
            if (std::find(valinta.valitut.begin(), valinta.valitut.end(), i) == valinta.valitut.end()) continue;
            const KausiveroPvk& p = valinta.lista[i];
            const QString polku = YritysKansioPolku() + p.tiedosto;
            // The cost centre affects only the computed rows; settled journals are read back
            // without it.
            if (OnkoLaskelmaKirjauksiaKausivero(polku, p.taulukko)) EtsiALVlaskelmanMukaisetKausivero(polku, p.taulukko);
            else LaskeALVlaskelmanMukaisetKausivero(istunto, kustannuspaikka, polku, p.taulukko);
        }
        // Without `optio` the voucher number stays empty even when there are rows.
        const QString tosno = gAlvRivit.empty() || !optio ? QString() : ekaTosno();

        bool ketju = false;
        if (kohde) {
            ketju = nippu.kirjausketju;
            if (*kohde == QStringLiteral("paperille")) {
                // Posting comes after the output here and in the branches below, so an exception
                // while printing leaves the journal unposted.
                tulosta(tosno);
                kirjaaTarvittaessa(istunto, tasta);
            } else if (*kohde == QStringLiteral("levylle")) {
                vaadi(gKausiveroKutsut.levylle, "levylle");
                QString polku;
                // Refusing to overwrite asks for another name. An empty name or a file that may
                // not be opened ends the whole run, with no posting and no chain file.
                for (;;) {
                    polku = UI().TallennaTiedosto(QStringLiteral("Syötä alv-laskelman tiedostopolku ja -nimi"),
                                                  YritysKansioPolku() + QStringLiteral("alvlask.txt"),
                                                  QStringLiteral("Kaikki tiedostot (*.*)|*.*"));
                    if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
                    if (saaKirjoittaa(polku)) break;
                    kysy = -1;
                }
                gKausiveroKutsut.levylle(tosno, polku);
                kirjaaTarvittaessa(istunto, tasta);
            } else if (*kohde == QStringLiteral("ruudulle")) {
                ruudulle(tosno);
                kirjaaTarvittaessa(istunto, tasta);
            }
        } else if (kysy != 0) {
            // With `kysy` 0 and no destination this branch is skipped: the rows are gathered, but
            // nothing is printed or posted. KVesiLaskelma uses that when the return is left out
            // before the cover sheet.
            vaadi(gKausiveroKutsut.kysyKohde, "kysyKohde");
            for (;;) {
                const auto m = gKausiveroKutsut.kysyKohde();
                // Cancelling the destination skips only the output; the posting question below can
                // still come.
                if (!m) break;
                ketju = m->kirjausketju;
                if (m->kohde == QStringLiteral("paperille")) {
                    tulosta(tosno);
                } else if (m->kohde != QStringLiteral("levylle")) {
                    // Any destination other than paper or disk ends up on the screen.
                    ruudulle(tosno);
                } else {
                    vaadi(gKausiveroKutsut.levylle, "levylle");
                    if (!SaakoAvataYrityksenTiedoston(m->tiedosto)) return;
                    if (!saaKirjoittaa(m->tiedosto)) {
                        kysy = -1;
                        // Goes back to the destination dialog, so the user may pick paper or
                        // screen instead of another file.
                        continue;
                    }
                    gKausiveroKutsut.levylle(tosno, m->tiedosto);
                }
                break;
            }
            if (tasta && !gAlvRivit.empty() && !kirjattuAvoimeen(istunto) &&
                MsgBox(KielelleRuu(QStringLiteral("Kirjaan ALV-kirjaukset tähän päiväkirjaan.")), vbYesNo + vbInformation) == vbYes) {
                Tiimalasi lasi;
                alvlaskelma::Kirjaa(istunto, gAlvRivit);
            }
        }

        // An unset summary callback is passed over quietly, unlike the ones checked with vaadi.
        if (!tasta && valinta.yhteenveto && gKausiveroKutsut.yhteenlasku) gKausiveroKutsut.yhteenlasku();
        if (ketju) {
            vaadi(gKausiveroKutsut.erittely, "erittely");
            const QDateTime nyt = gAlvKello ? gAlvKello() : QDateTime::currentDateTime();
            gKausiveroKutsut.erittely(QStringLiteral("tosno"), YritysKansioPolku() + KirjausketjunTiedosto(nyt));
        }
    });
    // The destination dialog lives for one run.
    Unload(QStringLiteral("formALVminne"));
}

void KVesiLaskelma(Kirjanpitoistunto& istunto, bool eiEnnenKansilehtea)
{
    Suojaa(246, QString(), QStringLiteral("KVesiLaskelma"), [&] {
        const auto vuosi = pvkVuosi(istunto);
        if (!vuosi) return;
        if (*vuosi >= 2010) {
            // The order matters: balances first, then the settlement, then the run, which reads
            // back the settlement if one is now in the journal.
            PaivitaTamanKuunSaldot(istunto, QStringLiteral("alv"));
            TeeALVlaskelmakirjaus2010(istunto, QString(), QStringLiteral("ei paperille"));
            int kysy = eiEnnenKansilehtea ? 0 : -1;
            TeeALVlaskelma2010(istunto, kysy, QString(), kTasta);
            return;
        }
        // Before 2010 a settled journal needs nothing more here; KVajonLaskelma prints its rows
        // later.
        if (kirjattuAvoimeen(istunto)) return;
        LaskeALVlaskelmanMukaiset(istunto, QString());
        if (gAlvRivit.empty()) return;
        // The two questions are independent: the rows can be posted without being printed.
        if (MsgBox(KielelleRuu(QStringLiteral("Tulostan ALV-laskelman paperille.")), vbYesNo + vbInformation) == vbYes) {
            vaadi(gKausiveroKutsut.tulosta97, "tulosta97");
            gKausiveroKutsut.tulosta97(ekaTosno());
            Printer().EndDoc();
        }
        if (MsgBox(KielelleRuu(QStringLiteral("Kirjaan ALV-kirjaukset tähän päiväkirjaan.")), vbYesNo + vbInformation) == vbYes)
            alvlaskelma::Kirjaa(istunto, gAlvRivit);
    });
}

void KVajonLaskelma(Kirjanpitoistunto& istunto)
{
    Suojaa(243, QString(), QStringLiteral("KVajonLaskelma"), [&] {
        const auto vuosi = pvkVuosi(istunto);
        if (!vuosi) return;
        if (*vuosi >= 2010) {
            PaivitaTamanKuunSaldot(istunto, QStringLiteral("alv"));
            TeeALVlaskelmakirjaus2010(istunto, QString(), QStringLiteral("ei paperille"));
            int kysy = -1;
            TeeALVlaskelma2010(istunto, kysy, QString(), kTasta);
            return;
        }
        // Remembered because both branches fill gAlvRivit, and rows read back from the journal
        // must not be offered for posting again.
        const bool kirjattu = kirjattuAvoimeen(istunto);
        if (kirjattu) EtsiALVlaskelmanMukaiset(istunto);
        else LaskeALVlaskelmanMukaiset(istunto, QString());
        vaadi(gKausiveroKutsut.tulosta97, "tulosta97");
        // Unlike in KVesiLaskelma, the job is not ended here: the statement belongs to the
        // month-end print job, which AjaKuunvaihdeajo closes.
        gKausiveroKutsut.tulosta97(ekaTosno());
        if (!gAlvRivit.empty() && !kirjattu &&
            MsgBox(KielelleRuu(QStringLiteral("Kirjaan ALV-kirjaukset tähän päiväkirjaan.")), vbYesNo + vbInformation) == vbYes)
            alvlaskelma::Kirjaa(istunto, gAlvRivit);
    });
}
