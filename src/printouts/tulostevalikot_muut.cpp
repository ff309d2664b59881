/*
 * Runs the print menu choices for the balance list and the memo vouchers. The clipboard choices
 * share Leikepoydalle, and the file choices use TiedostoonValikosta, so separator, path and
 * confirmation work as they do for the journal. Except for mnuVientimuistio, the handlers run
 * their work inside Suojaa with a step number and a routine name.
 */
#include "printouts/tulostevalikot_muut.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/muistiotosite.h"
#include "printouts/saldoluettelo.h"
#include "printouts/tulostevalikot.h"

namespace {
const QString kSuodatin = QStringLiteral("Tekstitiedostot (*.txt)|*.txt||");

// Takes the copying routine as a function pointer and shows the message only if it returns true.
// The inner block ends the hourglass before the message box opens.
void Leikepoydalle(long vaihe, const char* rutiini, bool (*kirjoita)())
{
    Suojaa(vaihe, QString(), QString::fromLatin1(rutiini), [&] {
        bool ok = false;
        {
            Tiimalasi t;
            ok = kirjoita();
        }
        if (ok)
            MsgBox(KielelleRuu(QStringLiteral("Leikepöydällä on!")));
    });
}
} // namespace

void menuTulostaSaldoluRuudulle()
{
    Suojaa(1363, QString(), QStringLiteral("menuTulostaSaldoluRuudulle_Click"), [] {
        Tiimalasi t;
        TulostaSaldoluetteloRuudulle();
    });
}

void menuTulostaSaldoluPaperille()
{
    Suojaa(1362, QString(), QStringLiteral("menuTulostaSaldoluPaperille_Click"), [] {
        Tiimalasi t;
        // The month's balances are updated before the list is printed, so the order matters:
        // printed first, the list would show the balances from before the update.
        PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
        // The job is ended only when the list reports success; otherwise this handler leaves the
        // printer alone.
        if (TulostaSaldoluetteloPaperille())
            Printer().EndDoc();
    });
}

void menuTulostaSaldoluLeikeTasa()
{
    Leikepoydalle(1358, "menuTulostaSaldoluLeikeTasa_Click", TulostaSaldoluetteloLeikeTasa);
}

void menuTulostaSaldoluLeikeTab()
{
    Leikepoydalle(1357, "menuTulostaSaldoluLeikeTab_Click", TulostaSaldoluetteloLeikeTab);
}

void menuTulostaSaldoluLevylleTasa()
{
    Suojaa(1361, QString(), QStringLiteral("menuTulostaSaldoluLevylleTasa_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Tulosta saldoluettelo levylle tasavälisesti")), ErotinLaji::Ei,
                            QStringLiteral("txt"), KielelleRuu(kSuodatin),
                            [](const QString& p, const QString&) { return TulostaSaldoluetteloLevylle(p); });
    });
}

void menuTulostaSaldoluLevylleTab()
{
    Suojaa(1360, QString(), QStringLiteral("menuTulostaSaldoluLevylleTab_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Tulosta saldoluettelo levylle TAB-erottimella")),
                            ErotinLaji::Tab, QStringLiteral("txt"), KielelleRuu(kSuodatin),
                            [](const QString& p, const QString& e) { return TulostaSaldoluetteloLevylleErottimella(p, e); });
    });
}

void menuTulostaSaldoluLevylleErotin()
{
    Suojaa(1359, QString(), QStringLiteral("menuTulostaSaldoluLevylleErotin_Click"), [] {
        TiedostoonValikosta(KielelleRuu(QStringLiteral("Tulosta saldoluettelo levylle erottimella '")) +
                                QStringLiteral("%1'"),
                            ErotinLaji::Kysytty, QStringLiteral("txt"), KielelleRuu(kSuodatin),
                            [](const QString& p, const QString& e) { return TulostaSaldoluetteloLevylleErottimella(p, e); });
    });
}

void mnuTulostaMuistiotosite()
{
    // Two menu items make the same memo voucher. Their step numbers and routine names differ,
    // which tells them apart when Suojaa reports a failure.
    Suojaa(230908, QString(), QStringLiteral("mnuTulostaMuistiotosite_Click"), [] { TeeMuistiotosite(); });
}

void menuTiedostoMuistiotosite()
{
    Suojaa(1321, QString(), QStringLiteral("menuTiedostoMuistiotosite_Click"), [] { TeeMuistiotosite(); });
}

// Called without Suojaa, so no step number or routine name is attached here.
void mnuVientimuistio() { Vientimuistio(); }
