#pragma once
// Paths that a company's own data names: a template or an output file kept in
// the company's settings (the statement document's "Pohjaksi otetaan" and
// "Tallennetaan nimelle" in "tpvert.oma"), a file a period's data names.
// Such a path is outside input: a user with rights to the company may have
// written it with his notepad, and the main user's program must not follow
// it where that user could not go. Whoever runs the program, the path is
// judged as the user who stored it would have been judged: it names a file
// of that company (in its folder, every link followed) or, to read, one of
// the shared model files at the top of the data root (juurenkansiot.h); a
// file only the program's own routines write (the access list, the
// company's identity, yritysovi.h) is never one. Anything else is refused and
// the field is taken as empty, so the user chooses again. The routine that
// reads the setting or opens the file asks here; dialogs may ask earlier.
#include <QString>

#include <initializer_list>

class QLineEdit;

enum class TallennetunPolunKaytto { Luku, Kirjoitus };

// "" when `polku`, kept in the data of the company folder `kansio` (with or
// without its closing "/"), may be followed for `kaytto` by the logged-in
// user (the door, yritysovi.h, is asked too); else the refusal to show. An
// empty path passes (there is nothing to follow).
QString TallennetunPolunEste(const QString& kansio, const QString& polku, TallennetunPolunKaytto kaytto);
// `polku` when it passes, else "".
QString TallennettuPolku(const QString& kansio, const QString& polku, TallennetunPolunKaytto kaytto);

// A window's text box that holds such a path, and what the program does
// with the file it names.
struct TallennettuPolkukentta {
    QLineEdit* kentta;
    TallennetunPolunKaytto kaytto;
    // A bare file name (no folder) stands for that file in the company
    // folder, as the window itself reads it.
    bool nimiKansiossa = false;
};
// After a window's state is restored from the data of the company folder
// `kansio`: each field whose path may not be followed is emptied, so the
// user chooses again; a path of this company stays as it was.
void TyhjennaVieraatPolut(const QString& kansio, std::initializer_list<TallennettuPolkukentta> kentat);
// At OK, before a typed path that is kept in the company's data is used:
// the first field that fails is refused with its message, emptied and given
// the focus, and false is returned; true when every field passes.
bool HyvaksyTallennettavatPolut(const QString& kansio, std::initializer_list<TallennettuPolkukentta> kentat);
