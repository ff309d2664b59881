#pragma once
// The reader of bank-to-customer debit/credit notifications (ISO 20022
// camt.054, any version): the credited, booked payments that carry a
// structured creditor reference, one row each, in the table `Saapuneet` of a
// work database in the data root, for matching against invoices.
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

// The work database of one reading and the recordset over its `Saapuneet`
// (declared in this order, so the recordset closes before its database).
struct SaapuneetMaksut {
    OmaValiaikainen tiedosto;  // the reading's own work file, removed after the database closes
    std::unique_ptr<Tietokanta> db;
    std::unique_ptr<Tietue> rs;
};

// Reads the notification into a work file of the reading's own in the data
// root ("~isosaap-<tail>.tmp", fields Kirjauspäivä, Arvopäivä, MaksajanNimi,
// Viite, Summa), kept while the result is. A missing, empty or malformed
// file, one that is not a camt.054 notification, or an amount that is not a decimal number is refused with a
// logged failure naming the file, the element and the line; nothing is
// returned then and the reading's work file is gone.
std::unique_ptr<SaapuneetMaksut> SEPA_ISOsaapuvatToRs(const QString& polku);
// The same into "~isoiban-<tail>.tmp", each row beginning with the IBAN of the
// account of the notification it belongs to.
std::unique_ptr<SaapuneetMaksut> SEPA_ISOsaapuvatToRsIBAN(const QString& polku);

// The value on a line: the text after the line's first ">" up to the first
// "</" after it, decoded first when the line is UTF-8 read as 8-bit text;
// "" when there is no "</" after the ">". The tag is not used: the first
// element on the line gives the value.
QString finv_TiedonArvo(const QString& rivi, const QString& tagi);

// Reads arbitrary bytes as a notification (both variants); for the fuzzing
// harness. Always 0.
int SumeaCamt054(const uint8_t* data, size_t koko);
