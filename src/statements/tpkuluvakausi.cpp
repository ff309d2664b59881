#include "statements/tpkuluvakausi.h"

#include "chart/runkorivi.h"
#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tpedistys.h"
#include "statements/tpmoottori.h"
#include "statements/tpruutu.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"

#include <QFile>

namespace {
TpAjonTulos viimeisin;

// Runs the frame check of the chart layer over the run's copy; the frame
// loaded in the frame editor is put back afterwards.
void TarkistaKopio(const TpRunko& runko)
{
    const RunkoRivit ennen = gRunkoRivit;
    struct Palauta {
        const RunkoRivit& r;
        ~Palauta() { gRunkoRivit = r; }
    } palauta{ennen};
    gRunkoRivit.Mitoita(std::max(kRunkotiedostonRivit, runko.R + 1));
    for (int i = 1; i <= runko.R; ++i) gRunkoRivit[i] = runko[i];
    TarkistaTilirunko(runko.R);
}

QString ValitseRunko()
{
    if (gKuunvaihdeajo) return gKvRunko;
    const QString oletus = OletusTilirunko();
    if (gTpAlaKysy && !oletus.isEmpty() && fe_OnkoTiedosto(oletus)) return oletus;
    return fe_AvaaTiedosto(QStringLiteral("?") + oletus, KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                           KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
}

}  // namespace

const TpAjonTulos& ViimeisinTpAjo() { return viimeisin; }

void TpKuluvaKausi(const QString& kohde)
{
    gTulostusAloitettu = 0;
    viimeisin = TpAjonTulos();
    bool valmis = false;
    try {
        if (kohde != QLatin1String("ruutu"))
            throw Virhe(5, QStringLiteral("Tulostuskohde ei ole käytettävissä: ") + kohde);
        const QString polku = ValitseRunko();
        if (polku.isEmpty()) {
            gTulostusAloitettu = -1;
            PalautaOsoitin();
            return;
        }
        Tiimalasi tiimalasi;
        PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
        TpRunko runko = LueTpRunko(polku);
        TarkistaKopio(runko);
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
        const int nn = istunto.PvkAuki() ? PvkSarjaNumero(istunto.PvkTaulu()) : 0;
        TpEdistysVahti edistys;
        AlustaEdistyspalkki(1, R);
        if (!LaskeTpLuvutMoneenSaraan(runko, taulukko, tilit, R, L, 1, 0, nn)) {
            gTulostusAloitettu = -1;
            return;
        }
        int rivit = R;
        if (!TpLukuineenRuudulle(runko, taulukko, rivit, L, 1, polku)) {
            gTulostusAloitettu = -1;
            return;
        }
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

void TpKuluvaKausiRuudulle(const std::function<bool()>& kysyOtsikot)
{
    TpTilanVahti tila;
    TpEdistysVahti edistys;
    if (kysyOtsikot && !kysyOtsikot()) return;
    gVainTsl = 0;
    TpKuluvaKausi(QStringLiteral("ruutu"));
    PoistaEdistyspalkki();
    if (gTulostusAloitettu == 0) {
        const TpAjonTulos& t = ViimeisinTpAjo();
        VertaaVastaavaaJaVastattavaa(t.runko, t.taulukko, TaseEnsin());
    }
}
