/*
 * Asks for a user name and a password and leaves judging them to the login routine.
 * SaaKaynnistaa() gives the overload with a parameter a callback; each call of it opens a new
 * dialog, waits for it and copies the two fields out. The starting field follows the file that
 * frmSalaKursori writes.
 */
#include "company/frmSalaKysy.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/juurenkansiot.h"
#include "company/kirjautuminen.h"
#include "company/yritysovi.h"
#include "platform/forms/kontrollit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSalaKysy::frmSalaKysy(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmSalaKysy"));
    QString otsikko = QStringLiteral("Syötä käyttäjänimi ja salasana");
    if (gDebugTila)
        otsikko += QStringLiteral(" - frmSalaKysy");
    setWindowTitle(otsikko);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    v->addLayout(f);
    auto* l1 = LuoKontrolli<QLabel>(this, QStringLiteral("lblKayttajanimi"));
    l1->setText(QStringLiteral("Käyttäjänimi"));
    txtKayttajanimi = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtKayttajanimi"));
    auto* l2 = LuoKontrolli<QLabel>(this, QStringLiteral("lblSalasana"));
    l2->setText(QStringLiteral("Salasana"));
    txtSalasana = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtSalasana"));
    txtSalasana->setEchoMode(QLineEdit::Password);
    f->addRow(l1, txtKayttajanimi);
    f->addRow(l2, txtSalasana);
    auto* huom = LuoKontrolli<QLabel>(this, QStringLiteral("lblHuom"));
    huom->setText(QStringLiteral("HUOM! Jos olet pääkäyttäjä, jätä Käyttäjänimi tyhjäksi ja syötä pelkkä salasana."));
    huom->setWordWrap(true);
    v->addWidget(huom);
    cmdOK = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("&OK"));
    // Push buttons are auto-default inside a QDialog; with both flags off, Enter in a field does
    // not click this one.
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(false);
    v->addWidget(cmdOK, 0, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &Lomake::Hyvaksy);
    KielelleFormi(this);

    const QString kursori = gJuurenPolku + kSalaKursoriNimi;
    const OmanTiedostonLuku oma(kursori);
    // Anything but the exact text "True" leaves the cursor in the password field.
    const bool nimeen = fe_LueAsetus(kursori, QString(), QStringLiteral("optKayttajanimessa")) == QLatin1String("True");
    if (nimeen) {
        txtKayttajanimi->setFocus();
    } else {
        // Tab would otherwise go from name to password, the order of creation; when typing starts
        // in the password, the name has to come after it.
        setTabOrder(txtSalasana, txtKayttajanimi);
        txtSalasana->setFocus();
    }
}

bool SaaKaynnistaa()
{
    return SaaKaynnistaa([](QString& nimi, QString& salasana) {
        auto* d = new frmSalaKysy;
        d->Show(vbModal);
        // gPeruttu is a global, so it is read as soon as the modal window returns.
        const bool ok = gPeruttu == 0;
        // The texts are copied after a cancel too; the return value tells whether they count. They
        // must be taken before Unload gives the dialog up.
        nimi = d->txtKayttajanimi->text();
        salasana = d->txtSalasana->text();
        d->txtSalasana->clear();
        Unload(d);
        return ok;
    });
}
