#pragma once
// The balance sub-ledger ("Saldoreskontra"): its row, the two kinds, the
// invoice key, the accounts ranges text and its range test, the special
// rows of the update list, and the sub-ledger file that carries the open
// invoices from one update to the next.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Amounts read from a sub-ledger file: 1 marks to euros, 2 euros to marks,
// 0 as they are; the sub-ledger window sets it for each update.
extern int gRahaMuunnos;

// A journal row without its Tunniste. A null text is a null QString; a
// missing voucher number or amount is empty.
struct ReskontraRivi {
    std::optional<qint32> Tositenumero;
    QString Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit;
    std::optional<double> Summa;
};

// What the kind ("myynti" or "osto") chooses: the file extension, the file
// filter and the titles of the save and open dialogs (untranslated).
struct ReskontranLaji {
    QString paate, suodatin, tallennusOtsikko, avausOtsikko;
};
// The kind of gReskontraLaji; "osto" for anything but "myynti".
ReskontranLaji ReskontranLajinTiedot(const QString& laji);

// One entry of the range list: first and last account (texts).
using ResTilivali = std::pair<QString, QString>;

// The state of one update, with the names its routines share. Lists are
// vectors; the list windows number their rows from 1.
struct Reskontrapaivitys {
    QString gResTilit;                       // the accounts ranges text as typed
    std::vector<ResTilivali> gResTilivalit;     // the parsed ranges (range path)
    std::vector<ReskontraRivi> gResLaskut;   // the rows of the list (range path)
    std::vector<ReskontraRivi> gResPaivitys; // the update list (range path)
    int alku = 1;                            // invoice key: first character, 1-based
    int pituus = 4;                          // invoice key: length
    bool gResKeskeytys = false;
    QString gResLista;                       // "alkava", "lisätty", "päivitys", "päättävä"
    QString gResOtsikko;
};

// The invoice key: `pituus` characters of the number from character `alku`
// (1-based); "" when the number is shorter than `alku`.
QString LaskunAvain(const QString& laskunnumero, int alku, int pituus);

// Parses an accounts ranges text ("1700-1730,2000") into ranges:
// "1700-" gives (1700, 1700), "-1730" ("", 1730), and a comma after a comma
// an entry ("", "").
std::vector<ResTilivali> LuoResTilivaliTaulukko(const QString& tilit);

// True when the account text is the whole ranges text, or lies within one
// of the ranges in character-code order of the texts ("171" and "17005" lie
// in 1700-1730; "****" in no range whose first account is given).
bool KuuluuTilivaleille(const Reskontrapaivitys& p, const QString& tili);

// The special rows of the update list.
bool OnkoResPaivAlleviiva(const ReskontraRivi& r);   // Selite1 "----------"
bool OnkoResPaivLaskunSaldo(const ReskontraRivi& r); // Selite1 the printout text of "LASKUN SALDO"
bool OnkoResPaivTyhja(const ReskontraRivi& r);       // nothing in it
bool OnkoResPaivYhteenveto(const ReskontraRivi& r);  // "TILIN … DEBET/KREDIT/SALDO"

// The balance of one invoice number (the whole number, not the key) on the
// account: debits less credits over the rows of the list.
double LaskunSaldo(const Reskontrapaivitys& p, const QString& laskunnumero, const QString& tili);

// How the amount line of a sub-ledger file is written: by the range path
// with two decimals, no grouping and the decimal sign of the clipboard
// setting; by the single-account path grouped "### ### ##0.00".
enum class Summamuoto { Leike, Ryhmitelty };

// The sub-ledger file: ten lines per row, Windows-1252, CR LF, written whole
// (the old file stays when the write fails). Throws Virhe.
void KirjoitaReskontratiedosto(const QString& polku, const std::vector<ReskontraRivi>& rivit, Summamuoto muoto);
// Reads every row of a sub-ledger file (LF line ends too). `rahaMuunnos` 1
// turns the amounts from marks to euros, 2 from euros to marks (to cents).
// Invoice numbers are trimmed and lower-cased; an empty voucher number or
// amount line reads 0. A missing or unreadable file, a file that ends inside
// a row, and a voucher number that is no whole number throw Virhe naming the
// file and the line.
std::vector<ReskontraRivi> LueReskontratiedosto(const QString& polku, int rahaMuunnos);

// The range path's file routines: logged failures, false then. The reader
// converts the amounts by gRahaMuunnos and appends to gResLaskut only when
// the whole file was read.
bool LueLaskutTiedostosta(Reskontrapaivitys& p, const QString& polku);
bool KirjoitaLaskutTiedostoon(const Reskontrapaivitys& p, const QString& polku);

// True when the accounts text is empty or holds anything but digits, ","
// and "-" (a blank included).
bool ResOnkoTileissaVirheita(const QString& tilit);
// The faults of the sub-ledger window's other input, each message ended by
// a line feed; "" when there are none. The start must be written exactly as
// a whole number from 1 to the invoice number field's width `leveys`, the
// length as a whole number of 1 or more, and the last journal must not come
// before the first.
QString ReskontranSyottovirheet(int ekaIndeksi, int vikaIndeksi, const QString& alku, int leveys,
                                const QString& pituus);
