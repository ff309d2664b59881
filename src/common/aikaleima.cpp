/*
 * Records work sessions as rows with a start and an end time, and keeps the worker name written
 * into them. A start stamp inserts a row and stores the open database and the row's key in one
 * shared state; an end stamp updates the row that state points to, so it has an effect only after
 * a successful start. A break is an end stamp, a wait and a new start stamp for the same company.
 * Stamping swallows its errors, whereas the worker name question reports them through Suojaa.
 */
#include "common/aikaleima.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/forms/vuorovaikutus.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <utility>

namespace {

struct Tila {
    std::unique_ptr<Tietokanta> tietokanta;
    // 0 means that there is no row to end.
    qint64 avain = 0;   // the row of the latest start stamp
    TaukoIkkunanNayttaja taukoIkkuna;
};
// A local static is built on first use, so the state does not depend on the order in which the
// files' globals are initialised.
Tila& tila()
{
    static Tila t;
    return t;
}

const QString kTaulu = QStringLiteral("Aikaleima");

// The caller owns the result. A new file is closed after its table is made and opened again, so
// both cases return a database opened by the same call.
std::unique_ptr<Tietokanta> AvaaTaiLuo(const QString& polku)
{
    if (QFileInfo::exists(polku))
        return Tietokanta::Avaa(polku);
    {
        auto uusi = Tietokanta::Luo(polku);
        uusi->LuoTaulu(kTaulu, {{QStringLiteral("Ohjelma"), Kenttatyyppi::Teksti, 255},
                                {QStringLiteral("Yritys"), Kenttatyyppi::Teksti, 255},
                                {QStringLiteral("Hakemisto"), Kenttatyyppi::Teksti, 255},
                                {QStringLiteral("Tekijä"), Kenttatyyppi::Teksti, 255},
                                {QStringLiteral("Alkoi"), Kenttatyyppi::Paivays, 0},
                                {QStringLiteral("Päättyi"), Kenttatyyppi::Paivays, 0}});
        uusi->Sulje();
    }
    return Tietokanta::Avaa(polku);
}

}  // namespace

void se_LeimaaAikaleima(const QString& yritys, const QString& kansio, const QString& laji)
{
    Tila& t = tila();
    try {
        if (laji == QStringLiteral("alkoi")) {
            // The new stamp replaces the kept one, which is closed.
            t.tietokanta.reset();
            // Cleared before the new file is opened: if opening or inserting fails, later end
            // stamps do nothing instead of changing the previous company's row.
            t.avain = 0;
            QString polku = kansio;
            if (!polku.endsWith(QLatin1Char('/')))
                polku += QLatin1Char('/');
            polku += QStringLiteral("aikleima.oma");
            auto db = AvaaTaiLuo(polku);
            // Read at every start, so a changed name applies from the next row on. An unreadable
            // file gives an empty name and the row is still written.
            const QString tekija = fe_LueEkaRivi(fe_AikaleimaTyontekijanNimitiedosto());
            // Päättyi is left out and stays null until an end stamp fills it.
            db->Suorita(QStringLiteral("INSERT INTO %1 (Ohjelma, Yritys, Hakemisto, %2, Alkoi) VALUES (?, ?, ?, ?, ?)")
                            .arg(Lainaa(kTaulu), Lainaa(QStringLiteral("Tekijä"))),
                        {gVKProjekti, yritys, kansio, tekija, QDateTime::currentDateTime()});
            // SQLite keeps this value per connection, so a row inserted by another workstation in
            // the meantime does not change it.
            t.avain = db->Arvo(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
            t.tietokanta = std::move(db);
        } else if (t.tietokanta && t.avain > 0) {
            // The key is kept afterwards, so a second end stamp moves the end of the same row:
            // stamps at 12:00 and 16:00 leave 16:00.
            t.tietokanta->Suorita(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                      .arg(Lainaa(kTaulu), Lainaa(QStringLiteral("Päättyi"))),
                                  {QDateTime::currentDateTime(), t.avain});
        }
    } catch (...) {
    }
}

// Writes no end time; the end stamp must come first, since the key is gone after this.
void se_SuljeAikaleima()
{
    tila().tietokanta.reset();
    tila().avain = 0;
}

// A missing file gets "xx" without a question. An existing one is left alone unless the check box
// in the question file is set; then the user is asked, with the present name as the suggestion.
void se_AikaleimaKysyTyontekijamaaritys()
{
    const QString polku = fe_AikaleimaTyontekijanNimitiedosto();
    QString vaihe;
    Suojaa(
        8105, QStringLiteral("DedeZivYht2:se_AikaleimaKysyTyontekijamaaritys"), QStringLiteral("tsto=") + polku,
        [&] {
            auto kirjoita = [&](const QString& nimi) {
                if (!fe_OnkoHakemisto(fe_PaljasHakemisto(polku)))
                    fe_AikaleimaTyontekijakansio();
                KirjoitaRivit(polku, {nimi});
            };
            try {
                if (!QFileInfo::exists(polku)) {
                    kirjoita(QStringLiteral("xx"));
                    return;
                }
                if (!LomakkeenValintaruutu(fe_AikaleimaTyontekijanKysymistiedosto(), QStringLiteral("chkKysyAinaUudelleen"),
                                           false))
                    return;
                const QString nykyinen = fe_LueEkaRivi(polku);
                QString nimi;
                // An empty name needs a confirmation, whose default button is No. Yes leaves the
                // loop with the empty name, No asks again.
                for (;;) {
                    nimi = InputBox(KielelleRuu(QStringLiteral(
                                        "Mitä käytetään tämän koneen työntekijän nimenä aikaleimassa (esim. tyhjä tai "
                                        "nimikirjaimesi, Tamlor Tehtäväseuranta -ohjelmaa varten)")),
                                    KielelleRuu(QStringLiteral("Aikaleiman työntekijä")), nykyinen);
                    if (!nimi.isEmpty())
                        break;
                    if (MsgBox(KielelleRuu(QStringLiteral("Haluatko työntekijän nimen tyhjäksi?")),
                               vbYesNo + vbDefaultButton2) == vbYes)
                        break;
                }
                kirjoita(nimi);
            } catch (const Virhe& v) {
                // Suojaa holds a pointer to vaihe, so the hint written here reaches it with the
                // rethrown error. Other errors pass on with vaihe empty.
                if (v.numero == virhe::PolkuaEiLoydy || v.numero == virhe::PolkuVirhe)
                    vaihe = QStringLiteral("Hakemistoa ") + polku +
                            QStringLiteral(" ei ehkä ole tai voitu luoda. Tarkista!\n\n"
                                           "Tarkista käyttäjäkohtainen levyasema valinnalla "
                                           "'määritä / käyttäjäkohtainen levyasema'");
                throw;
            }
        },
        &vaihe);
}

void se_TaukoLeima()
{
    if (MsgBox(KielelleRuu(QStringLiteral("Leimaanko tauon alkaneeksi?")), vbYesNo + vbQuestion + vbDefaultButton2,
               KielelleRuu(QStringLiteral("Aikaleima tauolle"))) != vbYes)
        return;
    // Stays -1 from before the end stamp until the new start stamp has been made.
    gTaukoLeimattu = -1;
    se_LeimaaAikaleima(gYrityksenNimi, gTyoKansio, QStringLiteral("päättyi"));
    // An error from the break window stops here, so the new row is still started and the flag
    // cleared.
    try {
        QString otsikko = gOhjelmanNimi + QStringLiteral(" - ") + gYrityksenNimi + QStringLiteral(" - Tauko");
        if (gDebugTila == -1)
            otsikko += QStringLiteral(" - frmTauko (ver:") + gVersio + QLatin1Char(')');
        // Must not return before the break is over, because the next start time is taken right
        // after it. With a break from 11:00 to 11:30 the old row ends at 11:00 and the new one
        // begins at 11:30.
        if (tila().taukoIkkuna)
            tila().taukoIkkuna(otsikko);
        else
            MsgBox(KielelleRuu(QStringLiteral("Olet kirjautunut tauolle.")), vbInformation, otsikko);
    } catch (...) {
    }
    se_LeimaaAikaleima(gYrityksenNimi, gTyoKansio, QStringLiteral("alkoi"));
    gTaukoLeimattu = 0;
}

// The returned function lets the caller put the previous window back; setting an empty one brings
// back the message box.
TaukoIkkunanNayttaja AsetaTaukoIkkunanNayttaja(TaukoIkkunanNayttaja nayttaja)
{
    return std::exchange(tila().taukoIkkuna, std::move(nayttaja));
}
