#pragma once
// Identifiers of SEPA payment messages drawn from running counters, the
// clock of the SEPA library, the tag value of a line and the merge of two
// pain.001.001.02 payment files.
#include <QDateTime>
#include <QString>

// The moment the SEPA library works at: the clock, or the moment a test has set.
QDateTime SepaNyt();
// Sets the moment SepaNyt gives; an invalid moment returns to the clock.
void AsetaSepaNyt(const QDateTime& hetki);

// A new message id "-yyyymmddhhnnss-n" from the company's "sepamsg.oma";
// "" after a logged failure.
QString SEPA_Tilisiirto_VapaaMsgId();
// A new payment-information (and end-to-end) id "-yyyymmdd-n" from the
// company's "sepapmt.oma"; "" after a logged failure.
QString SEPA_Tilisiirto_VapaaPmtInfId();
// A new message id "yyyymmdd-n" from "svmigrmi.oma" in the data root; the
// argument is not used.
QString svmigr_VapaaMessageId(const QString& eiKaytossa = QString());

// The value of the first element whose name begins with `tagi` (letter case
// ignored) in the text; "" when the tag or its ">" is missing, and "" with a
// logged failure when the closing tag is missing.
QString fe_taginArvo(const QString& teksti, const QString& tagi);

// Writes `tulos` from two payment files: the first file's group header with
// the transaction counts (and control sums, when both carry one) added up,
// the payment blocks of the first file and then of the second. A file that
// cannot be read, is not well-formed, is not a pain.001.001.02 message or has
// no payment block is refused with a logged failure naming the file and the
// element; no result file is written then. True when the result was written.
bool SEPA_YhdisteleMaksutiedostot(const QString& eka, const QString& toka, const QString& tulos);
