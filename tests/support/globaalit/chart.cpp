// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "chart/formTilikartta2.h"
#include "chart/runkorivi.h"
#include "chart/tkaglobaalit.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gTilikarttaMuutettu, gRunkoRivit, gRungonNimi, gNaytetynRungonNimi, gVelhoRunkoTiedosto, gTilejaLisatty,
    gEtsintaPuoli, gVelhoTilikarttaTiedosto, gTarkistusOtsikko);

}  // namespace
