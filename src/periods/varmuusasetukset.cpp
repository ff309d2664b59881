#include "periods/varmuusasetukset.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/kielto.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/varmuuskopio.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QDir>

int gVarmuusPoistuttaessa = 0;
QString gValittuTietokanta;

QString VarmuusKysymysTiedosto() { return gJuurenPolku + QStringLiteral("varmuus.oma"); }
QString VarmuusLomakeTiedosto() { return gJuurenPolku + QStringLiteral("varmkysy.oma"); }
QString AutoVarmuusTiedosto() { return gJuurenPolku + QStringLiteral("varmauto.oma"); }

bool OnkoPilvessa()
{
    return fe_pilvi(1) == QStringLiteral("mc");
}

bool SaakoMuuttaaVarmuusasetuksia()
{
    return gPaakayttaja;
}

QString VarmuusIkkunanTiedosto() { return gJuurenPolku + QStringLiteral("varmuusi.oma"); }

void TallennaVarmuusIkkunanTila(const QStringList& lomakerivit)
{
    KirjoitaLomaketila(VarmuusIkkunanTiedosto(), lomakerivit);
}

void TallennaVarmuusKysymys(bool kysy, const QStringList& lomakerivit)
{
    if (!SaakoMuuttaaVarmuusasetuksia())
        throw Kielto(virhe::LupaEvatty, QStringLiteral("Vain pääkäyttäjä voi määrittää varmuuskopioinnin."));
    se_KirjoitaTiedosto(VarmuusKysymysTiedosto(), kysy ? QStringLiteral("kyllä") : QStringLiteral("ei"));
    KirjoitaLomaketila(VarmuusLomakeTiedosto(), lomakerivit);
}

void TallennaAutomaattinenVarmuus(const QStringList& lomakerivit)
{
    // One folder for every user's copies: a named user could point it into
    // his own company and receive the next user's books there.
    if (!SaakoMuuttaaVarmuusasetuksia())
        throw Kielto(virhe::LupaEvatty, QStringLiteral("Vain pääkäyttäjä voi määrittää automaattisen varmuuskopioinnin."));
    KirjoitaLomaketila(AutoVarmuusTiedosto(), lomakerivit);
}

bool KysytaankoVarmuuskopio()
{
    if (OnkoPilvessa()) return false;
    const bool kysy = fe_LueEkaRivi(VarmuusKysymysTiedosto()) != QStringLiteral("ei");
    try {
        return LomakkeenValintaruutu(VarmuusLomakeTiedosto(), QStringLiteral("chkKysyVarmuus"), kysy);
    } catch (const Virhe&) {
        return kysy;
    }
}

bool TehdaankoAutomaattinen()
{
    if (OnkoPilvessa()) return false;
    try {
        return LomakkeenValintaruutu(AutoVarmuusTiedosto(), QStringLiteral("chkTeeAutomaattinenVarmuuskopio"), true);
    } catch (const Virhe&) {
        return true;
    }
}

QString AutomaattisenOletuskansio()
{
    return QDir::homePath() + QStringLiteral("/rividororodir");
}

QString AutomaattisenKansio()
{
    QString k;
    try {
        k = LomakkeenArvo(AutoVarmuusTiedosto(), QStringLiteral("txtHakemistoon")).trimmed();
    } catch (const Virhe&) {
    }
    return k.isEmpty() ? AutomaattisenOletuskansio() : k;
}

void TarjoaVarmuus(const QString& tapa)
{
    if (tapa.isEmpty()) return;
    Suojaa(328, QString(), QStringLiteral("TarjoaVarmuus"), [&] {
        if (tapa == QStringLiteral("2")) SuoritaToiminto(QStringLiteral("VaihdaYritys"));
        if (gTyovaihe == QStringLiteral("pvk") && !gTilikausiTietokanta.isEmpty())
            PaivitaKaikkiSaldot(QStringLiteral("poistutaan"), QStringLiteral("ei palauteta päiväkirjaa"));
        const bool automaattinen = TehdaankoAutomaattinen();
        VarmuuskopiointiAutomaattisesti(automaattinen, AutomaattisenKansio());
        if (!KysytaankoVarmuuskopio()) return;
        const QString kysymys = automaattinen ? QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio ?")
                                              : QStringLiteral("Tallennetaanko varmuuskopio ?");
        if (MsgBox(KielelleRuu(kysymys), vbYesNo + vbDefaultButton2) != vbYes) return;
        gKaudetSuljetaanTahallaan = -1;
        Unload(QStringLiteral("formYritysluettelo"));
        gPvktSuljetaanTahallaan = -1;
        Unload(QStringLiteral("formYrityksenPvkt"));
        gVarmuusPoistuttaessa = -1;
        gValittuTietokanta = gTilikausiTietokanta;
        SuoritaToiminto(QStringLiteral("frmVarmuusYhteinen"));
    });
}
