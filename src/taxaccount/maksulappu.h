#pragma once
// The payment slip of the self-assessed taxes: the due dates it offers,
// its running total and its printout (one document per copy).
#include <QDate>
#include <QString>


// The due date of the slip for a journal whose last row is dated `viimeinen`:
// the 12th of the second month after its month, or for an annual filer the
// last day of February of the next year; invalid for an invalid date.
QDate MaksulapunErapaiva(const QDate& viimeinen, bool vuosimenettely);

// The seven amounts of the slip, in its order: debt before the day, VAT,
// withholding, source tax, health-insurance contribution, own payments,
// the tax administration's charges.
struct MaksulapunSummat {
    QString maara[7];
};
// The sum of the seven (fe_yleisval, an empty box 0) as "0.00" text.
QString MaksulapunYhteensa(const MaksulapunSummat& s);

struct MaksulappuTulosteelle {
    QString maksupaiva;  // "d.m.yyyy"
    MaksulapunSummat summat;
    QString yhteensa;    // the total box as the user left it
};
// Prints the slip: `kopiot` documents. The company facts come from
// "perus.oma" and the reference number for the due date's year from
// `viitenumero`. False when the print job was declined (nothing printed).
bool TulostaMaksulappu(const MaksulappuTulosteelle& lappu, const QString& viitenumero, int kopiot);
// The copies of one print: the batch's count while it runs, else 1.
int MaksulapunKopiot();
