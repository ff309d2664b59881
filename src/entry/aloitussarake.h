#pragma once
// Where the cursor starts on the next row of the journal grid: the second
// visible column when the voucher balances, else the column set in
// "eitasara.oma" ("KustP", "Lsno", "Selite 1", "Selite 2", "Debet", "Kredit",
// "Summa", or "teksti" for the first column the previous row filled).
#include <QString>
#include <QStringList>
#include <array>

struct AloitusSarakkeet {
    std::array<bool, 10> nakyvat{};      // columns 0..9
    QStringList suunnitellut;            // the design captions of columns 0..9
    QStringList otsikot;                 // the captions as they are now
};

// The second visible column among 0..9; -1 when fewer than two are visible.
int TokaNakyvaSara(const AloitusSarakkeet& s);

// The start column of an unbalanced voucher's next row. `asetus` is the
// setting's line (empty = "KustP"); `edellinen` holds the texts of columns
// 3..9 of the previous row (for "teksti"). A caption is looked up among the
// design captions first, so a renamed column keeps its setting; a caption no
// column bears gives 0. Otherwise the first visible column from the one
// named up to 9 (-1 when none is visible).
int EiTasanAloitusSara(const QString& asetus, const AloitusSarakkeet& s, const std::array<QString, 7>& edellinen);

// The setting read from "eitasara.oma" in the company folder.
QString EiTasanAsetus();
void TallennaEiTasanAsetus(const QString& arvo);
