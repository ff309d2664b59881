/*
 * Checks a chart of accounts against the rows of a financial statement frame by counting how many
 * rows take in each account; a count other than one is an error. kentanTilit turns a row's account
 * field into positions in the chart, and the count, the text list and the printout share it, so
 * they agree on what belongs to a row. The public check, list and print routines come in pairs:
 * the plain one takes the open session's database and the period's frame, the one ending in 2 the
 * editor's work database and the model's frame.
 */
#include "chart/ristiintarkistus.h"

#include "chart/runkosaannot.h"
#include "chart/tilikarttatied.h"
#include "chart/tilirunko.h"
#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "common/ulkoisetohjelmat.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <algorithm>

namespace {
// The indexes of the chart accounts (in chart order) that the account field
// holds; the chart is in the database's order, so each range is one run.
QList<int> kentanTilit(const QList<Karttatili>& kartta, const Tilikentta& kentta)
{
    QList<int> tulos;
    // Both searches rest on the chart being sorted as VertaaSuomi compares, which is the order the
    // query of LueTarkistettavaKartta must give. In another order accounts would be missed with no
    // error.
    auto pienempi = [](const Karttatili& t, const QString& s) { return VertaaSuomi(t.numero, s) < 0; };
    auto suurempi = [](const QString& s, const Karttatili& t) { return VertaaSuomi(s, t.numero) < 0; };
    for (const Runkotilivali& v : kentta.valit) {
        // A range written backwards, such as 4000 - 3000, holds no accounts.
        if (VertaaSuomi(v.eka, v.vika) > 0) continue;
        // In a chart of 3000, 3010, 3020 and 4000 the range 3010 - 3020 starts at index 1 and ends
        // before index 3, giving 1 and 2. The ends need not exist as accounts: 3005 - 3015 gives
        // index 1 alone.
        const auto alku = std::lower_bound(kartta.begin(), kartta.end(), v.eka, pienempi);
        const auto loppu = std::upper_bound(alku, kartta.end(), v.vika, suurempi);
        for (auto it = alku; it != loppu; ++it) tulos << static_cast<int>(it - kartta.begin());
    }
    // Ranges of one field may overlap: 3000 - 3100 and 3050 - 3200 both give 3050. Duplicates are
    // removed so that one row counts an account once; a single range is already in order and needs
    // no sorting.
    if (kentta.valit.size() > 1) {
        std::sort(tulos.begin(), tulos.end());
        tulos.erase(std::unique(tulos.begin(), tulos.end()), tulos.end());
    }
    return tulos;
}

QString valiteksti(const RunkoRivi& r)
{
    return r.suurinTili.isEmpty() ? QStringLiteral("   (") + r.pieninTili + QStringLiteral(")")
                                  : QStringLiteral("   (") + r.pieninTili + QStringLiteral(" - ") + r.suurinTili +
                                        QStringLiteral(")");
}

// The last row with a text, a first account or a row type (0-based), -1 when none.
int viimeinenRivi(const QList<RunkoRivi>& rivit)
{
    // Searched from the end, so blank rows between filled ones stay in the output and only the
    // empty tail is dropped.
    for (int i = static_cast<int>(rivit.size()) - 1; i >= 0; --i)
        if (!rivit[i].Teksti.isEmpty() || !rivit[i].pieninTili.isEmpty() || !rivit[i].Kerroin.isEmpty()) return i;
    return -1;
}

// The window's rows into gRunkoRivit, as the statements would see them.
QList<RunkoRivi> runkoRiveiksi(const Tilirunko& runko)
{
    runko.TallennaKesken();
    const QList<RunkoRivi>& rivit = runko.Rivit();
    gRunkoRivit.Mitoita(qMax(kRunkotiedostonRivit, static_cast<int>(rivit.size())));
    // The global array counts from 1 and the list from 0: the first row goes to gRunkoRivit[1].
    for (int i = 0; i < rivit.size(); ++i) gRunkoRivit[i + 1] = rivit[i];
    return rivit;
}

QString tilirivi(const QString& sisennys, const Karttatili& t)
{
    // Built in place: one string per line, not one per field.
    QString rivi;
    rivi.reserve(sisennys.size() + 3 + 7 + 7 + 35);
    rivi += sisennys;
    rivi += QLatin1String("   ");
    LisaaVa(rivi, t.numero, 7);
    LisaaVa(rivi, t.alvtunnus, 7);
    LisaaVa(rivi, t.nimi, 35);
    return rivi;
}

void muistioon(Tietokanta& db, const Tilirunko& runko, const QString& tilikartta, const QString& rutiini, long vaihe)
{
    Suojaa(vaihe, QString(), rutiini, [&] {
        const QList<RunkoRivi> rivit = runkoRiveiksi(runko);
        const QList<Karttatili> kartta = LueTarkistettavaKartta(db);
        // tyo owns the temporary file. The file is written first and then moved to the viewer,
        // after which this routine must not use it.
        OmaValiaikainen tyo = UusiTyotiedosto(fe_TempHakemisto(), QStringLiteral("~tkatpr.tmp"));
        KirjoitaRivit(tyo.Polku(), TarkistuslistanRivit(kartta, rivit, tilikartta, runko.Nimi()));
        se_NaytaTyotiedostoMuistiossa(std::move(tyo));
    });
}

void paperille(Tietokanta& db, const Tilirunko& runko, bool malli, const QString& tilikartta, const QString& rutiini)
{
    // A failure inside ends in LopetaVirheeseen; when fe_AloitaTulostus gives false, the body
    // simply returns, which is no failure.
    if (!Suojaa(7247, QString(), rutiini, [&] {
            const QList<RunkoRivi> rivit = runkoRiveiksi(runko);
            const QList<Karttatili> kartta = LueTarkistettavaKartta(db);
            Tulostin& p = Printer();
            p.FontName = QStringLiteral("Times New Roman");
            p.FontSize = 10;
            if (!fe_AloitaTulostus()) return;
            Tiimalasi t;
            TkaTprTarkistuksenAsettelu(malli, runko.Nimi(), tilikartta);
            const double ala = 1.5, kerroin = 1.2;
            auto otsikko = [&] { malli ? TkaTprTarkHeadPap2() : TkaTprTarkHeadPap(); };
            auto alatunniste = [&] { malli ? TulostaFooterTka22() : TulostaFooterTka(); };
            p.CurrentY = 1.0;
            otsikko();
            // Moves down one line and changes the page when another line would not fit above the
            // bottom margin. With a page height of 29 and a text height of 0.4 the limit is 29 -
            // 1.5 - 0.4 = 27.1. The footer belongs to the page being left, so it comes before the
            // page change, and the heading after it.
            auto alas = [&] {
                const double dq = p.TextHeight(QStringLiteral("dq"));
                p.CurrentY += kerroin * dq;
                if (p.CurrentY > p.ScaleHeight() - ala - dq) {
                    p.Print();
                    alatunniste();
                    se_UusiSivuFonttiSailyttaen();
                    p.CurrentY = 1.0;
                    otsikko();
                }
            };
            const int viimeinen = viimeinenRivi(rivit);
            for (int i = 0; i <= viimeinen; ++i) {
                const RunkoRivi& r = rivit[i];
                // Levels beyond 10 print at the place of level 10.
                const double x = qMin(tahtienMaara(r.Teksti), 10) + 1.0;
                p.CurrentX = x;
                p.Print(ilmanTahtia(r.Teksti), false);
                if (!r.pieninTili.isEmpty()) p.Print(valiteksti(r), false);
                alas();
                if (r.pieninTili.isEmpty()) continue;
                for (int k : kentanTilit(kartta, JasennaTilikentta(r.pieninTili, r.suurinTili))) {
                    const Karttatili& tili = kartta[k];
                    // Printing with false stays on the line, so the three columns land side by
                    // side and alas() ends the line.
                    p.CurrentX = x + 1;
                    p.Print(tili.numero, false);
                    p.CurrentX = x + 2.5;
                    p.Print(tili.alvtunnus, false);
                    p.CurrentX = x + 5;
                    p.Print(tili.nimi, false);
                    alas();
                }
            }
            // alas() prints a footer only when it changes the page, so the last page gets its
            // footer here.
            if (p.CurrentY < p.ScaleHeight() - ala) alatunniste();
            p.EndDoc();
        }))
        Printer().LopetaVirheeseen();
}

// Runs the whole check in order: count, message or error list, text list, and last the printout if
// a title is given. malli chooses between the model's and the period's version of the routines
// called.
void tarkista(Tietokanta& db, const Tilirunko& runko, bool malli, const QString& tilikartta, const QString& rutiini)
{
    Suojaa(116, QString(), rutiini, [&] {
        QList<TarkistusTili> tilit;
        {
            // The block ends the hourglass before the result messages wait for an answer.
            Tiimalasi t;
            const QList<Karttatili> kartta = LueTarkistettavaKartta(db);
            if (kartta.isEmpty()) {
                MsgBox(KielelleRuu(QStringLiteral("Määrittele ensin tilikartta. Vasta sitten on ristiintarkistus mahdollista.")),
                       vbExclamation);
                return;
            }
            runko.TallennaKesken();
            tilit = LaskeRunkoosumat(kartta, runko.Rivit());
        }
        int puuttuu = 0, useammin = 0;
        for (const TarkistusTili& t : tilit) {
            if (t.osumia == 0) ++puuttuu;
            if (t.osumia > 1) ++useammin;
        }
        if (puuttuu == 0 && useammin == 0) {
            MsgBox(KielelleRuu(QStringLiteral("O.K.: kaikki tilit ovat tilirungossa kerran ja vain kerran!")), vbInformation);
        } else {
            // The full list is opened before the question, because the message names at most six
            // accounts of each kind.
            OmaValiaikainen tyo = UusiTyotiedosto(fe_TempHakemisto(), QStringLiteral("~tilvir.tmp"));
            KirjoitaRivit(tyo.Polku(), RistiintarkistuksenVirherivit(tilit));
            se_NaytaTyotiedostoMuistiossa(std::move(tyo));
            if (MsgBox(RistiintarkistuksenViesti(tilit), vbYesNo + vbInformation) == vbYes)
                malli ? TkaTprVirheetPap2(tilit, puuttuu, useammin, runko.Nimi(), tilikartta)
                      : TkaTprVirheetPap(tilit, puuttuu, useammin, runko.Nimi());
        }
        malli ? TkaTprTarkistusMuistioon2(tilikartta) : TkaTprTarkistusMuistioon();
        const QString kysymys = malli ? QStringLiteral("Tulostetaanko tarkistustuloste myös paperille?")
                                      : QStringLiteral("Tulostetaanko tarkistustuloste paperille?");
        const QString vastaus =
            InputBox(KielelleRuu(kysymys) + QStringLiteral("\n\n") + QStringLiteral("Otsikko:"),
                     KielelleRuu(QStringLiteral("Tilikartan ja rungon ristiintarkistus")), gTarkistusOtsikko);
        // Cancelling and an emptied title look the same: nothing is printed, and the previous
        // title stays as the next default.
        if (vastaus.isEmpty()) return;
        gTarkistusOtsikko = vastaus;
        Tiimalasi t;
        malli ? TkaTprTarkistusPaperille2(tilikartta) : TkaTprTarkistusPaperille();
    });
}

// A name that has gone through once comes out unchanged the second time, which happens when
// tarkista hands it on to the routines ending in 2.
QString mallikartanNimi(const QString& nimi) { return nimi.isEmpty() ? KielelleRuu(QStringLiteral("Nimetön")) : nimi; }
}  // namespace

QList<Karttatili> LueTarkistettavaKartta(Tietokanta& db)
{
    QList<Karttatili> kartta;
    // The order is what the binary searches in kentanTilit need, so it must not be dropped or
    // changed alone.
    Lukija r(db, QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY Tilinumero"));
    while (r.Seuraava()) kartta.append({r.Teksti(0), r.Teksti(1), r.Teksti(2)});
    return kartta;
}

QList<TarkistusTili> LaskeRunkoosumat(const QList<Karttatili>& kartta, const QList<RunkoRivi>& rivit)
{
    QList<TarkistusTili> tilit;
    tilit.reserve(kartta.size());
    for (const Karttatili& t : kartta) tilit.append({t.numero, t.nimi, 0});
    for (const RunkoRivi& r : rivit) {
        if (r.pieninTili.isEmpty()) continue;
        // The count is the number of rows, not of ranges: account 3010 taken in by the rows 3000 -
        // 3999 and 3010 ends with 2. The index fits both lists because tilit was filled in chart
        // order.
        for (int k : kentanTilit(kartta, JasennaTilikentta(r.pieninTili, r.suurinTili))) ++tilit[k].osumia;
    }
    return tilit;
}

QString RistiintarkistuksenViesti(const QList<TarkistusTili>& tilit)
{
    QString v;
    // The heading waits for the first match, so a part with none adds nothing. Eight matches give
    // six lines and "sekä 2 muuta"; exactly six give no such line.
    auto osa = [&](const QString& otsikko, auto valitse, const QString& vali) {
        int n = 0;
        for (const TarkistusTili& t : tilit) {
            if (!valitse(t)) continue;
            if (n == 0) v += KielelleRuu(otsikko) + QLatin1Char('\n');
            if (n < 6) v += t.numero + vali + t.nimi + QLatin1Char('\n');
            ++n;
        }
        if (n > 6) v += KielelleRuu(QStringLiteral("sekä ")) + QString::number(n - 6) + KielelleRuu(QStringLiteral(" muuta")) + QLatin1Char('\n');
    };
    osa(QStringLiteral("Seuraavat tilit eivät ole tilirungossa:"), [](const TarkistusTili& t) { return t.osumia == 0; },
        QStringLiteral("  "));
    osa(QStringLiteral("Seuraavat tilit ovat tilirungossa useammin kuin kerran:"),
        [](const TarkistusTili& t) { return t.osumia > 1; }, QStringLiteral(" "));
    return v + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Haluatko virheet paperille?"));
}

QStringList RistiintarkistuksenVirherivit(const QList<TarkistusTili>& tilit)
{
    QStringList rivit;
    // Lists all matches, without the limit of the message, and puts two empty lines after a part
    // that has some.
    auto osa = [&](const QString& otsikko, auto valitse) {
        bool alku = true;
        for (const TarkistusTili& t : tilit) {
            if (!valitse(t)) continue;
            if (alku) rivit << KielelleRuu(otsikko);
            alku = false;
            rivit << t.numero + QStringLiteral("  ") + t.nimi;
        }
        if (!alku) rivit << QString() << QString();
    };
    osa(QStringLiteral("Seuraavat tilit eivät ole tilirungossa:"), [](const TarkistusTili& t) { return t.osumia == 0; });
    osa(QStringLiteral("Seuraavat tilit ovat tilirungossa useammin kuin kerran:"),
        [](const TarkistusTili& t) { return t.osumia > 1; });
    return rivit;
}

QStringList TarkistuslistanRivit(const QList<Karttatili>& kartta, const QList<RunkoRivi>& rivit,
                                 const QString& tilikartta, const QString& tilirunko)
{
    QStringList l;
    l << KielellePap(QStringLiteral("Tilikartan ja tilinpäätösrungon tarkistustuloste")) << gYrityksenNimi
      << KielellePap(QStringLiteral("Tilikartta")) + QStringLiteral(" = ") + tilikartta
      << KielellePap(QStringLiteral("Tilirunko")) + QStringLiteral(" = ") + tilirunko << QString();
    const int viimeinen = viimeinenRivi(rivit);
    for (int i = 0; i <= viimeinen; ++i) {
        const RunkoRivi& r = rivit[i];
        // Two blanks per star, so three stars indent by six; the limit of 10 levels used on paper
        // does not apply here.
        const QString sisennys(2 * tahtienMaara(r.Teksti), QLatin1Char(' '));
        l << QString();
        QString rivi = sisennys + ilmanTahtia(r.Teksti);
        if (r.pieninTili.isEmpty()) {
            l << rivi;
            continue;
        }
        l << rivi + valiteksti(r);
        for (int k : kentanTilit(kartta, JasennaTilikentta(r.pieninTili, r.suurinTili))) l << tilirivi(sisennys, kartta[k]);
    }
    return l;
}

void RistiintarkistaKarttaJaRunko()
{
    Suojaa(116, QString(), QStringLiteral("RistiintarkistaKarttaJaRunko"),
           [] { tarkista(Istunto().db(), KaudenTilirunko(), false, QString(), QStringLiteral("RistiintarkistaKarttaJaRunko")); });
}

void RistiintarkistaKarttaJaRunko2(const QString& mallikartta)
{
    // The outer Suojaa covers opening the connection, which happens before the guard inside
    // tarkista. y must live until tarkista returns, as the database is passed by reference.
    Suojaa(116, QString(), QStringLiteral("RistiintarkistaKarttaJaRunko2"), [&] {
        Yhteys y(TkaEditTietokanta());
        tarkista(y.db(), MallinTilirunko(), true, mallikartanNimi(mallikartta), QStringLiteral("RistiintarkistaKarttaJaRunko2"));
    });
}

void TkaTprTarkistusMuistioon()
{
    Suojaa(5247, QString(), QStringLiteral("TkaTprTarkistusMuistioon"), [] {
        Tietokanta& db = Istunto().db();
        muistioon(db, KaudenTilirunko(), db.Polku(), QStringLiteral("TkaTprTarkistusMuistioon"), 5247);
    });
}

void TkaTprTarkistusMuistioon2(const QString& mallikartta)
{
    Suojaa(9247, QString(), QStringLiteral("TkaTprTarkistusMuistioon2"), [&] {
        Yhteys y(TkaEditTietokanta());
        muistioon(y.db(), MallinTilirunko(), mallikartanNimi(mallikartta), QStringLiteral("TkaTprTarkistusMuistioon2"), 9247);
    });
}

void TkaTprTarkistusPaperille()
{
    Suojaa(7247, QString(), QStringLiteral("TkaTprTarkistusPaperille"), [] {
        paperille(Istunto().db(), KaudenTilirunko(), false, QString(), QStringLiteral("TkaTprTarkistusPaperille"));
    });
}

void TkaTprTarkistusPaperille2(const QString& mallikartta)
{
    Suojaa(7247, QString(), QStringLiteral("TkaTprTarkistusPaperille2"), [&] {
        // Makes a Yhteys of its own, although the one in RistiintarkistaKarttaJaRunko2 is still
        // alive when the call comes through tarkista.
        Yhteys y(TkaEditTietokanta());
        paperille(y.db(), MallinTilirunko(), true, mallikartanNimi(mallikartta), QStringLiteral("TkaTprTarkistusPaperille2"));
    });
}
