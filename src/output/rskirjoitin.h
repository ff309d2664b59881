#pragma once
// The recordset report writer: any open recordset printed as a paged list
// from three ";"-lists, one item per field: widths in centimetres, format
// codes and column titles. A page header with the titles, the company name
// and the column titles; one printed row per record; a totals row for the
// summed columns; closing lines; a footer with "Sivu " and the page number.
//
// One column engine serves every writer of the family (this module, the
// rule-row writer, the own-layout writer and the further writers):
// - Lists: an item is read with fe_Kentta, a width with fe_yleisval ("1.5"
//   and "1,5" alike); a width of 0 or less hides its column (nothing printed,
//   no space, not summed). An empty width or code list gets its default,
//   written back into the caller's variable.
// - Codes (any case): "v" and any code not listed: text as stored, other
//   values in plain form with a point, left; "o" the same, right; "p" the
//   value unconverted, left; "y" one decimal, "r" two, right, not summed;
//   "0.00", "0.00##" (two to four decimals), "0.0", "0" right and summed,
//   the sum adding the figure as printed (two rows of 1.004 total 2.00);
//   "." the general number form, summed from the value, its total in point
//   form after a blank. Figures take the decimal comma. Null prints nothing
//   and adds nothing.
// - A figure too wide for its column prints with the overflow mark of the
//   fitted print (">" and the tail that fits), never cut into another figure.
// - Titles: the field names when the list is empty; "*" no title, an empty
//   item the field name.
//
// Two old modules had routines of the same name; they live here in two
// namespaces that keep their names:
// - DedeZivYhteinen::se_RsPaperilleOtsikko: the page header of the writer
//   (print date from "tulpvm.oma", the company line).
// - DedeZivYht2::se_RsPaperilleOtsikko: its twin that opens with the print
//   date and currency block se_TulostaPvmJaRaha (rskirjoittimet_muut).
// - DedeZivYhteinen::se_RsPaperillePatka: a piece with a totals row, inside
//   the caller's job (rskirjoittimet_muut).
// - DedeZivYht2::se_RsPaperillePatka: a piece without totals, turning pages
//   with the page header (here).
//
// Failures: printer error 482 makes a routine return at once, unlogged; any
// other failure ends the job (what was drawn goes out, the rest is dropped)
// and is logged with the routine's step. A failed header or footer does not
// stop the writer that called it.
#include "platform/db/tietue.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// ---- The column engine ----

// How the codes of one writer read.
struct RsKoodisto {
    // How "v", "o" and the codes not listed show a value that is not text.
    enum class Muu {
        Piste,          // plain form with a point (the writer)
        Jarjestelma,    // the program's form: decimal comma, d.m.yyyy
        Sellaisenaan,   // handed to the fitted print unconverted, as "p"
        Yleinen,        // numbers in the general form, others as stored
    };
    bool desimaalit4 = true;     // knows "0.00##"
    bool pitkaR = false;         // "r" and "0.00" with two to eight decimals
    bool koodi2 = false;         // knows "2": two decimals, right, not summed
    Muu muu = Muu::Piste;
    // How the codes not listed show a value; as "v" when not set.
    std::optional<Muu> tuntematon;
    bool mittari = false;        // a text beginning "Mittari_" loses its first 11 characters
};

struct RsSarake {
    int kentta = -1;        // field position; -1 when the column shows no field
    QString nimi;           // field name
    Kenttatyyppi tyyppi = Kenttatyyppi::Teksti;
    QString koodi;          // lower case
    double leveys = 0;      // cm; 0 or less: hidden
    QString otsikko;        // as printed
    double x = 0;           // left edge, cm
    double summa = 0;
    bool puuttuva = false;  // names a field the recordset lacks: reading it fails
    bool Nakyva() const { return leveys > 0; }
};
using RsSarakkeet = std::vector<RsSarake>;

// Right-aligned in the rows / in the column titles.
bool RsOikealle(const QString& koodi, const RsKoodisto& k);
bool RsOtsikkoOikealle(const QString& koodi, bool koodi2 = false);
// A code whose cells are figures (kept whole with the overflow mark).
bool RsLuku(const QString& koodi, const RsKoodisto& k);
bool RsSummataan(const QString& koodi, const RsKoodisto& k);
// The cell of a value by its code: a text, or for "p" the value itself.
QVariant RsSolu(const QVariant& arvo, Kenttatyyppi tyyppi, const QString& koodi, const RsKoodisto& k);
// Adds the cell to the column's sum when the code sums.
void RsSummaa(RsSarake& s, const QVariant& arvo, const QVariant& solu, const RsKoodisto& k);
// The total of a summed column; empty for other codes.
QString RsSummateksti(const RsSarake& s, const RsKoodisto& k);

// The default lists.
QString RsOletusleveydet(int kenttia, double leveys, int enintaanDesimaaleja = 2);
QString RsOletuskoodit(const Tietue& rs);
// The columns of the recordset's fields from the lists. `nimetOletuksena`
// false keeps every title item as it stands.
RsSarakkeet RsSarakkeetListoista(const Tietue& rs, const QString& otsikot, const QString& leveydet,
                                 const QString& koodit, bool nimetOletuksena = true);
// Left edges from `vasen`: each visible column after the previous visible
// one and the gap, `siirto` more when that one has a right-aligned code.
void RsSijoita(RsSarakkeet& sarakkeet, double vasen, double vali, double siirto = 0,
               const RsKoodisto& k = RsKoodisto());

// Prints a cell at the column: right-aligned codes end at its right edge
// when they fit; the amount form of the fitted print unless `tavallinen`.
void RsTulostaSolu(const RsSarake& s, const QVariant& solu, const RsKoodisto& k, bool tavallinen = false,
                   double siirto = 0, bool katkaisematta = false);
// The column titles on the current line; right-aligned titles end at the
// column's right edge when they fit.
void RsTulostaOtsikot(const RsSarakkeet& sarakkeet, bool tavallinen = false, bool koodi2 = false,
                      double siirto = 0);
// The totals row on the current line: `leikaten` cuts a total to its column
// and right-aligns it only when it fits; otherwise it is right-aligned uncut.
void RsTulostaSummat(const RsSarakkeet& sarakkeet, const RsKoodisto& k, bool leikaten);

// The rows of a writer.
struct RsRivit {
    RsKoodisto koodisto;
    bool tavallinen = false;     // plain fitted print (else the amount form)
    double alaReuna = 2.5;       // page turn when y > H − this − T
    bool viivasolut = false;     // a cell beginning "-----" is a rule at the row's top; the row is thin
    bool erotusLihava = false;   // a record whose first field is "EROTUS" prints its last column bold
    bool ekaKatkaisematta = false;
    int rivitila = 0;            // 2, 3: skip records whose last field is 0; 1, 3: "Mittari " shortening
    int enintaan = 0;            // records at most (0: all)
    // Footer, new page and header; called when a row passes the limit and records remain
    // (or always with `kaannaViimeinenkin`).
    std::function<void()> sivunvaihto;
    bool kaannaViimeinenkin = true;
    // Called for each printed cell (counters of a writer).
    std::function<void(const RsSarake&, const QVariant& solu)> solulle;
};
// Prints the records from the first; returns how many were printed.
int RsTulostaRivit(Tietue& rs, RsSarakkeet& sarakkeet, const RsRivit& r);

// Row height R (row factor × height of "dq") and T (height of "dq").
double RsRivi();
double RsT();
void RsAsetaAsettelu(double ala = 2.5, double vasen = 1.5, double vali = 0.1, double kerroin = 1.1);
// Scale, opaque text, font name (empty: Times New Roman) and size (below 1: 10).
void RsAsetaFontti(int koko, const QString& nimi, bool peitto = true);

// Runs a printing routine: 482 returns quietly, other failures end the job
// and are logged ("euro", the routine, the step). False after a failure.
bool RsSuojaa(long vaihe, const QString& rutiini, const std::function<void()>& runko,
              const QString& moduuli = QStringLiteral("euro"), bool hiljenna482 = true);

// The page header over built columns: the print date of "tulpvm.oma" when
// `tulostuspaiva`, title 1 bold at 14 points at the top, the company line
// unless `ilmanYritysta`, titles 2 and 3, the column titles between two
// rules. Logged as "se_RsPaperilleOtsikko" 2031.
void RsSivunOtsikko(const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                    const RsSarakkeet& sarakkeet, bool ilmanYritysta = false, bool tulostuspaiva = true,
                    long vaihe = 2031, const QString& rutiini = QStringLiteral("se_RsPaperilleOtsikko"),
                    bool hiljenna482 = true);

// Arguments 14 to 16 are given when set.
struct RsValinnat {
    bool hiljaa = false;        // 14: an empty recordset passes without a message
    bool vaaka = false;         // 15: landscape
    bool tyoAloitettu = false;  // 16: the caller started the job
};

// The print date of "tulpvm.oma" ending at 19 cm on the current line
// (nothing when chkTulostetaan reads "0" or the date is empty).
void RsTulostusPaiva();
// Title 1 bold at 14 points at x and its line end; size and boldness kept.
void RsPaaotsikko(const QString& otsikko, double x);

// One whole run of a writer that starts (or finds) its job, prints the
// header, the rows, the totals row, the closing lines and the footer, and
// ends the job.
struct RsAjo {
    long vaihe = 2029;
    QString rutiini = QStringLiteral("se_RsPaperille");
    RsKoodisto koodisto;
    RsValinnat valinnat;
    QString tyhjanOtsikko = QStringLiteral("Tulostus ruudulle");
    bool summatLeikaten = false;
    bool hiljenna482 = true;
    bool viivasolut = false;
    int enintaan = 0;
    QStringList loput;
    // Builds the columns once the font is set (defaults written back).
    std::function<RsSarakkeet()> sarakkeet;
    // The page header of every page.
    std::function<void(const RsSarakkeet&)> otsikko;
};
void RsKirjoita(Tietue& rs, int fonttikoko, const QString& fontti, const RsAjo& ajo);

// ---- The writer ----


void se_RsPaperille(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                    const QString& loppu1, const QString& loppu2, const QString& loppu3, const QString& otsikot,
                    QString& leveydet, QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                    const QString& fontti, RsValinnat valinnat = {});
void se_RsPaperilleYksinkertainen(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                  const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                  QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                                  const QString& fontti, bool hiljaa = false, bool vaaka = false);
void se_RsPaperilleLopputeksti(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                               const QString& otsikko3, const QString& otsikot, QString& leveydet,
                               QString& koodit, const QString& eiVaikutusta, int fonttikoko, const QString& fontti,
                               const QString& loppu3, bool hiljaa = false, bool vaaka = false);

namespace DedeZivYhteinen {
// The page header at the top of the current page; `ilmanYritysta` leaves
// the company line out.
void se_RsPaperilleOtsikko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                           const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                           const QString& koodit, bool ilmanYritysta = false);
}
// The footer: a rule at H − 2.5 and "Sivu " + the page number, centred at
// 14 points italic; the text is left out when "sivukaik.oma" has
// chkEiSivunumeroa = 1.
void se_RsPaperilleFooter();

// Variants.
void se_RsPaperillePerus(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                         const QString& loppu1, const QString& loppu2, const QString& loppu3,
                         const QString& otsikot, QString& leveydet, QString& koodit, const QString& eiVaikutusta,
                         int fonttikoko, const QString& fontti, bool ilmanYritysta = false);
void se_RsPaperillePerusYksinkertainen(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                       const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                       QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                                       const QString& fontti, bool ilmanYritysta = false);
void se_RsPaperilleEiEnddoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                            const QString& otsikko3, const QString& otsikot, QString& leveydet, QString& koodit,
                            const QString& eiVaikutusta, int fonttikoko, const QString& fontti, int rivitila = 0);
void se_RsPaperilleEiEnddocJatko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                 const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                 QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                                 const QString& fontti);
void se_RsPaperilleOtsikkoEiEnddoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                   const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                   const QString& koodit);
namespace DedeZivYht2 {
void se_RsPaperillePatka(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                         const QString& otsikot, QString& leveydet, QString& koodit, const QString& eiVaikutusta,
                         int fonttikoko, const QString& fontti, bool ekaKatkaisematta = false);
}
void se_RsPaperillePatkaLukema(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                               const QString& otsikko3, const QString& otsikot, QString& leveydet,
                               QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                               const QString& fontti);
void se_RsPaperilleOtsikkoRivi(Tietue& rs, const QString& otsikot, const QString& leveydet,
                               const QString& koodit);
void se_RsPaperillePystyEiEndDoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                 const QString& otsikko3, int fonttikoko, const QString& fontti);
