#pragma once
// The desktop and the operating system: clipboard, opening files and
// addresses, starting programs, environment, special folders, time.
#include <QList>
#include <QString>
#include <QStringList>

// Clipboard text.
QString LeikepoytaTeksti();
// True when the clipboard holds the text afterwards (another program may
// keep the clipboard open).
bool AsetaLeikepoytaTeksti(const QString& teksti);
void TyhjennaLeikepoyta();

// Outside programs and the desktop's openers start here and nowhere else
// (nothing outside this module uses QProcess or QDesktopServices to start
// anything). A named user (logged in with a name, not the main user) starts
// no program: whatever a user typed or stored as a program could otherwise
// read and write every company's files. What he hands to the desktop is
// judged first: a file or folder by the check the start-up installs (the door
// to another company's files; without one, nothing of his opens), a file the
// desktop would run as a program (an executable, a launcher, a script) not at
// all, a "file:" address as the file it names, and of other addresses only
// web pages and mail. A mail address, whoever opens it, is handed on rebuilt
// from its recipients, subject, text and the message it answers: no other
// header field, so no file attached. The main user starts and opens as
// before, but no one starts a program that lies in a folder of the data root
// (a company's folder, or the program's own there): any user who keeps books
// there could have put it there.

// "" when the logged-in user may start `ohjelma`, else the refusal.
QString KaynnistyksenEste(const QString& ohjelma);
// "" when the desktop may open `tiedostoTaiOsoite` for the logged-in user,
// else the refusal.
QString AvauksenEste(const QString& tiedostoTaiOsoite);
// The check of a named user's file or folder handed to the desktop: "" when
// it may open, else the refusal. Returns the previous; nullptr removes it.
using AvauksenTarkistus = QString (*)(const QString& polku);
AvauksenTarkistus AsetaAvauksenTarkistus(AvauksenTarkistus tarkistus);

// Opens a file or an address with the desktop's default program (a mail
// address rebuilt as above); false on failure or when AvauksenEste refuses
// it (nothing is opened).
bool AvaaOletusohjelmalla(const QString& tiedostoTaiOsoite);
// Starts a program with an argument list (never through a shell); false on
// failure or when KaynnistyksenEste refuses it (nothing is started).
bool KaynnistaOhjelma(const QString& ohjelma, const QStringList& argumentit, bool odota = false,
                      int* paluukoodi = nullptr);

// A path without its closing slashes ("/" itself stays); `kenoviivatkin`
// drops closing backslashes too, for paths typed in the Windows way.
QString IlmanLoppuviivoja(QString polku, bool kenoviivatkin = false);

// The name of a file or folder as a message names it: its last part, or the
// path itself when it has none (the file system's root "/").
QString NimiViestiin(const QString& polku);

// Environment and folders (folders without a closing "/").
QString Ymparistomuuttuja(const QString& nimi);
QString KotiKansio();
QString AsiakirjaKansio();   // the user's documents folder, home when there is none
QString TilapaisKansio();
QString OhjelmanKansio();    // the folder of the running program

// The programs of its own the program starts (the separate notepad, the
// remote-support client) are looked for only where this program never writes
// for a named user: its own install folder and the system's program folders,
// in that order. A folder in the data root is passed over (every user's
// program writes there), and so is any per-user folder, the home folder and
// the folder above the data root: a named user, or anyone who can write the
// share, could put a program there for the main user's program to start.
QStringList OhjelmienKansiot();
// The first executable file `nimi` in those folders (a link followed to its
// target, which must not lie in the data root either); "" when none.
QString AsennettuOhjelma(const QString& nimi);
// Tests: the folders looked in instead; an empty list gives the real ones
// back. Returns the previous list.
QStringList AsetaOhjelmienKansiot(const QStringList& kansiot);

// Qt's own texts (the file dialogs' buttons and labels, the standard buttons) in Finnish, from the
// translations installed with Qt; false when they are not there.
bool AsennaQtnSuomennos();

// Time.
void Nuku(int millisekuntia);   // sleeps while the event loop keeps running
qint64 Tikit();                  // milliseconds from a monotonic clock

// Tests: a recorder stands in for the desktop. While one is set, opening
// files and addresses and starting programs only record the call and give the
// recorder's answer (nothing is opened or started; a refused call is not
// recorded), and the clipboard
// refuses the next `leikepoytaKieltaa` writes as a busy clipboard does.
struct JarjestelmaKutsu {
    bool avaus = false;       // true: opened with the default program; false: a program started
    QString kohde;            // the file, address or program
    QStringList argumentit;   // a started program's arguments
};
struct JarjestelmanTallennin {
    QList<JarjestelmaKutsu> kutsut;
    bool onnistuu = true;
    int leikepoytaKieltaa = 0;
};
// Sets the recorder (nullptr: the real desktop again); returns the previous one.
JarjestelmanTallennin* AsetaJarjestelmanTallennin(JarjestelmanTallennin* tallennin);
