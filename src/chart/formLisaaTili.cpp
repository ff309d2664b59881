/*
 * Implements the dialogs for adding an account and for changing an existing one, with the
 * balance-sheet breakdown options they share. Both OK handlers clean the fields, check the VAT
 * code against the session's database and hand a record of strings to the chart functions. The
 * dialog is accepted only after that call succeeds; a failed check shows a message and leaves it
 * open with the input in place. The breakdown choice travels as a one-letter code, or as an empty
 * text for "ei".
 */
#include "chart/formLisaaTili.h"

#include "chart/alvkoodi.h"
#include "chart/alvkoodivalikko.h"
#include "chart/tilikartta.h"
#include "chart/tilinumero.h"
#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QLineEdit* teksti(QWidget* w, QFormLayout* f, const QString& nimi, const QString& otsikko)
{
    auto* e = new QLineEdit(w);
    e->setObjectName(nimi);
    f->addRow(otsikko, e);
    return e;
}

QRadioButton* valinta(QWidget* w, QVBoxLayout* a, const QString& nimi, const QString& otsikko)
{
    auto* r = new QRadioButton(otsikko, w);
    r->setObjectName(nimi);
    a->addWidget(r);
    return r;
}

// Creates the options inside `v`, which both dialogs pass as *this. It must run before Tila or
// AsetaTila, since those use the button pointers without a null test.
void rakennaValinnat(QWidget* ikkuna, QVBoxLayout* asettelu, TaseErittelyValinnat& v)
{
    auto* kehys = new QGroupBox(QStringLiteral("tase-erittelyyn mukaan"), ikkuna);
    auto* a = new QVBoxLayout(kehys);
    v.optY = valinta(kehys, a, QStringLiteral("optY"),
                     QStringLiteral("tilinavaussaldo, lisäykset yhtenä rivinä, vähennykset yhtenä rivinä ja loppusaldo (Y)"));
    v.optEi = valinta(kehys, a, QStringLiteral("optEi"), QStringLiteral("ei"));
    v.opt2 = valinta(kehys, a, QStringLiteral("opt2"), QStringLiteral("kahden viimeisen päiväkirjan tapahtumat ja loppusaldo (2)"));
    v.optT = valinta(kehys, a, QStringLiteral("optT"), QStringLiteral("koko tilikauden kaikki tapahtumat ja loppusaldo (T)"));
    v.optS = valinta(kehys, a, QStringLiteral("optS"), QStringLiteral("vain tilin loppusaldo (S)"));
    // The default makes Tila return a null string until something else is chosen.
    v.optEi->setChecked(true);
    v.chkSelitepakko = new QCheckBox(
        QStringLiteral("Selitepakko (eli ei tule automaattista tili - tili -selitettä, kun kirjataan tälle tilille)"), ikkuna);
    v.chkSelitepakko->setObjectName(QStringLiteral("chkSelitepakko"));
    asettelu->addWidget(kehys);
    asettelu->addWidget(v.chkSelitepakko);
}

QString puhdas(const QLineEdit* e) { return fe_IlmanRivinvaihtoja(e->text().trimmed()); }
}  // namespace

// Turns the checked option into its stored code. "ei" has no letter of its own and comes out as
// the null string at the end.
QString TaseErittelyValinnat::Tila() const
{
    if (optS->isChecked()) return QStringLiteral("S");
    if (optT->isChecked()) return QStringLiteral("T");
    if (opt2->isChecked()) return QStringLiteral("2");
    if (optY->isChecked()) return QStringLiteral("Y");
    return QString();
}

// The reverse of Tila, ignoring case: "t" checks optT. An empty or unknown code checks optEi, so
// an unknown code reads back through Tila as empty. The buttons share a group box, so checking one
// unchecks the rest.
void TaseErittelyValinnat::AsetaTila(const QString& tila)
{
    const QString t = tila.toUpper();
    (t == QStringLiteral("S")   ? optS
     : t == QStringLiteral("T") ? optT
     : t == QStringLiteral("2") ? opt2
     : t == QStringLiteral("Y") ? optY
                                : optEi)
        ->setChecked(true);
}

formLisaaTili::formLisaaTili(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formLisaaTili"));
    setWindowTitle(QStringLiteral("Lisää tili"));
    auto* asettelu = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    textTilinumero = teksti(this, f, QStringLiteral("textTilinumero"), QStringLiteral("Tilinumero"));
    textALVkoodi = teksti(this, f, QStringLiteral("textALVkoodi"), QStringLiteral("ALV-koodi"));
    textTilinnimi = teksti(this, f, QStringLiteral("textTilinnimi"), QStringLiteral("Tilin nimi"));
    cmdPoimiALVkoodi = new QPushButton(QStringLiteral("Po&imi"), this);
    cmdPoimiALVkoodi->setObjectName(QStringLiteral("cmdPoimiALVkoodi"));
    f->addRow(QString(), cmdPoimiALVkoodi);
    asettelu->addLayout(f);
    rakennaValinnat(this, asettelu, *this);
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    menuALVkoodit = new QMenu(this);
    // A code picked from the menu replaces the whole text of the field. It gets the same checks at
    // OK as a typed one.
    RakennaALVkoodiValikko(menuALVkoodit, AlvValikonMuoto::LisaaTili, [this](const QString& k) { textALVkoodi->setText(k); });
    connect(cmdPoimiALVkoodi, &QPushButton::clicked, [this] { menuALVkoodit->popup(QCursor::pos()); });
    connect(cmndOK, &QPushButton::clicked, this, &formLisaaTili::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formLisaaTili::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formLisaaTili"));
}

void formLisaaTili::cmndOK_Click()
{
    Suojaa(783, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // The cleaned text is written back to the fields, because the checks and the stored record
        // below read the fields again. The user also sees exactly what was checked.
        for (QLineEdit* e : {textTilinumero, textALVkoodi, textTilinnimi}) e->setText(puhdas(e));
        textALVkoodi->setText(textALVkoodi->text().toUpper());
        Kirjanpitoistunto& istunto = Istunto();
        // An empty result means the code passed; otherwise it is the message to show. The return
        // leaves only the lambda, before Hyvaksy, so the dialog stays open for a correction.
        const QString v = ALVkoodinVirheet(istunto.db(), textALVkoodi->text());
        if (!v.isEmpty()) {
            MsgBox(v);
            return;
        }
        const QString numero = textTilinumero->text();
        // Only Kelpaa gets past this switch. With a number already in the chart, say 1910, the
        // message reads "Tili numero 1910 on jo olemassa." and nothing is added.
        switch (TarkistaTilinumero(istunto.db(), numero)) {
        case Tilinumerotulos::EiLuku:
            MsgBox(KielelleRuu(QStringLiteral("Tilinumeron tulee olla luku, esim. 1234")), vbExclamation);
            return;
        case Tilinumerotulos::Kaytossa:
            MsgBox(KielelleRuu(QStringLiteral("Tili numero ")) + numero + KielelleRuu(QStringLiteral(" on jo olemassa.")) +
                       QLatin1Char('\n') + KielelleRuu(QStringLiteral("Anna jokin muu tilinumero.")),
                   vbExclamation);
            return;
        case Tilinumerotulos::Kelpaa:
            break;
        }
        // Lives to the end of the lambda, and is created only once the checks and their message
        // boxes are done.
        Tiimalasi tiimalasi;
        // The record's order is number, VAT code, name, breakdown code, then "X" or null for the
        // mandatory description. All are strings, so swapped values would still compile.
        LisaaTiliKarttaan(istunto, {numero, textALVkoodi->text(), textTilinnimi->text(), Tila(),
                                    chkSelitepakko->isChecked() ? QStringLiteral("X") : QString()});
        // Set only after the account has been added: if LisaaTiliKarttaan throws, neither this nor
        // Hyvaksy runs. Cancelling sets 0 instead, so the global tells the two outcomes apart.
        gTilejaLisatty = -1;
        Hyvaksy();
    });
}

void formLisaaTili::cmndPeruuta_Click()
{
    Suojaa(784, QString(), QStringLiteral("cmndPeruuta_Click"), [&] {
        // Overwrites a -1 left by an earlier added account, and does so before the dialog closes.
        gTilejaLisatty = 0;
        Peru();
    });
}

formVaihdaTilinNimi::formVaihdaTilinNimi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVaihdaTilinNimi"));
    setWindowTitle(QStringLiteral("Muuta tilin tietoja"));
    auto* asettelu = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // The number is a label, not an input: it says which account is changed and can't be edited
    // here. It starts empty, so whoever opens the dialog must fill it in before OK.
    lablTilinumero = new QLabel(this);
    lablTilinumero->setObjectName(QStringLiteral("lablTilinumero"));
    f->addRow(QStringLiteral("Tilinumero"), lablTilinumero);
    textTilinNimi = teksti(this, f, QStringLiteral("textTilinNimi"), QStringLiteral("Tilin nimi"));
    textALVtunnus = teksti(this, f, QStringLiteral("textALVtunnus"), QStringLiteral("ALV-tunnus"));
    cmdPoimiALVkoodi = new QPushButton(QStringLiteral("P&oimi"), this);
    cmdPoimiALVkoodi->setObjectName(QStringLiteral("cmdPoimiALVkoodi"));
    f->addRow(QString(), cmdPoimiALVkoodi);
    asettelu->addLayout(f);
    rakennaValinnat(this, asettelu, *this);
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    menuALVkoodit = new QMenu(this);
    RakennaALVkoodiValikko(menuALVkoodit, AlvValikonMuoto::VaihdaTilinNimi,
                           [this](const QString& k) { textALVtunnus->setText(k); });
    connect(cmdPoimiALVkoodi, &QPushButton::clicked, [this] { menuALVkoodit->popup(QCursor::pos()); });
    connect(cmndOK, &QPushButton::clicked, this, &formVaihdaTilinNimi::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formVaihdaTilinNimi::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formVaihdaTilinNimi"));
}

void formVaihdaTilinNimi::cmndOK_Click()
{
    Suojaa(781, QString(), QStringLiteral("cmndOK_Click"), [&] {
        for (QLineEdit* e : {textTilinNimi, textALVtunnus}) e->setText(puhdas(e));
        // Upper case is applied before the check, so the code that is checked is the one that gets
        // stored.
        textALVtunnus->setText(textALVtunnus->text().toUpper());
        Kirjanpitoistunto& istunto = Istunto();
        const QString v = ALVkoodinVirheet(istunto.db(), textALVtunnus->text());
        if (!v.isEmpty()) {
            MsgBox(v);
            return;
        }
        // The VAT code comes before the name here, although the form shows the name first. The
        // number comes from the label, so it isn't checked as in formLisaaTili. A false result
        // shows the message and leaves the dialog open.
        if (!MuutaTilinTiedot(istunto, {lablTilinumero->text(), textALVtunnus->text(), textTilinNimi->text(), Tila(),
                                        chkSelitepakko->isChecked() ? QStringLiteral("X") : QString()})) {
            MsgBox(QStringLiteral("Pulma tilien näyttämisessä. Sammuta kirjanpito-ohjelma ja käynnistä se uudelleen."));
            return;
        }
        // This is the side that the search dialog reads in phase "pvk". Clearing it after a
        // successful change keeps a pending side from being used by a later search.
        gEtsintaPuoli.clear();
        Hyvaksy();
    });
}

void formVaihdaTilinNimi::cmndPeruuta_Click()
{
    // Unlike the cancel of formLisaaTili, this leaves the globals alone, including a pending
    // gEtsintaPuoli.
    Suojaa(782, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}
