/*
 * Rewrites a query written for Jet into SQL that uses LIMIT, || and coalesce, and throws a Virhe
 * for text it cannot carry over. The text is first split into tokens, so that quoted texts and
 * bracketed names are never mistaken for keywords. One pass then renames or refuses Jet words, a
 * second finds the operands of each "&", and the tokens are finally joined back together.
 * Positions in the token list tie these passes together: tokens may be emptied or reworded, but
 * none is added or removed after splitting.
 */
#include "queries/sql/jetsql.h"

#include "platform/db/virhe.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

// Keyword checks ask for Sana and operator checks for Merkki, so a column written as [Left] or a
// text such as 'FROM' passes untouched. Tyhja keeps the blanks as tokens, which lets the joined
// result keep its original spacing.
enum class Laji { Teksti, Nimi, Sana, Luku, Merkki, Tyhja };

// teksti is what goes into the result, not always what was read: texts are requoted and dates are
// already day numbers.
struct Sana {
    Laji laji;
    QString teksti;
};

// A text the old engine would not parse either: its syntax error.
[[noreturn]] void syntaksi(const QString& mika)
{
    throw Virhe(virhe::Syntaksivirhe, QStringLiteral("Virhe lauseessa: ") + mika + QLatin1Char('.'));
}

// Refuses a readable Jet form that has no translation here, under an error code other than the one
// for broken syntax. It never returns, so callers need no fallback value after it.
[[noreturn]] void kielletty(const QString& muoto)
{
    throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Kyselyssä on Jet-muoto, jota ei voi suorittaa: ") + muoto +
                                    QLatin1Char('.'));
}

// Takes the bare content, without its outer quotes and with doubled quotes already reduced to one;
// passing quoted text would quote it twice.
QString lainaa(const QString& sisalto)
{
    QString s = sisalto;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The day number of a #m/d/yyyy# literal.
QString paivaLuku(const QString& sisalto)
{
    // The month comes first, and anything beyond the three numbers, such as a time of day, fails
    // the match and is refused.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})\\s*$"));
    const auto m = re.match(sisalto);
    if (!m.hasMatch()) kielletty(QLatin1Char('#') + sisalto + QLatin1Char('#'));
    int v = m.captured(3).toInt();
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
    if (v < 100) v += v < 30 ? 2000 : 1900;
    const QDate d(v, m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid()) kielletty(QLatin1Char('#') + sisalto + QLatin1Char('#'));
    // Days are counted from 30 December 1899, so #1/1/1900# gives 2 and #1/2/2000#, the second of
    // January, gives 36527.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// Splits the whole text with nothing dropped between tokens. Each branch must move i past what it
// consumed, or the loop would not end. An unclosed quote, bracket or # throws here, before any
// rewriting starts.
std::vector<Sana> pilko(const QString& sql)
{
    std::vector<Sana> t;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && sql[j].isSpace()) ++j;
            t.push_back({Laji::Tyhja, sql.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal runs to its closing quote; a doubled quote stands for one.
            QString s;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) syntaksi(QStringLiteral("päättymätön merkkijono"));
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        s += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                s += sql[j++];
            }
            // Both quote styles come out single-quoted: "it's" is read as it's and written as
            // 'it''s'.
            t.push_back({Laji::Teksti, lainaa(s)});
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype j = sql.indexOf(QLatin1Char(']'), i);
            if (j < 0) syntaksi(QStringLiteral("päättymätön [nimi]"));
            // The brackets stay part of the token, so the name is written back exactly as it was.
            t.push_back({Laji::Nimi, sql.mid(i, j - i + 1)});
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype j = sql.indexOf(QLatin1Char('#'), i + 1);
            if (j < 0) syntaksi(QStringLiteral("#"));
            t.push_back({Laji::Luku, paivaLuku(sql.mid(i + 1, j - i - 1))});
            i = j + 1;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$'))) ++j;
            t.push_back({Laji::Sana, sql.mid(i, j - i)});
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.'))) ++j;
            t.push_back({Laji::Luku, sql.mid(i, j - i)});
            i = j;
        } else {
            // Two-character operators stay one token.
            const QString kaksi = sql.mid(i, 2);
            // Split in two, "<=" would still join back correctly, but the later passes compare
            // whole operators and look at one token at a time.
            if (kaksi == QLatin1String("<=") || kaksi == QLatin1String(">=") || kaksi == QLatin1String("<>") ||
                kaksi == QLatin1String("!=") || kaksi == QLatin1String("||")) {
                t.push_back({Laji::Merkki, kaksi});
                i += 2;
            } else {
                t.push_back({Laji::Merkki, QString(c)});
                ++i;
            }
        }
    }
    return t;
}

bool onSana(const Sana& s, const char* sana)
{
    return s.laji == Laji::Sana && s.teksti.compare(QLatin1String(sana), Qt::CaseInsensitive) == 0;
}

// A token that ends an operand of "&" at its own nesting level.
bool rajaa(const Sana& s)
{
    // Parentheses are missing here because the callers track depth themselves. "||" is missing
    // too, which matters for chains: an "&" already rewritten no longer stops the scan to the
    // left, while one still waiting stops the scan to the right.
    static const QSet<QString> sanat = {
        QStringLiteral("AND"),   QStringLiteral("OR"),    QStringLiteral("NOT"),     QStringLiteral("SELECT"),
        QStringLiteral("FROM"),  QStringLiteral("WHERE"), QStringLiteral("GROUP"),   QStringLiteral("ORDER"),
        QStringLiteral("BY"),    QStringLiteral("HAVING"), QStringLiteral("AS"),     QStringLiteral("ON"),
        QStringLiteral("JOIN"),  QStringLiteral("WHEN"),  QStringLiteral("THEN"),    QStringLiteral("ELSE"),
        QStringLiteral("END"),   QStringLiteral("CASE"),  QStringLiteral("LIKE"),    QStringLiteral("BETWEEN"),
        QStringLiteral("IN"),    QStringLiteral("IS"),    QStringLiteral("UNION"),   QStringLiteral("ALL"),
        QStringLiteral("DISTINCT"), QStringLiteral("LIMIT"), QStringLiteral("ASC"),  QStringLiteral("DESC"),
        QStringLiteral("XOR"),   QStringLiteral("EQV"),   QStringLiteral("IMP")};
    static const QSet<QString> merkit = {QStringLiteral(","), QStringLiteral("="),  QStringLiteral("<"),
                                         QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("&"),
                                         QStringLiteral(";")};
    if (s.laji == Laji::Sana) return sanat.contains(s.teksti.toUpper());
    if (s.laji == Laji::Merkki) return merkit.contains(s.teksti);
    return false;
}

// The index of the token that closes the parenthesis opened at `i`.
qsizetype sulkeva(const std::vector<Sana>& t, qsizetype i)
{
    // The token at i must be the opening parenthesis itself, since the depth starts at zero.
    // Parentheses inside texts and bracketed names are not Merkki tokens and do not count.
    int d = 0;
    for (qsizetype j = i; j < qsizetype(t.size()); ++j) {
        if (t[size_t(j)].laji != Laji::Merkki) continue;
        if (t[size_t(j)].teksti == QLatin1String("(")) ++d;
        if (t[size_t(j)].teksti == QLatin1String(")") && --d == 0) return j;
    }
    syntaksi(QStringLiteral("sulkematon sulku"));
}

// Skips blanks after i and returns the token count when nothing follows, so the result must be
// checked before it is used as an index.
qsizetype seuraava(const std::vector<Sana>& t, qsizetype i)
{
    ++i;
    while (i < qsizetype(t.size()) && t[size_t(i)].laji == Laji::Tyhja) ++i;
    return i;
}

} // namespace

QString KaannaJetSql(const QString& sql)
{
    std::vector<Sana> t = pilko(sql);
    const qsizetype n = qsizetype(t.size());
    QString limit;
    bool valinta = false;  // inside SELECT … FROM
    for (qsizetype i = 0; i < n; ++i) {
        Sana& s = t[size_t(i)];
        if (s.laji != Laji::Sana) continue;
        const QString iso = s.teksti.toUpper();
        const qsizetype j = seuraava(t, i);
        // The parenthesis separates the function Left(x, 3) from the keyword in LEFT JOIN; the
        // renames below depend on it.
        const bool funktio = j < n && t[size_t(j)].laji == Laji::Merkki && t[size_t(j)].teksti == QLatin1String("(");
        if (iso == QLatin1String("TRANSFORM") || iso == QLatin1String("PIVOT") || iso == QLatin1String("PARAMETERS"))
            kielletty(iso);
        if (iso == QLatin1String("SELECT")) valinta = true;
        if (iso == QLatin1String("FROM")) valinta = false;
        // INTO is refused only between SELECT and FROM, so INSERT INTO gets through.
        if (iso == QLatin1String("INTO") && valinta) kielletty(QStringLiteral("SELECT … INTO"));
        // Only a text directly after IN is refused; an ordinary list such as IN ('a', 'b') has a
        // parenthesis there.
        if (iso == QLatin1String("IN") && j < n && t[size_t(j)].laji == Laji::Teksti) kielletty(QStringLiteral("IN '…'"));
        if (iso == QLatin1String("FORMAT") && funktio) kielletty(QStringLiteral("Format("));
        if (iso == QLatin1String("DISTINCTROW")) s.teksti = QStringLiteral("DISTINCT");
        // A number must follow, so a column called Top is left alone. Both tokens are emptied
        // rather than erased to keep the positions valid, and the number is saved for the end of
        // the statement.
        if (iso == QLatin1String("TOP") && j < n && t[size_t(j)].laji == Laji::Luku) {
            const qsizetype k = seuraava(t, j);
            if (k < n && onSana(t[size_t(k)], "PERCENT")) kielletty(QStringLiteral("TOP n PERCENT"));
            limit = t[size_t(j)].teksti;
            s.teksti.clear();
            t[size_t(j)].teksti.clear();
            continue;
        }
        if (!funktio) continue;
        if (iso == QLatin1String("LEFT")) s.teksti = QStringLiteral("vasen");
        else if (iso == QLatin1String("RIGHT")) s.teksti = QStringLiteral("oikea");
        else if (iso == QLatin1String("CDATE")) s.teksti = QStringLiteral("datevalue");
        else if (iso == QLatin1String("INSTR")) {
            const qsizetype loppu = sulkeva(t, j);
            int d = 0, pilkut = 0;
            // Counts only the commas at the call's own level: InStr(a, Mid(b, 1, 2)) has one at
            // depth 1 and passes, while InStr(1, a, b) has two and is refused.
            for (qsizetype k = j; k <= loppu; ++k) {
                const Sana& x = t[size_t(k)];
                if (x.laji != Laji::Merkki) continue;
                if (x.teksti == QLatin1String("(")) ++d;
                else if (x.teksti == QLatin1String(")")) --d;
                else if (x.teksti == QLatin1String(",") && d == 1) ++pilkut;
            }
            if (pilkut != 1) kielletty(QStringLiteral("InStr( kolmella argumentilla"));
            s.teksti = QStringLiteral("instr");
        }
    }

    // "&": each operand wrapped once, Null counted as an empty text.
    std::vector<int> avaa(size_t(n), 0), sulje(size_t(n), 0);
    QSet<QPair<qsizetype, qsizetype>> kaaritut;
    // Marks tokens a to b as one operand. Blanks are trimmed first so the wrapping sits tight
    // around the content, and an operand with nothing left is a syntax error. Only counters change
    // here, so several wraps can open or close at the same token and still nest.
    const auto kaari = [&](qsizetype a, qsizetype b) {
        while (a <= b && t[size_t(a)].laji == Laji::Tyhja) ++a;
        while (b >= a && t[size_t(b)].laji == Laji::Tyhja) --b;
        if (a > b) syntaksi(QStringLiteral("&"));
        if (kaaritut.contains({a, b})) return;
        kaaritut.insert({a, b});
        ++avaa[size_t(a)];
        ++sulje[size_t(b)];
    };
    // Goes left to right, replacing each "&" once its operands are marked. In a & b & c the second
    // "&" therefore takes all of a || b as its left operand. Arithmetic is not a boundary either:
    // in x+1 & y the left operand is x+1, and the wrapping keeps the sum together.
    for (qsizetype k = 0; k < n; ++k) {
        if (t[size_t(k)].laji != Laji::Merkki || t[size_t(k)].teksti != QLatin1String("&")) continue;
        qsizetype a = k - 1;
        // Walks backwards, so a closing parenthesis goes deeper and an opening one comes back out.
        // An opening one at depth 0 belongs to the surrounding expression and ends the operand.
        for (int d = 0; a >= 0; --a) {
            const Sana& x = t[size_t(a)];
            if (x.laji == Laji::Merkki && x.teksti == QLatin1String(")")) ++d;
            else if (x.laji == Laji::Merkki && x.teksti == QLatin1String("(")) {
                if (d == 0) break;
                --d;
            } else if (d == 0 && rajaa(x)) break;
        }
        qsizetype b = k + 1;
        for (int d = 0; b < n; ++b) {
            const Sana& x = t[size_t(b)];
            if (x.laji == Laji::Merkki && x.teksti == QLatin1String("(")) ++d;
            else if (x.laji == Laji::Merkki && x.teksti == QLatin1String(")")) {
                if (d == 0) break;
                --d;
            } else if (d == 0 && rajaa(x)) break;
        }
        kaari(a + 1, k - 1);
        kaari(k + 1, b - 1);
        t[size_t(k)].teksti = QStringLiteral("||");
    }
    // For a&b&c this writes coalesce((coalesce((a), '')||coalesce((b), '')), '')||coalesce((c),
    // ''), with two wraps opening before a and two closing after b.
    QString tulos;
    for (qsizetype k = 0; k < n; ++k) {
        tulos += QStringLiteral("coalesce((").repeated(avaa[size_t(k)]);
        tulos += t[size_t(k)].teksti;
        tulos += QStringLiteral("), '')").repeated(sulje[size_t(k)]);
    }
    if (!limit.isEmpty()) {
        // The limit goes before trailing blanks and semicolons, as it must stay inside the
        // statement: SELECT TOP 10 nimi FROM t; ends as FROM t LIMIT 10;
        qsizetype loppu = tulos.size();
        while (loppu > 0 && (tulos[loppu - 1].isSpace() || tulos[loppu - 1] == QLatin1Char(';'))) --loppu;
        tulos = tulos.left(loppu) + QStringLiteral(" LIMIT ") + limit + tulos.mid(loppu);
    }
    return tulos;
}
