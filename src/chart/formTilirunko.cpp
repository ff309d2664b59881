/*
 * Edits a financial statement frame in a grid and connects that window to the rest of the program.
 * RunkoGrid supplies the keyboard movement and can commit a cell edit that is still open.
 * TilirunkoIkkuna binds the grid to a Tilirunko and handles opening, saving, printing and editing,
 * with malli_ choosing between the functions with and without the suffix 2. formTilirunko is the
 * non-model variant: it works on KaudenTilirunko() and adds the phase, company, window and help
 * menus. The global gTyovaihe decides what continuing, quitting and closing do. Code that saves,
 * prints or leaves first commits the open cell edit and, before the frame is replaced or left,
 * asks KysyTallennus, whose false stops the command.
 */
#include "chart/formTilirunko.h"

#include "chart/dostilikartta.h"
#include "chart/formTilikartta.h"
#include "chart/ristiintarkistus.h"
#include "chart/runkotiedosto.h"
#include "chart/runkotulosteet.h"
#include "chart/tilirunko.h"
#include "chart/tilirunkokaanto.h"
#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "company/formOmatTiedot.h"
#include "company/ulkoasu.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "output/fontit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The object name is set together with the title, so an entry can be identified even after its
// visible text has been translated.
QAction* kohta(QMenu* m, const QString& nimi, const QString& otsikko)
{
    QAction* a = m->addAction(otsikko);
    a->setObjectName(nimi);
    return a;
}

// Climbs from the direct parent upwards, so w itself is not tested. Null means the window is not
// inside an MDI area, and the callers then do nothing.
QMdiArea* mdiAlue(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* alue = qobject_cast<QMdiArea*>(p)) return alue;
    return nullptr;
}

// Kept untranslated, because KysyTallennus passes its lead line through KielelleRuu itself. Shared
// by quitting and by the change of phase.
const QString kPoistutaan = QStringLiteral("Poistutaan.");
}  // namespace

// ---- RunkoGrid ----

RunkoGrid::RunkoGrid(QWidget* parent) : QTableView(parent)
{
    // The view's own Tab movement is off because keyPressEvent moves the cursor by its own rules,
    // which stop at the first and last cell.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in the current cell starts an edit at once, so after a move the user can go on typing
    // without a double click.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Enter ends a cell edit like Tab: the next cell is edited.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint vihje) {
                // Qt's standard delegate gives this hint for Enter, while Tab gives one that the
                // view handles itself. The move is queued so that the view finishes closing the
                // editor before the current cell changes.
                if (vihje == QAbstractItemDelegate::SubmitModelCache)
                    QMetaObject::invokeMethod(
                        this, [this] { setCurrentIndex(moveCursor(MoveNext, Qt::NoModifier)); }, Qt::QueuedConnection);
            });
}

// Commits the text of an open cell editor to the model and closes the editor. Commands call this
// first, since otherwise the frame would still hold the old value of the cell while it is being
// saved, printed or checked.
void RunkoGrid::TallennaKesken()
{
    if (state() != EditingState) return;
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) {
            // The order matters: the value has to reach the model while the editor still exists.
            // NoHint keeps the cursor in its cell, so the command that follows acts on the row the
            // user was editing.
            commitData(e);
            closeEditor(e, QAbstractItemDelegate::NoHint);
        }
}

bool RunkoGrid::event(QEvent* e)
{
    // Tab moves between cells here, not to the next control.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Passed on directly, because QWidget's event handling would otherwise take Tab as a
            // change of focus. Returning true keeps the focus in the grid even when the cursor is
            // at the last cell and cannot move.
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

// Tab and Enter go forward through the cells row by row, and Shift+Tab goes back. With four
// columns, Tab at row 2, column 3 leads to row 3, column 0, and Shift+Tab leads from there back to
// row 2, column 3. Shift+Enter and other keys keep the view's normal handling.
void RunkoGrid::keyPressEvent(QKeyEvent* e)
{
    const bool vaihto = e->modifiers() & Qt::ShiftModifier;
    const QModelIndex nyt = currentIndex();
    if (model() && nyt.isValid()) {
        const int rivi = nyt.row(), sarake = nyt.column(), viimeinen = model()->columnCount() - 1;
        if ((e->key() == Qt::Key_Tab && !vaihto) || ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !vaihto)) {
            if (sarake < viimeinen)
                setCurrentIndex(model()->index(rivi, sarake + 1));
            else if (rivi + 1 < model()->rowCount())
                setCurrentIndex(model()->index(rivi + 1, 0));
            // Accepted even when there was no cell left to move to, so that at the very end the
            // key does not travel on to the parent window.
            e->accept();
            return;
        }
        // Shift+Tab normally arrives as Key_Backtab; the second condition covers the case where it
        // comes as Tab with the Shift modifier.
        if (e->key() == Qt::Key_Backtab || (e->key() == Qt::Key_Tab && vaihto)) {
            if (sarake > 0)
                setCurrentIndex(model()->index(rivi, sarake - 1));
            else if (rivi > 0)
                setCurrentIndex(model()->index(rivi - 1, viimeinen));
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void RunkoGrid::focusInEvent(QFocusEvent* e)
{
    // The base class handles the focus first, so the receiver of the signal, gridFokus, works on a
    // grid that already has it.
    QTableView::focusInEvent(e);
    emit fokusSaatu();
}

// ---- TilirunkoIkkuna ----

TilirunkoIkkuna::TilirunkoIkkuna(Tilirunko& runko, bool malli, QWidget* parent)
    : Tyoikkuna(parent), runko_(runko), malli_(malli)
{
    setWindowTitle(QStringLiteral("Tilinpäätösrungon muokkaus"));
    lablTilirunko = new QLabel(QStringLiteral("Tilinpäätösrunko"), this);
    lablTilirunko->setObjectName(QStringLiteral("lablTilirunko"));
    lablTiedostonNimi = new QLabel(runko.Nimi(), this);
    lablTiedostonNimi->setObjectName(QStringLiteral("lablTiedostonNimi"));
    gridTilirunko = new RunkoGrid(this);
    gridTilirunko->setObjectName(QStringLiteral("gridTilirunko"));
    // The frame is the grid's model and is held only by reference: neither the window nor the view
    // owns it, so it has to outlive the window.
    gridTilirunko->setModel(&runko);
    gridTilirunko->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) gridTilirunko->setColumnWidth(c, 120);
    connect(&runko, &Tilirunko::nimiMuuttui, lablTiedostonNimi, &QLabel::setText);
    connect(gridTilirunko, &RunkoGrid::fokusSaatu, this, &TilirunkoIkkuna::gridFokus);
    // Gives the frame a way to have the open cell edit committed without knowing the grid. The
    // function holds a plain pointer to the grid, which is why the destructor must take it away.
    runko.AsetaKeskenTallentaja([g = gridTilirunko] { g->TallennaKesken(); });
}

TilirunkoIkkuna::~TilirunkoIkkuna()
{
    // The grid is a child widget and still exists here, as Qt deletes the children only after this
    // body. The last edit therefore reaches the frame before the callback is removed, and the
    // frame is not left with a pointer to a deleted grid.
    gridTilirunko->TallennaKesken();
    runko_.AsetaKeskenTallentaja(nullptr);
}

// Builds the menus and the layout that the window variants have in common. The derived class calls
// it from its constructor, adds its own quit entry to menuTiedosto_ afterwards, and finds the top
// row as the first item of the layout.
void TilirunkoIkkuna::rakennaTiedostoJaMuokkaa(bool lopetus)
{
    QMenuBar* mb = Valikkorivi();
    QMenu* t = menuTiedosto_ = mb->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("menuTiedosto"));
    connect(kohta(t, QStringLiteral("menuTiedostoAvaa"), QStringLiteral("&Avaa...")), &QAction::triggered, this,
            &TilirunkoIkkuna::menuTiedostoAvaa_Click);
    connect(kohta(t, QStringLiteral("menuTiedostoTallenna"), QStringLiteral("&Tallenna")), &QAction::triggered, this,
            &TilirunkoIkkuna::menuTiedostoTallenna_Click);
    connect(kohta(t, QStringLiteral("menuTiedostoTallennaNimella"), QStringLiteral("Tallenna &nimellä...")),
            &QAction::triggered, this, &TilirunkoIkkuna::menuTiedostoTallennaNimella_Click);
    connect(kohta(t, QStringLiteral("menuTulRunko"), QStringLiteral("T&ulosta")), &QAction::triggered, this,
            &TilirunkoIkkuna::menuTulRunko_Click);
    t->addSeparator();
    // The object name is read at this moment, so the derived class must have set its own before
    // calling this method.
    SidoToimintoon(kohta(t, QStringLiteral("menuTiedostoKirjoitin"), QStringLiteral("Aseta &kirjoitin...")),
                   QStringLiteral("NaytaKirjoitinasetukset"), objectName());
    QMenu* fontti = t->addMenu(QStringLiteral("Aseta kir&jasintyyppi"));
    fontti->setObjectName(QStringLiteral("menuTiedostoFontti"));
    connect(kohta(fontti, QStringLiteral("menuTiedostoFonttiOtsikko"), QStringLiteral("&Otsikko...")), &QAction::triggered,
            [] { FonttiKysyOtsikko(); });
    connect(kohta(fontti, QStringLiteral("menuTiedostoFonttiPikku"), QStringLiteral("&Pikkuteksti...")),
            &QAction::triggered, [] { FonttiKysyPikku(); });
    t->addSeparator();
    Q_UNUSED(lopetus);

    QMenu* m = mb->addMenu(QStringLiteral("&Muokkaa"));
    m->setObjectName(QStringLiteral("menuMuokkaa"));
    connect(kohta(m, QStringLiteral("menuMuokkaaLisaa"), QStringLiteral("&Lisää eteen")), &QAction::triggered, this,
            &TilirunkoIkkuna::menuMuokkaaLisaa_Click);
    connect(kohta(m, QStringLiteral("menuMuokkaaPoista"), QStringLiteral("&Poista")), &QAction::triggered, this,
            &TilirunkoIkkuna::menuMuokkaaPoista_Click);
    m->addSeparator();
    connect(kohta(m, QStringLiteral("mnuMuokkaaKopioi"), QStringLiteral("&Kopioi leikepöydälle")), &QAction::triggered,
            this, &TilirunkoIkkuna::mnuMuokkaaKopioi_Click);
    connect(kohta(m, QStringLiteral("mnuMuokkaaLiita"), QStringLiteral("Liit&ä leikepöydältä")), &QAction::triggered, this,
            &TilirunkoIkkuna::mnuMuokkaaLiita_Click);
    connect(kohta(m, QStringLiteral("mnuMuokkaaTyhjenna"), QStringLiteral("Tyhjennä tilinpäätösrunko...")),
            &QAction::triggered, this, &TilirunkoIkkuna::mnuMuokkaaTyhjenna_Click);
    m->addSeparator();
    connect(kohta(m, QStringLiteral("menuMuokkaaRistiintarkistus"), QStringLiteral("&Tarkista kartta ja runko")),
            &QAction::triggered, this, &TilirunkoIkkuna::menuMuokkaaRistiintarkistus_Click);
    menuMuokkaaLihavointi = kohta(m, QStringLiteral("menuMuokkaaLihavointi"), QStringLiteral("L&ihavoi teksti"));
    connect(menuMuokkaaLihavointi, &QAction::triggered, this, &TilirunkoIkkuna::menuMuokkaaLihavointi_Click);

    auto* ylarivi = new QHBoxLayout;
    ylarivi->addWidget(lablTilirunko);
    ylarivi->addWidget(lablTiedostonNimi, 1);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ylarivi);
    asettelu->addWidget(gridTilirunko, 1);
}

// Common path of both save commands and of the save question. The return value tells whether
// saving succeeded, and KysyTallennus hands it on to decide whether the frame may be left.
bool TilirunkoIkkuna::tallenna(QString polku)
{
    gridTilirunko->TallennaKesken();
    return malli_ ? TallennaTilirunko2(polku) : TallennaTilirunko(polku);
}

// Returns true when the caller may go on: nothing has changed, the user answered No, or Yes was
// answered and the save succeeded. Cancel and a failed save both give false, so a frame that could
// not be written is not discarded.
bool TilirunkoIkkuna::KysyTallennus(const QString& toimenpide)
{
    if (!runko_.Muutettu()) return true;
    if (gAanimerkki) QApplication::beep();
    const int v = MsgBox(KielelleRuu(toimenpide) + QLatin1Char('\n') +
                             KielelleRuu(QStringLiteral("Tallennetaanko muutokset tiedostoon")) + QLatin1Char('\n') +
                             runko_.Nimi(),
                         vbYesNoCancel + vbExclamation);
    if (v == vbCancel) return false;
    if (v == vbYes) return tallenna(runko_.Nimi());
    return true;
}

void TilirunkoIkkuna::menuTiedostoAvaa_Click()
{
    // Committed before the question, so that a change still being typed can count as a change of
    // the frame.
    gridTilirunko->TallennaKesken();
    if (!KysyTallennus(QStringLiteral("Avataan tilirunko."))) return;
    malli_ ? AvaaTilirunko2() : AvaaTilirunko();
    gridTilirunko->setCurrentIndex(runko_.index(0, 0));
}

void TilirunkoIkkuna::menuTiedostoTallenna_Click() { tallenna(runko_.Nimi()); }
void TilirunkoIkkuna::menuTiedostoTallennaNimella_Click() { tallenna(QString()); }

void TilirunkoIkkuna::menuTulRunko_Click()
{
    gridTilirunko->TallennaKesken();
    malli_ ? TulostaTilirunkoPaperille2() : TulostaTilirunkoPaperille();
}

void TilirunkoIkkuna::menuMuokkaaLisaa_Click()
{
    Suojaa(472, QString(), QStringLiteral("menuMuokkaaLisaa_Click"), [&] {
        gridTilirunko->TallennaKesken();
        const QModelIndex nyt = gridTilirunko->currentIndex();
        // Without a current cell the insert goes to the top, row 0.
        const int rivi = nyt.isValid() ? nyt.row() : 0;
        runko_.LisaaEteen(rivi);
        // The cursor is set again to the same row number, so with row 5 current it stands on row 5
        // after the insert as well, in the same column.
        gridTilirunko->setCurrentIndex(runko_.index(rivi, nyt.isValid() ? nyt.column() : 0));
    });
}

void TilirunkoIkkuna::menuMuokkaaPoista_Click()
{
    Suojaa(473, QString(), QStringLiteral("menuMuokkaaPoista_Click"), [&] {
        gridTilirunko->TallennaKesken();
        const QModelIndex nyt = gridTilirunko->currentIndex();
        if (!nyt.isValid()) return;
        runko_.Poista(nyt.row());
        // After the last row is deleted its number no longer exists, so the row is limited to the
        // new last one: with nine rows left after deleting row 9, qMin(9, 8) gives 8. An emptied
        // frame gets no cursor.
        if (runko_.Riveja() > 0)
            gridTilirunko->setCurrentIndex(runko_.index(qMin(nyt.row(), runko_.Riveja() - 1), nyt.column()));
    });
}

void TilirunkoIkkuna::mnuMuokkaaKopioi_Click()
{
    Suojaa(474, QString(), QStringLiteral("mnuMuokkaaKopioi_Click"), [&] {
        gridTilirunko->TallennaKesken();
        // The whole frame is turned into text, whatever cell is current.
        AsetaLeikepoytaTeksti(RunkoLeiketekstiksi(runko_));
    });
}

void TilirunkoIkkuna::mnuMuokkaaLiita_Click()
{
    Suojaa(475, QString(), QStringLiteral("mnuMuokkaaLiita_Click"), [&] {
        gridTilirunko->TallennaKesken();
        LiitaRunkoonLeikepoydalta(runko_, LeikepoytaTeksti());
        gridTilirunko->setCurrentIndex(runko_.index(0, 0));
    });
}

void TilirunkoIkkuna::mnuMuokkaaTyhjenna_Click()
{
    Suojaa(476, QString(), QStringLiteral("mnuMuokkaaTyhjenna_Click"), [&] {
        gridTilirunko->TallennaKesken();
        // The second button, No, is the default, so a stray Enter does not empty the frame.
        if (MsgBox(KielelleRuu(QStringLiteral("Tyhjennetäänkö tilinpäätösrunko?")),
                   vbYesNo + vbCritical + vbDefaultButton2, KielelleRuu(QStringLiteral("TILIRUNGON TYHJENTÄMINEN"))) != vbYes)
            return;
        runko_.Tyhjenna();
        gridTilirunko->setCurrentIndex(runko_.index(0, 0));
    });
}

void TilirunkoIkkuna::menuMuokkaaRistiintarkistus_Click()
{
    gridTilirunko->TallennaKesken();
    malli_ ? RistiintarkistaKarttaJaRunko2() : RistiintarkistaKarttaJaRunko();
}

void TilirunkoIkkuna::menuMuokkaaLihavointi_Click()
{
    // The menu text itself holds the state: if it offers bolding, the font is now normal. Both
    // sides go through KielelleRuu, so the comparison needs the entry to carry exactly the
    // translated text. The new text always names the opposite action.
    const bool lihavaksi = menuMuokkaaLihavointi->text() == KielelleRuu(QStringLiteral("L&ihavoi teksti"));
    menuMuokkaaLihavointi->setText(lihavaksi ? KielelleRuu(QStringLiteral("Poista l&ihavointi"))
                                             : KielelleRuu(QStringLiteral("L&ihavoi teksti")));
    QFont f = gridTilirunko->font();
    f.setBold(lihavaksi);
    gridTilirunko->setFont(f);
}

void TilirunkoIkkuna::gridFokus()
{
    // A statement on screen may have expanded the frame rows by account:
    // the rows are read again from the frame's file.
    if (malli_ || gNaytetynRungonNimi.isEmpty()) return;
    // The name is needed for the reading and is cleared only afterwards. Once it is empty, later
    // focus changes return at once and do not read the file again.
    PalautaLyhytRunko(gNaytetynRungonNimi);
    Unload(QStringLiteral("formTGtuloste"));
    gNaytetynRungonNimi.clear();
    gridTilirunko->viewport()->update();
}

// ---- formTilirunko ----

formTilirunko::formTilirunko(QWidget* parent) : TilirunkoIkkuna(KaudenTilirunko(), false, parent)
{
    // Set before the menus are built, because rakennaTiedostoJaMuokkaa passes objectName() on with
    // the printer entry.
    setObjectName(QStringLiteral("formTilirunko"));
    cmndJatka = new QPushButton(QStringLiteral("Jatka!"), this);
    cmndJatka->setObjectName(QStringLiteral("cmndJatka"));
    // Hidden, like the menu entry of the same purpose, until AsetaJatkotila turns them on.
    cmndJatka->setVisible(false);
    rakennaTiedostoJaMuokkaa(true);
    // Item 0 is the row of labels that rakennaTiedostoJaMuokkaa added first; changing the order
    // there would put the button elsewhere or leave it out.
    if (auto* ylarivi = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout())) ylarivi->addWidget(cmndJatka);
    connect(kohta(menuTiedosto_, QStringLiteral("menuTiedostoLopeta"), QStringLiteral("&Lopeta")), &QAction::triggered,
            this, &formTilirunko::menuTiedostoLopeta_Click);

    QMenuBar* mb = Valikkorivi();
    menuJatka = mb->addAction(QStringLiteral("&Jatka!"));
    menuJatka->setObjectName(QStringLiteral("menuJatka"));
    menuJatka->setVisible(false);
    connect(menuJatka, &QAction::triggered, this, &formTilirunko::menuJatka_Click);
    connect(cmndJatka, &QPushButton::clicked, this, &formTilirunko::menuJatka_Click);

    menuTyovaihe = mb->addMenu(QStringLiteral("Työ&vaihe"));
    menuTyovaihe->setObjectName(QStringLiteral("menuTyovaihe"));
    const std::pair<const char*, const char*> vaiheet[] = {
        {"menuTyovaiheOma", "&Omien tietojen määritys"}, {"menuTyovaiheTpr", "Tilinpäätös&rungon muokkaus"},
        {"menuTyovaiheTka", "&Tilikartan muokkaus"},     {"menuTyovaiheAva", "Tämän kauden tilin&avaus"},
        {"menuTyovaihePvk", "&Päiväkirjan kirjaus"}};
    // Parallel to vaiheet: the code at index i belongs to the entry at index i, so both arrays and
    // the loop limit must be changed together.
    const char* koodit[] = {"oma", "tpr", "tka", "ava", "pvk"};
    for (int i = 0; i < 5; ++i) {
        // The object names are plain ASCII, but the titles contain letters such as ä and are
        // therefore read as UTF-8.
        QAction* a = kohta(menuTyovaihe, QString::fromLatin1(vaiheet[i].first), QString::fromUtf8(vaiheet[i].second));
        // The first entry, "oma", is not checkable; the other four are.
        a->setCheckable(i > 0);
        SidoKaytettavyys(a, QStringLiteral("VaihdaTyovaihe"));
        const QString koodi = QString::fromLatin1(koodit[i]);
        // The code is captured by value, since the local variable is gone when the entry is
        // chosen.
        connect(a, &QAction::triggered, this, [this, koodi] { Tyovaihe(koodi); });
        if (i == 0) {
            QAction* perus = kohta(menuTyovaihe, QStringLiteral("mnuYrityksenPerustiedot"), QStringLiteral("&Yrityksen perustiedot"));
            SidoToimintoon(perus, QStringLiteral("frmYrityksenPerustiedot"));
        }
    }

    QMenu* yritys = mb->addMenu(QStringLiteral("&Yritys"));
    yritys->setObjectName(QStringLiteral("menuYritys"));
    QAction* kausi = kohta(yritys, QStringLiteral("menuYritysVaihdaTilikausi"), QStringLiteral("Vaihda &tilikausi"));
    SidoKaytettavyys(kausi, QStringLiteral("VaihdaTilikausi"));
    connect(kausi, &QAction::triggered, this, &formTilirunko::menuYritysVaihdaTilikausi_Click);
    QAction* yr = kohta(yritys, QStringLiteral("menuYritysVaihda"), QStringLiteral("Vaihda &yritys"));
    SidoKaytettavyys(yr, QStringLiteral("PalaaYritysluetteloon"));
    connect(yr, &QAction::triggered, this, &formTilirunko::menuYritysVaihda_Click);
    QAction* erotin = yritys->addSeparator();
    erotin->setObjectName(QStringLiteral("menuYritysTaulukko"));
    erotin->setProperty("Index", 0);

    QMenu* ikkuna = mb->addMenu(QStringLiteral("&Ikkuna"));
    ikkuna->setObjectName(QStringLiteral("menuIkkuna"));
    menuIkkunaSuositus = kohta(ikkuna, QStringLiteral("menuIkkunaSuositus"), QStringLiteral("&Suositusasetelma"));
    connect(menuIkkunaSuositus, &QAction::triggered, this, [] { TkaIkkunatSuositusasetelmaan(); });
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaLimittain"), QStringLiteral("&Limittäin")), &QAction::triggered, this,
            [this] {
                // The area is looked up at the click and not in the constructor, as the window may
                // be placed in an MDI area only after it has been built.
                if (QMdiArea* a = mdiAlue(this)) a->cascadeSubWindows();
            });
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaVierekkain"), QStringLiteral("&Vierekkäin")), &QAction::triggered,
            this, [this] {
                if (QMdiArea* a = mdiAlue(this)) a->tileSubWindows();
            });
    SidoToimintoon(kohta(ikkuna, QStringLiteral("menuIkkunaJarjesta"), QStringLiteral("&Järjestä kuvakkeet")),
                   QStringLiteral("JarjestaKuvakkeet"));

    QMenu* ohje = mb->addMenu(QStringLiteral("&Ohje"));
    ohje->setObjectName(QStringLiteral("menuOhje"));
    SidoToimintoon(kohta(ohje, QStringLiteral("mnuOhjeRizaziv"), QStringLiteral("&Etätuki")),
                   QStringLiteral("sremo_KaynnistaAsenna"), QStringLiteral("1"));
    SidoToimintoon(kohta(ohje, QStringLiteral("mnuAvaaOhjekirjaNetista"), QStringLiteral("Avaa &ohjekirja")),
                   QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("3"));
    SidoToimintoon(kohta(ohje, QStringLiteral("mnuTukisivut"), QStringLiteral("Tukisivut &netissä")),
                   QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("0"));
    SidoToimintoon(kohta(ohje, QStringLiteral("mnuPaivitaOhjelmaNetista"), QStringLiteral("&Päivitä ohjelma netistä")),
                   QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("1"));
    SidoToimintoon(kohta(ohje, QStringLiteral("menuOhjeTietoja"), QStringLiteral("&Tietoja Tamlor Kirjanpidosta ...")),
                   QStringLiteral("formTietoja"));
    // Comes last because it translates the form and sets texts and focus rules on widgets and menu
    // entries that must already exist.
    Form_Load();
}

// Prepares the frame in a fixed order: 400 default rows and the unnamed name first, then
// HyppaaTilirunkoon, and the changed mark is cleared after these. The preparation thus does not
// count as the user's change and raise the save question.
void formTilirunko::Form_Load()
{
    Suojaa(469, QStringLiteral("formTilirunko"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
        if (gTyovaihe == QStringLiteral("pvk")) cmndJatka->setVisible(false);
        gRunkoRivit.Mitoita(kRunkotiedostonRivit);
        runko_.Korvaa(QList<RunkoRivi>(400));
        runko_.AsetaNimi(NimetonRunko());
        HyppaaTilirunkoon();
        runko_.AsetaMuutettu(false);
        if (gVaiheittain)
            for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
        AsetaRuudukkojenUlkoasu(this);
        // Taken from the grid's font after the appearance has been applied, because
        // menuMuokkaaLihavointi_Click reads the current state from this text.
        menuMuokkaaLihavointi->setText(gridTilirunko->font().bold() ? KielelleRuu(QStringLiteral("Poista l&ihavointi"))
                                                                    : KielelleRuu(QStringLiteral("L&ihavoi teksti")));
        gridTilirunko->setCurrentIndex(runko_.index(0, 0));
    });
}

// The continue commands and the phase menu exclude each other: while the user is led on step by
// step, a phase cannot be picked freely from the menu.
void formTilirunko::AsetaJatkotila(bool paalla)
{
    cmndJatka->setVisible(paalla);
    menuJatka->setVisible(paalla);
    menuTyovaihe->menuAction()->setVisible(!paalla);
}

// Phase "tpr" leads to formVelhoTka, but only if the frame could be saved as the default; "tka"
// leads to formVelhoTava. In other phases the command only commits the open edit.
void formTilirunko::menuJatka_Click()
{
    Suojaa(470, QString(), QStringLiteral("menuJatka_Click"), [&] {
        gridTilirunko->TallennaKesken();
        if (gTyovaihe == QStringLiteral("tpr")) {
            if (!TallennaOletustilirungoksi()) return;
            QCoreApplication::processEvents();
            SuoritaToiminto(QStringLiteral("formVelhoTka"));
        } else if (gTyovaihe == QStringLiteral("tka")) {
            SuoritaToiminto(QStringLiteral("formVelhoTava"));
        }
    });
}

void formTilirunko::menuTiedostoLopeta_Click()
{
    gridTilirunko->TallennaKesken();
    // The question comes before the backup offer and the quitting, so Cancel leaves everything as
    // it was.
    if (!KysyTallennus(kPoistutaan)) return;
    if (gTyovaihe == QStringLiteral("pvk")) SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
    SuoritaToiminto(QStringLiteral("Lopeta"));
}

// Choosing "tpr" or "tka" while already in that phase does nothing. Otherwise the save question
// comes first, and then the target either is handled inside the journal phase or goes to
// VaihdaTyovaihe. The early returns leave the whole guarded block, so a cancelled change does not
// restore window positions either.
void formTilirunko::Tyovaihe(const QString& vaihe)
{
    Suojaa(477, QString(), QStringLiteral("menuTyovaihe_Click"), [&] {
        if (vaihe == QStringLiteral("tpr")) {
            if (gTyovaihe == vaihe || !KysyTallennus(kPoistutaan)) return;
            SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), vaihe);
            return;
        }
        gridTilirunko->TallennaKesken();
        if (vaihe == QStringLiteral("tka") && gTyovaihe == vaihe) return;
        if (!KysyTallennus(kPoistutaan)) return;
        const bool pvk = gTyovaihe == QStringLiteral("pvk");
        // From the journal phase the own details are edited without leaving the phase, and
        // HyppaaTilirunkoon is run afterwards.
        if (vaihe == QStringLiteral("oma") && pvk) {
            MaaritaOmatTiedot();
            HyppaaTilirunkoon();
        } else if (vaihe == QStringLiteral("pvk") && pvk) {
            // Already in the journal phase, so only the windows are arranged. State 0 is the
            // counterpart of the 1 with which closeEvent minimises this window.
            AsetaIkkunanTila(this, 0);
            SuoritaToiminto(QStringLiteral("KirjausIkkunatTokaanSuositusasetelmaan"));
        } else {
            SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), vaihe);
        }
        // Done both when the journal phase was just entered and when it was already current; it
        // comes after the arranging above, so the restored positions are applied last.
        if (vaihe == QStringLiteral("pvk")) se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma"));
    });
}

void formTilirunko::menuYritysVaihdaTilikausi_Click()
{
    gridTilirunko->TallennaKesken();
    if (!KysyTallennus(QStringLiteral("Vaihdetaan tilikautta."))) return;
    // The backup is offered only in the journal phase, and only after the save question has been
    // passed, so a change saved there is already in its file by then.
    if (gTyovaihe == QStringLiteral("pvk")) SuoritaToiminto(QStringLiteral("TarjoaVarmuus"));
    SuoritaToiminto(QStringLiteral("VaihdaTilikausi"));
}

void formTilirunko::menuYritysVaihda_Click()
{
    gridTilirunko->TallennaKesken();
    if (!KysyTallennus(QStringLiteral("Vaihdetaan yritystä."))) return;
    if (gTyovaihe == QStringLiteral("pvk")) SuoritaToiminto(QStringLiteral("TarjoaVarmuus"));
    SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"));
}

void formTilirunko::closeEvent(QCloseEvent* e)
{
    // In the journal phase the frame stays loaded for the statements: the
    // user's close only minimises it.
    if (gTyovaihe == QStringLiteral("pvk")) {
        // Ignoring the event keeps the window and its frame alive; without it the base class would
        // go on with the close.
        e->ignore();
        AsetaIkkunanTila(this, 1);
        return;
    }
    Tyoikkuna::closeEvent(e);
}

// Publishes the frame functions under names, so that they can be started by name in the way this
// code itself uses SuoritaToiminto. Each handler takes one string; those whose function needs none
// drop it.
void RekisteroiTilirungonToiminnot()
{
    AsetaToiminto(QStringLiteral("KaannaTilirunkoTaseEnsin"), [](const QString&) { KaannaTilirunkoTaseEnsin(); });
    AsetaToiminto(QStringLiteral("RistiintarkistaKarttaJaRunko"), [](const QString&) { RistiintarkistaKarttaJaRunko(); });
    // Here the argument is passed on as the model chart, whereas the menu command calls the same
    // function without one.
    AsetaToiminto(QStringLiteral("RistiintarkistaKarttaJaRunko2"),
                  [](const QString& mallikartta) { RistiintarkistaKarttaJaRunko2(mallikartta); });
    AsetaToiminto(QStringLiteral("HyppaaTilirunkoon"), [](const QString&) { HyppaaTilirunkoon(); });
    AsetaToiminto(QStringLiteral("PalautaLyhytRunko"), [](const QString& polku) { PalautaLyhytRunko(polku); });
    // The account panels' "Tallenna DOS-tilikartaksi" saves the open period's chart.
    AsetaToiminto(QStringLiteral("TallennaDOStilikartaksi"), [](const QString&) {
        // Without an open session there is no chart to save, and the action does nothing.
        if (Kirjanpitoistunto* istunto = AvoinIstunto()) TallennaDOStilikartaksi(*istunto);
    });
}
