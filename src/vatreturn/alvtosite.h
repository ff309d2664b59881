#pragma once
// The heading every VAT calculation printout opens with, the rows of the VAT
// settlement voucher below it and the page footer, on paper and as text. The
// rows are gAlvRivit; the paper routines draw on the print job the caller
// started, from the positions gAlvSarakeX (1 the left edge, 6 the right end
// of rules). Each routine reports its own failure and returns; the caller
// goes on.
#include <QString>
#include <QStringList>
#include <optional>

// The names of the journals in the heading: `listanJarjestyksessa` are the
// chosen journals in the order the journal choice lists them; the heading
// names them last to first.
struct AlvOtsikonPaivakirjat {
    QStringList listanJarjestyksessa;
};

// The chosen journals as the heading names them, last to first.
QString AlvValitutPaivakirjat(const AlvOtsikonPaivakirjat& pvkt);
// The open journal's name (its table name without the serial prefix).
QString AvoimenPaivakirjanNimi();

// `laji` given and `yksiKuukausi` not: the chosen journals are named, else
// the open journal. `yksiKuukausi` also moves the top-right block lower.
void ALVlaskelmanOtsikkoPaperille(const QString& tositenumero, const std::optional<QString>& laji = std::nullopt,
                                  bool yksiKuukausi = false, const AlvOtsikonPaivakirjat& pvkt = {});
void ALVlaskelmanTositePaperille();
void TulostaFooterALVlaskelma();
// The heading as a new file (replacing one of that path); with `laji` the
// chosen journals are named, else the open journal.
void ALVlaskelmanOtsikkoLevylle(const QString& tositenumero, const QString& polku,
                                const std::optional<QString>& laji = std::nullopt,
                                const AlvOtsikonPaivakirjat& pvkt = {});
// The rows and a rule appended to the file.
void ALVlaskelmanTositeLevylle(const QString& polku);

// The lines of the text heading and of the text rows, as the two routines
// above write them.
QStringList AlvOtsikkoRivit(const QString& tositenumero, const QString& paivakirjat);
QStringList AlvTositeRivit();

// The settlement posting's voucher on paper: a job of its own with the
// heading and the rows, no footer. False when the job was not started.
bool TulostaAlvLaskelmaTosite();
