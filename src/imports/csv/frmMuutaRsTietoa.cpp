/*
 * Changes one field of many journal rows by a method the user picks, after confirmation and an
 * optional backup. The constructor builds the controls and restores their saved values; muokkaa
 * checks the choices, gathers them into Parametrit and an optional Ehto, and hands them to
 * Muokkaa, which does the edit. The method number ties the parts together: it indexes the
 * captions, the option buttons and the table of parameter boxes, and it gives the grid cell from
 * which Kuvaus reads the boxes back. Hiding the window saves its values for the next time.
 */
#include "imports/csv/frmMuutaRsTietoa.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "imports/csv/muutarivit.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/rivittyvanappi.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace muutarivit;

namespace {

// The file name is joined on without a separator, so gTyoKansio has to end with one.
QString AsetusPolku() { return gTyoKansio + QStringLiteral("muutakor.oma"); }

// The index counts from 0 in the order of PvkKenttaNimet, which fills the field lists, and serves
// as the field's number in the edit. It is -1 when nothing is chosen.
int Valittu(const QComboBox* c) { return c->currentIndex(); }

// A note after a parameter box this short stays on one line.
constexpr int kLyhytSelite = 12;
// Characters of a field's name a parameter's field list shows at least.
constexpr int kKentanNimessa = 8;

}  // namespace

frmMuutaRsTietoa::frmMuutaRsTietoa(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMuutaRsTietoa"));
    setWindowTitle(QStringLiteral("Muuta tietoa"));
    se_DebugOtsikko(this);
    // Closing deletes the window, so the pointer kept in NaytaMuutaRsTietoa has to be one that
    // turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    const auto kentat = [&](const char* nimi) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nimi));
        c->addItems(PvkKenttaNimet());
        // Without this the list would start on its first field, and muokkaa could not tell a field
        // left unchosen from a chosen one.
        c->setCurrentIndex(-1);
        return c;
    };
    const auto teksti = [&](const char* nimi) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nimi));
        return e;
    };

    auto* ylos = new QHBoxLayout;
    cboMuutettava = kentat("cboMuutettava");
    ylos->addWidget(new QLabel(QStringLiteral("Muutetaan tietoa"), this));
    ylos->addWidget(cboMuutettava);
    ylos->addStretch();
    l->addLayout(ylos);

    auto* rivit = new QGroupBox(QStringLiteral("Mitä rivejä muokataan?"), this);
    auto* rl = new QHBoxLayout(rivit);
    optPsKaikki = new QRadioButton(QStringLiteral("Kaikkia"), rivit);
    optPsKaikki->setObjectName(QStringLiteral("optPsKaikki"));
    optPsEhto = new QRadioButton(QStringLiteral("Niitä, joilla"), rivit);
    optPsEhto->setObjectName(QStringLiteral("optPsEhto"));
    lstKentta = kentat("lstKentta");
    lstOperaattori = new QComboBox(this);
    lstOperaattori->setObjectName(QStringLiteral("lstOperaattori"));
    // muokkaa passes the operator on as this text, not as an index, so a changed wording here also
    // changes what the edit receives in Ehto.
    lstOperaattori->addItems({QStringLiteral("="), QStringLiteral("sisältää"), QStringLiteral(">"), QStringLiteral(">="),
                              QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>")});
    lstOperaattori->setCurrentIndex(1);
    txtEhto = teksti("txtEhto");
    for (QWidget* w : std::initializer_list<QWidget*>{optPsKaikki, optPsEhto, lstKentta, lstOperaattori, txtEhto})
        rl->addWidget(w);
    rl->addWidget(new QLabel(QStringLiteral("Esim. Paikka >= 20000"), rivit));
    l->addWidget(rivit);
    const auto ehtoKayttoon = [this] {
        const bool e = optPsEhto->isChecked();
        lstKentta->setEnabled(e);
        lstOperaattori->setEnabled(e);
        txtEhto->setEnabled(e);
    };
    // The toggled signal also comes when code changes the button, which clicked does not do, so
    // the condition boxes follow a choice set by setChecked as well as the user's click.
    connect(optPsKaikki, &QRadioButton::toggled, this, ehtoKayttoon);
    connect(optPsEhto, &QRadioButton::toggled, this, ehtoKayttoon);
    optPsKaikki->setChecked(true);
    ehtoKayttoon();

    auto* tavat = new QGroupBox(QStringLiteral(" Valitse muokkaustapa "), this);
    auto* g = new QGridLayout(tavat);
    txtNumerosta = teksti("txtNumerosta");
    txtNumerostaViitteeksi = teksti("txtNumerostaViitteeksi");
    cboKopioidaanKentasta = kentat("cboKopioidaanKentasta");
    txtVakioTeksti = teksti("txtVakioTeksti");
    txtAlustaPoisMerkkia = teksti("txtAlustaPoisMerkkia");
    txtAlussaSailytetaan = teksti("txtAlussaSailytetaan");
    txtLopustaPoisMerkkia = teksti("txtLopustaPoisMerkkia");
    txtMerkkiinPois = teksti("txtMerkkiinPois");
    txtMerkistaPois = teksti("txtMerkistaPois");
    txtKerroin = teksti("txtKerroin");
    cboKerrotaanTiedolla = kentat("cboKerrotaanTiedolla");
    cboYhdista1 = kentat("cboYhdista1");
    cboYhdista2 = kentat("cboYhdista2");
    txtAlkuunTeksti = teksti("txtAlkuunTeksti");
    txtLoppuunTeksti = teksti("txtLoppuunTeksti");
    txtKorvattava = teksti("txtKorvattava");
    txtKorvaava = teksti("txtKorvaava");
    txtEANnumerosta = teksti("txtEANnumerosta");
    cboLaske1 = kentat("cboLaske1");
    cboLaske2 = kentat("cboLaske2");
    cboLaskeY1 = kentat("cboLaskeY1");
    cboLaskeY2 = kentat("cboLaskeY2");
    // Each method's parameter boxes and the labels standing after them.
    struct Osa {
        QWidget* w;
        const char* selite;
    };
    // Entry i belongs to method i: methods 0 to 11 take no parameters, nor does 27, whose empty
    // entry keeps 28 to 30 in their places. The loop below reads osat[i] without a bounds check,
    // so a new method needs an entry here even when it has no boxes.
    const std::vector<std::vector<Osa>> osat = {
        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
        {{txtNumerosta, ""}},
        {{txtNumerostaViitteeksi, "ja lasketaan viitteen tarkiste"}},
        {{cboKopioidaanKentasta, ""}},
        {{txtVakioTeksti, "jokaiselle"}},
        {{txtAlustaPoisMerkkia, "merkkiä (säilytetään tiedon loppuosa)"}},
        {{txtAlussaSailytetaan, "merkkiä (poistetaan loppuosa)"}},
        {{txtLopustaPoisMerkkia, "merkkiä (säilytetään alkuosa)"}},
        {{txtMerkkiinPois, "asti (poistetaan myös erotimerkki)"}},
        {{txtMerkistaPois, "kohdalta (säilytetään alkuosa, poistetaan erotinmerkistä alkaen loppuosa)"}},
        {{txtKerroin, ""}},
        {{cboKerrotaanTiedolla, ""}},
        {{cboYhdista1, "ja kenttä"}, {cboYhdista2, "(välilyönti väliin)"}},
        {{txtAlkuunTeksti, ""}},
        {{txtLoppuunTeksti, ""}},
        {{txtKorvattava, "tekstillä"}, {txtKorvaava, ""}},
        {},
        {{txtEANnumerosta, "ja lasketaan EAN tarkiste numerolle (numerossa oltava 12 tai 7 numeroa)"}},
        {{cboLaske1, "kenttä"}, {cboLaske2, "(lukemalaskutus: loppulukema  -alkulukema)"}},
        {{cboLaskeY1, "ja kenttä"}, {cboLaskeY2, "(kahden kentän yhteenlasku)"}},
    };
    // Two columns of methods, each method with its parameter boxes beside
    // it. The long captions and the long notes after the boxes wrap onto
    // further lines, so the two columns fit the width of the screen.
    for (int i = 0; i < kTapoja; ++i) {
        // The option buttons have the same parent, which makes Qt treat them as one exclusive
        // group. Kuvaus also reaches the grid through this parent.
        auto* o = new RivittyvaValinta(tavat);
        o->setText(Tapaotsikot()[i]);
        // The buttons share one object name, and the index set next tells them apart.
        o->setObjectName(QStringLiteral("optMuokkaa"));
        AsetaKontrollinIndeksi(o, i);
        optMuokkaa[i] = o;
        // Sixteen methods go in each column pair, the button on the left and its boxes on the
        // right. Method 20 gets row 4 and column 2, so its boxes are in column 3. Kuvaus repeats
        // this calculation and has to change together with it.
        const int rivi = i % 16, sarake = i / 16 * 2;
        // A method without parameters has the room of its parameters too.
        if (osat[i].empty()) {
            g->addWidget(o, rivi, sarake, 1, 2);
            continue;
        }
        g->addWidget(o, rivi, sarake);
        auto* h = new QHBoxLayout;
        for (const Osa& osa : osat[i]) {
            // A field list is as wide as a field's name needs, no wider than
            // the room the row has.
            if (auto* c = qobject_cast<QComboBox*>(osa.w)) {
                c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                c->setMinimumContentsLength(kKentanNimessa);
            }
            h->addWidget(osa.w);
            if (*osa.selite) {
                auto* selite = new QLabel(QString::fromUtf8(osa.selite), tavat);
                // A note longer than 12 characters may wrap and takes the spare width of its row.
                // "ja kenttä" has 9 characters and stays on one line, while "merkkiä (poistetaan
                // loppuosa)" wraps.
                selite->setWordWrap(selite->text().size() > kLyhytSelite);
                h->addWidget(selite, selite->wordWrap() ? 1 : 0);
            }
            // Typing or choosing in a box of methods 12 to 26 selects the method.
            if (i >= 12 && i <= 26) {
                // The textEdited signal comes from the user's typing only, not from setText, so
                // the counters that muokkaa writes back do not switch the chosen method. The
                // activated signal of the lists below is likewise limited to the user's own
                // choice.
                if (auto* e = qobject_cast<QLineEdit*>(osa.w))
                    connect(e, &QLineEdit::textEdited, o, [o] { o->setChecked(true); });
                if (auto* c = qobject_cast<QComboBox*>(osa.w))
                    connect(c, &QComboBox::activated, o, [o] { o->setChecked(true); });
            }
        }
        h->addStretch();
        g->addLayout(h, rivi, sarake + 1);
    }
    l->addWidget(tavat);

    auto* ala = new QHBoxLayout;
    chkTeevarmuuskopio = new QCheckBox(QStringLiteral("Tee automaattinen varmuuskopio juuri ennen muuttamista"), this);
    chkTeevarmuuskopio->setObjectName(QStringLiteral("chkTeevarmuuskopio"));
    cmdTeeVarmuuskopioNyt = new QPushButton(QStringLiteral("Varmuuskopioi tuotekortisto nyt"), this);
    cmdTeeVarmuuskopioNyt->setObjectName(QStringLiteral("cmdTeeVarmuuskopioNyt"));
    cmdAloita = new QPushButton(QStringLiteral("&Aloita"), this);
    cmdAloita->setObjectName(QStringLiteral("cmdAloita"));
    cmdTestaa = new QPushButton(QStringLiteral("&Testaa"), this);
    cmdTestaa->setObjectName(QStringLiteral("cmdTestaa"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Sulje"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    for (QWidget* w : std::initializer_list<QWidget*>{chkTeevarmuuskopio, cmdTeeVarmuuskopioNyt, cmdAloita, cmdTestaa, cmdPeruuta})
        ala->addWidget(w);
    l->addLayout(ala);

    connect(cmdAloita, &QPushButton::clicked, this, [this] { muokkaa(0); });
    connect(cmdTestaa, &QPushButton::clicked, this, [this] { muokkaa(2); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdTeeVarmuuskopioNyt, &QPushButton::clicked, this, [this] { varmuuskopioi(true); });

    // The rows of the methods make the window wider than a laptop screen.
    VieritettavaSisalto(this);
    // The saved values are read last, when the controls exist and have their defaults. Without a
    // working folder the window opens with the defaults.
    if (!gTyoKansio.isEmpty()) se_LueFormi(AsetusPolku(), this);
}

frmMuutaRsTietoa::~frmMuutaRsTietoa() = default;

void frmMuutaRsTietoa::closeEvent(QCloseEvent* e)
{
    Lomake::closeEvent(e);
}

void frmMuutaRsTietoa::hideEvent(QHideEvent* e)
{
    // Closing hides the window too, so the values are saved whether the user leaves by the button
    // or a finished run closes the window.
    if (!gTyoKansio.isEmpty()) se_TallennaFormi(AsetusPolku(), this);
    Lomake::hideEvent(e);
}

// Returns true only when the copy was made; muokkaa relies on this to stop before it touches any
// row. The parameter kysy decides only whether a success is reported, and a failed copy is shown
// in either case. Without an open session the result is false with no message.
bool frmMuutaRsTietoa::varmuuskopioi(bool kysy)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto) return false;
    try {
        const QString kopio = VarmuuskopioiKausi(*istunto, QDateTime::currentDateTime());
        if (kysy) MsgBox(QStringLiteral("Tilikauden tietokanta kopioitiin tiedostoon\n") + kopio, vbInformation);
        return true;
    } catch (...) {
        const Virhe v = VirheKiinniOtetusta(std::current_exception());
        MsgBox(QStringLiteral("Varmuuskopiota ei voitu tehdä:\n") + v.viesti, vbExclamation);
        return false;
    }
}

// Builds the text of the confirmation from the window itself, so the user sees the method with the
// values as they stand in its boxes. For method 26 it finds row 10, column 3 and gives the
// caption, the text to replace, "tekstillä" and the new text.
QString frmMuutaRsTietoa::Kuvaus(int tapa) const
{
    QString k = optMuokkaa[tapa]->text();
    // The values of the method's boxes and the labels after them, in window order.
    if (tapa >= 12) {
        QLayoutItem* item = static_cast<QGridLayout*>(optMuokkaa[tapa]->parentWidget()->layout())
                                      ->itemAtPosition(tapa % 16, tapa / 16 * 2 + 1);
        // A method without parameters spans both columns, so the item found here is its button and
        // not a layout. The pointer is then null and the caption stands alone, as for method 27.
        if (QLayout* h = item ? item->layout() : nullptr) {
            for (int i = 0; i < h->count(); ++i) {
                // The stretch at the end of the row has no widget; the casts below give null for
                // it and it adds nothing.
                QWidget* w = h->itemAt(i)->widget();
                if (auto* e = qobject_cast<QLineEdit*>(w)) k += QLatin1Char(' ') + e->text();
                else if (auto* c = qobject_cast<QComboBox*>(w)) k += QLatin1Char(' ') + c->currentText();
                else if (auto* lb = qobject_cast<QLabel*>(w)) k += QLatin1Char(' ') + lb->text();
            }
        }
    }
    // Runs of spaces shrink to one in this text only. The edit takes its values straight from the
    // boxes, where spaces typed by the user remain.
    return k.simplified();
}

void frmMuutaRsTietoa::muokkaa(int ajo)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    // The window is not modal, so the journal may have been closed since it was opened.
    if (!istunto || !istunto->PvkAuki()) return;
    if (cboMuutettava->currentIndex() < 0) {
        MsgBox(QStringLiteral("Valitse ensin muutettava kenttä !"), vbExclamation, QStringLiteral("MUUTETTAVA KENTTÄ PUUTTUU"));
        cboMuutettava->setFocus();
        return;
    }
    if (optPsEhto->isChecked() && lstKentta->currentIndex() < 0) {
        MsgBox(QStringLiteral("Valitse ensin kenttä, jonka mukaan rajataan !"), vbExclamation,
               QStringLiteral("RAJAUSKENTTÄ VALITSEMATTA"));
        lstKentta->setFocus();
        return;
    }
    // The constructor checks no method, so tapa can still be -1 after the loop.
    int tapa = -1;
    for (int i = 0; i < kTapoja && tapa < 0; ++i)
        if (optMuokkaa[i]->isChecked()) tapa = i;
    if (tapa < 0) {
        MsgBox(QStringLiteral("Valitse ensin muokkaustapa"));
        return;
    }
    const QString kuvaus = Kuvaus(tapa);
    if (MsgBox(QStringLiteral("Muokataan tietoa ") + cboMuutettava->currentText() + QStringLiteral(" seuraavasti:\n") + kuvaus,
               vbYesNo | vbQuestion, QStringLiteral("MUUTETAAN TIETOA")) != vbYes)
        return;
    // Only the value 2 makes a test run. A test run asks one confirmation, while a real run asks a
    // second one because it cannot be undone.
    const bool testi = ajo == 2;
    if (!testi && MsgBox(QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO"), vbYesNo | vbQuestion,
                         QStringLiteral("MUOKATAAN TIETOA")) != vbYes)
        return;
    // A ticked backup is made before a test run too. When it fails, varmuuskopioi has already told
    // the reason and the run ends here with nothing changed.
    if (chkTeevarmuuskopio->isChecked() && !varmuuskopioi(false)) return;

    // The boxes of all the methods are copied, not just those of the chosen one. Texts go as typed
    // with no check for numbers here, and a list left unchosen goes as -1.
    Parametrit p;
    p.numerosta = txtNumerosta->text();
    p.numerostaViitteeksi = txtNumerostaViitteeksi->text();
    p.kopioKentta = Valittu(cboKopioidaanKentasta);
    p.vakioTeksti = txtVakioTeksti->text();
    p.alustaPois = txtAlustaPoisMerkkia->text();
    p.alussaSailytetaan = txtAlussaSailytetaan->text();
    p.lopustaPois = txtLopustaPoisMerkkia->text();
    p.merkkiinPois = txtMerkkiinPois->text();
    p.merkistaPois = txtMerkistaPois->text();
    p.kerroin = txtKerroin->text();
    p.kerrotaanKentta = Valittu(cboKerrotaanTiedolla);
    p.yhdista1 = Valittu(cboYhdista1);
    p.yhdista2 = Valittu(cboYhdista2);
    p.alkuunTeksti = txtAlkuunTeksti->text();
    p.loppuunTeksti = txtLoppuunTeksti->text();
    p.korvattava = txtKorvattava->text();
    p.korvaava = txtKorvaava->text();
    p.eanNumerosta = txtEANnumerosta->text();
    p.laske1 = Valittu(cboLaske1);
    p.laske2 = Valittu(cboLaske2);
    p.laskeY1 = Valittu(cboLaskeY1);
    p.laskeY2 = Valittu(cboLaskeY2);
    // Left empty, the condition is absent and the edit concerns all rows. When it is set, its
    // field index is at least 0, as checked at the start.
    std::optional<Ehto> ehto;
    if (optPsEhto->isChecked()) ehto = Ehto{Valittu(lstKentta), lstOperaattori->currentText(), txtEhto->text()};

    try {
        if (testi) {
            // The function shows the old and the new value of one change and returns true for OK
            // and false for Cancel. The description of the method is the title of the box.
            Muokkaa(*istunto, cboMuutettava->currentIndex(), tapa, ehto, p, [&](const QString& vanha, const QString& uusi) {
                return MsgBox(QStringLiteral("'") + vanha + QStringLiteral("' -> '") + uusi + QStringLiteral("'"),
                              vbOKCancel, kuvaus) != vbCancel;
            });
        } else {
            // The wait cursor belongs to the real run alone, since the test run keeps waiting for
            // the user. On an exception it is destroyed before the catch block shows its message.
            Tiimalasi tiimalasi;
            Muokkaa(*istunto, cboMuutettava->currentIndex(), tapa, ehto, p);
        }
    } catch (...) {
        const std::exception_ptr e = std::current_exception();
        // The message is shown here only when se_KirjaaPoikkeus returns false. The early return
        // keeps the window open with its choices, and the counter boxes keep the numbers they had
        // before the run.
        if (!se_KirjaaPoikkeus(e, 701, QStringLiteral("frmMuutaRsTietoa"), QStringLiteral("muokkaa")))
            MsgBox(VirheKiinniOtetusta(e).viesti, vbExclamation);
        return;
    }
    // The counters show the next free number, after a test run too.
    txtNumerosta->setText(p.numerosta);
    txtNumerostaViitteeksi->setText(p.numerostaViitteeksi);
    txtEANnumerosta->setText(p.eanNumerosta);
    if (!testi) {
        istunto->AsetaNykyinenRivi(-1);
        // Closing comes after the counters are written to their boxes, so the save in hideEvent
        // stores the new numbers. A test run leaves the window open for the real one.
        close();
    }
}

void NaytaMuutaRsTietoa()
{
    // The pointer turns null when the closed window is deleted, and the next call builds a new
    // one. While the window is still open, the call only brings it to the front, so there is one
    // at a time.
    static QPointer<frmMuutaRsTietoa> ikkuna;
    if (!ikkuna) ikkuna = new frmMuutaRsTietoa;
    ikkuna->Show(vbModeless);
    ikkuna->raise();
}
