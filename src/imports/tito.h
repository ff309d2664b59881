#pragma once
// Bank statement files (TITO): fixed-position records, "T00"/"T03" a
// statement header, "T10" a transaction, "T11" its additional information,
// "T40" the balance and "T50" the statement's totals. Each taken
// transaction becomes one journal row, the bank's ledger account from the
// company's bank-account table and the counter account and texts from the
// transaction-code rules; an unknown account gives "?pt?", a code without a
// rule "????", and the bank side of rows whose bank account is posted as
// totals "****".
#include "imports/titopankit.h"
#include "imports/titoselitteet.h"
#include "imports/tuontiera.h"
#include "platform/system/koodisivu.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

// The choices of the import options window.
struct TitoValinnat {
    std::optional<QString> kuukausi;  // only transactions of this month ("01".."12")
    bool erittelyt = false;           // itemisation rows too (else the transaction rows only)
    enum class Numerointi { TiliotteenNumero, Tiliote, JokaTapahtuma };
    Numerointi numerointi = Numerointi::TiliotteenNumero;
    enum class Pankkitili { Riville, OtotPanot, Kumulatiivinen };
    Pankkitili pankkitili = Pankkitili::Riville;
    enum class Tuntematon { Tuo, Ohita, Kysy };
    Tuntematon tuntematon = Tuntematon::Tuo;
    bool dos = true;             // lines are DOS 850, 188 characters (else Windows-1252 with 7-bit Nordics)
    bool euroKausi = true;       // the period keeps euros (else marks)
    double euroKerroin = 5.94573;
    int selite1Koko = 0, selite2Koko = 0, laskuKoko = 0;  // field sizes; 0 = no limit
};

// The journal's last row before the import; none in an empty journal.
struct TitoLahto {
    std::optional<qint64> tositenumero;
    QString laji;
};

// The user's answer for a statement of an unknown bank account: none = skip
// the statement; a text (possibly empty) = import it with that ledger account.
using TitoKysyja = std::function<std::optional<QString>(const QString& konetili, const QString& selvatili)>;

struct TitoLuku {
    Tuontiera era;
    std::vector<TitoPankkitili> pankit;  // the bank-account table with the accounts the user typed
    bool pankitMuuttuivat = false;
    QStringList tallentamatta;           // accounts typed that a full table could not hold
    QStringList saldot;                  // each statement's balance text, in file order
};
using TitoTulos = std::variant<TitoLuku, TuontiVirhe>;

// Whether the table has an entry for the 14-digit machine-form account.
bool OnkoTitoPankkitili(const std::vector<TitoPankkitili>& tilit, const QString& konetili);

// The rule's field of a transaction code: "selite1", "selite2", "laji" or
// "tili"; "" for an unknown field or code.
QString TitoSeliteKentta(const std::vector<TitoSelite>& selitteet, const QString& koodi, const QString& kentta);

// The month (1-12) of the file's first transaction, or 0.
int TitoEnsimmainenKuukausi(const QByteArray& tavut);
// The same of the file's lines (after its byte-order mark), read only up to that transaction.
int TitoEnsimmainenKuukausi(const Tavurivit& rivit);

// Reads a statement file into rows appended to the journal. A statement
// header whose account is not 14 digits, a taken transaction with a bad
// date or amount, or a totals record with bad sums that would write rows
// is an error naming its line. Touches no database, window or file.
// `vaihe`, when given, follows the step reached (10-13 statement header,
// 14-18 transaction, 19-20 additional information, 21-23 totals, 24 end of
// the file), so a failure report can tell where the import stopped.
// Each record is parsed once into the typed values the batch keeps packed.
TitoTulos LueTito(const QByteArray& tavut, const QString& polku, const TitoValinnat& v, const TitoLahto& lahto,
                  const std::vector<TitoPankkitili>& pankit, const std::vector<TitoSelite>& selitteet,
                  const TitoKysyja& kysy, int* vaihe = nullptr);
// The same of the file's lines after its byte-order mark, told as `koodaus`.
TitoTulos LueTito(const Tavurivit& rivit, const TunnistettuKoodaus& koodaus, const QString& polku,
                  const TitoValinnat& v, const TitoLahto& lahto, const std::vector<TitoPankkitili>& pankit,
                  const std::vector<TitoSelite>& selitteet, const TitoKysyja& kysy, int* vaihe = nullptr);

// Fuzzing entry: reads `data` with several options; never throws.
int SumeaTito(const uint8_t* data, size_t koko);
