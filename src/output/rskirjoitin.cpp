/*
 * Prints a recordset on paper as titled columns with totals, page headers and footers. RsKirjoita
 * runs a whole job from the empty test to EndDoc, while EiEnddoc, Patka and the vertical listing
 * print a piece inside the caller's job and leave ending it to the caller. Both kinds build a list
 * of columns, place it with RsSijoita and pass it to RsTulostaRivit, which gathers the sums in the
 * same list, so the totals must be printed after the rows and from that list. The gRs layout
 * globals and the printer's font are shared state: set both before measuring or placing anything.
 */
#include "output/rskirjoitin.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

#include <QDate>

namespace {

const QString kEiRiveja = QStringLiteral("Ei tulostettavia rivejä.");

bool OnTeksti(Kenttatyyppi t)
{
    return t == Kenttatyyppi::Teksti || t == Kenttatyyppi::Muistio;
}

// Native number types alone count. A number held as text is not one here, and Lukuna reads it
// through fe_yleisvalVariant instead.
bool OnLukuArvo(const QVariant& arvo)
{
    switch (arvo.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

double Lukuna(const QVariant& arvo)
{
    if (OnLukuArvo(arvo))
        return arvo.toDouble();
    return fe_yleisvalVariant(arvo);
}

// The plain form: a point as the decimal separator, no blanks.
QString PisteMuoto(const QVariant& arvo)
{
    switch (arvo.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return LukuTekstina(arvo.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ArvoTekstiksi(arvo);
    default:
        return arvo.toString().trimmed();
    }
}

QVariant MuuSolu(const QVariant& arvo, Kenttatyyppi tyyppi, RsKoodisto::Muu muu)
{
    // Text from a text field passes untouched whatever the form; a string that comes from a field
    // of another type still goes through the switch.
    if (OnTeksti(tyyppi) && arvo.metaType().id() == QMetaType::QString)
        return arvo;
    switch (muu) {
    case RsKoodisto::Muu::Piste:
        return PisteMuoto(arvo);
    case RsKoodisto::Muu::Jarjestelma:
        return ArvoTekstiksi(arvo);
    case RsKoodisto::Muu::Sellaisenaan:
        return arvo;
    case RsKoodisto::Muu::Yleinen:
        return OnLukuArvo(arvo) ? YleinenLukumuoto(arvo.toDouble()) : ArvoTekstiksi(arvo);
    }
    return arvo;
}

// The figure a cell text reads as (decimal comma or point, no grouping).
double SolunLuku(const QString& t)
{
    // The comma is turned into a point before Val reads the text, so "12,50" is read as "12.50".
    return Val(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
}

// Which of the summing codes a column has: 2, 4 ("0.00##"), 1, 0 decimals; -1 "."; -2 none.
int Summakoodi(const QString& koodi, const RsKoodisto& k)
{
    // The result does two jobs: RsSummaa chooses by it what to add, and RsSummateksti how to show
    // the total. With desimaalit4 off "0.00##" falls to -2 and the column gets no total.
    if (koodi == QStringLiteral("0.00"))
        return 2;
    if (koodi == QStringLiteral("0.00##"))
        return k.desimaalit4 ? 4 : -2;
    if (koodi == QStringLiteral("0.0"))
        return 1;
    if (koodi == QStringLiteral("0"))
        return 0;
    if (koodi == QStringLiteral("."))
        return -1;
    return -2;
}

bool Tyhja(const Tietue& rs)
{
    // An empty recordset stands at both ends at once. Eof alone would also be true of one that has
    // been read through.
    return rs.Eof() && rs.Bof();
}

QString Tulpvm()
{
    return gTyoKansio + QStringLiteral("tulpvm.oma");
}

}  // namespace

void RsTulostusPaiva()
{
    Tulostin& p = Printer();
    // Just the value "0" turns the date off; with other values it prints if a date text has been
    // set.
    if (fe_LueAsetus(Tulpvm(), QString(), QStringLiteral("chkTulostetaan")) == QStringLiteral("0"))
        return;
    const QString t = fe_LueAsetus(Tulpvm(), QString(), QStringLiteral("txtTulostuspaiva"));
    if (t.isEmpty())
        return;
    // The date ends at 19 cm: a text 2 cm wide starts at 17. It is printed without a line end, so
    // the header goes on from its own position.
    p.CurrentX = 19 - p.TextWidth(t);
    p.Print(t, false);
}

void RsPaaotsikko(const QString& otsikko, double x)
{
    const bool lihavoi = true;
    Tulostin& p = Printer();
    // Size and weight are saved and put back because the text height, and with it the row height,
    // is measured from the printer's current font.
    const double koko = p.FontSize;
    const bool lihava = p.FontBold;
    p.CurrentX = x;
    if (lihavoi)
        p.FontBold = true;
    p.FontSize = 14;
    p.Print(otsikko, true);
    p.FontSize = koko;
    p.FontBold = lihava;
}

namespace {

void Viiva()
{
    PaperilleViiva(gRsVasenReuna);
}

// The column titles between two rules, starting a row's height up from the current line.
void OtsikkoRivi(const RsSarakkeet& s, bool tavallinen, bool koodi2 = false, double siirto = 0)
{
    Tulostin& p = Printer();
    // With a row height of 0.5 cm a current line at 4.0 moves up to 3.6, which closes most of the
    // gap the last header line left above the upper rule.
    p.CurrentY = p.CurrentY - RsRivi() + 0.1;
    Viiva();
    RsTulostaOtsikot(s, tavallinen, koodi2, siirto);
    Viiva();
}

void SivunVaihto(const std::function<void()>& otsikko)
{
    // The footer comes first, since it draws at the bottom of the current page and reads that
    // page's number. The header is printed last, on the new page, and may be an empty function.
    se_RsPaperilleFooter();
    se_UusiSivuFonttiSailyttaen();
    if (otsikko)
        otsikko();
}

// Cell defaults of the pieces printed inside a caller's job.
QString PalanOletusleveydet(int n)
{
    // Room is kept for the left edge, 0.3 cm at the right and a 0.1 cm gap per column. On a page
    // 21 cm wide four fields get (21 - 1.5 - 0.3 - 0.4) / 4 = 4.7 cm each. The callers see to it
    // that n is above zero.
    return RsOletusleveydet(n, (Printer().ScaleWidth() - 1.5 - 0.3 - n * 0.1) / n, 8);
}

// Empty width and code lists are filled in the caller's own strings, so the caller holds the
// defaults afterwards. The printer's orientation must be settled before this, as the default
// widths come from ScaleWidth.
RsSarakkeet ListoistaOletuksin(Tietue& rs, const QString& otsikot, QString& leveydet, QString& koodit,
                               bool oletuskoodit = true)
{
    const int n = rs.KenttienMaara();
    // The count is tested because the width is divided by it.
    if (leveydet.isEmpty() && n > 0)
        leveydet = RsOletusleveydet(n, (Printer().ScaleWidth() - 1.5 - n * 0.1) / n);
    if (koodit.isEmpty() && oletuskoodit)
        koodit = RsOletuskoodit(rs);
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
    RsSijoita(s, 1.5, 0.1);
    return s;
}

}  // namespace

// ---- The column engine ----

bool RsOtsikkoOikealle(const QString& koodi, bool koodi2)
{
    // The code "2" is a figure only for a caller that turns koodi2 on; elsewhere it is treated as
    // an unlisted code.
    return koodi == QStringLiteral("o") || koodi == QStringLiteral("y") || koodi == QStringLiteral("r") ||
           koodi == QStringLiteral("0.00") || koodi == QStringLiteral(".") || koodi == QStringLiteral("0.0") ||
           koodi == QStringLiteral("0") || (koodi2 && koodi == QStringLiteral("2"));
}

bool RsOikealle(const QString& koodi, const RsKoodisto& k)
{
    // A "0.00##" column is right-aligned in its cells when desimaalit4 is on, while its title
    // stays at the left edge, as the title rule does not list that code.
    return RsOtsikkoOikealle(koodi, k.koodi2) || (k.desimaalit4 && koodi == QStringLiteral("0.00##"));
}

bool RsLuku(const QString& koodi, const RsKoodisto& k)
{
    // "o" is set to the right but is not a number: when too wide it is cut like a text, without
    // the ">" mark.
    return koodi != QStringLiteral("o") && RsOikealle(koodi, k);
}

bool RsSummataan(const QString& koodi, const RsKoodisto& k)
{
    // Being shown as a figure is not enough for a total: "y", "r" and "2" are formatted as numbers
    // but not summed.
    return Summakoodi(koodi, k) != -2;
}

QVariant RsSolu(const QVariant& arvo, Kenttatyyppi tyyppi, const QString& koodi, const RsKoodisto& k)
{
    // A Null becomes an invalid value, which RsTulostaSolu prints as nothing and RsSummaa leaves
    // out, so it does not show as a zero.
    if (arvo.isNull() || !arvo.isValid())
        return QVariant();
    if (koodi == QStringLiteral("p"))
        return arvo;
    if (koodi == QStringLiteral("y") || koodi == QStringLiteral("0.0"))
        return LukuDesimaalein(Lukuna(arvo), 1, 1);
    // pitkaR works on "0.00" as well as on "r": 1.234 keeps its third decimal with it and is shown
    // to two decimals without it. As the totals are added from the cell texts, the longer decimals
    // reach them too.
    if (koodi == QStringLiteral("r") || koodi == QStringLiteral("0.00"))
        return LukuDesimaalein(Lukuna(arvo), 2, k.pitkaR ? 8 : 2);
    if (koodi == QStringLiteral("0"))
        return LukuDesimaalein(Lukuna(arvo), 0, 0);
    if (koodi == QStringLiteral("."))
        return YleinenLukumuoto(Lukuna(arvo));
    if (k.desimaalit4 && koodi == QStringLiteral("0.00##"))
        return LukuDesimaalein(Lukuna(arvo), 2, 4);
    if (k.koodi2 && koodi == QStringLiteral("2"))
        return LukuDesimaalein(Lukuna(arvo), 2, 2);
    // "v" and "o" take the set's common form. Any other code that got this far, an empty one
    // included, takes the form in `tuntematon` when that is set.
    const bool listattu = koodi == QStringLiteral("v") || koodi == QStringLiteral("o");
    QVariant t = MuuSolu(arvo, tyyppi, listattu || !k.tuntematon ? k.muu : *k.tuntematon);
    // Eleven characters go: the eight of "Mittari_" and the three after them, so "Mittari_01_Vesi"
    // becomes "Vesi".
    if (k.mittari && t.metaType().id() == QMetaType::QString && t.toString().startsWith(QStringLiteral("Mittari_")))
        t = t.toString().mid(11);
    return t;
}

void RsSummaa(RsSarake& s, const QVariant& arvo, const QVariant& solu, const RsKoodisto& k)
{
    if (arvo.isNull() || !arvo.isValid())
        return;
    // The decimal codes add the figure as the cell shows it, so the total agrees with the column
    // on paper: three cells of 1.004 under "0.00" show 1.00 each and give 3.00, not 3.01. The code
    // "." has no fixed decimals and adds the field's own value.
    const int koodi = Summakoodi(s.koodi, k);
    if (koodi == -1)
        s.summa += Lukuna(arvo);
    else if (koodi >= 0)
        s.summa += SolunLuku(solu.toString());
}

QString RsSummateksti(const RsSarake& s, const RsKoodisto& k)
{
    switch (Summakoodi(s.koodi, k)) {
    case 2:
    case 4:
        // The total has two decimals even where the cells show four: two cells of 1.2345 add up to
        // 2.469, which is then shown to two decimals.
        return LukuDesimaalein(s.summa, 2, 2);
    case 1:
        return LukuDesimaalein(s.summa, 1, 1);
    case 0:
        return LukuDesimaalein(s.summa, 0, 0);
    case -1:
        // A blank holds the place of the minus sign in a total that is not negative.
        return (s.summa < 0 ? QString() : QStringLiteral(" ")) + LukuTekstina(s.summa);
    default:
        // The empty text tells RsTulostaSummat to leave the column without a total, whereas a
        // summed column with no rows still shows zero.
        return QString();
    }
}

QString RsOletusleveydet(int kenttia, double leveys, int enintaanDesimaaleja)
{
    // Each width carries its own closing ";", so the list ends in a separator and can be read item
    // by item with fe_Kentta.
    return fe_repeat(kenttia, LukuDesimaalein(leveys, 2, enintaanDesimaaleja) + QLatin1Char(';'));
}

QString RsOletuskoodit(const Tietue& rs)
{
    QString koodit;
    // Only Double fields get a summing code by default. Whole-number fields get "v" and so have no
    // total unless the caller gives a code for them.
    for (int i = 0; i < rs.KenttienMaara(); ++i)
        koodit += rs.KentanTiedot(i).tyyppi == Kenttatyyppi::Double ? QStringLiteral("0.00;") : QStringLiteral("v;");
    return koodit;
}

// Makes one column per field in the recordset's order. The list items are counted from 1 and the
// fields from 0, hence i + 1. Nothing is placed yet: x is set by RsSijoita, which must run before
// printing.
RsSarakkeet RsSarakkeetListoista(const Tietue& rs, const QString& otsikot, const QString& leveydet,
                                 const QString& koodit, bool nimetOletuksena)
{
    const QString erotin = QStringLiteral(";");
    RsSarakkeet tulos;
    const int n = rs.KenttienMaara();
    tulos.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        RsSarake s;
        s.kentta = i;
        const Kentta k = rs.KentanTiedot(i);
        s.nimi = k.nimi;
        s.tyyppi = k.tyyppi;
        s.leveys = fe_yleisval(fe_Kentta(leveydet, i + 1, erotin));
        // Codes are lowered here once, because the comparisons elsewhere are with lower-case codes
        // and are case-sensitive.
        s.koodi = fe_Kentta(koodit, i + 1, erotin).toLower();
        // No title list at all means field names throughout. With a list and nimetOletuksena on,
        // "Nimi;;*" gives the title "Nimi", then the second field's own name, then no title; with
        // it off the items stand as written.
        if (otsikot.isEmpty()) {
            s.otsikko = s.nimi;
        } else {
            s.otsikko = fe_Kentta(otsikot, i + 1, erotin);
            if (nimetOletuksena) {
                if (s.otsikko.isEmpty())
                    s.otsikko = s.nimi;
                else if (s.otsikko == QStringLiteral("*"))
                    s.otsikko.clear();
            }
        }
        tulos.push_back(s);
    }
    return tulos;
}

// Sets the left edge of each column from left to right. From 1.5 with a gap of 0.1, widths of 3
// and 2 cm stand at 1.5 and 4.6, and the next column at 6.7. A column that is not visible gets the
// current x but takes no room and no gap, and is not counted as the preceding column.
void RsSijoita(RsSarakkeet& sarakkeet, double vasen, double vali, double siirto, const RsKoodisto& k)
{
    double x = vasen;
    const RsSarake* edellinen = nullptr;
    for (RsSarake& s : sarakkeet) {
        if (!s.Nakyva()) {
            s.x = x;
            continue;
        }
        // The extra gap is given only after a right-aligned column, whose text ends at its very
        // edge and would otherwise stand close to the next one.
        if (edellinen && siirto != 0 && RsOikealle(edellinen->koodi, k))
            x += siirto;
        s.x = x;
        x += s.leveys + vali;
        edellinen = &s;
    }
}

void RsTulostaSolu(const RsSarake& s, const QVariant& solu, const RsKoodisto& k, bool tavallinen, double siirto,
                   bool katkaisematta)
{
    if (solu.isNull() || !solu.isValid())
        return;
    Tulostin& p = Printer();
    QVariant t = solu;
    const bool teksti = t.metaType().id() == QMetaType::QString;
    // The overflow mark must be put in before the text is measured: the later print cuts a text
    // from its end, which would leave a shorter, different figure.
    if (teksti && RsLuku(s.koodi, k) && !katkaisematta)
        t = MahtuvaLuku(t.toString(), s.leveys);
    double x = s.x;
    if (RsOikealle(s.koodi, k)) {
        // A value still held as a number is measured in the form the fitted print gives it, blanks
        // included; the huge width keeps it from being cut.
        const double lev = p.TextWidth(teksti ? t.toString() : MahtuvaTeksti(t, 1e9));
        // In a column at 5 cm that is 3 cm wide, a text of 1.2 cm starts at 6.8. One too wide
        // starts at the left edge and is cut, except in an uncut print, where it keeps its right
        // edge and reaches out to the left.
        if (lev <= s.leveys || katkaisematta)
            x = s.x + s.leveys - lev;
        if (x < s.x && !katkaisematta)
            x = s.x;
    }
    p.CurrentX = x + siirto;
    // The plain print leaves the text alone, while the other one can turn " mk" into " €". The
    // uncut print passes both by.
    if (katkaisematta)
        p.Print(teksti ? t.toString() : ArvoTekstiksi(t), false);
    else if (tavallinen)
        se_TulostaSaraanMahtuen(t, s.leveys);
    else
        se_se_TulostaSaraanMahtuen(t, s.leveys);
}

void RsTulostaOtsikot(const RsSarakkeet& sarakkeet, bool tavallinen, bool koodi2, double siirto)
{
    Tulostin& p = Printer();
    for (const RsSarake& s : sarakkeet) {
        if (!s.Nakyva() || s.otsikko.isEmpty())
            continue;
        double x = s.x;
        if (RsOtsikkoOikealle(s.koodi, koodi2)) {
            const double lev = p.TextWidth(s.otsikko);
            // A title wider than its column starts at the left edge, so that the cut takes its end
            // and not its beginning.
            if (lev <= s.leveys)
                x = s.x + s.leveys - lev;
        }
        p.CurrentX = x + siirto;
        if (tavallinen)
            se_TulostaSaraanMahtuen(s.otsikko, s.leveys);
        else
            se_se_TulostaSaraanMahtuen(s.otsikko, s.leveys);
    }
}

void RsTulostaSummat(const RsSarakkeet& sarakkeet, const RsKoodisto& k, bool leikaten)
{
    Tulostin& p = Printer();
    for (const RsSarake& s : sarakkeet) {
        if (!s.Nakyva())
            continue;
        QString t = RsSummateksti(s, k);
        if (t.isEmpty())
            continue;
        if (!leikaten) {
            // Uncut: a total wider than its column reaches to the left.
            p.CurrentX = s.x + s.leveys - p.TextWidth(t);
            p.Print(t, false);
            continue;
        }
        // The total is shortened to its ">" form first and measured after that, so the right edge
        // is reckoned from the text that is really printed.
        t = MahtuvaLuku(t, s.leveys);
        const double lev = p.TextWidth(t);
        p.CurrentX = lev <= s.leveys ? s.x + s.leveys - lev : s.x;
        se_se_TulostaSaraanMahtuen(t, s.leveys);
    }
}

double RsT()
{
    // The height belongs to the font in force at the moment of the call, so a value taken before
    // RsAsetaFontti would not fit the rows.
    return Printer().TextHeight(QStringLiteral("dq"));
}

double RsRivi()
{
    return gRsRivikerroin * RsT();
}

// These values are global: RsRivi reads the row factor and Viiva the left edge. RsSivunOtsikko
// sets them back to the defaults on each page, so a piece with a bottom margin of its own must
// carry it in RsRivit too.
void RsAsetaAsettelu(double ala, double vasen, double vali, double kerroin)
{
    gRsAlaReuna = ala;
    gRsVasenReuna = vasen;
    gRsSarakevali = vali;
    gRsRivikerroin = kerroin;
}

void RsAsetaFontti(int koko, const QString& nimi, bool peitto)
{
    Tulostin& p = Printer();
    // Scale mode 7 is centimetres, the unit of the column widths and page positions used here.
    p.AsetaScaleMode(7);
    // When `peitto` is false the printer's setting stays as the caller's job has it.
    if (peitto)
        p.FontTransparent = false;
    p.FontName = nimi.isEmpty() ? QStringLiteral("Times New Roman") : nimi;
    // A size below 1 stands for no choice and gives 10 points, as an empty name gives Times New
    // Roman.
    p.FontSize = koko < 1 ? 10 : koko;
}

// Runs the body and returns true when it came back without an exception, which includes an early
// return such as the one for an empty recordset. Guards nest: an inner one ends the exception by
// returning false, so the outer body goes on unless it tests the result.
bool RsSuojaa(long vaihe, const QString& rutiini, const std::function<void()>& runko, const QString& moduuli,
              bool hiljenna482)
{
    std::exception_ptr poikkeus;
    try {
        runko();
        return true;
    } catch (const Virhe& v) {
        // A silenced printer error leaves at once: nothing is logged, and the job is not ended
        // from here.
        if (hiljenna482 && v.numero == virhe::TulostinVirhe)
            return false;
        poikkeus = std::current_exception();
    } catch (...) {
        poikkeus = std::current_exception();
    }
    // The job is ended and the pointer restored before the logging; the exception was kept in a
    // pointer so that this can be done after the catch blocks.
    Printer().LopetaVirheeseen();
    PalautaOsoitin();
    se_KirjaaPoikkeus(poikkeus, vaihe, moduuli, rutiini);
    return false;
}

int RsTulostaRivit(Tietue& rs, RsSarakkeet& sarakkeet, const RsRivit& r)
{
    Tulostin& p = Printer();
    if (Tyhja(rs))
        return 0;
    const double T = RsT();
    const double R = gRsRivikerroin * T;
    // The last height at which a row may start. On a page 29.7 cm high, with a 2.5 cm margin and
    // text 0.4 cm high, it is 26.8.
    const double raja = p.ScaleHeight() - r.alaReuna - T;
    const int viimeinen = rs.KenttienMaara() - 1;
    // Checked before the first row, so no row is printed with a column silently left empty. The
    // exception goes to the caller's RsSuojaa. A hidden column may lack its field.
    for (const RsSarake& s : sarakkeet)
        if (s.Nakyva() && s.puuttuva)
            throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kyselyn tuloksessa ei ole kenttää ") + s.nimi);
    int n = 0;
    bool eka = true;
    rs.MoveFirst();
    while (!rs.Eof()) {
        // Row modes 2 and 3 leave out rows whose last field is zero. Such a row is not counted or
        // summed, takes no space, and leaves `eka` waiting for the first row really printed.
        if ((r.rivitila == 2 || r.rivitila == 3) && Lukuna(rs.Arvo(viimeinen)) == 0) {
            rs.MoveNext();
            continue;
        }
        const bool erotus = r.erotusLihava && rs.Arvo(0).toString() == QStringLiteral("EROTUS");
        // The cells of a row share this height; it is set again before each of them and is the
        // base for the next row, whatever the prints do to CurrentY.
        const double y = p.CurrentY;
        bool viiva = false;
        bool ensimmainenSarake = true;
        for (RsSarake& s : sarakkeet) {
            if (!s.Nakyva() || s.kentta < 0)
                continue;
            const QVariant arvo = rs.Arvo(s.kentta);
            QVariant solu = RsSolu(arvo, s.tyyppi, s.koodi, r.koodisto);
            if (ensimmainenSarake && (r.rivitila == 1 || r.rivitila == 3)) {
                const QString t = solu.toString();
                // Eight characters of "Mittari ", four more and a colon are dropped: "Mittari
                // 0001: Vesi" becomes "Vesi". The size test must come before at(12), which needs a
                // thirteenth character.
                if (t.startsWith(QStringLiteral("Mittari ")) && t.size() >= 13 && t.at(12) == QLatin1Char(':'))
                    solu = t.mid(13).trimmed();
            }
            ensimmainenSarake = false;
            // A cell text of five or more dashes is drawn as a line across its column. The
            // `continue` keeps it out of the sum and away from the `solulle` callback.
            if (r.viivasolut && solu.metaType().id() == QMetaType::QString &&
                solu.toString().startsWith(QStringLiteral("-----"))) {
                p.Line(s.x, y, s.x + s.leveys, y);
                viiva = true;
                continue;
            }
            // The sum takes the full cell text. Shortening to ">" happens on a copy inside
            // RsTulostaSolu, so an overflowing figure still counts whole.
            RsSummaa(s, arvo, solu, r.koodisto);
            p.CurrentY = y;
            const bool lihava = p.FontBold;
            if (erotus && s.kentta == viimeinen)
                p.FontBold = true;
            RsTulostaSolu(s, solu, r.koodisto, r.tavallinen, 0, eka && r.ekaKatkaisematta);
            p.FontBold = lihava;
            if (r.solulle)
                r.solulle(s, solu);
        }
        eka = false;
        ++n;
        rs.MoveNext();
        // A row that drew a line moves down by only a fifth of the text height, 0.08 cm for text
        // of 0.4, so the next row follows close under the line.
        p.CurrentY = y + (viiva ? 0.2 * T : R);
        // The limit is tested before the page turn, so reaching it at the bottom of a page does
        // not start a new one.
        if (r.enintaan > 0 && n >= r.enintaan)
            break;
        // With kaannaViimeinenkin on, the page may turn after the last record too, which suits
        // callers that still print totals; with it off the turn needs a further record.
        if (p.CurrentY > raja && r.sivunvaihto && (r.kaannaViimeinenkin || !rs.Eof()))
            r.sivunvaihto();
    }
    return n;
}

void RsSivunOtsikko(const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                    const RsSarakkeet& sarakkeet, bool ilmanYritysta, bool tulostuspaiva, long vaihe,
                    const QString& rutiini, bool hiljenna482)
{
    RsSuojaa(vaihe, rutiini, [&] {
        Tulostin& p = Printer();
        RsAsetaAsettelu();
        if (tulostuspaiva)
            RsTulostusPaiva();
        // The position is set after the date, so the title starts at 1.0 cm whether or not a date
        // was printed.
        p.CurrentY = 1.0;
        RsPaaotsikko(otsikko1, 1.5);
        p.Print(QString(), true);
        // Without the company name its line is left out, but the empty lines on both sides of it
        // stay.
        if (!ilmanYritysta)
            se_Print(gYrityksenNimi);
        p.Print(QString(), true);
        if (!otsikko2.isEmpty())
            se_Print(otsikko2);
        if (!otsikko3.isEmpty())
            se_Print(otsikko3);
        OtsikkoRivi(sarakkeet, false);
    }, QStringLiteral("euro"), hiljenna482);
}

// Runs a whole job. The order matters: the empty test comes before the job is started, the
// orientation before the widths are worked out from the page, and the font before anything is
// measured. The callbacks in RsAjo supply what differs between the variants: the columns once, the
// header on each page.
void RsKirjoita(Tietue& rs, int fonttikoko, const QString& fontti, const RsAjo& a)
{
    RsSuojaa(a.vaihe, a.rutiini, [&] {
        Tulostin& p = Printer();
        if (Tyhja(rs)) {
            if (!a.valinnat.hiljaa)
                MsgBox(KielelleRuu(kEiRiveja), vbInformation, a.tyhjanOtsikko);
            return;
        }
        if (!a.valinnat.tyoAloitettu && !fe_AloitaTulostus())
            return;
        if (a.valinnat.vaaka)
            AsetaTulostusVaakasuuntaan();
        RsAsetaFontti(fonttikoko, fontti);
        RsAsetaAsettelu();
        RsSarakkeet sarakkeet = a.sarakkeet();
        a.otsikko(sarakkeet);

        RsRivit r;
        r.koodisto = a.koodisto;
        r.viivasolut = a.viivasolut;
        r.enintaan = a.enintaan;
        // The same column list goes to each page's header by const reference, so a page turn
        // leaves the sums running on.
        r.sivunvaihto = [&] { SivunVaihto([&] { a.otsikko(sarakkeet); }); };
        RsTulostaRivit(rs, sarakkeet, r);

        const double T = RsT();
        // The totals need two text heights above the footer. With a height of 29.7 and text of 0.4
        // the limit is 26.4; past it they go on a new page, right under the header, whose closing
        // rule stands in for the one drawn below.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - 2 * T) {
            r.sivunvaihto();
        } else {
            // The row loop ended one row below the last record, so the position goes back up
            // before the rule is drawn.
            p.CurrentY -= RsRivi();
            Viiva();
        }
        RsTulostaSummat(sarakkeet, a.koodisto, a.summatLeikaten);

        bool loppuja = false;
        for (const QString& l : a.loput)
            loppuja = loppuja || !l.isEmpty();
        if (loppuja) {
            // The totals were printed without a line end, and this empty print ends their line
            // before the closing texts.
            se_Print(QString());
            for (const QString& l : a.loput)
                if (!l.isEmpty())
                    se_Print(l);
        }
        se_RsPaperilleFooter();
        p.EndDoc();
    }, QStringLiteral("euro"), a.hiljenna482);
}

// ---- The writer ----

void se_RsPaperille(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                    const QString& loppu1, const QString& loppu2, const QString& loppu3, const QString& otsikot,
                    QString& leveydet, QString& koodit, const QString&, int fonttikoko, const QString& fontti,
                    RsValinnat valinnat)
{
    RsAjo a;
    a.valinnat = valinnat;
    a.loput = {loppu1, loppu2, loppu3};
    // The columns are built by a callback because the default widths depend on the orientation,
    // which RsKirjoita settles first. The width and code strings are the caller's and receive the
    // defaults.
    a.sarakkeet = [&] { return ListoistaOletuksin(rs, otsikot, leveydet, koodit); };
    a.otsikko = [&](const RsSarakkeet& s) { RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s); };
    RsKirjoita(rs, fonttikoko, fontti, a);
}

void se_RsPaperilleYksinkertainen(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                  const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                  QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                                  const QString& fontti, bool hiljaa, bool vaaka)
{
    se_RsPaperille(rs, otsikko1, otsikko2, otsikko3, QString(), QString(), QString(), otsikot, leveydet, koodit,
                   eiVaikutusta, fonttikoko, fontti, RsValinnat{hiljaa, vaaka, false});
}

void se_RsPaperilleLopputeksti(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                               const QString& otsikko3, const QString& otsikot, QString& leveydet,
                               QString& koodit, const QString& eiVaikutusta, int fonttikoko, const QString& fontti,
                               const QString& loppu3, bool hiljaa, bool vaaka)
{
    // Only the third closing text is given, and the empty ones before it take no line.
    se_RsPaperille(rs, otsikko1, otsikko2, otsikko3, QString(), QString(), loppu3, otsikot, leveydet, koodit,
                   eiVaikutusta, fonttikoko, fontti, RsValinnat{hiljaa, vaaka, false});
}

void DedeZivYhteinen::se_RsPaperilleOtsikko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                            const QString& otsikko3, const QString& otsikot,
                                            const QString& leveydet, const QString& koodit, bool ilmanYritysta)
{
    RsSarakkeet s;
    // If the columns cannot be built, the failure has been handled in the guard and no header is
    // printed. RsSivunOtsikko has a guard of its own and is called outside this one.
    if (!RsSuojaa(2031, QStringLiteral("se_RsPaperilleOtsikko"), [&] {
            s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
            RsSijoita(s, 1.5, 0.1);
        }))
        return;
    RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s, ilmanYritysta);
}

void se_RsPaperilleFooter()
{
    RsSuojaa(2030, QStringLiteral("se_RsPaperilleFooter"), [] {
        Tulostin& p = Printer();
        const double koko = p.FontSize;
        // The size and the italic are put back at the end, so that the next page goes on in the
        // row font. Bold, underline and strikethrough are left off.
        p.FontSize = 14;
        p.FontBold = false;
        p.FontItalic = true;
        p.FontUnderline = false;
        p.FontStrikethru = false;
        const double y = p.ScaleHeight() - 2.5;
        p.Line(1.5, y, p.ScaleWidth(), y);
        p.Print(QString(), true);
        p.Print(QString(), true);
        QString t;
        if (fe_LueAsetus(gTyoKansio + QStringLiteral("sivukaik.oma"), QString(),
                         QStringLiteral("chkEiSivunumeroa")) != QStringLiteral("1"))
            t = KielellePap(QStringLiteral("Sivu ")) + QString::number(p.Page());
        // The text is centred on the full page width: on 21 cm a text of 1.4 cm starts at 9.8.
        // With page numbers turned off it is empty, but the rule is still drawn.
        p.CurrentX = (p.ScaleWidth() - p.TextWidth(t)) / 2;
        p.Print(t, true);
        p.FontItalic = false;
        p.FontSize = koko;
    });
}

// ---- Variants ----

void se_RsPaperillePerus(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                         const QString& loppu1, const QString& loppu2, const QString& loppu3,
                         const QString& otsikot, QString& leveydet, QString& koodit, const QString&,
                         int fonttikoko, const QString& fontti, bool ilmanYritysta)
{
    // Differs from se_RsPaperille in its settings: an empty recordset ends without a message,
    // "0.00##" is not a summing code, and a total too wide is marked with ">" instead of reaching
    // left over its neighbour.
    RsAjo a;
    a.valinnat.hiljaa = true;
    a.koodisto.desimaalit4 = false;
    a.summatLeikaten = true;
    a.loput = {loppu1, loppu2, loppu3};
    a.sarakkeet = [&] { return ListoistaOletuksin(rs, otsikot, leveydet, koodit); };
    a.otsikko = [&](const RsSarakkeet& s) { RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s, ilmanYritysta); };
    RsKirjoita(rs, fonttikoko, fontti, a);
}

void se_RsPaperillePerusYksinkertainen(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                       const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                       QString& koodit, const QString& eiVaikutusta, int fonttikoko,
                                       const QString& fontti, bool ilmanYritysta)
{
    se_RsPaperillePerus(rs, otsikko1, otsikko2, otsikko3, QString(), QString(), QString(), otsikot, leveydet,
                        koodit, eiVaikutusta, fonttikoko, fontti, ilmanYritysta);
}

namespace {

RsKoodisto PalanKoodisto()
{
    RsKoodisto k;
    k.desimaalit4 = false;
    k.pitkaR = true;
    // Codes not listed print the field's value as it is, while "v" and "o" keep the set's common
    // form.
    k.tuntematon = RsKoodisto::Muu::Sellaisenaan;
    return k;
}

void OtsikkoEiEnddoc(const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                     const RsSarakkeet& s)
{
    RsSuojaa(2031, QStringLiteral("se_RsPaperilleOtsikkoEiEnddoc"), [&] {
        Tulostin& p = Printer();
        // Read before the date line is printed, as that may move the position. At the top of a
        // page the title starts at 1.0 cm; further down the piece goes on from where the print
        // stands.
        const bool ylhaalla = p.CurrentY <= 0;
        se_TulostaPvmJaRaha();
        if (ylhaalla)
            p.CurrentY = 1.0;
        RsPaaotsikko(otsikko1, 1.5);
        if (!otsikko2.isEmpty())
            se_Print(otsikko2);
        if (!otsikko3.isEmpty())
            se_Print(otsikko3);
        OtsikkoRivi(s, true);
    });
}

// The two pieces printed inside the caller's job with a totals row.
void EiEnddoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
              const QString& otsikot, QString& leveydet, QString& koodit, int fonttikoko, const QString& fontti,
              int rivitila, bool jatko)
{
    const QString rutiini = jatko ? QStringLiteral("se_RsPaperilleEiEnddocJatko")
                                  : QStringLiteral("se_RsPaperilleEiEnddoc");
    RsSuojaa(2029, rutiini, [&] {
        Tulostin& p = Printer();
        RsAsetaFontti(fonttikoko, fontti, false);
        // One margin serves the layout, the row limit and the test for the totals, and the three
        // must agree. It is passed on in RsRivit as well.
        const double ala = jatko ? 2.5 : 2.0;
        RsAsetaAsettelu(ala);
        const int n = rs.KenttienMaara();
        if (leveydet.isEmpty() && n > 0)
            leveydet = PalanOletusleveydet(n);
        if (koodit.isEmpty())
            koodit = RsOletuskoodit(rs);
        RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
        RsSijoita(s, 1.5, 0.1);
        const auto otsikko = [&] { OtsikkoEiEnddoc(otsikko1, otsikko2, otsikko3, s); };
        // A continuation starts with its rows, straight after what is already on the page; it
        // prints the header only when a page turns.
        if (!jatko)
            otsikko();
        RsRivit r;
        r.koodisto = PalanKoodisto();
        r.tavallinen = true;
        r.alaReuna = ala;
        r.rivitila = rivitila;
        r.sivunvaihto = [&] { SivunVaihto(otsikko); };
        RsTulostaRivit(rs, s, r);
        // An empty recordset comes here too: no row is printed, and the summed columns show zero.
        if (p.CurrentY > p.ScaleHeight() - ala - 2 * RsT()) {
            r.sivunvaihto();
        } else {
            p.CurrentY -= RsRivi();
            if (jatko)
                PaperilleKatkoviiva(gRsVasenReuna);
            else
                Viiva();
        }
        // There is no footer and no EndDoc here: the position stays on the totals line and the
        // caller goes on with the job.
        RsTulostaSummat(s, r.koodisto, true);
    });
}

}  // namespace

void se_RsPaperilleEiEnddoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                            const QString& otsikko3, const QString& otsikot, QString& leveydet, QString& koodit,
                            const QString&, int fonttikoko, const QString& fontti, int rivitila)
{
    EiEnddoc(rs, otsikko1, otsikko2, otsikko3, otsikot, leveydet, koodit, fonttikoko, fontti, rivitila, false);
}

void se_RsPaperilleEiEnddocJatko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                 const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                 QString& koodit, const QString&, int fonttikoko, const QString& fontti)
{
    EiEnddoc(rs, otsikko1, otsikko2, otsikko3, otsikot, leveydet, koodit, fonttikoko, fontti, 0, true);
}

void se_RsPaperilleOtsikkoEiEnddoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                   const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                   const QString& koodit)
{
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
    RsSijoita(s, 1.5, 0.1);
    OtsikkoEiEnddoc(otsikko1, otsikko2, otsikko3, s);
}

namespace {

void Patka(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
           const QString& otsikot, QString& leveydet, QString& koodit, int fonttikoko, const QString& fontti,
           bool ekaKatkaisematta, bool lukema)
{
    const QString rutiini = lukema ? QStringLiteral("se_RsPaperillePatkaLukema")
                                   : QStringLiteral("se_RsPaperillePatka");
    RsSuojaa(2045, rutiini, [&] {
        Tulostin& p = Printer();
        if (Tyhja(rs)) {
            MsgBox(KielelleRuu(kEiRiveja), vbInformation, otsikko1);
            return;
        }
        RsAsetaFontti(fonttikoko, fontti, false);
        RsAsetaAsettelu();
        const int n = rs.KenttienMaara();
        if (leveydet.isEmpty() && n > 0)
            leveydet = PalanOletusleveydet(n);
        if (koodit.isEmpty())
            koodit = RsOletuskoodit(rs);
        RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
        RsSijoita(s, 1.5, 0.1);
        const auto otsikko = [&] { RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s); };
        const double T = RsT();
        // Too near the bottom, the page is closed and a new one begun with its header; at the top
        // of a page the header is enough. In the middle only the `lukema` form prints a title row,
        // and the other goes straight to its rows.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - T)
            SivunVaihto(otsikko);
        else if (p.CurrentY <= 0)
            otsikko();
        else if (lukema)
            OtsikkoRivi(s, true);
        RsRivit r;
        r.koodisto.desimaalit4 = false;
        r.koodisto.pitkaR = true;
        r.koodisto.koodi2 = true;
        r.tavallinen = true;
        r.erotusLihava = true;
        r.ekaKatkaisematta = ekaKatkaisematta;
        r.sivunvaihto = [&] { SivunVaihto(otsikko); };
        // No totals follow, so a turn after the last record would leave a page with nothing but
        // its header.
        r.kaannaViimeinenkin = false;
        RsTulostaRivit(rs, s, r);
        // Takes back the step after the last row, so the caller goes on from that row's line and
        // must move down itself.
        p.CurrentY -= RsRivi();
    });
}

}  // namespace

void DedeZivYht2::se_RsPaperillePatka(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                      const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                      QString& koodit, const QString&, int fonttikoko, const QString& fontti,
                                      bool ekaKatkaisematta)
{
    Patka(rs, otsikko1, otsikko2, otsikko3, otsikot, leveydet, koodit, fonttikoko, fontti, ekaKatkaisematta,
          false);
}

void se_RsPaperillePatkaLukema(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                               const QString& otsikko3, const QString& otsikot, QString& leveydet,
                               QString& koodit, const QString&, int fonttikoko, const QString& fontti)
{
    Patka(rs, otsikko1, otsikko2, otsikko3, otsikot, leveydet, koodit, fonttikoko, fontti, false, true);
}

void se_RsPaperilleOtsikkoRivi(Tietue& rs, const QString& otsikot, const QString& leveydet,
                               const QString& koodit)
{
    RsSuojaa(2031, QStringLiteral("se_RsPaperilleOtsikkoRivi"), [&] {
        RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
        RsSijoita(s, 1.5, 0.1);
        OtsikkoRivi(s, true);
    });
}

void se_RsPaperillePystyEiEndDoc(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                 const QString& otsikko3, int fonttikoko, const QString& fontti)
{
    RsSuojaa(2029, QStringLiteral("se_RsPaperillePystyEiEndDoc"), [&] {
        Tulostin& p = Printer();
        if (Tyhja(rs))
            return;
        RsAsetaFontti(fonttikoko, fontti, false);
        RsAsetaAsettelu(2.0);
        RsPaaotsikko(otsikko1, p.CurrentX);
        if (!otsikko2.isEmpty())
            se_Print(otsikko2);
        if (!otsikko3.isEmpty())
            se_Print(otsikko3);
        p.Print(QString(), true);
        Viiva();
        // Uses the same 2.0 cm margin as the layout set above, less one text height.
        const double raja = p.ScaleHeight() - 2.0 - RsT();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.KenttienMaara(); ++i) {
                const double y = p.CurrentY;
                p.CurrentX = 1.5;
                se_TulostaSaraanMahtuen(rs.KentanNimi(i), 7);
                const QString arvo = ArvoTekstiksi(rs.Arvo(i));
                const double x = 19 - p.TextWidth(arvo);
                // The name has 7 cm from 1.5, thus up to 8.5. A value ends at 19, so one 11 cm
                // wide would start at 8 and run over the name; it is printed a row lower instead.
                if (x < 8.5)
                    p.CurrentY = y + RsRivi();
                else
                    p.CurrentY = y;
                p.CurrentX = x;
                p.Print(arvo, false);
                p.CurrentY += RsRivi();
                // The page turns between fields, even inside a record, with no footer or header,
                // and the next field starts at 1.0 cm.
                if (p.CurrentY > raja) {
                    p.NewPage();
                    p.CurrentY = 1.0;
                }
            }
            // An empty row parts the records.
            p.CurrentY += RsRivi();
        }
    });
}
