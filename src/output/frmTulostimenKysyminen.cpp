/*
 * Builds the window of printing settings in its constructor, fills it from the saved file as the
 * last step, and on OK writes the controls back to that file. The three list buttons work on a
 * separate filter file and take effect at once, without waiting for OK. Texts, handlers and saved
 * values are tied to controls by their names and positions, so those are part of the behaviour and
 * not just labels. Slots that touch files run inside Suojaa, which gets the module and method name
 * for its report.
 */
#include "output/frmTulostimenKysyminen.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "output/frmTulostin.h"
#include "output/kohteet.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
const QString Moduuli = QStringLiteral("frmTulostimenKysyminen");

// Load and save both take the path from here. frmTulostin::Form_Load builds the same file name on
// its own, so a new name must be given in both places.
QString Kysytulo()
{
    return OhjelmanTiedosto(QStringLiteral("kysytulo.oma"));
}
}  // namespace

frmTulostimenKysyminen::frmTulostimenKysyminen(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTulostimenKysyminen"));
    setWindowTitle(QStringLiteral("Tulostimen kysyminen"));
    auto* a = new QVBoxLayout(this);
    auto lisaa = [&](QWidget* w) { a->addWidget(w); };

    chkKysyTulostin = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkKysyTulostin"));
    chkKysyTulostin->setText(
        QStringLiteral("kysy jokaisen paperitulosteen yhteydessä, mille kirjoittimelle tulostetaan"));
    // Without the file every printout asks: the box starts ticked.
    chkKysyTulostin->setChecked(true);
    lisaa(chkKysyTulostin);
    // The printer list looks this setting up in the file by the text chkHaeTulostimetAPIlla, so
    // renaming the control also breaks that lookup.
    chkHaeTulostimetAPIlla = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkHaeTulostimetAPIlla"));
    chkHaeTulostimetAPIlla->setText(
        QStringLiteral("Hae tulostimien lista tulostusjärjestelmältä (ohittaa muut tavat, rajaukset eivät ole käytössä)"));
    lisaa(chkHaeTulostimetAPIlla);
    chkVaakaKirjoitin = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkVaakaKirjoitin"));
    chkVaakaKirjoitin->setText(QStringLiteral("Vaakatulosteelle oma kirjoitinmääritys"));
    lisaa(chkVaakaKirjoitin);
    cboVaakaKirjoitin = LuoKontrolli<QComboBox>(this, QStringLiteral("cboVaakaKirjoitin"));
    lisaa(cboVaakaKirjoitin);

    lblRajaa = LuoKontrolli<QLabel>(this, QStringLiteral("lblRajaa"));
    lblRajaa->setText(QStringLiteral("Jos tulostimia on paljon, rajaa valintalistalle vain ne tulostimet, joita haluat käyttää:"));
    lblRajaa->setWordWrap(true);
    lisaa(lblRajaa);
    const QString rajaus[] = {
        QStringLiteral("Luo lista kaikista tulostimista, poista mitä et halua näyttää valintalistalla"),
        QStringLiteral("Näytä muistiossa ne tulostimet, jotka on määritetty näkymään"),
        QStringLiteral("Poista rajoitukset, Näytä jatkossa kaikki tulostimet valintalistalla"),
    };
    // The loop index is captured by value and reaches cmdRajaaTulostimet_Click as 0, 1 or 2, so
    // the order of the texts above must follow the cases there.
    for (int i = 0; i < 3; ++i) {
        auto* b = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdRajaaTulostimet"), i);
        b->setText(rajaus[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdRajaaTulostimet_Click(i); });
        cmdRajaaTulostimet << b;
        lisaa(b);
    }
    lblPika = LuoKontrolli<QLabel>(this, QStringLiteral("lblPika"));
    lblPika->setText(QStringLiteral(
        "Jos listan ensimmäinen rivi on \"pika\", seuraavat nimet näytetään tarkistamatta, onko tulostin "
        "olemassa. Esimerkiksi:\npika\nLaser 1\nPDF-tiedosto"));
    lblPika->setWordWrap(true);
    lisaa(lblPika);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmTulostimenKysyminen::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTulostimenKysyminen::cmdPeruuta_Click);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    Suojaa(0, Moduuli, QStringLiteral("Form_Load"), [&] {
        // The printer names go in before the saved state is read, so that a stored landscape
        // printer has an entry to match.
        cboVaakaKirjoitin->addItems(Printer().Tulostimet());
        se_LueFormi(Kysytulo(), this);
    });
}

void frmTulostimenKysyminen::cmdOK_Click()
{
    const bool tallennettu = Suojaa(0, Moduuli, QStringLiteral("cmdOK_Click"), [&] {
        // The window's lines, then the file's lines that name no control of it.
        QStringList rivit = LomakkeenRivit(this);
        // Keys the window writes itself. If the file holds chkKysyTulostin and a key added by
        // hand, the first is found here and dropped in favour of the window's value, and only the
        // second is carried over.
        QSet<QString> omat;
        for (const QString& r : rivit) {
            LomakeRivi l;
            if (JaaLomakerivi(r, l))
                omat.insert(l.avain);
        }
        for (const LomakeRivi& l : LueLomaketila(Kysytulo()))
            if (!omat.contains(l.avain))
                rivit << Lomakerivi(l.avain, l.arvo);
        // The loop above has to read the old file to its end first, because this overwrites the
        // same path.
        KirjoitaLomaketila(Kysytulo(), rivit);
    });
    // When the save did not go through, the window stays open with the user's choices still in it.
    if (tallennettu)
        Hyvaksy();
}

void frmTulostimenKysyminen::cmdPeruuta_Click()
{
    Peru();
}

void frmTulostimenKysyminen::cmdRajaaTulostimet_Click(int indeksi)
{
    Suojaa(0, Moduuli, QStringLiteral("cmdRajaaTulostimet_Click"), [&] {
        const QString rajaus = TulostinrajausTiedosto();
        switch (indeksi) {
        case 0:
            // Starts over from the full list: an existing filter file is overwritten, and with it
            // whatever the user had removed.
            KirjoitaTeksti(rajaus, TulostinnimetTekstina());
            se_NaytaTiedostoMuistiossa(rajaus);
            break;
        case 1:
            // An existing filter is shown as it is; the full list is written only when there is no
            // file to open.
            if (!fe_OnkoTiedosto(rajaus))
                KirjoitaTeksti(rajaus, TulostinnimetTekstina());
            se_NaytaTiedostoMuistiossa(rajaus);
            break;
        case 2:
            // The message needs both an existing file and a successful delete; without a filter
            // file the button does nothing.
            if (fe_OnkoTiedosto(rajaus) && fe_PoistaTiedosto(rajaus))
                MsgBox(QStringLiteral("Poistettu tiedosto ") + rajaus +
                           QStringLiteral(". Jatkossa tulostimien valintalistalla näkyy kaikki tulostimet"),
                       vbOKOnly, QStringLiteral("POISTETTU TULOSTIMIEN RAJOITUKSET"));
            break;
        }
    });
}
