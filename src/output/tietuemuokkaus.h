#pragma once
// Editing records of a recordset and rows of an in-memory table: an empty
// record in front of the current one, and the family's further routines.
// Counter fields are never written. Every change of several records runs in
// one transaction, so a failure leaves the records as they were.
#include "platform/db/tietue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

// Inserts an empty record in front of the current one and leaves the
// recordset on it; every later record moves one place down. On an ordered
// table the rows make room through the database layer; on other recordsets
// the records are shifted one by one, counters keeping their own values.
void se_RsLisaaEteen(Tietue& rs);

// A two-dimensional table, the first index the column, the second the row.
using Taulukko = QList<QList<QVariant>>;
// Inserts an empty row at `rivi`, pushing the rest down; the last row falls
// off, after a question for each filled cell of it.
void se_TauLisaaEteen(Taulukko& taulu, int rivi);

// The further routines of the family.
void se_RsKaannaDKJosSummaNeg(Tietue& rs);
bool fe_PoistaTietueKysyen(Tietue& rs);
void se_MerkitseSelite1(const QString& polku, const QString& tauluTaiKysely);
// A text box of a window with the field it is bound to.
struct SidottuTeksti {
    QString teksti;
    QString dataKentta;
};
// Boxes 1 .. fields-1 (index 0 unused): number texts turned into numbers by
// the type of their field.
void se_TekstikentatLuvuiksi(Tietue& rs, std::vector<SidottuTeksti>& Text1);
// Address labels for a matrix printer: four lines per record from the fields
// at the given positions (0-based), in the DOS code page 850, into a file or
// device; a sample label first when asked.
void se_rsTarratMatriisille(Tietue& rs, const QString& polku, int rivejaTarrassa, int kentta1, int kentta2,
                            int kentta3, int kentta4);
