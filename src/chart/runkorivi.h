#pragma once
// A statement frame row and the frame rows that the statements read.
//
// A frame row is four texts: the row text (its leading stars give the level,
// a trailing code the printed case), the first account or a list of accounts
// and ranges, the last account, and the row type. gRunkoRivit holds the rows
// of the loaded frame from index 1; the frame windows size it to 1000 rows
// and the statements may enlarge it when they expand a frame by account.
#include <QList>
#include <QString>

struct RunkoRivi {
    QString Teksti;
    QString pieninTili;
    QString suurinTili;
    QString Kerroin;
    bool Tyhja() const { return Teksti.isEmpty() && pieninTili.isEmpty() && suurinTili.isEmpty() && Kerroin.isEmpty(); }
    bool operator==(const RunkoRivi&) const = default;
};

// Rows indexed from 1 to Ylaraja(); index 0 and indexes above the bound fail
// with Virhe 9 (subscript out of range), as an array would.
class RunkoRivit {
public:
    RunkoRivit();
    RunkoRivi& operator[](int i);
    const RunkoRivi& operator[](int i) const;
    int Ylaraja() const { return static_cast<int>(rivit_.size()) - 1; }
    // Rows 1..ylaraja, all empty.
    void Mitoita(int ylaraja);
    // Rows 1..ylaraja keeping those that stay.
    void MitoitaSailyttaen(int ylaraja);

private:
    QList<RunkoRivi> rivit_;
};

// The rows a frame file holds: every frame file written has exactly this many.
constexpr int kRunkotiedostonRivit = 1000;

extern RunkoRivit gRunkoRivit;
// The name of the period's loaded frame: its path as chosen, or the
// translated "Nimetön" before one is loaded or saved.
extern QString gRungonNimi;
// The frame a statement on screen was computed from (it may have expanded
// gRunkoRivit by account); the frame window reloads it when it gets the focus.
extern QString gNaytetynRungonNimi;
// The frame picked in the new-period wizard's viewer, consumed by the next open dialog.
extern QString gVelhoRunkoTiedosto;
