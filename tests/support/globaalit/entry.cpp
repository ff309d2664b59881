// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "entry/kirjaustyokalut.h"
#include "entry/raahaus.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gPvkAuki, gValiinTila, gSaldoseurantaTauolla, gSaldoseurantaPaivittyy, gDebetGridiLatautuu,
    gKreditGridiLatautuu, gTapahtumaTili, gReskontraLaji, gTapahtumaPaneeli, gPvkKasittelyKesken, gPvkCtrlV,
    gPvkVaihtoCtrlJ, gPvkMerkki30, gPvkSiirtoOhitetaan, gPvkNappainPainettu, gPvkAltValinta, gVanhaTositelaji,
    gTositePoistetaan, gRaahattuTeksti, gMakroRaahataan, gPvkRaahaus);

}  // namespace
