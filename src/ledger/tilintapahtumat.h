#pragma once
// The rows of the open journal that post to one account, in journal order,
// with the account's cumulative balance after each row (debit raises it,
// credit lowers it, a row on both sides leaves it), and the caption totals.
// All in cents.
#include "journal/pvkrivi.h"
#include "platform/db/tietokanta.h"
#include "platform/system/muisti.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QString>
#include <memory>
#include <vector>

class Kirjanpitoistunto;
class Lukija;

struct TilinTapahtuma {
    qint64 avain = 0; // the journal row's key (its order value)
    PvkRivi rivi;
    qint64 kumSaldo = 0;
};

// The rows in journal order, packed: each row's fields one after another in
// one buffer, a byte of kind and then the value (a number in 8 bytes, a text
// as its length and UTF-8 bytes), so that an account on every voucher of a
// journal of a million rows takes some tens of megabytes, not a QVariant per
// field. A row is made whole only when it is asked for, with the values as
// the engine gave them.
class TilinTapahtumaRivit {
public:
    TilinTapahtumaRivit();
    size_t size() const { return paikat_.size(); }
    bool empty() const { return paikat_.empty(); }
    TilinTapahtuma operator[](size_t i) const;
    // One field of row `i`.
    QVariant Arvo(size_t i, int kentta) const;
    qint64 Avain(size_t i) const { return paikat_[i].avain; }
    qint64 KumSaldo(size_t i) const { return paikat_[i].kumSaldo; }
    // Appends the row the reader stands on: its fields 0 to 10 in the
    // reader's columns from `eka` on.
    void Lisaa(qint64 avain, const Lukija& l, int eka, qint64 kumSaldo);

    // The rows one by one, each made whole as it is reached.
    class const_iterator {
    public:
        using value_type = TilinTapahtuma;
        const_iterator(const TilinTapahtumaRivit* r, size_t i) : r_(r), i_(i) {}
        TilinTapahtuma operator*() const { return (*r_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const TilinTapahtumaRivit* r_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Paikka {
        qint64 avain, kumSaldo;
        size_t alku;  // the row's first byte in tavut_
    };
    std::vector<Paikka> paikat_;
    SuuriPuskuri tavut_;
};

struct TilinTapahtumat {
    QString tili;
    qint64 alkusaldo = 0; // before the open journal's month
    TilinTapahtumaRivit rivit;
    qint64 debet = 0, kredit = 0, kaikki = 0;
};

// One statement over the open journal with the account bound.
TilinTapahtumat LueTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili);

// "Tilin 1910 tapahtumat - 3 riviä / Debet  55,00 EUR  /  Kredit ..."; only
// the first part without rows. The currency word is the period's: "mk" in a
// period kept in marks, else "EUR".
QString TilinTapahtumienOtsikko(const TilinTapahtumat& t);

// The rows as the account-transaction file: an SQLite database with the
// table `Tapahtumat` holding the journal's fields in their order and types
// (TapahtumatiedostonKentat, read on the session's thread), each row's order
// key, and "Kum saldo" as the window shows it. The file is built in memory
// on a connection of its own and copied under a temporary name beside
// `polku`, then renamed over it, so the old file stays whole until the new
// one is.
std::vector<Kentta> TapahtumatiedostonKentat(Kirjanpitoistunto& istunto);
void KirjoitaTapahtumatiedosto(const std::vector<Kentta>& kentat, const TilinTapahtumat& t, const QString& polku);
// The window's way: the file is written beside the window from the rows it
// shows (which the writer keeps while it runs), so a large account opens at
// once; a write still running from an earlier opening is waited for first,
// and a failure is reported on the GUI thread.
void KirjoitaTapahtumatiedostoTaustalla(Kirjanpitoistunto& istunto, std::shared_ptr<const TilinTapahtumat> t,
                                        const QString& polku);
// Waits until a write started above has ended.
void OdotaTapahtumatiedostoa();

// The window's file of rows, "~tapahtu-<tail>.tmp" in the company folder:
// it holds the company's rows, so it lies with the company's files, never in
// a temporary folder shared by the machine's users. It is this running
// copy's own temporary from the moment it exists, so two copies of the
// program (two workstations of one company) each have their own and no
// clean-up removes another's; one a killed run left behind goes with the
// next opening. It is removed when the object goes, after a write still
// running into it has ended. Throws Virhe when it cannot be made.
class Tapahtumatiedosto {
public:
    explicit Tapahtumatiedosto(const QString& yrityskansio);
    ~Tapahtumatiedosto();
    Tapahtumatiedosto(const Tapahtumatiedosto&) = delete;
    Tapahtumatiedosto& operator=(const Tapahtumatiedosto&) = delete;
    const QString& Polku() const { return tiedosto_.Polku(); }

private:
    OmaValiaikainen tiedosto_;
};
