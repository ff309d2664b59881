// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "periods/varmuusasetukset.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gVarmuusPoistuttaessa, gValittuTietokanta);

}  // namespace
