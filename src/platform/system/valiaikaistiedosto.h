#pragma once
// One owned temporary file for its whole life, and the file steps that go
// with putting one in place. The names, the ownership and the clean-up of
// temporaries are those of tiedostolukot.h.
#include <QFileInfo>
#include <QString>

// A temporary file owned by this running copy for its whole life: made
// empty and owned beside the file it becomes (LuoOmaValiaikainen), then
// either put in place by one rename, or removed with its engine journal and
// given up when the object goes, however the routine ends. The engine makes
// a new database in it (Tietokanta::Luo, TiivistaTiedostoon).
class OmaValiaikainen {
public:
    // Throws Virhe when it cannot be made.
    OmaValiaikainen(const QString& kansio, const QString& etuliite, const QString& loppu);
    ~OmaValiaikainen();
    OmaValiaikainen(const OmaValiaikainen&) = delete;
    OmaValiaikainen& operator=(const OmaValiaikainen&) = delete;
    const QString& Polku() const { return polku_; }
    // Flushes it and renames it over `kohde` (an existing file replaced in
    // one step); the folder is flushed after. Throws Virhe.
    void Korvaa(const QString& kohde);
    // Flushes it and gives it the name `kohde` only if no file has that
    // name (NimeaJosVapaa); false when one has: the temporary stays, and
    // goes with the object. Throws Virhe.
    bool OtaNimi(const QString& kohde);
    // Another routine renamed it into place (KorvaaTiedosto): nothing is
    // left to remove.
    void Luovutettu() { polku_.clear(); }

private:
    QString polku_;
};

// Gives the file `mista` the name `mihin` only if no file has that name, in
// one step (a rename that refuses an existing target; where the file system
// has none, a hard link made under the new name and the old name removed).
// False when `mihin` exists: nothing changed. An owned temporary stays
// owned under its new name as SiirraOmistus says. Throws Virhe on any other
// failure.
bool NimeaJosVapaa(const QString& mista, const QString& mihin);

// True when this process owns `polku` now (it takes nothing).
bool OmistaakoTamaKopio(const QString& polku);

// Flushes a file or folder to disk; a path that cannot be opened is left.
void Synkronoi(const QString& polku);

// The kept copies' waiting entries, on the list of temporaries: in a time
// folder of "korvatut/" a kept copy waits as "~odottaa-<tail>-<name>" (a
// hard link to the old file or a whole copy of it) until the replacement is
// done, and a copy is written as "~kesken-<tail>-<name>". The kept copies'
// clean-up judges a killed run's (SiivoaKorvatut), not SiivoaOrvot: a whole
// old file whose replacement was done is given its kept name.
inline const QString kOdottavanEtuliite = QStringLiteral("~odottaa-");
inline const QString kKeskenEtuliite = QStringLiteral("~kesken-");

// True when `tiedosto` is the use lock's side file of a period
// ("<period>-lukko", Kayttolukko): empty, it holds nothing and belongs to no
// copy of the books.
bool OnkoKayttolukonTiedosto(const QFileInfo& tiedosto);
