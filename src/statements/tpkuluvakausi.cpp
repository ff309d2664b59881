/*
 * Runs one statement from the choice of frame to the output: the frame is read and checked, one
 * column block is computed, and the destination's renderer takes the result. The commands at the
 * end wrap that run in the state guard and the progress bar, two of them after a heading prompt.
 * The outcome travels through gTulostusAloitettu, 0 after a finished run and -1 after an early
 * end. The finished frame and grid stay in viimeisin, which the screen command hands to the
 * balance check.
 */
#include "statements/tpkuluvakausi.h"

#include "chart/runkorivi.h"
#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tppaperi.h"
#include "statements/tpteksti.h"
#include "statements/tpmoottori.h"
#include "statements/tpruutu.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"

#include <QFile>

namespace {
TpAjonTulos viimeisin;

}  // namespace

void TpTarkistaRungonKopio(const TpRunko& runko, const QString& tileittain)
{
    // A copy, not a reference: the guard below writes it back even when the check throws.
    const RunkoRivit ennen = gRunkoRivit;
    struct Palauta {
        const RunkoRivit& r;
        ~Palauta() { gRunkoRivit = r; }
    } palauta{ennen};
    gRunkoRivit.Mitoita(std::max(kRunkotiedostonRivit, runko.R + 1));
    for (int i = 1; i <= runko.R; ++i) gRunkoRivit[i] = runko[i];
    TarkistaTilirunko(runko.R, tileittain);
}

namespace {

// An empty result means that no frame was chosen or that the chosen file was refused; the caller
// then ends the run without a message.
QString ValitseRunko()
{
    if (gKuunvaihdeajo) return gKvRunko;
    const QString oletus = OletusTilirunko();
    if (gTpAlaKysy && !oletus.isEmpty() && fe_OnkoTiedosto(oletus)) return oletus;
    const QString polku =
        fe_AvaaTiedosto(QStringLiteral("?") + oletus, KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                        KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
    return polku.isEmpty() || SaakoAvataYrityksenTiedoston(polku) ? polku : QString();
}

}  // namespace

const TpAjonTulos& ViimeisinTpAjo() { return viimeisin; }

// Copies both arguments, so the caller's own frame and grid stay usable afterwards.
void TpAsetaViimeisinAjo(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L)
{
    viimeisin.runko = runko;
    viimeisin.taulukko = taulukko;
    viimeisin.R = R;
    viimeisin.L = L;
}

void TpKuluvaKausi(const QString& kohde)
{
    gTulostusAloitettu = 0;
    // Emptied first, so a run that ends early leaves no figures of the run before it.
    viimeisin = TpAjonTulos();
    // Stays false when an exception ends the try block, and the last line then sets the flag to
    // -1. The early returns set it themselves.
    bool valmis = false;
    try {
        const bool paperi = kohde == QLatin1String("paperi"), leike = kohde == QLatin1String("leikeTab"),
                   levy = kohde == QLatin1String("levyTasa"), ruutu = kohde == QLatin1String("ruutu");
        if (!paperi && !leike && !levy && !ruutu)
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tulostuskohde ei ole käytettävissä: ") + kohde);
        QString tekstitiedosto;
        // Asked before the balances are refreshed, so a cancel or a refused path ends the run with
        // nothing computed.
        if (levy) {
            tekstitiedosto = fe_TallennaNimella(QStringLiteral("?") + gTyoKansio + QStringLiteral("tsltase.txt"),
                                                KielelleRuu(QStringLiteral("Minkänimiseen tiedostoon tulostetaan?")),
                                                KielelleRuu(QStringLiteral("Tekstitiedostot")), QStringLiteral("txt"));
            if (!tekstitiedosto.isEmpty() && !SaakoAvataYrityksenTiedoston(tekstitiedosto)) tekstitiedosto.clear();
            if (tekstitiedosto.isEmpty()) {
                gTulostusAloitettu = -1;
                PalautaOsoitin();
                return;
            }
        }
        const QString polku = ValitseRunko();
        if (polku.isEmpty()) {
            gTulostusAloitettu = -1;
            PalautaOsoitin();
            return;
        }
        Tiimalasi tiimalasi;
        PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
        TpRunko runko = LueTpRunko(polku);
        TpTarkistaRungonKopio(runko);
        // The grid gets L - 1 columns, one for each level from 2 to L, so a frame of one level
        // would have none.
        if (runko.L <= 1) {
            PalautaOsoitin();
            MsgBox(KielelleRuu(QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!")), vbExclamation);
            gTulostusAloitettu = -1;
            return;
        }
        Kirjanpitoistunto& istunto = Istunto();
        TpTilit tilit = TpTilit::Lataa(istunto.db());
        const int R = runko.R, L = runko.L;
        TpTaulukko taulukko(R, L - 1);
        // Last month of the range; without an open journal the range is month 0 alone.
        const int nn = istunto.PvkAuki() ? PvkSarjaNumero(istunto.PvkTaulu()) : 0;
        TpEdistysVahti edistys;
        AlustaEdistyspalkki(1, R);
        // The engine has already shown or logged the reason, so only the flag is set here.
        if (!LaskeTpLuvutMoneenSaraan(runko, taulukko, tilit, R, L, 1, 0, nn)) {
            gTulostusAloitettu = -1;
            return;
        }
        TpSivukehys kehys;
        kehys.L = L;
        kehys.B = 1;
        kehys.asettelu = TpSyvyydenAsettelu(L);
        kehys.otsikot = TpSarakeotsikot::Yksikausi();
        if (paperi) {
            FonttiNormaaliksi();
            // Never below 1, however far the setting lowers the base of 11: 2 gives 13, and -12
            // gives 1.
            Printer().FontSize = std::max(1, gTslTaseFonttiMuutos + 11);  // as the printer choice shows it
            if (!fe_AloitaTulostus()) {
                gTulostusAloitettu = -1;
                return;
            }
            TpAsetaKirjoitin(kehys.asettelu);
        }
        int rivit = R;
        bool ok = true;
        if (ruutu) ok = TpLukuineenRuudulle(runko, taulukko, rivit, L, 1, polku);
        if (paperi) {
            TpLukuineenPaperille(runko, taulukko, rivit, kehys);
            ok = !Printer().Hylkaa();
        }
        if (leike) ok = TpLukuineenLeikeTab(runko, taulukko, rivit, L, 1, kehys.otsikot);
        if (levy) ok = TpLukuineenLevyTasa(tekstitiedosto, runko, taulukko, rivit, L, 1, kehys.otsikot);
        if (!ok) {
            gTulostusAloitettu = -1;
            return;
        }
        // Moved only after the renderers are done; the two locals must not be read below this
        // point.
        viimeisin.runko = std::move(runko);
        viimeisin.taulukko = std::move(taulukko);
        viimeisin.R = rivit;
        viimeisin.L = L;
        valmis = true;
    } catch (const Virhe& v) {
        PalautaOsoitin();
        MsgBox(v.viesti, vbCritical);
    } catch (const std::exception& e) {
        PalautaOsoitin();
        MsgBox(QString::fromLocal8Bit(e.what()), vbCritical);
    }
    if (!valmis) gTulostusAloitettu = -1;
}

void TpKuluvaKausiPaperille(const std::function<bool()>& kysyOtsikot)
{
    TpTilanVahti tila;
    TpEdistysVahti edistys;
    if (!gKuunvaihdeajo && kysyOtsikot && !kysyOtsikot()) return;
    // Cleared after the prompt, so the run starts with this choice off whatever the callback left
    // in it.
    gVainTsl = 0;
    TpKuluvaKausi(QStringLiteral("paperi"));
    PoistaEdistyspalkki();
    // The month-end run prints into its own job and ends it itself.
    if (gTulostusAloitettu == 0 && !gKuunvaihdeajo) Printer().EndDoc();
}

void TpKuluvaKausiTekstina(const QString& kohde)
{
    TpTilanVahti tila;
    TpEdistysVahti edistys;
    gVainTsl = 0;
    TpKuluvaKausi(kohde);
    PoistaEdistyspalkki();
}

void TpKuluvaKausiRuudulle(const std::function<bool()>& kysyOtsikot)
{
    TpTilanVahti tila;
    TpEdistysVahti edistys;
    if (kysyOtsikot && !kysyOtsikot()) return;
    gVainTsl = 0;
    TpKuluvaKausi(QStringLiteral("ruutu"));
    PoistaEdistyspalkki();
    // Only a finished run has filled viimeisin; after an early end there is nothing to compare.
    if (gTulostusAloitettu == 0) {
        const TpAjonTulos& t = ViimeisinTpAjo();
        VertaaVastaavaaJaVastattavaa(t.runko, t.taulukko, TaseEnsin());
    }
}
