/*
 * Builds one password dialog for two cases, the main password and the logged-in user's own, chosen
 * once by the constructor's flag. The flag sets the window's name and title, and later decides
 * which check and which store the OK button uses. OK tests the old password, then whether the two
 * new entries match, and only then saves; a failed test leaves the dialog open with nothing
 * stored.
 */
#include "company/formSalaAsetus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/kirjautuminen.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

formSalaAsetus::formSalaAsetus(bool omaSalasana, QWidget* parent) : Lomake(parent), oma_(omaSalasana)
{
    const QString nimi = oma_ ? QStringLiteral("frmSalaVaihda") : QStringLiteral("formSalaAsetus");
    setObjectName(nimi);
    QString otsikko = oma_ ? QStringLiteral("Vaihda salasana") : QStringLiteral("Salasanan asetus");
    if (gDebugTila && !oma_)
        otsikko += QStringLiteral(" - ") + nimi;
    setWindowTitle(otsikko);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    v->addLayout(f);
    // Takes the member pointer by reference, so one call both creates the box and fills the
    // dialog's field. Rows appear in the order of the calls.
    const auto kentta = [&](QLineEdit*& e, const char* enimi, const char* lnimi, const char* teksti) {
        auto* l = LuoKontrolli<QLabel>(this, QString::fromLatin1(lnimi));
        l->setText(QString::fromUtf8(teksti));
        e = LuoKontrolli<QLineEdit>(this, QString::fromLatin1(enimi));
        e->setEchoMode(QLineEdit::Password);
        f->addRow(l, e);
    };
    kentta(txtVanha, "txtVanha", "lblVanha", "Vanha salasana");
    kentta(txtUusi1, "txtUusi1", "lblUusi1", "Uusi salasana");
    kentta(txtUusi2, "txtUusi2", "lblUusi2", "Uusi salasana");
    v->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formSalaAsetus::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    if (!oma_)
        KielelleFormi(this);
}

void formSalaAsetus::cmndOK_Click()
{
    Suojaa(0, oma_ ? QStringLiteral("frmSalaVaihda") : QString(), QStringLiteral("cmndOK_Click"), [&] {
        const bool vanhaOikein = oma_ ? ss_TarkistaHenkilonSalasana(gKayttajanimi, txtVanha->text())
                                      : ss_TarkistaPaaSalasana(txtVanha->text());
        // A return here leaves only the lambda, so the typed texts stay for another try.
        if (!vanhaOikein) {
            MsgBox(KielelleRuu(QStringLiteral("Syötä vanha salasana oikein!")), vbExclamation);
            return;
        }
        if (txtUusi1->text() != txtUusi2->text()) {
            MsgBox(KielelleRuu(QStringLiteral("Syötä uusi salasana kahdesti samalla tavalla!")), vbExclamation);
            return;
        }
        if (oma_)
            ss_TallennaHenkilonSalasana(gKayttajanimi, txtUusi1->text());
        else
            AsetaPaaSalasana(txtUusi1->text());
        // The boxes are emptied before the dialog is accepted, so its fields no longer hold the
        // passwords afterwards.
        txtVanha->clear();
        txtUusi1->clear();
        txtUusi2->clear();
        Hyvaksy();
    });
}
