// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "vat/alvglobaalit.h"
#include "vat/alvtarkistus.h"
#include "vat/alvtarkistustuloste.h"
#include "vat/bruttooikaisu.h"
#include "vat/kausivero2010.h"
#include "vat/yhteisooikaisu.h"
#include "support/globaalivahti.h"

namespace {

// The constant exists for its initialiser: the call registers the globals during static
// initialisation, so no test has to name them. Registration runs left to right and stops at the
// first one refused. Each type listed must be copyable and assignable, since its whole value is
// captured and later assigned back.
[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gAlvRivit, gAlvRivienMaara, gAlvSarakeX, gAlvRiviLisays, gNettoRivitLisatty, gNettoRiviLaskuri,
    gNettoKirjausKesken, gAlvRiviOdottaa, gAlvRivinTili, gAlvRivinSumma, gAlvRiviDebet, gSarakeJalkikasittely,
    gKausiveroPvkt, gAlvNippuAjo, gAlvNippuLappuKpl, gAlvLaskelmaTositePaperille, gKotimaanRivit,
    gYhteisoRivit, gNaytettavatRivit, gALVruutuNayttaja, BruttoOikaisut, BruttoOikaisujenMaara,
    BruttoOikaisujenPuuttuvatTilit, gOikaisuSivuAloitettu, gKausiveroKutsut, gAlvKello, YhteisoSuoritettavat,
    YhteisoVahennettavat, YhteisoSuoritettavienMaara, YhteisoVahennettavienMaara);

}  // namespace
