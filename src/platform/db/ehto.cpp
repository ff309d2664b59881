/*
 * Turns a criteria text into a tree of conditions and judges rows in memory by it. The constructor
 * cuts the text into tokens, and a recursive-descent parser builds the tree from them, one method
 * per level of binding: OR, AND, NOT, comparison, operand. Field names become column positions
 * while parsing, so the name lookup is not needed afterwards. Tayttyy then walks the tree for a
 * row, fetching field values through the function it is given. Truth has three values on the way
 * up, and only a definite true at the root makes the row match.
 */
#include "platform/db/ehto.h"

#include "platform/db/lause.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/virhe.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

// One node of the tree. NOT and the Null test use `a` alone, BETWEEN uses all three children, and
// AND, OR, LIKE and comparisons use `a` and `b`. A node left at its defaults is a constant with no
// value, which is how the word Null is represented.
struct Ehto::Solmu {
    enum Laji { Vakio, Kentta, Vertailu, Like, OnNull, Valilla, Ja, Tai, Ei } laji = Vakio;
    // Read only when the node is a Vertailu.
    enum Op { Yht, Erisuuri, Pienempi, Suurempi, PienempiTaiYht, SuurempiTaiYht } op = Yht;
    bool kielto = false;  // NOT LIKE, Is Not Null, NOT BETWEEN
    QVariant arvo;        // Vakio
    int sarake = -1;      // Kentta
    std::unique_ptr<Solmu> a, b, c;  // c: the upper bound of BETWEEN
};

namespace {

using Solmu = Ehto::Solmu;

// Three-valued truth: Null is neither.
enum class Tosi { Ei, Kylla, Null };

// A token. `teksti` holds a name, the contents of a quoted text or an operator's characters, and
// `luku` a number. `kohta` is where the token starts in the source text; the parser looks there to
// tell a bracketed name from a bare one.
struct Merkki {
    enum Laji { Loppu, Nimi, Teksti, Luku, Op, Vasen, Oikea } laji = Loppu;
    QString teksti;
    double luku = 0;
    qsizetype kohta = 0;
};

// Being noreturn, it can close a branch that would otherwise have to return a node or fall into
// the next case.
[[noreturn]] void Syntaksi(const QString& ehto, const QString& miksi)
{
    throw Virhe(virhe::Syntaksivirhe,
                QStringLiteral("Virhe hakuehdossa (%1): %2").arg(miksi, ehto));
}

// Cuts the text into tokens from left to right and closes the list with a Loppu token. "nro >= 10"
// gives a name, the operator ">=", the number 10 and Loppu, so four tokens.
std::vector<Merkki> Pilko(const QString& s)
{
    std::vector<Merkki> m;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        Merkki t;
        t.kohta = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            QString sisalto;
            bool suljettu = false;
            while (i < n) {
                if (s[i] == c) {
                    // Two quotes of the opening kind stand for one: 'a''b' reads as a'b. The other
                    // kind of quote is an ordinary character here, so "a'b" needs no doubling.
                    if (i + 1 < n && s[i + 1] == c) { sisalto += c; i += 2; continue; }
                    ++i;
                    suljettu = true;
                    break;
                }
                sisalto += s[i++];
            }
            if (!suljettu) Syntaksi(s, QStringLiteral("lainausmerkki puuttuu"));
            t.laji = Merkki::Teksti;
            t.teksti = sisalto;
        } else if (c == QLatin1Char('[')) {
            // Everything up to the next ] belongs to the name, spaces and punctuation included,
            // and nothing is trimmed.
            const qsizetype loppu = s.indexOf(QLatin1Char(']'), i + 1);
            if (loppu < 0) Syntaksi(s, QStringLiteral("] puuttuu"));
            t.laji = Merkki::Nimi;
            t.teksti = s.mid(i + 1, loppu - i - 1);
            i = loppu + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            // Digits and points are taken greedily, so "1.2.3" is one token that fails the
            // conversion and is refused, rather than being split into two numbers.
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            bool ok = false;
            t.luku = s.mid(i, j - i).toDouble(&ok);
            if (!ok) Syntaksi(s, QStringLiteral("virheellinen luku"));
            t.laji = Merkki::Luku;
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_'))) ++j;
            t.laji = Merkki::Nimi;
            t.teksti = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.laji = Merkki::Vasen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.laji = Merkki::Oikea;
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('-')) {
            // A minus is always a token of its own; Operandi joins it to the number after it.
            t.laji = Merkki::Op;
            t.teksti = c;
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.laji = Merkki::Op;
            t.teksti = c;
            ++i;
            // Accepts <=, >= and <> as one operator. "><" stays two tokens, and the parser then
            // refuses the second one where it expects a value.
            if (i < n && (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>'))))
                t.teksti += s[i++];
        } else if (c == QLatin1Char('#')) {
            Syntaksi(s, QStringLiteral("päivämäärävakioita #…# ei tueta"));
        } else {
            Syntaksi(s, QStringLiteral("tuntematon merkki ") + c);
        }
        m.push_back(std::move(t));
    }
    // The end marker keeps the parser within the list: no parsing method steps over it, so nyt()
    // is valid at all times, and a token of any other kind has a token after it.
    m.push_back(Merkki{});
    return m;
}

// Recursive-descent parser over the token list. It holds references only, so the text, the tokens
// and the lookup must outlive it. `i` moves forward only, and each grammar method returns with `i`
// at the first token it did not use.
struct Jasentaja {
    const QString& s;
    const std::vector<Merkki>& m;
    const std::function<int(const QString&)>& sarake;
    size_t i = 0;

    const Merkki& nyt() const { return m[i]; }
    // Keywords are name tokens compared without regard to case. A quoted 'or' is a Teksti token
    // and so is never taken for the operator.
    bool Sana(const char* sana) const
    {
        return nyt().laji == Merkki::Nimi && nyt().teksti.compare(QLatin1String(sana), Qt::CaseInsensitive) == 0;
    }
    bool SanaKohdassa(size_t j, const char* sana) const
    {
        return j < m.size() && m[j].laji == Merkki::Nimi &&
               m[j].teksti.compare(QLatin1String(sana), Qt::CaseInsensitive) == 0;
    }

    // Makes an inner node that owns its children; `b` is null for the kinds with one child.
    std::unique_ptr<Solmu> Kaksi(Solmu::Laji laji, std::unique_ptr<Solmu> a, std::unique_ptr<Solmu> b)
    {
        auto n = std::make_unique<Solmu>();
        n->laji = laji;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // The loosest level. The loop groups to the left, so "x OR y OR z" becomes (x OR y) OR z.
    std::unique_ptr<Solmu> Tai()
    {
        auto a = Ja();
        while (Sana("OR")) {
            ++i;
            a = Kaksi(Solmu::Tai, std::move(a), Ja());
        }
        return a;
    }

    // Binds tighter than OR, because Tai takes its operands from here: "a=1 OR b=2 AND c=3" is
    // read as a=1 OR (b=2 AND c=3).
    std::unique_ptr<Solmu> Ja()
    {
        auto a = Ei();
        while (Sana("AND")) {
            ++i;
            a = Kaksi(Solmu::Ja, std::move(a), Ei());
        }
        return a;
    }

    // Calls itself so that NOT may be repeated. It stands above the comparison, so "NOT a = 1"
    // means NOT (a = 1).
    std::unique_ptr<Solmu> Ei()
    {
        if (Sana("NOT")) {
            ++i;
            return Kaksi(Solmu::Ei, Ei(), nullptr);
        }
        return Vertailu();
    }

    // Reads one operand and at most one test on it. With no test the operand itself is the
    // condition, judged later by Totuus. Comparisons do not chain: in "a = b = c" the second = is
    // left over and the text is refused.
    std::unique_ptr<Solmu> Vertailu()
    {
        auto a = Operandi();
        // The grammar has no arithmetic, so a minus after an operand is not consumed here; "a - 1"
        // ends as a syntax error.
        if (nyt().laji == Merkki::Op && nyt().teksti != QLatin1String("-")) {
            const QString op = nyt().teksti;
            ++i;
            auto n = Kaksi(Solmu::Vertailu, std::move(a), Operandi());
            if (op == QLatin1String("=")) n->op = Solmu::Yht;
            else if (op == QLatin1String("<>")) n->op = Solmu::Erisuuri;
            else if (op == QLatin1String("<")) n->op = Solmu::Pienempi;
            else if (op == QLatin1String(">")) n->op = Solmu::Suurempi;
            else if (op == QLatin1String("<=")) n->op = Solmu::PienempiTaiYht;
            else n->op = Solmu::SuurempiTaiYht;
            return n;
        }
        // A NOT after an operand is taken only when the next word shows what it negates, hence the
        // look one token ahead before `i` moves.
        if (Sana("LIKE") || (Sana("NOT") && SanaKohdassa(i + 1, "LIKE"))) {
            const bool kielto = Sana("NOT");
            i += kielto ? 2 : 1;
            auto n = Kaksi(Solmu::Like, std::move(a), Operandi());
            n->kielto = kielto;
            return n;
        }
        if (Sana("BETWEEN") || (Sana("NOT") && SanaKohdassa(i + 1, "BETWEEN"))) {
            // a BETWEEN b AND c: the AND belongs to the range, both bounds included.
            const bool kielto = Sana("NOT");
            i += kielto ? 2 : 1;
            // Operandi stops before AND, which leaves the range's own AND to be read here and not
            // by Ja. In "x BETWEEN 1 AND 5 AND y = 2" the first AND joins the bounds and the
            // second joins the two conditions.
            auto n = Kaksi(Solmu::Valilla, std::move(a), Operandi());
            if (!Sana("AND")) Syntaksi(s, QStringLiteral("BETWEEN ilman AND-sanaa"));
            ++i;
            n->c = Operandi();
            n->kielto = kielto;
            return n;
        }
        if (Sana("IS")) {
            ++i;
            bool kielto = false;
            if (Sana("NOT")) { kielto = true; ++i; }
            if (!Sana("NULL")) Syntaksi(s, QStringLiteral("Is ilman Null-sanaa"));
            ++i;
            auto n = Kaksi(Solmu::OnNull, std::move(a), nullptr);
            n->kielto = kielto;
            return n;
        }
        return a;
    }

    // Reads a constant, a field or a parenthesised part. Parentheses start again from the OR
    // level, so a whole condition can serve as a value, as in (a = 1) = True.
    std::unique_ptr<Solmu> Operandi()
    {
        const Merkki& t = nyt();
        auto n = std::make_unique<Solmu>();
        switch (t.laji) {
        case Merkki::Vasen: {
            ++i;
            auto sisa = Tai();
            if (nyt().laji != Merkki::Oikea) Syntaksi(s, QStringLiteral(") puuttuu"));
            ++i;
            return sisa;
        }
        case Merkki::Teksti:
            n->arvo = t.teksti;
            ++i;
            return n;
        case Merkki::Luku:
            n->arvo = t.luku;
            ++i;
            return n;
        case Merkki::Op:
            // The sign is folded into the constant. A minus before anything but a number, such as
            // a field or a parenthesis, is refused below.
            if (t.teksti == QLatin1String("-") && m[i + 1].laji == Merkki::Luku) {
                n->arvo = -m[i + 1].luku;
                i += 2;
                return n;
            }
            Syntaksi(s, QStringLiteral("odotettiin arvoa"));
        case Merkki::Nimi: {
            // The token keeps the name without its brackets, so the source text is checked at the
            // token's start. This lets a field called [Null] or [True] be reached, while the bare
            // words are constants.
            const bool hakasulut = t.kohta < s.size() && s[t.kohta] == QLatin1Char('[');
            if (!hakasulut && Sana("ISNULL") && m[i + 1].laji == Merkki::Vasen) {
                // IsNull(x), as the old criteria wrote "Is Null".
                i += 2;
                auto sisa = Tai();
                if (nyt().laji != Merkki::Oikea) Syntaksi(s, QStringLiteral(") puuttuu"));
                ++i;
                return Kaksi(Solmu::OnNull, std::move(sisa), nullptr);
            }
            if (!hakasulut) {
                if (Sana("NULL")) { ++i; return n; }
                if (Sana("TRUE")) { n->arvo = true; ++i; return n; }
                if (Sana("FALSE")) { n->arvo = false; ++i; return n; }
            }
            // Resolved while parsing, so an unknown name fails at once, even in a branch that no
            // row would ever evaluate.
            const int k = sarake(t.teksti);
            if (k < 0)
                throw Virhe(virhe::TuntematonNimi,
                            QStringLiteral("Hakuehdon nimeä '%1' ei ole kenttänä: %2").arg(t.teksti, s));
            n->laji = Solmu::Kentta;
            n->sarake = k;
            ++i;
            return n;
        }
        default: Syntaksi(s, QStringLiteral("odotettiin arvoa"));
        }
    }
};

bool OnPaivays(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A date field's value, or a text in the program's form "d.m.yyyy" or in ISO
// form, as milliseconds on one scale; nothing when it is no date.
std::optional<qint64> Ajaksi(const QVariant& v)
{
    // Days times 86400000 plus the milliseconds since midnight. A value without a time counts as
    // midnight, so a field holding 2.1.2024 12:00 is 43200000 greater than the text "2.1.2024" and
    // not equal to it.
    auto hetki = [](const QDate& d, const QTime& t) -> std::optional<qint64> {
        if (!d.isValid()) return std::nullopt;
        return d.toJulianDay() * 86400000 + (t.isValid() ? t.msecsSinceStartOfDay() : 0);
    };
    if (v.typeId() == QMetaType::QDate) return hetki(v.toDate(), QTime());
    if (v.typeId() == QMetaType::QDateTime) return hetki(v.toDateTime().date(), v.toDateTime().time());
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid()) return hetki(d, QTime());
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    return dt.isValid() ? hetki(dt.date(), dt.time()) : std::nullopt;
}

// Compares two non-null values; false in `ok` when they cannot be compared.
int Vertaa(const QVariant& a, const QVariant& b, bool& ok)
{
    ok = true;
    // When only one side can be read as a date, the pair goes on to the number and text
    // comparisons below.
    if (OnPaivays(a) || OnPaivays(b)) {
        // A date against a date or a date text compares as dates.
        const auto x = Ajaksi(a);
        const auto y = Ajaksi(b);
        if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    // One side must be a real number for the pair to compare as numbers: the text "10" against the
    // number 9 gives 10 > 9. Two texts compare as texts even when both look like numbers, and so
    // does a number against a text that is not one.
    const bool la = dbapu::OnLuku(a);
    const bool lb = dbapu::OnLuku(b);
    if (la || lb) {
        bool oa = true, ob = true;
        const double x = la ? a.toDouble() : a.toString().trimmed().toDouble(&oa);
        const double y = lb ? b.toDouble() : b.toString().trimmed().toDouble(&ob);
        if (oa && ob) return x < y ? -1 : (x > y ? 1 : 0);
    }
    return VertaaSuomi(a.toString(), b.toString());
}

// Declared ahead because Arvo and Laske call each other: a condition may be an operand and an
// operand may be a condition.
Tosi Laske(const Solmu& n, const std::function<QVariant(int)>& rivi);

// An operand's value; a condition used as a value (IsNull(x) = True) gives True, False or Null.
QVariant Arvo(const Solmu& n, const std::function<QVariant(int)>& rivi)
{
    if (n.laji == Solmu::Kentta) return rivi(n.sarake);
    if (n.laji == Solmu::Vakio) return n.arvo;
    const Tosi t = Laske(n, rivi);
    return t == Tosi::Null ? QVariant() : QVariant(t == Tosi::Kylla);
}

Tosi Totuus(const QVariant& v)
{
    if (v.isNull()) return Tosi::Null;
    if (dbapu::OnLuku(v)) return v.toDouble() != 0 ? Tosi::Kylla : Tosi::Ei;
    return v.toString().isEmpty() ? Tosi::Ei : Tosi::Kylla;
}

Tosi Laske(const Solmu& n, const std::function<QVariant(int)>& rivi)
{
    switch (n.laji) {
    case Solmu::Vakio:
    case Solmu::Kentta: return Totuus(Arvo(n, rivi));
    case Solmu::Ei: {
        const Tosi t = Laske(*n.a, rivi);
        // NOT of Null stays Null, so "NOT (a = 1)" does not match a row whose `a` is Null.
        return t == Tosi::Null ? Tosi::Null : (t == Tosi::Kylla ? Tosi::Ei : Tosi::Kylla);
    }
    case Solmu::Ja: {
        const Tosi a = Laske(*n.a, rivi);
        // One false side settles AND whatever the other is. A Null on the left settles nothing
        // yet, as Null AND False is False, so the right side is still evaluated.
        if (a == Tosi::Ei) return Tosi::Ei;
        const Tosi b = Laske(*n.b, rivi);
        if (b == Tosi::Ei) return Tosi::Ei;
        return (a == Tosi::Null || b == Tosi::Null) ? Tosi::Null : Tosi::Kylla;
    }
    case Solmu::Tai: {
        const Tosi a = Laske(*n.a, rivi);
        // The mirror of AND: one true side is enough, and Null OR True is True.
        if (a == Tosi::Kylla) return Tosi::Kylla;
        const Tosi b = Laske(*n.b, rivi);
        if (b == Tosi::Kylla) return Tosi::Kylla;
        return (a == Tosi::Null || b == Tosi::Null) ? Tosi::Null : Tosi::Ei;
    }
    case Solmu::OnNull: {
        const bool on = Arvo(*n.a, rivi).isNull();
        // The answer is always definite, never Null. Comparing with `kielto` flips it: a Null
        // value under Is Not Null has both true, which gives Ei.
        return on != n.kielto ? Tosi::Kylla : Tosi::Ei;
    }
    case Solmu::Like: {
        const QVariant a = Arvo(*n.a, rivi);
        const QVariant b = Arvo(*n.b, rivi);
        // Tested before the negation is applied, so a Null field satisfies neither LIKE nor NOT
        // LIKE.
        if (a.isNull() || b.isNull()) return Tosi::Null;
        const bool osuu = JetLike(a.toString(), b.toString());
        return osuu != n.kielto ? Tosi::Kylla : Tosi::Ei;
    }
    case Solmu::Valilla: {
        const QVariant a = Arvo(*n.a, rivi);
        const QVariant ala = Arvo(*n.b, rivi);
        const QVariant yla = Arvo(*n.c, rivi);
        if (a.isNull() || ala.isNull() || yla.isNull()) return Tosi::Null;
        bool ok = true;
        // The bounds are not swapped when given in the wrong order: BETWEEN 5 AND 1 holds for no
        // number, and its NOT form holds for every one.
        const bool sisalla = Vertaa(a, ala, ok) >= 0 && Vertaa(a, yla, ok) <= 0;
        return sisalla != n.kielto ? Tosi::Kylla : Tosi::Ei;
    }
    case Solmu::Vertailu: {
        const QVariant a = Arvo(*n.a, rivi);
        const QVariant b = Arvo(*n.b, rivi);
        if (a.isNull() || b.isNull()) return Tosi::Null;
        bool ok = true;
        const int v = Vertaa(a, b, ok);
        bool tulos = false;
        switch (n.op) {
        case Solmu::Yht: tulos = v == 0; break;
        case Solmu::Erisuuri: tulos = v != 0; break;
        case Solmu::Pienempi: tulos = v < 0; break;
        case Solmu::Suurempi: tulos = v > 0; break;
        case Solmu::PienempiTaiYht: tulos = v <= 0; break;
        case Solmu::SuurempiTaiYht: tulos = v >= 0; break;
        }
        return tulos ? Tosi::Kylla : Tosi::Ei;
    }
    }
    return Tosi::Null;
}

}  // namespace

Ehto::Ehto(const QString& teksti, const std::function<int(const QString&)>& sarake) : teksti_(teksti)
{
    const std::vector<Merkki> m = Pilko(teksti);
    // A lone end marker means the text was empty or only white space.
    if (m.size() == 1) Syntaksi(teksti, QStringLiteral("tyhjä ehto"));
    Jasentaja j{teksti, m, sarake};
    juuri_ = j.Tai();
    // The parser stops at the first token it cannot use. Without this check the rest of a text
    // such as "a = 1 b = 2" would be dropped silently.
    if (j.nyt().laji != Merkki::Loppu) Syntaksi(teksti, QStringLiteral("ylimääräistä ehdon lopussa"));
}

// These are defined here because destroying the tree needs the full Solmu type, which the header
// only declares.
Ehto::~Ehto() = default;
Ehto::Ehto(Ehto&&) noexcept = default;
Ehto& Ehto::operator=(Ehto&&) noexcept = default;

// Null at the root counts as no match, the same as false. An object that has been moved from has
// no tree and must not be asked.
bool Ehto::Tayttyy(const std::function<QVariant(int)>& arvo) const
{
    return Laske(*juuri_, arvo) == Tosi::Kylla;
}
