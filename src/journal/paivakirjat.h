#pragma once
// Journal tables and their management: creating a journal (the table, its
// month balance pair and its first row, in one transaction), opening one as
// the session's open journal, closing, renaming, deleting the last journal
// (the table and its pair, in one transaction), bringing the chart's pairs in
// line with the journals, and the journal lock of "lukitus.oma".
//
// A journal table holds the fields Tositenumero (Long), Paivamaara,
// Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit
// (Text, widths from gPvkKenttaLeveydet), Summa (Double) and Tunniste (Text),
// in this order, and keeps its rows in stored order (the hidden order column).
// Serials run 01..99; a period holds at most 99 journals. A journal locked in
// "lukitus.oma" takes no rows and is neither renamed nor deleted; a new
// journal always starts unlocked.
//
// The routines named as in the system report their failures and return
// normally; window work (caption, entry mode, menus) follows the session's
// signals pvkVaihtui and lukitusVaihtui.
#include <QString>
#include <QStringList>
#include <optional>

class Kirjanpitoistunto;
class Tietokanta;

// Creates an empty journal-layout table in the database at `tietokanta`.
void LuoUusiPaivakirja(const QString& tietokanta, const QString& taulu);
// May a journal be created: the period has a journal or a chart with
// accounts, and fewer than 99 journals; otherwise the user is told why.
bool SaaLuodaPaivakirjan();
// Asks the new journal's name (formSyotaUusiPaivakirja); the full table name or "".
QString KysyUudenPaivakirjanNimi(const QString& tietokanta);
// The whole new-journal sequence of the menu.
void AloitaUusiPaivakirja();
// Creates and opens the journal named in gPvkTaulu.
void HyppaaUuteenPaivakirjaan();
// Creates the first row of a new journal (number after the previous journal's, the date hint).
void AlustaPaivakirjaGridi(const QString& tietokanta, const QString& taulu);
// Asks which journal to open (formValitsePaivakirja); the full table name or "".
QString KysyVanhanPaivakirjanNimi(const QString& tietokanta);
// The whole open-journal sequence of the menu.
void AvaaVanhaPaivakirja();
// Opens the journal named in gPvkTaulu.
void HyppaaVanhaanPaivakirjaan();
// Makes `taulu` the open journal, rebuilds the account view and moves to the last row.
void OtaVanhaPaivakirjaKayttoon(const QString& tietokanta, const QString& taulu, int otsikko = 1);
// Closes the open journal.
void SuljeKirjausTietokannat();
// Matches the chart's month pairs to the journals (adds and recomputes missing
// pairs, drops extra ones), in one transaction.
void KorjaaKorruptoitumaTarvittaessa();
// Shows formNimeaPvk.
void VaihdaPaivakirjanNimi();
// Renames the journal whose display name is `vanha`; the serial and the pair stay.
void NimeaPaivakirja(const QString& vanha, const QString& uusi);
// Asks, then deletes the last journal and its pair.
void PoistaViimeinenPaivakirja();
// Locks an unlocked open journal and unlocks a locked one; returns the new state.
bool VaihdaPaivakirjanLukitus();
// A step marker of long routines; does nothing.
void MerkitseVaihe(const QString& vaihe);

// The journal window's caption: "Päiväkirja", or "Päiväkirja: " + display name.
QString PaivakirjaIkkunanOtsikko(const Kirjanpitoistunto* istunto);

namespace paivakirjat {
// A refused name: the message, its title and the message box style.
struct Nimivirhe {
    QString viesti;
    QString otsikko;
    int tyyli = 0;
};
// The characters and length of a display name: the five characters ".![]"
// and code 21, quotes and control characters are refused, and so is a name
// that would make a table name longer than the engine takes.
std::optional<Nimivirhe> TarkistaNimenMerkit(const QString& nimi);
// The rules of a new name against the display names of the period's journals.
std::optional<Nimivirhe> TarkistaUusiNimi(const QString& nimi, const QStringList& vanhat);
// The rules of renaming (the same characters are refused as for a new name).
std::optional<Nimivirhe> TarkistaUudelleenNimi(bool valittu, const QString& nimi, const QStringList& vanhat);
// The display names of the journals in serial order.
QStringList Nayttonimet(Tietokanta& db);
// The next serial (highest + 1).
int SeuraavaSarja(Tietokanta& db);

// The indexes a journal table carries (on Tositenumero, Tunniste, and for a
// journal or a work table named "pvk…" on Debet and Kredit); an index the table has
// already is not made again. Every routine that makes a journal table makes
// them through this one.
void LuoIndeksit(Tietokanta& db, const QString& taulu);
// Whether the table has its indexes on Debet and Kredit.
bool OnkoTiliIndeksit(Tietokanta& db, const QString& taulu);

// The throwing forms, each one transaction through the session.
void LuoTaulu(Tietokanta& db, const QString& taulu);
// Creates journal `taulu` (full name) with its pair and first row and opens it.
void Luo(Kirjanpitoistunto& istunto, const QString& taulu);
void Avaa(Kirjanpitoistunto& istunto, const QString& taulu);
void Nimea(Kirjanpitoistunto& istunto, const QString& vanha, const QString& uusi);
// Deletes the journal with the highest serial and its pair; returns its table name ("" when none).
QString PoistaViimeinen(Kirjanpitoistunto& istunto);
void KorjaaParit(Kirjanpitoistunto& istunto);
}  // namespace paivakirjat
