// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "company/formYritykset.h"
#include "company/yritystaulukko.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gYrityksetSuljetaanTahallaan, gYritysTaulukko);

}  // namespace
