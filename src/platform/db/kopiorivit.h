#pragma once
// Rows copied out of a statement, for the walks that keep rows past the
// step that read them (Lukija's read-ahead, the walk in slices): each
// value's kind, a number's integer and real forms and the bytes of a text or
// a blob, and the caller's side that reads a copied value as the engine
// reads the same value in place (the same kinds, texts, numbers and
// conversions). Used inside platform/db only.
#include "platform/db/lause.h"
#include "platform/db/lukija.h"
#include "platform/db/virhe.h"
#include "platform/system/luovutus.h"

#include <sqlite3.h>

#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbapu {

// One copied value. Kept small (24 bytes): every cell of a batch read ahead
// passes from the helper's core to the caller's. A number keeps its integer
// form where a text keeps the place of its bytes.
struct Solu {
    union {
        qint64 kokonais = 0;  // an integer or a real
        size_t alku;          // a text or a blob
    };
    double luku = 0;
    quint32 pituus = 0;
    int tyyppi = SQLITE_NULL;
};
static_assert(sizeof(Solu) == 24);

// Rows of copied values, a fixed count of cells each, the bytes of their
// texts after one another.
struct Solurivit {
    std::vector<Solu> solut;
    std::string tavut;
    int riveja = 0;
};

// The kind of an engine's value type.
inline Lukija::Laji Lajiksi(int tyyppi)
{
    switch (tyyppi) {
    case SQLITE_NULL: return Lukija::Laji::Null;
    case SQLITE_INTEGER: return Lukija::Laji::Kokonaisluku;
    case SQLITE_FLOAT: return Lukija::Laji::Reaaliluku;
    case SQLITE_TEXT: return Lukija::Laji::Teksti;
    default: return Lukija::Laji::Tavut;
    }
}

// Copies the `n` values of the row `s` stands on into `a`, their bytes
// appended to `tavut`.
inline void KopioiSolut(sqlite3_stmt* s, int n, Solu* a, std::string& tavut)
{
    for (int i = 0; i < n; ++i) {
        // The cell is taken once and read through its value: each column
        // call enters and leaves the connection, the value calls do not.
        sqlite3_value* v = sqlite3_column_value(s, i);
        Solu& c = a[i];
        c.tyyppi = sqlite3_value_type(v);
        if (c.tyyppi == SQLITE_INTEGER) {
            c.kokonais = sqlite3_value_int64(v);
        } else if (c.tyyppi == SQLITE_FLOAT) {
            c.luku = sqlite3_value_double(v);
            c.kokonais = sqlite3_value_int64(v);
        } else if (c.tyyppi == SQLITE_TEXT || c.tyyppi == SQLITE_BLOB) {
            const void* p = c.tyyppi == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                    : sqlite3_value_blob(v);
            c.pituus = quint32(sqlite3_value_bytes(v));
            c.alku = tavut.size();
            if (p) tavut.append(static_cast<const char*>(p), c.pituus);
            else c.pituus = 0;
        }
    }
}

// The caller's side of a walk over copied rows: a source hands over its rows
// a batch at a time (seuraavaEra), and the current row's values read as the
// engine reads them in place. A row has `leveys` cells, of which the first
// `sarakkeita` are the walk's columns (the rest are the source's own).
class Kopiorivit {
public:
    Kopiorivit(int sarakkeita, int leveys);
    virtual ~Kopiorivit();
    Kopiorivit(const Kopiorivit&) = delete;
    Kopiorivit& operator=(const Kopiorivit&) = delete;

    // Moves to the next row; false after the last.
    bool Seuraava()
    {
        for (std::string& t : muunnetut_) t.clear();
        if (nyt_ && rivi_ + 1 < nyt_->riveja) {
            ++rivi_;
            return true;
        }
        rivi_ = -1;
        if (!seuraavaEra()) return false;
        rivi_ = 0;
        return true;
    }

    int Sarakkeita() const { return n_; }
    const Solu& Arvo(int i) const
    {
        if (!nyt_ || rivi_ < 0 || i < 0 || i >= n_)
            throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Ei nykyistä tietuetta."));
        return nyt_->solut[size_t(rivi_) * size_t(leveys_) + size_t(i)];
    }
    int Tyyppi(int i) const { return Arvo(i).tyyppi; }

    // The value's text as the engine gives it: a text's or a blob's bytes,
    // an integer's decimal figure, a real in the engine's "%!.15g" form;
    // valid until the next Seuraava.
    std::string_view Utf8(int i)
    {
        Solu& a = const_cast<Solu&>(Arvo(i));
        switch (a.tyyppi) {
        case SQLITE_NULL: return {};
        case SQLITE_BLOB:
            // The engine turns a blob read as text into a text.
            a.tyyppi = SQLITE_TEXT;
            [[fallthrough]];
        case SQLITE_TEXT: return tavut(a);
        default: break;
        }
        std::string& t = muunnetut_[size_t(i)];
        if (t.empty()) lukuTekstiksi(a, t);
        return t;
    }
    double Luku(int i)
    {
        const Solu& a = Arvo(i);
        if (a.tyyppi == SQLITE_FLOAT) return a.luku;
        if (a.tyyppi == SQLITE_INTEGER) return double(a.kokonais);
        if (a.tyyppi == SQLITE_NULL) return 0;
        return tekstiLuvuksi(a);
    }
    qint64 Kokonaisluku(int i)
    {
        const Solu& a = Arvo(i);
        if (a.tyyppi == SQLITE_INTEGER || a.tyyppi == SQLITE_FLOAT) return a.kokonais;
        if (a.tyyppi == SQLITE_NULL) return 0;
        return tekstiKokonaisluvuksi(a);
    }
    // The value as the row of values gives it (as dbapu::LueArvo gives a
    // value read in place).
    QVariant Arvona(int i) const;

protected:
    // Puts the next batch with rows in nyt_ (the one before may be taken
    // from it); false after the last.
    virtual bool seuraavaEra() = 0;

    std::unique_ptr<Solurivit> nyt_;

private:
    std::string_view tavut(const Solu& a) const { return std::string_view(nyt_->tavut.data() + a.alku, a.pituus); }
    static void lukuTekstiksi(const Solu& a, std::string& t);
    // A text's or a blob's value as a number, converted as the engine
    // converts a stored value.
    double tekstiLuvuksi(const Solu& a);
    qint64 tekstiKokonaisluvuksi(const Solu& a);
    sqlite3_stmt* muunnos(const Solu& a);

    const int n_;
    const int leveys_;
    int rivi_ = -1;
    std::vector<std::string> muunnetut_;  // texts made for the current row's numbers
    sqlite3* muisti_ = nullptr;           // the private connection of the conversions
    sqlite3_stmt* muunnos_ = nullptr;
};

// Hands the batch walked (`nyt`, if any) back to the helper that reads
// ahead and takes its next one into `nyt`; false after the last. The
// connection's hold (`varaus`) ends with the walk: at its last batch or at
// the helper's failure, which is thrown on.
bool SeuraavaEra(Tuotanto<std::unique_ptr<Solurivit>>& tuotanto, std::unique_ptr<Solurivit>& nyt,
                 std::optional<EsilukuVaraus>& varaus);

}  // namespace dbapu
