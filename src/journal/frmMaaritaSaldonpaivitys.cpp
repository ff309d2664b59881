/*
 * Shows the automatic balance updates as seven check boxes, five for the month and two for the
 * whole period, and moves them to and from a Saldonpaivitysasetukset record. The constructor reads
 * the record once the boxes exist, and OK builds a new one from the boxes and saves it. Errors of
 * type Virhe are caught on both paths and shown with their number. A failed read still gives a
 * usable form, while a failed save keeps it open.
 */
#include "journal/frmMaaritaSaldonpaivitys.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The box is a child of the group box it is shown in, so Qt deletes it along with that group.
QCheckBox* valinta(QWidget* vanhempi, QVBoxLayout* asettelu, const char* nimi, const QString& teksti)
{
    auto* c = new QCheckBox(teksti, vanhempi);
    c->setObjectName(QString::fromLatin1(nimi));
    asettelu->addWidget(c);
    return c;
}
}  // namespace

frmMaaritaSaldonpaivitys::frmMaaritaSaldonpaivitys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaaritaSaldonpaivitys"));
    setWindowTitle(QStringLiteral("Määritä automaattinen saldonpäivitys"));
    auto* asettelu = new QVBoxLayout(this);

    fraKuukausi = new QGroupBox(QStringLiteral("Päivitetään kuukauden saldot"), this);
    fraKuukausi->setObjectName(QStringLiteral("fraKuukausi"));
    auto* k = new QVBoxLayout(fraKuukausi);
    chkTamaAvaaminen = valinta(fraKuukausi, k, "chkTamaAvaaminen", QStringLiteral("päiväkirjaa avattaessa"));
    chkTamaMuokkaaminen = valinta(fraKuukausi, k, "chkTamaMuokkaaminen",
                                  QStringLiteral("päiväkirjaa muokattaessa (yhdistämiset, kirjausmakrot, poistamiset)"));
    chkTamaAlv = valinta(fraKuukausi, k, "chkTamaAlv", QStringLiteral("ennen arvonlisäverokirjausten laskemista"));
    chkTamaTulostus = valinta(fraKuukausi, k, "chkTamaTulostus", QStringLiteral("tulostamisen aluksi"));
    chkKorjaus = valinta(fraKuukausi, k, "chkKorjaus", QStringLiteral("tositeriviä korjattaessa"));
    asettelu->addWidget(fraKuukausi);

    fraKokoKausi = new QGroupBox(QStringLiteral("Päivitetään koko tilikauden saldot"), this);
    fraKokoKausi->setObjectName(QStringLiteral("fraKokoKausi"));
    auto* kk = new QVBoxLayout(fraKokoKausi);
    chkKaikkiAukiKiinni = valinta(fraKokoKausi, kk, "chkKaikkiAukiKiinni",
                                  QStringLiteral("tilikautta avattaessa ja siitä poistuttaessa"));
    chkKaikkiTulostus = valinta(fraKokoKausi, kk, "chkKaikkiTulostus",
                                QStringLiteral("tulostamisen aluksi (vuoden päiväkirja, vuoden pääkirja yms.)"));
    asettelu->addWidget(fraKokoKausi);

    // The button names are passed explicitly so that they match the members cmdOK and cmdPeruuta.
    auto* napit = OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta"));
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaSaldonpaivitys::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMaaritaSaldonpaivitys::cmdPeruuta_Click);

    KielelleFormi(this);
    // A missing "saldpaiv.oma" leaves every box set; a file that cannot be
    // read is reported and the boxes keep their built-in state.
    try {
        // The record is read whole before the first box is touched, so a read that throws does not
        // leave half of the boxes set from the file.
        const Saldonpaivitysasetukset a = LueSaldonpaivitysasetukset();
        chkTamaAvaaminen->setChecked(a.tamaAvaaminen);
        chkTamaMuokkaaminen->setChecked(a.tamaMuokkaaminen);
        chkTamaAlv->setChecked(a.tamaAlv);
        chkTamaTulostus->setChecked(a.tamaTulostus);
        chkKorjaus->setChecked(a.korjaus);
        chkKaikkiAukiKiinni->setChecked(a.kaikkiAukiKiinni);
        chkKaikkiTulostus->setChecked(a.kaikkiTulostus);
    } catch (const Virhe& v) {
        // A new QCheckBox starts unchecked. Without this loop a failed read would show every
        // update as switched off, and pressing OK would then save that.
        for (QCheckBox* c : {chkTamaAvaaminen, chkTamaMuokkaaminen, chkTamaAlv, chkTamaTulostus, chkKorjaus,
                             chkKaikkiAukiKiinni, chkKaikkiTulostus})
            c->setChecked(true);
        MsgBox(QStringLiteral("Pulma lomakkeen oletusarvoja luettaessa ") + QString::number(v.numero), vbExclamation);
    }
}

void frmMaaritaSaldonpaivitys::cmdOK_Click()
{
    try {
        // Each field is copied from its own box, so a new switch needs a line here, one in the
        // constructor's read and one in its fallback list. Otherwise the user's choice would be
        // lost between openings.
        Saldonpaivitysasetukset a;
        a.tamaAvaaminen = chkTamaAvaaminen->isChecked();
        a.tamaMuokkaaminen = chkTamaMuokkaaminen->isChecked();
        a.tamaAlv = chkTamaAlv->isChecked();
        a.tamaTulostus = chkTamaTulostus->isChecked();
        a.korjaus = chkKorjaus->isChecked();
        a.kaikkiAukiKiinni = chkKaikkiAukiKiinni->isChecked();
        a.kaikkiTulostus = chkKaikkiTulostus->isChecked();
        TallennaSaldonpaivitysasetukset(a);
    } catch (const Virhe& v) {
        MsgBox(QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa ") + SaldonpaivitysTiedosto() +
                   QStringLiteral(" ") + QString::number(v.numero),
               vbExclamation);
        // Returning here skips Hyvaksy, so the choices stay on screen and OK can be pressed again.
        return;
    }
    // This stands outside the try, so an error raised while closing is not reported as a failed
    // save.
    Hyvaksy();
}

void frmMaaritaSaldonpaivitys::cmdPeruuta_Click() { Peru(); }
