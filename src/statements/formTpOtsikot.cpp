/*
 * Asks for the headings of the income statement and balance sheet, either all of them
 * (KysyTpOtsikot) or the balance sheet's alone (KysyTpTaseOtsikko). Both functions use the same
 * dialog, call Form_Activate to refill its boxes and then show it modally. The answer travels in
 * globals: gOtsikotPeruttu is set to -1 beforehand, and only OK turns it to 0 after storing the
 * headings.
 */
#include "statements/formTpOtsikot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "journal/istunto.h"
#include "output/sivulohkot.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "statements/tptila.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* kentta(QWidget* w, QFormLayout* f, const char* nimi, const QString& otsikko)
{
    auto* e = new QLineEdit(w);
    e->setObjectName(QString::fromLatin1(nimi));
    f->addRow(otsikko, e);
    return e;
}
}  // namespace

formTpOtsikot::formTpOtsikot(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTpOtsikot"));
    setWindowTitle(QStringLiteral("Syötä otsikkotiedot"));
    auto* asettelu = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    textTslOtsikko = kentta(this, f, "textTslOtsikko", QStringLiteral("Tuloslaskelma"));
    textTaseOtsikko = kentta(this, f, "textTaseOtsikko", QStringLiteral("Tase"));
    txtSivunOtsikko = kentta(this, f, "txtSivunOtsikko", QStringLiteral("Sivun otsikko"));
    asettelu->addLayout(f);
    chkAlaKysy = new QCheckBox(QStringLiteral("Käytä oletustilirunkoa, kysymättä mitä tilirunkoa käytetään"), this);
    chkAlaKysy->setObjectName(QStringLiteral("chkAlaKysy"));
    // Set before the toggled signal is connected, so that showing the current value does not write
    // it back.
    chkAlaKysy->setChecked(gTpAlaKysy);
    asettelu->addWidget(chkAlaKysy);
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formTpOtsikot::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTpOtsikot::cmndPeruuta_Click);
    // A toggle goes straight into gTpAlaKysy without waiting for OK, so the choice holds whichever
    // button closes the dialog.
    connect(chkAlaKysy, &QCheckBox::toggled, this, [](bool b) { gTpAlaKysy = b; });
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formTpOtsikot"));
}

void formTpOtsikot::Form_Activate()
{
    txtSivunOtsikko->setText(gYrityksenNimi);
    const Kirjanpitoistunto* istunto = AvoinIstunto();
    // With no open session the table name is passed as an empty string.
    AsetaPvmOtsikotTslTase(this, istunto ? istunto->PvkTaulu() : QString());
}

void formTpOtsikot::cmndOK_Click()
{
    gTaseOtsikko = textTaseOtsikko->text();
    gTslOtsikko = textTslOtsikko->text();
    gSivunOtsikko = txtSivunOtsikko->text();
    gTpGridiJako = 0;
    gOtsikotPeruttu = 0;
    Hyvaksy();
}

void formTpOtsikot::cmndPeruuta_Click()
{
    gOtsikotPeruttu = -1;
    Peru();
}

bool KysyTpOtsikot()
{
    auto* w = Lataa<formTpOtsikot>();
    // Preset to cancelled, so that closing the window without either button also counts as a
    // cancel.
    gOtsikotPeruttu = -1;
    w->Form_Activate();
    w->Show(vbModal);
    return gOtsikotPeruttu == 0;
}

bool KysyTpTaseOtsikko(QString& taseOtsikko)
{
    auto* w = Lataa<formTpOtsikot>();
    // kentta does not keep the labels, so they are looked up through the form layout, which must
    // stay the first item of the window's layout. If something else came first, both labels would
    // be null and be left as they are.
    auto* f = qobject_cast<QFormLayout*>(w->textTslOtsikko->parentWidget()->layout()->itemAt(0)->layout());
    QWidget* tslNimi = f ? f->labelForField(w->textTslOtsikko) : nullptr;
    QWidget* taseNimi = f ? f->labelForField(w->textTaseOtsikko) : nullptr;
    const bool taseEnsin = TaseEnsin();
    // The balance sheet's heading in the box the statement prints first; the
    // window is put back however this ends.
    struct Palauta {
        formTpOtsikot* w;
        QWidget *tslNimi, *taseNimi;
        // Runs on every way out, including an exception, because `palauta` is created before
        // anything is hidden. Without it the next KysyTpOtsikot could show the window with a box
        // missing.
        ~Palauta()
        {
            for (QWidget* x : {static_cast<QWidget*>(w->textTslOtsikko), static_cast<QWidget*>(w->textTaseOtsikko), tslNimi,
                               taseNimi})
                if (x) x->setVisible(true);
            if (auto* l = qobject_cast<QLabel*>(tslNimi)) l->setText(KielelleRuu(QStringLiteral("Tuloslaskelma")));
            if (auto* l = qobject_cast<QLabel*>(taseNimi)) l->setText(KielelleRuu(QStringLiteral("Tase")));
        }
    } palauta{w, tslNimi, taseNimi};
    // When the balance sheet is printed first, its heading is asked in the upper box,
    // textTslOtsikko, whose label is changed to "Tase" below; otherwise it is asked in its own
    // box.
    QLineEdit* kaytossa = taseEnsin ? w->textTslOtsikko : w->textTaseOtsikko;
    QLineEdit* piiloon = taseEnsin ? w->textTaseOtsikko : w->textTslOtsikko;
    piiloon->setVisible(false);
    if (QWidget* n = taseEnsin ? taseNimi : tslNimi) n->setVisible(false);
    if (auto* l = qobject_cast<QLabel*>(taseEnsin ? tslNimi : taseNimi)) l->setText(KielelleRuu(QStringLiteral("Tase")));
    gOtsikotPeruttu = -1;
    w->Form_Activate();
    w->Show(vbModal);
    if (gOtsikotPeruttu != 0) return false;
    // Read from the box that was shown. On a cancel the function has already returned, and the
    // caller's string is unchanged.
    taseOtsikko = kaytossa->text();
    return true;
}
