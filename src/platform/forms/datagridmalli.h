#pragma once
// The model behind the data grid: it answers the view through the bound
// recordset, never through a copy of the table. The row count is the
// recordset's RecordCount (plus the pending new row at the end when adding is
// allowed); a row is read by moving the recordset to it and back, a block of
// rows at a time, into a small cache. So a grid over a journal of a hundred
// thousand rows opens at once and reads only the rows that are painted.
//
// Cached rows are dropped whenever the database changes, so the values shown
// are current; rows added or removed outside the grid show after Refresh.
//
// The recordset's current record belongs to the grid and the windows: every
// read here puts it back where it was, and nothing is read while the
// recordset is in the middle of an Edit or AddNew.
#include "platform/db/tietue.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QMap>
#include <QSet>
#include <functional>
#include <list>
#include <vector>

// A number as the grid shows it under a number format, in the Finnish forms:
// decimal comma and a plain blank between thousands. "### ### ##0.00" gives
// "1 234,50", "0.00" gives "1234,50"; an empty format shows the value as
// stored (a double with a decimal comma, a date as d.m.yyyy). A value that is
// not a number is shown as it is.
QString MuotoileGridArvo(const QVariant& arvo, const QString& muoto);

// A text keyed into a cell as the value of its field: an empty text is Null;
// numbers take a comma or a point and blanks between thousands; dates are
// d.m.yyyy. A text that does not fit the field's type fails with
// virhe::TyyppimuunnosVirhe (a text too long for its field is refused by the
// recordset when it is set).
QVariant GridTekstiArvoksi(const QString& teksti, const Kentta& kentta);

namespace gridvirhe {
constexpr int RiviEiNakyvissa = 6148;  // no such row in the grid
}  // namespace gridvirhe

// Where a recordset stands, to put it back after a read.
struct TietueenPaikka {
    enum Tila { Tyhja, Alussa, Lopussa, Rivilla, EiRivia } tila = Tyhja;
    qint64 paikka = -1;
};
TietueenPaikka OtaPaikka(const Tietue& rs);
void PalautaPaikka(Tietue& rs, const TietueenPaikka& p);

// What the model needs of one grid column.
struct GridSarakeKuvaus {
    QString otsikko;
    int kentta = -1;  // field position in the recordset, -1 unbound
    QString muoto;    // number format
    Qt::Alignment tasaus = Qt::AlignLeft | Qt::AlignVCenter;
};

class DataGridMalli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridMalli(QObject* parent = nullptr);

    void AsetaTietue(Tietue* rs);
    Tietue* tietue() const { return rs_; }
    void AsetaSarakkeet(std::vector<GridSarakeKuvaus> sarakkeet);
    void PaivitaSarake(int i, const GridSarakeKuvaus& kuvaus);
    const GridSarakeKuvaus& Sarake(int i) const { return sarakkeet_.at(i); }

    // The pending new row at the end.
    void AsetaLisaysrivi(bool kaytossa);
    bool Lisaysrivi() const { return lisaysrivi_; }
    // Stored rows (the recordset's RecordCount as last read).
    int Tietueita() const { return maara_; }

    // Reads the row count again and forgets the cached rows; rows added or
    // removed are announced at the end so the view keeps its place.
    void LueUudelleen();
    void RiviLisatty();             // the grid appended one row
    // Rows were appended to the recordset past the grid (Tietue::RivejaLisatty):
    // they are announced at the end and the rows read stay, so the view keeps
    // its place and what it shows.
    void RivejaLisatty();
    void RiviPoistettu(int rivi);   // the grid deleted one row
    void RiviMuuttui(int rivi);     // the grid wrote one row
    void TyhjennaValimuisti();

    // The bookmark of a stored row; null for the new row or outside the rows.
    QVariant Kirjanmerkki(int rivi) const;
    // The stored value of field `kentta` of a row; null when not readable.
    QVariant Arvo(int rivi, int kentta) const;
    // The row of a bookmark; -1 when the recordset has no such row.
    int RiviKirjanmerkille(qint64 k) const;

    // The current row as the grid holds it: its pending cell values and its
    // state for the record selector (0 none, 1 current, 2 changed).
    void AsetaNykyinen(int rivi, const QMap<int, QVariant>* odottavat, int tila);
    void AsetaValitut(const QSet<qint64>* valitut) { valitut_ = valitut; }
    // The values the pending new row starts from, by field position.
    void AsetaLisaysOletukset(const QMap<int, QVariant>* oletukset) { oletukset_ = oletukset; }
    void AsetaRivinVari(std::function<QColor(int, const QVariant&)> vari) { vari_ = std::move(vari); }
    // Repaints every row (after the selection or the colouring changed).
    void PaivitaNakyma();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Rivi {
        QVariant kirjanmerkki;
        std::vector<QVariant> arvot;
    };
    struct Lohko {
        int alku = 0;
        std::vector<Rivi> rivit;
    };
    static constexpr int kLohko = 64;
    static constexpr int kLohkoja = 16;

    const Rivi* Hae(int rivi) const;
    void LykattyPaivitys() const;

    Tietue* rs_ = nullptr;
    std::vector<GridSarakeKuvaus> sarakkeet_;
    bool lisaysrivi_ = true;
    int maara_ = 0;
    mutable std::list<Lohko> valimuisti_;
    mutable bool paivitysOdottaa_ = false;
    mutable quint64 laskuri_ = 0;
    int nykyinen_ = -1;
    const QMap<int, QVariant>* odottavat_ = nullptr;
    int nykyisenTila_ = 0;
    const QSet<qint64>* valitut_ = nullptr;
    const QMap<int, QVariant>* oletukset_ = nullptr;
    std::function<QColor(int, const QVariant&)> vari_;
};
