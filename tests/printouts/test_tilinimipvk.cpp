// The journal laid out with account names.
#include "pvktuloste_apu.h"

#include "platform/db/lukija.h"
#include "platform/db/tietue.h"
#include "platform/db/valmislause.h"
#include "platform/system/tyotiedostot.h"
#include "printouts/tilinimipvk.h"

#include <QDir>
#include <QElapsedTimer>

namespace {
// The work files of the build in the company folder.
QStringList Apukannat(const QString& kansio)
{
    QStringList l;
    for (const QString& n : QDir(kansio).entryList(QDir::Files | QDir::Hidden))
        if (TyotiedostonLaji(n) == QStringLiteral("~tilipvk.tmp") || n == QStringLiteral("~tilipvk.tmp")) l << n;
    return l;
}

// The table as "Tositenumero|Tili|Debet|Kredit|Laji" lines.
QStringList Taulu(Tietue& rs)
{
    QStringList r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        r << QStringList{rs.Arvo(0).toString(), rs.Arvo(5).toString(), rs.Arvo(6).toString(), rs.Arvo(7).toString(),
                         rs.Arvo(2).toString()}
                 .join(QLatin1Char('|'));
    return r;
}
} // namespace

TEST_F(PvkTulosteTesti, TilinnimetTositteittain)
{
    Kiinnike();
    // An account missing from the chart, and one with an apostrophe.
    Kirjaa(8, QString(), QStringLiteral("9999"), QStringLiteral("O'1"), 5.0);
    auto rs = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(rs);
    const QString viiva = QStringLiteral("||------------|------------|");
    const QString tyhja = QStringLiteral("||||");
    const QStringList odotettu{
        QStringLiteral("1|1910  Tili 1910|124,00|****|"),
        QStringLiteral("1|3000  Tili 3000|****|100,00|"),
        QStringLiteral("1|2939  Tili 2939|****|24,00|"),
        viiva, QStringLiteral("||124,00|124,00|"), tyhja,
        // Both accounts on one row: debit line first.
        QStringLiteral("2|4000  Tili 4000|1234567,89|****|"),
        QStringLiteral("2|1910  Tili 1910|****|1234567,89|"),
        viiva, QStringLiteral("||1234567,89|1234567,89|"), tyhja,
        // "A", " A " and "B" compared as stored: three vouchers.
        QStringLiteral("7|4000  Tili 4000|10,50|****|A"), QStringLiteral("7|1910  Tili 1910|****|10,50|A"),
        viiva, QStringLiteral("||10,50|10,50|"), tyhja,
        QStringLiteral("7|4000  Tili 4000|1,00|****| A "), QStringLiteral("7|1910  Tili 1910|****|1,00| A "),
        viiva, QStringLiteral("||1,00|1,00|"), tyhja,
        QStringLiteral("7|4000  Tili 4000|2,00|****|B"), QStringLiteral("7|1910  Tili 1910|****|2,00|B"),
        viiva, QStringLiteral("||2,00|2,00|"), tyhja,
        QStringLiteral("8|9999  |5,00|****|"), QStringLiteral("8|O'1  |****|5,00|"),
        viiva, QStringLiteral("||5,00|5,00|"), tyhja, tyhja,
        // The period credit total is built by subtraction.
        QStringLiteral("||Debet yht.|1234710,39|"), QStringLiteral("||Kredit yht.|-1234710,39|"),
        QStringLiteral("||Tositteita|6 kpl|"), QStringLiteral("||Vientejä|13 kpl|"), tyhja};
    EXPECT_EQ(Taulu(*rs), odotettu);
    // The build's own work file, owned by it.
    const QStringList eka = Apukannat(kp.yritysKansio());
    ASSERT_EQ(eka.size(), 1);
    EXPECT_NE(eka[0], QStringLiteral("~tilipvk.tmp"));
    EXPECT_TRUE(OmistaakoTamaKopio(kp.yritysKansio() + eka[0]));
    // A second build starts from an empty table.
    rs.reset();
    Kirjaa(9, QString(), QStringLiteral("1910"), QStringLiteral("****"), 1.0);
    auto toinen = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(toinen);
    EXPECT_EQ(toinen->RecordCount(), qint64(odotettu.size()) + 4);
}

// Every field of every line as stored, on rows keyed past the journal
// window: blanks and a no-break space round the accounts, letters beyond
// ASCII, an amount without a value, a negative one and ones past a billion.
TEST_F(PvkTulosteTesti, TilinnimetKaikkiKentatTavuilleen)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = 'Myynti äö' WHERE Tilinumero = '3000'"));
    const QString lisays = QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                          "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa) "
                                          "VALUES (?,?,?,?,?,?,?,?,?,?)")
                               .arg(Lainaa(taulu));
    const QVariant n;
    const std::vector<QVariantList> rivit = {
        {3, QStringLiteral("2.1.2026"), QStringLiteral("M"), QStringLiteral("KP1"), QStringLiteral("L-77"),
         QStringLiteral("Käteismyynti"), QStringLiteral("lisä"), QStringLiteral(" 1910 "), QStringLiteral("\t3000"), 12.3},
        {3, QStringLiteral("2.1.2026"), QStringLiteral("M"), n, n, n, n, QString(QChar(0xA0)) + QStringLiteral("4000"),
         QStringLiteral("****"), n},
        {4, QStringLiteral("3.1.2026"), n, n, n, QStringLiteral("Iso"), n, QStringLiteral("2939"), QStringLiteral("8888"),
         12345678901.23},
        {4, QStringLiteral("3.1.2026"), n, n, n, n, n, QStringLiteral("****"), QStringLiteral("1910"), -5.5},
        {5, QStringLiteral("4.1.2026"), n, n, n, n, n, QStringLiteral("4000"), QStringLiteral("3000"), 2000000000000.5},
    };
    for (const QVariantList& r : rivit) db().Suorita(lisays, r);
    auto rs = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(rs);
    QStringList saatu;
    Lukija l(rs->tietokanta(), QStringLiteral("SELECT * FROM Paivakirja ORDER BY Rivijarjestys"));
    while (l.Seuraava()) {
        QStringList kentat;
        for (int i = 0; i < 10; ++i) kentat << (l.OnNull(i) ? QStringLiteral("<null>") : l.Teksti(i));
        saatu << kentat.join(QLatin1Char('|'));
    }
    const QStringList odotettu{
        QStringLiteral("3|2.1.2026|M|KP1|L-77|1910  Tili 1910|12,30|****|Käteismyynti|lisä"),
        QStringLiteral("3|2.1.2026|M|KP1|L-77|3000  Myynti äö|****|12,30|Käteismyynti|lisä"),
        QStringLiteral("3|2.1.2026|M|||4000  Tili 4000|0,00|****||"),
        QStringLiteral("||||||------------|------------||"),
        QStringLiteral("||||||12,30|12,30||"),
        QStringLiteral("|||||||||"),
        QStringLiteral("4|3.1.2026||||2939  Tili 2939|12345678901,23|****|Iso|"),
        QStringLiteral("4|3.1.2026||||8888  |****|12345678901,23|Iso|"),
        QStringLiteral("4|3.1.2026||||1910  Tili 1910|****|-5,50||"),
        QStringLiteral("||||||------------|------------||"),
        QStringLiteral("||||||12345678901,23|12345678895,73||"),
        QStringLiteral("|||||||||"),
        QStringLiteral("5|4.1.2026||||4000  Tili 4000|2000000000000,50|****||"),
        QStringLiteral("5|4.1.2026||||3000  Myynti äö|****|2000000000000,50||"),
        QStringLiteral("||||||------------|------------||"),
        QStringLiteral("||||||2000000000000,50|2000000000000,50||"),
        QStringLiteral("|||||||||"),
        QStringLiteral("|||||||||"),
        QStringLiteral("||||||Debet yht.|2012345678914,03||"),
        QStringLiteral("||||||Kredit yht.|-2012345678908,53||"),
        QStringLiteral("||||||Tositteita|3 kpl||"),
        QStringLiteral("||||||Vientejä|8 kpl||"),
        QStringLiteral("|||||||||"),
    };
    EXPECT_EQ(saatu.join(QLatin1Char('\n')).toStdString(), odotettu.join(QLatin1Char('\n')).toStdString());
}

// A journal of thousands of rows, read in several slices and written in
// many batches: vouchers of one to three rows, types, explanations and
// amounts that come and go, so a place of a batch holds now the same text as
// in the batch before and now another. Two rows put before the first have
// keys below zero, so the first slice starts there, and the second starts
// inside a voucher. A voucher whose type goes from Null to an empty text
// under one number is two vouchers. Every line as the layout has it.
TEST_F(PvkTulosteTesti, TilinimetMontaViipalettaRiviRivilta)
{
    const auto summa = [](qint64 s) { return QStringLiteral("%1,%2").arg(s / 100).arg(s % 100, 2, 10, QLatin1Char('0')); };
    const auto rivi = [](const QStringList& kentat) { return kentat.join(QLatin1Char('|')); };
    ValmisLause lisaa(db(), QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, "
                                           "Summa, Rivijarjestys) VALUES (?, '1.1.2026', ?, ?, ?, ?, ?, ?)")
                                .arg(Lainaa(taulu)));
    QStringList odotettu;
    qint64 debet = 0, kredit = 0, viennit = 0, tositteita = 0;
    // One voucher: its rows (type, debit and credit side, cents, explanation)
    // stored with the keys given, its lines expected.
    struct Vienti {
        QVariant laji;
        bool d, k;
        qint64 sentit;
        QString selite;
    };
    const auto tosite = [&](int nro, const std::vector<Vienti>& rivit, qint64 avain) {
        qint64 td = 0, tk = 0;
        for (const Vienti& v : rivit) {
            lisaa.Suorita({nro, v.laji, v.selite.isEmpty() ? QVariant() : QVariant(v.selite),
                           v.d ? QStringLiteral("1910") : QStringLiteral("****"),
                           v.k ? QStringLiteral("3000") : QStringLiteral("****"), double(v.sentit) / 100.0, avain});
            avain += 1024;
            const QString n = QString::number(nro), laji = v.laji.toString();
            if (v.d) odotettu << rivi({n, laji, QStringLiteral("1910  Tili 1910"), summa(v.sentit), QStringLiteral("****"), v.selite});
            if (v.k) odotettu << rivi({n, laji, QStringLiteral("3000  Tili 3000"), QStringLiteral("****"), summa(v.sentit), v.selite});
            td += v.d ? v.sentit : 0;
            tk += v.k ? v.sentit : 0;
            viennit += int(v.d) + int(v.k);
        }
        odotettu << rivi({{}, {}, {}, QStringLiteral("------------"), QStringLiteral("------------"), {}})
                 << rivi({{}, {}, {}, summa(td), summa(tk), {}}) << rivi({{}, {}, {}, {}, {}, {}});
        debet += td;
        kredit += tk;
        ++tositteita;
    };
    const int kTositteita = 5000;
    {
        Tapahtuma t(db());
        std::vector<std::pair<int, std::vector<Vienti>>> tositteet;
        int i = 0;
        for (int v = 0; v < kTositteita; ++v) {
            const QVariant laji = v % 4 ? QVariant(QString()) : QVariant(QStringLiteral("M"));
            std::vector<Vienti> rivit;
            for (int r = 0; r <= v % 3; ++r, ++i)
                rivit.push_back({laji, i % 7 == 0 || r % 2 == 0, i % 7 == 0 || r % 2 == 1, 125 + 37 * i,
                                 i % 5 ? QStringLiteral("Rivi %1").arg(i) : QString()});
            tositteet.emplace_back(100 + v, std::move(rivit));
        }
        // The two rows before the first: one number, its type Null and then empty.
        tosite(99, {{QVariant(), true, false, 5, QStringLiteral("Alku")}}, -2048);
        tosite(99, {{QVariant(QString()), false, true, 5, QString()}}, -1024);
        qint64 avain = 1024;
        for (const auto& [nro, rivit] : tositteet) {
            tosite(nro, rivit, avain);
            avain += 1024 * qint64(rivit.size());
        }
        t.Vahvista();
    }
    odotettu << rivi({{}, {}, {}, {}, {}, {}}) << rivi({{}, {}, {}, QStringLiteral("Debet yht."), summa(debet), {}})
             << rivi({{}, {}, {}, QStringLiteral("Kredit yht."), QLatin1Char('-') + summa(kredit), {}})
             << rivi({{}, {}, {}, QStringLiteral("Tositteita"), QStringLiteral("%1 kpl").arg(tositteita), {}})
             << rivi({{}, {}, {}, QStringLiteral("Vientejä"), QStringLiteral("%1 kpl").arg(viennit), {}})
             << rivi({{}, {}, {}, {}, {}, {}});
    ASSERT_GT(odotettu.size(), 20000);
    auto rs = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(rs);
    QStringList saatu;
    Lukija l(rs->tietokanta(), QStringLiteral("SELECT * FROM Paivakirja ORDER BY Rivijarjestys"));
    while (l.Seuraava()) {
        QStringList kentat;
        for (int k : {0, 2, 5, 6, 7, 8}) kentat << (l.OnNull(k) ? QStringLiteral("<null>") : l.Teksti(k));
        saatu << rivi(kentat);
    }
    ASSERT_EQ(saatu.size(), odotettu.size());
    for (qsizetype n = 0; n < saatu.size(); ++n) ASSERT_EQ(saatu[n].toStdString(), odotettu[n].toStdString()) << "rivi " << n + 1;
}

TEST(TilinimiPvk, Leveydet)
{
    EXPECT_EQ(TilinimiPvkLeveydet(true, true, true), QStringLiteral("1;2;1;1;1;4.1;2;2;4.5;0"));
    // 5 cm less 0.3 for each visible column among type, cost centre and invoice.
    EXPECT_EQ(TilinimiPvkLeveydet(false, true, false), QStringLiteral("1;2;0;1;0;4.7;2;2;4.5;0"));
    EXPECT_EQ(TilinimiPvkLeveydet(true, true, false), QStringLiteral("1;2;1;1;0;4.4;2;2;4.5;0"));
    EXPECT_EQ(TilinimiPvkLeveydet(false, false, false), QStringLiteral("1;2;0;0;0;5;2;2;4.5;0"));
}

#include "output/frmRuudulle.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"

#include <QCoreApplication>

TEST_F(PvkTulosteTesti, TilinnimetRuudullaGridinSarakkeinJaIkkunanAjan)
{
    Kiinnike();
    // The journal grid hides the cost-centre column: so does the screen grid.
    PvkSarakkeet s = Kaikki();
    s[3].nakyvissa = false;
    AsetaPvkSarakkeidenLahde([s] { return s; });
    mnuPvkTilinniminRuudulle();
    AsetaPvkSarakkeidenLahde({});
    auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    ASSERT_TRUE(f);
    DataGrid* g = f->grdRuudulle;
    EXPECT_TRUE(g->Columns(2).Visible());
    EXPECT_FALSE(g->Columns(3).Visible());
    EXPECT_TRUE(g->Columns(4).Visible());
    // Number, type, cost centre and invoice at half, account and credit at double width.
    EXPECT_DOUBLE_EQ(g->Columns(0).Width() * 4, g->Columns(5).Width());
    EXPECT_DOUBLE_EQ(g->Columns(8).Width(), g->Columns(5).Width());
    // The work database lives as long as the window that shows it.
    ASSERT_EQ(Apukannat(kp.yritysKansio()).size(), 1);
    Unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Apukannat(kp.yritysKansio()), QStringList());
}

namespace {
// Every field of every row of the table, a row a line.
QStringList Rivit(Tietue& rs)
{
    QStringList r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList kentat;
        for (int i = 0; i < rs.KenttienMaara(); ++i) kentat << (rs.Arvo(i).isNull() ? QStringLiteral("<null>") : rs.Arvo(i).toString());
        r << kentat.join(QLatin1Char('|'));
    }
    return r;
}

// Lets the window thread run until the grid window's table is whole and a
// window unloaded meanwhile is gone.
void OdotaRuudukkoa()
{
    for (int i = 0; i < 2000; ++i) {
        auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
        if (!f || !f->Kesken()) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// On screen the table is built by a worker while the window shows its first
// lines: once whole, the grid's table is the one built at once, line for line.
TEST_F(PvkTulosteTesti, TilinnimetRuudullaSamatKuinKerralla)
{
    Kiinnike();
    {
        Tapahtuma t(db());
        for (int i = 0; i < 400; ++i)
            Kirjaa(10 + i / 2, i % 3 ? QString() : QStringLiteral("M"), i % 2 ? QStringLiteral("****") : QStringLiteral("1910"),
                   i % 2 ? QStringLiteral("3000") : QStringLiteral("****"), 1.25 * i, QStringLiteral("Rivi %1").arg(i));
        t.Vahvista();
    }
    QStringList kerralla;
    {
        auto rs = RsPvkstaTilinnimetSummadkt(istunto());
        ASSERT_TRUE(rs);
        kerralla = Rivit(*rs);
    }
    ASSERT_GT(kerralla.size(), 2 * Taulukkoajo::kEnsimmainenSivu);
    const QStringList ennen = Apukannat(kp.yritysKansio());
    mnuPvkTilinniminRuudulle();
    auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    ASSERT_TRUE(f);
    OdotaRuudukkoa();
    ASSERT_FALSE(f->Kesken());
    EXPECT_EQ(f->grdRuudulle->model()->rowCount(), kerralla.size());
    EXPECT_EQ(Rivit(*f->datRuudulle), kerralla);
    EXPECT_EQ(Apukannat(kp.yritysKansio()).size(), ennen.size() + 1);
    Unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Apukannat(kp.yritysKansio()), ennen);
}

// Closed while its table is still being written: the reading of the
// journal stops with the writing, and the window's work file goes.
TEST_F(PvkTulosteTesti, TilinnimetRuudultaSuljettuKeskenEiJataTyota)
{
    db().Suorita(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                                "INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa, Selite1) "
                                "SELECT 1 + i / 2, '2.1.2026', IIf(i % 2, '****', '1910'), IIf(i % 2, '3000', '****'), "
                                "i + 0.25, 'Rivi ' || i FROM n")
                     .arg(Lainaa(taulu)));
    const QStringList ennen = Apukannat(kp.yritysKansio());
    for (int kerta = 0; kerta < 3; ++kerta) {
        mnuPvkTilinniminRuudulle();
        auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
        ASSERT_TRUE(f);
        Unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LadattuIkkuna(QStringLiteral("frmRuudulle")), nullptr);
        EXPECT_EQ(Apukannat(kp.yritysKansio()), ennen);
    }
}

TEST_F(PvkTulosteTesti, TilinnimetLeikepoydalleEivatJataTyokantaa)
{
    Kiinnike();
    SkriptatutVastaukset ui;
    mnuPvkTilinniminLeikeTab();
    EXPECT_EQ(Apukannat(kp.yritysKansio()), QStringList());
}

TEST_F(PvkTulosteTesti, TilinnimetRuudulleEpaonnistuessaanEiJataTyokantaa)
{
    Kiinnike();
    // A row without a voucher number ends the build.
    db().Suorita(QStringLiteral("INSERT INTO %1 (Paivamaara, Debet, Kredit, Summa) VALUES ('1.1.2026', '1910', '****', 1)")
                     .arg(Lainaa(taulu)));
    SkriptatutVastaukset ui;
    mnuPvkTilinniminRuudulle();
    OdotaRuudukkoa();
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("frmRuudulle")), nullptr);
    EXPECT_EQ(Apukannat(kp.yritysKansio()), QStringList());
}

// Two workstations printing it at once: the build another workstation is
// making (its own file, which that running copy owns) is never removed or
// used by this one's, and each reads its own rows; what a killed build left
// goes with the next.
TEST_F(PvkTulosteTesti, TilinnimetKahdeltaTyoasemaltaOmiinTiedostoihin)
{
    Kiinnike();
    SkriptatutVastaukset ui;
    // A killed build's file, and the one another workstation is filling.
    OmaValiaikainen tapettu = UusiTyotiedosto(kp.yritysKansio(), QStringLiteral("~tilipvk.tmp"));
    const QString orpo = tapettu.Polku();
    tapettu.Jata();
    OmaValiaikainen toinen = UusiTyotiedosto(kp.yritysKansio(), QStringLiteral("~tilipvk.tmp"));
    {
        QFile f(toinen.Polku());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("toisen rivit");
    }

    auto rs = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(rs);
    EXPECT_GT(rs->RecordCount(), 0);
    EXPECT_FALSE(QFile::exists(orpo));
    EXPECT_EQ(QFileInfo(toinen.Polku()).size(), 12);
    EXPECT_EQ(Apukannat(kp.yritysKansio()).size(), 2);
    EXPECT_EQ(ui->Tekstit(), QStringList());
}

// Another workstation saves while the listing on screen reads the journal:
// the save waits for one slice of the reading at most, never for the whole
// listing, and lands; the listing shows the rows present when it started.
TEST_F(PvkTulosteTesti, TilinnimetRuudullaToisenTallennusEiOdotaLukua)
{
    db().Suorita(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999) "
                                "INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa, Selite1) "
                                "SELECT 1 + i / 2, '2.1.2026', IIf(i % 2, '****', '1910'), IIf(i % 2, '3000', '****'), "
                                "i + 0.25, 'Rivi ' || i FROM n")
                     .arg(Lainaa(taulu)));
    mnuPvkTilinniminRuudulle();
    auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Kesken());
    {
        std::unique_ptr<Tietokanta> toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        toinen->AsetaOdotus(200);
        Tapahtuma t(*toinen);
        toinen->Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa) "
                                       "VALUES (999999, '3.1.2026', '1910', '3000', 1)")
                            .arg(Lainaa(taulu)));
        EXPECT_NO_THROW(t.Vahvista());
    }
    EXPECT_TRUE(f->Kesken()) << "the save landed while the listing was still being made";
    QElapsedTimer aika;
    aika.start();
    while (f->Kesken() && aika.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(f->Kesken());
    Lukija l(f->Tyokanta(), QStringLiteral("SELECT Kredit FROM Paivakirja WHERE Debet IN ('Tositteita', 'Vientejä') "
                                           "ORDER BY Rivijarjestys"));
    QStringList maarat;
    while (l.Seuraava()) maarat << l.Teksti(0);
    EXPECT_EQ(maarat, (QStringList{QStringLiteral("100000 kpl"), QStringLiteral("200000 kpl")}));
    Unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
