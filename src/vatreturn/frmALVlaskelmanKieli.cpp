/*
 * Lets the user choose the language of the VAT calculation's texts and edit the hint for a
 * negative sum, and stores both in a settings file. Nothing is returned to the caller: the file
 * carries the result. The constructor sets defaults first and reads the file last, OK writes the
 * form back, and cancel leaves the file untouched.
 */
#include "vatreturn/frmALVlaskelmanKieli.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "platform/forms/ikkunat.h"
#include "vatreturn/alvtekstit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmALVlaskelmanKieli::frmALVlaskelmanKieli(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmALVlaskelmanKieli"));
    QString otsikko = QStringLiteral("ALV-laskelman kielen valinta");
    if (gDebugTila) otsikko += QStringLiteral(" - ") + objectName();
    setWindowTitle(otsikko);
    // The hint box comes first in the control order, so first in the saved file.
    txtNegTeksti = new QLineEdit(QString::fromUtf8(kAlvNegTekstiOletus), this);
    txtNegTeksti->setObjectName(QStringLiteral("txtNegTeksti"));
    auto* asettelu = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("ALV-laskelman tekstit tulostetaan"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(Frame1);
    // Frame1 as the common parent makes the three languages exclude one another.
    auto optio = [&](QRadioButton*& o, const char* nimi, const QString& teksti) {
        o = new QRadioButton(teksti, Frame1);
        o->setObjectName(QString::fromLatin1(nimi));
        f->addWidget(o);
    };
    optio(optPaperikielella, "optPaperikielella",
          QStringLiteral("tilikaudet-ikkunassa valitulla paperitulosteiden kielellä"));
    optio(optRuotsiksi, "optRuotsiksi", QStringLiteral("ruotsiksi"));
    optio(optSuomeksi, "optSuomeksi", QStringLiteral("suomeksi"));
    // Suomeksi applies when the saved file gives no other choice.
    optSuomeksi->setChecked(true);
    asettelu->addWidget(Frame1);
    Label1 = new QLabel(QStringLiteral("Negatiivisen maksettavan summa vinkkiteksti"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    asettelu->addWidget(Label1);
    asettelu->addWidget(txtNegTeksti);
    auto* napit = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmALVlaskelmanKieli::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmALVlaskelmanKieli::cmdPeruuta_Click);
    KielelleFormi(this);
    // Comes after KielelleFormi, so the user's own hint text is filled in once translation is
    // over.
    se_LueFormi(AlvKieliTiedosto(), this);
}

void frmALVlaskelmanKieli::cmdOK_Click()
{
    // A failed save is shown by the writer; the window closes in any case.
    se_TallennaFormi(AlvKieliTiedosto(), this);
    Hyvaksy();
}

void frmALVlaskelmanKieli::cmdPeruuta_Click() { Peru(); }

void NaytaAlvKieli()
{
    // Closing this window may change the global flag, and a caller in the middle of its own dialog
    // would then read this window's cancel as its own. The value is kept here and put back after
    // the last Unload.
    const int peruttu = gPeruttu;
    // A leftover window is dropped so that the new one reads the file afresh.
    Unload(QStringLiteral("frmALVlaskelmanKieli"));
    auto* w = new frmALVlaskelmanKieli;
    w->Show(vbModal);
    Unload(w);
    gPeruttu = peruttu;
}
