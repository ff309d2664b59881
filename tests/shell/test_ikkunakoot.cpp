// Every top-level window and dialog on a 1024 x 768 screen, the smallest
// the program is made for: each opens within the screen, and every control
// it shows can be seen whole, or brought into view in a window that scrolls
// its contents; the parts a user must reach to get on (order numbers, OK and
// Cancel, columns that tell rows apart) without scrolling sideways.
//
// ctest runs these tests on an offscreen screen of that size
// (naytto1024x768.json beside this file); run by hand, give the platform
// the same: QT_QPA_PLATFORM=offscreen:configfile=naytto1024x768.json
#include "support/kirjausvaihe.h"

#include "chart/formEtsiTilikartasta.h"
#include "chart/formLisaaTili.h"
#include "chart/formLisaaTiliNumero.h"
#include "chart/formLisaaUseampiTili.h"
#include "chart/formTilikartta.h"
#include "chart/formTilikartta2.h"
#include "chart/formTilirunko.h"
#include "chart/formTilirunko2.h"
#include "chart/frmLisaaTilit.h"
#include "chart/frmTilikarttojenKatselu.h"
#include "common/formKieli.h"
#include "common/frmKayttajakohtainenLevyasema.h"
#include "common/frmMaarittelyLue.h"
#include "common/frmMaarittelyTallenna.h"
#include "common/frmPulma.h"
#include "common/frmTyontekijanNimenKysyminen.h"
#include "common/frmTyontekijanNimi.h"
#include "common/frmVirheLokinTarkastelu.h"
#include "company/formOmatTiedot.h"
#include "company/formSalaAsetus.h"
#include "company/formYritykset.h"
#include "company/frmMaakoodi.h"
#include "company/frmMaaritaDorvaPolku.h"
#include "company/frmSalaKursori.h"
#include "company/frmSalaKysy.h"
#include "company/frmSalaSalli.h"
#include "company/frmSalaSanat.h"
#include "company/frmYrityksenPerustiedot.h"
#include "documents/formPitkaTaseTsl.h"
#include "documents/formProsVert.h"
#include "documents/formTaseErittely.h"
#include "documents/formTasekirja.h"
#include "documents/formVoitonlasku.h"
#include "documents/frmJohdonTarkkuus.h"
#include "documents/frmKalusto.h"
#include "documents/frmOdotaHtml.h"
#include "documents/frmTilikausituloste.h"
#include "documents/toiminnot.h"
#include "entry/formKirjaus.h"
#include "entry/formKirjausmakrot.h"
#include "entry/formTilinavaus.h"
#include "entry/formTilipaneeli.h"
#include "entry/formVaritys.h"
#include "entry/frmIskusana.h"
#include "entry/frmMaaritaEiTasanKursoriSara.h"
#include "entry/frmPaikallisvalikko.h"
#include "entry/frmSaldoseuranta.h"
#include "imports/csv/frmMuutaRsTietoa.h"
#include "imports/csv/frmVerkkotiliote.h"
#include "imports/csv/frmYhdistaCSV.h"
#include "imports/csv/frmYhdistaNordnet.h"
#include "imports/formKPLaskuDOSiin.h"
#include "imports/formKPLaskuPaikat.h"
#include "imports/formMuunPvk.h"
#include "imports/formSaldotPvkksi.h"
#include "imports/formYhdistaPaivakirja.h"
#include "imports/frmKtl.h"
#include "imports/frmMarvikinOdotusviesti.h"
#include "imports/frmMarvikkiNoutoYksiYritys.h"
#include "imports/frmTITOrajaus.h"
#include "imports/frmTamlorMarvikinSijainti.h"
#include "imports/frmTitoHake.h"
#include "imports/frmTitoPankit.h"
#include "imports/frmTitoPoisto.h"
#include "imports/frmTitoSelitteet.h"
#include "journal/formAakkosKentta.h"
#include "journal/formNimeaPvk.h"
#include "journal/formNumeroi.h"
#include "journal/formSyotaUusiPaivakirja.h"
#include "journal/formTavaTilit.h"
#include "journal/formTositenumerointi.h"
#include "journal/formValitsePaivakirja.h"
#include "journal/frmClipiltaMinne.h"
#include "journal/frmMaaritaSaldonpaivitys.h"
#include "journal/frmTilitarkistus.h"
#include "ledger/formEtsiTilinTapahtumat.h"
#include "ledger/formTapJakso.h"
#include "ledger/formTapJakso2.h"
#include "ledger/formTilinTapahtumat.h"
#include "ledger/formVuodenJaksoPk.h"
#include "ledger/frmPaakirjanAsetukset.h"
#include "output/csvyhdistys.h"
#include "output/formKieliYritys.h"
#include "output/formTGtuloste.h"
#include "output/formTabTuloste.h"
#include "output/formTositerivikerroin.h"
#include "output/formTositerivinFonttikoko.h"
#include "output/formTuloste.h"
#include "output/formTulostuspaiva.h"
#include "output/frmLeikeDesi.h"
#include "output/frmRuudulle.h"
#include "output/frmTulostimenKysyminen.h"
#include "output/frmTulostin.h"
#include "payments/subledger/formResTuloste.h"
#include "payments/subledger/formReskontra.h"
#include "periods/formKustannuspaikka.h"
#include "periods/formLuoTilikausi.h"
#include "periods/formSamojaTilikausia.h"
#include "periods/formVelhoOmat.h"
#include "periods/formVelhoTava.h"
#include "periods/formVelhoTka.h"
#include "periods/formVelhoTpr.h"
#include "periods/formYhtiomuodosta.h"
#include "periods/formYritysluettelo.h"
#include "periods/frmKolvariKopioiTilikausi.h"
#include "periods/varmuusikkunat.h"
#include "platform/db/lukukysely.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "printouts/formTiliointitosite.h"
#include "printouts/formTositetarrat.h"
#include "printouts/formVuodenJakso.h"
#include "printouts/frmPvkSarajarjestys.h"
#include "printouts/frmPvkTositevali.h"
#include "printouts/pvksarakkeet.h"
#include "queries/project/formPoiminta.h"
#include "queries/search/formEtsiPaivakirjasta.h"
#include "queries/search/formLoyto.h"
#include "queries/search/frmKelluvaHaku.h"
#include "queries/sql/frmOmalomake.h"
#include "queries/sql/frmOmatuloste.h"
#include "queries/sql/frmSQLtilasto.h"
#include "shell/formAloitus.h"
#include "shell/formTietoja.h"
#include "shell/formYrityksenPvkt.h"
#include "shell/frm6eiEnsiasennettu.h"
#include "shell/frmKieliTuonti.h"
#include "shell/frmMaaritaTietokanta.h"
#include "shell/frmMuistio.h"
#include "shell/frmTamlorMuistio.h"
#include "shell/frmTauko.h"
#include "statements/formBudjetti.h"
#include "statements/formGraafi.h"
#include "statements/formGraafinMaarittelyt.h"
#include "statements/formNollarivit.h"
#include "statements/formTpOtsikot.h"
#include "statements/formTpVertailu.h"
#include "statements/frmKustp.h"
#include "statements/frmKustpVertailu.h"
#include "statements/frmTaseEnsin.h"
#include "statements/tpasetusikkunat.h"
#include "taxaccount/alvasetusikkunat.h"
#include "taxaccount/alvkannatikkuna.h"
#include "taxaccount/alvtilisaannot.h"
#include "taxaccount/alvtilitvapaa.h"
#include "taxaccount/formALVruutu.h"
#include "taxaccount/formALVvuosi.h"
#include "taxaccount/frmKorvaaVanhatAlvKannat.h"
#include "taxaccount/frmLisaaALVtilit.h"
#include "taxaccount/frmPoistaALVtileja.h"
#include "taxaccount/frmVerotili.h"
#include "taxaccount/frmVerotiliMaksulappu.h"
#include "vat/formKuunvaihdeajo.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/frmALValarajahuojennus.h"
#include "vatreturn/frmALVkorjaus.h"
#include "vatreturn/frmALVlaskelmanKieli.h"
#include "vatreturn/frmALVnippu.h"
#include "vatreturn/frmKausiveroPvkt.h"
#include "vatreturn/frmNiputaSahkoiset.h"
#include "vatreturn/frmYhteinenKysyTiedosto.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace {

// The size the layout limits are written for. Each test asserts it first, because the comparisons
// below use whatever screen the platform reports: on a larger default screen a window 1200 pixels
// wide would pass.
constexpr QSize kNaytto(1024, 768);

// The part of the control that its window shows, in the window's coordinates.
QRect NakyvaOsa(const QWidget* w)
{
    // Starts as the whole control in its own coordinates, with the corner at (0, 0). A control
    // that is itself a window skips the loop and comes back whole.
    QRect r = w->rect();
    // Climbs from the control towards its window and stops there, so the window's own position on
    // the screen is never added. A widget without a parent counts as a window in Qt, so
    // parentWidget() is not null inside the loop.
    for (const QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
        // pos() is given in the parent's coordinates, so the shift has to come before the cut
        // against the parent's rectangle. In the other order the two rectangles would belong to
        // different coordinate systems.
        r.translate(c->pos());
        // Cuts at each level, so the viewport of a scroll area counts as well as the window's
        // edge. A control 100 x 20 at x = 950 in a parent 1000 wide covers 950 to 1049 and is cut
        // to 950 to 999, which leaves 50 x 20. Once nothing overlaps, the rectangle is empty and
        // stays so further up, with a size of 0 x 0.
        r = r.intersected(c->parentWidget()->rect());
    }
    return r;
}

// Adds nothing to its base. It gives these tests a suite name of their own, and through the base
// they get istunto(), db() and kp, which some of the windows need to be built.
class Ikkunakoot : public KirjausvaiheTesti {};

// Builds the windows of the table one at a time, shows each, and checks first the window's size
// and place, then its controls. A failure in one window does not stop the rest, so a single run
// reports them together.
TEST_F(Ikkunakoot, JokainenIkkunaMahtuuNaytolle)
{
    const QScreen* naytto = QGuiApplication::primaryScreen();
    // An ASSERT, since the next lines use the pointer: it leaves the test here when the platform
    // has no screen.
    ASSERT_NE(naytto, nullptr);
    ASSERT_EQ(naytto->geometry().size(), kNaytto)
        << "QT_QPA_PLATFORM=offscreen:configfile=naytto1024x768.json, as ctest runs this test";
    // The part of the screen left for windows, which can be smaller than the full geometry
    // asserted above. Both the size limits and the position check below are held against it.
    const QRect alue = naytto->availableGeometry();
    // Each row pairs the name printed on failure with a function that builds the window. Nothing
    // is built while the table is filled: the functions run later inside the loop's try, one
    // window at a time. They return a bare pointer that the loop takes over. Rows that need the
    // fixture's session or database capture this; others pass just enough sample data for the
    // constructor. formTilipaneeli and formTapJakso stand here twice, once for each value of their
    // bool argument. A new window is covered only once it has a row here.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> ikkunat = {
{"formEtsiTilikartasta", [] { return new formEtsiTilikartasta; }},
        {"formLajitteleTilikartta", [] { return new formLajitteleTilikartta; }},
        {"formLisaaTili", [] { return new formLisaaTili; }},
        {"formLisaaTiliNumero", [] { return new formLisaaTiliNumero; }},
        {"formLisaaUseampiTili", [] { return new formLisaaUseampiTili; }},
        {"formTilikartta", [this] { return new formTilikartta(istunto()); }},
        {"formTilikartta2", [] { return new formTilikartta2; }},
        {"formTilirunko", [] { return new formTilirunko; }},
        {"formTilirunko2", [] { return new formTilirunko2; }},
        {"formVaihdaTilinNimi", [] { return new formVaihdaTilinNimi; }},
        {"formVinkkiTaseErittelyyn", [] { return new formVinkkiTaseErittelyyn; }},
        {"frmLisaaTilitCsvToQop", [] { return new frmLisaaTilitCsvToQop; }},
        {"frmLisaaTilitTietokannasta", [] { return new frmLisaaTilitTietokannasta; }},
        {"frmTilikarttojenKatselu", [] { return new frmTilikarttojenKatselu; }},
        {"formKieli", [] { return new formKieli; }},
        {"frmKayttajakohtainenLevyasema", [] { return new frmKayttajakohtainenLevyasema; }},
        {"frmMaarittelyLue", [] { return new frmMaarittelyLue; }},
        {"frmMaarittelyTallenna", [] { return new frmMaarittelyTallenna; }},
        {"frmPulma", [] { return new frmPulma; }},
        {"frmTyontekijanNimenKysyminen", [] { return new frmTyontekijanNimenKysyminen; }},
        {"frmTyontekijanNimi", [] { return new frmTyontekijanNimi; }},
        {"frmVirheLokinTarkastelu", [] { return new frmVirheLokinTarkastelu; }},
        {"formLuoUusiYritys", [] { return new formLuoUusiYritys; }},
        {"formOmatTiedot", [] { return new formOmatTiedot; }},
        {"formPerustan", [] { return new formPerustan; }},
        {"formSalaAsetus", [] { return new formSalaAsetus; }},
        {"formYritykset", [] { return new formYritykset; }},
        {"frmAsetuksetTilikauden", [] { return new frmAsetuksetTilikauden; }},
        {"frmMaakoodi", [] { return new frmMaakoodi; }},
        {"frmMaaritaDorvaPolku", [] { return new frmMaaritaDorvaPolku; }},
        {"frmSalaKursori", [] { return new frmSalaKursori; }},
        {"frmSalaKysy", [] { return new frmSalaKysy; }},
        {"frmSalaSalli", [] { return new frmSalaSalli; }},
        {"frmSalaSanat", [] { return new frmSalaSanat; }},
        {"frmYrityksenPerustiedot", [] { return new frmYrityksenPerustiedot; }},
        {"formPitkaTaseTsl", [] { return new formPitkaTaseTsl; }},
        {"formProsVert", [] { return new formProsVert; }},
        {"formTaseErittely", [] { return new formTaseErittely; }},
        {"formTasekirja", [] { return new formTasekirja; }},
        {"formVoitonlasku", [] { return new formVoitonlasku; }},
        {"frmJohdonTarkkuus", [] { return new frmJohdonTarkkuus; }},
        {"frmKalusto", [] { return new frmKalusto; }},
        {"frmOdotaHtml", [] { return new frmOdotaHtml; }},
        {"frmTilikausituloste", [] { return new frmTilikausituloste; }},
        {"formKirjaus", [] { return new formKirjaus; }},
        {"formKirjausluntit", [] { return new formKirjausluntit; }},
        {"formKirjausmakrot", [] { return new formKirjausmakrot; }},
        {"formTilinavaus", [] { return new formTilinavaus; }},
        {"formDebet", [] { return new formTilipaneeli(false); }},
        {"formKredit", [] { return new formTilipaneeli(true); }},
        {"formVaritys", [] { return new formVaritys; }},
        {"frmIskusana", [] { return new frmIskusana; }},
        {"frmMaaritaEiTasanKursoriSara", [] { return new frmMaaritaEiTasanKursoriSara; }},
        {"frmPaikallisvalikko", [] { return new frmPaikallisvalikko; }},
        {"frmSaldoseuranta", [] { return new frmSaldoseuranta; }},
        {"formKPLaskuDOSiin", [] { return new formKPLaskuDOSiin; }},
        {"formKPLaskuPaikat", [] { return new formKPLaskuPaikat(QStringLiteral("1")); }},
        {"formMuunPvk", [] { return new formMuunPvk; }},
        {"formSaldotPvkksi", [] { return new formSaldotPvkksi; }},
        {"formYhdistaPaivakirja", [] { return new formYhdistaPaivakirja; }},
        {"frmKtl", [] { return new frmKtl; }},
        {"frmMarvikinOdotusviesti", [] { return new frmMarvikinOdotusviesti; }},
        {"frmMarvikkiNoutoYksiYritys", [] { return new frmMarvikkiNoutoYksiYritys; }},
        {"frmMuutaRsTietoa", [] { return new frmMuutaRsTietoa; }},
        {"frmTITOrajaus", [] { return new frmTITOrajaus; }},
        {"frmTamlorMarvikinSijainti", [] { return new frmTamlorMarvikinSijainti; }},
        {"frmTitoHake", [] { return new frmTitoHake; }},
        {"frmTitoPankit", [] { return new frmTitoPankit; }},
        {"frmTitoPoisto", [] { return new frmTitoPoisto(QString()); }},
        {"frmTitoSelitteet", [] { return new frmTitoSelitteet; }},
        {"frmVerkkotiliote", [] { return new frmVerkkotiliote; }},
        {"frmYhdistaCSV", [] { return new frmYhdistaCSV(CsvOletusKuvaus(QStringList{"Tositenumero", "Paivamaara", "Selite1", "Debet", "Kredit", "Summa"})); }},
        {"frmYhdistaNordnet", [] { return new frmYhdistaNordnet; }},
        {"formAakkosKentta", [] { return new formAakkosKentta({QStringLiteral("Selite1"), QStringLiteral("Selite2")}); }},
        {"formNimeaPvk", [] { return new formNimeaPvk; }},
        {"formNumeroi", [] { return new formNumeroi; }},
        {"formNumeroiYksi", [] { return new formNumeroiYksi; }},
        {"formSiirryTositteeseen", [] { return new formSiirryTositteeseen; }},
        {"formSyotaUusiPaivakirja", [] { return new formSyotaUusiPaivakirja; }},
        {"formTavaTilit", [] { return new formTavaTilit; }},
        {"formTositenumerointi", [] { return new formTositenumerointi; }},
        {"formValitsePaivakirja", [] { return new formValitsePaivakirja; }},
        {"frmClipiltaMinne", [] { return new frmClipiltaMinne; }},
        {"frmMaaritaSaldonpaivitys", [] { return new frmMaaritaSaldonpaivitys; }},
        {"frmTilitarkistus", [] { return new frmTilitarkistus; }},
        {"formEtsiTilinTapahtumat", [] { return new formEtsiTilinTapahtumat(QStringLiteral("pvk01_tammikuu")); }},
        {"formTapJakso", [this] { return new formTapJakso(istunto(), false); }},
        {"formTapJakso tase-erittely", [this] { return new formTapJakso(istunto(), true); }},
        {"formTapJakso2", [this] { return new formTapJakso2(istunto()); }},
        {"formTilinTapahtumat", [this] { return new formTilinTapahtumat(istunto(), QStringLiteral("1910"), PvkSarakkeetNyt()); }},
        {"formVuodenJaksoPk", [this] { return new formVuodenJaksoPk(db()); }},
        {"frmPaakirjanAsetukset", [] { return new frmPaakirjanAsetukset; }},
        {"formKieliYritys", [] { return new formKieliYritys; }},
        {"formTGtuloste", [] { return new formTGtuloste; }},
        {"formTabTuloste", [] { return new formTabTuloste; }},
        {"formTositerivikerroin", [] { return new formTositerivikerroin; }},
        {"formTositerivinFonttikoko", [] { return new formTositerivinFonttikoko; }},
        {"formTuloste", [] { return new formTuloste; }},
        {"formTulostuspaiva", [] { return new formTulostuspaiva; }},
        {"frmLeikeDesi", [] { return new frmLeikeDesi; }},
        {"frmRuudulle", [] { return new frmRuudulle; }},
        {"frmTulostimenKysyminen", [] { return new frmTulostimenKysyminen; }},
        {"frmTulostin", [] { return new frmTulostin; }},
        {"formResTuloste", [] { return new formResTuloste; }},
        {"formReskontra", [] { return new formReskontra(QStringLiteral("myynti")); }},
        {"formKustannuspaikka", [] { return new formKustannuspaikka; }},
        {"formLuoTilikausi", [] { return new formLuoTilikausi; }},
        {"formSamojaTilikausia", [] { return new formSamojaTilikausia; }},
        {"formVelhoOmat", [] { return new formVelhoOmat; }},
        {"formVelhoTava", [] { return new formVelhoTava; }},
        {"formVelhoTka", [] { return new formVelhoTka; }},
        {"formVelhoTpr", [] { return new formVelhoTpr; }},
        {"formYhtiomuodosta", [] { return new formYhtiomuodosta; }},
        {"formYritysluettelo", [] { return new formYritysluettelo; }},
        {"frmKolvariKopioiTilikausi", [] { return new frmKolvariKopioiTilikausi; }},
        {"frmMaaritaAutoVarmuusYhteinen", [] { return new frmMaaritaAutoVarmuusYhteinen; }},
        {"frmMaaritaVarmuus", [] { return new frmMaaritaVarmuus; }},
        {"frmVarmuusYhteinen", [] { return new frmVarmuusYhteinen; }},
        {"frmOdota", [] { return new frmOdota; }},
        {"formTiliointitosite", [] { return new formTiliointitosite; }},
        {"formTositetarrat", [] { return new formTositetarrat; }},
        {"formVuodenJakso", [] { return new formVuodenJakso; }},
        {"frmPvkSarajarjestys", [] { return new frmPvkSarajarjestys; }},
        {"frmPvkTositevali", [] { return new frmPvkTositevali; }},
        {"formEtsiPaivakirjasta", [] { return new formEtsiPaivakirjasta; }},
        {"formLoyto", [] { return new formLoyto; }},
        {"formPoiminta", [] { return new formPoiminta; }},
        {"frmKelluvaHaku", [] { return new frmKelluvaHaku; }},
        {"frmOmalomake", [] { return new frmOmalomake(KyselynTulos{{QStringLiteral("Tili"), QStringLiteral("Nimi")}, {false, false}, {{QStringLiteral("1910"), QStringLiteral("Pankki")}}}, 0, QStringLiteral("kysely")); }},
        {"frmOmatuloste", [] { return new frmOmatuloste({QStringLiteral("Tili"), QStringLiteral("Nimi")}, 19.0); }},
        {"frmSQLtilasto", [] { return new frmSQLtilasto(QString()); }},
        {"formAloitus", [] { return new formAloitus; }},
        {"formTietoja", [] { return new formTietoja; }},
        {"formYrityksenPvkt", [] { return new formYrityksenPvkt; }},
        {"frm6eiEnsiasennettu", [] { return new frm6eiEnsiasennettu; }},
        {"frmKieliTuonti", [] { return new frmKieliTuonti; }},
        {"frmMaaritaTietokanta", [] { return new frmMaaritaTietokanta; }},
        {"frmMuistio", [] { return new frmMuistio; }},
        {"frmMuistioMDIChild", [] { return new frmMuistioMDIChild; }},
        {"frmTamlorMuistio", [] { return new frmTamlorMuistio; }},
        {"frmTauko", [] { return new frmTauko; }},
        {"formBudjetti", [] { return new formBudjetti; }},
        {"formGraafi1", [] { return new formGraafi1; }},
        {"formGraafi2", [] { return new formGraafi2; }},
        {"formGraafinMaarittelyt", [] { return new formGraafinMaarittelyt; }},
        {"formNollarivit", [] { return new formNollarivit; }},
        {"formRahaots", [] { return new formRahaots; }},
        {"formSivunumerot", [] { return new formSivunumerot; }},
        {"formTpOtsikot", [] { return new formTpOtsikot; }},
        {"formTpSaraOtsikot", [] { return new formTpSaraOtsikot; }},
        {"formTpVertailu", [] { return new formTpVertailu; }},
        {"formTsltaseFontti", [] { return new formTsltaseFontti; }},
        {"frmFonttiMuita", [] { return new frmFonttiMuita; }},
        {"frmKustpPakko", [] { return new frmKustpPakko; }},
        {"frmKustpPerustaminen", [] { return new frmKustpPerustaminen; }},
        {"frmKustpVertailu", [] { return new frmKustpVertailu({QStringLiteral("Myymälä"), QStringLiteral("Verstas")}); }},
        {"frmMaaritaSivunumero", [] { return new frmMaaritaSivunumero; }},
        {"frmTaseEnsin", [] { return new frmTaseEnsin; }},
        {"formALVedtilik", [] { return new formALVedtilik; }},
        {"formALVruutu", [] { return new formALVruutu; }},
        {"formALVvelvollinen", [] { return new formALVvelvollinen; }},
        {"formALVvuosi", [] { return new formALVvuosi; }},
        {"formAlvPros", [] { return new formAlvPros; }},
        {"formBruttoSelite", [] { return new formBruttoSelite; }},
        {"formNetto", [] { return new formNetto; }},
        {"frmALVtositelaji", [] { return new frmALVtositelaji; }},
        {"frmKorvaaVanhatAlvKannat", [] { return new frmKorvaaVanhatAlvKannat; }},
        {"frmLisaaALVtilit", [] { return new frmLisaaALVtilit(QString(), {{"24", "25,5"}}); }},
        {"frmLisaaALVtilitKysy", [] { return new frmLisaaALVtilitKysy(QStringLiteral("ALV-tilit"), {{QStringLiteral("2939"), QStringLiteral("A25"), QStringLiteral("Alv-velka 25,5 %"), {}, {}, {}}}); }},
        {"frmPoistaALVtileja", [this] { return new frmPoistaALVtileja(kp.tietokantaPolku()); }},
        {"frmPoistaALVtilejaKysy", [] { return new frmPoistaALVtilejaKysy(QStringLiteral("ALV-tilit"), {{QStringLiteral("2939"), QStringLiteral("A25"), QStringLiteral("Alv-velka")}}, false); }},
        {"frmVerotili", [] { return new frmVerotili; }},
        {"frmVerotiliMaksulappu", [] { return new frmVerotiliMaksulappu; }},
        {"formKuunvaihdeajo", [this] { return new formKuunvaihdeajo(istunto()); }},
        {"formALVminne", [] { return new formALVminne; }},
        {"frmALValarajahuojennus", [] { return new frmALValarajahuojennus; }},
        {"frmALVkorjaus", [] { return new frmALVkorjaus; }},
        {"frmALVlaskelmanKieli", [] { return new frmALVlaskelmanKieli; }},
        {"frmALVnippu", [] { return new frmALVnippu; }},
        {"frmKausiveroPvkt", [] { return new frmKausiveroPvkt; }},
        {"frmNiputaSahkoiset", [] { return new frmNiputaSahkoiset; }},
        {"frmYhteinenKysyTiedosto", [] { return new frmYhteinenKysyTiedosto; }},
    };
    // What a window says or asks while it opens (no error log yet, no
    // graph open) is answered and left aside: this test looks at sizes.
    VuorovaikutusSkripti vastaukset;
    // The earlier handler is kept so that it can be put back after the loop. The new one is a
    // local object, so the pointer to it must not stay set when the test ends. That is why the
    // checks in the loop are EXPECT and not ASSERT, which would return past the line that restores
    // it.
    Vuorovaikutus* edellinen = AsetaVuorovaikutus(&vastaukset);
    for (const auto& [nimi, luo] : ikkunat) {
        // The expectations below print only numbers or a control's name. The trace adds the
        // window's name to any failure within this round.
        SCOPED_TRACE(nimi);
        std::unique_ptr<QWidget> w;
        // A window whose constructor throws is reported with the exception's text and skipped, and
        // the loop goes on to the next one.
        try {
            // The unique_ptr owns the window from here and deletes it at the end of the round, so
            // a window is gone before the next one is built and cannot be found or measured by
            // mistake.
            w.reset(luo());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Qt settles layouts, sizes and visibility when a window is shown and its events are
        // handled. Measured before these two calls, the window and its controls could still have
        // provisional sizes.
        w->show();
        QApplication::processEvents();
        // Room for the title bar and the borders left.
        const QSize tila = NaytollaTilaa(w.get());
        // The room given by NaytollaTilaa is itself held against the screen first, because the
        // checks that follow compare the window to that room. Were it too large, they would pass
        // for a window that does not fit.
        EXPECT_LE(tila.width(), alue.width());
        EXPECT_LE(tila.height(), alue.height());
        // The size the window has now that it is open.
        EXPECT_LE(w->width(), tila.width());
        EXPECT_LE(w->height(), tila.height());
        // A window can be small enough now and still demand more. minimumSizeHint() is the least
        // its layout asks for, and the minimum width and height two lines down are limits set on
        // the widget itself. A window without a layout gives an invalid hint of -1, which passes.
        EXPECT_LE(w->minimumSizeHint().width(), tila.width());
        EXPECT_LE(w->minimumSizeHint().height(), tila.height());
        EXPECT_LE(w->minimumWidth(), tila.width());
        EXPECT_LE(w->minimumHeight(), tila.height());
        // Size alone is not enough: a window 600 wide that opens at x = 500 fits in 1024 by its
        // width but ends at 1099, past the right edge. The position and size are printed to show
        // which edge was crossed.
        EXPECT_TRUE(alue.contains(w->geometry())) << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
        // Searches the whole tree under the window and gives null when there is no scrolling body.
        // The pointer then decides how strictly the controls are judged further down.
        auto* runko = w->findChild<VierittyvaRunko*>();
        // A window that scrolls its contents scrolls them up and down only:
        // the contents take no more width than the window shows.
        if (runko) {
            EXPECT_FALSE(runko->horizontalScrollBar()->isVisible());
            // The hidden scroll bar does not prove this by itself: a bar can be switched off while
            // the contents are still wider than the viewport, and the right edge would then be out
            // of reach.
            EXPECT_LE(runko->widget()->width(), runko->viewport()->width());
        }
        // Counts the controls that were really checked. The loop below skips some, and the count
        // shows that it did not skip them all.
        int naytetyt = 0;
        for (const KontrolliTieto& k : Kontrollit(w.get())) {
            // The cast gives null for an object that is not a widget. Such an object has no
            // rectangle to measure and is passed over.
            auto* kontrolli = qobject_cast<QWidget*>(k.olio);
            // Leaves out controls the window hides, whether hidden themselves or through a
            // container on the way up to the window. Their geometry says nothing about what the
            // user sees.
            if (!kontrolli || !kontrolli->isVisibleTo(w.get()))
                continue;
            // The journal's Esc button lies off the window on purpose.
            if (kontrolli->objectName() == QLatin1String("cmdKeskitaIkkuna"))
                continue;
            if (runko) {
                // Scrolls just far enough, with margins of 0, to bring the control into the
                // viewport. The events are handled before measuring so that the move has taken
                // effect. A control outside the scrolled contents, such as a button below them, is
                // not moved by this and is judged where it stands.
                runko->ensureWidgetVisible(kontrolli, 0, 0);
                QApplication::processEvents();
            }
            // Whole in a window that does not scroll; brought into view in
            // one that does.
            const QRect nakyva = NakyvaOsa(kontrolli);
            // In a scrolling window some part in both directions is enough, since a control may be
            // larger than the viewport: a table 900 high can never be whole in a viewport of 600.
            // One that cannot be reached at all comes out as 0 x 0 and fails both lines.
            if (runko) {
                EXPECT_GT(nakyva.width(), 0) << qPrintable(KontrollinNimi(kontrolli));
                EXPECT_GT(nakyva.height(), 0) << qPrintable(KontrollinNimi(kontrolli));
            } else {
                // Here the cut rectangle must equal the control's full size. A button 100 x 20 of
                // which 50 x 20 is left fails, as it would be clipped with no way to scroll to the
                // rest.
                EXPECT_EQ(nakyva.size(), kontrolli->size()) << qPrintable(KontrollinNimi(kontrolli));
            }
            ++naytetyt;
        }
        // Without this a window in which no control was found or shown would pass with nothing
        // checked.
        EXPECT_GT(naytetyt, 0);
    }
    // Has to run before vastaukset goes out of scope, or the pointer to it would outlive the
    // object.
    AsetaVuorovaikutus(edellinen);
}

// A message with a long list (the files a restore replaced) fits the screen:
// the list scrolls and the OK button is on the screen to answer. The box is
// judged by the size it takes: 60 short lines, and 39 lines of full paths of
// several widths about the box's own, some of which it wraps to two lines
// each.
TEST_F(Ikkunakoot, PitkaViestiMahtuuNaytolle)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kNaytto);
    // With no script set, MsgBox opens a real box on the screen, which is what this test measures.
    // A scripted answer would leave no box to find.
    Vuorovaikutus* edellinen = AsetaVuorovaikutus(nullptr);
    // Widths are taken in the font set for message boxes, which can differ from the application's
    // general font. The paths must come out at the intended pixel widths in the box itself for the
    // wrapping to be tested.
    const QFontMetrics fm(QApplication::font("QMessageBox"));
    // A kept file's path at least `leveys` pixels wide, its number in %1.
    const auto polku = [&](int leveys) {
        QString p = QStringLiteral("/home/kirjanpitaja/Tamlor/ESIMERKKI/korvatut/20260415-093012-417/");
        const QString nimi = QStringLiteral("tilinpaatoksen-ja-tulosteiden-asetukset-");
        // Adds one letter at a time until the path, ending in a two-digit number and .oma, is wide
        // enough. The text in nimi has 40 characters and the index runs round, so i = 40 starts
        // again from its first letter. When the path is already wide enough, nothing is added.
        // Growing by single letters keeps the result within about one letter of the width asked
        // for.
        for (int i = 0; fm.horizontalAdvance(p + QStringLiteral("00.oma")) < leveys; ++i) p += nimi.at(i % nimi.size());
        // The marker is added only now, after the measuring, so that its own width is not counted.
        // It is the one place in the path that arg() fills with the row number.
        return p + QStringLiteral("%1.oma");
    };
    // One message to try out: the label for the failure trace, the number of list rows and the
    // path pattern repeated on them.
    struct Tapaus {
        std::string nimi;
        int riveja;
        // Holds %1 where the row number goes, so the rows of a message differ from each other only
        // by that number.
        QString polku;
    };
    // The case with many rows but short ones, where the height is the difficulty. The paths added
    // after it test width and wrapping along with height.
    std::vector<Tapaus> tapaukset = {
        {"60 lyhyttä", 60, QStringLiteral("/home/kirjanpitaja/Tamlor/TESTI/korvatut/20270115-120000/asetus%1.oma")}};
    // Two row counts by six widths give 12 cases, 13 with the short one. The widths go in small
    // steps from 400 to 560, as a path slightly narrower or wider than the box decides whether its
    // row takes one line or two; 800 is clearly the widest. A label reads, for example, "39 polkua
    // 470".
    for (int riveja : {25, 39})
        for (int leveys : {400, 440, 470, 500, 560, 800})
            tapaukset.push_back({std::to_string(riveja) + " polkua " + std::to_string(leveys), riveja, polku(leveys)});
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QString teksti = QStringLiteral("Varmuuskopio palautettiin tilikaudeksi /home/kirjanpitaja/Tamlor/TESTI/2026.qop.\n\n"
                                        "Korvatut tiedostot säilytettiin:");
        // The line break comes before each path, so the first one starts below the heading and no
        // empty line is left at the end. In the short case i = 7 gives a row that ends in
        // asetus7.oma.
        for (int i = 0; i < t.riveja; ++i) teksti += QLatin1Char('\n') + t.polku.arg(i);
        // Becomes true only when the function below has got through its checks. It tells a box
        // that was measured from one that was never found.
        bool katsottu = false;
        // Set up before MsgBox is called, because that call does not return until the box is
        // answered. The timer of 0 fires once the box's own event loop is running, with the box
        // already open. The locals are captured by reference, which works because they are still
        // alive while MsgBox waits.
        QTimer::singleShot(0, [&] {
            QWidget* laatikko = QApplication::activeModalWidget();
            // Inside the lambda an ASSERT leaves only the lambda, not the test. katsottu then
            // stays false.
            ASSERT_NE(laatikko, nullptr);
            const QSize tila = NaytollaTilaa(laatikko);
            EXPECT_LE(laatikko->width(), tila.width());
            EXPECT_LE(laatikko->height(), tila.height());
            QPushButton* ok = nullptr;
            // The button is found by the label MsgBoxNapinTeksti gives for vbOK, not by a text
            // written here, so the test follows the wording the program uses.
            for (QPushButton* n : laatikko->findChildren<QPushButton*>())
                if (n->text() == MsgBoxNapinTeksti(vbOK)) ok = n;
            // With no OK to press the box still has to be closed, or MsgBox would go on waiting
            // and the run would hang. katsottu is left false on this path.
            if (!ok) {
                ADD_FAILURE() << "OK puuttuu";
                laatikko->close();
                return;
            }
            // mapTo turns the button's corner into the box's coordinates however deeply the button
            // is nested. Its full rectangle must lie inside the box: a button pushed below the
            // edge by a long list fails.
            EXPECT_TRUE(laatikko->rect().contains(QRect(ok->mapTo(laatikko, QPoint(0, 0)), ok->size())));
            katsottu = true;
            // Comes last, because the click answers the box and ends the wait in MsgBox. After it
            // there may be nothing left on the screen to measure.
            ok->click();
        });
        // The call blocks here while the timer's function does the checks. The vbOK it returns
        // shows that the click on the button was what ended it.
        EXPECT_EQ(MsgBox(teksti, vbOKOnly + vbInformation, QStringLiteral("VARMUUSKOPION PALAUTTAMINEN")), vbOK);
        EXPECT_TRUE(katsottu);
    }
    AsetaVuorovaikutus(edellinen);
}

// The statement document chosen: the window stays within the screen, scrolls
// its contents up and down only, keeps OK and Peruuta and the order column
// in view without scrolling, and each period field shows its value whole;
// another destination gives the window its earlier size back.
TEST_F(Ikkunakoot, TilinpaatosasiakirjaMahtuuNaytolle)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kNaytto);
    // Called before the window is built. What is set for the statement document is cleared at the
    // end of the test with an empty AsetaTpAsiakirjaKehys, so that it does not carry over to tests
    // run later in the same process.
    RekisteroiAsiakirjaToiminnot();
    VuorovaikutusSkripti vastaukset;
    Vuorovaikutus* edellinen = AsetaVuorovaikutus(&vastaukset);
    {
        // Lives in a block of its own, so the window is destroyed before the document setting is
        // cleared and the earlier handler is put back.
        formTpVertailu w(true);
        w.show();
        QApplication::processEvents();
        // Taken after the events are handled, when the layout has settled, and before any
        // destination is clicked. The last check of the block compares against it.
        const QSize alussa = w.size();
        // A click goes through the same signals as a user's choice does, so whatever the window
        // does in answer to it happens here too.
        w.optTilinpaatos->click();
        QApplication::processEvents();
        // Proves that the choice took effect. If the frame had stayed hidden, the size checks
        // below would measure the window as it was before and pass for nothing.
        ASSERT_TRUE(w.fraTilinpaatos->isVisible());
        const QSize tila = NaytollaTilaa(&w);
        EXPECT_LE(w.width(), tila.width());
        EXPECT_LE(w.height(), tila.height());
        auto* runko = w.findChild<VierittyvaRunko*>();
        // This window must have a scrolling body once the document is chosen; the ASSERT also
        // guards the use of the pointer on the next line.
        ASSERT_NE(runko, nullptr);
        EXPECT_FALSE(runko->horizontalScrollBar()->isVisible());
        // Nothing is scrolled before measuring, unlike in the test of the whole table, so these
        // controls must be whole at the position the window opens in. The casts give the list's
        // members one common type.
        for (QWidget* k : {static_cast<QWidget*>(w.cmndOK), static_cast<QWidget*>(w.cmndPeruuta),
                           static_cast<QWidget*>(w.textJarjestys[0]), static_cast<QWidget*>(w.textTaseOtsikko[0])})
            EXPECT_EQ(NakyvaOsa(k).size(), k->size()) << qPrintable(KontrollinNimi(k));
        // Each field is paired with a value of the length it has to hold in use: a whole period
        // for the two period fields, a full date or a day and month for the others.
        const std::pair<QLineEdit*, const char*> kentat[] = {
            {w.txtTilikausi, "1.1. - 31.12.2027"}, {w.txtTilikausied, "1.1. - 31.12.2026"}, {w.txtTasePvm, "31.12.2027"},
            {w.txtTilikAlkaa, "1.1."},             {w.txtTilikPaattyy, "31.12."},          {w.txtTpSailytettava, "31.12.2037"}};
        for (const auto& [kentta, arvo] : kentat) {
            kentta->setText(QString::fromLatin1(arvo));
            // The text is measured in the field's own font, with 8 pixels to spare because a line
            // edit draws its text inside a frame and margins. A value 100 pixels wide therefore
            // needs a field of at least 108.
            EXPECT_GE(kentta->width(), kentta->fontMetrics().horizontalAdvance(kentta->text()) + 8) << arvo;
        }
        w.optPaperi->click();
        QApplication::processEvents();
        // Exact equality: the window must give back all the room it took for the document, not
        // merely stay within the screen.
        EXPECT_EQ(w.size(), alussa);
        w.hide();
    }
    // The empty value takes away the setting made for this test. It comes after the window is
    // gone, so no open window is left using it.
    AsetaTpAsiakirjaKehys({});
    AsetaVuorovaikutus(edellinen);
}

// The parts a user works with, whole on that screen: every column of the
// period list, the folder of each company in the rights window, a company's
// name in the new-company dialog, the percentage comparison's headings, the
// comparison dialog's order column and buttons, and the HTML period report's
// OK and Peruuta without scrolling.
TEST_F(Ikkunakoot, TyoosatNakyvat)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kNaytto);
    // The columns of a table inside its viewport.
    const auto sarakkeetNakyvat = [](QTableView* t, int sarakkeita) {
        // A column passes when it is not hidden, starts at 0 or later and ends within the
        // viewport. The hidden check is needed because a hidden column has a width of 0 and could
        // pass the other two. With widths 300, 400 and 300 in a viewport of 980, the third starts
        // at 700, ends at 1000 and fails.
        for (int c = 0; c < sarakkeita; ++c) {
            EXPECT_FALSE(t->isColumnHidden(c)) << c;
            EXPECT_GE(t->columnViewportPosition(c), 0) << c;
            EXPECT_LE(t->columnViewportPosition(c) + t->columnWidth(c), t->viewport()->width()) << c;
        }
    };
    {
        SCOPED_TRACE("tilikausiluettelo");
        formYritysluettelo w;
        w.show();
        QApplication::processEvents();
        // Ties the number of columns checked to the number there are. A column added to the list
        // stops the test here until the 7 on both lines is changed, instead of being left
        // unchecked.
        ASSERT_EQ(w.gridYritysluettelo->model()->columnCount(), 7);
        sarakkeetNakyvat(w.gridYritysluettelo, 7);
    }
    {
        SCOPED_TRACE("oikeudet");
        frmSalaSalli w;
        // Two companies of one name, told apart by their folders.
        const char* const rivit[][3] = {{"Asunto Oy Esimerkki", "/home/kirjanpitaja/Tamlor/AsOyEsimerkki", "x"},
                                        {"Asunto Oy Esimerkki", "/home/kirjanpitaja/Tamlor/AsOyEsimerkki2", ""}};
        // The rows must exist before setItem is called, since a QTableWidget does not take an item
        // for a row it lacks. The table owns the items after that. They are filled in before
        // show(), so the widths are judged with data in place.
        w.grd->setRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) w.grd->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rivit[r][c])));
        w.show();
        QApplication::processEvents();
        sarakkeetNakyvat(w.grd, 3);
        // The two folders differ only in the last character, the 2 at the end. A column that cut
        // the path short would make the rows look alike, so it must be at least as wide as the
        // longer path.
        EXPECT_GE(w.grd->columnWidth(1), w.grd->fontMetrics().horizontalAdvance(QStringLiteral("/home/kirjanpitaja/Tamlor/AsOyEsimerkki2")));
    }
    {
        SCOPED_TRACE("luo uusi yritys");
        formLuoUusiYritys w;
        w.show();
        QApplication::processEvents();
        const QString nimi = QStringLiteral("Asunto Oy Helsingin Esimerkkikatu 12");
        // The name is only measured, not typed in: the field must be wider than a fairly long
        // company name in its own font.
        EXPECT_GT(w.textYrityksenNimi->width(), w.textYrityksenNimi->fontMetrics().horizontalAdvance(nimi));
    }
    {
        SCOPED_TRACE("prosenttivertailu");
        formProsVert w;
        w.show();
        QApplication::processEvents();
        // The texts are the ones the window itself put into the fields, so the check follows its
        // headings if they change. Each needs more than its own width plus 8 pixels.
        for (QLineEdit* e : {w.textTslOtsikko[1], w.textTaseOtsikko[1], w.textTaseOtsikko[3]})
            EXPECT_GT(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 8) << e->text().toStdString();
    }
    {
        SCOPED_TRACE("tilinpäätöstulosteet");
        formTpVertailu w;
        w.show();
        QApplication::processEvents();
        // Either form is accepted here: without a scrolling body there is no sideways bar to look
        // at, and the checks that follow hold for both.
        if (auto* runko = w.findChild<VierittyvaRunko*>()) {
            EXPECT_FALSE(runko->horizontalScrollBar()->isVisible());
        }
        for (QWidget* k : {static_cast<QWidget*>(w.textJarjestys[0]), static_cast<QWidget*>(w.textJarjestys[7]),
                           static_cast<QWidget*>(w.cmndOK), static_cast<QWidget*>(w.cmndPeruuta)}) {
            // The control's full rectangle in the window's coordinates, at the scroll position the
            // window opens with. A field that had to be scrolled to would map to a place below the
            // window's edge and fail. Two fields from the order column, at indexes 0 and 7, stand
            // for its extent.
            const QRect r(k->mapTo(&w, QPoint(0, 0)), k->size());
            EXPECT_TRUE(w.rect().contains(r)) << qPrintable(KontrollinNimi(k));
        }
    }
    {
        SCOPED_TRACE("tilikausituloste html");
        frmTilikausituloste w;
        w.show();
        QApplication::processEvents();
        // Asked for after the window is shown, as in the other tests, so that the room left beside
        // its frame is known for a window already on the screen.
        const QSize tila = NaytollaTilaa(&w);
        EXPECT_LE(w.width(), tila.width());
        EXPECT_LE(w.height(), tila.height());
        // NakyvaOsa is used without scrolling first, so a button that lies partly under the edge
        // of a scrolling area fails even when it could be scrolled into view.
        for (QWidget* k : {static_cast<QWidget*>(w.cmdOK), static_cast<QWidget*>(w.cmdPeruuta)})
            EXPECT_EQ(NakyvaOsa(k).size(), k->size()) << qPrintable(KontrollinNimi(k));
    }
}

}  // namespace
