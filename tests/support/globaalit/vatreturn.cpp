// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "vatreturn/tyvialv.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gTyviKello);

}  // namespace
