#pragma once
// The month-end run: the month's printouts in a chosen order and number of
// copies as one print job, collated by copy, optionally behind a cover sheet.
// Before printing it may run the VAT postings' checks and the account check.
//
// The printouts belong to the layers above; each row of the table names the
// action its layer registers (toiminnot.h). A row whose action is not
// registered is not available: the window greys it and the run skips it, so
// it never prints a blank page or its title on the cover.
//
// The program-wide flags the run sets for the printouts (gEiTulostinKysymysta,
// gKuunvaihdeajo, gSaldoVahennysPois, gTpKaksiRinnan, the statement headings),
// the pointer and the main window's panels panlOhje and panlEdistys are put
// back on every way out, a failing printout included.
#include <QString>
#include <array>
#include <functional>

class Kirjanpitoistunto;

constexpr int kKvTulosteita = 12;
constexpr int kKvPerustietoja = 8;

struct KvTuloste {
    const char* ikkunassa;      // the row's label in the window
    const char* kansilehdella;  // the title on the cover sheet (before translation)
    const char* toiminto;       // the registered action that prints it
    bool runko;                 // needs the statement frame file
};
// The twelve printouts by index.
const std::array<KvTuloste, kKvTulosteita>& KvTulosteet();
// The printout can run now: its action (and for the comparison the period
// choice before it) is registered.
bool KvTulosteKaytettavissa(int i);

// The window's choices as texts, as keyed.
struct KuunvaihdeajonValinnat {
    std::array<QString, kKvTulosteita> jarjestys;  // textJarj: "1".."12"
    std::array<QString, kKvTulosteita> kappaleet;  // textKpl: empty or 0 = not printed
    QString tilirunko;                             // textTilirunko
    QString otsikko;                               // textOtsikko, the cover title
    QString sivunOtsikko, tslOtsikko, taseOtsikko; // the statements' headings
    QString pvSivunOtsikko;                        // the percentage comparison's page heading
    std::array<QString, 4> pvTslOtsikot;           // its income-statement column headings
    std::array<QString, 4> pvTaseOtsikot;          // its balance-sheet column headings
    QString edNegAlv;                              // the previous month's negative VAT, no minus sign
    std::array<QString, kKvPerustietoja + 1> tieto;          // company facts 1..8 (0 unused)
    std::array<bool, kKvPerustietoja + 1> tulostaTieto{};    // printed on the cover (0 unused)
    bool eiAlvLaskelmaaEnnenKansilehtea = false;
    bool tarkistaTilit = false;
    bool eiTositelajiPaivakirjaa = false;
};

// The labels of the company facts 1..8 ("Katuosoite" …), untranslated.
QString KvPerustiedonOtsikko(int i);
// "kuunvaih.oma" and "perus.oma" of the company folder.
QString KuunvaihdeajonAsetukset();
QString KvPerustiedosto();

// Copies of printout i as a whole number (0 when empty or not a number).
int KvKappaleet(const KuunvaihdeajonValinnat& v, int i);
// Copies that will really print: 0 for a printout that is not available.
int KvTulostettavatKappaleet(const KuunvaihdeajonValinnat& v, int i);

// The run. `tallenna` saves the window's state and hides it (step between
// the checks and the print job). False when it stopped before printing:
// the frame file missing (message shown) or the printer choice cancelled.
bool AjaKuunvaihdeajo(Kirjanpitoistunto& istunto, KuunvaihdeajonValinnat& v, bool kansilehti,
                      const std::function<void()>& tallenna = {});
// The previous month's negative VAT keyed in the window of the month-end run
// in progress (its box text as keyed); empty outside a run.
QString KuunvaihdeajonEdNegAlv();
// The cover sheet on the running job; with `pelkka` it ends without a new
// page (the cover alone). False when the printer choice was cancelled.
bool TulostaKansilehti(const KuunvaihdeajonValinnat& v, bool pelkka = false);
// "Vain kansilehti": the cover alone as its own job, then the choices and
// the facts saved (also when the printer choice was cancelled).
void TulostaVainKansilehti(Kirjanpitoistunto& istunto, KuunvaihdeajonValinnat& v,
                           const std::function<void()>& tallenna = {});
// Writes facts 1..8 into "perus.oma" and the previous month's negative VAT
// for the journal before the open one: 125,40 is stored as 125.40, a
// negative or zero entry as 0.
void TallennaYrityksenPerustiedotKVajosta(Kirjanpitoistunto& istunto, const KuunvaihdeajonValinnat& v);

// The print job's name while the window is open: "YYYY-MM-tulostenippu" from
// the date of the open journal's last row; "" when that is not a valid date.
QString KuunvaihdeajonTyonNimi(Kirjanpitoistunto& istunto);
