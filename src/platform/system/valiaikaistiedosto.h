#pragma once
// One owned temporary file for its whole life, and the file steps that go
// with putting one in place. The names, the ownership and the clean-up of
// temporaries are those of tiedostolukot.h.
#include <QFileInfo>
#include <QString>
#include <QStringList>

// A temporary file owned by this running copy for its whole life: made
// empty and owned beside the file it becomes (LuoOmaValiaikainen), then
// either put in place by one rename, or removed with its engine side files
// and given up when the object goes, however the routine ends. The engine
// makes a new database in it (Tietokanta::Luo, TiivistaTiedostoon). A
// temporary one routine makes and another puts in place is handed over as
// the object (it moves; the one moved from owns nothing).
class OmaValiaikainen {
public:
    // What is flushed to disk around the rename that puts it in place: the
    // file before and its folder after (Kaikki), the file only, or nothing.
    enum class Synkronointi { Kaikki, VainTiedosto, Ei };

    // Owns nothing.
    OmaValiaikainen() = default;
    // Throws Virhe when it cannot be made.
    OmaValiaikainen(const QString& kansio, const QString& etuliite, const QString& loppu);
    // Takes the file `polku`, which this process made under a temporary's
    // name (a rename of an owned temporary keeps it owned, SiirraOmistus),
    // into an object as its own: owned by this process (OmistaValiaikainen)
    // and removed when the object goes. When this process cannot own it
    // (it went away, or another running copy owns it), it is removed and
    // Virhe (PolkuVirhe, `eiVoitu`) is thrown.
    static OmaValiaikainen Omaksu(const QString& polku, const QString& eiVoitu);
    ~OmaValiaikainen();
    OmaValiaikainen(OmaValiaikainen&& o) noexcept;
    OmaValiaikainen& operator=(OmaValiaikainen&& o) noexcept;
    OmaValiaikainen(const OmaValiaikainen&) = delete;
    OmaValiaikainen& operator=(const OmaValiaikainen&) = delete;
    // "" when it owns nothing.
    const QString& Polku() const { return polku_; }
    // Renames it over `kohde` (an existing file replaced in one step),
    // flushed as `synkronointi` says. Throws Virhe, its text `eiVoitu` (or
    // one naming `kohde`) and the system's reason; then it stays.
    void Korvaa(const QString& kohde, Synkronointi synkronointi = Synkronointi::Kaikki, const QString& eiVoitu = QString());
    // Flushes it and gives it the name `kohde` only if no file has that
    // name (NimeaJosVapaa); the folder is flushed after. False when one
    // has: the temporary stays, and goes with the object. Throws Virhe as
    // NimeaJosVapaa does, its text `eiVoitu` when given.
    bool OtaNimi(const QString& kohde, const QString& eiVoitu = QString());
    // Another routine renamed it into place (KorvaaTiedosto): nothing is
    // left to remove.
    void Luovutettu() { polku_.clear(); }
    // Leaves the file where it is and gives it up: a file meant to outlast
    // its run, which the next clean-up of its kind removes when no running
    // copy owns it.
    void Jata();

private:
    void poista();
    QString polku_;
};

// Gives the file `mista` the name `mihin` only if no file has that name, in
// one step (a rename that refuses an existing target; where the file system
// has none, a hard link made under the new name and the old name removed).
// False when `mihin` exists: nothing changed. An owned temporary stays
// owned under its new name as SiirraOmistus says. Throws Virhe on any other
// failure, its text `eiVoitu` (or one naming `mihin`) and the system's
// reason.
bool NimeaJosVapaa(const QString& mista, const QString& mihin, const QString& eiVoitu = QString());

// True when this process owns `polku` now (it takes nothing).
bool OmistaakoTamaKopio(const QString& polku);

// Flushes a file or folder to disk; a path that cannot be opened is left.
void Synkronoi(const QString& polku);

// A tree made whole in a work folder of its own, which one rename then puts
// in place (the first automatic copy of a month), needs its files on the disk
// only before that rename, not each before its own. While one lives, the
// temporaries this thread puts in place (OmaValiaikainen::Korvaa, OtaNimi)
// are not flushed one by one: the file and its folder are noted, and
// Synkronoi flushes each of them once, the files first, so the disk commits
// their names together. What is still noted when it goes is left unflushed,
// with the work folder it lies in. They nest: the innermost notes.
class KoottuSynkronointi {
public:
    KoottuSynkronointi();
    ~KoottuSynkronointi();
    KoottuSynkronointi(const KoottuSynkronointi&) = delete;
    KoottuSynkronointi& operator=(const KoottuSynkronointi&) = delete;
    void Synkronoi();
    // Notes `tiedosto` and its folder when one lives on this thread; false
    // when none does (the caller flushes at once).
    static bool Merkitse(const QString& tiedosto);
    static bool Kaytossa();

private:
    KoottuSynkronointi* edellinen_;
    QStringList tiedostot_;
    QStringList kansiot_;
};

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
