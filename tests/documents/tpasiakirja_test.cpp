// The statement document's fields: the equity figures picked from the charts
// of two periods, the account names, the dividends, the position cycle and
// the switch between values and variables, and the frame in the comparison
// dialog.
#include "../statements/tp_apu.h"
#include "common/globals.h"
#include "documents/odt.h"
#include "documents/tppohja.h"
#include "documents/fraTilinpaatos.h"
#include "documents/toiminnot.h"
#include "documents/tpasiakirja.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vieritys.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "platform/system/jarjestelma.h"
#include "skripti.h"
#include "statements/formTpVertailu.h"
#include "statements/tpteksti.h"
#include "statements/tpvertailu.h"

#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <new>
#include <gtest/gtest.h>

namespace {

// Finds an edit field of the dialog by its control name. The index picks one member of a control
// array, as in 0 for "txtAllekirjoittaja(0)"; the default -1 is for a name without an index.
QLineEdit* f_Kentta(QWidget& w, const char* nimi, int i = -1)
{
    return Kontrolli<QLineEdit>(&w, QString::fromLatin1(nimi), i);
}

// One row of the chart of accounts: the number and name, the opening debit and credit, and the
// debit and credit of the one month. A balance needs both pairs: account 2000 opens with 2500 in
// credit, gets 500 more in the month and so ends at 3000.
struct Tili {
    const char* numero;
    const char* nimi;
    double avausDebet, avausKredit, debet, kredit;
};

// A period with a chart of one month pair and one journal.
void Kausi(const QString& polku, const QString& nimi, std::initializer_list<Tili> tilit)
{
    // The file is created here with only the tables and columns these tests need, so a new column
    // read by the code under test has to be added below as well.
    auto db = Tietokanta::Luo(polku);
    db->Suorita(QStringLiteral("CREATE TABLE OmatTiedot (TilikaudenNimi TEXT, Tilirunko TEXT)"));
    db->Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi) VALUES (?)"), {nimi});
    // The journal and the month's two columns in the chart share the number 01.
    db->Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
    // The month columns are quoted because an SQL identifier that starts with a digit is not
    // accepted bare; the insert below quotes them for the same reason.
    db->Suorita(QStringLiteral("CREATE TABLE Tilikartta (Tilinumero TEXT, ALVtunnus TEXT, Tilinnimi TEXT, "
                               "Oletusdebet TEXT, Oletuskredit TEXT, Selitepakko TEXT, Tilinavausdebet DOUBLE, "
                               "Tilinavauskredit DOUBLE, \"01_debet\" DOUBLE, \"01_kredit\" DOUBLE)"));
    // The values are bound as parameters, and the names are read as UTF-8 since they hold letters
    // such as "ä"; the numbers are plain ASCII. An empty list leaves the chart without rows, which
    // the account name test uses.
    for (const Tili& t : tilit)
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit, "
                                   "\"01_debet\", \"01_kredit\") VALUES (?, ?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(t.numero), QString::fromUtf8(t.nimi), t.avausDebet, t.avausKredit, t.debet,
                     t.kredit});
}

// This period: the share capital grows, the dividend account has an opening
// pair, and the accounts after "2999" in text order are the profit ("3000"
// and "400"; "10000" sorts before it). The previous period lacks the
// dividend account.
void KaksiKautta(const TestiKirjanpito& kp)
{
    // The profit here is 50000.10 - 20000 = 30000.10. The 99999 on "10000" and the 1234.56 on
    // "2950" are there to spoil that sum if the boundary is read as a number or set too low.
    Kausi(kp.yritysKansio() + QStringLiteral("kp26.qop"), QStringLiteral("Tilikausi 2026"),
          {{"1910", "Pankki", 5000, 0, 60000, 10000},
           {"2000", "Osakepääoma", 0, 2500, 0, 500},
           {"2020", "Edellisten tilikausien voitto", 0, 10000, 0, 0},
           {"2021", "Osingonjako", 1000, 0, 2000, 0},
           {"10000", "Väärin numeroitu", 0, 0, 0, 99999},
           {"2950", "Ostovelat", 0, 0, 0, 1234.56},
           {"3000", "Myynti", 0, 0, 0, 50000.10},
           {"400", "Ostot", 0, 0, 20000, 0}});
    // Retained earnings open at 4000 and the profit is 6000. With no account 2021, the dividends
    // of this period can come only from what the user has typed.
    Kausi(kp.yritysKansio() + QStringLiteral("kp25.qop"), QStringLiteral("Tilikausi 2025"),
          {{"2000", "Osakepääoma", 0, 2500, 0, 0},
           {"2020", "Edellisten tilikausien voitto", 0, 4000, 0, 0},
           {"3000", "Myynti", 0, 0, 0, 6000}});
}

}  // namespace

// Picks the equity figures of both periods into one map and compares each field with a figure
// worked out by hand from the two charts.
TEST(TpAsiakirja, SaldotKahdestaKaudesta)
{
    TestiKirjanpito kp;
    KaksiKautta(kp);
    QMap<QString, QString> k;
    // Set before the pick-up, because the totals of the previous period are counted from it: 4000
    // - 1000 = 3000.
    k[QStringLiteral("txtOsingonjakoTilikaudellaEd")] = QStringLiteral("1 000");  // typed by the user
    {
        auto db = Tietokanta::Avaa(kp.yritysKansio() + QStringLiteral("kp26.qop"), true);
        // Both periods go into the same map. The suffix keeps them apart: an empty one fills
        // "txtOsakepaaomaAlussa", "Ed" fills "txtOsakepaaomaAlussaEd".
        PoimiSaldot(*db, TpSaldotilit{}, k, QString());
        auto ed = Tietokanta::Avaa(kp.yritysKansio() + QStringLiteral("kp25.qop"), true);
        PoimiSaldot(*ed, TpSaldotilit{}, k, QStringLiteral("Ed"));
    }
    // This period: dividends 1000 + 2000 = 3000, retained earnings 10000 - 3000 = 7000, with the
    // profit 7000 + 30000.10 = 37000.10, and with the share capital of 3000 the total is 40000.10.
    // The previous period: 3000 + 6000 + 2500 = 11500.
    const std::pair<const char*, const char*> odotetut[] = {
        {"txtOsakepaaomaAlussa", "2 500,00"},
        {"txtOsakepaaomaLopussa", "3 000,00"},
        {"txtSidottuOmaPaaomaYhteensa", "3 000,00"},
        {"txtEdellistenTilikausienVoittoAlussa", "10 000,00"},
        {"txtOsingonjakoTilikaudella", "3 000,00"},  // the opening pair counts
        {"txtEdellistenTilikausienVoittoLopussa", "7 000,00"},
        {"txtTilikaudenVoitto", "30 000,10"},  // 3000 and 400, not 10000 nor 2950
        {"txtVapaaOmaPaaomaYhteensa", "37 000,10"},
        {"txtOmaPaaomaYhteensa", "40 000,10"},
        {"txtOsakepaaomaAlussaEd", "2 500,00"},
        {"txtOsakepaaomaLopussaEd", "2 500,00"},
        {"txtOsingonjakoTilikaudellaEd", "1 000"},  // no account: left as typed, and it takes part
        {"txtEdellistenTilikausienVoittoLopussaEd", "3 000,00"},
        {"txtTilikaudenVoittoEd", "6 000,00"},
        {"txtOmaPaaomaYhteensaEd", "11 500,00"},
    };
    // A field missing from the map reads as an empty string, so it fails here like a wrong figure,
    // and the trace names the field.
    for (const auto& [kentta, arvo] : odotetut) {
        SCOPED_TRACE(kentta);
        EXPECT_EQ(k.value(QString::fromLatin1(kentta)).toStdString(), arvo);
    }
}

// Covers the small helpers behind the frame's buttons: the account names shown beside the account
// numbers, the two dividend calculations and the cycle of positions.
TEST(TpAsiakirja, TilienNimetOsingotJaAsemat)
{
    TestiKirjanpito kp;
    KaksiKautta(kp);
    auto db = Tietokanta::Avaa(kp.yritysKansio() + QStringLiteral("kp26.qop"), true);
    // A boundary account and the text expected for it. The text is optional so that it compares
    // directly with the optional result.
    struct Nimitapaus {
        const char* suurin;
        std::optional<QString> nimi;
    };
    // The chart in text order runs 10000, 1910, 2000, 2020, 2021, 2950, 3000, 400. "2999" falls
    // between two accounts and names both neighbours, "2950" is an account and gives its bare
    // name, "0" comes before them all and has only a next one, and "9" comes after them all and
    // has only a previous one.
    const Nimitapaus nimitapaukset[] = {
        {"2999", QStringLiteral("edellinen tili 2950 Ostovelat, seuraava tili 3000 Myynti")},
        {"2950", QStringLiteral("Ostovelat")},
        {"0", QStringLiteral("seuraava tili 10000 Väärin numeroitu")},
        {"9", QStringLiteral("edellinen tili 400 Ostot")},
    };
    for (const Nimitapaus& t : nimitapaukset) {
        SCOPED_TRACE(t.suurin);
        TpSaldotilit tilit;
        tilit.suurinTase = QString::fromLatin1(t.suurin);
        // The chart has 2021 but no 2022, so the dividend account gives the "not found" text in
        // each case, whatever the boundary is.
        tilit.osingonjako = QStringLiteral("2022");
        const TpTilienNimet n = PoimiTilienNimet(*db, tilit);
        EXPECT_EQ(n.osakepaaoma, QStringLiteral("Osakepääoma"));
        EXPECT_EQ(n.osingonjako, QStringLiteral("(tiliä ei löytynyt tilikartasta)"));
        EXPECT_EQ(n.suurinTase, t.nimi);
    }
    // With no accounts there is no neighbour on either side, and the result is no value at all
    // instead of a text.
    Kausi(kp.yritysKansio() + QStringLiteral("tyhja.qop"), QStringLiteral("Tyhjä"), {});
    auto tyhja = Tietokanta::Avaa(kp.yritysKansio() + QStringLiteral("tyhja.qop"), true);
    EXPECT_FALSE(PoimiTilienNimet(*tyhja, TpSaldotilit{}).suurinTase.has_value());

    // Dividends: a count below 1 is refused, a grouped count is read whole.
    EXPECT_FALSE(OsinkoPerOsake(QStringLiteral("1000"), QStringLiteral("0,5")).has_value());
    // An empty count is refused in the same way as one below 1, so nothing is divided by zero.
    EXPECT_FALSE(OsinkoPerOsake(QStringLiteral("1000"), QString()).has_value());
    // 25000 / 1000 = 25. Had the count been read only up to its space, the divisor would be 1 and
    // the result 25 000,00.
    EXPECT_EQ(OsinkoPerOsake(QStringLiteral("25 000,00"), QStringLiteral("1 000")), QStringLiteral("25,00"));
    // 1000 / 3 is given with two decimals.
    EXPECT_EQ(OsinkoPerOsake(QStringLiteral("1000"), QStringLiteral("3")), QStringLiteral("333,33"));
    // The other direction: 1.5 per share times 2000 shares is 3000, with a decimal comma read in
    // the first and a grouping space in the second.
    EXPECT_EQ(OsinkoYhteensa(QStringLiteral("1,5"), QStringLiteral("2 000")), QStringLiteral("3 000,00"));

    // Five clicks bring an empty position back; a title outside the cycle stays.
    QString asema;
    QStringList kierros;
    // Each result is both stored in the list and fed back as the next input, the way repeated
    // clicks on the label work on the field's own text.
    for (int i = 0; i < 5; ++i) kierros << (asema = SeuraavaAsema(asema));
    EXPECT_EQ(kierros, (QStringList{QStringLiteral("Toimitusjohtaja"), QStringLiteral("Hallituksen puheenjohtaja"),
                                    QStringLiteral("Hallituksen jäsen"), QStringLiteral("Hallituksen varajäsen"),
                                    QString()}));
    EXPECT_EQ(SeuraavaAsema(QStringLiteral("Prokuristi")), QStringLiteral("Prokuristi"));
}

// Switches a map of fields to variables and back, and requires the second switch to restore
// exactly what the first one put aside.
TEST(TpAsiakirja, MuuttujatJaArvotEdestakaisin)
{
    QMap<QString, QString> k;
    // Each document field gets an entry, though empty, because the comparison at the end covers
    // the keys too: it would notice a field that the switch added, dropped or left holding its
    // variable.
    for (const TpAsiakirjanKentta& f : TpAsiakirjanKentat()) k[f.nimi] = QString();
    k[QStringLiteral("txtTilikausi")] = QStringLiteral("1.1.2026 - 31.12.2026");
    k[QStringLiteral("txtAllekirjoittajanAsema(7)")] = QStringLiteral("Hallituksen jäsen");
    k[QStringLiteral("lblTpAllekirjoittajat")] = QStringLiteral("Tilinpäätöksen allekirjoittajat");
    k[QStringLiteral("txtOsakePaaomaTili")] = QStringLiteral("2000");
    const QMap<QString, QString> alussa = k;
    // The values replaced by variables are kept here between the two calls, so the same map has to
    // be given to both.
    QMap<QString, QString> talteen;
    // 0 means that values are shown, 1 that variables are. The call reads the state to choose its
    // direction and then turns it over.
    int tila = 0;
    VaihdaArvotJaMuuttujat(k, talteen, tila);
    EXPECT_EQ(tila, 1);
    EXPECT_EQ(k.value(QStringLiteral("txtTilikausi")), QStringLiteral("{{Tilikausi}}"));
    // Control arrays count from 0 but the variables from 1: index 0 becomes Allekirjoittaja1 and,
    // below, index 7 becomes Asema8.
    EXPECT_EQ(k.value(QStringLiteral("txtAllekirjoittaja(0)")), QStringLiteral("{{Allekirjoittaja1}}"));
    EXPECT_EQ(k.value(QStringLiteral("txtAllekirjoittajanAsema(7)")), QStringLiteral("{{Asema8}}"));
    EXPECT_EQ(k.value(QStringLiteral("txtTilintarkastajanPatevyys")), QStringLiteral("{{Pätevyys}}"));
    // The label keeps its caption and gets the variable after it, while the edit fields above have
    // their whole text replaced.
    EXPECT_EQ(k.value(QStringLiteral("lblTpAllekirjoittajat")),
              QStringLiteral("Tilinpäätöksen allekirjoittajat    {{allekirjoitukset}}"));
    EXPECT_EQ(k.value(QStringLiteral("txtOsakePaaomaTili")), QStringLiteral("2000"));  // not a document field
    VaihdaArvotJaMuuttujat(k, talteen, tila);
    EXPECT_EQ(tila, 0);
    EXPECT_EQ(k, alussa);  // empty fields come back empty
    // Every field the document fill replaces has its variable here.
    EXPECT_EQ(TpAsiakirjanKentat().size(), 9 + 18 + 5 + 16 + 3);
}

// Drives the document frame inside the comparison dialog through its click handlers: showing it,
// picking the balances and names, the refusals, and switching the variables from either side.
TEST(TpAsiakirja, KehysVertailuikkunassa)
{
    TestiKirjanpito kp;
    // The fixture's own period is removed so that the two made next are the only ones; the size
    // asserted below depends on it.
    QFile::remove(kp.tietokantaPolku());
    KaksiKautta(kp);
    gTilikausiTietokanta = kp.yritysKansio() + QStringLiteral("kp26.qop");
    gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
    // Collects the periods into gVertailuKaudet, so it has to come after the period files exist
    // and before the dialog that offers them.
    PoimiYritystenTiedotTpVert();
    ASSERT_EQ(gVertailuKaudet.size(), 2u);
    // Registered before the dialog is built, as the frame is looked for inside the group box right
    // after construction.
    RekisteroiAsiakirjaToiminnot();

    // Stands in for the message boxes, which would otherwise wait for a user, and remembers what
    // was shown so that the test can ask for it.
    SkriptatutVastaukset ui;
    formTpVertailu w(true);
    auto* kehys = Kontrolli<QGroupBox>(&w, QStringLiteral("fraTilinpaatos"));
    ASSERT_NE(kehys, nullptr);
    auto* f = kehys->findChild<fraTilinpaatos*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(w.optTilinpaatos->isEnabled());
    // The dialog itself is not shown in this test, so isVisible() would be false for each child.
    // isVisibleTo() tells whether the frame would appear along with the dialog.
    EXPECT_FALSE(kehys->isVisibleTo(&w));
    // Choosing the document as the destination is what brings the frame out; no other call is
    // needed.
    w.optTilinpaatos->setChecked(true);
    EXPECT_TRUE(kehys->isVisibleTo(&w));
    EXPECT_TRUE(w.optYksisarainen->isChecked());
    EXPECT_TRUE(w.optEiTileittain->isChecked());
    EXPECT_EQ(Kontrolli<QLineEdit>(&w, QStringLiteral("txtAllekirjoitusPaikkaJaAika"))->text(),
              QStringLiteral("{{Kotipaikka}}  ___.___.________"));

    // The pick-up reads both lists' periods into the fields of the dialog.
    f->cmdPoimiSaldot_Click();
    // The same charts as in the first test, so the same totals: 40 000,10 for this period and a
    // profit of 6 000,00 for the previous one.
    EXPECT_EQ(Kontrolli<QLineEdit>(&w, QStringLiteral("txtOmaPaaomaYhteensa"))->text(), QStringLiteral("40 000,10"));
    EXPECT_EQ(Kontrolli<QLineEdit>(&w, QStringLiteral("txtTilikaudenVoittoEd"))->text(), QStringLiteral("6 000,00"));
    f->cmdPoimiTilienNimet_Click();
    EXPECT_EQ(f->lblSuurinTaseenTili->text(), QStringLiteral("edellinen tili 2950 Ostovelat, seuraava tili 3000 Myynti"));

    // A list that names no known period: the message, and no field changes.
    w.listTilikausi[1]->setCurrentIndex(0);
    // The "1" stands where a pick-up would write 40 000,10. That it survives shows that the
    // periods are checked before any field is written.
    Kontrolli<QLineEdit>(&w, QStringLiteral("txtOmaPaaomaYhteensa"))->setText(QStringLiteral("1"));
    f->cmdPoimiSaldot_Click();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tilikautta ei löydy: ")));
    EXPECT_EQ(Kontrolli<QLineEdit>(&w, QStringLiteral("txtOmaPaaomaYhteensa"))->text(), QStringLiteral("1"));

    // The dividend refusal, and the variables shown and the dialog told so.
    f->txtOsakkeitaKpl->setText(QStringLiteral("0,5"));
    f->cmdLaskeOsinkoPerOsake_Click();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Syötä osakkeiden kappalemäärä")));
    // The third signatory's position is empty, so one click gives the first title of the cycle.
    // The value is also used below to see that the switch brings typed text back.
    f->lblAllekirjoittajanAsema_Click(2);
    EXPECT_EQ(f->txtAllekirjoittajanAsema[2]->text(), QStringLiteral("Toimitusjohtaja"));
    EXPECT_FALSE(w.MuuttujatNakyvissa());
    // Switched on through the dialog and off through the frame's own button below. Both work on
    // one state, so the dialog's own txtTilikausi changes too and the frame's button changes its
    // caption.
    w.cmdNaytaMuuttujat_Click();
    EXPECT_TRUE(w.MuuttujatNakyvissa());
    EXPECT_EQ(w.txtTilikausi->text(), QStringLiteral("{{Tilikausi}}"));
    EXPECT_EQ(f->cmdNaytaMuuttujat->text(), QStringLiteral("Palauta arvot muuttujien tilalle"));
    f->cmdNaytaMuuttujat_Click();
    EXPECT_EQ(f->txtAllekirjoittajanAsema[2]->text(), QStringLiteral("Toimitusjohtaja"));
    EXPECT_EQ(f->cmdNaytaMuuttujat->text(), QStringLiteral("Näytä muuttujat"));
    // The frame is registered globally and would stay for the dialogs of later tests, so it is
    // cleared here, as at the end of the other dialog tests.
    AsetaTpAsiakirjaKehys({});
}

// With the document frame the dialog is taller than a laptop screen: it
// fits one, every control scrolls into view, and the settings files keep
// the controls of the frame and of the columns as before.
TEST(TpAsiakirja, VertailuikkunaMahtuuNaytolle)
{
    TestiKirjanpito kp;
    QFile::remove(kp.tietokantaPolku());
    KaksiKautta(kp);
    gTilikausiTietokanta = kp.yritysKansio() + QStringLiteral("kp26.qop");
    gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
    PoimiYritystenTiedotTpVert();
    RekisteroiAsiakirjaToiminnot();
    SkriptatutVastaukset ui;
    // The limits are inclusive, and both directions have to hold.
    const auto mahtuu = [](QSize s) { return s.width() <= 1340 && s.height() <= 740; };
    {
        formTpVertailu w(true);
        w.optTilinpaatos->setChecked(true);
        // The sizes are final only after the window has been shown and the pending layout events
        // have run.
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(mahtuu(w.size())) << w.width() << "x" << w.height();
        // The smallest size the layout asks for has to fit as well; otherwise the window could not
        // be held to the size measured above.
        EXPECT_TRUE(mahtuu(w.minimumSizeHint()));
        auto* runko = w.findChild<VierittyvaRunko*>();
        ASSERT_NE(runko, nullptr);
        auto* f = w.fraTilinpaatos->findChild<fraTilinpaatos*>();
        ASSERT_NE(f, nullptr);
        // One control from each of several places in the dialog. The casts are needed because the
        // braced list must have a single element type.
        for (QWidget* k : {static_cast<QWidget*>(w.listYritys[0]), static_cast<QWidget*>(f->cmdNaytaMuuttujat),
                           static_cast<QWidget*>(w.txtTpNimelle), static_cast<QWidget*>(w.cmndOK)}) {
            // A control scrolled out of the view has an empty visible region, since its ancestors
            // clip it. Any part showing is enough for the check below.
            runko->ensureWidgetVisible(k);
            QApplication::processEvents();
            EXPECT_FALSE(k->visibleRegion().isEmpty()) << qPrintable(k->objectName());
        }
        // Both settings files hold the window's controls by name.
        const QStringList rivit = LomakkeenRivit(&w);
        // The rows are compared whole. A control array member carries its index in parentheses, an
        // empty text leaves the row ending at the equals sign, and a chosen radio button is
        // written as True.
        EXPECT_TRUE(rivit.contains(QStringLiteral("textJarjestys(1) = 2")));
        EXPECT_TRUE(rivit.contains(QStringLiteral("txtAllekirjoittaja(7) =")));
        EXPECT_TRUE(rivit.contains(QStringLiteral("optTilinpaatos = True")));
        w.textTslOtsikko[7]->setText(QStringLiteral("Oma otsikko"));
        w.txtTpNimelle->setText(kp.yritysKansio() + QStringLiteral("oma.odt"));
        // Two files are written, the form's state and its texts. The dialog made after this block
        // has to find both the heading and the file name again.
        ASSERT_TRUE(se_TallennaFormi(TpVertTiedosto(), &w));
        ASSERT_TRUE(se_TallennaFormiTekstit(TpTulosTiedosto(), &w));
        w.hide();
    }
    // The first dialog has been destroyed by now, so what this one shows comes from the files, and
    // its constructor restores them without further calls.
    formTpVertailu uusi;
    EXPECT_EQ(uusi.textTslOtsikko[7]->text(), QStringLiteral("Oma otsikko"));
    EXPECT_EQ(uusi.txtTpNimelle->text(), kp.yritysKansio() + QStringLiteral("oma.odt"));
    EXPECT_TRUE(uusi.optTilinpaatos->isChecked());
    uusi.show();
    QApplication::processEvents();
    // Measured again because the restored choice of the document brings the frame out before the
    // window is first shown.
    EXPECT_TRUE(mahtuu(uusi.size())) << uusi.width() << "x" << uusi.height();
    AsetaTpAsiakirjaKehys({});
}

// OK with the document destination: variables still shown are offered back
// to values first; a statement text of an earlier run never reaches the
// document when this run's frame choice is cancelled.
TEST(TpAsiakirja, OkEiTaytaVanhallaTekstilla)
{
    TestiKirjanpito kp;
    QFile::remove(kp.tietokantaPolku());
    KaksiKautta(kp);
    gTilikausiTietokanta = kp.yritysKansio() + QStringLiteral("kp26.qop");
    gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
    PoimiYritystenTiedotTpVert();
    RekisteroiAsiakirjaToiminnot();
    QStringList taytetyt;
    // Replaces the real fill with one that only records its argument. It has to follow the
    // registration, which would otherwise put the real one back.
    AsetaToiminto(QStringLiteral("TaytaTpWordPohja"), [&](const QString& t) { taytetyt << t; });

    formTpVertailu w(true);
    w.optTilinpaatos->setChecked(true);
    w.txtTpNimelle->setText(kp.yritysKansio() + QStringLiteral("tp.odt"));
    // The statement text has the same base name as the document, "tp.tmp" beside "tp.odt". This
    // one plays the leftover of an earlier run.
    const QString vanha = kp.yritysKansio() + QStringLiteral("tp.tmp");
    QFile t(vanha);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("vanha tuloslaskelma\r\n");
    t.close();
    w.cmdNaytaMuuttujat_Click();
    {
        SkriptatutVastaukset ui;
        // Answers yes to the question whether the variables should be turned back into values.
        // This OK does only that and returns, so a second OK is needed to run the statement.
        ui->Vastaa(vbYes, QStringLiteral("KORJATAANKO"));
        w.cmndOK_Click();
    }
    EXPECT_FALSE(w.MuuttujatNakyvissa());
    EXPECT_TRUE(QFile::exists(vanha));  // nothing run yet
    {
        SkriptatutVastaukset ui;
        // An empty file name stands for cancelling the choice of the statement's frame.
        ui->ValitseAvattava(QString(), QStringLiteral("tilinpäätösrunko"));
        w.cmndOK_Click();
    }
    // The old text is removed even though the run was cancelled, so there is nothing left that a
    // fill could take for this run's result.
    EXPECT_FALSE(QFile::exists(vanha));
    EXPECT_TRUE(taytetyt.isEmpty());
    // The document's name is cleared as well, so a later run does not inherit it.
    EXPECT_TRUE(gTpAsiakirjanNimi.isEmpty());
    AsetaTpAsiakirjaKehys({});
}

// The dialog's template: the shipped one installed and taken, else the first
// of the fallback names in the data root, else "tppohja.oma" copied to the
// program's own name; the save-as name in the company folder.
TEST(TpAsiakirja, OletuspohjanValinta)
{
    // The files placed in the data root and the template expected in the dialog; an empty name
    // means that none is found.
    struct Tapaus {
        QStringList tiedostot;
        const char* pohja;
    };
    // The first two cases also hold "tppohja.odt", which loses both times: first to the installed
    // template, then to the earlier fallback name. The fourth shows the copy under the program's
    // own name, the last an empty data root.
    const Tapaus tapaukset[] = {
        {{QStringLiteral("tppohtm.oma"), QStringLiteral("tppohja.odt")}, "tilinpäätöspohja-tamlor.odt"},
        {{QStringLiteral("tilinpaatospohja.odt"), QStringLiteral("tppohja.odt")}, "tilinpaatospohja.odt"},
        {{QStringLiteral("tppohja.odt")}, "tppohja.odt"},
        {{QStringLiteral("tppohja.oma")}, "tilinpäätöspohja-tamlor.odt"},
        {{}, ""},
    };
    RekisteroiAsiakirjaToiminnot();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tiedostot.join(QLatin1Char(' ')).toStdString());
        // A new bookkeeping for each case, as the dialog itself may install or copy a template
        // that would decide the next case.
        TestiKirjanpito kp;
        for (const QString& n : t.tiedostot) {
            QFile f(kp.polku(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each file holds its own name as its content, so a copy can be traced to its source.
            f.write(n.toUtf8());
        }
        formTpVertailu w;
        // The templates lie in the data root, while the save-as name checked below lies in the
        // company folder and is proposed even when no template is found.
        const QString odotettu = *t.pohja ? kp.polku(QString::fromUtf8(t.pohja)) : QString();
        EXPECT_EQ(w.txtTpPohja->text(), odotettu);
        if (t.tiedostot == QStringList{QStringLiteral("tppohja.oma")}) {
            QFile f(odotettu);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("tppohja.oma"));
        }
        EXPECT_EQ(w.txtTpNimelle->text(), kp.yritysKansio() + QStringLiteral("tilinpäätös.odt"));
    }
    AsetaTpAsiakirjaKehys({});
}

// The board's proposal of the shipped templates follows the year's result:
// a profit proposes the dividend typed, a loss speaks of the loss and
// proposes no dividend.
TEST(TpAsiakirja, HallituksenEsitysTappiovuonna)
{
    for (const char* pohja : {"tppohtm", "tppohtmp"}) {
        // The macro is a string literal joined to the path at compile time.
        QFile f(QStringLiteral(TAMLOR_LAHDE_DATA "tilinpaatospohjat/%1/content.xml").arg(QLatin1String(pohja)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pohja;
        const QByteArray xml = f.readAll();
        // The result typed, the two sentences it has to bring, and a phrase that belongs to the
        // opposite case and must be absent.
        const struct {
            const char* voitto;
            const char* tulos;
            const char* esitys;
            const char* eiSaa;
        } tapaukset[] = {
            {"500,00", "josta tilikauden voitto 500,00 euroa.", "Hallitus esittää, että osinkoa jaetaan 0,10 euroa osakkeelta",
             "osinkoa ei jaeta"},
            {"-12,50", "josta tilikauden tappio 12,50 euroa.",
             "Hallitus esittää, että tilikauden tappio 12,50 euroa siirretään "
             "edellisten tilikausien voitto/tappio -tilille ja että osinkoa ei jaeta.",
             "osinkoa jaetaan"},
        };
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(std::string(pohja) + " " + t.voitto);
            // Parsed again for each case, because the replacement changes the document in place
            // and would leave no variables for the next one.
            QDomDocument d;
            ASSERT_TRUE(d.setContent(xml, true));
            QMap<QString, QString> k;
            k[QStringLiteral("txtTilikaudenVoitto")] = QString::fromUtf8(t.voitto);
            k[QStringLiteral("txtVapaaOmaPaaomaYhteensa")] = QStringLiteral("2 500,00");
            // The dividend is given in the loss case too, which shows that it is the result and
            // not an empty field that keeps the proposal out.
            k[QStringLiteral("txtOsinkoPerOsake")] = QStringLiteral("0,10");
            KorvaaTagit(d, TpKorvaukset(k, QString()));
            // Gathers the text of all the elements below the root, so a sentence is found even
            // where formatting splits it into several elements.
            const QString teksti = d.documentElement().text();
            EXPECT_TRUE(teksti.contains(QString::fromUtf8(t.tulos))) << teksti.toStdString();
            EXPECT_TRUE(teksti.contains(QString::fromUtf8(t.esitys))) << teksti.toStdString();
            EXPECT_FALSE(teksti.contains(QString::fromUtf8(t.eiSaa)));
            // A loss is told by the word and not by the sign: "-12,50" has to read "tappio 12,50"
            // and never "voitto -12,50".
            EXPECT_FALSE(teksti.contains(QStringLiteral("voitto -")));
        }
    }
}

// The whole road: OK with the document destination writes the statement with
// the shipped frame, fills the shipped template with it and the fields, and
// hands the document to the desktop.
TEST(TpAsiakirja, OkTekeeAsiakirjanToimitetustaPohjasta)
{
    TpKirjanpito kp{1};
    // The entries balance: 20000 in credit against 5000 + 15000 in debit.
    kp.Kirjaa(QStringLiteral("3000"), 1, 0, 20000);
    kp.Kirjaa(QStringLiteral("4000"), 1, 5000, 0);
    kp.Kirjaa(QStringLiteral("1910"), 1, 15000, 0);
    // The name has to be the same as gTilikaudenNimi below, by which the current period is known.
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi) VALUES ('Tilikausi 2026')"));
    kp.db().Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
    // The test's own connection is closed before the periods are collected from the files.
    kp.suljeDb();
    gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
    PoimiYritystenTiedotTpVert();
    // Placed under the name the dialog installs from, so the template field below shows the
    // installed copy and not this file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMLOR_RAKENNUS_DATA "tppohtm.oma"), kp.polku(QStringLiteral("tppohtm.oma"))));
    RekisteroiAsiakirjaToiminnot();
    JarjestelmanTallennin tallennin;
    // Takes the place of the real desktop call, so no program is started. The previous recorder is
    // returned and has to be put back.
    JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&tallennin);

    formTpVertailu w(true);
    EXPECT_EQ(w.txtTpPohja->text(), kp.polku(QStringLiteral("tilinpäätöspohja-tamlor.odt")));
    w.textJarjestys[1]->clear();  // no previous period here
    w.optTilinpaatos->setChecked(true);
    w.txtTpNimelle->setText(kp.yritysKansio() + QStringLiteral("tp.odt"));
    f_Kentta(w, "txtAllekirjoittaja", 0)->setText(QStringLiteral("Anna Aho"));
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), QStringLiteral("tilinpäätösrunko"));
        w.cmndOK_Click();
        // The run should need no message at all, so any that appears is a failure and its text
        // tells why. The file choice is not counted, as only the message kind is looked at.
        for (const auto& n : ui->Naytetyt())
            if (n.laji == VuorovaikutusSkripti::Laji::Viesti) ADD_FAILURE() << n.teksti.toStdString();
    }
    // Put back before the first ASSERT that follows, because a failing ASSERT leaves the function
    // and the global would keep pointing at this local recorder.
    AsetaJarjestelmanTallennin(ennen);
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    EXPECT_EQ(tallennin.kutsut[0].kohde, kp.yritysKansio() + QStringLiteral("tp.odt"));
    OdtPaketti p = LueOdt(kp.yritysKansio() + QStringLiteral("tp.odt"));
    const QString sisalto = QString::fromUtf8(*p.Osa(QStringLiteral("content.xml")));
    // No variable may remain, not even for the fields that were left empty.
    EXPECT_FALSE(sisalto.contains(QStringLiteral("{{")));
    // This heading comes from the income statement and the next one from the balance sheet, so
    // both parts of the statement have reached the document.
    EXPECT_TRUE(sisalto.contains(QStringLiteral("LIIKEVAIHTO"))) << sisalto.toStdString();
    EXPECT_TRUE(sisalto.contains(QStringLiteral("VASTAAVAA"))) << sisalto.toStdString();
    EXPECT_TRUE(sisalto.contains(QStringLiteral("Anna Aho")));
    EXPECT_TRUE(gTpAsiakirjanNimi.isEmpty());
    AsetaTpAsiakirjaKehys({});
}

// Whatever the document fill throws (here memory running out over a huge
// template) is reported by OK's guard; the program goes on.
TEST(TpAsiakirja, OkEiKaadaOhjelmaaKunTayttoHeittaa)
{
    TpKirjanpito kp{1};
    kp.Kirjaa(QStringLiteral("3000"), 1, 0, 20000);
    kp.Kirjaa(QStringLiteral("1910"), 1, 20000, 0);
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi) VALUES ('Tilikausi 2026')"));
    kp.db().Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
    kp.suljeDb();
    gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
    PoimiYritystenTiedotTpVert();
    RekisteroiAsiakirjaToiminnot();
    int kutsuja = 0;
    // The count shows that the run really got as far as the fill; without it, a run that stopped
    // earlier would also pass as one that did not throw.
    AsetaToiminto(QStringLiteral("TaytaTpWordPohja"), [&](const QString&) {
        ++kutsuja;
        throw std::bad_alloc();
    });
    formTpVertailu w(true);
    w.textJarjestys[1]->clear();
    w.optTilinpaatos->setChecked(true);
    w.txtTpNimelle->setText(kp.yritysKansio() + QStringLiteral("tp.odt"));
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), QStringLiteral("tilinpäätösrunko"));
        EXPECT_NO_THROW(w.cmndOK_Click());
    }
    EXPECT_EQ(kutsuja, 1);
    // The guard turns the bad_alloc into error number 7 and leaves it readable after the click.
    EXPECT_EQ(KasiteltavaVirhe().numero, 7);
    EXPECT_TRUE(gTpAsiakirjanNimi.isEmpty());
    // Puts the real fill back, as the replacement refers to the local counter of this test.
    RekisteroiAsiakirjaToiminnot();
    AsetaTpAsiakirjaKehys({});
}

namespace {

// A template or output name kept in the company's settings is followed only
// where it names a file of this company (or, to read, a shared template at
// the data root's top): one written into "tpvert.oma" by anyone with rights
// to the company, naming another company's document, is taken as empty when
// the dialog restores it, and refused when the run comes to it, also for the
// main user; nothing of the other company is read or copied here.
TEST(TpAsiakirja, AsetuksenVierastaPolkuaEiSeurata)
{
    TpKirjanpito kp{1};
    kp.Kirjaa(QStringLiteral("3000"), 1, 0, 20000);
    kp.Kirjaa(QStringLiteral("1910"), 1, 20000, 0);
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi) VALUES ('Tilikausi 2026')"));
    kp.db().Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
    kp.suljeDb();
    gPaakayttaja = true;
    gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
    PoimiYritystenTiedotTpVert();
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMLOR_RAKENNUS_DATA "tppohtm.oma"), kp.polku(QStringLiteral("tppohtm.oma"))));
    RekisteroiAsiakirjaToiminnot();
    // The other company's document, with its own text.
    ASSERT_TRUE(QDir().mkpath(kp.polku(QStringLiteral("BETA"))));
    const QString beta = kp.polku(QStringLiteral("BETA/tpasiakirja.odt"));
    {
        OdtPaketti p = LueOdt(QStringLiteral(TAMLOR_RAKENNUS_DATA "tppohtm.oma"));
        // The file stays a proper document made from the shipped template, so a refusal cannot
        // come from its being unreadable, and the text put in can be searched for in the result.
        p.Osa(QStringLiteral("content.xml"))->replace("{{Nimi}}", "BETAN SALAINEN TEKSTI");
        KirjoitaOdt(beta, p);
    }
    // The bytes before any run, compared at the end to see that nothing was written over the other
    // company's document.
    const QByteArray betaEnnen = [&] {
        QFile f(beta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString oma = kp.yritysKansio() + QStringLiteral("oma.odt");
    // The same content inside this company's folder, which is accepted: the place of the file
    // decides, not what is in it.
    ASSERT_TRUE(QFile::copy(beta, oma));
    // The link's name lies in this company's folder but leads to the other's document, so the name
    // alone does not tell where the file belongs.
    ASSERT_TRUE(QFile::link(beta, kp.yritysKansio() + QStringLiteral("linkki.odt")));
    const QString jaettu = kp.polku(QStringLiteral("tilinpäätöspohja-tamlor.odt"));
    const QString oletusNimi = kp.yritysKansio() + QStringLiteral("tilinpäätös.odt");

    // The two names written into the settings and the two expected in the dialog's fields. A name
    // not accepted gives way to the shared template or to the default save-as name, each field on
    // its own.
    const struct {
        const char* nimi;
        QString pohja, nimelle;
        QString pohjaksi, nimelleen;  // after the restore
    } tapaukset[] = {
        {"toisen yrityksen pohja", beta, kp.yritysKansio() + QStringLiteral("tp.odt"), jaettu,
         kp.yritysKansio() + QStringLiteral("tp.odt")},
        {"linkki toisen yrityksen pohjaan", kp.yritysKansio() + QStringLiteral("linkki.odt"), QString(), jaettu, oletusNimi},
        {"oman yrityksen pohja", oma, QString(), oma, oletusNimi},
        {"tallennus toisen yrityksen kansioon", jaettu, kp.polku(QStringLiteral("BETA/tp.odt")), jaettu, oletusNimi},
        {"tallennus oikeuslistan päälle", jaettu, kp.yritysKansio() + QStringLiteral("muutieto.oma"), jaettu, oletusNimi},
        {"suhteellinen nimi", QStringLiteral("tpasiakirja.odt"), QStringLiteral("tp.odt"), jaettu, oletusNimi},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Written before the dialog is made, since the constructor is what restores the settings.
        KirjoitaLomaketila(TpVertTiedosto(), {QStringLiteral("optTilinpaatos = True"),
                                              QStringLiteral("txtTpPohja = ") + t.pohja,
                                              QStringLiteral("txtTpNimelle = ") + t.nimelle});
        formTpVertailu w(true);
        EXPECT_EQ(w.txtTpPohja->text(), t.pohjaksi);
        EXPECT_EQ(w.txtTpNimelle->text(), t.nimelleen);
    }

    // The whole run from the planted settings: the shared template is used,
    // and nothing of the other company reaches this company's folder.
    KirjoitaLomaketila(TpVertTiedosto(), {QStringLiteral("optTilinpaatos = True"), QStringLiteral("txtTpPohja = ") + beta,
                                          QStringLiteral("txtTpNimelle = ") + kp.yritysKansio() + QStringLiteral("tp.odt")});
    // Runs OK once without a previous period and returns a copy of what was shown. The frame
    // choice is scripted only where the run is expected to get that far; a refused template stops
    // it before that.
    const auto aja = [&](formTpVertailu& w, bool runko) {
        w.textJarjestys[1]->clear();
        w.optTilinpaatos->setChecked(true);
        SkriptatutVastaukset ui;
        if (runko) ui->ValitseAvattava(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), QStringLiteral("tilinpäätösrunko"));
        w.cmndOK_Click();
        return ui->Naytetyt();
    };
    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&tallennin);
    {
        formTpVertailu w(true);
        aja(w, true);
    }
    {
        // Typed in again after the restore, the name is refused at OK.
        formTpVertailu w(true);
        w.txtTpPohja->setText(beta);
        // Each of the three attempts has its own output name, so a file found at the end tells
        // which of them wrote it.
        w.txtTpNimelle->setText(kp.yritysKansio() + QStringLiteral("tp2.odt"));
        const auto naytetyt = aja(w, false);
        // An ASSERT, because front() may not be called on an empty list.
        ASSERT_FALSE(naytetyt.isEmpty());
        EXPECT_TRUE(naytetyt.front().teksti.contains(QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa")))
            << naytetyt.front().teksti.toStdString();
        // The refused name is also cleared from the field, so another OK does not repeat it.
        EXPECT_TRUE(w.txtTpPohja->text().isEmpty());
    }
    // Filled from the settings' names by another road, the fill refuses too.
    gTpAsiakirjaPohja = beta;
    // The globals are set directly and the fill is called without the dialog, so only the check in
    // the fill itself can refuse here.
    gTpAsiakirjanNimi = kp.yritysKansio() + QStringLiteral("tp3.odt");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa"));
        TaytaTpWordPohja(kp.yritysKansio() + QStringLiteral("tp.tmp"));
    }
    // Cleared by hand, as the globals outlive the test.
    gTpAsiakirjaPohja.clear();
    gTpAsiakirjanNimi.clear();
    AsetaJarjestelmanTallennin(ennen);
    // One recorder has been in place for all three attempts, and only the first, with the shared
    // template, may have handed a document to the desktop.
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    const QString sisalto = QString::fromUtf8(*LueOdt(kp.yritysKansio() + QStringLiteral("tp.odt")).Osa(QStringLiteral("content.xml")));
    EXPECT_TRUE(sisalto.contains(QStringLiteral("LIIKEVAIHTO")));
    EXPECT_FALSE(sisalto.contains(QStringLiteral("BETAN SALAINEN TEKSTI")));
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + QStringLiteral("tp2.odt")));
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + QStringLiteral("tp3.odt")));
    QFile f(beta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), betaEnnen);
    AsetaTpAsiakirjaKehys({});
}

}  // namespace
