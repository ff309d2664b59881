#pragma once
// The commands of the online-bank statement window: the check question, the
// rows read from the pasted text and posted as one batch after the
// journal's last row.
#include "imports/csv/verkkotiliote.h"

class Kirjanpitoistunto;

namespace verkkotiliote {

enum class Asettelu { Op, OpCsv, AktiaHandels };

// Asks "Tarkista keltaisesta luukusta…", reads `teksti` in the layout and
// posts the rows numbered from the journal's last number + 1, in one
// transaction. A line that cannot be read is shown and nothing is written.
// True when rows were posted.
bool LiitaVerkkotiliote(Kirjanpitoistunto& istunto, Asettelu asettelu, const QString& teksti, const Asetukset& a);

}  // namespace verkkotiliote
