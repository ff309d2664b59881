#pragma once
// The lines of the chart and frame browser, read straight from the files:
// a chart file (".tka") gives one line per account, number 8 + VAT code 8
// + name 30 (the name converted from the OEM code page); a frame file
// (".wtr") one line per row, text 30, two blanks, first account 8, last
// account 8, row type 20. A file that ends inside a group lists the
// complete groups and says so.
#include <QString>
#include <QStringList>

struct Katselurivit {
    QStringList rivit;
    bool kesken = false;   // the last group was incomplete
};

Katselurivit TkaKatselurivit(const QByteArray& tavut);
Katselurivit WtrKatselurivit(const QByteArray& tavut);
