// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "statements/grafGraafi.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "statements/tpvertailu.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gMaariteltavaGraafi, gYhteensaSana, gTpAsiakirjanNimi, gTpAsiakirjaPohja, gVainTsl, gVainTase,
    gVainTslVertailu, gTpAlaKysy, gProsVertailuValittu, gVertailuKaudet);

}  // namespace
