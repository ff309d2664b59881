/*
 * Defines the shared state and gives each variable the value it holds until some routine sets it.
 * The work here is done by the initialisers: the version text comes from a function, so the same
 * date can be had without reading the variable. Flags start at 0, meaning off, except the one for
 * the new century signs, which starts on. The journal's field names and text widths are two
 * parallel lists that must be changed together.
 */
#include "common/globals.h"

QString OhjelmanVersio() { return QStringLiteral("31.1.2025"); }

QString gVersio = OhjelmanVersio();
QString gVKProjekti = QStringLiteral("QO");
QString gOhjelmanNimi = QStringLiteral("Tamlor Kirjanpito");
int gDebugTila = 0;

QString gJuurenPolku;
QString gYritysKansio;
QString gTyoKansio;
QString gTilikausiTietokanta;
QString gYrityksenNimi;
QString gTilikaudenNimi;
QString gRahayksikko;
QString gTyovaihe;

QString gPvkTaulu;
int gMdiSuljetaanTahallaan = 0;
int gKaudetSuljetaanTahallaan = 0;
int gPvktSuljetaanTahallaan = 0;
int gVelhoSuljetaanTahallaan = 0;
int gMdiLatautuu = 0;
int gPvkValittu = 0;
int gPvkOlemassa = 0;
int gVelhostaTultu = 0;
QString gPohjaTilikausi;
int gSamojaKausiaValmis = 0;
QString gVelhoTilikartta;
QString gVelhoRunko;
int gVaiheittain = 0;
int gMallikarttaTila = 0;

QString gKkDebetKentta;
QString gKkKreditKentta;
// The empty first entry lets a field number serve directly as the index: field 8 is "Debet", and
// gPvkKenttaLeveydet[8] gives its width, 8.
QStringList gPvkKenttaNimet = {QString(),
                               QStringLiteral("Tositenumero"), QStringLiteral("Paivamaara"),
                               QStringLiteral("Tositelaji"),   QStringLiteral("Kustannuspaikka"),
                               QStringLiteral("Laskunnumero"), QStringLiteral("Selite1"),
                               QStringLiteral("Selite2"),      QStringLiteral("Debet"),
                               QStringLiteral("Kredit"),       QStringLiteral("Summa"),
                               QStringLiteral("Tunniste")};
QList<int> gPvkKenttaLeveydet = {0, 5, 11, 8, 8, 8, 30, 30, 8, 8, 12, 1};

QString gKayttajanimi;
bool gPaakayttaja = false;

int gPeruttu = 0;
int gPankkinoutoKeskeytetty = 0;
int gUudetVuosisatamerkit = -1;
int gPvkTuontiKaynnissa = 0;

QString gHiljennaVirhe482;
int gVirhe482Hiljennetty = 0;

int gTulostusAloitettu = 0;
int gEiTulostinKysymysta = 0;
QString gTulostuspaiva;
QString gRuutuTiedosto;

// Marks are divided by this to get euros: 594.573 mk makes 100 euros.
double gEuroKerroin = 5.94573;

int gNayttoKieli = 0;
int gRaporttiKieli = 0;
int gKaannaTilikartta = 0;
int gKaannaTilirunko = 0;

int gTaukoLeimattu = 0;
int gJaljitys = 0;
int gKehittajaTila = 0;
int gSuosikkienMaara = 0;
QString gTpWordTiedosto;
QString gOhjeTiedosto;

QString gTslOtsikko;
QString gTaseOtsikko;
QString gSivunOtsikko;
int gTpGridiJako = 0;
int gOtsikotPeruttu = 0;
int gKuunvaihdeajo = 0;
QString gKvRunko;
int gSaldoVahennysPois = 0;
int gTpKaksiRinnan = 0;
QStringList gProsSarakeOtsikot1;
QStringList gProsSarakeOtsikot2;
