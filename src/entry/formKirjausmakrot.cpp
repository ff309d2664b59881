/*
 * Builds two tool windows of the journal phase, a grid of posting macros over the table
 * Kirjausmakrot and a crib list over Kirjausluntit, and registers named actions that reach the
 * macros. Each window edits its table through a DataGrid bound to the record set data_, which
 * Paivita builds anew; menu commands change the table first and then call Paivita. A macro is run
 * by handing the last character of its Kutsu to the journal window's AjaMakro, while a crib text
 * is written straight into the journal's Selite1. Shift and the left button start a drag in either
 * grid, described by the globals gRaahattuTeksti and gMakroRaahataan.
 */
#include "entry/formKirjausmakrot.h"

#include "company/formOmatTiedot.h"
#include "company/yritysovi.h"
#include "printouts/kirjausmakrolista.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "company/ulkoasu.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "company/perustiedot.h"
#include "entry/formKirjaus.h"
#include "entry/formVaritys.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausluntit.h"
#include "entry/kirjausmakrot.h"
#include "entry/raahaus.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "output/fontit.h"
#include "output/leikepoydalta.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin.h"
#include "common/suosikit.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/nappainlahetys.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>

namespace {

// Looks the journal window up by name at each call instead of keeping a pointer, as the window may
// be unloaded meanwhile. The result is null when it is not loaded, so callers test it first.
formKirjaus* kirjausIkkuna() { return dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus"))); }

// Adds an item and gives it an object name, by which it can be found later whatever its visible
// text is. The action belongs to the menu; the caller gets it back to connect or bind it.
QAction* kohta(QMenu* m, const QString& nimi, const QString& teksti)
{
    QAction* a = m->addAction(teksti);
    a->setObjectName(nimi);
    return a;
}

// "&Lopeta" of the File menu, as the journal window has it: the backup is
// offered with the company closed, then the program ends.
void LopetaKohta(QMenu* t, Tyoikkuna* ikkuna, long vaihe)
{
    t->addSeparator();
    // The window is the context object of the connection, so the handler goes when the window is
    // destroyed. vaihe is captured by value because this function has returned long before the
    // item is chosen.
    QObject::connect(kohta(t, QStringLiteral("menuTiedostoLopeta"), QStringLiteral("&Lopeta")), &QAction::triggered,
                     ikkuna, [vaihe] {
                         Suojaa(vaihe, QString(), QStringLiteral("menuTiedostoLopeta_Click"), [] {
                             // Both steps share one guarded call and the order matters: the
                             // program must not end before the backup has been offered. An
                             // exception from the first step would also keep the second from
                             // running.
                             SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
                             SuoritaToiminto(QStringLiteral("Lopeta"));
                         });
                     });
}

// The common menus of the journal phase, as the journal window has them:
// work phase, company, window and help. The items that reach other layers go
// through their named actions.
void YhteisetValikot(Tyoikkuna* ikkuna, QMenuBar* mb)
{
    // A QMenu and the action that shows it in the bar are separate objects, so the same name is
    // given to both and either can be looked up by it.
    auto valikko = [mb](const char* nimi, const QString& otsikko) {
        QMenu* m = mb->addMenu(otsikko);
        m->setObjectName(QString::fromLatin1(nimi));
        m->menuAction()->setObjectName(QString::fromLatin1(nimi));
        return m;
    };
    // Makes an item that runs f under Suojaa, with the handler name built from the item's name:
    // "menuIkkunaLimittain" gives "menuIkkunaLimittain_Click". The lambda keeps the bare pointer
    // nimi and builds the name only when triggered, so nimi must be a string literal or something
    // else that lives as long as the menu.
    auto tee = [ikkuna](QMenu* m, const char* nimi, const QString& teksti, std::function<void()> f) {
        QAction* a = kohta(m, QString::fromLatin1(nimi), teksti);
        QObject::connect(a, &QAction::triggered, ikkuna, [nimi, f] {
            Suojaa(0, QString(), QString::fromLatin1(nimi) + QStringLiteral("_Click"), f);
        });
    };
    // Makes an item bound to a named action, so that this window needs no direct call into the
    // layer that carries it out. The argument tells apart items that share an action: "tpr", "tka"
    // and "ava" all go to VaihdaTyovaihe.
    auto nimetty = [](QMenu* m, const char* nimi, const QString& teksti, const QString& toiminto,
                      const QString& argumentti = QString()) {
        SidoToimintoon(kohta(m, QString::fromLatin1(nimi), teksti), toiminto, argumentti);
    };
    QMenu* v = valikko("menuTyovaihe", QStringLiteral("Työ&vaihe"));
    tee(v, "menuTyovaiheOma", QStringLiteral("&Omien tietojen määritys"), [] {
        // The user's own details are settled first; the jump to HyppaaTilirunkoon comes after
        // MaaritaOmatTiedot has returned.
        MaaritaOmatTiedot();
        SuoritaToiminto(QStringLiteral("HyppaaTilirunkoon"));
    });
    nimetty(v, "mnuYrityksenPerustiedot", QStringLiteral("&Yrityksen perustiedot"), QStringLiteral("frmYrityksenPerustiedot"));
    v->addSeparator();
    nimetty(v, "menuTyovaiheTpr", QStringLiteral("Tilinpäätös&rungon muokkaus"), QStringLiteral("VaihdaTyovaihe"),
            QStringLiteral("tpr"));
    nimetty(v, "menuTyovaiheTka", QStringLiteral("&Tilikartan muokkaus"), QStringLiteral("VaihdaTyovaihe"),
            QStringLiteral("tka"));
    nimetty(v, "menuTyovaiheAva", QStringLiteral("Tämän kauden tilin&avaus"), QStringLiteral("VaihdaTyovaihe"),
            QStringLiteral("ava"));
    kohta(v, QStringLiteral("menuTyovaihePvk"), QStringLiteral("&Päiväkirjan kirjaus"));  // the phase is on
    QMenu* y = valikko("menuYritys", QStringLiteral("&Yritys"));
    nimetty(y, "menuYritysVaihdaTilikausi", QStringLiteral("Vaihda &tilikausi"), QStringLiteral("VaihdaTilikausi"));
    nimetty(y, "menuYritysVaihda", QStringLiteral("Vaihda &yritys"), QStringLiteral("PalaaYritysluetteloon"));
    QMenu* ik = valikko("menuIkkuna", QStringLiteral("&Ikkuna"));
    tee(ik, "menuIkkunaSuositus1", QStringLiteral("Vain &päiväkirja"), [] { KirjausIkkunatEkaanSuositusasetelmaan(); });
    tee(ik, "menuIkkunaSuositus2", QStringLiteral("Päiväkirja ja &tilikartat"), [ikkuna] {
        // This window is brought back to its normal state before the layout is applied, since it
        // may be minimised or maximised when the item is chosen.
        AsetaIkkunanTila(ikkuna, vbNormal);
        KirjausIkkunatTokaanSuositusasetelmaan();
    });
    ik->addSeparator();
    tee(ik, "menuIkkunaLimittain", QStringLiteral("&Limittäin"), [] {
        // The main window is asked for at the moment of the click, and without one the item does
        // nothing. The same holds for the two items below.
        if (auto* p = Paaikkuna()) p->Arrange(0);
    });
    tee(ik, "menuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), [] {
        if (auto* p = Paaikkuna()) p->Arrange(1);
    });
    tee(ik, "menuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), [] {
        if (auto* p = Paaikkuna()) p->Arrange(3);
    });
    ik->addSeparator();
    // Saving and reading must name the same file, or the positions saved here would not be found
    // by the next item.
    tee(ik, "mnuIkkunatTallenna", QStringLiteral("Tallenna ikkunoiden paikat"),
        [] { TallennaKirjausIkkunoidenPaikat(QStringLiteral("kpmdikk.oma")); });
    tee(ik, "mnuIkkunatLue", QStringLiteral("Lue ikkunoiden paikat"),
        [] { se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma")); });
    QMenu* o = valikko("menuOhje", QStringLiteral("&Ohje"));
    nimetty(o, "mnuOhjeEtatuki", QStringLiteral("&Etätuki"), QStringLiteral("Etatuki"), QStringLiteral("1"));
    nimetty(o, "mnuOhjeOhjekirja", QStringLiteral("Avaa &ohjekirja"), QStringLiteral("se_AvaaNettipalvelu"),
            QStringLiteral("3"));
    nimetty(o, "mnuOhjeTukisivut", QStringLiteral("Tukisivut &netissä"), QStringLiteral("se_AvaaNettipalvelu"),
            QStringLiteral("0"));
    nimetty(o, "mnuOhjePaivita", QStringLiteral("&Päivitä ohjelma netistä"), QStringLiteral("se_AvaaNettipalvelu"),
            QStringLiteral("1"));
    o->addSeparator();
    nimetty(o, "menuOhjeTietoja", QStringLiteral("&Tietoja Tamlor Kirjanpidosta ..."), QStringLiteral("formTietoja"));
}

// The text fields' sizes of the macro grid's columns 0 to 7.
const int kMakroKoot[] = {15, 8, 6, 8, 30, 30, 8, 8};

}  // namespace

// ---------------------------------------------------------------- macros

formKirjausmakrot::formKirjausmakrot(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formKirjausmakrot"));
    setWindowTitle(QStringLiteral("Kirjausmakrot"));
    // With gDebugTila at -1 the title also shows the object name, for example "Kirjausmakrot -
    // formKirjausmakrot".
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Vinkki: F2 on sama kuin shift+ctrl+A, F3 = shift+ctrl+B jne."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    l->addWidget(Label1);
    gridKirjausmakrot = new DataGrid(this);
    gridKirjausmakrot->setObjectName(QStringLiteral("gridKirjausmakrot"));
    l->addWidget(gridKirjausmakrot);
    // Mouse presses in a scrolling view arrive at its viewport, not at the grid itself, so the
    // filter that starts a drag has to be installed there. The positions it gets are then also in
    // the coordinates indexAt expects.
    gridKirjausmakrot->viewport()->installEventFilter(this);

    QMenuBar* mb = Valikkorivi();
    QMenu* t = mb->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("menuTiedosto"));
    connect(kohta(t, QStringLiteral("menuTiedostoKopioi"), QStringLiteral("K&opioi toisesta tilikaudesta ...")),
            &QAction::triggered, this, [this] {
                Suojaa(178, QString(), QStringLiteral("KopioiKirjausmakrot"), [&] {
                    const QString polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Kopioin kirjausmakrot tilikaudesta")),
                                                            gTyoKansio, KielelleRuu(QStringLiteral("Tilikaudet (*.qop)")));
                    // A chosen file must pass SaakoAvataYrityksenTiedoston before anything is
                    // copied from it. An empty path skips that check and goes on to
                    // KopioiKirjausmakrot as it is. The grid is reloaded only when the copying
                    // reports true.
                    if (!polku.isEmpty() && !SaakoAvataYrityksenTiedoston(polku)) return;
                    if (KopioiKirjausmakrot(Istunto().db(), polku)) Paivita();
                });
            });
    connect(kohta(t, QStringLiteral("menuTiedostoTulosta"), QStringLiteral("&Tulosta")), &QAction::triggered, this, [this] {
        // The list laid out on the journal grid's columns.
        Suojaa(1180, QString(), QStringLiteral("menuTiedostoTulosta_Click"), [&] { TulostaKirjausmakrot(); });
    });
    SidoToimintoon(kohta(t, QStringLiteral("menuTiedostoKirjoitinasetus"), QStringLiteral("Aseta &kirjoitin...")),
                   QStringLiteral("NaytaKirjoitinasetukset"));
    QMenu* fontti = t->addMenu(QStringLiteral("Aseta kir&jasintyyppi"));
    fontti->setObjectName(QStringLiteral("menuTiedostoFontti"));
    fontti->menuAction()->setObjectName(QStringLiteral("menuTiedostoFontti"));
    connect(kohta(fontti, QStringLiteral("menuTiedostoFonttiOtsikko"), QStringLiteral("&Otsikko...")), &QAction::triggered,
            this, [] { Suojaa(1175, QString(), QStringLiteral("menuTiedostoFonttiOtsikko_Click"), [] { FonttiKysyOtsikko(); }); });
    connect(kohta(fontti, QStringLiteral("menuTiedostoFonttiNormaali"), QStringLiteral("&Normaaliteksti...")),
            &QAction::triggered, this,
            [] { Suojaa(1176, QString(), QStringLiteral("menuTiedostoFonttiNormaali_Click"), [] { FonttiKysyNormaali(); }); });
    LopetaKohta(t, this, 1179);
    QMenu* m = mb->addMenu(QStringLiteral("&Muokkaa"));
    m->setObjectName(QStringLiteral("menuMuokkaa"));
    connect(kohta(m, QStringLiteral("menuMuokkaaLisaaEteen"), QStringLiteral("Lisää &eteen")), &QAction::triggered, this, [this] {
        Suojaa(160, QString(), QStringLiteral("LisaaEteenKirjausmakro"), [&] {
            // The bookmark is the row's key in the table. It is null when the cursor is on no
            // stored row, and then there is nothing to insert in front of.
            const QVariant b = gridKirjausmakrot->Bookmark();
            if (b.isNull()) return;
            const qint64 k = LisaaEteenKirjausmakro(Istunto().db(), b.toLongLong());
            Paivita();
            // Paivita has replaced the record set and with it the cursor position, so the cursor
            // is put on the new row by the key the insertion returned.
            gridKirjausmakrot->SetBookmark(k);
        });
    });
    connect(kohta(m, QStringLiteral("mnuTyhjennaMakro"), QStringLiteral("Tyhjennä &makro")), &QAction::triggered, this, [this] {
        const QVariant b = gridKirjausmakrot->Bookmark();
        if (b.isNull()) return;
        // Empties the macro's contents but keeps the row and its Kutsu, so the key combination
        // stays in the list. The bookmark serves as the Rivijarjestys value, and as that does not
        // change, the same bookmark finds the row again after the reload.
        Istunto().db().Suorita(QStringLiteral("UPDATE Kirjausmakrot SET Tositelaji = '', Kustannuspaikka = '', "
                                              "Laskunnumero = '', Selite1 = '', Selite2 = '', Debet = '', Kredit = '', "
                                              "Summa = NULL WHERE Rivijarjestys = ?"),
                               {b});
        Paivita();
        gridKirjausmakrot->SetBookmark(b);
    });
    connect(kohta(m, QStringLiteral("mnuTyhjennaKaikkiMakrot"), QStringLiteral("&Tyhjennä kaikki makrot")),
            &QAction::triggered, this, [this] {
                // Any answer other than yes, closing the box included, leaves the macros as they
                // are.
                if (MsgBox(QStringLiteral("Tyhjennetäänkö kirjausmakrot?"), vbYesNo,
                           QStringLiteral("TYHJENNETÄÄNKÖ KIRJAUSMAKROT")) != vbYes)
                    return;
                Suojaa(1174, QString(), QStringLiteral("mnuTyhjennaKaikkiMakrot_Click"), [&] {
                    TyhjennaKaikkiMakrot(Istunto().db());
                    Paivita();
                });
            });
    connect(kohta(m, QStringLiteral("menuMuokkaaPoista"), QStringLiteral("&Poista rivi")), &QAction::triggered, this, [this] {
        // A row that cannot be deleted may make Delete throw. The exception ends here, so the
        // command then has no further effect and shows no message.
        try {
            gridKirjausmakrot->Delete();
        } catch (...) {
        }
    });
    connect(kohta(m, QStringLiteral("mnuKopioiLeikeP"), QStringLiteral("&Kopioi leikepöydälle")), &QAction::triggered, this,
            [this] { se_RsLeikepoydalle(*data_); });
    connect(kohta(m, QStringLiteral("mnuLiitaLeikeP"), QStringLiteral("&Liiitä leikepöydältä")), &QAction::triggered, this,
            [this] {
                // Pasted rows go into the table through the record set; the reload is made only
                // when the paste reports true.
                if (se_RsLeikepoydalta(*data_)) Paivita();
            });
    // Called after the window's own menus are in place, so the bar reads Tiedosto, Muokkaa and
    // then the common ones.
    YhteisetValikot(this, mb);

    // Text fields are cut to their size; an amount of 0 is refused.
    connect(gridKirjausmakrot, &DataGrid::BeforeColUpdate, this, [this](int sarake, const QVariant&, int& peru) {
        DataGridSarake& s = gridKirjausmakrot->Columns(sarake);
        if (sarake >= 0 && sarake < 8) {
            const QString t = s.Text();
            // Example: ten characters typed in column 6, Debet, are cut to the first 8, as
            // kMakroKoot[6] is 8. The bound of 8 above matches the length of that table, so a
            // column added to it needs both changed.
            if (t.size() > kMakroKoot[sarake]) s.SetText(t.left(kMakroKoot[sarake]));
            // The key is checked after the cut, in the form in which it would be stored. An empty
            // Kutsu is let through; one that KutsuKelpaa rejects gets a message, and peru = -1
            // cancels the update.
            if (sarake == 0 && !s.Text().isEmpty() && !KutsuKelpaa(s.Text())) {
                MsgBox(KutsuVirheilmoitus(), vbInformation);
                peru = -1;
            }
        } else if (sarake == 8) {
            const QString t = s.Text().trimmed();
            // Summa: a typed text whose value is 0, such as "0,00", cancels the update, while a
            // field left empty or with only spaces gets the text "0". Other amounts are put back
            // without the surrounding spaces.
            if (!t.isEmpty() && fe_yleisval(t) == 0) peru = -1;
            else s.SetText(t.isEmpty() ? QStringLiteral("0") : t);
        }
    });
    // Tab and Enter go right and wrap to the next row; Shift+Tab goes left
    // and wraps to the row above. The decimal keys give "," in Summa.
    connect(gridKirjausmakrot, &DataGrid::KeyDown, this, [this](int& koodi, int vaihto) {
        Suojaa(1165, QString(), QStringLiteral("gridKirjausmakrot_KeyDown"), [&] {
            DataGrid* g = gridKirjausmakrot;
            const int s = g->Col();
            if ((koodi == vbKeyTab || koodi == vbKeyReturn) && vaihto == 0) {
                // The code is a reference, and clearing it tells the grid that the key has been
                // dealt with; otherwise the grid could also act on it and move the cursor twice.
                koodi = 0;
                // Columns run from 0 to 8. From column 8 of row 2 the cursor goes to column 0 of
                // row 3, but on the row for new entries there is no row below, so it returns to
                // column 0 of the same row.
                if (s < 8) {
                    g->SetCol(s + 1);
                } else if (g->OllaanLisaysrivilla()) {
                    g->SetCol(0);
                } else {
                    g->SiirryRiville(g->RiviIndeksi() + 1, 0);
                }
            } else if (koodi == vbKeyTab && vaihto == vbShiftMask) {
                koodi = 0;
                // From column 0 of row 3 the cursor goes to column 8 of row 2. In the very first
                // cell the key is consumed and the cursor stays.
                if (s > 0) g->SetCol(s - 1);
                else if (g->RiviIndeksi() > 0) g->SiirryRiville(g->RiviIndeksi() - 1, 8);
            }
        });
    });
    connect(gridKirjausmakrot, &DataGrid::KeyPress, this, [this](int& merkki) {
        if (gridKirjausmakrot->Col() != 8 || merkki != '.') return;
        // The comma can be inserted only when a cell editor is open. Without one the character is
        // left as it was and goes on to the grid.
        if (QLineEdit* e = gridKirjausmakrot->Editori()) {
            merkki = 0;
            e->insert(QStringLiteral(","));
        }
    });
    connect(gridKirjausmakrot, &DataGrid::DblClick, this, [this] {
        const QString k = gridKirjausmakrot->Columns(0).Text();
        // The macro is known by the last character of its key text: "shift+ctrl+A" runs macro A.
        // An empty Kutsu, as on a new row, has no last character and runs nothing.
        if (!k.isEmpty()) ajaMakro(k.back());
    });
    connect(gridKirjausmakrot, &DataGrid::KeyUp, this, [this](int& koodi, int vaihto) {
        // Shift is 1 and Ctrl is 2 in the mask, so both must be down and nothing else. The codes
        // of letters and digits equal their characters, so code 65 with Shift+Ctrl runs macro A.
        if (vaihto == (1 | 2) && koodi != 0 &&
            ((koodi >= 'A' && koodi <= 'Z') || (koodi >= '0' && koodi <= '9')))
            ajaMakro(QChar(koodi));
    });
    // The first load comes last in the constructor, when the grid and its handlers exist.
    Paivita();
    resize(700, 300);
}

// data_ is destroyed as a member before the base class deletes its child widgets. The grid would
// thus outlive the record set it points to, unless it is detached here first.
formKirjausmakrot::~formKirjausmakrot() { gridKirjausmakrot->AsetaTietue(nullptr); }

// Rebuilds the record set and binds the grid to it, both at start and after each change made past
// the grid. It does nothing without an open session or when the company has no such table. The
// cursor position is not kept; callers that need it set the bookmark afterwards.
void formKirjausmakrot::Paivita()
{
    Suojaa(1160, QString(), QStringLiteral("Form_Load"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        Tietokanta& db = istunto->db();
        if (!db.OnkoTaulu(QStringLiteral("Kirjausmakrot"))) return;
        // Run before the record set is opened, so that whatever it writes to the table is already
        // there to be read.
        AlustaKirjausmakrot(db);
        // The assignment below destroys the old record set, so the grid has to let go of it first.
        // The new one is attached only once it is complete.
        gridKirjausmakrot->AsetaTietue(nullptr);
        data_ = std::make_unique<Tietue>(db, QStringLiteral("Kirjausmakrot"));
        gridKirjausmakrot->SetAllowAddNew(true);
        gridKirjausmakrot->SetAllowDelete(true);
        gridKirjausmakrot->SetAllowUpdate(true);
        gridKirjausmakrot->AsetaTietue(data_.get());
        const char* otsikot[] = {"Kutsu", "Laji", "KustP", "Lsno", "Selite1", "Selite2", "Debet", "Kredit", "Summa"};
        const int leveydet[] = {1410, 615, 705, 885, 1965, 1065, 795, 825, 1335};
        // The nine captions and widths go by position with the columns 0 to 8 that the handlers
        // above refer to by number. Changing the order here alone would not move the size limits
        // or the checks.
        for (int i = 0; i < 9; ++i) {
            gridKirjausmakrot->Columns(i).SetCaption(QString::fromUtf8(otsikot[i]));
            gridKirjausmakrot->Columns(i).SetWidth(leveydet[i]);
        }
        gridKirjausmakrot->Columns(8).SetAlignment(dbgRight);
        AsetaRuudukkojenUlkoasu(this);
        const QString tallennetut = gJuurenPolku + QStringLiteral("levkmakr.oma");
        // The user's saved widths are read last so that they override the defaults set above.
        // Without the file the defaults stay.
        if (QFileInfo::exists(tallennetut)) se_LueGridLeveydet(this, tallennetut);
    });
}

// Runs a macro in the journal window. That window is activated and its grid given the focus before
// the call, so the macro starts with the journal, not this list, as the active place. Without a
// loaded journal window nothing happens.
void formKirjausmakrot::ajaMakro(QChar merkki)
{
    formKirjaus* k = kirjausIkkuna();
    if (!k) return;
    k->activateWindow();
    k->gridPaivakirja->setFocus();
    k->AjaMakro(merkki);
}

void formKirjausmakrot::closeEvent(QCloseEvent* e)
{
    // The journal reads these rows through the window: the user's close
    // (the close box, also from the icon) only minimises it; the work phase
    // unloads it.
    e->ignore();
    AsetaIkkunanTila(this, vbMinimized);
}

// Turns a press of the left button with Shift alone into a drag of the row's macro key. The press
// is swallowed by returning true, so the grid does not also treat it as a selection; other events
// go on to the base class.
bool formKirjausmakrot::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && m->modifiers() == Qt::ShiftModifier) {
            const QModelIndex i = gridKirjausmakrot->indexAt(m->position().toPoint());
            // Columns(0) gives the text of the current row, so the cursor must be moved to the
            // pressed row before the text is read. A press below the last row leaves the cursor
            // where it was, and that row is dragged.
            if (i.isValid()) gridKirjausmakrot->SiirryRiville(i.row());
            const QString k = gridKirjausmakrot->Columns(0).Text();
            if (k.isEmpty()) return true;
            // The dragged text is the key in SendKeys notation, + for Shift and ^ for Ctrl:
            // "shift+ctrl+A" becomes "+^A". The flag set next marks it as a macro key; the crib
            // list sets the same flag to 0 for plain text.
            gRaahattuTeksti = QStringLiteral("+^") + k.back();
            gMakroRaahataan = -1;
            AloitaRaahaus(gridKirjausmakrot, gRaahattuTeksti);
            return true;
        }
    }
    return Tyoikkuna::eventFilter(o, e);
}

// ---------------------------------------------------------------- crib list

formKirjausluntit::formKirjausluntit(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formKirjausluntit"));
    // The plain title is kept in a field because AsetaRaahattava changes the visible one during a
    // drag and must be able to restore it.
    otsikko_ = QStringLiteral("Lunttilista");
    if (gDebugTila == -1) otsikko_ += QStringLiteral(" - ") + objectName();
    setWindowTitle(otsikko_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    gridLuntit = new DataGrid(this);
    gridLuntit->setObjectName(QStringLiteral("gridLuntit"));
    l->addWidget(gridLuntit);
    // Holds the text being dragged and stays hidden; what the user sees of the drag is the
    // addition to the window title.
    lblDrag = new QLabel(this);
    lblDrag->setObjectName(QStringLiteral("lblDrag"));
    lblDrag->hide();
    gridLuntit->viewport()->installEventFilter(this);

    QMenuBar* mb = Valikkorivi();
    QMenu* t = mb->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("menuTiedosto"));
    connect(kohta(t, QStringLiteral("mnuTulosta"), QStringLiteral("&Tulosta")), &QAction::triggered, this, [this] {
        Suojaa(1228, QString(), QStringLiteral("mnuTulosta_Click"), [&] {
            QString leveydet, koodit;
            se_RsPaperilleYksinkertainen(*data_, QStringLiteral("Luntit"), YrNimiRuudulla(), gTilikaudenNimi, QString(),
                                         leveydet, koodit, QString(), 10, QString());
        });
    });
    LopetaKohta(t, this, 0);
    QMenu* m = mb->addMenu(QStringLiteral("&Muokkaa"));
    m->setObjectName(QStringLiteral("menuMuokkaa"));
    connect(kohta(m, QStringLiteral("mnuLisaaEteen"), QStringLiteral("Lisää &eteen")), &QAction::triggered, this, [this] {
        Suojaa(160, QString(), QStringLiteral("LisaaEteenKirjausLuntti"), [&] {
            const QVariant b = gridLuntit->Bookmark();
            if (b.isNull()) return;
            const qint64 k = LisaaEteenKirjausLuntti(Istunto().db(), b.toLongLong());
            Paivita();
            gridLuntit->SetBookmark(k);
        });
    });
    connect(kohta(m, QStringLiteral("mnuPoistaRivi"), QStringLiteral("&Poista rivi")), &QAction::triggered, this, [this] {
        try {
            gridLuntit->Delete();
        } catch (...) {
        }
    });
    connect(kohta(m, QStringLiteral("mnuMuokkaaClipille"), QStringLiteral("&Kopioi leikepöydälle")), &QAction::triggered,
            this, [this] { se_RsLeikepoydalle(*data_); });
    connect(kohta(m, QStringLiteral("mnuClipilta"), QStringLiteral("&Liitä leikepöydältä")), &QAction::triggered, this,
            [this] {
                if (se_RsLeikepoydalta(*data_)) Paivita();
            });
    connect(kohta(m, QStringLiteral("mnuAakkosta"), QStringLiteral("&Järjestä lunttilista (a-ö)")), &QAction::triggered,
            this, [this] {
                // The order is changed in the table itself, not just in the view, which is why it
                // is asked about first.
                if (MsgBox(QStringLiteral("Järjestetäänkö lunttilista aakkosjärjestykseen?"), vbYesNo + vbQuestion,
                           QStringLiteral("AAKKOSTETAANKO LUNTTILISTA")) != vbYes)
                    return;
                Suojaa(20220216, QStringLiteral("kirjlunt"), QStringLiteral("menuAakkosta_Click"), [&] {
                    JarjestaKirjausluntit(Istunto().db());
                    Paivita();
                });
            });
    connect(kohta(m, QStringLiteral("mnuTyhjennaLunttilista"), QStringLiteral("&Tyhjennä lunttilista")),
            &QAction::triggered, this, [this] {
                if (MsgBox(QStringLiteral("Tyhjennetäänkö lunttilista?"), vbYesNo + vbQuestion,
                           QStringLiteral("POISTETAANKO KAIKKI LUNTTIRIVIT")) != vbYes)
                    return;
                Suojaa(220216, QStringLiteral("kirjlunt"), QStringLiteral("mnuTyhjennaLunttilista_Click_Click"), [&] {
                    TyhjennaKirjausluntit(Istunto().db());
                    Paivita();
                });
            });
    YhteisetValikot(this, mb);

    // A text longer than the field is cut.
    connect(gridLuntit, &DataGrid::BeforeColUpdate, this, [this](int sarake, const QVariant&, int&) {
        DataGridSarake& s = gridLuntit->Columns(sarake);
        // Example: a text of 300 characters keeps its first 255. Nothing is refused here and no
        // message is shown.
        if (s.Text().size() > 255) s.SetText(s.Text().left(255));
    });
    // Enter goes one row down, as Down does (from a typed new row to the next new row).
    connect(gridLuntit, &DataGrid::KeyDown, this, [this](int& koodi, int vaihto) {
        if (koodi != vbKeyReturn || vaihto != 0) return;
        koodi = 0;
        // The key is cleared before the move so that Enter is not handled a second time by the
        // grid.
        gridLuntit->AlasRiville();
    });
    // A double click puts the text into the journal's Selite1 and moves on to Selite2.
    connect(gridLuntit, &DataGrid::DblClick, this, [this] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        formKirjaus* k = kirjausIkkuna();
        // Writing to the journal needs an open session, a loaded journal window, and a journal
        // that is open and whose table is not locked. If one of these fails, the double click does
        // nothing.
        if (!istunto || !k || !istunto->PvkAuki() || istunto->OnLukittu(istunto->PvkTaulu()) || gPvkAuki != -1) return;
        // The text is taken before the focus leaves this grid. In the journal the column is then
        // made current before its text is set, and the text goes to the row where the journal's
        // cursor already stands.
        const QString teksti = gridLuntit->Columns(0).Text();
        k->gridPaivakirja->setFocus();
        k->gridPaivakirja->SetCol(kSelite1);
        k->gridPaivakirja->Columns(kSelite1).SetText(teksti);
        k->gridPaivakirja->SetCol(kSelite1 + 1);
    });
    Paivita();
    resize(300, 300);
}

// The grid is detached for the same reason as in the macro window: the record set goes before the
// child widgets do.
formKirjausluntit::~formKirjausluntit() { gridLuntit->AsetaTietue(nullptr); }

// Works as the macro window's Paivita, with the same order of detaching, replacing and attaching.
// Column 0 gets a default width of 4000, which saved widths in levlunt.oma override.
void formKirjausluntit::Paivita()
{
    Suojaa(1227, QString(), QStringLiteral("Form_Resize"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        Tietokanta& db = istunto->db();
        if (!db.OnkoTaulu(QStringLiteral("Kirjausluntit"))) return;
        AlustaKirjausluntit(db);
        gridLuntit->AsetaTietue(nullptr);
        data_ = std::make_unique<Tietue>(db, QStringLiteral("Kirjausluntit"));
        gridLuntit->SetAllowAddNew(true);
        gridLuntit->SetAllowDelete(true);
        gridLuntit->SetAllowUpdate(true);
        gridLuntit->AsetaTietue(data_.get());
        gridLuntit->Columns(0).SetWidth(4000);
        AsetaRuudukkojenUlkoasu(this);
        const QString leveydet = gJuurenPolku + QStringLiteral("levlunt.oma");
        if (QFileInfo::exists(leveydet)) se_LueGridLeveydet(this, leveydet);
    });
}

// Shows what is being dragged: "Vuokra" gives the title "Lunttilista [Vuokra]". An empty text
// restores the plain title, so each drag has to end with such a call.
void formKirjausluntit::AsetaRaahattava(const QString& teksti)
{
    lblDrag->setText(teksti);
    setWindowTitle(teksti.isEmpty() ? otsikko_ : otsikko_ + QStringLiteral(" [") + teksti + QStringLiteral("]"));
}

void formKirjausluntit::closeEvent(QCloseEvent* e)
{
    // The journal reads these rows through the window: the user's close
    // (the close box, also from the icon) only minimises it; the work phase
    // unloads it.
    e->ignore();
    AsetaIkkunanTila(this, vbMinimized);
}

bool formKirjausluntit::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && m->modifiers() == Qt::ShiftModifier) {
            // Tells that plain text is dragged, not a macro key. It must be set at each drag, as
            // the macro window leaves the flag at -1.
            gMakroRaahataan = 0;
            const QModelIndex i = gridLuntit->indexAt(m->position().toPoint());
            if (i.isValid()) gridLuntit->SiirryRiville(i.row(), i.column());
            // Any column can be dragged here, so the text comes from the pressed cell. A press
            // outside the cells falls back to column 0 of the current row.
            const QString teksti = gridLuntit->Columns(i.isValid() ? i.column() : 0).Text();
            gRaahattuTeksti = teksti;
            AsetaRaahattava(teksti);
            AloitaRaahaus(gridLuntit, teksti);
            // The title is restored as soon as AloitaRaahaus returns.
            AsetaRaahattava(QString());
            return true;
        }
    }
    return Tyoikkuna::eventFilter(o, e);
}

// ---------------------------------------------------------------- registration

void RekisteroiKirjaustyokalut()
{
    // The journal grid's Shift+Ctrl keys and F2–F12: "shift+ctrl+A".
    AsetaToiminto(QStringLiteral("AjaKirjausmakroNappaimella"), [](const QString& kutsu) {
        // A text that KutsuKelpaa does not accept stops here; an accepted one is reduced to its
        // last character, "shift+ctrl+A" to A. The journal window is neither activated nor
        // focused, unlike in ajaMakro.
        if (!KutsuKelpaa(kutsu)) return;
        if (formKirjaus* k = kirjausIkkuna()) k->AjaMakro(kutsu.back());
    });
    AsetaToiminto(QStringLiteral("formKirjausmakrot"), [](const QString&) {
        // Raises a window that is already loaded and does not create one. The state is set to
        // normal first, because closing the window has merely minimised it.
        if (auto* w = dynamic_cast<formKirjausmakrot*>(LadattuIkkuna(QStringLiteral("formKirjausmakrot")))) {
            AsetaIkkunanTila(w, vbNormal);
            w->activateWindow();
        }
    });
}
