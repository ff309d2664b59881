#pragma once
// The journal window's print menu handlers as plain routines.
#include <QString>
#include <functional>

enum class ErotinLaji { Ei, Tab, Kysytty, Puolipiste };

// The file-output flow of the print menus: the separator question (for
// Kysytty), the Save dialog in the company folder, the hourglass, the writer
// and "Tulostin tiedostoon" with the path as chosen, only when the writer
// reports that it wrote. Cancel or an empty name ends silently. A "%1" in
// the title stands for the separator; `vahvistus` begins the confirmation.
void TiedostoonValikosta(const QString& otsikko, ErotinLaji laji, const QString& paate, const QString& suodatin,
                         const std::function<bool(const QString& polku, const QString& erotin)>& kirjoita,
                         const QString& vahvistus = QStringLiteral("Tulostin tiedostoon "));

void menuTulostaPaivakirjaRuudulle();
void menuTulostaPaivakirjaPaperille();
void menuTulostaPaivakirjaLeikeTasa();
void menuTulostaPaivakirjaLeikeTab();
void menuTulostaPaivakirjaLevylleTasa();
void menuTulostaPaivakirjaLevylleTab();
void menuTulostaPaivakirjaLevylleErotin();

// "Päiväkirja koko tilikau&delta".
void menuTulostaVuodenPvkRuudulle();
void menuTulostaVuodenPvkPaperille();
void menuTulostaVuodenPvkLeikeTasa();
void menuTulostaVuodenPvkLeikeTab();
void menuTulostaVuodenPvkLevyTasa();
void menuTulostaVuodenPvkLevyTab();
void menuTulostaVuodenPvkLevyErotin();
void menuTulostaVuodenPvkLevyErotinACL();
void menuTulostaVuodenPvkLevyErotinACLdkEriRiville();
