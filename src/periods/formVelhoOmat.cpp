/*
 * Collects the company and period names, asks for a file, creates the new period's database there
 * and makes it the current period. The names and the path pass from the fields to
 * KirjoitaVelhoOmatLevylle, and only after that succeeds into the globals, the company table and
 * the task list. The period list window is then closed and the next wizard window opened. The step
 * panel built here is also used by the later wizard windows.
 */
#include "periods/formVelhoOmat.h"

#include "common/aikaleima.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/formOmatTiedot.h"
#include "company/omattiedot.h"
#include "company/perustiedot.h"
#include "company/yritysovi.h"
#include "company/yritystaulukko.h"
#include "periods/formVelhoTpr.h"
#include "periods/velho.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The step number is 1-based while the array index starts at 0: oma = 3 marks index 2, "Tilikartan
// muokkaus". A number outside 1 to 5 marks nothing. The panel is a child of ikkuna, which
// therefore owns it, but the caller still has to place it in a layout.
QWidget* VelhonVaiheet(QWidget* ikkuna, int oma)
{
    auto* f = new QGroupBox(QStringLiteral("Uuden tilikauden perustaminen"), ikkuna);
    f->setObjectName(QStringLiteral("frameVaiheet"));
    auto* v = new QVBoxLayout(f);
    const char* vaiheet[] = {"Omien tietojen määrittäminen", "Tilinpäätösrungon muokkaus", "Tilikartan muokkaus",
                             "Tilinavaus", "Päiväkirjojen kirjaaminen"};
    for (int i = 0; i < 5; ++i)
        v->addWidget(new QLabel((i + 1 == oma ? QStringLiteral(">  ") : QStringLiteral("    ")) + QString::fromUtf8(vaiheet[i]), f));
    return f;
}

formVelhoOmat::formVelhoOmat(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVelhoOmat"));
    setWindowTitle(QStringLiteral("Luo uusi tilikausi"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(VelhonVaiheet(this, 1));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Yrityksen nimi"), this), 0, 0);
    textYrityksenNimi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textYrityksenNimi"));
    g->addWidget(textYrityksenNimi, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tilikausi"), this), 1, 0);
    textTilikausi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTilikausi"));
    g->addWidget(textTilikausi, 1, 1);
    Label2 = LuoKontrolli<QLabel>(this, QStringLiteral("Label2"));
    // The example follows the current year; in 2024 it reads "(esim. 1.1. - 31.12.2024)".
    Label2->setText(QStringLiteral("(esim. 1.1. - 31.12.") + QString::number(QDate::currentDate().year()) + QLatin1Char(')'));
    g->addWidget(Label2, 2, 1);
    v->addLayout(g);
    auto* napit = new QHBoxLayout;
    cmdTauko = RivinNappi(this, napit, QStringLiteral("cmdTauko"), QStringLiteral("Tauolle"));
    napit->addStretch(1);
    cmndOK = RivinNappi(this, napit, QStringLiteral("cmndOK"), QStringLiteral("&OK"));
    cmndOK->setDefault(true);
    cmndPeruuta = RivinNappi(this, napit, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    v->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formVelhoOmat::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formVelhoOmat::cmndPeruuta_Click);
    connect(cmdTauko, &QPushButton::clicked, this, [] { se_TaukoLeima(); });
    KielelleFormi(this);
    // The window's name is appended after KielelleFormi, so the title that call meets is still the
    // plain one.
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formVelhoOmat"));
}

void formVelhoOmat::cmndPeruuta_Click()
{
    // The window is only hidden, not unloaded. The focus returns to the grid of the period list if
    // that window is loaded and the grid is found; otherwise nothing more happens.
    hide();
    if (QWidget* w = LadattuIkkuna(QStringLiteral("formYritysluettelo")))
        if (QWidget* g = w->findChild<QWidget*>(QStringLiteral("gridYritysluettelo")))
            g->setFocus();
}

void formVelhoOmat::cmndOK_Click()
{
    // The work runs in a lambda, so each return below ends the whole click handler's work, and an
    // exception thrown while the database is written goes out to Suojaa.
    Suojaa(671, QString(), QStringLiteral("cmndOK_Click"), [&] {
        if (OnkoTyhjaTaiTahdet(textYrityksenNimi->text())) {
            MsgBox(KielelleRuu(QStringLiteral("Anna yritykselle jokin nimi")), vbOKOnly + vbExclamation);
            return;
        }
        if (OnkoTyhjaTaiTahdet(textTilikausi->text())) {
            MsgBox(KielelleRuu(QStringLiteral("Anna tilikaudelle jokin nimi")), vbOKOnly + vbExclamation);
            return;
        }
        const QString ehdotus = VelhonTiedostoehdotus(textYrityksenNimi->text(), QDate::currentDate().year());
        QString polku;
        // Asks until a path passes. Only a message from VelhonPolunVirhe brings the file dialog
        // back; an empty path, meaning that the dialog was cancelled, or a refused permission ends
        // the creation with the wizard window still open and its fields untouched.
        for (;;) {
            polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Nimeä uusi tilikausi, esim. 'ab96.qop'")),
                                          gYritysKansio + QLatin1Char('/') + ehdotus,
                                          KielelleRuu(QStringLiteral("Tilikaudet (*.qop)|*.qop||")));
            if (polku.isEmpty())
                return;
            if (!polku.contains(QLatin1Char('.')))
                polku += QStringLiteral(".qop");
            // A new period goes only where the user may keep books.
            if (!SaakoAvataYrityksenTiedoston(polku))
                return;
            const QString virhe = VelhonPolunVirhe(polku);
            if (virhe.isEmpty())
                break;
            MsgBox(virhe, vbOKOnly + vbExclamation);
        }
        {
            // The notice window is a bare pointer, so it has to be unloaded on both ways out: in
            // the catch before the exception goes on, and after a successful write. The enclosing
            // block limits the Tiimalasi object to the write.
            auto* odota = new formPerustan;
            odota->show();
            Tiimalasi t;
            try {
                KirjoitaVelhoOmatLevylle(polku, textYrityksenNimi->text(), textTilikausi->text());
            } catch (...) {
                Unload(odota);
                throw;
            }
            Unload(odota);
        }
        // Nothing global changes before the database has been written, so a failed write leaves
        // the earlier period current. The globals are set first because the table and task list
        // calls below take their arguments from them.
        gTilikausiTietokanta = polku;
        se_KirjoitaTiedosto(gYritysKansio + QStringLiteral("/viimeqop.oma"), polku);
        gYrityksenNimi = textYrityksenNimi->text();
        gTilikaudenNimi = textTilikausi->text();
        LisaaYritysTaulukkoon(gYrityksenNimi, gTilikaudenNimi, gTilikausiTietokanta);
        PaivitaTehtavaLuettelo(gTilikausiTietokanta);
        gVelhostaTultu = -1;
        // The flag is raised only around the unloading of the period list, to mark this closing as
        // intentional, and is lowered straight after so that later closings are not taken for the
        // same.
        gKaudetSuljetaanTahallaan = -1;
        Unload(QStringLiteral("formYritysluettelo"));
        gKaudetSuljetaanTahallaan = 0;
        // The field texts are already in the globals by now, so nothing reads the window's members
        // after Unload(this).
        Hyvaksy();
        Unload(this);
        AvaaVelhoTpr();
    });
}

void AvaaVelhoOmat()
{
    // The current company name is proposed if there is one, otherwise the name given by
    // YrNimiRuudulla(). The period field is not filled here.
    auto* w = Lataa<formVelhoOmat>();
    w->textYrityksenNimi->setText(gYrityksenNimi.isEmpty() ? YrNimiRuudulla() : gYrityksenNimi);
    w->Show(vbModeless);
    w->raise();
}
