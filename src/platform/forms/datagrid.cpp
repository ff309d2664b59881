/*
 * Shows the records of a Tietue in an editable table and keeps its own cursor, separate from the
 * view's current index. Keys and mouse presses go through KasitteleNappain and mousePressEvent to
 * Siirry, which ends the cell edit, writes a changed row and only then lets AsetaNykyinen move.
 * Text travels in stages: from the line edit to the row's pending values in PaataSolunMuokkaus,
 * and from there to the recordset in KirjoitaRivi. The state shared by the grid, its columns and
 * its editor lives in Tila, and the model reads parts of it through pointers. SijoitaTietue makes
 * the recordset follow the cursor, while SeuraaTietuetta makes the cursor follow the recordset.
 * Flags in Tila tell the grid's own view changes from the user's.
 */
#include "platform/forms/datagrid.h"

#include <optional>

#include "platform/forms/komentonappaimet.h"
#include "platform/forms/vuorovaikutus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {
// The record selectors: a column of fixed width. Its size is not measured
// from the rows' labels, which would walk the rows' texts and fonts each
// time rows are added or relabelled.
class RivinValitsimet : public QHeaderView {
public:
    explicit RivinValitsimet(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        // A header made by hand starts out unclickable, unlike the ones QTableView makes itself;
        // without this sectionClicked would not fire and rows could not be selected.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    // The minimum width is the one the grid's constructor sets with setFixedWidth, so no row has
    // to be looked at to answer.
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

// The column captions: their height is measured again only when a caption,
// the font or the number of columns changed, not on every layout.
class SarakeOtsikot : public QHeaderView {
public:
    explicit SarakeOtsikot(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    void setModel(QAbstractItemModel* malli) override
    {
        QHeaderView::setModel(malli);
        if (malli)
            connect(malli, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
                // Only caption changes count; relabelled rows arrive as vertical changes and leave
                // the measured height valid.
                if (o == Qt::Horizontal) kelpaa_ = false;
            });
        // A new model may have as many columns as the old one, so the count test in sizeHint()
        // alone would not notice the change.
        kelpaa_ = false;
    }
    QSize sizeHint() const override
    {
        // Measures through the base class only when something it depends on differs. Going from 5
        // to 6 columns measures again, while dragging a column wider returns the stored size.
        if (!kelpaa_ || fontti_ != font() || maara_ != count()) {
            koko_ = QHeaderView::sizeHint();
            fontti_ = font();
            maara_ = count();
            kelpaa_ = true;
        }
        return koko_;
    }

private:
    // The cache is mutable because sizeHint() is const yet has to refill it.
    mutable QSize koko_;
    mutable QFont fontti_;
    mutable int maara_ = -1;
    mutable bool kelpaa_ = false;
};
}  // namespace

// The cell editor: one line edit over the current cell, shown while a cell
// is being edited. Its keys go through the grid's key events first.
class DataGridEditori : public QLineEdit {
public:
    // The parent and the grid are given separately: the parent decides where the editor is drawn,
    // grid_ is where its keys are sent.
    DataGridEditori(DataGrid* grid, QWidget* parent) : QLineEdit(parent), grid_(grid)
    {
        setFrame(false);
        setObjectName(QStringLiteral("gridEditori"));
    }
    // Hands a key straight to the line edit. The grid uses it for a key it has already processed
    // itself; going through keyPressEvent instead would run KasitteleNappain a second time and
    // emit KeyDown twice for one press.
    void Perus(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

protected:
    bool event(QEvent* e) override
    {
        // A key that a command of the window is bound to (the journal's
        // Ctrl+Ins and Shift+Ins) is the command's: the line edit would
        // claim it as its own copy or paste and keep the command from
        // running. The command ends the edit itself, as it does when the
        // cell is only selected.
        if (e->type() == QEvent::ShortcutOverride && KomennonNappain(static_cast<QKeyEvent*>(e))) {
            // Qt reads the accepted flag of this event: left ignored, the key goes on to shortcut
            // matching. Returning here keeps QLineEdit::event from accepting it.
            e->ignore();
            return true;
        }
        // Tab and Shift+Tab belong to the grid, not to the focus chain.
        if (e->type() == QEvent::KeyPress) {
            // QWidget::event would turn Tab into a focus change before the key handler saw it, so
            // the key is passed to keyPressEvent by hand.
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                keyPressEvent(k);
                return true;
            }
        }
        return QLineEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // The grid is told first so that its KeyUp fires also while the focus is in the editor.
        grid_->KasitteleNappainYlos(e);
        QLineEdit::keyReleaseEvent(e);
    }

private:
    // Tells whether an enabled action below the grid's window has this key combination among its
    // shortcuts. The actions are searched on each call, so one added or disabled later is taken
    // into account.
    bool KomennonNappain(const QKeyEvent* k) const
    {
        // A key without modifiers is left to the editor even if an action is bound to it. The
        // keypad flag only tells where the key sits, so it does not count as a modifier.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) return false;
        // Shift+A carries the text "A" and counts as typing; Ctrl+Ins carries no printable text
        // and goes on to the comparison.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) return false;  // a typed character
        const QKeySequence nappain(k->keyCombination());
        QWidget* ikkuna = grid_->window();
        for (const QAction* a : ikkuna->findChildren<QAction*>())
            if (a->isEnabled() && a->shortcuts().contains(nappain)) return true;
        return false;
    }

    DataGrid* grid_;
};

// The grid's whole changing state. The row index counts the model's rows: -1 means no current row,
// and an index equal to the record count means the new row, whose bookmark is null.
struct DataGrid::Tila {
    explicit Tila(DataGrid* grid) : valinnat(grid) {}

    DataGridMalli* malli = nullptr;
    // Borrowed: the grid does not delete it, so whoever binds it has to keep it alive until
    // another recordset or null is bound.
    Tietue* rs = nullptr;
    std::vector<std::unique_ptr<DataGridSarake>> sarakkeet;
    bool automaattiset = false;  // the columns were made from the fields
    bool sallitaanLisays = true, sallitaanPaivitys = true, sallitaanPoisto = true;

    // The current cell and its row.
    int rivi = -1, sarake = 0;
    // Identifies the current record when rows are read again and its index shifts. Null on the new
    // row and when there is no current row.
    QVariant kirjanmerkki;
    // The row's changes not yet written, by column.
    QMap<int, QVariant> odottavat;
    // Kept apart from the pending values because SetDataChanged(true) can mark a row for writing
    // without any cell having been changed.
    bool muuttunut = false;      // a cell of the row was changed
    bool lisaysAlkanut = false;  // BeforeInsert passed on the new row
    // Field values the new row starts from, by field position: given by the
    // window (AsetaLisaysrivinArvo, or a new record of its own handed over by
    // Refresh). They belong to the new row, not to the cursor: they wait
    // there while the cursor is elsewhere and after what was keyed on the row
    // was cancelled, and go when the row is written or the grid is bound again.
    QMap<int, QVariant> lisaysOletukset;

    DataGridEditori* editori = nullptr;
    bool muokataan = false;
    // The text the editor opened with; an edit whose text still equals it closes without
    // BeforeColUpdate.
    QString alkuteksti;
    // What the cell held before the edit, handed to BeforeColUpdate.
    QVariant vanhaArvo;
    // Program code put text into the open editor. The edit then counts as changed even when that
    // text equals the starting text.
    bool tekstiAsetettu = false;
    // The open edit's text that BeforeColUpdate refused last (none: not refused).
    std::optional<QString> hylattyTeksti;
    // Where the next edit puts the caret; -1 length = to the end of the text.
    int selAlku = 0, selPituus = -1;

    DataGridValinnat valinnat;
    QToolButton* nappi = nullptr;

    bool ohjattu = false;          // the grid itself sets the view's current index
    bool leveysAsetetaan = false;  // the grid itself sizes or hides a column
    // Stops a write from starting inside a write, and keeps PeruRivinMuokkaus and OtaLisaysHaltuun
    // from cancelling the recordset edit the write has open.
    bool kirjoitetaan = false;     // a row write is in progress
    std::function<Kirjanmerkki(Tietue&, bool)> kirjoittaja;  // the window's own row write
    std::function<void(Kirjanmerkki)> poistaja;               // the window's own row delete
    // One repaint is already queued, so further selection changes need not queue another.
    bool nakymaAjastettu = false;
    // Set by a press in the grid and cleared by the release, so a release whose press went
    // elsewhere raises no MouseUp or Click.
    bool painettuRuudukossa = false;
    bool soluNakyviinNaytettaessa = false;  // the current cell is scrolled to when the grid is shown
};

// Offers the key to the grid first; what the grid does not take edits the text.
void DataGridEditori::keyPressEvent(QKeyEvent* e)
{
    if (grid_->KasitteleNappain(e, true)) {
        e->accept();
        return;
    }
    // Tested after the grid has run, because a key handler may have closed the edit meanwhile; the
    // key must not then change a hidden editor's text.
    if (grid_->t_->muokataan) QLineEdit::keyPressEvent(e);
    else e->ignore();
}

// ---------------------------------------------------------------- columns

void DataGridSarake::SetCaption(const QString& otsikko)
{
    // The model works from the column descriptions handed to it, so this setter and the others
    // below take effect in the view only through SarakeMuuttui, which passes on a fresh Kuvaus().
    otsikko_ = otsikko;
    grid_->SarakeMuuttui(indeksi_);
}

void DataGridSarake::SetWidth(double twipit)
{
    // A negative width becomes 0 instead of reaching the header.
    leveys_ = std::max(0.0, twipit);
    grid_->SarakeMuuttui(indeksi_);
}

void DataGridSarake::SetVisible(bool nakyva)
{
    nakyva_ = nakyva;
    grid_->SarakeMuuttui(indeksi_);
}

void DataGridSarake::SetAlignment(int tasaus)
{
    tasaus_ = tasaus;
    grid_->SarakeMuuttui(indeksi_);
}

void DataGridSarake::SetNumberFormat(const QString& muoto)
{
    muoto_ = muoto;
    grid_->SarakeMuuttui(indeksi_);
}

void DataGridSarake::SetDataField(const QString& kentta)
{
    kentta_ = kentta;
    Tietue* rs = grid_->t_->rs;
    // The name is resolved to a position once, here or in SidoSarakkeet. -1 marks a column without
    // a field: KirjoitaRivi skips it, and it also stays -1 while no recordset is bound.
    kenttaIndeksi_ = rs && !kentta.isEmpty() ? rs->KentanIndeksi(kentta) : -1;
    grid_->SarakeMuuttui(indeksi_);
}

void DataGridSarake::SetButton(bool nappi)
{
    nappi_ = nappi;
    // The button is not part of the model's description; only its place in the current cell has to
    // be worked out again.
    grid_->SijoitaEditori();
}

GridSarakeKuvaus DataGridSarake::Kuvaus() const
{
    // Translates the column's settings to what the model needs. The result depends on the bound
    // recordset as well, so SidoSarakkeet builds it anew at each binding.
    GridSarakeKuvaus k;
    k.otsikko = otsikko_;
    k.kentta = kenttaIndeksi_;
    k.muoto = muoto_;
    int tasaus = tasaus_;
    // General alignment is settled by the field type: text and memo go left, other types right. A
    // column without a field or a recordset stays left.
    if (tasaus == dbgGeneral) {
        tasaus = dbgLeft;
        Tietue* rs = grid_->t_->rs;
        if (rs && kenttaIndeksi_ >= 0) {
            const auto tyyppi = rs->KentanTiedot(kenttaIndeksi_).tyyppi;
            if (tyyppi != Kenttatyyppi::Teksti && tyyppi != Kenttatyyppi::Muistio) tasaus = dbgRight;
        }
    }
    const Qt::Alignment vaaka = tasaus == dbgRight ? Qt::AlignRight : tasaus == dbgCenter ? Qt::AlignHCenter
                                                                                         : Qt::AlignLeft;
    k.tasaus = vaaka | Qt::AlignVCenter;
    return k;
}

QVariant DataGridSarake::Value() const
{
    return grid_->SolunArvo(grid_->t_->rivi, indeksi_);
}

void DataGridSarake::SetValue(const QVariant& arvo)
{
    DataGrid::Tila& t = *grid_->t_;
    // Without a current row there is nowhere to keep the value, and the call does nothing.
    if (t.rivi < 0) return;
    if (t.muokataan && t.sarake == indeksi_) {
        // The cell is open, so the value goes into the editor and takes the normal way through
        // BeforeColUpdate when the edit ends. It is written without the column's display format.
        t.editori->setText(MuotoileGridArvo(arvo, QString()));
        t.tekstiAsetettu = true;
        return;
    }
    grid_->AsetaOdottava(indeksi_, arvo);
}

QString DataGridSarake::Text() const
{
    return grid_->SolunTeksti(grid_->t_->rivi, indeksi_);
}

void DataGridSarake::SetText(const QString& teksti)
{
    DataGrid::Tila& t = *grid_->t_;
    if (t.rivi < 0) return;
    if (t.muokataan && t.sarake == indeksi_) {
        t.editori->setText(teksti);
        t.tekstiAsetettu = true;
        return;
    }
    // Stays a string while it is pending; GridTekstiArvoksi turns it into the field's type only
    // when KirjoitaRivi writes the row.
    grid_->AsetaOdottava(indeksi_, teksti);
}

QVariant DataGridSarake::CellValue(const QVariant& kirjanmerkki) const
{
    const DataGrid::Tila& t = *grid_->t_;
    // A null bookmark stands for the new row, which has a value to give only while the cursor is
    // on it.
    if (kirjanmerkki.isNull()) return t.rivi >= 0 && grid_->OllaanLisaysrivilla() ? Value() : QVariant();
    // The current row is answered by Value(), so text being typed and unwritten changes are
    // included; other rows come from the model as stored.
    if (kirjanmerkki == t.kirjanmerkki) return Value();
    const int rivi = t.malli->RiviKirjanmerkille(kirjanmerkki.toLongLong());
    return rivi < 0 ? QVariant() : t.malli->Arvo(rivi, kenttaIndeksi_);
}

QString DataGridSarake::CellText(const QVariant& kirjanmerkki) const
{
    const DataGrid::Tila& t = *grid_->t_;
    // With no current row the grid's bookmark is null too, and a null argument would match it by
    // accident. The second test lets null through only when the cursor really is on the new row.
    if (kirjanmerkki == t.kirjanmerkki && (!kirjanmerkki.isNull() || grid_->OllaanLisaysrivilla())) return Text();
    return MuotoileGridArvo(CellValue(kirjanmerkki), muoto_);
}

// ---------------------------------------------------------------- selected rows

void DataGridValinnat::Add(const QVariant& kirjanmerkki)
{
    // The new row has no bookmark and cannot be selected.
    if (kirjanmerkki.isNull()) return;
    const qint64 k = kirjanmerkki.toLongLong();
    // The list keeps the order of selection and the set answers lookups, which the model also
    // makes through its pointer. The two must change together, and a bookmark already present is
    // not added twice.
    if (joukko_.contains(k)) return;
    joukko_.insert(k);
    lista_.append(k);
    grid_->ValinnatMuuttuivat();
}

void DataGridValinnat::Remove(int i)
{
    if (i < 0 || i >= lista_.size()) return;
    // takeAt() removes from the list and returns the bookmark, so the set loses exactly the same
    // entry.
    joukko_.remove(lista_.takeAt(i));
    grid_->ValinnatMuuttuivat();
}

void DataGridValinnat::Clear()
{
    // An empty selection needs no repaint, so nothing is queued.
    if (lista_.isEmpty()) return;
    lista_.clear();
    joukko_.clear();
    grid_->ValinnatMuuttuivat();
}

bool DataGridValinnat::Contains(const QVariant& kirjanmerkki) const
{
    // The null test comes first because null converts to 0, which could be taken for a bookmark.
    return !kirjanmerkki.isNull() && joukko_.contains(kirjanmerkki.toLongLong());
}

// ---------------------------------------------------------------- the grid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), t_(std::make_unique<Tila>(this))
{
    t_->malli = new DataGridMalli(this);
    // The model gets pointers to the live set and to the new row's starting values. Their contents
    // may change at any time without telling it, but both objects have to outlive its use of them;
    // a repaint is asked for separately.
    t_->malli->AsetaValitut(&t_->valinnat.joukko_);
    t_->malli->AsetaLisaysOletukset(&t_->lisaysOletukset);
    setModel(t_->malli);
    // Qt's own selection and editing are switched off: selected rows are kept in DataGridValinnat,
    // and cells are edited in the grid's single line edit.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With scrolling by item the vertical scroll bar's value is a row number. NakyvaYlin,
    // SetFirstRow and Scroll use it as such and would go wrong with scrolling by pixel.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setSortingEnabled(false);
    setFocusPolicy(Qt::StrongFocus);

    setVerticalHeader(new RivinValitsimet(this));
    setHorizontalHeader(new SarakeOtsikot(this));
    QHeaderView* pysty = verticalHeader();
    pysty->setSectionResizeMode(QHeaderView::Fixed);
    pysty->setDefaultSectionSize(fontMetrics().height() + 6);
    // This fixed width is what the record selectors' sizeHint() returns.
    pysty->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 6);
    pysty->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* vaaka = horizontalHeader();
    vaaka->setSectionResizeMode(QHeaderView::Interactive);
    // Keeps a column's index equal to its place on the screen, which SeuraavaNakyva and the Tab
    // and arrow keys rely on.
    vaaka->setSectionsMovable(false);
    vaaka->setHighlightSections(false);
    vaaka->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A child of the viewport, so the rectangle from visualRect() can be used as its geometry
    // unchanged.
    t_->editori = new DataGridEditori(this, viewport());
    t_->editori->hide();
    // textEdited is not emitted by setText(), so values set by program code raise no Change.
    connect(t_->editori, &QLineEdit::textEdited, this, [this] { emit Change(); });

    t_->nappi = new QToolButton(viewport());
    t_->nappi->setObjectName(QStringLiteral("gridNappi"));
    t_->nappi->setText(QStringLiteral("\u2026"));
    // A click on the button must not draw the focus out of an open editor.
    t_->nappi->setFocusPolicy(Qt::NoFocus);
    t_->nappi->hide();
    connect(t_->nappi, &QToolButton::clicked, this, [this] { emit ButtonClick(t_->sarake); });

    connect(vaaka, &QHeaderView::sectionClicked, this, [this](int i) { emit HeadClick(i); });
    connect(vaaka, &QHeaderView::sectionResized, this, [this](int i, int vanha, int uusi) {
        // The header reports also the sizes the grid sets itself and columns being reset; those
        // must not reach ColResize as if the user had dragged them.
        if (t_->leveysAsetetaan || i < 0 || i >= ColumnCount()) return;
        // The handler reads the new width; a cancel puts the old one back.
        DataGridSarake& s = *t_->sarakkeet[i];
        const double vanhaLeveys = s.leveys_;
        // Stored before the signal so that a handler asking for the width gets the new one. At 96
        // dpi a drag to 100 pixels gives 1500 twips.
        s.leveys_ = PikselitTwipeiksi(uusi);
        int cancel = 0;
        emit ColResize(i, cancel);
        if (cancel) {
            s.leveys_ = vanhaLeveys;
            // Putting the width back raises sectionResized once more; the flag keeps that from
            // asking the handler again.
            QScopedValueRollback<bool> ohjaus(t_->leveysAsetetaan, true);
            horizontalHeader()->resizeSection(i, vanha);
        }
        SijoitaEditori();
    });
    connect(pysty, &QHeaderView::sectionClicked, this, [this](int rivi) {
        // A record selector: selects the row (Ctrl adds to the selection) and makes it current.
        int cancel = 0;
        emit SelChange(cancel);
        if (!cancel) {
            const QVariant k = t_->malli->Kirjanmerkki(rivi);
            const bool lisaa = QApplication::keyboardModifiers() & Qt::ControlModifier;
            // A plain click starts the selection over. On the new row, which has no bookmark, that
            // leaves nothing selected.
            if (!lisaa) t_->valinnat.Clear();
            if (!k.isNull()) {
                // With Ctrl a selected row is toggled off. Remove() takes a position in the list,
                // hence the search.
                if (lisaa && t_->valinnat.Contains(k)) t_->valinnat.Remove(t_->valinnat.lista_.indexOf(k.toLongLong()));
                else t_->valinnat.Add(k);
            }
        }
        // The cursor moves also when SelChange was cancelled; the cancel concerns only the
        // selection.
        Siirry(rivi, t_->sarake);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* vanha, QWidget* uusi) {
        // The grid's editor, button and viewport count as inside, so opening or closing a cell
        // edit raises neither GotFocus nor LostFocus.
        const auto sisalla = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        if (sisalla(vanha) && !sisalla(uusi)) {
            // Only a move to another control of the same window counts;
            // a message box or another window over it does not.
            if (!uusi || uusi->window() != window()) return;
            // Validate is asked after the focus has already gone. A cancel therefore has to bring
            // it back, to the open editor if there is one, and LostFocus is left out.
            int cancel = 0;
            emit Validate(cancel);
            if (cancel) {
                EvaaPoistuminen(this, [this] {
                    if (t_->muokataan) t_->editori->setFocus();
                    else setFocus();
                });
                return;
            }
            emit LostFocus();
        } else if (!sisalla(vanha) && sisalla(uusi)) {
            emit GotFocus();
        }
    });
}

DataGrid::~DataGrid()
{
    // The editor and the button go while the grid's state still stands.
    disconnect(qApp, nullptr, this, nullptr);
    // The set lives in Tila, which goes before the model does: the model is a child object and is
    // deleted only by the base class. The focus signal was disconnected above because deleting a
    // focused editor raises it.
    t_->malli->AsetaValitut(nullptr);
    delete t_->editori;
    // SijoitaEditori tests both pointers, so a geometry update during the teardown finds null
    // instead of a deleted widget.
    t_->editori = nullptr;
    delete t_->nappi;
    t_->nappi = nullptr;
}

bool DataGrid::LisaysriviNakyy() const
{
    // Without a recordset the setting alone decides; with one it must also be updatable.
    return t_->sallitaanLisays && (!t_->rs || t_->rs->Paivitettava());
}

int DataGrid::TwipitPikseleiksi(double twipit, Qt::Orientation suunta) const
{
    const int dpi = suunta == Qt::Horizontal ? logicalDpiX() : logicalDpiY();
    // There are 1440 twips to an inch. At 96 dpi 1500 twips are 100 pixels, and 1510 are 100.67,
    // rounded to 101.
    return qRound(twipit * dpi / 1440.0);
}

double DataGrid::PikselitTwipeiksi(int pikselit, Qt::Orientation suunta) const
{
    const int dpi = suunta == Qt::Horizontal ? logicalDpiX() : logicalDpiY();
    return pikselit * 1440.0 / dpi;
}

// ---------------------------------------------------------------- binding

void DataGrid::AsetaTietue(Tietue* rs)
{
    // Binding again drops an open edit silently: nothing is written and AfterColEdit does not
    // fire. The focus is taken before the editor is hidden, as Qt would otherwise pass it on to
    // another widget.
    if (t_->muokataan) {
        setFocus();
        t_->editori->hide();
        t_->muokataan = false;
    }
    t_->odottavat.clear();
    t_->muuttunut = false;
    t_->lisaysAlkanut = false;
    // Emptied directly instead of through Clear(), as the model is bound anew below and no
    // separate repaint is needed.
    t_->valinnat.lista_.clear();
    t_->valinnat.joukko_.clear();
    t_->lisaysOletukset.clear();
    t_->rs = rs;
    // Has to follow the clearing of the starting values above: a record begun in the new recordset
    // is collected into that same map.
    OtaLisaysHaltuun();
    // The model is detached first, so the new-row setting changes while it holds no recordset.
    t_->malli->AsetaTietue(nullptr);
    t_->malli->AsetaLisaysrivi(LisaysriviNakyy());
    t_->malli->AsetaTietue(rs);
    // Columns given by the window are kept; only missing or generated ones are made from the
    // fields.
    if (rs && (t_->sarakkeet.empty() || t_->automaattiset)) LuoAutomaattisetSarakkeet(*rs);
    // With no row to come from, AsetaNykyinen treats the next position as a new row and fires
    // Reposition even when the index happens to be the same as before.
    t_->rivi = -1;
    t_->kirjanmerkki = QVariant();
    SidoSarakkeet();
    SeuraaTietuetta();
}

Tietue* DataGrid::tietue() const
{
    return t_->rs;
}

DataGridSarake& DataGrid::LisaaSarake(const QString& otsikko, const QString& kentta, double leveysTwip)
{
    // The first column the window adds replaces all the generated ones, and its index is then 0.
    if (t_->automaattiset) {
        t_->sarakkeet.clear();
        t_->automaattiset = false;
    }
    auto s = std::unique_ptr<DataGridSarake>(new DataGridSarake(this, ColumnCount()));
    s->otsikko_ = otsikko;
    s->kentta_ = kentta;
    s->leveys_ = leveysTwip;
    t_->sarakkeet.push_back(std::move(s));
    SidoSarakkeet();
    // The column is allocated on its own, so the reference stays good when more columns are added.
    // It ends when the columns are cleared.
    return *t_->sarakkeet.back();
}

void DataGrid::PoistaSarakkeet()
{
    // The edit belongs to a column that is about to go, so it is cancelled while that column still
    // exists.
    if (t_->muokataan) PeruSolunMuokkaus();
    t_->sarakkeet.clear();
    t_->automaattiset = false;
    // Pending values are keyed by column position and would otherwise attach to whichever column
    // takes that position next.
    t_->odottavat.clear();
    SidoSarakkeet();
}

int DataGrid::ColumnCount() const
{
    return static_cast<int>(t_->sarakkeet.size());
}

DataGridSarake& DataGrid::Columns(int i)
{
    if (i < 0 || i >= ColumnCount())
        throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Saraketta %1 ei ole.").arg(i));
    return *t_->sarakkeet[i];
}

const DataGridSarake& DataGrid::Columns(int i) const
{
    return const_cast<DataGrid*>(this)->Columns(i);
}

DataGridSarake& DataGrid::Columns(const QString& nimi)
{
    // Field names are searched before captions, ignoring case. If one column is captioned "Nimi"
    // and another is bound to the field Nimi, the bound one is returned.
    for (auto& s : t_->sarakkeet)
        if (s->kentta_.compare(nimi, Qt::CaseInsensitive) == 0) return *s;
    for (auto& s : t_->sarakkeet)
        if (s->otsikko_.compare(nimi, Qt::CaseInsensitive) == 0) return *s;
    throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Saraketta %1 ei ole.").arg(nimi));
}

void DataGrid::SidoSarakkeet()
{
    // Renumbers the columns, resolves their fields against the present recordset and gives the
    // model all descriptions at once. Needed after any change in the set of columns or in the
    // recordset.
    std::vector<GridSarakeKuvaus> kuvaukset;
    for (size_t i = 0; i < t_->sarakkeet.size(); ++i) {
        DataGridSarake& s = *t_->sarakkeet[i];
        s.indeksi_ = static_cast<int>(i);
        s.kenttaIndeksi_ = t_->rs && !s.kentta_.isEmpty() ? t_->rs->KentanIndeksi(s.kentta_) : -1;
        kuvaukset.push_back(s.Kuvaus());
    }
    t_->malli->AsetaSarakkeet(std::move(kuvaukset));
    SarakkeetMuuttuivat();
    // A cursor in column 4 moves to 2 when three columns remain, and to 0 when none do.
    if (t_->sarake >= ColumnCount()) t_->sarake = std::max(0, ColumnCount() - 1);
    PaivitaMerkki();
}

void DataGrid::SarakkeetMuuttuivat()
{
    // A model reset forgets the sections' sizes; they are set again from the columns.
    QScopedValueRollback<bool> ohjaus(t_->leveysAsetetaan, true);
    for (int i = 0; i < ColumnCount(); ++i) {
        const DataGridSarake& s = *t_->sarakkeet[i];
        setColumnHidden(i, !s.nakyva_);
        // A hidden column keeps its width in leveys_ and gets it back when it is shown again.
        if (s.nakyva_) setColumnWidth(i, TwipitPikseleiksi(s.leveys_));
    }
    SijoitaEditori();
}

void DataGrid::SarakeMuuttui(int sarake)
{
    // Updates one column in place, without the full rebinding that SidoSarakkeet does.
    if (sarake < 0 || sarake >= ColumnCount()) return;
    const DataGridSarake& s = *t_->sarakkeet[sarake];
    t_->malli->PaivitaSarake(sarake, s.Kuvaus());
    {
        QScopedValueRollback<bool> ohjaus(t_->leveysAsetetaan, true);
        setColumnHidden(sarake, !s.nakyva_);
        if (s.nakyva_) setColumnWidth(sarake, TwipitPikseleiksi(s.leveys_));
    }
    SijoitaEditori();
}

void DataGrid::ValinnatMuuttuivat()
{
    // Many changes in a row share one repaint: selecting 200 rows in a loop gives a single
    // PaivitaNakyma once the event loop runs again.
    if (t_->nakymaAjastettu) return;
    t_->nakymaAjastettu = true;
    QTimer::singleShot(0, this, [this] {
        t_->nakymaAjastettu = false;
        t_->malli->PaivitaNakyma();
    });
}

// ---------------------------------------------------------------- settings

bool DataGrid::AllowAddNew() const
{
    return t_->sallitaanLisays;
}

void DataGrid::SetAllowAddNew(bool sallittu)
{
    if (sallittu == t_->sallitaanLisays) return;
    // What is being entered on the new row is given up before that row disappears; later there
    // would be no row for it to belong to.
    if (!sallittu && OllaanLisaysrivilla()) {
        if (t_->muokataan) PeruSolunMuokkaus();
        PeruRivinMuokkaus();
    }
    t_->sallitaanLisays = sallittu;
    // Has to be read before the model changes, because OllaanLisaysrivilla asks the model whether
    // the new row is there.
    const bool lisaysrivilla = OllaanLisaysrivilla();
    t_->malli->AsetaLisaysrivi(LisaysriviNakyy());
    if (!sallittu && t_->rivi >= t_->malli->rowCount()) {
        const int rivi = t_->malli->rowCount() - 1;
        // With 10 records the cursor was on row 10 and goes to row 9. Clearing the index first
        // makes AsetaNykyinen treat that as a real change of row.
        t_->rivi = -1;
        if (rivi >= 0) AsetaNykyinen(rivi, t_->sarake);
        else t_->kirjanmerkki = QVariant();
    } else if (lisaysrivilla || t_->rivi < 0) {
        // Allowing additions on an empty recordset, where there was no current row, puts the
        // cursor on the new row.
        SeuraaTietuetta();
    }
}

bool DataGrid::AllowUpdate() const
{
    return t_->sallitaanPaivitys;
}

void DataGrid::SetAllowUpdate(bool sallittu)
{
    t_->sallitaanPaivitys = sallittu;
    // Only the open cell edit is cancelled; values already pending for the row stay pending.
    if (!sallittu && t_->muokataan) PeruSolunMuokkaus();
}

bool DataGrid::AllowDelete() const
{
    return t_->sallitaanPoisto;
}

void DataGrid::SetAllowDelete(bool sallittu)
{
    t_->sallitaanPoisto = sallittu;
}

double DataGrid::RowHeight() const
{
    return PikselitTwipeiksi(verticalHeader()->defaultSectionSize(), Qt::Vertical);
}

void DataGrid::SetRowHeight(double twipit)
{
    // At least one pixel, whatever is asked for.
    verticalHeader()->setDefaultSectionSize(std::max(1, TwipitPikseleiksi(twipit, Qt::Vertical)));
    SijoitaEditori();
}

// ---------------------------------------------------------------- the current cell

int DataGrid::NakyvaYlin() const
{
    // The row under the top edge of the viewport. When no row is there, the scroll bar's value
    // serves instead, since it counts rows.
    const int r = rowAt(0);
    return r >= 0 ? r : std::max(0, verticalScrollBar()->value());
}

int DataGrid::Row() const
{
    if (t_->rivi < 0) return -1;
    // Counted from the first row on the screen: row 25 with row 20 on top gives 5. A row scrolled
    // out above gives a negative number, such as -5 with row 30 on top.
    return t_->rivi - NakyvaYlin();
}

bool DataGrid::SetRow(int rivi)
{
    return SiirryRiville(NakyvaYlin() + rivi, t_->sarake);
}

int DataGrid::Col() const
{
    return t_->sarake;
}

bool DataGrid::SetCol(int sarake)
{
    // Without a current row the column is only remembered for the next move; no event fires.
    if (t_->rivi < 0) {
        if (sarake < 0 || sarake >= ColumnCount()) return false;
        t_->sarake = sarake;
        return true;
    }
    return Siirry(t_->rivi, sarake);
}

QVariant DataGrid::Bookmark() const
{
    return t_->kirjanmerkki;
}

bool DataGrid::SetBookmark(const QVariant& kirjanmerkki)
{
    if (kirjanmerkki.isNull()) {
        if (!t_->malli->Lisaysrivi()) return false;
        // The new row comes right after the records, so its index equals their number.
        return SiirryRiville(t_->malli->Tietueita(), t_->sarake);
    }
    const int rivi = t_->malli->RiviKirjanmerkille(kirjanmerkki.toLongLong());
    if (rivi < 0) return false;
    return SiirryRiville(rivi, t_->sarake);
}

int DataGrid::RiviIndeksi() const
{
    return t_->rivi;
}

bool DataGrid::SiirryRiville(int riviIndeksi, int sarake)
{
    // A negative column means the present one. Others are limited to the existing columns, so 9
    // among four columns becomes 3, but a row out of range is refused by Siirry.
    if (sarake < 0) sarake = t_->sarake;
    if (ColumnCount() == 0) return false;
    sarake = std::clamp(sarake, 0, ColumnCount() - 1);
    return Siirry(riviIndeksi, sarake);
}

bool DataGrid::OllaanLisaysrivilla() const
{
    return t_->rs && t_->malli->Lisaysrivi() && t_->rivi >= 0 && t_->rivi == t_->malli->Tietueita();
}

int DataGrid::AddNewMode() const
{
    if (!OllaanLisaysrivilla()) return dbgNoAddNew;
    // The new row counts as pending from the moment BeforeInsert has passed or an edit is open,
    // even before any text has changed.
    return t_->lisaysAlkanut || t_->muuttunut || t_->muokataan ? dbgAddNewPending : dbgAddNewCurrent;
}

// Moves the cursor as a key or a click does: the cell edit ends first, the
// row is written when the row changes; nothing moves when either is refused.
bool DataGrid::Siirry(int rivi, int sarake)
{
    if (!t_->rs || rivi < 0 || rivi >= t_->malli->rowCount() || sarake < 0 || sarake >= ColumnCount())
        return false;
    // Moving to the cell the cursor is already on only scrolls; an open edit stays open.
    if (rivi == t_->rivi && sarake == t_->sarake) {
        scrollTo(t_->malli->index(rivi, sarake));
        return true;
    }
    if (t_->muokataan && !PaataSolunMuokkaus()) return false;
    if (rivi != t_->rivi) {
        // Settled before KirjoitaRivi, whose event handlers may change the number of records; the
        // target is then found again by its meaning instead of its old index.
        const bool kohdeLisaysrivi = t_->malli->Lisaysrivi() && rivi == t_->malli->Tietueita();
        if (t_->muuttunut) {
            if (!KirjoitaRivi()) return false;
        } else if (t_->lisaysAlkanut) {
            // An edit began on the new row but nothing was kept: no row.
            t_->lisaysAlkanut = false;
        }
        // A write of the new row added a row in front of the new row.
        if (kohdeLisaysrivi) rivi = t_->malli->Tietueita();
    }
    return AsetaNykyinen(rivi, sarake);
}

// Makes a cell current without writing anything: the recordset follows, the
// view shows it, and the events of a move fire.
bool DataGrid::AsetaNykyinen(int rivi, int sarake)
{
    // The place being left is saved before anything changes; it decides which events fire and is
    // what RowColChange reports.
    const QVariant lahtoRivi = t_->kirjanmerkki;
    const int lahtoSarake = t_->sarake;
    const int lahtoIndeksi = t_->rivi;
    const bool olitLisaysrivilla = OllaanLisaysrivilla();

    const QVariant kirjanmerkki = rivi < t_->malli->Tietueita() ? t_->malli->Kirjanmerkki(rivi) : QVariant();
    const bool lisaysrivi = t_->malli->Lisaysrivi() && rivi == t_->malli->Tietueita();
    // Records are compared by bookmark, not by index. If rows above are gone and the same record
    // moved from 7 to 5, its row did not change: pending values stay and Reposition is not fired.
    const bool riviVaihtui = lahtoIndeksi < 0 || kirjanmerkki != lahtoRivi || (lisaysrivi != olitLisaysrivilla);
    const bool solu = riviVaihtui || sarake != lahtoSarake;

    t_->rivi = rivi;
    t_->sarake = sarake;
    t_->kirjanmerkki = kirjanmerkki;
    if (riviVaihtui) {
        // Unwritten changes end here. A caller that wants them stored must have written the row
        // first, as Siirry does.
        t_->odottavat.clear();
        t_->muuttunut = false;
        t_->lisaysAlkanut = false;
    }
    if (solu) {
        // A newly entered cell starts with its whole text selected, so the first typed character
        // replaces it.
        t_->selAlku = 0;
        t_->selPituus = -1;
    }
    // Done before the events below, so that their handlers find the recordset on the new row.
    SijoitaTietue();
    // Layout still waiting would make scrollTo work from old row and column positions.
    executeDelayedItemsLayout();
    {
        QScopedValueRollback<bool> ohjaus(t_->ohjattu, true);
        const QModelIndex i = t_->malli->index(rivi, sarake);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        // A hidden column has no place on the screen: its row is brought into
        // view. A grid not yet shown has no width to fit the cell into: it
        // keeps its columns from the first and brings the cell sideways into
        // view when it is shown, in the size it has then.
        const bool sivuttain = !isColumnHidden(sarake) && isVisible();
        scrollTo(sivuttain ? i : t_->malli->index(rivi, std::max(0, LeftCol())));
        t_->soluNakyviinNaytettaessa = !isVisible() && !isColumnHidden(sarake);
    }
    PaivitaMerkki();
    SijoitaEditori();
    // Fired last, with cursor, recordset and view already agreeing, because a handler may move the
    // grid again. Reposition comes before RowColChange, and a change of column alone fires only
    // the latter.
    if (riviVaihtui) emit Reposition();
    if (solu) emit RowColChange(lahtoIndeksi < 0 ? QVariant() : lahtoRivi, lahtoSarake);
    return true;
}

// The recordset stands on the grid's current row (past the last record on the new row).
void DataGrid::SijoitaTietue()
{
    Tietue* rs = t_->rs;
    // A recordset in the middle of AddNew or Edit is left where it is.
    if (!rs || rs->EditMode() != MuokkausTila::Ei || t_->rivi < 0) return;
    // A failed move is swallowed: the grid's own cursor still holds, and KirjoitaRivi and
    // PoistaRivit set the bookmark themselves before they touch a row.
    try {
        if (t_->rivi < t_->malli->Tietueita()) {
            rs->SetAbsolutePosition(t_->rivi);
        } else if (rs->RecordCount() > 0) {
            rs->MoveLast();
            rs->MoveNext();
        }
    } catch (const Virhe&) {
    }
}

void DataGrid::PaivitaMerkki()
{
    // The marker is 0 without a current row, 2 for a row being edited or changed and 1 otherwise.
    // The pending values go along by pointer, for the model to show them in place of the stored
    // ones.
    const int tila = t_->rivi < 0 ? 0 : (t_->muuttunut || t_->muokataan) ? 2 : 1;
    t_->malli->AsetaNykyinen(t_->rivi, &t_->odottavat, tila);
}

// Moves to the recordset's current record unless the grid holds an unwritten
// row edit, which keeps the grid on its row.
void DataGrid::SeuraaTietuetta()
{
    Tietue* rs = t_->rs;
    if (!rs) {
        t_->rivi = -1;
        t_->kirjanmerkki = QVariant();
        PaivitaMerkki();
        return;
    }
    // A cell opened for editing but not changed holds nothing: it closes.
    if (t_->muokataan && !DataChanged()) PeruSolunMuokkaus();
    const int maara = t_->malli->Tietueita();
    const bool kesken = t_->muokataan || t_->muuttunut || t_->lisaysAlkanut;
    if (kesken && t_->rivi >= 0) {
        int rivi = -1;
        // Finds the edited row again after the rows have changed: the new row by the present
        // record count, a stored one by its bookmark.
        if (t_->kirjanmerkki.isNull()) rivi = t_->malli->Lisaysrivi() ? maara : -1;
        else rivi = t_->malli->RiviKirjanmerkille(t_->kirjanmerkki.toLongLong());
        if (rivi >= 0) {
            t_->rivi = rivi;
            // Here the direction turns round: the recordset is brought back to the row being
            // edited. The cursor did not move for the user, so no events fire.
            SijoitaTietue();
            QScopedValueRollback<bool> ohjaus(t_->ohjattu, true);
            selectionModel()->setCurrentIndex(t_->malli->index(rivi, t_->sarake), QItemSelectionModel::NoUpdate);
            PaivitaMerkki();
            SijoitaEditori();
            return;
        }
        // The row under the edit is gone: the edit goes with it.
        if (t_->muokataan) PeruSolunMuokkaus();
        t_->odottavat.clear();
        t_->muuttunut = false;
        t_->lisaysAlkanut = false;
    }
    // Works out the row that matches the recordset. Past the end with 10 records it is 10 when the
    // new row is shown and 9 when it is not; an empty recordset gives row 0 or none.
    int kohde = -1;
    // While a record is being added or edited its position is not asked; the cursor stays, limited
    // to the rows there are.
    if (rs->EditMode() != MuokkausTila::Ei) kohde = std::min(t_->rivi, t_->malli->rowCount() - 1);
    else if (maara == 0) kohde = t_->malli->Lisaysrivi() ? 0 : -1;
    else if (rs->Eof()) kohde = t_->malli->Lisaysrivi() ? maara : maara - 1;
    else if (rs->Bof()) kohde = 0;
    else {
        const qint64 paikka = rs->AbsolutePosition();
        // A negative position means it is not known, and the present row is kept as far as it
        // still exists.
        kohde = paikka >= 0 ? static_cast<int>(paikka) : std::min(t_->rivi, t_->malli->rowCount() - 1);
    }
    // Without a row or a column no cell can be current; only the row and its bookmark are noted,
    // and no events fire.
    if (kohde < 0 || ColumnCount() == 0) {
        t_->rivi = kohde;
        t_->kirjanmerkki = kohde >= 0 && kohde < maara ? t_->malli->Kirjanmerkki(kohde) : QVariant();
        PaivitaMerkki();
        return;
    }
    AsetaNykyinen(kohde, std::clamp(t_->sarake, 0, ColumnCount() - 1));
}

// ---------------------------------------------------------------- rows shown

QVariant DataGrid::FirstRow() const
{
    return t_->malli->Kirjanmerkki(NakyvaYlin());
}

void DataGrid::SetFirstRow(const QVariant& kirjanmerkki)
{
    const int rivi = kirjanmerkki.isNull() ? t_->malli->Tietueita()
                                           : t_->malli->RiviKirjanmerkille(kirjanmerkki.toLongLong());
    // The scroll bar's range has to cover the present rows first, or the value set below would be
    // cut to the old range.
    executeDelayedItemsLayout();
    if (rivi >= 0) verticalScrollBar()->setValue(rivi);
}

int DataGrid::VisibleRows() const
{
    const int korkeus = std::max(1, verticalHeader()->defaultSectionSize());
    // Rounded up so that a partly visible row counts: 205 pixels with rows of 20 give 11. The next
    // line then limits this to the rows left from the top one on.
    const int nakyvia = (viewport()->height() + korkeus - 1) / korkeus;
    return std::max(0, std::min(nakyvia, t_->malli->rowCount() - NakyvaYlin()));
}

int DataGrid::LeftCol() const
{
    const int s = columnAt(0);
    // With nothing under the left edge the first visible column is used, which is -1 when there
    // are no visible columns.
    return s >= 0 ? s : EnsimmainenNakyva();
}

QVariant DataGrid::RowBookmark(int naytonRivi) const
{
    return t_->malli->Kirjanmerkki(NakyvaYlin() + naytonRivi);
}

void DataGrid::Scroll(int sarakkeita, int riveja)
{
    executeDelayedItemsLayout();
    if (riveja) verticalScrollBar()->setValue(NakyvaYlin() + riveja);
    if (sarakkeita) {
        int s = LeftCol();
        // Hidden columns are stepped over without being counted, and the steps end at the last
        // visible column in that direction.
        for (int i = 0; i < std::abs(sarakkeita); ++i) {
            const int seur = SeuraavaNakyva(s, sarakkeita > 0 ? 1 : -1);
            if (seur < 0) break;
            s = seur;
        }
        // The column's position is relative to the viewport, so the present scroll is added. A
        // column at 150 with the view scrolled by 300 lies at 450, and that value brings it to the
        // left edge.
        if (s >= 0) horizontalScrollBar()->setValue(columnViewportPosition(s) + horizontalScrollBar()->value());
    }
}

void DataGrid::NaytaKirjanmerkki(const QVariant& kirjanmerkki)
{
    const int rivi = kirjanmerkki.isNull() ? t_->malli->Tietueita()
                                           : t_->malli->RiviKirjanmerkille(kirjanmerkki.toLongLong());
    executeDelayedItemsLayout();
    if (rivi >= 0 && rivi < t_->malli->rowCount())
        scrollTo(t_->malli->index(rivi, std::max(0, LeftCol())), QAbstractItemView::EnsureVisible);
}

int DataGrid::ApproxCount() const
{
    // Includes the new row when it is shown, so 100 records give 101.
    return t_->malli->rowCount();
}

int DataGrid::EnsimmainenNakyva() const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (t_->sarakkeet[i]->nakyva_) return i;
    return -1;
}

int DataGrid::ViimeinenNakyva() const
{
    for (int i = ColumnCount() - 1; i >= 0; --i)
        if (t_->sarakkeet[i]->nakyva_) return i;
    return -1;
}

int DataGrid::SeuraavaNakyva(int sarake, int suunta) const
{
    // The direction must be 1 or -1. With column 2 of 0 to 3 hidden, going forward from 1 gives 3,
    // and going forward from 3 gives -1.
    for (int i = sarake + suunta; i >= 0 && i < ColumnCount(); i += suunta)
        if (t_->sarakkeet[i]->nakyva_) return i;
    return -1;
}

// ---------------------------------------------------------------- cell values

QVariant DataGrid::SolunArvo(int rivi, int sarake) const
{
    if (rivi < 0 || sarake < 0 || sarake >= ColumnCount()) return QVariant();
    if (rivi == t_->rivi) {
        // The newest value wins: the open editor's text, then the pending value, then the new
        // row's starting value or the stored one. Editor text comes back as a plain string, not in
        // the field's type.
        if (t_->muokataan && sarake == t_->sarake) return t_->editori->text();
        if (t_->odottavat.contains(sarake)) return t_->odottavat.value(sarake);
    }
    // The new row starts from the values the window gave it.
    if (rivi >= t_->malli->Tietueita()) return t_->lisaysOletukset.value(t_->sarakkeet[sarake]->kenttaIndeksi_);
    return t_->malli->Arvo(rivi, t_->sarakkeet[sarake]->kenttaIndeksi_);
}

QVariant DataGrid::LisaysrivinArvo(int sarake) const
{
    if (sarake < 0 || sarake >= ColumnCount()) return QVariant();
    return t_->lisaysOletukset.value(t_->sarakkeet[sarake]->kenttaIndeksi_);
}

void DataGrid::AsetaLisaysrivinArvo(int sarake, const QVariant& arvo)
{
    if (sarake < 0 || sarake >= ColumnCount()) return;
    // Kept by field position, not by column, so the value survives a change of columns. A column
    // without a field cannot hold one.
    const int kentta = t_->sarakkeet[sarake]->kenttaIndeksi_;
    if (kentta < 0) return;
    if (arvo.isNull()) t_->lisaysOletukset.remove(kentta);
    else t_->lisaysOletukset.insert(kentta, arvo);
    if (t_->malli->Lisaysrivi()) {
        const int rivi = t_->malli->Tietueita();
        // The model reads the map through its pointer and cannot notice the change, so the signal
        // that redraws the new row is sent on its behalf.
        emit t_->malli->dataChanged(t_->malli->index(rivi, 0), t_->malli->index(rivi, std::max(0, ColumnCount() - 1)));
    }
}

QString DataGrid::SolunTeksti(int rivi, int sarake) const
{
    if (rivi < 0 || sarake < 0 || sarake >= ColumnCount()) return QString();
    const QString& muoto = t_->sarakkeet[sarake]->muoto_;
    if (rivi == t_->rivi) {
        if (t_->muokataan && sarake == t_->sarake) return t_->editori->text();
        if (t_->odottavat.contains(sarake)) {
            const QVariant v = t_->odottavat.value(sarake);
            // Typed text is shown just as it was keyed; only a value set in another type gets the
            // column's format.
            return v.typeId() == QMetaType::QString ? v.toString() : MuotoileGridArvo(v, muoto);
        }
    }
    if (rivi >= t_->malli->Tietueita())
        return MuotoileGridArvo(t_->lisaysOletukset.value(t_->sarakkeet[sarake]->kenttaIndeksi_), muoto);
    return MuotoileGridArvo(t_->malli->Arvo(rivi, t_->sarakkeet[sarake]->kenttaIndeksi_), muoto);
}

QString DataGrid::Text() const
{
    return SolunTeksti(t_->rivi, t_->sarake);
}

void DataGrid::SetText(const QString& teksti)
{
    if (t_->sarake >= 0 && t_->sarake < ColumnCount()) Columns(t_->sarake).SetText(teksti);
}

void DataGrid::AsetaOdottava(int sarake, const QVariant& arvo)
{
    // The first value on the new row has to pass BeforeInsert; if that is refused, the value is
    // dropped.
    if (OllaanLisaysrivilla() && !t_->lisaysAlkanut && !AloitaLisays()) return;
    t_->odottavat.insert(sarake, arvo);
    t_->muuttunut = true;
    PaivitaMerkki();
}

int DataGrid::SelStart() const
{
    if (t_->muokataan) {
        const int alku = t_->editori->selectionStart();
        // Without a selection Qt gives -1 as its start, and the caret's place is returned instead.
        return alku >= 0 ? alku : t_->editori->cursorPosition();
    }
    return std::min<int>(t_->selAlku, Text().size());
}

void DataGrid::SetSelStart(int alku)
{
    if (t_->muokataan) {
        t_->editori->setCursorPosition(std::max(0, alku));
        return;
    }
    t_->selAlku = std::max(0, alku);
    // Setting the start also ends the remembered selection, so a length has to be set after the
    // start.
    t_->selPituus = 0;
}

int DataGrid::SelLength() const
{
    if (t_->muokataan) return static_cast<int>(t_->editori->selectedText().size());
    const int pituus = static_cast<int>(Text().size());
    const int alku = std::min(t_->selAlku, pituus);
    // A length of -1 reaches to the end: 8 characters from position 3 give 5, and a remembered
    // length of 10 is cut to 5 as well.
    return t_->selPituus < 0 ? pituus - alku : std::min(t_->selPituus, pituus - alku);
}

void DataGrid::SetSelLength(int pituus)
{
    if (t_->muokataan) {
        const int alku = SelStart();
        if (pituus <= 0) t_->editori->setCursorPosition(alku);
        else t_->editori->setSelection(alku, pituus);
        return;
    }
    // A negative length becomes 0 and so cannot be mistaken for -1, which means the rest of the
    // text.
    t_->selPituus = std::max(0, pituus);
}

QString DataGrid::SelText() const
{
    if (t_->muokataan) return t_->editori->selectedText();
    return Text().mid(SelStart(), SelLength());
}

void DataGrid::SetSelText(const QString& teksti)
{
    // Opens the cell if needed. The insertion then replaces the remembered selection, which
    // AloitaMuokkaus has set in the editor.
    if (!t_->muokataan && !AloitaMuokkaus(0)) return;
    t_->editori->insert(teksti);
}

bool DataGrid::EditActive() const
{
    return t_->muokataan;
}

void DataGrid::SetEditActive(bool paalla)
{
    // Switching off goes through BeforeColUpdate, so a refused text leaves the edit open.
    if (paalla) AloitaMuokkaus(0);
    else PaataSolunMuokkaus();
}

bool DataGrid::DataChanged() const
{
    return t_->muuttunut || (t_->muokataan && (t_->tekstiAsetettu || t_->editori->text() != t_->alkuteksti));
}

void DataGrid::SetDataChanged(bool muuttunut)
{
    if (muuttunut) {
        if (t_->rivi >= 0) {
            // Marks the row for writing even with no pending values. Clearing the mark, below,
            // gives up the cell edit and the row's changes.
            t_->muuttunut = true;
            PaivitaMerkki();
        }
        return;
    }
    if (t_->muokataan) PeruSolunMuokkaus();
    PeruRivinMuokkaus();
}

DataGridValinnat& DataGrid::SelBookmarks()
{
    return t_->valinnat;
}

void DataGrid::AsetaRivinPoistaja(std::function<void(Kirjanmerkki)> poistaja)
{
    t_->poistaja = std::move(poistaja);
}

void DataGrid::AsetaRivinKirjoittaja(std::function<Kirjanmerkki(Tietue& rs, bool uusi)> kirjoittaja)
{
    t_->kirjoittaja = std::move(kirjoittaja);
}

void DataGrid::AsetaRivinVari(std::function<QColor(int, const QVariant&)> vari)
{
    t_->malli->AsetaRivinVari(std::move(vari));
    t_->malli->PaivitaNakyma();
}

QLineEdit* DataGrid::Editori() const
{
    return t_->muokataan ? t_->editori : nullptr;
}

QToolButton* DataGrid::SarakeNappi() const
{
    return t_->nappi->isVisible() ? t_->nappi : nullptr;
}

// ---------------------------------------------------------------- editing

bool DataGrid::AloitaLisays()
{
    // Asked once for each start of a new row: lisaysAlkanut remembers the consent until the row is
    // written, cancelled or left.
    int cancel = 0;
    emit BeforeInsert(cancel);
    if (cancel) return false;
    t_->lisaysAlkanut = true;
    return true;
}

// Opens the cell editor on the current cell. `merkki` is the character that
// started the edit (0 when none), handed to BeforeColEdit.
bool DataGrid::AloitaMuokkaus(int merkki)
{
    if (t_->muokataan) return true;
    if (!t_->rs || !t_->sallitaanPaivitys || t_->rivi < 0 || t_->sarake < 0 || t_->sarake >= ColumnCount())
        return false;
    if (!t_->rs->Paivitettava()) return false;  // a read-only query or database
    if (t_->sarakkeet[t_->sarake]->lukittu_) return false;
    const bool lisaysrivilla = OllaanLisaysrivilla();
    if (lisaysrivilla && !t_->sallitaanLisays) return false;
    int cancel = 0;
    // The order is fixed: first BeforeColEdit for the cell, then BeforeInsert if this starts the
    // new row. Either one can refuse, and the editor is not opened then.
    emit BeforeColEdit(t_->sarake, merkki, cancel);
    if (cancel) return false;
    if (lisaysrivilla && !t_->lisaysAlkanut && !AloitaLisays()) return false;
    if (t_->muokataan) return true;  // a handler opened it already

    // Read after the handlers, which may have changed the cell, and before muokataan is set: from
    // then on Text() returns the editor's own text.
    const QString teksti = Text();
    t_->alkuteksti = teksti;
    t_->vanhaArvo = SolunArvo(t_->rivi, t_->sarake);
    t_->tekstiAsetettu = false;
    t_->hylattyTeksti.reset();
    DataGridEditori* e = t_->editori;
    e->setText(teksti);
    e->setAlignment(t_->malli->Sarake(t_->sarake).tasaus);
    const int pituus = static_cast<int>(teksti.size());
    const int alku = std::clamp(t_->selAlku, 0, pituus);
    // The remembered selection is fitted to the present text, which may be shorter than when it
    // was set.
    const int valinta = t_->selPituus < 0 ? pituus - alku : std::min(t_->selPituus, pituus - alku);
    if (valinta > 0) e->setSelection(alku, valinta);
    else e->setCursorPosition(alku);
    // Must precede SijoitaEditori, which gives the editor its place only while an edit is open.
    t_->muokataan = true;
    SijoitaEditori();
    e->show();
    e->setFocus();
    PaivitaMerkki();
    return true;
}

void DataGrid::SijoitaEditori()
{
    // Layout can call this before the constructor has made the two widgets and after the
    // destructor has deleted them.
    if (!t_->editori || !t_->nappi) return;
    const bool solu = t_->rivi >= 0 && t_->sarake >= 0 && t_->sarake < ColumnCount() &&
                      t_->rivi < t_->malli->rowCount();
    QRect alue = solu ? visualRect(t_->malli->index(t_->rivi, t_->sarake)) : QRect();
    // A hidden column has an empty rectangle and gets no button.
    const bool nappi = solu && t_->sarakkeet[t_->sarake]->nappi_ && !alue.isEmpty();
    if (nappi) {
        const int leveys = std::min(alue.height(), alue.width());
        // Square where the cell allows it. In a cell 100 wide and 20 high starting at 0, right()
        // is 99, so the button begins at 80 and the editor ends at 79.
        t_->nappi->setGeometry(alue.right() - leveys + 1, alue.top(), leveys, alue.height());
        t_->nappi->show();
        t_->nappi->raise();
        alue.setRight(alue.right() - leveys);
    } else {
        t_->nappi->hide();
    }
    if (t_->muokataan) t_->editori->setGeometry(alue);
}

// Ends the cell edit: BeforeColUpdate may refuse (the edit stays open with
// its text) or rewrite the text; the text then becomes the cell's pending value.
bool DataGrid::PaataSolunMuokkaus()
{
    if (!t_->muokataan) return true;
    // Saved because the handlers called below may move the cursor.
    const int sarake = t_->sarake;
    DataGridEditori* e = t_->editori;
    // An untouched cell closes as a cancel does, so it leaves no pending value and the row does
    // not become changed.
    if (e->text() == t_->alkuteksti && !t_->tekstiAsetettu) {
        PeruSolunMuokkaus();
        return true;
    }
    int cancel = 0;
    emit BeforeColUpdate(sarake, t_->vanhaArvo, cancel);
    if (!t_->muokataan) return true;  // a handler ended the edit itself
    if (cancel) {
        // Remembered so that PaataEnnenSulkemista does not have the same text refused, and perhaps
        // reported, twice.
        if (t_->muokataan) t_->hylattyTeksti = e->text();
        e->setFocus();
        return false;
    }
    // Read only now, as the handler may have rewritten the text.
    const QString teksti = e->text();
    setFocus();
    e->hide();
    // Cleared before the value is stored, so that reading the cell gives the pending value and no
    // longer the editor. AfterColUpdate comes after both for the same reason.
    t_->muokataan = false;
    AsetaOdottava(sarake, teksti);
    emit AfterColUpdate(sarake);
    emit AfterColEdit(sarake);
    return true;
}

void DataGrid::PeruSolunMuokkaus()
{
    if (!t_->muokataan) return;
    // The focus is taken only from the editor itself; cancelling while another control has it must
    // not pull it back.
    if (t_->editori->hasFocus()) setFocus();
    t_->editori->hide();
    t_->muokataan = false;
    PaivitaMerkki();
    emit AfterColEdit(t_->sarake);
}

void DataGrid::PeruRivinMuokkaus()
{
    // The new row's starting values are not touched here: cancelling what was keyed returns that
    // row to them.
    t_->odottavat.clear();
    t_->muuttunut = false;
    t_->lisaysAlkanut = false;
    // During a write the recordset's edit belongs to KirjoitaRivi, which finishes or cancels it
    // itself.
    if (t_->rs && t_->rs->EditMode() != MuokkausTila::Ei && !t_->kirjoitetaan) {
        try {
            t_->rs->CancelUpdate();
        } catch (const Virhe&) {
        }
    }
    PaivitaMerkki();
}

void DataGrid::CancelEdit()
{
    // Goes back one step at a time: the first Esc closes the open cell, the next one gives up the
    // row's earlier changes.
    if (t_->muokataan) PeruSolunMuokkaus();
    else if (t_->muuttunut || t_->lisaysAlkanut) PeruRivinMuokkaus();
}

// Writes the current row's pending values to the recordset.
bool DataGrid::KirjoitaRivi()
{
    if (t_->muokataan && !PaataSolunMuokkaus()) return false;
    if (!t_->muuttunut) return true;
    Tietue* rs = t_->rs;
    // A handler that asks for a write during a write is answered false, so a move that depends on
    // it does not happen either.
    if (!rs || t_->kirjoitetaan) return false;
    QScopedValueRollback<bool> kirjoitus(t_->kirjoitetaan, true);

    int cancel = 0;
    emit BeforeUpdate(cancel);
    if (cancel) return false;
    if (!t_->muuttunut) return true;  // a handler forgot the changes

    // Noted before writing, since afterwards the cursor may stand on a stored row.
    const bool uusi = OllaanLisaysrivilla();
    std::optional<Kirjanmerkki> kirjoitettu;
    try {
        if (uusi) {
            rs->AddNew();
            // The starting values go in first, so that what the user keyed into the same field
            // replaces them.
            for (auto it = t_->lisaysOletukset.cbegin(); it != t_->lisaysOletukset.cend(); ++it)
                rs->AsetaArvo(it.key(), it.value());
        } else {
            // A handler may have moved the recordset, so it is set on the edited row again before
            // Edit.
            rs->SetBookmark(t_->kirjanmerkki.toLongLong());
            rs->Edit();
        }
        for (auto it = t_->odottavat.cbegin(); it != t_->odottavat.cend(); ++it) {
            const int kentta = t_->sarakkeet[it.key()]->kenttaIndeksi_;
            if (kentta < 0) continue;
            const QVariant& arvo = it.value();
            // Typed text is converted according to the field; a value set in another type goes in
            // as it is.
            rs->AsetaArvo(kentta, arvo.typeId() == QMetaType::QString
                                      ? GridTekstiArvoksi(arvo.toString(), rs->KentanTiedot(kentta))
                                      : arvo);
        }
        int peru = 0;
        // Asked when the values are already in the recordset, so a handler can read them there. On
        // a refusal the pending values remain in the grid and the user can go on correcting them.
        emit DataValidate(peru);
        if (peru) {
            if (rs->EditMode() != MuokkausTila::Ei) rs->CancelUpdate();
            SijoitaTietue();
            return false;
        }
        if (t_->kirjoittaja) {
            // The window stores the row itself from the values set in the recordset. The
            // recordset's own edit is then cancelled so that the row is not written twice, and it
            // is told which record was written.
            const Kirjanmerkki k = t_->kirjoittaja(*rs, uusi);
            if (rs->EditMode() != MuokkausTila::Ei) rs->CancelUpdate();
            rs->RiviKirjoitettu(k);
            rs->SetBookmark(k);
            kirjoitettu = k;
        } else {
            rs->Update();
        }
    } catch (const Virhe& v) {
        // A failure in the clean-up is swallowed so that the first error is the one reported. The
        // row stays changed and can be corrected or cancelled.
        try {
            if (rs->EditMode() != MuokkausTila::Ei) rs->CancelUpdate();
        } catch (const Virhe&) {
        }
        SijoitaTietue();
        VirheTapahtuma(v);
        return false;
    }

    t_->odottavat.clear();
    t_->muuttunut = false;
    t_->lisaysAlkanut = false;
    if (uusi) {
        t_->lisaysOletukset.clear();
        // The new row became a stored row; the grid stands on it.
        int rivi = t_->malli->Tietueita();
        // The recordset tells where the stored row landed. If that fails, the row is taken to be
        // the one after the earlier last record.
        try {
            const Kirjanmerkki k = kirjoitettu ? *kirjoitettu : rs->LastModified();
            rs->SetBookmark(k);
            rivi = static_cast<int>(rs->AbsolutePosition());
            t_->kirjanmerkki = k;
        } catch (const Virhe&) {
        }
        // A row appended at the end is announced alone; anything else reads
        // the rows again.
        if (rivi == t_->malli->Tietueita() && rs->RecordCount() == rivi + 1) {
            // With 10 records before, a row stored at position 10 with 11 records now was
            // appended. A sorted recordset may place it at 4 instead, and then all rows are read
            // again.
            t_->malli->RiviLisatty();
            t_->malli->RiviMuuttui(rivi);
        } else {
            t_->malli->LueUudelleen();
        }
        t_->rivi = rivi;
        if (t_->kirjanmerkki.isNull()) t_->kirjanmerkki = t_->malli->Kirjanmerkki(rivi);
        // The cursor stays on what the user sees as the same row, so neither Reposition nor
        // RowColChange fires.
        QScopedValueRollback<bool> ohjaus(t_->ohjattu, true);
        selectionModel()->setCurrentIndex(t_->malli->index(rivi, t_->sarake), QItemSelectionModel::NoUpdate);
    } else {
        t_->malli->RiviMuuttui(t_->rivi);
        SijoitaTietue();
    }
    PaivitaMerkki();
    SijoitaEditori();
    // Fired when nothing is pending any more, so a handler reading the row gets the stored values.
    // AfterInsert follows AfterUpdate for a new row.
    emit AfterUpdate();
    if (uusi) emit AfterInsert();
    return true;
}

bool DataGrid::Update()
{
    if (t_->muokataan && !PaataSolunMuokkaus()) return false;
    return KirjoitaRivi();
}

bool DataGrid::PaataEnnenSulkemista()
{
    if (t_->muokataan) {
        // A text already refused is not offered again; the cell edit is cancelled, and the row's
        // other changes are still written. The answer is false only if that write fails.
        const bool hylatty = t_->hylattyTeksti && *t_->hylattyTeksti == t_->editori->text();
        if (hylatty || !PaataSolunMuokkaus()) PeruSolunMuokkaus();
    }
    return KirjoitaRivi();
}

bool DataGrid::AlasRiville()
{
    const int rivi = t_->rivi;
    if (!t_->rs || rivi < 0) return false;
    // From the last row only the new row with typed values can go further down, which is what
    // UusiRiviTalteen handles.
    if (rivi + 1 < t_->malli->rowCount()) return Siirry(rivi + 1, t_->sarake);
    return UusiRiviTalteen(t_->sarake);
}

// The new row holding typed values is left forwards: it is written and the
// cursor goes to the next new row, into the given column.
bool DataGrid::UusiRiviTalteen(int sarake)
{
    if (!OllaanLisaysrivilla() || !DataChanged()) return false;
    // The second test catches an Update that succeeded without storing anything, as when a
    // BeforeUpdate handler cleared the changes: the cursor is still on the new row and there is no
    // next one to go to.
    if (!Update() || OllaanLisaysrivilla()) return false;
    return SiirryRiville(t_->malli->Tietueita(), sarake);
}

bool KirjoitaIkkunanRuudukot(QWidget* ikkuna, bool hylattyJaa)
{
    if (!ikkuna) return true;
    bool kaikki = true;
    // Held by QPointer because handlers run by one grid's write may delete this grid or others in
    // the list; hence the repeated null tests.
    for (QPointer<DataGrid> g : ikkuna->findChildren<DataGrid*>()) {
        if (!g || !g->tietue() || g->PaataEnnenSulkemista()) continue;
        kaikki = false;
        // With hylattyJaa set, refused edits stay in their grids for the user to correct;
        // otherwise they are thrown away.
        if (!g || hylattyJaa) continue;
        // Reported once: the refused cell and row go with the window.
        g->CancelEdit();
        // CancelEdit takes one step at a time: the first call may only have closed the cell, and
        // this one gives up the row.
        if (g->DataChanged()) g->CancelEdit();
    }
    return kaikki;
}

void DataGrid::VirheTapahtuma(const Virhe& v)
{
    // A handler that sets the response to 0 has dealt with the error itself: neither the message
    // box nor the log entry follows.
    int response = 1;
    emit Error(v.numero, v.viesti, response);
    if (!response) return;
    KirjaaTekninenTieto(v);
    MsgBox(v.viesti, vbExclamation);
}

bool DataGrid::Delete()
{
    if (!t_->rs || t_->rivi < 0) return false;
    if (t_->muokataan) PeruSolunMuokkaus();
    if (OllaanLisaysrivilla()) {
        // The new row has no stored record, so deleting it means forgetting what was keyed.
        PeruRivinMuokkaus();
        return true;
    }
    t_->odottavat.clear();
    t_->muuttunut = false;
    // AllowDelete is not asked here; it is tested where the Delete key is handled.
    return PoistaRivit({t_->kirjanmerkki.toLongLong()});
}

// Deletes rows one by one, each with BeforeDelete and AfterDelete, the
// recordset standing on the row while its BeforeDelete runs.
bool DataGrid::PoistaRivit(const QList<qint64>& kirjanmerkit)
{
    Tietue* rs = t_->rs;
    if (!rs) return false;
    const int lahtoIndeksi = t_->rivi;
    bool kaikki = true, poistettiin = false;
    for (qint64 k : kirjanmerkit) {
        try {
            rs->SetBookmark(k);
        } catch (const Virhe&) {
            // A row that cannot be found any more is passed over and does not make the result
            // false.
            continue;
        }
        int cancel = 0;
        emit BeforeDelete(cancel);
        if (cancel) {
            kaikki = false;
            // A cancel or an error ends the whole run; rows deleted before it stay deleted.
            break;
        }
        try {
            // Positioned a second time because the BeforeDelete handler may have moved the
            // recordset.
            rs->SetBookmark(k);
            if (t_->poistaja) {
                t_->poistaja(k);
                // The window deleted the row past the recordset, which has to read its rows again
                // to notice.
                rs->Requery();
            } else {
                rs->Delete();
            }
        } catch (const Virhe& v) {
            VirheTapahtuma(v);
            kaikki = false;
            break;
        }
        poistettiin = true;
        const int i = t_->valinnat.lista_.indexOf(k);
        // A deleted row must not stay selected; its bookmark no longer leads anywhere.
        if (i >= 0) t_->valinnat.Remove(i);
        emit AfterDelete();
    }
    t_->malli->LueUudelleen();
    // The current row stays if it is still there, else the row that took its place.
    int rivi = -1;
    // With the cursor on row 7 and rows 2 and 4 deleted, the bookmark is found at 5. If the
    // current row itself went, the old index is used, limited to the last row.
    if (!t_->kirjanmerkki.isNull()) rivi = t_->malli->RiviKirjanmerkille(t_->kirjanmerkki.toLongLong());
    else if (t_->malli->Lisaysrivi()) rivi = t_->malli->Tietueita();
    if (rivi < 0) rivi = std::min(lahtoIndeksi, t_->malli->rowCount() - 1);
    if (rivi >= 0 && ColumnCount() > 0) {
        if (poistettiin && t_->rivi == rivi && t_->malli->Kirjanmerkki(rivi) == t_->kirjanmerkki) {
            // Only other rows went: the cursor stays, the recordset comes back to it.
            SijoitaTietue();
            QScopedValueRollback<bool> ohjaus(t_->ohjattu, true);
            selectionModel()->setCurrentIndex(t_->malli->index(rivi, t_->sarake), QItemSelectionModel::NoUpdate);
            PaivitaMerkki();
        } else {
            AsetaNykyinen(rivi, std::clamp(t_->sarake, 0, ColumnCount() - 1));
        }
    } else {
        t_->rivi = rivi;
        t_->kirjanmerkki = QVariant();
        PaivitaMerkki();
    }
    return kaikki;
}

// A window that started a new record in the recordset itself (AddNew and
// some fields set) hands it to the grid: the record becomes the grid's
// pending new row, written only when the user keys into it, and its values
// are where that row starts. The recordset is freed for the grid's reads.
void DataGrid::OtaLisaysHaltuun()
{
    Tietue* rs = t_->rs;
    // Only an unfinished AddNew is taken over, and not the one KirjoitaRivi may have open.
    if (!rs || t_->kirjoitetaan || rs->EditMode() != MuokkausTila::Lisataan) return;
    QMap<int, QVariant> arvot;
    try {
        for (int i = 0; i < rs->KenttienMaara(); ++i) {
            const QVariant arvo = rs->Arvo(i);
            // Null fields are left out, so the map holds only fields that really got a value.
            if (!arvo.isNull()) arvot.insert(i, arvo);
        }
        rs->CancelUpdate();
        // Standing past the end makes SeuraaTietuetta choose the new row, where the values
        // collected here belong.
        if (rs->RecordCount() > 0) {
            rs->MoveLast();
            rs->MoveNext();
        }
    } catch (const Virhe&) {
        // On a failure the earlier starting values stay as they were; the collected ones are kept
        // only when every step succeeded.
        return;
    }
    t_->lisaysOletukset = arvot;
}

void DataGrid::Refresh()
{
    // A started record is released first, because the model's reading and SeuraaTietuetta need the
    // recordset free.
    OtaLisaysHaltuun();
    t_->malli->LueUudelleen();
    SeuraaTietuetta();
    viewport()->update();
}

void DataGrid::RivejaLisatty()
{
    t_->malli->RivejaLisatty();
}

// One column for each field of the recordset, sized by the field's width.
void DataGrid::LuoAutomaattisetSarakkeet(Tietue& rs)
{
    t_->sarakkeet.clear();
    const int n = rs.KenttienMaara();
    for (int i = 0; i < n; ++i) {
        const Kentta k = rs.KentanTiedot(i);
        auto s = std::unique_ptr<DataGridSarake>(new DataGridSarake(this, i));
        s->otsikko_ = k.nimi;
        s->kentta_ = k.nimi;
        // 120 twips for each character, within limits: size 10 gives 1200, size 3 is raised to 600
        // and size 50 is cut to 3600. A field without a size gets 1200.
        s->leveys_ = k.koko > 0 ? std::clamp(k.koko * 120.0, 600.0, 3600.0) : 1200.0;
        if (k.tyyppi != Kenttatyyppi::Teksti && k.tyyppi != Kenttatyyppi::Muistio) s->tasaus_ = dbgRight;
        t_->sarakkeet.push_back(std::move(s));
    }
    t_->automaattiset = true;
}

void DataGrid::ReBind()
{
    // Generated columns are made again in case the fields changed; columns given by the window are
    // only bound to their fields anew.
    if (t_->rs && t_->automaattiset) LuoAutomaattisetSarakkeet(*t_->rs);
    SidoSarakkeet();
    Refresh();
}

// ---------------------------------------------------------------- keys

bool DataGrid::KasitteleNappain(QKeyEvent* e, bool /*editorissa*/)
{
    // True means the key is used up, false leaves it to the caller. Handlers get the code by
    // reference: setting it to 0 swallows the key, and another value makes the grid act on that
    // key instead.
    int koodi = VbNappainKoodi(e);
    const int vaihto = VbVaihtoTila(e);
    emit PreviewKeyDown(koodi, vaihto);
    if (koodi == 0) return true;
    emit KeyDown(koodi, vaihto);
    if (koodi == 0) return true;
    int merkki = VbMerkkiKoodi(e);
    if (merkki != 0) {
        // The handler may replace the character: if 97 becomes 65, a typed "a" is entered as "A".
        // That is why the grid inserts printable characters itself further down instead of leaving
        // them to the line edit.
        emit KeyPress(merkki);
        if (merkki == 0) return true;
    }

    const bool ctrl = vaihto & vbCtrlMask, alt = vaihto & vbAltMask, shift = vaihto & vbShiftMask;
    // Read after the handlers, which may have opened or closed an edit or moved the cursor.
    const bool muokataan = t_->muokataan;
    const int rivit = t_->malli->rowCount();
    const int rivi = t_->rivi, sarake = t_->sarake;
    switch (koodi) {
    case vbKeyReturn:
    case vbKeyTab: {
        if (ctrl || alt) return koodi == vbKeyReturn;
        // Shift reverses only Tab; Shift+Return still goes forward.
        const bool taakse = shift && koodi == vbKeyTab;
        const int seur = SeuraavaNakyva(sarake, taakse ? -1 : 1);
        // Siirry ends an open edit on the way. Past the last visible column the new row with typed
        // values is stored and the next one begun; elsewhere the edit just ends where it is.
        if (seur >= 0) Siirry(rivi, seur);
        else if (!taakse && OllaanLisaysrivilla() && DataChanged()) UusiRiviTalteen(std::max(0, EnsimmainenNakyva()));
        else PaataSolunMuokkaus();
        return true;
    }
    case vbKeyEscape: CancelEdit(); return true;
    case vbKeyUp:
        if (rivi > 0) Siirry(rivi - 1, sarake);
        return true;
    case vbKeyDown:
        AlasRiville();
        return true;
    case vbKeyPageUp:
        // One row less than a screenful, so that a row of the old page stays in sight: with 11
        // visible rows the cursor moves 10, and at least 1.
        if (rivi > 0) Siirry(std::max(0, rivi - std::max(1, VisibleRows() - 1)), sarake);
        return true;
    case vbKeyPageDown:
        if (rivi >= 0 && rivi + 1 < rivit) Siirry(std::min(rivit - 1, rivi + std::max(1, VisibleRows() - 1)), sarake);
        return true;
    case vbKeyLeft:
    case vbKeyRight: {
        // In an open cell the arrows, and Home and End below, move the caret, so they go to the
        // line edit.
        if (muokataan) return false;
        const int seur = SeuraavaNakyva(sarake, koodi == vbKeyLeft ? -1 : 1);
        if (seur >= 0) Siirry(rivi, seur);
        return true;
    }
    case vbKeyHome:
    case vbKeyEnd: {
        if (muokataan) return false;
        const bool alkuun = koodi == vbKeyHome;
        if (ctrl) {
            if (rivit > 0) Siirry(alkuun ? 0 : rivit - 1, sarake);
        } else {
            const int s = alkuun ? EnsimmainenNakyva() : ViimeinenNakyva();
            if (s >= 0) Siirry(rivi, s);
        }
        return true;
    }
    case vbKeyF2:
        if (!muokataan) AloitaMuokkaus(0);
        return true;
    case vbKeyDelete:
    case vbKeyBack:
        if (muokataan) return false;
        if (ctrl || alt) return false;
        if (koodi == vbKeyDelete && t_->valinnat.Count() > 0) {
            // A copy is needed: PoistaRivit takes rows out of the selection as it goes, and would
            // otherwise change the list it is walking through.
            const QList<qint64> poistettavat = t_->valinnat.lista_;
            if (t_->sallitaanPoisto) PoistaRivit(poistettavat);
            return true;
        }
        // Delete or Backspace on a cell clears what is selected in it.
        if (AloitaMuokkaus(0)) {
            // A cell just entered opens with its whole text selected, so one press empties it.
            // Without a selection the key removes a single character in its own direction.
            if (t_->editori->hasSelectedText()) t_->editori->del();
            else if (koodi == vbKeyDelete) t_->editori->del();
            else t_->editori->backspace();
        }
        return true;
    default: break;
    }
    if (merkki >= 32) {
        // If the edit is refused the character is dropped, not offered to anyone else.
        if (!muokataan && !AloitaMuokkaus(merkki)) return true;
        // The insertion replaces the selected text: typing x in a newly entered cell holding "abc"
        // leaves "x".
        if (t_->muokataan) t_->editori->insert(QString(QChar(merkki)));
        return true;
    }
    if (muokataan) return false;
    // Ctrl alone: paste into the cell, copy the cell. With Shift too the
    // keys belong to the window (entry macros) and open no edit.
    if (vaihto == vbCtrlMask && koodi == vbKeyA + ('V' - 'A')) {
        // Pasting follows the same rules as typing: a refused or read-only cell stays unchanged,
        // and the remembered selection is replaced.
        if (AloitaMuokkaus(0)) t_->editori->paste();
        return true;
    }
    if (vaihto == vbCtrlMask && koodi == vbKeyA + ('C' - 'A')) {
        QApplication::clipboard()->setText(Text());
        return true;
    }
    return false;
}

void DataGrid::KasitteleNappainYlos(QKeyEvent* e)
{
    // A key held down sends a release for each repeat; KeyUp is raised only for the real one.
    if (e->isAutoRepeat()) return;
    int koodi = VbNappainKoodi(e);
    emit KeyUp(koodi, VbVaihtoTila(e));
}

void DataGrid::keyPressEvent(QKeyEvent* e)
{
    if (KasitteleNappain(e, false)) {
        e->accept();
        return;
    }
    // An edit can be open while the grid itself has the focus. The key then goes to the line edit
    // directly, as the grid has already seen it.
    if (t_->muokataan) t_->editori->Perus(e);
    else e->ignore();
}

void DataGrid::keyReleaseEvent(QKeyEvent* e)
{
    KasitteleNappainYlos(e);
}

bool DataGrid::event(QEvent* e)
{
    if (e->type() == QEvent::Show && t_->soluNakyviinNaytettaessa) {
        // The base class handles the showing first; only then does the grid have the size that
        // scrollTo needs.
        const bool tulos = QTableView::event(e);
        t_->soluNakyviinNaytettaessa = false;
        if (t_->rivi >= 0 && t_->rivi < t_->malli->rowCount() && !isColumnHidden(t_->sarake)) {
            executeDelayedItemsLayout();
            scrollTo(t_->malli->index(t_->rivi, t_->sarake));
        }
        return tulos;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // As in the editor, Tab has to be caught before QWidget::event makes a focus change of it.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

// ---------------------------------------------------------------- mouse and view

void DataGrid::mousePressEvent(QMouseEvent* e)
{
    t_->painettuRuudukossa = true;
    // An open edit keeps the focus; whether it ends is decided by Siirry below. The base class is
    // not called, so Qt's own handling of the press does not move the current index.
    if (t_->muokataan) t_->editori->setFocus();
    else setFocus();
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid() || e->button() != Qt::LeftButton) return;
    if (i.row() == t_->rivi && i.column() == t_->sarake) {
        // A click on the current cell opens it for editing with its whole
        // text selected, as a click that moves to a cell leaves it: what is
        // typed next replaces the text instead of joining its end.
        if (!t_->muokataan) {
            t_->selAlku = 0;
            t_->selPituus = -1;
            AloitaMuokkaus(0);
        }
        return;
    }
    // If the edit or the row is refused, the cursor stays and the click has no further effect.
    Siirry(i.row(), i.column());
}

void DataGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (!t_->painettuRuudukossa) return;
    t_->painettuRuudukossa = false;
    const int nappi = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2
                      : e->button() == Qt::MiddleButton ? 4 : 0;
    int vaihto = 0;
    if (e->modifiers() & Qt::ShiftModifier) vaihto |= vbShiftMask;
    if (e->modifiers() & Qt::ControlModifier) vaihto |= vbCtrlMask;
    if (e->modifiers() & Qt::AltModifier) vaihto |= vbAltMask;
    // The event's position is relative to the viewport; mapping it to the grid adds the headers,
    // and the handler gets it in twips.
    const QPoint p = viewport()->mapTo(this, e->position().toPoint());
    emit MouseUp(nappi, vaihto, PikselitTwipeiksi(p.x()), PikselitTwipeiksi(p.y(), Qt::Vertical));
    // Click follows MouseUp and is raised for the left button only.
    if (nappi == 1) emit Click();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends the second press of a double click here and not to mousePressEvent, so the flag is
    // set again for the release that follows.
    t_->painettuRuudukossa = true;
    emit DblClick();
    e->accept();
}

void DataGrid::mouseMoveEvent(QMouseEvent* e)
{
    // Without the base class a drag neither selects cells nor moves the current one.
    e->ignore();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The grid's own calls to setCurrentIndex set this flag; without the test, the correction
    // below would fight them.
    if (t_->ohjattu) return;
    // The view moved its current index by itself (a header press, a reset):
    // the grid's own cursor decides.
    QScopedValueRollback<bool> ohjaus(t_->ohjattu, true);
    if (t_->rivi >= 0 && t_->rivi < t_->malli->rowCount() && t_->sarake < ColumnCount())
        selectionModel()->setCurrentIndex(t_->malli->index(t_->rivi, t_->sarake), QItemSelectionModel::NoUpdate);
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The editor and the button are widgets of their own lying over the cell, so they are placed
    // again after each scroll, and likewise after a resize or a new layout below.
    SijoitaEditori();
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    SijoitaEditori();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    SijoitaEditori();
}
