#include "documents/pitkatase.h"

#include "chart/runkorivi.h"
#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "documents/tileittain.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tpruutu.h"
#include "statements/tpsivu.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"
#include "statements/tpyksisar.h"

#include <QCoreApplication>

PitkaKohde gPitkaKohde = PitkaKohde::Paperi;

namespace {
const QString CRLF = QStringLiteral("\r\n");

bool Avaus() { return gTyovaihe == QLatin1String("ava"); }
}  // namespace

QString PitkaOtsikko(int n, bool taseEnsin)
{
    const bool tase = taseEnsin ? (n == 0 || n == 1) : (n == 1 || n == 2);
    return tase ? gTaseOtsikko : gTslOtsikko;
}

PitkaAjo LaskePitkaTase(const QString& runkotiedosto, bool tarkista)
{
    Kirjanpitoistunto& istunto = Istunto();
    if (tarkista && !Avaus()) PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
    const QList<TiliJaNimi> tilit = ApuTpTkaLisaa(istunto.db());
    PitkaAjo ajo;
    ajo.runko = TileittainLaajennettu(LueTpRunko(runkotiedosto), tilit, int(tilit.size()) + 1000);
    ajo.R = ajo.runko.R;
    ajo.L = ajo.runko.L;
    if (tarkista) {
        // The frame check reads the editor's rows: the expanded copy stands
        // there for the check, in its by-account mode.
        const RunkoRivit ennen = gRunkoRivit;
        struct Palauta {
            const RunkoRivit& r;
            ~Palauta() { gRunkoRivit = r; }
        } palauta{ennen};
        gRunkoRivit.Mitoita(std::max(kRunkotiedostonRivit, ajo.R + 1));
        for (int i = 1; i <= ajo.R; ++i) gRunkoRivit[i] = ajo.runko[i];
        TarkistaTilirunko(ajo.R, QStringLiteral("tileittäin"));
    }
    if (ajo.L < 2) throw Virhe(5, QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!"));
    ajo.taulukko = TpTaulukko(ajo.R, ajo.L - 1);
    TpTilit luvut = TpTilit::Lataa(istunto.db());
    const int viimeinen = Avaus() || !istunto.PvkAuki() ? 0 : PvkSarjaNumero(istunto.PvkTaulu());
    TpEdistysVahti edistys;
    AlustaEdistyspalkki(1, ajo.R);
    if (!LaskeTpLuvutMoneenSaraan(ajo.runko, ajo.taulukko, luvut, ajo.R, ajo.L, 1, 0, viimeinen))
        throw Virhe(5, QStringLiteral("Tilinpäätöksen laskenta keskeytyi."));
    return ajo;
}

QString PitkaLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L)
{
    const bool taseEnsin = TaseEnsin();
    QString t = gYrityksenNimi + CRLF;
    auto otsikko = [&](int n) {
        t += CRLF + CRLF + QString(2 * L - 1, QLatin1Char('\t')) + PitkaOtsikko(n, taseEnsin) + CRLF;
    };
    int osio = 0;
    bool taseAlkanut = false;
    for (int i = 1; i <= R; ++i) {
        const QString tyyppi = runko[i].Kerroin;
        if (tyyppi.startsWith(QLatin1String("===")) || tyyppi == QLatin1String("tase alkaa")) ++osio;
        if (tyyppi == QLatin1String("nollaus")) taseAlkanut = true;
        if (gVainTase && !taseAlkanut) {
            if (tyyppi == QLatin1String("sivunvaihto") || tyyppi == QLatin1String("tase alkaa")) otsikko(osio);
            continue;
        }
        if (gVainTsl && tyyppi == QLatin1String("nollaus")) break;
        if (gVainTsl && tyyppi == QLatin1String("sivunvaihto") && i < R &&
            runko[i + 1].Kerroin == QLatin1String("nollaus"))
            break;
        if (tyyppi == QLatin1String("sivunvaihto") || i == 1) otsikko(osio);
        if (tyyppi == QLatin1String("nollaus") || tyyppi == QLatin1String("sivunvaihto") ||
            tyyppi == QLatin1String("===") || tyyppi == QLatin1String("---"))
            continue;
        const int taso = runko.Taso(i);
        t += QString(taso, QLatin1Char('\t')) + ilmanTahtia(runko[i].Teksti) + QString(L - taso + 1, QLatin1Char('\t'));
        for (int c = 1; c <= taulukko.Sarakkeita(); ++c) t += taulukko(i, c) + QLatin1Char('\t');
        t += CRLF;
    }
    return t;
}

bool TaseErittely(const QString& runkotiedosto)
{
    bool tulostettu = false;
    Suojaa(378, QString(), QStringLiteral("TaseErittely"), [&] {
        Tiimalasi tiimalasi;
        PitkaAjo ajo = LaskePitkaTase(runkotiedosto);
        if (!Avaus()) gRungonNimi = runkotiedosto.toLower();
        int R = ajo.R;
        const PitkaKohde kohde = gKuunvaihdeajo ? PitkaKohde::Paperi : gPitkaKohde;
        if (kohde == PitkaKohde::Paperi) {
            TpSivukehys kehys;
            kehys.L = ajo.L;
            kehys.B = 1;
            kehys.otsikot = TpSarakeotsikot::Yksikausi();
            const auto asettelu = AsetaKirjoitinYksisarTpVertailuun(1, ajo.L);
            kehys.asettelu = asettelu ? *asettelu : TpSyvyydenAsettelu(ajo.L);
            TpLukuineenYksisarPaperille(ajo.runko, ajo.taulukko, R, kehys);
            tulostettu = !Printer().Hylkaa();
            const bool levea = Printer().ScaleWidth() > 23;
            // The month-end run prints into its own job and ends it itself.
            if (!gKuunvaihdeajo) Printer().EndDoc();
            // A landscape page leaves the printer in portrait for the next printout.
            if (levea) AsetaTulostusPystysuuntaan();
        } else if (kohde == PitkaKohde::Ruutu) {
            tulostettu = TpLukuineenRuudulle(ajo.runko, ajo.taulukko, R, ajo.L, 1, runkotiedosto);
        } else {
            PoistaNollarivitTP(ajo.runko, ajo.taulukko, R, ajo.L, 1, TpNollaAsetuksetTiedostoista());
            R = MaxRivejaVainTaseTsl(ajo.runko, R);
            TyhjennaLeikepoyta();
            QCoreApplication::processEvents();
            tulostettu = AsetaLeikepoytaTeksti(PitkaLeikeTabTeksti(ajo.runko, ajo.taulukko, R, ajo.L));
            if (tulostettu && !gVainTslVertailu) VertaaVastaavaaJaVastattavaa(ajo.runko, ajo.taulukko, TaseEnsin());
        }
    });
    PalautaOsoitin();
    return tulostettu;
}
