/*
 * Lets the user pick a journal to merge, where its rows go, how they are numbered and whether
 * amounts are converted. The constructor builds the controls and restores their saved state;
 * Form_Activate then brings the texts that name the cursor row's voucher up to date, again at each
 * showing. OK saves the form, sets the global gRahaMuunnos and leaves the picked name in valittu,
 * while cancelling empties valittu.
 */
#include "imports/formYhdistaPaivakirja.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "payments/subledger/reskontra.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "imports/tuontiapu.h"
#include "journal/istunto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Read in the constructor and written on OK, so both must use the same path.
QString lomaketiedosto() { return gTyoKansio + QStringLiteral("yhdpvkfrm.oma"); }

template <class T>
T* tee(QWidget* isa, const QString& nimi, const QString& teksti = QString())
{
    auto* w = new T(isa);
    w->setObjectName(nimi);
    // QListWidget has no setText, so the call must be left out at compile time for it. QLineEdit
    // is skipped as well: a text given for one would be ignored.
    if constexpr (!std::is_same_v<T, QLineEdit> && !std::is_same_v<T, QListWidget>)
        if (!teksti.isNull()) w->setText(teksti);
    return w;
}
}  // namespace

formYhdistaPaivakirja::formYhdistaPaivakirja(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formYhdistaPaivakirja"));
    setWindowTitle(QStringLiteral("Yhdistä päiväkirja"));
    auto* a = new QVBoxLayout(this);
    listPaivakirjat = tee<QListWidget>(this, QStringLiteral("listPaivakirjat"));
    a->addWidget(listPaivakirjat);
    auto* nro = new QHBoxLayout;
    chkTosnoMuutetaan = tee<QCheckBox>(this, QStringLiteral("chkTosnoMuutetaan"),
                                       QStringLiteral("Muutetaan tuodun aineiston tositenumerointi alkamaan numerosta"));
    txtTosnoAlkaa = tee<QLineEdit>(this, QStringLiteral("txtTosnoAlkaa"));
    nro->addWidget(chkTosnoMuutetaan);
    nro->addWidget(txtTosnoAlkaa);
    a->addLayout(nro);
    Frame1 = new QGroupBox(QStringLiteral("Mihin kohtaan yhdistettävä aineisto tuodaan?"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(Frame1);
    optLoppuun = tee<QRadioButton>(Frame1, QStringLiteral("optLoppuun"), QStringLiteral("päiväkirjan loppuun jatkeeksi"));
    optValiin = tee<QRadioButton>(Frame1, QStringLiteral("optValiin"),
                                  QStringLiteral("päiväkirjan väliin kohdalla olevan tositteen XX eteen"));
    f->addWidget(optLoppuun);
    f->addWidget(optValiin);
    optLoppuun->setChecked(true);
    a->addWidget(Frame1);
    frameRyMuunto = new QGroupBox(this);
    frameRyMuunto->setObjectName(QStringLiteral("frameRyMuunto"));
    auto* r = new QVBoxLayout(frameRyMuunto);
    optSE = tee<QRadioButton>(frameRyMuunto, QStringLiteral("optSE"), QStringLiteral("Säilytetään ennallaan, ei muunneta"));
    optME = tee<QRadioButton>(frameRyMuunto, QStringLiteral("optME"),
                              QStringLiteral("Markoista euroihin (jakaen muuntokertoimella)"));
    optEM = tee<QRadioButton>(frameRyMuunto, QStringLiteral("optEM"),
                              QStringLiteral("Euroista markkoihin (kertoen muuntokertoimella)"));
    r->addWidget(optSE);
    r->addWidget(optME);
    r->addWidget(optEM);
    optSE->setChecked(true);
    a->addWidget(frameRyMuunto);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formYhdistaPaivakirja::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formYhdistaPaivakirja::cmndPeruuta_Click);
    connect(listPaivakirjat, &QListWidget::itemDoubleClicked, this, &formYhdistaPaivakirja::listPaivakirjat_DblClick);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formYhdistaPaivakirja"));
    se_LueFormi(lomaketiedosto(), this);
    // A conversion away from the currency in use is disabled: euro to mk when it is EURO, mk to
    // euro when it is mk. This does not uncheck a restored choice, which is why OK tests isEnabled
    // too.
    optEM->setEnabled(gRahayksikko != QStringLiteral("EURO"));
    optME->setEnabled(gRahayksikko != QStringLiteral("mk"));
    // Runs after the saved state is read, so the cursor row's number replaces a restored start
    // number.
    Form_Activate();
}

void formYhdistaPaivakirja::showEvent(QShowEvent* e)
{
    // The cursor may have moved since the window was last shown, so the texts are renewed before
    // it appears.
    Form_Activate();
    Lomake::showEvent(e);
}

void formYhdistaPaivakirja::Form_Activate()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    // Without an open session and journal there is no row to name, and the texts stay as they are.
    if (!istunto || !istunto->PvkAuki()) return;
    const QString n = KohdanTositenumero(*istunto);
    // Without a cursor row the caption and the start number are left alone; on a first opening the
    // caption then still reads "XX".
    if (!KohdanAvain(*istunto)) return;
    optValiin->setText(KielelleRuu(QStringLiteral("päiväkirjan väliin kohdalla olevan tositteen ")) + n +
                       KielelleRuu(QStringLiteral(" eteen")));
    // The start number is the cursor row's own voucher number: at voucher 57 the caption names 57
    // and the box offers 57. A number typed earlier is overwritten.
    txtTosnoAlkaa->setText(n);
}

void formYhdistaPaivakirja::cmndOK_Click()
{
    Suojaa(772, QStringLiteral("formYhdistaPaivakirja"), QStringLiteral("cmndOK_Click"), [&] {
        se_TallennaFormi(lomaketiedosto(), this);
        // A checked but disabled option counts as no conversion: 2 is euro to mk, 1 is mk to euro,
        // 0 is neither.
        gRahaMuunnos = optEM->isChecked() && optEM->isEnabled() ? 2 : (optME->isChecked() && optME->isEnabled() ? 1 : 0);
        // With no current item valittu becomes empty, the same value that cancelling leaves.
        valittu = listPaivakirjat->currentItem() ? listPaivakirjat->currentItem()->text() : QString();
        Hyvaksy();
    });
}

void formYhdistaPaivakirja::cmndPeruuta_Click()
{
    valittu.clear();
    Peru();
}

void formYhdistaPaivakirja::listPaivakirjat_DblClick(QListWidgetItem*)
{
    // A double click works as OK. The clicked item is not used: cmndOK_Click takes the list's
    // current item.
    Suojaa(774, QStringLiteral("formYhdistaPaivakirja"), QStringLiteral("listPaivakirjat_DblClick"), [&] { cmndOK_Click(); });
}
