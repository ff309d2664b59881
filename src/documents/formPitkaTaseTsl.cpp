/*
 * Collects the parts, headings and destination of the long statement and passes them on through
 * global variables. The constructor builds the controls, reads the saved texts back and then fills
 * in the heading and the date headings. OK sets the globals first, starts a print job if paper is
 * chosen, asks for the account frame and runs the statement with it. The part flags hold only
 * while the OK handler runs.
 */
#include "documents/formPitkaTaseTsl.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "documents/pitkatase.h"
#include "documents/runkovalinta.h"
#include "journal/istunto.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tptila.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString PitkatTiedosto() { return gTyoKansio + QStringLiteral("pitkat.oma"); }

namespace {
QLineEdit* Teksti(QWidget* w, const char* nimi)
{
    auto* t = new QLineEdit(w);
    t->setObjectName(QString::fromLatin1(nimi));
    return t;
}

// The part flags are read by every statement printer: whatever way the
// OK ends, they are 0 again afterwards.
struct OsaliputNollaan {
    // Clears the part flags on every return path of the OK handler. The headings and gPitkaKohde
    // are not touched and keep their last values.
    ~OsaliputNollaan()
    {
        gVainTsl = 0;
        gVainTase = 0;
        gVainTslVertailu = 0;
    }
};
}  // namespace

formPitkaTaseTsl::formPitkaTaseTsl(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formPitkaTaseTsl"));
    setWindowTitle(QStringLiteral("Tase-erittely - pitkä tase ja tuloslaskelma"));
    auto* a = new QVBoxLayout(this);
    textTslOtsikko = Teksti(this, "textTslOtsikko");
    chckTsl = new QCheckBox(QStringLiteral("pitkä &tuloslaskelma"), this);
    chckTsl->setObjectName(QStringLiteral("chckTsl"));
    textTaseOtsikko = Teksti(this, "textTaseOtsikko");
    chckTase = new QCheckBox(QStringLiteral("p&itkä tase"), this);
    chckTase->setObjectName(QStringLiteral("chckTase"));
    auto* Label1 = new QLabel(QStringLiteral("Otsikko"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    textOtsikko = Teksti(this, "textOtsikko");
    for (QWidget* w : std::initializer_list<QWidget*>{textTslOtsikko, chckTsl, textTaseOtsikko, chckTase, Label1,
                                                       textOtsikko})
        a->addWidget(w);
    auto* SSFrame1 = new QGroupBox(QStringLiteral("Tulostetaan"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* r = new QVBoxLayout(SSFrame1);
    optPaperi = new QRadioButton(QStringLiteral("P&aperille"), SSFrame1);
    optPaperi->setObjectName(QStringLiteral("optPaperi"));
    optRuutu = new QRadioButton(QStringLiteral("&Ruudulle"), SSFrame1);
    optRuutu->setObjectName(QStringLiteral("optRuutu"));
    optLeikeTab = new QRadioButton(QStringLiteral("&Leikepöydälle (tab)"), SSFrame1);
    optLeikeTab->setObjectName(QStringLiteral("optLeikeTab"));
    // The three buttons share one parent, so Qt keeps them exclusive, and with this one set there
    // is a destination chosen from the start.
    optPaperi->setChecked(true);
    r->addWidget(optPaperi);
    r->addWidget(optRuutu);
    r->addWidget(optLeikeTab);
    a->addWidget(SSFrame1);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta")));
    connect(cmndOK, &QPushButton::clicked, this, &formPitkaTaseTsl::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formPitkaTaseTsl::cmndPeruuta_Click);

    // Called when the controls exist but before the saved texts are read, so it does not get the
    // user's own headings to work on.
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formPitkaTaseTsl"));
    se_LueFormiTekstit(PitkatTiedosto(), this);
    // Only an empty box gets the proposed heading, so a saved one stays. In the phase "pvk" the
    // company name gets the prefix in front of it.
    if (textOtsikko->text().isEmpty())
        textOtsikko->setText(gTyovaihe == QLatin1String("pvk")
                                 ? KielellePap(QStringLiteral("Tase-erittely - ")) + gYrityksenNimi
                                 : gYrityksenNimi);
    // Comes after the saved texts, so a heading set here replaces the stored one. Without an open
    // session the table name is passed empty.
    const Kirjanpitoistunto* istunto = AvoinIstunto();
    AsetaPvmOtsikotTslTase(this, istunto ? istunto->PvkTaulu() : QString());
}

void formPitkaTaseTsl::cmndOK_Click()
{
    OsaliputNollaan nollaa;
    gTslOtsikko = textTslOtsikko->text();
    gTaseOtsikko = textTaseOtsikko->text();
    // Saved before the choices are checked, so the headings are kept even when the handler returns
    // early below.
    se_TallennaFormiTekstit(PitkatTiedosto(), this);
    gVainTslVertailu = 0;
    const bool tsl = chckTsl->isChecked(), tase = chckTase->isChecked();
    if (!tsl && !tase) {
        MsgBox(KielelleRuu(QStringLiteral("Valitse joko tase tai tuloslaskelma tai molemmat")));
        // Neither Hyvaksy nor Peru is called here, so the window stays for a new choice.
        return;
    }
    if (tsl && !tase) {
        // With the income statement alone, its heading is put in gTaseOtsikko as well, replacing
        // the balance sheet text copied above. This is also the only case that sets
        // gVainTslVertailu.
        gTaseOtsikko = textTslOtsikko->text();
        gVainTsl = -1;
        gVainTase = 0;
        gVainTslVertailu = -1;
    } else if (tase && !tsl) {
        gVainTase = -1;
        gVainTsl = 0;
    } else {
        // Both parts wanted: each flag means "this part only", so both stay at 0.
        gVainTsl = 0;
        gVainTase = 0;
    }
    gPitkaKohde = optPaperi->isChecked()  ? PitkaKohde::Paperi
                  : optRuutu->isChecked() ? PitkaKohde::Ruutu
                                          : PitkaKohde::LeikeTab;
    // Only paper needs a print job. If starting it fails, the window stays open and the part flags
    // go back to 0.
    if (gPitkaKohde == PitkaKohde::Paperi && !fe_AloitaTulostus()) return;
    gSivunOtsikko = textOtsikko->text();
    const QString runko = ValitseTilirunko();
    if (!runko.isEmpty()) {
        hide();
        // Must do its work within this call, because nollaa clears the part flags when the handler
        // returns.
        TaseErittely(runko);
    }
    Hyvaksy();
}

void formPitkaTaseTsl::cmndPeruuta_Click() { Peru(); }
