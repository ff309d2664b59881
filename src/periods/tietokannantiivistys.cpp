/*
 * Writes a compacted copy of a period database, either straight to a new name or, over an existing
 * period, through a reservation, a temporary file and a swap. The work runs in a lambda under
 * Suojaa, and outcomes that are not errors leave it through the captured variables kaytossa,
 * pysaytetty and sailytetty. The menu step picks both files and feeds the progress of the run to a
 * wait window.
 */
#include "periods/tietokannantiivistys.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "periods/tilikausitiedostot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/odotusikkuna.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QFileInfo>

namespace {

const QString kLomake = QStringLiteral("formYritykset");
const QString kRutiini = QStringLiteral("mnuTiedostoTiivista_Click");
const QString kQopSuodatin = QStringLiteral("Tilikaudet (*.qop)|*.qop||");

}  // namespace

bool TiivistaTietokanta(const QString& lahde, const QString& kohde, const AjonEdistys& edistys)
{
    const QFileInfo l(lahde), k(kohde);
    // The name test also catches a target that differs only in case and does not exist yet; the
    // canonical path catches the same file reached by another route. That path is empty for a
    // missing file, hence the exists() test first.
    if (kohde.compare(lahde, Qt::CaseInsensitive) == 0 ||
        (k.exists() && k.canonicalFilePath() == l.canonicalFilePath())) {
        MsgBox(KielelleRuu(QStringLiteral("En voi tehdä uutta tietokantaa samannimiseksi kuin alkuperäinen "
                                          "tietokanta.")) +
               QLatin1Char('\n') + KielelleRuu(QStringLiteral("Syötä jokin muu nimi uudelle tietokannalle.")));
        return false;
    }
    // The target is written: it must lie where the user may keep books.
    if (!SaakoAvataYrityksenTiedoston(kohde)) return false;
    Tiimalasi tiimalasi;
    QString sailytetty;
    bool kaytossa = false, pysaytetty = false;
    const bool ok = Suojaa(0, kLomake, kRutiini, [&] {
        auto db = Tietokanta::Avaa(lahde, true);
        // The user's stop leaves nothing behind: the temporaries go.
        const auto tiivista = [&](const QString& mihin) {
            try {
                db->TiivistaTiedostoon(mihin, edistys);
            } catch (const Virhe& v) {
                // Only the user's stop becomes a false return; any other error goes on to Suojaa
                // to be reported.
                if (v.numero != virhe::Keskeytetty) throw;
                pysaytetty = true;
                return false;
            }
            return true;
        };
        if (!k.exists()) {
            // The result can be ignored here, since pysaytetty carries a stop to the test after
            // the lambda.
            tiivista(kohde);
            return;
        }
        // An existing period: taken from sessions, made complete beside it
        // and put in its place with the old one kept.
        std::unique_ptr<Kayttolukko> varaus;
        // The reservation is declared outside this block so that it is held until the lambda ends,
        // past the swap below.
        try {
            varaus = VaraaTilikausi(kohde);
        } catch (const Virhe& v) {
            if (v.numero != virhe::TiedostoKaytossa) throw;
            kaytossa = true;
            MsgBox(v.viesti, vbOKOnly + vbExclamation, KielelleRuu(QStringLiteral("Tiivistä tietokanta")));
            return;
        }
        try {
            SiivoaOrvotValiaikaiset(k.absolutePath());
            // For a target 2024.qop the temporary's name starts with "~2024.qop." and ends in
            // ".tmp", in the same folder as the target.
            OmaValiaikainen valmis(k.absolutePath(), QStringLiteral("~") + k.fileName() + QLatin1Char('.'), QStringLiteral(".tmp"));
            // Returning before KorvaaTiedosto is what keeps the existing period untouched after a
            // stop.
            if (!tiivista(valmis.Polku())) return;
            sailytetty = KorvaaTiedosto(std::move(valmis), kohde);
        } catch (const Virhe& v) {
            // The engine's full disk names its statement, a temporary's none:
            // the user is told the period.
            if (v.numero == virhe::LevyTaynna) throw TaysiLevyTiedostolle(v, kohde);
            throw;
        }
    });
    // A busy target and a stop both leave the lambda normally, so ok alone would report them as
    // success.
    if (!ok || kaytossa || pysaytetty) return false;
    // Stays empty when the target was new, so the message appears only after a replacement.
    if (!sailytetty.isEmpty())
        MsgBox(KielelleRuu(QStringLiteral("Tiivistetty tietokanta korvasi tiedoston ")) + kohde +
                   KielelleRuu(QStringLiteral(". Korvattu tiedosto säilytettiin tiedostoon ")) + sailytetty + QLatin1Char('.'),
               vbOKOnly + vbInformation, KielelleRuu(QStringLiteral("Tiivistä tietokanta")));
    return true;
}

void TiivistaTietokantaValiten()
{
    const QString lahde = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Anna tiivistettävän tietokannan nimi")), gJuurenPolku,
                                            KielelleRuu(kQopSuodatin));
    // An empty path means the dialog was cancelled. The source is checked before the user is asked
    // for a target.
    if (lahde.isEmpty() || !SaakoAvataYrityksenTiedoston(lahde)) return;
    const QString kohde = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Minkänimiseksi tiivistetty tietokanta "
                                                                           "talletetaan?")),
                                                gJuurenPolku, KielelleRuu(kQopSuodatin));
    if (kohde.isEmpty() || !SaakoAvataYrityksenTiedoston(kohde)) return;
    Odotusikkuna odota(KielelleRuu(QStringLiteral("Tiivistä tietokanta")), KielelleRuu(QStringLiteral("Tiivistän tietokantaa")),
                       QStringLiteral("Mt"), true);
    // Shifting by 20 turns bytes into the whole megabytes the window shows: 5242880 becomes 5. A
    // negative total is passed on as -1, and the answer of Askel goes back to the compaction.
    TiivistaTietokanta(lahde, kohde, [&](qint64 tehty, qint64 kaikki) { return odota.Askel(tehty >> 20, kaikki < 0 ? -1 : kaikki >> 20); });
}

void RekisteroiTietokannanTiivistys()
{
    AsetaToiminto(QStringLiteral("TiivistaTietokanta"), [](const QString&) { TiivistaTietokantaValiten(); });
}
