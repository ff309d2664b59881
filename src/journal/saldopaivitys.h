#pragma once
// Recomputing the chart's month balance columns from the journal rows, after
// changes that bypass the row commit (imports, merges, pasted or deleted
// rows, entry macros, VAT postings) and before reports that read them.
//
// Every caller gives a reason; the company's automatic update settings
// ("saldpaiv.oma", window frmMaaritaSaldonpaivitys) may veto the reasons of
// automatic runs. Rows are walked in stored order and each addition is brought
// to cents at once, so two rows of 0,004 give 0,00. Each recompute writes in
// one transaction; the month run writes only the accounts whose values changed,
// and takes no transaction when none did. A recompute writes what the rows
// give as they stand when it writes, so it never undoes a save another
// workstation made meanwhile: the rows and the columns are read in one read
// of the file, and a write that finds the file changed since reads them again
// inside the write (one routine keeps this rule for every recompute). A run
// for printing ("tulostetaan") reads no rows when the session's last run of
// the same month found every column right and nothing has been written to the
// file since (by anyone): it reports the missing accounts that run found.
#include "platform/db/tiedostoversio.h"
#include "platform/system/edistys.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// The seven switches of the automatic balance update, in the window's order.
struct Saldonpaivitysasetukset {
    bool tamaAvaaminen = true;     // chkTamaAvaaminen
    bool tamaMuokkaaminen = true;  // chkTamaMuokkaaminen
    bool tamaAlv = true;           // chkTamaAlv
    bool tamaTulostus = true;      // chkTamaTulostus
    bool korjaus = true;           // chkKorjaus
    bool kaikkiAukiKiinni = true;  // chkKaikkiAukiKiinni
    bool kaikkiTulostus = true;    // chkKaikkiTulostus
};
// "saldpaiv.oma" of the company folder; every switch on when the file is missing.
QString SaldonpaivitysTiedosto();
Saldonpaivitysasetukset LueSaldonpaivitysasetukset();
void TallennaSaldonpaivitysasetukset(const Saldonpaivitysasetukset& a);
// May an automatic recompute for `syy` run (month run, or the whole period)?
bool SaldonpaivitysSallittu(const QString& syy, bool kokoKausi);

// Recomputes the open journal's pair; `i` of `n` places the run in a series
// for the progress fill. Reports accounts the chart lacks.
void PaivitaTamanKuunSaldot(Kirjanpitoistunto& istunto, const QString& syy, int i = 1, int n = 1);
void PaivitaTamanKuunSaldot(const QString& syy, int i = 1, int n = 1);
// Recomputes every journal's pair and brings the opening balances to cents.
// `hiljaa` given ("ei palauteta"): no window is touched.
void PaivitaKaikkiSaldot(Kirjanpitoistunto& istunto, const QString& syy,
                         const std::optional<QString>& hiljaa = std::nullopt);
void PaivitaKaikkiSaldot(const QString& syy, const std::optional<QString>& hiljaa = std::nullopt);
// The whole period's recompute of the period file `polku` (through the open
// session when it is that file), for leaving or entering a period: only the
// columns that differ from what the rows give are written, in one
// transaction. A file whose every column a whole-period run found right, and
// which no commit has reached since (by anyone) but those that kept the
// columns so, is not read again, unless the user asked for the run
// ("käsketään valikosta"): the mark saying so is kept in the file itself, so
// it holds after a start of the program and for every workstation.
// `edistys` hears the rows read; a stop ends the run with nothing written
// and returns false. Throws Virhe.
bool PaivitaKaikkiSaldotTiedostossa(const QString& polku, const QString& syy, const AjonEdistys& edistys = {});

namespace saldopaivitys {

// A row write of this session that moves the open month's columns by the
// rows' differences inside its own transaction (the row commit: a keyed,
// changed, appended or deleted row). The session's outermost transaction
// of such a write (IstunnonTapahtuma::Rivikirjoitus) makes it before it
// begins, tells it of each account side the chart lacked
// (Kirjanpitoistunto::SaldoltaPuuttuiTili), and tells it `Valmis` right
// after the commit, before anything is announced. When a run had found every column right with the file as
// it stood before the write, and the write's one commit is all that reached
// the file since (by this connection or any other), the columns are still
// what the rows give: the marks of those runs move to the file as it stands,
// so the next printout or leaving the period reads no rows. Anything else
// (an outer transaction, a missing account, another commit between, a run
// inside the write) leaves the marks behind, and the next run reads the rows.
// The mark kept in the period file moves the same way, inside the write's
// own transaction: when it held as the write began, no commit has reached
// the file since, and no side named an account the chart lacks, the
// transaction's last step before its commit (`EnnenVahvistusta`) writes it
// anew for the file as that commit leaves it.
class OmaKirjoitus {
public:
    explicit OmaKirjoitus(Kirjanpitoistunto& istunto);
    void Puuttui() { puuttui_ = true; }
    void EnnenVahvistusta();
    void Valmis();

private:
    Kirjanpitoistunto& istunto_;
    bool kuukausi_ = false, kaikki_ = false, puuttui_ = false, merkki_ = false;
    Tiedostoleima leima_;
    Tiedostotila tila_;
    std::string avain_;
};

struct PuuttuvaTili {
    QString tili;
    QString selite;  // Selite1 of the first row that named it
};

// The month's totals of each account its rows name, in the order the
// accounts first appear, with the explanation of that first row. Each
// addition is brought to cents at once.
struct Kuukaudensummat {
    struct Tili {
        double debet = 0, kredit = 0;
        size_t jarjestys = 0;
        QString selite;
        bool kartassa = false;
    };
    struct TekstiHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Tili, TekstiHash, std::equal_to<>> tilit;

    template <class Selite>
    Tili& tili(std::string_view nimi, Selite&& selite)
    {
        auto it = tilit.find(nimi);
        if (it == tilit.end()) {
            it = tilit.emplace(std::string(nimi), Tili{}).first;
            it->second.jarjestys = tilit.size() - 1;
            it->second.selite = selite();
        }
        return it->second;
    }
    // A row as stored: its sides' texts (trimmed here; empty, "****" and
    // "????" name no account), its amount, and its explanation read only
    // when the row is the first to name an account.
    void Lisaa(std::string_view debet, std::string_view kredit, double summa, const std::function<QString()>& selite);
    // The rows summed in `jalkeen`, which follow these.
    void Liita(const Kuukaudensummat& jalkeen);

private:
    std::string v1_, v2_;
};
// Rows appended after the row `jalkeen` (by order key), summed as they were
// written and not changed since: the month run reads the journal only up to
// that row and takes the rest from here.
struct Loppurivit {
    qint64 jalkeen = -1;
    Kuukaudensummat summat;
};
// The month run inside the caller's transaction; throws Virhe. `paikka`
// follows the steps for the failure report. Returns the missing accounts.
std::vector<PuuttuvaTili> LaskeKuukausi(Kirjanpitoistunto& istunto, const QString& syy, int i = 1, int n = 1,
                                        QString* paikka = nullptr, const Loppurivit* loppu = nullptr);
// The whole-period run on any connection, inside the caller's transaction.
void LaskeKaikki(Tietokanta& db);
// What LaskeKaikki would write, read without writing: the UPDATE of one chart
// row and the values of each row whose opening, rounded to cents, or any
// month pair differs from what the rows give (Null differs). `edistys` hears
// the rows read; a stop throws virhe::Keskeytetty.
struct KaikkiMuutokset {
    QString sql;
    std::vector<QVariantList> rivit;
};
KaikkiMuutokset LaskeKaikkiMuutokset(Tietokanta& db, const AjonEdistys& edistys = {});
// The points of a recompute where another workstation's save could come:
// between its two reads (the rows and the chart's columns) and between its
// reads and its write. A test hangs a step there; none is hung otherwise.
enum class Valikohta { LukujenValissa, EnnenKirjoitusta };
// Hangs `askel` (empty: none) and returns the one it replaces.
std::function<void(Valikohta)> AsetaValikohta(std::function<void(Valikohta)> askel);
// Forgets what this program's runs found in memory (the marks of every
// session and file), as a program just started knows nothing of them.
void UnohdaMuistetut();
// The missing-account report: fills gPuuttuvatTilit and gPuuttuvatTilitNimet
// and shows the message unless gPuuttuvatKerataan is "True".
void RaportoiPuuttuvat(const std::vector<PuuttuvaTili>& puuttuvat);
}  // namespace saldopaivitys
