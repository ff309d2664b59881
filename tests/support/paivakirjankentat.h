#pragma once
// The eleven fields of a journal table with their default widths, for the
// fixtures and benchmarks of the layers below the journal routines (which
// build their tables from the program's own journal field settings).
#include "platform/db/tietokanta.h"

#include <vector>

inline std::vector<Kentta> PaivakirjanKentat()
{
    return {
        {QStringLiteral("Tositenumero"), Kenttatyyppi::Long, 0},
        {QStringLiteral("Paivamaara"), Kenttatyyppi::Teksti, 11},
        {QStringLiteral("Tositelaji"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Kustannuspaikka"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Laskunnumero"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Selite1"), Kenttatyyppi::Teksti, 30},
        {QStringLiteral("Selite2"), Kenttatyyppi::Teksti, 30},
        {QStringLiteral("Debet"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Kredit"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
        {QStringLiteral("Tunniste"), Kenttatyyppi::Teksti, 1},
    };
}
