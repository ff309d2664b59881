/*
 * Builds the window where a user lays out a form of their own around the fields of a query result,
 * and hands the layout and its settings to the printing. The constructor makes the controls and
 * connects them, then fills them from the form's file as its last step. The controls themselves
 * hold the state: printing collects the settings from them at the click, and saving writes the
 * same controls back to the file. A flag keeps the lock box from acting while the file is being
 * read, and the lock is applied once afterwards.
 */
#include "queries/sql/frmOmalomake.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tasalevea.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Makes the mark that stands for a field in the layout. A blank would end the name, so each
// becomes an asterisk: "ostanut mk" gives "@ostanut*mk".
QString Paikkamerkki(const QString& kentta)
{
    QString t = kentta;
    return QLatin1Char('@') + t.replace(QLatin1Char(' '), QLatin1Char('*'));
}

// The group must already have its layout, which Ryhma gives it. Buttons under the same group box
// exclude one another, so the parent decides which options belong together.
QRadioButton* Valinta(QGroupBox* ryhma, const char* nimi, const char* teksti)
{
    auto* o = LuoKontrolli<QRadioButton>(ryhma, QString::fromLatin1(nimi));
    o->setText(QString::fromUtf8(teksti));
    ryhma->layout()->addWidget(o);
    return o;
}

QGroupBox* Ryhma(QWidget* ikkuna, const char* nimi, const char* otsikko)
{
    auto* g = LuoKontrolli<QGroupBox>(ikkuna, QString::fromLatin1(nimi));
    g->setTitle(QString::fromUtf8(otsikko));
    // The layout attaches itself to the group box, which then owns it; Valinta fetches it from
    // there.
    new QVBoxLayout(g);
    return g;
}

} // namespace

frmOmalomake::frmOmalomake(const KyselynTulos& tulos, int rivi, const QString& tunnus, QWidget* parent)
    : Lomake(parent), tulos_(tulos), rivi_(rivi)
{
    setObjectName(QStringLiteral("frmOmalomake"));
    setWindowTitle(QStringLiteral("Omalomaketulostin"));
    auto* a = new QVBoxLayout(this);
    lblTiedosto = LuoKontrolli<QLabel>(this, QStringLiteral("lblTiedosto"));
    // The label is also where the form's identifier is kept: Tiedosto reads it back from here for
    // both reading and saving.
    lblTiedosto->setText(tunnus);
    auto* yla = new QGridLayout;
    yla->addWidget(new QLabel(QStringLiteral("Otsikko valikoissa"), this), 0, 0);
    txtOtsikko = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtOtsikko"));
    yla->addWidget(txtOtsikko, 0, 1);
    yla->addWidget(lblTiedosto, 0, 2);
    a->addLayout(yla);
    auto* keski = new QHBoxLayout;
    txtLomsov = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtLomsov"));
    // A long line of the layout stays one line on the screen instead of being folded at the
    // window's edge.
    txtLomsov->setLineWrapMode(QPlainTextEdit::NoWrap);
    keski->addWidget(txtLomsov, 3);
    auto* kentat = new QVBoxLayout;
    cmdLisaaKaikki = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdLisaaKaikki"));
    cmdLisaaKaikki->setText(QStringLiteral("<< &Kaikki"));
    cmdLisaaYksi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdLisaaYksi"));
    cmdLisaaYksi->setText(QStringLiteral("< &Lisää"));
    kentat->addWidget(cmdLisaaKaikki);
    kentat->addWidget(cmdLisaaYksi);
    keski->addLayout(kentat);
    lstKentat = LuoKontrolli<QListWidget>(this, QStringLiteral("lstKentat"));
    keski->addWidget(lstKentat, 1);
    a->addLayout(keski, 1);
    auto* ohje = new QLabel(QStringLiteral("Voit antaa muotoiluohjeen (format expression) myös aaltosuluissa muuttujan "
                                           "perässä, esim. @ostanut*mk{0.00} huom: korvaa välilyönti  * esim "
                                           "@ostanut*mk{###*##0.00}"),
                            this);
    ohje->setWordWrap(true);
    a->addWidget(ohje);
    auto* asetukset = new QHBoxLayout;
    auto* kentatRivi = new QGridLayout;
    kentatRivi->addWidget(new QLabel(QStringLiteral("fonttikoko"), this), 0, 0);
    txtFonttikoko = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtFonttikoko"));
    kentatRivi->addWidget(txtFonttikoko, 0, 1);
    kentatRivi->addWidget(new QLabel(QStringLiteral("Vasen marginaali cm"), this), 1, 0);
    txtVasMarg = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtVasMarg"));
    kentatRivi->addWidget(txtVasMarg, 1, 1);
    chkLukitse = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkLukitse"));
    chkLukitse->setText(QStringLiteral("Lukitse asetukset"));
    kentatRivi->addWidget(chkLukitse, 2, 0, 1, 2);
    asetukset->addLayout(kentatRivi);
    auto* pyoristys = Ryhma(this, "fraPyoristys", "Numeeristen kenttien pyöristys");
    opt2Desim = Valinta(pyoristys, "opt2Desim", "Oletuksena 2 desimaalin tarkkuuteen");
    optAlaPyorista = Valinta(pyoristys, "optAlaPyorista", "Älä pyöristä");
    asetukset->addWidget(pyoristys);
    auto* fonttiRyhma = Ryhma(this, "fraFontti", "Fontti");
    optTasavalinen = Valinta(fonttiRyhma, "optTasavalinen", "Tasavälinen (muuttuja tulostuu päälle)");
    optSuhteutettu = Valinta(fonttiRyhma, "optSuhteutettu", "Suhteutettu (muuttuja tulostuu väliin)");
    asetukset->addWidget(fonttiRyhma);
    a->addLayout(asetukset);
    auto* alarivi = new QHBoxLayout;
    auto* arkki = Ryhma(this, "fraArkki", "Arkille tulostuu");
    optYksiPerArkkiTauko = Valinta(arkki, "optYksiPerArkkiTauko",
                                   "Omana tulostustyönä yksi kortti / arkki (oma arkki jokaiselle), tauko välissä");
    OptTayteen = Valinta(arkki, "OptTayteen", "Arkki täyteen, yhden kortin tiedot voivat jakaantua kahdelle arkille");
    optMontaArkille = Valinta(arkki, "optMontaArkille", "Niin monta arkille, kuin kokonaisena mahtuu");
    optYksiPerArkki = Valinta(arkki, "optYksiPerArkki", "Yksi kortti / arkki (oma arkki jokaiselle)");
    alarivi->addWidget(arkki);
    auto* tulostin = Ryhma(this, "fraTulostin", "Tulostin ");
    optOletustulostin = Valinta(tulostin, "optOletustulostin", "Oletustulostin");
    // Has no text of its own, because the printer list right below it shows the choice.
    optTulostin = Valinta(tulostin, "optTulostin", "");
    cboTulostin = LuoKontrolli<QComboBox>(tulostin, QStringLiteral("cboTulostin"));
    tulostin->layout()->addWidget(cboTulostin);
    alarivi->addWidget(tulostin);
    a->addLayout(alarivi);
    auto* napit = new QHBoxLayout;
    // The position in this list is the number passed on to TulostaOmalomake, so changing the order
    // of the texts changes what the buttons do.
    const char* const tulosteet[] = {"&Tulosta", "Tulosta &yhdelle", "Tulosta lomake&sovitus", "T&estaa (2 sivua)"};
    for (int i = 0; i < 4; ++i) {
        cmdTulosta[size_t(i)] = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdTulosta"), i);
        cmdTulosta[size_t(i)]->setText(QString::fromUtf8(tulosteet[i]));
        napit->addWidget(cmdTulosta[size_t(i)]);
        connect(cmdTulosta[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdTulosta_Click(i); });
    }
    napit->addStretch();
    cmdTallenna = RivinNappi(this, napit, QStringLiteral("cmdTallenna"), QStringLiteral("T&allenna"));
    cmdPoistu = RivinNappi(this, napit, QStringLiteral("cmdPoistu"), QStringLiteral("&Poistu"));
    a->addLayout(napit);

    connect(cmdLisaaKaikki, &QPushButton::clicked, this, &frmOmalomake::cmdLisaaKaikki_Click);
    connect(cmdLisaaYksi, &QPushButton::clicked, this, &frmOmalomake::cmdLisaaYksi_Click);
    // Relies on the double-clicked field being the list's current one, which is the one the
    // handler adds.
    connect(lstKentat, &QListWidget::itemDoubleClicked, this, [this] { cmdLisaaYksi_Click(); });
    connect(cmdTallenna, &QPushButton::clicked, this, &frmOmalomake::me_tallennaformi);
    // Leaving saves first without asking, so changes are kept even when the save button was never
    // pressed.
    connect(cmdPoistu, &QPushButton::clicked, this, [this] {
        me_tallennaformi();
        Unload(this);
    });
    // This signal also comes when code changes the box, not just on a click; the handler and its
    // callers have to allow for that.
    connect(chkLukitse, &QCheckBox::toggled, this, [this] { chkLukitse_Click(); });
    // One button is enough to watch: choosing the other option of the group switches this one off,
    // which signals as well.
    connect(optTasavalinen, &QRadioButton::toggled, this, [this] { fontti(); });
    KielelleFormi(this);
    se_DebugOtsikko(this);
    resize(NaytolleMahtuva(this, {900, 760}));
    // Comes last, since it fills the controls made above and needs the file name from the label.
    valmistele();
}

// Fills the lists, sets the starting values and then reads the form's file over them, so the order
// matters: starting values set after the reading would wipe out what was saved.
void frmOmalomake::valmistele()
{
    valmistellaan_ = true;
    Suojaa(5001320, QStringLiteral("frmomalomake"), QStringLiteral("lblExecute_Change"), [&] {
        lstKentat->addItems(tulos_.sarakkeet);
        cboTulostin->addItems(Tulostimet());
        // A printer that is not in the list gives -1, which is raised to 0, the first one.
        cboTulostin->setCurrentIndex(std::max(0, cboTulostin->findText(Printer().DeviceName())));
        // A form without its file yet: the window's design values and the first option of each group.
        txtFonttikoko->setText(QStringLiteral("10"));
        txtVasMarg->setText(QStringLiteral("0"));
        for (QRadioButton* o : {opt2Desim, optTasavalinen, optYksiPerArkkiTauko, optOletustulostin}) o->setChecked(true);
        se_LueFormi(Tiedosto(), this);
        // The buttons signal only when their state changes, so the font is set once here for
        // whatever state the reading left.
        fontti();
    });
    // Cleared before the lock is looked at. The handler of the box has ignored the changes made so
    // far, so a form saved as locked is locked here, without a question.
    valmistellaan_ = false;
    if (chkLukitse->isChecked()) me_Lukitse(true);
}

QString frmOmalomake::Tiedosto() const { return OmalomakeTiedosto(lblTiedosto->text()); }

// Changes only how the layout looks in the editor; the printing gets the choice through Asetukset.
void frmOmalomake::fontti()
{
    QFont f = optTasavalinen->isChecked() ? TasaleveaFontti() : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    txtLomsov->setFont(f);
}

// Reads the controls as they are now, so a printout follows changes that have not been saved.
OmalomakeAsetukset frmOmalomake::Asetukset() const
{
    OmalomakeAsetukset a;
    // The editor gives its lines with a bare line feed, while the layout is passed on with
    // carriage return and line feed: "A\nB" becomes "A\r\nB".
    a.pohja = txtLomsov->toPlainText().replace(QLatin1Char('\n'), kCrLf);
    a.fonttikoko = txtFonttikoko->text();
    a.vasenMarg = txtVasMarg->text();
    // This and the next line test the second option of the pair, so with neither chosen the result
    // is two decimals and the fixed-width font.
    a.kaksDesimaalia = !optAlaPyorista->isChecked();
    a.tasavalinen = !optSuhteutettu->isChecked();
    // The last case also covers a group with nothing chosen: each card then goes out as a job of
    // its own.
    a.arkki = OptTayteen->isChecked()        ? OmalomakeArkki::Tayteen
              : optMontaArkille->isChecked() ? OmalomakeArkki::MontaKokonaista
              : optYksiPerArkki->isChecked() ? OmalomakeArkki::YksiPerArkki
                                             : OmalomakeArkki::OmaTyo;
    // An empty name means that no particular printer was chosen; the list's current printer counts
    // only when its option is on.
    a.tulostin = optTulostin->isChecked() ? cboTulostin->currentText() : QString();
    return a;
}

void frmOmalomake::cmdTulosta_Click(int index) { TulostaOmalomake(tulos_, rivi_, Asetukset(), index); }

void frmOmalomake::me_tallennaformi() { se_TallennaFormi(Tiedosto(), this); }

void frmOmalomake::cmdLisaaKaikki_Click()
{
    if (MsgBox(QStringLiteral("Lisätäänkö kaikki kentät"), vbYesNo + vbQuestion,
               QStringLiteral("LISÄTÄÄN KAIKKI KENTÄT")) != vbYes)
        return;
    QString lisays;
    // Each mark begins with a line feed, so the fields Nimi and Osoite are added as two lines,
    // "@Nimi" and "@Osoite", below the text before the cursor.
    for (int i = 0; i < lstKentat->count(); ++i) lisays += QLatin1Char('\n') + Paikkamerkki(lstKentat->item(i)->text());
    QTextCursor c = txtLomsov->textCursor();
    const int paikka = c.selectionStart();
    // Moving the cursor without keeping the anchor drops the selection, so selected text is not
    // replaced but stays after the added marks.
    c.setPosition(paikka);
    c.insertText(lisays);
    // Goes back to where the insertion began, so the cursor stands before the new fields.
    c.setPosition(paikka);
    txtLomsov->setTextCursor(c);
}

// Adds the current field and leaves its mark selected, so repeated presses build a column. In an
// empty layout Nimi gives "@Nimi " with the first five characters selected; Osoite then goes in at
// position 5 after a line feed, and characters 6 to 13 become selected. With no mark selected, the
// field goes in where the selection starts, and the selected text stays.
void frmOmalomake::cmdLisaaYksi_Click()
{
    QListWidgetItem* valittu = lstKentat->currentItem();
    if (!valittu) return;
    const QString merkki = Paikkamerkki(valittu->text());
    QTextCursor c = txtLomsov->textCursor();
    int paikka = c.selectionStart();
    QString lisays = merkki + QLatin1Char(' ');
    const QString valinta = c.selectedText();
    if (valinta.size() > 1 && valinta.startsWith(QLatin1Char('@'))) {
        // A placeholder is selected: the next one goes under it.
        paikka = c.selectionEnd();
        lisays.prepend(QLatin1Char('\n'));
    }
    c.setPosition(paikka);
    c.insertText(lisays);
    // Steps over the line feed, so the selection starts at the @ sign, which is what the next
    // press looks for.
    const int alku = paikka + (lisays.startsWith(QLatin1Char('\n')) ? 1 : 0);
    c.setPosition(alku);
    // Selects the mark without its trailing blank.
    c.setPosition(alku + int(merkki.size()), QTextCursor::KeepAnchor);
    txtLomsov->setTextCursor(c);
    // The press moved the focus to the button or the list; typing should go on in the layout.
    txtLomsov->setFocus();
}

// The lock box itself is left out, or the lock could not be opened again. The print, save and
// leave buttons are not touched either, so a locked form can still be printed.
void frmOmalomake::me_Lukitse(bool lukitse)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtOtsikko, txtLomsov, txtFonttikoko, txtVasMarg, lstKentat,
                                                      cboTulostin, cmdLisaaKaikki, cmdLisaaYksi})
        w->setEnabled(!lukitse);
    for (QRadioButton* o : {opt2Desim, optAlaPyorista, optTasavalinen, optSuhteutettu, optYksiPerArkkiTauko, OptTayteen,
                            optMontaArkille, optYksiPerArkki, optOletustulostin, optTulostin})
        o->setEnabled(!lukitse);
}

void frmOmalomake::chkLukitse_Click()
{
    // The file is still being read; valmistele applies the lock itself when it is done.
    if (valmistellaan_) return;
    if (chkLukitse->isChecked()) {
        me_Lukitse(true);
        return;
    }
    if (MsgBox(QStringLiteral("Poistatko lukituksen määrityksistä"), vbYesNo + vbQuestion,
               QStringLiteral("SIIRRYTÄÄNKÖ MÄÄRITYSTILAAN?")) == vbYes) {
        me_Lukitse(false);
    } else {
        // The user said no, so the box goes back on. Without the blocker this would signal and run
        // the handler again. The controls are still locked, since nothing has released them.
        const QSignalBlocker esto(chkLukitse);
        chkLukitse->setChecked(true);
    }
}
