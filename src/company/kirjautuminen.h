#pragma once
// The program's own login: one main user (no name, the main password) and
// named users, each with a password. It protects against casual use only;
// the files themselves are protected by the operating system's permissions.
//
// Files of the data root:
//  "kirjautuminen.oma"  the login values (a settings file shipped with the
//                       program): the scrambler key and start byte, the
//                       start value, the no-password marker and the
//                       everyone marker of the access lists.
//  "tamlorvelmo1.oma"   first line: the start value (the program starts as
//                       the main user), the no-password marker, or the
//                       main password's hash. Without the file the program
//                       does not start.
//  "tietomuu.oma"       one line "name=hash" per named user, in saved order;
//                       the name is the text before the first "=".
// Passwords are kept only as libsodium password hashes (Argon2id). Files of
// the earlier form, whose lines were scrambled with SekoitaTeksti, are still
// read; the first login that proves the scrambler values right (the main line
// unscrambles to the no-password marker, or a typed password equals an
// unscrambled one) rewrites both files in the hashed form.
//
// No password is kept after a routine returns: the login and the password
// windows check a typed password against the stored hash.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct KirjautumisArvot {
    QByteArray avain;       // scrambler key
    int alkutavu = 0;       // start of the scrambler's chain
    QString aloitusarvo;    // start value of a fresh data root
    QString eiSalasanaa;    // no main password set
    QString kaikille;       // access-list marker: every named user
    // False when "kirjautuminen.oma" lacks a value: nobody can log in then.
    bool kunnossa() const;
};

// The values of the data root's "kirjautuminen.oma".
KirjautumisArvot LueKirjautumisArvot();
// True when a user name reads as the everyone marker (letter case and
// surrounding blanks ignored): no user may carry that name.
bool OnKaikilleMerkki(const QString& nimi, const KirjautumisArvot& arvot);

// The line scrambler of the earlier login files and of the access lists:
// a chained XOR over the bytes of a Windows-1252 line. Scrambling escapes
// line feeds and carriage returns of its output as "[10]" and "[13]";
// unscrambling first turns those back.
QByteArray SekoitaTeksti(const QByteArray& rivi, bool sekoita, const KirjautumisArvot& arvot);
// A text scrambled into one file line, and a file line back into text.
QByteArray SekoitaRivi(const QString& teksti, const KirjautumisArvot& arvot);
QString PuraRivi(const QByteArray& rivi, const KirjautumisArvot& arvot);

// Password hashes.
QString SalasananTiiviste(const QString& salasana);
bool TarkistaSalasana(const QString& tiiviste, const QString& salasana);
bool OnTiiviste(const QString& teksti);

// The login. `kysy` shows the login dialog and gives the typed name and
// password; false when the dialog was closed without OK (an empty name and
// password). Sets gPaakayttaja and gKayttajanimi; false when the program may
// not start (the user has been told why).
using KirjautumisKysyja = std::function<bool(QString& nimi, QString& salasana)>;
bool SaaKaynnistaa(const KirjautumisKysyja& kysy);
// The same with the login dialog frmSalaKysy.
bool SaaKaynnistaa();

// The main password.
enum class PaaSalasananTila { Aloitusarvo, EiSalasanaa, Asetettu };
PaaSalasananTila PaaSalasananTilanne();
// True when `salasana` opens the main user: with the start value only the
// empty text, without a main password anything, else the stored password.
bool ss_TarkistaPaaSalasana(const QString& salasana);
// Stores a new main password (empty: the no-password marker). Throws Virhe.
void AsetaPaaSalasana(const QString& uusi);

// Named users.
bool ss_OnkoKayttajanimi(const QString& nimi);
bool ss_TarkistaHenkilonSalasana(const QString& nimi, const QString& salasana);
// Replaces the user's line (or appends one) with a new hash. Throws Virhe.
void ss_TallennaHenkilonSalasana(const QString& nimi, const QString& salasana);
// The user names in file order.
QStringList ss_Kayttajanimet();

// One row of the users window: the name, the stored hash, and a new password
// when the main user typed one.
struct KayttajaRivi {
    QString nimi;
    QString tiiviste;
    QString uusiSalasana;
    bool salasanaVaihdettu = false;
};
QList<KayttajaRivi> LueKayttajarivit();
// Checks the rows (a name empty, holding "=", equal to the everyone marker,
// or met twice without regard to case is refused: the message is returned and nothing is written); else
// writes the user list in row order, new passwords hashed, and returns "".
// A row with a stored hash keeps it unless a non-empty new password was typed.
// Throws Virhe when the write fails.
QString TallennaKayttajarivit(const QList<KayttajaRivi>& rivit);

// File names in the data root.
QString PaaSalasanaTiedosto();
QString KayttajaTiedosto();
QString KirjautumisArvoTiedosto();
