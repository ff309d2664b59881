/*
 * Gathers the settings of the period report and has it written as an HTML file. The constructor
 * builds the form, restores the previous values, drops paths that belong to another company and
 * fills the gaps with defaults and dates from the journals. cmdOk_Click checks the paths, stores
 * the form, copies the controls into one settings object and closes the dialog before asking for
 * the target file. The writing then runs under a small progress window that counts the work and
 * can stop it, and a finished report is opened at the end. Element 0 of the paired heading fields
 * is this period and element 1 the previous one.
 */
#include "documents/frmTilikausituloste.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "common/tukityokalut.h"
#include "common/pulmaikkuna.h"
#include "documents/frmOdotaHtml.h"
#include "documents/tilikausihtml.h"
#include "journal/istunto.h"
#include "journal/tilinavaus.h"
#include "output/ruutuajo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/formVuodenJakso.h"
#include "printouts/pvksarakkeet.h"
#include "statements/tptila.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QLineEdit* Tekstikentta(QWidget* isa, const QString& nimi)
{
    auto* k = new QLineEdit(isa);
    k->setObjectName(nimi);
    return k;
}
template <class T>
T* Nimetty(T* w, const QString& nimi)
{
    w->setObjectName(nimi);
    return w;
}
// Holds the form's values: read by the constructor and written by cmdOk_Click once its checks have
// passed.
QString Tila() { return gTyoKansio + QStringLiteral("tilihtml.oma"); }
// Holds one line, the path chosen for the latest report; only its folder is used, as the starting
// place of the next save dialog.
QString Viimeisin() { return gTyoKansio + QStringLiteral("htmltilikhak.oma"); }
}  // namespace

frmTilikausituloste::frmTilikausituloste(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTilikausituloste"));
    setWindowTitle(QStringLiteral("Tilikausituloste html-tiedostoksi"));
    // Paths, headings, title and links on the left, the style sheet on the right.
    auto* asettelu = new QVBoxLayout(this);
    auto* sarakkeet = new QHBoxLayout;
    auto* vasen = new QVBoxLayout;
    auto* oikea = new QVBoxLayout;
    sarakkeet->addLayout(vasen);
    sarakkeet->addLayout(oikea);
    asettelu->addLayout(sarakkeet);
    auto* lomake = new QFormLayout;
    // The member pointers come in by reference because the lambda creates the widgets and stores
    // them there; the connections further down need them set.
    const auto selattava = [&](QLineEdit*& k, QPushButton*& b, const QString& nimi, const QString& nappi,
                               const QString& otsikko, const QString& teksti) {
        k = Tekstikentta(this, nimi);
        b = new QPushButton(teksti, this);
        b->setObjectName(nappi);
        auto* rivi = new QHBoxLayout;
        rivi->addWidget(k);
        rivi->addWidget(b);
        lomake->addRow(otsikko, rivi);
    };
    selattava(textTilirunko, cmdSelaaTilirunko, QStringLiteral("textTilirunko"), QStringLiteral("cmdSelaaTilirunko"),
              QStringLiteral("Tilinpäätösrunko"), QStringLiteral("&Selaa ..."));
    selattava(textViimeTilikausi, cmdSelaaEdV, QStringLiteral("textViimeTilikausi"), QStringLiteral("cmdSelaaEdV"),
              QStringLiteral("Edellinen tilikausi"), QStringLiteral("&Selaa..."));
    textSanaYhteensa = Tekstikentta(this, QStringLiteral("textSanaYhteensa"));
    lomake->addRow(QStringLiteral("Yhteensä-sana"), textSanaYhteensa);
    vasen->addLayout(lomake);
    auto* otsikot = new QGroupBox(QStringLiteral("Taseen ja tuloslaskelman otsikot"), this);
    auto* ruudukko = new QGridLayout(otsikot);
    ruudukko->addWidget(new QLabel(QStringLiteral("Tase"), otsikot), 0, 1);
    ruudukko->addWidget(new QLabel(QStringLiteral("Tuloslaskelma"), otsikot), 0, 2);
    // Both rows use the same object names, so the control index set below is what tells this
    // period's field from the previous one's.
    for (int i = 0; i < 2; ++i) {
        textTaseOtsikko[i] = Tekstikentta(otsikot, QStringLiteral("textTaseOtsikko"));
        textTslOtsikko[i] = Tekstikentta(otsikot, QStringLiteral("textTslOtsikko"));
        AsetaKontrollinIndeksi(textTaseOtsikko[i], i);
        AsetaKontrollinIndeksi(textTslOtsikko[i], i);
        ruudukko->addWidget(
            new QLabel(i == 0 ? QStringLiteral("tämä tilikausi") : QStringLiteral("edellinen tilikausi"), otsikot),
            i + 1, 0);
        ruudukko->addWidget(textTaseOtsikko[i], i + 1, 1);
        ruudukko->addWidget(textTslOtsikko[i], i + 1, 2);
    }
    chkPoimiOtsikoihinPvmt = Nimetty(new QCheckBox(QStringLiteral("Poimi otsikoihin päivämäärät päiväkirjoista"), otsikot),
                                     QStringLiteral("chkPoimiOtsikoihinPvmt"));
    chkPoimiOtsikoihinPvmt->setChecked(true);
    ruudukko->addWidget(chkPoimiOtsikoihinPvmt, 3, 0, 1, 3);
    vasen->addWidget(otsikot);
    // The three helpers that add to a frame go through kehys->layout(), so the frame must have
    // been given its layout first. Radio buttons with the same parent exclude each other even when
    // text fields stand between them, as in the font box.
    const auto optio = [&](QWidget* kehys, const char* nimi, const char* teksti) {
        auto* o = Nimetty(new QRadioButton(QString::fromUtf8(teksti), kehys), QString::fromLatin1(nimi));
        kehys->layout()->addWidget(o);
        return o;
    };
    const auto kentta = [&](QWidget* kehys, const char* nimi) {
        auto* k = Tekstikentta(kehys, QString::fromLatin1(nimi));
        kehys->layout()->addWidget(k);
        return k;
    };
    // The default text may have CRLF line ends, which are turned into the plain newlines the
    // editor works with. The replace is made on a copy, as `oletus` is const. Long style lines are
    // not wrapped, so the lines seen are the lines written.
    const auto monirivinen = [&](QWidget* kehys, const char* nimi, const QString& oletus) {
        auto* k = Nimetty(new QPlainTextEdit(kehys), QString::fromLatin1(nimi));
        k->setPlainText(QString(oletus).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        k->setLineWrapMode(QPlainTextEdit::NoWrap);
        kehys->layout()->addWidget(k);
        return k;
    };
    const auto nappi = [&](QWidget* kehys, const char* nimi, const char* teksti) {
        auto* b = Nimetty(new QPushButton(QString::fromUtf8(teksti), kehys), QString::fromLatin1(nimi));
        kehys->layout()->addWidget(b);
        return b;
    };
    chkHtmlTitle = Nimetty(new QCheckBox(QStringLiteral("html <TITLE>"), this), QStringLiteral("chkHtmlTitle"));
    chkHtmlTitle->setChecked(true);
    txtTitle = Tekstikentta(this, QStringLiteral("txtTitle"));
    // With the meanings in the hint below, December 2025 of a company called "Yritys Oy" would
    // read "12/25 Yritys Oy".
    txtTitle->setText(QStringLiteral("%2/%3 %1"));
    cmdNaytaEsimTitle =
        Nimetty(new QPushButton(QStringLiteral("päivitä esimerkki:"), this), QStringLiteral("cmdNaytaEsimTitle"));
    lblTitle = Nimetty(new QLabel(this), QStringLiteral("lblTitle"));
    // Without this QLabel guesses the format, and a title that looks like markup would be rendered
    // instead of shown as typed.
    lblTitle->setTextFormat(Qt::PlainText);
    auto* otsikkorivi = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkHtmlTitle, txtTitle, cmdNaytaEsimTitle, lblTitle})
        otsikkorivi->addWidget(w);
    vasen->addLayout(otsikkorivi);
    Label9 = Nimetty(new QLabel(this), QStringLiteral("Label9"));
    // The hint itself contains "<title>", which must be shown literally.
    Label9->setTextFormat(Qt::PlainText);
    Label9->setText(QStringList{QStringLiteral("Vinkki:"),
                                QStringLiteral("html <title> on sivun otsikko, joka näkyy selaimen otsikkorivillä ja "
                                               "tehtäväpalkin painikkeessa"),
                                QStringLiteral("Voit käyttää seuraavia muuttujia:"), QStringLiteral("%1 = yrityksen nimi"),
                                QStringLiteral("%2 = kk"), QStringLiteral("%3 = vv"), QStringLiteral("%4 = vvvv"),
                                QStringLiteral("%5 = tuloslaskelma 'tämä tilikausi' kohdan tieto")}
                        .join(QLatin1Char('\n')));
    vasen->addWidget(Label9);
    connect(cmdNaytaEsimTitle, &QPushButton::clicked, this, &frmTilikausituloste::PaivitaEsimerkkiTitle);
    // clicked is sent for the user's action but not for setChecked, so restoring the stored
    // settings does not start these slots. The constructor therefore calls what it needs itself at
    // the end.
    connect(chkHtmlTitle, &QCheckBox::clicked, this, &frmTilikausituloste::PaivitaEsimerkkiTitle);
    connect(chkPoimiOtsikoihinPvmt, &QCheckBox::clicked, this, &frmTilikausituloste::chkPoimiOtsikoihinPvmt_Click);
    auto* fontti = new QGroupBox(QStringLiteral("Fontti"), this);
    new QVBoxLayout(fontti);
    optFonttiOletus = optio(fontti, "optFonttiOletus", "oletus");
    optFonttiArial = optio(fontti, "optFonttiArial", "Arial");
    optFonttiOma = optio(fontti, "optFonttiOma", "oma määritys");
    txtFonttiOma = monirivinen(fontti, "txtFonttiOma", TilikausiHtmlOletusFontti(true));
    txtFonttiOma->setMaximumHeight(60);
    cmdAsetaOletusFontti = nappi(fontti, "cmdAsetaOletusFontti", "aseta oletusmääritys");
    optOmaCss = optio(fontti, "optOmaCss", "oma css");
    txtOmaCss = monirivinen(fontti, "txtOmaCss", TilikausiHtmlOletusCss(true));
    cmdAsetaOletusCSS = nappi(fontti, "cmdAsetaOletusCSS", "aseta oletus-css");
    // Starting value for a form without stored settings; the four style options share this box, so
    // just one of them is on.
    optFonttiOletus->setChecked(true);
    fontti->setMinimumWidth(400);
    oikea->addWidget(fontti);
    connect(cmdAsetaOletusFontti, &QPushButton::clicked, this, &frmTilikausituloste::cmdAsetaOletusFontti_Click);
    connect(cmdAsetaOletusCSS, &QPushButton::clicked, this, &frmTilikausituloste::cmdAsetaOletusCSS_Click);
    auto* tositteet = new QGroupBox(QStringLiteral("Tositteiden kuvat sijaitsevat"), this);
    new QVBoxLayout(tositteet);
    optTositteetSamassa = optio(tositteet, "optTositteetSamassa", "samassa kansiossa");
    optTositteetAlikansiossa = optio(tositteet, "optTositteetAlikansiossa", "saman kansion alikansiossa");
    txtTositteetAlikansiossa = kentta(tositteet, "txtTositteetAlikansiossa");
    txtTositteetAlikansiossa->setPlaceholderText(QStringLiteral("esim. tositteet"));
    optTositteetKiinteasti = optio(tositteet, "optTositteetKiinteasti", "kiinteänimisessä kansiossa");
    txtTositteetKiinteasti = kentta(tositteet, "txtTositteetKiinteasti");
    txtTositteetKiinteasti->setPlaceholderText(QStringLiteral("esim. c:\\kpito\\firma\\2007"));
    optTositteetVermanen = optio(tositteet, "optTositteetVermanen",
                                 "..\\..\\3.tositteet\\kk.tositteet-kansiossa tai laskut-kansiossa");
    optTositteetSamassa->setChecked(true);
    vasen->addWidget(tositteet);
    // `paalla` is the state used until a stored one is read, which happens at the end of the
    // constructor.
    const auto valinta = [&](const char* nimi, const char* teksti, bool paalla) {
        auto* c = Nimetty(new QCheckBox(QString::fromUtf8(teksti), this), QString::fromLatin1(nimi));
        c->setChecked(paalla);
        vasen->addWidget(c);
        return c;
    };
    chkEiTosnoLinkkiaPvk = valinta("chkEiTosnoLinkkiaPvk", "Päiväkirjaan älä tee linkkiä tositenumeroon tosno.pdf", false);
    chkTosnoLinkkiPvk = valinta("chkTosnoLinkkiPvk",
                                "Pääkirjan tositenumerosta linkki päiväkirjan tositteesen (ei tosno.pdf)", false);
    chkKKvaliPVK = valinta("chkKKvaliPVK", "Tulosta päiväkirjaan tyhjä rivi kuukausien väliin", true);
    chkKKSummatPVK = valinta("chkKKSummatPVK", "Tulosta päiväkirjaan kk-välisummat", true);
    chkKKSummatPk = valinta("chkKKSummatPk", "Tulosta pääkirjaan kk-välisummat", true);
    // Taller than a laptop screen with its style-sheet column: the contents
    // scroll, the buttons stay under them in view.
    VieritettavaSisalto(this);
    QHBoxLayout* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    cmdEnd = Nimetty(new QPushButton(QStringLiteral("End"), this), QStringLiteral("cmdEnd"));
    napit->addWidget(cmdEnd);
    NapitRungonAlle(this, napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmTilikausituloste::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTilikausituloste::cmdPeruuta_Click);
    connect(cmdSelaaTilirunko, &QPushButton::clicked, this, &frmTilikausituloste::cmdSelaaTilirunko_Click);
    connect(cmdSelaaEdV, &QPushButton::clicked, this, &frmTilikausituloste::cmdSelaaEdV_Click);
    connect(cmdEnd, &QPushButton::clicked, this, [] { LopetaOhjelma(); });
    // Load: the window's own texts are not translated.
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTilikausituloste"));
    // The button that ends the whole program is created in any case but shown only when the
    // developer mode is on.
    cmdEnd->setVisible(gKehittajaTila != 0);
    Suojaa(1176, QStringLiteral("frmTilikausituloste"), QStringLiteral("Form_Load"), [&] {
        // The order matters: stored values first, then the removal of foreign paths, and only then
        // the defaults, which fill just the fields that are empty by now.
        se_LueFormi(Tila(), this);
        // The frame and the previous period kept in the company's data name
        // files of this company or shared model files only; another is taken
        // as empty (tallennetutpolut.h).
        TyhjennaVieraatPolut(gYritysKansio, {{textTilirunko, TallennetunPolunKaytto::Luku},
                                             {textViimeTilikausi, TallennetunPolunKaytto::Luku}});
        if (textTilirunko->text().isEmpty()) textTilirunko->setText(OletusTilirunkoTava());
        if (textViimeTilikausi->text().isEmpty()) {
            // Falls back to the previous period named in another settings file. That value has not
            // been through the check above, so the same check is repeated for it.
            textViimeTilikausi->setText(fe_LueAsetus(gTyoKansio + QStringLiteral("etstilta.oma"), QString(),
                                                     QStringLiteral("textViimeTilikausi")));
            TyhjennaVieraatPolut(gYritysKansio, {{textViimeTilikausi, TallennetunPolunKaytto::Luku}});
        }
        // Comes after the paths are settled, since the previous period's dates are read from the
        // database named there. While the box is ticked, dates found in the journals replace the
        // stored headings; headings typed by hand are kept by unticking it.
        if (chkPoimiOtsikoihinPvmt->isChecked()) PoimiOtsikoihinPaivamaarat();
    });
    // The example uses this period's headings, so it is made after they have been restored or
    // picked.
    PaivitaEsimerkkiTitle();
}

// Fills the headings of both periods from their databases. A period whose database is not found or
// gives no dates keeps the headings it had.
void frmTilikausituloste::PoimiOtsikoihinPaivamaarat()
{
    const auto aseta = [&](int i, Tietokanta& db) {
        // The leading :: picks the free function that reads one database; without it the name
        // would mean this method, which takes no arguments.
        if (const auto o = ::PoimiOtsikoihinPaivamaarat(db)) {
            textTslOtsikko[i]->setText(o->tsl);
            textTaseOtsikko[i]->setText(o->tase);
        }
    };
    // The database of the open session is used when there is one; otherwise the period's file is
    // opened just for this.
    if (Kirjanpitoistunto* istunto = AvoinIstunto())
        aseta(0, istunto->db());
    else if (QFileInfo(gTilikausiTietokanta).isFile())
        aseta(0, *Tietokanta::Avaa(gTilikausiTietokanta, true));
    // An empty or missing previous period is passed over without a message here; cmdOk_Click is
    // where the user is told about it.
    const QString edellinen = textViimeTilikausi->text().trimmed();
    if (!edellinen.isEmpty() && QFileInfo(edellinen).isFile()) aseta(1, *Tietokanta::Avaa(edellinen, true));
}

void frmTilikausituloste::chkPoimiOtsikoihinPvmt_Click()
{
    // Unticking changes nothing: the headings stay as a starting point for the user's own text.
    if (!chkPoimiOtsikoihinPvmt->isChecked()) return;
    Suojaa(1176, QStringLiteral("frmTilikausituloste"), QStringLiteral("chkPoimiOtsikoihinPvmt_Click"),
           [&] { PoimiOtsikoihinPaivamaarat(); });
}

void frmTilikausituloste::cmdAsetaOletusFontti_Click()
{
    // Asked first because the default replaces whatever the user has written in the field, and the
    // replaced text is stored with the form on the next OK.
    if (MsgBox(QStringLiteral("Asetetaan oletusfonttimääritys"), vbYesNo + vbQuestion) == vbYes)
        txtFonttiOma->setPlainText(TilikausiHtmlOletusFontti(false));
}

void frmTilikausituloste::cmdAsetaOletusCSS_Click()
{
    // The line ends are converted as when the field was first filled.
    if (MsgBox(QStringLiteral("Asetetaanko oletus-css?"), vbYesNo + vbQuestion) == vbYes)
        txtOmaCss->setPlainText(QString(TilikausiHtmlOletusCss(false)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Shows the title the report would get with the present fields. It is refreshed by its button, by
// a click on the title box and once at the end of the constructor; typing in the title or the
// headings does not update it.
void frmTilikausituloste::PaivitaEsimerkkiTitle()
{
    lblTitle->setText(chkHtmlTitle->isChecked()
                          ? TilikausiHtmlOtsikko(txtTitle->text(), textTaseOtsikko[0]->text(), textTslOtsikko[0]->text())
                          : QStringLiteral("Tilikausituloste - ") + gYrityksenNimi);
}

void frmTilikausituloste::cmdSelaaTilirunko_Click()
{
    const QString p = fe_AvaaTiedosto(QStringLiteral("?") + textTilirunko->text(),
                                      KielelleRuu(QStringLiteral("Valitse tilinpäätösrunko")),
                                      KielelleRuu(QStringLiteral("Tilinpäätösrungot (*.wtr)|*.wtr||")),
                                      QStringLiteral("wtr"));
    // The field changes only when a file was chosen and the company's access check accepts it, so
    // cancelling or a refusal keeps the old path.
    if (!p.isEmpty() && SaakoAvataYrityksenTiedoston(p)) textTilirunko->setText(p.toLower());
}

void frmTilikausituloste::cmdSelaaEdV_Click()
{
    const QString p = fe_AvaaTiedosto(gYritysKansio, QStringLiteral("Valitse edellisen vuoden tietokanta"),
                                      QStringLiteral("Tilikausitietokannat (*.qop)|*.qop||"), QStringLiteral("qop"));
    // The same rule as for the frame: a cancelled or refused choice leaves the field alone.
    if (!p.isEmpty() && SaakoAvataYrityksenTiedoston(p)) textViimeTilikausi->setText(p.toLower());
}

// Each check that fails puts the focus on the field at fault and returns with the dialog still
// open and nothing stored. The frame is compulsory, the previous period is not.
void frmTilikausituloste::cmdOk_Click()
{
    if (!QFileInfo(textTilirunko->text()).isFile()) {
        MsgBox(KielelleRuu(QStringLiteral("Tilirunkoa ei löydy")));
        textTilirunko->setFocus();
        return;
    }
    const QString edellinen = textViimeTilikausi->text().trimmed();
    // Leaving the previous period out is allowed but confirmed: Yes returns to the field, No goes
    // on with an empty path.
    if (edellinen.isEmpty()) {
        if (MsgBox(KielelleRuu(QStringLiteral(
                       "Edellisen tilikauden tiedostoa ei ole määritetty. Haluatko määrittää ensin?")),
                   vbYesNo + vbQuestion) == vbYes) {
            textViimeTilikausi->setFocus();
            return;
        }
    } else if (!QFileInfo(edellinen).isFile()) {
        MsgBox(KielelleRuu(QStringLiteral("Edellisen tilikauden tiedostoa ei löydy")));
        textViimeTilikausi->setFocus();
        return;
    } else if (!SaakoAvataYrityksenTiedoston(edellinen)) {
        textViimeTilikausi->setFocus();
        return;
    }
    // Stored before the target file is asked, so the choices are remembered even if the user then
    // cancels the save dialog.
    se_TallennaFormi(Tila(), this);
    TilikausiHtmlAsetukset a;
    a.runko = textTilirunko->text();
    a.edellinenKausi = edellinen;
    for (int i = 0; i < 2; ++i) {
        a.tslOtsikot[i] = textTslOtsikko[i]->text();
        a.taseOtsikot[i] = textTaseOtsikko[i]->text();
    }
    a.yhteensaSana = textSanaYhteensa->text();
    a.taseEnsin = TaseEnsin();
    // With the box unticked `otsikko` keeps its initial value, and the title is left to the report
    // routine.
    if (chkHtmlTitle->isChecked())
        a.otsikko = TilikausiHtmlOtsikko(txtTitle->text(), textTaseOtsikko[0]->text(), textTslOtsikko[0]->text());
    using T = TilikausiHtmlAsetukset::Tyyli;
    // The first ticked option decides, and the default style is what remains when none of the
    // three tested is on.
    a.tyyli = optFonttiArial->isChecked() ? T::Arial
              : optFonttiOma->isChecked() ? T::OmaFontti
              : optOmaCss->isChecked()    ? T::OmaCss
                                          : T::Oletus;
    // Only the own CSS option takes the CSS field. The default and Arial styles carry the font
    // field's text too, so a filled omaTyyli does not by itself mean that an own style was chosen;
    // `tyyli` tells that.
    a.omaTyyli = optOmaCss->isChecked() ? txtOmaCss->toPlainText() : txtFonttiOma->toPlainText();
    using S = VuodenPkHtmlLinkit::Sijainti;
    a.linkit.sijainti = optTositteetAlikansiossa->isChecked() ? S::Alikansiossa
                        : optTositteetKiinteasti->isChecked() ? S::Kiintea
                        : optTositteetVermanen->isChecked()   ? S::Vermanen
                                                              : S::Samassa;
    // As with the style text, the folder is filled for every choice: the subfolder field for
    // Alikansiossa, the fixed folder field for the other three. It has to be read together with
    // `sijainti`.
    a.linkit.kansio = optTositteetAlikansiossa->isChecked() ? txtTositteetAlikansiossa->text()
                                                            : txtTositteetKiinteasti->text();
    a.linkit.tosnoLinkkiPvk = chkTosnoLinkkiPvk->isChecked();
    // This setting has no control in the dialog. It is read from the stored basic data, and only
    // the exact text "1" turns it on.
    a.linkit.myosTositelaji = LuePerustieto(QStringLiteral("tilikauden"), QStringLiteral("chkMyosTositelaji")) ==
                              QLatin1String("1");
    a.eiTosnoLinkkiaPvk = chkEiTosnoLinkkiaPvk->isChecked();
    a.kkValiPvk = chkKKvaliPVK->isChecked();
    a.kkSummatPvk = chkKKSummatPVK->isChecked();
    a.kuukausisaldotPk = chkKKSummatPk->isChecked();
    // The whole-period journal window, while still loaded, narrows the journal section.
    if (const auto* jakso = qobject_cast<const formVuodenJakso*>(LadattuIkkuna(QStringLiteral("formVuodenJakso")))) {
        const VuodenJakso j = jakso->Jakso();
        a.pvkEnsimmainen = j.ensimmainen;
        a.pvkViimeinen = j.viimeinen;
    }
    // The dialog closes here, before the save dialog opens. From this point the code uses `a` and
    // local values, not the controls, and cancelling the save dialog does not bring the form back.
    Hyvaksy();
    // The save dialog starts in the last report's folder, else the company folder.
    QString alku;
    // The folder is taken from the first line of the stored file: "c:/kpito/firma/raportti.htm"
    // gives "c:/kpito/firma". A missing file, an empty one or a blank first line leaves `alku`
    // empty, and the company folder is used.
    if (QFileInfo(Viimeisin()).isFile()) {
        const QStringList r = LueRivit(Viimeisin());
        if (!r.isEmpty() && !r.first().trimmed().isEmpty()) alku = QFileInfo(r.first().trimmed()).absolutePath();
    }
    if (alku.isEmpty()) alku = gYritysKansio;
    const QString polku = fe_TallennaNimella(alku, KielelleRuu(QStringLiteral("Tee tilikausituloste html-tiedostoksi")),
                                             KielelleRuu(QStringLiteral("Html-tiedostot (*.htm)|*.htm||")),
                                             QStringLiteral("htm"));
    // An empty path means the user cancelled. A target refused by the access check ends the task
    // in the same way, before anything is written.
    if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
    bool ok = false;
    {
        // The hourglass and the progress window live in this inner block, so both are gone before
        // the finished report is opened.
        Tiimalasi t;
        frmOdotaHtml odota;
        // Shown modeless so that the call returns and the work can begin; DoEvents lets the window
        // be painted before the first long step.
        odota.Show(vbModeless);
        DoEvents();
        // The path is recorded before the writing, so a stopped report still sets the folder for
        // the next time. It has a guard of its own, separate from the writing of the report.
        Suojaa(1183, QString(), QStringLiteral("TilikausitulosteHtml"),
               [&] { KirjoitaRivit(Viimeisin(), {polku}); });
        // The journal and the ledger are written by a worker; the window
        // counts its lines and stops it on the user's word.
        ok = TilikausitulosteHtmlTaustalla(
            Istunto(), PvkSarakkeetNyt(), a, polku, [&](TilikausiHtmlOsio) { return odota.Askel(); },
            [&](Ruutuajo& ajo) { odota.Odota(ajo); });
    }
    // A stopped or failed report is not opened. The local path is turned into a file URL, which is
    // the form se_AvaaUrl is given.
    if (ok) se_AvaaUrl(QUrl::fromLocalFile(polku).toString());
}

// Leaves the stored form values as they were, since only an accepted OK writes them.
void frmTilikausituloste::cmdPeruuta_Click() { Peru(); }
