/*
 * Asks which journal to open with a period and passes the answer on in globals.
 * KysyVanhaaTaiUuttaPaivakirjaa reads the journal names, fills the combo box and shows the window
 * modelessly, so the answer comes through the button handlers and not as a return value. OK stores
 * the choice in gPvkOlemassa, gPvkValittu and gPvkTaulu and shows the main window, whose Form_Load
 * reads the first two. Skipping shows it without a journal, and cancelling goes back to the period
 * list. gPvktSuljetaanTahallaan tells reject whether the program itself is closing the window.
 */
#include "shell/formYrityksenPvkt.h"

#include "common/aikaleima.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "company/omattiedot.h"
#include "company/perustiedot.h"
#include "platform/db/virhe.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"
#include "shell/formMDI.h"
#include "shell/paivakirjavalinta.h"
#include "shell/vaihto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

formYrityksenPvkt::formYrityksenPvkt(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formYrityksenPvkt"));
    auto* v = new QVBoxLayout(this);
    lablVanhatPaivakirjat = LuoKontrolli<QLabel>(this, QStringLiteral("lablVanhatPaivakirjat"));
    lablVanhatPaivakirjat->setText(
        QStringLiteral("Valitse päiväkirja luettelosta tai syötä perustettavan päiväkirjan nimi"));
    v->addWidget(lablVanhatPaivakirjat);
    combPaivakirjat = LuoKontrolli<QComboBox>(this, QStringLiteral("combPaivakirjat"));
    combPaivakirjat->setEditable(true);
    // A typed name must not join the list by itself: ok() passes the list items on as the existing
    // journals, and a new name among them would look like an old one.
    combPaivakirjat->setInsertPolicy(QComboBox::NoInsert);
    combPaivakirjat->setMinimumWidth(360);
    v->addWidget(combPaivakirjat);
    auto* h = new QHBoxLayout;
    // Takes the member pointer by reference, so the call itself fills the member. The order of the
    // calls is the order of the buttons from left to right.
    const auto nappi = [&](QPushButton*& p, const char* nimi, const char* teksti) {
        p = LuoKontrolli<QPushButton>(this, QString::fromLatin1(nimi));
        p->setText(QString::fromUtf8(teksti));
        h->addWidget(p);
    };
    nappi(cmndOK, "cmndOK", "&OK");
    nappi(cmndOhita, "cmndOhita", "O&hita");
    nappi(cmndPeruuta, "cmndPeruuta", "&Peruuta");
    nappi(cmdTauko, "cmdTauko", "Tauolle");
    v->addLayout(h);
    cmndOK->setDefault(true);
    connect(cmndOK, &QPushButton::clicked, this, &formYrityksenPvkt::cmndOK_Click);
    connect(cmndOhita, &QPushButton::clicked, this, &formYrityksenPvkt::cmndOhita_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formYrityksenPvkt::cmndPeruuta_Click);
    connect(cmdTauko, &QPushButton::clicked, this, [] { se_TaukoLeima(); });
    KielelleFormi(this);
    gPvktSuljetaanTahallaan = 0;
}

void formYrityksenPvkt::ok(long vaihe, const QString& rutiini)
{
    Suojaa(vaihe, QString(), rutiini, [&] {
        QStringList lista;
        for (int i = 0; i < combPaivakirjat->count(); ++i)
            lista << combPaivakirjat->itemText(i);
        // Without a valid choice the method returns before any global has changed, and the chooser
        // stays open for another try.
        const auto valinta = PaivakirjanValintaOK(combPaivakirjat->currentText(), lista, gTilikausiTietokanta);
        if (!valinta)
            return;
        // These must be set before NaytaPaaikkuna, because a main window made there runs its load
        // at once and reads them.
        gPvkOlemassa = valinta->olemassa ? -1 : 0;
        gPvkValittu = -1;
        gPvkTaulu = valinta->taulu;
        hide();
        NaytaPaaikkuna();
        // The flag is up only around the unload, so a reject arriving meanwhile closes the window
        // and does not end the program. After Unload only a global is touched, no member.
        gPvktSuljetaanTahallaan = -1;
        Unload(this);
        gPvktSuljetaanTahallaan = 0;
    });
}

void formYrityksenPvkt::cmndOK_Click()
{
    ok(710, QStringLiteral("cmndOK_Click"));
}

void formYrityksenPvkt::cmndOhita_Click()
{
    Suojaa(709, QString(), QStringLiteral("cmndOhita_Click"), [&] {
        // With 0 here, Form_Load opens the period but passes over the journal steps. Unlike in
        // ok(), this window is unloaded before the main window is shown.
        gPvkValittu = 0;
        gPvktSuljetaanTahallaan = -1;
        Unload(this);
        NaytaPaaikkuna();
        gPvktSuljetaanTahallaan = 0;
    });
}

void formYrityksenPvkt::cmndPeruuta_Click()
{
    Suojaa(711, QString(), QStringLiteral("cmndPeruuta_Click"), [&] {
        hide();
        SuoritaToiminto(QStringLiteral("formYritysluettelo"));
    });
}

void formYrityksenPvkt::reject()
{
    // The close box: the user leaves the program.
    Suojaa(713, QString(), QStringLiteral("Form_Unload"), [&] {
        if (gPvktSuljetaanTahallaan == -1) {
            Lomake::reject();
            return;
        }
        Lopeta();
    });
}

void KysyVanhaaTaiUuttaPaivakirjaa()
{
    bool avataanKaudet = false;
    Suojaa(324, QString(), QStringLiteral("KysyVanhaaTaiUuttaPaivakirjaa"), [&] {
        QStringList nimet;
        try {
            // Read before the chooser is loaded, so a failure leaves no half-filled window on the
            // screen.
            nimet = PaivakirjojenNimet(gTilikausiTietokanta);
        } catch (const Kielto&) {
            // Refused before anything of the period was read: no chooser,
            // nothing of the period left open, back to the period list.
            SuljeTilikausi();
            gTilikausiTietokanta.clear();
            avataanKaudet = true;
            // Thrown on so that Suojaa still gets the error; avataanKaudet remembers the way back
            // for after the block.
            throw;
        } catch (const Virhe& v) {
            // Only a file that cannot be opened or is locked leads back to the period list. Other
            // database errors are passed on without opening it.
            if (v.numero == virhe::TiedostoaEiVoiAvata || OnLukitusvirhe(v.numero))
                avataanKaudet = true;
            throw;
        }
        PaivitaTehtavaLuettelo(gTilikausiTietokanta);
        auto* f = Lataa<formYrityksenPvkt>();
        f->combPaivakirjat->clear();
        f->combPaivakirjat->addItems(nimet);
        f->setWindowTitle(YrNimiRuudulla());
        se_DebugOtsikko(f);
        // The last name is preselected: with three journals the index is 2. With none it is -1,
        // which selects nothing, and the edit field is left empty for a new name.
        f->combPaivakirjat->setCurrentIndex(nimet.size() - 1);
        f->combPaivakirjat->setEditText(nimet.isEmpty() ? QString() : nimet.last());
        f->Show(vbModeless);
        f->raise();
        f->activateWindow();
    });
    // Done outside the guarded block, since the exception that set the flag has already cut that
    // block short.
    if (avataanKaudet)
        SuoritaToiminto(QStringLiteral("formYritysluettelo"));
}
