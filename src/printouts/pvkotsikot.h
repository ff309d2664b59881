#pragma once
// What the open-journal outputs share: the header texts of the text,
// clipboard and delimited forms, the walk over the open journal's rows with
// its voucher boundaries and totals, and the empty-row message.
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <string>
#include <string_view>

class Kirjanpitoistunto;

// The journal's name in the headers: the table name without "pvkNN_".
QString PvkNimiOtsikkoon(const QString& taulu);

// The headings line of the fixed-width forms, padded or cut to L.
QString PvkTasaOtsikkorivi(const PvkSarakkeet& s, int L);
// The text header (screen and fixed-width file): nine lines.
QStringList TulostaPaivakirjanHeaderRuudulle(const PvkSarakkeet& s, int L, const QString& taulu);
// The fixed-width clipboard header: eight lines (only the headings padded).
QStringList PaivakirjanHeaderLeikeTasa(const PvkSarakkeet& s, int L, const QString& taulu);
// The TAB clipboard header: seven lines.
QStringList PaivakirjanHeaderLeikeTab(const PvkSarakkeet& s, const QString& taulu);
// The delimited-file header: eight lines.
QStringList TulostaPaivakirjanHeaderErottimella(const PvkSarakkeet& s, const QString& erotin, const QString& taulu);

// The voucher mark of "tosvali.oma", read once per run.
enum class Tositevali { EiMitaan, Viiva, Tyhjarivi };
Tositevali LueTositevali();

class Lukija;

// One row of the open journal as read for an output.
struct PvkTulosteRivi {
    // The fields as values; left empty by a walk that reads them from `lukija`.
    std::array<QVariant, 10> kentat;
    // The walk's reader on this row (also a walk in slices): columns 0..9
    // are the fields of `kentat`.
    const Lukija* lukija = nullptr;
    bool uusiTosite = false; // a voucher begins here (never on the first row)
};

// Whether a walk makes each field's value (`kentat`) or leaves the fields to
// be read from the row's reader, as a listing that formats them straight
// from their stored bytes does; `Edelle` reads the rows ahead on a helper
// thread as well (Lukija::LueEdelle: only on a connection nothing else uses
// during the walk, a worker's own). `Viipaleina` reads ahead as `Edelle` but
// in short slices (Viipalelukija), so a listing on a worker holds up no
// save; the rows are those present when the walk began.
enum class PvkLuenta { Arvoina, Lukijasta, Edelle, Viipaleina };

// The totals of a walk in whole cents.
struct PvkSummat {
    qint64 debet = 0, kredit = 0;
    long rivit = 0, viennit = 0, tositteet = 0;
};

// A cell that names an account for the totals: neither empty nor "****".
bool PvkTiliSolu(const QVariant& arvo);
// A cell that holds a stored number (not a text, not Null).
bool PvkLukuSolu(const QVariant& arvo);
// A row amount as the clipboard and file outputs write it: two decimals,
// no grouping, the chosen decimal sign.
QString PvkLeikeSumma(double summa, QChar desimaalimerkki);
// Money text "### ### ##0.00" of cents.
QString PvkSummaTeksti(qint64 sentit);
// Below this many cents either way that text is the cents' own digits
// (SenttiTeksti); beyond, the figure goes through the common rounding.
constexpr qint64 kPvkSummaSenttiraja = 100000000000000LL;

// Walks the open journal in entry order. `rivi` gets each row; it returns
// false to stop. A row without a voucher number stops the walk with the
// empty-row message (false returned). Adds totals of all rows by the data
// (callers that count only visible cells use `nakyvat`).
bool KayPaivakirjaLapi(Kirjanpitoistunto& istunto, const std::function<bool(const PvkTulosteRivi&)>& rivi,
                       PvkLuenta luenta = PvkLuenta::Arvoina);
// The same over any table of journal rows in the given order; with
// `tyhjaNollana` a row without a voucher number is read as voucher 0 (its
// cell stays empty) instead of stopping the walk.
class Tietokanta;
bool KayPvkRivitLapi(Tietokanta& db, const QString& taulu, const QString& jarjestys, bool tyhjaNollana,
                     const std::function<bool(const PvkTulosteRivi&)>& rivi, PvkLuenta luenta = PvkLuenta::Arvoina);
// The same over several tables one after another, as one run of rows: a
// voucher that goes on from one table into the next stays one voucher.
bool KayPvkTaulutLapi(Tietokanta& db, const QStringList& taulut, const QString& jarjestys, bool tyhjaNollana,
                      const std::function<bool(const PvkTulosteRivi&)>& rivi, PvkLuenta luenta = PvkLuenta::Arvoina);
// A walk handed to the shared bodies: calls its argument for each row.
using PvkKavely = std::function<bool(const std::function<bool(const PvkTulosteRivi&)>&)>;

// A text trimmed of blanks as QString::trimmed does it, kept as UTF-8 in
// `kohde`: plain ASCII is trimmed in place, anything else goes through QString.
void TrimmattuUtf8(std::string_view t, std::string& kohde);

// "Tyhjä tositerivi tositteen ..." for the voucher before the empty row.
QString TyhjanRivinViesti(const QString& tosno, const QString& laji);
