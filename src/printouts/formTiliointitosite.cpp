/*
 * Builds a dialog of four text fields and, on OK, prints a posting voucher from them. The
 * constructor makes the fields and connects the buttons. The OK handler checks the typed texts,
 * gathers them into one value, closes the dialog and then prints. Both handlers do their work
 * inside Suojaa, each with its own step number.
 */
#include "printouts/formTiliointitosite.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/yleisval.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "printouts/tiliointitosite.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

formTiliointitosite::formTiliointitosite(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTiliointitosite"));
    setWindowTitle(QStringLiteral("Tiliöintitosite"));
    auto* a = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // `e` is a reference to the member pointer, so the call sets the form's own field. Names are
    // read as Latin-1, but the visible texts as UTF-8 because they contain letters such as ö.
    const auto kentta = [&](QLineEdit*& e, const char* nimi, const char* otsikko, const char* teksti) {
        e = LuoKontrolli<QLineEdit>(this, QString::fromLatin1(nimi));
        e->setText(QString::fromUtf8(teksti));
        auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("Label_") + QString::fromLatin1(nimi));
        l->setText(QString::fromUtf8(otsikko));
        f->addRow(l, e);
    };
    kentta(textOtsikko, "textOtsikko", "Otsikko", "Tiliöintitosite");
    kentta(textTositteesta, "textTositteesta", "Tositteesta", "");
    kentta(textTositteeseen, "textTositteeseen", "Tositteeseen", "");
    kentta(textTositelaji, "textTositelaji", "Tositelaji", "");
    a->addLayout(f);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta")));
    connect(cmndOK, &QPushButton::clicked, this, &formTiliointitosite::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTiliointitosite::cmndPeruuta_Click);
    // Called once all the controls exist, as it is given only the form.
    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formTiliointitosite"));
    // Replaces the title text given when the field was made, so the field starts with the answer
    // of KielellePap.
    textOtsikko->setText(KielellePap(QStringLiteral("Tiliöintitosite")));
}

void formTiliointitosite::cmndOK_Click()
{
    Suojaa(750, QString(), QStringLiteral("cmndOK_Click"), [this] {
        Tiimalasi t;
        Kirjanpitoistunto& istunto = Istunto();
        // The raw texts are checked before they are converted, since toLongLong turns an empty or
        // non-numeric text into 0 without complaint. A refusal leaves the dialog open and prints
        // nothing.
        if (!OnkoSyoteOK(istunto, textTositteesta->text(), textTositteeseen->text(), textTositelaji->text()))
            return;
        const QString laji = IlmanLoppuTyhjia(textTositelaji->text());
        const TiliointitositteenTiedot tiedot{textOtsikko->text(), textTositteesta->text().toLongLong(),
                                              textTositteeseen->text().toLongLong(), laji};
        // The values are already in `tiedot`, so printing no longer depends on the fields once the
        // dialog is closed.
        Hyvaksy();
        TulostaTiliointitosite(istunto, PvkSarakkeetNyt(), tiedot);
    });
}

void formTiliointitosite::cmndPeruuta_Click()
{
    Suojaa(751, QString(), QStringLiteral("cmndPeruuta_Click"), [this] { Peru(); });
}
