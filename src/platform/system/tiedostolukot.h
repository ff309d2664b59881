#pragma once
// Advisory locks between running copies of the program, also on other
// workstations over a shared folder. Each is a flock() held on an open
// descriptor, so the kernel releases it when the process ends, however it
// ends (a kill leaves no stale lock behind).
//
// The use lock of a period: every open session of a period holds a shared
// lock on the side file "<period>-lukko"; a routine that replaces, restores,
// deletes or converts the period takes it exclusively, so it sees that
// another running copy has the period open even while that copy is idle.
//
// Temporaries: a routine that makes a temporary file or folder ("~…") owns it
// by holding an exclusive lock on it from the moment it exists (a file is made
// locked by OmaValiaikainen; the engine makes a database in such a file)
// until it is renamed into place or removed; a rename to another temporary's
// name keeps it owned (SiirraOmistus). A work folder is owned through the
// lock of a file inside it (TyokansionLukko), since a share may carry the
// locks of files between workstations and not those of folders. A later run removes the temporaries of its kind that no running
// copy owns (SiivoaOrvot): a killed run's litter goes with the next run, and
// a temporary that a second workstation is still making stays.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Kayttolukko {
public:
    enum class Laji { Jaettu, Yksin };
    // Takes the use lock of the period file `tietokanta`; nullptr when
    // another session (in this or another process) holds a conflicting one.
    // Where the side file cannot be made (a read-only folder, a file system
    // without locks, a link at its name, which is never followed) the lock
    // holds nothing and never refuses.
    static std::unique_ptr<Kayttolukko> Ota(const QString& tietokanta, Laji laji);
    static QString Tiedosto(const QString& tietokanta);
    ~Kayttolukko();
    Kayttolukko(const Kayttolukko&) = delete;
    Kayttolukko& operator=(const Kayttolukko&) = delete;

private:
    explicit Kayttolukko(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The lock of a name. Every routine that puts a file at a name by rename (a
// writer's temporary put in place, a copy or a move over a name, a name
// taken only while free, the replace path from keeping the old file to its
// rename, the roll-back of a replacement) holds it from its look at the
// name to its rename, so two running copies, also on two workstations of a
// shared folder, put their files at one name one after the other: the later
// waits, and no file is renamed over between another's look and rename.
// It is a flock() on the side file "~<name>.lukko" beside the name, made
// when the lock is taken and removed, still locked, when it is let go; one a
// killed run left goes with the next lock of the name or the folder's
// clean-up of temporaries. Another holder is waited for a bounded time, then
// Virhe (TiedostoKaytossa) naming the file. The same thread taking it again
// only counts. Where the side file cannot be made (a read-only folder, a
// disk without room, a file system without locks) it holds nothing and
// never refuses: a rename needs no room, and goes as it would alone. The
// name of a temporary (ValiaikaistenNimet) is its owner's alone, and a kept
// copy's name in "korvatut/<time>/" is taken only while free: neither is
// locked.
class Nimilukko {
public:
    explicit Nimilukko(const QString& kohde);
    // The same; `odotusAlkaa` is called once when another holder is met and
    // the wait begins (a window shows its wait cursor from then on).
    Nimilukko(const QString& kohde, const std::function<void()>& odotusAlkaa);
    ~Nimilukko();
    // How long another holder is waited for (a minute unless set); returns
    // the previous time. Tests shorten it.
    static qint64 AsetaOdotus(qint64 ms);
    Nimilukko(const Nimilukko&) = delete;
    Nimilukko& operator=(const Nimilukko&) = delete;
    // The side file of the lock of `kohde`.
    static QString Tiedosto(const QString& kohde);

private:
    QString avain_;  // "" when it holds nothing
};

// The lock file of the work folder `kansio` ("<kansio>/~tyokansio.lukko"):
// whoever made it and holds its lock owns the folder (and holds the
// folder's own lock too, which earlier versions test). A folder without one
// is owned by nobody (a killed run's, or one made by an earlier version,
// which held only the folder's lock). It goes with the folder, and when the
// folder takes a lasting name.
QString TyokansionLukko(const QString& kansio);

// Makes this process the owner of the temporary file or folder `polku` (it
// exists). True also when this process owns it already. False when another
// running copy owns it or it went away.
bool OmistaValiaikainen(const QString& polku);
// Gives up the ownership (after the temporary was renamed or removed).
void VapautaValiaikainen(const QString& polku);
// After an owned temporary was renamed from `vanha` to `uusi`: the lock is on
// the file, so it stays owned under its new name when that is a temporary's
// name too (ValiaikaistenNimet); a file that took a lasting name is given up.
void SiirraOmistus(const QString& vanha, const QString& uusi);
// Creates the empty file `polku`, locked by the descriptor that made it, so
// no other copy's clean-up ever sees it unowned. False when the name is
// taken. Throws Virhe when it cannot be made.
bool LuoOmistettuna(const QString& polku);
// Creates a new empty file or folder in `kansio` named `etuliite` + a random
// tail + `loppu`, owned by this process from the moment it exists; returns
// its path. Throws Virhe.
QString LuoOmaValiaikainen(const QString& kansio, const QString& etuliite, const QString& loppu, bool kansioksi = false);
// Removes the files and folders in `kansio` that match one of `kuviot` and
// that no running copy owns; a file's "-journal" goes with it.
void SiivoaOrvot(const QString& kansio, const QStringList& kuviot);

// The names of every temporary that the program's routines make beside the
// files they make or replace, in one list: a new period ("~uusikausi-….tmp")
// and the engine's file it is made in ("~~uusikausi-….tmp.….tmp"), any
// file made, copied or moved beside its target ("~<name>.<tail>.tmp",
// whatever the name: a period, a frame, the tax-account, account-addition
// or settings database, a copied file of any kind), a database copy
// ("~kopio-….tmp"), an archive's work
// folder ("~arkisto-…"), an archive being unpacked ("~purku-…"), an archive
// being written ("~<name>_-….tmp"), a company being made ("~uusiyritys-…"),
// the side file of a name's lock ("~<name>.lukko", Nimilukko), the runs'
// work files ("~haku-….tmp", "~tapahtu-….tmp", "~tiliriv-….tmp" …,
// tyotiedostot.h), and the engine's
// journals and super-journals ("-journal", "-mj…") of those that are
// databases.
const QStringList& ValiaikaistenNimet();
// True when `nimi` is a temporary's name: the list's, or a kept copy's waiting one.
bool OnkoValiaikaisenNimi(const QString& nimi);
// True when `nimi` is the name of a lock's side file: a name's lock
// ("~<name>.lukko", Nimilukko) or a period's use lock ("<period>-lukko",
// Kayttolukko). Only the lock itself makes such a file: a file written or
// put at that name by anyone else would hold or fake the lock of the file
// beside it.
bool OnkoLukonNimi(const QString& nimi);
// Removes from `kansio` the temporaries of the list that no running copy
// owns: what killed runs left there. Each routine that makes such a
// temporary calls it on its folder first, and so does the opening of a
// company on its folder and the data root.
void SiivoaOrvotValiaikaiset(const QString& kansio);

// Ownership for a scope: released when the object goes.
class ValiaikaisenOmistus {
public:
    ValiaikaisenOmistus() = default;
    explicit ValiaikaisenOmistus(QString polku) : polku_(std::move(polku)) {}
    ~ValiaikaisenOmistus() { Vapauta(); }
    ValiaikaisenOmistus(ValiaikaisenOmistus&& o) noexcept : polku_(std::move(o.polku_)) { o.polku_.clear(); }
    ValiaikaisenOmistus& operator=(ValiaikaisenOmistus&& o) noexcept
    {
        if (this != &o) {
            Vapauta();
            polku_ = std::move(o.polku_);
            o.polku_.clear();
        }
        return *this;
    }
    void Vapauta()
    {
        if (!polku_.isEmpty()) VapautaValiaikainen(polku_);
        polku_.clear();
    }

private:
    QString polku_;
};

// Removes the work folder `polku` that this process owns, with what is in
// it, and lets go of it; its lock file is closed before it is removed, after
// everything else in the folder, so a share that keeps open removed files
// as hidden files leaves nothing. False when this process does not own such
// a folder there, or the folder stayed.
bool PoistaOmaTyokansio(const QString& polku);

// A work folder made owned (LuoOmaValiaikainen) and removed with its
// contents when the object goes, unless it took a lasting name (OtaNimi).
// Throws Virhe when it cannot be made.
class OmaTyokansio {
public:
    OmaTyokansio(const QString& kansio, const QString& etuliite);
    ~OmaTyokansio();
    OmaTyokansio(const OmaTyokansio&) = delete;
    OmaTyokansio& operator=(const OmaTyokansio&) = delete;
    const QString& path() const { return polku_; }
    QString filePath(const QString& nimi) const { return polku_ + QLatin1Char('/') + nimi; }
    // Gives the folder the name `kohde` only if no file or folder has that
    // name, in one step (NimeaJosVapaa, nothing flushed); then it is no
    // longer a temporary. False when one has: it stays. Throws Virhe.
    bool OtaNimi(const QString& kohde);

private:
    QString polku_;
};
