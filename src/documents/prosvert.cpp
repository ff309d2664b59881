/*
 * Fills one grid with four blocks of columns, amounts in the first and third and percentages in
 * the second and fourth, and prints it. LaskeProsenttiVertailu computes without output;
 * ProsenttiVertailu calls it inside the guard, sets up the printer and picks the multi-column or
 * single-column printout. The date headings are derived separately from the journals' first and
 * last rows and returned to the caller, while the printout takes its headings from globals.
 */
#include "documents/prosvert.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpmoottori.h"
#include "statements/tppaperi.h"
#include "statements/tpsivu.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"
#include "statements/tpvertailusarakkeet.h"
#include "statements/tpyksisar.h"

#include <QDate>

namespace {

// The date of the first or last stored row; nullopt without rows.
std::optional<QString> RivinPaiva(Tietokanta& db, const QString& taulu, bool viimeinen)
{
    // First and last mean the stored row order, not the earliest and latest date. Table and column
    // names cannot be bound as parameters, so they are quoted into the statement.
    Lukija l(db, QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 %3 LIMIT 1")
                     .arg(Lainaa(taulu), Lainaa(kRivijarjestys),
                          viimeinen ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    if (!l.Seuraava()) return std::nullopt;
    const QVariant v = l.Arvo(0);
    // A value that is not a date type is passed on as text; the caller parses it and decides
    // whether it is a date.
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("d.M.yyyy"));
    return v.toString();
}

QString Pvm(const QDate& d) { return d.toString(QStringLiteral("d.M.yyyy")); }

}  // namespace

std::optional<ProsVertPvmOtsikot> ProsVertPvmOtsikotTietokannasta(Tietokanta& db, const QString& avoinPvk)
{
    QString eka;
    // The first table in the list whose name begins with "pvk01", in upper or lower case, counts
    // as the first journal.
    for (const QString& t : db.Taulut())
        if (t.startsWith(QStringLiteral("pvk01"), Qt::CaseInsensitive)) {
            eka = t;
            break;
        }
    if (eka.isEmpty()) return std::nullopt;
    const std::optional<QString> alkuPvm = RivinPaiva(db, eka, false);
    if (!alkuPvm) return ProsVertPvmOtsikot{};
    const QDate a = PvmTekstista(*alkuPvm);
    if (!a.isValid()) return std::nullopt;
    const QString avoin = avoinPvk.isEmpty() ? QString() : db.TaulunNimi(avoinPvk);
    if (avoin.isEmpty()) return std::nullopt;
    const std::optional<QString> kuuAlku = RivinPaiva(db, avoin, false);
    const std::optional<QString> kuuLoppu = RivinPaiva(db, avoin, true);
    if (!kuuAlku || !kuuLoppu) return std::nullopt;
    const QDate k = PvmTekstista(*kuuAlku), v = PvmTekstista(*kuuLoppu);
    if (!k.isValid() || !v.isValid()) return std::nullopt;
    // The month of the open journal's last row is extended to its end: a last row of 14.2.2024
    // gives 29.2.2024.
    const QString loppu = Pvm(QDate(v.year(), v.month(), v.daysInMonth()));
    ProsVertPvmOtsikot o;
    // Starts are moved back to the first of the month: a first row of 5.1.2024 gives 1.1.2024.
    // Both ranges share the same end.
    o.tslKausi = LyhennettyPvmVali(Pvm(QDate(a.year(), a.month(), 1)), loppu);
    o.tslKuu = LyhennettyPvmVali(Pvm(QDate(k.year(), k.month(), 1)), loppu);
    o.taseKausi = o.taseKuu = loppu;
    return o;
}

ProsAjo LaskeProsenttiVertailu(const QString& runkotiedosto)
{
    Kirjanpitoistunto& istunto = Istunto();
    PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
    ProsAjo ajo;
    ajo.runko = LueTpRunko(runkotiedosto);
    if (ajo.runko.R > kRunkotiedostonRivit)
        throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Tilinpäätösrungossa on liikaa rivejä."));
    ajo.R = ajo.runko.R;
    ajo.L = ajo.runko.L;
    TpTarkistaRungonKopio(ajo.runko);
    if (ajo.L < 2) throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!"));
    ajo.monisarakkeinen = ValitseSaraisuusProsVert(4, ajo.L);
    const int leveys = ajo.L - 1;
    // Each block has a column for every level but one: with L = 4 a block is 3 wide and the grid
    // has 12 columns.
    ajo.taulukko = TpTaulukko(ajo.R, leveys * 4);
    TpTilit luvut = TpTilit::Lataa(istunto.db());
    const int kuu = istunto.PvkAuki() ? PvkSarjaNumero(istunto.PvkTaulu()) : 0;
    TpEdistysVahti edistys;
    AlustaEdistyspalkki(4, ajo.R);
    for (int c = 1; c <= 4; ++c) {
        // The block's first column: with blocks 3 wide 1, 4, 7 and 10.
        const int F = (c - 1) * leveys + 1;
        if (c == 1 || c == 3) {
            // Block 1 counts the open journal alone, from `kuu` to `kuu`, and block 3 everything
            // from 0 to `kuu`. Without an open journal both ranges are 0 to 0.
            if (!LaskeTpLuvutMoneenSaraan(ajo.runko, ajo.taulukko, luvut, ajo.R, ajo.L, F, c == 1 ? kuu : 0, kuu))
                throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilinpäätöksen laskenta keskeytyi."));
        } else {
            // The percentages are computed from the block just before, so the amounts must already
            // be in place; the ascending loop sees to that.
            LaskeTpProsLvTasMoneenSaraan(ajo.runko, ajo.taulukko, ajo.R, F, F - leveys, ajo.L);
        }
    }
    return ajo;
}

void ProsenttiVertailu(const QString& runkotiedosto, bool lopetaTyo)
{
    // A balance-sheet-only flag left by another report would hide the
    // income statement.
    gVainTsl = 0;
    gVainTase = 0;
    Suojaa(375, QString(), QStringLiteral("ProsenttiVertailu"), [&] {
        Tiimalasi tiimalasi;
        ProsAjo ajo = LaskeProsenttiVertailu(runkotiedosto);
        gRungonNimi = runkotiedosto.toLower();
        TpSivukehys k;
        k.L = ajo.L;
        k.B = 4;
        k.otsikot = TpSarakeotsikot::Yksikausi();
        for (int j = 0; j < 4; ++j)
            k.otsikot.pros.push_back({true, gProsSarakeOtsikot2.value(j), gProsSarakeOtsikot1.value(j)});
        const auto asettelu = ajo.monisarakkeinen ? AsetaKirjoitinTpVertailuun(4, ajo.L)
                                                  : AsetaKirjoitinYksisarTpVertailuun(4, ajo.L);
        // Without a printer layout nothing is printed and the job is not ended here; the clean-up
        // after the guard still runs.
        if (!asettelu) return;
        k.asettelu = *asettelu;
        int R = ajo.R;
        // The layout that the printer setup returned decides, not the choice made during the
        // calculation.
        if (k.asettelu.monisarakkeinen)
            TpLukuineenPaperille(ajo.runko, ajo.taulukko, R, k);
        else
            TpLukuineenYksisarPaperillePros(ajo.runko, ajo.taulukko, R, k);
        const bool levea = Printer().ScaleWidth() > 23;
        if (lopetaTyo) Printer().EndDoc();
        if (levea) AsetaTulostusPystysuuntaan();
    });
    // Outside the guard, so the flag is cleared after a failed run as well.
    gVainTase = 0;
    PalautaOsoitin();
}
