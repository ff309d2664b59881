#pragma once
// The journal window's print menu handlers as plain routines.
#include <QString>
#include <functional>

enum class ErotinLaji { Ei, Tab, Kysytty };

// The file-output flow of the print menus: the separator question (for
// Kysytty), the Save dialog in the company folder, the hourglass, the writer
// and "Tulostin tiedostoon" with the path as chosen, only when the writer
// reports that it wrote. Cancel or an empty name ends silently.
void TiedostoonValikosta(const QString& otsikko, ErotinLaji laji, const QString& paate, const QString& suodatin,
                         const std::function<bool(const QString& polku, const QString& erotin)>& kirjoita);

void menuTulostaPaivakirjaRuudulle();
void menuTulostaPaivakirjaPaperille();
void menuTulostaPaivakirjaLeikeTasa();
void menuTulostaPaivakirjaLeikeTab();
void menuTulostaPaivakirjaLevylleTasa();
void menuTulostaPaivakirjaLevylleTab();
void menuTulostaPaivakirjaLevylleErotin();
