#pragma once
// Text rules of SEPA payment messages.
#include <QString>

// Letters outside the SEPA character set replaced by their base letters; the
// marks ´ ` ¨ ~ ^ become "&apos;".
QString sepa_IlmanSkandeja(const QString& teksti);
// The same replacements with the marks as a plain apostrophe, for a writer
// that escapes its text itself.
QString SepaMerkeiksi(const QString& teksti);
// Only the digits 0-9, in order.
QString sepa_IlmanValiviivaa(const QString& teksti);
// Carriage return and line feed.
QString fe_rv();
