#pragma once
// The one door to another company's files. Every routine that opens a period
// database or reads a file the user pointed at (a file dialog, the command
// line, a search or change over periods) asks here first.
//
// A path inside the data root lies in the company of its first folder there
// (links and ".." resolved first). The door opens when the logged-in user is
// the main user, when that company is the one open now (gYritysKansio), or
// when the company's access list admits the named user (oikeudet.h). A path
// outside the data root (a folder the user chose) or a file of the data root
// itself belongs to no company and passes.
#include "platform/db/tietokanta.h"

#include <QString>
#include <memory>

// The company folder (data root + name, without a closing "/") that holds
// `polku`; "" when the path lies in no company folder.
QString PolunYritysKansio(const QString& polku);
// "" when the user may open `polku`, else the refusal: "Sinulla ei ole
// oikeutta tämän yrityksen kirjanpitoon: " + the company folder's name.
// `avoinYritys` false: the open company counts as any other (the command
// line, which chooses the company itself, and the routines that change or
// add to periods in a folder the user names).
QString YrityksenTiedostonEste(const QString& polku, bool avoinYritys = true);
// The same, showing a refusal to the user; true when the file may be opened.
bool SaakoAvataYrityksenTiedoston(const QString& polku);
// Throws Virhe(LupaEvatty, the refusal) before anything is read.
void TarkistaYrityksenTiedosto(const QString& polku);
// Opens a database through the door (Tietokanta::Avaa after the check).
std::unique_ptr<Tietokanta> AvaaYrityksenTietokanta(const QString& polku, bool vainLuku = false);
