/*
 * Lays out one voucher row at a time, from a value array or a database reader, for paper, the
 * screen and delimited files. The paper functions step through the same column widths, and
 * PaperinSarakkeet keeps the height and returns where the next column starts; the row forms leave
 * the line open, so the caller moves to the next one. The screen forms set cells of the text
 * widths side by side, either appended or copied into places computed by PvkTasaAsettelu. The DK
 * forms replace the Debet, Kredit and amount columns by two amount columns for one account.
 */
#include "printouts/rivitulostimet.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"
#include "platform/db/lukija.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The voucher number is a long integer: its slot is four "M" wide.
const QString kTosnoPaikka = QStringLiteral("MMMM");
const QString kVali = QStringLiteral("MM");

// One column of a row on screen: the text in its width and a blank after
// it; an empty text leaves the column blank. A voucher number too wide shows
// ">" and its tail, never another figure.
void lisaaSarake(QString& r, const QString& t, int n, bool tositenumero)
{
    if (t.isEmpty()) {
        r.resize(r.size() + n + 1, QLatin1Char(' '));
        return;
    }
    if (tositenumero)
        LisaaTasavaliLuku(r, t, n);
    else
        LisaaTasavaliTeksti(r, t, n);
    r += QLatin1Char(' ');
}

// The row's text of a field; empty for a source at its end or a Null cell.
QString RivinKentta(const PvkRivi* r, int i)
{
    if (!r || (*r)[i].isNull())
        return QString();
    if (const QString* t = VarianttiTeksti((*r)[i]))
        return *t;
    return (*r)[i].toString();
}

// The amount as "### ### ##0.00"; empty at the end or for a Null cell.
QString Summa(const PvkRivi* r)
{
    if (!r || (*r)[kSumma].isNull())
        return QString();
    return PvkSummaTeksti(SentitSuoraan(SoluEuroina((*r)[kSumma])));
}

bool OnTili(const PvkRivi* r, int puoli, const QString& tili)
{
    // Blanks around the account are ignored on both sides; a missing row or a Null cell never
    // matches, not even an empty account.
    return r && !(*r)[puoli].isNull() && (*r)[puoli].toString().trimmed() == tili.trimmed();
}

int PaperiReuna(const PvkSarake& s) { return int(std::nearbyint(gPvkSaraKerroinPap * s.leveys / gPvkSaraJakaja)); }
int PaperiKeski(const PvkSarake& s)
{
    // The 1 is added before rounding, which matters at halves: for 10.5 PaperiReuna gives 10 and
    // this gives 12 (11.5 rounded to even).
    return int(std::nearbyint(gPvkSaraKerroinPap * s.leveys / gPvkSaraJakaja + 1));
}

// The voucher number and columns 1..viimeinen; returns the pen's x after them.
double PaperinSarakkeet(Tulostin& p, const PvkSarakkeet& s, double u, const PvkRivi* r, int viimeinen)
{
    const double y = p.CurrentY;
    // The voucher number ends at x0. Its slot is reserved also when that column is hidden or
    // empty, so the other columns start at the same x.
    const double x0 = gVasenReuna + p.TextWidth(kTosnoPaikka);
    if (s[kTositenumero].nakyvissa) {
        const QString t = RivinKentta(r, kTositenumero);
        p.CurrentX = x0 - (t.isEmpty() ? 0.0 : p.TextWidth(t));
        if (!t.isEmpty())
            TulostaSaraanMahtuen(t, PaperiReuna(s[kTositenumero]));
    }
    double x = x0 + p.TextWidth(kVali);
    for (int i = 1; i <= viimeinen; ++i) {
        if (!s[i].nakyvissa)
            continue;
        const int n = PaperiKeski(s[i]);
        const QString t = RivinKentta(r, i);
        p.CurrentX = x;
        p.CurrentY = y;
        if (!t.isEmpty())
            TulostaSaraanMahtuen(t, n);
        // Advances by the column's own width whatever the text's length, also when there is no
        // text; that keeps the rows in line with each other and with the DK heading.
        x += n * u;
    }
    p.CurrentY = y;
    return x;
}

// A text right-aligned to end at x, the line left open; the pen ends at x.
void OikealleKohtaan(Tulostin& p, const QString& t, double x)
{
    const double y = p.CurrentY;
    if (!t.isEmpty()) {
        p.CurrentX = x - p.TextWidth(t);
        p.Print(t, false);
    }
    p.CurrentX = x;
    p.CurrentY = y;
}

// A delimited field followed by the separator; an empty field is the separator alone.
QString ErotinKenttaJaErotin(const QString& t, const QString& erotin)
{
    return t.isEmpty() ? erotin : ErotinKentta(t, erotin) + erotin;
}

} // namespace

int DKDebetLeveys(const PvkSarakkeet& s)
{
    const double k = gPvkSaraKerroinPap / gPvkSaraJakaja;
    // Half of the amount column's width goes to each side, as the DK layout has no amount column
    // of its own: with k = 0.01, Debet 700 and Summa 1400 the result is 7 + 7 = 14.
    return int(std::nearbyint(k * s[kDebet].leveys + k * 0.5 * s[kSumma].leveys));
}

int DKKreditLeveys(const PvkSarakkeet& s)
{
    const double k = gPvkSaraKerroinPap / gPvkSaraJakaja;
    return int(std::nearbyint(k * s[kKredit].leveys + k * 0.5 * s[kSumma].leveys));
}

void TulostaTositeriviPaperille(const PvkSarakkeet& s, double u, const PvkRivi* rivi)
{
    Suojaa(80, QString(), QStringLiteral("TulostaTositeriviPaperille"), [&] {
        Tulostin& p = Printer();
        PaperinSarakkeet(p, s, u, rivi, kKredit);
        if (s[kSumma].nakyvissa)
            OikealleKohtaan(p, Summa(rivi), p.ScaleWidth() - gOikeaReuna - p.TextWidth(QStringLiteral("M")));
    });
}

void DKTulostaTositeriviPaperille(const PvkSarakkeet& s, double u, const PvkRivi* rivi, const QString& tili)
{
    Suojaa(502, QString(), QStringLiteral("DKTulostaTositeriviPaperille"), [&] {
        Tulostin& p = Printer();
        const double x = PaperinSarakkeet(p, s, u, rivi, kSelite2);
        const QString summa = Summa(rivi);
        const double debetLoppu = x + DKDebetLeveys(s) * u;
        // The same amount is tried on both sides: it is printed on the side or sides where the
        // row's account is tili, and a side that does not match stays blank.
        OikealleKohtaan(p, OnTili(rivi, kDebet, tili) ? summa : QString(), debetLoppu);
        OikealleKohtaan(p, OnTili(rivi, kKredit, tili) ? summa : QString(), debetLoppu + DKKreditLeveys(s) * u);
    });
}

void DKTulostaTositerivinOtsikko(const PvkSarakkeet& s, double u)
{
    Suojaa(501, QString(), QStringLiteral("DKTulostaTositerivinOtsikko"), [&] {
        Tulostin& p = Printer();
        // The same starting point and column steps as in PaperinSarakkeet, followed by the two DK
        // widths; a change to one must be made in both, or the headings drift away from the
        // amounts.
        double x = gVasenReuna + p.TextWidth(kTosnoPaikka) + p.TextWidth(kVali);
        for (int i = 1; i <= kSelite2; ++i)
            if (s[i].nakyvissa)
                x += PaperiKeski(s[i]) * u;
        const double debetLoppu = x + DKDebetLeveys(s) * u;
        OikealleKohtaan(p, KielellePap(QStringLiteral("Debet")), debetLoppu);
        OikealleKohtaan(p, KielellePap(QStringLiteral("Kredit")), debetLoppu + DKKreditLeveys(s) * u);
        p.Print();
    });
}

QString TulostaTositeriviRuudulle(const PvkSarakkeet& s, const PvkRivi* rivi)
{
    QString r;
    const bool ok = Suojaa(81, QString(), QStringLiteral("TulostaTositeriviRuudulle"), [&] {
        r.reserve(160);
        for (int i = 0; i < kSumma; ++i) {
            if (!s[i].nakyvissa)
                continue;
            const int n = PvkTekstiLeveys(s[i]);
            lisaaSarake(r, RivinKentta(rivi, i), n, i == kTositenumero);
        }
        if (s[kSumma].nakyvissa) {
            const int n = PvkTekstiLeveys(s[kSumma]);
            const QString t = Summa(rivi);
            if (t.isEmpty())
                r.resize(r.size() + n, QLatin1Char(' '));
            else
                LisaaTasavaliLuku(r, t, n);
        }
    });
    // After a failure the half-built line is dropped.
    return ok ? r : QString();
}

TasaAsettelu PvkTasaAsettelu(const PvkSarakkeet& s, int vali)
{
    TasaAsettelu a;
    for (int i = 0; i < 10; ++i) {
        a.leveys[i] = PvkTekstiLeveys(s[i]);
        if (!s[i].nakyvissa)
            continue;
        // Widths 6 and 10 with vali 1 start at 0 and 7 and give pituus 18. Hidden columns get a
        // width but take no room.
        a.alku[i] = a.pituus;
        a.pituus += a.leveys[i] + vali;
        // A negative width in one visible column turns the fixed places off for the whole row, and
        // the cells are then appended.
        a.kiintea = a.kiintea && a.leveys[i] >= 0;
    }
    return a;
}

// sarake is the column in the reader and kentta the journal field; they differ when the query has
// other columns first, as with ensimmainen in LisaaTositeriviRuudulle.
void LisaaPvkSolu(QString& rivi, const Lukija& l, int sarake, int kentta, Lukija::Laji laji, int w)
{
    if (laji == Lukija::Laji::Null) {
        rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
        return;
    }
    if (laji == Lukija::Laji::Teksti || laji == Lukija::Laji::Kokonaisluku) {
        const std::string_view t = l.Utf8(sarake);
        if (t.empty()) {
            rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
            return;
        }
        if (kentta == kTositenumero)
            LisaaTasavaliLuku(rivi, t, w);
        else
            LisaaTasavaliTeksti(rivi, t, w);
        rivi += QLatin1Char(' ');
        return;
    }
    lisaaSarake(rivi, l.Arvo(sarake).toString(), w, kentta == kTositenumero);
}

// The w places at p must already be blanks: a Null or empty cell writes nothing, and a short text
// writes just its own characters.
void KirjoitaPvkSolu(QChar* p, QString& pala, const Lukija& l, int sarake, int kentta, Lukija::Laji laji, int w)
{
    if (laji == Lukija::Laji::Null)
        return;
    if (laji == Lukija::Laji::Teksti || laji == Lukija::Laji::Kokonaisluku) {
        const std::string_view t = l.Utf8(sarake);
        if (t.empty())
            return;
        // In ASCII one byte is one character, so the byte count can serve for width and alignment;
        // other text goes through LisaaPvkSolu below.
        if (PelkkaaAsciita(t)) {
            const qsizetype n = qsizetype(t.size());
            // Right-aligned: "123" with w = 6 fills places 3 to 5. A number that is too wide is
            // left to LisaaTasavaliLuku.
            if (kentta == kTositenumero && n <= w) {
                for (qsizetype j = 0; j < n; ++j)
                    p[w - n + j] = QLatin1Char(t[size_t(j)]);
                return;
            }
            if (kentta != kTositenumero) {
                // Its first w characters; line breaks become blanks.
                for (qsizetype j = 0, k = std::min<qsizetype>(n, w); j < k; ++j)
                    p[j] = t[size_t(j)] == '\r' || t[size_t(j)] == '\n' ? QLatin1Char(' ') : QLatin1Char(t[size_t(j)]);
                return;
            }
        }
    }
    pala.resize(0);
    LisaaPvkSolu(pala, l, sarake, kentta, laji, w);
    // Cuts off the blank that LisaaPvkSolu adds after the cell, so nothing is written past its w
    // places.
    std::copy_n(pala.constData(), std::min<qsizetype>(pala.size(), w), p);
}

// Appends to r, which may already hold text, and on a failure does not take back what was added.
// ensimmainen is the reader column of field 0.
bool LisaaTositeriviRuudulle(QString& r, const PvkSarakkeet& s, const TasaAsettelu& a, const Lukija& l,
                             int ensimmainen)
{
    return Suojaa(81, QString(), QStringLiteral("TulostaTositeriviRuudulle"), [&] {
        QString pala;
        // The amount: right-aligned in its width, no blank after it.
        const auto summa = [&]() {
            const int c = ensimmainen + kSumma;
            const Lukija::Laji laji = l.Tyyppi(c);
            if (laji == Lukija::Laji::Null)
                return QString();
            double euroa = 0;
            if (laji == Lukija::Laji::Kokonaisluku || laji == Lukija::Laji::Reaaliluku) {
                euroa = l.Luku(c);
                if (!std::isfinite(euroa))
                    euroa = 0;
            } else {
                euroa = SoluEuroina(l.Arvo(c));
            }
            return PvkSummaTeksti(SentitSuoraan(euroa));
        };
        if (!a.kiintea) {
            for (int i = 0; i < kSumma; ++i)
                if (s[i].nakyvissa)
                    LisaaPvkSolu(r, l, ensimmainen + i, i, l.Tyyppi(ensimmainen + i), a.leveys[i]);
            if (s[kSumma].nakyvissa) {
                const QString t = summa();
                if (t.isEmpty())
                    r.resize(r.size() + a.leveys[kSumma], QLatin1Char(' '));
                else
                    LisaaTasavaliLuku(r, t, a.leveys[kSumma]);
            }
            return;
        }
        // Every cell into its place on a line of blanks.
        const qsizetype alku = r.size();
        // pituus counts a gap after the last column, and the amount has none: widths 6 and 10 and
        // an amount of 12 with vali 1 give 31 places, of which 30 are used.
        r.resize(alku + a.pituus - (s[kSumma].nakyvissa ? 1 : 0));
        std::fill(r.begin() + alku, r.end(), QLatin1Char(' '));
        QChar* p = r.data() + alku;
        for (int i = 0; i < kSumma; ++i)
            if (s[i].nakyvissa)
                KirjoitaPvkSolu(p + a.alku[i], pala, l, ensimmainen + i, i, l.Tyyppi(ensimmainen + i), a.leveys[i]);
        if (s[kSumma].nakyvissa) {
            const int n = a.leveys[kSumma];
            const QString t = summa();
            if (t.size() <= n) {
                std::copy_n(t.constData(), t.size(), p + a.alku[kSumma] + n - t.size());
            } else {
                pala.resize(0);
                LisaaTasavaliLuku(pala, t, n);
                std::copy_n(pala.constData(), std::min<qsizetype>(pala.size(), n), p + a.alku[kSumma]);
            }
        }
    });
}

QString TulostaTositeriviLevylleErottimella(const PvkSarakkeet& s, const PvkRivi* rivi, const QString& erotin,
                                           const QString& tili, QChar desi)
{
    QString r;
    const bool ok = Suojaa(79, QString(), QStringLiteral("TulostaTositeriviLevylleErottimella"), [&] {
        const bool dk = !tili.isEmpty();
        const QString q = ErottimenLainausmerkki(erotin);
        const QString summa = Summa(rivi);
        const QString leike = summa.isEmpty() ? QString() : SummaLeikeTekstiksi(summa, desi);
        // The line starts with an empty field, and DKTositerivinOtsikkoErottimella does the same,
        // so headings and rows share their positions.
        r = erotin;
        const int viimeinen = dk ? int(kSelite2) : int(kKredit);
        for (int i = 0; i <= viimeinen; ++i)
            if (s[i].nakyvissa)
                r += ErotinKenttaJaErotin(RivinKentta(rivi, i), erotin);
        // The separators place the amount: a debit row writes it next, as the Debet field; a
        // credit row first adds one separator, so it falls under Kredit. With the account on both
        // sides it is written before that separator and, when the amount column is visible, again
        // after it.
        if (dk && OnTili(rivi, kKredit, tili)) {
            if (OnTili(rivi, kDebet, tili))
                r += q + leike + q;
            r += erotin;
        }
        if (s[kSumma].nakyvissa && !leike.isEmpty())
            r += q + leike + q;
    });
    return ok ? r : QString();
}

QString DKTositerivinOtsikkoErottimella(const PvkSarakkeet& s, const QString& erotin)
{
    const QString q = ErottimenLainausmerkki(erotin);
    QString r = erotin;
    // One empty field for each visible column up to kSelite2, the same columns a DK row writes, so
    // that the two headings stand above the amounts.
    for (int i = 0; i <= kSelite2; ++i)
        if (s[i].nakyvissa)
            r += erotin;
    return r + q + QStringLiteral("Debet") + q + erotin + q + QStringLiteral("Kredit") + q;
}
