/*
 * Prints the chart and the check list through the shared Printer(), for the period and for the
 * model chart. Each printing entry stores the names for the head in gKausi or gMalli and then runs
 * a common body, which sets the margins, prints head and rows, changes pages and ends the job. The
 * heads and feet take no arguments and read the same state, so names and margins must be in place
 * before the first head. An entry whose Suojaa call reports failure ends the job through
 * virheeseen.
 */
#include "chart/tkatulosteet.h"

#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"

#include <array>

namespace {
// The layout of one printout family.
struct Asettelu {
    // rivikerroin is no distance but a factor: a row step is rivikerroin times the text height.
    double vasen = 2.0, oikea = 0.8, ala = 1.5, rivikerroin = 1.2;
    // Indexed by the query's column number, so the order of the query's columns decides what is
    // printed where.
    std::array<double, 6> sarakkeet{2, 3.4, 5.7, 15, 17, 19};
    // Used by the check list alone: its list headings start at otsikkoX and its account rows at
    // riviX.
    double otsikkoX = 1.5, riviX = 2.5;
    QString tietokanta;   // the database named in the head
    QString tilikartta;   // the model chart's file (model head)
    QString tilirunko;    // the frame file (check head)
};
// Both live on between printouts, so whatever a printout does not set again keeps its value from
// the one before.
Asettelu gKausi, gMalli;

// Sets every measure again because the check list shares the state and leaves vasen at 1.0; the
// names are not touched.
void kartanAsettelu(Asettelu& a)
{
    a.vasen = 2.0;
    a.oikea = 0.8;
    a.ala = 1.5;
    a.rivikerroin = 1.2;
    a.sarakkeet = {2, 3.4, 5.7, 15, 17, 19};
}

void tarkistuksenAsettelu(Asettelu& a)
{
    a.vasen = 1.0;
    a.oikea = 0.8;
    a.ala = 1.5;
    a.rivikerroin = 1.2;
    a.otsikkoX = 1.5;
    a.riviX = 2.5;
}

// Measured at each call, since the heads change the font and a row step must follow the font in
// force.
double th() { return Printer().TextHeight(QStringLiteral("dq")); }

void viiva(const Asettelu& a)
{
    Tulostin& p = Printer();
    p.Line(a.vasen, p.CurrentY, p.ScaleWidth() - a.oikea, p.CurrentY);
}

// "Tietokanta = <path>" and the like: the value column lies at 1.3 × the
// width of the translated "Tietokanta".
void nimiJaArvo(const Asettelu& a, const QString& nimi, const QString& arvo)
{
    Tulostin& p = Printer();
    p.CurrentX = a.vasen;
    p.Print(KielellePap(nimi), false);
    // The column is measured from the same word whatever nimi is, so the "=" signs of rows under
    // each other line up.
    p.CurrentX = a.vasen + 1.3 * p.TextWidth(KielellePap(QStringLiteral("Tietokanta")));
    p.Print(QStringLiteral("= ") + arvo, false);
}

void kartanOtsikko(const Asettelu& a, bool malli)
{
    Tulostin& p = Printer();
    // The font calls below may change the size; it is put back so that the rows after the head
    // continue in the caller's size.
    const double koko = p.FontSize;
    FonttiOtsikoksi();
    p.CurrentX = a.vasen;
    p.Print(KielellePap(QStringLiteral("Tilikartta")));
    p.Print();
    p.FontBold = false;
    p.CurrentX = a.vasen;
    p.Print(gYrityksenNimi, false);
    p.CurrentY += a.rivikerroin * th();
    FonttiNormaaliksi();
    if (malli) {
        nimiJaArvo(a, QStringLiteral("Tilikartta"), a.tilikartta);
        p.Print();
        p.Print();
    } else {
        nimiJaArvo(a, QStringLiteral("Tietokanta"), a.tietokanta);
        p.Print();
    }
    viiva(a);
    FonttiNormaaliksi();
    p.FontSize = koko;
    p.CurrentY += 0.5 * th();
    const QString otsikot[] = {QStringLiteral("Tilino"), QStringLiteral("ALV-tunnus"), QStringLiteral("Tilin nimi")};
    // The headings read the same positions as the rows and so stand above the first three columns,
    // at 2, 3.4 and 5.7.
    for (int i = 0; i < 3; ++i) {
        p.CurrentX = a.sarakkeet[i];
        p.Print(KielellePap(otsikot[i]), false);
    }
    p.CurrentY += 1.2 * th();
    viiva(a);
    p.CurrentY += 0.5 * th();
}

// TulostaFooter takes its margins from the program-wide globals, so this layout's margins are lent
// to it for the one call.
void alatunniste(const Asettelu& a, const QString& rutiini)
{
    Suojaa(223, QString(), rutiini, [&] {
        const double v = gVasenReuna, o = gOikeaReuna, y = gYlaReuna;
        gVasenReuna = a.vasen;
        gOikeaReuna = a.oikea;
        gYlaReuna = a.ala;
        TulostaFooter();
        gVasenReuna = v;
        gOikeaReuna = o;
        gYlaReuna = y;
    });
}

// Looks at the columns from the seventh on. A number counts when it is not 0, a text when it is
// neither empty nor exactly "0"; the text "0,00" would therefore count as use. Null never does.
bool kaytossa(const Lukija& r)
{
    for (int i = 6; i < r.Sarakkeita(); ++i)
        if (!r.OnNull(i) && (r.OnLuku(i) ? r.Luku(i) != 0 : !r.Teksti(i).isEmpty() && r.Teksti(i) != QStringLiteral("0")))
            return true;
    return false;
}

// The body shared by the chart printouts.
void tulostaKartta(Tietokanta& db, const QString& kysely, bool vainKaytetyt, bool malli, bool kaanna)
{
    Asettelu& a = malli ? gMalli : gKausi;
    Lukija r(db, kysely);
    // Comes before the first head, which saves the size set here and restores it for the rows.
    FonttiNormaaliksi();
    // When the job does not start, nothing is printed and EndDoc is not called.
    if (!fe_AloitaTulostus()) return;
    Tiimalasi tiimalasi;
    kartanAsettelu(a);
    Tulostin& p = Printer();
    p.CurrentY = 1.0;
    malli ? TulTkaHeadPap2() : TulTkaHeadPap();
    while (r.Seuraava()) {
        if (vainKaytetyt && !kaytossa(r)) continue;
        // The second bound lets a query return fewer than six columns.
        for (int i = 0; i < 6 && i < r.Sarakkeita(); ++i) {
            if (r.OnNull(i)) continue;
            QString arvo = r.Teksti(i);
            if (arvo.isEmpty()) continue;
            // Only the third column, the account name, is translated; the model chart passes
            // kaanna as false.
            if (i == 2 && kaanna && gKaannaTilikartta == -1) arvo = KielellePap(arvo);
            p.CurrentX = a.sarakkeet[i];
            p.Print(arvo, false);
        }
        // Tested after the row is printed, so that row still belongs to this page. With a height
        // of 27, ala 1.5 and text height 0.4 the limit is 27 - 1.5 - 1.6 = 23.9: a row at 23.8 is
        // followed by another, one at 24.0 by the foot and a new page.
        if (p.CurrentY > p.ScaleHeight() - a.ala - 4 * th()) {
            p.Print();
            malli ? TulostaFooterTka22() : TulostaFooterTka();
            se_UusiSivuFonttiSailyttaen();
            p.CurrentY = 1.0;
            malli ? TulTkaHeadPap2() : TulTkaHeadPap();
        } else {
            p.CurrentY += a.rivikerroin * th();
        }
    }
    // The foot of the last page. The last row lies at most 4 text heights above the bottom margin
    // and its step is 1.2, so at least 2.8 remain and the condition holds.
    if (p.CurrentY < p.ScaleHeight() - a.ala) malli ? TulostaFooterTka22() : TulostaFooterTka();
    p.EndDoc();
}

void tarkistuksenOtsikko(const Asettelu& a, bool malli)
{
    Tulostin& p = Printer();
    const double koko = p.FontSize;
    FonttiOtsikoksi();
    p.CurrentX = a.vasen;
    p.Print(KielellePap(gTarkistusOtsikko));
    p.Print();
    p.FontBold = false;
    p.CurrentX = a.vasen;
    p.Print(gYrityksenNimi, false);
    p.CurrentY += a.rivikerroin * th();
    FonttiNormaaliksi();
    // The model's file names are printed in lower case, the period's names as they are stored.
    if (malli)
        nimiJaArvo(a, QStringLiteral("Tilikartta"), a.tilikartta.toLower());
    else
        nimiJaArvo(a, QStringLiteral("Tietokanta"), a.tietokanta);
    p.CurrentY += a.rivikerroin * th();
    nimiJaArvo(a, QStringLiteral("Tilirunko"), malli ? a.tilirunko.toLower() : a.tilirunko);
    p.Print();
    viiva(a);
    p.CurrentY += 0.5 * a.rivikerroin * th();
    FonttiNormaaliksi();
    p.FontSize = koko;
}

// The two counts only decide whether a list is printed; its rows are picked by osumia. An account
// with osumia 1 is in neither list, and with both counts 0 the page has just head and foot.
void tulostaVirheet(const QList<TarkistusTili>& tilit, int puuttuu, int useammin, bool malli)
{
    Asettelu& a = malli ? gMalli : gKausi;
    Tulostin& p = Printer();
    p.FontName = QStringLiteral("Times New Roman");
    p.FontSize = 10;
    if (!fe_AloitaTulostus()) return;
    tarkistuksenAsettelu(a);
    p.CurrentY = 1.0;
    malli ? TkaTprTarkHeadPap2() : TkaTprTarkHeadPap();
    auto lista = [&](const QString& otsikko, auto valitse, const QString& vali) {
        p.CurrentX = a.otsikkoX;
        p.Print(KielellePap(otsikko), false);
        p.CurrentY += a.rivikerroin * th();
        for (const TarkistusTili& t : tilit) {
            if (!valitse(t)) continue;
            p.CurrentX = a.riviX;
            p.Print(t.numero + vali + t.nimi, false);
            p.CurrentY += a.rivikerroin * th();
            // Tested after the step to the next row, so 2 text heights are enough here. The new
            // page repeats the page head but not the list's own heading.
            if (p.CurrentY > p.ScaleHeight() - a.ala - 2 * th()) {
                p.Print();
                malli ? TulostaFooterTka22() : TulostaFooterTka();
                se_UusiSivuFonttiSailyttaen();
                p.CurrentY = 1.0;
                malli ? TkaTprTarkHeadPap2() : TkaTprTarkHeadPap();
            }
        }
    };
    if (puuttuu != 0)
        lista(QStringLiteral("Seuraavat tilit eivät ole tilirungossa:"), [](const TarkistusTili& t) { return t.osumia == 0; },
              QStringLiteral("  "));
    if (useammin != 0)
        lista(QStringLiteral("Seuraavat tilit ovat tilirungossa useammin kuin kerran:"),
              [](const TarkistusTili& t) { return t.osumia > 1; }, QStringLiteral(" "));
    if (p.CurrentY < p.ScaleHeight() - a.ala) malli ? TulostaFooterTka22() : TulostaFooterTka();
    p.EndDoc();
}

// Called when a body was left by an error and so may not have reached its EndDoc.
void virheeseen() { Printer().LopetaVirheeseen(); }
}  // namespace

void TulTkaHeadPap()
{
    // Serves a caller that prints this head without having named a database; a path already set by
    // TulTkaPap stays.
    if (gKausi.tietokanta.isEmpty()) gKausi.tietokanta = gTilikausiTietokanta;
    Suojaa(224, QString(), QStringLiteral("TulTkaHeadPap"), [] { kartanOtsikko(gKausi, false); });
}

// Has no fallback for the name: gMalli.tilikartta must be set before the call.
void TulTkaHeadPap2()
{
    Suojaa(224, QString(), QStringLiteral("TulTkaHeadPap2"), [] { kartanOtsikko(gMalli, true); });
}

void TulostaFooterTka() { alatunniste(gKausi, QStringLiteral("TulostaFooterTka")); }
void TulostaFooterTka22() { alatunniste(gMalli, QStringLiteral("TulostaFooterTka22")); }

void TulTkaPap(Tietokanta& db, const QString& kysely)
{
    if (!Suojaa(225, QString(), QStringLiteral("TulTkaPap"), [&] {
            gKausi.tietokanta = db.Polku();
            tulostaKartta(db, kysely, false, false, true);
        }))
        virheeseen();
}

// `kysely` must return the balance and month columns from the seventh on; with six columns or
// fewer no account passes kaytossa and only head and foot are printed.
void TulTkaPapKaytetyt(Tietokanta& db, const QString& kysely)
{
    if (!Suojaa(9213, QString(), QStringLiteral("TulTkaPapKaytetyt"), [&] {
            gKausi.tietokanta = db.Polku();
            tulostaKartta(db, kysely, true, false, true);
        }))
        virheeseen();
}

void TulTkaPap2(Tietokanta& db, const QString& kysely, const QString& tiedosto)
{
    if (!Suojaa(225, QString(), QStringLiteral("TulTkaPap2"), [&] {
            gMalli.tilikartta = tiedosto;
            tulostaKartta(db, kysely, false, true, false);
        }))
        virheeseen();
}

void TkaTprTarkHeadPap()
{
    if (gKausi.tietokanta.isEmpty()) gKausi.tietokanta = gTilikausiTietokanta;
    Suojaa(9535, QStringLiteral("Tkatied"), QStringLiteral("TkaTprTarkHeadPap"), [] { tarkistuksenOtsikko(gKausi, false); });
}

void TkaTprTarkHeadPap2()
{
    Suojaa(9535, QStringLiteral("tkaedit"), QStringLiteral("TkaTprTarkHeadPap2"), [] { tarkistuksenOtsikko(gMalli, true); });
}

// Must be called before the caller's first check head, which reads the margins and names set here.
// `tilikartta` matters only for the model; the period's head names the open period database.
void TkaTprTarkistuksenAsettelu(bool malli, const QString& tilirunko, const QString& tilikartta)
{
    Asettelu& a = malli ? gMalli : gKausi;
    tarkistuksenAsettelu(a);
    a.tilirunko = tilirunko;
    if (malli)
        a.tilikartta = tilikartta;
    else
        a.tietokanta = gTilikausiTietokanta;
}

void TkaTprVirheetPap(const QList<TarkistusTili>& tilit, int puuttuu, int useammin, const QString& tilirunko)
{
    if (!Suojaa(7248, QStringLiteral("Tkatied"), QStringLiteral("TkaTprVirheetPap"), [&] {
            // Set anew each time, since an earlier TulTkaPap may have left the path of another
            // database here.
            gKausi.tietokanta = gTilikausiTietokanta;
            gKausi.tilirunko = tilirunko;
            tulostaVirheet(tilit, puuttuu, useammin, false);
        }))
        virheeseen();
}

void TkaTprVirheetPap2(const QList<TarkistusTili>& tilit, int puuttuu, int useammin, const QString& tilirunko,
                       const QString& tilikartta)
{
    if (!Suojaa(7248, QStringLiteral("tkaedit"), QStringLiteral("TkaTprVirheetPap2"), [&] {
            gMalli.tilirunko = tilirunko;
            gMalli.tilikartta = tilikartta;
            tulostaVirheet(tilit, puuttuu, useammin, true);
        }))
        virheeseen();
}
