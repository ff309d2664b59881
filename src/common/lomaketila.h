#pragma once
// Form state files: option and settings windows keep what the user last
// entered in a small text file of their own, written when the window is
// confirmed and put back when it loads. Other code reads such a setting from
// the same file.
//
// The file: Windows-1252, CR LF after every line, one line per saved control
// in the window's control order, "name = value", or "name(index) = value" for
// a member of a control array. Values: a single-line text box its text (the
// whole line cleaned of CR, LF, VT and TAB and trimmed), a multi-line text box
// its text with each line break as "¿", a check box 0, 1 or 2 (greyed), a 3D
// check box and option buttons "True" or "False", a combo or list box the
// text of its choice. Labels, buttons, frames and grids are not saved.
//
// Reading splits a line at its first "=" at fixed places: the key is the text
// before the blank in front of "=", the value everything after the blank
// behind it, untrimmed ("a=b" names no control). Keys compare exactly, letter
// case included. Lines apply in file order, so a later line for the same
// control wins. A check box is ticked by "True", "Tosi" or "1", an option
// button selected by "True" or "Tosi".
//
// The first half of this module knows only the format (no window needed: a
// routine that needs a saved choice reads it with LomakkeenArvo and the same
// default the window is designed with); the second half applies it to a
// window through its control listing.
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

struct LomakeRivi {
    QString avain;  // "name" or "name(index)"
    QString arvo;
};

// ---- The format ----

// Splits a line; false for a line without "=".
bool JaaLomakerivi(const QString& rivi, LomakeRivi& tulos);
// The lines of a file that hold "=", in file order; none for a missing file.
// Throws Virhe when the file exists but cannot be read.
QList<LomakeRivi> LueLomaketila(const QString& polku);
// "name = value".
QString Lomakerivi(const QString& avain, const QString& arvo);
// A single-line text box's line: CR, LF, VT and TAB removed from the whole
// line, which is then trimmed.
QString YksirivinenLomakerivi(const QString& avain, const QString& teksti);
// A multi-line text box's line: each line break (CR LF, or LF alone) as "¿".
QString MonirivinenLomakerivi(const QString& avain, const QString& teksti);
// A saved multi-line value back as text: each "¿" a line break.
QString MonirivinenArvo(const QString& arvo);
// Writes the lines, replacing the file atomically (a failed write leaves the
// old file whole); the main user's settings are kept as the settings writer
// keeps them (KirjoitaAsetustiedosto, asetukset.h). Throws Virhe.
void KirjoitaLomaketila(const QString& polku, const QStringList& rivit);

// The value rules.
bool ValintaruutuTosi(const QString& arvo);  // "True", "Tosi", "1"
bool ValintanappiTosi(const QString& arvo);  // "True", "Tosi"
QString TrueFalse(bool arvo);                 // "True" / "False"

// A saved value without the window: the value of the file's last line with
// exactly this key, or `oletus` when the file or the line is missing. Throws
// Virhe when the file cannot be read.
QString LomakkeenArvo(const QString& polku, const QString& avain, const QString& oletus = QString());
// A check box's (ValintaruutuTosi) or option button's (ValintanappiTosi)
// saved state, `oletus` when missing.
bool LomakkeenValintaruutu(const QString& polku, const QString& avain, bool oletus);
bool LomakkeenValintanappi(const QString& polku, const QString& avain, bool oletus);

// ---- Windows ----

// The control-array index as text, or "" for a control outside an array.
QString fe_KontrollinIndeksi(const QObject* kontrolli);

// The lines se_TallennaFormi writes for the window.
QStringList LomakkeenRivit(QWidget* ikkuna);
// Applies lines to the window as se_LueFormi does (each assignment fires the
// control's change signals).
void SovellaLomakerivit(QWidget* ikkuna, const QList<LomakeRivi>& rivit);

// Replaces the file with the state of the window's controls; a failure is
// shown ("Pulma lomakkeen oletustekstien tallennuksessa") and the old file
// stays. True when written.
bool se_TallennaFormi(const QString& polku, QWidget* ikkuna);
// Applies the file to the window; a missing file changes nothing, an
// unreadable one is shown ("Pulma lomakkeen oletusarvoja luettaessa").
void se_LueFormi(const QString& polku, QWidget* ikkuna);
// The same keyed by the text boxes' tags: only text boxes with a tag, the
// text written unchanged. Failures are shown in a plain box.
bool se_TallennaFormiTekstit(const QString& polku, QWidget* ikkuna);
void se_LueFormiTekstit(const QString& polku, QWidget* ikkuna);
// Only the month lists listKuusta and listKuuhun (combo box arrays): a
// from-month takes the first item with the saved text, a to-month the last;
// no match keeps the selection.
bool se_TallennaKuukausivalinnat(const QString& polku, QWidget* ikkuna);
void se_LueKuukausivalinnat(const QString& polku, QWidget* ikkuna);
