// The recordset report writers on the recording printer. Recorder metrics
// at 10 points: a character 0.1764 cm wide, T = 0.4233 cm, R = 1.1 × T.
#include "common/globals.h"
#include "common/pulmavahti.h"
#include "output/omatuloste.h"
#include "output/rskirjoitin.h"
#include "output/rskirjoitin_viivarivit.h"
#include "platform/printer/qttulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "tulostusapu.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Tolerance in centimetres for printed positions. It is far below the 0.1 cm gap between columns,
// so a text in the wrong column cannot pass.
constexpr double kEps = 0.005;

// A table of text and double fields (the names A, B, C, ... in order) with
// the rows given; a double of NaN is stored as Null.
void Taulu(Tietokanta& db, const QString& nimi, const std::vector<Kenttatyyppi>& tyypit,
           const std::vector<QVariantList>& rivit)
{
    std::vector<Kentta> kentat;
    QStringList nimet, paikat;
    // The names and the question marks are gathered side by side, so two fields give "INSERT INTO
    // t (A,B) VALUES (?,?)". A row must therefore have as many values as there are types. The
    // values are bound and not written into the statement, which lets them hold any characters or
    // be Null.
    for (size_t i = 0; i < tyypit.size(); ++i) {
        const QString n = QString(QChar(u'A' + int(i)));
        kentat.push_back({n, tyypit[i], tyypit[i] == Kenttatyyppi::Teksti ? 50 : 0});
        nimet << n;
        paikat << QStringLiteral("?");
    }
    db.LuoTaulu(nimi, kentat, true);
    for (const QVariantList& r : rivit)
        db.Suorita(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nimi, nimet.join(','), paikat.join(',')), r);
}

// Compares the whole printed text, so "1,00" does not match "11,00", and returns the first match
// or null. The pointer leads into the page given, which has to stay alive as long as the result is
// used; that is why the tests keep the page in a variable.
const TallennettuTeksti* Teksti(const TallennettuSivu& s, const QString& t)
{
    for (const TallennettuTeksti& x : s.tekstit)
        if (x.teksti == t)
            return &x;
    return nullptr;
}

// The text that must be there.
const TallennettuTeksti& Loytyy(const TallennettuSivu& s, const QString& t)
{
    // Static, so that the returned reference stays valid when nothing is found. The failure is
    // recorded without stopping the test, and the position −99 makes the checks that follow fail
    // as well instead of passing by chance.
    static TallennettuTeksti puuttuu;
    if (const TallennettuTeksti* x = Teksti(s, t))
        return *x;
    ADD_FAILURE() << "puuttuu: " << t.toStdString();
    puuttuu.x = puuttuu.y = -99;
    return puuttuu;
}

int Maara(const TallennettuSivu& s, const QString& t)
{
    int n = 0;
    for (const TallennettuTeksti& x : s.tekstit)
        n += x.teksti == t;
    return n;
}

// Right edge of a text in centimetres, from its own font size. At 10 points "2,50" is 4 × 0.1764 =
// 0.71 wide, so it has to start at about 11.89 to end at 12.6. The pointer must not be null.
double Loppu(const TallennettuTeksti* t)
{
    return t->x + Tallennin::Leveys(t->kirjasin.koko, t->teksti);
}

// Runs a printout with the recorder chosen in the printer question.
template <class F>
void Tulosta(F&& f)
{
    // The printer is asked for while f runs, so the answer has to be scripted first, and the
    // script must live until f returns.
    SkriptatutVastaukset ui;
    ui->ValitseTulostimeksi(QStringLiteral("Tallennin"));
    f();
}

// An invalid QVariant, which is stored as Null when bound to a row of Taulu.
const QVariant kNull;

}  // namespace

TEST(RsPaperille, SarakkeidenPaikatJaPiilotetut)
{
    Tulostustesti testi;
    Taulu(testi.db(), QStringLiteral("t"),
          {Kenttatyyppi::Teksti, Kenttatyyppi::Double, Kenttatyyppi::Teksti, Kenttatyyppi::Double},
          {{QStringLiteral("piilo"), 7.0, QStringLiteral("c1"), 2.5}, {QStringLiteral("piilo"), 8.0, QStringLiteral("c2"), 3.0}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    // Width 0 hides a column, and a hidden one takes neither width nor gap. The third column thus
    // starts at the left margin 1.5, and the fourth at 1.5 + 3 + 0.1 = 4.6. Both lists are
    // variables because the writer can fill them in.
    QString leveydet = QStringLiteral("0;0;3;8"), koodit = QStringLiteral("v;0.00;v;0.00");
    Tulosta([&] {
        se_RsPaperilleYksinkertainen(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), leveydet,
                                     koodit, QString(), 0, QString());
    });
    const auto sivut = testi.tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const TallennettuSivu& s = sivut[0];
    EXPECT_EQ(Teksti(s, QStringLiteral("piilo")), nullptr);
    EXPECT_EQ(Teksti(s, QStringLiteral("7,00")), nullptr);
    EXPECT_EQ(Teksti(s, QStringLiteral("15,00")), nullptr);   // hidden fields are not summed
    ASSERT_NE(Teksti(s, QStringLiteral("c1")), nullptr);
    EXPECT_NEAR(Loytyy(s, QStringLiteral("c1")).x, 1.5, kEps);
    // The title list is empty, so the field names serve as titles. A text title starts where its
    // column starts, while a figure's title ends at the right edge with the figures.
    EXPECT_NEAR(Loytyy(s, QStringLiteral("C")).x, 1.5, kEps);
    // The fourth column starts at 4.6 and its figures and title end at 12.6.
    EXPECT_NEAR(Loppu(&Loytyy(s, QStringLiteral("2,50"))), 12.6, kEps);
    EXPECT_NEAR(Loppu(&Loytyy(s, QStringLiteral("D"))), 12.6, kEps);
    EXPECT_NEAR(Loppu(&Loytyy(s, QStringLiteral("5,50"))), 12.6, kEps);
    EXPECT_EQ(s.tekstit.last().teksti, QStringLiteral("Sivu 1"));
    // The layout values stay set after the call.
    EXPECT_EQ(gRsVasenReuna, 1.5);
    EXPECT_EQ(gRsRivikerroin, 1.1);
}

TEST(RsPaperille, LyhyetJaTyhjatListat)
{
    struct Tapaus {
        const char* nimi;
        const char* leveydet;
        const char* koodit;
        const char* leveydetJalkeen;
        const char* koodiJalkeen;
        QStringList nakyvat;
        QStringList puuttuvat;
    };
    const Tapaus tapaukset[] = {
        // Fewer widths hide the rest; fewer codes print the rest as "v" (a point in the figure).
        {"lyhyet listat", "3;3", "v", "3;3", "v", {QStringLiteral("teksti"), QStringLiteral("2.5")},
         {QStringLiteral("jää")}},
        // An empty width list on five fields: (20 − 1.5 − 5 × 0.1) / 5 = 3.6 each, with a decimal comma.
        {"tyhjät listat", "", "", "3,60;3,60;3,60;3,60;3,60;", "v;0.00;v;v;0.00;",
         {QStringLiteral("teksti"), QStringLiteral("2,50"), QStringLiteral("jää"), QStringLiteral("12,00")}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Tulostustesti testi;
        Taulu(testi.db(), QStringLiteral("t"),
              {Kenttatyyppi::Teksti, Kenttatyyppi::Double, Kenttatyyppi::Teksti, Kenttatyyppi::Long,
               Kenttatyyppi::Double},
              {{QStringLiteral("teksti"), 2.5, QStringLiteral("jää"), 4, 12.0}});
        Tietue rs(testi.db(), QStringLiteral("t"));
        // The writer changes its lists only when they are empty: the short lists come back as they
        // were, the empty ones filled, with a semicolon after each item. The codes then follow the
        // field types, "0.00" for Double and "v" for Text and Long.
        QString leveydet = QString::fromUtf8(t.leveydet), koodit = QString::fromUtf8(t.koodit);
        Tulosta([&] {
            se_RsPaperilleYksinkertainen(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), leveydet,
                                         koodit, QString(), 0, QString());
        });
        EXPECT_EQ(leveydet, QString::fromUtf8(t.leveydetJalkeen));
        EXPECT_EQ(koodit, QString::fromUtf8(t.koodiJalkeen));
        // value(0) gives an empty page if nothing was printed, so the checks below fail instead of
        // reading past the end of the list.
        const TallennettuSivu s = testi.tallennin.Sivut().value(0);
        for (const QString& n : t.nakyvat)
            EXPECT_NE(Teksti(s, n), nullptr) << n.toStdString();
        for (const QString& n : t.puuttuvat)
            EXPECT_EQ(Teksti(s, n), nullptr) << n.toStdString();
    }
}

TEST(RsPaperille, KooditJaSummat)
{
    Tulostustesti testi;
    Taulu(testi.db(), QStringLiteral("t"),
          {Kenttatyyppi::Double, Kenttatyyppi::Double, Kenttatyyppi::Double, Kenttatyyppi::Double},
          {{1.004, 12.5, 1.5, 123456789.25}, {1.004, 12.345678, 2.25, kNull}, {kNull, kNull, kNull, 1.0}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    // With these widths the columns run 1.5–4.5, 4.6–7.6, 7.7–10.7 and 10.8–11.8. Each has a
    // different code or width, so that rounding, decimals, decimal sign and overflow can be told
    // apart in one printout. The Null cells add nothing to the totals.
    QString leveydet = QStringLiteral("3;3;3;1"), koodit = QStringLiteral("0.00;0.00##;.;0.00");
    Tulosta([&] {
        se_RsPaperilleYksinkertainen(rs, QStringLiteral("Otsikko"), QString(), QString(), QStringLiteral("Summa;Tarkka;Piste;Kapea"),
                                     leveydet, koodit, QString(), 0, QString());
    });
    const TallennettuSivu s = testi.tallennin.Sivut().value(0);
    // The sum adds the printed figures: 1,00 + 1,00 = 2,00, not 2,01.
    EXPECT_EQ(Maara(s, QStringLiteral("1,00")), 3);   // two cells and the last row of the narrow column
    // Adding the stored values would give 1.004 + 1.004 = 2.008 and print 2,01, which does not
    // match the two figures of 1,00 above it.
    EXPECT_NE(Teksti(s, QStringLiteral("2,00")), nullptr);
    EXPECT_NE(Teksti(s, QStringLiteral("12,50")), nullptr);
    EXPECT_NE(Teksti(s, QStringLiteral("12,3457")), nullptr);
    EXPECT_NE(Teksti(s, QStringLiteral("24,85")), nullptr);   // 12,50 + 12,35 (the printed value rounds to 12,3457)
    // The title of "0.00##" stands at the left of its column, that of "0.00" at the right.
    EXPECT_NEAR(Loytyy(s, QStringLiteral("Tarkka")).x, 4.6, kEps);
    EXPECT_NEAR(Loppu(&Loytyy(s, QStringLiteral("Summa"))), 4.5, kEps);
    // "." cells in the general form, the total with a point after a blank.
    EXPECT_NE(Teksti(s, QStringLiteral("1,5")), nullptr);
    EXPECT_NE(Teksti(s, QStringLiteral("2,25")), nullptr);
    EXPECT_NE(Teksti(s, QStringLiteral(" 3.75")), nullptr);
    // A figure too wide for its column keeps its tail after the overflow mark.
    bool ylivuoto = false;
    // Only the figure of 123456789.25 is too wide for its column. In 1.0 cm there is room for five
    // characters (5 × 0.1764 = 0.88) but not for six (1.06), the mark included.
    for (const TallennettuTeksti& x : s.tekstit)
        if (x.teksti.startsWith(QLatin1Char('>'))) {
            ylivuoto = true;
            EXPECT_TRUE(QStringLiteral("123456789,25").endsWith(x.teksti.mid(1))) << x.teksti.toStdString();
            EXPECT_LE(Tallennin::Leveys(10, x.teksti), 1.0 + 1e-9);
        }
    EXPECT_TRUE(ylivuoto);
    // The total of the narrow column is not cut: it reaches to the left of its column.
    const TallennettuTeksti* kapea = Teksti(s, QStringLiteral("123456790,25"));
    ASSERT_NE(kapea, nullptr);
    EXPECT_NEAR(Loppu(kapea), 11.8, kEps);
}

TEST(RsPaperille, SummatSeuraavalleSivulleJaLopputekstit)
{
    Tulostustesti testi;
    // 47 rows leave the print position between 2 × T and T above the bottom margin.
    std::vector<QVariantList> rivit;
    // The number of rows is tied to the row height and the margins: the last row must still fit on
    // page 1 and the totals must not. If either changes, the count has to be chosen again.
    for (int i = 0; i < 47; ++i)
        rivit.push_back({QStringLiteral("rivi %1").arg(i + 1), 1.0});
    Taulu(testi.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti, Kenttatyyppi::Double}, rivit);
    Tietue rs(testi.db(), QStringLiteral("t"));
    QString leveydet = QStringLiteral("5;3"), koodit;
    Tulosta([&] {
        se_RsPaperille(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), QStringLiteral("Loppu 2"),
                       QString(), QString(), leveydet, koodit, QString(), 0, QString());
    });
    const auto sivut = testi.tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_NE(Teksti(sivut[0], QStringLiteral("rivi 47")), nullptr);
    EXPECT_EQ(Teksti(sivut[0], QStringLiteral("47,00")), nullptr);
    // Page 2: the header, the totals right under its lower rule (no rule of their own), the closing line.
    const TallennettuTeksti* summa = Teksti(sivut[1], QStringLiteral("47,00"));
    ASSERT_NE(summa, nullptr);
    EXPECT_NE(Teksti(sivut[1], QStringLiteral("Otsikko")), nullptr);
    EXPECT_EQ(sivut[1].viivat.size(), 3);   // two header rules and the footer's
    // Height of an ordinary row, 1.1 × 0.4233 = 0.466 cm. It is needed below to show that the
    // closing line comes nearer to the totals than a row would.
    const double r = 1.1 * Tallennin::Rivinkorkeus(10);
    EXPECT_NEAR(summa->y, sivut[1].viivat[1].y1 + 0.2 * Tallennin::Rivinkorkeus(10), kEps);
    // Closing line 2 alone, on the line under the totals.
    const TallennettuTeksti* loppu = Teksti(sivut[1], QStringLiteral("Loppu 2"));
    ASSERT_NE(loppu, nullptr);
    EXPECT_NEAR(loppu->x, 1.5, kEps);
    // The step down comes from the point size and not from the row height: 2 × 10 × 0.5 / 72 ×
    // 2.54 × 1.1 = 0.388 cm.
    EXPECT_NEAR(loppu->y, summa->y + 2 * 10 * 0.5 / 72 * 2.54 * 1.1, kEps);
    EXPECT_LT(loppu->y - summa->y, r);
    EXPECT_EQ(sivut[1].tekstit.last().teksti, QStringLiteral("Sivu 2"));
}

TEST(RsPaperille, VedosJaSivunumerotPois)
{
    Tulostustesti testi;
    gYrityksenNimi = QStringLiteral("Testi Oy");
    // The setting is read from the company's file, so it has to be written before printing starts.
    // The company name is global and is cleared after the printout so that it does not appear in
    // later tests.
    testi.KirjoitaYritykseen(QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa = 1\r\n"));
    Taulu(testi.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti, Kenttatyyppi::Double},
          {{QStringLiteral("Vuokra"), 1200.0}, {QStringLiteral("Sähkö"), -80.55}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    QString leveydet = QStringLiteral("4;3"), koodit;
    Tulosta([&] {
        se_RsPaperille(rs, QStringLiteral("Kulut"), QStringLiteral("Tilikausi 2024"), QString(), QString(), QString(),
                       QString(), QStringLiteral("Laji;*"), leveydet, koodit, QString(), 0, QString());
    });
    gYrityksenNimi.clear();
    // Compares the whole recording with a stored listing, so any change in a text or the layout it
    // records shows up here. As std::string a difference is printed by gtest in readable form.
    EXPECT_EQ(testi.tallennin.Vedos().toStdString(), Odotettu(QStringLiteral("rskirjoitin")).toStdString());
}

TEST(RsPaperille, TyhjaPeruttuJaAloitettuTyo)
{
    Tulostustesti testi;
    Taulu(testi.db(), QStringLiteral("tyhja"), {Kenttatyyppi::Teksti}, {});
    Taulu(testi.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti}, {{QStringLiteral("x")}});
    Tietue tyhja(testi.db(), QStringLiteral("tyhja"));
    Tietue rs(testi.db(), QStringLiteral("t"));
    QString l, k;
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Ei tulostettavia rivejä."));
        se_RsPaperilleYksinkertainen(tyhja, QStringLiteral("T"), QString(), QString(), QString(), l, k, QString(), 0,
                                     QString());
        EXPECT_EQ(ui->Naytetyt().value(0).otsikko, QStringLiteral("Tulostus ruudulle"));
    }
    {
        SkriptatutVastaukset ui;   // silent: nothing asked
        se_RsPaperilleYksinkertainen(tyhja, QStringLiteral("T"), QString(), QString(), QString(), l, k, QString(), 0,
                                     QString(), true);
    }
    {
        SkriptatutVastaukset ui;
        // An empty printer name stands for cancelling the choice. The table has a row this time,
        // so it is the cancelling that keeps a job from starting.
        ui->ValitseTulostimeksi(QString());   // the printer choice cancelled
        se_RsPaperilleYksinkertainen(rs, QStringLiteral("T"), QString(), QString(), QString(), l, k, QString(), 0,
                                     QString());
    }
    EXPECT_TRUE(testi.tallennin.Tyot().isEmpty());
    // The caller's own job stays open after an empty recordset.
    {
        SkriptatutVastaukset ui;
        ui->ValitseTulostimeksi(QStringLiteral("Tallennin"));
        // The job is opened here by the caller, and both reports below are given the same options.
        // The empty one must leave the job open, while the one with a row prints into it and ends
        // it.
        ASSERT_TRUE(fe_AloitaTulostus());
        Printer().Print(QStringLiteral("Kutsujan rivi"));
        se_RsPaperille(tyhja, QStringLiteral("T"), QString(), QString(), QString(), QString(), QString(), QString(), l,
                       k, QString(), 0, QString(), RsValinnat{true, false, true});
        EXPECT_TRUE(Printer().TyoAuki());
        se_RsPaperille(rs, QStringLiteral("T"), QString(), QString(), QString(), QString(), QString(), QString(), l, k,
                       QString(), 0, QString(), RsValinnat{true, false, true});
        EXPECT_FALSE(Printer().TyoAuki());
    }
    // One job with one page shows that the report went on the caller's page and did not start a
    // job or a page of its own.
    ASSERT_EQ(testi.tallennin.Tyot().size(), 1);
    EXPECT_EQ(testi.tallennin.Tyot()[0].sivut.size(), 1);
}

TEST(RsPaperilleQopEriPvk, SiirretytSarakkeetJaViivarivit)
{
    Tulostustesti testi;
    std::vector<QVariantList> rivit;
    rivit.push_back({QStringLiteral("a"), QStringLiteral("1,00"), QStringLiteral("piilo"), QStringLiteral("teksti")});
    rivit.push_back({QString(), QStringLiteral("-----"), QStringLiteral("piilo"), QStringLiteral("-----")});
    rivit.push_back({QStringLiteral("xy"), QStringLiteral("2,00"), QString(), QString()});
    // The 60 extra rows push the report to a second page, where the titles must stand at the same
    // places as on the first.
    for (int i = 0; i < 60; ++i)
        rivit.push_back({QStringLiteral("r"), QStringLiteral("3"), QString(), QString()});
    Taulu(testi.db(), QStringLiteral("t"),
          {Kenttatyyppi::Teksti, Kenttatyyppi::Teksti, Kenttatyyppi::Teksti, Kenttatyyppi::Teksti}, rivit);
    Tietue rs(testi.db(), QStringLiteral("t"));
    // The second column runs from 1.5 + 1 + 0.1 = 2.6 to 4.6. The fourth starts at 5.0 and not at
    // 4.7, so this writer leaves a wider gap there than the usual 0.1. The code "o" puts the text
    // at the right edge of its column.
    QString leveydet = QStringLiteral("1;2;0;3"), koodit = QStringLiteral("v;o;v;0.00##");
    Tulosta([&] {
        se_RsPaperilleQopEriPvk(rs, QStringLiteral("Päiväkirja"), QString(), QString(), QString(), QString(),
                                QString(), QString(), leveydet, koodit, QString(), 0, QString());
    });
    const auto sivut = testi.tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    for (const TallennettuSivu& s : sivut) {
        // The second column ends at 4.6; the fourth starts at 5.0 past the hidden third.
        EXPECT_NEAR(Loppu(&Loytyy(s, QStringLiteral("B"))), 4.6, kEps);
        EXPECT_NEAR(Loytyy(s, QStringLiteral("D")).x, 5.0, kEps);
    }
    const TallennettuSivu& s = sivut[0];
    EXPECT_NEAR(Loppu(&Loytyy(s, QStringLiteral("1,00"))), 4.6, kEps);
    EXPECT_NEAR(Loytyy(s, QStringLiteral("teksti")).x, 5.0, kEps);   // "0.00##" prints as "v"
    EXPECT_EQ(Teksti(s, QStringLiteral("-----")), nullptr);
    // The rule row: lines across the second and fourth columns at the row's top, 0.2 × T high.
    const double t = Tallennin::Rivinkorkeus(10);
    const double yRivi1 = Loytyy(s, QStringLiteral("a")).y;
    const double yViivat = yRivi1 + 1.1 * t;
    // The header and footer rules are in the same list, so the lines are picked by their height on
    // the page. Exactly two must remain: the empty first cell and the hidden third column draw
    // none.
    QList<TallennettuViiva> solut;
    for (const TallennettuViiva& v : s.viivat)
        if (std::abs(v.y1 - yViivat) < kEps)
            solut << v;
    ASSERT_EQ(solut.size(), 2);
    EXPECT_NEAR(solut[0].x1, 2.6, kEps);
    EXPECT_NEAR(solut[0].x2, 4.6, kEps);
    EXPECT_NEAR(solut[1].x1, 5.0, kEps);
    EXPECT_NEAR(solut[1].x2, 8.0, kEps);
    // A rule row takes only 0.2 × T, about 0.085 cm, so the next row follows almost at once.
    EXPECT_NEAR(Loytyy(s, QStringLiteral("xy")).y, yViivat + 0.2 * t, kEps);
}

TEST(RsOmaPaperille, TestitulosteJaSarakkeetNimilla)
{
    Tulostustesti testi;
    std::vector<QVariantList> rivit;
    // The 40 rows are more than a test printout shows. With "testituloste" the report stops after
    // 17, and its total covers just the printed rows: 17 × 18 / 2 = 153, without decimals by the
    // code "0".
    for (int i = 1; i <= 40; ++i)
        rivit.push_back({QStringLiteral("nimi%1").arg(i), double(i), 0.5});
    Taulu(testi.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti, Kenttatyyppi::Double, Kenttatyyppi::Double}, rivit);
    Tietue rs(testi.db(), QStringLiteral("t"));
    Tulosta([&] {
        se_RsOmaPaperille(rs, QStringLiteral("Oma"), QString(), QString(), QStringLiteral("A;B;;C;A"),
                          QStringLiteral("Nimi;Määrä;Tyhjä;Puoli;Uudestaan"), QStringLiteral("3;2;2;0;3"),
                          QStringLiteral("v;0;0.00;0.00;v"), QStringLiteral("testituloste"), 0, QString());
    });
    const auto sivut = testi.tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const TallennettuSivu& s = sivut[0];
    EXPECT_EQ(Maara(s, QStringLiteral("nimi17")), 2);   // shown twice
    EXPECT_EQ(Teksti(s, QStringLiteral("nimi18")), nullptr);
    EXPECT_NE(Teksti(s, QStringLiteral("153")), nullptr);   // 1 + … + 17
    EXPECT_NE(Teksti(s, QStringLiteral("Tyhjä")), nullptr);
    const TallennettuTeksti* nolla = Teksti(s, QStringLiteral("0,00"));   // an empty field name totals zero
    ASSERT_NE(nolla, nullptr);
    // The columns run 1.5–4.5, 4.6–6.6 and 6.7–8.7, so the zero total ends at 8.7. The column of
    // width 0 is passed over, and the next one starts at 8.8.
    EXPECT_NEAR(Loppu(nolla), 8.7, kEps);
    EXPECT_EQ(Teksti(s, QStringLiteral("Puoli")), nullptr);
    EXPECT_NEAR(Loytyy(s, QStringLiteral("Uudestaan")).x, 8.8, kEps);   // the hidden column takes no space
}

TEST(RsOmaPaperille, PuuttuvaKenttaKirjataan)
{
    Tulostustesti testi;
    Taulu(testi.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti}, {{QStringLiteral("x")}});
    Tietue rs(testi.db(), QStringLiteral("t"));
    // Collects the errors that would be shown, so it has to exist before the printout starts. The
    // assertion on the count guards the index used after it.
    PulmaVahti vahti;
    Tulosta([&] {
        se_RsOmaPaperille(rs, QStringLiteral("Oma"), QString(), QString(), QStringLiteral("A;Puuttuu"),
                          QStringLiteral("a;b"), QStringLiteral("3;3"), QStringLiteral("v;v"), QString(), 0, QString());
    });
    ASSERT_EQ(vahti.naytot.size(), 1);
    // The error number and the field name may stand in different parts of the shown error, so the
    // two texts are searched as one.
    const QString naytetty = vahti.naytot[0].pulma + vahti.naytot[0].vaihe;
    EXPECT_TRUE(naytetty.contains(QStringLiteral("2041")));
    EXPECT_TRUE(naytetty.contains(QStringLiteral("kenttää Puuttuu")));
    ASSERT_EQ(testi.tallennin.Tyot().size(), 1);
    EXPECT_TRUE(testi.tallennin.Tyot()[0].valmis);   // the job was ended
    EXPECT_EQ(Teksti(testi.tallennin.Tyot()[0].sivut.value(0), QStringLiteral("x")), nullptr);
}

// A report of three pages through the PDF file printer, read back.
TEST(Pdf, RaporttiKolmellaSivulla)
{
    TestiKirjanpito kp;
    AsetaTulostin(nullptr);
    std::vector<QVariantList> rivit;
    for (int i = 1; i <= 110; ++i)
        rivit.push_back({QStringLiteral("Tili %1").arg(i), 10.0});
    Taulu(kp.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti, Kenttatyyppi::Double}, rivit);
    Tietue rs(kp.db(), QStringLiteral("t"));
    const QString pdf = kp.juuri() + QStringLiteral("raportti.pdf");
    // Turns the printer question off, since this test has no scripted answers. The flag is global
    // and is set back after the report. The printer is chosen directly instead, and its output
    // file named before printing.
    gEiTulostinKysymysta = -1;
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    Printer().AsetaTulostustiedosto(pdf);
    QString leveydet = QStringLiteral("6;4"), koodit;
    se_RsPaperille(rs, QStringLiteral("Tililuettelo"), QString(), QString(), QString(), QString(), QString(),
                   QStringLiteral("Tili;Saldo"), leveydet, koodit, QString(), 0, QString());
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    for (int sivu = 1; sivu <= 3; ++sivu) {
        QProcess pdftotext;
        // The same page number as first and last limits the output to one page, and "-" sends it
        // to standard output. Both pdftotext and pdfinfo must be installed: if one cannot be
        // started, waitForFinished returns false and the test ends there.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(sivu), QStringLiteral("-l"),
                                                      QString::number(sivu), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString teksti = QString::fromUtf8(pdftotext.readAllStandardOutput());
        SCOPED_TRACE(teksti.toStdString());
        EXPECT_TRUE(teksti.contains(QStringLiteral("Tililuettelo")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Saldo")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Sivu %1").arg(sivu)));
        // The total, 110 × 10, must be on the last page and missing from the first two, so a total
        // repeated on each page fails too.
        EXPECT_EQ(teksti.contains(QStringLiteral("1100,00")), sivu == 3);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
}

#include "output/rskirjoittimet_muut.h"

TEST(RsMuut, RistikkoJatkuuSeuraavalleSivulle)
{
    Tulostustesti testi;
    std::vector<QVariantList> rivit;
    rivit.push_back({QStringLiteral("Mittari_01_Vesi"), QStringLiteral("12")});
    rivit.push_back({QStringLiteral("EROTUS"), QStringLiteral("lihava")});
    for (int i = 0; i < 70; ++i)
        rivit.push_back({QStringLiteral("r%1").arg(i), QStringLiteral("x")});
    Taulu(testi.db(), QStringLiteral("t"), {Kenttatyyppi::Teksti, Kenttatyyppi::Teksti}, rivit);
    Tietue rs(testi.db(), QStringLiteral("t"));
    QString leveydet = QStringLiteral("4;3"), koodit;
    // No printer question is scripted here: this writer prints on the current printer and leaves
    // the job open, so the test sets the starting height itself and calls EndDoc at the end.
    Printer().CurrentY = 0;
    se_RsPaperillePatkaIsTod(rs, QStringLiteral("Mittarit"), QString(), QString(), QString(), leveydet, koodit, 0, 0,
                             QString(), QStringLiteral("Mittarit jatkuu"));
    Printer().EndDoc();
    const auto sivut = testi.tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_EQ(koodit, QStringLiteral("v;v;"));
    // Of "Mittari_01_Vesi" the last part is printed alone. In the row that begins with EROTUS the
    // value is printed bold but the word itself is not.
    EXPECT_NE(Teksti(sivut[0], QStringLiteral("Vesi")), nullptr);
    EXPECT_TRUE(Loytyy(sivut[0], QStringLiteral("lihava")).kirjasin.lihava);
    EXPECT_FALSE(Loytyy(sivut[0], QStringLiteral("EROTUS")).kirjasin.lihava);
    EXPECT_NEAR(Loytyy(sivut[0], QStringLiteral("jatkuu...")).x, 2.0, kEps);
    // The continued page has its own heading: the text given for it and the page number share the
    // line at 1.0, and the number ends at 19.0.
    const TallennettuTeksti& jatko = Loytyy(sivut[1], QStringLiteral("Mittarit jatkuu"));
    const TallennettuTeksti& sivu = Loytyy(sivut[1], QStringLiteral("Sivu 2"));
    EXPECT_NEAR(jatko.y, 1.0, kEps);
    EXPECT_NEAR(sivu.y, 1.0, kEps);
    EXPECT_NEAR(Loppu(&sivu), 19.0, kEps);
    EXPECT_NE(Teksti(sivut[1], QStringLiteral("r69")), nullptr);
}

TEST(RsMuut, SuorPvkLaskeeVientejaJaTositteita)
{
    Tulostustesti testi;
    std::vector<Kenttatyyppi> tyypit(9, Kenttatyyppi::Teksti);
    tyypit.push_back(Kenttatyyppi::Double);
    auto rivi = [](const char* tosite, const char* debet, const char* kredit, double summa) {
        return QVariantList{QString::fromUtf8(tosite), QString(), QString(), QString(), QString(), QString(),
                            QString(), QString::fromUtf8(debet), QString::fromUtf8(kredit), summa};
    };
    Taulu(testi.db(), QStringLiteral("t"), tyypit,
          {rivi("1", "1910", "3000", 100), rivi("1", "****", "1910", 50), rivi("2", "4000", "", 20)});
    testi.db().Suorita(QStringLiteral("ALTER TABLE t RENAME COLUMN J TO Summa"));
    testi.db().Suorita(QStringLiteral("ALTER TABLE t RENAME COLUMN H TO Debet"));
    testi.db().Suorita(QStringLiteral("ALTER TABLE t RENAME COLUMN I TO Kredit"));
    // Opened only after the renaming, so that the recordset has the field names Debet, Kredit and
    // Summa.
    Tietue rs(testi.db(), QStringLiteral("SELECT * FROM t"), TietueTyyppi::Snapshot);
    QString leveydet, koodit;
    Tulosta([&] {
        se_RsPaperilleSuorPvk(1, QStringLiteral("Tilin 1910 saldo"), QStringLiteral("1910"), testi.tietokantaPolku(),
                              QStringLiteral("t"), rs, QStringLiteral("Päiväkirja"), QString(), QString(), QString(),
                              leveydet, koodit, 0, 0, QString());
    });
    const TallennettuSivu s = testi.tallennin.Sivut().value(0);
    const QStringList rivit = s.Rivit();
    // An account that is empty or "****" is left out of sums and entries. Debit is 100 + 20 = 120
    // and credit 100 + 50 = 150, printed as negative. The entries are 1910, 3000, 1910 and 4000,
    // so 4 from 3 rows, and the vouchers 1 and 2. Account 1910 has 100 in debit and 50 in credit,
    // which leaves 50.
    for (const char* odotettu : {"Debet yht. 120,00", "Kredit yht. -150,00", "Rivejä  3 kpl", "Vientejä  4 kpl",
                                 "Tositteita  2 kpl", "Tilin 1910 saldo 50,00"})
        EXPECT_TRUE(rivit.contains(QString::fromUtf8(odotettu))) << odotettu << "\n"
                                                                  << rivit.join('\n').toStdString();
}
