#include "tka_apu.h"

#include "chart/formLisaaUseampiTili.h"
#include "chart/formTilikartta.h"
#include "chart/tilikartta.h"
#include "chart/tkaglobaalit.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldokentat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {
const QColor kPunainen = VbVari(12632319);

bool punainen(const QLineEdit* e) { return e->palette().color(QPalette::Base) == kPunainen; }
}  // namespace

class Useampi : public TkaTesti {
protected:
    void TearDown() override
    {
        delete f;
        gPuuttuvatTilit.clear();
        TkaTesti::TearDown();
    }
    formLisaaUseampiTili& Avaa()
    {
        Tilit({QStringLiteral("1000")});
        istunto();
        f = new formLisaaUseampiTili;
        return *f;
    }
    // Empties the rows and writes the numbers from row 0 on; "" leaves a row empty.
    void Numerot(const QStringList& numerot)
    {
        f->TyhjennaLuukut();
        for (int k = 0; k < numerot.size(); ++k) f->textTilinumero[k]->setText(numerot[k]);
    }
    formLisaaUseampiTili* f = nullptr;
};

// The window opens with 22 rows, the last 15 made at load and reachable as
// control-array members, the construction-service accounts in rows 0 to 3,
// every list with the six modes and nothing chosen.
TEST_F(Useampi, AvautuuRakennuspalvelutileillaJa22Rivilla)
{
    formLisaaUseampiTili& w = Avaa();
    ASSERT_EQ(w.textTilinumero.size(), 22);
    EXPECT_EQ(Kontrolli<QLineEdit>(&w, QStringLiteral("textTilinumero"), 21), w.textTilinumero[21]);
    EXPECT_EQ(Kontrolli<QComboBox>(&w, QStringLiteral("cboTaseerittelyyn"), 21), w.cboTaseerittelyyn[21]);
    const QStringList odotetut = {"1533|RV|Rak.palveluosto ALV-saaminen", "2478|RS|Rak.palveluosto ALV-velka",
                                  "3042|RM|Rakentamispalvelun myynti", "4055|RHV24|Rakentamispalvelun ostot 24%"};
    for (int k = 0; k < 22; ++k) {
        SCOPED_TRACE(k);
        const QString rivi = w.textTilinumero[k]->text() + '|' + w.textALVkoodi[k]->text() + '|' + w.textTilinNimi[k]->text();
        EXPECT_EQ(rivi, k < 4 ? odotetut[k] : QStringLiteral("||"));
        EXPECT_EQ(w.cboTaseerittelyyn[k]->count(), 6);
        EXPECT_EQ(w.cboTaseerittelyyn[k]->currentIndex(), -1);
    }
    EXPECT_EQ(w.cboTaseerittelyyn[0]->itemText(5), QStringLiteral("  - ei oteta mukaan tase-erittelyyn"));
    EXPECT_EQ(w.lblTilinNimi->text(), QStringLiteral("Tilin nimi (max 30 merkkiä)"));
    EXPECT_TRUE(w.lblAlaOhje->text().isEmpty());
    EXPECT_TRUE(w.txtPuuttuvatTilit->isHidden());
}

// The check as a table: the number rule of the chart, a number already in
// the chart, a number twice in the list (both rows report), nothing to add.
TEST_F(Useampi, TarkistaTilit)
{
    formLisaaUseampiTili& w = Avaa();
    struct Tapaus {
        QStringList numerot;
        bool kelpaa;
        QStringList viestit;
        QList<int> punaiset;
    };
    QStringList kaksi(22, QString());
    kaksi[0] = kaksi[21] = QStringLiteral("5000");
    const QString tupla = QStringLiteral("Tilinumero 5000 on useamman kerran lisättävien listalla!");
    const Tapaus tapaukset[] = {
        {{"5000", "", "5001", " 5002 "}, true, {}, {}},
        {{"0"}, true, {}, {}},
        {{"1000"}, false, {"Tili numero 1000 on jo tilikartassa nimellä Tili 1000\nAnna jokin muu tilinumero."}, {0}},
        {{"5000", "012"}, false, {"Tilinumeron 012 tulee olla luku, esim. 1234"}, {1}},
        {{"12.5"}, false, {"Tilinumeron 12.5 tulee olla luku"}, {0}},
        {{"1 2"}, false, {"Tilinumeron 1 2 tulee olla luku"}, {0}},
        {{"123456789"}, false, {"Tilinumeron 123456789 tulee olla luku"}, {0}},
        {kaksi, false, {tupla, tupla}, {0, 21}},
        {{}, false, {"Anna ainakin yksi lisättävä tili"}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.numerot.join(',').toStdString());
        Numerot(t.numerot);
        SkriptatutVastaukset ui;
        for (const QString& v : t.viestit) ui->Vastaa(vbOK, v);
        EXPECT_EQ(w.TarkistaTilit(), t.kelpaa);
        for (int k = 0; k < 22; ++k) EXPECT_EQ(punainen(w.textTilinumero[k]), t.punaiset.contains(k)) << k;
    }
    EXPECT_EQ(w.textTilinumero[3]->text(), QStringLiteral(""));  // emptied by the last case
}

// Accepted rows: the caller stores them in one go with the VAT code in upper
// case, the mode of the list item, the flag and 0 in every numeric column.
// Peruuta leaves gTilejaLisatty at 0.
TEST_F(Useampi, HyvaksytytRivitTallentuvat)
{
    formLisaaUseampiTili& w = Avaa();
    saldokentat::LisaaSeuraavaPari(db());
    w.textALVkoodi[0]->setText(QStringLiteral("rv"));
    w.cboTaseerittelyyn[0]->setCurrentIndex(2);
    w.cboTaseerittelyyn[1]->setCurrentIndex(5);
    w.chkSelitepakko[2]->setChecked(true);
    gTilejaLisatty = 0;
    w.cmdLisaa_Click();
    EXPECT_EQ(gTilejaLisatty, -1);
    EXPECT_TRUE(w.isHidden());
    LisaaTilitKarttaan(istunto(), w.LisattavatTilit());
    QStringList rivit;
    for (const auto& r : db().Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Oletusdebet, Selitepakko, "
                                                   "Tilinavausdebet, \"01_debet\" FROM Tilikartta WHERE Tilinumero <> '1000' "
                                                   "ORDER BY Tilinumero")))
        rivit << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                                        r[3].toString(), r[4].toString(), r[5].toString());
    EXPECT_EQ(rivit, (QStringList{"1533|RV|T||0|0", "2478|RS|||0|0", "3042|RM||X|0|0", "4055|RHV24|||0|0"}));

    gTilejaLisatty = 0;
    w.cmdPeruuta_Click();
    EXPECT_EQ(gTilejaLisatty, 0);
}

// Storing several accounts is all or nothing: a number the chart's column
// cannot hold stops the lot.
TEST_F(Useampi, UseanTilinLisaysOnKokonainen)
{
    Tilit({QStringLiteral("1000")});
    EXPECT_THROW(LisaaTilitKarttaan(istunto(), {{"5000", "", "Uusi", "", ""}, {"123456789", "", "Liian pitkä", "", ""}}),
                 Virhe);
    EXPECT_EQ(Kartta(), QStringList{"1000||Tili 1000"});
}

// A name over the chart's width turns its box red and shows the cut name;
// the defaults file keeps the rows and the lists' choices.
TEST_F(Useampi, PitkaNimiJaOletusarvot)
{
    formLisaaUseampiTili& w = Avaa();
    w.textTilinNimi[20]->setText(QString(30, QLatin1Char('a')) + QLatin1Char('b'));
    EXPECT_TRUE(punainen(w.textTilinNimi[20]));
    EXPECT_EQ(w.lblAlaOhje->text(), QStringLiteral("Nimen max pituus on 30, lyhennä tarvittaessa (%1)").arg(QString(30, 'a')));
    w.textTilinNimi[20]->setText(QString(30, QLatin1Char('a')));
    EXPECT_FALSE(punainen(w.textTilinNimi[20]));

    w.textTilinumero[21]->setText(QStringLiteral("7000"));
    w.cboTaseerittelyyn[21]->setCurrentIndex(4);
    w.chkSelitepakko[21]->setChecked(true);
    w.cmdTallennaOletusarvoiksi_Click();
    ASSERT_TRUE(QFile::exists(kp.polku(QStringLiteral("lisusti.oma"))));
    w.cboTyhjenna_Click();
    EXPECT_TRUE(w.textTilinumero[0]->text().isEmpty());
    EXPECT_FALSE(w.chkSelitepakko[21]->isChecked());
    w.cmdLueOletusarvot_Click();
    EXPECT_EQ(w.textTilinumero[21]->text(), QStringLiteral("7000"));
    EXPECT_EQ(w.cboTaseerittelyyn[21]->currentIndex(), 4);
    EXPECT_TRUE(w.chkSelitepakko[21]->isChecked());
    EXPECT_EQ(w.textTilinumero[0]->text(), QStringLiteral("1533"));
}

// The chart editor's shell entries run the shell's named actions and stay
// greyed until the shell registers them.
TEST_F(Useampi, TilikartanValikotKutsuvatKuorta)
{
    Tilit({QStringLiteral("1000")});
    gTyovaihe = QStringLiteral("tka");
    auto* kartta = new formTilikartta(istunto());
    struct Kohta {
        const char *valikko, *toiminto, *argumentti;
    };
    const Kohta kohdat[] = {
        {"menuTyovaiheOma", "VaihdaTyovaihe", "oma"},     {"menuTyovaiheTpr", "VaihdaTyovaihe", "tpr"},
        {"menuTyovaiheAva", "VaihdaTyovaihe", "ava"},     {"menuTyovaihePvk", "VaihdaTyovaihe", "pvk"},
        {"menuYritysVaihdaTilikausi", "VaihdaTilikausi", ""}, {"menuYritysVaihda", "PalaaYritysluetteloon", ""},
        {"menuTiedostoLopeta", "Lopeta", ""},             {"menuOhjeTietoja", "formTietoja", ""},
        {"mnuTukisivut", "se_AvaaNettipalvelu", "0"},
    };
    for (const Kohta& k : kohdat) {
        SCOPED_TRACE(k.valikko);
        QAction* a = kartta->Valikkorivi()->findChild<QAction*>(QString::fromUtf8(k.valikko));
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->isEnabled());
        QString saatu = QStringLiteral("-");
        AsetaToiminto(QString::fromUtf8(k.toiminto), [&](const QString& arg) { saatu = arg; });
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(saatu, QString::fromUtf8(k.argumentti));
        PoistaToiminto(QString::fromUtf8(k.toiminto));
    }
    // "Jatka!" hands a chart with accounts over to the wizard's next step.
    bool velho = false;
    AsetaToiminto(QStringLiteral("formVelhoTava"), [&](const QString&) { velho = true; });
    kartta->menuJatka_Click();
    PoistaToiminto(QStringLiteral("formVelhoTava"));
    EXPECT_TRUE(velho);
    // The shell hangs the opened periods after this separator.
    QAction* erotin = Kontrolli<QAction>(kartta, QStringLiteral("menuYritysTaulukko"), 0);
    ASSERT_TRUE(erotin);
    EXPECT_TRUE(erotin->isSeparator());
    delete kartta;
}
