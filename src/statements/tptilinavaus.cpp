/*
 * Computes a statement from the opening balances and sends it to the chosen output. TpTilinavaus
 * has the frame chosen and read, fills a grid of one block, sets up the layout and calls the
 * writer for the destination. gTulostusAloitettu carries the outcome to the callers: they end the
 * print job or check the balance when it is still 0, and do neither at -1. The two command
 * functions set the statement flags before the run and rely on a TpTilanVahti to restore them.
 */
#include "statements/tptilinavaus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpmoottori.h"
#include "statements/tppaperi.h"
#include "statements/tpruutu.h"
#include "statements/tpteksti.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"

void TpTilinavaus(const QString& kohde)
{
    gTulostusAloitettu = 0;
    // Stays false when an exception cuts the run short, so the last line can turn that case into
    // -1 too.
    bool valmis = false;
    try {
        const QString oletus = OletusTilirunko();   // the same path the opening-balance window offers
        const QString polku =
            fe_AvaaTiedosto(QStringLiteral("?") + oletus, KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                            KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) {
            gTulostusAloitettu = -1;
            return;
        }
        Tiimalasi tiimalasi;
        gRungonNimi = polku.toLower();
        TpRunko runko = LueTpRunko(polku);
        TpTarkistaRungonKopio(runko);
        // The grid gets L - 1 columns, so a depth of 1 would leave no column for amounts.
        if (runko.L <= 1) {
            PalautaOsoitin();
            MsgBox(KielelleRuu(QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!")), vbExclamation);
            gTulostusAloitettu = -1;
            return;
        }
        const int L = runko.L;
        int R = runko.R;
        TpTilit tilit = TpTilit::Lataa(Istunto().db());
        TpTaulukko taulukko(R, L - 1);
        TpEdistysVahti edistys;
        if (!LaskeTpLuvutMoneenSaraan(runko, taulukko, tilit, R, L, 1, 0, 0)) {
            gTulostusAloitettu = -1;
            return;
        }
        // The layout table is asked first; a depth it has no layout for gets the one from
        // TpSyvyydenAsettelu.
        const std::optional<TpAsettelu> asettelu =
            TpMonisarakeTaulukosta(1, L) ? TpMonisarakeTaulukosta(1, L) : std::optional(TpSyvyydenAsettelu(L));
        TpSivukehys kehys;
        kehys.L = L;
        kehys.B = 1;
        kehys.asettelu = *asettelu;
        kehys.otsikot = TpSarakeotsikot::Yksikausi();
        bool ok = true;
        if (kohde == QLatin1String("paperi")) {
            if (kehys.asettelu.suunta == Pysty) AsetaTulostusPystysuuntaan();
            if (kehys.asettelu.suunta == Vaaka) AsetaTulostusVaakasuuntaan();
            FonttiNormaaliksi();
            // The lower bound keeps the size at 1 or more: a change of -4 gives 7, one of -20
            // gives 1. The same font is set again once the job has started, so both places must
            // change together.
            Printer().FontSize = std::max(1, gTslTaseFonttiMuutos + 11);
            if (!fe_AloitaTulostus()) {
                gTulostusAloitettu = -1;
                return;
            }
            FonttiNormaaliksi();
            Printer().FontSize = std::max(1, gTslTaseFonttiMuutos + 11);
            TpLukuineenPaperille(runko, taulukko, R, kehys);
            // When Hylkaa returns true the run counts as failed, and the callers then skip EndDoc.
            ok = !Printer().Hylkaa();
        } else if (kohde == QLatin1String("ruutu")) {
            ok = TpLukuineenRuudulle(runko, taulukko, R, L, 1, polku);
            // Frame and grid are local to this call; TpTilinavausValikosta gets them for its
            // balance check through ViimeisinTpAjo.
            if (ok) TpAsetaViimeisinAjo(runko, taulukko, R, L);
        } else if (kohde == QLatin1String("leikeTab")) {
            ok = TpLukuineenLeikeTab(runko, taulukko, R, L, 1, kehys.otsikot);
        }
        valmis = ok;
    } catch (const Virhe& v) {
        PalautaOsoitin();
        MsgBox(v.viesti, vbCritical);
    } catch (const std::exception& e) {
        PalautaOsoitin();
        MsgBox(QString::fromLocal8Bit(e.what()), vbCritical);
    }
    PalautaOsoitin();
    if (!valmis) gTulostusAloitettu = -1;
}

void TpTilinavausValikosta(const QString& kohde, const std::function<bool()>& kysyOtsikot)
{
    // Made before the flags are changed, so that it saves the values the caller had.
    TpTilanVahti tila;
    gVainTsl = 0;
    gOtsikotPeruttu = 0;
    if (kysyOtsikot && !kysyOtsikot()) return;
    TpTilinavaus(kohde);
    if (gTulostusAloitettu != 0) return;
    if (kohde == QLatin1String("paperi")) Printer().EndDoc();
    // The clipboard writer has already made this check itself, so here it is made for the screen
    // alone.
    if (kohde == QLatin1String("ruutu")) {
        const TpAjonTulos& t = ViimeisinTpAjo();
        VertaaVastaavaaJaVastattavaa(t.runko, t.taulukko, TaseEnsin());
    }
}

void TpTilinavausTasePaperille(const std::function<bool(QString&)>& kysyTaseOtsikko)
{
    TpTilanVahti tila;
    struct Nollaa {
        ~Nollaa() { gVainTase = 0; }
    } nollaa;
    gVainTase = -1;
    gVainTsl = 0;
    gOtsikotPeruttu = 0;
    // The heading window works on a copy, so a cancel leaves gTaseOtsikko as it was.
    QString otsikko = gTaseOtsikko;
    if (kysyTaseOtsikko && !kysyTaseOtsikko(otsikko)) return;
    gTaseOtsikko = otsikko;
    TpTilinavaus(QStringLiteral("paperi"));
    if (gTulostusAloitettu == 0) Printer().EndDoc();
}
