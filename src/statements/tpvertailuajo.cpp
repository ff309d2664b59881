/*
 * Fills the result grid of a statement of several periods. LaskeTpVertailuLohkot sizes the grid,
 * lets the engine write each period's block from that period's own database, and then derives the
 * comparison blocks from blocks already in the grid, so the periods have to come first. A
 * by-account frame from TpLaajennaTileittain must be built before that, because the grid takes its
 * height from the frame's row count.
 */
#include "statements/tpvertailuajo.h"

#include "chart/runkosaannot.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "statements/tpmoottori.h"
#include "statements/tptilit.h"

#include <algorithm>
#include <memory>

namespace {

// The journal serial of list position k of a period (0 stays 0).
int Sarja(const QStringList& pvkt, int k)
{
    if (k == 0) return 0;
    // k counts from 1 and the list from 0: with 12 journals k = 12 reads index 11, while k = 13 or
    // a negative k throws.
    if (k < 0 || k > pvkt.size())
        throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Kaudella ei ole %1. päiväkirjaa").arg(k));
    return PvkSarjaNumero(pvkt.at(k - 1));
}

}  // namespace

QString TpKaudenRahayksikko(const QString& polku)
{
    std::unique_ptr<Tietokanta> db = Tietokanta::Avaa(polku, true);
    try {
        Lukija l(*db, QStringLiteral("SELECT \"Rahayksikkö\" FROM \"OmatTiedot\""));
        return l.Seuraava() ? l.Teksti(0) : QString();
    } catch (const Virhe&) {
        return QString();  // an older period without the field
    }
}

bool LaskeTpVertailuLohkot(TpRunko& runko, const std::vector<TpVertailuKausi>& kaudet,
                           const std::vector<TpVertailuSarake>& vertailut, TpTaulukko& t)
{
    bool ok = false;
    Suojaa(350, QString(), QStringLiteral("LaskeTpVertailuLohkot"), [&] {
        const int R = runko.R, L = runko.L;
        int lohkoja = 0;
        for (const TpVertailuKausi& k : kaudet) lohkoja = std::max(lohkoja, k.jarjestys);
        for (const TpVertailuSarake& v : vertailut) lohkoja = std::max(lohkoja, v.jarjestys);
        // The width follows the highest order number, not the number of columns: with L = 5 and a
        // highest number of 3 it is 3 x 4 = 12, and a number nobody uses leaves its block
        // unfilled.
        t.Mitoita(R, lohkoja * (L - 1));
        for (const TpVertailuKausi& k : kaudet) {
            std::unique_ptr<Tietokanta> db = Tietokanta::Avaa(k.polku, true);
            const QStringList pvkt = PaivakirjaTaulut(*db);
            TpTilit tilit = TpTilit::Lataa(*db);
            // A false from the engine leaves the lambda with ok still false, so no comparison is
            // computed from a partly filled grid.
            if (!LaskeTpLuvutMoneenSaraan(runko, t, tilit, R, L, TpLohkonSarake(L, k.jarjestys), Sarja(pvkt, k.kk1),
                                          Sarja(pvkt, k.kk2)))
                return;
        }
        for (const TpVertailuSarake& v : vertailut) {
            QString raha;
            // Only this type needs a currency, and it is read from a period's database, so A may
            // not name another comparison here.
            if (v.tyyppi == TpVertailuTyyppi::VastaRaha) {
                auto a = std::find_if(kaudet.begin(), kaudet.end(),
                                      [&](const TpVertailuKausi& k) { return k.jarjestys == v.A; });
                if (a == kaudet.end()) throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Sarake A ei ole tilikausi"));
                raha = TpKaudenRahayksikko(a->polku);
            }
            LaskeTpVertailu(v.tyyppi, runko, t, R, TpLohkonSarake(L, v.jarjestys), TpLohkonSarake(L, v.A),
                            TpLohkonSarake(L, v.B), L, raha);
        }
        ok = true;
    });
    return ok;
}

TpRunko TpLaajennaTileittain(const TpRunko& runko, const TpTiliLuettelo& tilit)
{
    QList<RunkoRivi> rivit;
    for (int i = 1; i <= runko.R; ++i) {
        const RunkoRivi& r = runko[i];
        rivit << r;
        if (Val(r.pieninTili) == 0) continue;  // empty, "0" or not a number
        const Tilikentta kentta = JasennaTilikentta(r.pieninTili, r.suurinTili);
        // One star more puts the account a level below its row: under a level 3 row, account 3000
        // begins "****3000".
        const QString tahdet(runko.Taso(i) + 1, QLatin1Char('*'));
        for (const TpTili& t : tilit.Tilit())
            if (OnTilikentassa(t.numero, kentta))
                rivit << RunkoRivi{tahdet + t.numero + QStringLiteral("   ") + t.nimi, t.numero, t.numero, r.Kerroin};
    }
    TpRunko laaja;
    laaja.Aseta(rivit);
    return laaja;
}
