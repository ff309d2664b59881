#pragma once
// Zip archives (period archives, OpenDocument templates) read entry by entry
// through libarchive. Every entry is unpacked within limits that fit what it
// holds: its stated size and what it really unpacks to are both checked, the
// stated size before a byte is unpacked and the bytes as they come, so that a
// small archive cannot fill the memory or the disk. What a limit passed means
// to the user is the caller's to say.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <optional>

struct archive;
struct archive_entry;

class ZipPaketti {
public:
    enum class Tapa {
        Virta,       // read front to back; an entry may leave its size unstated
        Hakemisto,   // the sizes from the central directory, known before unpacking
    };
    // Opens `polku`; Avattu() tells whether it could be, Virheteksti() why not.
    ZipPaketti(const QString& polku, Tapa tapa);
    ~ZipPaketti();
    ZipPaketti(const ZipPaketti&) = delete;
    ZipPaketti& operator=(const ZipPaketti&) = delete;

    bool Avattu() const { return avattu_; }
    // The next entry; false at the end (Lopussa()) or on a damaged archive.
    bool Seuraava();
    bool Lopussa() const { return lopussa_; }
    // The library's text of the last failure.
    QString Virheteksti() const;

    // The current entry.
    QString Nimi() const;
    bool KokoIlmoitettu() const;
    qint64 IlmoitettuKoko() const;
    bool TavallinenTiedosto() const;  // neither a folder nor a link
    qint64 Muokattu() const;          // seconds since the epoch
    void Ohita();

    struct Rajat {
        qint64 osa = std::numeric_limits<qint64>::max();       // one entry, stated or unpacked
        qint64 yhteensa = std::numeric_limits<qint64>::max();  // every entry this reader unpacked, together
    };
    enum class Purku {
        Valmis,
        Keskeytetty,          // `kohde` answered false
        OsaLiianSuuri,        // the entry states or unpacks to more than `osa`
        YhteensaLiianSuuri,   // the entries unpack to more than `yhteensa`
        IlmoitettuaSuurempi,  // the entry unpacks to more than it states
        Virhe,                // the archive is damaged (Virheteksti())
    };
    // Unpacks the current entry in pieces handed to `kohde`, in order. A piece
    // that passes a limit is not handed on; the limits are asked in the order
    // the results above list them. With `edelle` a helper thread unpacks the
    // next pieces (of a mebibyte, at most four waiting) while `kohde` works
    // on the one before, for a large entry whose receiver has work of its
    // own (a digest, a write); `kohde` still runs on the calling thread, and
    // the results are the same.
    Purku Pura(const Rajat& rajat, const std::function<bool(const char*, qint64)>& kohde, bool edelle = false);
    // Bytes the current entry unpacked to so far, and all entries together.
    qint64 Purettu() const { return purettu_; }
    qint64 PurettuYhteensa() const { return purettuYhteensa_; }

private:
    // Where `kohde` gets a piece of `n` bytes: the limits first. A result
    // ends the entry.
    std::optional<Purku> vastaanota(const Rajat& rajat, const std::function<bool(const char*, qint64)>& kohde,
                                    const char* osa, qint64 n);
    Purku puraEdelle(const Rajat& rajat, const std::function<bool(const char*, qint64)>& kohde);
    archive* a_ = nullptr;
    archive_entry* e_ = nullptr;
    bool avattu_ = false, lopussa_ = false;
    qint64 purettu_ = 0, purettuYhteensa_ = 0;
};
