#pragma once
// The bound data grid: a table view over a recordset (Tietue) with the grid
// events that the windows handle.
//
// Binding. The grid shows the recordset's rows in its order, one column per
// grid column (each bound to a field by its DataField), and, when AllowAddNew
// is on, the pending new row at the end. The grid keeps the recordset's
// current record on its own current row (the new row: past the last record),
// so a handler reads the row through the recordset. A window that moves the
// recordset itself, or changes rows through it, calls Refresh(): the grid then
// reads the rows again and, unless a row edit is pending, moves to the
// recordset's current record.
//
// Editing. Keyed text is held by the grid until the row is written: a cell
// edit ends with BeforeColUpdate / AfterColUpdate / AfterColEdit, and the row
// is written to the recordset when the cursor leaves it, or on Update():
// BeforeUpdate (cancel: nothing written, the cursor stays), Edit or AddNew,
// the changed fields set, DataValidate, Update, then AfterUpdate (and
// AfterInsert for a new row). A write the recordset refuses fires Error and
// keeps the row's edit pending. BeforeInsert fires when an edit begins on the
// new row; the new row becomes a stored row only when it is written.
//
// Events are Qt signals named after the grid events; a handler cancels by
// setting its `cancel` argument to a non-zero value, and swallows a key by
// setting the key code or character code to 0. Connect with the default
// (direct) connection. Order for a key: PreviewKeyDown (the window's own key
// preview), KeyDown, KeyPress (keys that give a character, also Enter, Esc
// and Backspace), then the grid's own action; KeyUp on release.
//
// Rows and positions: Row() is the current row counted from the first row
// shown (0 = the top visible row); FirstRow() is the bookmark of that row;
// bookmarks are the recordset's; the new row has a null bookmark.
#include "platform/db/tietue.h"
#include "platform/forms/datagridmalli.h"
#include "platform/forms/datagridnappaimet.h"

#include <QList>
#include <QSet>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>

class DataGrid;
class QLineEdit;
class QToolButton;

// Writes the pending row of every bound grid of a window that is closing or
// being unloaded, as a bound data control stores its edited current record
// when its window goes away: an open cell edit ends (one already refused is
// dropped) and the row is written; a write the recordset refuses is reported
// through the grid's Error, once, and the row is then dropped, so nothing is
// left to report again while the window goes. With `hylattyJaa` a refused row
// stays pending instead, for a window that stays open to let it be corrected.
// False when some row was refused. The window base classes call it once on
// every way of closing; a window whose own cancel throws an edit away calls
// CancelEdit on its grid before it closes. A window that only minimises
// keeps its edit.
bool KirjoitaIkkunanRuudukot(QWidget* ikkuna, bool hylattyJaa = false);

// Column alignment.
enum : int { dbgLeft = 0, dbgRight = 1, dbgCenter = 2, dbgGeneral = 3 };
// AddNewMode: not on the new row, on it, an add pending on it.
enum : int { dbgNoAddNew = 0, dbgAddNewCurrent = 1, dbgAddNewPending = 2 };

class DataGridSarake {
public:
    int ColIndex() const { return indeksi_; }
    QString Caption() const { return otsikko_; }
    void SetCaption(const QString& otsikko);
    // Width in twips (1440 to the inch), converted with the grid's logical DPI.
    double Width() const { return leveys_; }
    void SetWidth(double twipit);
    bool Visible() const { return nakyva_; }
    void SetVisible(bool nakyva);
    bool Locked() const { return lukittu_; }
    void SetLocked(bool lukittu) { lukittu_ = lukittu; }
    int Alignment() const { return tasaus_; }
    void SetAlignment(int tasaus);
    QString NumberFormat() const { return muoto_; }
    void SetNumberFormat(const QString& muoto);
    // The field shown; "" for an unbound column.
    QString DataField() const { return kentta_; }
    void SetDataField(const QString& kentta);
    // A button in the column's current cell; its click fires ButtonClick.
    bool Button() const { return nappi_; }
    void SetButton(bool nappi);

    // The value in the current row: the text being edited, else the pending
    // value, else the stored field; on the new row the value the window
    // started it with (see Refresh), else Null.
    QVariant Value() const;
    void SetValue(const QVariant& arvo);
    // The text in the current row as shown (number format applied to stored values).
    QString Text() const;
    void SetText(const QString& teksti);
    // The value and text of this column in the row of a bookmark.
    QVariant CellValue(const QVariant& kirjanmerkki) const;
    QString CellText(const QVariant& kirjanmerkki) const;

private:
    friend class DataGrid;
    DataGridSarake(DataGrid* grid, int indeksi) : grid_(grid), indeksi_(indeksi) {}
    GridSarakeKuvaus Kuvaus() const;

    DataGrid* grid_;
    int indeksi_;
    QString otsikko_, muoto_, kentta_;
    double leveys_ = 1440;
    bool nakyva_ = true, lukittu_ = false, nappi_ = false;
    int tasaus_ = dbgLeft;
    int kenttaIndeksi_ = -1;
};

// The selected rows as bookmarks, in the order they were added.
class DataGridValinnat {
public:
    int Count() const { return static_cast<int>(lista_.size()); }
    QVariant Item(int i) const { return lista_.value(i); }
    void Add(const QVariant& kirjanmerkki);
    void Remove(int i);
    void Clear();
    bool Contains(const QVariant& kirjanmerkki) const;

private:
    friend class DataGrid;
    explicit DataGridValinnat(DataGrid* grid) : grid_(grid) {}
    DataGrid* grid_;
    QList<qint64> lista_;
    QSet<qint64> joukko_;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid to a recordset (nullptr unbinds). Columns already
    // defined keep their settings and are bound to their DataField; without
    // any, one column is made for each field. The grid moves to the
    // recordset's current record (to a new record the window started: see Refresh).
    void AsetaTietue(Tietue* rs);
    Tietue* tietue() const;

    // Columns. A column added here belongs to the grid's design; ReBind keeps it.
    DataGridSarake& LisaaSarake(const QString& otsikko, const QString& kentta, double leveysTwip = 1440);
    void PoistaSarakkeet();
    int ColumnCount() const;
    DataGridSarake& Columns(int i);
    const DataGridSarake& Columns(int i) const;
    // By field name, then by caption, letter case ignored; fails with 3265.
    DataGridSarake& Columns(const QString& nimi);

    // Grid settings.
    bool AllowAddNew() const;
    void SetAllowAddNew(bool sallittu);
    bool AllowUpdate() const;
    void SetAllowUpdate(bool sallittu);
    bool AllowDelete() const;
    void SetAllowDelete(bool sallittu);
    // Height of a row in twips.
    double RowHeight() const;
    void SetRowHeight(double twipit);

    // The current cell. Setting the row, column or bookmark moves the cursor
    // as the user would: the cell edit and, on a row change, the row are
    // written first; false when a handler or the write refused the move.
    int Row() const;
    bool SetRow(int rivi);
    int Col() const;
    bool SetCol(int sarake);
    QVariant Bookmark() const;
    bool SetBookmark(const QVariant& kirjanmerkki);
    // The current row counted from the first row of the recordset (the new
    // row = RecordCount); -1 when the grid has no rows at all.
    int RiviIndeksi() const;
    bool SiirryRiville(int riviIndeksi, int sarake = -1);
    // True when the cursor stands on the pending new row.
    bool OllaanLisaysrivilla() const;
    int AddNewMode() const;

    // The rows shown.
    QVariant FirstRow() const;
    void SetFirstRow(const QVariant& kirjanmerkki);
    int VisibleRows() const;
    int LeftCol() const;
    QVariant RowBookmark(int naytonRivi) const;
    // Scrolls by columns and rows without moving the cursor.
    void Scroll(int sarakkeita, int riveja);
    // Brings the row of a bookmark into view without moving the cursor.
    void NaytaKirjanmerkki(const QVariant& kirjanmerkki);
    int ApproxCount() const;

    // The text of the current cell (the editor's text while editing).
    QString Text() const;
    void SetText(const QString& teksti);
    // The selection in the current cell; while no edit is open it is where
    // the next edit puts the caret (on entering a cell the whole text).
    int SelStart() const;
    void SetSelStart(int alku);
    int SelLength() const;
    void SetSelLength(int pituus);
    QString SelText() const;
    void SetSelText(const QString& teksti);
    bool EditActive() const;
    void SetEditActive(bool paalla);
    // True when the current row has changes not yet written; setting false
    // forgets them.
    bool DataChanged() const;
    void SetDataChanged(bool muuttunut);

    DataGridValinnat& SelBookmarks();

    // Writes the current row now (the explicit commit); true when nothing
    // is pending afterwards.
    bool Update();
    // Ends the grid's work before its window or data goes away, asking
    // nothing about a value already refused: an open cell edit whose text
    // BeforeColUpdate refused, unchanged since, is dropped; any other cell
    // edit ends as usual and is dropped when refused; then the row is
    // written as Update() writes it.
    bool PaataEnnenSulkemista();
    // One row down, as the Down key moves: from the new row holding typed
    // values the row is written first and the cursor goes on to the next new
    // row (also when the table was empty); false when nothing moved.
    bool AlasRiville();
    // Deletes the current row (BeforeDelete, AfterDelete); on the new row
    // forgets what was keyed there.
    bool Delete();
    // Forgets the cell edit and then the row's pending changes, as Esc does.
    void CancelEdit();
    // Reads the rows again and follows the recordset's current record.
    // A new record that the window started in the recordset (AddNew with some
    // fields set) becomes the grid's pending new row, as on binding: nothing
    // is stored unless the user keys into it, and then its values go with it
    // (they wait on the new row as LisaysrivinArvo says).
    void Refresh();
    // Rows were appended to the recordset past the grid (a table that
    // another connection fills while the grid shows it; the recordset has
    // taken them in with Tietue::RivejaLisatty): the grid's rows and its
    // scroll bar grow, and the cursor and the rows in view stay.
    void RivejaLisatty();
    // Binds the columns again to the recordset's fields, then Refresh.
    void ReBind();

    // The row writer: when set, a row leaves the grid through it in place
    // of the recordset's Update. It gets the recordset in Edit or AddNew with
    // the row's values set (after DataValidate), writes that row its own way,
    // and returns the written row's bookmark; the grid then takes that one row
    // in (Tietue::RiviKirjoitettu) and stands on it. Other rows the writer
    // changes show after Refresh. A Virhe it throws is a refused write (Error
    // fires and the row stays pending).
    void AsetaRivinKirjoittaja(std::function<Kirjanmerkki(Tietue& rs, bool uusi)> kirjoittaja);
    // The row deleter: when set, a row is deleted through it (after
    // BeforeDelete) in place of the recordset's Delete; the grid then reads
    // the rows again. A Virhe it throws is a refused delete (Error fires).
    void AsetaRivinPoistaja(std::function<void(Kirjanmerkki)> poistaja);
    // The background colour of a row (invalid colour: the grid's own);
    // selected rows are painted in the selection colours.
    void AsetaRivinVari(std::function<QColor(int rivi, const QVariant& kirjanmerkki)> vari);

    // The cell editor (for tests and windows that handle the text directly);
    // nullptr while no edit is open.
    QLineEdit* Editori() const;
    // The button of a button column's current cell; nullptr when none is shown.
    QToolButton* SarakeNappi() const;

    // Twips and pixels at the grid's logical DPI.
    int TwipitPikseleiksi(double twipit, Qt::Orientation suunta = Qt::Horizontal) const;
    double PikselitTwipeiksi(int pikselit, Qt::Orientation suunta = Qt::Horizontal) const;

    // The value the new row starts with in a column (see Refresh); Null when
    // it has none. The values stay with the new row until it is written or
    // the grid is bound again: moving away and back, or cancelling what was
    // keyed on it, keeps them. Setting one (Null: none) moves nothing.
    QVariant LisaysrivinArvo(int sarake) const;
    void AsetaLisaysrivinArvo(int sarake, const QVariant& arvo);

signals:
    void BeforeColEdit(int colIndex, int keyAscii, int& cancel);
    void Change();
    void BeforeColUpdate(int colIndex, const QVariant& oldValue, int& cancel);
    void AfterColUpdate(int colIndex);
    void AfterColEdit(int colIndex);
    void BeforeInsert(int& cancel);
    void BeforeUpdate(int& cancel);
    // The row is in the recordset's Edit or AddNew with the grid's values set,
    // not yet written: a handler may read and set its fields through the
    // recordset; cancel forgets the write as BeforeUpdate does.
    void DataValidate(int& cancel);
    void AfterUpdate();
    void AfterInsert();
    void BeforeDelete(int& cancel);
    void AfterDelete();
    // The recordset's current record became another row.
    void Reposition();
    // The current cell moved; `lastRow` is the bookmark of the row left
    // (null for the new row or none), `lastCol` the column left.
    void RowColChange(const QVariant& lastRow, int lastCol);
    void PreviewKeyDown(int& keyCode, int shift);
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    void Click();
    void DblClick();
    // Mouse button released over the grid: button 1 left, 2 right, 4 middle;
    // position in twips from the grid's top left corner.
    void MouseUp(int button, int shift, double x, double y);
    void HeadClick(int colIndex);
    void ButtonClick(int colIndex);
    // The user is about to change the selected rows with a record selector.
    void SelChange(int& cancel);
    // The user changed a column's width; cancel puts it back.
    void ColResize(int colIndex, int& cancel);
    // A write or a value refused: the error number and text; `response` 1
    // (as given) shows the text to the user, 0 shows nothing.
    void Error(int dataError, const QString& message, int& response);
    void GotFocus();
    void LostFocus();
    // The focus is about to leave the grid for another control of the window.
    void Validate(int& cancel);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void updateGeometries() override;
    bool event(QEvent* e) override;


private:
    friend class DataGridSarake;
    friend class DataGridValinnat;
    friend class DataGridEditori;
    struct Tila;
    std::unique_ptr<Tila> t_;

    void LuoAutomaattisetSarakkeet(Tietue& rs);
    // Key handling shared by the view and the editor; true when the key was taken.
    bool KasitteleNappain(QKeyEvent* e, bool editorissa);
    void KasitteleNappainYlos(QKeyEvent* e);
    bool Siirry(int rivi, int sarake);
    bool AsetaNykyinen(int rivi, int sarake);
    bool AloitaMuokkaus(int merkki);
    bool PaataSolunMuokkaus();
    void PeruSolunMuokkaus();
    void PeruRivinMuokkaus();
    bool KirjoitaRivi();
    bool UusiRiviTalteen(int sarake);
    bool AloitaLisays();
    void AsetaOdottava(int sarake, const QVariant& arvo);
    bool PoistaRivit(const QList<qint64>& kirjanmerkit);
    void VirheTapahtuma(const Virhe& v);
    void SeuraaTietuetta();
    void OtaLisaysHaltuun();
    void SijoitaTietue();
    void SijoitaEditori();
    void SarakeMuuttui(int sarake);
    void SarakkeetMuuttuivat();
    void ValinnatMuuttuivat();
    void SidoSarakkeet();
    void PaivitaMerkki();
    bool LisaysriviNakyy() const;
    int SeuraavaNakyva(int sarake, int suunta) const;
    int EnsimmainenNakyva() const;
    int ViimeinenNakyva() const;
    int NakyvaYlin() const;
    QString SolunTeksti(int rivi, int sarake) const;
    QVariant SolunArvo(int rivi, int sarake) const;
};
