/*
 * Ties action names to lambdas, so that other parts of the program can start the document windows
 * and reports by name. Registering opens and prints nothing; the work is done when a stored lambda
 * is called. The window actions create a form, show it modally and unload it afterwards, while the
 * report actions call the report routines directly. The text argument is passed on where a frame
 * or statement file is needed and ignored elsewhere. The comparison dialog's document frame is
 * handed over as a function pointer instead of a name.
 */
#include "documents/toiminnot.h"

#include "documents/formPitkaTaseTsl.h"
#include "documents/formProsVert.h"
#include "documents/formTasekirja.h"
#include "documents/fraTilinpaatos.h"
#include "documents/frmKalusto.h"
#include "documents/prosvert.h"
#include "documents/tppohja.h"
#include "documents/formTaseErittely.h"
#include "documents/frmJohdonTarkkuus.h"
#include "documents/frmTilikausituloste.h"
#include "documents/johdonraportti.h"
#include "documents/pitkatase.h"
#include "documents/voitonlasku.h"
#include "common/pulma.h"
#include "output/tulostustyo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"

#include <tuple>

void RekisteroiAsiakirjaToiminnot()
{
    AsetaToiminto(QStringLiteral("formPitkaTaseTsl"), [](const QString&) {
        auto* w = new formPitkaTaseTsl;
        // Modal: the call comes back when the window is closed, so the unload below does not take
        // it away from under the user.
        w->Show(vbModal);
        Unload(w);
    });
    // The month-end run: the frame named in its window, always on paper.
    AsetaToiminto(QStringLiteral("TaseErittely"), [](const QString& runko) { TaseErittely(runko); });
    AsetaToiminto(QStringLiteral("formTaseErittely"), [](const QString&) {
        auto* w = new formTaseErittely;
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("formProsVert"), [](const QString&) { ProsVertValikosta(); });
    // The month-end run: its frame, its headings and page title, its own print job.
    AsetaToiminto(QStringLiteral("ProsenttiVertailu"), [](const QString& runko) { ProsenttiVertailu(runko, false); });
    AsetaToiminto(QStringLiteral("formTasekirja"), [](const QString&) {
        auto* w = new formTasekirja;
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("frmKalusto"), [](const QString&) {
        auto* w = new frmKalusto;
        w->Show(vbModal);
        Unload(w);
    });
    // The comparison statement's document: its statement text file as the argument.
    AsetaToiminto(QStringLiteral("TaytaTpWordPohja"), [](const QString& teksti) { TaytaTpWordPohja(teksti); });
    AsetaToiminto(QStringLiteral("pullautatilinppohjat"), [](const QString&) { pullautatilinppohjat(); });
    // The comparison dialog's document frame, which enables its document destination.
    AsetaTpAsiakirjaKehys(&fraTilinpaatos::Tee);
    AsetaToiminto(QStringLiteral("Voitonlasku"), [](const QString&) { Voitonlasku(); });
    // The management report on paper, after the printer choice.
    for (const auto& [nimi, vaihe, vainTsl] : {std::tuple{"menuTulJohtoPapKaikki_Click", 1334L, false},
                                               std::tuple{"menuTulJohtoPapVaintsl_Click", 1335L, true}}) {
        const QString toiminto = QString::fromLatin1(nimi);
        // Captured by value, because the lambda outlives the loop and its tuple.
        AsetaToiminto(toiminto, [toiminto, vaihe, vainTsl](const QString&) {
            Suojaa(vaihe, QString(), toiminto, [&] {
                // Leaves the guarded inner lambda only, so the pointer is still restored below.
                // The hourglass is made after this step and is not up during the printer choice.
                if (!fe_AloitaTulostus()) return;
                Tiimalasi tiimalasi;
                TpJohdonRaporttiPaperille(vainTsl);
            });
            // Comes after the guarded body, when its hourglass object has already gone out of
            // scope.
            PalautaOsoitin();
        });
    }
    AsetaToiminto(QStringLiteral("menuTulostaJohdonLeikeTab_Click"), [](const QString&) {
        Suojaa(1342, QString(), QStringLiteral("menuTulostaJohdonLeikeTab_Click"), [] {
            // Nothing is printed here, so the work starts without the printing step of the paper
            // versions.
            Tiimalasi tiimalasi;
            TpJohdonRaporttiLeikepoydalle();
        });
        PalautaOsoitin();
    });
    AsetaToiminto(QStringLiteral("frmJohdonTarkkuus"), [](const QString&) {
        auto* w = new frmJohdonTarkkuus;
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("frmTilikausituloste"), [](const QString&) {
        auto* w = new frmTilikausituloste;
        w->Show(vbModal);
        Unload(w);
    });
}
