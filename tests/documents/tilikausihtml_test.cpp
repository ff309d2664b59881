// The period report as a web page over a three-journal period with a
// previous period: its sections and anchors, escaping, exact cents, the
// voucher links, and a failed write leaving the old file.
#include "ledger/paakirja_apu.h"

#include "common/globals.h"
#include "documents/frmOdotaHtml.h"
#include "documents/frmTilikausituloste.h"
#include "documents/tilikausihtml.h"
#include "common/html.h"
#include "output/muuttuikesken.h"
#include "journal/saldot.h"
#include "output/ruutuajo.h"
#include "journal/saldokentat.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vieritys.h"
#include "platform/system/jarjestelma.h"
#include "printouts/formVuodenJakso.h"
#include "platform/system/tekstitiedosto.h"
#include "statements/tptila.h"
#include "support/pvkrivi_apu.h"
#include "support/skripti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {

class TilikausiHtmlTesti : public PaakirjaTesti {
protected:
    void SetUp() override
    {
        PaakirjaTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi & Poika Oy");
        gTilikaudenNimi = QStringLiteral("2024");
        gTyoKansio = kp.polku(QString()) + QLatin1Char('/');
        // Month figures for the statements: sales 3000 and the bank 1910.
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = 'Pankki <&> \"x\"' WHERE Tilinumero = '1910'"));
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = 1234.56 WHERE Tilinumero = '1910'")
                         .arg(saldokentat::DebetNimi(1)));
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = 1234.56 WHERE Tilinumero = '3000'")
                         .arg(saldokentat::KreditNimi(1)));
        db().Suorita(QStringLiteral("UPDATE %1 SET Selite1 = ? WHERE Tositenumero = 1").arg(Lainaa(tammi)),
                     {QStringLiteral("<script>alert(1)</script>")});
        db().Suorita(QStringLiteral("UPDATE %1 SET Selite2 = ? WHERE Tositenumero = 1").arg(Lainaa(tammi)),
                     {QStringLiteral("& \"x\" ł")});
        // The previous period: a copy whose 3000 had other figures and which had an account of its own.
        edellinen = kp.polku(QStringLiteral("TESTI/edellinen.db"));
        ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), edellinen));
        {
            auto e = Tietokanta::Avaa(edellinen);
            e->Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = 10.01 WHERE Tilinumero = '3000'")
                           .arg(saldokentat::KreditNimi(1)));
            e->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('3900', 'Vanha')"));
        }
        runko = kp.polku(QStringLiteral("oma.wtr"));
        KirjoitaRivit(runko, {"*Tuloslaskelma", "", "", "", "**Tuotot", "3000", "3999", "-1", "**Tulos", "", "",
                              "laske voitto/tappio", "", "", "", "nollaus", "*Tase", "", "", "", "**Rahat", "1900",
                              "1999", "1", "**Vastaavaa", "", "", "summa"});
        for (int i = 0; i < 11; ++i) s[i] = {true, 600};
        a.runko = runko;
        a.edellinenKausi = edellinen;
        a.tslOtsikot[0] = QStringLiteral("1.1.-31.3.2024");
        a.tslOtsikot[1] = QStringLiteral("1.1.-31.3.2023");
        a.taseOtsikot[0] = QStringLiteral("31.3.2024");
        a.taseOtsikot[1] = QStringLiteral("31.3.2023");
        a.yhteensaSana = QStringLiteral("yhteensä");
        // In the open company's folder: the report is written where the user may keep books.
        sivu = kp.polku(QStringLiteral("TESTI/raportti/tk.htm"));
        QDir().mkpath(QFileInfo(sivu).absolutePath());
    }
    void TearDown() override
    {
        gVainTsl = gVainTase = 0;
        PaakirjaTesti::TearDown();
    }
    QString Kirjoita()
    {
        SkriptatutVastaukset vastaukset;
        EXPECT_TRUE(TilikausitulosteHtml(istunto(), s, a, sivu));
        const QByteArray tavut = LueTavut(sivu);
        EXPECT_FALSE(tavut.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(tavut.contains("\r\n"));
        return LueTeksti(sivu);
    }
    PvkSarakkeet s;
    TilikausiHtmlAsetukset a;
    QString edellinen, runko, sivu;
};

QSet<QString> Loyda(const QString& teksti, const char* kaava)
{
    QSet<QString> l;
    auto it = QRegularExpression(QString::fromLatin1(kaava), QRegularExpression::CaseInsensitiveOption).globalMatch(teksti);
    while (it.hasNext()) l.insert(it.next().captured(1));
    return l;
}

} // namespace

TEST_F(TilikausiHtmlTesti, OsiotAnkkuritJaSentit)
{
    const QString h = Kirjoita();
    const QStringList rivit = h.split(QStringLiteral("\r\n"));
    EXPECT_EQ(rivit[0], QStringLiteral("<HTML>"));
    EXPECT_TRUE(h.contains(QStringLiteral("charset=windows-1252")));
    EXPECT_TRUE(h.contains(QStringLiteral("<TITLE>Tilikausituloste - Testi &amp; Poika Oy</TITLE>")));
    EXPECT_TRUE(h.trimmed().endsWith(QStringLiteral("</HTML>")));
    // The four sections in order, the navigation bar in five places.
    qsizetype kohta = 0;
    for (const char* o : {"<A NAME=\"lyhyt\">", "<A NAME=\"pitkä\">", "<A NAME=\"päiväkirja\">", "<A NAME=\"pääkirja\">"}) {
        const qsizetype k = h.indexOf(QString::fromUtf8(o));
        EXPECT_GT(k, kohta) << o;
        kohta = k;
    }
    EXPECT_EQ(h.count(QStringLiteral("<BR><A HREF=\"#lyhyt\">Tuloslaskelma ja tase</A>")), 5);
    // Data escaped, outside Windows-1252 as a numeric reference; nothing of the text left as markup.
    EXPECT_FALSE(h.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<TD><FONT SIZE=-1>&lt;script&gt;alert(1)&lt;/script&gt;</FONT></TD>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<TD><FONT SIZE=-1>&amp; &quot;x&quot; &#322;</FONT></TD>")));
    EXPECT_TRUE(h.contains(QStringLiteral("1910 Pankki &lt;&amp;&gt; &quot;x&quot;</B>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<A><H1>Testi &amp; Poika Oy</H1></A>")));
    // Both periods' figures exact; the previous period's own account is listed with its name.
    EXPECT_TRUE(h.contains(QStringLiteral("<TD ALIGN=RIGHT>1 234,56</TD>\r\n<TD ALIGN=RIGHT>10,01</TD>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<A HREF=\"#1910\" NAME=\"pitk1910\">1910</A> &nbsp;   Pankki &lt;&amp;&gt; "
                                         "&quot;x&quot;</TD>\r\n<TD></TD>\r\n<TD ALIGN=RIGHT>1 306,06</TD>")));
    EXPECT_TRUE(h.contains(QStringLiteral("Tuotot yhteensä</TD>")));
    // Journal: the voucher anchor, the account links and the period totals in cents.
    EXPECT_TRUE(h.contains(QStringLiteral("<A NAME=\"8-")));
    // Every in-file link has its anchor, except back-links to by-account rows the zero-row removal
    // dropped, and the journal's link to 6000, whose only row has no amount and so no ledger page.
    const QSet<QString> nimet = Loyda(h, "NAME *=\"([^\"]*)\"");
    QSet<QString> puuttuvat;
    for (const QString& l : Loyda(h, "href=\"#([^\"]*)\""))
        if (!nimet.contains(l)) puuttuvat.insert(l);
    EXPECT_EQ(puuttuvat, (QSet<QString>{QStringLiteral("pitk2000"), QStringLiteral("pitk4000"),
                                         QStringLiteral("pitk5000"), QStringLiteral("6000")}));
}

TEST_F(TilikausiHtmlTesti, VainTslEiKatkaiseJaLippuPalautetaan)
{
    const QString kokonaan = Kirjoita();
    EXPECT_EQ(kokonaan.count(QStringLiteral("Vastaavaa")), 2);
    gVainTsl = -1;
    EXPECT_EQ(Kirjoita(), kokonaan);
    EXPECT_EQ(gVainTsl, -1);
}

TEST_F(TilikausiHtmlTesti, TositeLinkit)
{
    using S = VuodenPkHtmlLinkit::Sijainti;
    db().Suorita(QStringLiteral("UPDATE %1 SET Tositelaji = 'M', Tositenumero = 7 WHERE Tositenumero = 8").arg(Lainaa(maalis)));
    struct Tapaus {
        S sijainti;
        QString kansio;
        bool laji;
        QString odotettu;
    };
    const Tapaus tapaukset[] = {
        {S::Kiintea, QStringLiteral("C:\\pdf"), true, QStringLiteral("<a href=\"file:///C:/pdf/M_7.pdf\" TARGET=\"_blank\">7</a>")},
        {S::Alikansiossa, QStringLiteral("pdf"), false, QStringLiteral("<a href=\"pdf/7.pdf\" TARGET=\"_blank\">7</a>")},
        {S::Kiintea, QStringLiteral("/srv/pdf ja muut"), false,
         QStringLiteral("<a href=\"file:///srv/pdf%20ja%20muut/7.pdf\" TARGET=\"_blank\">7</a>")},
        {S::Samassa, QString(), false, QStringLiteral("<a href=\"7.pdf\" TARGET=\"_blank\">7</a>")},
        {S::Vermanen, QString(), true,
         QStringLiteral("<a href=\" ../../3.tositteet/3.tositteet/M_7.pdf\" TARGET=\"_blank\">7</a>")},
        {S::Ei, QString(), false, QStringLiteral("<FONT SIZE=-1>7</FONT>")},
    };
    for (const Tapaus& t : tapaukset) {
        a.linkit.sijainti = t.sijainti;
        a.linkit.kansio = t.kansio;
        a.linkit.myosTositelaji = t.laji;
        EXPECT_TRUE(Kirjoita().contains(t.odotettu)) << t.odotettu.toStdString();
    }
}

TEST_F(TilikausiHtmlTesti, LaskuLinkkiLoytyyKirjainkoostaRiippumatta)
{
    db().Suorita(QStringLiteral("UPDATE %1 SET Laskunnumero = 'ab12' WHERE Tositenumero = 8").arg(Lainaa(maalis)));
    db().Suorita(QStringLiteral("UPDATE %1 SET Laskunnumero = 'puuttuu' WHERE Tositenumero = 2").arg(Lainaa(helmi)));
    const QString laskut = QFileInfo(sivu).absolutePath() + QStringLiteral("/../../3.tositteet/laskut/");
    QDir().mkpath(laskut);
    KirjoitaTavut(laskut + QStringLiteral("AB12.PDF"), "x");
    a.linkit.sijainti = VuodenPkHtmlLinkit::Sijainti::Vermanen;
    const QString h = Kirjoita();
    EXPECT_TRUE(h.contains(QStringLiteral("<a href=\" ../../3.tositteet/laskut/AB12.PDF\">ab12</a>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<FONT SIZE=-1>puuttuu</FONT>")));
}

TEST_F(TilikausiHtmlTesti, TyhjaPaivakirjaJaPvmtonRivi)
{
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(tammi)));
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = NULL WHERE Tositenumero = 2").arg(Lainaa(helmi)));
    const QString h = Kirjoita();
    EXPECT_TRUE(h.contains(QStringLiteral("<A NAME=\"pääkirja\">")));
    EXPECT_TRUE(h.trimmed().endsWith(QStringLiteral("</HTML>")));
}

TEST_F(TilikausiHtmlTesti, EpaonnistunutKirjoitusJattaaVanhan)
{
    KirjoitaTavut(sivu, "vanha");
    a.runko = kp.polku(QStringLiteral("puuttuu.wtr"));
    SkriptatutVastaukset vastaukset;
    EXPECT_FALSE(TilikausitulosteHtml(istunto(), s, a, sivu));
    EXPECT_EQ(LueTavut(sivu), QByteArray("vanha"));
    EXPECT_EQ(QDir(QFileInfo(sivu).absolutePath()).entryList(QDir::Files).size(), 1);
}

TEST_F(TilikausiHtmlTesti, IkkunanTarkistuksetJaPeruttuTallennus)
{
    const QString viimeisin = gTyoKansio + QStringLiteral("htmltilikhak.oma");
    KirjoitaRivit(viimeisin, {QStringLiteral("/vanha/tk.htm")});
    struct Tapaus {
        QString runko, edellinen;
        int vastaus;  // to the question about the previous period; 0: none asked
        QString viesti;
    };
    const Tapaus tapaukset[] = {
        {kp.polku(QStringLiteral("puuttuu.wtr")), edellinen, 0, QStringLiteral("Tilirunkoa ei löydy")},
        {runko, QStringLiteral("  "), vbYes, QStringLiteral("Haluatko määrittää ensin?")},
        {runko, kp.polku(QStringLiteral("ei.qop")), 0, QStringLiteral("Edellisen tilikauden tiedostoa ei löydy")},
    };
    for (const Tapaus& t : tapaukset) {
        SkriptatutVastaukset ui;
        if (t.vastaus) ui->Vastaa(t.vastaus, t.viesti);
        frmTilikausituloste w;
        w.textTilirunko->setText(t.runko);
        w.textViimeTilikausi->setText(t.edellinen);
        w.cmdOk_Click();
        EXPECT_TRUE(ui->Naytettiin(t.viesti)) << t.viesti.toStdString();
    }
    // No comparison period, then the save dialog cancelled: nothing written, the last path kept.
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Haluatko määrittää ensin?")).ValitseTallennettava(QString());
    {
        frmTilikausituloste w;
        w.textTilirunko->setText(runko);
        w.textTslOtsikko[1]->setText(QStringLiteral("2023"));
        w.optTositteetVermanen->setChecked(true);
        w.cmdOk_Click();
    }
    // The choices come back with the window.
    frmTilikausituloste w;
    EXPECT_EQ(w.textTilirunko->text(), runko);
    EXPECT_EQ(w.textTslOtsikko[1]->text(), QStringLiteral("2023"));
    EXPECT_TRUE(w.optTositteetVermanen->isChecked());
    EXPECT_EQ(LueRivit(viimeisin), QStringList{QStringLiteral("/vanha/tk.htm")});
    EXPECT_FALSE(QFileInfo::exists(sivu));
}

TEST_F(TilikausiHtmlTesti, KuukausisummatPoisJaPaakirjastaLinkkiPaivakirjaan)
{
    const QString kaikki = Kirjoita();
    EXPECT_EQ(kaikki.count(QStringLiteral("Rivejä ")), 3);
    EXPECT_TRUE(kaikki.contains(QStringLiteral("<TR><TD COLSPAN=5>helmikuu</TD>")));
    a.kkSummatPvk = a.kuukausisaldotPk = false;
    a.linkit.tosnoLinkkiPvk = true;
    const QString h = Kirjoita();
    EXPECT_FALSE(h.contains(QStringLiteral("Rivejä ")));
    EXPECT_FALSE(h.contains(QStringLiteral("<TR><TD COLSPAN=5>helmikuu</TD>")));
    // The period rows stay; the ledger's voucher 8 leads to its journal anchor.
    EXPECT_EQ(h.count(QStringLiteral("Kredit yht.")), 1);
    const QRegularExpression linkki(QStringLiteral("href=#?\"?(8-[0-9-]+)"));
    const QString kohde = linkki.match(h).captured(1);
    ASSERT_FALSE(kohde.isEmpty());
    EXPECT_TRUE(h.contains(QStringLiteral("<A NAME=\"") + kohde + QStringLiteral("\">")));
}

TEST_F(TilikausiHtmlTesti, OtsikotPaivakirjojenPaivamaarista)
{
    const auto paivat = [&](Tietokanta& k, const QString& alku, const QString& loppu, const QString& viimeinen) {
        k.Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = ?").arg(Lainaa(tammi)), {alku});
        k.Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = ?").arg(Lainaa(viimeinen)), {loppu});
    };
    struct Tapaus {
        const char *alku, *loppu;
        bool aukko;  // journal 03 renumbered 04: the serials 01, 02, 04
        const char *tsl, *tase;
    };
    const Tapaus tapaukset[] = {
        {"15.1.2024", "20.3.2024", false, "1.1.-31.3.2024", "31.3.2024"},
        {"1.7.2023", "2.6.2024", false, "1.7.2023-30.6.2024", "30.6.2024"},
        {"3.1.2024", "2.4.2024", true, "1.1.-30.4.2024", "30.4.2024"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tsl);
        if (t.aukko) {
            db().NimeaTaulu(maalis, QStringLiteral("pvk04_maaliskuu"));
            maalis = QStringLiteral("pvk04_maaliskuu");
        }
        paivat(db(), QString::fromUtf8(t.alku), QString::fromUtf8(t.loppu), maalis);
        const auto o = PoimiOtsikoihinPaivamaarat(db());
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->tsl, QString::fromUtf8(t.tsl));
        EXPECT_EQ(o->tase, QString::fromUtf8(t.tase));
    }
    // The last journal's last row without a date, or journal 01 without rows: nothing picked.
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = 'x'").arg(Lainaa(maalis)));
    EXPECT_FALSE(PoimiOtsikoihinPaivamaarat(db()).has_value());
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '31.3.2024'").arg(Lainaa(maalis)));
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(tammi)));
    EXPECT_FALSE(PoimiOtsikoihinPaivamaarat(db()).has_value());
}

TEST_F(TilikausiHtmlTesti, IkkunaPoimiiOtsikotJaEdellisenKaudenEnsikaytolla)
{
    gYrityksenNimi = QStringLiteral("Oy Esimerkki Ab");
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '2.1.2024'").arg(Lainaa(tammi)));
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '31.12.2024'").arg(Lainaa(maalis)));
    {
        auto e = Tietokanta::Avaa(edellinen);
        e->Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '1.7.2022'").arg(Lainaa(tammi)));
        e->Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '30.6.2023'").arg(Lainaa(maalis)));
    }
    // The previous period chosen in the account-transaction search is offered.
    KirjoitaRivit(gTyoKansio + QStringLiteral("etstilta.oma"), {QStringLiteral("textViimeTilikausi = ") + edellinen});
    {
        frmTilikausituloste w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tilikausituloste html-tiedostoksi"));
        EXPECT_EQ(w.textViimeTilikausi->text(), edellinen);
        EXPECT_EQ(w.textTslOtsikko[0]->text(), QStringLiteral("1.1.-31.12.2024"));
        EXPECT_EQ(w.textTaseOtsikko[0]->text(), QStringLiteral("31.12.2024"));
        EXPECT_EQ(w.textTslOtsikko[1]->text(), QStringLiteral("1.7.2022-30.6.2023"));
        EXPECT_EQ(w.textTaseOtsikko[1]->text(), QStringLiteral("30.6.2023"));
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("12/24 Oy Esimerkki Ab"));
        EXPECT_FALSE(w.cmdEnd->isVisibleTo(&w));
        // Unticking the title box shows the fixed title; unticking the date box changes nothing.
        w.chkHtmlTitle->click();
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Tilikausituloste - Oy Esimerkki Ab"));
        w.textTslOtsikko[0]->setText(QStringLiteral("oma"));
        w.chkPoimiOtsikoihinPvmt->click();
        EXPECT_EQ(w.textTslOtsikko[0]->text(), QStringLiteral("oma"));
        // Saved unticked, the typed headings come back as they were.
        w.textTilirunko->setText(runko);
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(QString());
        w.cmdOk_Click();
    }
    {
        frmTilikausituloste w;
        EXPECT_EQ(w.textTslOtsikko[0]->text(), QStringLiteral("oma"));
        EXPECT_FALSE(w.chkPoimiOtsikoihinPvmt->isChecked());
        // Ticking it again picks the dates.
        w.chkPoimiOtsikoihinPvmt->click();
        EXPECT_EQ(w.textTslOtsikko[0]->text(), QStringLiteral("1.1.-31.12.2024"));
    }
}

TEST_F(TilikausiHtmlTesti, OletustyylitPalautusJaMonirivinenTallennus)
{
    const QString fontti = QStringLiteral("body { font-family : Comic sans MS; Arial, Helvetica, Trebuchet MS, sans-serif; ");
    const QStringList css = {QStringLiteral("<style>"), fontti, QStringLiteral("     }"),
                             QStringLiteral("tr:hover {background-color:#DDEDC8;}"),
                             QStringLiteral("a {text-decoration: none}"), QStringLiteral("a:hover {"),
                             QStringLiteral("  text-decoration:underline;"), QStringLiteral("  color:#000000;"),
                             QStringLiteral("  background-color: #DDDDDD;"), QStringLiteral("}"),
                             QStringLiteral("display:table { "), QStringLiteral("    max-width:100% !important;"),
                             QStringLiteral("  } "), QStringLiteral("  .table { "),
                             QStringLiteral("    max-width:100% !important;"), QStringLiteral("  } "),
                             QStringLiteral("}"), QStringLiteral("</style>")};
    {
        frmTilikausituloste w;
        EXPECT_EQ(w.txtFonttiOma->toPlainText(), fontti + QStringLiteral("\n     }"));
        EXPECT_EQ(w.txtOmaCss->toPlainText(), css.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // The reset buttons ask first; No keeps the text.
        w.txtFonttiOma->setPlainText(QStringLiteral("oma"));
        w.txtOmaCss->setPlainText(QStringLiteral("oma"));
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Asetetaan oletusfonttimääritys"))
            .Vastaa(vbYes, QStringLiteral("Asetetaan oletusfonttimääritys"))
            .Vastaa(vbYes, QStringLiteral("Asetetaanko oletus-css?"));
        w.cmdAsetaOletusFontti->click();
        EXPECT_EQ(w.txtFonttiOma->toPlainText(), QStringLiteral("oma"));
        w.cmdAsetaOletusFontti->click();
        EXPECT_EQ(w.txtFonttiOma->toPlainText(), fontti + QStringLiteral("}"));
        w.cmdAsetaOletusCSS->click();
        EXPECT_EQ(w.txtOmaCss->toPlainText(), css.join(QLatin1Char('\n')));
        // A multi-line block is kept on one line with "¿" for its line ends and comes back whole.
        w.txtOmaCss->setPlainText(QStringLiteral("<style>\nh1 { }\n</style>\n"));
        w.optOmaCss->setChecked(true);
        w.textTilirunko->setText(runko);
        w.textViimeTilikausi->setText(edellinen);
        ui->ValitseTallennettava(sivu);
        JarjestelmanTallennin avaukset;
        JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&avaukset);
        w.cmdOk_Click();
        AsetaJarjestelmanTallennin(ennen);
        ASSERT_EQ(avaukset.kutsut.size(), 1);
    }
    EXPECT_TRUE(LueRivit(gTyoKansio + QStringLiteral("tilihtml.oma"))
                    .contains(QStringLiteral("txtOmaCss = <style>¿h1 { }¿</style>¿")));
    // The user's block goes into the page as typed, then one line end.
    EXPECT_TRUE(LueTeksti(sivu).contains(
        QStringLiteral(" -->\r\n<style>\r\nh1 { }\r\n</style>\r\n\r\n<A><H1>")));
    frmTilikausituloste w;
    EXPECT_EQ(w.txtOmaCss->toPlainText(), QStringLiteral("<style>\nh1 { }\n</style>\n"));
    EXPECT_EQ(w.txtFonttiOma->toPlainText(), fontti + QStringLiteral("}"));
    EXPECT_TRUE(w.optOmaCss->isChecked());

    // The window fits a 1366x768 screen; its last controls scroll into view.
    w.show();
    QApplication::processEvents();
    EXPECT_LE(w.width(), 1340);
    EXPECT_LE(w.height(), 740);
    EXPECT_LE(w.minimumSizeHint().height(), 740);
    auto* runko = w.findChild<VierittyvaRunko*>();
    ASSERT_NE(runko, nullptr);
    for (QWidget* k : {static_cast<QWidget*>(w.chkKKSummatPk), static_cast<QWidget*>(w.cmdOK)}) {
        runko->ensureWidgetVisible(k);
        QApplication::processEvents();
        EXPECT_FALSE(k->visibleRegion().isEmpty()) << qPrintable(k->objectName());
    }
}

// The report over the fixture is the very bytes the report has always written
// (its SHA-1), so a change made for speed cannot change the page: written at
// once and by the worker the window starts, with the journal section
// narrowed to February (the ledger's other months are then read apart), and
// with a March row whose debit account has a trailing blank (listed under
// its account as the account itself) and an invoice number. The ledger's
// month and range figures are those of its rows: January's 1 234,56 that the
// fixture puts in the columns of 1910 and 3000 without a row is not in them.
TEST_F(TilikausiHtmlTesti, TavutEnnallaan)
{
    struct Tapaus {
        bool taustalla;
        int helmikuu;  // the journal section's only journal, 0: all
        bool lisarivi;
        const char* sha1;
    };
    const Tapaus tapaukset[] = {{false, 0, false, "43ed39c53d38c5676360838c0d2b9e919d14f633"},
                                {true, 0, false, "43ed39c53d38c5676360838c0d2b9e919d14f633"},
                                {true, 2, false, "9161e1034a9f5adbf179963ffc5f206452b6c7ec"},
                                {false, 2, false, "9161e1034a9f5adbf179963ffc5f206452b6c7ec"},
                                {true, 0, true, "f9b95b29c7965ba010b25b894cf87cf43844afa3"},
                                {false, 0, true, "f9b95b29c7965ba010b25b894cf87cf43844afa3"}};
    bool lisatty = false;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.sha1);
        if (t.lisarivi && !lisatty) {
            lisatty = true;
            istunto().AsetaPvk(maalis);
            PvkRivi r = Rivi(9, QStringLiteral("M"), QStringLiteral("1910 "), QStringLiteral("4000"), 1.5,
                             QStringLiteral("x"));
            r[kLaskunnumero] = QStringLiteral("L9");
            r[kPaivamaara] = QStringLiteral("31.3.2026");
            LisaaRivi(istunto(), r);
            istunto().AsetaPvk(helmi);
        }
        a.pvkEnsimmainen = a.pvkViimeinen = t.helmikuu;
        QFile::remove(sivu);
        SkriptatutVastaukset vastaukset;
        if (t.taustalla)
            ASSERT_TRUE(
                TilikausitulosteHtmlTaustalla(istunto(), s, a, sivu, {}, [](Ruutuajo& ajo) { ajo.OdotaLoppua(); }));
        else
            ASSERT_TRUE(TilikausitulosteHtml(istunto(), s, a, sivu));
        EXPECT_EQ(QCryptographicHash::hash(LueTavut(sivu), QCryptographicHash::Sha1).toHex().toStdString(), t.sha1);
    }
}

// Stopped at any section, the report leaves the old file at its name and no
// temporary beside it.
TEST_F(TilikausiHtmlTesti, KeskeytysJattaaVanhan)
{
    for (const TilikausiHtmlOsio kohta : {TilikausiHtmlOsio::Tilinpaatos, TilikausiHtmlOsio::Paivakirja,
                                          TilikausiHtmlOsio::Paakirja}) {
        KirjoitaTavut(sivu, "vanha");
        SkriptatutVastaukset vastaukset;
        int askelia = 0;
        EXPECT_FALSE(TilikausitulosteHtml(istunto(), s, a, sivu, [&](TilikausiHtmlOsio o) {
            return o != kohta || ++askelia < 2;
        }));
        EXPECT_EQ(askelia, 2);
        EXPECT_EQ(LueTavut(sivu), QByteArray("vanha"));
        EXPECT_EQ(QDir(QFileInfo(sivu).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// The wait window's stop button and its Esc stop the report at the next
// step, the window saying at once that it is stopping.
TEST_F(TilikausiHtmlTesti, OdotusikkunaKeskeyttaa)
{
    KirjoitaTavut(sivu, "vanha");
    SkriptatutVastaukset vastaukset;
    frmOdotaHtml odota;
    int askelia = 0;
    EXPECT_FALSE(TilikausitulosteHtml(istunto(), s, a, sivu, [&](TilikausiHtmlOsio) {
        if (++askelia == 3) odota.cmdKeskeyta->click();
        return odota.Askel();
    }));
    EXPECT_EQ(askelia, 3);
    EXPECT_FALSE(odota.cmdKeskeyta->isEnabled());
    EXPECT_EQ(odota.Label1->text(), QStringLiteral("Keskeytetään..."));
    EXPECT_EQ(LueTavut(sivu), QByteArray("vanha"));
    frmOdotaHtml toinen;
    EXPECT_TRUE(toinen.Askel());
    toinen.reject();
    EXPECT_FALSE(toinen.Askel());
}

// The worker stopped from the wait window (as its stop button does while
// the journal and the ledger are written) leaves the old file at its name
// and nothing beside it.
TEST_F(TilikausiHtmlTesti, TyonTekijanKeskeytysJattaaVanhan)
{
    KirjoitaTavut(sivu, "vanha");
    SkriptatutVastaukset vastaukset;
    frmOdotaHtml odota;
    bool pysaytetty = false;
    EXPECT_FALSE(TilikausitulosteHtmlTaustalla(
        istunto(), s, a, sivu, [&](TilikausiHtmlOsio) { return odota.Askel(); }, [&](Ruutuajo& ajo) {
            odota.cmdKeskeyta->click();
            odota.Odota(ajo);
            pysaytetty = ajo.Pysaytetty();
        }));
    EXPECT_TRUE(pysaytetty);
    EXPECT_EQ(LueTavut(sivu), QByteArray("vanha"));
    EXPECT_EQ(QDir(QFileInfo(sivu).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

namespace {
// `n` rows more at the end of `taulu`, two-row vouchers numbered on from
// `ensimmainen`: the bank against sales, then against expenses.
void LisaaRiveja(Tietokanta& db, const QString& taulu, int n, int ensimmainen)
{
    Tapahtuma t(db);
    ValmisLause l(db, QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, "
                                     "Summa) VALUES (?, '15.1.2026', '', ?, ?, ?, ?)")
                          .arg(Lainaa(taulu)));
    for (int i = 0; i < n; ++i)
        l.Suorita({ensimmainen + i / 2, QStringLiteral("rivi %1").arg(i), QStringLiteral("1910"),
                   i % 2 ? QStringLiteral("5000") : QStringLiteral("3000"), 1.25});
    t.Vahvista();
}

QString Paivakirjaosio(const QString& h)
{
    const qsizetype alku = h.indexOf(QStringLiteral("<A NAME=\"päiväkirja\">"));
    return h.mid(alku, h.indexOf(QStringLiteral("<A NAME=\"pääkirja\">")) - alku);
}
}  // namespace

// A journal longer than the slices it is read in: every row once, in
// order, the vouchers' separators where the number changes also where a
// voucher goes on from one slice into the next, the same bytes from the
// worker; a row saved while the journal is being written (after the report
// began) is not in it, so the journal and the ledger show the same rows.
TEST_F(TilikausiHtmlTesti, PitkaPaivakirjaViipaleittain)
{
    KirjoitaRivit(gYritysKansio + QStringLiteral("/tosvali.oma"),
                  {QStringLiteral("optEiMitaan = False"), QStringLiteral("optViiva = False"),
                   QStringLiteral("optTyhjarivi = True")});
    // Voucher 1 is January's first row; 9001 rows more make vouchers 100 to 4600.
    const int lisaa = 9001;
    LisaaRiveja(db(), tammi, lisaa, 200);
    SkriptatutVastaukset vastaukset;
    bool lisatty = false;
    ASSERT_TRUE(TilikausitulosteHtml(istunto(), s, a, sivu, [&](TilikausiHtmlOsio o) {
        if (o == TilikausiHtmlOsio::Paivakirja && !lisatty) {
            lisatty = true;
            db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa) "
                                        "VALUES (99999, '31.1.2026', '1910', '3000', 5)")
                             .arg(Lainaa(tammi)));
        }
        return true;
    }));
    ASSERT_TRUE(lisatty);
    const QString h = LueTeksti(sivu);
    const QString pvk = Paivakirjaosio(h);
    EXPECT_FALSE(h.contains(QStringLiteral("99999")));
    // Every row has its anchor; voucher 100 + k is rows 2k and 2k + 1 of the added ones.
    EXPECT_EQ(pvk.count(QRegularExpression(QStringLiteral("<A NAME=\"\\d+-\\d+-\\d+-2026\"></a>"))), 1 + lisaa + 6 + 1);
    qsizetype kohta = 0;
    for (int k = 0; k <= lisaa / 2; ++k) {
        const QString ankkuri = QStringLiteral("<A NAME=\"%1-15-1-2026\"></a>").arg(200 + k);
        const qsizetype eka = pvk.indexOf(ankkuri, kohta);
        ASSERT_GT(eka, kohta) << k;
        kohta = eka + 1;
    }
    // A separator before each new voucher (January 4501, February 5, March none),
    // the blank row after each month and the one before the period's totals.
    const QString vali = QStringLiteral("<TR>\r\n<TD>\r\n&nbsp;\r\n</TD>\r\n</TR>\r\n");
    EXPECT_EQ(pvk.count(vali), (1 + lisaa / 2) + 5 + 3 + 1);
    // Voucher 2247's two rows (row keys 4096 and 4097) stay one voucher, with no separator between.
    const qsizetype rajalla = pvk.indexOf(QStringLiteral("<A NAME=\"2247-15-1-2026\">"));
    const qsizetype seuraava = pvk.indexOf(QStringLiteral("<A NAME=\"2247-15-1-2026\">"), rajalla + 1);
    ASSERT_GT(seuraava, rajalla);
    EXPECT_FALSE(pvk.mid(rajalla, seuraava - rajalla).contains(vali));
    // The worker writes the same bytes.
    db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero = 99999").arg(Lainaa(tammi)));
    const QByteArray taalla = [&] {
        EXPECT_TRUE(TilikausitulosteHtml(istunto(), s, a, sivu));
        return LueTavut(sivu);
    }();
    ASSERT_TRUE(TilikausitulosteHtmlTaustalla(istunto(), s, a, sivu, {}, [](Ruutuajo& ajo) { ajo.OdotaLoppua(); }));
    EXPECT_EQ(LueTavut(sivu), taalla);
}

// The worker stopped partway, as the wait window's stop button or Esc stop
// it while the journal and the ledger are written: the run ends, the old
// file stays at its name and nothing is left beside it.
TEST_F(TilikausiHtmlTesti, TyonTekijaPysahtyyKesken)
{
    LisaaRiveja(db(), tammi, 40000, 200);
    KirjoitaTavut(sivu, "vanha");
    SkriptatutVastaukset vastaukset;
    frmOdotaHtml odota;
    qint64 riveja = -1;
    EXPECT_FALSE(TilikausitulosteHtmlTaustalla(
        istunto(), s, a, sivu, [&](TilikausiHtmlOsio) { return odota.Askel(); }, [&](Ruutuajo& ajo) {
            // Into the journal: most of the report is still to come.
            while (!ajo.Loppunut() && ajo.Riveja() < 5000) QCoreApplication::processEvents();
            odota.cmdKeskeyta->click();
            odota.Odota(ajo);
            riveja = ajo.Riveja();
            EXPECT_TRUE(ajo.Loppunut());
            EXPECT_TRUE(ajo.Pysaytetty());
        }));
    EXPECT_GE(riveja, 5000);
    EXPECT_EQ(LueTavut(sivu), QByteArray("vanha"));
    EXPECT_EQ(QDir(QFileInfo(sivu).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(TilikausiHtmlTesti, VuodenJaksoRajaaPaivakirjanJaLaskuriEtenee)
{
    // The whole-period journal window, still loaded with February alone chosen.
    auto* jakso = new formVuodenJakso;
    jakso->listKuusta->setCurrentIndex(1);
    jakso->listKuuhun->setCurrentIndex(1);
    const auto aja = [&] {
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(sivu);
        JarjestelmanTallennin avaukset;
        JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&avaukset);
        frmTilikausituloste w;
        w.textTilirunko->setText(runko);
        w.textViimeTilikausi->setText(edellinen);
        w.cmdOk_Click();
        AsetaJarjestelmanTallennin(ennen);
        EXPECT_EQ(avaukset.kutsut.size(), 1);
        return LueTeksti(sivu);
    };
    const QString helmikuu = aja();
    EXPECT_TRUE(helmikuu.contains(QStringLiteral("<A NAME=\"2-1-1-2026\">")));
    EXPECT_FALSE(helmikuu.contains(QStringLiteral("<A NAME=\"1-1-1-2026\">")));
    EXPECT_FALSE(helmikuu.contains(QStringLiteral("<A NAME=\"8-1-1-2026\">")));
    EXPECT_EQ(helmikuu.count(QStringLiteral("Rivejä ")), 1);
    // The ledger still covers the whole period.
    EXPECT_TRUE(helmikuu.contains(QStringLiteral("<TR><TD COLSPAN=5>maaliskuu</TD>")));
    Unload(jakso);
    const QString kaikki = aja();
    EXPECT_TRUE(kaikki.contains(QStringLiteral("<A NAME=\"1-1-1-2026\">")));
    EXPECT_EQ(kaikki.count(QStringLiteral("Rivejä ")), 3);
    // The counter rises at every journal row and ledger account month, section by section.
    std::map<TilikausiHtmlOsio, int> askelia;
    SkriptatutVastaukset ui;
    ASSERT_TRUE(TilikausitulosteHtml(istunto(), s, a, sivu, [&](TilikausiHtmlOsio o) {
        ++askelia[o];
        return true;
    }));
    EXPECT_EQ(askelia.size(), 4u);
    int riveja = 0;
    for (const QString& t : {tammi, helmi, maalis})
        riveja += db().Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(t))).toInt();
    EXPECT_EQ(askelia[TilikausiHtmlOsio::Paivakirja], 1 + riveja);
}

TEST(TilikausiHtmlOtsikko, Kuviot)
{
    gYrityksenNimi = QStringLiteral("Oy %5 Esimerkki Ab");
    struct Tapaus {
        const char *kuvio, *tase, *odotettu;
    };
    for (const Tapaus& t : {Tapaus{" %2/%3 %1 ", "31.12.2024", "12/24 Oy %5 Esimerkki Ab"},
                            Tapaus{"%4 %5 %%1", "1.3.2024", "2024 1.1.-1.3.2024 %Oy %5 Esimerkki Ab"},
                            Tapaus{"%2/%3 %1 (%5)", "tase", "%2/%3 %1 (1.1.-1.3.2024)"}})
        EXPECT_EQ(TilikausiHtmlOtsikko(QString::fromUtf8(t.kuvio), QString::fromUtf8(t.tase),
                                       QStringLiteral("1.1.-1.3.2024")),
                  QString::fromUtf8(t.odotettu))
            << t.kuvio;
}


namespace {
// "-1 234,50" as cents.
qint64 Sentteina(QString t)
{
    t.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    return t.toLongLong();
}

// The ledger section's figures by account: each month's and the range's five
// figures as printed, and the sums of the rows printed under each month (a
// row ends in its amount and its sign under the account).
struct LedgerinTili {
    struct Kuu {
        qint64 debet = 0, kredit = 0;  // of the rows
        std::vector<qint64> luvut;     // Alkusaldo, Debet, Kredit, Saldo, Loppusaldo
    };
    std::vector<Kuu> kuut{Kuu{}};
    std::vector<qint64> jakso;
};

std::map<QString, LedgerinTili> PaakirjanLuvut(const QString& h)
{
    static const QRegularExpression otsikko(QStringLiteral("NAME =\"(\\d+)\"><B>"));
    static const QRegularExpression rivi(QStringLiteral("(\\d+,\\d\\d) ([+-])</TD></TR>$"));
    static const QRegularExpression luku(QStringLiteral("NOWRAP>(-?[\\d ]*\\d,\\d\\d)</TD>"));
    const auto luvut = [](const QString& r) {
        std::vector<qint64> l;
        for (auto m = luku.globalMatch(r); m.hasNext();) l.push_back(Sentteina(m.next().captured(1)));
        return l;
    };
    std::map<QString, LedgerinTili> tilit;
    const QStringList rivit = h.mid(h.indexOf(QStringLiteral("<A NAME=\"pääkirja\">"))).split(QStringLiteral("\r\n"));
    LedgerinTili* t = nullptr;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QString& r = rivit[i];
        if (const auto m = otsikko.match(r); m.hasMatch()) {
            t = &tilit[m.captured(1)];
        } else if (!t) {
            continue;
        } else if (r.contains(QStringLiteral(">Kauden debet<")) && i + 1 < rivit.size()) {
            t->jakso = luvut(rivit[++i]);
            t = nullptr;
        } else if (r.contains(QStringLiteral(">Alkusaldo<")) && i + 1 < rivit.size()) {
            t->kuut.back().luvut = luvut(rivit[++i]);
            t->kuut.emplace_back();
        } else if (const auto m = rivi.match(r); m.hasMatch()) {
            (m.captured(2) == QStringLiteral("+") ? t->kuut.back().debet : t->kuut.back().kredit) +=
                Sentteina(m.captured(1));
        }
    }
    return tilit;
}
}  // namespace

// The ledger reads the accounts' figures as the report begins and the rows
// as it goes. Another workstation raises a January amount of 1910 and
// deletes its March row once the report has begun: each account's month
// and range figures are the sums of the rows listed under it, and the page
// ends saying the period changed. From the columns, 1910's range credit was
// 29,30 under rows of 50,30, and nothing was said.
TEST_F(TilikausiHtmlTesti, PaakirjanLuvutOvatRivienKunToinenTallentaaKesken)
{
    // The fixture's January columns of 1910 and 3000 without a row put right first.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = 0 WHERE Tilinumero = '1910'").arg(saldokentat::DebetNimi(1)));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = 0 WHERE Tilinumero = '3000'").arg(saldokentat::KreditNimi(1)));
    const auto toinenTallentaa = [&] {
        auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        toinen->AsetaOdotus(2000);
        Tapahtuma t(*toinen);
        toinen->Suorita(QStringLiteral("UPDATE %1 SET Summa = 50 WHERE Tositenumero = 1").arg(Lainaa(tammi)));
        toinen->Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero = 8").arg(Lainaa(maalis)));
        const auto siirra = [&](const QString& sarake, const char* tili, int maara) {
            toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET \"%1\" = \"%1\" + %2 WHERE Tilinumero = '%3'")
                                .arg(sarake)
                                .arg(maara)
                                .arg(QLatin1String(tili)));
        };
        siirra(saldokentat::DebetNimi(1), "5000", 30);
        siirra(saldokentat::KreditNimi(1), "1910", 30);
        siirra(saldokentat::DebetNimi(3), "4000", -9);
        siirra(saldokentat::KreditNimi(3), "1910", -9);
        t.Vahvista();
    };
    for (const bool muutetaan : {true, false}) {
        SCOPED_TRACE(muutetaan);
        SkriptatutVastaukset vastaukset;
        bool tallennettu = false;
        // As the journal section begins: the ledger's figures are read, its rows are not.
        ASSERT_TRUE(TilikausitulosteHtml(istunto(), s, a, sivu, [&](TilikausiHtmlOsio o) {
            if (muutetaan && o == TilikausiHtmlOsio::Paivakirja && !tallennettu) {
                toinenTallentaa();
                tallennettu = true;
            }
            return true;
        }));
        const QString h = LueTeksti(sivu);
        const auto tilit = PaakirjanLuvut(h);
        // 6000, whose only row has no amount, is not listed; 4000 is while
        // its figures read as the report began have its deleted row.
        ASSERT_EQ(tilit.size(), muutetaan ? 5u : 4u);
        for (const auto& [numero, t] : tilit) {
            SCOPED_TRACE(numero.toStdString());
            ASSERT_EQ(t.jakso.size(), 5u);
            qint64 debet = 0, kredit = 0, saldo = t.jakso[0];
            for (const LedgerinTili::Kuu& k : t.kuut) {
                if (k.luvut.empty()) continue;
                ASSERT_EQ(k.luvut.size(), 5u);
                EXPECT_EQ(k.luvut[0], saldo);
                // 5000's row with the account on both sides is listed once and counted on both.
                if (numero != QStringLiteral("5000")) {
                    EXPECT_EQ(k.luvut[1], k.debet);
                    EXPECT_EQ(k.luvut[2], k.kredit);
                }
                EXPECT_EQ(k.luvut[4], k.luvut[0] + k.luvut[1] - k.luvut[2]);
                debet += k.luvut[1];
                kredit += k.luvut[2];
                saldo = k.luvut[4];
            }
            EXPECT_EQ(t.jakso[1], debet);
            EXPECT_EQ(t.jakso[2], kredit);
            EXPECT_EQ(t.jakso[4], saldo);
        }
        EXPECT_EQ(tilit.at(QStringLiteral("1910")).jakso[2], 5030);
        EXPECT_EQ(h.contains(HtmlTeksti(MuuttuiKeskenTeksti())), muutetaan);
    }
}
