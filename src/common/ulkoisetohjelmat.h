#pragma once
// Outside programs and viewers: the user's text viewer, files, folders and
// addresses opened in the desktop's programs, the word processor, a minimal
// RTF document, and a clipboard copy that survives a busy clipboard.
//
// The viewer is chosen in the user options (kayttajakohtainen.h): the
// desktop's default program for the file ("NOTEPAD"), the separate notepad
// program "tamlor-muistio", a program the user chose, or the program's own
// notepad window frmTamlorMuistio, which the shell provides through a hook.
// A chosen program that does not exist falls back to the default program.
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <QStringList>
#include <functional>

// The viewer program: a path, or "NOTEPAD" for the desktop's default program
// (always for a user who may start no program).
QString notepad();
// The separate notepad program's path, or "".
QString fe_TamlorMuistio();

// Shows a text file in the user's viewer; when the viewer cannot be started,
// as fe_AvaaOletusohjelmalla does.
void se_NaytaTiedostoMuistiossa(const QString& polku);
// Shows a run's work file (tyotiedostot.h) as se_NaytaTiedostoMuistiossa
// does and keeps it while it may be shown: for the rest of the program's
// run, the latest few of its kind (the viewer may be another program, which
// reads it when it will).
void se_NaytaTyotiedostoMuistiossa(OmaValiaikainen tiedosto);
// Writes the text (then CR LF) into a new work file of the run's own of the kind `laji`
// ("~testi255.txt" …) in `kansio` and shows it as above. A file that
// cannot be made or written is named to the user with the reason, and
// nothing is shown.
void se_NaytaTekstiTyotiedostona(const QString& kansio, const QString& laji, const QString& teksti);
void se_AvaaMuistioon(const QString& polku);
void se_AvaaMuistioon2(const QString& polku, const QString& eiKaytossa = QString());

// The program's own notepad window, set by the shell: shows the file (an
// empty path: a new empty notepad). `modaali` when a modal window is open:
// then it is shown modally without its two menus that open new windows.
// Without a hook the file opens with its default program. Returns the previous.
using MuistioIkkunanNayttaja = std::function<void(const QString& polku, bool modaali)>;
MuistioIkkunanNayttaja AsetaMuistioIkkunanNayttaja(MuistioIkkunanNayttaja nayttaja);
// Opens the own notepad window through the hook; false without one.
bool se_AvaaTamlorMuistioIkkuna(const QString& polku, bool modaali);

// The routines below start and open through the desktop layer
// (jarjestelma.h), which decides what the logged-in user may start and open:
// a named user starts no program, and what he hands to the desktop passes
// the door first. A refusal is shown to the user here (an exclamation box)
// and nothing else happens: no fallback shows the file another way.

// Starts a program with the parameters as its one argument (none when empty);
// a path that is not an executable file is opened with its default program.
// True when started.
bool fe_KaynnistaOhjelma(const QString& ohjelma, const QString& parametrit = QString());
// The same with an argument list, the program started as it is.
bool fe_KaynnistaOhjelmaArgumentein(const QString& ohjelma, const QStringList& argumentit);
// A document, folder or web address with its default program. True when opened.
// When the desktop cannot open it, a text file is shown in the own notepad
// window (when the shell provides one) and otherwise the user is told where
// the file lies or which address did not open; the result is then false.
bool fe_AvaaOletusohjelmalla(const QString& kohde);
// Runs a command line split into a program and its arguments (never through a
// shell); failures are ignored. The window style is not used.
void se_SuoritaKomento(const QString& komentorivi, int ikkunatyyli = 1);
// The folder in the desktop's file manager.
void se_AvaaResurssienhallintaan(const QString& kansio);
bool fe_OnkoWindows3();

// The word processor (LibreOffice).
bool fe_OnkoWord();
// True when the word processor keeps its lock file beside the document.
bool fe_OnkoAukiWordissa(const QString& polku);
// Writes the text file as an RTF document beside it (1.27 cm margins,
// Liberation Mono 8 pt) and opens it in the word processor; clears
// gTpWordTiedosto afterwards, also on failure.
void se_avaaWordiin(const QString& polku, const QString& eiKaytossa = QString());

// The RTF document of a text: "\", "{" and "}" escaped, characters beyond
// ASCII as \'hh of Windows-1252, each line end "\par ".
QByteArray RtfAsiakirja(const QString& teksti, const QString& fontti = QStringLiteral("Liberation Mono"),
                        int puolipisteet = 20, const QByteArray& sivuasetukset = QByteArray());
// Writes the text (or, when empty, the source file's text) as an RTF file:
// the given path, else the source path with ".rtf" in place of its
// extension; unless `eiAvata`, opens it with its default program.
void se_TekstiRtfTiedostoksi(const QString& teksti, const QString& lahde, const QString& rtfPolku = QString(),
                             bool eiAvata = false);

// Puts the text on the clipboard: up to 5 tries 100 ms apart, then asks
// whether to show it in the viewer as a work file "~leikep-<tail>.txt" of
// the company folder (the data root when no company is open).
void se_TekstiLeikepoydalle(const QString& teksti);
