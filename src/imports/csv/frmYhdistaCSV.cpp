/*
 * Lets the user map the columns of a csv file to the fields of a merge and hands the choice back
 * in a CsvYhdistysLomake. The installed callback builds the window from that description, shows it
 * modally and has Tulos copy the answer into the same object. Testaa previews the mapping on the
 * file's first lines; Aloita checks that the file exists and accepts. The tag ties these steps
 * together, "aja" for a start and "exit" otherwise, so it must be set before the window closes.
 * The label and box vectors share one index, the field's position in kuvaus.kentat.
 */
#include "imports/csv/frmYhdistaCSV.h"

#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Aloita writes this settings file and Command1 reads it back. The constructor does not load it,
// so the mapping given by the caller stands until the user asks for the previous one.
QString AsetusPolku() { return gTyoKansio + QStringLiteral("csvmuu.oma"); }

// The second sample line shows the csv quoting rule: a quote inside a quoted value is doubled, so
// "Yritys ""Oy""" stands for Yritys "Oy".
QString Vinkki()
{
    const QString rl = QStringLiteral("\r\n");
    return QStringLiteral("TIETOJEN SIIRTÄMINEN MUISTA OHJELMISTA:") + rl + rl +
           QStringLiteral("Muiden ohjelmien tuottamien tiedostojen lukeminen kortiston jatkeeksi onnistuu ") +
           QStringLiteral("tallentamalla muusta ohjelmasta csv-luetteloerotintiedosto, ") +
           QStringLiteral("jossa jokainen tietue on omalla rivillään ja tiedot on erotettu toisistaan ") +
           QStringLiteral("puolipisteellä (;) sekä tarvittaessa lainausmerkkien () sisällä. ") + rl +
           QStringLiteral("Tiedosto on esim muotoa: ") + rl +
           QStringLiteral("Yritys Oy;Katu 1;00100 Helsinki") + rl + rl +
           QStringLiteral("\"Yritys \"\"Oy\"\"\";Katu 1;00100 Helsinki") + rl + rl +
           QStringLiteral("Jos saat tuotavan aineiston Excelin 97 versioon, tallenna ") +
           QStringLiteral("se csv luetteloerotintiedostoksi valinnalla TIEDOSTO|TALLENNA NIMELLÄ ") +
           QStringLiteral("ja valitse vasemmalta alhaalta TALLENNUSMUOTO: CSV (luetteloerotin)") + rl + rl +
           QStringLiteral("Monissa osoitekortistoissa postinumero ja postitoimipaikka on ") +
           QStringLiteral("eri kentissä. Kenttien yhdistäminen PAIKKA kenttään onnistuu tässä ikkunassa ") +
           QStringLiteral("määrittämällä molemmat kentät tuotaviksi: ") + rl +
           QStringLiteral("Tuo kenttä:[kentän numero, jossa on postinumero] ja kenttä: [kentän numero, jossa on postitoimipaikka] ");
}

int Sarake(const QLineEdit* e)
{
    const double v = fe_yleisval(e->text());
    return v >= 1 && v < 1e6 ? int(v) : 0;
}

}  // namespace

// Builds one mapping row per field of the description. A liita or liita2 list shorter than kentat
// is accepted, because value(i) gives an empty text for the rows beyond its end.
frmYhdistaCSV::frmYhdistaCSV(const CsvYhdistysLomake& kuvaus, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmYhdistaCSV"));
    setWindowTitle(QStringLiteral("Yhdistä siirtotiedosto (csv siirtotiedosto: Yritys Oy;Katu 1;00100 Helsinki;09-123456)"));
    se_DebugOtsikko(this);
    auto* l = new QVBoxLayout(this);

    auto* tiedosto = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("&Yhdistettävä tiedosto:"), this);
    txtTiedosto = new QLineEdit(this);
    txtTiedosto->setObjectName(QStringLiteral("txtTiedosto"));
    lbl->setBuddy(txtTiedosto);
    cmdValitse = new QPushButton(QStringLiteral("&valitse"), this);
    cmdValitse->setObjectName(QStringLiteral("cmdValitse"));
    tiedosto->addWidget(lbl);
    tiedosto->addWidget(txtTiedosto, 1);
    tiedosto->addWidget(cmdValitse);
    l->addLayout(tiedosto);

    auto* valinnat = new QHBoxLayout;
    cboErotin = new QComboBox(this);
    cboErotin->setObjectName(QStringLiteral("cboErotin"));
    // The item text itself is the separator value: Erotin() passes it unchanged to fe_CsvKentta
    // and to the caller, so rewording an item changes what they receive. Index 1, the semicolon,
    // is the starting choice.
    cboErotin->addItems({QStringLiteral("sarkain {tab}"), QStringLiteral(";"), QStringLiteral(",")});
    cboErotin->setCurrentIndex(1);
    cboSkandit = new QComboBox(this);
    cboSkandit->setObjectName(QStringLiteral("cboSkandit"));
    cboSkandit->addItem(QStringLiteral("ei muunneta"));
    auto* lblE = new QLabel(QStringLiteral("&Erotinmerkki"), this);
    lblE->setBuddy(cboErotin);
    auto* lblS = new QLabel(QStringLiteral("ääkkös&muunnos"), this);
    lblS->setBuddy(cboSkandit);
    lblFields = new QLabel(QString::number(kuvaus.kentat.size()), this);
    lblFields->setObjectName(QStringLiteral("lblFields"));
    valinnat->addWidget(lblE);
    valinnat->addWidget(cboErotin);
    valinnat->addWidget(lblS);
    valinnat->addWidget(cboSkandit);
    valinnat->addStretch();
    valinnat->addWidget(lblFields);
    l->addLayout(valinnat);

    auto* keski = new QHBoxLayout;
    auto* kuvausRuudukko = new QGridLayout;
    const int sarakkeita = 6;
    for (int i = 0; i < kuvaus.kentat.size(); ++i) {
        // Fields run down in blocks of 23, each block six grid columns wide, with grid row 0 left
        // for the headings. Field 25, for example, lands on row 25 % 23 + 1 = 3 and starts at
        // column 25 / 23 * 6 = 6.
        const int rivi = i % 23 + 1, sarake = i / 23 * sarakkeita;
        // Widgets of the same kind share one object name and are told apart by the control index,
        // which is the field's position. Returning w with its own type lets the result go straight
        // into the typed vectors.
        const auto osa = [&](auto* w, const char* nimi) {
            w->setObjectName(QString::fromLatin1(nimi));
            AsetaKontrollinIndeksi(w, i);
            return w;
        };
        lblKentta.push_back(osa(new QLabel(kuvaus.kentat[i], this), "lblKentta"));
        txtLiita.push_back(osa(new QLineEdit(kuvaus.liita.value(i), this), "txtLiita"));
        auto* plus = osa(new QLabel(QStringLiteral("+"), this), "lblPlus");
        txtLiita2.push_back(osa(new QLineEdit(kuvaus.liita2.value(i), this), "txtLiita2"));
        lblMalli.push_back(osa(new QLabel(this), "lblMalli"));
        lblMalli2.push_back(osa(new QLabel(this), "lblMalli2"));
        txtLiita.back()->setMaximumWidth(40);
        txtLiita2.back()->setMaximumWidth(40);
        kuvausRuudukko->addWidget(lblKentta.back(), rivi, sarake);
        kuvausRuudukko->addWidget(txtLiita.back(), rivi, sarake + 1);
        kuvausRuudukko->addWidget(plus, rivi, sarake + 2);
        kuvausRuudukko->addWidget(txtLiita2.back(), rivi, sarake + 3);
        kuvausRuudukko->addWidget(lblMalli.back(), rivi, sarake + 4);
        kuvausRuudukko->addWidget(lblMalli2.back(), rivi, sarake + 5);
        // The first field of a block also adds that block's headings, so a further block gets its
        // own pair.
        if (i % 23 == 0) {
            kuvausRuudukko->addWidget(new QLabel(QStringLiteral("Tuo kenttä"), this), 0, sarake + 1);
            kuvausRuudukko->addWidget(new QLabel(QStringLiteral("ja kenttä"), this), 0, sarake + 3);
        }
    }
    keski->addLayout(kuvausRuudukko);
    auto* oikea = new QVBoxLayout;
    txtSisalto = new QPlainTextEdit(QStringLiteral("(valitse tuotava tiedosto)"), this);
    txtSisalto->setObjectName(QStringLiteral("txtSisalto"));
    txtSisalto->setReadOnly(true);
    txtSisalto->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblEsim = new QLabel(this);
    lblEsim->setObjectName(QStringLiteral("lblEsim"));
    oikea->addWidget(txtSisalto, 1);
    oikea->addWidget(lblEsim);
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    auto* vl = new QVBoxLayout(SSPanel1);
    lblVinkki = new QLabel(Vinkki(), SSPanel1);
    lblVinkki->setObjectName(QStringLiteral("lblVinkki"));
    lblVinkki->setWordWrap(true);
    vl->addWidget(lblVinkki);
    SSPanel1->hide();
    oikea->addWidget(SSPanel1);
    keski->addLayout(oikea, 1);
    l->addLayout(keski, 1);

    auto* napit = new QHBoxLayout;
    // Takes the member pointer by reference and fills it, so these calls must come before the
    // connects below, which use the buttons.
    const auto nappi = [&](QPushButton*& b, const char* nimi, const char* teksti) {
        b = new QPushButton(QString::fromUtf8(teksti), this);
        b->setObjectName(QString::fromLatin1(nimi));
        napit->addWidget(b);
    };
    nappi(cmdTestaa, "cmdTestaa", "&Testaa");
    nappi(cmdAloita, "cmdAloita", "&Aloita");
    nappi(cmdPeruuta, "cmdPeruuta", "&Peruuta");
    nappi(Command1, "Command1", "Viimekertaiset numerot");
    nappi(cmdNaytaVinkki, "cmdNaytaVinkki", "Näytä &vinkki");
    l->addLayout(napit);

    connect(cmdValitse, &QPushButton::clicked, this, [this] {
        se_ValitseTiedosto(txtTiedosto, gTyoKansio, QStringLiteral("Luetaan siirtotiedosto (csv erotintiedosto)"),
                           QStringLiteral("csv erotintiedosto (*.csv)|*.csv||"), QStringLiteral("csv"));
        // Looks at the path now in the box, not at how the dialog ended, and previews at once when
        // it names a file.
        if (QFileInfo(txtTiedosto->text()).isFile()) Testaa();
    });
    connect(cmdTestaa, &QPushButton::clicked, this, [this] { Testaa(); });
    connect(cmdAloita, &QPushButton::clicked, this, [this] { Aloita(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        tag = QStringLiteral("exit");
        Peru();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        se_LueFormi(AsetusPolku(), this);
        // Has to follow se_LueFormi, because it deals with the path that the loaded settings may
        // have put in txtTiedosto.
        TyhjennaVieraatPolut(gYritysKansio, {{txtTiedosto, TallennetunPolunKaytto::Luku}});
    });
    connect(cmdNaytaVinkki, &QPushButton::clicked, this, [this] {
        SSPanel1->setVisible(!SSPanel1->isVisible());
        cmdNaytaVinkki->setText(SSPanel1->isVisible() ? QStringLiteral("Piilota &vinkki") : QStringLiteral("Näytä &vinkki"));
    });
}

QString frmYhdistaCSV::Erotin() const { return cboErotin->currentText(); }

void frmYhdistaCSV::Testaa()
{
    // The hint panel and its button text change together; hiding one without resetting the other
    // would leave the button offering the wrong action.
    SSPanel1->hide();
    cmdNaytaVinkki->setText(QStringLiteral("Näytä &vinkki"));
    const QString polku = txtTiedosto->text();
    // Leaves without a message, and the earlier preview stays on view.
    if (polku.isEmpty() || !QFileInfo(polku).isFile() || !SaakoAvataYrityksenTiedoston(polku)) return;
    const QStringList rivit = LueRivitTunnistaen(polku);
    QString sisalto;
    for (qsizetype i = 0; i < rivit.size() && i < 50; ++i) sisalto += rivit[i] + QStringLiteral("\r\n");
    txtSisalto->setPlainText(sisalto);
    // value() gives an empty text when the file has no such line, so an empty file needs no
    // separate branch.
    const QString eka = rivit.value(0), toka = rivit.value(1);
    QStringList esim;
    for (int n = 1; n <= 20; ++n) esim << QStringLiteral("%1:%2").arg(n).arg(fe_CsvKentta(eka, n, Erotin()));
    lblEsim->setText(esim.join(QLatin1Char('\n')));
    // Joins the two mapped columns with a space, as in the merge of postcode and town: with boxes
    // 3 and 4 the line "Yritys Oy;Katu 1;00100;Helsinki" shows "00100 Helsinki". A box without a
    // column adds nothing, but the space remains.
    const auto malli = [&](const QString& rivi, size_t i) {
        const int a = Sarake(txtLiita[i]), b = Sarake(txtLiita2[i]);
        return (a > 0 ? fe_CsvKentta(rivi, a, Erotin()) : QString()) + QLatin1Char(' ') +
               (b > 0 ? fe_CsvKentta(rivi, b, Erotin()) : QString());
    };
    for (size_t i = 0; i < txtLiita.size(); ++i) {
        lblMalli[i]->setText(malli(eka, i));
        lblMalli2[i]->setText(rivit.size() > 1 ? malli(toka, i) : QString());
    }
}

void frmYhdistaCSV::Aloita()
{
    // Saved before the file is checked, so the typed mapping is kept even when the start is
    // refused.
    se_TallennaFormi(AsetusPolku(), this);
    if (txtTiedosto->text().isEmpty() || !QFileInfo(txtTiedosto->text()).isFile()) {
        MsgBox(QStringLiteral("Valitse ensin tiedosto"));
        txtTiedosto->setFocus();
        return;
    }
    tag = QStringLiteral("aja");
    Hyvaksy();
}

// Fills in the answer even when the tag is "exit", so the caller has to look at the tag first. An
// empty tag means the window closed without either button setting it, and that counts as "exit".
// Column numbers go out as typed, not passed through Sarake.
void frmYhdistaCSV::Tulos(CsvYhdistysLomake& kuvaus) const
{
    kuvaus.tag = tag.isEmpty() ? QStringLiteral("exit") : tag;
    kuvaus.tiedosto = txtTiedosto->text();
    kuvaus.erotin = Erotin();
    // The lists arrive holding the mapping the window was opened with; without clearing, the new
    // values would be appended after the old.
    kuvaus.liita.clear();
    kuvaus.liita2.clear();
    for (size_t i = 0; i < txtLiita.size(); ++i) {
        kuvaus.liita << txtLiita[i]->text();
        kuvaus.liita2 << txtLiita2[i]->text();
    }
}

void AsennaCsvYhdistysIkkuna()
{
    AsetaCsvYhdistysIkkuna([](CsvYhdistysLomake& kuvaus) {
        auto* f = new frmYhdistaCSV(kuvaus);
        // Show must have returned before Tulos reads the boxes, and the window has no parent to
        // free it, hence the deleteLater last.
        f->Show(vbModal);
        f->Tulos(kuvaus);
        f->deleteLater();
    });
}
