/*
 * Runs the print menu choices for the journal and for the journal of the whole fiscal year: to the
 * screen, to paper, to the clipboard or to a file. Each handler wraps its work in Suojaa with a
 * step number and its own routine name, then calls the routine that does the output. The file
 * choices all go through TiedostoonValikosta, which settles the separator and the path and then
 * calls the writer it was given. Handlers therefore differ mainly in the title, the kind of
 * separator, the extension and the writer.
 */
#include "printouts/tulostevalikot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkpaperille.h"
#include "printouts/pvktab.h"
#include "printouts/pvkteksti.h"
#include "printouts/tarkastusvienti.h"
#include "printouts/vuodenpvkpaperille.h"
#include "printouts/vuodenpvkteksti.h"

#include <QFileInfo>

namespace {
const QString kSuodatin = QStringLiteral("Tekstitiedostot (*.txt)|*.txt||");
}

// Asks everything before it writes: first the separator, since the dialog title may show it, then
// the path. The writer gets the final path and separator, and its return value alone decides
// whether the confirmation appears. With ErotinLaji::Ei the separator stays empty, and the
// fixed-width writers ignore it.
void TiedostoonValikosta(const QString& otsikko, ErotinLaji laji, const QString& paate, const QString& suodatin,
                         const std::function<bool(const QString& polku, const QString& erotin)>& kirjoita,
                         const QString& vahvistus)
{
    QString erotin;
    if (laji == ErotinLaji::Tab)
        erotin = QStringLiteral("\t");
    else if (laji == ErotinLaji::Puolipiste)
        erotin = QStringLiteral(";");
    else if (laji == ErotinLaji::Kysytty)
        erotin = InputBox(KielelleRuu(QStringLiteral("Anna erottimena käytettävä merkki"))); // cancel gives ""
    // The separator replaces the placeholder, so a title ending in '%1' ends in ';' when the
    // separator is a semicolon. Titles without a placeholder pass through unchanged.
    const QString nimi = otsikko.contains(QStringLiteral("%1")) ? QString(otsikko).replace(QStringLiteral("%1"), erotin)
                                                                 : otsikko;
    QString polku = UI().TallennaTiedosto(nimi, gYritysKansio + QLatin1Char('/'), suodatin);
    if (polku.trimmed().isEmpty())
        return;
    // The extension is added only when the name has none: with "txt", "pvk" becomes "pvk.txt",
    // while "pvk.csv" keeps its own. It must happen before the check below, so that the path
    // checked is also the path written and shown.
    if (QFileInfo(polku).suffix().isEmpty() && !paate.isEmpty())
        polku += QLatin1Char('.') + paate;
    // A refusal ends the flow before the writer is called, and this function shows no message of
    // its own.
    if (!SaakoAvataYrityksenTiedoston(polku))
        return;
    // Declared outside the block because the result is needed after the hourglass object is gone.
    // The inner block destroys that object before the message box opens, so the wait does not last
    // while the user reads.
    bool ok = false;
    {
        Tiimalasi t;
        ok = kirjoita(polku, erotin);
    }
    if (ok)
        MsgBox(KielelleRuu(vahvistus) + QLatin1Char('\n') + polku);
}

void menuTulostaPaivakirjaRuudulle()
{
    Suojaa(1350, QString(), QStringLiteral("menuTulostaPaivakirjaRuudulle_Click"), [] { TulostaPaivakirjaRuudulle(); });
}

void menuTulostaPaivakirjaPaperille()
{
    // Tells how far the job got: "2" while the journal is printed, "3" while the job is ended, "4"
    // when both are done. It lives outside the lambda, which changes it by reference, so after an
    // exception Suojaa can still read the last value through the pointer. A failure in EndDoc, for
    // example, leaves "3".
    QString paikka = QStringLiteral("1");
    Suojaa(
        1351, QString(), QStringLiteral("menuTulostaPaivakirjaPaperille_Click"),
        [&] {
            Tiimalasi t;
            paikka = QStringLiteral("2");
            TulostaPaivakirjaPaperille();
            paikka = QStringLiteral("3");
            // The print job is ended here, after the whole journal has been sent; ending it
            // earlier would cut off what follows.
            Printer().EndDoc();
            paikka = QStringLiteral("4");
        },
        &paikka);
}

void menuTulostaPaivakirjaLeikeTasa()
{
    Suojaa(1352, QString(), QStringLiteral("menuTulostaPaivakirjaLeikeTasa_Click"), [] {
        // The message depends on the returned value, so a copy that reports false ends without the
        // claim that the text is on the clipboard.
        if (TulostaPaivakirjaLeikeTasa())
            MsgBox(KielelleRuu(QStringLiteral("Leikepöydällä on!")));
    });
}

void menuTulostaPaivakirjaLeikeTab()
{
    Suojaa(1353, QString(), QStringLiteral("menuTulostaPaivakirjaLeikeTab_Click"), [] {
        if (TulostaPaivakirjaLeikeTab())
            MsgBox(KielelleRuu(QStringLiteral("Leikepöydällä on!")));
    });
}

void menuTulostaPaivakirjaLevylleTasa()
{
    Suojaa(1354, QString(), QStringLiteral("menuTulostaPaivakirjaLevylleTasa_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Päiväkirja tiedostoon")), ErotinLaji::Ei,
                            QStringLiteral("txt"), kSuodatin,
                            [](const QString& p, const QString&) { return TulostaPaivakirjaLevylle(p); });
    });
}

void menuTulostaPaivakirjaLevylleTab()
{
    Suojaa(1355, QString(), QStringLiteral("menuTulostaPaivakirjaLevylleTab_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Päiväkirja tiedostoon")), ErotinLaji::Tab,
                            QStringLiteral("txt"), kSuodatin, [](const QString& p, const QString& e) {
                                return TulostaPaivakirjaLevylleErottimella(p, e);
                            });
    });
}

void menuTulostaPaivakirjaLevylleErotin()
{
    Suojaa(1356, QString(), QStringLiteral("menuTulostaPaivakirjaLevylleErotin_Click"), [] {
        // Kysytty makes the flow ask for the separator first; the writer is the same as for the
        // tab choice and only receives another string.
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Päiväkirja tiedostoon")), ErotinLaji::Kysytty,
                            QStringLiteral("txt"), kSuodatin, [](const QString& p, const QString& e) {
                                return TulostaPaivakirjaLevylleErottimella(p, e);
                            });
    });
}

void menuTulostaVuodenPvkRuudulle()
{
    Suojaa(1373, QString(), QStringLiteral("menuTulostaVuodenPvkRuudulle_Click"), [] { KokoVuodenPvkRuudulle(); });
}

void menuTulostaVuodenPvkPaperille()
{
    Suojaa(1372, QString(), QStringLiteral("menuTulostaVuodenPvkPaperille_Click"), [] {
        Tiimalasi t;
        // This handler makes no EndDoc call of its own, unlike menuTulostaPaivakirjaPaperille.
        KokoVuodenPvkPaperille();
    });
}

void menuTulostaVuodenPvkLeikeTasa()
{
    Suojaa(1368, QString(), QStringLiteral("menuTulostaVuodenPvkLeikeTasa_Click"), [] {
        Tiimalasi t;
        KokoVuodenPvkLeikeTasa();
    });
}

void menuTulostaVuodenPvkLeikeTab()
{
    Suojaa(1367, QString(), QStringLiteral("menuTulostaVuodenPvkLeikeTab_Click"), [] {
        Tiimalasi t;
        KokoVuodenPvkLeikeTab();
    });
}

void menuTulostaVuodenPvkLevyTasa()
{
    Suojaa(1371, QString(), QStringLiteral("menuTulostaVuodenPvkLevyTasa_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Koko tilikauden päiväkirja levylle tasavälisesti")),
                            ErotinLaji::Ei, QStringLiteral("txt"), kSuodatin,
                            [](const QString& p, const QString&) { return KokoVuodenPvkLevylle(p); });
    });
}

void menuTulostaVuodenPvkLevyTab()
{
    Suojaa(1370, QString(), QStringLiteral("menuTulostaVuodenPvkLevyTab_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Vuoden päiväkirja levylle TAB-erottimella")), ErotinLaji::Tab,
                            QStringLiteral("txt"), kSuodatin,
                            [](const QString& p, const QString& e) { return KokoVuodenPvkLevyErotin(p, e); });
    });
}

void menuTulostaVuodenPvkLevyErotin()
{
    Suojaa(1369, QString(), QStringLiteral("menuTulostaVuodenPvkLevyErotin_Click"), [] {
        // The placeholder and the closing quote are joined on after the translation, so the
        // translated text needs to carry only the opening quote.
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Vuoden päiväkirja levylle erottimella '")) +
                                QStringLiteral("%1'"),
                            ErotinLaji::Kysytty, QStringLiteral("txt"), kSuodatin,
                            [](const QString& p, const QString& e) { return KokoVuodenPvkLevyErotin(p, e); });
    });
}

namespace {
const QString kCsvSuodatin = QStringLiteral("Erotintiedostot (*.csv)|*.csv||");
}

void menuTulostaVuodenPvkLevyErotinACL()
{
    Suojaa(1369, QString(), QStringLiteral("menuTulostaVuodenPvkLevyErotinACL_Click"), [] {
        // Puolipiste fixes the separator as a semicolon, so the user is not asked and the title
        // ends in ';'. The last argument replaces the default start of the confirmation.
        TiedostoonValikosta(
            KielelleRuu(QStringLiteral("Vuoden päiväkirja levylle ACL muotoiseksi -csv erotintiedostoksi '")) +
                QStringLiteral("%1'"),
            ErotinLaji::Puolipiste, QStringLiteral("csv"), KielelleRuu(kCsvSuodatin),
            [](const QString& p, const QString& e) { return KokoVuodenPvkLevyErotinACL(p, e); },
            QStringLiteral("Tulostettu tiedostoon "));
    });
}

void menuTulostaVuodenPvkLevyErotinACLdkEriRiville()
{
    Suojaa(1369, QString(), QStringLiteral("menuTulostaVuodenPvkLevyErotinACLdkEriRiville_Click"), [] {
        // Same flow as the other ACL choice; only the title and the writer differ.
        TiedostoonValikosta(
            KielelleRuu(QStringLiteral("Vuoden päiväkirja vienneittäin ACL muotoiseksi -csv erotintiedostoksi '")) +
                QStringLiteral("%1'"),
            ErotinLaji::Puolipiste, QStringLiteral("csv"), KielelleRuu(kCsvSuodatin),
            [](const QString& p, const QString& e) { return KokoVuodenPvkLevyErotinACLdkEriRiveille(p, e); },
            QStringLiteral("Tulostettu tiedostoon "));
    });
}
