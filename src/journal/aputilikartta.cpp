/*
 * Keeps the temporary table ApuTilikartta, the monthly figures of each account derived from
 * Tilikartta, and reads and saves the column layouts of the debit and credit grids. The session's
 * NakymanTila tells how far the table lags: Ajan is current, Luvut needs new figures, Rakenne
 * needs new rows as well. Vanhenna records the lag and dk_ApuTilikarttaAjantasalle clears it at
 * reading time, while PaivitaTilit refreshes single accounts only in a current table. Laske does
 * the arithmetic for both the full and the partial update. The dk_ functions that change the table
 * run the work in an IstunnonTapahtuma and confirm it last.
 */
#include "journal/aputilikartta.h"

#include "common/globals.h"
#include "common/kaksdes.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>
#include <QHash>

GridinAsettelu gDebetAsettelu = OletusAsettelu();
GridinAsettelu gKreditAsettelu = OletusAsettelu();

namespace {

// A TEMP table belongs to this connection and disappears with it. Its 14 columns are as many as a
// GridinAsettelu has.
const QString kLuonti = QStringLiteral(
    "CREATE TEMP TABLE ApuTilikartta (Tilinumero TEXT(255), ALVtunnus TEXT(255), Tilinnimi TEXT(255), "
    "[Kuun alkusaldo] DOUBLE, [Kuun debet] DOUBLE, [Kuun kredit] DOUBLE, Loppusaldo DOUBLE, "
    "[Tilinavausdebet] DOUBLE, [Tilinavauskredit] DOUBLE, [Kuun alun debet] DOUBLE, [Kuun alun kredit] DOUBLE, "
    "[Kuun saldo] DOUBLE, [Kumulatiivinen debet] DOUBLE, [Kumulatiivinen kredit] DOUBLE)");

// The values are bound by position, so a change of order here needs the same change in kirjoita.
// COLLATE BINARY matches the index made in luoTaulu, which lets the search by account number use
// it.
const QString kPaivitys = QStringLiteral(
    "UPDATE temp.ApuTilikartta SET [Kuun alun debet] = ?, [Kuun alun kredit] = ?, [Kuun alkusaldo] = ?, "
    "[Tilinavausdebet] = ?, [Tilinavauskredit] = ?, [Kuun debet] = ?, [Kuun kredit] = ?, [Kuun saldo] = ?, "
    "[Kumulatiivinen debet] = ?, [Kumulatiivinen kredit] = ?, Loppusaldo = ? WHERE Tilinumero = ? COLLATE BINARY");

void luoTaulu(Tietokanta& db)
{
    db.Suorita(kLuonti);
    db.Suorita(QStringLiteral("CREATE INDEX temp.ApuTilikartta_Tilinumero ON ApuTilikartta (Tilinumero COLLATE BINARY)"));
}

QStringList karttaKentat(Kirjanpitoistunto& istunto)
{
    QStringList n;
    for (const Kentta& k : istunto.db().Kentat(QStringLiteral("Tilikartta"))) n << k.nimi;
    return n;
}

void kirjoita(Kirjanpitoistunto& istunto, const QString& tili, const aputilikartta::Luvut& l, double avausD,
              double avausK)
{
    istunto.db().Suorita(kPaivitys, {l.kuunAlunDebet, l.kuunAlunKredit, l.kuunAlkusaldo, avausD, avausK, l.kuunDebet,
                                     l.kuunKredit, l.kuunSaldo, l.kumulatiivinenDebet, l.kumulatiivinenKredit,
                                     l.loppusaldo, tili});
}

}  // namespace

namespace aputilikartta {

// Field 6 is the opening debit and 7 the opening credit, followed by debit and credit pairs. Take
// debits 100, 50, 20 and credits 0, 30, 40, the last pair being the open month. The month starts
// with 150 and 30, balance 120; the month's own balance is -20; the cumulative sums are 170 and
// 70, and the closing balance is 100.
Luvut Laske(const QStringList& kentat, const QVariantList& rivi, const QString& debetKentta,
            const QString& kreditKentta)
{
    Luvut l;
    // The month-start sums walk the opening balance and the pairs before the
    // open month's pair: fields 6, 8, 10 … on the debit side, 7, 9, 11 … on
    // the credit side; the sum is brought to cents once, at the end.
    auto alku = [&](int ensimmainen, const QString& loppu, double& kuun) {
        double summa = 0;
        int i = ensimmainen;
        for (; i < kentat.size(); i += 2) {
            if (kentat[i] == loppu) break;
            summa += SummaArvo(rivi.value(i));
        }
        summa = KaksDes(summa);
        // With no month field named, the loop has run through all the pairs: the start sum holds
        // everything and the month itself is 0.
        if (loppu.isEmpty()) {
            kuun = 0;
        } else {
            // The walk takes every second field, so a debit name standing in a credit position
            // also ends here instead of giving wrong sums.
            if (i >= kentat.size())
                throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Tilikartassa ei ole kenttää %1").arg(loppu));
            kuun = SummaArvo(rivi.value(i));
        }
        return summa;
    };
    l.kuunAlunDebet = alku(6, debetKentta, l.kuunDebet);
    l.kuunAlunKredit = alku(7, kreditKentta, l.kuunKredit);
    l.kuunAlkusaldo = KaksDes(l.kuunAlunDebet - l.kuunAlunKredit);
    l.kuunSaldo = KaksDes(l.kuunDebet - l.kuunKredit);
    l.kumulatiivinenDebet = KaksDes(l.kuunAlunDebet + l.kuunDebet);
    l.kumulatiivinenKredit = KaksDes(l.kuunAlunKredit + l.kuunKredit);
    l.loppusaldo = KaksDes(l.kumulatiivinenDebet - l.kumulatiivinenKredit);
    return l;
}

bool Olemassa(Kirjanpitoistunto& istunto)
{
    // SQLite lists temporary tables in sqlite_temp_master, not in sqlite_master.
    return istunto.db()
               .Arvo(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name = ?"),
                     {kApuTilikartta})
               .toInt() > 0;
}

void Vanhenna(Kirjanpitoistunto& istunto, Kirjanpitoistunto::Nakyma kuinka)
{
    using N = Kirjanpitoistunto::Nakyma;
    if (!Olemassa(istunto)) {
        if (kuinka != N::Rakenne) return;
        // Made empty here so that dk_ApuTilikarttaAjantasalle, which does nothing for Rakenne
        // without a table, fills it at the next reading.
        luoTaulu(istunto.db());
    }
    // The mark only rises in the order of the enum, so a lesser lag never hides a greater one
    // already recorded.
    if (kuinka > istunto.NakymanTila()) istunto.AsetaNakymanTila(kuinka);
}

// `paikka` gets the label of the step about to run. If something throws, it still names that step,
// and dk_LuoApuTilikartta puts it in the error entry.
void Luo(Kirjanpitoistunto& istunto, QString* paikka)
{
    QString oma;
    QString& p = paikka ? *paikka : oma;
    Tietokanta& db = istunto.db();
    p = QStringLiteral("1");
    if (Olemassa(istunto)) {
        p = QStringLiteral("2.2");
        db.Suorita(QStringLiteral("DELETE FROM temp.ApuTilikartta"));
    } else {
        p = QStringLiteral("3.2");
        luoTaulu(db);
    }
    p = QStringLiteral("4");
    db.Suorita(QStringLiteral("INSERT INTO temp.ApuTilikartta (Tilinumero, ALVtunnus, Tilinnimi) "
                              "SELECT Tilinumero, ALVtunnus, Tilinnimi FROM main.Tilikartta ORDER BY Tilinumero"));
    p = QStringLiteral("7");
    // The rows are now right but have no figures. The state must be Luvut before the call, because
    // LaskeKaikki raises only that state to Ajan.
    istunto.AsetaNakymanTila(Kirjanpitoistunto::Nakyma::Luvut);
    LaskeKaikki(istunto);
    p = QStringLiteral("14");
}

// Only updates rows that exist; it adds and removes none. `vaihe` follows the progress for the
// error entry: it stays at 1 when there is no table and ends at 9 after a full pass.
void LaskeKaikki(Kirjanpitoistunto& istunto, int* vaihe)
{
    int oma = 0;
    int& v = vaihe ? *vaihe : oma;
    v = 1;
    if (!Olemassa(istunto)) return;
    v = 2;
    const QStringList kentat = karttaKentat(istunto);
    const auto kartta = istunto.db().Rivit(QStringLiteral("SELECT * FROM main.Tilikartta ORDER BY Tilinumero"));
    for (const QVariantList& r : kartta) {
        v = 3;
        const Luvut l = Laske(kentat, r, istunto.DebetKentta(), istunto.KreditKentta());
        v = 5;
        kirjoita(istunto, r.value(0).toString(), l, fe_KaksDes(SummaArvo(r.value(6))), fe_KaksDes(SummaArvo(r.value(7))));
        v = 6;
    }
    // Rakenne is left standing, since new figures do not repair a list of accounts that differs
    // from the chart.
    if (istunto.NakymanTila() == Kirjanpitoistunto::Nakyma::Luvut)
        istunto.AsetaNakymanTila(Kirjanpitoistunto::Nakyma::Ajan);
    v = 9;
}

void PaivitaTili(Kirjanpitoistunto& istunto, const QString& tili) { PaivitaTilit(istunto, {tili}); }

void PaivitaTilit(Kirjanpitoistunto& istunto, const QStringList& tilit)
{
    // A lagging view is computed in full when it is read.
    if (tilit.isEmpty() || istunto.NakymanTila() != Kirjanpitoistunto::Nakyma::Ajan || !Olemassa(istunto)) return;
    const QStringList kentat = karttaKentat(istunto);
    Tietokanta& db = istunto.db();
    // The first chart row of each account: the chart is walked once for the
    // lot (it has no index on the number), then each row read by rowid.
    QHash<QString, qint64> rivi;
    for (const QString& tili : tilit) rivi.insert(tili, -1);
    // Counts distinct accounts, as the hash joins repeats: 1910, 1910, 3000 gives 2. The walk can
    // therefore stop as soon as each has been found.
    qsizetype loytamatta = rivi.size();
    {
        ValmisLause kartta(db, QStringLiteral("SELECT rowid, Tilinumero FROM main.Tilikartta"));
        while (loytamatta > 0 && kartta.Seuraava()) {
            if (kartta.OnNull(1)) continue;
            const std::string_view u = kartta.Utf8(1);
            const auto i = rivi.find(QString::fromUtf8(u.data(), qsizetype(u.size())));
            // Passes over accounts not asked for and those that already have a row, so the first
            // chart row is kept.
            if (i == rivi.end() || *i >= 0) continue;
            *i = kartta.Kokonaisluku(0);
            --loytamatta;
        }
        // The walk may have stopped before the last row; the reset ends the read before the
        // updates begin.
        kartta.Nollaa();
    }
    ValmisLause luku(db, QStringLiteral("SELECT * FROM main.Tilikartta WHERE rowid = ?"));
    for (const QString& tili : tilit) {
        const qint64 id = rivi.value(tili, -1);
        // An account missing from the chart is skipped, and its row in the view, if there is one,
        // stays as it is.
        if (id < 0) continue;
        luku.SidoKokonaisluku(1, id);
        if (!luku.Seuraava()) continue;
        QVariantList r;
        // The values are collected before the reset, after which the statement has no current row
        // to read.
        for (int i = 0; i < kentat.size(); ++i) r << luku.Arvo(i);
        luku.Nollaa();
        const Luvut l = Laske(kentat, r, istunto.DebetKentta(), istunto.KreditKentta());
        kirjoita(istunto, tili, l, SummaArvo(r.value(6)), SummaArvo(r.value(7)));
    }
}

}  // namespace aputilikartta

void dk_LuoApuTilikartta(Kirjanpitoistunto& istunto)
{
    // Declared outside the try block so that the handler can still read how far the work came.
    QString paikka = QStringLiteral("1");
    try {
        IstunnonTapahtuma t(istunto);
        aputilikartta::Luo(istunto, &paikka);
        t.Ilmoita({Muutos::Saldot, istunto.PvkTaulu(), {}});
        t.Vahvista();
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 6633, QString(),
                          QStringLiteral("dk_LuoApuTilikartta, paikka = ") + paikka);
    }
}

void dk_LuoApuTilikartta()
{
    if (Kirjanpitoistunto* i = AvoinIstunto()) dk_LuoApuTilikartta(*i);
}

void dk_LaskeKaikkiSaldot(Kirjanpitoistunto& istunto, const QString& kutsuja)
{
    int vaihe = 1;
    try {
        IstunnonTapahtuma t(istunto);
        aputilikartta::LaskeKaikki(istunto, &vaihe);
        t.Vahvista();
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 1193, QStringLiteral("tkatied.bas"),
                          QStringLiteral("dk_LaskeKaikkiSaldot / ") + kutsuja + QStringLiteral(" / ") +
                           QString::number(vaihe));
    }
}

// Returns true only when the rows were rebuilt with dk_LuoApuTilikartta. A refresh of the figures
// alone returns false, as do a current view and a missing table.
bool dk_ApuTilikarttaAjantasalle(Kirjanpitoistunto& istunto)
{
    switch (istunto.NakymanTila()) {
    case Kirjanpitoistunto::Nakyma::Ajan: return false;
    case Kirjanpitoistunto::Nakyma::Luvut: dk_LaskeKaikkiSaldot(istunto, QStringLiteral("luku")); return false;
    case Kirjanpitoistunto::Nakyma::Rakenne:
        if (!aputilikartta::Olemassa(istunto)) return false;
        dk_LuoApuTilikartta(istunto);
        return true;
    }
    return false;
}

// Changes nothing while the view lags, because PaivitaTilit leaves that case to the full
// computation at reading time.
void dk_NaytaTilinSaldot(Kirjanpitoistunto& istunto, const QString& tili)
{
    Suojaa(1193, QStringLiteral("tkatied.bas"), QStringLiteral("dk_NaytaTilinSaldot"), [&] {
        IstunnonTapahtuma t(istunto);
        aputilikartta::PaivitaTili(istunto, tili);
        t.Vahvista();
    });
}

// Replaces every comma, not just the last: "12,50" becomes "12.50". The argument is left
// unchanged.
QString PilkkuPisteena(const QString& teksti)
{
    QString t = teksti;
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

GridinAsettelu OletusAsettelu()
{
    GridinAsettelu a;
    for (int i = 0; i < 14; ++i) {
        a.nakyy[i] = true;
        // Columns 0 and 1 get 1000, column 2 gets 3000, columns 3 to 11 get 1700 and the last two
        // 2500.
        a.leveys[i] = i <= 1 ? 1000 : i == 2 ? 3000 : i <= 11 ? 1700 : 2500;
    }
    return a;
}

// Hidden columns count for nothing here. Three visible columns of 300, 300 and 301 pass; three of
// 300 do not, since at least one must exceed 300.
bool OnkoAsetteluKaytettava(const GridinAsettelu& a)
{
    int nakyvia = 0;
    bool leveita = false;
    for (int i = 0; i < 14; ++i) {
        if (!a.nakyy[i]) continue;
        ++nakyvia;
        if (a.leveys[i] > 300) leveita = true;
    }
    return leveita && nakyvia >= 3;
}

// Starts from the default layout, so a missing file, a missing line or an unreadable column number
// leaves the default in force.
GridinAsettelu LueGridinAsettelu(const QString& polku)
{
    GridinAsettelu a = OletusAsettelu();
    if (!QFileInfo::exists(polku)) return a;
    for (const QString& rivi : LueRivit(polku)) {
        const int yht = rivi.indexOf(QLatin1Char('='));
        // The least position of the equals sign leaves room for at least one character of column
        // number after the word. In "LEVEYS12 = 1700" the sign is at 9, and the three characters
        // from 6 on trim to 12.
        const bool leveys = rivi.startsWith(QStringLiteral("LEVEYS")) && yht >= 7;
        const bool nakyy = rivi.startsWith(QStringLiteral("NÄKYY")) && yht >= 6;
        if (!leveys && !nakyy) continue;
        const int alku = leveys ? 6 : 5;
        bool ok = false;
        const int n = rivi.mid(alku, yht - alku).trimmed().toInt(&ok);
        if (!ok || n < 0 || n >= 14) continue;  // the layout has exactly 14 columns
        const QString arvo = rivi.mid(yht + 1).trimmed();
        // For visibility "0" means shown, and any other text, such as the "-1" that
        // TallennaGridinAsettelu writes, means hidden.
        if (leveys)
            a.leveys[n] = fe_yleisval(arvo);
        else
            a.nakyy[n] = arvo == QStringLiteral("0");
    }
    return a;
}

// The file name is joined on without a separator, so gJuurenPolku has to end with one.
void GridLeveydetLueTiedostostaDebet() { gDebetAsettelu = LueGridinAsettelu(gJuurenPolku + QStringLiteral("debet.oma")); }
void GridLeveydetLueTiedostostaKredit() { gKreditAsettelu = LueGridinAsettelu(gJuurenPolku + QStringLiteral("kredit.oma")); }

// Writes two lines for each column in the form LueGridinAsettelu reads. It does not ask
// OnkoAsetteluKaytettava, so a layout with too few visible columns is saved as given.
void TallennaGridinAsettelu(const QString& polku, const GridinAsettelu& a)
{
    QStringList rivit;
    for (int n = 0; n < 14; ++n) {
        rivit << QStringLiteral("LEVEYS%1 = %2").arg(n).arg(LukuTekstina(a.leveys[n]));
        rivit << QStringLiteral("NÄKYY%1 = %2").arg(n).arg(a.nakyy[n] ? QStringLiteral("0") : QStringLiteral("-1"));
    }
    KirjoitaRivit(polku, rivit);
}
