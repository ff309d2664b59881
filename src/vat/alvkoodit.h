#pragma once
// The VAT code of an account (`ALVtunnus` of `Tilikartta`, at most six
// characters) and the marks of program-made journal rows (`Tunniste`).
//
// A code is empty (nothing to do with VAT), one of the 24 fixed codes
// (compared after trimming blanks), or a family prefix followed by a rate
// code k that must equal a `Koodi` of `ALVkannat` as text: `MA`/`OA` + k
// (k at most four characters) or one of the ten three-letter prefixes + k
// (k at most three). The percentage is always `Prosentti` of that row; the
// digits of k are never read as a rate. Codes are compared in upper case as
// the chart menus write them: "ma24" is not "MA24".
//
// The VAT postings round with exactly one of three named roundings:
// KaksDes (common/kaksdes.h) for balances and totals, fe_KaksDes
// (common/luvut.h) where the rules name it, and IntPyoristys (the
// SentitIntPyoristys of common/sentit.h, in euros) for the automatic net
// split.
#include <QString>
#include <QStringList>

class Kirjanpitoistunto;

// Row marks.
inline const QString kMerkkiBrutto = QStringLiteral("b");    // gross-entry correction
inline const QString kMerkkiYhteiso = QStringLiteral("y");   // reverse-charge VAT
inline const QString kMerkkiLaskelma = QStringLiteral("l");  // monthly settlement

// The 24 codes without a rate.
const QStringList& ALVkiinteatTunnukset();
// The twelve prefixes that take a rate code: "MA", "OA" and the ten
// three-letter ones.
const QStringList& ALVkantaEtuliitteet();

// Whether the code is valid against the rate codes `kantakoodit`.
bool OnkoALVtunnusKelvollinen(const QString& tunnus, const QStringList& kantakoodit);
// The same against the open period's rate table.
bool OnkoALVtunnusKelvollinen(Kirjanpitoistunto& istunto, const QString& tunnus);

// The rounding of the automatic net split: floor(100·x + 0.5) / 100, so an
// exact half cent goes up (toward zero for a negative amount).
double IntPyoristys(double x);

class Tietokanta;
// The accounts whose `ALVtunnus` is exactly `tunnus`, in account-number
// order; the first of them ("" when none).
QStringList TilitTunnuksella(Tietokanta& db, const QString& tunnus);
QString EnsimmainenTiliTunnuksella(Tietokanta& db, const QString& tunnus);
// The message of a VAT code whose account the chart lacks:
// "Koodilla 'OA24' oleva tili puuttuu!"
QString PuuttuvanALVtilinViesti(const QString& tunnus);
