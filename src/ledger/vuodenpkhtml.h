#pragma once
// The ledger of chosen months as one HTML page, and its row, month and range
// writers, which the period HTML report uses too. Every text from the books
// (company and account names, descriptions, voucher and invoice numbers, the
// database path) is HTML-escaped, and file names inside links are
// percent-encoded. Pages are Windows-1252 and say so.
#include "ledger/vuodenpk.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Kirjanpitoistunto;

// How the period report links voucher numbers and invoices to scanned files.
struct VuodenPkHtmlLinkit {
    enum class Sijainti { Ei, Vermanen, Samassa, Alikansiossa, Kiintea };
    Sijainti sijainti = Sijainti::Ei;
    QString kansio;               // the folder text of Alikansiossa and Kiintea
    bool tosnoLinkkiPvk = false;  // a voucher number links to the report's own journal
    bool myosTositelaji = false;  // file names begin with the voucher type and "_"
};

// Whether files exist, looked up in one listing per folder without regard to
// letter case; relative names resolve against the page's folder.
class HtmlTiedostot {
public:
    explicit HtmlTiedostot(const QString& sivunKansio) : kansio_(sivunKansio) {}
    // The file's real name (in the folder of `polku`), or "" when there is none.
    QString Nimi(const QString& polku);
    bool Onko(const QString& polku) { return !Nimi(polku).isEmpty(); }

private:
    QString kansio_;
    QHash<QString, QHash<QString, QString>> listaukset_;  // folder -> lower-case name -> name
};

// The cell separator of the ledger rows and totals, and the number-cell separator of the blocks.
inline const QString kHtmlSolu = QStringLiteral("</TD><TD NOWRAP>");
inline const QString kHtmlLukuSolu = QStringLiteral("</TD><TD ALIGN=RIGHT NOWRAP>");

// The cells of a row after its opening "<TR><TD>": an empty first cell, the
// visible fields, and the amount in a right-aligned cell ending in a blank
// (the caller adds the sign and "</TD></TR>"). `linkit` null: the ledger's own links.
QString VuodenPkTositeriviLevylleHtml(const PvkSarakkeet& s, const PvkRivi& r, int kuukausi, HtmlTiedostot& tiedostot,
                                      const VuodenPkHtmlLinkit* linkit = nullptr);
// The same appended to `rivi`, for a page that writes many rows.
void LisaaVuodenPkTositeriviHtml(QString& rivi, const PvkSarakkeet& s, const PvkRivi& r, int kuukausi,
                                 HtmlTiedostot& tiedostot, const VuodenPkHtmlLinkit* linkit = nullptr);
// Two of its cells alone, as it makes them: the voucher number with its link,
// (the row's date and voucher type as they stand in the row), and an invoice
// number or additional description, linked when its file is found; "" for a
// blank field.
QString VuodenPkTositeSoluHtml(const QString& numero, const QString& pvm, const QString& laji, int kuukausi,
                               const VuodenPkHtmlLinkit* linkit);
// The voucher number's cell appended to `v` (nothing for a blank number).
void LisaaVuodenPkTositeSoluHtml(QString& v, const QString& numero, const QString& pvm, const QString& laji,
                                 int kuukausi, const VuodenPkHtmlLinkit* linkit);
QString VuodenPkLaskuSoluHtml(const QString& teksti, int kuukausi, HtmlTiedostot& tiedostot,
                              const VuodenPkHtmlLinkit* linkit);
// The month block (nothing without the monthly option), and the range block.
QStringList VuodenPkTiKuuYhtLevyHtm(const TilinSaldot& t, int n, const QString& kuukausi, bool kuukausisaldot);
QStringList VuodenPkTiJaksoYhtLevyHtml(const TilinSaldot& t, int n, const QString& kuusta, const QString& kuuhun);

// The page's lines, handed to `lisaa` one by one; `polku` is where the page
// will stand (links to voucher files are tested from its folder). An
// account's figures are those of the rows listed under it
// (VuodenPkRivienLuvut); when the period changed while the page was made,
// its end says so.
void VuodenPkHtmlRivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                       const QString& polku, const std::function<void(const QString&)>& lisaa);
// Writes the page and opens it in the browser. False on failure (reported).
bool VuodenPkLevylleHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                         const QString& polku);
