// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "printouts/pvkotsikot.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gRivinPituus);

}  // namespace
