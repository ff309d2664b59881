// Form state files: the exact file a window writes, reading it back, the
// reading rules line by line, reading a value without the window, and a
// failed write.
#include "pulmavahti.h"
#include "support/tiedostoapu.h"
#include "support/skripti.h"

#include "common/lomaketila.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paneelit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

// An option window with every kind of control, in its designed state.
struct Asetusikkuna {
    std::unique_ptr<Lomake> w = std::make_unique<Lomake>();
    QLineEdit* txtNimi;
    QPlainTextEdit* txtMuistio;
    QCheckBox *chkA, *chkB, *chkC;
    SSCheck* chkSS;
    QComboBox *cboLaji, *cboVapaa;
    QListWidget* lstNimi;
    QRadioButton* opt0;
    SSOption* opt1;

    Asetusikkuna()
    {
        w->setObjectName("frmAsetukset");
        LuoKontrolli<QLabel>(w.get(), "lblOhje")->setText("Ohje");
        txtNimi = LuoKontrolli<QLineEdit>(w.get(), "txtNimi");
        LuoKontrolli<QLineEdit>(w.get(), "txtTieto", 0);
        LuoKontrolli<QLineEdit>(w.get(), "txtTieto", 1);
        txtMuistio = LuoKontrolli<QPlainTextEdit>(w.get(), "txtMuistio");
        chkA = LuoKontrolli<QCheckBox>(w.get(), "chkA");
        chkB = LuoKontrolli<QCheckBox>(w.get(), "chkB");
        chkC = LuoKontrolli<QCheckBox>(w.get(), "chkC");
        chkSS = LuoKontrolli<SSCheck>(w.get(), "chkSS");
        cboLaji = LuoKontrolli<QComboBox>(w.get(), "cboLaji");
        cboLaji->addItems({"A", "B", "C"});
        AsetaComboTyyli(cboLaji, vbComboDropdownList);
        cboVapaa = LuoKontrolli<QComboBox>(w.get(), "cboVapaa");
        cboVapaa->addItems({"yksi", "kaksi"});
        AsetaComboTyyli(cboVapaa, vbComboDropdown);
        lstNimi = LuoKontrolli<QListWidget>(w.get(), "lstNimi");
        lstNimi->addItems({"eka", "toka"});
        auto* kehys = LuoKontrolli<SSFrame>(w.get(), "fraJakso");
        opt0 = LuoKontrolli<QRadioButton>(kehys, "optJakso", 0);
        opt1 = LuoKontrolli<SSOption>(kehys, "optJakso", 1);
        opt0->setChecked(true);
        auto* grid = LuoKontrolli<QTableView>(w.get(), "gridRivit");
        grid->setProperty("Ruudukko", true);
        LuoKontrolli<QPushButton>(w.get(), "cmdOK")->setText("&OK");
    }
    // The state of a control as one text: a text, a check value, or True/False.
    QString Tila(const QString& avain)
    {
        for (const KontrolliTieto& k : Kontrollit(w.get()))
            if (KontrollinNimi(k.olio) == avain) {
                if (auto* c = qobject_cast<QCheckBox*>(k.olio))
                    return QString::number(CheckArvo(c));
                if (auto* r = qobject_cast<QRadioButton*>(k.olio))
                    return TrueFalse(r->isChecked());
                return Teksti(k.olio);
            }
        return "?";
    }
};

}  // namespace

// Every kind of control written byte for byte as the file beside this test,
// then read back into a fresh window.
TEST(Lomaketila, IkkunaKirjoitetaanJaLuetaanTakaisin)
{
    TilapainenJuuri juuri;
    Asetusikkuna a;
    a.txtNimi->setText("Oy\tEsimerkki Ab  ");
    KontrolliOlio(a.w.get(), "txtTieto", 1)->setProperty("text", "= toinen");
    a.txtMuistio->setPlainText(QString::fromUtf8("ensimmäinen\ntoinen"));
    a.chkA->setChecked(true);
    AsetaCheckArvo(a.chkB, 2);
    a.chkSS->setChecked(true);
    a.cboLaji->setCurrentIndex(1);
    a.cboVapaa->setEditText("oma teksti");
    a.lstNimi->setCurrentRow(1);
    a.opt1->setChecked(true);

    const QString polku = juuri.polku("asetus.oma");
    ASSERT_TRUE(se_TallennaFormi(polku, a.w.get()));
    EXPECT_EQ(Lue(polku), Lue("lomaketila_odotettu.oma"));

    Asetusikkuna b;
    b.chkC->setChecked(true);  // a line "0" clears it
    se_LueFormi(polku, b.w.get());
    EXPECT_EQ(b.txtNimi->text(), "OyEsimerkki Ab");
    EXPECT_EQ(b.Tila("txtTieto(0)"), "");
    EXPECT_EQ(b.Tila("txtTieto(1)"), "= toinen");
    EXPECT_EQ(b.txtMuistio->toPlainText(), QString::fromUtf8("ensimmäinen\ntoinen"));
    EXPECT_EQ(b.Tila("chkA"), "1");
    EXPECT_EQ(b.Tila("chkB"), "0");  // greyed comes back not ticked
    EXPECT_EQ(b.Tila("chkC"), "0");
    EXPECT_TRUE(b.chkSS->isChecked());
    EXPECT_EQ(b.cboLaji->currentIndex(), 1);
    EXPECT_EQ(b.cboVapaa->currentText(), "oma teksti");
    EXPECT_EQ(b.lstNimi->currentItem()->text(), "toka");
    EXPECT_FALSE(b.opt0->isChecked());
    EXPECT_TRUE(b.opt1->isChecked());
}

// One file per case, read into a window in its designed state.
TEST(Lomaketila, LukusaannotTaulukko)
{
    TilapainenJuuri juuri;
    struct Tapaus {
        const char* tiedosto;
        const char* avain;
        const char* odotettu;
    } tapaukset[] = {
        {"txtNimi = a\r\ntxtNimi = b\r\n", "txtNimi", "b"},              // the later line wins
        {"txtNimi=b\r\n", "txtNimi", ""},                                 // no blanks: no control
        {"txtNimi =  b \r\n", "txtNimi", " b "},                          // the value is not trimmed
        {"TXTNIMI = b\r\n", "txtNimi", ""},                               // letter case counts
        {"txtPoistettu = x\r\ntxtNimi = b\r\n", "txtNimi", "b"},          // unknown control skipped
        {"ilman yhtasuuruutta\r\ntxtNimi = b\r\n", "txtNimi", "b"},       // a line without "="
        {"txtNimi = a = b\r\n", "txtNimi", "a = b"},                      // only the first "=" splits
        {"txtTieto(1) = x\r\n", "txtTieto(1)", "x"},                      // array member
        {"txtTieto = x\r\n", "txtTieto(0)", ""},                          // array name alone: none
        {"txtMuistio = a\xBF" "b\r\n", "txtMuistio", "a\nb"},             // "¿" back to a line break
        {"chkA = True\r\n", "chkA", "1"},
        {"chkA = Tosi\r\n", "chkA", "1"},
        {"chkA = 1\r\n", "chkA", "1"},
        {"chkA = 2\r\n", "chkA", "0"},
        {"chkA = true\r\n", "chkA", "0"},
        {"optJakso(1) = Tosi\r\n", "optJakso(1)", "True"},
        {"optJakso(1) = 1\r\n", "optJakso(1)", "False"},                 // "1" is not an option value
        {"optJakso(0) = False\r\n", "optJakso(0)", "False"},             // clears the selected button
        {"cboLaji = C\r\n", "cboLaji", "C"},
        {"cboLaji = X\r\n", "cboLaji", "A"},                              // list style keeps its choice
        {"cboVapaa = X\r\n", "cboVapaa", "X"},                            // typed text shows
        {"lstNimi = toka\r\n", "lstNimi", "toka"},
        {"lstNimi = poistettu\r\n", "lstNimi", "eka"},                    // a gone item keeps the choice
    };
    const QString polku = juuri.polku("tapaus.oma");
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto);
        Asetusikkuna a;
        a.lstNimi->setCurrentRow(0);
        Kirjoita(polku, QByteArray(t.tiedosto));
        se_LueFormi(polku, a.w.get());
        EXPECT_EQ(a.Tila(QString::fromLatin1(t.avain)), QString::fromLatin1(t.odotettu));
    }
}

TEST(Lomaketila, PuuttuvaTiedostoEiMuutaMitaan)
{
    TilapainenJuuri juuri;
    SkriptatutVastaukset ui;
    Asetusikkuna a;
    a.txtNimi->setText("oma");
    se_LueFormi(juuri.polku("ei.oma"), a.w.get());
    EXPECT_EQ(a.txtNimi->text(), "oma");
    EXPECT_TRUE(ui->Naytetyt().isEmpty());
}

// A changed value fires the control's change signal, so handlers that must
// run on restore see it.
TEST(Lomaketila, LukuLaukaiseeMuutoksen)
{
    TilapainenJuuri juuri;
    Asetusikkuna a;
    int muutoksia = 0;
    QObject::connect(a.opt1, &QRadioButton::toggled, [&](bool) { ++muutoksia; });
    QObject::connect(a.cboLaji, &QComboBox::currentIndexChanged, [&](int) { ++muutoksia; });
    Kirjoita(juuri.polku("a.oma"), "optJakso(1) = True\r\ncboLaji = B\r\n");
    se_LueFormi(juuri.polku("a.oma"), a.w.get());
    EXPECT_EQ(muutoksia, 2);
}

// A value read without the window: the last line of the key, the default
// for a missing line or file, the check and option rules.
TEST(Lomaketila, ArvoIlmanIkkunaa)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku("kielipap2.oma");
    Kirjoita(polku, "chkTK = 0\r\nchkTK = 1\r\nchkTR = 0\r\noptA = 1\r\ntxtX = a b \r\n");
    EXPECT_TRUE(LomakkeenValintaruutu(polku, "chkTK", false));
    EXPECT_FALSE(LomakkeenValintaruutu(polku, "chkTR", true));
    EXPECT_TRUE(LomakkeenValintaruutu(polku, "chkPuuttuu", true));
    EXPECT_FALSE(LomakkeenValintanappi(polku, "optA", true));
    EXPECT_EQ(LomakkeenArvo(polku, "txtX"), "a b ");
    EXPECT_EQ(LomakkeenArvo(polku, "txtY", "oletus"), "oletus");
    EXPECT_TRUE(LomakkeenValintaruutu(juuri.polku("ei.oma"), "chkTK", true));
}

// The write fails half way: the old file stays whole and the failure is shown.
TEST(Lomaketila, EpaonnistunutKirjoitusSailyttaaVanhan)
{
    TilapainenJuuri juuri;
    SkriptatutVastaukset ui;
    const QString polku = juuri.polku("perus.oma");
    const QByteArray vanha = "txtNimi = Vanha Oy\r\n";
    Kirjoita(polku, vanha);
    Asetusikkuna a;
    a.txtNimi->setText(QString(500, 'x'));

    rlimit entinen{};
    getrlimit(RLIMIT_FSIZE, &entinen);
    const auto entinenSignaali = std::signal(SIGXFSZ, SIG_IGN);
    rlimit raja = entinen;
    raja.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &raja);
    const bool ok = se_TallennaFormi(polku, a.w.get());
    setrlimit(RLIMIT_FSIZE, &entinen);
    std::signal(SIGXFSZ, entinenSignaali);

    EXPECT_FALSE(ok);
    EXPECT_EQ(Lue(polku), vanha);
    ASSERT_EQ(ui->Naytetyt().size(), 1);
    EXPECT_EQ(ui->Naytetyt()[0].otsikko, "Pulma lomakkeen oletustekstien tallennuksessa");
}

// Text boxes by tag: only tagged ones, the tag as key, text unchanged.
TEST(Lomaketila, TagillaAvainnetut)
{
    TilapainenJuuri juuri;
    Asetusikkuna a;
    AsetaKontrollinTag(a.txtNimi, "Otsikko");
    AsetaKontrollinTag(KontrolliOlio(a.w.get(), "txtTieto", 1), "Rivi");
    AsetaKontrollinTag(a.txtMuistio, "Muistio");
    a.txtNimi->setText(" Tase  ");
    KontrolliOlio(a.w.get(), "txtTieto", 1)->setProperty("text", "x");
    a.txtMuistio->setPlainText("a\nb");
    const QString polku = juuri.polku("tptulos.oma");
    ASSERT_TRUE(se_TallennaFormiTekstit(polku, a.w.get()));
    EXPECT_EQ(Lue(polku), QByteArray("Otsikko =  Tase  \r\nRivi(1) = x\r\nMuistio = a\xBF" "b\r\n"));

    Asetusikkuna b;
    AsetaKontrollinTag(b.txtNimi, "Otsikko");
    AsetaKontrollinTag(KontrolliOlio(b.w.get(), "txtTieto", 1), "Rivi");
    AsetaKontrollinTag(b.txtMuistio, "Muistio");
    se_LueFormiTekstit(polku, b.w.get());
    EXPECT_EQ(b.txtNimi->text(), " Tase  ");
    EXPECT_EQ(b.Tila("txtTieto(1)"), "x");
    EXPECT_EQ(b.txtMuistio->toPlainText(), "a\nb");
}

// Month lists: only listKuusta and listKuuhun are written; a month that
// occurs twice lands on its first occurrence as a from-month and on its last
// as a to-month; an unknown month keeps the choice.
TEST(Lomaketila, Kuukausivalinnat)
{
    TilapainenJuuri juuri;
    auto teeIkkuna = [](std::unique_ptr<Lomake>& w) {
        w = std::make_unique<Lomake>();
        LuoKontrolli<QLineEdit>(w.get(), "txtMuu")->setText("ei kirjoiteta");
        for (const char* nimi : {"listKuusta", "listKuuhun"})
            for (int i = 0; i < 2; ++i) {
                auto* c = LuoKontrolli<QComboBox>(w.get(), nimi, i);
                c->addItems({"tammi", "helmi", "maalis", "tammi", "helmi"});
                AsetaComboTyyli(c, vbComboDropdownList);
            }
    };
    std::unique_ptr<Lomake> a;
    teeIkkuna(a);
    Kontrolli<QComboBox>(a.get(), "listKuusta", 0)->setCurrentIndex(3);
    Kontrolli<QComboBox>(a.get(), "listKuuhun", 0)->setCurrentIndex(1);
    const QString polku = juuri.polku("tpkuut.oma");
    ASSERT_TRUE(se_TallennaKuukausivalinnat(polku, a.get()));
    EXPECT_EQ(Lue(polku), QByteArray("listKuusta(0) = tammi\r\nlistKuusta(1) = tammi\r\n"
                                     "listKuuhun(0) = helmi\r\nlistKuuhun(1) = tammi\r\n"));
    Kirjoita(polku, Lue(polku) + "listKuusta(1) = loka\r\n");

    std::unique_ptr<Lomake> b;
    teeIkkuna(b);
    Kontrolli<QComboBox>(b.get(), "listKuusta", 1)->setCurrentIndex(2);
    se_LueKuukausivalinnat(polku, b.get());
    EXPECT_EQ(Kontrolli<QComboBox>(b.get(), "listKuusta", 0)->currentIndex(), 0);
    EXPECT_EQ(Kontrolli<QComboBox>(b.get(), "listKuusta", 1)->currentIndex(), 0);
    EXPECT_EQ(Kontrolli<QComboBox>(b.get(), "listKuuhun", 0)->currentIndex(), 4);
    EXPECT_EQ(Kontrolli<QComboBox>(b.get(), "listKuuhun", 1)->currentIndex(), 3);
}
