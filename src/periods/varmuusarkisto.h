#pragma once
// The period archive: one file per period holding the period database (a
// consistent copy), its statement frame, the company folder's "*.oma" files
// and last a manifest "tarkistus.sha256" (sha256sum format) over every other
// entry, as a zip. Its name is the database's name with the last character
// replaced by "_" ("2024.qop" -> "2024.qo_").
//
// Every archive is verified before anything of it is written into a company:
// each entry unpacks to the size and CRC-32 the archive states for it, the
// manifest is complete and its hashes equal, the entries are regular files
// with plain names of the expected kinds (one database, frames "*.wtr",
// settings "*.oma"), and the database passes the engine's quick check. The
// checksums prove the bytes are the ones that were packed; the quick check
// that they make a sound database file (every page reachable once, every
// record well formed). Whether each index matches its table, which the
// engine's full check adds at several times the cost, is for the repair of
// a period (KorjaaTietokanta), which runs the full check.
#include "company/palautussuunnitelma.h"
#include "platform/system/edistys.h"
#include "platform/system/tiedostolukot.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The last name of a path stored in an archive, written with either
// separator, and the name of the folder before it ("" when none).
QString ArkistonPolunNimi(const QString& polku);
QString ArkistonPolunKansio(const QString& polku);
// "2024.qop" -> "2024.qo_".
QString ArkistonNimi(const QString& tietokanta);

struct ArkistonTiedot {
    QString polku;
    qint64 koko = 0;
    int tiedostoja = 0;
    bool runkoMukana = false;
};

// Writes the archive of the period `tietokanta` into the folder `kohdekansio`
// (the frame named in OmatTiedot.Tilirunko and the "*.oma" files of the
// period's own folder with it), under a temporary name renamed over the
// archive when complete. `taso` is the deflate level. Throws Virhe.
// `edistys` hears the megabytes packed of how many; a stop ends the work
// with virhe::Keskeytetty and leaves no archive and no work file (an
// earlier archive stays as it was).
ArkistonTiedot KirjoitaTilikausiarkisto(const QString& tietokanta, const QString& kohdekansio, int taso = 6,
                                        const AjonEdistys& edistys = {});

// An archive read, verified and unpacked into a temporary folder, which goes
// away with this object.
struct PurettuArkisto {
    std::unique_ptr<OmaTyokansio> kansio;  // owned, for the clean-up of later runs
    QString tietokannanNimi;  // as in the archive, "2024.qop"
    QString tietokanta;       // its unpacked path
    QStringList rungot;       // unpacked "*.wtr"
    QStringList asetukset;    // unpacked "*.oma"
    QDateTime tehty;          // when the database was archived
    // The SHA-256 (hex) of each unpacked file above, by its path, taken of
    // the bytes as they were unpacked (and equal to the manifest's).
    QHash<QString, QByteArray> tiivisteet;
};

// The most a frame or settings entry of an archive may unpack to.
inline constexpr qint64 kArkistonSivutiedostonRaja = 64LL << 20;
// The longest name of an archive's entry, in bytes as the disk stores it: a
// file name may have 255, and the names the restore and the replacement of
// a file make of it add up to 26 (a kept copy's "~odottaa-<tail>-<name>").
inline constexpr int kArkistonNimenRaja = 200;

// What an archive may unpack to. A period database at most `tietokanta`
// bytes; and all entries together, once they pass `alaraja`, at most `suhde`
// times the archive's own size. Real books pack to a third or a tenth of
// their size; a file of zeros packs a thousandfold, and such an archive is
// refused before a byte of it is unpacked.
struct ArkistonRajat {
    qint64 tietokanta = 4LL << 30;
    qint64 suhde = 100;
    qint64 alaraja = 64LL << 20;
};

// The progress of a long restore, told as the work goes on: the step (what
// is being done, in Finnish, and what it counts: megabytes unpacked, files
// moved, or nothing), and how much of how much is done (`kaikki` -1: no
// count). It is called often; the receiver decides how often to redraw. A
// step ends with `tehty` equal to `kaikki`. The answer false asks to stop;
// it is heard only in a step marked `pysaytettava` (unpacking and checking
// the archive, before anything of the company is touched), where the work
// ends with virhe::Keskeytetty and leaves nothing behind.
struct ArkistonVaihe {
    QString teksti;
    QString yksikko;
    bool pysaytettava = false;
};
using ArkistonEdistys = std::function<bool(const ArkistonVaihe& vaihe, qint64 tehty, qint64 kaikki)>;
// One report to `edistys` (none given: go on).
inline bool Edisty(const ArkistonEdistys& edistys, const ArkistonVaihe& vaihe, qint64 tehty, qint64 kaikki)
{
    return !edistys || edistys(vaihe, tehty, kaikki);
}

// Reads and verifies `arkisto`, unpacking into a temporary folder under
// `tyokansio` (so that files can be renamed into place). Before anything is
// unpacked, every entry must state its size, the sizes must keep within
// `rajat`, and together they must fit the free space of `tyokansio`
// (`vapaaTila` bytes when given, for tests); while unpacking, an entry that
// unpacks to more than it stated, or all of them past the limits, is stopped
// at once. Throws Virhe with a message naming the fault; then nothing is left
// behind.
PurettuArkisto PuraJaTarkista(const QString& arkisto, const QString& tyokansio, qint64 vapaaTila = -1,
                              const ArkistonRajat& rajat = {}, const ArkistonEdistys& edistys = {});

// The folder name of a company made from an archive: at most eight
// characters and the rule of typed company folder names (letters A-Z, a-z,
// digits and full stops, not beginning with one). "" when valid.
QString ArkistonKansionNimenVirhe(const QString& nimi);
