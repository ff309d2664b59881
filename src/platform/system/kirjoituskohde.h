#pragma once
// Where the bytes written to a path land, and the check every routine that
// creates or replaces a file asks before it opens it.
//
// A path may lead through symbolic links, in its folders or in its last
// name, also to a file that does not exist yet (the write then makes it at
// the link's target, in a folder that may not exist yet either). The place
// a write lands is the path with every link on the way followed in turn,
// the missing rest kept as named.
//
// The writers of the platform and common layers (byte and text files, the
// atomic rewrite, copies, the PDF file printer, database creation and
// copies, archives) take their target through TarkistettuKirjoituskohde: it
// works out the landing place, hands it to the check a higher layer
// installed at start-up (the door to another company's files), and returns
// that place, which the writer then opens, so no link is followed that the
// check did not see. With no check installed every place passes.
#include <QString>

// The landing place of `polku`: absolute, every link followed (also one
// whose target is missing), "." and ".." resolved in the folders they stand
// in. Throws Virhe when the links go round in a loop. "" for "".
QString KirjoituksenKohde(const QString& polku);

// What a routine does at the place it hands to the check.
enum class Tiedostokaytto {
    Kirjoitus,  // a writer creates or replaces its own file there
    Sijoitus,   // a copy or a move puts another file's bytes or name there
    Luku,       // a step reads the file there (the source of a copy or a move)
    Avaus,      // a routine reads a file there through the file layer's readers
    Poisto,     // a step takes the name away (a remove, the source of a move)
};

// `polku` as the routine named it, `kohde` its landing place and `kaytto`
// what is done there; throws the refusal when the logged-in user may not.
using KirjoituksenTarkistus = void (*)(const QString& polku, const QString& kohde, Tiedostokaytto kaytto);
// Returns the previous check; nullptr removes it.
KirjoituksenTarkistus AsetaKirjoituksenTarkistus(KirjoituksenTarkistus tarkistus);

// The landing place of `polku` once the check passed it (its refusal is
// thrown); the writer opens this path.
QString TarkistettuKirjoituskohde(const QString& polku);
// The same for the target of a copy or a move: the bytes or the name put
// there are another file's, not the routine's own.
QString TarkistettuSijoituskohde(const QString& polku);

// The file a step reads (the source of a copy or a move), judged by the same
// check as a place written, as a read: the door to another company's files
// decides reading and writing alike. Returns the file's place (every link
// followed), which the step then reads.
QString TarkistettuLuettava(const QString& polku);
// The file a routine reads through the file layer (LueTavut, LueTeksti,
// Rivilukija, Rivihakemisto), judged by the same check as the file a
// routine writes, as a read: what the logged-in user may not open, no
// routine reads for him, however it came by the path. Returns the file's
// place (every link followed), which the reader then opens.
QString TarkistettuAvattava(const QString& polku);
// Reads that decide for the program and show or hand on nothing of what
// they read (which companies carry a business identity code, and the
// check's own reads of access lists, records and login values) run inside
// this scope: while it lives, this thread's reads through the file layer
// are not judged. The check itself runs inside one.
class PaatoksenLuku {
public:
    PaatoksenLuku();
    ~PaatoksenLuku();
    PaatoksenLuku(const PaatoksenLuku&) = delete;
    PaatoksenLuku& operator=(const PaatoksenLuku&) = delete;
};

// The name a step takes away (the source of a move, a file or folder
// removed), judged as a write: its folders' links followed, its last name
// not (a rename or a remove takes a link as a link). Returns that place.
QString TarkistettuPoistettava(const QString& polku);

// True when `polku` itself is a symbolic link (its last name; a writer that
// opened the landing place checks that it did not turn into one meanwhile).
bool OnLinkki(const QString& polku);
