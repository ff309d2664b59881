/*
 * Binds the names of the VAT actions to the routines that do the work. Registration just stores a
 * handler; when an action is run, the handler looks up the open session, stops if no journal is
 * open, recomputes the month if the entry asks for it, and then calls the routine with the session
 * and the action's text argument. A menu entry and a month-end or batch entry can lead to the same
 * routine and differ in whether the recomputation comes first.
 */
#include "vat/alvtoiminnot.h"

#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/printer/tulostin.h"
#include "vat/alvlaskelma.h"
#include "vat/alvtarkistustuloste.h"
#include "vat/bruttooikaisu.h"
#include "vat/formKuunvaihdeajo.h"
#include "vat/kausivero2010.h"
#include "vat/tarkistuslistat.h"
#include "vat/yhteisooikaisu.h"

namespace {

// The session is looked up when the action runs, not when it is registered, so registering at
// start-up works before a journal is open. Without a session or an open journal the action returns
// quietly. The recomputation has to precede f, which works on the month's figures.
void rekisteroi(const QString& nimi, bool paivita, std::function<void(Kirjanpitoistunto&, const QString&)> f)
{
    AsetaToiminto(nimi, [paivita, f = std::move(f)](const QString& argumentti) {
        Kirjanpitoistunto* i = AvoinIstunto();
        if (!i || !i->PvkAuki()) return;
        if (paivita) PaivitaTamanKuunSaldot(*i, QStringLiteral("alv"));
        f(*i, argumentti);
    });
}

}  // namespace

void RekisteroiALVtoiminnot()
{
    // The -1 keeps the routine out of its silent branch, which 0 selects. As no print mode is
    // given, the user is asked whether the voucher goes to paper.
    rekisteroi(QStringLiteral("menuALVoikaiseBrutto"), true,
               [](Kirjanpitoistunto& i, const QString&) { OikaiseBruttokirjaukset(i, -1, QString()); });
    rekisteroi(QStringLiteral("menuALVoikaiseYhteiso"), true,
               [](Kirjanpitoistunto& i, const QString&) { OikaiseYhteisohankinnat(i, -1, QString()); });
    rekisteroi(QStringLiteral("mnuALVlaskelmakirjaus2010"), true,
               [](Kirjanpitoistunto& i, const QString&) { TeeALVlaskelmakirjaus2010(i, QString()); });
    rekisteroi(QStringLiteral("menuALVtarkRuutu"), true, [](Kirjanpitoistunto& i, const QString&) { ALVtarkistusRuudulle(i); });
    // Registered with false because the handler recomputes by itself, under the hourglass. The
    // check joins the print job without ending it, so EndDoc has to follow here.
    rekisteroi(QStringLiteral("menuALVtarkPaperi"), false, [](Kirjanpitoistunto& i, const QString&) {
        Tiimalasi lasi;
        PaivitaTamanKuunSaldot(i, QStringLiteral("alv"));
        ALVtarkistusPaperille(i);
        Printer().EndDoc();
    });
    // Gives six actions, three targets for each of the two lists. The target is captured by value
    // as a QString, because the loop variables are gone when the action runs.
    for (const auto& [loppu, kohde] : {std::pair{"Ruutu", "ruutu"}, std::pair{"Paperi", "paperi"}, std::pair{"LeikeTab", "leikeTab"}}) {
        const QString k = QString::fromLatin1(kohde);
        rekisteroi(QStringLiteral("mnuBruttoTark") + QString::fromLatin1(loppu), false,
                   [k](Kirjanpitoistunto& i, const QString&) { ALVbruttokirjaustenTarkistustuloste(i, k); });
        rekisteroi(QStringLiteral("mnuNettoTark") + QString::fromLatin1(loppu), false,
                   [k](Kirjanpitoistunto& i, const QString&) { ALVnettokirjaustenTarkistustuloste(i, k); });
    }
    // The month-end run's steps.
    rekisteroi(QStringLiteral("KVesiBrutto"), false, [](Kirjanpitoistunto& i, const QString&) { KVesiBrutto(i); });
    rekisteroi(QStringLiteral("KVajonBrutto"), false, [](Kirjanpitoistunto& i, const QString&) { KVajonBrutto(i); });
    rekisteroi(QStringLiteral("KVesiYhteiso"), false, [](Kirjanpitoistunto& i, const QString&) { KVesiYhteiso(i); });
    rekisteroi(QStringLiteral("KVajonYhteiso"), false, [](Kirjanpitoistunto& i, const QString&) { KVajonYhteiso(i); });
    // The argument "ei" is the month-end window's "no return before the cover sheet".
    rekisteroi(QStringLiteral("KVesiLaskelma"), false,
               [](Kirjanpitoistunto& i, const QString& a) { KVesiLaskelma(i, a == QStringLiteral("ei")); });
    rekisteroi(QStringLiteral("KVajonLaskelma"), false, [](Kirjanpitoistunto& i, const QString&) { KVajonLaskelma(i); });
    // Unlike the menu entry for paper, this one leaves the print job open for whoever started it.
    rekisteroi(QStringLiteral("ALVtarkistusPaperille"), false,
               [](Kirjanpitoistunto& i, const QString&) { ALVtarkistusPaperille(i); });
    // The VAT batch's actions: the batch has recomputed the month and passes the mode.
    rekisteroi(QStringLiteral("OikaiseBruttokirjaukset"), false,
               [](Kirjanpitoistunto& i, const QString& tapa) { OikaiseBruttokirjaukset(i, -1, QString(), tapa); });
    rekisteroi(QStringLiteral("OikaiseYhteisohankinnat"), false,
               [](Kirjanpitoistunto& i, const QString& tapa) { OikaiseYhteisohankinnat(i, -1, QString(), tapa); });
    // The std::nullopt fills the third place so that the mode arrives as the fourth argument.
    rekisteroi(QStringLiteral("TeeALVlaskelmakirjaus2010"), false, [](Kirjanpitoistunto& i, const QString& tapa) {
        TeeALVlaskelmakirjaus2010(i, QString(), std::nullopt, tapa);
    });
    // Destination TAB period (1, 3 or 12) TAB posting chain (1 or 0).
    rekisteroi(QStringLiteral("TeeALVlaskelma2010"), false, [](Kirjanpitoistunto& i, const QString& arg) {
        // With the argument "X TAB 3 TAB 1" the destination is "X", the period 3 and the chain on.
        // A missing, unreadable or other period becomes 1, and a chain value other than "1" means
        // off, so an empty argument gives a monthly return without the chain.
        AlvNippuValinnat nippu;
        nippu.jakso = arg.section(QLatin1Char('\t'), 1, 1).toInt();
        if (nippu.jakso != 3 && nippu.jakso != 12) nippu.jakso = 1;
        nippu.kirjausketju = arg.section(QLatin1Char('\t'), 2, 2) == QStringLiteral("1");
        int kysy = -1;
        TeeALVlaskelma2010(i, kysy, QString(), QStringLiteral("tästä päiväkirjasta"), arg.section(QLatin1Char('\t'), 0, 0),
                           nippu);
    });
    rekisteroi(QStringLiteral("ALVtarkistusRuudulle"), false, [](Kirjanpitoistunto& i, const QString&) { ALVtarkistusRuudulle(i); });
    rekisteroi(QStringLiteral("ALVbruttokirjaustenTarkistustuloste"), false,
               [](Kirjanpitoistunto& i, const QString& kohde) { ALVbruttokirjaustenTarkistustuloste(i, kohde); });
    // The journal window's "Kuunvaihde&ajo...".
    RekisteroiKuunvaihdeajo();
}
