#pragma once
// The copy-down routines over the bound grid: a cell typed as "." or ","
// takes the value of the row above. One grid class serves both grid kinds.
class DataGrid;
class Tietue;

// From the recordset the grid is bound to.
void se_GridPisteellaKopiointi(DataGrid& grid, Tietue& rs);
void se_TrueGridPisteellaKopiointi(DataGrid& grid, Tietue& rs);
// From the grid's own row above (the top visible row takes nothing).
void se_GridPisteellaKopiointi2(DataGrid& grid);
void se_TrueGridPisteellaKopiointi2(DataGrid& grid);
