/*
 * Three small dialogs that collect a voucher number and type, and for two of them a new number,
 * and hand them as text to the numbering functions of the open session. They share one builder,
 * rakenna, and differ in their fields and OK handlers. The two renumbering forms close after the
 * call whatever it did, while the go-to form stays open when the voucher is not reached.
 */
#include "journal/formNumeroi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/yleisval.h"
#include "journal/istunto.h"
#include "journal/numerointi.h"

#include <QFormLayout>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* kentta(QWidget* w, QFormLayout* l, const QString& nimi, const QString& otsikko)
{
    auto* e = new QLineEdit(w);
    e->setObjectName(nimi);
    l->addRow(otsikko, e);
    return e;
}

// A template, because the buttons and cmndOK_Click are members of each form and not reached
// through a common base here. `W` must have them and derive from Lomake.
template <class W>
void rakenna(W* w, const QString& nimi, const QString& otsikko, const std::function<void(QFormLayout*)>& kentat)
{
    w->setObjectName(nimi);
    w->setWindowTitle(otsikko);
    if (gDebugTila == -1) w->setWindowTitle(w->windowTitle() + QStringLiteral(" - ") + nimi);
    auto* l = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    // The fields are created before the buttons, and Qt's default tab order follows creation
    // order, so Tab goes through the fields first.
    kentat(f);
    l->addLayout(f);
    l->addLayout(OkPeruutaRivi(w, w->cmndOK, w->cmndPeruuta));
    QObject::connect(w->cmndOK, &QPushButton::clicked, w, &W::cmndOK_Click);
    QObject::connect(w->cmndPeruuta, &QPushButton::clicked, w, &Lomake::Peru);
    KielelleFormi(w);
}

}  // namespace

formNumeroi::formNumeroi(QWidget* parent) : Lomake(parent)
{
    // The lambda runs inside this call and fills the field pointers, so capturing by reference is
    // enough.
    rakenna(this, QStringLiteral("formNumeroi"), QStringLiteral("Numeroi uudelleen tositteet"), [&](QFormLayout* f) {
        textEkaVanha = kentta(this, f, QStringLiteral("textEkaVanha"), QStringLiteral("Ensimmäinen uudelleennumeroitava"));
        textTositelaji = kentta(this, f, QStringLiteral("textTositelaji"), QStringLiteral("tositelajissa"));
        textEkaUusi = kentta(this, f, QStringLiteral("textEkaUusi"), QStringLiteral("saa uuden numeron"));
    });
}

void formNumeroi::cmndOK_Click()
{
    // The numbers go on exactly as typed, with no conversion here; the type alone passes through
    // IlmanLoppuTyhjia. Without an open session OK simply closes the form.
    if (Kirjanpitoistunto* i = AvoinIstunto())
        NumeroiUudelleen(*i, textEkaVanha->text(), IlmanLoppuTyhjia(textTositelaji->text()), textEkaUusi->text());
    Hyvaksy();
}

formNumeroiYksi::formNumeroiYksi(QWidget* parent) : Lomake(parent)
{
    rakenna(this, QStringLiteral("formNumeroiYksi"), QStringLiteral("Numeroi uudelleen yksi tosite"), [&](QFormLayout* f) {
        textVanha = kentta(this, f, QStringLiteral("textVanha"), QStringLiteral("vanha tosite numero"));
        textTositelaji = kentta(this, f, QStringLiteral("textTositelaji"), QStringLiteral("tositelajissa"));
        textUusi = kentta(this, f, QStringLiteral("textUusi"), QStringLiteral("saa uuden numeron"));
    });
}

void formNumeroiYksi::cmndOK_Click()
{
    // Same pattern as formNumeroi, but for a single voucher: old number, type, new number.
    if (Kirjanpitoistunto* i = AvoinIstunto())
        NumeroiYksiTosite(*i, textVanha->text(), IlmanLoppuTyhjia(textTositelaji->text()), textUusi->text());
    Hyvaksy();
}

formSiirryTositteeseen::formSiirryTositteeseen(QWidget* parent) : Lomake(parent)
{
    rakenna(this, QStringLiteral("formSiirryTositteeseen"), QStringLiteral("Siirry tositteeseen"), [&](QFormLayout* f) {
        textTositenumero = kentta(this, f, QStringLiteral("textTositenumero"), QStringLiteral("Numero"));
        textTositelaji = kentta(this, f, QStringLiteral("textTositelaji"), QStringLiteral("Tositelaji"));
    });
}

void formSiirryTositteeseen::cmndOK_Click()
{
    Kirjanpitoistunto* i = AvoinIstunto();
    qint64 avain = -1;
    // A false result keeps the form open with focus on the number, ready for another try. Without
    // a session the call is skipped and the form closes. `avain` is required by the call but not
    // used afterwards.
    if (i && !SiirryTositteeseen(*i, textTositenumero->text(), IlmanLoppuTyhjia(textTositelaji->text()), avain)) {
        textTositenumero->setFocus();
        return;
    }
    Hyvaksy();
}
