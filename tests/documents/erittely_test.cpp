// The balance-sheet specifications: the voucher-row lines, the one-by-one
// file and the long balance sheet with specifications, over a period with
// journals 01, 02 and 04 (a gap in the serials).
#include "../statements/tp_apu.h"
#include "common/globals.h"
#include "documents/erittelyaineisto.h"
#include "documents/erittelyrivit.h"
#include "documents/taseerittely.h"
#include "documents/taseerittely2.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldokentat.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/system/tekstitiedosto.h"
#include "pvkrivi_apu.h"
#include "skripti.h"
#include "statements/tptila.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

PvkSarakkeet Kaikki()
{
    PvkSarakkeet s;
    for (PvkSarake& x : s) x.nakyvissa = true;
    return s;
}

PvkRivi Taysi(QVariant nro, const QString& debet, const QString& kredit, double summa, const QString& selite,
              const QString& laji = QString(), const QString& kp = QString(), const QString& lasku = QString(),
              const QString& selite2 = QString())
{
    PvkRivi r = Rivi(nro, laji, debet, kredit, summa, selite);
    r[kPaivamaara] = QStringLiteral("15.1.2026");
    if (!kp.isEmpty()) r[kKustannuspaikka] = kp;
    if (!lasku.isEmpty()) r[kLaskunnumero] = lasku;
    if (!selite2.isEmpty()) r[kSelite2] = selite2;
    return r;
}

// The lines a writer put into a file.
template <typename F>
QStringList Kirjoitetut(F&& f)
{
    QTemporaryDir d;
    const QString p = d.filePath(QStringLiteral("x.txt"));
    {
        Tekstikirjoittaja k(p);
        f(k);
        k.Valmis();
    }
    const QByteArray b = LueTavut(p);
    QString t = QString::fromLatin1(b);
    EXPECT_TRUE(t.isEmpty() || t.endsWith(QStringLiteral("\r\n")));
    QStringList r = t.split(QStringLiteral("\r\n"));
    r.removeLast();
    return r;
}

}  // namespace

TEST(Erittelyrivit, TasalevyisetSarakkeetJaLeikkaukset)
{
    struct Tapaus {
        PvkRivi rivi;
        qint64 sentit;
        bool ilmanNumeroa;
        const char* odotettu;
    };
    const Tapaus tapaukset[] = {
        // Cut to the column widths; the trailing group with the cost centre.
        {Taysi(123456789, "1910", "3000", 0, QStringLiteral("x").repeated(30), QStringLiteral("MYYNTI"),
               QStringLiteral("KP1"), QStringLiteral("L1234567"), QStringLiteral("Toinen")),
         123456, false,
         "12345678 15.1.2026  xxxxxxxxxxxxxxxxxxxxxxxxxxxxx        1 234,56 MYYN KP1      L123 Toinen                        "},
        // Only a voucher type: the line ends after the amount.
        {Taysi(5, "1910", "3000", 0, QStringLiteral("Myynti"), QStringLiteral("M")), -5000, false,
         "       5 15.1.2026  Myynti                                 -50,00 "},
        // The voucher number hidden: the line starts with the date.
        {Taysi(5, "1910", "3000", 0, QStringLiteral("Myynti")), 100, true,
         "15.1.2026  Myynti                                   1,00 "},
        // An amount too wide keeps its cents behind the overflow mark.
        {Taysi(7, "1910", "3000", 0, QStringLiteral("Iso")), 100000000000LL, false,
         "       7 15.1.2026  Iso                           >000 000 000,00 "},
    };
    for (const Tapaus& t : tapaukset) {
        PvkSarakkeet s = Kaikki();
        s[kTositenumero].nakyvissa = !t.ilmanNumeroa;
        EXPECT_EQ(ErittelyriviTasa(t.rivi, t.sentit, s).toStdString(), t.odotettu);
    }
    // Selite2 hidden: the trailing group without it.
    PvkSarakkeet s = Kaikki();
    s[kSelite2].nakyvissa = false;
    EXPECT_EQ(ErittelyriviTasa(Taysi(1, "1", "2", 0, QStringLiteral("a"), QString(), QString(), QString(),
                                     QStringLiteral("vain selite2")),
                               100, s)
                  .toStdString(),
              "       1 15.1.2026  a                                        1,00 "
              "                   ");
}

TEST(Erittelyrivit, MolemminPuolinJaErottimet)
{
    const std::vector<PvkRivi> rivit = {Taysi(1, "1910", "1910", 10, QStringLiteral("Siirto")),
                                        Taysi(2, "3000", "1910", 2.5, QStringLiteral("Myynti"), QStringLiteral("M"))};
    PvkSarakkeet s = Kaikki();
    s[kPaivamaara].nakyvissa = false;
    const QStringList tasa = Kirjoitetut(
        [&](Tekstikirjoittaja& f) { TaseErittelynTositerivitLevylleTasa(f, rivit, QStringLiteral("1910"), s); });
    ASSERT_EQ(tasa.size(), 3);
    EXPECT_TRUE(tasa[0].endsWith(QStringLiteral("10,00 ")));
    EXPECT_TRUE(tasa[1].endsWith(QStringLiteral("-10,00 ")));
    EXPECT_TRUE(tasa[2].endsWith(QStringLiteral("-2,50 ")));

    // Fields in the written order: number, Selite1, amount, type, cost centre, invoice, Selite2.
    struct Tapaus {
        int koodi;
        bool pitka;
        const char* odotettu;
    };
    const Tapaus tapaukset[] = {
        {2, false, "1;Siirto;10.00;;;;;|1;Siirto;-10.00;;;;;|2;Myynti;-2.50;M;;;;"},
        {0, true, "\t\t\t1\tSiirto\t10.00\t\t\t\t\t|\t\t\t1\tSiirto\t-10.00\t\t\t\t\t|"
                  "\t\t\t2\tMyynti\t-2.50\tM\t\t\t\t"},
    };
    for (const Tapaus& t : tapaukset) {
        const QStringList tab = Kirjoitetut([&](Tekstikirjoittaja& f) {
            EXPECT_TRUE(TaseErittelynTositerivitLevylleTab(f, rivit, QStringLiteral("1910"), t.pitka, t.koodi, s,
                                                           QLatin1Char('.')));
        });
        EXPECT_EQ(tab.join(QLatin1Char('|')).toStdString(), t.odotettu);
    }
    // An empty recordset writes nothing.
    EXPECT_TRUE(Kirjoitetut([&](Tekstikirjoittaja& f) {
                    TaseErittelynTositerivitLevylleTasa(f, {}, QStringLiteral("1910"), s);
                }).isEmpty());
}

TEST(Erittelyrivit, TyhjaTositenumeroPysayttaa)
{
    EXPECT_EQ(TyhjaTositeriviViesti(QStringLiteral("12"), QString()).toStdString(),
              "Tyhjä tositerivi tositteen 12 jälkeen. Poista se ja yritä tulostusta uudelleen.");
    EXPECT_EQ(TyhjaTositeriviViesti(QStringLiteral("12"), QStringLiteral("M")).toStdString(),
              "Tyhjä tositerivi tositteen Tosno = 12 Laji = M jälkeen. Poista se ja yritä tulostusta uudelleen.");
    const std::vector<PvkRivi> rivit = {Taysi(12, "1910", "3000", 1, QStringLiteral("a"), QStringLiteral("M")),
                                        Taysi(QVariant(), "1910", "3000", 1, QStringLiteral("b")),
                                        Taysi(13, "1910", "3000", 1, QStringLiteral("c"))};
    SkriptatutVastaukset v;
    v->Vastaa(vbOK, QStringLiteral("Tosno = 12 Laji = M"));
    const QStringList tab = Kirjoitetut([&](Tekstikirjoittaja& f) {
        EXPECT_FALSE(TaseErittelynTositerivitLevylleTab(f, rivit, QStringLiteral("1910"), false, 0, Kaikki(),
                                                        QLatin1Char(',')));
    });
    EXPECT_EQ(tab.size(), 1);
}

namespace {

void KirjoitaRunko(const QString& polku, const QStringList& rivit)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// A period with journals 01, 02 and 04 and an account of every code.
class ErittelyTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = 'oma.wtr'")) == 0)
            kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES ('oma.wtr')"));
        struct Tili {
            const char* nro;
            const char* nimi;
            const char* koodi;
            qint64 avausD, avausK;
        };
        const Tili tilit[] = {{"1000", "Kassa", "T", 99997, 0},  {"10000", "Pankki A", "S", 0, 0},
                              {"1001", "Pankki B", "2", 0, 0},   {"1500", "Saamiset", "T", 1, 0},
                              {"1600", "Siirtosaamiset", "T", 2, 0}, {"1910", "Pankki", "t", 0, 0},
                              {"2000", "Velka", "Y", 0, 100000}, {"2100", "Laina", "S", 0, 0},
                              {"2200", "Muu velka", "2", 0, 0},  {"3000", "Myynti", "", 0, 0}};
        for (const Tili& t : tilit) {
            kp.Kirjaa(QString::fromLatin1(t.nro), 0, t.avausD, t.avausK);
            kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Oletusdebet = ?, Tilinnimi = ? WHERE Tilinumero = ?"),
                            {QString::fromLatin1(t.koodi), QString::fromUtf8(t.nimi), QString::fromLatin1(t.nro)});
        }
        kp.suljeDb();
        ennen_ = gTyoKansio;
        gTyoKansio = kp.yritysKansio();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gSivunOtsikko = QStringLiteral("Testi Oy      2026");
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        const std::vector<std::pair<const char*, std::vector<PvkRivi>>> pvkt = {
            {"pvk01_tammikuu",
             {Taysi(1, "1000", "3000", 50, QStringLiteral("Käteismyynti")),
              Taysi(2, "1910", "1910", 10, QStringLiteral("Siirto")),
              Taysi(3, "2000", "10000", 200, QStringLiteral("Lyhennys"))}},
            {"pvk02_helmikuu",
             {Taysi(4, "10000", "2000", 500, QStringLiteral("Nosto")),
              Taysi(5, "1001", "3000", 30, QStringLiteral("Myynti B"))}},
            {"pvk04_huhtikuu",
             {Taysi(6, "1000", "3000", 7, QStringLiteral("Käteismyynti")),
              Taysi(7, "1001", "3000", 3, QStringLiteral("Myynti B"))}},
        };
        for (const auto& [nimi, rivit] : pvkt) {
            // Serial 04 follows a gap: made as 03 and renamed.
            const QString n = QString::fromLatin1(nimi);
            if (n.startsWith(QStringLiteral("pvk04"))) {
                paivakirjat::Luo(*istunto_, QStringLiteral("pvk03_x"));
                istunto_->db().Suorita(QStringLiteral("ALTER TABLE pvk03_x RENAME TO ") + n);
                saldokentat::LisaaSeuraavaPari(istunto_->db());
            } else {
                paivakirjat::Luo(*istunto_, n);
            }
            istunto_->AsetaPvk(n);
            LisaaRivitLoppuun(*istunto_, rivit);
        }
        KirjoitaRunko(kp.yritysKansio() + QStringLiteral("oma.wtr"),
                      {"**Tuotot", "3000", "3999", "-1", "**Tulos", "", "", "laske voitto/tappio",
                       "", "", "", "nollaus", "**Rahat", "1000", "1999", "1",
                       "**Vastaavaa", "", "", "summa", "", "", "", "nollaus", "**Velat", "2000", "2999", "-1",
                       "**Tulos", "", "", "näytä voitto/tappio", "**Vastattavaa", "", "", "summa"});
        Saldonpaivitysasetukset a;
        a.tamaTulostus = false;
        TallennaSaldonpaivitysasetukset(a);
    }
    void TearDown() override
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
        gTyoKansio = ennen_;
        gVainTase = 0;
    }
    QString Tiedosto() const { return kp.yritysKansio() + QStringLiteral("erittely.txt"); }
    QStringList Rivit() const
    {
        QStringList r = QString::fromLatin1(LueTavut(Tiedosto())).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }
    TpKirjanpito kp{0};
    std::unique_ptr<Kirjanpitoistunto> istunto_;
    QString ennen_;
};

}  // namespace

namespace {

// The file's bytes against "odotetut/<name>"; with TAMLOR_KIRJOITA_ODOTETUT
// set the file is written there first.
void VertaaOdotettuun(const char* nimi, const QString& polku)
{
    const QByteArray nyt = LueTavut(polku);
    const QString odotettu = QStringLiteral("odotetut/") + QString::fromLatin1(nimi);
    if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) KirjoitaTavut(odotettu, nyt);
    EXPECT_EQ(nyt.toStdString(), LueTavut(odotettu).toStdString()) << nimi;
}

// Amounts of a line: the grouped figure at its end (blanks inside groups).
qint64 Sentit(const QString& rivi)
{
    static const QRegularExpression luku(QStringLiteral("(-?\\d{1,3}(?: \\d{3})*,\\d\\d) ?$"));
    const auto m = luku.match(rivi);
    return m.hasMatch() ? yleisValSentit(m.captured(1)) : 0;
}

}  // namespace

TEST_F(ErittelyTesti, YksitellenKaikissaMuodoissa)
{
    struct Tapaus {
        const char* nimi;
        int muoto;  // 0 fixed width, 1 TAB, 2 ";"
    };
    for (const Tapaus& t : {Tapaus{"yksitellen_tasa.txt", 0}, Tapaus{"yksitellen_tab.txt", 1},
                            Tapaus{"yksitellen_puolipiste.txt", 2}}) {
        SkriptatutVastaukset s;
        const ErittelyTulos r = t.muoto == 0 ? TaseErittelyYksitellen(Tiedosto(), true)
                                             : TaseErittelyYksitellenTab(Tiedosto(), t.muoto == 1 ? 0 : 2, true);
        ASSERT_EQ(r, ErittelyTulos::Kirjoitettu);
        VertaaOdotettuun(t.nimi, Tiedosto());
    }
}

TEST_F(ErittelyTesti, TilinavausJaRivitTasmaavatLoppusaldoon)
{
    // Every "T" block: opening + the listed rows = its closing line = the
    // chart's opening + every journal's debits - credits (the rows of
    // journal 04 after the gap included).
    SkriptatutVastaukset s;
    ASSERT_EQ(TaseErittelyYksitellen(Tiedosto(), true), ErittelyTulos::Kirjoitettu);
    const ErittelyAineisto a(istunto_->db());
    int lohkoja = 0;
    const QStringList rivit = Rivit();
    for (int i = 0; i < rivit.size(); ++i) {
        if (!rivit[i].startsWith(QStringLiteral("   Tilinavaussaldo"))) continue;
        const QString tili = rivit[i - 2].section(QLatin1Char(' '), 0, 0);
        qint64 summa = Sentit(rivit[i]);
        int j = i + 1;
        for (; !rivit[j].startsWith(QStringLiteral("   Loppusaldo")); ++j) summa += Sentit(rivit[j]);
        EXPECT_EQ(summa, Sentit(rivit[j])) << tili.toStdString();
        EXPECT_EQ(summa, a.Hae(tili)->Loppu()) << tili.toStdString();
        ++lohkoja;
    }
    EXPECT_EQ(lohkoja, 2);
    EXPECT_EQ(a.Hae(QStringLiteral("1000"))->Loppu(), 105697);
}

TEST_F(ErittelyTesti, PerutunRungonValinnanJalkeenEiKirjoiteta)
{
    SkriptatutVastaukset s;
    s->ValitseAvattava(QString());
    EXPECT_EQ(TaseErittelyYksitellen(Tiedosto(), false), ErittelyTulos::Peruttu);
    EXPECT_FALSE(QFile::exists(Tiedosto()));
}

TEST_F(ErittelyTesti, PitkaTaseErittelyineen)
{
    for (const auto& [nimi, tasa] : {std::pair{"pitkatase_tasa.txt", true}, std::pair{"pitkatase_tab.txt", false}}) {
        SkriptatutVastaukset s;
        ASSERT_EQ(TaseErittely2(Tiedosto(), true, tasa), ErittelyTulos::Kirjoitettu);
        EXPECT_EQ(gVainTase, 0);
        VertaaOdotettuun(nimi, Tiedosto());
    }
    // Fixed width: each "T" account's closing line times the row's sign is
    // the figure on the account's row, and the accounts sum to their range.
    SkriptatutVastaukset s;
    ASSERT_EQ(TaseErittely2(Tiedosto(), true, true), ErittelyTulos::Kirjoitettu);
    const QStringList rivit = Rivit();
    QString tili;
    qint64 rivinLuku = 0, tilitYht = 0;
    int tarkistettu = 0;
    for (const QString& r : rivit) {
        static const QRegularExpression tilirivi(QStringLiteral("^   (\\d+)   "));
        const auto m = tilirivi.match(r);
        if (m.hasMatch() && r.size() == 65) {
            tili = m.captured(1);
            rivinLuku = Sentit(r);
            tilitYht += rivinLuku;
        } else if (r.startsWith(QStringLiteral("   Loppusaldo"))) {
            const qint64 kerroin = tili.startsWith(QLatin1Char('2')) ? -1 : 1;
            EXPECT_EQ(Sentit(r) * kerroin, rivinLuku) << tili.toStdString();
            ++tarkistettu;
        } else if (r.startsWith(QStringLiteral("Rahat"))) {
            EXPECT_EQ(Sentit(r), tilitYht);
        }
    }
    EXPECT_EQ(tarkistettu, 4);
}
