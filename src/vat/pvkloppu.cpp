/*
 * Reads and trims the end of a journal table, taking kRivijarjestys as the row order, so the last
 * row is the one with the largest key. The functions in the pvkloppu namespace throw. Most of the
 * global ones run their work inside Suojaa, and their bool answers start as false, which is what a
 * failed check returns. The emptiness tests share one path: a row count guards the read of the
 * last row, whose fields are then judged by ordinal. The yl_ variants take a database and table
 * name and use no session.
 */
#include "vat/pvkloppu.h"

#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvkoodit.h"

#include <QMap>
#include <QScopedValueRollback>

namespace {

bool tyhjaTeksti(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }
bool tyhjaSumma(const QVariant& v) { return v.isNull() || SummaArvo(v) == 0; }
bool tyhjaTili(const QVariant& v, bool tahdetTyhjia)
{
    return tyhjaTeksti(v) || (tahdetTyhjia && v.toString() == QStringLiteral("****"));
}

// More than `vahintaan` rows?
bool rivejaYli(Tietokanta& db, const QString& taulu, int vahintaan)
{
    // The inner LIMIT stops the scan early, so a large journal is not counted whole: with
    // `vahintaan` 1 it yields at most 2 rows, and the answer is 2 > 1.
    return db.Arvo(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT %2)")
                       .arg(Lainaa(taulu))
                       .arg(vahintaan + 1))
               .toInt() > vahintaan;
}

// The last row's journal fields (those the table has), keyed by their
// ordinals; the key in `avain`.
QMap<int, QVariant> vikaRivi(Tietokanta& db, const QString& taulu, qint64* avain = nullptr)
{
    // These two lists run in parallel: the column at place j holds the field whose ordinal is
    // ordinaalit[j].
    QList<int> ordinaalit;
    QStringList sarakkeet;
    for (const Kentta& k : db.Kentat(taulu))
        for (int i = 0; i < kPvkKenttia; ++i)
            if (PvkKenttaNimet()[i].compare(k.nimi, Qt::CaseInsensitive) == 0) {
                ordinaalit << i;
                sarakkeet << Lainaa(k.nimi);
            }
    // The key goes last, so back() finds it however many journal fields the table has.
    sarakkeet << Lainaa(kRivijarjestys);
    const auto rivit = db.Rivit(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                                    .arg(sarakkeet.join(QLatin1Char(',')), Lainaa(taulu), Lainaa(kRivijarjestys)));
    QMap<int, QVariant> m;
    // With no rows the map is empty and `avain` is left unset; callers must rule this case out
    // first, as an empty map passes for an empty row.
    if (rivit.empty()) return m;
    for (int j = 0; j < ordinaalit.size(); ++j) m.insert(ordinaalit[j], rivit.front()[j]);
    if (avain) *avain = rivit.front().back().toLongLong();
    return m;
}

// An ordinal missing from the map gives an invalid QVariant, which is Null, so a column the table
// lacks counts as empty.
QVariant kentta(const QMap<int, QVariant>& m, int i) { return m.value(i); }

// Fields 3..9 of the last row: empty? (`tahdet`: "****" counts empty.)
bool kentat3_9Tyhjia(const QMap<int, QVariant>& m, bool tahdet)
{
    for (int i = kKustannuspaikka; i <= kSelite2; ++i)
        if (!tyhjaTeksti(kentta(m, i))) return false;
    if (!tyhjaTili(kentta(m, kDebet), tahdet) || !tyhjaTili(kentta(m, kKredit), tahdet)) return false;
    return tyhjaSumma(kentta(m, kSumma));
}

QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

}  // namespace

qint64 pvkloppu::VikaAvain(Kirjanpitoistunto& istunto)
{
    const QVariant v = istunto.db().Arvo(
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(avoinTaulu(istunto))));
    // MAX over no rows is Null, which becomes -1; callers test for a negative key.
    return v.isNull() ? -1 : v.toLongLong();
}

qint64 pvkloppu::SeuraavaAvain(Kirjanpitoistunto& istunto, qint64 avain)
{
    // Keys may have gaps and `avain` itself need not be stored: with keys 1, 2 and 5, both 2 and 3
    // lead to 5.
    const QVariant v = istunto.db().Arvo(
        QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ?").arg(Lainaa(kRivijarjestys), Lainaa(avoinTaulu(istunto))),
        {avain});
    return v.isNull() ? -1 : v.toLongLong();
}

qint64 pvkloppu::EdellinenAvain(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QVariant v = istunto.db().Arvo(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 < ?").arg(Lainaa(kRivijarjestys), Lainaa(avoinTaulu(istunto))),
        {avain});
    return v.isNull() ? -1 : v.toLongLong();
}

qint64 pvkloppu::Sijainti(Kirjanpitoistunto& istunto, qint64 avain)
{
    // Counts the rows below the key: with keys 10, 20 and 30, the row 30 is at position 2.
    return istunto.db()
        .Arvo(QStringLiteral("SELECT COUNT(*) FROM %2 WHERE %1 < ?").arg(Lainaa(kRivijarjestys), Lainaa(avoinTaulu(istunto))),
              {avain})
        .toLongLong();
}

bool pvkloppu::VikaTyhja(Kirjanpitoistunto& istunto, bool ainoakin)
{
    const QString taulu = avoinTaulu(istunto);
    // Also ends the deletion loop: once no row is left, or only one without `ainoakin`, the answer
    // is false.
    if (!rivejaYli(istunto.db(), taulu, ainoakin ? 0 : 1)) return false;
    return kentat3_9Tyhjia(vikaRivi(istunto.db(), taulu), true);
}

void pvkloppu::PoistaVikatTyhjat(Kirjanpitoistunto& istunto, bool ainoakin)
{
    const QString taulu = avoinTaulu(istunto);
    // Leaves before the cursor is set, so a locked journal keeps its current row too.
    if (istunto.OnLukittu(taulu)) return;
    // Tested once beforehand so that no transaction opens when there is nothing to delete. The
    // loop then works backwards and stops at the first row with content: if rows 2 and 3 of three
    // are empty, 3 goes, then 2.
    if (VikaTyhja(istunto, ainoakin)) {
        IstunnonTapahtuma t(istunto);
        while (VikaTyhja(istunto, ainoakin)) PoistaRivi(istunto, VikaAvain(istunto));
        t.Vahvista();
    }
    // Runs even when nothing was deleted; a journal emptied through `ainoakin` gives -1, the
    // new-row position.
    istunto.AsetaNykyinenRivi(VikaAvain(istunto));
}

void pvkloppu::SiirryViimeiselleRiville(Kirjanpitoistunto& istunto)
{
    const qint64 vika = VikaAvain(istunto);
    istunto.AsetaNykyinenRivi(vika);
    if (vika >= 0 && AvoinIstunto() == &istunto) {
        // The run's walk over the journal is over once it places the cursor:
        // the account panels follow the row it ends on.
        QScopedValueRollback<int> lapikaynti(gPvkLapikaynti, 0);
        // The rollback object restores gPvkLapikaynti when the block ends, also if this call
        // throws.
        SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), QString::number(vika));
    }
}

bool OllaanPaivakirjanLopussa(Kirjanpitoistunto& istunto)
{
    bool lopussa = false;
    Suojaa(258, QString(), QStringLiteral("OllaanPaivakirjanLopussa"), [&] {
        const qint64 nyt = istunto.NykyinenRivi();
        lopussa = nyt < 0 || pvkloppu::SeuraavaAvain(istunto, nyt) < 0;
    });
    return lopussa;
}

bool OnkoVikaTositeriviTyhja(Kirjanpitoistunto& istunto, bool ainoakin)
{
    bool tyhja = false;
    Suojaa(262, QString(), QStringLiteral("OnkoVikaTositeriviTyhja"),
           [&] { tyhja = pvkloppu::VikaTyhja(istunto, ainoakin); });
    return tyhja;
}

bool yl_OnkoVikaTositeriviTyhja(Tietokanta& db, const QString& taulu)
{
    bool tyhja = false;
    Suojaa(262, QString(), QStringLiteral("yl_OnkoVikaTositeriviTyhja"), [&] {
        tyhja = rivejaYli(db, taulu, 1) && kentat3_9Tyhjia(vikaRivi(db, taulu), false);
    });
    return tyhja;
}

bool OnkoVikaRiviAivanTyhja(Kirjanpitoistunto& istunto)
{
    bool tyhja = false;
    Suojaa(262, QString(), QStringLiteral("OnkoVikaRiviAivanTyhja"), [&] {
        Tietokanta& db = istunto.db();
        const QString taulu = avoinTaulu(istunto);
        if (!rivejaYli(db, taulu, 1)) return;
        const QMap<int, QVariant> m = vikaRivi(db, taulu);
        // Only Null passes here, so a voucher number of 0 makes the row non-empty.
        if (!kentta(m, kTositenumero).isNull()) return;
        for (int i = kPaivamaara; i <= kKredit; ++i)
            if (!tyhjaTeksti(kentta(m, i))) return;
        tyhja = tyhjaSumma(kentta(m, kSumma));
    });
    return tyhja;
}

void PoistaVikatTyhjatTositerivit(Kirjanpitoistunto& istunto, bool ainoakin)
{
    Suojaa(264, QString(), QStringLiteral("PoistaVikatTyhjatTositerivit"),
           [&] { pvkloppu::PoistaVikatTyhjat(istunto, ainoakin); });
}

void yl_PoistaVikatTyhjatTositerivit(Tietokanta& db, const QString& taulu)
{
    Suojaa(264, QString(), QStringLiteral("yl_PoistaVikatTyhjatTositerivit"), [&] {
        Tapahtuma t(db);
        qint64 avain = -1;
        // vikaRivi sets `avain` to the key of the very row being tested, so the DELETE removes
        // that one. The row count is checked first, which means at least one row stays in the
        // table.
        while (rivejaYli(db, taulu, 1) && kentat3_9Tyhjia(vikaRivi(db, taulu, &avain), false))
            db.Suorita(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                       {avain});
        t.Vahvista();
    });
}

bool KyseessaALVautomaattiKirjaus(Kirjanpitoistunto& istunto)
{
    bool on = false;
    Suojaa(248, QString(), QStringLiteral("KyseessaALVautomaattiKirjaus"), [&] {
        // The new-row position has no stored row to read, so the answer stays false.
        if (istunto.NykyinenRivi() < 0) return;
        const QString m = LueRivi(istunto, istunto.NykyinenRivi())[kTunniste].toString();
        // A Null Tunniste reads as "" and matches none of the marks.
        on = m == kMerkkiBrutto || m == kMerkkiYhteiso || m == kMerkkiLaskelma;
    });
    return on;
}
