/*
 * Builds the small VAT settings windows and stores what is chosen in them. Each constructor lays
 * out its controls, lets Viimeistele add the title and buttons, connects OK, and fills in the
 * stored values. The OK handlers save first and unload the window only when saving succeeded, so
 * after a failure it stays open with the user's input. Some choices go through the setting
 * functions, others through form files in the company folder, and formBruttoSelite uses both.
 */
#include "taxaccount/alvasetusikkunat.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvapu.h"
#include "vat/alvasetukset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The parent widget owns the button; the returned pointer is kept by the form for reading and
// setting the choice.
QRadioButton* Valinta(QWidget* isanta, QLayout* asettelu, const char* nimi, const QString& teksti)
{
    auto* b = new QRadioButton(teksti, isanta);
    b->setObjectName(QString::fromLatin1(nimi));
    asettelu->addWidget(b);
    return b;
}

QLabel* Seloste(QWidget* isanta, QLayout* asettelu, const QString& teksti)
{
    auto* l = new QLabel(teksti, isanta);
    l->setWordWrap(true);
    asettelu->addWidget(l);
    return l;
}

// Caption, buttons and the load's translation and debug suffix.
void Viimeistele(Lomake* w, QVBoxLayout* asettelu, const char* nimi, const QString& otsikko, QPushButton*& ok,
                 QPushButton*& peruuta, const QString& okNimi, const QString& peruutaNimi, bool kaanna)
{
    // The OK handlers pass this object name to Suojaa as the module name, so it has to be set
    // before any of them can run.
    w->setObjectName(QString::fromLatin1(nimi));
    w->setWindowTitle(otsikko);
    // ok and peruuta are references to the form's own members and get their values here. A
    // constructor can therefore connect its OK button only after calling this function.
    asettelu->addLayout(OkPeruutaRivi(w, ok, peruuta, okNimi, peruutaNimi));
    QObject::connect(peruuta, &QPushButton::clicked, w, [w] { Unload(w); });
    // Runs when the content and the buttons are all in place, so constructors call this function
    // after building their controls. The debug suffix is added later and so stays untranslated.
    if (kaanna) KielelleFormi(w);
    // In debug mode the title reads, for example, "Automaattinen nettokirjaus - formNetto".
    if (gDebugTila == -1) w->setWindowTitle(w->windowTitle() + QStringLiteral(" - ") + QString::fromLatin1(nimi));
}

// Each option lives in its own two-button group, so "neither" stays possible
// where a file names no choice.
void Ryhmaksi(QWidget* isanta, QRadioButton* a, QRadioButton* b)
{
    // A button group is exclusive by default: checking one button clears the other, yet none has
    // to be checked at the start. The parent widget owns the group.
    auto* g = new QButtonGroup(isanta);
    g->addButton(a);
    g->addButton(b);
}

}  // namespace

// Rejecting the dialog takes the same way out as the cancel button: the window is unloaded and
// nothing is saved.
void AlvAsetusLomake::reject() { Unload(this); }

formNetto::formNetto(QWidget* parent) : AlvAsetusLomake(parent)
{
    auto* a = new QVBoxLayout(this);
    auto* kehys = new QGroupBox(this);
    auto* k = new QVBoxLayout(kehys);
    optNettoPaalla = Valinta(kehys, k, "optNettoPaalla", QStringLiteral("päällä"));
    optNettoPoissa = Valinta(kehys, k, "optNettoPoissa", QStringLiteral("poissa"));
    a->addWidget(kehys);
    auto* selite = new QGroupBox(QStringLiteral("Selitteeksi..."), this);
    auto* s = new QVBoxLayout(selite);
    optEnsi = Valinta(selite, s, "optEnsi", QStringLiteral("ensimmäisen rivin selite"));
    optTilinnimi = Valinta(selite, s, "optTilinnimi", QStringLiteral("tilinnimi"));
    a->addWidget(selite);
    Ryhmaksi(this, optNettoPaalla, optNettoPoissa);
    Ryhmaksi(this, optEnsi, optTilinnimi);
    Viimeistele(this, a, "formNetto", QStringLiteral("Automaattinen nettokirjaus"), cmndOK, cmndPeruuta,
                QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta"), true);
    connect(cmndOK, &QPushButton::clicked, this, &formNetto::cmndOK_Click);

    (NettokirjausPaalla() ? optNettoPaalla : optNettoPoissa)->setChecked(true);
    // Any value other than these two leaves both buttons unchecked, and OK then leaves the stored
    // choice alone.
    const QString valinta = NettoSeliteValinta();
    if (valinta == QStringLiteral("ensi")) optEnsi->setChecked(true);
    else if (valinta == QStringLiteral("tilinnimi")) optTilinnimi->setChecked(true);
}

void formNetto::cmndOK_Click()
{
    if (!Suojaa(0, objectName(), QStringLiteral("cmndOK_Click"), [&] {
            TallennaNettokirjaus(optNettoPaalla->isChecked());
            // Written only if one of the pair is checked. The value passed is true for the account
            // name and false for the first row's text.
            if (optEnsi->isChecked() || optTilinnimi->isChecked()) TallennaNettoselite(optTilinnimi->isChecked());
        }))
        return;
    Unload(this);
}

formBruttoSelite::formBruttoSelite(QWidget* parent) : AlvAsetusLomake(parent)
{
    auto* a = new QVBoxLayout(this);
    auto* osittain =
        new QGroupBox(QStringLiteral("Osittain arvonlisäverovelvolliseksi hakeutunut asunto- tai kiinteistöyhtiö"), this);
    auto* o = new QVBoxLayout(osittain);
    chkOsittaisAlv = new QCheckBox(QStringLiteral("Kirjanpitovelvollinen on hakeutunut osittain arvonlisäverolliseksi "),
                                   osittain);
    chkOsittaisAlv->setObjectName(QStringLiteral("chkOsittaisAlv"));
    o->addWidget(chkOsittaisAlv);
    auto* rivi = new QHBoxLayout;
    // The starting value agrees with the default named in the explanation below; it is in place
    // before the form file is read.
    txtOsittaisAlv = new QLineEdit(QStringLiteral("100"), osittain);
    txtOsittaisAlv->setObjectName(QStringLiteral("txtOsittaisAlv"));
    rivi->addWidget(txtOsittaisAlv);
    rivi->addWidget(new QLabel(QStringLiteral("%"), osittain));
    o->addLayout(rivi);
    Seloste(osittain, o,
            QStringLiteral("Bruttokirjausmenetelmän kulutilien arvonlisäverosta vähennyskelpoinen osuus  "
                           "bruttokirjausten oikaisua tehtäessä (oletus: 100)"));
    a->addWidget(osittain);
    auto* kehys = new QGroupBox(this);
    auto* k = new QVBoxLayout(kehys);
    optSelite1 = Valinta(kehys, k, "optSelite1", QStringLiteral("selite 1:een esim. 'ALV-velka oikaisukirjaus'"));
    optSelite2 =
        Valinta(kehys, k, "optSelite2", QStringLiteral("selite 1:een tilinnimet, selite2:een esim. 'ALV-velka oikaisukirjaus'"));
    a->addWidget(kehys);
    Viimeistele(this, a, "formBruttoSelite", QStringLiteral("Bruttokirjattujen ALV-kirjauksen teksti"), cmndOK,
                cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta"), true);
    connect(cmndOK, &QPushButton::clicked, this, &formBruttoSelite::cmndOK_Click);
    // The percentage can be edited only while the box is ticked.
    connect(chkOsittaisAlv, &QCheckBox::toggled, txtOsittaisAlv, &QWidget::setEnabled);

    // The file is read before the radio buttons are set, so the stored setting has the last word
    // on which of them is checked.
    se_LueFormi(YritysKansioPolku() + QStringLiteral("brseli2b.oma"), this);
    (BruttoSeliteTilinnimet() ? optSelite2 : optSelite1)->setChecked(true);
    // toggled is emitted only when the state changes. If the box is still unticked after reading,
    // no signal has come and the field would stay enabled without this line.
    txtOsittaisAlv->setEnabled(chkOsittaisAlv->isChecked());
}

void formBruttoSelite::cmndOK_Click()
{
    // Two stores are written in turn: the text choice first, then the form file. If the first
    // fails, the second is not tried; if the second fails, the choice is already saved and the
    // window stays open.
    if (!Suojaa(0, objectName(), QStringLiteral("cmndOK_Click"), [&] { TallennaBruttoSelite(!optSelite1->isChecked()); }))
        return;
    // se_TallennaFormi shows its own failure.
    if (!se_TallennaFormi(YritysKansioPolku() + QStringLiteral("brseli2b.oma"), this)) return;
    Unload(this);
}

// The document type is kept only in the form file alvtlaji.oma, which is read here and written by
// the OK handler. This is the one window here that skips the translation.
frmALVtositelaji::frmALVtositelaji(QWidget* parent) : AlvAsetusLomake(parent)
{
    auto* a = new QVBoxLayout(this);
    Seloste(this, a,
            QStringLiteral("Määrää ohjelman tekemiin päiväkirjan lopun ALV-automaattikirjauksiin tuleva tositelaji"));
    txtTositelaji = new QLineEdit(this);
    txtTositelaji->setObjectName(QStringLiteral("txtTositelaji"));
    a->addWidget(txtTositelaji);
    Viimeistele(this, a, "frmALVtositelaji", QStringLiteral("ALV-kirjausten tositelaji"), cmdOK, cmdPeruuta,
                QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"), false);
    connect(cmdOK, &QPushButton::clicked, this, &frmALVtositelaji::cmdOK_Click);
    se_LueFormi(YritysKansioPolku() + QStringLiteral("alvtlaji.oma"), this);
}

void frmALVtositelaji::cmdOK_Click()
{
    // Zero means that no limit is known: there is no session, no journal is open, or reading the
    // field width failed. The text is then saved without a length test.
    int koko = 0;
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (istunto && istunto->PvkAuki())
        Suojaa(0, objectName(), QStringLiteral("cmdOK_Click"),
               [&] { koko = PvkKentanLeveys(*istunto, QStringLiteral("Tositelaji")); });
    // With a field width of 2, "ALV" is refused and the cursor returns to the field, while a
    // two-character type passes. Nothing has been saved at this point.
    if (koko > 0 && txtTositelaji->text().size() > koko) {
        MsgBox(QStringLiteral("Tositelajin enimmäispituus on ") + QString::number(koko), vbOKOnly, gOhjelmanNimi);
        txtTositelaji->setFocus();
        return;
    }
    if (!se_TallennaFormi(YritysKansioPolku() + QStringLiteral("alvtlaji.oma"), this)) return;
    Unload(this);
}

formALVvelvollinen::formALVvelvollinen(QWidget* parent) : AlvAsetusLomake(parent)
{
    auto* a = new QVBoxLayout(this);
    Seloste(this, a,
            QStringLiteral("Onko yritys ALV-velvollinen? Tehdäänkö kuunvaihdeajossa automaattisesti ALV-kirjaukset? "
                           "Valitsemalla [ei] voit määrätä, että automaattisia kirjauksia ei tule, eli voit jättää "
                           "tilikartasta poistamatta ALV-koodaukset."));
    auto* kehys = new QGroupBox(this);
    auto* k = new QHBoxLayout(kehys);
    // These two need no button group: radio buttons with the same parent exclude each other by
    // default, and kehys holds no others. The constructor checks one of them at the end, so there
    // is always a choice.
    optKylla = Valinta(kehys, k, "optKylla", QStringLiteral("kyllä"));
    optEi = Valinta(kehys, k, "optEi", QStringLiteral("ei"));
    a->addWidget(kehys);
    Viimeistele(this, a, "formALVvelvollinen", QStringLiteral("ALV-velvollisuus"), cmndOK, cmndPeruuta,
                QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta"), true);
    connect(cmndOK, &QPushButton::clicked, this, &formALVvelvollinen::cmndOK_Click);
    (AlvVelvollinen() ? optKylla : optEi)->setChecked(true);
}

void formALVvelvollinen::cmndOK_Click()
{
    // Reading optKylla alone is enough, because exactly one of the two is checked.
    if (!Suojaa(0, objectName(), QStringLiteral("cmndOK_Click"), [&] { TallennaAlvVelvollinen(optKylla->isChecked()); }))
        return;
    Unload(this);
}

formALVedtilik::formALVedtilik(QWidget* parent) : AlvAsetusLomake(parent)
{
    auto* a = new QVBoxLayout(this);
    chckNegMukaan = new QCheckBox(QStringLiteral("Tallennetaan, luetaan ja kysytään edellisen kuun neg. vero"), this);
    chckNegMukaan->setObjectName(QStringLiteral("chckNegMukaan"));
    a->addWidget(chckNegMukaan);
    Viimeistele(this, a, "formALVedtilik", QStringLiteral("Edellisen kuun negatiivisen veron määritys"), cmndOK,
                cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta"), true);
    connect(cmndOK, &QPushButton::clicked, this, &formALVedtilik::cmndOK_Click);
    // Shows the stored setting; ticking or clearing the box has no effect on it until OK is
    // pressed.
    chckNegMukaan->setChecked(AlvNegMukaan());
}

void formALVedtilik::cmndOK_Click()
{
    // A failed save returns before Unload, so the tick is still there for another try.
    if (!Suojaa(0, objectName(), QStringLiteral("cmndOK_Click"), [&] { TallennaAlvNegMukaan(chckNegMukaan->isChecked()); }))
        return;
    Unload(this);
}
