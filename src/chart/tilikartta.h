#pragma once
// Changes of single accounts of the open period's chart, each in one
// transaction of the session that refreshes the account list view and is
// announced after the commit.
#include <QList>
#include <QString>
#include <QStringList>

class Kirjanpitoistunto;
class Tietokanta;

struct TilinTiedot {
    QString numero, alvtunnus, nimi, oletusdebet, selitepakko;
};

// Appends an account: the texts as given (the name cut to 30), 0 in every
// numeric column. The caller has checked the number and the VAT code.
void LisaaTiliKarttaan(Kirjanpitoistunto& istunto, const TilinTiedot& tili);
// The same for several accounts in one transaction: all are added or none.
void LisaaTilitKarttaan(Kirjanpitoistunto& istunto, const QList<TilinTiedot>& tilit);
// Writes name, VAT code, breakdown mode (tase-erittely) and explanation flag of the
// account; false when the chart has no such account.
bool MuutaTilinTiedot(Kirjanpitoistunto& istunto, const TilinTiedot& tili);
// Why the account cannot be deleted: "" when it can. An opening balance
// keeps it ("Tilillä on tilinavaussaldoa, en voi poistaa!"), and so does a
// month total other than 0, since journal rows would lose their account.
QString TilinPoistonEste(Tietokanta& db, const QString& numero);
// The number of the second account of the first pair of equal numbers in
// number order; "" when every number is unique.
QString EnsimmainenTuplanumero(Tietokanta& db);
// The name cut to the width of `Tilinnimi`.
QString TilinNimiMahtuvaksi(const QString& nimi);
