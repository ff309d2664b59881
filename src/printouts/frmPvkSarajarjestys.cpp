/*
 * Lets the user give each of the ten journal columns a place number and keeps the answer in a
 * company file. The constructor fills the fields with the plain order 1 to 10, then hands the
 * finished form to se_LueFormi with that file. Accepting checks the ten texts before anything is
 * written, and the window closes after a successful save or a cancel.
 */
#include "printouts/frmPvkSarajarjestys.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "printouts/sarajarjestys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Tiedosto() { return YrityksenTiedosto(QStringLiteral("pvksarat.oma")); }
} // namespace

frmPvkSarajarjestys::frmPvkSarajarjestys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmPvkSarajarjestys"));
    setWindowTitle(QStringLiteral("Sarakkeiden järjestys päiväkirjan paperitulosteessa"));
    static const char* const nimet[] = {"Tositenumero", "Päivämäärä", "Tositelaji", "Kustannuspaikka",
                                        "Laskunnumero", "Selite1",    "Selite2",    "Debet",
                                        "Kredit",       "Summa"};
    auto* ruudukko = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        // The index i ties label, field and grid row together; nimet must keep the order of
        // txtJarjestys.
        auto* nimi = LuoKontrolli<QLabel>(this, QStringLiteral("lblKentta"), i);
        nimi->setText(QString::fromUtf8(nimet[i]));
        txtJarjestys[i] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtJarjestys"), i);
        // Column 0 starts as 1 and column 9 as 10, an order that already meets the rule of the
        // message in cmdOK_Click.
        txtJarjestys[i]->setText(QString::number(i + 1));
        ruudukko->addWidget(nimi, i, 0);
        ruudukko->addWidget(txtJarjestys[i], i, 1);
    }
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ruudukko);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmPvkSarajarjestys::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmPvkSarajarjestys::cmdPeruuta_Click);
    KielelleFormi(this);
    // Comes last in the constructor, because se_LueFormi works on the form itself and needs the
    // controls and their defaults in place.
    Suojaa(7221, objectName(), QStringLiteral("Form_Load"), [&] {
        se_DebugOtsikko(this);
        se_LueFormi(Tiedosto(), this);
    });
}

void frmPvkSarajarjestys::cmdOK_Click()
{
    Suojaa(7222, objectName(), QStringLiteral("cmdOK_Click"), [&] {
        std::array<QString, 10> arvot;
        for (int i = 0; i < 10; ++i) arvot[i] = txtJarjestys[i]->text();
        // Any result but 0 refuses the order. The return leaves the window open with the typed
        // texts, so they can be corrected.
        if (SaraJarjestyksenVirhe(arvot) != 0) {
            MsgBox(KielelleRuu(QStringLiteral("Syötä kenttien järjestysnumeroiksi luvut 1 .. 10 siten, että käytät "
                                              "kunkin luvun täsmälleen yhden kerran.")));
            return;
        }
        // When the save does not succeed, the form is neither accepted nor closed.
        if (se_TallennaFormi(Tiedosto(), this)) {
            Hyvaksy();
            Unload(this);
        }
    });
}

void frmPvkSarajarjestys::cmdPeruuta_Click()
{
    Suojaa(7223, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] {
        Peru();
        Unload(this);
    });
}
