/*
 * Works out the next voucher number for a voucher type: the number on the last matching row of the
 * open journal plus 1, or else the same from the nearest earlier journal. "Last" means stored
 * order, not the largest number. A suggested number is remembered in the session, and VapaaNumero
 * later tells whether it can still be used or gives a higher one. The lookups that take a session
 * run under Suojaa and return 0 after a failure; their overloads without one use the open session
 * and return 0 when there is none.
 */
#include "journal/tositenumerot.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietokanta.h"

#include <algorithm>

namespace {

// A selection criterion with its bound values.
struct Ehto {
    // Placed in parentheses by the queries that use it, so a criterion containing OR stays one
    // condition. The values must follow the order of its question marks.
    QString sql;
    QVariantList arvot;
};

// Tositelaji = type; the empty type: Null, empty or blanks.
Ehto lajiEhto(const QString& laji)
{
    if (laji.trimmed().isEmpty()) return {QStringLiteral("Trim(IFNULL(Tositelaji, '')) = ''"), {}};
    return {QStringLiteral("Tositelaji = ?"), {laji}};
}

QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    // Inside the guarded functions this exception ends the lookup with 0; VapaaNumero passes it on
    // to its caller.
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

long luku(const QVariant& v) { return v.isNull() ? 0 : long(v.toLongLong()); }

// The number of the last row (in stored order) of `taulu` that meets the
// criterion, before the key `ennen` when it is not -1; nullopt when none.
std::optional<QVariant> viimeinen(Tietokanta& db, const QString& taulu, const Ehto& e, qint64 ennen = -1)
{
    QString sql = QStringLiteral("SELECT Tositenumero FROM %1 WHERE (%2)").arg(Lainaa(taulu), e.sql);
    QVariantList a = e.arvot;
    // A negative key sets no limit, so a session without a current row searches the whole journal.
    // The key is bound last because its question mark comes after those of the criterion.
    if (ennen >= 0) {
        sql += QStringLiteral(" AND %1 < ?").arg(Lainaa(kRivijarjestys));
        a << ennen;
    }
    sql += QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(Lainaa(kRivijarjestys));
    const auto r = db.Rivit(sql, a);
    // "No row" is kept apart from a row whose number is Null. In the open journal such a row
    // counts as 0 and gives 1, while no row sends the search to the earlier journals.
    if (r.empty()) return std::nullopt;
    return r.front().value(0);
}

// The search in the journals before serial `sarja`, nearest first: the number
// of the last row that meets the criterion (a Null or 0 number goes on to the
// next earlier journal); 0 when nothing is found.
long edellisista(Tietokanta& db, int sarja, const Ehto& e)
{
    // Serial 4 tries 3, 2 and 1. A serial without a table is passed over.
    for (int k = sarja - 1; k >= 1; --k) {
        const QString taulu = PaivakirjaSarjalla(db, k);
        if (taulu.isEmpty()) continue;
        const auto v = viimeinen(db, taulu, e);
        if (v && luku(*v) != 0) return luku(*v);
    }
    return 0;
}

long tosnoLajille(Kirjanpitoistunto& istunto, const QString& laji, bool loppuun)
{
    Tietokanta& db = istunto.db();
    const QString taulu = avoinTaulu(istunto);
    const qint64 nykyinen = istunto.NykyinenRivi();

    // The row directly above the current row continues its voucher while
    // that voucher does not balance.
    QString ylla = QStringLiteral("SELECT Tositenumero, Tositelaji, Debet, Kredit FROM %1").arg(Lainaa(taulu));
    QVariantList ya;
    // Without a current row the last row of the journal is taken as the one above.
    if (nykyinen >= 0) {
        ylla += QStringLiteral(" WHERE %1 < ?").arg(Lainaa(kRivijarjestys));
        ya << nykyinen;
    }
    ylla += QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(Lainaa(kRivijarjestys));
    const auto yr = db.Rivit(ylla, ya);
    if (!yr.empty()) {
        const QVariantList& r = yr.front();
        // Val gives 0 for an empty account, so this is true when the row has only one side filled
        // in, or neither.
        const bool avoinPuoli = Val(r[2].toString()) == 0 || Val(r[3].toString()) == 0;
        const QString omaLaji = r[1].toString();
        if (avoinPuoli && !omaLaji.trimmed().isEmpty()) {
            gDKeroNaytto = 0;
            const double ero = PaivitaDKero(istunto, luku(r[0]), omaLaji);
            gDKeroNaytto = -1;
            // An unbalanced voucher wins over the requested type: if the row above is voucher 27
            // with 40,00 still open, 27 is returned whatever `laji` says. The difference is
            // counted with the row's own type.
            if (KaksDes(ero) != 0) return luku(r[0]);
        }
    }

    const Ehto e = lajiEhto(laji);
    // With `loppuun` the whole journal counts, otherwise only the rows above the current one. If 5
    // and 6 stand above it and 9 below, the result is 7 without the flag and 10 with it.
    const auto v = viimeinen(db, taulu, e, loppuun ? -1 : nykyinen);
    if (v) return luku(*v) + 1;
    return edellisista(db, PvkSarjaNumero(taulu), e) + 1;
}

template <class F>
long suojattu(long vaihe, const char* rutiini, F&& f)
{
    // Assigned only when `f` finishes, so a failure gives 0 and not a half-made result.
    long tulos = 0;
    if (!Suojaa(vaihe, QString(), QString::fromUtf8(rutiini), [&] { tulos = f(); })) return 0;
    return tulos;
}

}  // namespace

long TosnoLajille(Kirjanpitoistunto& istunto, const QString& laji, bool loppuun)
{
    return suojattu(172, "TosnoLajille", [&] { return tosnoLajille(istunto, laji, loppuun); });
}

long TosnoLajilleKirjausmakro(Kirjanpitoistunto& istunto, const QString& laji)
{
    return suojattu(172, "TosnoLajilleKirjausmakro", [&] {
        const QString taulu = avoinTaulu(istunto);
        // Unlike lajiEhto, a blank type here matches only Null.
        Ehto e = laji.trimmed().isEmpty() ? Ehto{QStringLiteral("Tositelaji IS NULL"), {}}
                                          : Ehto{QStringLiteral("Tositelaji = ?"), {laji}};
        // At least one of these fields must hold something. A ready row with only a number, type
        // or date is passed over and does not push the numbering on.
        e.sql += QStringLiteral(
            " AND (Trim(IFNULL(Kustannuspaikka, '')) <> '' OR Trim(IFNULL(Laskunnumero, '')) <> '' OR "
            "Trim(IFNULL(Selite1, '')) <> '' OR Trim(IFNULL(Selite2, '')) <> '' OR Trim(IFNULL(Debet, '')) <> '' OR "
            "Trim(IFNULL(Kredit, '')) <> '' OR IFNULL(Summa, 0) <> 0)");
        const auto v = viimeinen(istunto.db(), taulu, e, istunto.NykyinenRivi());
        if (v) return luku(*v) + 1;
        return edellisista(istunto.db(), PvkSarjaNumero(taulu), e) + 1;
    });
}

long TosnoLajilleALV(Kirjanpitoistunto& istunto, const QString& laji)
{
    return suojattu(9099, "TosnoLajilleALV", [&] {
        const QString taulu = avoinTaulu(istunto);
        const Ehto e = lajiEhto(laji);
        // Searches the whole open journal, whatever the current row is, and does not look for an
        // unbalanced voucher above it.
        const auto v = viimeinen(istunto.db(), taulu, e);
        if (v) return luku(*v) + 1;
        return edellisista(istunto.db(), PvkSarjaNumero(taulu), e) + 1;
    });
}

namespace {
Ehto edPvktEhto(const QString& laji)
{
    // Blanks are not trimmed here: a type of spaces is compared as it stands.
    if (laji.isEmpty()) return {QStringLiteral("Tositelaji IS NULL OR Tositelaji = ''"), {}};
    return {QStringLiteral("Tositelaji = ?"), {laji}};
}
}  // namespace

long TosnoLajilleEdPvkt(Kirjanpitoistunto& istunto, const QString& laji)
{
    return suojattu(173, "TosnoLajilleEdPvkt", [&] {
        // The open journal only supplies the serial to start below; its own rows are not searched.
        return edellisista(istunto.db(), PvkSarjaNumero(avoinTaulu(istunto)), edPvktEhto(laji)) + 1;
    });
}

long tositenumerot::KarsiHantaJaAnnaEdellinen(Kirjanpitoistunto& istunto, const QString& taulu)
{
    const int sarja = PvkSarjaNumero(taulu);
    // The first journal has nothing before it, so there is no tail to trim and no number to find.
    if (sarja <= 1) return 0;
    Tietokanta& db = istunto.db();
    const QString edellinen = PaivakirjaSarjalla(db, sarja - 1);
    if (!edellinen.isEmpty() && !istunto.OnLukittu(edellinen)) {
        // The empty tail of the previous journal (the ready rows left at its
        // end) goes; its first row stays.
        IstunnonTapahtuma t(istunto);
        // Deletes at most one row, the last, and only when these fields are empty and another row
        // remains; its number, type and date do not save it. Repeating it eats the tail from the
        // end: with rows 4 and 5 of five empty, two runs delete and the third returns 0.
        const QString sql = QStringLiteral(
            "DELETE FROM %1 WHERE %2 = (SELECT max(%2) FROM %1) AND (SELECT count(*) FROM %1) >= 2 AND "
            "IFNULL(Kustannuspaikka, '') = '' AND IFNULL(Laskunnumero, '') = '' AND IFNULL(Selite1, '') = '' AND "
            "IFNULL(Selite2, '') = '' AND IFNULL(Debet, '') = '' AND IFNULL(Kredit, '') = '' AND "
            "IFNULL(Summa, 0) = 0")
                                .arg(Lainaa(edellinen), Lainaa(kRivijarjestys));
        int poistettu = 0;
        while (db.Suorita(sql) > 0) ++poistettu;
        // Announced before the transaction is confirmed, and only when a row was really removed.
        if (poistettu) t.Ilmoita({Muutos::Rivit, edellinen, {}});
        t.Vahvista();
    }
    // Searched after the trimming, so the numbers of deleted rows do not count. A locked journal
    // is left untrimmed but is still searched.
    return edellisista(db, sarja, edPvktEhto(QString()));
}

void MuistaAnnettuTositenumero(Kirjanpitoistunto& istunto, long nro)
{
    Suojaa(172, QString(), QStringLiteral("MuistaAnnettuTositenumero"), [&] {
        // Called only for its check: without an open journal it throws before the number is
        // stored.
        avoinTaulu(istunto);
        istunto.Annettu().nro = nro;
    });
}

namespace {
// The number of row `avain` of `taulu`; 0 when it has none or is gone.
long rivinNumero(Tietokanta& db, const QString& taulu, qint64 avain)
{
    if (avain < 0) return 0;
    return luku(db.Arvo(QStringLiteral("SELECT Tositenumero FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                        {avain}));
}
}  // namespace

// Returns `nro` while it can be used, otherwise one above the largest of its type. The tests go
// from cheap to costly, and each early return means the number stands.
long tositenumerot::VapaaNumero(Kirjanpitoistunto& istunto, long nro, const QString& laji)
{
    Kirjanpitoistunto::AnnettuNumero& a = istunto.Annettu();
    const QString taulu = avoinTaulu(istunto);
    // A number the user typed is kept as typed.
    if (a.taulu != taulu || a.nro != nro || nro == 0) return nro;
    Tietokanta& db = istunto.db();
    // The voucher this desk is keying goes on.
    if (rivinNumero(db, taulu, a.edellinen) == nro) return nro;
    const Ehto e = lajiEhto(laji);
    QVariantList arvot = e.arvot;
    arvot << qlonglong(nro);
    // The rows of this type that already carry the number; with none, it is free.
    const auto kantajat = db.Rivit(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND Tositenumero = ?")
                                       .arg(Lainaa(kRivijarjestys), Lainaa(taulu), e.sql),
                                   arvot);
    if (kantajat.empty()) return nro;
    // So does the voucher the journal ended with when it was opened here (a
    // ready row, or a voucher left open), while that row stands as it was
    // and no other workstation has stored rows under its number since.
    if (!a.alkuRivi.isEmpty() && rivinNumero(db, taulu, a.alku) == nro) {
        const auto alku = db.Rivit(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                                   {a.alku});
        // One row unknown to this session is enough to show that the number has been taken
        // elsewhere, and a new one is then given.
        const bool tunnetut = std::all_of(kantajat.begin(), kantajat.end(),
                                          [&](const QVariantList& r) { return a.Tunnettu(r.value(0).toLongLong()); });
        if (tunnetut && !alku.empty() && alku.front() == a.alkuRivi) return nro;
    }
    const QVariant suurin =
        db.Arvo(QStringLiteral("SELECT max(Tositenumero) FROM %1 WHERE (%2)").arg(Lainaa(taulu), e.sql), e.arvot);
    // With 15 suggested and 18 the largest of the type, the result is 19. Taking the larger of the
    // two keeps the new number above `nro` in every case.
    const long uusi = std::max(nro, luku(suurin)) + 1;
    // Remembered in place of the old one, so a later call with the new number is again treated as
    // a suggestion and not as typed by the user.
    a.nro = uusi;
    return uusi;
}

long EdellinenTositenumero(Kirjanpitoistunto& istunto, const QString& taulu)
{
    return suojattu(125, "EdellinenTositenumero", [&] { return tositenumerot::KarsiHantaJaAnnaEdellinen(istunto, taulu); });
}

void AlustaTositenumeroJaPaivamaara(Kirjanpitoistunto& istunto)
{
    Suojaa(154, QString(), QStringLiteral("AlustaTositenumeroJaPaivamaara"), [&] {
        const auto r = istunto.db().Rivit(QStringLiteral("SELECT Tositenumero, Paivamaara FROM %1 ORDER BY %2 DESC LIMIT 1")
                                              .arg(Lainaa(avoinTaulu(istunto)), Lainaa(kRivijarjestys)));
        // An empty journal starts from number 0 and a fixed date text, so both globals hold a
        // value afterwards.
        if (r.empty()) {
            gSeuraavaTosno = 0;
            gEdellinenPvm = QStringLiteral("01-01-96");
            return;
        }
        // The last row's number as it is, without adding 1.
        gSeuraavaTosno = luku(r.front()[0]);
        gEdellinenPvm = r.front()[1].isNull() ? QString() : r.front()[1].toString();
    });
}

long SeuraavaTositenumero(long nro, double ero)
{
    // "jokarivi" moves on at each row and "ei" never does. Any other setting moves on when the
    // voucher balances to the cent: from 27, a difference of 0,004 gives 28 and one of 12,50 stays
    // at 27.
    const QString tapa = TosnoKasvatus();
    if (tapa == QStringLiteral("jokarivi")) return nro + 1;
    if (tapa != QStringLiteral("ei") && KaksDes(ero) == 0) return nro + 1;
    return nro;
}

long TosnoLajille(const QString& laji, bool loppuun)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? TosnoLajille(*i, laji, loppuun) : 0;
}
long TosnoLajilleKirjausmakro(const QString& laji)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? TosnoLajilleKirjausmakro(*i, laji) : 0;
}
long TosnoLajilleALV(const QString& laji)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? TosnoLajilleALV(*i, laji) : 0;
}
long TosnoLajilleEdPvkt(const QString& laji)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? TosnoLajilleEdPvkt(*i, laji) : 0;
}
long EdellinenTositenumero(const QString& taulu)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? EdellinenTositenumero(*i, taulu) : 0;
}
void AlustaTositenumeroJaPaivamaara()
{
    if (Kirjanpitoistunto* i = AvoinIstunto()) AlustaTositenumeroJaPaivamaara(*i);
}
