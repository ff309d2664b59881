/*
 * Writes the ledger of a range of months as an HTML page, one line at a time through a callback,
 * so that the same lines can go to a file or elsewhere. VuodenPkHtmlRivit drives it: for each
 * account from VuodenPkKayTilit it writes a heading, the rows with their running figures, and the
 * range block, then the grand totals. The cell functions choose between a link and plain text by
 * the link options, and invoice links are made only for files that HtmlTiedostot finds. Link
 * targets are percent-encoded before they reach the link builders, which escape just the visible
 * text.
 */
#include "ledger/vuodenpkhtml.h"

#include "common/globals.h"
#include "common/html.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tukityokalut.h"
#include "journal/istunto.h"
#include "output/muuttuikesken.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {

QString H(const QString& t) { return HtmlTeksti(t); }
// A file name inside a link.
// Letters, digits and "/._-~" stand as they are in a link; only other
// characters are encoded, each on its own.
bool SuoraUrlissa(char16_t u)
{
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '/' || u == '.' ||
           u == '_' || u == '-' || u == '~';
}

QString U(const QString& t)
{
    // Most names need no encoding and come back as they are, which spares the byte conversion for
    // each row.
    if (std::all_of(t.utf16(), t.utf16() + t.size(), SuoraUrlissa)) return t;
    // Other characters are encoded from their UTF-8 bytes: "lasku 1" becomes "lasku%201" and "ä"
    // becomes "%C3%A4". The result is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(t, "/._-"));
}

// U of the text appended to `v`, its dots made dashes first where `viivoin`.
void LisaaU(QString& v, const QString& t, bool viivoin)
{
    if (!std::all_of(t.utf16(), t.utf16() + t.size(), SuoraUrlissa)) {
        v += U(viivoin ? QString(t).replace(QLatin1Char('.'), QLatin1Char('-')) : t);
        return;
    }
    // Only the part appended here has its dots changed; what `v` held before may contain file
    // names and paths whose dots must stay. "5.3" is added as "5-3".
    const qsizetype alku = v.size();
    v += t;
    if (viivoin)
        for (qsizetype i = alku; i < v.size(); ++i)
            if (v[i] == QLatin1Char('.')) v[i] = QLatin1Char('-');
}

// A text of blanks only (or none), as trimmed() would leave it empty.
bool Tyhja(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
}

// A folder of the link options as the start of a link: a relative one as
// it is (relative to the page), an absolute one ("/x", "C:\\x") as a file URL;
// either way each part percent-encoded and the backslashes made slashes.
QString KansioUrlUusi(const QString& kansio)
{
    QString k = kansio;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A drive such as "C:" is left unencoded, since its colon would otherwise become "%3A" and the
    // link would no longer name the drive.
    const bool asema = k.size() >= 2 && k[1] == QLatin1Char(':') && k[0].isLetter();
    QStringList osat = k.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < osat.size(); ++i)
        if (!(asema && i == 0)) osat[i] = U(osat[i]);
    const QString polku = osat.join(QLatin1Char('/'));
    if (asema) return QStringLiteral("file:///") + polku;
    if (k.startsWith(QLatin1Char('/'))) return QStringLiteral("file://") + polku;
    return polku;
}

// The same, made once per folder text: a report links every row to the same
// folder. Kept per thread: a report's rows may be made on more than one.
QString KansioUrl(const QString& kansio)
{
    // `url` starts as the result for an empty folder to match the empty `viimeinen`, so a first
    // call with an empty text is answered correctly too.
    thread_local QString viimeinen, url = KansioUrlUusi(QString());
    if (kansio != viimeinen) {
        url = KansioUrlUusi(kansio);
        viimeinen = kansio;
    }
    return url;
}

// An unfinished tag: whoever uses it appends the encoded target after "#" and then the closing
// ">".
const QString kMusta = QStringLiteral("<a style=\"text-decoration:none; color:black\" href=#");

// `kohde` must already be encoded; just the text is escaped here.
QString Linkki(const QString& kohde, const QString& teksti, bool uusiIkkuna = false)
{
    return QStringLiteral("<a href=\"") + kohde + QStringLiteral("\"") +
           (uusiIkkuna ? QStringLiteral(" TARGET=\"_blank\">") : QStringLiteral(">")) + H(teksti) +
           QStringLiteral("</a>");
}

QString Teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString Viivoin(const QString& pvm) { return QString(pvm).replace(QLatin1Char('.'), QLatin1Char('-')); }

// An invoice or description cell: a link to the file when it exists.
QString LaskuSolu(const QString& t, int kk, HtmlTiedostot& tiedostot, const VuodenPkHtmlLinkit* linkit)
{
    using S = VuodenPkHtmlLinkit::Sijainti;
    const QString tiedosto = t + QStringLiteral(".pdf");
    // Without options the cell is treated like Vermanen, so `linkit` is not null in the later
    // branches that read its folder.
    const S sijainti = linkit ? linkit->sijainti : S::Vermanen;
    if (sijainti == S::Vermanen) {
        const QString kuun = QStringLiteral("../../3.tositteet/%1.tositteet/").arg(kk);
        const QString laskut = QStringLiteral("../../3.tositteet/laskut/");
        // The month's own folder is tried before the shared one, so a file present in both is
        // linked from the month's folder. If neither has it the text stands without a link.
        for (const QString& kansio : {kuun, laskut}) {
            const QString nimi = tiedostot.Nimi(kansio + tiedosto);
            // The link uses the name as the folder lists it, not as the cell spells it: "a12" in
            // the cell and "A12.PDF" on disk link to "A12.PDF", which also works where case
            // matters.
            if (!nimi.isEmpty()) return Linkki(QStringLiteral(" ") + kansio + U(nimi), t);
        }
        return H(t);
    }
    if (sijainti == S::Samassa) {
        const QString nimi = tiedostot.Nimi(tiedosto);
        return nimi.isEmpty() ? H(t) : Linkki(U(nimi), t);
    }
    if (sijainti == S::Alikansiossa || sijainti == S::Kiintea) {
        // The file is looked up by the plain path, while the link gets the encoded folder; an
        // encoded path would not be found on disk.
        const QString polku = linkit->kansio + QLatin1Char('/') + tiedosto;
        const QString nimi = tiedostot.Nimi(polku);
        return nimi.isEmpty() ? H(t) : Linkki(KansioUrl(linkit->kansio) + QLatin1Char('/') + U(nimi), t);
    }
    return H(t);
}

// A link appended to `v`: the target in its parts, the text made HTML.
void LisaaLinkki(QString& v, std::initializer_list<QStringView> kohde, const QString& teksti, bool uusiIkkuna)
{
    v += QLatin1String("<a href=\"");
    // The views may point at temporary strings of the call. Those live until the call is over, and
    // the text is copied into `v` here, so no view outlives its string.
    for (QStringView k : kohde) v += k;
    v += uusiIkkuna ? QLatin1String("\" TARGET=\"_blank\">") : QLatin1String("\">");
    v += H(teksti);
    v += QLatin1String("</a>");
}

// The voucher number's cell appended to `v`. A file name is encoded as its
// parts are: ".pdf" and "_" stand as they are.
void LisaaTositeSolu(QString& v, const QString& t, const QString& pvm, const QString& laji, int kk,
                     const VuodenPkHtmlLinkit* linkit)
{
    using S = VuodenPkHtmlLinkit::Sijainti;
    const QStringView pdf = u".pdf";
    if (!linkit) {
        // Unlike an invoice cell, a voucher link is made without looking whether the file exists.
        LisaaLinkki(v, {QStringLiteral(" ../../3.tositteet/%1.tositteet/").arg(kk), U(t), pdf}, t, false);
        return;
    }
    // This choice comes before the folder options, so no file link is made when it is on. The
    // target is the number and the dashed date, the same as the date cell gets: number 12 and date
    // "5.3" give "#12-5-3" in both.
    if (linkit->tosnoLinkkiPvk) {
        v += kMusta;
        v += U(t + QStringLiteral("-") + Viivoin(pvm));
        v += QLatin1Char('>');
        v += H(t);
        v += QLatin1String("</a>");
        return;
    }
    // With the voucher type included, type "M" and number "12" give "M_12", and ".pdf" is added by
    // the link.
    const QString tiedosto = linkit->myosTositelaji ? U(laji + QStringLiteral("_") + t) : U(t);
    switch (linkit->sijainti) {
    case S::Vermanen:
        LisaaLinkki(v, {QStringLiteral(" ../../3.tositteet/%1.tositteet/").arg(kk), tiedosto, pdf}, t, true);
        return;
    case S::Samassa: LisaaLinkki(v, {tiedosto, pdf}, t, true); return;
    case S::Alikansiossa:
    case S::Kiintea: LisaaLinkki(v, {KansioUrl(linkit->kansio), u"/", tiedosto, pdf}, t, true); return;
    // No link is wanted here; the number is written as plain text after the switch.
    case S::Ei: break;
    }
    v += H(t);
}

QString TositeSolu(const QString& t, const QString& pvm, const QString& laji, int kk, const VuodenPkHtmlLinkit* linkit)
{
    QString v;
    LisaaTositeSolu(v, t, pvm, laji, kk, linkit);
    return v;
}

} // namespace

QString VuodenPkTositeSoluHtml(const QString& numero, const QString& pvm, const QString& laji, int kuukausi,
                               const VuodenPkHtmlLinkit* linkit)
{
    // A blank number gives an empty cell and not a link to a file called ".pdf".
    return numero.trimmed().isEmpty() ? QString() : TositeSolu(numero, pvm, laji, kuukausi, linkit);
}

void LisaaVuodenPkTositeSoluHtml(QString& v, const QString& numero, const QString& pvm, const QString& laji, int kuukausi,
                                 const VuodenPkHtmlLinkit* linkit)
{
    // The same rule as in the returning form, tested without making a trimmed copy.
    if (!Tyhja(numero)) LisaaTositeSolu(v, numero, pvm, laji, kuukausi, linkit);
}

QString VuodenPkLaskuSoluHtml(const QString& teksti, int kuukausi, HtmlTiedostot& tiedostot,
                              const VuodenPkHtmlLinkit* linkit)
{
    return teksti.trimmed().isEmpty() ? QString() : LaskuSolu(teksti, kuukausi, tiedostot, linkit);
}

QString HtmlTiedostot::Nimi(const QString& polku)
{
    QString p = polku;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative path is taken from the page's folder, as a browser would take the link. cleanPath
    // resolves the ".." parts, so different spellings of one folder share one listing.
    const QString taysi = QDir::cleanPath(QDir::isAbsolutePath(p) ? p : kansio_ + QLatin1Char('/') + p);
    const QFileInfo f(taysi);
    const QString kansio = f.absolutePath();
    auto loytyi = listaukset_.find(kansio);
    // A folder is listed once and the result kept, so many rows cost one directory read. A folder
    // that does not exist is remembered as empty, and a file added after the listing is not seen
    // by this object.
    if (loytyi == listaukset_.end()) {
        QHash<QString, QString> nimet;
        // The lower-case name is the key and the stored spelling the value. Where two names differ
        // only in case, the one inserted later is found.
        for (const QString& n : QDir(kansio).entryList(QDir::Files | QDir::Hidden)) nimet.insert(n.toLower(), n);
        loytyi = listaukset_.insert(kansio, nimet);
    }
    // Gives an empty text when the file is not in the listing, which the callers read as "no
    // link".
    return loytyi->value(f.fileName().toLower());
}

namespace {

// The row's cells after the first cell's opening, appended to `rivi`.
void LisaaTositeriviHtml(QString& rivi, const PvkSarakkeet& s, const PvkRivi& r, int kk, HtmlTiedostot& tiedostot,
                         const VuodenPkHtmlLinkit* linkit)
{
    // The voucher number's text serves its own cell and the date's link.
    const QString numero = Teksti(r[kTositenumero]);
    for (int i = 0; i < kSumma; ++i) {
        // A hidden column writes no cell at all, whereas a visible blank one still writes its
        // separator below; otherwise the later columns would shift to the left.
        if (!s[i].nakyvissa)
            continue;
        const QString t = i == kTositenumero ? numero : Teksti(r[i]);
        if (!Tyhja(t)) {
            if (i == kTositenumero) {
                LisaaTositeSolu(rivi, t, Teksti(r[kPaivamaara]), Teksti(r[kTositelaji]), kk, linkit);
            } else if (i == kPaivamaara) {
                rivi += kMusta;
                // Number and date are encoded apart and joined with "-", so that just the date
                // loses its dots; a number "1.2" keeps its own.
                LisaaU(rivi, numero, false);
                rivi += QLatin1Char('-');
                LisaaU(rivi, t, true);
                rivi += QLatin1Char('>');
                rivi += H(t);
                rivi += QLatin1String("</a>");
            } else if (i == kLaskunnumero || i == kSelite2) {
                rivi += LaskuSolu(t, kk, tiedostot, linkit);
            } else if ((i == kDebet || i == kKredit) && QStringView(t).trimmed() != u"****") {
                rivi += kMusta;
                rivi += U(t);
                rivi += QLatin1Char('>');
                rivi += H(t);
                rivi += QLatin1String("</a>");
            } else {
                rivi += H(t);
            }
        }
        // Closes this cell and opens the next, so after the loop an empty cell is open for
        // whatever comes next.
        rivi += kHtmlSolu;
    }
    if (s[kSumma].nakyvissa && !r[kSumma].isNull()) {
        // The cell just opened is replaced by a right-aligned one. That needs `rivi` to end in
        // kHtmlSolu, which holds even with no other column visible, because both callers write one
        // before calling. The amount's cell is left open, so the sign added by the caller lands
        // beside the amount.
        rivi.chop(kHtmlSolu.size());
        rivi += QLatin1String("</TD><TD ALIGN=RIGHT>");
        rivi += PvkSummaTeksti(SentitSuoraan(SoluEuroina(r[kSumma])));
        rivi += QLatin1Char(' ');
    }
}

} // namespace

void LisaaVuodenPkTositeriviHtml(QString& rivi, const PvkSarakkeet& s, const PvkRivi& r, int kk,
                                 HtmlTiedostot& tiedostot, const VuodenPkHtmlLinkit* linkit)
{
    // A failure is caught for this row alone. What had been appended by then stays in `rivi`, and
    // the caller goes on to close the row.
    Suojaa(4694, QString(), QStringLiteral("VuodenPkTositeriviLevylleHtml"), [&] {
        rivi += kHtmlSolu;
        LisaaTositeriviHtml(rivi, s, r, kk, tiedostot, linkit);
    });
}

QString VuodenPkTositeriviLevylleHtml(const PvkSarakkeet& s, const PvkRivi& r, int kk, HtmlTiedostot& tiedostot,
                                      const VuodenPkHtmlLinkit* linkit)
{
    QString rivi;
    Suojaa(4694, QString(), QStringLiteral("VuodenPkTositeriviLevylleHtml"), [&] {
        // Starts the text afresh, where the appending form adds to what its caller has begun, such
        // as the row's opening tags.
        rivi = kHtmlSolu;
        LisaaTositeriviHtml(rivi, s, r, kk, tiedostot, linkit);
    });
    return rivi;
}

QStringList VuodenPkTiKuuYhtLevyHtm(const TilinSaldot& t, int n, const QString& kuukausi, bool kuukausisaldot)
{
    if (!kuukausisaldot)
        return {};
    const QString r = kHtmlLukuSolu;
    const auto k = [](const char* x) { return KielellePap(QString::fromUtf8(x)); };
    // The month's name spans n - 5 columns and the five labels fill the rest. With n = 8 the name
    // takes three and "Alkusaldo" is the fourth; the row below steps over three cells, so its
    // opening balance is the fourth as well. The empty string at the end puts a blank line in the
    // page source.
    return {QStringLiteral("<TR><TD COLSPAN=%1>").arg(n - 5) + H(kuukausi) + r + k("Alkusaldo") + r + k("Debet") + r +
                k("Kredit") + r + k("Saldo") + r + k("Loppusaldo") + QStringLiteral("</TD></TR>"),
            QStringLiteral("<TR><TD>") + r.repeated(std::max(n - 5, 0)) + SentitRyhmiteltyna(t.alkusaldo) + r +
                SentitRyhmiteltyna(t.kuunDebet) + r + SentitRyhmiteltyna(t.kuunKredit) + r + SentitRyhmiteltyna(t.kuunSaldo) + r +
                SentitRyhmiteltyna(t.loppusaldo) + QStringLiteral("</TD></TR>"),
            QString()};
}

QStringList VuodenPkTiJaksoYhtLevyHtml(const TilinSaldot& t, int n, const QString& kuusta, const QString& kuuhun)
{
    const QString r = kHtmlLukuSolu;
    const auto k = [](const char* x) { return KielellePap(QString::fromUtf8(x)); };
    // Both rows begin with the same span, so the figures fall under their labels; n has to be at
    // least 6 for the span to be 1 or more.
    const QString alku = QStringLiteral("<TR><TD COLSPAN=%1>").arg(n - 5);
    return {alku + H(kuusta) + QStringLiteral(" -") + r + k("Alkusaldo") + r + k("Kauden debet") + r +
                k("Kauden kredit") + r + k("Kauden saldo") + r + k("Loppusaldo") + QStringLiteral("</TD></TR>"),
            alku + H(kuuhun) + r + SentitRyhmiteltyna(t.alkusaldo) + r + SentitRyhmiteltyna(t.kuunDebet) + r +
                SentitRyhmiteltyna(t.kuunKredit) + r + SentitRyhmiteltyna(t.kuunSaldo) + r + SentitRyhmiteltyna(t.loppusaldo) +
                QStringLiteral("</TD></TR>"),
            QStringLiteral("<TR><TD></TD></TR>")};
}

namespace {
// Lines handed on one at a time, so a long page is never held whole.
struct Rivittaja {
    // A reference, not a copy: the function it names has to outlive this object.
    const std::function<void(const QString&)>& lisaa;
    Rivittaja& operator<<(const QString& r)
    {
        lisaa(r);
        return *this;
    }
    Rivittaja& operator<<(const QStringList& rivit)
    {
        // A list goes out line by line in its order, and an empty list, as from a month block that
        // was not asked for, writes nothing.
        for (const QString& r : rivit) lisaa(r);
        return *this;
    }
};
} // namespace

void VuodenPkHtmlRivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                       const QString& polku, const std::function<void(const QString&)>& lisaa)
{
    Rivittaja l{lisaa};
    const QString e = kHtmlSolu;
    // At least 6, so that a name column is left beside the five figures even when fewer columns
    // are visible.
    const int n = std::max(PvkNakyvia(s), 6);
    QString kuusta, kuuhun;
    for (const VuodenPkKuukausi& k : VuodenPkKuukaudet(istunto.db())) {
        // The first table of a serial gives the name, the same one whose rows are walked.
        if (k.numero == valinta.ensimmainen && kuusta.isEmpty()) kuusta = k.nimi;
        if (k.numero == valinta.viimeinen && kuuhun.isEmpty()) kuuhun = k.nimi;
    }
    const QString otsikko =
        KielellePap(QStringLiteral("Pääkirja ")) + QStringLiteral(" ") + kuusta + QStringLiteral(" - ") + kuuhun;
    // The heading lines stand inside the body, after the head that names the character set.
    l << QStringList{QStringLiteral("<HTML>"),
                  QStringLiteral("<HEAD>"),
                  QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"),
                  QStringLiteral("<TITLE>") + H(gYrityksenNimi) + QStringLiteral(" - ") + H(otsikko),
                  QStringLiteral("</TITLE>"),
                  QStringLiteral("</HEAD>"),
                  QStringLiteral("<BODY>"),
                  H(otsikko) + QStringLiteral("<BR>"),
                  QStringLiteral("<BR>"),
                  H(gYrityksenNimi) + QStringLiteral("<BR>"),
                  QStringLiteral("<BR>"),
                  QStringLiteral("Tietokanta = ") + e + H(istunto.Polku()) + QStringLiteral("<BR>"),
                  QStringLiteral("<BR>"),
                  QStringLiteral("<BR>"),
                  QStringLiteral("<TABLE BORDER=0>")};
    // Links are checked from the folder the page is saved in, so `polku` matters even when the
    // lines go elsewhere than to a file.
    HtmlTiedostot tiedostot(QFileInfo(polku).absolutePath());
    // The file as the walk begins: a commit that reaches it before the last
    // row is read is told at the end.
    const TulosteenLahtotila lahtotila(istunto.db());
    PaakirjanSummat summat;
    // Kept outside the walk and assigned anew for each row, so no row carries over text from the
    // one before.
    QString rivi;
    VuodenPkKayTilit(istunto.db(), valinta.ensimmainen, valinta.viimeinen, [&](const VuodenPkTili& t) {
        l << QStringLiteral("<TR><TD COLSPAN=7><B>") + H(t.numero) + QStringLiteral(" ") + H(t.nimi) +
                 QStringLiteral("</B></TD></TR>");
        const QString numero = t.numero.trimmed();
        VuodenPkRivienLuvut luvut(t);
        for (const VuodenPkTilinKuukausi& kk : t.kuukaudet) {
            const VuodenPkRivienLuvut::Kuu kuu = luvut.KayKuu(kk, [&](const PvkRivi& r) {
                rivi = QStringLiteral("<TR><TD>");
                LisaaVuodenPkTositeriviHtml(rivi, s, r, kk.kuukausi->numero, tiedostot);
                // "+" when the account is on the debit side, also if it is on both, otherwise "-".
                // The comparison is between trimmed texts, as in KayKuu.
                rivi += r[kDebet].toString().trimmed() == numero ? QLatin1Char('+') : QLatin1Char('-');
                rivi += QLatin1String("</TD></TR>");
                l << rivi;
            });
            // A month that listed no rows gets no figures; its opening still carries on to the
            // next month.
            if (kuu.riveja > 0)
                l << VuodenPkTiKuuYhtLevyHtm(kuu.saldot, n, kk.kuukausi->nimi, valinta.kuukausisaldot);
        }
        const TilinSaldot jakso = luvut.Jakso();
        // Adds the figures of the rows written, so the grand totals follow from what the page
        // shows.
        summat.Lisaa(jakso);
        l << VuodenPkTiJaksoYhtLevyHtml(jakso, n, kuusta, kuuhun);
    });
    const auto k = [](const char* x) { return KielellePap(QString::fromUtf8(x)); };
    // The totals stand one column further right than the account figures, to make room for their
    // own label. With n = 8 "Debet yhteensä:" is in the fourth column and the opening in the
    // fifth, under ALKUSALDO, which is preceded by n - 4 = 4 separators. The debit row skips the
    // credit column with a double separator and the credit row skips the debit column; the credit
    // totals are written with their sign turned.
    const QString v = e.repeated(std::max(n - 5, 0));
    l << QStringLiteral("<TR></TR>")
      << QStringLiteral("<TR><TD>") + e.repeated(std::max(n - 4, 0)) + k("ALKUSALDO") + QStringLiteral("</TD><TD>") +
             k("KAUDEN DEBET") + QStringLiteral("</TD><TD>") + k("KAUDEN KREDIT") + QStringLiteral("</TD><TD>") +
             k("KAUDEN SALDO") + QStringLiteral("</TD><TD>") + k("LOPPUSALDO") + QStringLiteral("</TD></TR>")
      << QStringLiteral("<TR><TD>") + v + k("Debet yhteensä:") + e + SentitRyhmiteltyna(summat.alkuDebet) + e +
             SentitRyhmiteltyna(summat.kuunDebet) + e + e + SentitRyhmiteltyna(summat.saldoDebet) + e +
             SentitRyhmiteltyna(summat.loppuDebet) + QStringLiteral("</TD></TR>")
      << QStringLiteral("<TR><TD>") + v + k("Kredit yhteensä:") + e + SentitRyhmiteltyna(-summat.alkuKredit) + e + e +
             SentitRyhmiteltyna(-summat.kuunKredit) + e + SentitRyhmiteltyna(-summat.saldoKredit) + e +
             SentitRyhmiteltyna(-summat.loppuKredit) + QStringLiteral("</TD></TR>")
      << QStringLiteral("</TABLE>");
    // Asked once the walk is over, so a save made while rows were being read is told below the
    // table.
    if (lahtotila.Muuttunut()) l << QStringLiteral("<BR>") << H(MuuttuiKeskenTeksti()) + QStringLiteral("<BR>");
    l << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

bool VuodenPkLevylleHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                         const QString& polku)
{
    const bool ok = Suojaa(4698, QString(), QStringLiteral("VuodenPkLevylleHtml"), [&] {
        Tekstikirjoittaja tiedosto(polku);
        // The lines go to the writer as they are made, so a failure midway leaves the walk with
        // part of them already handed over.
        VuodenPkHtmlRivit(istunto, s, valinta, polku, [&](const QString& r) { tiedosto.Rivi(r); });
        // Reached only when all the lines were written; an exception before this skips it and
        // makes `ok` false.
        tiedosto.Valmis();
    });
    // The page is opened after the writer has gone out of scope, and not at all after a failure.
    if (ok)
        se_AvaaUrl(polku);
    return ok;
}
