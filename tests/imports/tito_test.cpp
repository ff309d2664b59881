// Bank statement files: records into rows, the sides and totals options,
// numbering in the journal, unknown accounts, code pages, bad records.
#include "tuonti_apu.h"
#include "sumea.h"

#include "imports/tito.h"
#include "imports/titotuonti.h"
#include "imports/tuontivalikot.h"
#include "common/globals.h"
#include "support/ikkunajono.h"
#include "imports/frmTITOrajaus.h"
#include "imports/frmTitoPoisto.h"
#include "skripti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include "platform/db/virhe.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/forms/toiminnot.h"

namespace {

using P = TitoValinnat::Pankkitili;
using N = TitoValinnat::Numerointi;
using T = TitoValinnat::Tuntematon;

// A record of `pituus` bytes (blank-padded) with the fields at their 1-based positions.
QByteArray Tietue(const QByteArray& koodi, std::initializer_list<std::pair<int, QByteArray>> kentat, int pituus = 188)
{
    QByteArray b = koodi.leftJustified(pituus, ' ');
    for (const auto& [p, t] : kentat) b.replace(p - 1, t.size(), t);
    return b;
}
QByteArray Luku(qint64 n, int leveys) { return QByteArray::number(n).rightJustified(leveys, '0'); }

QByteArray T00(const QByteArray& nro = "007", const QByteArray& tili = "12345600000785", const QByteArray& valuutta = "EUR")
{
    return Tietue("T00", {{10, tili}, {24, nro}, {97, valuutta}});
}
// sentit < 0 is a withdrawal.
QByteArray T10(qint64 sentit, const QByteArray& koodi = "710", const QByteArray& taso = " ", const QByteArray& pvm = "030305",
               const QByteArray& nimi = "Maksaja Oy", const QByteArray& teksti = "TILISIIRTO")
{
    return Tietue("T10", {{31, pvm}, {50, koodi}, {53, teksti}, {88, sentit < 0 ? "-" : "+"}, {89, Luku(qAbs(sentit), 18)},
                          {109, nimi}, {188, taso}});
}
QByteArray T11(const QByteArray& tyyppi, const QByteArray& teksti)
{
    return Tietue("T11", {{7, tyyppi}, {tyyppi == "02" ? 20 : 9, teksti}});
}
QByteArray T50(qint64 panot, qint64 otot, const QByteArray& pvm = "030331")
{
    return Tietue("T50", {{8, pvm}, {23, Luku(panot, 18)}, {50, Luku(otot, 18)}});
}
QByteArray Tiedosto(const QList<QByteArray>& rivit) { return rivit.join("\r\n") + "\r\n"; }

std::vector<TitoPankkitili> Pankit() { return {{QStringLiteral("123456-785"), QStringLiteral("1910")}}; }
std::vector<TitoSelite> Selitteet()
{
    return {{QStringLiteral("710"), QString(), QStringLiteral("Myynti"), QString(), QStringLiteral("M"), QStringLiteral("3000")},
            {QStringLiteral("720"), QString(), QStringLiteral("Osto"), QString(), QString(), QStringLiteral("4000")}};
}

TitoLuku Lue(const QByteArray& t, const TitoValinnat& v = {}, const TitoKysyja& kysy = {},
             std::vector<TitoPankkitili> pankit = Pankit())
{
    TitoTulos r = LueTito(t, QStringLiteral("s.tito"), v, TitoLahto{5, QString()}, pankit, Selitteet(), kysy);
    if (auto* e = std::get_if<TuontiVirhe>(&r)) ADD_FAILURE() << e->Viesti().toStdString();
    if (!std::holds_alternative<TitoLuku>(r)) return TitoLuku{};
    TitoLuku l = std::get<TitoLuku>(r);
    l.era = Purettu(std::move(l.era));
    return l;
}

// "debet|kredit|summa|selite1|selite2|laji|pvm|lasku" of each row.
QStringList Kuvaus(const Tuontiera& e)
{
    QStringList l;
    for (const TuontiRivi& t : e.rivit) {
        const PvkRivi& r = t.rivi;
        if (t.saanto == NumeroSaanto::Lajille && r[kDebet].isNull()) continue;  // the closing row of statement numbering
        l << QStringList{r[kDebet].toString(), r[kKredit].toString(), QString::number(r[kSumma].toDouble()),
                         r[kSelite1].toString(), r[kSelite2].toString(), r[kTositelaji].toString(),
                         r[kPaivamaara].toString(), r[kLaskunnumero].toString()}
                 .join(QLatin1Char('|'));
    }
    return l;
}

TEST(TitoLukija, PuoletJaSummarivit)
{
    // A deposit with two itemisation rows, then a withdrawal.
    const QByteArray f = Tiedosto({T00(), T10(1000, "710", "0"), T10(600, "710", "1"), T10(400, "710", "1"),
                                   T10(-250, "720"), T50(1000, 250)});
    struct Tapaus {
        bool erittelyt;
        P puoli;
        QStringList rivit;
    } tapaukset[] = {
        {false, P::Riville,
         {"1910|3000|10|Myynti|TILISIIRTO|M|5.3.2003|", "4000|1910|2.5|Osto|TILISIIRTO||5.3.2003|"}},
        // The first itemisation row takes the transaction's row over.
        {true, P::OtotPanot,
         {"****|3000|6|Myynti|TILISIIRTO|M|5.3.2003|", "****|3000|4|Myynti|TILISIIRTO|M|5.3.2003|",
          "4000|****|2.5|Osto|TILISIIRTO||5.3.2003|", "1910|****|10|Panot yhteensä|123456-785||31.3.2003|",
          "****|1910|2.5|Otot yhteensä|123456-785||31.3.2003|"}},
        // The transaction stays with the bank against "****".
        {true, P::Riville,
         {"1910|****|10|Myynti|TILISIIRTO|M|5.3.2003|", "****|3000|6|Myynti|TILISIIRTO|M|5.3.2003|",
          "****|3000|4|Myynti|TILISIIRTO|M|5.3.2003|", "4000|1910|2.5|Osto|TILISIIRTO||5.3.2003|"}},
        {false, P::Kumulatiivinen,
         {"****|3000|10|Myynti|TILISIIRTO|M|5.3.2003|", "4000|****|2.5|Osto|TILISIIRTO||5.3.2003|",
          "1910|****|7.5|123456-785|||31.3.2003|"}},
    };
    for (const Tapaus& t : tapaukset) {
        TitoValinnat v;
        v.erittelyt = t.erittelyt;
        v.pankkitili = t.puoli;
        EXPECT_EQ(Kuvaus(Lue(f, v).era), t.rivit) << t.erittelyt << int(t.puoli);
    }
    // Deposits only: the deposits row alone.
    TitoValinnat v;
    v.pankkitili = P::OtotPanot;
    EXPECT_EQ(Kuvaus(Lue(Tiedosto({T00(), T10(100), T50(100, 0)}), v).era),
              QStringList({"****|3000|1|Myynti|TILISIIRTO|M|5.3.2003|", "1910|****|1|Panot yhteensä|123456-785|M|31.3.2003|"}));
}

TEST(TitoLukija, TekstitPaivatJaRajaukset)
{
    TitoValinnat v;
    v.selite2Koko = 10;
    v.laskuKoko = 6;
    const QByteArray f = Tiedosto({
        T00(),
        T10(100, "999", " ", "810101", "  Nimi  ", "  TEKSTI  "),  // no rule; 1981
        T11("00", "Viesti joka on pidempi kuin kenttä"), T11("02", "000123456789"), T11("05", "muu"),
        T10(200, "710", " ", "800229"),  // 2080, a leap day
        T10(300, "710", "2", "790101"),  // level 2: never
        T11("00", "ei tähän"),
        T10(400, "710", " ", "791231", "X", "Y").left(150),  // cut: the DOS buffer pads a blank level
    });
    EXPECT_EQ(Kuvaus(Lue(f, v).era),
              QStringList({"1910|????|1|Nimi|Viesti jok||1.1.1981|456789", "1910|3000|2|Myynti|TILISIIRTO|M|29.2.2080|",
                           "1910|3000|4|Myynti|Y|M|31.12.2079|"}));
    // Only the chosen month.
    v.kuukausi = QStringLiteral("12");
    EXPECT_EQ(Lue(f, v).era.rivit.size(), 2u);  // the December row and the closing row
    EXPECT_EQ(TitoEnsimmainenKuukausi(f), 1);
    EXPECT_EQ(TitoEnsimmainenKuukausi(Tiedosto({T00(), T10(1, "710", " ", "031205")})), 12);
}

TEST(TitoLukija, MerkistotJaValuutta)
{
    QByteArray dos = T10(594573, "999", " ", "030305", "K\x84rk\x84is");
    QByteArray bitit = T10(100, "999", " ", "030305", "K{rk{is").left(150);
    TitoValinnat v;
    v.euroKausi = false;  // marks: a euro statement is multiplied, a mark statement kept
    TitoLuku l = Lue(Tiedosto({T00(), dos, T00("008", "12345600000785", "FIM"), dos}), v);
    ASSERT_EQ(l.era.rivit.size(), 3u);
    EXPECT_EQ(l.era.rivit[0].rivi[kSelite1].toString(), QStringLiteral("Kärkäis"));
    EXPECT_DOUBLE_EQ(l.era.rivit[0].rivi[kSumma].toDouble(), 35351.71);
    EXPECT_DOUBLE_EQ(l.era.rivit[1].rivi[kSumma].toDouble(), 5945.73);
    v.euroKausi = true;
    v.dos = false;
    l = Lue(Tiedosto({T00("008", "12345600000785", "FIM"), bitit}), v);
    EXPECT_EQ(l.era.rivit[0].rivi[kSelite1].toString(), QStringLiteral("Kärkäis"));
    EXPECT_DOUBLE_EQ(l.era.rivit[0].rivi[kSumma].toDouble(), 0.17);  // 1 mk = 0.168… €
}

TEST(TitoLukija, TavujarjestysmerkkiJaUtf8)
{
    // A file saved as UTF-8, with and without the byte-order mark, in both
    // character modes: the names as written; the largest amount kept to the
    // cent passes.
    const QByteArray nimi = QStringLiteral("Äijälä Pekka").toUtf8();
    const QByteArray tiedosto = Tiedosto({T00(), T10(999999999999999, "999", " ", "030305", nimi), T10(-250, "720")});
    for (const QByteArray& alku : {QByteArray(), QByteArray("\xEF\xBB\xBF")})
        for (bool dos : {true, false}) {
            SCOPED_TRACE(std::to_string(alku.size()) + (dos ? " dos" : " 7bit"));
            TitoValinnat v;
            v.dos = dos;
            const TitoLuku l = Lue(alku + tiedosto, v);
            ASSERT_EQ(l.era.rivit.size(), 3u);  // with the closing row of statement numbering
            EXPECT_EQ(l.era.rivit[0].rivi[kSelite1].toString(), QStringLiteral("Äijälä Pekka"));
            EXPECT_EQ(l.era.rivit[0].rivi[kSumma].toDouble(), 9999999999999.99);
            EXPECT_EQ(l.era.rivit[1].rivi[kDebet].toString(), QStringLiteral("4000"));
            EXPECT_EQ(TitoEnsimmainenKuukausi(alku + tiedosto), 3);
        }
    // Bytes that are not UTF-8 are the statement's own code page.
    const TitoLuku l = Lue(Tiedosto({T00(), T10(100, "999", " ", "030305", "K\x84rk\x84is")}));
    EXPECT_EQ(l.era.rivit[0].rivi[kSelite1].toString(), QStringLiteral("Kärkäis"));
}

TEST(TitoLukija, TuntemattomatTilit)
{
    const QByteArray vieras = "22222200000222";
    const QByteArray f = Tiedosto({T00("001", vieras), T10(100), T11("00", "ohitetaan"), T50(100, 0), T00(), T10(200)});
    TitoValinnat v;
    v.tuntematon = T::Kysy;
    int kysytty = 0;
    auto vastaus = [&](std::optional<QString> a) {
        return TitoKysyja([&kysytty, a](const QString& kone, const QString& selva) {
            ++kysytty;
            EXPECT_EQ(kone, "22222200000222");
            EXPECT_EQ(selva, "222222-222");
            return a;
        });
    };
    // No: the unknown statement is skipped whole, the next imported.
    TitoLuku l = Lue(f, v, vastaus(std::nullopt));
    EXPECT_EQ(Kuvaus(l.era), QStringList({"1910|3000|2|Myynti|TILISIIRTO|M|5.3.2003|"}));
    // Yes without an account: "?pt?", the table unchanged.
    l = Lue(f, v, vastaus(QString()));
    EXPECT_EQ(l.era.rivit[0].rivi[kDebet].toString(), "?pt?");
    EXPECT_FALSE(l.pankitMuuttuivat);
    // Yes with an account: stored, and a second statement of it is not asked again.
    kysytty = 0;
    l = Lue(Tiedosto({T00("001", vieras), T10(100), T00("002", vieras), T10(100)}), v, vastaus(QStringLiteral("1920")));
    EXPECT_EQ(kysytty, 1);
    EXPECT_TRUE(l.pankitMuuttuivat);
    ASSERT_EQ(l.pankit.size(), 2u);
    EXPECT_EQ(l.pankit[1].kpTili, "1920");
    EXPECT_EQ(l.era.rivit[1].rivi[kDebet].toString(), "1920");
    // A full table: the typed account is still used, and named as not stored.
    std::vector<TitoPankkitili> taysi(kTitoPankkeja, {QStringLiteral("111111-1"), QStringLiteral("1900")});
    taysi[0] = Pankit()[0];
    l = Lue(f, v, vastaus(QStringLiteral("1920")), taysi);
    EXPECT_EQ(l.era.rivit[0].rivi[kDebet].toString(), "1920");
    EXPECT_FALSE(l.pankitMuuttuivat);
    EXPECT_EQ(l.tallentamatta, QStringList({"222222-222"}));
    // Skipping without asking; importing without asking.
    v.tuntematon = T::Ohita;
    EXPECT_EQ(Lue(f, v).era.rivit.size(), 2u);
    v.tuntematon = T::Tuo;
    EXPECT_EQ(Lue(f, v).era.rivit[0].rivi[kDebet].toString(), "?pt?");
}

TEST(TitoLukija, RikkinainenTietueNimeaaRivin)
{
    TitoValinnat summat;
    summat.pankkitili = P::OtotPanot;
    struct Tapaus {
        QByteArray rivi;
        TitoValinnat v;
    } tapaukset[] = {
        {T00("007", "1234560000078X"), {}},
        {T10(100, "710", " ", "030230"), {}},
        {T10(100, "710", " ", "03 305"), {}},
        {Tietue("T10", {{31, "030305"}, {89, "000000000000001,00"}}), {}},
        {T50(100, 0).replace(30, 1, "x"), summat},
        // Past what is kept exactly to the cent: refused, not rounded.
        {Tietue("T10", {{31, "030305"}, {88, "+"}, {89, "999999999999999999"}}), {}},
        {Tietue("T10", {{31, "030305"}, {88, "-"}, {89, "100000000000000000"}}), {}},
        {T50(1000000000000000, 0), summat},
    };
    for (const Tapaus& t : tapaukset) {
        const TitoTulos r = LueTito(Tiedosto({T00(), T10(100), t.rivi, T10(5)}), QStringLiteral("s.tito"), t.v, {}, Pankit(),
                                    Selitteet(), {});
        ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(r)) << t.rivi.toStdString();
        EXPECT_EQ(std::get<TuontiVirhe>(r).rivi, 3);
    }
    // Records that are skipped stay skipped whatever they hold.
    TitoValinnat v;
    v.tuntematon = T::Ohita;
    EXPECT_TRUE(std::holds_alternative<TitoLuku>(LueTito(
        Tiedosto({T00("001", "99999900000001"), T10(1, "710", " ", "xxxxxx")}), QStringLiteral("s"), v, {}, Pankit(), Selitteet(), {})));
}

TEST(TitoLukija, Sumea)
{
    const QByteArray malli = Tiedosto({T00(), T10(1000, "710", "0"), T11("02", "123"), T10(600, "710", "1"), T10(-5, "999"),
                                       Tietue("T40", {{7, "030331"}, {13, "-000000000000012345"}}), T50(1000, 5),
                                       T00("001", "99999900000001", "FIM"), T10(1)});
    Sumenna({malli}, [](const QByteArray& b) -> qint64 {
        const TitoTulos r = LueTito(b, QStringLiteral("s.tito"), {}, {}, Pankit(), Selitteet(), {});
        SumeaTito(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
        return std::holds_alternative<TuontiVirhe>(r) ? std::get<TuontiVirhe>(r).rivi : 0;
    });
}

class Tito : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        TallennaTitoPankit(TitoPankitTiedosto(), Pankit());
        TallennaTitoSelitteet(TitoSelitteetTiedosto(), Selitteet());
        polku = kp.yritysKansio() + QStringLiteral("tiliote.nda");
    }
    void Alku()
    {
        // Voucher 5 of the untyped numbering before the import.
        db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa) "
                                    "VALUES (5, '1.3.2003', 'alku', '1910', '3000', 1)"));
    }
    QString polku;
};

TEST_F(Tito, NumerointiPaivakirjassa)
{
    // Two statements: a sale (type M) and a purchase (untyped), then a sale.
    KirjoitaTavut(polku, Tiedosto({T00("007"), T10(100), T10(-50, "720"), T00("008"), T10(300)}));
    struct Tapaus {
        N numerointi;
        QStringList numerot;
    } tapaukset[] = {
        {N::TiliotteenNumero, {"5 alku", "7 Myynti", "7 Osto", "8 Myynti", "8"}},
        {N::Tiliote, {"5 alku", "6 Myynti", "6 Osto", "7 Myynti"}},
        {N::JokaTapahtuma, {"5 alku", "1 Myynti", "6 Osto", "2 Myynti"}},
    };
    for (const Tapaus& t : tapaukset) {
        TyhjennaPvk(QStringLiteral("pvk01_tammikuu"));
        Alku();
        TitoValinnat v;
        v.numerointi = t.numerointi;
        TuoTito(istunto(), polku, v, {});
        EXPECT_EQ(Numerot(), t.numerot) << int(t.numerointi);
        SaldotTasmaavat();
    }
    // An empty journal continues the untyped numbering.
    TyhjennaPvk(QStringLiteral("pvk01_tammikuu"));
    TitoValinnat v;
    v.numerointi = N::Tiliote;
    TuoTito(istunto(), polku, v, {});
    EXPECT_EQ(Numerot(), QStringList({"1 Myynti", "1 Osto", "2 Myynti"}));
}

// After the statement the journal stands on its last row, with or without
// the closing row of statement numbering: the session's current row and
// the move asked of the journal window.
TEST_F(Tito, PaivakirjaJaaViimeiselleRiville)
{
    KirjoitaTavut(polku, Tiedosto({T00("007"), T10(100), T10(-50, "720")}));
    for (const N numerointi : {N::Tiliote, N::TiliotteenNumero}) {
        SCOPED_TRACE(int(numerointi));
        TyhjennaPvk(QStringLiteral("pvk01_tammikuu"));
        Alku();
        QStringList siirrot;
        AsetaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), [&](const QString& avain) { siirrot << avain; });
        TitoValinnat v;
        v.numerointi = numerointi;
        TuoTito(istunto(), polku, v, {});
        PoistaToiminto(QStringLiteral("SiirryPaivakirjanRiville"));
        const qint64 vika = Rivit().back().back().toLongLong();
        EXPECT_EQ(istunto().NykyinenRivi(), vika);
        ASSERT_FALSE(siirrot.isEmpty());
        EXPECT_EQ(siirrot.last(), QString::number(vika));
    }
}

TEST_F(Tito, RikkinainenTiedostoEiKirjoitaMitaan)
{
    Alku();
    const auto ennen = Rivit();
    const auto saldotEnnen = Saldot();
    KirjoitaTavut(polku, Tiedosto({T00("001", "99999900000001"), T10(100), T10(200, "710", " ", "031332")}));
    TitoValinnat v;
    v.tuntematon = T::Kysy;
    try {
        TuoTito(istunto(), polku, v, [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("1920")); });
        ADD_FAILURE() << "no error";
    } catch (const Virhe& e) {
        EXPECT_TRUE(e.viesti.contains(QStringLiteral("rivi 3"))) << e.what();
    }
    EXPECT_EQ(Rivit(), ennen);
    EXPECT_EQ(Saldot(), saldotEnnen);
    EXPECT_EQ(gVerkkotilioteLiitetaan, 0);
    // The typed account was not stored either.
    for (const TitoPankkitili& p : LueTitoPankit(TitoPankitTiedosto())) EXPECT_NE(p.kpTili, "1920");
}

TEST_F(Tito, ValikostaPaivakirjaan)
{
    KirjoitaRivit(gTyoKansio + QStringLiteral("titoperu.oma"),
                  {kp.yritysKansio(), QStringLiteral("tiliote.nda"), QStringLiteral("*.nda")});
    KirjoitaTavut(polku, Tiedosto({T00("007"), T10(100)}));
    {
        // A cancelled file dialog or options window writes nothing.
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(QString(), QStringLiteral("Lue konekielinen tiliote"));
        mnuTITOTOKP_Click();
        Ikkunat ikkunat;
        ikkunat.Kun<frmTITOrajaus>([](frmTITOrajaus* w) {
            EXPECT_EQ(w->cboKK->currentText(), "03");  // the first transaction's month
            // The first run numbers each transaction on its own.
            EXPECT_TRUE(w->opttositenumerojokatapahtuma->isChecked());
            w->opttositenumerotiliote->setChecked(true);
            w->cmdPeruuta->click();
        });
        ui->ValitseAvattava(polku, QStringLiteral("Lue konekielinen tiliote"));
        mnuTITOTOKP_Click();
    }
    EXPECT_TRUE(Rivit().empty());
    {
        // The choices were kept: one number per statement.
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat.Kun<frmTITOrajaus>([](frmTITOrajaus* w) {
            EXPECT_TRUE(w->opttositenumerotiliote->isChecked());
            w->chkVisualisoiTITO->setChecked(true);
            w->close();  // the close box counts as OK
        });
        // The file is handled after the rows are stored: archived here.
        ikkunat.Kun<frmTitoPoisto>([this](frmTitoPoisto* w) {
            EXPECT_EQ(Numerot(), QStringList({"1 Myynti"}));
            w->optArkistoi->setChecked(true);
            w->cmdOk->click();
        });
        ui->ValitseAvattava(polku, QStringLiteral("Lue konekielinen tiliote"));
        JarjestelmanTallennin tallennin;
        AsetaJarjestelmanTallennin(&tallennin);
        mnuTITOTOKP_Click();
        AsetaJarjestelmanTallennin(nullptr);
        // The statement page opens although the file was archived meanwhile.
        ASSERT_EQ(tallennin.kutsut.size(), 1);
        EXPECT_EQ(tallennin.kutsut[0].kohde, kp.yritysKansio() + QStringLiteral("~tiliote.htm"));
        EXPECT_EQ(ui->Naytetyt().front().suodatin, QStringLiteral("Konekieliset tiliotteet (*.nda)|*.nda|Kaikki tiedostot (*.)|*.*||"));
    }
    EXPECT_EQ(Numerot(), QStringList({"1 Myynti"}));
    EXPECT_TRUE(QFileInfo::exists(kp.yritysKansio() + QStringLiteral("tito-tuodut/tiliote.nda")));
    EXPECT_FALSE(QFileInfo::exists(polku));
    SaldotTasmaavat();
}

}  // namespace
