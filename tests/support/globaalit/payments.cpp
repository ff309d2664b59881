// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "payments/sepa/sepatilisiirto.h"
#include "payments/subledger/reskontra.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gSepaAinaBic, gSepaUtf8, gRahaMuunnos);

}  // namespace
