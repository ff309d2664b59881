#pragma once
// The statement frame being edited: its rows in memory, its file name and
// the changed mark, as one table model that the frame windows show.
//
// There are two: the period's frame (the frame window of the period phases)
// and the model frame (the model-chart phase). The cross-check, the printout
// and the writers read the object, so they see the rows as the user left
// them, unsaved edits included. A window that edits a cell in place sets a
// committer (AsetaKeskenTallentaja) that the routines call first, so a cell
// still being typed is taken into the rows.
//
// The changed mark is set by an edited cell and by every operation that
// changes the rows (insert, delete, paste, clear); a load and a save clear it.
#include "chart/runkorivi.h"

#include <QAbstractTableModel>
#include <functional>

class Tilirunko : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tilirunko(bool malli, QObject* parent = nullptr);

    bool Malli() const { return malli_; }

    // The rows, first row at index 0.
    const QList<RunkoRivi>& Rivit() const { return rivit_; }
    int Riveja() const { return static_cast<int>(rivit_.size()); }
    // Replaces every row (a load); the mark is cleared.
    void Korvaa(const QList<RunkoRivi>& rivit);
    // Sets one field without touching the mark (the writer's cleaned text).
    void AsetaKentta(int rivi, int sarake, const QString& arvo);

    // The editing operations of the frame window; each sets the mark.
    // An empty row before `rivi` (0-based); past the end: appended.
    void LisaaEteen(int rivi);
    void Poista(int rivi);
    // Every field of every row emptied; the rows stay.
    void Tyhjenna();
    // The rows all of whose fields are empty are dropped from the end.
    void PoistaLopunTyhjat();
    // Rows appended at the end.
    void Lisaa(const QList<RunkoRivi>& rivit);
    // Empty rows appended until there are `n`.
    void TaytaRiveihin(int n);

    bool Muutettu() const { return muutettu_; }
    void AsetaMuutettu(bool muutettu) { muutettu_ = muutettu; }

    // The file name as shown in the window; the period's frame also keeps it
    // in gRungonNimi.
    QString Nimi() const { return nimi_; }
    void AsetaNimi(const QString& nimi);

    void AsetaKeskenTallentaja(std::function<void()> tallentaja) { kesken_ = std::move(tallentaja); }
    // Takes a cell still being edited into the rows.
    void TallennaKesken() const
    {
        if (kesken_) kesken_();
    }

    static QString Kentta(const RunkoRivi& r, int sarake);
    static void AsetaKentta(RunkoRivi& r, int sarake, const QString& arvo);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void nimiMuuttui(const QString& nimi);

private:
    bool malli_;
    QList<RunkoRivi> rivit_;
    QString nimi_;
    bool muutettu_ = false;
    std::function<void()> kesken_;
};

// The rows as clipboard text: the four fields of a row separated by TAB,
// rows by CR LF, no title line.
QString RunkoLeiketekstiksi(const Tilirunko& runko);
// Paste at the end: the empty rows at the end are dropped, the question
// "Haluatko tuoda leikepöydältä …" is asked, on Yes each line of `teksti`
// (CR LF or LF) is appended with its TAB-separated values in column order,
// and the frame is filled up to 400 rows. Returns the rows appended.
int LiitaRunkoonLeikepoydalta(Tilirunko& runko, const QString& teksti);

// The period's frame and the model frame.
Tilirunko& KaudenTilirunko();
Tilirunko& MallinTilirunko();
