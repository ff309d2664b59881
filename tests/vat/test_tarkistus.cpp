// The month chain b → y → l → check, the check's tables and writers, the
// check lists and the periodic run.
#include "alv2_apu.h"

#include "journal/tositenumerot.h"
#include "platform/db/tietue.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvapu.h"
#include "vat/alvlaskelma.h"
#include "vat/alvtarkistus.h"
#include "vat/alvtarkistustuloste.h"
#include "vat/bruttooikaisu.h"
#include "vat/kausivero2010.h"
#include "vat/tarkistuslistat.h"
#include "vat/yhteisooikaisu.h"
#include "support/tiedostoapu.h"
#include "output/frmRuudulle.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/jarjestelma.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <random>

namespace {

class TarkistusTesti : public Alv2Testi {
protected:
    void Ketju()
    {
        OikaiseBruttokirjaukset(istunto(), 0, QString());
        OikaiseYhteisohankinnat(istunto(), 0, QString());
        TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    }
    // The row of a table whose cells contain the fragments, as "c1|c2|…".
    static QString Rivi(const AlvTekstitaulu& t, const QString& osa)
    {
        for (int r = 1; r <= t.Rivit(); ++r) {
            QStringList l;
            for (int c = 1; c <= t.Sarakkeita(); ++c) l << t.Solu(r, c).trimmed();
            const QString s = l.join(QLatin1Char('|'));
            if (s.contains(osa)) return s;
        }
        return QString();
    }
    QStringList Lista(const QString& polku)
    {
        auto d = Tietokanta::Avaa(polku, true);
        QStringList l;
        for (const QVariantList& r : d->Rivit(QStringLiteral("SELECT * FROM Tapahtumat")))
            l << QStringLiteral("%1/%2/%3").arg(r[4].toString(), r[5].toString(), QString::number(r[6].toDouble(), 'f', 2)) +
                     (r.size() > 7 ? QStringLiteral("/") + QString::number(r[7].toDouble(), 'f', 2) : QString());
        return l;
    }
};

TEST_F(TarkistusTesti, KetjuNollaaAlvTilitJaTarkistusTasmaa)
{
    Kirjaa("3010", false, 124.00, "3.3.2024");                    // AMB24 sale
    AlvTesti::Kirjaa(::Rivi(2, "", "4000", "1910", 100.00));     // AON24 purchase split by hand
    AlvTesti::Kirjaa(::Rivi(2, "", "1760", "1910", 24.00));
    Kirjaa("4020", true, 1000.00);                                // YHV24
    Kirjaa("4024", true, 1000.00, "20.3.2024");                   // TUS24
    Ketju();
    EXPECT_EQ(Merkityt("l"), (QStringList{"2930/****/24.00", "2950/****/240.00", "2961/****/240.00", "****/1760/24.00",
                                          "****/1770/240.00", "****/2940/240.00"}));
    for (const char* t : {"2930", "1760", "2950", "1770", "2961"}) EXPECT_EQ(Kuukausi(t), 0.0) << t;
    SaldotKuinUudelleenlaskettuna();

    // The chain again changes nothing.
    const auto rivit = Kaikki();
    const auto saldot = Saldot();
    Ketju();
    EXPECT_EQ(Kaikki(), rivit);
    EXPECT_EQ(Saldot(), saldot);

    SkriptatutVastaukset ui;
    TuotaKotimaanTekstitJaLuvut(istunto());
    TuotaYhteisoTekstitJaLuvut(istunto());
    EXPECT_EQ(Rivi(gKotimaanRivit, "3010  Tili 3010"), QStringLiteral("||3010  Tili 3010|100,00|24,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "4000  Tili 4000"), QStringLiteral("||4000  Tili 4000|100,00|24,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "Kotimaan myynnin kirjatut"), QStringLiteral("Kotimaan myynnin kirjatut verot yhteensä||||24,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "Kotimaan hankintojen kirjatut"),
              QStringLiteral("Kotimaan hankintojen kirjatut verot yhteensä||||24,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "YLEINEN VEROKANTA 24%"), QStringLiteral("|YLEINEN VEROKANTA 24%||VERON PERUSTE|LASKENN.VERO"));
    EXPECT_EQ(Rivi(gYhteisoRivit, "4020|"), QStringLiteral("4020|Tili 4020|YHV24|24%|1 000,00|240,00|240,00|1 000,00"));
    EXPECT_EQ(Rivi(gYhteisoRivit, "4024|"), QStringLiteral("4024|Tili 4024|TUS24|24%|1 240,00|240,00|Ei oikeuta|1 000,00"));
    EXPECT_EQ(Rivi(gYhteisoRivit, "EU-tavaraostoista kirjattu suoritettava"),
              QStringLiteral("|EU-tavaraostoista kirjattu suoritettava vero|||- 240,00|||"));
    EXPECT_EQ(Rivi(gYhteisoRivit, "EU-tavaraostoista kirjattu vähennettävä"),
              QStringLiteral("|EU-tavaraostoista kirjattu vähennettävä vero|||+ 240,00|||"));
    int ok = 0, huom = 0;
    for (int r = 1; r <= gYhteisoRivit.Rivit(); ++r) {
        ok += gYhteisoRivit.Solu(r, 2).startsWith(QStringLiteral("OK, ")) ? 1 : 0;
        huom += gYhteisoRivit.Solu(r, 2).startsWith(QStringLiteral("HUOM")) ? 1 : 0;
    }
    EXPECT_EQ(ok, 8);
    EXPECT_EQ(huom, 0);
    EXPECT_TRUE(Viestit(ui).isEmpty());
    // Four families of 22 rows and the VAT-free part.
    EXPECT_EQ(Rivi(gYhteisoRivit, "TAVAROIDEN MAAHANTUONTI").left(24), QStringLiteral("TAVAROIDEN MAAHANTUONTI|"));
}

// A reduced rate is headed by its per cent: code 135 reads "13,5%".
TEST_F(TarkistusTesti, KannanOtsikkoProsentteina)
{
    Kannat({{"255", 25.5}, {"135", 13.5}, {"10", 10}});
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'MA135' WHERE Tilinumero = '2932'");
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMN135' WHERE Tilinumero = '3001'");
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMN10' WHERE Tilinumero = '3000'");
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "3001", 100.00));
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "3000", 100.00));
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "3011", 125.50));
    SkriptatutVastaukset ui;
    TuotaKotimaanTekstitJaLuvut(istunto());
    EXPECT_EQ(Rivi(gKotimaanRivit, "ALEMPI 13"), QStringLiteral("|ALEMPI 13,5% VEROKANTA||VERON PERUSTE|LASKENN.VERO"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "ALEMPI 10"), QStringLiteral("|ALEMPI 10% VEROKANTA||VERON PERUSTE|LASKENN.VERO"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "YLEINEN"), QStringLiteral("|YLEINEN VEROKANTA 25,5%||VERON PERUSTE|LASKENN.VERO"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "3001  Tili 3001"), QStringLiteral("||3001  Tili 3001|100,00|13,50"));
}

TEST_F(TarkistusTesti, KirjattuAlvJaTaulukonReunat)
{
    // Without settlement rows: the hand-keyed transfer that clears the month.
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "2930", 10.00));
    AlvTesti::Kirjaa(::Rivi(2, "", "1910", "2930", 14.00));
    AlvTesti::Kirjaa(::Rivi(3, "", "2930", "2940", 24.00));
    EXPECT_DOUBLE_EQ(KirjattuALV(istunto(), "2930"), 24.0);
    EXPECT_DOUBLE_EQ(KirjattuALV(istunto(), "2931"), 0.0);
    // A settled journal without a row for the account gives 0.
    AlvTesti::Kirjaa(::Rivi(4, "", "1910", "2931", 5.00));
    PvkRivi l = ::Rivi(5, "", "2940", "2950", 1.00);
    l[kTunniste] = "l";
    AlvTesti::Kirjaa(l);
    EXPECT_DOUBLE_EQ(KirjattuALV(istunto(), "2931"), 0.0);
    EXPECT_DOUBLE_EQ(KirjattuALV(istunto(), "2950"), -1.0);

    EXPECT_EQ(alvtarkistus::Etumerkilla("-", 1234.50), QStringLiteral("-1 234,50"));
    EXPECT_EQ(alvtarkistus::Etumerkilla("+", 1234567.0), QStringLiteral("+1 234 567,00"));
    EXPECT_EQ(AlvRahaMuoto(24), QStringLiteral("  24,00"));
    EXPECT_EQ(AlvRahaMuoto(-0.001), QStringLiteral("  0,00"));

    // A rate whose accounts do not move gets nothing; a missing MA account is told once.
    Tyhjenna();
    Kannat({{"255", 25.5}, {"24", 24}, {QVariant(), 7}});
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMN' WHERE Tilinumero = '3001'");
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "3001", 50.00));
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "2931", 5.00));
    SkriptatutVastaukset ui;
    TuotaKotimaanTekstitJaLuvut(istunto());
    EXPECT_EQ(Rivi(gKotimaanRivit, "ALEMPI"), QStringLiteral("|ALEMPI % VEROKANTA||VERON PERUSTE|LASKENN.VERO"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "25,5"), QString());
    EXPECT_EQ(Viestit(ui), QStringList{"Koodilla 'MA' oleva tili puuttuu!"});
    EXPECT_EQ(Rivi(gKotimaanRivit, "KIRJATTU VERO:"), QStringLiteral("|||KIRJATTU VERO:|TILI PUUTTUU!!!"));
    // Movement that nets to zero still counts for the EU page.
    Kannat({{"255", 25.5}, {"24", 24}});
    EXPECT_FALSE(OnkoYhteisoSaldoja(istunto()));
    Kirjaa("4020", true, 10.00);
    Kirjaa("4020", false, 10.00);
    EXPECT_TRUE(OnkoYhteisoSaldoja(istunto()));
    TuotaYhteisoTekstitJaLuvut(istunto());
    EXPECT_EQ(Rivi(gYhteisoRivit, "4020|"), QString());
}

TEST_F(TarkistusTesti, RuutuTiedostoJaPaperi)
{
    Kirjaa("3010", false, 124.00);
    QStringList naytetty;
    QString otsikko;
    gALVruutuNayttaja = [&](const QStringList& r, const QString& o) { naytetty = r; otsikko = o; };
    SkriptatutVastaukset ui;
    ALVtarkistusRuudulle(istunto());
    gALVruutuNayttaja = nullptr;
    const QStringList tiedosto = LueRivit(UusinTyotiedosto(kp.yritysKansio(), QStringLiteral("~alvtark.tmp")));
    ASSERT_EQ(tiedosto, naytetty);
    EXPECT_EQ(otsikko, QStringLiteral("ALV-tarkistuslaskelma"));
    EXPECT_EQ(gNaytettavatRivit, naytetty);
    EXPECT_TRUE(LueTavut(UusinTyotiedosto(kp.yritysKansio(), QStringLiteral("~alvtark.tmp"))).contains("\r\n"));
    for (int i = 0; i < tiedosto.size(); ++i) EXPECT_EQ(tiedosto[i].size(), i < gKotimaanRivit.Rivit() ? 80 : 120);
    const QString tili = tiedosto.filter(QStringLiteral("3010  Tili 3010")).value(0);
    EXPECT_EQ(tili.indexOf(QStringLiteral("3010")), 8);                 // column 3 from character 9
    EXPECT_EQ(tili.indexOf(QStringLiteral("124,00")) + 6, 63);           // column 4 ends at 63
    EXPECT_EQ(tili.lastIndexOf(QStringLiteral("29,76")) + 5, 78);        // column 5 ends at 78

    // Paper: domestic pages only without EU movement.
    ALVtarkistusPaperille(istunto());
    Printer().EndDoc();
    ASSERT_EQ(tallennin->Sivut().size(), 1);
    EXPECT_TRUE(tallennin->Sivut()[0].Rivit().contains(QStringLiteral("ALV-laskelman tarkistuslaskelma")));
    // With EU movement a long family block breaks onto further EU pages.
    for (int i = 0; i < 60; ++i) {
        const QString n = QString::number(5300 + i);
        db().Suorita("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus) VALUES (?, ?, 'YHV24')", {n, "Osto " + n});
    }
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    for (int i = 0; i < 60; ++i) Kirjaa(QString::number(5300 + i).toLatin1().constData(), true, 100.00);
    tallennin->Tyhjenna();
    ALVtarkistusPaperille(istunto());
    Printer().EndDoc();
    const auto sivut = tallennin->Sivut();
    ASSERT_GE(sivut.size(), 3);
    int tilit = 0;
    for (const auto& s : sivut)
        for (const auto& t : s.tekstit) {
            if (!t.teksti.startsWith(QStringLiteral("Osto 53"))) continue;
            EXPECT_LT(t.y, 28.7 - 2.9);
            ++tilit;
        }
    EXPECT_EQ(tilit, 60);
}

TEST_F(TarkistusTesti, NettoJaBruttoListat)
{
    struct Tapaus {
        double vero;
        QList<double> netot;
        bool listataan;
    };
    const Tapaus tapaukset[] = {
        {24.00, {100.00}, false}, {24.02, {100.00}, false}, {24.05, {100.00}, true}, {24.00, {60.00, 40.00}, false}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.vero);
        Tyhjenna();
        for (double n : t.netot) AlvTesti::Kirjaa(::Rivi(7, "O'K", "4000", "", n));
        AlvTesti::Kirjaa(::Rivi(7, "O'K", "1760", "", t.vero));
        AlvTesti::Kirjaa(::Rivi(7, "O'K", "", "1910", 124.00));
        AlvTesti::Kirjaa(::Rivi(8, "", "1764", "1910", 3.00));  // a VAT account at 0 % passes
        const QStringList l = Lista(tarkistuslistat::Netto(istunto()));
        EXPECT_EQ(l.size(), t.listataan ? 3 : 0) << l.join(',').toStdString();
    }
    // A marked first row skips the voucher.
    Tyhjenna();
    PvkRivi m = ::Rivi(9, "", "1760", "1910", 24.05);
    m[kTunniste] = "l";
    AlvTesti::Kirjaa(m);
    AlvTesti::Kirjaa(::Rivi(9, "", "4000", "1910", 100.00));
    EXPECT_TRUE(Lista(tarkistuslistat::Netto(istunto())).isEmpty());

    // The gross list: 124,00 → 24,00; "b" rows and 0,02 left out.
    Tyhjenna();
    Kirjaa("3010", false, 124.00);
    Kirjaa("3010", false, 0.02);
    OikaiseBruttokirjaukset(istunto(), 0, QString());
    EXPECT_EQ(Lista(tarkistuslistat::Brutto(istunto())), QStringList{"1910/3010/124.00/24.00"});

    // Empty lists answer in every destination.
    Tyhjenna();
    Kirjaa("1910", true, 5.00);
    SkriptatutVastaukset ui;
    for (const char* kohde : {"ruutu", "leikeTab", "paperi"}) ALVbruttokirjaustenTarkistustuloste(istunto(), kohde);
    EXPECT_EQ(Viestit(ui), (QStringList{"Ei tulostettavia rivejä.", "Ei tulostettavia rivejä.", "Ei tulostettavia rivejä."}));
}

// A non-empty list in each destination: the grid window with its rows, the
// clipboard with the row's fields, the paper listing as one ended job. The
// list's work database lives as long as the window that shows it, and no
// longer than the clipboard or paper printout.
// The net list in its order: type (Null as ""), then voucher number (Null
// first) and entry order, whether the journal's rows are walked down its
// index on the voucher number or sorted whole.
TEST_F(TarkistusTesti, NettolistaTyypinJaNumeronJarjestyksessa)
{
    Tyhjenna();
    const struct {
        QVariant nro;
        QString laji;
        double summa;
    } rivit[] = {{5, "B", 1.05},         {2, "", 2.05},        {QVariant(), "A", 3.05}, {3, QString(), 4.05},
                 {1, "A", 5.05},         {2, "", 6.05},        {QVariant(), "", 7.05}};
    for (const auto& r : rivit) AlvTesti::Kirjaa(::Rivi(r.nro, r.laji, "1760", "", r.summa));
    const QStringList odotettu{"1760//7.05", "1760//2.05", "1760//6.05", "1760//4.05",
                               "1760//3.05", "1760//5.05", "1760//1.05"};
    EXPECT_EQ(Lista(tarkistuslistat::Netto(istunto())), odotettu);
    for (const QVariantList& i : db().Rivit(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {taulu}))
        db().Suorita(QStringLiteral("DROP INDEX %1").arg(Lainaa(i[0].toString())));
    EXPECT_EQ(Lista(tarkistuslistat::Netto(istunto())), odotettu);
}

// A voucher is the rows of one type and number, whatever rows of other types
// lie between them; a later type's vouchers follow the first type's. Summa
// is listed as stored, also when it is not a number.
TEST_F(TarkistusTesti, NettolistanTositteetLajeittainJaSummaSellaisenaan)
{
    Tyhjenna();
    AlvTesti::Kirjaa(::Rivi(8, "B", "1760", "", 3.00));
    AlvTesti::Kirjaa(::Rivi(7, "A", "4000", "", 100.00));
    AlvTesti::Kirjaa(::Rivi(7, "", "1760", "", 24.05));  // alone in its type: listed
    AlvTesti::Kirjaa(::Rivi(7, "A", "1760", "", 24.00));  // with the row above of its type: passes
    AlvTesti::Kirjaa(::Rivi(7, "A", "", "1910", 124.00));
    AlvTesti::Kirjaa(::Rivi(8, "B", "1760", "", 1.00));
    AlvTesti::Kirjaa(::Rivi(8, "B", "1760", "", 2.00));
    db().Suorita(QStringLiteral("UPDATE %1 SET Summa = 'x' WHERE Summa = 1").arg(Lainaa(taulu)));
    db().Suorita(QStringLiteral("UPDATE %1 SET Summa = NULL WHERE Summa = 2").arg(Lainaa(taulu)));
    auto d = Tietokanta::Avaa(tarkistuslistat::Netto(istunto()), true);
    QStringList l;
    for (const QVariantList& r : d->Rivit(QStringLiteral("SELECT Tositenumero, Tositelaji, Debet, typeof(Summa), Summa "
                                                         "FROM Tapahtumat ORDER BY rowid")))
        l << QStringLiteral("%1/%2/%3/%4/%5").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                                                  r[4].toString());
    EXPECT_EQ(l, (QStringList{"7//1760/real/24.05", "8/B/1760/real/3", "8/B/1760/text/x", "8/B/1760/null/"}));

    // Many listed rows of two types, entered against the number order: each
    // type's rows in number order, the types one after the other.
    Tyhjenna();
    db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Debet, Kredit, Summa) "
                                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
                                "SELECT 100 - i, '1.3.2024', CASE WHEN i % 3 = 0 THEN 'A' ELSE '' END, '1760', '', "
                                "i + 0.25 FROM n")
                     .arg(Lainaa(taulu)));
    QStringList odotettu;
    for (const char* laji : {"", "A"})
        for (int nro = 1; nro <= 100; ++nro)
            if (((100 - nro) % 3 == 0) == (*laji != 0))
                odotettu << QStringLiteral("%1/%2/%3").arg(nro).arg(QLatin1String(laji)).arg(100 - nro + 0.25);
    l.clear();
    d = Tietokanta::Avaa(tarkistuslistat::Netto(istunto()), true);
    for (const QVariantList& r : d->Rivit(QStringLiteral("SELECT Tositenumero, Tositelaji, Summa FROM Tapahtumat ORDER BY rowid")))
        l << QStringLiteral("%1/%2/%3").arg(r[0].toString(), r[1].toString(), r[2].toString());
    EXPECT_EQ(l, odotettu);
}

TEST_F(TarkistusTesti, ListaKohteisiin)
{
    // The list's work files of the run's own ("~alvbtar-<tail>.tmp").
    const auto tyokannat = [&] {
        return QDir(kp.yritysKansio()).entryList({QStringLiteral("~alvbtar-*.tmp")}, QDir::Files | QDir::Hidden);
    };
    Kirjaa("3010", false, 124.00);
    ALVbruttokirjaustenTarkistustuloste(istunto(), QStringLiteral("ruutu"));
    auto* ruutu = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_EQ(ruutu->datRuudulle->RecordCount(), 1);
    EXPECT_EQ(tyokannat().size(), 1);
    // A second list while the first window is still being deleted.
    ALVbruttokirjaustenTarkistustuloste(istunto(), QStringLiteral("ruutu"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ruutu = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_EQ(ruutu->datRuudulle->RecordCount(), 1);
    EXPECT_EQ(tyokannat().size(), 1);
    Unload(QStringLiteral("frmRuudulle"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tyokannat().isEmpty());

    ALVbruttokirjaustenTarkistustuloste(istunto(), QStringLiteral("leikeTab"));
    EXPECT_EQ(LeikepoytaTeksti().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              QStringList{QStringLiteral("1\t1.1.2026\t\t\t1910\t3010\t124\t24")});
    EXPECT_TRUE(tyokannat().isEmpty());

    ALVbruttokirjaustenTarkistustuloste(istunto(), QStringLiteral("paperi"));
    EXPECT_TRUE(tyokannat().isEmpty());
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    EXPECT_TRUE(tallennin->Tyot()[0].valmis);
    const QString sivu = tallennin->Sivut().at(0).Rivit().join('\n');
    EXPECT_TRUE(sivu.contains(QStringLiteral("Bruttokirjausten tarkistuslista"))) << sivu.toStdString();
    EXPECT_TRUE(sivu.contains(QStringLiteral("3010"))) << sivu.toStdString();
}

// The once-per-journal rule over random journals and random sequences of steps.
TEST_F(TarkistusTesti, KerranPaivakirjaaKohdenSatunnaisesti)
{
    std::mt19937 g(25);
    const char* tilit[] = {"3010", "3011", "4010", "4011", "4012", "3000", "3001", "4000", "4001",
                           "4020", "4021", "4022", "4023", "4024", "4025", "4004"};
    const QString merkit[] = {"b", "y", "l"};
    const auto summa = [&] { return double(std::uniform_int_distribution<int>(-50000, 200000)(g)) / 100.0; };
    const auto aja = [&](int mika) {
        if (mika == 0) OikaiseBruttokirjaukset(istunto(), 0, QString());
        if (mika == 1) OikaiseYhteisohankinnat(istunto(), 0, QString());
        if (mika == 2) TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    };
    const auto poista = [&](const QString& merkki) {
        db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tunniste = ?").arg(Lainaa(taulu)), {merkki});
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    };
    for (int kierros = 0; kierros < 6; ++kierros) {
        SCOPED_TRACE(kierros);
        Tyhjenna();
        for (int i = 0; i < 25; ++i) Kirjaa(tilit[g() % std::size(tilit)], g() % 2, summa(), QStringLiteral("%1.3.2024").arg(1 + i));
        for (int askel = 0; askel < 12; ++askel) {
            const int mika = int(g() % 6);
            if (mika < 3) {
                const QStringList ennen = Merkityt(merkit[mika]);
                aja(mika);
                const QStringList jalkeen = Merkityt(merkit[mika]);
                if (!ennen.isEmpty()) { EXPECT_EQ(jalkeen, ennen); }  // done once: nothing changes
                aja(mika);
                EXPECT_EQ(Merkityt(merkit[mika]), jalkeen);
                if (ennen.isEmpty() && !jalkeen.isEmpty()) {  // undone and run again: the same rows
                    poista(merkit[mika]);
                    aja(mika);
                    EXPECT_EQ(Merkityt(merkit[mika]), jalkeen);
                }
            } else if (mika == 3) {
                poista(merkit[g() % 3]);
            } else if (mika == 4) {
                Ketju();
            } else {
                PaivitaTamanKuunSaldot(istunto(), QStringLiteral("alv"));
            }
            SaldotKuinUudelleenlaskettuna();
            // One voucher of reverse-charge VAT and one settlement at most.
            for (const char* m : {"y", "l"})
                EXPECT_LE(db().Arvo(QStringLiteral("SELECT COUNT(DISTINCT Tositenumero) FROM %1 WHERE Tunniste = ?").arg(Lainaa(taulu)),
                                    {QString::fromLatin1(m)}).toInt(), 1);
            // The settlement voucher balances: its debited accounts against its credited ones.
            qint64 debet = 0, kredit = 0;
            for (const QString& r : Merkityt("l")) {
                const QStringList o = r.split('/');
                (o[0] == "****" ? kredit : debet) += std::llround(o[2].toDouble() * 100);
            }
            EXPECT_EQ(debet, kredit);
        }
        // From a clean state the whole chain zeroes every VAT account.
        for (const QString& m : merkit) poista(m);
        Ketju();
        for (const char* tili : {"2930", "2931", "1760", "1761", "1762", "1763", "2950", "1770", "2960", "1771", "2961", "1772", "2962", "1773"})
            EXPECT_EQ(Kuukausi(tili), 0.0) << tili;
    }
}

}  // namespace
