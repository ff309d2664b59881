/*
 * Edits the worker name kept in a small text file. The constructor puts the first line of the file
 * into the field, and OK writes the field back as the only line, so reading and writing must agree
 * on that one-line form. Cancel leaves the file as it was.
 */
#include "common/frmTyontekijanNimi.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/tekstitiedosto.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The adjacent literals join into one string, so the space at the end of a piece is what separates
// the words across the break.
QString AikaleimanSelitys()
{
    return QStringLiteral(
        "Ohjelma leimaa ajan aina, kun tulet yritykseen tai poistut siitä. Leimoja käytetään työajan "
        "raportointiin Tamlor Tehtäväseuranta -ohjelmassa. Nimi määritetään konekohtaisesti "
        "(verkkokäytössä työasemakohtaisesti), ja se on yhteinen kaikille Tamlor-ohjelmille.");
}

frmTyontekijanNimi::frmTyontekijanNimi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTyontekijanNimi"));
    setWindowTitle(QStringLiteral("Aikaleiman työntekijännimen syöttäminen"));
    lblNimi = new QLabel(QStringLiteral("Tällä koneella työntekijän nimi on"), this);
    lblNimi->setObjectName(QStringLiteral("lblNimi"));
    txtTyontekijanNimi = new QLineEdit(this);
    txtTyontekijanNimi->setObjectName(QStringLiteral("txtTyontekijanNimi"));
    lblSelitys = new QLabel(AikaleimanSelitys(), this);
    lblSelitys->setObjectName(QStringLiteral("lblSelitys"));
    lblSelitys->setWordWrap(true);
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblNimi);
    asettelu->addWidget(txtTyontekijanNimi);
    asettelu->addWidget(lblSelitys);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmTyontekijanNimi::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTyontekijanNimi::cmdPeruuta_Click);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    txtTyontekijanNimi->setText(fe_LueEkaRivi(fe_AikaleimaTyontekijanNimitiedosto()));
}

void frmTyontekijanNimi::cmdOK_Click()
{
    // The order matters: if the write throws, the lines after it are skipped, so gPeruttu is not
    // set to 0 and this code does not unload the window.
    Suojaa(8109, QStringLiteral("frmTyontekijanNimi"), QStringLiteral("cmdOK_Click"), [&] {
        fe_AikaleimaTyontekijakansio();
        // The braces make a list of one line. The text goes in as typed, with no trimming, and an
        // empty field is written too.
        KirjoitaRivit(fe_AikaleimaTyontekijanNimitiedosto(), {txtTyontekijanNimi->text()});
        gPeruttu = 0;
        Unload(this);
    });
}

void frmTyontekijanNimi::cmdPeruuta_Click()
{
    gPeruttu = -1;
    Unload(this);
}
