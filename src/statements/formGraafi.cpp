/*
 * Builds the two graph windows of a comparison, fills them and places them in the main window.
 * TpVertailuGraafit checks the option and the number of blocks and gets both series;
 * TpNaytaGraafit then loads the windows, calls Nayta on each and has Sijoita place them. One class
 * serves both windows: the name given to the constructor sets numero_, which picks the step
 * numbers and, through gMaariteltavaGraafi, tells the look dialog which graph to edit. Drawing,
 * copying, printing and the look dialog all work on the window's single grafGraafi.
 */
#include "statements/formGraafi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "company/ohje.h"
#include "output/formTuloste.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "statements/formGraafinMaarittelyt.h"
#include "statements/grafGraafi.h"

#include <QChart>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

// A menu item whose trigger runs `runko` through the handler's step.
QAction* Kasittelija(QMenu* m, const char* nimi, const QString& teksti, long vaihe, std::function<void()> runko)
{
    QAction* a = Kohta(m, QString::fromLatin1(nimi), teksti);
    // The routine name given to Suojaa is the item's object name plus "_Click", so an item named
    // "menuTiedostoTulosta" reports as "menuTiedostoTulosta_Click". Renaming an item therefore
    // changes the reported name too.
    const QString rutiini = a->objectName() + QStringLiteral("_Click");
    // Everything is captured by value because the lambda runs long after this function has
    // returned. The action is also the context object, so the connection ends with it.
    QObject::connect(a, &QAction::triggered, a, [vaihe, rutiini, runko] { Suojaa(vaihe, QString(), rutiini, runko); });
    return a;
}

// An item that runs a named action of a higher layer: greyed while the
// action is not registered. `pvkKiinni` first ends the journal's entry mode.
QAction* Toiminnolle(QMenu* m, const char* nimi, const QString& teksti, long vaihe, const QString& toiminto,
                     const QString& argumentti = QString(), bool pvkKiinni = false)
{
    QAction* a = Kasittelija(m, nimi, teksti, vaihe, [toiminto, argumentti, pvkKiinni] {
        if (pvkKiinni) SuoritaToiminto(QStringLiteral("LopetaKirjaustila"));
        SuoritaToiminto(toiminto, argumentti);
    });
    SidoKaytettavyys(a, toiminto);
    return a;
}

}  // namespace

// A name other than "formGraafi2" gives number 1. numero_ has to be set in the initialiser list,
// because Vaihe and RakennaValikot read it while the body runs.
TpGraafiIkkuna::TpGraafiIkkuna(const QString& nimi, QWidget* parent)
    : Tyoikkuna(parent), numero_(nimi == QLatin1String("formGraafi2") ? 2 : 1)
{
    setObjectName(nimi);
    setWindowTitle(QStringLiteral("Graafi"));
    // The graph fills the window's inner area.
    graafi_ = new grafGraafi(this);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(graafi_);
    resize(480, 320);
    // The menus are built before KielelleFormi so that it is called on a complete window. The
    // debug suffix comes last and is added to the title as that call left it.
    RakennaValikot();
    Suojaa(Vaihe(680, 919), objectName(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    });
}

// Three kinds of item are made here: those that call this window's own code go through
// Kasittelija, those that run a named action go through Toiminnolle, and a bare Kohta has no
// handler. In the step pairs below the second window's number is the first one's plus 239, for
// example 692 and 931.
void TpGraafiIkkuna::RakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    const auto valikko = [mb](const char* nimi, const QString& teksti) {
        QMenu* m = Valikko(QString::fromLatin1(nimi), teksti, mb);
        mb->addMenu(m);
        return m;
    };

    QMenu* tiedosto = valikko("menuTiedosto", QStringLiteral("&Tiedosto"));
    Kasittelija(tiedosto, "menuTiedostoLeikepoydalle", QStringLiteral("L&eikepöydälle"), Vaihe(692, 931),
                [this] { Kopioi(); });
    Kasittelija(tiedosto, "menuTiedostoTulosta", QStringLiteral("Tul&osta"), Vaihe(694, 933), [this] { Tulosta(); });
    tiedosto->addSeparator()->setObjectName(QStringLiteral("menuTiedostoSeparator1"));
    Toiminnolle(tiedosto, "menuTiedostoLopeta", QStringLiteral("&Lopeta"), Vaihe(693, 932), QStringLiteral("Lopeta"));

    QMenu* maarita = valikko("mnuMaarita", QStringLiteral("&Määritä"));
    // The caption has the three dots only in the first window.
    Kasittelija(maarita, "mnuMaaritaUlkonako", numero_ == 1 ? QStringLiteral("&Ulkonäkö...") : QStringLiteral("&Ulkonäkö"),
                Vaihe(702, 941), [this] { MaaritaUlkonako(); });

    // One action serves four items, and its argument tells which phase to open. "oma" and "ava"
    // pass true and so run LopetaKirjaustila before the change; "tpr" and "tka" leave the entry
    // mode alone.
    const QString vaihda = QStringLiteral("VaihdaTyovaihe");
    QMenu* vaihe = valikko("menuTyovaihe", QStringLiteral("Työ&vaihe"));
    Toiminnolle(vaihe, "menuTyovaiheOma", QStringLiteral("&Omien tietojen määritys"), Vaihe(696, 935), vaihda,
                QStringLiteral("oma"), true);
    Toiminnolle(vaihe, "mnuYrityksenPerustiedot", QStringLiteral("&Yrityksen perustiedot"), 0,
                QStringLiteral("frmYrityksenPerustiedot"));
    Toiminnolle(vaihe, "menuTyovaiheTpr", QStringLiteral("Tilinpäätös&rungon muokkaus"), Vaihe(698, 937), vaihda,
                QStringLiteral("tpr"));
    Toiminnolle(vaihe, "menuTyovaiheTka", QStringLiteral("&Tilikartan muokkaus"), Vaihe(697, 936), vaihda,
                QStringLiteral("tka"));
    Toiminnolle(vaihe, "menuTyovaiheAva", QStringLiteral("Tämän kauden tilin&avaus"), Vaihe(695, 934), vaihda,
                QStringLiteral("ava"), true);
    // The graphs belong to the journal phase: this one does nothing here.
    Kohta(vaihe, QStringLiteral("menuTyovaihePvk"), QStringLiteral("&Päiväkirjan kirjaus"));

    QMenu* yritys = valikko("menuYritys", QStringLiteral("&Yritys"));
    Toiminnolle(yritys, "menuYritysVaihdaTilikausi", QStringLiteral("Vaihda &tilikausi"), Vaihe(701, 940),
                QStringLiteral("VaihdaTilikausi"), QString(), true);
    Toiminnolle(yritys, "menuYritysVaihda", QStringLiteral("Vaihda &yritys"), Vaihe(700, 939),
                QStringLiteral("PalaaYritysluetteloon"), QString(), true);
    // The periods opened while the program runs follow this separator; the
    // working windows keep them hidden.
    QAction* taulukko = yritys->addSeparator();
    taulukko->setObjectName(QStringLiteral("menuYritysTaulukko"));
    // The separator itself takes index 0 under the name "menuYritysTaulukko".
    AsetaKontrollinIndeksi(taulukko, 0);

    QMenu* ikkuna = valikko("menuIkkuna", QStringLiteral("&Ikkuna"));
    Toiminnolle(ikkuna, "menuIkkunaSuositus1", QStringLiteral("Vain &päiväkirja"), Vaihe(684, 923),
                QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"));
    // This item has work to do before its action, so it is made with Kasittelija instead of
    // Toiminnolle and has to be bound to the action's availability separately below.
    QAction* suositus2 = Kasittelija(ikkuna, "menuIkkunaSuositus2", QStringLiteral("Päiväkirja ja &tilikartat"),
                                     Vaihe(685, 924), [] {
                                         // The journal window is returned to its normal state
                                         // before the arrangement runs; when it is not loaded,
                                         // this step is skipped and the arrangement still runs.
                                         if (QWidget* k = LadattuIkkuna(QStringLiteral("formKirjaus")))
                                             AsetaIkkunanTila(k, vbNormal);
                                         SuoritaToiminto(QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
                                     });
    SidoKaytettavyys(suositus2, QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
    // The captions are read as UTF-8 because they contain letters outside ASCII, while the names
    // are plain ASCII. `tapa` is handed to Arrange as it stands, so the values must be ones
    // Arrange knows.
    const struct {
        const char* nimi;
        const char* teksti;
        int tapa;
        long vaihe;
    } jarjestykset[] = {{"menuIkkunaLimittain", "&Limittäin", 0, Vaihe(683, 922)},
                        {"menuIkkunaVierekkain", "&Vierekkäin", 1, Vaihe(686, 925)},
                        {"menuIkkunaJarjesta", "&Järjestä kuvakkeet", 3, Vaihe(682, 921)}};
    for (const auto& j : jarjestykset) {
        // Copied to a local so that the lambda holds the number itself; the table is gone once
        // this method returns, and a reference into it would dangle.
        const int tapa = j.tapa;
        Kasittelija(ikkuna, j.nimi, QString::fromUtf8(j.teksti), j.vaihe, [tapa] {
            if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(tapa);
        });
    }

    QMenu* ohje = valikko("menuOhje", QStringLiteral("&Ohje"));
    Kasittelija(ohje, "mnuOhjeRizaziv", QStringLiteral("&Etätuki"), 0, [] { sremo_KaynnistaAsenna(1); });
    Kasittelija(ohje, "mnuAvaaOhjekirjaNetista", QStringLiteral("Avaa &ohjekirja"), 0, [] { se_AvaaNettipalvelu(3); });
    Kasittelija(ohje, "mnuTukisivutNetissa", QStringLiteral("Tukisivut &netissä"), 0, [] { se_AvaaNettipalvelu(0); });
    Kasittelija(ohje, "mnuPaivitaOhjelmaNetista", QStringLiteral("&Päivitä ohjelma netistä"), 0,
                [] { se_AvaaNettipalvelu(1); });
    ohje->addSeparator()->setObjectName(QStringLiteral("menuOhjeSeparator1"));
    Toiminnolle(ohje, "menuOhjeTietoja", QStringLiteral("&Tietoja Tamlor Kirjanpidosta ..."), Vaihe(691, 930),
                QStringLiteral("formTietoja"));
}

void TpGraafiIkkuna::Kopioi()
{
    // The graph is drawn first, so that the copy is made from its current titles, type and points.
    graafi_->DrawMode(grafGraafi::Piirra);
    graafi_->DrawMode(grafGraafi::Leikepoydalle);
}

// The window's present size decides the shape of the print: a window of 480 by 320 gives a picture
// whose height is two thirds of its width, and resizing the window changes that.
void TpGraafiIkkuna::Tulosta() { TulostaGraafinKuva(graafi_->Picture(), width(), height()); }

void TpGraafiIkkuna::MaaritaUlkonako()
{
    // Must be set before the dialog is created, because the dialog's constructor already looks up
    // the graph by this number.
    gMaariteltavaGraafi = numero_;
    auto* d = new formGraafinMaarittelyt;
    // The modal Show returns only when the dialog has been closed. The dialog has no parent to
    // clean it up, so it is unloaded here.
    d->Show(vbModal);
    Unload(d);
}

void TpGraafiIkkuna::menuOhjeAihe_Click()
{
    Suojaa(Vaihe(687, 926), objectName(), QStringLiteral("menuOhjeAihe_Click"), [] { OhjeAihe(); });
}

void TpGraafiIkkuna::menuOhjeEtsi_Click()
{
    Suojaa(Vaihe(688, 927), objectName(), QStringLiteral("menuOhjeEtsi_Click"), [this] { OhjeEtsi(this); });
}

void TpGraafiIkkuna::menuOhjeSisallys_Click()
{
    Suojaa(Vaihe(690, 929), objectName(), QStringLiteral("menuOhjeSisallys_Click"), [this] { OhjeSisallys(this); });
}

void TpGraafiIkkuna::menuOhjeOhje_Click()
{
    Suojaa(Vaihe(689, 928), objectName(), QStringLiteral("menuOhjeOhje_Click"), [this] { OhjeOhje(this); });
}

void TpGraafiIkkuna::mnuTulVarillisena_Click()
{
    Suojaa(Vaihe(9111, 9112), objectName(), QStringLiteral("mnuTulVarillisena_Click"), [this] {
        // Set before the two calls so that both the redraw and the print see it. The method leaves
        // PrintStyle at 1.
        graafi_->PrintStyle = 1;
        graafi_->DrawMode(grafGraafi::Piirra);
        graafi_->DrawMode(grafGraafi::Tulosta);
    });
}

QChart* TpGraafiIkkuna::Kaavio() const { return graafi_->chart(); }

void TpGraafiIkkuna::Nayta(const std::vector<TpGraafiPiste>& pisteet, const QString& otsikko,
                           const QString& pystyotsikko, const QString& vaakaotsikko)
{
    grafGraafi& g = *graafi_;
    // The look is reset before the titles and points are set, so a type, range or grid chosen in
    // the look dialog lasts only until the next call of Nayta.
    g.AlustaUlkoasu();
    g.GraphTitle = otsikko;
    g.LeftTitle = pystyotsikko;
    g.BottomTitle = vaakaotsikko;
    // The old points are dropped first, otherwise a second call would append its bars to those of
    // the first. An empty `pisteet` leaves the graph without points, and it is still drawn.
    g.Pisteet.clear();
    // The amounts come in cents and are plotted in whole currency units with decimals: 123456
    // becomes 1234.56.
    for (const TpGraafiPiste& p : pisteet) g.Pisteet.push_back({p.nimi, double(p.sentit) / 100.0});
    g.DrawMode(grafGraafi::Piirra);
}

namespace {

// The window in its normal state into a quarter of the main window's area:
// the right half, top or bottom; a maximised journal stays maximised.
void Sijoita(TpGraafiIkkuna* w, bool ylla)
{
    NaytaNormaalina(w);
    PaaikkunaRunko* runko = Paaikkuna();
    // Without a main window or its MDI area there is nothing to measure against, and the window
    // stays where it was shown.
    if (!runko || !runko->MdiAlue()) return;
    const QSize koko = runko->MdiAlue()->viewport()->size();
    // Inside the MDI area the parent is the subwindow frame, and it is the frame that has to be
    // moved; a window without a parent is moved itself.
    QWidget* kehys = w->parentWidget() ? w->parentWidget() : w;
    // Integer halves: in an area of 1001 by 701 the upper graph gets x 500, y 0 and the lower one
    // x 500, y 350, both 500 by 350. The odd pixel stays free at the right and bottom edges.
    kehys->setGeometry(koko.width() / 2, ylla ? 0 : koko.height() / 2, koko.width() / 2, koko.height() / 2);
}

}  // namespace

void TpNaytaGraafit(const TpGraafiSarjat& s, const QString& vaaka, const QString& kuvateksti1,
                    const QString& kuvateksti2)
{
    auto* g1 = Lataa<formGraafi1>();
    auto* g2 = Lataa<formGraafi2>();
    // Both graphs carry the company's name as their title and differ in the vertical one. Only the
    // word before the currency goes through KielellePap, and its trailing blank separates the two.
    g1->Nayta(s.liikevaihto, gYrityksenNimi, KielellePap(QStringLiteral("Liikevaihto ")) + fe_RahayksikkoSanana(), vaaka);
    g2->Nayta(s.tulos, gYrityksenNimi, KielellePap(QStringLiteral("Tulos ")) + fe_RahayksikkoSanana(), vaaka);
    // The captions replace the whole window title, including the suffix the constructor adds in
    // debug mode. They are used as given, so the caller has to translate them.
    g1->setWindowTitle(kuvateksti1);
    g2->setWindowTitle(kuvateksti2);
    // Each is shown with the focus, the result graph last.
    Sijoita(g1, true);
    Sijoita(g2, false);
}

bool TpGraafitValittu()
{
    return LomakkeenValintaruutu(OhjelmanTiedosto(QStringLiteral("leikedes.oma")), QStringLiteral("chkJohdonGraafit"),
                                 true);
}

void TpVertailuGraafit(const TpRunko& runko, const TpTaulukko& t, int R, int L, const QStringList& nimet,
                       const std::vector<int>& lohkot, bool kustannuspaikat)
{
    Suojaa(373, QString(), QStringLiteral("TpVertailuGraafit"), [&] {
        // With the option off, the function leaves before touching the windows, so graphs already
        // open stay as they are.
        if (!TpGraafitValittu()) return;
        // A single block has nothing to be compared with. Graphs left from an earlier comparison
        // are closed, since they would no longer match the statement.
        if (lohkot.size() <= 1) {
            Unload(QStringLiteral("formGraafi1"));
            Unload(QStringLiteral("formGraafi2"));
            return;
        }
        const TpGraafiSarjat s = TpVertailuGraafiPisteet(runko, t, R, L, nimet, lohkot);
        TpNaytaGraafit(s, KielellePap(kustannuspaikat ? QStringLiteral("Kustannuspaikka") : QStringLiteral("Kausi")),
                       KielelleRuu(QStringLiteral("Tilinpäätösvertailu - Liikevaihto")),
                       KielelleRuu(QStringLiteral("Tilinpäätösvertailu - Tulos")));
    });
    // Stands outside the guarded block because the returns above leave only the lambda. The
    // pointer is thus restored also when the option is off or there is a single block.
    PalautaOsoitin();
}
