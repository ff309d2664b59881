// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "queries/search/formEtsiPaivakirjasta.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gHakuKentta, gHakuKentta2, gHakuehto2, gHakuLiitos, gLoytoLahde);

}  // namespace
