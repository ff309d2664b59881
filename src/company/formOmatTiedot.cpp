/*
 * Builds the dialog for a period's own details, the dialog for its voucher image settings and a
 * small wait window. MaaritaOmatTiedot runs the first one: it creates the form,
 * AlustaOmatTiedotFormiin fills it from the period database, and the OK handler gathers the fields
 * and hands them to HyvaksyOmatTiedot, whose result decides whether the form closes. The settings
 * dialog instead loads and saves its controls through se_LueFormi and se_TallennaFormi. In both,
 * the controls must exist before anything fills them.
 */
#include "company/formOmatTiedot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "company/omattiedot.h"
#include "company/yritysovi.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Adds the form's object name to the title in debug mode, so setObjectName has to come before the
// call.
QString DebugOtsikko(const QString& otsikko, const QString& nimi)
{
    return gDebugTila ? otsikko + QStringLiteral(" - ") + nimi : otsikko;
}
}  // namespace

formOmatTiedot::formOmatTiedot(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formOmatTiedot"));
    setWindowTitle(DebugOtsikko(QStringLiteral("Omien tietojen määritys"), objectName()));
    resize(560, 220);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    v->addLayout(f);
    // Adds one labelled row. The captions are decoded as UTF-8 because some hold letters such as
    // ä, while the control names are plain ASCII.
    const auto rivi = [&](const char* lnimi, const char* teksti, QWidget* kentta) {
        auto* l = LuoKontrolli<QLabel>(this, QString::fromLatin1(lnimi));
        l->setText(QString::fromUtf8(teksti));
        f->addRow(l, kentta);
    };
    textYrityksenNimi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textYrityksenNimi"));
    rivi("lablYrityksenNimi", "Yrityksen nimi", textYrityksenNimi);
    textTilikaudenNimi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTilikaudenNimi"));
    rivi("lablTilikausi", "Tilikausi", textTilikaudenNimi);
    // A form row takes one field widget, so the path field and its button share this holder. It
    // has no margins, to line up with the other rows.
    auto* runko = new QWidget(this);
    auto* rh = new QHBoxLayout(runko);
    rh->setContentsMargins(0, 0, 0, 0);
    textOletustilirunko = LuoKontrolli<QLineEdit>(runko, QStringLiteral("textOletustilirunko"));
    cmndSelaa = LuoKontrolli<QPushButton>(runko, QStringLiteral("cmndSelaa"));
    cmndSelaa->setText(QStringLiteral("&Selaa ..."));
    // Keeps Enter in a field from pressing the browse button.
    cmndSelaa->setAutoDefault(false);
    rh->addWidget(textOletustilirunko);
    rh->addWidget(cmndSelaa);
    rivi("lablTilirunko", "Tilinpäätösrunko", runko);
    listRahayksikko = LuoKontrolli<QComboBox>(this, QStringLiteral("listRahayksikko"));
    // AlustaOmatTiedotFormiin selects by position: 0 empty, 1 mk, 2 EURO. A change of order here
    // must be made there too.
    listRahayksikko->addItems({QString(), QStringLiteral("mk"), QStringLiteral("EURO")});
    rivi("lablRahayksikko", "Rahayksikkö", listRahayksikko);
    lablTietokannanNimi = LuoKontrolli<QLabel>(this, QStringLiteral("lablTietokannanNimi"));
    rivi("lablTietokanta", "Tietokanta", lablTietokannanNimi);
    v->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formOmatTiedot::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmndSelaa, &QPushButton::clicked, this, &formOmatTiedot::cmndSelaa_Click);
    // Called last, when the controls and their texts are in place.
    KielelleFormi(this);
}

void formOmatTiedot::cmndOK_Click()
{
    OmatTiedot t;
    t.yrityksenNimi = textYrityksenNimi->text();
    t.tilikaudenNimi = textTilikaudenNimi->text();
    t.tilirunko = textOletustilirunko->text();
    t.rahayksikko = listRahayksikko->currentText();
    // Result 0 closes the dialog. Any other leaves it open with what the user typed, and 3 also
    // moves the focus to the statement frame field.
    const int tulos = HyvaksyOmatTiedot(tietokanta, t);
    if (tulos == 3)
        textOletustilirunko->setFocus();
    if (tulos == 0)
        Hyvaksy();
}

void formOmatTiedot::cmndSelaa_Click()
{
    Suojaa(705, QStringLiteral("omat"), QStringLiteral("cmndSelaa_Click"), [&] {
        // A cancelled choice comes back empty and, like a file the user may not open, leaves the
        // field as it was.
        const QString valittu = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse oletustilirunko")), gYritysKansio,
                                                  KielelleRuu(QStringLiteral("Tilinpäätösrungot (*.wtr)|*.wtr||")));
        if (!valittu.isEmpty() && SaakoAvataYrityksenTiedoston(valittu))
            textOletustilirunko->setText(valittu);  // kept in its own case
    });
}

void AlustaOmatTiedotFormiin(formOmatTiedot& f, const QString& tietokanta)
{
    Suojaa(388, QString(), QStringLiteral("AlustaOmatTiedotFormiin"), [&] {
        // Stored for cmndOK_Click, which passes on this database and not whatever
        // gTilikausiTietokanta names by then.
        f.tietokanta = tietokanta;
        f.lablTietokannanNimi->setText(tietokanta);
        int rivit = 0;
        const OmatTiedot t = LueOmatTiedot(tietokanta, &rivit);
        f.textYrityksenNimi->setText(t.yrityksenNimi);
        f.textTilikaudenNimi->setText(t.tilikaudenNimi);
        f.textOletustilirunko->setText(t.tilirunko);
        // No row or no unit selects the empty entry. The comparisons are exact, so only these two
        // spellings are matched.
        if (rivit == 0 || t.rahayksikko.isEmpty())
            f.listRahayksikko->setCurrentIndex(0);
        else if (t.rahayksikko == QLatin1String("mk"))
            f.listRahayksikko->setCurrentIndex(1);
        else if (t.rahayksikko == QLatin1String("EURO"))
            f.listRahayksikko->setCurrentIndex(2);
    });
}

void MaaritaOmatTiedot()
{
    Suojaa(392, QString(), QStringLiteral("MaaritaOmatTiedot"), [&] {
        PaivitaTehtavaLuettelo(gTilikausiTietokanta);
        auto* f = new formOmatTiedot;
        AlustaOmatTiedotFormiin(*f, gTilikausiTietokanta);
        // Modal, so the lines below wait until the dialog is closed; the task list is then
        // refreshed after OK and Cancel alike.
        f->Show(vbModal);
        Unload(f);
        PaivitaTehtavaLuettelo(gTilikausiTietokanta);
    });
}

formPerustan::formPerustan(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formPerustan"));
    setWindowTitle(DebugOtsikko(QStringLiteral("TAMLOR KIRJANPITO"), objectName()));
    auto* v = new QVBoxLayout(this);
    auto* l1 = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    l1->setText(QStringLiteral("Perustan tietokantaa"));
    Label2 = LuoKontrolli<QLabel>(this, QStringLiteral("Label2"));
    // Read once, at construction: gTilikausiTietokanta must already name the database being made.
    Label2->setText(gTilikausiTietokanta);
    auto* l3 = LuoKontrolli<QLabel>(this, QStringLiteral("Label3"));
    l3->setText(QStringLiteral("Odota hetki ..."));
    v->addWidget(l1);
    v->addWidget(Label2);
    v->addWidget(l3);
    KielelleFormi(this);
}

frmAsetuksetTilikauden::frmAsetuksetTilikauden(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmAsetuksetTilikauden"));
    setWindowTitle(DebugOtsikko(QStringLiteral("Tilikauden asetukset"), objectName()));
    auto* v = new QVBoxLayout(this);
    auto* kehys = LuoKontrolli<QGroupBox>(this, QStringLiteral("Frame1"));
    kehys->setTitle(QStringLiteral("Tositteen kuva"));
    auto* kv = new QVBoxLayout(kehys);
    optKuvaEi = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optKuvaEi"));
    optKuvaEi->setText(QStringLiteral("Ei tositteen kuvaa"));
    // The default until se_LueFormi below restores a saved choice. The three buttons share one
    // parent, so Qt lets just one of them be checked.
    optKuvaEi->setChecked(true);
    optKuvaTosno = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optKuvaTosno"));
    optKuvaTosno->setText(QStringLiteral("Tositteen numeron mukaan nimetty"));
    optKuvaSelite2 = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optKuvaSelite2"));
    optKuvaSelite2->setText(QStringLiteral("Tiedostonimi hakemistopolkuineen Selite2 kentässä"));
    auto* ohje = LuoKontrolli<QLabel>(kehys, QStringLiteral("Label1"));
    ohje->setText(QStringLiteral("Tositteen skannattu kuva löytyy osoitteesta:"));
    // The row shows the parts in the order they form the image's path: the folder, the voucher
    // number, then an ending such as .pdf.
    auto* rivi = new QHBoxLayout;
    txtFalkuOsa = LuoKontrolli<QLineEdit>(kehys, QStringLiteral("txtFalkuOsa"));
    txtFalkuOsa->setPlaceholderText(QStringLiteral("Hakemistopolku kenoviivoineen"));
    auto* tosno = LuoKontrolli<QLabel>(kehys, QStringLiteral("Label2"));
    tosno->setText(QStringLiteral("tosno"));
    txtFLoppuOsa = LuoKontrolli<QLineEdit>(kehys, QStringLiteral("txtFLoppuOsa"));
    txtFLoppuOsa->setPlaceholderText(QStringLiteral("tarkenne, esim .pdf"));
    rivi->addWidget(txtFalkuOsa, 3);
    rivi->addWidget(tosno);
    rivi->addWidget(txtFLoppuOsa, 1);
    chkMyosTositelaji = LuoKontrolli<QCheckBox>(kehys, QStringLiteral("chkMyosTositelaji"));
    chkMyosTositelaji->setText(QStringLiteral("Tositenumeron lisäksi myös tositelaji"));
    for (QWidget* w : std::initializer_list<QWidget*>{optKuvaEi, optKuvaTosno, optKuvaSelite2, ohje})
        kv->addWidget(w);
    kv->addLayout(rivi);
    kv->addWidget(chkMyosTositelaji);
    v->addWidget(kehys);
    v->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmAsetuksetTilikauden::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    // Comes after the controls have been made and given their defaults, since it restores saved
    // values into them.
    se_LueFormi(TilikaudenAsetustiedosto(), this);
}

void frmAsetuksetTilikauden::cmdOK_Click()
{
    // When saving fails the dialog stays open and the journal's menu isn't touched.
    if (!se_TallennaFormi(TilikaudenAsetustiedosto(), this))
        return;
    Hyvaksy();
    // The journal window shows its voucher-image menu to match.
    SuoritaToiminto(QStringLiteral("mnuTosKuva"),
                    TositteenKuvaKaytossa() ? QStringLiteral("-1") : QStringLiteral("0"));
}
