#pragma once
// Text files in a given code page. Writers end lines with CR LF; readers
// accept CR LF and LF. Failures throw Virhe (53 missing file, 70 no permission,
// 75 path or access error).
#include "platform/system/koodisivu.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

// The whole file as text; its lines split on CR LF or LF (no empty last line
// for a file that ends with a line end).
QString LueTeksti(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
QStringList LueRivit(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
// The same for the files of banks and other programs (CSV): a leading UTF-8
// byte-order mark skipped, UTF-8 when the file is valid UTF-8 with bytes
// above 127, else the code page `sivu` (PuraTunnistaen).
QString LueTekstiTunnistaen(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
QStringList LueRivitTunnistaen(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
// A text's lines split as LueRivit splits them.
QStringList TekstinRivit(const QString& teksti);
// The lines of such a file one at a time, as LueRivitTunnistaen gives them,
// for files too large to hold whole as text: the code page is told from the
// whole file (one read), then the lines are read and decoded `pala` bytes at
// a time (a second read), so only a piece of the file and the lines of it
// are in memory at once. Failures throw Virhe as LueTavut does.
class Rivilukija {
public:
    explicit Rivilukija(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252, qsizetype pala = qsizetype(1) << 20);
    ~Rivilukija();
    Rivilukija(const Rivilukija&) = delete;
    Rivilukija& operator=(const Rivilukija&) = delete;
    // The next line into `rivi`; false after the last.
    bool Seuraava(QString& rivi);
    // The next line as UTF-8, the text Seuraava gives encoded, for a reader
    // that parses bytes: a line of a UTF-8 file, or a line of plain ASCII, is
    // handed as it stands in the file, any other line decoded from the code
    // page. Valid until the next call; one reader uses Seuraava or this, not
    // both. False after the last line.
    bool SeuraavaUtf8(std::string_view& rivi);
    // The next line's bytes as they stand in the file (the line end and the
    // file's leading byte-order mark away), for a reader of a fixed-position
    // format that decodes them itself; valid until the next call. False
    // after the last line.
    bool SeuraavaTavut(std::string_view& rivi);
    // How the file was told (its mark, UTF-8 or the code page).
    const TunnistettuKoodaus& Koodaus() const;

private:
    struct Tila;
    std::unique_ptr<Tila> t_;
};
// Replaces the file atomically as KirjoitaTavut does: the old file stays
// whole when the write fails.
void KirjoitaTeksti(const QString& polku, const QString& teksti, Koodisivu sivu = Koodisivu::Windows1252);
void KirjoitaRivit(const QString& polku, const QStringList& rivit, Koodisivu sivu = Koodisivu::Windows1252);
// Appends text (line ends in the text turned into CR LF), creating the file.
// The text is added whole or not at all: a write that does not fit is cut
// back to this write's own bytes and fails (Virhe), and what other running
// copies appended to the file meanwhile stays.
void LisaaTekstia(const QString& polku, const QString& teksti, Koodisivu sivu = Koodisivu::Windows1252);
// A text file written line by line and put in place whole: the lines are
// encoded in the code page and streamed into a temporary file beside the
// target, and Valmis() replaces the target with it. A failed write, or an
// object dropped before Valmis(), leaves the old file as it was. Line ends
// inside a text become CR LF. Failures throw Virhe like KirjoitaTavut.
//
// A long write is followed: once a writer has worked for the follower's
// delay, the follower is told the lines written so far (Alku the first
// time, then Kesken, when the buffer goes to the file and at most ten times a
// second), and once more (Loppu) when that writer ends, written whole or not.
// The windows set one at start-up that shows the hourglass and the count, so
// a printout of a million lines never looks frozen; a short write reports
// nothing. Only a writer on the main thread is followed.
enum class KirjoituksenVaihe { Alku, Kesken, Loppu };
using KirjoituksenSeuraaja = std::function<void(qint64 riveja, KirjoituksenVaihe vaihe)>;
void AsetaKirjoituksenSeuraaja(KirjoituksenSeuraaja seuraaja,
                               std::chrono::milliseconds viive = std::chrono::milliseconds(500));
// The same follower told by the main thread of a write another thread does
// (a screen listing's worker that the main thread waits for); the follower's
// delay as for any writer.
class KirjoituksenSeuranta {
public:
    KirjoituksenSeuranta();
    ~KirjoituksenSeuranta();  // Loppu, when the follower was told anything
    KirjoituksenSeuranta(const KirjoituksenSeuranta&) = delete;
    KirjoituksenSeuranta& operator=(const KirjoituksenSeuranta&) = delete;
    void Riveja(qint64 riveja);

private:
    std::chrono::steady_clock::time_point seuraava_;
    qint64 riveja_ = 0;
    bool seurattu_ = false;
};
class Tekstikirjoittaja {
public:
    // How Valmis() puts the file in place: `Levylle` makes its bytes durable
    // before it takes the name (a file the user keeps); `Tyotiedosto` only
    // renames it (the run's own work file, gone with its window, which a
    // crash would leave nothing to keep of).
    enum class Pysyvyys { Levylle, Tyotiedosto };
    explicit Tekstikirjoittaja(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252,
                               Pysyvyys pysyvyys = Pysyvyys::Levylle);
    ~Tekstikirjoittaja();
    Tekstikirjoittaja(const Tekstikirjoittaja&) = delete;
    Tekstikirjoittaja& operator=(const Tekstikirjoittaja&) = delete;
    // The text as it is, then CR LF.
    void Rivi(const QString& teksti);
    // A line already in the file's code page, as Rivi writes its text (no
    // lone line feed in it), then CR LF: for a writer that encodes its lines
    // elsewhere, e.g. on another thread, or keeps them as bytes.
    void RiviTavuina(QByteArrayView tavut);
    // The text without a line end.
    void Kirjoita(const QString& teksti);
    void Valmis();
    QString Polku() const { return polku_; }
    // The temporary the lines go into until Valmis(), for a reader that
    // follows the file as it grows.
    QString Valiaikainen() const;
    // Writes the lines taken so far into the file now (a reader following
    // it sees them); else they go in blocks of 64 kB.
    void Vie();

private:
    void Lisaa(QStringView teksti);
    void Tyhjenna();
    QString polku_;
    Koodisivu sivu_;
    Pysyvyys pysyvyys_;
    QByteArray puskuri_;      // encoded bytes not yet written
    QChar edellinen_;         // the last character taken, for lone LF
    struct Tiedosto;
    Tiedosto* tiedosto_;
    qint64 riveja_ = 0;       // lines ended so far
    std::chrono::steady_clock::time_point seuraava_;  // the next report at the earliest
    bool seurattu_ = false;   // the follower has been told of this writer
};

// Atomic rewrite of a file's bytes: written into an owned temporary beside
// the judged landing place and renamed over its name, so the old file stays
// whole when the write fails and no link standing at the name is followed.
void KirjoitaTavut(const QString& polku, const QByteArray& tavut);
QByteArray LueTavut(const QString& polku);
