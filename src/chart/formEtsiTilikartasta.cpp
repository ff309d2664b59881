/*
 * Builds the account search and sort dialogs and carries their choices to whatever shows the
 * chart. Each OK handler turns the checked radio button into a column name. The search pairs it
 * with a wildcard pattern, the sort puts it in an ORDER BY. The global gTyovaihe picks the
 * receiver: in phase "pvk" a search goes to the panel's search function, otherwise both dialogs
 * ask Tilikarttakohde for a target. A null target means nothing is searched or sorted.
 */
#include "chart/formEtsiTilikartasta.h"

#include "chart/tilikarttakohde.h"
#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Qt makes radio buttons with the same parent exclude each other, so passing the group box as
// `ylla` is what makes the options one choice.
QRadioButton* valinta(QWidget* ylla, QVBoxLayout* a, const QString& nimi, const QString& otsikko)
{
    auto* r = new QRadioButton(otsikko, ylla);
    r->setObjectName(nimi);
    a->addWidget(r);
    return r;
}
}  // namespace

formEtsiTilikartasta::formEtsiTilikartasta(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formEtsiTilikartasta"));
    setWindowTitle(QStringLiteral("Etsi"));
    auto* asettelu = new QVBoxLayout(this);
    auto* l = new QLabel(QStringLiteral("Teksti"), this);
    l->setObjectName(QStringLiteral("lablTeksti"));
    textEtsittava = new QLineEdit(this);
    textEtsittava->setObjectName(QStringLiteral("textEtsittava"));
    auto* kehys = new QGroupBox(QStringLiteral("Kentästä"), this);
    kehys->setObjectName(QStringLiteral("framKentanvalinta"));
    auto* ka = new QVBoxLayout(kehys);
    optTilinumero = valinta(kehys, ka, QStringLiteral("optTilinumero"), QStringLiteral("Tilin&umero"));
    optTilinnimi = valinta(kehys, ka, QStringLiteral("optTilinnimi"), QStringLiteral("Tilin n&imi"));
    optALVtunnus = valinta(kehys, ka, QStringLiteral("optALVtunnus"), QStringLiteral("&ALV-tunnus"));
    // With one option checked from the start and the group exclusive, the final else in
    // cmndOK_Click can only mean optALVtunnus.
    optTilinumero->setChecked(true);
    asettelu->addWidget(l);
    asettelu->addWidget(textEtsittava);
    asettelu->addWidget(kehys);
    // Sets cmndOK and cmndPeruuta, so it has to run before the connects below.
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formEtsiTilikartasta::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formEtsiTilikartasta::cmndPeruuta_Click);
    KielelleFormi(this);
    // The form name is appended after KielelleFormi, which therefore meets the plain title.
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formEtsiTilikartasta"));
}

void formEtsiTilikartasta::showEvent(QShowEvent* e)
{
    Lomake::showEvent(e);
    textEtsittava->setFocus();
    textEtsittava->selectAll();
}

// The text is matched with the old wildcards kept live, as a value: it never
// becomes part of a statement.
void formEtsiTilikartasta::cmndOK_Click()
{
    Suojaa(0, QString(), QStringLiteral("cmndOK_Click"), [&] {
        const QString t = textEtsittava->text();
        QString kentta, kuvio;
        if (optTilinumero->isChecked()) {
            kentta = QStringLiteral("Tilinumero");
            // The number is matched from its start, the other two fields anywhere: "19" gives
            // "19*", while the name "vero" gives "*vero*". An empty text leaves only wildcards.
            kuvio = t + QLatin1Char('*');
        } else if (optTilinnimi->isChecked()) {
            kentta = QStringLiteral("Tilinnimi");
            kuvio = QLatin1Char('*') + t + QLatin1Char('*');
        } else {
            kentta = QStringLiteral("ALVtunnus");
            kuvio = QLatin1Char('*') + t + QLatin1Char('*');
        }
        // Hidden before the search runs, so the "Ei löytynyt" message appears without the dialog.
        hide();
        bool loytyi = true;
        if (gTyovaihe == QStringLiteral("pvk")) {
            // The side is copied and cleared before it is tested, so it serves one search. A later
            // OK in this phase does nothing until gEtsintaPuoli is set again. The return leaves
            // the lambda with no message.
            const QString puoli = gEtsintaPuoli;
            gEtsintaPuoli.clear();
            if (!(puoli == QStringLiteral("Debet") || puoli == QStringLiteral("Kredit")) || !PaneelinEtsintaToiminto()) return;
            loytyi = PaneelinEtsintaToiminto()(puoli, kentta, kuvio);
        } else {
            TilikarttaKohde* k = Tilikarttakohde(gTyovaihe);
            if (!k) return;
            loytyi = k->EtsiEnsimmainen(kentta, kuvio);
        }
        if (!loytyi) {
            if (gAanimerkki) QApplication::beep();
            MsgBox(KielelleRuu(QStringLiteral("Ei löytynyt")), vbExclamation);
        }
    });
}

formLajitteleTilikartta::formLajitteleTilikartta(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formLajitteleTilikartta"));
    setWindowTitle(QStringLiteral("Lajittele"));
    auto* asettelu = new QVBoxLayout(this);
    auto* kehys = new QGroupBox(QStringLiteral("Kentän mukaan"), this);
    kehys->setObjectName(QStringLiteral("framKentanMukaan"));
    auto* ka = new QVBoxLayout(kehys);
    optiTilinumero = valinta(kehys, ka, QStringLiteral("optiTilinumero"), QStringLiteral("Tilin&umero"));
    optiTilinnimi = valinta(kehys, ka, QStringLiteral("optiTilinnimi"), QStringLiteral("Tilin n&imi"));
    optiALVtunnus = valinta(kehys, ka, QStringLiteral("optiALVtunnus"), QStringLiteral("&ALV-tunnus"));
    optiTilinumero->setChecked(true);
    asettelu->addWidget(kehys);
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formLajitteleTilikartta::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formLajitteleTilikartta::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formLajitteleTilikartta"));
}

void formLajitteleTilikartta::cmndOK_Click()
{
    Suojaa(0, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // Every phase except "tka2" sorts the "tka" target, whereas the search passes the phase on
        // unchanged.
        TilikarttaKohde* k = Tilikarttakohde(gTyovaihe == QStringLiteral("tka2") ? gTyovaihe : QStringLiteral("tka"));
        const QString kentta = optiTilinumero->isChecked()   ? QStringLiteral("Tilinumero")
                               : optiALVtunnus->isChecked() ? QStringLiteral("ALVtunnus")
                                                            : QStringLiteral("Tilinnimi");
        // The column is one of the three literals above; no typed text enters the statement.
        if (k) k->Lajittele(QStringLiteral("SELECT * FROM Tilikartta ORDER BY ") + kentta);
        hide();
    });
}
