// The whole-period journal: the order of its rows, the audit exports, the
// text, TAB and delimited forms.
#include "pvktuloste_apu.h"

#include "output/ruutuajo.h"
#include "platform/db/tietokanta.h"
#include "printouts/apupvk.h"
#include "printouts/tarkastusvienti.h"
#include "printouts/vuodenpvkteksti.h"
#include "support/tiedostoapu.h"

class VuosiTesti : public PvkTulosteTesti {
protected:
    // The company C, period P in file F: 1910 "Pankkitili" with an opening
    // debit of 1000, 2000 "Osakepääoma" with an opening credit of 1000, and
    // voucher 1 of 2.1.2026 "Myynti" 1910/**** 124, ****/3000 100, ****/2939 24.
    void Tarkastuskiinnike()
    {
        gYrityksenNimi = QStringLiteral("C");
        gTilikaudenNimi = QStringLiteral("P");
        gTilikausiTietokanta = QStringLiteral("F");
        db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('2000', 'x')"));
        Avaus(QStringLiteral("1910"), QStringLiteral("Pankkitili"), 1000, QVariant());
        Avaus(QStringLiteral("2000"), QStringLiteral("Osakepääoma"), QVariant(), 1000);
        Kirjaa(1, QString(), QStringLiteral("1910"), QStringLiteral("****"), 124.0, QStringLiteral("Myynti"));
        Kirjaa(1, QString(), QStringLiteral("****"), QStringLiteral("3000"), 100.0);
        Kirjaa(1, QString(), QStringLiteral("****"), QStringLiteral("2939"), 24.0);
        db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '2.1.2026', Tositelaji = NULL, Selite1 = 'Myynti'")
                         .arg(Lainaa(taulu)));
    }
    void Avaus(const QString& tili, const QString& nimi, const QVariant& d, const QVariant& k)
    {
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = ?, Tilinavausdebet = ?, Tilinavauskredit = ? "
                                    "WHERE Tilinumero = ?"),
                     {nimi, d, k, tili});
    }
    // A second journal with one row.
    QString Toinen(const QString& nimi, int nro, double summa)
    {
        const QString t = UusiPvk(nimi);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(t)));
        db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, "
                                    "Rivijarjestys) VALUES (?, '1.2.2026', ?, '4000', '1910', ?, 1024)")
                         .arg(Lainaa(t)),
                     {nro, nimi, summa});
        return t;
    }
    QByteArray Odotettu(const char* nimi) { return ::Lue(QStringLiteral("odotetut/") + QString::fromUtf8(nimi)); }
};

TEST_F(VuosiTesti, TarkastusvientiTavuilleen)
{
    Tarkastuskiinnike();
    const QString a = Tiedosto(QStringLiteral("a.csv")), b = Tiedosto(QStringLiteral("b.csv"));
    ASSERT_TRUE(KokoVuodenPvkLevyErotinACL(istunto(), a, QStringLiteral(";")));
    ASSERT_TRUE(KokoVuodenPvkLevyErotinACLdkEriRiveille(istunto(), b, QStringLiteral(";")));
    ASSERT_FALSE(Odotettu("tarkastus.csv").isEmpty());
    EXPECT_EQ(::Lue(a), Odotettu("tarkastus.csv"));
    EXPECT_EQ(::Lue(b), Odotettu("tarkastus_vienneittain.csv"));
    // Nothing of the work table is left behind.
    EXPECT_FALSE(db().Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sqlite_temp_master WHERE name = 'ApuPvk')")).toBool());
    EXPECT_FALSE(db().OnkoTaulu(QStringLiteral("ApuPvk")));
}

TEST_F(VuosiTesti, TarkastusvientiLainausJaMolemmatAvauspuolet)
{
    Tarkastuskiinnike();
    Avaus(QStringLiteral("1910"), QStringLiteral("Pankki \"A\"; x\r\ny"), 1000, 250);
    const QString a = Tiedosto(QStringLiteral("a.csv")), b = Tiedosto(QStringLiteral("b.csv")),
                  t = Tiedosto(QStringLiteral("t.txt"));
    ASSERT_TRUE(KokoVuodenPvkLevyErotinACL(istunto(), a, QStringLiteral(";")));
    ASSERT_TRUE(KokoVuodenPvkLevyErotinACLdkEriRiveille(istunto(), b, QStringLiteral(";")));
    ASSERT_TRUE(KokoVuodenPvkLevyErotinACL(istunto(), t, QStringLiteral("\t")));
    const QStringList ra = LueRivit(a), rb = LueRivit(b), rt = LueRivit(t);
    EXPECT_EQ(ra[9], QStringLiteral("\"0\";\"2.1.2026\";\"\";\"\";\"\";\"Pankki \"\"A\"\"; x  y\";\"\";\"1910\";"
                                    "\"1 000,00\";\"1910\";\"250,00\";"));
    // Both sides: a debit line and a credit line, one row in the count, both in the totals.
    EXPECT_TRUE(rb[9].endsWith(QStringLiteral("\"1910\";\"\";\"1 000,00\";\"\";")));
    EXPECT_TRUE(rb[10].endsWith(QStringLiteral("\"\";\"1910\";\"\";\"250,00\";")));
    EXPECT_EQ(rb[17], QStringLiteral(";;;;;;;;;\"Kredit yht.\";\"1 374,00\""));
    EXPECT_EQ(rb[18], QStringLiteral("\"Rivejä 5 kpl\""));
    // A TAB separator quotes nothing.
    EXPECT_EQ(rt[7], QStringLiteral("TosNo\tPvm\tTosLaji\tKustP\tLasku\tSelite\tLisäselite\tDebettili\tDebetsumma\t"
                                    "Kredittili\tKredit summa"));
    EXPECT_EQ(rt[11], QStringLiteral("1\t2.1.2026\t\t\t\tMyynti\t\t1910\t124,00\t****\t\t"));
}

TEST_F(VuosiTesti, KokoKausiSarjanJarjestyksessaIlmanTyotaulua)
{
    Kirjaa(1, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0, QStringLiteral("t1"));
    Kirjaa(2, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 2.0, QStringLiteral("t2"));
    // Journals 04 and 02 made in that order, and a second 01: serial order, no failure.
    for (const char* nimi : {"pvk04_huhtikuu", "pvk02_helmikuu", "pvk01_lisa"}) {
        db().Suorita(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE 0").arg(Lainaa(QString::fromUtf8(nimi)), Lainaa(taulu)));
        db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                                    "VALUES (9, ?, '1910', '3000', 9, 1024)")
                         .arg(Lainaa(QString::fromUtf8(nimi))),
                     {QString::fromUtf8(nimi)});
    }
    const QStringList tauluja = db().Taulut();
    const QString tilapaiset = QStringLiteral("SELECT group_concat(name) FROM sqlite_temp_master");
    const QVariant ennen = db().Arvo(tilapaiset);
    std::vector<QString> selitteet;
    std::vector<bool> uudet;
    ASSERT_TRUE(KayKokoVuodenPvkLapi(db(), false, [&](const PvkTulosteRivi& r) {
        selitteet.push_back(r.kentat[kSelite1].toString());
        uudet.push_back(r.uusiTosite);
        return true;
    }));
    EXPECT_EQ(selitteet, (std::vector<QString>{QStringLiteral("pvk01_lisa"), QStringLiteral("t1"), QStringLiteral("t2"),
                                               QStringLiteral("pvk02_helmikuu"), QStringLiteral("pvk04_huhtikuu")}));
    // Voucher 9 of one journal goes on in the next; voucher 1 after it is new.
    EXPECT_EQ(uudet, (std::vector<bool>{false, true, true, true, false}));
    // The walk leaves nothing behind: no table, temporary or not.
    EXPECT_EQ(db().Taulut(), tauluja);
    EXPECT_EQ(db().Arvo(tilapaiset), ennen);
}

TEST_F(VuosiTesti, TabJaErotinKokoKaudelta)
{
    Kiinnike();
    Toinen(QStringLiteral("helmikuu"), 8, 3.5);
    PvkSarakkeet s = Kaikki();
    s[2].nakyvissa = false; // no voucher type
    QString teksti;
    ASSERT_TRUE(KokoVuodenPvkLeikeTabTeksti(istunto(), s, teksti));
    const QStringList r = teksti.split(QStringLiteral("\r\n"));
    EXPECT_EQ(r[0], QStringLiteral("Päiväkirja koko tilikaudelta"));
    EXPECT_EQ(r[3], QStringLiteral("Tilikausi = ") + gTilikaudenNimi);
    EXPECT_EQ(r[6], QStringLiteral("TosNo\tPvm\tKustP\tLasku\tSelite\tLisäselite\tDebet\tKredit\tSumma\t"));
    EXPECT_TRUE(teksti.contains(QStringLiteral("8\t1.2.2026\t\t\thelmikuu\t\t4000\t1910\t3,50\t")));
    // Nine visible columns: the label after seven TABs; 1 234 705,39 + 3,50.
    EXPECT_TRUE(teksti.contains(QStringLiteral("\r\n\t\t\t\t\t\t\tDebet yht.\t1 234 708,89\r\n")));

    // The delimited file names the first and the last journal.
    const QString polku = Tiedosto(QStringLiteral("kausi.txt"));
    ASSERT_TRUE(KokoVuodenPvkLevyErotin(istunto(), s, polku, QStringLiteral(";")));
    const QStringList f = LueRivit(polku);
    EXPECT_EQ(f[0], QStringLiteral("'Päiväkirja  tammikuu - helmikuu'"));
    EXPECT_EQ(f[7], QStringLiteral("'TosNo';'Pvm';'KustP';'Lasku';'Selite';'Lisäselite';'Debet';'Kredit';'Summa'"));
    EXPECT_TRUE(f.contains(QStringLiteral("'8';'1.2.2026';;;'helmikuu';;'4000';'1910';'3,50';")));
    EXPECT_TRUE(f.contains(QStringLiteral(";;;;;;;'Kredit yht.';'1 234 708,89'")));
    EXPECT_EQ(f.last(), QStringLiteral("'Rivejä 8 kpl'"));
}

TEST_F(VuosiTesti, TasavalinenKokoKaudelta)
{
    Kiinnike();
    Toinen(QStringLiteral("helmikuu"), 8, 12345678901234.5);
    const QString polku = Tiedosto(QStringLiteral("kausi.txt"));
    ASSERT_TRUE(KokoVuodenPvkLevylle(istunto(), Esimerkki(), polku));
    const QStringList r = LueRivit(polku);
    for (const QString& rivi : r)
        if (!rivi.isEmpty()) {
            EXPECT_EQ(rivi.size(), 67) << rivi.toStdString();
        }
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("Päiväkirja koko tilikaudelta")));
    EXPECT_TRUE(r[4].startsWith(QStringLiteral("Tilikausi = ")));
    // An amount wider than its 15 characters shows the overflow mark.
    EXPECT_EQ(r.filter(QStringLiteral(">")).size(), 1);
    EXPECT_EQ(r.last().trimmed(), QStringLiteral("Tositteita 5 kpl"));
}

TEST_F(VuosiTesti, TyhjaTositenumeroLeikepoydallaNollanaTiedostossaViesti)
{
    Kiinnike();
    db().Suorita(QStringLiteral("UPDATE %1 SET Tositenumero = NULL WHERE Selite1 = 'Pitkä selite joka ei mahdu'")
                     .arg(Lainaa(taulu)));
    QString teksti;
    ASSERT_TRUE(KokoVuodenPvkLeikeTabTeksti(istunto(), Kaikki(), teksti));
    EXPECT_TRUE(teksti.contains(QStringLiteral("\r\n\t1.1.2026\t\t\t\tPitkä selite joka ei mahdu\t")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Rivejä 7 kpl")));
    SkriptatutVastaukset ui;
    const QString polku = Tiedosto(QStringLiteral("kausi.txt"));
    EXPECT_FALSE(KokoVuodenPvkLevyErotin(istunto(), Kaikki(), polku, QStringLiteral(";")));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tyhjä tositerivi tositteen 1 jälkeen.")));
    // The lines so far stay in the file.
    EXPECT_TRUE(LueRivit(polku).contains(QStringLiteral("'1';'1.1.2026';'';;;'';;'****';'2939';'24,00';")));
}

// Every text form of the whole-period journal, byte for byte, over two
// journals: February goes on with January's last voucher (7 "B", no mark
// between them) and adds its own; an empty March journal lies between.
TEST_F(VuosiTesti, KokoKaudenTekstimuodotTavuilleen)
{
    Kiinnike();
    gTilikaudenNimi.clear(); // as the expected files have it, whatever ran before
    const QString helmi = Toinen(QStringLiteral("helmikuu"), 9, 40.0);
    db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, "
                                "Rivijarjestys) VALUES (7, '1.2.2026', 'B', 'jatkuu', '4000', '1910', 3.25, 1000)")
                     .arg(Lainaa(helmi)));
    UusiPvk(QStringLiteral("maaliskuu"));
    const QString teksti = Tiedosto(QStringLiteral("kausi.txt")), erotin = Tiedosto(QStringLiteral("kausi.csv"));
    ASSERT_TRUE(KokoVuodenPvkLevylle(istunto(), Esimerkki(), teksti));
    ASSERT_TRUE(KokoVuodenPvkLevyErotin(istunto(), Kaikki(), erotin, QStringLiteral(";")));
    QString tasa, tab;
    ASSERT_TRUE(KokoVuodenPvkLeikeTasaTeksti(istunto(), Esimerkki(), tasa));
    ASSERT_TRUE(KokoVuodenPvkLeikeTabTeksti(istunto(), Kaikki(), tab));
    const std::pair<const char*, QByteArray> muodot[] = {
        {"vuosipvk_teksti.txt", ::Lue(teksti)},
        {"vuosipvk_erotin.csv", ::Lue(erotin)},
        {"vuosipvk_leiketasa.txt", tasa.toUtf8()},
        {"vuosipvk_leiketab.txt", tab.toUtf8()},
    };
    for (const auto& [nimi, tavut] : muodot) {
        SCOPED_TRACE(nimi);
        const QString odotettu = QStringLiteral("odotetut/") + QString::fromUtf8(nimi);
        if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) ::Kirjoita(odotettu, tavut);
        ASSERT_FALSE(::Lue(odotettu).isEmpty());
        EXPECT_EQ(tavut, ::Lue(odotettu));
    }
}

// The whole-period journal to screen reads on a worker with its own
// connection. Another workstation saves a row (the row and its month's
// balance in one transaction) while the listing is a quarter through: the
// save lands at once, and the listing shows the rows present when it began,
// byte for byte. Read in one walk, as the listing did, the reader held the
// file to its end: the save waited for it and was refused.
TEST_F(VuosiTesti, TallennusMeneeLapiKeskenRuutulistauksen)
{
    Kiinnike();
    db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, "
                                "Rivijarjestys) WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                "WHERE n < 12000) SELECT 10 + n / 3, '3.1.2026', '', 'Rivi ' || n, '4000', '1910', "
                                "n * 0.25, (100 + n) * 1024 FROM r")
                     .arg(Lainaa(taulu)));
    const QString viite = Tiedosto(QStringLiteral("viite.txt"));
    ASSERT_TRUE(KokoVuodenPvkLevylle(istunto(), Esimerkki(), viite));
    const QByteArray odotettu = ::Lue(viite);
    const QString polku = db().Polku();
    const qint64 riveja = db().Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(taulu))).toLongLong();
    // Another workstation keys a row at the end of January: 0 when it
    // landed, else the error it met.
    const auto tallenna = [&] {
        try {
            auto toinen = Tietokanta::Avaa(polku);
            toinen->AsetaOdotus(200);
            Tapahtuma t(*toinen);
            toinen->Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, "
                                           "Rivijarjestys) VALUES (99999, '31.1.2026', 'toinen', '4000', '1910', 5, "
                                           "(SELECT max(Rivijarjestys) + 1024 FROM %1))")
                                .arg(Lainaa(taulu)));
            toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = IFNULL(\"01_debet\", 0) + 5 "
                                           "WHERE Tilinumero = '4000'"));
            t.Vahvista();
            return 0;
        } catch (const Virhe& v) {
            return int(v.numero);
        }
    };
    for (const PvkLuenta luenta : {PvkLuenta::Edelle, PvkLuenta::Viipaleina}) {
        const bool viipaleina = luenta == PvkLuenta::Viipaleina;
        SCOPED_TRACE(viipaleina);
        const RuudunKirjoittaja listaus = KokoVuodenPvkTasaKirjoittaja(Esimerkki(), luenta);
        int tallennus = -1;
        int rivi = 0;
        const QString ruutu = Tiedosto(QStringLiteral("ruutu.tmp"));
        {
            Ruutuajo ajo(polku, ruutu,
                         [&](Tietokanta& lahde, const Ruuturivi& lisaa) {
                             return listaus(lahde, [&](const QString& r) {
                                 if (++rivi == 3000) tallennus = tallenna();
                                 return lisaa(r);
                             });
                         },
                         {4242, QString(), QStringLiteral("koe")});
            ajo.OdotaLoppua();
            EXPECT_TRUE(ajo.Kokonaan());
        }
        EXPECT_EQ(::Lue(ruutu), odotettu);
        if (viipaleina) {
            EXPECT_EQ(tallennus, 0);
            EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(taulu))).toLongLong(), riveja + 1);
        } else {
            EXPECT_EQ(tallennus, int(virhe::TiedostoaEiVoiLukita));
            EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(taulu))).toLongLong(), riveja);
        }
    }
}
