#pragma once
// The project report's outputs: the heading, optionally the source periods
// and journals, the picked rows in the journal grid's columns, optionally the
// totals per account and the group totals; on paper or as TAB text on the
// clipboard.
#include "printouts/pvksarakkeet.h"
#include "queries/project/poiminta.h"

#include <QString>
#include <array>

// Everything an output needs besides the picked rows.
struct ProjektiTuloste {
    PoimintaValinnat valinnat;
    std::array<QStringList, 6> listat;  // the slots' journal lists
    QString yritys;
    PvkSarakkeet sarakkeet{};
    std::vector<PoimintaTili> tilit;      // when valinnat.saldot
    std::vector<PoimintaRyhma> ryhmat;    // when valinnat.ryhmasaldot
};

// The clipboard text (CR LF lines, TAB fields), built whole.
QString ProjektitulosteTeksti(Tietokanta& poiminta, const ProjektiTuloste& t, QChar desimaali);
// Prints on the job the caller started; false when it failed.
bool ProjektitulostePaperille(Tietokanta& poiminta, const ProjektiTuloste& t);
