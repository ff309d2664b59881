/*
 * Replaces a "." or "," typed in the current grid cell with the value above it, taken either from
 * the bound recordset or from the grid's own model, with the work run inside Suojaa.
 */
#include "output/pikapalvelut_gridi.h"

#include "common/pulma.h"
#include "output/pikapalvelut.h"
#include "platform/forms/datagrid.h"

namespace {

const QString kModuuli = QStringLiteral("DedeZivYht2");

bool AlkaaPisteella(const QString& t)
{
    return t.startsWith(QLatin1Char('.')) || t.startsWith(QLatin1Char(','));
}

}  // namespace

void se_GridPisteellaKopiointi(DataGrid& grid, Tietue& rs)
{
    Suojaa(8961, kModuuli, QStringLiteral("se_GridPisteellaKopiointi"), [&] {
        const QString teksti = grid.Text();
        // Other text must stop here: PisteellaKopioitavaArvo would answer it with a null string,
        // and SetText would put that in place of what the user typed.
        if (!AlkaaPisteella(teksti) || grid.Col() < 0) return;
        grid.SetText(PisteellaKopioitavaArvo(rs, teksti, grid.Columns(grid.Col()).DataField()));
    });
}

void se_TrueGridPisteellaKopiointi(DataGrid& grid, Tietue& rs)
{
    se_GridPisteellaKopiointi(grid, rs);
}

void se_GridPisteellaKopiointi2(DataGrid& grid)
{
    Suojaa(8961, kModuuli, QStringLiteral("se_GridPisteellaKopiointi2"), [&] {
        const QString teksti = grid.Text();
        if (!AlkaaPisteella(teksti) || grid.Col() < 0) return;
        QString arvo;
        if (grid.Row() != 0) {
            const int rivi = grid.RiviIndeksi() - 1;
            if (rivi >= 0 && grid.model()) arvo = grid.model()->index(rivi, grid.Col()).data().toString();
        }
        // With no row above, the typed mark is replaced by an empty text.
        grid.SetText(arvo);
    });
}

void se_TrueGridPisteellaKopiointi2(DataGrid& grid)
{
    se_GridPisteellaKopiointi2(grid);
}
