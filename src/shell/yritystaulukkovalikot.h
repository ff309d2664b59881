#pragma once
// The list-of-periods menus: the array menuYritysTaulukko of a window, whose
// entry 0 is a separator and entries 1..n the periods opened while the
// program runs (gYritysTaulukko). The work windows keep theirs current but
// hidden; only the main window shows its list.
#include <QString>

// For "formKirjaus", "formDebet", "formKredit", "formKirjausluntit",
// "formKirjausmakrot", "formTilikartta", "formTilirunko", "formTilinavaus"
// and "formAlvPros": rebuilds the hidden entries. Other names do nothing.
void PaivitaYritysTaulukkoValikko(const QString& ikkuna);
// The same for "formMDI" (entries removed, then made again, hidden).
void PaivitaPaaikkunanYritysTaulukko(const QString& ikkuna);
// The main window's own list: shown, the open period checked.
void NaytaPaaikkunanYritysTaulukko();
