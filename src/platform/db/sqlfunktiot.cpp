/*
 * Gives each connection the SQL functions, the Finnish collation and the LIKE matching that its
 * statements use, and offers the same comparing, matching and parsing to C++ callers. The SQL
 * wrappers read their arguments, hand the work to a shared routine and store the result, so both
 * sides agree. One table of functions drives both the registration and the check of which names a
 * query may call. The state shared between connections is a locked map of watches, which a long
 * LIKE asks whether to go on. RekisteroiSqlFunktiot has to run on a connection before a statement
 * there uses any of this.
 */
#include "platform/db/sqlfunktiot.h"

#include "common/kaksdes.h"
#include "common/sentit.h"
#include "platform/db/lause.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// --- SUOMI ------------------------------------------------------------------

// Primary weights: punctuation and blanks by code point, then digits, then
// the Latin letters a..z å ä ö, then letters of other scripts.
constexpr quint32 kNumero = 0x200000;
// The bases lie far enough apart that the classes cannot overlap: a bare code point stays below
// 0x200000, and the letters a to ö take only 0x300000 to 0x30001C.
constexpr quint32 kKirjain = 0x300000;
constexpr quint32 kMuuKirjain = 0x400000;

struct Paino {
    quint32 ensi;   // decides the order
    quint32 toissa; // breaks a tie of the whole text (accents); case never counts
};

// Works out the weight of one character. Upper and lower case get the same pair, so they compare
// as equal. An index built with the collation holds its rows in this order, so after a change here
// such an index must be rebuilt.
Paino LaskePaino(char32_t c)
{
    if (c < 128) {
        if (c >= 'a' && c <= 'z') return {kKirjain + (c - 'a'), c};
        if (c >= 'A' && c <= 'Z') return {kKirjain + (c - 'A'), c + 32};
        if (c >= '0' && c <= '9') return {kNumero + (c - '0'), c};
        return {c, c};
    }
    // These letters are settled before the decomposition below, which would otherwise reduce å and
    // ä to a, and ö to o, and lose their places after z.
    const char32_t l = QChar::toLower(c);
    switch (l) {
    case 0xE5: return {kKirjain + 26, l};             // å
    case 0xE4: case 0xE6: return {kKirjain + 27, l};  // ä æ
    case 0xF6: case 0xF8: return {kKirjain + 28, l};  // ö ø
    case 0xFC: case 0x171: return {kKirjain + 24, l}; // ü ű as y
    default: break;
    }
    // An accented letter takes the place of its base letter: É becomes é, which decomposes to e
    // and an accent, so its first weight is kKirjain + 4 as for e, and its second weight 0xE9
    // tells the two apart in a tie.
    if (QChar::isLetter(l)) {
        const QString hajotettu = QChar::decomposition(l);
        if (!hajotettu.isEmpty()) {
            const char16_t p = hajotettu.at(0).unicode();
            if (p >= 'a' && p <= 'z') return {kKirjain + (p - 'a'), l};
            if (p >= 'A' && p <= 'Z') return {kKirjain + (p - 'A'), l};
        }
        // A letter without a Latin base sorts after ö, by its lower-case code point.
        return {kMuuKirjain + l, l};
    }
    if (QChar::isDigit(l)) return {kNumero + static_cast<quint32>(QChar::digitValue(l)), l};
    return {c, c};
}

// Weights of the first 256 code points, worked out once.
const std::array<Paino, 256>& Latin1Painot()
{
    // A static local is initialised once even when several threads come here first, and is only
    // read after that.
    static const std::array<Paino, 256> t = [] {
        std::array<Paino, 256> a{};
        for (char32_t c = 0; c < 256; ++c) a[c] = LaskePaino(c);
        return a;
    }();
    return t;
}

inline Paino Painoa(const std::array<Paino, 256>& latin1, char32_t c)
{
    return c < 256 ? latin1[c] : LaskePaino(c);
}

// Reads a UTF-8 text one code point at a time. Loppu must be asked before each Seuraava, which
// reads a byte without checking.
struct Utf8Lukija {
    const unsigned char* p;
    const unsigned char* loppu;
    bool Loppu() const { return p >= loppu; }
    char32_t Seuraava()
    {
        const unsigned char b = *p++;
        if (b < 0x80) return b;
        int n = 0;
        char32_t c = 0;
        // The lead byte tells how many bytes follow. For ä (C3 A4) n is 1 and c starts as 3, and
        // the loop makes it 3 * 64 + 0x24 = 0xE4. The loop stops at the end of the text or at a
        // byte that continues nothing, so a cut sequence neither reads too far nor swallows the
        // next character.
        if ((b & 0xE0) == 0xC0) { n = 1; c = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { n = 2; c = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { n = 3; c = b & 0x07; }
        else return 0xFFFD;
        while (n-- > 0 && p < loppu && (*p & 0xC0) == 0x80) c = (c << 6) | (*p++ & 0x3F);
        return c;
    }
};

struct Utf16Lukija {
    const char16_t* p;
    const char16_t* loppu;
    bool Loppu() const { return p >= loppu; }
    char32_t Seuraava()
    {
        const char16_t u = *p++;
        // A surrogate without its pair is given back as it is, so broken text still has a fixed
        // order.
        if (QChar::isHighSurrogate(u) && p < loppu && QChar::isLowSurrogate(*p))
            return QChar::surrogateToUcs4(u, *p++);
        return u;
    }
};

template <class Lukija>
int VertaaLukijoilla(Lukija a, Lukija b)
{
    // Both texts are walked in step. The first difference in the first weight decides at once,
    // while the first difference in the second weight is only remembered and counts if the texts
    // end together. So "éa" comes before "eb" although é alone comes after e.
    const std::array<Paino, 256>& latin1 = Latin1Painot();
    int tasapeli = 0;
    for (;;) {
        const bool ea = a.Loppu();
        const bool eb = b.Loppu();
        if (ea || eb) {
            if (ea && eb) return tasapeli;
            // When one text is the beginning of the other, the shorter comes first, whatever
            // accents were met on the way.
            return ea ? -1 : 1;
        }
        const Paino pa = Painoa(latin1, a.Seuraava());
        const Paino pb = Painoa(latin1, b.Seuraava());
        if (pa.ensi != pb.ensi) return pa.ensi < pb.ensi ? -1 : 1;
        if (tasapeli == 0 && pa.toissa != pb.toissa) tasapeli = pa.toissa < pb.toissa ? -1 : 1;
    }
}

// The engine gives the lengths in bytes and does not promise a closing zero, so the ends are
// worked out from na and nb.
int SuomiKollaatio(void*, int na, const void* a, int nb, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // A common start of equal ASCII characters weighs the same on both sides.
    int i = 0;
    const int n = std::min(na, nb);
    while (i < n && pa[i] == pb[i] && pa[i] < 0x80) ++i;
    // Both readers start at a character border because only ASCII was skipped. Skipping equal
    // bytes from 0x80 up could stop inside a character: ä (C3 A4) and å (C3 A5) share their first
    // byte.
    return VertaaLukijoilla(Utf8Lukija{pa + i, pa + na}, Utf8Lukija{pb + i, pb + nb});
}

// --- LIKE -------------------------------------------------------------------

inline char16_t Taita(char16_t c)
{
    return c < 128 ? ((c >= 'A' && c <= 'Z') ? c + 32 : c) : QChar::toCaseFolded(c);
}

// Does pattern element at `i` match `c`? Sets `seuraava` past the element.
// `sulku` is the position of the first ']' after `i` (-1 when none).
bool YksiOsuu(QStringView kuvio, qsizetype i, qsizetype sulku, char16_t c, qsizetype& seuraava)
{
    const char16_t k = kuvio[i].unicode();
    if (k == '?') { seuraava = i + 1; return true; }
    if (k == '#') { seuraava = i + 1; return c >= '0' && c <= '9'; }
    if (k == '[') {
        // Inside the brackets '?', '*' and '#' are ordinary characters. An empty "[]" matches no
        // character, and "[!]" matches any one.
        if (sulku > i) {
            seuraava = sulku + 1;
            qsizetype j = i + 1;
            bool kielto = false;
            if (j < sulku && kuvio[j] == QLatin1Char('!')) { kielto = true; ++j; }
            const char16_t cf = Taita(c);
            bool osuu = false;
            while (j < sulku) {
                const char16_t alku = Taita(kuvio[j].unicode());
                // A '-' makes a range only when a character follows it before the bracket, so
                // "[a-]" matches a or the dash itself. The ends are compared as folded code units:
                // "[A-Z]" takes in both cases but not ä.
                if (j + 2 < sulku && kuvio[j + 1] == QLatin1Char('-')) {
                    const char16_t loppu = Taita(kuvio[j + 2].unicode());
                    if (cf >= alku && cf <= loppu) osuu = true;
                    j += 3;
                } else {
                    if (cf == alku) osuu = true;
                    ++j;
                }
            }
            return osuu != kielto;
        }
        // A '[' without its ']' stands for itself.
    }
    seuraava = i + 1;
    return Taita(k) == Taita(c);
}

// Greedy matching with one backtrack point: the latest '*'. Each step moves
// one character of the text or one element of the pattern; `jatketaanko` is
// asked after every `vali` steps and stops the match (-1) when it says no.
// The closing brackets are found once, so no step scans the pattern.
template <class F>
int JetLikeVahdittu(QStringView teksti, QStringView kuvio, F&& jatketaanko, qint64 vali)
{
    // For each position the place of the next ']' after it, filled only when the pattern has a
    // '['.
    std::vector<qsizetype> sulku;
    if (kuvio.contains(QLatin1Char('['))) {
        sulku.assign(size_t(kuvio.size()), -1);
        qsizetype seuraava = -1;
        for (qsizetype i = kuvio.size() - 1; i >= 0; --i) {
            // Going from the end, the entry is stored before the character itself is looked at, so
            // it is strictly after i. In "[a]b]" position 0 gets 2 and position 2 gets 4.
            sulku[size_t(i)] = seuraava;
            if (kuvio[i] == QLatin1Char(']')) seuraava = i;
        }
    }
    qsizetype t = 0;
    qsizetype k = 0;
    // Where to go on after the latest '*' (-1 before any is met), and in tahtiT the text position
    // up to which that '*' reaches.
    qsizetype tahtiK = -1;
    qsizetype tahtiT = 0;
    qint64 askelia = 0;
    while (t < teksti.size()) {
        if (++askelia >= vali) {
            askelia = 0;
            if (!jatketaanko()) return -1;
        }
        if (k < kuvio.size()) {
            if (kuvio[k] == QLatin1Char('*')) {
                // The '*' first takes nothing. An earlier '*' can be forgotten, as whatever it
                // could still give up, this one can take instead.
                tahtiK = ++k;
                tahtiT = t;
                continue;
            }
            qsizetype seuraava = k;
            if (YksiOsuu(kuvio, k, sulku.empty() ? -1 : sulku[size_t(k)], teksti[t].unicode(), seuraava)) {
                k = seuraava;
                ++t;
                continue;
            }
        }
        if (tahtiK < 0) return 0;
        // The latest '*' takes one character more and the rest is tried again. With "aab" against
        // "*ab" the first try fails at the second a, the star then takes the first a, and "ab"
        // fits.
        k = tahtiK;
        t = ++tahtiT;
    }
    while (k < kuvio.size() && kuvio[k] == QLatin1Char('*')) ++k;
    // The text is used up, so what is left of the pattern may be stars alone. An empty text
    // matches "" and "*" but not "?".
    return k == kuvio.size() ? 1 : 0;
}

// --- the watch of long functions ------------------------------------------------

struct Funktiovahti {
    int (*vahti)(void*);
    void* arg;
};

// The watches of all connections, as the functions get no watch of their own from the engine. The
// map is touched only under lukko, and maara repeats its size so that it can be read without the
// lock.
struct Vahdit {
    std::mutex lukko;
    std::unordered_map<sqlite3*, Funktiovahti> yhteydet;
    std::atomic<int> maara{0};
};

Vahdit& vahdit()
{
    static Vahdit v;
    return v;
}

// True when the connection's watch asks to stop.
bool PitaakoLopettaa(sqlite3* db)
{
    Vahdit& v = vahdit();
    // Spares the lock when no connection has a watch. The relaxed read is enough, since the count
    // guards no data: the map itself is read under the lock.
    if (v.maara.load(std::memory_order_relaxed) == 0) return false;
    Funktiovahti f{nullptr, nullptr};
    {
        std::lock_guard<std::mutex> l(v.lukko);
        const auto it = v.yhteydet.find(db);
        if (it == v.yhteydet.end()) return false;
        f = it->second;
    }
    // Called on a copy after the lock is released. The watch may take its time, which would hold
    // up other connections, and one that set or removed a watch would otherwise wait for itself.
    return f.vahti(f.arg) != 0;
}

// --- functions ---------------------------------------------------------------

QString ArgTeksti(sqlite3_value* v)
{
    // The text is asked for before its length: the first call may convert the value to UTF-8, and
    // the byte count must be that of the converted text.
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void TulosTeksti(sqlite3_context* c, const QString& t)
{
    const QByteArray u = t.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, as u is gone when this returns.
    sqlite3_result_text(c, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

bool JokinNull(int n, sqlite3_value** a)
{
    for (int i = 0; i < n; ++i)
        if (sqlite3_value_type(a[i]) == SQLITE_NULL) return true;
    return false;
}

void FnLike(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    // like(kuvio, teksti): "X LIKE Y" calls like(Y, X).
    const QString kuvio = ArgTeksti(a[0]);
    const QString teksti = ArgTeksti(a[1]);
    sqlite3* db = sqlite3_context_db_handle(c);
    // The watch is asked after every 65536 steps of the match, so a short text never reaches it.
    const int osuu = JetLikeVahdittu(teksti, kuvio, [db] { return !PitaakoLopettaa(db); }, 1 << 16);
    if (osuu < 0) {
        sqlite3_result_error(c, "interrupted", -1);
        // The code must come after the text, because sqlite3_result_error sets it back to the
        // general SQLITE_ERROR.
        return sqlite3_result_error_code(c, SQLITE_INTERRUPT);
    }
    sqlite3_result_int(c, osuu);
}

// The value keeps its own type when it is not Null. With one argument Null becomes the whole
// number 0, also for a text; with two it becomes the second argument, which may itself be Null.
void FnNz(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) != SQLITE_NULL) return sqlite3_result_value(c, a[0]);
    if (n > 1) return sqlite3_result_value(c, a[1]);
    sqlite3_result_int(c, 0);
}

void FnVal(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    sqlite3_result_double(c, BasicVal(ArgTeksti(a[0])));
}

void FnLeft(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    const qint64 m = sqlite3_value_int64(a[1]);
    // QString::left would give the whole text for a negative length, so that is refused first. A
    // length past the end does give the whole text.
    if (m < 0) return sqlite3_result_error(c, "Left: negative length", -1);
    TulosTeksti(c, ArgTeksti(a[0]).left(m));
}

void FnRight(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    const qint64 m = sqlite3_value_int64(a[1]);
    if (m < 0) return sqlite3_result_error(c, "Right: negative length", -1);
    TulosTeksti(c, ArgTeksti(a[0]).right(m));
}

void FnMid(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    const qint64 alku = sqlite3_value_int64(a[1]);
    // Positions count from 1 here and from 0 in QString: mid('abcdef', 3, 2) becomes t.mid(2, 2),
    // "cd". A start past the end gives an empty text.
    if (alku < 1) return sqlite3_result_error(c, "Mid: start below 1", -1);
    const QString t = ArgTeksti(a[0]);
    if (n > 2) {
        const qint64 m = sqlite3_value_int64(a[2]);
        // QString::mid reads -1 as "to the end", so a negative length has to be stopped here.
        if (m < 0) return sqlite3_result_error(c, "Mid: negative length", -1);
        return TulosTeksti(c, t.mid(alku - 1, m));
    }
    TulosTeksti(c, t.mid(alku - 1));
}

void FnLen(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    // Counts UTF-16 units, not bytes: ä is 1, and a character beyond the basic plane is 2.
    sqlite3_result_int64(c, ArgTeksti(a[0]).size());
}

// The case of a plain ASCII text changed byte by byte, as QString changes
// it; false (nothing done) for any other text.
bool AsciiKirjainkoko(sqlite3_context* c, sqlite3_value* v, bool isoiksi)
{
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int koko = sqlite3_value_bytes(v);
    if (!p) return false;
    std::string t(p, size_t(koko));
    for (char& m : t) {
        // Nothing has been given to the engine yet, so the caller can still convert the whole text
        // through QString.
        if (static_cast<unsigned char>(m) >= 0x80) return false;
        if (isoiksi && m >= 'a' && m <= 'z') m = char(m - 'a' + 'A');
        else if (!isoiksi && m >= 'A' && m <= 'Z') m = char(m - 'A' + 'a');
    }
    sqlite3_result_text(c, t.data(), koko, SQLITE_TRANSIENT);
    return true;
}

void FnUcase(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    if (AsciiKirjainkoko(c, a[0], true)) return;
    TulosTeksti(c, ArgTeksti(a[0]).toUpper());
}

void FnLcase(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    if (AsciiKirjainkoko(c, a[0], false)) return;
    TulosTeksti(c, ArgTeksti(a[0]).toLower());
}

void FnTrim(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    // A blank is one byte in UTF-8: a text that a QString would give back
    // unchanged is trimmed as it is, without converting it there and back.
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
    const int koko = sqlite3_value_bytes(a[0]);
    if (p && dbapu::SailyyQStringina(p, size_t(koko))) {
        int alku = 0, loppu = koko;
        while (alku < loppu && p[alku] == ' ') ++alku;
        while (loppu > alku && p[loppu - 1] == ' ') --loppu;
        // Takes off only spaces, as the slower way below does; tabs and line ends stay. The
        // pointer belongs to the argument, so the result is copied.
        return sqlite3_result_text(c, p + alku, loppu - alku, SQLITE_TRANSIENT);
    }
    const QString t = ArgTeksti(a[0]);
    qsizetype alku = 0;
    qsizetype loppu = t.size();
    while (alku < loppu && t[alku] == QLatin1Char(' ')) ++alku;
    while (loppu > alku && t[loppu - 1] == QLatin1Char(' ')) --loppu;
    TulosTeksti(c, t.mid(alku, loppu - alku));
}

void FnInt(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    // Rounds down, not towards zero: -2.5 gives -3. The result stays a real number.
    sqlite3_result_double(c, std::floor(sqlite3_value_double(a[0])));
}

void FnKaksDes(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    sqlite3_result_double(c, KaksDes(sqlite3_value_double(a[0])));
}

// The stored euro amount of a cell: a value that is not finite reads as 0.
double euroina(sqlite3_value* v)
{
    const double x = sqlite3_value_double(v);
    return std::isfinite(x) ? x : 0.0;
}

// This and the next two differ only in the rounding they call. They give whole cents, which SQL
// adds up exactly, and a Null stays Null instead of turning into 0.
void FnSentitSuoraan(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    sqlite3_result_int64(c, SentitSuoraan(euroina(a[0])));
}

void FnSentitKaksDes(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    sqlite3_result_int64(c, SentitKaksDes(euroina(a[0])));
}

void FnSentitIntPyoristys(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    sqlite3_result_int64(c, SentitIntPyoristys(euroina(a[0])));
}

void FnDateValue(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (JokinNull(n, a)) return sqlite3_result_null(c);
    const auto p = PaivanNumero(ArgTeksti(a[0]));
    // A text that is no date gives Null and does not fail the statement.
    if (!p) return sqlite3_result_null(c);
    sqlite3_result_int64(c, *p);
}

struct Funktio {
    const char* nimi;
    int argumentteja;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// The engine tells functions apart by name and argument count, so nz and mid have a row for each
// count, and the two-argument like and one-argument trim replace the engine's own while its other
// forms remain. Names must be in lower case, as OnkoKyselyfunktio lowers only the name it is asked
// about.
constexpr Funktio kFunktiot[] = {
    {"like", 2, FnLike},       {"nz", 1, FnNz},       {"nz", 2, FnNz},
    {"val", 1, FnVal},         {"vasen", 2, FnLeft},  {"oikea", 2, FnRight},
    {"mid", 2, FnMid},         {"mid", 3, FnMid},     {"len", 1, FnLen},
    {"ucase", 1, FnUcase},     {"lcase", 1, FnLcase}, {"trim", 1, FnTrim},
    {"int", 1, FnInt},         {"kaksdes", 1, FnKaksDes}, {"datevalue", 1, FnDateValue},
    {"sentitsuoraan", 1, FnSentitSuoraan}, {"sentitkaksdes", 1, FnSentitKaksDes},
    {"sentitintpyoristys", 1, FnSentitIntPyoristys},
};

// What a report needs of the engine's own functions.
constexpr const char* kKyselyfunktiot[] = {
    // scalar
    "abs", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif", "instr",
    "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "octet_length",
    "printf", "quote", "random", "replace", "round", "rtrim", "sign", "soundex", "substr", "substring",
    "trim", "typeof", "unhex", "unicode", "unlikely", "upper",
    // mathematical
    "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees",
    "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh",
    "sqrt", "tan", "tanh", "trunc",
    // aggregate
    "avg", "count", "group_concat", "string_agg", "sum", "total",
    // window
    "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value",
    "last_value", "nth_value",
    // date and time
    "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date",
    "current_time", "current_timestamp",
};

}  // namespace

// Judges by name alone, in any case and for any number of arguments. A new row in kFunktiot is
// accepted at once; a function of the engine must be listed in kKyselyfunktiot.
bool OnkoKyselyfunktio(const char* nimi)
{
    if (!nimi) return false;
    const QByteArray n = QByteArray(nimi).toLower();
    for (const char* f : kKyselyfunktiot)
        if (n == f) return true;
    for (const Funktio& f : kFunktiot)
        if (n == f.nimi) return true;
    return false;
}

void RekisteroiSqlFunktiot(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "SUOMI", SQLITE_UTF8, nullptr, SuomiKollaatio, nullptr);
    // SQLITE_DETERMINISTIC lets the engine reuse a result and use the function in an index, so
    // each function's result must depend on its arguments alone.
    for (const Funktio& f : kFunktiot)
        sqlite3_create_function_v2(db, f.nimi, f.argumentteja,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, f.fn,
                                   nullptr, nullptr, nullptr);
}

int VertaaSuomi(QStringView a, QStringView b)
{
    // The views need no closing zero, as the sizes give the ends. Sharing the comparison keeps
    // lists sorted in memory in the order that SUOMI gives in SQL.
    const auto* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const auto* pb = reinterpret_cast<const char16_t*>(b.utf16());
    return VertaaLukijoilla(Utf16Lukija{pa, pa + a.size()}, Utf16Lukija{pb, pb + b.size()});
}

bool JetLike(QStringView teksti, QStringView kuvio)
{
    // The text comes first here, the other way round from the SQL function. The watch never says
    // no, so -1 cannot come back.
    return JetLikeVahdittu(teksti, kuvio, [] { return true; }, std::numeric_limits<qint64>::max()) == 1;
}

std::optional<bool> JetLike(QStringView teksti, QStringView kuvio, const std::function<bool()>& jatketaanko, qint64 vali)
{
    const int osuu = JetLikeVahdittu(teksti, kuvio, jatketaanko, std::max<qint64>(vali, 1));
    // A stopped match is kept apart from a text that does not match.
    if (osuu < 0) return std::nullopt;
    return osuu == 1;
}

// Sets the one watch of a connection, replacing an earlier one; a null vahti removes it. It must
// be removed before arg dies and before the connection closes, since a later connection could get
// the same address.
void AsetaFunktioidenVahti(sqlite3* db, int (*vahti)(void*), void* arg)
{
    Vahdit& v = vahdit();
    std::lock_guard<std::mutex> l(v.lukko);
    if (vahti)
        v.yhteydet[db] = {vahti, arg};
    else
        v.yhteydet.erase(db);
    v.maara.store(int(v.yhteydet.size()), std::memory_order_relaxed);
}

// Reads the number at the start of a text, with '.' as the decimal point whatever the locale.
// Blanks are skipped even between digits and the first other character ends it: "1 234.5 kg" gives
// 1234.5, "1,5" gives 1 and "1e5" gives 1.
double BasicVal(QStringView teksti)
{
    std::string luku;
    bool piste = false;
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const char16_t c = teksti[i].unicode();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if ((c == '-' || c == '+') && luku.empty()) {
            luku.push_back(static_cast<char>(c));
            continue;
        }
        if (c >= '0' && c <= '9') {
            luku.push_back(static_cast<char>(c));
            continue;
        }
        if (c == '.' && !piste) {
            piste = true;
            luku.push_back('.');
            continue;
        }
        break;
    }
    const char* p = luku.data();
    const char* loppu = p + luku.size();
    bool miinus = false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and put back at the
    // end.
    if (p < loppu && (*p == '-' || *p == '+')) {
        miinus = *p == '-';
        ++p;
    }
    double arvo = 0;
    const auto r = std::from_chars(p, loppu, arvo);
    // Text without digits, or a number too large for a double, gives 0.
    if (r.ec != std::errc()) arvo = 0;
    return miinus ? -arvo : arvo;
}

// Gives the days since 30.12.1899, so 1.1.1900 is 2 and earlier dates are negative. Accepts
// day.month.year and the ISO form.
std::optional<qint64> PaivanNumero(QStringView teksti)
{
    const QString t = teksti.trimmed().toString();
    QDate d;
    if (t.contains(QLatin1Char('.'))) {
        const QStringList osat = t.split(QLatin1Char('.'));
        if (osat.size() != 3) return std::nullopt;
        bool ok1 = false, ok2 = false, ok3 = false;
        const int pv = osat[0].toInt(&ok1);
        const int kk = osat[1].toInt(&ok2);
        int v = osat[2].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3 || osat[2].isEmpty()) return std::nullopt;
        // Here 1.1.29 is in 2029 and 1.1.30 in 1930. The same window stands in PaivanNumeroUtf8,
        // and the two must change together.
        if (osat[2].size() <= 2) v += v < 30 ? 2000 : 1900;  // the old two-digit window
        else if (osat[2].size() != 4) return std::nullopt;
        d = QDate(v, kk, pv);
    } else if (t.size() >= 10 && t[4] == QLatin1Char('-')) {
        // Only the first ten characters are read, so a time after the date is left out.
        d = QDate::fromString(t.left(10), Qt::ISODate);
    }
    if (!d.isValid()) return std::nullopt;
    return QDate(1899, 12, 30).daysTo(d);
}

// Reads the common dotted form straight from the bytes, without making a QString, and leaves the
// rest to PaivanNumero. Both ways must give the same answer for the same text.
std::optional<qint64> PaivanNumeroUtf8(std::string_view teksti)
{
    const auto tyhja = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t a = 0, b = teksti.size();
    while (a < b && tyhja(teksti[a])) ++a;
    while (b > a && tyhja(teksti[b - 1])) --b;
    // Three parts of digits alone between two dots; anything else (a sign,
    // a blank inside, a character beyond ASCII, the ISO form) as a text.
    int osat[3] = {};
    size_t pituus[3] = {};
    int osa = 0;
    bool tavallinen = a < b;
    for (size_t i = a; tavallinen && i < b; ++i) {
        const char c = teksti[i];
        if (c == '.') {
            // A third dot makes osa 3 and ends the loop through tavallinen, before the arrays of
            // three could be indexed with it.
            tavallinen = ++osa < 3;
        } else if (c >= '0' && c <= '9' && pituus[osa] < 9) {
            osat[osa] = osat[osa] * 10 + (c - '0');
            ++pituus[osa];
        } else {
            tavallinen = false;
        }
    }
    if (!tavallinen || osa != 2 || !pituus[0] || !pituus[1])
        return PaivanNumero(QString::fromUtf8(teksti.data(), qsizetype(teksti.size())));
    int v = osat[2];
    // A missing year, as in "1.2.", gives nothing, just as the slower way would.
    if (pituus[2] == 0) return std::nullopt;
    if (pituus[2] <= 2) v += v < 30 ? 2000 : 1900;  // the old two-digit window
    else if (pituus[2] != 4) return std::nullopt;
    const QDate d(v, osat[1], osat[0]);
    if (!d.isValid()) return std::nullopt;
    return QDate(1899, 12, 30).daysTo(d);
}
