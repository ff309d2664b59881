// The comparison statement's own rules: the input check, the previous
// period's name, the date headings of a period column, the periods of the
// company folder, and runs over two period files into text.
#include "chart/runkorivi.h"
#include "common/globals.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "statements/tpruutu.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "skripti.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "statements/tpvertailu.h"
#include "tp_apu.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Periods 0 and 1 at 1 and 2, "A - B" of them at 3.
TpVertailuMaaritys Perus()
{
    TpVertailuMaaritys m;
    // The last two numbers are the first and last month, 0 being the opening balances.
    m.kaudet[0] = {QStringLiteral("ainoa"), QStringLiteral("(kp09) Tilikausi 2009"), 0, 2};
    m.kaudet[1] = {QStringLiteral("ainoa"), QStringLiteral("(kp08) Tilikausi 2008"), 0, 2};
    // Operands name columns by their order number, not by their slot: "1" is whichever column has
    // 1 in the order list below.
    m.vertailut[0] = {1, QStringLiteral("1"), QStringLiteral("2")};
    // Indexed by slot: the periods come first and the comparisons start at 5, so slot 5 belongs to
    // the first comparison and slot 6 to the second.
    m.jarjestys = {QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, QStringLiteral("3"), {}, {}};
    return m;
}

// The messages end in a line break, because the check returns them joined and the cases below
// build their expected text by plain concatenation.
const char* const kJarjestys = "Järjestyslukujen tulee olla peräkkäisiä kokonaislukuja 1:stä alkaen, eli 1, 2, 3 ..\n";
const char* const kItse = "Vertailusaraketta ei voi laskea sarakkeen itsensä perusteella.\n";
const char* const kViittaus =
    "Vertailusarakkeessa on viitattava jonkin ylempänä ilmoitetun käytössä olevan sarakkeen järjestyslukuun.\n";
const char* const kOperandit = "Vertailusarakkeisiin on annettava sarakkeet, joiden perusteella lasketaan.\n";

TEST(TpVertailu, SyotteenTarkistus)
{
    // A case changes a valid definition in one respect and gives the whole text expected; an empty
    // text means that the input is accepted.
    struct Tapaus {
        const char* nimi;
        std::function<void(TpVertailuMaaritys&)> muuta;
        QString odotettu;
    };
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    const std::vector<Tapaus> tapaukset = {
        {"kelpaa", [](TpVertailuMaaritys&) {}, {}},
        {"1, 2, 4", [](TpVertailuMaaritys& m) { m.jarjestys[5] = QStringLiteral("4"); }, u(kJarjestys)},
        {"1 ja 1", [](TpVertailuMaaritys& m) { m.jarjestys[1] = QStringLiteral("1"); m.vertailut[0] = {}; m.jarjestys[5].clear(); },
         u(kJarjestys)},
        // "01" is not 1: the sequence breaks and A = 1 names no column.
        {"01", [](TpVertailuMaaritys& m) { m.jarjestys[0] = QStringLiteral("01"); }, u(kJarjestys) + u(kViittaus)},
        {"välilyönnit ohitetaan", [](TpVertailuMaaritys& m) { m.jarjestys[0] = QStringLiteral(" 1 "); }, {}},
        {"kuuhun ennen kuusta", [](TpVertailuMaaritys& m) { m.kaudet[1].kuusta = 2; m.kaudet[1].kuuhun = 1; },
         u("Jakson alku ei voi olla myöhemmin kuin jakson loppu.\n")},
        {"itseensä", [](TpVertailuMaaritys& m) { m.vertailut[0].B = QStringLiteral("3"); }, u(kItse) + u(kViittaus)},
        {"myöhempään vertailuun",
         [](TpVertailuMaaritys& m) {
             // The first comparison, column 3, now takes its B from column 4, which is the second
             // comparison and stands below it. References may only point upwards.
             m.vertailut[1] = {6, QStringLiteral("1"), QStringLiteral("2")};
             m.jarjestys[6] = QStringLiteral("4");
             m.vertailut[0].B = QStringLiteral("4");
         },
         u(kViittaus)},
        {"aiempaan vertailuun",
         [](TpVertailuMaaritys& m) {
             // The allowed direction: the second comparison takes its A from column 3, the
             // comparison above it.
             m.vertailut[1] = {6, QStringLiteral("3"), QStringLiteral("2")};
             m.jarjestys[6] = QStringLiteral("4");
         },
         {}},
        {"B puuttuu", [](TpVertailuMaaritys& m) { m.vertailut[0].B.clear(); }, u(kOperandit)},
        {"vastaraha pelkällä A:lla", [](TpVertailuMaaritys& m) { m.vertailut[0] = {4, QStringLiteral("2"), {}}; }, {}},
        {"vastaraha vertailusta",
         [](TpVertailuMaaritys& m) {
             // Kind 4 manages with A alone, as the case before shows, but A has to be a period
             // here: column 3 is a comparison and is refused even though it stands above.
             m.vertailut[1] = {4, QStringLiteral("3"), {}};
             m.jarjestys[6] = QStringLiteral("4");
         },
         u(kViittaus)},
        {"käytössä ilman numeroa",
         [](TpVertailuMaaritys& m) {
             // Slot 2 gets a period while its order number stays empty.
             m.kaudet[2] = {QStringLiteral("ainoa"), QStringLiteral("(kp07) Tilikausi 2007"), 0, 0};
         },
         u("Kaikille käytössä oleville sarakkeille on ilmoitettava järjestysnumero.\n")},
        {"ei mitään", [](TpVertailuMaaritys& m) { m.jarjestys = {}; m.kaudet = {}; m.vertailut = {}; },
         u("Mitään tulostettavaa ei ole valittu.\n")},
        // Several groups failing: one message each, in group order.
        {"kerätyt",
         [](TpVertailuMaaritys& m) {
             // Three faults at once: the numbers run 1, 2, 4, 5 without a 3, the comparison lacks
             // its B, and slot 4 has a number but no period.
             m.jarjestys[5] = QStringLiteral("4");
             m.vertailut[0].B.clear();
             m.jarjestys[4] = QStringLiteral("5");
         },
         u(kJarjestys) + u(kOperandit) + u("Järjestysnumero tarvitaan vain käytössä oleville sarakkeille.\n")},
    };
    for (const Tapaus& t : tapaukset) {
        // Built anew for each case, so that no change carries over to the next one.
        TpVertailuMaaritys m = Perus();
        t.muuta(m);
        EXPECT_EQ(TpVertailunSyotevirheet(m).toStdString(), t.odotettu.toStdString()) << t.nimi;
    }
}

// The number is lowered as a whole, so "10" becomes "9", and it may go below zero. Both years of
// "2009/2009" change, and a name without a number comes back as it is.
TEST(TpVertailu, EdellisenKaudenNimi)
{
    const std::pair<const char*, const char*> tapaukset[] = {
        {"Tilikausi 2009", "Tilikausi 2008"}, {"10", "9"}, {"Kausi 0", "Kausi -1"},
        {"Budjetti", "Budjetti"},             {"2009/2009", "2008/2008"}};
    for (const auto& [nimi, odotettu] : tapaukset)
        EXPECT_EQ(TpEdellisenKaudenNimi(QString::fromUtf8(nimi)).toStdString(), odotettu) << nimi;
}

// A period file of the folder with its journals' dates.
void LuoKausi(const QString& polku, const QString& nimi, const std::vector<std::pair<const char*, QStringList>>& pvkt)
{
    // Creates just what the heading and folder readers need here: the period's name and one table
    // of dates for each journal.
    auto db = Tietokanta::Luo(polku);
    db->Suorita(QStringLiteral("CREATE TABLE OmatTiedot (TilikaudenNimi TEXT)"));
    db->Suorita(QStringLiteral("INSERT INTO OmatTiedot VALUES (?)"), {nimi});
    for (const auto& [taulu, pvmt] : pvkt) {
        db->Suorita(QStringLiteral("CREATE TABLE \"%1\" (Paivamaara TEXT)").arg(QString::fromLatin1(taulu)));
        // Dates are stored as plain text, which lets an impossible one such as 32.1.2024 into the
        // table for the error case.
        for (const QString& p : pvmt) db->Suorita(QStringLiteral("INSERT INTO \"%1\" VALUES (?)").arg(QString::fromLatin1(taulu)), {p});
    }
}

TEST(TpVertailu, PvmOtsikot)
{
    TestiKirjanpito kp;
    const QString polku = kp.yritysKansio() + QStringLiteral("kp24.qop");
    // The dates of a journal need not be in order or reach the ends of the month: journal 01
    // starts with its later date, and journal 03 stops at 7.12.
    LuoKausi(polku, QStringLiteral("Tilikausi 2024"),
             {{"pvk01_tammikuu", {"15.1.2024", "3.1.2024"}},
              {"pvk02_maaliskuu", {"2.3.2024", "31.3.2024"}},
              {"pvk03_joulukuu", {"1.12.2024", "7.12.2024"}},
              {"pvk04_kesakuu25", {"1.6.2025"}},
              {"pvk05_tyhja", {}},
              {"pvk06_huono", {"32.1.2024"}}});
    struct Tapaus {
        int a, b;
        const char* otsikko;
        const char* loppu;
    };
    // The heading is widened to whole months, from the first day of the starting journal's month
    // to the last day of the ending one's. Months 0 to 3 give 1.1. to 31.12. although the last
    // entry is of 7.12. The year is written once when both ends share it, and a single month drops
    // the month from the start as well.
    const Tapaus tapaukset[] = {
        {0, 3, "1.1. - 31.12.2024", "31.12.2024"},   // opening balances read journal 01
        {2, 2, "1 - 31.3.2024", "31.3.2024"},
        {1, 4, "1.1.2024 - 30.6.2025", "30.6.2025"},
        {1, 5, "", ""},                              // no rows
    };
    for (const Tapaus& t : tapaukset) {
        const TpPvmOtsikko o = TpVertailuPvmOtsikko(polku, t.a, t.b);
        EXPECT_TRUE(o.loytyi);
        EXPECT_EQ(o.otsikko.toStdString(), t.otsikko) << t.a << "-" << t.b;
        EXPECT_EQ(o.loppuTeksti.toStdString(), t.loppu) << t.a << "-" << t.b;
    }
    // A date that can't be read leaves the heading empty and is handed back as it was stored, with
    // the flag of the starting month set.
    const TpPvmOtsikko huono = TpVertailuPvmOtsikko(polku, 6, 6);
    EXPECT_TRUE(huono.otsikko.isEmpty());
    EXPECT_TRUE(huono.virheKuusta);
    EXPECT_EQ(huono.virhePvm, QStringLiteral("32.1.2024"));
    // No journal 09 exists, so the period counts as not found, unlike the empty journal 05, which
    // is found but has no heading.
    EXPECT_FALSE(TpVertailuPvmOtsikko(polku, 0, 9).loytyi);

    // A budget split into months: every journal a copy of the first, dated
    // 1.1.2026; the headings follow the journals' months.
    const QString budjetti = kp.yritysKansio() + QStringLiteral("bu26.qop");
    // Owns the table names. The list built from it below holds bare pointers into these strings,
    // so this vector must neither grow nor go away before LuoKausi has run.
    std::vector<std::pair<std::string, QStringList>> kuut;
    for (int k = 1; k <= 12; ++k)
        kuut.push_back({QStringLiteral("pvk%1_kk").arg(k, 2, 10, QLatin1Char('0')).toStdString(), {"1.1.2026", "1.1.2026"}});
    std::vector<std::pair<const char*, QStringList>> taulut;
    for (const auto& [t, p] : kuut) taulut.push_back({t.c_str(), p});
    LuoKausi(budjetti, QStringLiteral("Budjetti 2026"), taulut);
    // With January in every row, the month has to come from the journal's number and only the year
    // from the date: journals 4 to 6 give 1.4. to 30.6.2026.
    const Tapaus kuukaudet[] = {
        {4, 6, "1.4. - 30.6.2026", "30.6.2026"},
        {0, 12, "1.1. - 31.12.2026", "31.12.2026"},
        {2, 2, "1 - 28.2.2026", "28.2.2026"},
    };
    for (const Tapaus& t : kuukaudet) {
        const TpPvmOtsikko o = TpVertailuPvmOtsikko(budjetti, t.a, t.b);
        EXPECT_EQ(o.otsikko.toStdString(), t.otsikko) << t.a << "-" << t.b;
        EXPECT_EQ(o.loppuTeksti.toStdString(), t.loppu) << t.a << "-" << t.b;
    }
}

TEST(TpVertailu, KansionKaudet)
{
    TestiKirjanpito kp;
    QDir(kp.yritysKansio()).mkpath(QStringLiteral("kaudet"));
    const QString kansio = kp.yritysKansio() + QStringLiteral("kaudet/");
    KirjoitaTavut(kansio + QStringLiteral("aaa.qop"), "ei tietokanta");     // unreadable: skipped
    // Upper case on purpose: the shown name has the file's base name in lower case, "(kp08)",
    // while the path has to keep "KP08.qop".
    LuoKausi(kansio + QStringLiteral("KP08.qop"), QStringLiteral("Tilikausi 2008"), {});
    LuoKausi(kansio + QStringLiteral("kp09.qop"), QStringLiteral("Tilikausi 2009"), {});
    SkriptatutVastaukset s;
    // Takes any error reported for the unreadable file, so that the listing can go on to the two
    // valid ones.
    s->AsetaVirhekasittelija([](const QString&) {});
    const std::vector<VertailuKausi> k = TpVertailunKaudet(kansio);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].yritys, QStringLiteral("ainoa"));
    EXPECT_EQ(k[0].nimi, QStringLiteral("(kp08) Tilikausi 2008"));
    EXPECT_EQ(k[0].polku, kansio + QStringLiteral("KP08.qop"));   // the case is kept
    EXPECT_EQ(k[1].nimi, QStringLiteral("(kp09) Tilikausi 2009"));
}

// Two period files of one company: the current one and a copy as the
// previous one, with other figures.
class TpVertailuAjoTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current period: 200,00 of income in month 1 and 50,00 of expenses in month 2, given
        // in cents.
        kp.Kirjaa(QStringLiteral("3000"), 1, 0, 20000);
        kp.Kirjaa(QStringLiteral("4000"), 2, 5000, 0);
        // The journal tables are made before the copy, so that both periods have them.
        kp.db().Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
        kp.db().Suorita(QStringLiteral("CREATE TABLE \"pvk02_helmikuu\" (Paivamaara TEXT)"));
        kp.suljeDb();
        edellinen = kp.yritysKansio() + QStringLiteral("edellinen.qop");
        ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), edellinen));
        {
            auto db = Tietokanta::Avaa(edellinen);
            // The previous period differs in two ways: income is 150,00 instead of 200,00, and
            // account 4100 adds 10,00 to the copied 50,00 of expenses, making 60,00.
            db->Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = 150 WHERE Tilinumero = '3000'"));
            db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, \"02_debet\") VALUES ('4100', 'Vanha', 10)"));
        }
        kaudet = {{QStringLiteral("ainoa"), QStringLiteral("(nyt)"), kp.tietokantaPolku()},
                  {QStringLiteral("ainoa"), QStringLiteral("(ed)"), edellinen}};
        m.kaudet[0] = {QStringLiteral("ainoa"), QStringLiteral("(nyt)"), 1, 2};
        m.kaudet[1] = {QStringLiteral("ainoa"), QStringLiteral("(ed)"), 1, 2};
        // Column 2 minus column 1. By the order below that is the current period minus the
        // previous one, so income gives 200 - 150 = 50,00.
        m.vertailut[0] = {1, QStringLiteral("2"), QStringLiteral("1")};
        // The previous period first, the current one second.
        m.jarjestys = {QStringLiteral("2"), QStringLiteral("1"), {}, {}, {}, QStringLiteral("3"), {}, {}};
        // Headings go by slot, like the order numbers, not by printed place: "2024" stands first
        // here but is printed second.
        m.tslOtsikot = {QStringLiteral("2024"), QStringLiteral("2023"), {}, {}, {}, QStringLiteral("Ero"), {}, {}};
        m.vainTsl = true;   // no balance sheet in these frames
        runko = kp.yritysKansio() + QStringLiteral("r.wtr");
        // The factor -1 turns the credit balances of income positive; expenses are debits and keep
        // their sign with 1.
        KirjoitaRunko({"**Tuotot", "3000", "3999", "-1", "**Kulut", "4000", "4999", "1", "**Tulos", "", "",
                       "laske voitto/tappio"});
        gTpAsiakirjanNimi = QStringLiteral("asiakirja");   // the text is only written, not shown
        gTyoKansio = kp.yritysKansio();
    }
    // Takes the frame as a flat list, four strings to a row, so a forgotten empty string would
    // shift the rows after it.
    void KirjoitaRunko(const QStringList& rivit)
    {
        KirjoitaTavut(runko, QString(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // Runs the comparison into a text file and returns its lines with runs of blanks reduced to
    // one and empty lines dropped, so that the tests don't depend on column widths.
    QStringList Aja(const TpVertailuMaaritys& mm)
    {
        const QString polku = kp.yritysKansio() + QStringLiteral("ulos.txt");
        // Without this, a run that wrote nothing could pass on the text of an earlier one.
        QFile::remove(polku);
        EXPECT_TRUE(TpVertailuAja(mm, kaudet, runko, TpVertailuKohde::LevyTasa, polku));
        QStringList rivit = LueTeksti(polku).split(QStringLiteral("\r\n"));
        for (QString& r : rivit) r = r.trimmed().simplified();
        rivit.removeAll(QString());
        return rivit;
    }
    // Two month pairs, as the postings and the periods reach month 2.
    TpKirjanpito kp{2};
    QString edellinen, runko;
    std::vector<VertailuKausi> kaudet;
    TpVertailuMaaritys m;
};

TEST_F(TpVertailuAjoTesti, LyhytMuotoJarjestyksessa)
{
    m.yksisarainen = true;
    const QStringList rivit = Aja(m);
    EXPECT_TRUE(rivit.contains(QStringLiteral("2023 2024 Ero"))) << rivit.join('\n').toStdString();
    EXPECT_TRUE(rivit.contains(QStringLiteral("Tuotot 150,00 200,00 50,00"))) << rivit.join('\n').toStdString();
    // Expenses of the previous period are 50,00 + 10,00, so the difference 50 - 60 comes out
    // negative.
    EXPECT_TRUE(rivit.contains(QStringLiteral("Kulut 60,00 50,00 -10,00"))) << rivit.join('\n').toStdString();
}

TEST_F(TpVertailuAjoTesti, TileittainYhdiste)
{
    m.yksisarainen = true;
    // Lists the accounts under their rows, gathered from both periods rather than from the current
    // chart alone.
    m.tileittain = 2;
    const QStringList rivit = Aja(m);
    const QString teksti = rivit.join('\n');
    // 4100 only in the previous period: listed, "0,00" in the current one.
    EXPECT_TRUE(rivit.contains(QStringLiteral("4100 Vanha 10,00 0,00 -10,00"))) << teksti.toStdString();
    EXPECT_TRUE(rivit.contains(QStringLiteral("3000 Tili 3000 150,00 200,00 50,00"))) << teksti.toStdString();
}

TEST_F(TpVertailuAjoTesti, PuuttuvaKausiJaMatalaRunkoTorjutaan)
{
    const QString polku = kp.yritysKansio() + QStringLiteral("ulos.txt");
    {
        // A period deleted since the dialog was filled: the column is named, nothing written.
        SkriptatutVastaukset s;
        // "2" counts the slots from one: the missing period is in slot 1, although its order
        // number in this definition is also 1.
        s->Vastaa(vbOK, QStringLiteral("Sarakkeen 2 tilikautta ei löydy"));
        // A copy, so that the second half of the test still has a definition with both periods.
        TpVertailuMaaritys mm = m;
        mm.kaudet[1].tilikausi = QStringLiteral("(poistettu)");
        EXPECT_FALSE(TpVertailuAja(mm, kaudet, runko, TpVertailuKohde::LevyTasa, polku));
        EXPECT_FALSE(QFile::exists(polku));
    }
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("vain vähän hierarkiatähtiä"));
        s->AsetaVirhekasittelija([](const QString&) {});
        // A single star gives too little hierarchy, so the run is refused with a message before
        // the text file is created.
        KirjoitaRunko({"*Tuotot", "3000", "3999", "-1"});
        EXPECT_FALSE(TpVertailuAja(m, kaudet, runko, TpVertailuKohde::LevyTasa, polku));
        EXPECT_FALSE(QFile::exists(polku));
    }
}

TEST_F(TpVertailuAjoTesti, RuutuEiMuutaRungonRiveja)
{
    gRunkoRivit.Mitoita(kRunkotiedostonRivit);
    // A marker in the global frame rows, which count from 1. The run reads its own frame from the
    // file, whose second row is "**Kulut"; that text in row 2 would show that the global rows had
    // been overwritten.
    gRunkoRivit[1] = RunkoRivi{QStringLiteral("**Oma"), QStringLiteral("3000"), {}, QStringLiteral("1")};
    m.tileittain = 2;
    TpVertailuAja(m, kaudet, runko, TpVertailuKohde::Ruutu);
    EXPECT_EQ(gRunkoRivit[1].Teksti, QStringLiteral("**Oma"));
    EXPECT_TRUE(gRunkoRivit[2].Teksti.isEmpty());
}


// Every destination of the comparison run puts each column's own heading
// over its own figures: the order numbers place the period of 2023 first,
// 2024 second and their difference third, on paper, on screen, on the
// clipboard and in the fixed-width file alike.
TEST_F(TpVertailuAjoTesti, JokaisenSarakkeenOtsikkoOmanLohkonsaYlla)
{
    KirjoitaRunko({"Tuloslaskelma", "", "", "", "**Tuotot", "3000", "3999", "-1", "**Kulut", "4000", "4999", "1"});
    const QString odotetutOtsikot = QStringLiteral("2023 2024 Ero");
    const QString odotetutTuotot = QStringLiteral("150,00 200,00 50,00");
    // The words of the first line that holds "Ero", and of the line of "Tuotot" after its name.
    auto Sanat = [](const QStringList& rivit, const QString& alku, bool nimiPois) {
        for (const QString& r : rivit) {
            QStringList sanat = r.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Compares whole words and takes the first line that matches, so "Ero" inside a longer
            // word doesn't count.
            if (!sanat.contains(alku)) continue;
            // Drops the row's name, so that only the figures are left to compare.
            if (nimiPois) sanat.removeFirst();
            sanat.removeAll(QStringLiteral("Tuloslaskelma"));   // the row's own text on screen
            // Thousands blanks do not occur in these figures.
            return sanat.join(QLatin1Char(' '));
        }
        // No matching line gives an empty string, which fails the comparison, and the failure then
        // prints the whole output.
        return QString();
    };
    struct Tapaus {
        const char* nimi;
        TpVertailuKohde kohde;
        bool yksisarainen;
    };
    const Tapaus tapaukset[] = {
        {"paperi", TpVertailuKohde::Paperi, false},  {"paperi yksisar.", TpVertailuKohde::Paperi, true},
        {"ruutu", TpVertailuKohde::Ruutu, false},    {"leike", TpVertailuKohde::LeikeTab, false},
        {"leike yksisar.", TpVertailuKohde::LeikeTab, true}, {"levy", TpVertailuKohde::LevyTasa, false},
        {"levy yksisar.", TpVertailuKohde::LevyTasa, true},  {"ruutu yksisar.", TpVertailuKohde::YksisarRuutu, true},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        TpVertailuMaaritys mm = m;
        mm.yksisarainen = c.yksisarainen;
        const QString polku = kp.yritysKansio() + QStringLiteral("ulos.txt");
        // The file is shared by the cases, so an old one has to go before a run whose result is
        // read from it.
        QFile::remove(polku);
        QStringList rivit;
        Tallennin* rec = nullptr;
        // The recorder is set for the paper cases alone and taken away again once their pages have
        // been read.
        if (c.kohde == TpVertailuKohde::Paperi) rec = &AsetaTallennin();
        ASSERT_TRUE(TpVertailuAja(mm, kaudet, runko, c.kohde, polku));
        switch (c.kohde) {
        case TpVertailuKohde::Paperi: {
            const QList<TallennettuSivu> sivut = rec->Sivut();
            // The lines are collected before the printer is reset, since the recorder must not be
            // used after that.
            for (const TallennettuSivu& s : sivut) rivit << s.Rivit();
            AsetaTulostin(nullptr);
            break;
        }
        case TpVertailuKohde::Ruutu: {
            auto db = Tietokanta::Avaa(TpRuutuTiedosto(), true);
            Lukija l(*db, QStringLiteral("SELECT * FROM \"Tilinpäätös ruudulle\""));
            while (l.Seuraava()) {
                QStringList solut;
                // The text column and the three amount columns; the heading and the figures must
                // agree by place here too.
                for (int k = 0; k < 4; ++k) solut << l.Teksti(k);
                rivit << solut.join(QLatin1Char(' '));
            }
            break;
        }
        case TpVertailuKohde::LeikeTab:
            // Tabs become blanks, so that the same word search serves the clipboard and the other
            // outputs.
            rivit = LeikepoytaTeksti().replace(QLatin1Char('\t'), QLatin1Char(' ')).split(QStringLiteral("\r\n"));
            break;
        // Covers the fixed-width file and also the single-column screen form, which leaves its
        // result as text in the same file and not in the screen table.
        default:
            rivit = LueTeksti(polku).split(QStringLiteral("\r\n"));
        }
        const QString kaikki = rivit.join(QLatin1Char('\n'));
        // The two checks belong together: headings in the order 2023, 2024, Ero are right only if
        // the figures below run 150, 200, 50. Swapping one row without the other would put a year
        // over the wrong period.
        EXPECT_EQ(Sanat(rivit, QStringLiteral("Ero"), false), odotetutOtsikot) << kaikki.toStdString();
        EXPECT_EQ(Sanat(rivit, QStringLiteral("Tuotot"), true), odotetutTuotot) << kaikki.toStdString();
    }
}

}  // namespace
