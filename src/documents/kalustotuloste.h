#pragma once
// The fixed-asset schedule on paper: the page header with the title and the
// accounts, the figures with their labels, the addition and disposal rows
// in the journal grid's visible columns, page breaks and footers. The print
// job is the caller's; it is ended here.
#include "documents/kalusto.h"

#include <optional>

void KalustoPaperille(const KalustoLuvut& l, const QString& otsikko, const QString& tilinumerot,
                      const std::optional<QString>& tilinNimi, const PvkSarakkeet& sarakkeet);
