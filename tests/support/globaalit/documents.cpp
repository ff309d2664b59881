// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "documents/formVoitonlasku.h"
#include "documents/pitkatase.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gVoitonlaskuOK, gPitkaKohde);

}  // namespace
