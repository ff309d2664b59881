/*
 * Text helpers: cells and rows of fixed width, search and replace, picking fields out of separated
 * lines, and trimming. The width functions come in pairs: va and oi return one cell, while LisaaVa
 * and LisaaOi append a cell to a row being built, and each pair shares its padding and cutting.
 * The CSV readers follow the same quote rules, and CsvLainattu writes fields that they read back.
 * Where the work runs inside Suojaa, the result is declared outside the lambda and starts empty or
 * zero, which is what an early return leaves. No state is kept between calls.
 */
#include "common/tekstit.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/system/jarjestelma.h"

#include <QDate>

#include <iterator>
#include <limits>
#include <vector>

// Left-aligned cell: "abc" at width 5 becomes "abc" and two spaces, "abcdef" at width 4 becomes
// "abcd". A width of zero or less gives an empty string.
QString va(const QString& teksti, int leveys)
{
    QString tulos;
    Suojaa(2036, QStringLiteral("euro"), QStringLiteral("va"), [&] {
        if (leveys <= 0)
            return;
        if (teksti.size() == leveys) {
            tulos = teksti;
            return;
        }
        tulos.reserve(leveys);
        LisaaVa(tulos, teksti, leveys);
    });
    return tulos;
}

// Right-aligned like oi, but a text that is too long keeps its beginning: "ab" at width 4 gets two
// spaces in front, "abcdef" becomes "abcd".
QString oit(const QString& teksti, int leveys)
{
    QString tulos;
    Suojaa(2033, QStringLiteral("euro"), QStringLiteral("oit"), [&] {
        if (leveys <= 0)
            return;
        if (teksti.size() >= leveys) {
            tulos = teksti.size() == leveys ? teksti : teksti.left(leveys);
            return;
        }
        tulos.reserve(leveys);
        tulos.resize(leveys - teksti.size(), QLatin1Char(' '));
        tulos += teksti;
    });
    return tulos;
}

// Right-aligned cell that keeps the end of a text that is too long. What is cut off depends on
// fe_yleisval: a text it reads as non-zero gets a mark in front, another just loses its beginning,
// so "abcdef" at width 4 becomes "cdef" when its value is 0.
QString oi(const QString& teksti, int leveys)
{
    QString tulos;
    Suojaa(2034, QStringLiteral("euro"), QStringLiteral("oi"), [&] {
        if (leveys <= 0)
            return;
        if (teksti.size() == leveys) {
            tulos = teksti;
        } else if (teksti.size() < leveys) {
            tulos.reserve(leveys);
            LisaaOi(tulos, teksti, leveys);
        } else if (fe_yleisval(teksti) != 0) {
            // The mark counts in the width: "123456" at width 4 becomes ">456". Without it the
            // remaining digits would pass for a whole, smaller number.
            tulos = QLatin1Char('>') + teksti.right(leveys - 1);  // a number that did not fit
        } else {
            tulos = teksti.right(leveys);
        }
    });
    return tulos;
}

// Appends exactly leveys characters, or nothing when the width is not positive, so the columns
// after it stay in place.
void LisaaVa(QString& rivi, QStringView teksti, int leveys)
{
    if (leveys <= 0)
        return;
    if (teksti.size() >= leveys) {
        rivi.append(teksti.left(leveys));
        return;
    }
    rivi.append(teksti);
    // The row already holds the text here, hence the subtraction: a row of 10 with "abc" added is
    // 13, and at width 5 it grows to 13 + 5 - 3 = 15.
    rivi.resize(rivi.size() + leveys - teksti.size(), QLatin1Char(' '));
}

void LisaaOi(QString& rivi, const QString& teksti, int leveys)
{
    if (leveys <= 0)
        return;
    // Only a longer text goes to oi, and oi calls back only for a shorter one, so the two cannot
    // call each other for ever. A text of exact width passes on with no padding.
    if (teksti.size() > leveys) {
        rivi += oi(teksti, leveys);
        return;
    }
    // The padding goes in before the text: a row of 10 with "abc" at width 5 grows to 12, and the
    // text then fills it to 15.
    rivi.resize(rivi.size() + leveys - teksti.size(), QLatin1Char(' '));
    rivi.append(teksti);
}

void TaytaLeveyteen(QString& rivi, int leveys)
{
    // A negative width counts as 0 and empties the row.
    leveys = qMax(leveys, 0);
    if (rivi.size() >= leveys)
        rivi.truncate(leveys);
    else
        rivi.resize(leveys, QLatin1Char(' '));
}

// Pads with zeros on the left and keeps the end of a longer text: "7" at width 3 becomes "007",
// "1234" becomes "234".
QString no(const QString& teksti, int leveys)
{
    QString tulos;
    Suojaa(2035, QStringLiteral("euro"), QStringLiteral("no"), [&] {
        if (leveys > 0)
            tulos = teksti.size() > leveys ? teksti.right(leveys) : QString(leveys - teksti.size(), QLatin1Char('0')) + teksti;
    });
    return tulos;
}

QString fe_repeat(qint32 kertaa, const QString& teksti)
{
    QString tulos;
    Suojaa(2032, QStringLiteral("euro"), QStringLiteral("fe_repeat"), [&] {
        if (kertaa > 0)
            tulos = teksti.repeated(kertaa);
    });
    return tulos;
}

QString fe_Viivat(int kpl)
{
    return kpl > 0 ? QString(kpl, QLatin1Char('-')) : QString();
}

// Replaces until no occurrence is left, also those that a replacement forms: "aa" into "a" turns
// "aaaa" into "a", where a single pass would stop at "aa". The exception is a replacement that
// contains the searched text, which gets the single pass.
QString fe_KorvaaKaikki(const QString& teksti, const QString& etsittava, const QString& korvaava)
{
    // An empty text is found at every position, so it must not reach the searches below.
    if (etsittava.isEmpty())
        return teksti;
    if (korvaava.contains(etsittava)) {
        // Rescanning would never end: each occurrence is replaced once.
        return QString(teksti).replace(etsittava, korvaava);
    }
    // Rescans as if from the start after each replacement: the text before the
    // replaced occurrence held none, so a new one can begin at the earliest
    // where it would overlap the replacement.
    // Some pairs a user can type ("ab" into "bbaa") keep forming new
    // occurrences for ever; a text of n characters never needs more than a
    // few replacements per character, so the routine stops at a bound.
    const qsizetype raja = 8 * (teksti.size() + 8);
    QString t = teksti;
    qsizetype alku = 0;
    for (qsizetype kerta = 0;; ++kerta) {
        const qsizetype kohta = t.indexOf(etsittava, alku);
        // At the bound the text is returned as it then stands, possibly with occurrences left. For
        // 10 characters the bound is 8 * 18 = 144 replacements.
        if (kohta < 0 || kerta >= raja)
            return t;
        t.replace(kohta, etsittava.size(), korvaava);
        // Steps back by one less than the searched length. Removing "ab" from "aabb" at position 1
        // leaves "ab", and the search goes on from 0 and finds it; from position 1 it would be
        // missed.
        alku = qMax<qsizetype>(0, kohta - etsittava.size() + 1);
    }
}

// Position of the last occurrence counted from 1: "." in "a.b.c" gives 4. A text that is not found
// gives 0, as lastIndexOf returns -1.
qint32 fe_cposr(const QString& teksti, const QString& etsittava)
{
    qint32 tulos = 0;
    Suojaa(9002, QStringLiteral("euro"), QStringLiteral("fe_cposr"), [&] {
        if (!etsittava.isEmpty())
            tulos = static_cast<qint32>(teksti.lastIndexOf(etsittava) + 1);
    });
    return tulos;
}

// Moves on by one character after each hit, so overlapping occurrences count: "aa" in "aaaa" gives
// 3. fe_EsiintymiaKplVar skips past the whole hit and gives 2.
qint32 fe_EsiintymiaKpl(const QString& teksti, const QString& etsittava)
{
    if (etsittava.isEmpty())
        return 0;
    qint32 kpl = 0;
    for (qsizetype i = teksti.indexOf(etsittava); i >= 0; i = teksti.indexOf(etsittava, i + 1))
        ++kpl;
    return kpl;
}

qint32 fe_EsiintymiaKplVar(const QVariant& teksti, const QVariant& etsittava)
{
    const QString t = teksti.toString(), e = etsittava.toString();
    // Needed for the loop to end: with an empty search text the step e.size() would be 0 and the
    // same position would be found again and again.
    if (e.isEmpty())
        return 0;
    qint32 kpl = 0;
    for (qsizetype i = t.indexOf(e); i >= 0; i = t.indexOf(e, i + e.size()))
        ++kpl;
    return kpl;
}

bool fe_PaattyykoTekstiin(const QString& teksti, const QString& loppu)
{
    return teksti.endsWith(loppu, Qt::CaseSensitive);
}

// Positions count from 0, and a negative length means the rest of the text. A negative start is
// moved to 0 without shortening the length: start -2 and length 3 of "abcdef" give "abc".
QString fe_OsaNollasta(const QString& teksti, int alku, int pituus)
{
    if (alku < 0)
        alku = 0;
    return pituus < 0 ? teksti.mid(alku) : teksti.mid(alku, pituus);
}

// Fields count from 1, and a number past the last field gives an empty string. The separator may
// be several characters long, and quotes have no special meaning here, unlike in fe_CsvKentta.
QString fe_Kentta(const QString& teksti, int n, const QString& erotin)
{
    if (n <= 0 || erotin.isEmpty())
        return QString();
    const QStringList kentat = teksti.split(erotin);
    return n <= kentat.size() ? kentat.at(n - 1) : QString();
}

// The order of the tests matters: a single character stands for itself, then the names of the tab
// are recognised, and only then is the first character of a longer text taken. Otherwise "tab"
// would give "t". An empty text gives ";".
QChar CsvErotin(const QString& erotin)
{
    QChar sep = QLatin1Char(';');
    if (erotin.size() == 1)
        sep = erotin[0];
    else if (erotin.contains(QLatin1String("tab"), Qt::CaseInsensitive) ||
             erotin.startsWith(QLatin1String("sarkain"), Qt::CaseInsensitive))
        sep = QLatin1Char('\t');
    else if (!erotin.isEmpty())
        sep = erotin[0];
    return sep;
}

// Splits with a small state machine: outside quotes the separator ends a
// field; a double quote at a field's start opens a quoted part, in which the
// separator is an ordinary character and "" stands for one quote; the next
// single quote closes it (characters after it up to the separator are kept).
QString fe_CsvKentta(const QString& rivi, int n, const QString& erotin)
{
    if (n <= 0)
        return QString();
    const QChar sep = CsvErotin(erotin);

    const QChar lainaus = QLatin1Char('"');
    const qsizetype pituus = rivi.size();
    qsizetype i = 0;
    for (int kentta = 1;; ++kentta) {
        QString arvo;
        bool lainattu = i < pituus && rivi[i] == lainaus;
        if (lainattu)
            ++i;
        for (; i < pituus; ++i) {
            const QChar c = rivi[i];
            // Looked for before the closing quote, or the first half of a pair would end the
            // quoted part. In "a""b" within quotes the pair adds one quote to the value and the
            // second half is skipped. A pair is read so outside quotes too, while a lone quote
            // there is kept as it is.
            const bool tupla = c == lainaus && i + 1 < pituus && rivi[i + 1] == lainaus;
            if (tupla) {
                arvo += lainaus;
                ++i;
            } else if (lainattu && c == lainaus) {
                lainattu = false;
            } else if (!lainattu && c == sep) {
                break;
            } else {
                arvo += c;
            }
        }
        // Comes before the end-of-line test, as the last field has no separator after it. The line
        // a; thus has an empty second field, which the caller cannot tell from a missing one.
        if (kentta == n)
            return arvo;
        if (i >= pituus)
            return QString();  // the line has fewer fields
        ++i;                   // past the separator
    }
}

// Fills the caller's vector, which is emptied first and can be reused from line to line. Reading
// stops after enintaan fields and leaves the rest unread: a;b;c with a limit of 2 gives a and b.
// The fields are copies and do not depend on the view afterwards.
void CsvKentatEnintaan(QStringView rivi, QChar erotin, qsizetype enintaan, std::vector<QString>& kentat)
{
    kentat.clear();
    const QChar lainaus = QLatin1Char('"');
    const qsizetype pituus = rivi.size();
    qsizetype i = 0;
    while (qsizetype(kentat.size()) < enintaan) {
        // A field without quotes is the text up to the separator as it stands.
        const qsizetype alku = i;
        qsizetype j = i;
        while (j < pituus && rivi[j] != erotin && rivi[j] != lainaus) ++j;
        // A separator at the end of the line still yields an empty last field: after a; the next
        // round starts at the end, adds "" and returns. An empty line gives one empty field in the
        // same way.
        if (j >= pituus || rivi[j] == erotin) {
            kentat.push_back(rivi.sliced(i, j - i).toString());
            if (j >= pituus)
                return;
            i = j + 1;
            continue;
        }
        // Else character by character, as fe_CsvKentta reads it.
        QString arvo = rivi.sliced(alku, j - alku).toString();
        // Goes on from the quote found, with the text before it already in arvo, so in ab"c the
        // quote is an ordinary character.
        i = j;
        bool lainattu = j == alku;  // a quote opens a field only at its start
        if (lainattu)
            ++i;
        for (; i < pituus; ++i) {
            const QChar c = rivi[i];
            if (c == lainaus && i + 1 < pituus && rivi[i + 1] == lainaus) {
                arvo += lainaus;
                ++i;
            } else if (lainattu && c == lainaus) {
                lainattu = false;
            } else if (!lainattu && c == erotin) {
                break;
            } else {
                arvo += c;
            }
        }
        kentat.push_back(std::move(arvo));
        if (i >= pituus)
            return;
        ++i;  // past the separator
    }
}


QString fe_IlmanRivinvaihtoja(const QVariant& arvo)
{
    QString t = arvo.toString();
    // Removed, not replaced by a space, so words on two lines run together. This comes before the
    // trimming below, so that a space behind a leading tab is at the edge by then and goes too.
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(11)).remove(QLatin1Char('\t'));
    qsizetype alku = 0, loppu = t.size();
    while (alku < loppu && t[alku] == QLatin1Char(' '))
        ++alku;
    while (loppu > alku && t[loppu - 1] == QLatin1Char(' '))
        --loppu;
    return t.mid(alku, loppu - alku);
}

QString fe_IlmanValilyonteja(const QString& teksti)
{
    return QString(teksti).remove(QLatin1Char(' '));
}

// Removes plain spaces only; QString::trimmed() would also take tabs and line breaks from the
// ends.
QString fe_IlmanReunavalilyonteja(const QString& teksti)
{
    qsizetype alku = 0, loppu = teksti.size();
    while (alku < loppu && teksti.at(alku) == QLatin1Char(' ')) ++alku;
    while (loppu > alku && teksti.at(loppu - 1) == QLatin1Char(' ')) --loppu;
    return teksti.mid(alku, loppu - alku);
}

QString fe_PoistaValilyonnit(const QString& teksti)
{
    return fe_IlmanValilyonteja(teksti);
}

// Everything is lowered first and then the starts are raised, so capitals inside a word are lost:
// "ETELÄ-SUOMI oy" becomes "Etelä-Suomi Oy".
QString fe_IsotAlkukirjaimet(const QString& teksti)
{
    QString tulos = teksti.toLower();
    for (qsizetype i = 0; i < tulos.size(); ++i) {
        // The test for 0 must stay first, as it keeps tulos[i - 1] from being read before the
        // start.
        const bool alkaa = i == 0 || QStringLiteral(" ./-").contains(tulos[i - 1]);
        if (alkaa)
            tulos[i] = tulos[i].toUpper();
    }
    return tulos;
}

QString fe_TanaanPvm()
{
    return QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
}

// Waits on the monotonic clock, so a wait over midnight ends on time, and
// sleeps between event rounds instead of spinning.
void se_OdotaSekunnit(qint32 sekunteja)
{
    // Multiplied in 64 bits and then capped: 3 000 000 seconds are 3 000 000 000 ms, more than an
    // int holds. Zero or less does not wait at all.
    if (sekunteja > 0)
        Nuku(static_cast<int>(qMin<qint64>(qint64(sekunteja) * 1000, 0x7fffffff)));
}

bool fe_OnkoLaskurikentta(const QVariant& attribuutit)
{
    bool ok = false;
    const qint64 arvo = attribuutit.toLongLong(&ok);
    // The whole value is compared, not single bits, so 51 is refused although it contains the bits
    // of 49.
    return ok && arvo == 49;
}

void se_EiToimintoa(const QString&)
{
}

QStringList CsvKentat(const QString& rivi, QChar erotin)
{
    std::vector<QString> kentat;
    // The largest possible limit means that the whole line is read. The strings are then moved
    // into the list rather than copied, as the vector is not used again.
    CsvKentatEnintaan(rivi, erotin, std::numeric_limits<qsizetype>::max(), kentat);
    return QStringList(std::make_move_iterator(kentat.begin()), std::make_move_iterator(kentat.end()));
}

// Quotes a field only when it holds the separator or a quote, and doubles the quotes inside: a"b
// becomes "a""b". CsvKentat gives the field back unchanged when it is called with the same
// separator.
QString CsvLainattu(const QString& kentta, QChar erotin)
{
    if (!kentta.contains(erotin) && !kentta.contains(QLatin1Char('"')))
        return kentta;
    return QLatin1Char('"') + QString(kentta).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}
