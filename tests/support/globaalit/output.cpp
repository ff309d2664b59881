// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gFonttiNormaali, gFonttiOtsikko, gFonttiPikku, gTslTaseFonttiMuutos, gVpkSivu, gVasenReuna, gOikeaReuna,
    gYlaReuna, gRsAlaReuna, gRsVasenReuna, gRsSarakevali, gRsRivikerroin, gMlevTunnus, gMlevTeksti,
    gMlevSumma1, gMlevSumma2, gMlevSumma3, gMlevSumma4, gMlevSumma5, gPkSarake1, gPkSarake2, gPkSarake3,
    gPkSarake4, gPkSarake5, gPkSarake6, gPkSarake7, gPvkSaraKerroinPap, gPvkSaraJakaja,
    gPvkSaraKerroinTeksti);

}  // namespace
