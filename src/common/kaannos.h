#pragma once
// Translation of screen and printout texts. Every text of the program is
// Finnish; a text is replaced when it is shown or printed, through two
// dictionaries in the data root: "kieliruu.csv" for the screen (captions,
// messages) and "kielipap.csv" for printouts.
//
// A dictionary is a Windows-1252 file of ";"-separated lines (a field in
// double quotes may hold ";", a doubled quote stands for one): field 1 the
// Finnish text exactly as the program passes it, blanks and "&" included,
// field n + 1 its translation into language n. The first line names the
// languages and is an ordinary entry. The language number is "KIELI" in
// "kieliruu.oma" of the data root (screen) and in "kielipap.oma" of the
// company folder (printouts); 0 is Finnish and turns translation off.
//
// A lookup compares the texts with their leading and trailing blanks
// removed, letter case included, and the first entry wins; the result is the
// translation followed by the blanks that end the entry's Finnish text. A
// printout text with no exact match is also looked for without regard to
// case. An empty translation gives the text itself. A text the dictionary
// does not know is added to it in memory and appended to its file at once,
// so running in a foreign language collects the texts still to translate;
// a text holding ";" or a double quote is appended as a quoted field, one
// with a line break is kept in memory only. A dictionary never loaded
// translates nothing and writes nothing.
//
// The lookups run on any thread (a listing written on a worker translates
// too); the loaders run on the window thread, and a lookup sees the
// dictionary before a load or after it, never a part of one. No lookup
// holds its lock while it writes the file or reports a failure.
//
// Windows call KielelleFormi(this) after their last control is built,
// before they show; messages pass through KielelleRuu, printout texts
// through KielellePap; account names only when gKaannaTilikartta = -1, frame
// row texts only when gKaannaTilirunko = -1.
#include <QString>

class QWidget;

// Loads the screen dictionary for the screen language (start-up and after a
// language change). A missing dictionary is first put in place from the
// shipped files; without one a message is shown, the failure reported and
// the dictionary keeps its previous state.
void KieliAlustaRuu();
// Loads the printout dictionary for the open company's printout language and,
// for a language other than Finnish, sets gKaannaTilikartta and
// gKaannaTilirunko from the company's printout-language window state
// ("kielipap2.oma": chkTK, chkTR).
void KielelleAlustaPap();

QString KielelleRuu(const QString& teksti);
QString KielellePap(const QString& teksti);
// The Finnish text of a translated screen text (the first entry whose
// translation is exactly the text), or the text itself. Appends nothing.
QString KielelleSuoRuu(const QString& teksti);

// Translates the window's title and, in control order, the captions of its
// labels, command buttons, option buttons, frames, panels, menus and menu
// items, and the captions of every grid's columns. Check boxes, text, list
// and combo boxes keep their texts.
void KielelleFormi(QWidget* ikkuna);

// The company list's Finnish captions, saved into "yrlucap.tmp" of the data
// root when the list loads and put back before it is translated again after
// a language change.
void YritysluetteloCaptionitTalteen(QWidget* formYritykset);
void YritysluetteloCaptionitPalauta(QWidget* formYritykset);

// The designed state of the printout-language window's check boxes chkTK
// ("Käännä myös tilikartta") and chkTR ("Käännä myös tilirunko").
constexpr bool kKaannaTilikarttaOletus = false;
constexpr bool kKaannaTilirunkoOletus = false;

// Forgets both dictionaries (tests): lookups translate nothing until loaded.
void UnohdaSanakirjat();
