/*
 * Keeps the backup settings in small files under gJuurenPolku and runs the offer made on leaving a
 * company. The two setters for the question and the automatic copy check the user before writing,
 * while the readers fall back to defaults, so leaving never stops on a damaged settings file.
 * TarjoaVarmuus ties it together: it reads the settings, lets PoistuttaessaTehtavat recompute
 * balances and make the automatic copy, then asks its question and hands over to the backup window
 * through two globals.
 */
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
#include "platform/forms/odotusikkuna.h"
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
    // Both files carry the answer. KysytaankoVarmuuskopio prefers the form state in the second, so
    // writing just the first could leave the old choice in force.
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
    // Any first line but "ei" counts as yes, an empty one included. The result then serves as the
    // fallback for the stored checkbox and for a read error.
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
        // A read error leaves k empty, so an unreadable file and a blank field both end in the
        // default folder.
        k = LomakkeenArvo(AutoVarmuusTiedosto(), QStringLiteral("txtHakemistoon")).trimmed();
    } catch (const Virhe&) {
    }
    return k.isEmpty() ? AutomaattisenOletuskansio() : k;
}

bool PoistuttaessaTehtavat(const QString& tilikausi, bool automaattinen, const QString& varmuuskansio)
{
    if (tilikausi.isEmpty() && !automaattinen) return true;
    // One wait window for both, up at once when the copy is made: the user
    // waits for it before the company list comes back.
    Odotusikkuna odota(QStringLiteral("Tamlor Kirjanpito"),
                       KielelleRuu(automaattinen ? QStringLiteral("Teen automaattista varmuuskopiota")
                                                 : QStringLiteral("Päivitän saldoja")),
                       QString(), true);
    odota.AsetaLisarivi(KielelleRuu(QStringLiteral("Odota...")));
    if (automaattinen) odota.NaytaHeti();
    if (!tilikausi.isEmpty()) {
        odota.AsetaTeksti(KielelleRuu(QStringLiteral("Päivitän saldoja")), KielelleRuu(QStringLiteral("riviä")));
        // Just the recompute's own return value changes this, so an error caught by Suojaa does
        // not count as a stop.
        bool jatketaan = true;
        Suojaa(166, QString(), QStringLiteral("PaivitaKaikkiSaldot"), [&] {
            jatketaan = PaivitaKaikkiSaldotTiedostossa(tilikausi, QStringLiteral("poistutaan"), odota.Seuraa());
        });
        // A stop leaves the columns as they were and makes no copy either.
        if (!jatketaan) return false;
    }
    if (!automaattinen) return true;
    odota.AsetaTeksti(KielelleRuu(QStringLiteral("Teen automaattista varmuuskopiota")), QStringLiteral("Mt"));
    // Rounds up to whole megabytes: 1 byte gives 1, 1000000 gives 1 and 2500000 gives 3. A
    // negative count is passed through unchanged instead of being rounded to 0.
    const auto megat = [](qint64 tavut) { return tavut < 0 ? tavut : (tavut + 999999) / 1000000; };
    return VarmuuskopiointiAutomaattisesti(true, varmuuskansio, [&](qint64 tehty, qint64 kaikki) {
        return odota.Askel(megat(tehty), megat(kaikki));
    });
}

void TarjoaVarmuus(const QString& tapa)
{
    if (tapa.isEmpty()) return;
    Suojaa(328, QString(), QStringLiteral("TarjoaVarmuus"), [&] {
        if (tapa == QStringLiteral("2")) SuoritaToiminto(QStringLiteral("VaihdaYritys"));
        const bool automaattinen = TehdaankoAutomaattinen() && !AutomaattisenKansio().trimmed().isEmpty();
        // Outside the "pvk" phase the period is passed as empty, which skips the recompute but not
        // the automatic copy.
        const bool tehty = PoistuttaessaTehtavat(gTyovaihe == QStringLiteral("pvk") ? gTilikausiTietokanta : QString(),
                                                 automaattinen, AutomaattisenKansio());
        if (!KysytaankoVarmuuskopio()) return;
        // PoistuttaessaTehtavat also returns true when it had nothing to do, so tehty alone does
        // not prove a copy. Both must hold before the question speaks of a second one.
        const QString kysymys = automaattinen && tehty ? QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio ?")
                                                       : QStringLiteral("Tallennetaanko varmuuskopio ?");
        if (MsgBox(KielelleRuu(kysymys), vbYesNo + vbDefaultButton2) != vbYes) return;
        // Each flag is set before its window is unloaded, so it already holds -1 while that window
        // closes.
        gKaudetSuljetaanTahallaan = -1;
        Unload(QStringLiteral("formYritysluettelo"));
        gPvktSuljetaanTahallaan = -1;
        Unload(QStringLiteral("formYrityksenPvkt"));
        // Must precede the action below: the backup window reads this flag to decide which period
        // it copies.
        gVarmuusPoistuttaessa = -1;
        gValittuTietokanta = gTilikausiTietokanta;
        SuoritaToiminto(QStringLiteral("frmVarmuusYhteinen"));
    });
}
