// The journal window's menu tree: built from the table of kirjausvalikot.h,
// the handlers of this window, the window arrangements and the position file.
#include "entry/formKirjaus.h"

#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "company/formOmatTiedot.h"
#include "company/frmYrityksenPerustiedot.h"
#include "entry/formKirjausmakrot.h"
#include "entry/formTilipaneeli.h"
#include "entry/formVaritys.h"
#include "entry/frmIskusana.h"
#include "entry/frmMaaritaEiTasanKursoriSara.h"
#include "entry/iskusanat.h"
#include "entry/frmPaikallisvalikko.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/kirjausasettelu.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausvalikot.h"
#include "entry/tilipaneelit.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "output/fontit.h"
#include "output/formTositerivikerroin.h"
#include "output/formTositerivinFonttikoko.h"
#include "output/formTulostuspaiva.h"
#include "output/frmLeikeDesi.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/forms/tilapaneelit.h"
#include "common/asetukset.h"
#include "vat/alvkannat.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {
// Builds the journal window's menus from one table and routes a chosen item by its name. The
// commands made by rakennaValikot lead to suorita, which runs the item's handler from omat_,
// filled by kasittelijat, or else a registered action through SuoritaToiminto. Items under the
// print menu first have the row being keyed written by menuTulosta_Click.
// RekisteroiKirjauksenToiminnot works the other way and offers this window's routines to other
// callers by name. The arrangement, position and closing routines find their windows by name at
// the moment of use and pass over those that are not loaded.
formKirjaus* kirjausIkkuna() { return dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus"))); }

// Show(vbModal) holds the caller until the window is closed, so the window is unloaded only after
// the user is done with it. T needs a constructor without arguments.
template <class T>
void modaali()
{
    auto* w = new T;
    w->Show(vbModal);
    Unload(w);
}

// Places a window's frame by twips in the MDI area, in normal state.
void sijoita(QWidget* w, const Suorakulmio& r)
{
    // Callers pass the result of LadattuIkkuna straight in, so a window that is not loaded is
    // simply passed over.
    if (!w) return;
    // The state changes before the geometry is set, because a maximised or minimised window would
    // not take up the given rectangle.
    AsetaIkkunanTila(w, vbNormal);
    Kehysikkuna(w)->setGeometry(TwipeistaPikseleiksi(r.vasen), TwipeistaPikseleiksi(r.yla),
                                TwipeistaPikseleiksi(r.leveys), TwipeistaPikseleiksi(r.korkeus));
}

// Activates the window in the main window first and then gives it the keyboard focus. When several
// windows are handled in a row, the last one ends up active, which is why the arrangements finish
// with the journal window.
void kohdista(QWidget* w)
{
    if (!w) return;
    if (PaaikkunaRunko* p = Paaikkuna()) p->Aktivoi(w);
    w->setFocus();
}
}  // namespace

void formKirjaus::rakennaValikot()
{
    // Builds the tree in one pass over the table, so a parent submenu has to come before its
    // children: its QMenu is looked up in alivalikot_, where it is put only when its own row is
    // handled.
    QMenuBar* mb = Valikkorivi();
    for (const KirjausValikko& v : KirjausValikot()) {
        QMenu* isa = alivalikot_.value(v.vanhempi);
        // A row named "-" is a separator. It gets no entry in the maps, so the name may occur any
        // number of times.
        if (v.nimi == QStringLiteral("-")) {
            if (isa) isa->addSeparator();
            continue;
        }
        if (v.alivalikko) {
            // A submenu whose parent is not found goes to the menu bar as a top-level menu.
            QMenu* m = isa ? isa->addMenu(v.otsikko) : mb->addMenu(v.otsikko);
            // Both the menu and its action carry the table's name, so either can be found by it;
            // the mnuTosKuva action at the end of this code finds its item in this way.
            m->setObjectName(v.nimi);
            m->menuAction()->setObjectName(v.nimi);
            alivalikot_.insert(v.nimi, m);
            // Menu states follow the registry too: an action registered
            // since the last change enables its item when the menu opens.
            connect(m, &QMenu::aboutToShow, this, [this] { PaivitaValikkotilat(); });
            continue;
        }
        // Unlike separators and submenus, a command has no place on the menu bar here: its row
        // must name a submenu that has already been built, since isa is used without a check.
        QAction* a = isa->addAction(v.otsikko);
        a->setObjectName(v.nimi);
        if (!v.pikanappain.isEmpty()) a->setShortcut(QKeySequence(v.pikanappain));
        valikot_.insert(v.nimi, a);
        // The name is copied because v refers to a table row only during the loop. The handler is
        // looked up by that name when the item is chosen, so omat_ may be filled before or after
        // the menus are built.
        const QString nimi = v.nimi;
        connect(a, &QAction::triggered, this, [this, nimi] { suorita(nimi); });
    }
    if (QAction* a = Valikko(QStringLiteral("menuLukitse"))) a->setCheckable(true);
    // The item of the current work phase shows a permanent check mark. Choosing it would toggle
    // the mark off, so its handler in kasittelijat sets it back on.
    if (QAction* a = Valikko(QStringLiteral("menuTyovaihePvk"))) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // Opening the VAT or the print menu removes duplicate VAT rates first.
    // Opening a menu leaves the row being keyed as it is (closing the menu
    // goes on keying it); a print item commits it before it runs, so every
    // printout starts from stored rows and current balances.
    connect(alivalikot_.value(QStringLiteral("menuALV")), &QMenu::aboutToShow, this, [] {
        // Istunto() is called only once AvoinIstunto() has shown that a session is open.
        if (AvoinIstunto()) AlvPoistaTuplakannat(Istunto());
    });
    connect(alivalikot_.value(QStringLiteral("menuTulosta")), &QMenu::aboutToShow, this, [this] {
        Suojaa(7099, QString(), QStringLiteral("menuTulosta_Click"), [this] {
            if (!AvoinIstunto()) return;
            AlvPoistaTuplakannat(Istunto());
            // Remembers the row as the menu opens, before any item is chosen. menuTulosta_Click
            // does it again after the pending row has been written.
            muistaNykyinenRivi();
        });
    });
    // The menu may be missing from the table here, unlike the VAT and print menus, which are
    // connected without a check.
    if (QMenu* t = alivalikot_.value(QStringLiteral("menuTiedosto")))
        connect(t, &QMenu::aboutToShow, this, [this] { muistaNykyinenRivi(); });
}

void formKirjaus::menuTulosta_Click()
{
    // Runs from suorita ahead of the print item itself. Without an open session it does nothing,
    // and the item still runs after it.
    Suojaa(7099, QString(), QStringLiteral("menuTulosta_Click"), [this] {
        if (!AvoinIstunto()) return;
        AlvPoistaTuplakannat(Istunto());
        // The grid's row commit writes the row and moves its amount between
        // the accounts in one transaction; with nothing pending it does
        // nothing. A refused commit is reported there and leaves the stored
        // row and the balances as they were.
        if (gridPaivakirja->DataChanged()) KirjoitaKeskenOleva();
        // Comes after the commit, since a new row gets its bookmark only when it is stored;
        // remembered earlier, it would be noted as -1.
        muistaNykyinenRivi();
    });
}

// The memo voucher and the posting voucher start from the grid's current row.
void formKirjaus::muistaNykyinenRivi()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki()) return;
    const QVariant k = gridPaivakirja->Bookmark();
    // The session keeps a plain number, so a grid without a stored current row is passed on as -1.
    istunto->AsetaNykyinenRivi(k.isNull() ? -1 : k.toLongLong());
}

namespace {
// The item lies in the print menu or one of its submenus.
bool TulostaValikossa(const QString& nimi)
{
    QString n = nimi;
    // Climbs from the item to its parent, one table row at a time. An item in a submenu of the
    // print menu takes three rounds: the item, the submenu, then menuTulosta, which returns true.
    // The limit of 8 rounds keeps a table whose parents form a ring from looping forever.
    for (int syvyys = 0; syvyys < 8 && !n.isEmpty(); ++syvyys) {
        if (n == QLatin1String("menuTulosta")) return true;
        // Stays empty for a top-level menu and for a name not in the table, which ends the climb
        // with false.
        QString vanhempi;
        for (const KirjausValikko& v : KirjausValikot())
            if (v.nimi == n) {
                vanhempi = v.vanhempi;
                break;
            }
        n = vanhempi;
    }
    return false;
}
}  // namespace

void formKirjaus::suorita(const QString& nimi)
{
    // Must come before the item's own handler or action, so that the output starts from the
    // written row. It applies to everything under the print menu, settings items included.
    if (TulostaValikossa(nimi)) menuTulosta_Click();
    // A handler in omat_ wins over the action named in the table; the table's toiminto is used
    // only for items without one.
    if (const auto it = omat_.constFind(nimi); it != omat_.constEnd()) {
        (*it)();
        return;
    }
    for (const KirjausValikko& v : KirjausValikot())
        if (v.nimi == nimi) {
            // An item with an empty toiminto runs the action registered under the item's own name.
            // A name found neither in omat_ nor in the table does nothing.
            SuoritaToiminto(v.toiminto.isEmpty() ? v.nimi : v.toiminto, v.argumentti);
            return;
        }
}

void formKirjaus::kasittelijat()
{
    // The keys must match the names in the menu table exactly. A misspelt key is never found, and
    // suorita then falls through to the table's action without any message.
    auto& o = omat_;
    o.insert(QStringLiteral("menuTiedostoUusiPaivakirja"), [] { AloitaUusiPaivakirja(); });
    o.insert(QStringLiteral("menuTiedostoAvaaPaivakirja"), [] { AvaaVanhaPaivakirja(); });
    o.insert(QStringLiteral("menuTiedostoNimea"), [] { VaihdaPaivakirjanNimi(); });
    o.insert(QStringLiteral("menuMuokkaaPoistaVikaPvk"), [] { PoistaViimeinenPaivakirja(); });
    o.insert(QStringLiteral("menuLukitse"), [this] {
        VaihdaPaivakirjanLukitus();
        // The lock has just changed, so the menu states are worked out again at once and do not
        // wait for the next menu to open.
        PaivitaValikkotilat();
    });
    o.insert(QStringLiteral("menuTiedostoMyyntireskontra"), [] {
        // The kind is set before the action runs and is also passed as its argument, so the global
        // and the argument agree. The purchase ledger below works the same way with "osto".
        gReskontraLaji = QStringLiteral("myynti");
        SuoritaToiminto(QStringLiteral("formReskontra"), gReskontraLaji);
    });
    o.insert(QStringLiteral("menuTiedostoOstoreskontra"), [] {
        gReskontraLaji = QStringLiteral("osto");
        SuoritaToiminto(QStringLiteral("formReskontra"), gReskontraLaji);
    });
    o.insert(QStringLiteral("menuMuokkaaNakyviin"), [this] {
        Suojaa(1302, QString(), QStringLiteral("menuMuokkaaNakyviin_Click"), [&] {
            // Shows columns 0 to 9 and leaves column 10 as it is; mnuNaytaTunnisteSarake is the
            // item that brings that one into view as well.
            for (int i = 0; i < 10; ++i) gridPaivakirja->Columns(i).SetVisible(true);
            gridPaivakirja->Refresh();
            TallennaKirjausMukautus();
        });
    });
    o.insert(QStringLiteral("menuMuokkaaAlkuasetelmaan"), [this] {
        Suojaa(1298, QString(), QStringLiteral("menuMuokkaaAlkuasetelmaan_Click"), [&] {
            // Goes back to the layout held in suunnittelu_. The save afterwards makes it the
            // stored layout too, so the user's own arrangement is replaced.
            AsetaSarakkeet(suunnittelu_);
            gridPaivakirja->Refresh();
            TallennaKirjausMukautus();
        });
    });
    o.insert(QStringLiteral("mnuNaytaTunnisteSarake"), [this] {
        Suojaa(1333, QString(), QStringLiteral("mnuNaytaTunnisteSarake_Click"), [&] {
            UI().MsgBox(QStringLiteral(
                "Tuodaan Tunniste-sarake näkyviin, jotta voit tutkia ja korjata ALV-pulmia.\n\n"
                "Jos kyseinen tositerivi on ...\n"
                "... tavallinen tositerivi, niin Tunniste-kentän pitää olla tyhjä\n"
                "... ohjelman tekemä bruttokirjattujen alv-kirjaus, niin Tunniste-kentässä pitää olla b-kirjain\n"
                "... ohjelman tekemä yhteisöhankintojen alv-kirjaus, niin Tunniste-kentässä pitää olla y-kirjain\n"
                "... ohjelman tekemä alv-laskelmakirjaus, niin Tunniste-kentässä pitää olla l-kirjain\n\n"
                "Jos Tunniste-kentässä on jotain muuta, tyhjennä se tai poista kyseinen tositerivi."));
            // Runs to 10 inclusive, one column further than menuMuokkaaNakyviin.
            for (int i = 0; i <= 10; ++i) gridPaivakirja->Columns(i).SetVisible(true);
            gridPaivakirja->Refresh();
            TallennaKirjausMukautus();
        });
    });
    o.insert(QStringLiteral("menuMuokkaaLihavointi"), [this] {
        QAction* a = Valikko(QStringLiteral("menuMuokkaaLihavointi"));
        // The item's text tells what the next click will do, and it is compared in the current
        // interface language. Text and font are flipped separately, so they agree only as long as
        // both change together here; code that changes the grid's boldness elsewhere has to change
        // the text as well.
        a->setText(a->text() == KielelleRuu(QStringLiteral("L&ihavoi teksti"))
                       ? KielelleRuu(QStringLiteral("Poista l&ihavointi"))
                       : KielelleRuu(QStringLiteral("L&ihavoi teksti")));
        QFont f = gridPaivakirja->font();
        f.setBold(!f.bold());
        gridPaivakirja->setFont(f);
    });
    o.insert(QStringLiteral("mnuPaikallisvalikko"), [] { modaali<frmPaikallisvalikko>(); });
    o.insert(QStringLiteral("mnuMuokkaaVaritys"), [] { modaali<formVaritys>(); });
    o.insert(QStringLiteral("mnuMaaritaAloitussarake"), [] { modaali<frmMaaritaEiTasanKursoriSara>(); });
    o.insert(QStringLiteral("mnuMuokkaaIskusanat"), [] { modaali<frmIskusana>(); });
    o.insert(QStringLiteral("mnuALVnippu"), [] {
        // A message from the check stops the bundle before the application name is touched.
        const AlvNipunTarkistus t = TarkistaAlvNipunPaivamaara(Istunto());
        if (!t.viesti.isEmpty()) {
            UI().MsgBox(t.viesti, vbOKOnly, t.otsikko);
            return;
        }
        const QString vanha = QApplication::applicationDisplayName();
        QString nimi = t.vuosiKuukausi + QStringLiteral("-alv");
        // The application's display name carries the period while the action runs and is put back
        // afterwards. If vuosiKuukausi were "2024-03", the name would be "2024-03-alv" in between.
        // The old name returns as soon as SuoritaToiminto does, so the action has to finish its
        // work within that call.
        QApplication::setApplicationDisplayName(nimi);
        SuoritaToiminto(QStringLiteral("frmALVnippu"));
        QApplication::setApplicationDisplayName(vanha);
    });
    // Printing settings of the output layer.
    o.insert(QStringLiteral("menuTulostaFonttiOtsikko"), [] { FonttiKysyOtsikko(); });
    o.insert(QStringLiteral("menuTulostaFonttiNormaali"), [] { FonttiKysyNormaali(); });
    o.insert(QStringLiteral("menuTulostaFonttiPikku"), [] { FonttiKysyPikku(); });
    o.insert(QStringLiteral("menuFonttiTositerivit"), [] { modaali<formTositerivinFonttikoko>(); });
    o.insert(QStringLiteral("menuTositerivienSaato"), [] { modaali<formTositerivikerroin>(); });
    o.insert(QStringLiteral("mnuTulostuspaiva"), [] { modaali<formTulostuspaiva>(); });
    o.insert(QStringLiteral("mnuLeikepDesimErTosPvm"), [] { modaali<frmLeikeDesi>(); });
    o.insert(QStringLiteral("mnuAsetuksetTilikausi"), [] { modaali<frmAsetuksetTilikauden>(); });
    // Work phase, company and exit.
    o.insert(QStringLiteral("menuTyovaiheOma"), [] {
        MaaritaOmatTiedot();
        SuoritaToiminto(QStringLiteral("HyppaaTilirunkoon"));
    });
    o.insert(QStringLiteral("mnuYrityksenPerustiedot"), [] { modaali<frmYrityksenPerustiedot>(); });
    o.insert(QStringLiteral("menuTyovaihePvk"), [this] {
        // The click has already toggled the checkable item, so the mark is put back on; the
        // journal phase is the one the user is in.
        if (QAction* a = Valikko(QStringLiteral("menuTyovaihePvk"))) a->setChecked(true);
    });
    o.insert(QStringLiteral("menuTyovaiheAva"), [] {
        // Cleared before the phase changes, so that grid events fired during the change no longer
        // recompute the month or update the voucher difference. The two company and period items
        // below follow the same order.
        gPvkAuki = 0;
        SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("ava"));
    });
    o.insert(QStringLiteral("menuYritysVaihdaTilikausi"), [] {
        gPvkAuki = 0;
        SuoritaToiminto(QStringLiteral("VaihdaTilikausi"));
    });
    o.insert(QStringLiteral("menuYritysVaihda"), [] {
        gPvkAuki = 0;
        SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"));
    });
    o.insert(QStringLiteral("menuTiedostoLopeta"), [] {
        // This action runs to its end before Lopeta is called, because nothing placed after Lopeta
        // can be counted on to run.
        SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
        SuoritaToiminto(QStringLiteral("Lopeta"));
    });
    // Windows.
    o.insert(QStringLiteral("menuIkkunaSuositus1"), [] { KirjausIkkunatEkaanSuositusasetelmaan(); });
    o.insert(QStringLiteral("menuIkkunaSuositus2"), [this] {
        AsetaIkkunanTila(this, vbNormal);
        KirjausIkkunatTokaanSuositusasetelmaan();
    });
    o.insert(QStringLiteral("mnuIkkunaSuositus3"), [this] {
        AsetaIkkunanTila(this, vbNormal);
        KirjausIkkunatKolmanteenSuositusasetelmaan();
    });
    o.insert(QStringLiteral("menuIkkunaLimittain"), [] {
        if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(0);
    });
    o.insert(QStringLiteral("menuIkkunaVierekkain"), [] {
        if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(1);
    });
    o.insert(QStringLiteral("menuIkkunaJarjesta"), [] {
        if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(3);
    });
    o.insert(QStringLiteral("mnuIkkunatTallenna"), [] { TallennaKirjausIkkunoidenPaikat(QStringLiteral("kpmdikk.oma")); });
    o.insert(QStringLiteral("mnuIkkunatLue"), [] { se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma")); });
    o.insert(QStringLiteral("mnuPalautaTaulukkoNakyviin"), [] {
        // Reopens the journal that is already in use, from the session's own path and table, so an
        // open journal is required.
        Kirjanpitoistunto* ist = AvoinIstunto();
        if (ist && ist->PvkAuki()) OtaVanhaPaivakirjaKayttoon(ist->Polku(), ist->PvkTaulu(), -1);
    });
}

// ---- window arrangements ----------------------------------------------

void KirjausIkkunatEkaanSuositusasetelmaan()
{
    Suojaa(180, QString(), QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"), [] {
        // The account and VAT windows go to normal state first, and the journal window is
        // maximised last so that it ends up in front.
        for (const char* n : {"formDebet", "formKredit", "formAlvPros"})
            if (QWidget* w = LadattuIkkuna(QString::fromLatin1(n))) AsetaIkkunanTila(w, vbNormal);
        // Lets the pending window events of those state changes be handled before the journal
        // window is maximised.
        DoEvents();
        if (QWidget* k = LadattuIkkuna(QStringLiteral("formKirjaus"))) AsetaIkkunanTila(k, vbMaximized);
    });
}

void KirjausIkkunatTokaanSuositusasetelmaan()
{
    Suojaa(181, QString(), QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"), [] {
        PaaikkunaRunko* p = Paaikkuna();
        if (!p) return;
        // The rectangles are worked out from the main window's current inner size, so a later
        // resize does not move the windows until the arrangement is chosen again.
        const Asettelu2 a = LaskeAsettelu2(p->ScaleWidth(), p->ScaleHeight());
        QWidget* k = LadattuIkkuna(QStringLiteral("formKirjaus"));
        QWidget* d = LadattuIkkuna(QStringLiteral("formDebet"));
        QWidget* c = LadattuIkkuna(QStringLiteral("formKredit"));
        sijoita(k, a.kirjaus);
        sijoita(d, a.debet);
        sijoita(c, a.kredit);
        kohdista(d);
        kohdista(c);
        kohdista(k);
    });
}

void KirjausIkkunatKolmanteenSuositusasetelmaan()
{
    // Records the last step reached, with the sizes in use. It lives outside the lambda and its
    // address goes to Suojaa, so it still holds the step when an error ends the lambda halfway.
    QString vaihe;
    Suojaa(
        3751, QString(), QStringLiteral("KirjausIkkunatKolmanteenSuositusasetelmaan"),
        [&] {
            PaaikkunaRunko* p = Paaikkuna();
            vaihe = QStringLiteral("1");
            if (!p) return;
            QWidget* k = LadattuIkkuna(QStringLiteral("formKirjaus"));
            QWidget* d = LadattuIkkuna(QStringLiteral("formDebet"));
            QWidget* c = LadattuIkkuna(QStringLiteral("formKredit"));
            for (QWidget* w : {k, d, c})
                if (w) AsetaIkkunanTila(w, vbNormal);
            // Has to come before the sizes are read, since a minimised main window has no useful
            // inner area to divide.
            if (p->isMinimized()) p->showMaximized();
            const double W = p->ScaleWidth(), H = p->ScaleHeight();
            vaihe = QStringLiteral("4: %1 / %2").arg(W).arg(H);
            // The user's stored setting decides whether the notes window gets its own share of the
            // area; false is the value passed for when there is nothing to read.
            const bool muistio = LomakkeenValintaruutu(gJuurenPolku + QStringLiteral("leikedes.oma"),
                                                       QStringLiteral("chkMuistiinpanotMDIChild"), false);
            const Asettelu3 a = LaskeAsettelu3(W, H, muistio);
            // haku, kirjaus and muistio are optional in the result: a window without a rectangle
            // keeps its present place. The others are placed whenever they are loaded.
            if (a.haku) sijoita(LadattuIkkuna(QStringLiteral("frmKelluvaHaku")), *a.haku);
            sijoita(LadattuIkkuna(QStringLiteral("frmSaldoseuranta")), a.saldoseuranta);
            vaihe = QStringLiteral("13: %1 / %2 / %3").arg(W).arg(H).arg(IkkunanTila(p));
            if (a.kirjaus) sijoita(k, *a.kirjaus);
            if (a.muistio) sijoita(LadattuIkkuna(QStringLiteral("frmMuistioMDIChild")), *a.muistio);
            vaihe = QStringLiteral("16: %1 / %2").arg(W).arg(H);
            sijoita(d, a.debet);
            sijoita(c, a.kredit);
            vaihe = QStringLiteral("17");
            kohdista(d);
            kohdista(c);
            kohdista(k);
            vaihe = QStringLiteral("19");
        },
        &vaihe);
}

void TallennaKirjausIkkunoidenPaikat(const QString& tiedostonimi)
{
    // The lines of all the windows are collected first and written in one go. A Virhe at any point
    // is shown to the user and ends the saving, so a failure with the position file also leaves
    // the column widths unsaved.
    try {
        QStringList rivit;
        if (PaaikkunaRunko* p = Paaikkuna())
            for (QWidget* w : p->Lapset()) {
                if (!IsLoaded(w->objectName())) continue;
                // A maximised window keeps the normal size it returns to.
                rivit << se_IkkunanPaikanRivit(w);
            }
        KirjoitaRivit(gTyoKansio + tiedostonimi, rivit);
        // Tests for the name within the text, so a name with something in front of it counts as
        // well. For other position files the column widths are not saved.
        if (tiedostonimi.contains(QStringLiteral("kpmdikk.oma"))) {
            const std::pair<const char*, const char*> gridit[] = {{"formKirjausmakrot", "levkmakr.oma"},
                                                                  {"formKirjausluntit", "levlunt.oma"},
                                                                  {"frmSaldoseuranta", "levsldse.oma"}};
            // Only a loaded window has widths to save; the file of a window that is not loaded
            // stays as it was. These files go under gJuurenPolku, while the positions go to
            // gTyoKansio.
            for (const auto& [ikkuna, tiedosto] : gridit)
                if (QWidget* w = LadattuIkkuna(QString::fromLatin1(ikkuna)))
                    se_TallennaGridLeveydet(w, gJuurenPolku + QString::fromLatin1(tiedosto));
        }
    } catch (const Virhe& v) {
        se_NaytaVirhe(QStringLiteral("Pulma ikkunoiden paikkojen tallennuksessa"), v);
    }
}

// ---- missing accounts and account transactions --------------------------

void KysyPuuttuvienTilienLisays()
{
    const auto p = PuuttuvatTilitLisattaviksi();
    // Without a result there is nothing to add, and the user is not asked.
    if (!p) return;
    const int v = UI().MsgBox(KielelleRuu(QStringLiteral("Tilikartassa ei ole tilejä:")) + QStringLiteral("\n\n") +
                                  p->lista + QStringLiteral("\n\n") +
                                  KielelleRuu(QStringLiteral("Lisätäänkö puuttuvat tilit?")),
                              vbYesNo | vbQuestion, QStringLiteral("Lisätäänkö puuttuvat tilit"));
    // Any answer but Yes leaves the chart of accounts as it is. The notice about more than 22
    // accounts comes only after a Yes and offers no further choice.
    if (v != vbYes) return;
    if (p->yli22)
        UI().MsgBox(QStringLiteral("Lisättäviä tilejä on yli 22. Lisätään ensimmäiset 22 tiliä.\n"
                                   "Jos haluat lisätä enemmän, liitä uudestaan, niin saat seuraavat 22 tiliä "
                                   "lisättäviksi.\nLopuksi poista päiväkirjasta tuplarivit."),
                    vbInformation, QStringLiteral("LISÄTÄÄN ENSIMMÄISET 22 TILIÄ"));
    LisaaUseampiTiliKirjaustilassa(p->rivit);
}

void NaytaTapahtumakysely(const QString& tili)
{
    Suojaa(162, QString(), QStringLiteral("NaytaTapahtumakysely"), [&] {
        gTapahtumaTili = tili;
        // A transactions window that is still open for another account is unloaded first, so the
        // action starts it afresh for tili. The global is set before that, so it already holds the
        // new account when the window starts.
        Unload(QStringLiteral("formTilinTapahtumat"));
        SuoritaToiminto(QStringLiteral("formTilinTapahtumat"), tili);
    });
}

void ViimeisteleKirjaus()
{
    Suojaa(1383, QString(), QStringLiteral("ViimeisteleKirjaus"), [] {
        auto* w = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
        // Without the window or an open session there is no pending row to write, and the layout
        // and position are left as stored.
        if (!w || !AvoinIstunto()) return;
        // The pending row is written first, while the session is still open, and only then are the
        // layout and the window position saved.
        w->KirjoitaKeskenOleva(true);
        TallennaKirjausMukautus();
        // The journal window reopens as it was left, maximised or not.
        if (!gTyoKansio.isEmpty())
            se_PaivitaIkkunanPaikka(w, gTyoKansio + QStringLiteral("kpmdikk.oma"));
    });
}

void RekisteroiKirjauksenToiminnot()
{
    // Callers reach these routines through SuoritaToiminto with the same text, as
    // gridPaivakirja_RowColChange does with "PaivitaSaldoseuranta", so renaming one means changing
    // its callers too. Each action takes one string, which most of them ignore.
    AsetaToiminto(QStringLiteral("frmIskusana"), [](const QString&) { modaali<frmIskusana>(); });
    AsetaToiminto(QStringLiteral("formVaritys"), [](const QString&) { modaali<formVaritys>(); });
    AsetaToiminto(QStringLiteral("frmMaaritaEiTasanKursoriSara"),
                  [](const QString&) { modaali<frmMaaritaEiTasanKursoriSara>(); });
    AsetaToiminto(QStringLiteral("AsetaIskusanaRs"), [](const QString&) { AsetaIskusanaRs(); });
    // A company switch and a restore of the settings files close the keyword
    // store, so that its file can be replaced; the next use opens it again.
    for (const char* n : {"Sulje_gIskusanaRs", "Sulje_gIskusanaDb"})
        AsetaToiminto(QString::fromLatin1(n), [](const QString&) { SuljeIskusanat(); });
    // The period settings window shows or hides the voucher-image item ("-1": shown).
    AsetaToiminto(QStringLiteral("mnuTosKuva"), [](const QString& nakyva) {
        // Acts only on a loaded journal window, and the choice is not kept for a window opened
        // later. Any text other than "-1" hides the item.
        if (formKirjaus* w = kirjausIkkuna())
            if (QAction* a = w->findChild<QAction*>(QStringLiteral("mnuTosKuva"))) a->setVisible(nakyva == QStringLiteral("-1"));
    });
    AsetaToiminto(QStringLiteral("KirjausMenutAukitilaan"), [](const QString&) { KirjausMenutAukitilaan(); });
    AsetaToiminto(QStringLiteral("KirjausMenutLukkotilaan"), [](const QString&) { KirjausMenutLukkotilaan(); });
    // Windows of lower layers leave the entry mode before a phase or period change.
    AsetaToiminto(QStringLiteral("LopetaKirjaustila"), [](const QString&) { gPvkAuki = 0; });
    AsetaToiminto(QStringLiteral("KirjausIkkunatEkaanSuositusasetelmaan"),
                  [](const QString&) { KirjausIkkunatEkaanSuositusasetelmaan(); });
    AsetaToiminto(QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"),
                  [](const QString&) { KirjausIkkunatTokaanSuositusasetelmaan(); });
    AsetaToiminto(QStringLiteral("KirjausIkkunatKolmanteenSuositusasetelmaan"),
                  [](const QString&) { KirjausIkkunatKolmanteenSuositusasetelmaan(); });
    AsetaToiminto(QStringLiteral("TallennaKirjausIkkunoidenPaikat"),
                  [](const QString& n) { TallennaKirjausIkkunoidenPaikat(n.isEmpty() ? QStringLiteral("kpmdikk.oma") : n); });
    AsetaToiminto(QStringLiteral("PaivitaDebetGridi"), [](const QString& t) { PaivitaDebetGridi(t); });
    AsetaToiminto(QStringLiteral("PaivitaKreditGridi"), [](const QString& t) { PaivitaKreditGridi(t); });
    AsetaToiminto(QStringLiteral("AlustaDebetGridi"), [](const QString&) { AlustaDebetGridi(); });
    AsetaToiminto(QStringLiteral("AlustaKreditGridi"), [](const QString&) { AlustaKreditGridi(); });
    AsetaToiminto(QStringLiteral("PaivitaSaldoseuranta"), [](const QString&) { PaivitaSaldoseuranta(); });
    AsetaToiminto(QStringLiteral("KysyPuuttuvienTilienLisays"), [](const QString&) { KysyPuuttuvienTilienLisays(); });
    AsetaToiminto(QStringLiteral("NaytaTapahtumakysely"), [](const QString& t) { NaytaTapahtumakysely(t); });
    RekisteroiKirjaustyokalut();
    // The exit routine's settling step (also before a period or company
    // change): the journal window writes its pending row and keeps its
    // column layout while the period is still open.
    AsetaToiminto(QStringLiteral("ViimeisteleEnnenLopetusta"), [](const QString&) { ViimeisteleKirjaus(); });
    // The journal window's row of that key becomes current; the window gets the focus even when the row is gone.
    AsetaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), [](const QString& avain) {
        // The window is looked up on each call and not kept, because it may have been closed since
        // the action was registered.
        auto* w = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
        if (!w) return;
        // Moving the cursor raises the grid's row change as a key or a click does, so the account
        // panels follow to the new row. The focus is given afterwards, when the cursor is already
        // in place.
        w->gridPaivakirja->SetBookmark(avain.toLongLong());
        w->activateWindow();
        w->gridPaivakirja->setFocus();
    });
}
