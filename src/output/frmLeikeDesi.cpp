/*
 * Builds an options form whose state is kept in one file, and gives other code access to its two
 * date checks. The constructor sets the default state first and then reads the file over it; OK
 * saves the form and closes it if that succeeded. The check readers go to the file by control
 * name, without needing the window. Switching a check off goes through the form instead: it is
 * loaded, changed and made to save itself by the signal of a hidden label.
 */
#include "output/frmLeikeDesi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Emits on each call, even when the text is the same as before, so a caller can trigger a save
// twice on one day. The text is set first, so a slot already sees the new one.
void Laukaisin::AsetaCaption(const QString& teksti)
{
    setText(teksti);
    emit Change();
}

QString LeikeDesiTiedosto()
{
    return OhjelmanTiedosto(QStringLiteral("leikedes.oma"));
}

frmLeikeDesi::frmLeikeDesi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmLeikeDesi"));
    setWindowTitle(QStringLiteral("Määritä leikepöytä- ja levytulosteiden desimaalierotin"));
    auto* a = new QVBoxLayout(this);
    // The object name given here must match the one the file readers ask for, such as
    // "chkTarkPvm"; renaming a box on one side only would part the two.
    auto valinta = [&](QWidget* sailio, QVBoxLayout* asettelu, const char* nimi, const QString& teksti) {
        auto* c = LuoKontrolli<QCheckBox>(sailio, QString::fromLatin1(nimi));
        c->setText(teksti);
        asettelu->addWidget(c);
        return c;
    };
    // Radio buttons under the same parent exclude each other in Qt, so passing the group box as
    // parent keeps the choices of fraDesimaali and fra82 independent.
    auto nappi = [&](QGroupBox* sailio, QVBoxLayout* asettelu, const char* nimi, const QString& teksti) {
        auto* o = LuoKontrolli<QRadioButton>(sailio, QString::fromLatin1(nimi));
        o->setText(teksti);
        asettelu->addWidget(o);
        return o;
    };

    fraDesimaali = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraDesimaali"));
    fraDesimaali->setTitle(QStringLiteral("Tab-eroteltujen leikepöytä- ja levytulosteiden desimaalierotin"));
    auto* d = new QVBoxLayout(fraDesimaali);
    optPiste = nappi(fraDesimaali, d, "optPiste", QStringLiteral("Piste"));
    optPilkku = nappi(fraDesimaali, d, "optPilkku", QStringLiteral("Pilkku"));
    optPilkku->setChecked(true);
    a->addWidget(fraDesimaali);

    chkTarkPvm = valinta(this, a, "chkTarkPvm", QStringLiteral("Tarkista tositteen päivämäärämuotoisuus kirjatessa"));
    // This default and that of chkPvmEta have to agree with the `true` that PvmMuotoTarkistetaan
    // and PvmEtaisyysTarkistetaan pass, or the form and the readers would differ when the file
    // holds no value.
    chkTarkPvm->setChecked(true);
    chkPvmEta = valinta(this, a, "chkPvmEta", QStringLiteral("Tositteen päiväys saa olla enintään 3 kk tästä hetkestä"));
    chkPvmEta->setChecked(true);
    chkEscPeruuttaa = valinta(this, a, "chkEscPeruuttaa",
                              QStringLiteral("Kirjaustilassa ESC-näppäimen painaminen peruuttaa tekstin (eikä tuo "
                                             "piilossa olevaa ikkunaa esille)"));
    chkDKeroSelkona = valinta(this, a, "chkDKeroSelkona", QStringLiteral("Näytä DK-ero boldattuna"));
    chkDKEroonSelite = valinta(this, a, "chkDKEroonSelite", QStringLiteral("Näytä dk-erossa tositteen selite"));
    chkMuistiinpanotMDIChild = valinta(this, a, "chkMuistiinpanotMDIChild",
                                       QStringLiteral("Pidä muistiinpanot näkyvillä (MDIChild), ei irrallisessa ikkunassa"));
    chkPiilotaMuistiinpanot = valinta(this, a, "chkPiilotaMuistiinpanot",
                                      QStringLiteral("Piilota muistiinpanot -ikkuna tilikaudet ikkunassa"));
    chkJohdonGraafit = valinta(this, a, "chkJohdonGraafit",
                               QStringLiteral("Näytä johdon pylväsgraafit (poista valinta, jos graafien näyttäminen "
                                              "aiheuttaa virheilmoituksen)"));
    chkJohdonGraafit->setChecked(true);

    fra82 = LuoKontrolli<QGroupBox>(this, QStringLiteral("fra82"));
    fra82->setTitle(QStringLiteral("Saldojen päivityksen näppäinpainallukset"));
    auto* k = new QVBoxLayout(fra82);
    opt82keybdevent = nappi(fra82, k, "opt82keybdevent", QStringLiteral("käytä  API kutsua keybd_event"));
    opt82kerran = nappi(fra82, k, "opt82kerran", QStringLiteral("Kerran, ohjelman käynnistyksessä 2x NumLock"));
    opt822xnumlock = nappi(fra82, k, "opt822xnumlock", QStringLiteral("2x Numlock "));
    opt82omilleRiveille = nappi(fra82, k, "opt82omilleRiveille",
                                QStringLiteral("jokainen SendKey omalle riville, DoEvents väliin"));
    opt82ei = nappi(fra82, k, "opt82ei", QStringLiteral("toiminta kuten aiemmin"));
    opt82ei->setChecked(true);
    a->addWidget(fra82);

    chkDKEroToisessakinPaikassa = valinta(this, a, "chkDKEroToisessakinPaikassa", QStringLiteral("DK-ero myös toisessa paikassa"));
    // Out of the user's sight, but still a child of the form like the other boxes.
    chkDKEroToisessakinPaikassa->hide();
    txtMuistio = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtMuistio"));
    txtMuistio->setMaximumHeight(80);
    a->addWidget(txtMuistio);
    lblExecute = LuoKontrolli<Laukaisin>(this, QStringLiteral("lblExecute"));
    lblExecute->hide();
    // Lets code press OK without a click: AsetaCaption on this label ends up in cmdOK_Click.
    connect(lblExecute, &Laukaisin::Change, this, &frmLeikeDesi::lblExecute_Change);

    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmLeikeDesi::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmLeikeDesi::cmdPeruuta_Click);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    // Comes last because the controls must exist and carry their defaults before the stored state
    // is laid over them.
    se_LueFormi(LeikeDesiTiedosto(), this);
}

// A failed save leaves the form open, so the choices are not lost.
void frmLeikeDesi::cmdOK_Click()
{
    if (se_TallennaFormi(LeikeDesiTiedosto(), this))
        Hyvaksy();
}

void frmLeikeDesi::cmdPeruuta_Click()
{
    Peru();
}

// Does all that OK does, closing included, not just the saving.
void frmLeikeDesi::lblExecute_Change()
{
    cmdOK_Click();
}

// Reads the file at each call, so a change counts as soon as it has been saved; the last argument
// is the default.
bool PvmMuotoTarkistetaan()
{
    return LomakkeenValintaruutu(LeikeDesiTiedosto(), QStringLiteral("chkTarkPvm"), true);
}

bool PvmEtaisyysTarkistetaan()
{
    return LomakkeenValintaruutu(LeikeDesiTiedosto(), QStringLiteral("chkPvmEta"), true);
}

// Saves through the form, not by editing the file, so the other options are written along with the
// cleared box. If the user has the form open, the choices made there but not yet confirmed are
// stored too.
void KytkePvmTarkistusPois(const QString& valintaruutu)
{
    // Must be asked before Lataa, after which the form would count as loaded in either case.
    const bool ladattu = IsLoaded(QStringLiteral("frmLeikeDesi"));
    frmLeikeDesi* f = Lataa<frmLeikeDesi>();
    // Any name other than "chkPvmEta" means chkTarkPvm; an unknown name is not rejected.
    QCheckBox* ruutu = valintaruutu == QLatin1String("chkPvmEta") ? f->chkPvmEta : f->chkTarkPvm;
    ruutu->setChecked(false);
    // The date is only a caption; the signal is what matters. The slot runs directly within this
    // call, so saving has been attempted before the Unload below.
    f->lblExecute->AsetaCaption(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    // Only a form loaded for this purpose is unloaded here; one that was there before is left to
    // its user.
    if (!ladattu) Unload(f);
}
