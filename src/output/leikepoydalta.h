#pragma once
// TAB text from the clipboard back into a recordset: rows end at CR LF,
// fields are separated by TAB, the n-th field of a row goes to the
// recordset's field n converted by that field's type. This is the reverse of
// the clipboard copy (leikepoyta.h).
//
// One paste is one transaction: when any row fails, every record of that
// paste is rolled back, the failure is logged with the stage where it
// happened, and the user is told that nothing was stored.
#include "platform/db/tietue.h"

#include <QString>

// The five forms of the paste.
enum class Liitostapa {
    Jatkeeksi,         // new records; the journal's paste in journal mode
    Paallekirjoittaen, // over the records from the current one on (journal rules always)
    Kortistoon,        // new records, the chart form: no preparation, counters passed over
    Tasaus,            // over the records from the first on, row fields 1-4 to fields 3-6
    Nimikkeeseen,      // new records, the whole row into the field Nimike
};

// The paste itself over a given text, without the opening question: returns
// the number of rows stored. Throws Virhe on failure; `vaihe` then holds the
// stage reached and `rivi` the 1-based row of the text. Runs inside the
// caller's transaction (the routines below open one).
int LiitaTekstiTietueeseen(Tietue& rs, const QString& teksti, Liitostapa tapa, bool paivakirjatila,
                           int* vaihe = nullptr, int* rivi = nullptr);

// The journal window and the editors of frames, macros, cribs, keywords,
// follow-up, cost centres and the tax account: appends. With a marker
// (the journal passes "päiväkirjaanliittämistilanne") the paste runs in
// journal mode and asks no opening question. True when rows were stored.
bool se_RsLeikepoydalta(Tietue& rs, const QString& paivakirjaMerkki = QString());
// Overwrites the records from the current one on (the journal's paste in
// front of the current row, after it has made room).
bool se_RsLeikepoydaltaPaallekirjoittaen(Tietue& rs);
// The chart-of-accounts windows' appending form.
bool se_RsLeikepoydaltaKortistoon(Tietue& rs);
bool se_RsLeikepoydaltaTasaus(Tietue& rs);
bool se_RsLeikepoydaltaNimikkeeseen(Tietue& rs);
