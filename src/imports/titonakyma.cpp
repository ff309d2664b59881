/*
 * Turns the lines of a TITO file into one HTML document of printable statement pages.
 * TitoHtmlSivut walks the records, cuts fields from fixed positions and hands the finished table
 * rows, with a row count, to Sivutus. Sivutus buffers one page at a time, repeats the statement's
 * head on each page and passes closed pages to the caller's output function. It needs Aloita
 * first, then Tiliote and Merkinta in file order, and finally Lopeta, which releases the last
 * page. KirjoitaTitoHtml supplies an output function that writes Latin-9 to a file, and
 * TitoHtmlksi opens the result.
 */
#include "imports/titonakyma.h"

#include "common/globals.h"
#include "common/html.h"
#include "common/merkistot.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/system/tekstitiedosto.h"

namespace {

// Counted rows: a page holds at most this many, and a finished page is padded
// with empty rows up to one less.
constexpr int kSivullaRiveja = 48;
constexpr int kTaytto = 47;
constexpr int kViestinPala = 35;

// Stands as the class of a page's outer div until Sulje knows whether the page is the last one and
// puts mypg or mypg_last in its place.
const QString kPaikka = QStringLiteral("MYPG_VIIMEINENKO");

// The class names here are used literally in the markup below, so a renamed class must be changed
// in both places.
const char* const kTyylit[] = {
    "img {padding-bottom: 2pt; width: 117px; height: 27px;} ",
    "td, th {vertical-align: top;}",
    "b {font-weight: bold;}",
    "pre {margin: 0}",
    ".xb {text-align: right; font-weight: bold;}",
    ".xr {text-align: right;}",
    ".xc {text-align: center;}",
    ".big {font: 15pt/17pt Calibri, Times New Roman; font-weight: bold;}",
    ".hb {font: 9pt/11pt Calibri, Times New Roman; font-weight: bold;}",
    ".hbr {text-align: right; font: 9pt/11pt Calibri, Times New Roman; font-weight: bold;}",
    ".hn {font: 9pt/11pt Calibri, Times New Roman;}",
    ".hnr {text-align: right; font: 9pt/11pt Calibri, Times New Roman;}",
    ".fr {float: right;}",
    ".frr {float: right; text-align: right;}",
    ".pg_header {width: 100%; height: 34mm;} ",
    ".pg_main   {width: 100%; height: 210mm; font: 8pt/10pt Courier New, Monospace;}",
    ".pg_main_t {width: 100%; height: 210mm; font: 10pt/11pt Courier New, Monospace;}",
    ".pg_footer {width: 100%; height: 8mm; padding-top: 2mm;}",
    ".footnote  {font-size: 7pt;}",
    ".info {padding-top: 2mm; padding-bottom: 2mm; padding-left: 2px;}",
    ".info_l {padding-top: 2mm; padding-bottom: 2mm; padding-left: 6mm;  height: 160mm;}",
    ".info_d {padding-top: 2mm; padding-bottom: 2mm; padding-left: 6mm;}",
    "body { font: 10pt/12pt Calibri, Times New Roman; color: #000; background: #999; margin: 2mm; padding: 0;}",
    "/* print page A4 imitation with about 20mm print margins (A4: 210x297mm, Letter: 216x279mm) */",
    ".mypg, .mypg_last {background: #fff; width: 168mm; height: 254mm; border-right: 2pt solid #000; border-bottom: 2pt "
    "solid #000; padding: 20mm;}",
    ".no_prnt { height: 2mm; margin: 0;}",
};
// Written after kTyylit in a block with media="print": with equal selectors the later rule wins,
// so on paper these replace the screen's border, padding and background. Only .mypg forces a page
// break after itself; .mypg_last does not, which avoids an empty sheet at the end.
const char* const kTulostustyylit[] = {
    "/* real print */",
    "body {background: #fff; padding: 0; margin: 0}",
    ".mypg {border: 0; padding: 1pt; margin: auto; page-break-after: always;}",
    ".mypg_last {border: 0; padding: 1pt; margin: auto;}",
    ".no_prnt {display: none;} ",
};

// Ready markup: it must not go through H(), which would show the entity as text.
const QString kNbsp = QStringLiteral("&nbsp;");

// The field at 1-based position `alku`, `pituus` characters (shorter at the line's end).
QString Kentta(const QString& rivi, int alku, int pituus) { return rivi.mid(alku - 1, pituus); }
// File texts go through this before Solu, which inserts its content as it is.
QString H(const QString& t) { return HtmlTeksti(t); }

// The leading digits as a number, as a lenient reader takes them (none: 0).
qint64 Numero(const QString& t)
{
    // Leading spaces are skipped and reading stops at the first other character, so "000012" gives
    // 12 and a blank field 0. At most 18 digits are taken, which always fits a qint64. The test
    // for codes below 128 is needed because isDigit() also accepts the digits of other scripts.
    qint64 n = 0;
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' ')) ++i;
    for (int k = 0; i < t.size() && t[i].isDigit() && t[i].unicode() < 128 && k < 18; ++i, ++k) n = n * 10 + t[i].digitValue();
    return n;
}

// Cents as "12 345,67" followed by the sign character.
QString Rahaa(const QString& sentit, const QString& etumerkki)
{
    // Example: "000000000001234567" with "-" gives 1234567 cents, euros "12345", and the result
    // "12 345,67-". A blank field gives "0,00" and its sign character.
    const qint64 s = Numero(sentit);
    QString euro = QString::number(s / 100);
    // Goes from right to left, so an inserted space does not move the places still to be handled.
    for (int i = euro.size() - 3; i > 0; i -= 3) euro.insert(i, QLatin1Char(' '));
    return euro + QLatin1Char(',') + QStringLiteral("%1").arg(s % 100, 2, 10, QLatin1Char('0')) + etumerkki;
}

// yymmdd as "dd.mm.20yy", zeros kept.
QString Paiva(const QString& yymmdd)
{
    // Only rearranges characters: "240131" becomes "31.01.2024". Nothing checks that the field is
    // a real date, so blanks stay blanks between the dots.
    return yymmdd.mid(4, 2) + QLatin1Char('.') + yymmdd.mid(2, 2) + QStringLiteral(".20") + yymmdd.left(2);
}
// yymmdd as "dd.mm.".
QString PaivaKuu(const QString& yymmdd) { return yymmdd.mid(4, 2) + QLatin1Char('.') + yymmdd.mid(2, 2) + QLatin1Char('.'); }

QString KuunNimi(int kk)
{
    // Index 0 is January, hence kk - 1 below; a month outside 1-12 gives an empty text.
    static const char* const nimet[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kesäkuu",
                                        "heinäkuu", "elokuu", "syyskuu", "lokakuu", "marraskuu", "joulukuu"};
    return kk >= 1 && kk <= 12 ? QString::fromUtf8(nimet[kk - 1]) : QString();
}

QString Solu(const QString& sisalto, const QString& luokka = QString())
{
    // The content is joined with + and not with arg(), so a percent sign in it stays untouched. It
    // must be finished HTML, with file texts already escaped.
    return (luokka.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(luokka)) + sisalto +
           QStringLiteral("</td>");
}
// Five cells to match the table's five columns; the hard space gives the otherwise empty row its
// height.
QString TyhjaRivi() { return QStringLiteral("<tr><td>&nbsp;</td><td></td><td></td><td></td><td></td></tr>\n"); }

// Collects a page in sivuteksti_ and sends it out only when it closes, because the class of its
// first div depends on whether another page follows. Row counts are the callers' own figures; the
// markup is not measured.
class Sivutus {
public:
    Sivutus(const QDateTime& nyt, const std::function<void(const QString&)>& ulos)
        : ulos_(ulos), tunnus_(QStringLiteral("TITO_") + nyt.toString(QStringLiteral("dd.yy.")) + KuunNimi(nyt.date().month()))
    {
    }

    void Aloita()
    {
        // Goes straight to the output and not to the page buffer. The charset declared here must
        // match the encoding the output function writes.
        ulos_(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                             "<html><head>\n"
                             "<meta http-equiv=\"Expires\" content=\"0\">\n"
                             "<meta http-equiv=\"Cache-Control\" content=\"no-cache\">\n"
                             "<meta http-equiv=\"Pragma\" content=\"no-cache\">\n"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-15\">\n"
                             "<style type=\"text/css\">\n"));
        for (const char* t : kTyylit) ulos_(QString::fromUtf8(t) + QLatin1Char('\n'));
        ulos_(QStringLiteral("</style>\n<style type=\"text/css\" media=\"print\">\n"));
        for (const char* t : kTulostustyylit) ulos_(QString::fromUtf8(t) + QLatin1Char('\n'));
        ulos_(QStringLiteral("</style>\n</head><body>\n"));
    }

    // A statement header: a later one ends the page of the statement before.
    void Tiliote(const QString& t00)
    {
        // The old page is closed before t00_ changes, and page numbering then restarts, so the new
        // statement's first page is number 1.
        if (auki_) Sulje(true, false);
        t00_ = t00;
        sivu_ = 0;
        Avaa();
    }

    // An entry of `n` counted rows: a new page first when it would not fit.
    void Merkinta(int n, const QString& html)
    {
        // An entry is never split between pages. With 45 rows used, an entry of 3 still fits (48),
        // while one of 4 opens a new page. An entry of more than 48 rows is written whole and
        // overruns its page.
        if (!auki_) Avaa();
        else if (rivit_ + n > kSivullaRiveja) {
            Sulje(false, false);
            Avaa();
        }
        sivuteksti_ += html;
        rivit_ += n;
    }

    void Lopeta()
    {
        // Only this call marks a page as last. If no record opened a page, the document consists
        // of its head and an empty body.
        if (auki_) Sulje(true, true);
        ulos_(QStringLiteral("</body>\n</html>\n"));
    }

private:
    // Starts a page from the kept T00 record, so each continuation page shows the same head with
    // the next page number. Any earlier page must be closed first, since the buffer is
    // overwritten.
    void Avaa()
    {
        ++sivu_;
        rivit_ = 0;
        auki_ = true;
        const QString& t = t00_;
        const QString tili = Kentta(t, 10, 14);
        const QString alku = Kentta(t, 27, 6), loppu = Kentta(t, 33, 6);
        QString s;
        s += QStringLiteral("<div id=\"%1_%2\" class=\"%3\">\n").arg(tunnus_).arg(sivu_).arg(kPaikka);
        s += QStringLiteral("<div class=\"pg_header\"><table width=\"100%\"><colgroup><col width=\"40%\"><col width=\"25%\">"
                            "<col width=\"35%\"></colgroup>\n");
        // The year after the statement number comes from the start of the period: number "001" and
        // start "240101" give "001 / 2024".
        s += QStringLiteral("<tr>") + Solu(H(fe_BIC(tili, 1)), QStringLiteral("big")) +
             Solu(QStringLiteral("<b>TILIOTE</b><br>Päivämäärä ") + H(Paiva(Kentta(t, 39, 6)))) +
             Solu(QStringLiteral("<div class=\"frr\">Sivu") + kNbsp.repeated(4) + QString::number(sivu_) +
                  QStringLiteral("<br>Kausi ") + H(Paiva(alku)) + QStringLiteral(" - ") + H(Paiva(loppu)) + QStringLiteral("<br><b>") +
                  H(Kentta(t, 24, 3)) + QStringLiteral(" / 20") + H(alku.left(2)) + QStringLiteral("</b></div>")) +
             QStringLiteral("</tr>\n");
        s += QStringLiteral("<tr>") + Solu(H(Kentta(t, 148, 35).trimmed())) +
             Solu(QStringLiteral("Tilinumero<br>") + H(fe_selvatili(tili))) + Solu(QStringLiteral("Valuutta<br>EUR")) +
             QStringLiteral("</tr>\n");
        s += QStringLiteral("<tr>") + Solu(QStringLiteral("IBAN ") + H(fe_IBAN(tili, 1))) + Solu(QString()) +
             Solu(QStringLiteral("<div class=\"fr\">SWIFT/BIC ") + H(fe_BIC(tili, 0)) + QStringLiteral("</div>")) +
             QStringLiteral("</tr>\n</table></div>\n");
        s += QStringLiteral("<div class=\"pg_main\"><table width=\"100%\" border=\"1\" rules=\"groups\">\n"
                            "<colgroup width=\"24%\"></colgroup><colgroup width=\"8%\"></colgroup><colgroup width=\"42%\"></colgroup>"
                            "<colgroup width=\"5%\"></colgroup><colgroup width=\"21%\"></colgroup>\n"
                            "<thead><tr><th align=\"left\">Arkistointitunnus<br>Saajan tilinumero</th>"
                            "<th align=\"left\">Maksup<br>Arvop</th><th align=\"left\">Saaja / Maksaja<br>Viesti</th>"
                            "<th align=\"left\">Tap.<br>nro</th><th class=\"xr\">Määrä</th></tr></thead>\n<tbody>\n");
        sivuteksti_ = s;
        // The placeholder's first occurrence is the page's own, as no text from the file comes
        // before it. The offset stays valid because the buffer only grows at its end until Sulje.
        paikka_ = sivuteksti_.indexOf(kPaikka);
    }

    // `tayta` pads the page with empty rows, for the end of a statement; a page that ended because
    // the next entry did not fit is left unpadded. `viimeinen` picks the class without a page
    // break.
    void Sulje(bool tayta, bool viimeinen)
    {
        if (tayta)
            for (; rivit_ < kTaytto; ++rivit_) sivuteksti_ += TyhjaRivi();
        sivuteksti_ += QStringLiteral("</tbody></table></div>\n<div class=\"pg_footer\">Rakenteilla oleva tarkistamaton toiminto - "
                                      "tiliotteessa voi olla virheitä - Tulostettu Tamlor Kirjanpito-ohjelmalla"
                                      "<div class=\"footnote\"></div></div>\n</div>\n<div class=\"no_prnt\"></div>\n");
        // Only the page's own placeholder: the same text in the file's data stays as it is.
        sivuteksti_.replace(paikka_, kPaikka.size(), viimeinen ? QStringLiteral("mypg_last") : QStringLiteral("mypg"));
        ulos_(sivuteksti_);
        sivuteksti_.clear();
        auki_ = false;
    }

    // A copy of the caller's function; whatever that function refers to must live until Lopeta has
    // returned.
    std::function<void(const QString&)> ulos_;
    QString tunnus_;
    // Kept for the whole statement, since Avaa cuts the head's fields from it again for each page.
    QString t00_;
    QString sivuteksti_;
    qsizetype paikka_ = 0;
    // Counts pages within the current statement, not in the whole document.
    int sivu_ = 0;
    int rivit_ = 0;
    bool auki_ = false;
};

// The message lines of a T11 record: from position 9 on in pieces of 35.
QStringList Viestirivit(const QString& t11)
{
    // Each element becomes one counted row in Tapahtuma, so pieces dropped here take no room on
    // the page. A text of 80 characters is cut into 35, 35 and 10.
    QStringList l;
    const QString viesti = t11.mid(8);
    for (int i = 0; i < viesti.size(); i += kViestinPala) {
        const QString pala = viesti.mid(i, kViestinPala);
        const QString ilman = pala.trimmed();
        if (!ilman.isEmpty() && ilman != QStringLiteral("NOTPROVIDED")) {
            // Only trailing spaces go; leading ones are kept, because the lines are shown in a pre
            // block. The fully trimmed copy serves just the test above.
            qsizetype n = pala.size();
            while (n > 0 && pala[n - 1] == QLatin1Char(' ')) --n;
            l << pala.left(n);
        }
    }
    return l;
}

// Builds the table row of one T10 record and sets `rivit` to the rows it counts for in Merkinta.
QString Tapahtuma(const QString& t, const QStringList& viestit, int& rivit)
{
    const QString arvop = PaivaKuu(Kentta(t, 37, 6)), maksu = Kentta(t, 43, 6);
    // A value date of "000000" arrives here as "00.00."; it is then not printed, and the amount
    // loses its right alignment.
    const bool arvoTyhja = arvop == QStringLiteral("00.00.");
    // A blank payment date falls back to the value date.
    const QString maksup = maksu.trimmed().isEmpty() ? arvop : PaivaKuu(maksu);
    const QString viite = Kentta(t, 160, 20);
    // Blanks and twenty zeros both mean that there is no reference number.
    const bool onViite = !viite.trimmed().isEmpty() && viite != QString(20, QLatin1Char('0'));
    // Three basic rows, one for a reference and one for each message line: a reference and two
    // messages make 6. Markup that adds a line must be counted here, or pages overflow.
    rivit = 3 + (onViite ? 1 : 0) + int(viestit.size());

    QString kolmas = QStringLiteral("<div class=\"fr\">/") + H(Kentta(t, 144, 1)) + QStringLiteral("</div>") +
                     H(Kentta(t, 109, 35).trimmed()) + QStringLiteral("<br>") + H(Kentta(t, 50, 3)) + QLatin1Char(' ') +
                     H(Kentta(t, 53, 35).trimmed());
    if (onViite) kolmas += QStringLiteral("<pre>") + H(fe_etunollatpois(viite)) + QStringLiteral("</pre>");
    if (!viestit.isEmpty()) {
        QStringList l;
        for (const QString& v : viestit) l << H(v);
        kolmas += QStringLiteral("<pre>") + l.join(QLatin1Char('\n')) + QStringLiteral("</pre>");
    }
    return QStringLiteral("<tr>") +
           Solu(QStringLiteral("<div class=\"fr\">") + H(Kentta(t, 108, 1)) + H(Kentta(t, 107, 1)) + QStringLiteral("</div>") +
                H(Kentta(t, 13, 18)) + QStringLiteral("<br>")) +
           Solu(H(maksup) + QStringLiteral("<br>") + (arvoTyhja ? QString() : H(arvop))) +
           Solu(kolmas) + Solu(QLatin1Char(' ') + QString::number(Numero(Kentta(t, 7, 6))), QStringLiteral("xr")) +
           Solu(H(Rahaa(Kentta(t, 89, 18), Kentta(t, 88, 1))), arvoTyhja ? QString() : QStringLiteral("xr")) +
           QStringLiteral("</tr>\n");
}

// Codes "1" to "4" pick the row of the table; anything else gives an empty text. Each row has both
// names, so the caller can test just one of them.
QString T50Nimi(const QString& koodi, bool panot)
{
    static const char* const nimet[][2] = {{"Panot yhteensä", "Otot yhteensä"},
                                           {"Panot/kausi", "Otot/kausi"},
                                           {"Panot/kk", "Otot/kk"},
                                           {"Panot/vv", "Otot/vv"}};
    const int k = koodi.size() == 1 ? koodi[0].unicode() - '1' : -1;
    return k >= 0 && k < 4 ? QString::fromUtf8(nimet[k][panot ? 0 : 1]) : QString();
}

// Characters ISO-8859-15 lacks as numeric references, so the page holds
// what it declares.
bool Latin9ssa(char16_t c)
{
    // Latin-9 differs from Latin-1 in eight places: the first group lists the Latin-1 characters
    // it dropped, the second those it took in. Elsewhere the codes below 0x100 agree.
    switch (c) {
    case 0xA4: case 0xA6: case 0xA8: case 0xB4: case 0xB8: case 0xBC: case 0xBD: case 0xBE: return false;
    case 0x20AC: case 0x160: case 0x161: case 0x17D: case 0x17E: case 0x152: case 0x153: case 0x178: return true;
    default: return c < 0x100;
    }
}
QString Latin9Viittein(const QString& t)
{
    // Works on finished HTML: markup is ASCII and passes unchanged. The euro sign passes too,
    // while "½" (U+00BD) becomes "&#189;".
    QString v;
    v.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (Latin9ssa(c.unicode())) v += c;
        else if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            // A surrogate pair is one character and needs a single reference with its full code
            // point; the extra step of i skips the second half.
            v += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, t[i + 1]));
            ++i;
        } else v += QStringLiteral("&#%1;").arg(int(c.unicode()));
    }
    return v;
}

}  // namespace

void TitoHtmlSivut(const QStringList& rivit, const QDateTime& nyt, const std::function<void(const QString&)>& ulos)
{
    Sivutus s(nyt, ulos);
    s.Aloita();
    // Kept over the loop's rounds, so a booking date heading appears only when the date differs
    // from that of the previous T10.
    QString edellinenPaiva;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        QString r = rivit[i];
        // These two characters are a UTF-16 byte-order mark read as single bytes. Left in place,
        // they would hide the record code and shift every field by two.
        if (r.startsWith(QStringLiteral("ÿþ"))) r.remove(0, 2);
        // Done before the fields are cut and escaped, so H() sees the final characters.
        r = fe_7bitToAnsi(r);
        const QString koodi = r.left(3);
        if (koodi == QStringLiteral("T00")) {
            s.Tiliote(r);
            // The opening balance: date from position 66, sign at 72 and cents from 73. It follows
            // Tiliote, so it is the first row of the statement's first page.
            s.Merkinta(1, QStringLiteral("<tr><td></td><td></td>") +
                              Solu(QStringLiteral("<b>") + H(Paiva(Kentta(r, 66, 6))) + QStringLiteral(" Saldo</b>")) +
                              QStringLiteral("<td></td>") + Solu(H(Rahaa(Kentta(r, 73, 18), Kentta(r, 72, 1))), QStringLiteral("xb")) +
                              QStringLiteral("</tr>\n"));
        } else if (koodi == QStringLiteral("T10")) {
            QStringList viestit;
            // Takes the T11 records directly after the transaction, because their line count must
            // be known before the entry is placed on a page. Moving i to the last one taken lets
            // the loop go on after them; a T11 anywhere else is passed over.
            for (qsizetype j = i + 1; j < rivit.size(); ++j) {
                QString seuraava = rivit[j];
                if (!seuraava.startsWith(QStringLiteral("T11"))) break;
                viestit << Viestirivit(fe_7bitToAnsi(seuraava));
                i = j;
            }
            int n = 0;
            QString html = Tapahtuma(r, viestit, n);
            const QString paiva = Kentta(r, 31, 6);
            if (paiva != edellinenPaiva) {
                // The heading is joined to the transaction's own markup and counted with it, so a
                // page change cannot leave it alone at the foot of a page.
                html = QStringLiteral("<tr><td></td><td></td>") +
                       Solu(QStringLiteral("<b>Kirjauspäivä ") + H(paiva.mid(4, 2)) + QLatin1Char('.') + H(paiva.mid(2, 2)) +
                            QStringLiteral(".</b>")) +
                       QStringLiteral("<td></td><td></td></tr>\n") + html;
                ++n;
                edellinenPaiva = paiva;
            }
            s.Merkinta(n, html);
        } else if (koodi == QStringLiteral("T40")) {
            // Two counted rows, as each cell holds two lines: the balance from position 13 and the
            // available amount from 32, both with the sign before the cents.
            s.Merkinta(2, QStringLiteral("<tr><td></td><td></td>") +
                              Solu(QStringLiteral("<b>") + H(Paiva(Kentta(r, 7, 6))) + QStringLiteral(" Saldo<br>Käyttövara</b>")) +
                              QStringLiteral("<td></td>") +
                              Solu(H(Rahaa(Kentta(r, 14, 18), Kentta(r, 13, 1))) + QStringLiteral("<br>") +
                                       H(Rahaa(Kentta(r, 33, 18), Kentta(r, 32, 1))),
                                   QStringLiteral("xb")) +
                              QStringLiteral("</tr>\n"));
        } else if (koodi == QStringLiteral("T50")) {
            const QString kausi = Kentta(r, 7, 1);
            QString nimi;
            // An unknown period code leaves the names and counts out, but the two sums below are
            // still written.
            if (!T50Nimi(kausi, true).isEmpty())
                nimi = H(T50Nimi(kausi, true)) + kNbsp.repeated(3) + QLatin1Char(' ') + QString::number(Numero(Kentta(r, 14, 8))) +
                       QStringLiteral(" kpl<br>") + H(T50Nimi(kausi, false)) + kNbsp.repeated(3) + QLatin1Char(' ') +
                       QString::number(Numero(Kentta(r, 41, 8))) + QStringLiteral(" kpl");
            // Deposits come from positions 22-40 and withdrawals from 49-67, in the same order as
            // the two names.
            s.Merkinta(2, QStringLiteral("<tr><td></td><td></td>") + Solu(QStringLiteral("<b>") + nimi + QStringLiteral("</b>")) +
                              QStringLiteral("<td></td>") +
                              Solu(H(Rahaa(Kentta(r, 23, 18), Kentta(r, 22, 1))) + QStringLiteral("<br>") +
                                       H(Rahaa(Kentta(r, 50, 18), Kentta(r, 49, 1))),
                                   QStringLiteral("xb")) +
                              QStringLiteral("</tr>\n"));
        }
    }
    s.Lopeta();
}

QString KirjoitaTitoHtml(const QString& polku)
{
    const QStringList rivit = LueRivitTunnistaen(polku);
    const QString sivu = gTyoKansio + QLatin1Char('~') + fe_eiext(fe_PaljasTiedosto(polku)) + QStringLiteral(".htm");
    // Latin-9 as the page's head declares; Latin9Viittein has by then turned all characters
    // outside it into references.
    Tekstikirjoittaja ulos(sivu, Koodisivu::Latin9);
    TitoHtmlSivut(rivit, QDateTime::currentDateTime(), [&](const QString& t) { ulos.Kirjoita(Latin9Viittein(t)); });
    // Finished before the path is returned, since TitoHtmlksi opens the page at once.
    ulos.Valmis();
    return sivu;
}

void TitoHtmlksi(const QString& polku) { se_AvaaUrl(KirjoitaTitoHtml(polku)); }
