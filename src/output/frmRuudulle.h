#pragma once
// "Tuloste ruudulle": any recordset in a grid inside the main window, with
// the sum of every double column in a box under that column and a button
// that copies the rows to the clipboard. se_RsRuudulle fills and shows it;
// there is one such window at a time.
//
// The window shows its own clone of the caller's recordset, so the caller's
// recordset and its current row stay as they were and the caller may drop
// it; the clone lives until the window is closed.
//
// Layout, in twips of the window's inner area: the grid panel fills the
// window above a strip of 400 at the bottom, which holds the sum boxes (each
// under its visible column, as wide as it) and the button. While a worker
// fills the table the strip holds instead the count of rows so far and
// "&Keskeytä" (Esc does the same); a stopped table keeps the rows it has and
// says so there.
#include "output/taulukkoajo.h"
#include "platform/db/tietue.h"
#include "platform/forms/lomake.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QList>
#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class SSPanel;

class frmRuudulle : public Tyoikkuna {
    Q_OBJECT
public:
    explicit frmRuudulle(QWidget* parent = nullptr);
    ~frmRuudulle() override;

    // The recordset shown (the data control's).
    std::unique_ptr<Tietue> datRuudulle;
    SSPanel* SSPanel1 = nullptr;
    DataGrid* grdRuudulle = nullptr;
    // Box i belongs to grid column i; box 0 is built with the window, the
    // others when a recordset is handed over.
    QList<SSPanel*> lblSumma;
    QPushButton* cmdLeikepoydalle = nullptr;
    // The rows of a table being filled so far, and the stop: shown only
    // while a run fills the table (the status also after a stop).
    QLabel* lblTila = nullptr;
    QPushButton* cmdKeskeyta = nullptr;
    // The sum of each column in cents (0 for a column that is not a double).
    QList<qint64> summat;

    // Binds the recordset, sums its double columns over a clone (Null
    // skipped) and builds one box per column, shown under the double ones.
    void Sido(std::unique_ptr<Tietue> rs, bool summia = true);
    // The window shows a work table that `ajo` is filling: it keeps the
    // run, its own connection to the work file and the file itself. As rows
    // are committed the grid grows (its row count and scroll bar follow, the
    // rows in view stay); when the table is whole the sum boxes get `summat`
    // (the run's sums, one per column). A run that fails closes the window.
    // Closing the window stops the run, then its connection and its file go.
    void Seuraa(std::shared_ptr<Taulukkoajo> ajo, std::unique_ptr<Tietokanta> tyokanta, OmaValiaikainen tiedosto,
                std::shared_ptr<const QList<qint64>> summat);
    // The table is still being filled: the window has not yet taken in the
    // end of its run.
    bool Kesken() const;
    // The window's own connection to the work file it follows.
    Tietokanta& Tyokanta() const { return *tyokanta_; }
    // Places the panel and the boxes (and the button when `nappi`); throws
    // Virhe 340 when a column has no box yet.
    void Asettele(bool nappi);
    // Gives every column the width (outer width − marginaali) / columns when
    // the window is wider than the margin, and refreshes the grid.
    void JaaSarakeleveydet(double marginaali);

public slots:
    void cmdLeikepoydalle_Click();
    // Stops the run filling the table; the rows written so far stay shown.
    void cmdKeskeyta_Click();
    void grdRuudulle_ColResize(int sarake, int& cancel);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void NaytaSummat();
    // The status line and the stop as the run stands.
    void NaytaTila();
    // A run fills the table, or the user stopped it: the status line shows.
    bool TilaNakyy() const;
    // Takes in the rows the run has committed so far.
    void Kasva();
    void AjoLoppui(bool kokonaan);

    QList<bool> summaSarake_;
    std::shared_ptr<Taulukkoajo> ajo_;
    std::unique_ptr<Tietokanta> tyokanta_;
    OmaValiaikainen tiedosto_;
    std::shared_ptr<const QList<qint64>> ajonSummat_;
    bool ajoLoppui_ = false;
};

// Shows the recordset in frmRuudulle (modeless; the call returns while the
// window stays open). An empty recordset gives "Ei tulostettavia rivejä."
// unless `hiljaa`; `otsikko` replaces the window title.
void se_RsRuudulle(Tietue& rs, bool hiljaa = false, const QString& otsikko = QString());
// The same over the recordset itself, which the window takes: its keys are
// not read a second time for a clone (a work table of millions of rows).
void se_RsRuudulle(std::unique_ptr<Tietue> rs, bool hiljaa = false, const QString& otsikko = QString());
// A work table shown while a worker fills it: the run's own work file
// `tiedosto`, its database `tyo` made with the table `taulu`, filled by
// `kirjoita` from the period file `lahde` on a worker (Taulukkoajo). The
// window opens on the first rows as soon as they are committed and fills
// while the user reads; the sums of the double columns come when the table
// is whole, summed by the worker. The window keeps the file, which goes
// with it. A table that turns out empty gives "Ei tulostettavia rivejä."
// unless `hiljaa`, and no window; a run that fails is reported with
// `vaihe`. The window, or null when none is shown.
frmRuudulle* se_RsRuudulleTaustalla(const QString& lahde, OmaValiaikainen tiedosto, std::unique_ptr<Tietokanta> tyo,
                                    const QString& taulu, Taulukkoajo::Kirjoittaja kirjoita, const Ruutuvaihe& vaihe,
                                    bool hiljaa = false, const QString& otsikko = QString());
// Places the sum boxes of a grid window: the given one, else the loaded frmRuudulle.
void se_RsRuudulleAsetaSummaluukut(QWidget* ikkuna = nullptr);

// The family's further routines.
// A modal grid window of its own (column margin 700).
void se_RsRuudulleModaalinen(Tietue& rs, bool hiljaa = false, const QString& otsikko = QString());
// The payment-list layout: wide and narrow columns, sums of the double columns.
void se_RsRuudulleMaksulista(Tietue& rs);
// Journal rows in a modal grid window without sums; gPeruttu is -1 before it shows.
void se_RsRuudullePvk(Tietue& rs, bool hiljaa = false);
