/*
 * Writes the journals of a whole period as text: fixed width for a file, the screen and the
 * clipboard, TAB text for the clipboard, and a delimited file. Each output puts its own header
 * first, then hands a walk over the journals to a shared row writer, which passes finished lines
 * to a callback. That callback is the only thing that knows where the lines go. The functions
 * without a session argument take the open session and the current columns, and the clipboard ones
 * place the text only once it has been built completely.
 */
#include "printouts/vuodenpvkteksti.h"

#include "common/pulma.h"
#include "journal/istunto.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/apupvk.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvkrungot.h"
#include "printouts/vuodenpvkotsikot.h"
#include "vat/alvapu.h"

#include <QCoreApplication>

namespace {
// Shared frame of the two clipboard commands. The builder gets an empty text and says whether it
// completed; the step number and the routine name go to the guard.
bool Leikepoydalle(long vaihe, const QString& rutiini,
                   const std::function<bool(Kirjanpitoistunto&, const PvkSarakkeet&, QString&)>& rakenna)
{
    bool valmis = false;
    Suojaa(vaihe, QString(), rutiini, [&] {
        QString teksti;
        if (!rakenna(Istunto(), PvkSarakkeetNyt(), teksti))
            return;
        // Cleared only now, so a build that fails or stops leaves the user's earlier clipboard
        // contents in place.
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        AsetaLeikepoytaTeksti(teksti);
        valmis = true;
    });
    return valmis;
}
} // namespace

// The width and the header lines are made at once and captured by value with the columns. The
// returned writer can therefore run later, on another connection, without looking at the caller's
// variables.
RuudunKirjoittaja KokoVuodenPvkTasaKirjoittaja(const PvkSarakkeet& s, PvkLuenta luenta)
{
    const int L = PvkRivinPituus(s);
    const QStringList otsikko = VuodenPvknHeaderRuudulle(s, L);
    return [=](Tietokanta& db, const Ruuturivi& lisaa) {
        // A receiver that answers false to a header line ends the run before any journal is read.
        for (const QString& r : otsikko)
            if (!lisaa(r))
                return true;
        return KirjoitaPvkTasa(KokoVuodenPvkKavely(db, false, luenta), s, L, true, lisaa);
    };
}

bool KokoVuodenPvkLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku)
{
    bool kirjoitettu = false;
    Suojaa(98, QString(), QStringLiteral("KokoVuodenPvkLevylle"), [&] {
        const RuudunKirjoittaja kirjoita = KokoVuodenPvkTasaKirjoittaja(s);
        Tekstikirjoittaja tiedosto(polku);
        // The file's receiver accepts every line, so it never asks the row writer to stop; a write
        // error has to come as an exception.
        kirjoitettu = kirjoita(istunto.db(), [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        tiedosto.Valmis();
    });
    return kirjoitettu;
}

bool KokoVuodenPvkLevylle(const QString& polku) { return KokoVuodenPvkLevylle(Istunto(), PvkSarakkeetNyt(), polku); }

bool KokoVuodenPvkLeikeTasaTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti)
{
    const int L = PvkRivinPituus(s);
    Leikerakentaja leike;
    for (const QString& r : VuodenPvknHeaderLeikeTasa(s, L)) leike.Lisaa(r);
    // The builder's own answer is passed back for each row, so it can stop the walk when it takes
    // no more.
    const bool ok = KirjoitaPvkTasa(KokoVuodenPvkKavely(istunto.db(), false, PvkLuenta::Lukijasta), s, L, false,
                                    [&](const QString& r) { return leike.Lisaa(r); });
    // The text is handed over even when ok is false. A caller must look at the return value before
    // using it, as Leikepoydalle does.
    teksti = leike.Teksti();
    return ok;
}

bool KokoVuodenPvkLeikeTasa()
{
    return Leikepoydalle(96, QStringLiteral("KokoVuodenPvkLeikeTasa"), KokoVuodenPvkLeikeTasaTeksti);
}

bool KokoVuodenPvkLeikeTabTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti)
{
    Leikerakentaja leike;
    for (const QString& r : VuodenPvknHeaderLeikeTab(s)) leike.Lisaa(r);
    // TAB as the separator and an empty quote mark, so fields are not given one here; the
    // delimited file picks its mark by the separator.
    const Erotinmuoto m{QStringLiteral("\t"), QString(), false};
    const bool ok = KirjoitaPvkErottimin(KokoVuodenPvkKavely(istunto.db(), true), s, m,
                                         [&](const QString& r) { return leike.Lisaa(r); });
    teksti = leike.Teksti();
    return ok;
}

bool KokoVuodenPvkLeikeTab()
{
    return Leikepoydalle(95, QStringLiteral("KokoVuodenPvkLeikeTab"), KokoVuodenPvkLeikeTabTeksti);
}

bool KokoVuodenPvkLevyErotin(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku,
                             const QString& erotin)
{
    bool kirjoitettu = false;
    Suojaa(97, QString(), QStringLiteral("KokoVuodenPvkLevyErotin"), [&] {
        // The header needs the first and the last journal before any row is written. A period with
        // one journal names it twice, and a period with none gets two empty names.
        const QStringList taulut = PaivakirjaTaulut(istunto.db());
        const QString kuusta = taulut.isEmpty() ? QString() : PvkNayttonimi(taulut.first());
        const QString kuuhun = taulut.isEmpty() ? QString() : PvkNayttonimi(taulut.last());
        Tekstikirjoittaja tiedosto(polku);
        for (const QString& r : VuodenPvknHeaderErottimella(s, erotin, kuusta, kuuhun)) tiedosto.Rivi(r);
        const Erotinmuoto m{erotin, ErottimenLainausmerkki(erotin), true};
        kirjoitettu = KirjoitaPvkErottimin(KokoVuodenPvkKavely(istunto.db(), false), s, m, [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        tiedosto.Valmis();
    });
    return kirjoitettu;
}

bool KokoVuodenPvkLevyErotin(const QString& polku, const QString& erotin)
{
    return KokoVuodenPvkLevyErotin(Istunto(), PvkSarakkeetNyt(), polku, erotin);
}

// The worker is given the path of the period and not the open connection. The guard here reports a
// failed start as step 11, while the writing itself carries step 98 and the name of the file
// routine.
bool KokoVuodenPvkRuudulle()
{
    bool ok = false;
    Suojaa(11, QString(), QStringLiteral("KokoVuodenPvkRuudulle"), [&] {
        ok = se_RuudulleTaustalla(Istunto().db().Polku(), KokoVuodenPvkTasaKirjoittaja(PvkSarakkeetNyt(), PvkLuenta::Viipaleina),
                                  {98, QString(), QStringLiteral("KokoVuodenPvkLevylle")});
    });
    return ok;
}
