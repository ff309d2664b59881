#pragma once
// The rows of a listing kept under their accounts. A ledger over many
// months reads each journal once, in order, makes each row's text once and
// keeps it, packed, under every account it lists the row under; then it
// writes the accounts in the chart's order, each account's rows read back in
// one sweep. Memory stays within a fixed budget whatever the period holds:
// when the rows kept outgrow it, every account's rows so far go to a work
// file in the company folder ("~tiliriv-….tmp", a printout work file) as one
// piece per account, and the memory is used anew. An account's rows are then
// its pieces in the file, in order, and what is still in memory. The work
// file is removed when the store goes, however the listing ends.
#include "platform/system/muisti.h"
#include "printouts/pvksarakkeet.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QFile>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A row's text packed: each run of spaces (most of a fixed-width row) one
// byte of its length 1..31, a character below the space as a zero byte and
// its code, any other UTF-16 unit as UTF-8 of one to three bytes (a unit of
// a surrogate pair on its own), so any text comes back exactly.
void PakkaaRiviteksti(std::string& kohde, QStringView teksti);
// Appends the text packed in [p, loppu) to `kohde`.
void PuraRiviteksti(QString& kohde, const char* p, const char* loppu);
// The same text as bytes written into `kohde`, a line of blanks of `tilaa`
// bytes, where it is ASCII without control characters (the same bytes in
// every code page the listings are written in) and fits: its length then, else -1 (`kohde` may
// then be partly written).
qsizetype PuraAsciiRiviteksti(char* kohde, qsizetype tilaa, const char* p, const char* loppu);

class Lukija;
struct TasaAsettelu;

// A journal row of a walk (its fields from column `ensimmainen` on, in
// PvkKenttaNimet order) packed straight from the stored bytes, as
// PakkaaRiviteksti packs its fixed-width line in the layout `a` (of any gap;
// LisaaTositeriviRuudulle's line where the gap is one blank): the line's
// first `pituus` characters, blanks to the end. Only where the layout is
// fixed and every visible cell is Null or goes straight in as
// KirjoitaPvkSolu writes it (a text of plain ASCII, an integer, a voucher
// number that fits) and the amount is a number that fits, "### ### ##0.00",
// or with `leikkeena` as the clipboard writes it (no groups, the mark `desi`).
// False otherwise, the row then made as text (`kohde` may hold part of it).
bool PakkaaTositerivi(std::string& kohde, const PvkSarakkeet& s, const TasaAsettelu& a, const Lukija& l,
                      int ensimmainen, qsizetype pituus, bool leikkeena = false, char desi = ',');

// Appends a cell of a fixed-width row read in place, when it is a text of
// plain ASCII: left-aligned in `leveys` and cut to it, a line end shown as a
// blank (right-aligned, with `oikealle`, when it fits), then `vali` blanks;
// an empty text is blanks alone. False, with nothing appended, for any other
// cell: the listing formats it from its value.
bool LisaaAsciiSolu(QString& rivi, const Lukija& l, int sarake, int leveys, bool oikealle, int vali);

class TilienRivivarasto {
public:
    // The rows kept in memory take about `muistiin` bytes at most; past it
    // they go to a work file made in `kansio`.
    explicit TilienRivivarasto(const QString& kansio, size_t muistiin = OletusMuisti());
    TilienRivivarasto(const TilienRivivarasto&) = delete;
    TilienRivivarasto& operator=(const TilienRivivarasto&) = delete;

    // A new, empty group (an account); its number.
    size_t UusiRyhma();
    // Appends one row's bytes to the group.
    void Lisaa(size_t ryhma, std::string_view tavut);
    // The group's rows in the order added; `f` answers false to stop, and
    // false is answered then. A group may be read any number of times.
    bool Kay(size_t ryhma, const std::function<bool(std::string_view)>& f);
    // Whether rows have gone to the work file.
    bool Tiedostossa() const { return !tyotiedosto_.Polku().isEmpty(); }

    // The budget of the stores the listings make: 16 MB, unless set (a
    // test makes it small to take the work file's path on a small period).
    // A ledger of a million rows packs to some fifty megabytes: most of it
    // waits in the work file, which costs the disk's cache, not the
    // program's memory, and is read back a piece per account.
    static size_t OletusMuisti();
    static void AsetaOletusMuisti(size_t muistiin);

private:
    struct Pala {
        qint64 paikka = 0;
        qint64 koko = 0;
    };
    void Valuta();
    QString kansio_;
    size_t muistiin_;
    std::unique_ptr<RyhmienPuskuri> puskuri_;
    std::vector<std::vector<Pala>> palat_;  // each group's pieces in the work file, in order
    OmaValiaikainen tyotiedosto_;
    QFile tiedosto_;
    qint64 koko_ = 0;  // bytes in the work file
    std::string otsikko_, luettu_;
};
