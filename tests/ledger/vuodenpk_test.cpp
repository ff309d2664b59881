// The ledger of chosen months: the accounts and figures of a range, the
// range refused when reversed, a missing month skipped, the paper run and
// the range dialog.
#include "ledger/paakirja_apu.h"

#include "common/globals.h"
#include "ledger/formVuodenJaksoPk.h"
#include "ledger/vuodenpk.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "ledger/vuodenpkhtml.h"
#include "ledger/vuodenpkteksti.h"
#include "ledger/tilirivivarasto.h"
#include "platform/system/tekstitiedosto.h"
#include "support/skripti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace {

class VuodenPkTesti : public PaakirjaTesti {
protected:
    std::map<QString, VuodenPkTili> Tilit(int eka, int vika)
    {
        std::map<QString, VuodenPkTili> m;
        VuodenPkKayTilit(db(), eka, vika, [&](const VuodenPkTili& t) { m[t.numero] = t; });
        return m;
    }
};

} // namespace

TEST_F(VuodenPkTesti, JaksonTilitJaLuvut)
{
    auto t = Tilit(2, 3);
    // "4000" has entries only in March: listed for February–March, not for January–February.
    EXPECT_EQ(t.size(), 5u);
    ASSERT_TRUE(t.count(QStringLiteral("4000")));
    EXPECT_FALSE(Tilit(1, 2).count(QStringLiteral("4000")));
    // The range opening includes January, before the first chosen month.
    const VuodenPkTili& pankki = t[QStringLiteral("1910")];
    EXPECT_EQ(pankki.jakso, (TilinSaldot{8050, 30, 30 + 900, -900, 8050 - 900}));
    ASSERT_EQ(pankki.kuukaudet.size(), 2u);
    EXPECT_EQ(pankki.kuukaudet[0].riveja, 4u);
    EXPECT_EQ(pankki.kuukaudet[1].riveja, 1u);
    EXPECT_EQ(pankki.kuukaudet[1].saldot.alkusaldo, 8050);
    // The both-sided row once; "2000" listed with zeros and no rows.
    EXPECT_EQ(t[QStringLiteral("5000")].kuukaudet[0].riveja, 2u);
    EXPECT_EQ(t[QStringLiteral("2000")].jakso, TilinSaldot{});

    // A reversed range is refused; a serial without a table is skipped.
    EXPECT_THROW(Tilit(3, 2), Virhe);
    db().Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(helmi)));
    const auto ilman = Tilit(1, 3);
    EXPECT_EQ(ilman.at(QStringLiteral("1910")).kuukaudet.size(), 2u);
    EXPECT_EQ(ilman.at(QStringLiteral("1910")).jakso.loppusaldo, 10050 - 2000 + 30 - 30 - 900);
}

TEST_F(VuodenPkTesti, PaperilleKuukausittain)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinPap = 1;
    gEiTulostinKysymysta = -1;
    Tallennin& rec = AsetaTallennin();
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 5 || i == 7 || i == 8 || i == 9, 1000};
    ASSERT_TRUE(VuodenPkPaperille(istunto(), s, {2, 3, true}));
    gEiTulostinKysymysta = 0;
    QStringList r;
    for (const auto& sivu : rec.Sivut()) r += sivu.Rivit();
    const QString kaikki = r.join(QLatin1Char('\n'));
    EXPECT_TRUE(r.contains(QStringLiteral("Pääkirja  helmikuu - maaliskuu"))) << kaikki.toStdString();
    // Month lines only for months with rows: "1910" has both, "2000" none.
    EXPECT_EQ(r.count(QStringLiteral("helmikuu Alkusaldo Debet Kredit Saldo Loppusaldo")), 3);
    EXPECT_EQ(r.count(QStringLiteral("maaliskuu Alkusaldo Debet Kredit Saldo Loppusaldo")), 2);
    EXPECT_TRUE(r.contains(QStringLiteral("maaliskuu 80,50 0,30 9,30 -9,00 71,50"))) << kaikki.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("5 5000 5000 3,00 +")));
    EXPECT_EQ(r.count(QStringLiteral("5 5000 5000 3,00 +")), 1);
    EXPECT_TRUE(r.contains(QStringLiteral("Debet yhteensä: 100,50 12,60 9,00 96,50")));
    EXPECT_TRUE(r.contains(QStringLiteral("Kredit yhteensä: 0,00 -16,60 -13,00 0,00")));
    // Every page opens with the header.
    for (const auto& sivu : rec.Sivut()) EXPECT_EQ(sivu.Rivit().value(0), QStringLiteral("Pääkirja  helmikuu - maaliskuu"));
    AsetaTulostin(nullptr);
}

TEST_F(VuodenPkTesti, IkkunaListaaJaTorjuuKaanteisenJakson)
{
    SkriptatutVastaukset ui;
    formVuodenJaksoPk w(db());
    ASSERT_EQ(w.listKuusta->count(), 3);
    EXPECT_EQ(w.listKuusta->currentText(), QStringLiteral("tammikuu"));
    EXPECT_EQ(w.listKuuhun->currentText(), QStringLiteral("maaliskuu"));
    w.listKuusta->setCurrentIndex(2);
    w.listKuuhun->setCurrentIndex(1);
    w.cmndOK_Click();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa")));
    w.listKuusta->setCurrentIndex(1);
    w.listKuuhun->setCurrentIndex(2);
    w.chkTulostaKuukausittaisetSaldot->setChecked(true);
    w.cmndOK_Click();
    EXPECT_EQ(gPeruttu, 0);
    const VuodenPkValinta v = w.Valinta();
    EXPECT_EQ(v.ensimmainen, 2);
    EXPECT_EQ(v.viimeinen, 3);
    EXPECT_TRUE(v.kuukausisaldot);
    // The choice comes back with the next window.
    formVuodenJaksoPk toinen(db());
    EXPECT_EQ(toinen.listKuusta->currentText(), QStringLiteral("helmikuu"));
    EXPECT_TRUE(toinen.chkTulostaKuukausittaisetSaldot->isChecked());
}

TEST_F(VuodenPkTesti, TabTiedostoJaRuutu)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinTeksti = 2.1;
    // Four visible columns: the blocks align as for six.
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 5 || i == 7 || i == 9, 600};
    const QString polku = kp.polku(QStringLiteral("vuodenpk.txt"));
    ASSERT_TRUE(VuodenPkLevylleErottimella(istunto(), s, {2, 3, true}, polku));
    QByteArray b = LueTavut(polku);
    const qsizetype alku = b.indexOf("Tietokanta = ");
    b.replace(alku, b.indexOf('\r', alku) - alku, "Tietokanta = \tkausi.qop");
    if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) KirjoitaTavut(QStringLiteral("odotetut/vuodenpk_tab.txt"), b);
    QFile f(QStringLiteral("odotetut/vuodenpk_tab.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(b, f.readAll());
    // A Null amount: the sign as a field of its own; the apostrophe as it stands.
    EXPECT_TRUE(b.contains("\t7\t\t1910\t+\r\n"));
    EXPECT_TRUE(b.contains("\t2\tO'Brien <&>\t3000\t0,10-\r\n"));

    QStringList ruutu;
    VuodenPkTekstirivit(istunto(), s, {2, 3, false}, false, [&](const QString& r) { ruutu << r; });
    // A Null cell keeps the columns in place; the totals end at 40, 60, 80, 100
    // and 120 characters, a debit total never under the credit heading.
    EXPECT_TRUE(ruutu.contains(QStringLiteral("     2  O'Brie  3000      0,10  -")));
    EXPECT_TRUE(ruutu.contains(QStringLiteral("     7          1910            +")));
    const QString debet = ruutu.value(ruutu.size() - 2), kredit = ruutu.last();
    EXPECT_EQ(debet, QStringLiteral("Debet yhteensä:").rightJustified(20) + QStringLiteral("100,50").rightJustified(20) +
                         QStringLiteral("12,60").rightJustified(20) + QStringLiteral("9,00").rightJustified(40) +
                         QStringLiteral("96,50").rightJustified(20));
    EXPECT_EQ(kredit, QStringLiteral("Kredit yhteensä:").rightJustified(20) + QStringLiteral("0,00").rightJustified(20) +
                          QStringLiteral("-16,60").rightJustified(40) + QStringLiteral("-13,00").rightJustified(20) +
                          QStringLiteral("0,00").rightJustified(20));
}

TEST_F(VuodenPkTesti, HtmlSivu)
{
    gYrityksenNimi = QStringLiteral("Testi & Poika Oy");
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 1 || i == 4 || i == 5 || i == 7 || i == 8 || i == 9, 600};
    db().Suorita(QStringLiteral("UPDATE %1 SET Laskunnumero = 'L1' WHERE Tositenumero = 2").arg(Lainaa(helmi)));
    db().Suorita(QStringLiteral("UPDATE %1 SET Laskunnumero = 'L2' WHERE Tositenumero = 3").arg(Lainaa(helmi)));
    const QString juuri = kp.polku(QStringLiteral("html"));
    const QString sivu = juuri + QStringLiteral("/a/b/pk.htm");
    // "L1" stands in both the month's folder and "laskut": the month's wins; "L2" only in "laskut".
    for (const char* t : {"/3.tositteet/2.tositteet/L1.pdf", "/3.tositteet/laskut/L1.pdf", "/3.tositteet/laskut/L2.pdf",
                          "/a/b/x"}) {
        QDir().mkpath(QFileInfo(juuri + QString::fromLatin1(t)).absolutePath());
        KirjoitaTavut(juuri + QString::fromLatin1(t), "x");
    }
    QStringList l;
    VuodenPkHtmlRivit(istunto(), s, {2, 3, true}, sivu, [&](const QString& r) { l << r; });
    const QString koko = l.join(QStringLiteral("\n"));
    // Nothing before the page's start; the data is escaped.
    EXPECT_EQ(l.first(), QStringLiteral("<HTML>"));
    EXPECT_EQ(l.last(), QStringLiteral("</HTML>"));
    EXPECT_TRUE(koko.contains(QStringLiteral("O'Brien &lt;&amp;&gt;")));
    EXPECT_FALSE(koko.contains(QStringLiteral("<&>")));
    EXPECT_TRUE(koko.contains(QStringLiteral("Testi &amp; Poika Oy<BR>")));
    EXPECT_TRUE(koko.contains(QStringLiteral("charset=windows-1252")));
    // Links: the voucher into its month's folder without a leading zero, the invoices by where their file is.
    EXPECT_TRUE(koko.contains(QStringLiteral("<a href=\" ../../3.tositteet/3.tositteet/8.pdf\">8</a>")));
    EXPECT_TRUE(koko.contains(QStringLiteral("<a href=\" ../../3.tositteet/2.tositteet/L1.pdf\">L1</a>")));
    EXPECT_TRUE(koko.contains(QStringLiteral("<a href=\" ../../3.tositteet/laskut/L2.pdf\">L2</a>")));
    // A "****" side without a link; a Null amount leaves the open cell before the sign.
    EXPECT_TRUE(koko.contains(QStringLiteral("</TD><TD NOWRAP>****</TD><TD NOWRAP>")));
    EXPECT_TRUE(koko.contains(QStringLiteral("6000>6000</a></TD><TD NOWRAP>+</TD></TR>")));
    EXPECT_TRUE(koko.contains(QStringLiteral("<TR><TD COLSPAN=2>helmikuu</TD><TD ALIGN=RIGHT NOWRAP>Alkusaldo")));
    EXPECT_TRUE(koko.contains(QStringLiteral("Debet yhteensä:</TD><TD NOWRAP>100,50</TD><TD NOWRAP>12,60</TD><TD "
                                             "NOWRAP></TD><TD NOWRAP>9,00</TD><TD NOWRAP>96,50</TD></TR>")));
    // The structure: every row a whole table row.
    for (const QString& r : l)
        if (r.startsWith(QStringLiteral("<TR>"))) { EXPECT_TRUE(r.endsWith(QStringLiteral("</TR>"))) << r.toStdString(); }
}

// The screen listing of the chosen months, byte for byte, with and without
// each month's figures, over the whole fixture period; the same whether the
// rows kept under the accounts stay in memory or go to the work file.
TEST_F(VuodenPkTesti, RuutulistausTavuilleen)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinTeksti = 2.1;
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 1 || i == 5 || i == 7 || i == 8 || i == 9, 600};
    const size_t muisti = TilienRivivarasto::OletusMuisti();
    for (const size_t m : {muisti, size_t(1)}) {
        SCOPED_TRACE(m);
        TilienRivivarasto::AsetaOletusMuisti(m);
        QByteArray b;
        for (bool kuukausittain : {true, false}) {
            VuodenPkTekstirivit(istunto(), s, {1, 3, kuukausittain}, false, [&](const QString& r) {
                b += (r.startsWith(QStringLiteral("Tietokanta =")) ? QStringLiteral("Tietokanta = kausi.qop") : r).toUtf8();
                b += "\r\n";
            });
        }
        TilienRivivarasto::AsetaOletusMuisti(muisti);
        const QString odotettu = QStringLiteral("odotetut/vuodenpk_ruutu.txt");
        if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) KirjoitaTavut(odotettu, b);
        QFile f(odotettu);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(b, f.readAll());
    }
}

// A listing that fails part way, its rows in the work file, leaves no work
// file behind; the one a killed listing left goes when the next one is made.
TEST_F(VuodenPkTesti, KeskenJaanytListausPoistaaTyotiedoston)
{
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i != kTunniste, 600};
    const size_t muisti = TilienRivivarasto::OletusMuisti();
    TilienRivivarasto::AsetaOletusMuisti(1);
    const QDir kansio(QFileInfo(db().Polku()).absolutePath());
    QFile jaanne(kansio.filePath(QStringLiteral("~tiliriv-kuollut.tmp")));
    ASSERT_TRUE(jaanne.open(QIODevice::WriteOnly));
    jaanne.close();
    int riveja = 0;
    bool tyotiedosto = false;
    // Every row kept (none written first from the indexes), so the store has
    // its work file before the failure.
    EXPECT_THROW(VuodenPkTekstirivit(db(), istunto().Polku(), s, {1, 3, true}, false,
                                     [&](const QString&) {
                                         const QStringList l = kansio.entryList({QStringLiteral("~tiliriv-*.tmp")});
                                         tyotiedosto = tyotiedosto || (l.size() == 1 && l[0] != QStringLiteral("~tiliriv-kuollut.tmp"));
                                         if (++riveja == 12) throw Virhe(virhe::LevyTaynna, QStringLiteral("Levy on täynnä."));
                                     }, 0),
                 Virhe);
    TilienRivivarasto::AsetaOletusMuisti(muisti);
    EXPECT_TRUE(tyotiedosto);
    EXPECT_TRUE(kansio.entryList({QStringLiteral("~tiliriv-*")}).isEmpty());
}
