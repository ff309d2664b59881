/*
 * Fills the tables through which windows, actions and hooks are found at run time, so that a layer
 * can open a window or call a routine by name without including its header. RekisteroiKaikki
 * stores functions, factories that create a window and actions that take one string, and these run
 * later, when a menu or a phase change asks for the name. The helpers above it look the journal
 * window up anew when they are called, so they work both before it has opened and after it has
 * closed. Registration order matters where one entry tests for another, as the model-chart action
 * does.
 */
#include "shell/rekisteri.h"

#include "periods/tilipuitteistot.h"

#include <QPushButton>

#include "chart/formTilikartta.h"
#include "chart/formTilikartta2.h"
#include "chart/frmLisaaTilit.h"
#include "chart/frmTilikarttojenKatselu.h"
#include "entry/formKirjaus.h"
#include "entry/formKirjausmakrot.h"
#include "entry/formTilipaneeli.h"
#include "entry/formTilinavaus.h"
#include "entry/frmSaldoseuranta.h"
#include "chart/formTilirunko.h"
#include "chart/formTilirunko2.h"
#include "common/aikaleima.h"
#include "common/frmPulma.h"
#include "common/tukityokalut.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/kayttajakohtainen.h"
#include "company/formYritykset.h"
#include "company/omattiedot.h"
#include "company/perustiedot.h"
#include "output/ruutuajo.h"
#include "output/tietokannankorjaus.h"
#include "payments/maksutoiminnot.h"
#include "output/formKieliYritys.h"
#include "output/formTositerivikerroin.h"
#include "output/formTositerivinFonttikoko.h"
#include "output/formTuloste.h"
#include "output/formTulostuspaiva.h"
#include "output/fontit.h"
#include "output/frmLeikeDesi.h"
#include "output/frmTulostimenKysyminen.h"
#include "output/frmTulostin.h"
#include "output/mahtuen.h"
#include "output/tulostustyo.h"
#include "periods/formYritysluettelo.h"
#include "periods/varmuusasetukset.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "printouts/tulostetoiminnot.h"
#include "shell/formMDI.h"
#include "shell/formTietoja.h"
#include "shell/formYrityksenPvkt.h"
#include "shell/frmKieliTuonti.h"
#include "shell/frmMuistio.h"
#include "shell/frmTamlorMuistio.h"
#include "shell/frm6eiEnsiasennettu.h"
#include "shell/frmMaaritaTietokanta.h"
#include "shell/frmTauko.h"
#include "shell/tyovaiheet.h"
#include "shell/vaihto.h"
#include "documents/toiminnot.h"
#include "statements/tptoiminnot.h"
#include "vat/alvtoiminnot.h"
#include "ledger/paakirjatoiminnot.h"
#include "printouts/pvksarakkeet.h"

#include "common/lomaketila.h"
#include "common/muistiomuokkaus.h"
#include "common/ulkoisetohjelmat.h"
#include "company/dorva.h"
#include "company/frmMaaritaDorvaPolku.h"
#include "journal/istunto.h"
#include "vat/alvglobaalit.h"
#include "company/frmYrityksenPerustiedot.h"

#include "imports/tuontivalikot.h"
#include "taxaccount/rekisterointi.h"
#include "queries/kyselytoiminnot.h"
#include "platform/forms/datagrid.h"
#include "imports/csv/csvtoiminnot.h"
#include "vatreturn/rekisterointi.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace {

// Gives null when the journal window is not loaded or the loaded window is of another class, so
// callers must test the result. The pointer is for immediate use and must not be kept, since the
// window can be unloaded between two calls.
formKirjaus* kirjausIkkuna() { return dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus"))); }

// What the searches need of the journal window.
PaivakirjaIkkunanTila HakujenPaivakirjaIkkuna()
{
    // The struct is built once at start-up, before a journal window is needed. Its functions
    // therefore capture nothing and find the window when they are called.
    PaivakirjaIkkunanTila t;
    t.nykyinenRivi = [] {
        formKirjaus* w = kirjausIkkuna();
        const QVariant k = w ? w->gridPaivakirja->Bookmark() : QVariant();
        // Row -1 means that there is no current row. A missing window and a grid without a
        // bookmark both arrive here as a null QVariant, so one test covers the two.
        return k.isNull() ? qint64(-1) : k.toLongLong();
    };
    // Column -1 likewise means that there is no journal window to ask.
    t.nykyinenSarake = [] {
        formKirjaus* w = kirjausIkkuna();
        return w ? w->gridPaivakirja->Col() : -1;
    };
    t.valitseRivit = [](const QList<qint64>& rivit) {
        formKirjaus* w = kirjausIkkuna();
        if (!w) return;
        DataGridValinnat& v = w->gridPaivakirja->SelBookmarks();
        // The old selection is dropped first, so the given rows replace it instead of extending
        // it: with row 5 selected, the list 3, 7 leaves 3 and 7. An empty list just clears the
        // selection.
        v.Clear();
        for (qint64 r : rivit) v.Add(r);
    };
    return t;
}

// The journal grid's columns as the journal window shows them.
PvkSarakkeet PaakirjanSarakkeet()
{
    // The current column settings are the base, and they are returned unchanged when no journal
    // window is loaded. With a window open, its visibility and width values are laid over them.
    PvkSarakkeet p = PvkSarakkeetNyt();
    if (auto* w = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")))) {
        const KirjausSarakkeet k = w->Sarakkeet();
        // Columns are paired by index up to the shorter list. If p had 12 entries and k had 10,
        // entries 0 to 9 would be replaced and 10 and 11 would keep their base values.
        for (size_t i = 0; i < p.size() && i < k.size(); ++i) p[i] = {k[i].nakyvissa, k[i].leveys};
    }
    return p;
}

// Runs a window of class T modally. A new instance is made on each call, so nothing typed earlier
// carries over, and it is unloaded once Show returns. T needs a constructor without arguments, and
// results have to be used by the window itself, because the caller gets nothing back.
template <class T>
void modaali()
{
    auto* w = new T;
    w->Show(vbModal);
    Unload(w);
}

// The main window's menu items that other windows carry too, by item name.
void PaaikkunanValikko(const QString& nimi)
{
    // Built on the first call and kept for later ones, which works because the lambdas capture
    // nothing. The keys are compared with regard to case, so a name must be spelled exactly as
    // here.
    static const QHash<QString, std::function<void()>> kohdat = {
        {"menuTiedostoLopeta", [] { Lopeta(); }},
        {"menuTyovaiheOma", [] { VaihdaTyovaihe(QStringLiteral("oma")); }},
        {"mnuYrityksenPerustiedot", [] { modaali<frmYrityksenPerustiedot>(); }},
        {"menuTyovaiheTpr", [] { VaihdaTyovaihe(QStringLiteral("tpr")); }},
        {"menuTyovaiheTka", [] { VaihdaTyovaihe(QStringLiteral("tka")); }},
        {"menuTyovaiheAva", [] { VaihdaTyovaihe(QStringLiteral("ava")); }},
        {"menuTyovaihePvk", [] { VaihdaTyovaihe(QStringLiteral("pvk")); }},
        {"menuYritysVaihdaTilikausi", [] { VaihdaTilikausi(); }},
        {"menuYritysVaihda", [] { PalaaYritysluetteloon(); }},
        {"menuOhjeTietoja", [] { modaali<formTietoja>(); }},
        {"mnuOhjeRizaziv", [] { sremo_KaynnistaAsenna(1); }},
        {"mnuAvaaOhjekirjaNetista", [] { se_AvaaNettipalvelu(3); }},
        {"mnuTukisivutNetissa", [] { se_AvaaNettipalvelu(0); }},
        {"mnuPaivitaOhjelmaNetista", [] { se_AvaaNettipalvelu(1); }},
    };
    // A name that is not in the table does nothing, so a window may pass on items that the main
    // window does not handle.
    if (const auto it = kohdat.constFind(nimi); it != kohdat.constEnd())
        (*it)();
}

// The notepads and the dictionary import.
void RekisteroiMuistiot()
{
    // Inside this lambda `modaali` is the flag parameter, which hides the template function of the
    // same name.
    AsetaMuistioIkkunanNayttaja([](const QString& polku, bool modaali) { NaytaTamlorMuistio(polku, modaali); });
    AsetaRuutuajonNayttaja([](std::shared_ptr<Ruutuajo> ajo) { NaytaRuutuajo(std::move(ajo)); });
    AsetaMuistioMuokkaaja([](const QString& polku, bool modaali, std::function<void()> tallennettu,
                             std::function<void()> suljettu) {
        // Both callbacks are moved on to the editor, so this lambda keeps no copy of them.
        MuokkaaTamlorMuistiossa(polku, modaali, std::move(tallennettu), std::move(suljettu));
    });
    AsetaToiminto(QStringLiteral("TamlorMuistio"), [](const QString& polku) { NaytaTamlorMuistio(polku); });
    AsetaToiminto(QStringLiteral("frmMuistio"), [](const QString&) {
        // A notepad that is already loaded is reused, so asking again does not open a second one.
        // It is then raised, since it may lie behind other windows.
        auto* w = dynamic_cast<frmMuistio*>(LadattuIkkuna(QStringLiteral("frmMuistio")));
        if (!w)
            w = new frmMuistio;
        w->Show();
        w->raise();
    });
    AsetaToiminto(QStringLiteral("SuljeMuistio"), [](const QString&) {
        // The look-up does not create the window, so closing a notepad that is not loaded does
        // nothing.
        if (QWidget* w = LadattuIkkuna(QStringLiteral("frmMuistio")))
            w->close();
    });
    // The journal phase keeps the notes as a child window when the user chose so.
    AsetaToiminto(QStringLiteral("MuistiinpanotTyovaiheessa"), [](const QString&) {
        // When the option is off the action ends here and leaves an open notepad as it is.
        if (!LomakkeenValintaruutu(LeikeDesiTiedosto(), QStringLiteral("chkMuistiinpanotMDIChild"), false))
            return;
        // The separate notepad is told to close before the child window takes over the notes.
        if (QWidget* w = LadattuIkkuna(QStringLiteral("frmMuistio")))
            w->close();
        auto* lapsi = dynamic_cast<frmMuistioMDIChild*>(LadattuIkkuna(QStringLiteral("frmMuistioMDIChild")));
        if (!lapsi)
            lapsi = new frmMuistioMDIChild;
        lapsi->Show();
        // The journal window's own notepad item is hidden while the notes are a child window. This
        // has an effect only if formKirjaus is loaded by now, which is why the journal phase shows
        // that window before it runs this action.
        if (QWidget* k = LadattuIkkuna(QStringLiteral("formKirjaus")))
            if (QAction* a = k->findChild<QAction*>(QStringLiteral("mnuIkkMuistio")))
                a->setVisible(false);
    });
    AsetaToiminto(QStringLiteral("frmKielisanasto"), [](const QString&) {
        auto* w = new frmKieliTuonti;
        w->setWindowTitle(QStringLiteral("Kielisanasto paperille - muokkaus"));
        // The file name is joined without a separator, so gJuurenPolku has to end with one:
        // "C:/kp/" gives "C:/kp/kielipap.csv". The title and the file are set before Show, which
        // does not return until the modal window is finished.
        w->AsetaNykyinen(gJuurenPolku + QStringLiteral("kielipap.csv"));
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("frmMaaritaDorvaPolku"), [](const QString&) { modaali<frmMaaritaDorvaPolku>(); });
}

}  // namespace

// Has to run before the first phase change, because LataaIkkuna returns null for a name without a
// factory. Registering a factory again under the same name replaces the earlier one.
void RekisteroiKaikki()
{
    // The working windows of the work phases.
    AsetaIkkunatehdas(QStringLiteral("formTilikartta"), []() -> QWidget* { return new formTilikartta; });
    AsetaIkkunatehdas(QStringLiteral("formKirjaus"), []() -> QWidget* { return new formKirjaus; });
    AsetaIkkunatehdas(QStringLiteral("formKirjausmakrot"), []() -> QWidget* { return new formKirjausmakrot; });
    AsetaIkkunatehdas(QStringLiteral("formKirjausluntit"), []() -> QWidget* { return new formKirjausluntit; });
    // One class serves both account panels, and its constructor argument tells them apart: false
    // for formDebet, true for formKredit.
    AsetaIkkunatehdas(QStringLiteral("formDebet"), []() -> QWidget* { return new formTilipaneeli(false); });
    AsetaIkkunatehdas(QStringLiteral("formKredit"), []() -> QWidget* { return new formTilipaneeli(true); });
    AsetaIkkunatehdas(QStringLiteral("frmSaldoseuranta"), []() -> QWidget* {
        auto* w = new frmSaldoseuranta;
        // Alusta is run here so that the window is initialised once, at creation. Later requests
        // get the loaded window and do not come through the factory.
        w->Alusta();
        return w;
    });
    RekisteroiKirjauksenToiminnot();
    RekisteroiMaksutoiminnot();
    RekisteroiTilinpaatoksenToiminnot();
    RekisteroiAsiakirjaToiminnot();
    AsetaIkkunatehdas(QStringLiteral("formTilinavaus"), []() -> QWidget* { return new formTilinavaus; });
    RekisteroiTilinavaus();
    RekisteroiTulosteToiminnot();
    // This must stay above the OnIkkunatehdas test further down. Otherwise that test would fail
    // and MuokkaaMallitilikarttoja would not be registered.
    AsetaIkkunatehdas(QStringLiteral("formTilikartta2"), []() -> QWidget* { return new formTilikartta2; });
    // The company list's chart tools.
    AsetaToiminto(QStringLiteral("frmLisaaTilitTietokannasta"), [](const QString&) { modaali<frmLisaaTilitTietokannasta>(); });
    AsetaToiminto(QStringLiteral("frmLisaaTilitCsvToQop"), [](const QString&) { modaali<frmLisaaTilitCsvToQop>(); });
    AsetaToiminto(QStringLiteral("frmTilikarttojenKatselu"), [](const QString&) { modaali<frmTilikarttojenKatselu>(); });
    // The period windows' chart and frame viewer: preset, shown modally, read back.
    AsetaTilipuitteistojenKatselija([](Tilipuitteistokatselu& k) {
        auto* f = new frmTilikarttojenKatselu;
        // `k` carries values both ways. An empty text on the way in means that the viewer keeps
        // its own chart, frame or caption, while the visibility of the button is set in every
        // case.
        if (!k.tilikartta.isEmpty()) f->AsetaTilikartta(k.tilikartta);
        if (!k.runko.isEmpty()) f->AsetaRunko(k.runko);
        if (!k.otaKayttoonTeksti.isEmpty()) f->cmdPoistuOtaKayttoon->setText(k.otaKayttoonTeksti);
        if (!k.eiKayttoonTeksti.isEmpty()) f->cmdPoistuEiKayttoon->setText(k.eiKayttoonTeksti);
        f->cmdPoistuEiKayttoon->setVisible(k.eiKayttoonNakyvissa);
        f->move(100, 100);
        f->Show(vbModal);
        // The results are read between Show and Unload, while the window still exists. The
        // captions go back too, so `k` ends up with the texts on the buttons even if it came in
        // empty.
        k.tilikartta = f->Tilikartta();
        k.runko = f->Runko();
        k.otaKayttoonTeksti = f->cmdPoistuOtaKayttoon->text();
        k.eiKayttoonTeksti = f->cmdPoistuEiKayttoon->text();
        Unload(f);
    });
    AsetaIkkunatehdas(QStringLiteral("formTilirunko"), []() -> QWidget* { return new formTilirunko; });
    AsetaIkkunatehdas(QStringLiteral("formTilirunko2"), []() -> QWidget* { return new formTilirunko2; });
    RekisteroiTilirungonToiminnot();

    // The common services' hooks: the exit of the problem dialog and of the
    // update, and the break window.
    AsetaOhjelmanLopetus([] { Lopeta(); });
    // The engine's own text of a failure a grid shows goes to the error log.
    AsetaTeknisenTiedonKirjaaja(&se_KirjaaTekninenTieto);
    AsetaTaukoIkkunanNayttaja([](const QString& otsikko) {
        auto* t = new frmTauko;
        t->setWindowTitle(otsikko);
        t->Show(vbModal);
        Unload(t);
    });
    // Support tools and windows of lower layers that other layers' menus name.
    const Toiminto etatuki = [](const QString& a) { sremo_KaynnistaAsenna(a.toInt()); };
    // One function is registered under two names. toInt gives 0 for an empty or non-numeric
    // argument, so a call without an argument acts as number 0.
    AsetaToiminto(QStringLiteral("Etatuki"), etatuki);
    AsetaToiminto(QStringLiteral("sremo_KaynnistaAsenna"), etatuki);
    // The service number travels as text: "3" opens the same service as the menu item
    // mnuAvaaOhjekirjaNetista.
    AsetaToiminto(QStringLiteral("se_AvaaNettipalvelu"), [](const QString& a) { se_AvaaNettipalvelu(a.toInt()); });
    AsetaToiminto(QStringLiteral("NaytaMaaAsetukset"), [](const QString&) { se_NaytaMaaAsetukset(); });
    AsetaToiminto(QStringLiteral("se_VaihdaDebugTila"), [](const QString&) { se_VaihdaDebugTila(); });
    AsetaToiminto(QStringLiteral("frmYrityksenPerustiedot"),
                  [](const QString&) { modaali<frmYrityksenPerustiedot>(); });
    // The argument is the name of the window the settings are for. If that window is not loaded,
    // MaaritaKirjoitin gets a null pointer.
    AsetaToiminto(QStringLiteral("NaytaKirjoitinasetukset"),
                  [](const QString& ikkuna) { MaaritaKirjoitin(LadattuIkkuna(ikkuna)); });
    AsetaToiminto(QStringLiteral("JarjestaKuvakkeet"), [](const QString&) {
        if (PaaikkunaRunko* p = Paaikkuna())
            p->Arrange(3);
    });

    // The shell's own.
    AsetaToiminto(QStringLiteral("Lopeta"), [](const QString& a) { Lopeta(a); });
    // The period list and the period windows' own actions.
    RekisteroiTilikausitoiminnot();
    AsetaToiminto(QStringLiteral("NaytaPaaikkuna"), [](const QString&) { NaytaPaaikkuna(); });
    AsetaToiminto(QStringLiteral("AvaaTilikausi"), [](const QString& polku) { AvaaTilikausi(polku); });
    AsetaToiminto(QStringLiteral("SuljeTilikausi"), [](const QString&) { SuljeTilikausi(); });
    AsetaToiminto(QStringLiteral("formTietoja"), [](const QString&) { modaali<formTietoja>(); });
    AsetaToiminto(QStringLiteral("frmMaaritaTietokanta"), [](const QString&) { modaali<frmMaaritaTietokanta>(); });
    AsetaToiminto(QStringLiteral("KysyVanhaaTaiUuttaPaivakirjaa"),
                  [](const QString&) { KysyVanhaaTaiUuttaPaivakirjaa(); });
    // The argument is a phase code such as "tka" or "pvk". The phase that opens can differ from
    // the one asked for, as VaihdaTyovaihe decides by the current phase and the journals.
    AsetaToiminto(QStringLiteral("VaihdaTyovaihe"), [](const QString& c) { VaihdaTyovaihe(c); });
    AsetaToiminto(QStringLiteral("VaihdaTilikausi"), [](const QString&) { VaihdaTilikausi(); });
    // Anything other than kIlmanVarmuuskopiota passes true, so a caller has to name that constant
    // to get false.
    AsetaToiminto(QStringLiteral("PalaaYritysluetteloon"),
                  [](const QString& a) { PalaaYritysluetteloon(a != kIlmanVarmuuskopiota); });
    AsetaToiminto(QStringLiteral("VaihdaYritys"), [](const QString&) { VaihdaYritys(); });
    AsetaToiminto(QStringLiteral("EiOle"), [](const QString&) { EiOle(); });
    RekisteroiMuistiot();
    AsetaToiminto(QStringLiteral("frm6eiEnsiasennettu"), [](const QString&) {
        auto* w = new frm6eiEnsiasennettu;
        w->setWindowTitle(QStringLiteral("6-VERSION PÄIVITYSPAKETIN ASENTAMINEN"));
        w->Label1[1]->setText(QStringLiteral("Pulmasi saattaa ratketa, kun koneelle tehdään ns. päivitysasennus 6-versioon"));
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("AsetaPaaikkunanOtsikko"), [](const QString&) {
        if (QWidget* m = LadattuIkkuna(QStringLiteral("formMDI")))
            m->setWindowTitle(PaaikkunanOtsikko());
    });
    // The model-chart entry of the company list: the main window in phase
    // "tka2", once the model-chart editor exists.
    if (OnIkkunatehdas(QStringLiteral("formTilikartta2")))
        AsetaToiminto(QStringLiteral("MuokkaaMallitilikarttoja"), [](const QString&) {
            // The value is -1 while the company list closes and the phase opens, and 0 again
            // afterwards. Code that reads it must therefore do so during these calls.
            gMallikarttaTila = -1;
            // Set before the Unload, so that the closing company list can already see it.
            gYrityksetSuljetaanTahallaan = true;
            Unload(QStringLiteral("formYritykset"));
            NaytaPaaikkuna();
            VaihdaTyovaihe(QStringLiteral("tka2"));
            gMallikarttaTila = 0;
        });

    // The output layer's windows and hooks.
    AsetaToiminto(QStringLiteral("frmTulostimenKysyminen"),
                  [](const QString&) { modaali<frmTulostimenKysyminen>(); });
    AsetaToiminto(QStringLiteral("frmLeikeDesi"), [](const QString&) { modaali<frmLeikeDesi>(); });
    AsetaToiminto(QStringLiteral("FontitAlusta"), [](const QString&) { FontitAlusta(); });
    AsetaToiminto(QStringLiteral("FonttiKysyOtsikko"), [](const QString&) { FonttiKysyOtsikko(); });
    AsetaToiminto(QStringLiteral("FonttiKysyNormaali"), [](const QString&) { FonttiKysyNormaali(); });
    AsetaToiminto(QStringLiteral("FonttiKysyPikku"), [](const QString&) { FonttiKysyPikku(); });
    AsetaTulostuskoukut({[] { return fe_AloitaTulostus(); },
                         [](const QString& teksti, double leveys) { se_TulostaPaperilleMahtuen(teksti, leveys); }});
    // The function itself is passed, to be called with the name of the chosen item.
    AsetaFormTulosteenToiminnot(PaaikkunanValikko);
    RekisteroiTietokannanKorjaus();
    RekisteroiALVtoiminnot();
    // The columns are handed over as a function, not as a value, so a ledger printout can ask for
    // them as they stand at that moment.
    RekisteroiPaakirjanToiminnot(PaakirjanSarakkeet);
    RekisteroiAlvIlmoitustoiminnot();
    // The registration function is passed as an argument, so the window factories given to it land
    // in the same table as those above.
    RekisteroiVerotili(AsetaIkkunatehdas);
    // This call runs now, unlike the two functions passed above, but the struct it returns still
    // looks the journal window up on use.
    RekisteroiKyselyt(HakujenPaivakirjaIkkuna());
    RekisteroiCsvTuonnit();
    RekisteroiTuonnit();
}
