// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "journal/aputilikartta.h"
#include "journal/formAakkosKentta.h"
#include "journal/formTavaTilit.h"
#include "journal/frmClipiltaMinne.h"
#include "journal/pvkglobaalit.h"
#include "support/globaalivahti.h"

namespace {

[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gDebetAsettelu, gKreditAsettelu, gJarjestysKentta1, gJarjestysKentta2, gJarjestys1, gJarjestys2,
    gTavaTilitHyvaksytty, gLiitaValiin, gSeuraavaTosno, gEdellinenPvm, gUusiPvkTaulu, gAvattavaPvkTaulu,
    gPvkLapikaynti, gPvkGridiAlustuu, gDKero, gDKeroNaytto, gPuuttuvatTilit, gPuuttuvatTilitNimet,
    gPuuttuvatKerataan, gVerkkotilioteLiitetaan, gSaldoLisaysOdottaa, gVelhoAvaus, gAanimerkki);

}  // namespace
