/*
 * Adds, counts and removes the numbered debit and credit column pairs of the chart of accounts,
 * creates chart tables and copies rows between them. Which pairs exist is read from the column
 * names alone, and Pareja and LisaaSeuraavaPari look only at the last column, so the pairs must
 * stay last in the table, in rising order, debit before credit. The namespace functions work on a
 * given connection; the global ones run them inside Suojaa and MuutaTietokantaa, and three of them
 * also tell an open session that the chart changed.
 */
#include "journal/saldokentat.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"

#include <QRegularExpression>

namespace {

const QString kTilikartta = QStringLiteral("Tilikartta");

// "12_kredit" → (12, true); "12_debet" → (12, false); otherwise serial 0.
struct Parikentta {
    int sarja = 0;
    bool kredit = false;
};
// The whole name must match, so "12_debet_x" gives serial 0, the same answer as a fixed column
// such as Tilinnimi.
Parikentta tulkitse(const QString& nimi)
{
    static const QRegularExpression re(QStringLiteral("^(\\d+)_(debet|kredit)$"));
    const auto m = re.match(nimi);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2) == QStringLiteral("kredit")};
}

// The zeros of a new pair are the columns' own default: a new month costs
// the same whatever the size of the chart, and an account added later
// starts from zero in it as the chart's own additions write it.
void lisaaPari(Tietokanta& db, int k, bool debetKin, bool nollaa)
{
    // Debit goes in before credit: if only the first is added, the table ends in a debit column,
    // which LisaaSeuraavaPari recognises as a half pair.
    if (debetKin) db.LisaaKentta(kTilikartta, {saldokentat::DebetNimi(k), Kenttatyyppi::Double, 0}, nollaa);
    db.LisaaKentta(kTilikartta, {saldokentat::KreditNimi(k), Kenttatyyppi::Double, 0}, nollaa);
}

}  // namespace

namespace saldokentat {

// Pads to two digits, so 7 gives "07" and 12 gives "12"; tulkitse reads "07" back as 7.
QString Sarja(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }
QString DebetNimi(int k) { return Sarja(k) + QStringLiteral("_debet"); }
QString KreditNimi(int k) { return Sarja(k) + QStringLiteral("_kredit"); }

// Takes the count from the last column's serial: 12_kredit last means 12 pairs, 12_debet last
// means 11 whole ones, and a fixed column last means 0. This holds only while serials run from 1
// without gaps.
int Pareja(Tietokanta& db, const QString& taulu)
{
    const auto kentat = db.Kentat(taulu);
    if (kentat.empty()) return 0;
    const Parikentta p = tulkitse(kentat.back().nimi);
    if (p.sarja == 0) return 0;
    return p.kredit ? p.sarja : p.sarja - 1;
}

int LisaaSeuraavaPari(Tietokanta& db, bool nollaa)
{
    const auto kentat = db.Kentat(kTilikartta);
    const Parikentta viimeinen = kentat.empty() ? Parikentta{} : tulkitse(kentat.back().nimi);
    // A pair whose debit column was added without its credit column is
    // completed, never given a serial of its own.
    const bool puolikas = viimeinen.sarja > 0 && !viimeinen.kredit;
    // After 05_kredit the next serial is 6; after 05_debet it is 5 again and only the credit
    // column is added; a chart without pairs starts at 1.
    const int k = puolikas ? viimeinen.sarja : viimeinen.sarja + 1;
    if (k > 99)
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Tilikaudella voi olla enintään 99 päiväkirjaa."));
    lisaaPari(db, k, !puolikas, nollaa);
    // The debit column of a half pair was there already, so the default given to the new credit
    // column does not reach it and its rows are zeroed here.
    if (puolikas && nollaa)
        db.Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0").arg(Lainaa(DebetNimi(k))));
    return k;
}

void PoistaParitJalkeen(Tietokanta& db, int n)
{
    const auto kentat = db.Kentat(kTilikartta);
    const int p = Pareja(db);
    // Checked before anything is deleted. A half pair is not counted: with 05_debet last, n = 5
    // throws, while n = 4 removes just that column.
    if (n > p || n < 0)
        throw Virhe(virhe::EiKokoelmassa,
                    QStringLiteral("Tilikartassa on vain %1 saldokenttäparia, ei %2").arg(p).arg(n));
    // From the end: a half-added pair first, then the whole pairs after n.
    for (auto it = kentat.rbegin(); it != kentat.rend(); ++it) {
        const Parikentta pk = tulkitse(it->nimi);
        // Fixed columns have serial 0, so the walk stops at them even when n is 0.
        if (pk.sarja <= n) break;
        db.PoistaKentta(kTilikartta, it->nimi);
    }
}

void LuoTilikarttaTaulu(Tietokanta& db, const QString& nimi, int n)
{
    std::vector<Kentta> k = {
        {QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("ALVtunnus"), Kenttatyyppi::Teksti, 6},
        {QStringLiteral("Tilinnimi"), Kenttatyyppi::Teksti, 30},
        {QStringLiteral("Oletusdebet"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Oletuskredit"), Kenttatyyppi::Teksti, 8},
        {QStringLiteral("Selitepakko"), Kenttatyyppi::Teksti, 1},
        {QStringLiteral("Tilinavausdebet"), Kenttatyyppi::Double, 0},
        {QStringLiteral("Tilinavauskredit"), Kenttatyyppi::Double, 0},
    };
    // The pairs follow the eight fixed columns, which gives the 2n + 8 columns that KopioiRivit
    // counts on.
    for (int i = 1; i <= n; ++i) {
        k.push_back({DebetNimi(i), Kenttatyyppi::Double, 0});
        k.push_back({KreditNimi(i), Kenttatyyppi::Double, 0});
    }
    db.LuoTaulu(nimi, k);
}

void KopioiRivit(Tietokanta& db, const QString& lahde, const QString& kohde, int n)
{
    const auto lk = db.Kentat(lahde);
    const auto kk = db.Kentat(kohde);
    // For n = 12 this is 32 columns, and the error names 31, the last ordinal needed counting from
    // 0.
    const int m = 2 * n + 8;
    if (int(lk.size()) < m || int(kk.size()) < m)
        throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Tilikartassa ei ole kenttää %1").arg(m - 1));
    QStringList l, k;
    // Columns are paired by position, not by name, so both tables need the same column order. Rows
    // already in the target stay.
    for (int i = 0; i < m; ++i) {
        l << Lainaa(lk[i].nimi);
        k << Lainaa(kk[i].nimi);
    }
    // The rows in the stored order of the source.
    db.Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                   .arg(Lainaa(db.TaulunNimi(kohde)), k.join(QLatin1Char(',')), l.join(QLatin1Char(',')),
                        Lainaa(db.TaulunNimi(lahde))));
}

}  // namespace saldokentat

void LuoUusiTilikartta(const QString& nimi, int n)
{
    Tiimalasi tiimalasi;
    Suojaa(138, QString(), QStringLiteral("LuoUusiTilikartta"), [&] {
        MuutaTietokantaa(gTilikausiTietokanta,
                         [&](Tietokanta& db, Kirjanpitoistunto*) { saldokentat::LuoTilikarttaTaulu(db, nimi, n); });
    });
}

void LuoKuukaudenSaldokentat(const QString& tietokanta)
{
    Tiimalasi tiimalasi;
    Suojaa(134, QString(), QStringLiteral("LuoKuukaudenSaldokentat"), [&] {
        int k = 0;
        MuutaTietokantaa(tietokanta, [&](Tietokanta& db, Kirjanpitoistunto* istunto) {
            k = saldokentat::LisaaSeuraavaPari(db);
            if (istunto) istunto->Ilmoita({Muutos::Tilikartta, QString(), {}});
        });
        // Set only after MuutaTietokantaa has returned, so if adding the pair throws, both globals
        // keep their earlier names.
        gKkDebetKentta = saldokentat::DebetNimi(k);
        gKkKreditKentta = saldokentat::KreditNimi(k);
    });
}

// Adds a pair as LuoKuukaudenSaldokentat does, but leaves gKkDebetKentta and gKkKreditKentta as
// they were.
void LuoKuunPelkatSaldokentat(const QString& tietokanta)
{
    Tiimalasi tiimalasi;
    Suojaa(136, QString(), QStringLiteral("LuoKuunPelkatSaldokentat"), [&] {
        MuutaTietokantaa(tietokanta, [&](Tietokanta& db, Kirjanpitoistunto* istunto) {
            saldokentat::LisaaSeuraavaPari(db);
            if (istunto) istunto->Ilmoita({Muutos::Tilikartta, QString(), {}});
        });
    });
}

// Uses nn as given, without padding or a look at the last column; Pareja can read the pair only if
// nn is all digits, such as "07".
void LuoKentatLuo(const QString& tietokanta, const QString& nn)
{
    Suojaa(1164, QStringLiteral("kirjtied"), QStringLiteral("LuoKentatLuo"), [&] {
        MuutaTietokantaa(tietokanta, [&](Tietokanta& db, Kirjanpitoistunto*) {
            db.LisaaKentta(kTilikartta, {nn + QStringLiteral("_debet"), Kenttatyyppi::Double, 0});
            db.LisaaKentta(kTilikartta, {nn + QStringLiteral("_kredit"), Kenttatyyppi::Double, 0});
        });
    });
}

// n is the number of pairs kept, not removed: with 12 pairs and n = 10, pairs 11 and 12 go.
void PoistaViimeisetSaldokentat(int n)
{
    Tiimalasi tiimalasi;
    Suojaa(145, QString(), QStringLiteral("PoistaViimeisetSaldokentat"), [&] {
        MuutaTietokantaa(gTilikausiTietokanta, [&](Tietokanta& db, Kirjanpitoistunto* istunto) {
            saldokentat::PoistaParitJalkeen(db, n);
            if (istunto) istunto->Ilmoita({Muutos::Tilikartta, QString(), {}});
        });
    });
}

// Both tables are looked up in gTilikausiTietokanta and must already have at least 2n + 8 columns.
void KopioiTilikartanTiedot(const QString& lahde, const QString& kohde, int n)
{
    Tiimalasi tiimalasi;
    Suojaa(128, QString(), QStringLiteral("KopioiTilikartanTiedot"), [&] {
        MuutaTietokantaa(gTilikausiTietokanta,
                         [&](Tietokanta& db, Kirjanpitoistunto*) { saldokentat::KopioiRivit(db, lahde, kohde, n); });
    });
}
