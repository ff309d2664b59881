#pragma once
// A restore of several files into a company folder (a period archive's
// period, frames and settings) stands or falls as one, also when the program
// is killed part way. Before it replaces anything it writes down what it is
// about to do: a work folder "~palautus-<tail>" in the company folder,
// beside "korvatut", holds the new files and the plan "suunnitelma", which
// names each target with the identity of its new file and of the file it
// replaces. The restore owns the folder while it runs and removes it when it
// ends (done, or undone after a failure). A kill leaves it, and the next open
// of the company (ViimeisteleKeskenJaanytPalautus) finishes the restore when
// every new file not yet in place still lies whole beside the plan, or else
// puts every file the restore placed back from its kept copy, and tells the
// user which.
//
// Identity is the file's own, not its name. What every workstation on a
// shared folder sees alike is a file's size and SHA-256: they tell a target
// that holds the new file, a new file still whole, and a kept copy of the
// replaced file. A file's number in its file system (a rename keeps it, so
// a target holding the new file's number is the file the restore placed,
// written since or not) is written down with the workstation that took it
// (NumeroidenTyoasema) and counted on only there: a share's client may
// number files itself, so through another client the old file can show
// the number the placed one had. Elsewhere the bytes decide; a target they
// do not show as placed is finished or undone, never claimed. A new file
// that still waits in the work folder was never placed. The device number
// is the client's own (two clients of one folder see two), so the plan does
// not rely on it.
//
// The plan is read back as outside input: every target it names is judged
// as the restore judges its targets (PalautuksenKohteenEste), a file it
// names as new where there was none goes only when the archive it names
// holds that very file, and only names the program made are shown. A
// finish replaces a target only while it is still the file the plan
// recorded as the old one; a target another copy changed since makes the
// open undo instead, so that write stays. An undo puts each kept copy back
// by a rename, which needs no room, and an undo that cannot finish keeps
// its plan, marked to be undone, for the next open.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class OmaTyokansio;

// The archive's manifest, the last entry of a period archive ("hash  name"
// lines in sha256sum format over every other entry).
inline const QString kArkistonTarkistus = QStringLiteral("tarkistus.sha256");

// "" when a restore may write the file `kohde` of a company folder (a
// period "*.qop", a frame "*.wtr" or a settings file "*.oma", never the
// work-time log "aikleima.oma" nor one of the files the program alone
// writes in a company folder, its access list, identity and checked
// business identity code (OnYrityksenSuojattuTiedosto, yritysovi.h) nor a
// name of the data root's login files (juurenkansiot.h), and
// the door lets the user write it), else why not.
QString PalautuksenKohteenEste(const QString& kohde);

class PalautusSuunnitelma {
public:
    struct Tiedosto {
        QString valmis;  // the complete new file (on the company folder's disk)
        QString kohde;   // the file it replaces, directly in the company folder
        // The SHA-256 (hex) of `valmis` when the caller took it of these
        // very bytes as it wrote them ("": the file is read for it).
        QByteArray tiiviste = {};
    };
    // Makes the owned work folder in `yrityskansio`, moves each new file into
    // it and writes the plan, all flushed to disk. `arkisto` names the
    // restore to the user; `edistys` hears how many files are moved. Throws
    // Virhe; then the work folder is gone (the new files with it) and no
    // target was touched.
    PalautusSuunnitelma(const QString& yrityskansio, const QString& arkisto, const QList<Tiedosto>& tiedostot,
                        const std::function<void(qint64 tehty)>& edistys = {});
    // Removes the work folder with the plan: the restore ended.
    ~PalautusSuunnitelma();
    PalautusSuunnitelma(const PalautusSuunnitelma&) = delete;
    PalautusSuunnitelma& operator=(const PalautusSuunnitelma&) = delete;
    // Where the new file of the i-th target lies now.
    QString Valmis(int i) const { return valmiit_.value(i); }
    // Its SHA-256 (the bytes, as KorvausJoukko::Korvaa takes it), as the
    // plan recorded it.
    QByteArray ValmiinTiiviste(int i) const { return tiivisteet_.value(i); }

private:
    std::unique_ptr<OmaTyokansio> kansio_;
    QStringList valmiit_;
    QList<QByteArray> tiivisteet_;
};

// The open of a company: each restore of `yrityskansio` that was killed part
// way (its plan left with no running copy owning it) is finished, or undone
// where it cannot be finished (a new file missing or changed, a target
// changed since the plan was written, or a replacement refused), and the
// user is told which and where the replaced files were kept. Undoing puts a
// kept copy back only over the very file the restore placed; a target that
// is another file by now is left as it is and named. An undo that cannot
// finish leaves its plan, marked, and the next open goes on undoing. A
// restore whose period is in use now is left for a later open, and the
// user is told so. Returns true when the user was told of one.
bool ViimeisteleKeskenJaanytPalautus(const QString& yrityskansio);

// True when a restore of `yrityskansio` killed part way waits there for the
// next open of the company (its plan left, no running copy owning it): no
// period of the company is opened for keying meanwhile.
bool OdottaakoPalautus(const QString& yrityskansio);

// Closes the registers the program keeps open on the company's settings
// databases, so their files can be replaced; the action "AlustaKustpPakko"
// opens them again. Throws Virhe when one fails to close.
void SuljeAsetustenRekisterit();
