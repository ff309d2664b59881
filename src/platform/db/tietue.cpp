#include "platform/db/tietue.h"

#include "platform/db/ehto.h"
#include "platform/db/lause.h"

#include <QDate>
#include <QHash>
#include <QDateTime>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

using dbapu::Lause;
using dbapu::Muunnos;

namespace {

// Rows read at a time: by a key range when the keys ascend (a table in its
// stored order), by a list of keys otherwise (a query with ORDER BY).
constexpr int kAlueLohko = 512;
constexpr int kListaLohko = 256;

struct Sarake {
    Kentta kentta;      // as the recordset shows it
    QString lahdeNimi;  // the table's column (updatable recordsets)
    Muunnos muunnos = Muunnos::Luonnollinen;
};

// Equal bytes; the short texts of a journal compared eight at a time
// without a library call.
inline bool SamatTavut(const char* a, const char* b, int n)
{
    while (n >= 8) {
        quint64 x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
        a += 8;
        b += 8;
        n -= 8;
    }
    while (n > 0) {
        if (*a++ != *b++) return false;
        --n;
    }
    return true;
}

// The keys of a recordset's rows in its order. A table whose keys are
// 1, 2, … n (a work table filled in order, the engine giving the keys) is
// held as its length alone, so its millions of rows take no memory of their
// own; any other run of keys is held as a list, which a key out of that run
// turns it into.
class Avainlista {
public:
    size_t size() const { return lista_.empty() ? size_t(jono_) : lista_.size(); }
    bool empty() const { return size() == 0; }
    qint64 operator[](size_t i) const { return lista_.empty() ? qint64(i) + 1 : lista_[i]; }
    qint64 front() const { return (*this)[0]; }
    qint64 back() const { return (*this)[size() - 1]; }
    void clear()
    {
        lista_.clear();
        jono_ = 0;
    }
    void push_back(qint64 k)
    {
        if (lista_.empty() && k == jono_ + 1) {
            ++jono_;
            return;
        }
        Listaksi();
        lista_.push_back(k);
    }
    void erase(size_t i)
    {
        Listaksi();
        lista_.erase(lista_.begin() + qsizetype(i));
    }
    // True when every key is larger than the one before it.
    bool Nousevat() const
    {
        return std::adjacent_find(lista_.begin(), lista_.end(), std::greater_equal<qint64>()) == lista_.end();
    }
    // The place of the first key not below `k` among ascending keys.
    size_t AlaRaja(qint64 k) const
    {
        size_t a = 0, b = size();
        while (a < b) {
            const size_t m = a + (b - a) / 2;
            if ((*this)[m] < k) a = m + 1;
            else b = m;
        }
        return a;
    }

private:
    void Listaksi()
    {
        if (!lista_.empty() || jono_ == 0) return;
        lista_.reserve(size_t(jono_) + 1);
        for (qint64 k = 1; k <= jono_; ++k) lista_.push_back(k);
        jono_ = 0;
    }
    std::vector<qint64> lista_;
    qint64 jono_ = 0;  // while the list is empty: the keys are 1..jono_
};

[[noreturn]] void EiNykyista()
{
    throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Ei nykyistä tietuetta."));
}

// --- the shape of a SELECT -----------------------------------------------------

struct SqlMerkki {
    enum Laji { Sana, Tunniste, Teksti, Muu } laji = Muu;
    QString teksti;
    qsizetype alku = 0;
    qsizetype loppu = 0;
    int syvyys = 0;
};

std::vector<SqlMerkki> PilkoSql(const QString& s)
{
    std::vector<SqlMerkki> m;
    const qsizetype n = s.size();
    qsizetype i = 0;
    int syvyys = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        SqlMerkki t;
        t.alku = i;
        t.syvyys = syvyys;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar loppu = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (s[i] == loppu) {
                    if (loppu != QLatin1Char(']') && i + 1 < n && s[i + 1] == loppu) {
                        t.teksti += loppu;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.teksti += s[i++];
            }
            t.laji = c == QLatin1Char('\'') ? SqlMerkki::Teksti : SqlMerkki::Tunniste;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('$'))) ++i;
            t.laji = SqlMerkki::Sana;
            t.teksti = s.mid(t.alku, i - t.alku);
        } else {
            if (c == QLatin1Char('(')) ++syvyys;
            if (c == QLatin1Char(')')) {
                --syvyys;
                t.syvyys = syvyys;
            }
            t.teksti = c;
            ++i;
        }
        t.loppu = i;
        m.push_back(std::move(t));
    }
    return m;
}

bool OnSana(const SqlMerkki& t, const char* sana)
{
    return t.laji == SqlMerkki::Sana && t.teksti.compare(QLatin1String(sana), Qt::CaseInsensitive) == 0;
}

// A SELECT whose rows are rows of one table: SELECT [ALL] … FROM [temp.]table
// [[AS] alias] [WHERE …] [ORDER BY …] [LIMIT …], with no grouping, join or
// compound at its top level.
struct KyselynMuoto {
    bool yksiTaulu = false;
    bool valiaikainen = false;  // a table of the connection's temporary schema
    QString taulu;
    QString alias;
    qsizetype valinnanAlku = 0;  // where the select list begins
};

KyselynMuoto TutkiKysely(const QString& sql)
{
    KyselynMuoto k;
    std::vector<SqlMerkki> kaikki = PilkoSql(sql);
    std::vector<SqlMerkki> m;
    for (auto& t : kaikki)
        if (t.syvyys == 0 && !(t.laji == SqlMerkki::Muu && (t.teksti == QLatin1String("(") || t.teksti == QLatin1String(")"))))
            m.push_back(t);
    while (!m.empty() && m.back().laji == SqlMerkki::Muu && m.back().teksti == QLatin1String(";")) m.pop_back();
    if (m.empty() || !OnSana(m[0], "SELECT")) return k;
    size_t i = 1;
    if (i < m.size() && OnSana(m[i], "DISTINCT")) return k;
    if (i < m.size() && OnSana(m[i], "ALL")) ++i;
    k.valinnanAlku = m[i - 1].loppu;
    size_t f = i;
    while (f < m.size() && !OnSana(m[f], "FROM")) ++f;
    if (f + 1 >= m.size()) return k;
    size_t t = f + 1;
    // temp.table: a table of the temporary schema, whose name it shadows.
    if (t + 2 < m.size() && OnSana(m[t], "temp") && m[t + 1].laji == SqlMerkki::Muu &&
        m[t + 1].teksti == QLatin1String(".")) {
        k.valiaikainen = true;
        t += 2;
    }
    const SqlMerkki& taulu = m[t];
    if (taulu.laji != SqlMerkki::Sana && taulu.laji != SqlMerkki::Tunniste) return k;
    size_t g = t + 1;
    if (g < m.size() && m[g].laji == SqlMerkki::Muu && m[g].teksti == QLatin1String(".")) return k;
    static const char* const kLopettavat[] = {"WHERE", "ORDER", "LIMIT"};
    static const char* const kKielletyt[] = {"GROUP", "HAVING", "JOIN", "UNION", "INTERSECT", "EXCEPT", "WINDOW",
                                             "NATURAL", "CROSS", "INNER", "LEFT", "RIGHT", "FULL", "OUTER",
                                             "VALUES", "INDEXED", "NOT"};
    auto lopettava = [&](const SqlMerkki& t) {
        for (const char* s : kLopettavat)
            if (OnSana(t, s)) return true;
        return false;
    };
    if (g < m.size() && OnSana(m[g], "AS")) {
        if (g + 1 >= m.size()) return k;
        k.alias = m[g + 1].teksti;
        g += 2;
    } else if (g < m.size() && (m[g].laji == SqlMerkki::Sana || m[g].laji == SqlMerkki::Tunniste) && !lopettava(m[g])) {
        for (const char* s : kKielletyt)
            if (OnSana(m[g], s)) return k;
        k.alias = m[g].teksti;
        ++g;
    }
    if (g < m.size() && !lopettava(m[g])) return k;
    // After the table only grouping and compounds can make rows that are not
    // rows of the table (a join would have shown itself right after it).
    static const char* const kRyhmittavat[] = {"GROUP", "HAVING", "JOIN", "UNION", "INTERSECT", "EXCEPT", "WINDOW"};
    for (size_t j = g; j < m.size(); ++j)
        for (const char* s : kRyhmittavat)
            if (OnSana(m[j], s)) return k;
    k.taulu = taulu.teksti;
    k.yksiTaulu = true;
    return k;
}

}  // namespace

namespace {
// The stored name of a table of the temporary schema; "" when none.
QString ValiaikainenTaulu(sqlite3* k, const QString& nimi)
{
    QString n = nimi;
    if (n.size() >= 2 && ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) ||
                          (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))))
        n = n.mid(1, n.size() - 2);
    Lause l(k, QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    l.Sido(1, n);
    return l.Askel() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(l.s(), 0))) : QString();
}
}  // namespace

struct Tietue::Tila {
    Tietokanta* db = nullptr;
    QString lahde;
    TietueTyyppi tyyppi = TietueTyyppi::Dynaset;
    QVariantList arvot;

    // Source.
    QString taulu;              // the table edited; "" when read-only
    bool paivitettava = false;
    bool kopio = false;         // rows copied at open (snapshot, read-only query)
    bool kokoTaulu = false;     // every row of `taulu` in key order
    QString avainSarake;        // quoted key column of `taulu`
    QString avainKysely;        // keys in the recordset's order
    QString kopioKysely;        // rows of a copy
    std::vector<int> kopioSarakkeet;  // result columns of the copy that are shown
    QString alueHaku;           // rows of a key range
    QString listaHaku;          // rows of a key list
    std::vector<Sarake> sarakkeet;

    // Rows.
    Avainlista avaimet;
    bool nousevat = true;
    std::unordered_map<qint64, qint64> paikat;
    bool paikatOk = false;
    std::vector<QVariant> kopioArvot;

    // The block of rows read last, kept compact: numbers in place, texts as
    // their UTF-8 bytes in one buffer, each text once (a text equal to the
    // one above it in its column is shared, as journals repeat dates, types
    // and accounts). A text becomes a QString only when it is first asked
    // for, and the QVariant made then is handed out for every later ask.
    struct Solu {
        enum Laji : unsigned char { Null, Kokonais, Reaali, Totuus, Teksti, Muu } laji = Null;
        union {
            qint64 i;
            double d;
        };
    };
    struct Teksti {
        quint32 alku;            // in lohkoTavut
        quint32 pituus;
        mutable qint32 arvo;     // in lohkoArvot once made, else -1
    };
    qint64 lohkoAlku = -1;
    qint64 lohkoRiveja = 0;
    quint64 lohkoLaskuri = 0;
    std::vector<Solu> lohko;
    std::vector<char> lohkoTavut;   // its first lohkoKaytetty bytes are in use
    size_t lohkoKaytetty = 0;
    std::vector<Teksti> lohkoTekstit;
    mutable std::vector<QVariant> lohkoArvot;
    std::vector<QVariant> lohkoMuut;
    std::vector<char> lohkoLoytyi;
    bool utf8 = true;  // the database stores its texts as UTF-8
    Lause alueLause;
    Lause listaLause;
    Lause lisays;       // INSERT of a new row
    // The key of the row this recordset appended last, while it is surely
    // still the largest: the transaction it was added in is still open (so no
    // other connection can have written since) and nothing on this connection
    // has changed data since. A run of appends then asks the engine once.
    bool suurinTiedossa = false;
    qint64 suurin = 0;
    quint64 suurinLaskuri = 0;
    quint64 suurinTapahtumat = 0;
    std::vector<std::string> sidotut;  // UTF-8 of the texts bound to a write
    std::map<QByteArray, Lause> muokkaukset;  // UPDATE by the set of changed fields

    // Cursor and editing.
    qint64 pos = -1;
    bool poistettu = false;
    MuokkausTila tila = MuokkausTila::Ei;
    std::vector<QVariant> puskuri;
    std::vector<char> muutettu;
    qint64 muokattava = 0;
    bool onViimeksi = false;
    Kirjanmerkki viimeksi = 0;
    bool noMatch = false;
    std::optional<Ehto> ehto;

    int sarakkeita() const { return static_cast<int>(sarakkeet.size()); }
    qint64 riveja() const { return kopio ? static_cast<qint64>(kopioArvot.size()) / std::max(1, sarakkeita())
                                         : static_cast<qint64>(avaimet.size()); }
    bool nykyinen() const { return !poistettu && pos >= 0 && pos < riveja(); }

    sqlite3* kahva() const
    {
        sqlite3* k = db->kahva();
        if (!k) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
        return k;
    }

    // The statements kept here belong to the connection they were prepared
    // on: when the database opened its connection again (its file was
    // replaced, or a roll-back failed), they are made anew on the new one.
    quint64 yhteyskerta = 0;
    void SeuraaYhteytta()
    {
        if (yhteyskerta == db->Yhteyskerta()) return;
        yhteyskerta = db->Yhteyskerta();
        alueLause = Lause();
        listaLause = Lause();
        lisays = Lause();
        muokkaukset.clear();
        suurinTiedossa = false;
        Unohda();
    }

    void Unohda()
    {
        lohkoAlku = -1;
        paikatOk = false;
    }

    void Lataa()
    {
        sqlite3* k = kahva();
        Unohda();
        dbapu::PuhdistaVektorit();
        if (kopio) {
            kopioArvot.clear();
            Lause l(k, kopioKysely);
            l.SidoKaikki(arvot);
            const int nc = sarakkeita();
            while (l.Askel())
                for (int c = 0; c < nc; ++c)
                    kopioArvot.push_back(dbapu::LueArvo(l.s(), kopioSarakkeet[c], sarakkeet[c].muunnos));
            if (kopioArvot.empty() && nc == 0) kopioArvot.clear();
            return;
        }
        avaimet.clear();
        Lause l(k, avainKysely);
        l.SidoKaikki(arvot);
        while (l.Askel()) avaimet.push_back(l.Int64(0));
        nousevat = avaimet.Nousevat();
    }

    qint64 Paikka(qint64 avain)
    {
        if (nousevat) {
            const size_t i = avaimet.AlaRaja(avain);
            return (i < avaimet.size() && avaimet[i] == avain) ? qint64(i) : -1;
        }
        if (!paikatOk) {
            paikat.clear();
            for (size_t i = 0; i < avaimet.size(); ++i) paikat.emplace(avaimet[i], static_cast<qint64>(i));
            paikatOk = true;
        }
        const auto it = paikat.find(avain);
        return it == paikat.end() ? -1 : it->second;
    }

    // Reads the row at `p` in; false when the row is gone.
    bool Rivi(qint64 p)
    {
        if (kopio) return true;
        const quint64 laskuri = db->Muutoslaskuri();
        if (lohkoAlku < 0 || p < lohkoAlku || p >= lohkoAlku + lohkoRiveja || laskuri != lohkoLaskuri)
            LueLohko(p, laskuri);
        return lohkoLoytyi[p - lohkoAlku] != 0;
    }

    // A field of the row at `p`, after Rivi(p) said it is there.
    QVariant Kentta(qint64 p, int c) const
    {
        const int nc = sarakkeita();
        if (kopio) return kopioArvot[p * nc + c];
        return Solusta(lohko[(p - lohkoAlku) * nc + c]);
    }

    QVariant Solusta(const Solu& s) const
    {
        switch (s.laji) {
        case Solu::Null: return QVariant();
        case Solu::Kokonais:
            if (s.i >= std::numeric_limits<int>::min() && s.i <= std::numeric_limits<int>::max())
                return QVariant(static_cast<int>(s.i));
            return QVariant(static_cast<qlonglong>(s.i));
        case Solu::Reaali: return QVariant(s.d);
        case Solu::Totuus: return QVariant(s.i != 0);
        case Solu::Teksti: {
            const Teksti& t = lohkoTekstit[s.i];
            if (t.arvo < 0) {
                t.arvo = static_cast<qint32>(lohkoArvot.size());
                lohkoArvot.emplace_back(QString::fromUtf8(lohkoTavut.data() + t.alku, t.pituus));
            }
            return lohkoArvot[t.arvo];
        }
        case Solu::Muu: return lohkoMuut[s.i];
        }
        return QVariant();
    }

    // The current row's field `i` when the block at hand holds it; null when
    // the slow path has to decide (edit buffer, another block, changes, errors).
    const Solu* NykyinenSolu(int i) const
    {
        const qint64 r = pos - lohkoAlku;
        if (tila != MuokkausTila::Ei || poistettu || lohkoAlku < 0 || r < 0 || r >= lohkoRiveja) return nullptr;
        const int nc = static_cast<int>(sarakkeet.size());
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(nc) || !lohkoLoytyi[r]) return nullptr;
        if (db->Muutoslaskuri() != lohkoLaskuri) return nullptr;
        return &lohko[r * nc + i];
    }

    void LueLohko(qint64 p, quint64 laskuri)
    {
        dbapu::PuhdistaVektorit();
        SeuraaYhteytta();
        sqlite3* k = kahva();
        const int nc = sarakkeita();
        const qint64 n = static_cast<qint64>(avaimet.size());
        const int koko = nousevat ? kAlueLohko : kListaLohko;
        const qint64 alku = (p / koko) * koko;
        const qint64 loppu = std::min(n, alku + koko);
        lohkoAlku = -1;
        lohko.assign(static_cast<size_t>((loppu - alku) * nc), Solu());
        lohkoKaytetty = 0;
        lohkoTekstit.clear();
        lohkoArvot.clear();
        lohkoMuut.clear();
        lohkoLoytyi.assign(static_cast<size_t>(loppu - alku), 0);
        // The values are read through sqlite3_column_value: the statement
        // belongs to this recordset and one thread, and the value API skips
        // the per-call checks of the column API, which cost as much as the
        // decoding of the row itself. A text of a UTF-8 database is taken as
        // its stored bytes (sqlite3_value_blob), which spares the engine a
        // copy made only to end the text with a zero.
        const Solu* edellinen = nullptr;  // the row read before, for shared texts
        auto tayta = [&](sqlite3_stmt* s, qint64 j) {
            Solu* r = lohko.data() + (j - alku) * nc;
            for (int c = 0; c < nc; ++c) {
                Solu& solu = r[c];
                sqlite3_value* v = sqlite3_column_value(s, c + 1);
                const Muunnos m = sarakkeet[c].muunnos;
                switch (sqlite3_value_type(v)) {
                case SQLITE_NULL: break;
                case SQLITE_INTEGER:
                    solu.laji = m == Muunnos::Totuus ? Solu::Totuus : Solu::Kokonais;
                    solu.i = sqlite3_value_int64(v);
                    break;
                case SQLITE_FLOAT:
                    if (m == Muunnos::Totuus) {
                        solu.laji = Solu::Totuus;
                        solu.i = sqlite3_value_double(v) != 0;
                    } else {
                        solu.laji = Solu::Reaali;
                        solu.d = sqlite3_value_double(v);
                    }
                    break;
                case SQLITE_TEXT:
                    if (m != Muunnos::Paivays) {
                        const char* t = utf8 ? static_cast<const char*>(sqlite3_value_blob(v))
                                             : reinterpret_cast<const char*>(sqlite3_value_text(v));
                        const int pituus = sqlite3_value_bytes(v);
                        solu.laji = Solu::Teksti;
                        if (edellinen && edellinen[c].laji == Solu::Teksti) {
                            const Teksti& e = lohkoTekstit[edellinen[c].i];
                            if (static_cast<int>(e.pituus) == pituus && SamatTavut(lohkoTavut.data() + e.alku, t, pituus)) {
                                solu.i = edellinen[c].i;
                                break;
                            }
                        }
                        solu.i = static_cast<qint64>(lohkoTekstit.size());
                        lohkoTekstit.push_back({static_cast<quint32>(lohkoKaytetty), static_cast<quint32>(pituus), -1});
                        if (pituus > 0) {
                            if (lohkoKaytetty + pituus > lohkoTavut.size())
                                lohkoTavut.resize(std::max<size_t>(lohkoTavut.size() * 2, lohkoKaytetty + pituus + 4096));
                            std::memcpy(lohkoTavut.data() + lohkoKaytetty, t, pituus);
                            lohkoKaytetty += pituus;
                        }
                        break;
                    }
                    [[fallthrough]];
                default:
                    solu.laji = Solu::Muu;
                    solu.i = static_cast<qint64>(lohkoMuut.size());
                    lohkoMuut.push_back(dbapu::LueArvo(s, c + 1, m));
                    break;
                }
            }
            lohkoLoytyi[j - alku] = 1;
            edellinen = r;
        };
        if (nousevat) {
            if (!alueLause.OnValmis()) alueLause = Lause(k, alueHaku, true);
            alueLause.SidoInt(1, avaimet[alku]);
            alueLause.SidoInt(2, avaimet[loppu - 1]);
            qint64 j = alku;
            try {
                while (alueLause.Askel()) {
                    const qint64 avain = alueLause.Int64(0);
                    while (j < loppu && avaimet[j] < avain) ++j;
                    if (j >= loppu) break;
                    if (avaimet[j] == avain) tayta(alueLause.s(), j++);
                }
            } catch (...) {
                alueLause.Nollaa();
                throw;
            }
            alueLause.Nollaa();
        } else {
            if (!listaLause.OnValmis()) listaLause = Lause(k, listaHaku, true);
            std::vector<std::pair<qint64, qint64>> jarjestys;
            for (qint64 j = alku; j < loppu; ++j) {
                listaLause.SidoInt(static_cast<int>(j - alku + 1), avaimet[j]);
                jarjestys.emplace_back(avaimet[j], j);
            }
            for (qint64 j = loppu; j < alku + koko; ++j) listaLause.SidoNull(static_cast<int>(j - alku + 1));
            std::sort(jarjestys.begin(), jarjestys.end());
            try {
                while (listaLause.Askel()) {
                    const qint64 avain = listaLause.Int64(0);
                    auto it = std::lower_bound(jarjestys.begin(), jarjestys.end(), std::make_pair(avain, qint64(-1)));
                    for (; it != jarjestys.end() && it->first == avain; ++it) tayta(listaLause.s(), it->second);
                }
            } catch (...) {
                listaLause.Nollaa();
                throw;
            }
            listaLause.Nollaa();
        }
        lohkoAlku = alku;
        lohkoRiveja = loppu - alku;
        lohkoLaskuri = laskuri;
    }

    QVariant ArvoKohdassa(int i)
    {
        if (i < 0 || i >= sarakkeita())
            throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää %1 ei ole.").arg(i));
        kahva();  // a recordset of a closed database reads nothing, not even its copy
        if (tila != MuokkausTila::Ei) return puskuri[i];
        if (!nykyinen()) EiNykyista();
        if (!Rivi(pos)) throw Virhe(virhe::TietuePoistettu, QStringLiteral("Rivi on poistettu."));
        return Kentta(pos, i);
    }

    int Indeksi(const QString& nimi) const
    {
        for (int i = 0; i < sarakkeita(); ++i)
            if (sarakkeet[i].kentta.nimi == nimi) return i;
        for (int i = 0; i < sarakkeita(); ++i)
            if (sarakkeet[i].kentta.nimi.compare(nimi, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    int IndeksiTaiVirhe(const QString& nimi) const
    {
        const int i = Indeksi(nimi);
        if (i < 0) throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää %1 ei ole.").arg(nimi));
        return i;
    }

    void VaadiPaivitettava() const
    {
        sqlite3* k = kahva();
        if (!paivitettava || sqlite3_db_readonly(k, "main") == 1)
            throw Virhe(virhe::PaivitysEiMahdollinen, QStringLiteral("Tietuejoukkoa ei voi päivittää: ") + lahde);
    }

    // Binds the fields of the edit buffer that `mukaan` picks, in order, after
    // parameter `ennen`; texts as UTF-8 from buffers that stay put until the
    // statement is reset. Returns the last parameter bound.
    template <typename Valinta>
    int SidoPuskuri(Lause& l, int ennen, Valinta mukaan)
    {
        const int nc = sarakkeita();
        if (sidotut.size() < static_cast<size_t>(nc)) sidotut.resize(nc);
        int p = ennen;
        try {
            for (int i = 0; i < nc; ++i) {
                if (!mukaan(i)) continue;
                const QVariant& v = puskuri[i];
                if (v.typeId() == QMetaType::QString)
                    dbapu::SidoTeksti(kahva(), l.s(), ++p, *static_cast<const QString*>(v.constData()), sidotut[i]);
                else
                    l.Sido(++p, v);
            }
        } catch (...) {
            l.Nollaa();
            throw;
        }
        return p;
    }

    void LopetaMuokkaus()
    {
        tila = MuokkausTila::Ei;
        puskuri.clear();
        muutettu.clear();
    }

    void Etsi(const QString& teksti, qint64 alku, int suunta)
    {
        kahva();
        if (!ehto || ehto->Teksti() != teksti)
            ehto.emplace(teksti, [this](const QString& n) { return Indeksi(n); });
        const qint64 n = riveja();
        for (qint64 i = alku; i >= 0 && i < n; i += suunta) {
            if (!Rivi(i)) continue;
            if (ehto->Tayttyy([this, i](int c) { return Kentta(i, c); })) {
                LopetaMuokkaus();
                pos = i;
                poistettu = false;
                noMatch = false;
                return;
            }
        }
        noMatch = true;
    }
};

namespace {

// The usual cases, a text that fits to a text field, a number to a number
// field of its own kind, are stored as they are: Muunna would give the same.
bool KelpaaSellaan(const Kentta& k, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        if (k.tyyppi == Kenttatyyppi::Muistio) return true;
        return k.tyyppi == Kenttatyyppi::Teksti &&
               (k.koko <= 0 || static_cast<const QString*>(v.constData())->size() <= k.koko);
    case QMetaType::Double: return k.tyyppi == Kenttatyyppi::Double;
    case QMetaType::Int: return k.tyyppi == Kenttatyyppi::Long;
    default: return false;
    }
}

QVariant Muunna(const Sarake& s, const QVariant& v)
{
    const Kentta& k = s.kentta;
    if (KelpaaSellaan(k, v)) return v;
    if (v.isNull()) return QVariant();
    auto tyyppivirhe = [&]() -> Virhe {
        return Virhe(virhe::TyyppimuunnosVirhe,
                     QStringLiteral("Arvo '%1' ei sovi kenttään %2.").arg(v.toString(), k.nimi));
    };
    auto luvuksi = [&]() -> double {
        if (dbapu::OnLuku(v)) return v.toDouble();
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok) throw tyyppivirhe();
        return d;
    };
    switch (k.tyyppi) {
    case Kenttatyyppi::Teksti:
    case Kenttatyyppi::Muistio: {
        QString t = v.toString();
        if (k.tyyppi == Kenttatyyppi::Teksti && k.koko > 0 && t.size() > k.koko)
            throw Virhe(virhe::KenttaLiianPieni,
                        QStringLiteral("Kenttä %1 on liian pieni: enintään %2 merkkiä, annettiin %3.")
                            .arg(k.nimi)
                            .arg(k.koko)
                            .arg(t.size()));
        return t;
    }
    case Kenttatyyppi::Double: return luvuksi();
    case Kenttatyyppi::Long:
    case Kenttatyyppi::Integer:
    case Kenttatyyppi::Byte: {
        const double d = std::nearbyint(luvuksi());  // halves to the even number, as the old engine
        double ala = std::numeric_limits<qint32>::min();
        double yla = std::numeric_limits<qint32>::max();
        if (k.tyyppi == Kenttatyyppi::Integer) { ala = -32768; yla = 32767; }
        if (k.tyyppi == Kenttatyyppi::Byte) { ala = 0; yla = 255; }
        if (!(d >= ala && d <= yla))
            throw Virhe(virhe::Ylivuoto, QStringLiteral("Arvo %1 ei mahdu kenttään %2.").arg(d).arg(k.nimi));
        return static_cast<int>(d);
    }
    case Kenttatyyppi::Boolean:
        if (v.typeId() == QMetaType::Bool) return v;
        if (dbapu::OnLuku(v)) return v.toDouble() != 0;
        {
            const QString t = v.toString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
            return luvuksi() != 0;
        }
    case Kenttatyyppi::Paivays: {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return v;
        const QString t = v.toString().trimmed();
        QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) throw tyyppivirhe();
        return d;
    }
    }
    return v;
}

}  // namespace

std::unique_ptr<Tietue> Tietue::Clone() const
{
    return std::make_unique<Tietue>(*t_->db, t_->lahde, t_->tyyppi, t_->arvot);
}

Tietue::Tietue(Tietokanta& db, const QString& lahde, TietueTyyppi tyyppi, const QVariantList& arvot)
    : t_(std::make_unique<Tila>())
{
    Tila& t = *t_;
    t.db = &db;
    t.yhteyskerta = db.Yhteyskerta();
    t.lahde = lahde;
    t.tyyppi = tyyppi;
    t.arvot = arvot;
    sqlite3* k = t.kahva();
    const bool vainLuku = sqlite3_db_readonly(k, "main") == 1;
    const QString s = lahde.trimmed();
    const bool kysely = s.size() > 6 && s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
                        !(s[6].isLetterOrNumber() || s[6] == QLatin1Char('_'));

    if (!kysely) {
        const QString taulu = db.TaulunNimi(s);
        if (taulu.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua ei löydy: ") + lahde);
        if (!arvot.isEmpty())
            throw Virhe(virhe::LiianVahanParametreja, QStringLiteral("Taululle ei anneta arvoja: ") + lahde);
        const bool jarjestetty = db.OnkoRivijarjestys(taulu);
        t.avainSarake = jarjestetty ? Lainaa(kRivijarjestys) : QStringLiteral("_rowid_");
        QStringList nimet;
        for (const Kentta& kentta : db.Kentat(taulu)) {
            t.sarakkeet.push_back({kentta, kentta.nimi, dbapu::MuunnosTyypille(kentta.tyyppi)});
            nimet << Lainaa(kentta.nimi);
        }
        const QString tq = Lainaa(taulu);
        const QString lista = nimet.join(QStringLiteral(", "));
        if (tyyppi == TietueTyyppi::Snapshot || vainLuku) {
            t.kopio = true;
            t.kopioKysely = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(lista, tq, t.avainSarake);
            for (int i = 0; i < static_cast<int>(t.sarakkeet.size()); ++i) t.kopioSarakkeet.push_back(i);
        } else {
            t.taulu = taulu;
            t.paivitettava = true;
            t.kokoTaulu = true;
            t.avainKysely = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(t.avainSarake, tq);
            t.alueHaku = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= ?1 AND %1 <= ?2 ORDER BY %1")
                             .arg(t.avainSarake, lista, tq);
        }
    } else {
        const KyselynMuoto muoto = TutkiKysely(s);
        Lause l(k, s);
        const int n = l.Sarakkeita();
        QString yhteinenTaulu;
        bool yhdesta = muoto.yksiTaulu && tyyppi != TietueTyyppi::Snapshot && !vainLuku && n > 0;
        const QString muodonTaulu = !muoto.yksiTaulu     ? QString()
                                    : muoto.valiaikainen ? ValiaikainenTaulu(k, muoto.taulu)
                                                         : db.TaulunNimi(muoto.taulu);
        const char* muodonKanta = muoto.valiaikainen ? "temp" : "main";
        if (muodonTaulu.isEmpty()) yhdesta = false;
        QStringList lahdeSarakkeet;
        QHash<QString, QString> laskurit;  // table -> its counter field ("" none)
        for (int i = 0; i < n; ++i) {
            const char* alkupera = sqlite3_column_origin_name(l.s(), i);
            const char* tauluNimi = sqlite3_column_table_name(l.s(), i);
            const char* kanta = sqlite3_column_database_name(l.s(), i);
            const char* tyyppiNimi = sqlite3_column_decltype(l.s(), i);
            const QString alku = QString::fromUtf8(alkupera ? alkupera : "");
            const QByteArray tyyppiTeksti(tyyppiNimi ? tyyppiNimi : "");
            if (alku.compare(kRivijarjestys, Qt::CaseInsensitive) == 0 && tyyppiTeksti.trimmed().toUpper() == "INTEGER")
                continue;  // the hidden order column
            Sarake sarake;
            sarake.kentta.nimi = QString::fromUtf8(sqlite3_column_name(l.s(), i));
            if (!dbapu::TulkitseTyyppi(tyyppiTeksti, sarake.kentta.tyyppi, sarake.kentta.koko)) {
                sarake.kentta.tyyppi = Kenttatyyppi::Teksti;
                sarake.kentta.koko = 0;
            }
            sarake.muunnos = dbapu::MuunnosTyypille(sarake.kentta.tyyppi);
            sarake.lahdeNimi = alku;
            if (alkupera && tauluNimi && kanta && qstrcmp(kanta, "main") == 0 && sarake.kentta.tyyppi == Kenttatyyppi::Long) {
                // A counter stays a counter in a query over its table.
                const QString tn = QString::fromUtf8(tauluNimi);
                auto it = laskurit.find(tn);
                if (it == laskurit.end()) {
                    QString nimi;
                    for (const Kentta& kk : db.Kentat(tn))
                        if (kk.laskuri) nimi = kk.nimi;
                    it = laskurit.insert(tn, nimi);
                }
                sarake.kentta.laskuri = !it->isEmpty() && it->compare(alku, Qt::CaseInsensitive) == 0;
            }
            if (!alkupera || !tauluNimi || !kanta || qstrcmp(kanta, muodonKanta) != 0 ||
                QString::fromUtf8(tauluNimi).compare(muodonTaulu, Qt::CaseInsensitive) != 0)
                yhdesta = false;
            t.sarakkeet.push_back(sarake);
            t.kopioSarakkeet.push_back(i);
            lahdeSarakkeet << Lainaa(alku);
        }
        l = Lause();
        if (yhdesta) {
            yhteinenTaulu = muodonTaulu;
            const bool jarjestetty = !muoto.valiaikainen && db.OnkoRivijarjestys(yhteinenTaulu);
            t.avainSarake = jarjestetty ? Lainaa(kRivijarjestys) : QStringLiteral("_rowid_");
            const QString tarkenne = muoto.alias.isEmpty() ? Lainaa(yhteinenTaulu) : Lainaa(muoto.alias);
            t.avainKysely = s.left(muoto.valinnanAlku) + QLatin1Char(' ') + tarkenne + QLatin1Char('.') +
                            t.avainSarake + QStringLiteral(", ") + s.mid(muoto.valinnanAlku);
            try {
                Lause koe(k, t.avainKysely);
            } catch (const Virhe&) {
                yhdesta = false;
            }
        }
        if (yhdesta) {
            t.taulu = yhteinenTaulu;
            t.paivitettava = true;
            QStringList paikat;
            for (int i = 1; i <= kListaLohko; ++i) paikat << QStringLiteral("?%1").arg(i);
            t.listaHaku = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                              .arg(t.avainSarake, lahdeSarakkeet.join(QStringLiteral(", ")), Lainaa(t.taulu),
                                   paikat.join(QStringLiteral(", ")));
            t.alueHaku = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= ?1 AND %1 <= ?2 ORDER BY %1")
                             .arg(t.avainSarake, lahdeSarakkeet.join(QStringLiteral(", ")), Lainaa(t.taulu));
        } else {
            t.kopio = true;
            t.kopioKysely = s;
        }
    }
    {
        Lause koodaus(k, QStringLiteral("PRAGMA encoding"));
        t.utf8 = koodaus.Askel() && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(koodaus.s(), 0)), "UTF-8") == 0;
    }
    t.Lataa();
    if (t.kopio) {
        // Columns without a declared type (expressions) take the type of their first value.
        for (int c = 0; c < t.sarakkeita(); ++c) {
            Sarake& sa = t.sarakkeet[c];
            if (sa.kentta.tyyppi != Kenttatyyppi::Teksti || sa.kentta.koko != 0) continue;
            for (qint64 r = 0; r < t.riveja(); ++r) {
                const QVariant& v = t.kopioArvot[r * t.sarakkeita() + c];
                if (v.isNull()) continue;
                if (v.typeId() == QMetaType::Double) sa.kentta.tyyppi = Kenttatyyppi::Double;
                else if (dbapu::OnLuku(v)) sa.kentta.tyyppi = Kenttatyyppi::Long;
                break;
            }
        }
    }
    t.pos = t.riveja() > 0 ? 0 : -1;
}

Tietue::~Tietue() = default;

Tietokanta& Tietue::tietokanta() const { return *t_->db; }
QString Tietue::Lahde() const { return t_->lahde; }
QString Tietue::Taulu() const { return t_->paivitettava ? t_->taulu : QString(); }

bool Tietue::Paivitettava() const
{
    return t_->paivitettava && t_->db->kahva() && sqlite3_db_readonly(t_->db->kahva(), "main") != 1;
}

// --- navigation ---------------------------------------------------------------------

bool Tietue::Eof() const
{
    return t_->riveja() == 0 || t_->pos >= t_->riveja();
}

bool Tietue::Bof() const
{
    return t_->riveja() == 0 || t_->pos < 0;
}

void Tietue::MoveFirst()
{
    if (t_->riveja() == 0) EiNykyista();
    t_->LopetaMuokkaus();
    t_->pos = 0;
    t_->poistettu = false;
}

void Tietue::MoveLast()
{
    if (t_->riveja() == 0) EiNykyista();
    t_->LopetaMuokkaus();
    t_->pos = t_->riveja() - 1;
    t_->poistettu = false;
}

void Tietue::MoveNext()
{
    Tila& t = *t_;
    const qint64 n = t.riveja();
    // After Delete the move is allowed even when no row is left: it ends at EOF.
    if (!t.poistettu && (n == 0 || t.pos >= n)) EiNykyista();
    t.LopetaMuokkaus();
    if (t.poistettu) t.poistettu = false;  // the next row already stands where the deleted one stood
    else ++t.pos;
    if (t.pos < 0) t.pos = 0;
    if (t.pos > n) t.pos = n;
}

void Tietue::MovePrevious()
{
    Tila& t = *t_;
    if (!t.poistettu && (t.riveja() == 0 || t.pos < 0)) EiNykyista();
    t.LopetaMuokkaus();
    t.poistettu = false;
    --t.pos;
    if (t.pos < -1) t.pos = -1;
}

void Tietue::Move(qint64 n)
{
    Tila& t = *t_;
    if (!t.nykyinen() && !t.poistettu) EiNykyista();
    t.LopetaMuokkaus();
    qint64 kohde = t.pos + n;
    if (t.poistettu && n > 0) --kohde;
    t.poistettu = false;
    const qint64 rivit = t.riveja();
    if (kohde < 0) kohde = -1;
    if (kohde > rivit) kohde = rivit;
    t.pos = kohde;
}

qint64 Tietue::RecordCount() const
{
    return t_->riveja();
}

qint64 Tietue::AbsolutePosition() const
{
    return t_->nykyinen() ? t_->pos : -1;
}

void Tietue::SetAbsolutePosition(qint64 paikka)
{
    if (paikka < 0 || paikka >= t_->riveja())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Rivin paikka %1 ei ole tietuejoukossa.").arg(paikka));
    t_->LopetaMuokkaus();
    t_->pos = paikka;
    t_->poistettu = false;
}

Kirjanmerkki Tietue::Bookmark() const
{
    if (!t_->nykyinen()) EiNykyista();
    return t_->kopio ? t_->pos : t_->avaimet[t_->pos];
}

void Tietue::SetBookmark(Kirjanmerkki k)
{
    Tila& t = *t_;
    qint64 p = -1;
    if (t.kopio) p = (k >= 0 && k < t.riveja()) ? k : -1;
    else p = t.Paikka(k);
    if (p < 0) throw Virhe(virhe::TietuePoistettu, QStringLiteral("Kirjanmerkin rivi on poistettu."));
    t.LopetaMuokkaus();
    t.pos = p;
    t.poistettu = false;
}

void Tietue::Requery()
{
    Tila& t = *t_;
    std::optional<qint64> avain;
    if (!t.kopio && t.nykyinen()) avain = t.avaimet[t.pos];
    t.LopetaMuokkaus();
    t.poistettu = false;
    t.Lataa();
    qint64 p = avain ? t.Paikka(*avain) : -1;
    if (p < 0) p = t.riveja() > 0 ? 0 : -1;
    t.pos = p;
}

void Tietue::RivejaLisatty(qint64 riveja)
{
    Tila& t = *t_;
    if (!t.kokoTaulu || t.kopio) {
        Requery();
        return;
    }
    const qint64 n = t.riveja();
    if (riveja <= n) return;
    t.lohkoAlku = -1;
    t.paikatOk = false;
    const qint64 viimeinen = t.avaimet.empty() ? 0 : t.avaimet.back();
    // Ascending keys that start at 1 and end at their count are 1..n.
    bool jatkuvat = viimeinen == n && (t.avaimet.empty() || t.avaimet.front() == 1);
    if (jatkuvat) {
        Lause l(t.kahva(), QStringLiteral("SELECT max(%1) FROM %2").arg(t.avainSarake, Lainaa(t.taulu)));
        jatkuvat = l.Askel() && l.Int64(0) == riveja;
    }
    const bool lopussa = t.pos >= n;
    if (jatkuvat) {
        for (qint64 k = n + 1; k <= riveja; ++k) t.avaimet.push_back(k);
    } else {
        Lause l(t.kahva(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?1 ORDER BY %1").arg(t.avainSarake, Lainaa(t.taulu)));
        l.SidoInt(1, viimeinen);
        while (l.Askel()) t.avaimet.push_back(l.Int64(0));
    }
    if (lopussa) t.pos = t.riveja();
}

void Tietue::RiviKirjoitettu(Kirjanmerkki k)
{
    Tila& t = *t_;
    if (!t.kokoTaulu || t.kopio) {
        Requery();
        return;
    }
    t.lohkoAlku = -1;
    if (t.Paikka(k) >= 0) return;
    if (!t.avaimet.empty() && k < t.avaimet.back()) {
        Requery();
        return;
    }
    // Only a row that really is there is taken in.
    Lause l(t.kahva(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(Lainaa(t.taulu), t.avainSarake));
    l.SidoInt(1, k);
    if (!l.Askel()) return;
    const bool lopussa = t.pos >= t.riveja();
    t.avaimet.push_back(k);
    if (lopussa) t.pos = t.riveja();
    if (t.paikatOk) t.paikat.emplace(k, static_cast<qint64>(t.avaimet.size()) - 1);
}

// --- find -----------------------------------------------------------------------------

void Tietue::FindFirst(const QString& ehto)
{
    t_->Etsi(ehto, 0, 1);
}

void Tietue::FindLast(const QString& ehto)
{
    t_->Etsi(ehto, t_->riveja() - 1, -1);
}

void Tietue::FindNext(const QString& ehto)
{
    Tila& t = *t_;
    qint64 alku = t.pos + 1;
    if (t.poistettu) alku = t.pos;
    if (t.pos < 0) alku = 0;
    t.Etsi(ehto, alku, 1);
}

void Tietue::FindPrevious(const QString& ehto)
{
    Tila& t = *t_;
    qint64 alku = t.pos - 1;
    if (t.pos >= t.riveja()) alku = t.riveja() - 1;
    t.Etsi(ehto, alku, -1);
}

bool Tietue::NoMatch() const
{
    return t_->noMatch;
}

// --- fields ------------------------------------------------------------------------------

int Tietue::KenttienMaara() const
{
    return t_->sarakkeita();
}

QString Tietue::KentanNimi(int i) const
{
    return KentanTiedot(i).nimi;
}

Kentta Tietue::KentanTiedot(int i) const
{
    if (i < 0 || i >= t_->sarakkeita())
        throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää %1 ei ole.").arg(i));
    return t_->sarakkeet[i].kentta;
}

int Tietue::KentanIndeksi(const QString& nimi) const
{
    return t_->Indeksi(nimi);
}

QVariant Tietue::Arvo(int i) const
{
    // A walk reads every field of every row: the current row of the block at
    // hand is served without the checks of the general path.
    if (const Tila::Solu* s = t_->NykyinenSolu(i)) return t_->Solusta(*s);
    return t_->ArvoKohdassa(i);
}

QVariant Tietue::Arvo(const QString& nimi) const
{
    return t_->ArvoKohdassa(t_->IndeksiTaiVirhe(nimi));
}

void Tietue::AsetaArvo(int i, const QVariant& arvo)
{
    Tila& t = *t_;
    if (t.tila == MuokkausTila::Ei)
        throw Virhe(virhe::EiMuokkaustilaa, QStringLiteral("Kenttää ei voi asettaa ilman AddNew- tai Edit-kutsua."));
    if (i < 0 || i >= t.sarakkeita())
        throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää %1 ei ole.").arg(i));
    if (KelpaaSellaan(t.sarakkeet[i].kentta, arvo)) t.puskuri[i] = arvo;
    else t.puskuri[i] = Muunna(t.sarakkeet[i], arvo);
    t.muutettu[i] = 1;
}

void Tietue::AsetaArvo(const QString& nimi, const QVariant& arvo)
{
    AsetaArvo(t_->IndeksiTaiVirhe(nimi), arvo);
}

// --- editing -----------------------------------------------------------------------------

void Tietue::AddNew()
{
    Tila& t = *t_;
    t.VaadiPaivitettava();
    t.tila = MuokkausTila::Lisataan;
    t.puskuri.assign(t.sarakkeita(), QVariant());
    t.muutettu.assign(t.sarakkeita(), 0);
}

void Tietue::Edit()
{
    Tila& t = *t_;
    t.VaadiPaivitettava();
    if (!t.nykyinen()) EiNykyista();
    if (!t.Rivi(t.pos)) throw Virhe(virhe::TietuePoistettu, QStringLiteral("Rivi on poistettu."));
    t.puskuri.clear();
    for (int c = 0; c < t.sarakkeita(); ++c) t.puskuri.push_back(t.Kentta(t.pos, c));
    t.muutettu.assign(t.sarakkeita(), 0);
    t.muokattava = t.avaimet[t.pos];
    t.tila = MuokkausTila::Muokataan;
}

void Tietue::Update()
{
    Tila& t = *t_;
    if (t.tila == MuokkausTila::Ei)
        throw Virhe(virhe::EiMuokkaustilaa, QStringLiteral("Update ilman AddNew- tai Edit-kutsua."));
    t.VaadiPaivitettava();
    dbapu::PuhdistaVektorit();
    // A row written on its own on the window thread commits as a
    // transaction's rows do, waiting for readers with the wait window up.
    std::optional<Tietokanta::YksittainenKirjoitus> oma;
    if (t.db->YksittainenKirjoitusOdottaen(QStringLiteral("UPDATE"))) oma.emplace(*t.db);
    // A write outside a transaction goes into the file now at the path.
    t.db->SeuraaKorvattua();
    t.SeuraaYhteytta();
    sqlite3* k = t.kahva();
    const int nc = t.sarakkeita();
    const bool jarjestetty = t.avainSarake != QLatin1String("_rowid_");
    // Runs a cached statement; it is reset whatever happens, and a row
    // written on its own is committed at once.
    auto aja = [&oma](Lause& l) {
        try {
            while (l.Askel()) {
            }
        } catch (...) {
            l.Nollaa();
            throw;
        }
        l.Nollaa();
        if (oma) {
            oma->Vahvista();
            oma.reset();
        }
    };
    if (t.tila == MuokkausTila::Lisataan) {
        if (!t.lisays.OnValmis()) {
            QStringList nimet;
            QStringList paikat;
            for (int i = 0; i < nc; ++i) {
                nimet << Lainaa(t.sarakkeet[i].lahdeNimi);
                paikat << QStringLiteral("?");
            }
            if (jarjestetty) {
                // Without a key known to be the largest, the statement takes the
                // next one itself, so an append of another program between
                // reading the largest key and inserting cannot collide.
                nimet << t.avainSarake;
                paikat << QStringLiteral("IFNULL(?, (SELECT IFNULL(max(%1), 0) FROM %2) + %3)")
                              .arg(t.avainSarake, Lainaa(t.taulu))
                              .arg(dbapu::kAvainVali);
            }
            t.lisays = Lause(k,
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(Lainaa(t.taulu), nimet.join(QStringLiteral(", ")), paikat.join(QStringLiteral(", "))),
                             true);
        }
        if (jarjestetty) {
            if (t.suurinTiedossa && !sqlite3_get_autocommit(k) && t.db->Muutoslaskuri() == t.suurinLaskuri &&
                t.db->Tapahtumia() == t.suurinTapahtumat)
                t.lisays.SidoInt(nc + 1, t.suurin + dbapu::kAvainVali);
            else
                t.lisays.SidoNull(nc + 1);
        }
        t.SidoPuskuri(t.lisays, 0, [](int) { return true; });
        aja(t.lisays);
        const qint64 avain = sqlite3_last_insert_rowid(k);
        if (jarjestetty) {
            t.suurin = avain;
            t.suurinTiedossa = !sqlite3_get_autocommit(k);
            t.suurinLaskuri = t.db->Muutoslaskuri();
            t.suurinTapahtumat = t.db->Tapahtumia();
        }
        if (!t.avaimet.empty() && avain <= t.avaimet.back()) t.nousevat = false;
        t.avaimet.push_back(avain);
        if (t.paikatOk) t.paikat.emplace(avain, static_cast<qint64>(t.avaimet.size()) - 1);
        t.lohkoAlku = -1;
        t.viimeksi = avain;
    } else {
        QByteArray muutetut(t.muutettu.data(), static_cast<qsizetype>(t.muutettu.size()));
        if (muutetut.contains('\1')) {
            auto it = t.muokkaukset.find(muutetut);
            if (it == t.muokkaukset.end()) {
                QStringList asetukset;
                for (int i = 0; i < nc; ++i)
                    if (t.muutettu[i]) asetukset << Lainaa(t.sarakkeet[i].lahdeNimi) + QStringLiteral(" = ?");
                if (t.muokkaukset.size() >= 16) t.muokkaukset.clear();
                it = t.muokkaukset.emplace(muutetut, Lause(k,
                                                           QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                                               .arg(Lainaa(t.taulu), asetukset.join(QStringLiteral(", ")),
                                                                    t.avainSarake),
                                                           true))
                         .first;
            }
            Lause& l = it->second;
            const int p = t.SidoPuskuri(l, 0, [&t](int i) { return t.muutettu[i] != 0; });
            l.SidoInt(p + 1, t.muokattava);
            aja(l);
            // The row was deleted after Edit (by a statement or another
            // program): nothing was written, and the edit stays open so the
            // caller can cancel it.
            if (sqlite3_changes(k) == 0)
                throw Virhe(virhe::TietuePoistettu, QStringLiteral("Muokattava rivi on poistettu."));
        }
        t.viimeksi = t.muokattava;
    }
    t.onViimeksi = true;
    t.LopetaMuokkaus();
}

void Tietue::CancelUpdate()
{
    if (t_->tila == MuokkausTila::Ei)
        throw Virhe(virhe::EiMuokkaustilaa, QStringLiteral("CancelUpdate ilman AddNew- tai Edit-kutsua."));
    t_->LopetaMuokkaus();
}

void Tietue::Delete()
{
    Tila& t = *t_;
    t.VaadiPaivitettava();
    if (!t.nykyinen()) EiNykyista();
    t.LopetaMuokkaus();
    const qint64 avain = t.avaimet[t.pos];
    t.db->Suorita(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Lainaa(t.taulu), t.avainSarake), {avain});
    t.avaimet.erase(size_t(t.pos));
    t.Unohda();
    t.poistettu = true;
}

MuokkausTila Tietue::EditMode() const
{
    return t_->tila;
}

Kirjanmerkki Tietue::LastModified() const
{
    if (!t_->onViimeksi) EiNykyista();
    return t_->viimeksi;
}
