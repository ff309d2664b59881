#pragma once
// The comparison statement of several periods as the dialog describes it:
// the comparable periods of the company folder, the input check, the date
// headings of a period column and the run to paper, screen, clipboard or a
// fixed-width text file, short or by account.
#include "statements/tpvertailusarakkeet.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

// A comparable period: company key ("ainoa": only the open company's
// periods), entry text "(kp09) Tilikausi 2009" and the database path.
struct VertailuKausi {
    QString yritys;
    QString nimi;
    QString polku;
};

// The periods of the last collection (the dialog's lists and the runs read it).
extern std::vector<VertailuKausi> gVertailuKaudet;

// The period files "*.qop" of the folder in name order. A file that cannot be
// read, or whose OmatTiedot has no row, is logged (step 767) and skipped; the
// collection goes on. Paths keep their case.
std::vector<VertailuKausi> TpVertailunKaudet(const QString& kansio);
// Rebuilds gVertailuKaudet from the company folder; gPeruttu = 0.
void PoimiYritystenTiedotTpVert();
// The entry text of a period file: "(" + file name less its last four
// characters, lower case + ") " + the period's name.
QString TpVertailuKaudenTeksti(const QString& tiedosto, const QString& tilikaudenNimi);
// The previous period's name for the side-by-side preset: the digit run at
// the end less one, replaced wherever it stands ("Tilikausi 2009" →
// "Tilikausi 2008"); a name ending in no digit unchanged.
QString TpEdellisenKaudenNimi(const QString& nimi);

// The dialog's eight statement columns: periods 0..4 and comparisons 5..7.
struct TpVertailuMaaritys {
    struct Kausi {
        QString yritys;     // " " or "ainoa"
        QString tilikausi;  // "" (not in use) or an entry text
        int kuusta = -1;    // list positions: 0 the opening balances, k the k-th journal
        int kuuhun = -1;
    };
    struct Vertailu {
        int tyyppi = 0;     // TpVertailuTyyppi's list index
        QString A, B;       // order numbers as typed
    };
    std::array<Kausi, 5> kaudet;
    std::array<Vertailu, 3> vertailut;
    std::array<QString, 8> tslOtsikot, taseOtsikot, jarjestys;
    bool vainTsl = false, vainTase = false;
    bool grafiikka = false;
    bool yksisarainen = false;
    int tileittain = 0;     // 0 short form, 1 accounts with balances, 2 all accounts

    bool KausiKaytossa(int i) const { return !kaudet[size_t(i)].tilikausi.isEmpty(); }
    bool VertailuKaytossa(int j) const { return vertailut[size_t(j)].tyyppi != 0; }
    // Types 3 and 4 read A alone.
    static bool KayttaaB(int tyyppi) { return tyyppi != 3 && tyyppi != 4; }
};

// The input check: the messages of the failing groups, each ended by a line
// feed, in group order ("" when the input passes). Texts are compared trimmed.
QString TpVertailunSyotevirheet(const TpVertailuMaaritys& m);

// The headings of a period column from its journals' dates.
struct TpPvmOtsikko {
    bool loytyi = false;    // both journal tables found
    QDate alku, loppu;      // invalid when a date was missing or not a date
    QString otsikko;        // "1.1. - 31.12.2024", "1 - 31.3.2024", "1.7.2023 - 30.6.2024"
    QString loppuTeksti;    // "31.12.2024"
    QString virhePvm;       // the text that was not a date, when one was not
    bool virheKuusta = false;
    QString virheTaulu;
};
// List positions 0 (the opening balances: journal 01) and k (the k-th
// journal). The first row's date of the first journal, the last row's of the
// last one, as stored. Throws Virhe when the database cannot be read.
TpPvmOtsikko TpVertailuPvmOtsikko(const QString& polku, int kuusta, int kuuhun);

enum class TpVertailuKohde { Paperi, Ruutu, LeikeTab, LevyTasa, YksisarRuutu };

// Runs the statement over the frame file into the destination (LevyTasa and
// YksisarRuutu write `tiedosto`; paper prints into the job started by the
// caller and ends it). The periods are looked up in `kaudet`. A slot that
// matches no listed period, or a frame without a row of two stars, is told
// and nothing is output. Returns true when the statement was output.
bool TpVertailuAja(const TpVertailuMaaritys& m, const std::vector<VertailuKausi>& kaudet,
                   const QString& runkoPolku, TpVertailuKohde kohde, const QString& tiedosto = QString());
