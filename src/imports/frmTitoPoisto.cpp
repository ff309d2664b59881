/*
 * Asks what to do with an imported statement file and carries out the answer. The constructor
 * shows the file's path, restores the company's earlier choice and previews the archive name. OK
 * runs the branch of the checked button, after asking about a deletion or a replacement, then
 * saves the choice and closes. The path travels from the constructor to OK in the text of
 * lblTitotd.
 */
#include "imports/frmTitoPoisto.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "imports/titopoisto.h"
#include "platform/forms/vuorovaikutus.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Used for both loading and saving, so the two cannot point to different files. gTyoKansio must
// end with a separator.
QString tilatiedosto() { return gTyoKansio + QStringLiteral("titopois.oma"); }
}  // namespace

frmTitoPoisto::frmTitoPoisto(const QString& polku, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTitoPoisto"));
    setWindowTitle(QStringLiteral("TITO tiedoston käsittely"));
    auto* a = new QVBoxLayout(this);
    // cmdOk_Click reads the path back from this label, so its text must remain the bare path with
    // nothing added.
    lblTitotd = new QLabel(polku, this);
    lblTitotd->setObjectName(QStringLiteral("lblTitotd"));
    a->addWidget(lblTitotd);
    auto* kehys = new QGroupBox(QStringLiteral("Mitä tehdään tuodulle tiliotetiedostolle?"), this);
    auto* k = new QVBoxLayout(kehys);
    a->addWidget(kehys);
    // The layouts move the buttons from the window into the group box. Qt makes radio buttons with
    // the same parent exclude one another, so this holds for optSiirra too, although it stands in
    // a nested row.
    auto nappi = [&](const QString& nimi, const QString& teksti, QBoxLayout* l) {
        auto* r = new QRadioButton(teksti, this);
        r->setObjectName(nimi);
        l->addWidget(r);
        return r;
    };
    optArkistoi = nappi(QStringLiteral("optArkistoi"), QStringLiteral("siirrä &arkistokansioon"), k);
    auto* siirto = new QHBoxLayout;
    k->addLayout(siirto);
    optSiirra = nappi(QStringLiteral("optSiirra"), QStringLiteral("sii&rrä nimelle"), siirto);
    txtUusiNimi = new QLineEdit(this);
    txtUusiNimi->setObjectName(QStringLiteral("txtUusiNimi"));
    siirto->addWidget(txtUusiNimi, 1);
    cmdSelaa = new QPushButton(QStringLiteral("&Selaa"), this);
    cmdSelaa->setObjectName(QStringLiteral("cmdSelaa"));
    siirto->addWidget(cmdSelaa);
    k->addWidget(new QLabel(QStringLiteral("aikaleimaus kun nimessä * = VVVVKKPP  ja ? = HH:MM"), this));
    optTuhoa = nappi(QStringLiteral("optTuhoa"), QStringLiteral("&tuhoa"), k);
    optSailyta = nappi(QStringLiteral("optSailyta"), QStringLiteral("&säilytä"), k);
    lblArkistonimi = new QLabel(this);
    lblArkistonimi->setObjectName(QStringLiteral("lblArkistonimi"));
    a->addWidget(lblArkistonimi);
    a->addLayout(OkPeruutaRivi(this, cmdOk, cmdPeruuta, QStringLiteral("cmdOk"), QStringLiteral("cmdPeruuta")));
    cmdOk->setText(QStringLiteral("&Ok"));
    connect(cmdSelaa, &QPushButton::clicked, this, &frmTitoPoisto::cmdSelaa_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmTitoPoisto::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTitoPoisto::cmdPeruuta_Click);

    // Without a saved choice the file stays.
    optSailyta->setChecked(true);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTitoPoisto"));
    se_LueFormi(tilatiedosto(), this);
    // A place to move the statement to, kept in the company's settings: a
    // bare name (a pattern) stays beside the statement; a path names this
    // company's folder only.
    if (txtUusiNimi->text().contains(QLatin1Char('/')))
        TyhjennaVieraatPolut(gYritysKansio, {{txtUusiNimi, TallennetunPolunKaytto::Kirjoitus}});
    // A preview made with the time of opening; cmdOk_Click forms the name again with the time of
    // the press.
    const QString arkisto = TitoArkistonimi(polku, QDateTime::currentDateTime());
    lblArkistonimi->setText(arkisto);
    optArkistoi->setText(QStringLiteral("Siirrä arkistokansioon ") + arkisto);
}

void frmTitoPoisto::cmdSelaa_Click()
{
    // Only fills the name box. The file is moved in cmdOk_Click, and cancelling the dialog leaves
    // the box as it was.
    Suojaa(8331, QStringLiteral("frmTITOpoisto"), QStringLiteral("cmdSelaa_Click"), [&] {
        const QString nimi = UI().TallennaTiedosto(QStringLiteral("Siirrä TITO-tiedosto nimelle"), gTyoKansio,
                                                  QStringLiteral("Kaikki tiedostot (*.*)|*.*||"));
        // The chosen path keeps its case: file names are case-sensitive here.
        if (!nimi.isEmpty()) txtUusiNimi->setText(nimi);
    });
}

void frmTitoPoisto::cmdOk_Click()
{
    // A return inside the lambda looks like a normal end to Suojaa, so its result could not tell a
    // refused question from a finished job. The flag is set on the last line of the lambda, and
    // any earlier exit keeps the window open.
    bool valmis = false;
    Suojaa(8332, QStringLiteral("frmTitopoisto"), QStringLiteral("cmdOK_Click"), [&] {
        const QString polku = lblTitotd->text();
        // Taken once, so the name is formed from a single moment.
        const QDateTime nyt = QDateTime::currentDateTime();
        if (optTuhoa->isChecked()) {
            // Answering No leaves both the file and the saved choice untouched.
            if (MsgBox(QStringLiteral("Haluatko varmasti tuhota tiedoston ") + polku + QStringLiteral("?"), vbYesNo + vbInformation,
                       QStringLiteral("Tuhotaan käsitelty TITO-tiedosto")) == vbNo)
                return;
            KasitteleTitoTiedosto(polku, TitoKasittely::Tuhoa, QString());
        } else if (optArkistoi->isChecked()) {
            KasitteleTitoTiedosto(polku, TitoKasittely::Arkistoi, TitoArkistonimi(polku, nyt));
        } else if (optSiirra->isChecked()) {
            if (txtUusiNimi->text().trimmed().isEmpty()) {
                MsgBox(QStringLiteral("Anna tiedostolle uusi nimi."), vbExclamation, QStringLiteral("TITO tiedoston käsittely"));
                return;
            }
            // The name is completed first, because the permission and existence tests below must
            // look at the real target and not at the typed pattern.
            const QString uusi = TitoUusiNimi(txtUusiNimi->text(), polku, nyt);
            if (!SaakoAvataYrityksenTiedoston(uusi)) return;
            // Becomes true only when the user has agreed to replace a file that was found. In
            // other cases the move is called without leave to replace.
            bool korvaa = false;
            if (QFileInfo::exists(uusi)) {
                if (MsgBox(QStringLiteral("Tiedosto ") + uusi + QStringLiteral(" on jo levyllä.") + QChar(10) +
                               QStringLiteral("Korvataanko aiempi tiedosto ?"),
                           vbYesNo + vbInformation, QStringLiteral("Tiedosto on jo levyllä")) == vbNo)
                    return;
                korvaa = true;
            }
            KasitteleTitoTiedosto(polku, TitoKasittely::Siirra, uusi, korvaa);
        }
        // Reached only after the chosen action has gone through, so a refused or failed one does
        // not change the saved choice. With optSailyta no branch above runs, and saving the choice
        // is all that happens.
        se_TallennaFormi(tilatiedosto(), this);
        valmis = true;
    });
    if (valmis) Hyvaksy();
}

void frmTitoPoisto::cmdPeruuta_Click() { Peru(); }
