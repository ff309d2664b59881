#pragma once
// Reference-payment files (KTL): fixed-width records of 90 characters, "0"
// a batch header, "3", "5" and "7" payments, "9" a batch end. Each payment
// becomes one journal row; with one voucher number per batch the batch's
// bank side is posted as one total row for the payments and one for the
// corrections.
#include "imports/tuontiera.h"
#include "platform/system/koodisivu.h"

#include <functional>
#include <optional>

// The choices of frmKtl.
struct KtlValinnat {
    QString tositelaji, kustannuspaikka;
    QString tuottotili = QStringLiteral("1500");
    std::optional<QString> valitili;  // the bank side on this clearing account
    bool maksupaiva = false;          // voucher date = payment date (else booking date)
    bool omaTosno = false;            // one number per payment (else per batch)
    bool seitsemanBittia = true;      // payer names from the 7-bit Nordic substitutes
    enum class Lasku { Ei, Koko, Merkista, Lopusta, IlmanTarkistetta };
    Lasku lasku = Lasku::Ei;          // what of the reference becomes the invoice number
    int laskuAlku = 1, laskuMerkkia = 6;  // for Merkista
    int lopustaMerkkia = 6;               // for Lopusta
    std::optional<QString> omistaja;  // only batches of this account owner id
    std::optional<QString> valittaja; // only batches of this intermediary id
    bool vainMaaritetyt = false;      // only accounts of the bank-account table
    std::optional<QString> kuukausi;  // only payments of this month ("1" or "01")
    // Only payments whose reference field (leading zeros included) holds
    // these digits from this character (1 = first of the 20).
    std::optional<std::pair<int, QString>> viite;
};

// What the import needs of the bank-account table.
struct KtlPankkitilit {
    // The ledger account of a 14-digit machine-form account; "?pt?" when
    // the table has none.
    std::function<QString(const QString& konetili)> kirjanpidonTili;
    // Whether an entry of the table holds the printable account or the
    // ledger account as its bank account.
    std::function<bool(const QString& selvatili, const QString& kirjanpidonTili)> maaritetty;
};

// The rows of a KTL file, appended; the voucher numbers follow the type's
// numbering from the end of the journal. A payment record taken into the
// import that is shorter than 88 characters or has a date or amount that
// is not digits is an error naming its line. Touches no database, window
// or global.
// Each payment is parsed once into the typed values the batch keeps packed.
Lukutulos LueKtl(const QByteArray& tavut, const QString& polku, const KtlValinnat& v, const KtlPankkitilit& tilit);
// The same of the file's lines after its byte-order mark, told as `koodaus`.
Lukutulos LueKtl(const Tavurivit& rivit, const TunnistettuKoodaus& koodaus, const QString& polku, const KtlValinnat& v,
                 const KtlPankkitilit& tilit);

// Fuzzing entry: reads `data` per batch and per payment; never throws.
int SumeaKtl(const uint8_t* data, size_t koko);

// The accounts (printable), intermediary ids and owner ids of a KTL file,
// each without repeats in order of first appearance, as the text the
// listing puts on the clipboard.
QString KtlTilitJaTunnukset(const QByteArray& tavut);
