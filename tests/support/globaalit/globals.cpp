// The program globals of this layer, which every test gives back as it found
// them (globaalivahti.h).
#include "common/globals.h"
#include "support/globaalivahti.h"

namespace {

// Hands the shared program globals to PidaGlobaalit while static objects are initialized, so no
// test has to call it. The constant exists only to make that call run; nothing reads it, hence
// maybe_unused. Its unnamed namespace lets the sibling files use the same name. A global added to
// the program is covered by this call only once it is listed here.
[[maybe_unused]] const bool kPidetaan = PidaGlobaalit(
    gVersio, gVKProjekti, gOhjelmanNimi, gDebugTila, gJuurenPolku, gYritysKansio, gTyoKansio,
    gTilikausiTietokanta, gYrityksenNimi, gTilikaudenNimi, gRahayksikko, gTyovaihe, gMdiSuljetaanTahallaan,
    gKaudetSuljetaanTahallaan, gPvktSuljetaanTahallaan, gVelhoSuljetaanTahallaan, gMdiLatautuu, gPvkValittu,
    gPvkOlemassa, gVelhostaTultu, gVelhoTilikartta, gVelhoRunko, gVaiheittain, gMallikarttaTila,
    gPohjaTilikausi, gSamojaKausiaValmis, gPvkTaulu, gKkDebetKentta, gKkKreditKentta, gPvkKenttaNimet,
    gPvkKenttaLeveydet, gPvkTuontiKaynnissa, gKayttajanimi, gPaakayttaja, gPeruttu, gPankkinoutoKeskeytetty,
    gUudetVuosisatamerkit, gHiljennaVirhe482, gVirhe482Hiljennetty, gTulostusAloitettu, gEiTulostinKysymysta,
    gTulostuspaiva, gRuutuTiedosto, gEuroKerroin, gNayttoKieli, gRaporttiKieli, gKaannaTilikartta,
    gKaannaTilirunko, gTaukoLeimattu, gJaljitys, gKehittajaTila, gSuosikkienMaara, gTpWordTiedosto,
    gOhjeTiedosto, gTslOtsikko, gTaseOtsikko, gSivunOtsikko, gTpGridiJako, gOtsikotPeruttu, gKuunvaihdeajo,
    gKvRunko, gSaldoVahennysPois, gTpKaksiRinnan, gProsSarakeOtsikot1, gProsSarakeOtsikot2);

}  // namespace
