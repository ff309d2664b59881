#include "documents/toiminnot.h"

#include "documents/formPitkaTaseTsl.h"
#include "documents/formProsVert.h"
#include "documents/formTasekirja.h"
#include "documents/frmKalusto.h"
#include "documents/prosvert.h"
#include "documents/tppohja.h"
#include "documents/formTaseErittely.h"
#include "documents/frmJohdonTarkkuus.h"
#include "documents/johdonraportti.h"
#include "documents/pitkatase.h"
#include "documents/voitonlasku.h"
#include "common/pulma.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"

void RekisteroiAsiakirjaToiminnot()
{
    AsetaToiminto(QStringLiteral("formPitkaTaseTsl"), [](const QString&) {
        auto* w = new formPitkaTaseTsl;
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
    AsetaToiminto(QStringLiteral("Voitonlasku"), [](const QString&) { Voitonlasku(); });
    AsetaToiminto(QStringLiteral("menuTulostaJohdonLeikeTab_Click"), [](const QString&) {
        Suojaa(1342, QString(), QStringLiteral("menuTulostaJohdonLeikeTab_Click"), [] {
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
}
