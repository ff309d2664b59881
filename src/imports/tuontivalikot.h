#pragma once
// The import and export commands of the journal window's "Tiedosto" menu,
// and the registration of this layer's named actions.
#include <QString>

// Another period's journal into the open journal (formYhdistaPaivakirja).
void YhdistaPaivakirja();
// The open journal as a DOS journal file, then the balance-file question.
void TallennaPvkDOSmuotoon();
// A DOS journal file into the open journal (formKPLaskuPaikat).
void YhdistaDOSpaivakirja();
// One balance voucher from a DOS balance file or from the closing balances
// of another period (formSaldotPvkksi).
void PaivakirjaSaldoistaDOS();
void PaivakirjaSaldoistaWin();
// The closing balances of the period at `tilikartta` as one voucher (number
// 1, the date asked) appended to the journal `pvk` of the database `kohde`,
// in one transaction of its own.
void PaivakirjaSaldoistaWinEuromuunto(const QString& tilikartta, const QString& kohde, const QString& pvk);
// The cost-centre split: asks first when the period file's name is longer
// than four characters before its extension.
void menuTiedostoKustannus_Click();
void AvaaKolvariKopioiTilikausi();
// Reads a bank statement file into the open journal (file dialog, the
// unknown-account question, one posting).
void mnuTITOTOKP_Click();
// Turns the DOS character conversion of bank statements on or off
// ("titodos.oma": "päällä" or "poissa") and the menu item's caption with it.
void menuTitoDOSmerkit_Click();

// Registers the named actions of the import commands. The action
// "PaivakirjaSaldoistaWinEuromuunto" takes its three texts joined by a line feed.
void RekisteroiTuonnit();
