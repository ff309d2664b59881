/*
 * Holds the flags shared by the statement commands and reads saved choices from files in the
 * company folder. A command makes a TpTilanVahti before changing the flags; its destructor puts
 * the three saved values back.
 */
#include "statements/tptila.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomaketila.h"
#include "platform/forms/tiimalasi.h"

int gVainTsl = 0;
int gVainTase = 0;
int gVainTslVertailu = 0;
bool gTpAlaKysy = false;
int gProsVertailuValittu = 0;

QString NollarivitTiedosto() { return gTyoKansio + QStringLiteral("nollariv.oma"); }
QString Nollarivit2Tiedosto() { return gTyoKansio + QStringLiteral("nollari2.oma"); }
QString TaseEnsinTiedosto() { return gTyoKansio + QStringLiteral("taseensi.oma"); }

bool TulostetaankoNollarivit()
{
    const QString eka = fe_LueEkaRivi(NollarivitTiedosto()).trimmed();
    // An empty first line and "0" both mean no; other text means yes.
    return !eka.isEmpty() && eka != QLatin1String("0");
}

bool NollatulosTaseeseen()
{
    return LomakkeenValintaruutu(Nollarivit2Tiedosto(), QStringLiteral("chkNollatulosTaseeseen"), false);
}

bool TaseEnsin() { return LomakkeenValintaruutu(TaseEnsinTiedosto(), QStringLiteral("chkTaseEnsin"), false); }

TpTilanVahti::TpTilanVahti() : vainTsl_(gVainTsl), vainTase_(gVainTase), vainTslVertailu_(gVainTslVertailu) {}

TpTilanVahti::~TpTilanVahti()
{
    gVainTsl = vainTsl_;
    gVainTase = vainTase_;
    gVainTslVertailu = vainTslVertailu_;
    // A command may be left while the hourglass is still showing, so the pointer is put back along
    // with the flags.
    PalautaOsoitin();
}
