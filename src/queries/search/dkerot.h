#pragma once
// The debit-credit check lists: the vouchers of a journal whose debit and
// credit sides do not balance, for the open journal or every journal of the
// open period, as the message and the clipboard text the user is shown.
//
// A voucher is the rows with the same number and type (a type blank after
// trimming, or Null, is one type). Its difference is the sum of the amounts
// with a real debit side minus the sum of those with a real credit side (a
// side is real unless empty or "****"), computed in whole cents by one
// grouped query per journal. Rows numbered -1 are never checked; rows
// without a number are checked as one voucher of their own, so an
// unbalanced row without a number is not passed as balanced.
#include <QString>
#include <QVariant>
#include <vector>

class Tietokanta;

struct DkEro {
    QVariant tositenumero;   // Null for the rows without a number
    QString laji;
    QString selite;          // Selite1 of the voucher's first row
    qint64 eroSentit = 0;
    QString paivakirja;      // display name of the journal (whole-period list)
};

// The unbalanced vouchers of one journal in (number, type) order. In the
// "jokarivi" numbering every voucher carries the journal's difference (and
// none is listed when the journal balances).
std::vector<DkEro> DkErot(Tietokanta& db, const QString& taulu, bool jokarivi);

// One entry's line: number, two blanks, ["tositelajissa " type two blanks],
// [Selite1 and a blank,] "(" difference ")" and CR LF.
QString DkEroRivi(const DkEro& e, bool selite);

// The message and the clipboard text of the open-journal list (the message
// shows 20 entries and "sekä N lisää"), of the whole-period list (every
// entry prefixed by a blank and the journal's name), or "" when empty.
struct DkTekstit {
    QString viesti;
    QString leike;
};
DkTekstit DkTekstitPaivakirjalle(const std::vector<DkEro>& erot, bool selite);
DkTekstit DkTekstitTilikaudelle(const std::vector<DkEro>& erot, bool selite);

// The two menu commands: the list, the question, the clipboard.
void EtsiDKerottavat();
void EtsiDKerottavatKokoTilikaudesta();
