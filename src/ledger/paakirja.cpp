/*
 * Builds the ledger's accounts, their rows and their totals from the chart of accounts and the
 * open journal, with amounts as whole cents. TilitKartasta reads the balances, and its callers
 * differ in what they attach to each account: row keys, groups or nothing. The journal rows are
 * read separately into PaakirjanRivit, which finds a row by its key. SaldotRiveista then joins the
 * two, recomputing the month from the rows actually read, and PaakirjanSummatTileista adds up the
 * result.
 */
#include "ledger/paakirja.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "printouts/pvkotsikot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <numeric>

// Each balance goes to the debit or the credit total by its sign, and credit totals grow as
// positive numbers: an opening balance of -500 adds 500 to alkuKredit. Zero takes the credit
// branch and changes nothing. The month's debit and credit turnovers are added as they are.
void PaakirjanSummat::Lisaa(const TilinSaldot& t)
{
    if (t.alkusaldo > 0) alkuDebet += t.alkusaldo;
    else alkuKredit -= t.alkusaldo;
    kuunDebet += t.kuunDebet;
    kuunKredit += t.kuunKredit;
    if (t.kuunSaldo > 0) saldoDebet += t.kuunSaldo;
    else saldoKredit -= t.kuunSaldo;
    if (t.loppusaldo > 0) loppuDebet += t.loppusaldo;
    else loppuKredit -= t.loppusaldo;
}

namespace {

// Row keys of the journal grouped by the trimmed account of either side.
QHash<QString, std::vector<qint64>> RivitTileittain(Tietokanta& db, const QString& taulu)
{
    QHash<QString, std::vector<qint64>> tileittain;
    // Reading in key order leaves every account's key list in ascending order without a separate
    // sort.
    Lukija r(db, QStringLiteral("SELECT %1, Debet, Kredit FROM %2 ORDER BY %1")
                     .arg(Lainaa(kRivijarjestys), Lainaa(taulu)));
    while (r.Seuraava()) {
        const qint64 avain = r.Kokonaisluku(0);
        const QString debet = r.Teksti(1).trimmed();
        const QString kredit = r.Teksti(2).trimmed();
        if (!debet.isEmpty()) tileittain[debet].push_back(avain);
        // A row with the same account on both sides is listed once for it. SaldotRiveista looks at
        // both sides of the row, so a second key would count its amounts twice.
        if (!kredit.isEmpty() && kredit != debet) tileittain[kredit].push_back(avain);
    }
    return tileittain;
}

}  // namespace

QStringList PaakirjanSaldoSarakkeet(Tietokanta& db, const QString& pvkTaulu, const QString& debetKentta,
                                    const QString& kreditKentta)
{
    // An empty table name means that no journal is open. Stopping here gives a clear error before
    // any query is made with the empty name.
    if (pvkTaulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjaa ei ole avattu."));
    return SaldoSarakkeet(db, debetKentta, kreditKentta);
}

namespace {

// The accounts with balances, each handed to `liita` for its rows.
std::vector<PaakirjanTili> TilitKartasta(Tietokanta& db, const QStringList& sarakkeet,
                                         const std::function<void(PaakirjanTili&)>& liita, bool kaikki = false)
{
    // The open month's pair is the last two columns.
    const qsizetype aiemmat = sarakkeet.size() - 2;
    QStringList valinta{QStringLiteral("Tilinumero"), QStringLiteral("Tilinnimi")};
    for (const QString& s : sarakkeet) valinta << Lainaa(s);
    std::vector<PaakirjanTili> tilit;
    // One buffer serves all accounts; every cell is overwritten for each row, so nothing carries
    // over from the account before.
    std::vector<qint64> solut(sarakkeet.size());
    Lukija k(db, QStringLiteral("SELECT %1 FROM Tilikartta ORDER BY Tilinumero").arg(valinta.join(QLatin1Char(','))));
    while (k.Seuraava()) {
        // The number and name take result columns 0 and 1, so balance column i is read from i + 2.
        for (qsizetype i = 0; i < sarakkeet.size(); ++i) solut[i] = SentitKaksDes(SoluEuroina(k.Arvo(int(i) + 2)));
        // Accounts without balances are left out unless all are asked for.
        if (!kaikki && !OnkoTilillaSaldoja(solut)) continue;
        PaakirjanTili t;
        // Looks past the open month: of six balance columns the first four are tested. A debit and
        // a credit that cancel out still count, since the cells are tested one by one and not as a
        // sum.
        t.aiempiaSaldoja = std::any_of(solut.begin(), solut.begin() + aiemmat, [](qint64 c) { return c != 0; });
        t.numero = k.Teksti(0);
        t.nimi = k.Teksti(1);
        t.saldot = LaskeTilinSaldot(solut);
        liita(t);
        tilit.push_back(std::move(t));
    }
    return tilit;
}

}  // namespace

// The key lists are moved out of the map, so it is used up by the call and cannot serve a second
// one. Both sides are matched by trimmed number.
std::vector<PaakirjanTili> PaakirjanTilitRiveista(Tietokanta& db, const QStringList& sarakkeet,
                                                  QHash<QString, std::vector<qint64>>& tileittain)
{
    return TilitKartasta(db, sarakkeet, [&](PaakirjanTili& t) {
        auto loytyi = tileittain.find(t.numero.trimmed());
        if (loytyi != tileittain.end()) t.rivit = std::move(loytyi.value());
    });
}

std::vector<PaakirjanTili> PaakirjanTilitRyhmista(Tietokanta& db, const QStringList& sarakkeet,
                                                  const QHash<QString, size_t>& ryhmat)
{
    std::vector<PaakirjanTili> tilit = PaakirjanTilitKartasta(db, sarakkeet);
    LiitaPaakirjanRyhmat(tilit, ryhmat);
    return tilit;
}

std::vector<PaakirjanTili> PaakirjanTilitKartasta(Tietokanta& db, const QStringList& sarakkeet)
{
    return TilitKartasta(db, sarakkeet, [](PaakirjanTili&) {});
}

std::vector<PaakirjanTili> PaakirjanKaikkiTilit(Tietokanta& db, const QStringList& sarakkeet)
{
    return TilitKartasta(db, sarakkeet, [](PaakirjanTili&) {}, true);
}

// A group is given to the first account with its number. If two numbers are equal once trimmed,
// the later one keeps its earlier value, so no group is handed out twice.
void LiitaPaakirjanRyhmat(std::vector<PaakirjanTili>& tilit, const QHash<QString, size_t>& ryhmat)
{
    QSet<QString> annetut;
    for (PaakirjanTili& t : tilit) {
        const QString numero = t.numero.trimmed();
        auto loytyi = ryhmat.find(numero);
        if (loytyi != ryhmat.end() && !annetut.contains(numero)) {
            t.ryhma = loytyi.value();
            annetut.insert(numero);
        }
    }
}

std::vector<PaakirjanTili> PaakirjanTilit(Tietokanta& db, const QString& pvkTaulu, const QString& debetKentta,
                                          const QString& kreditKentta)
{
    // Done first because it throws when no journal is open, before the table name is used in a
    // query.
    const QStringList sarakkeet = PaakirjanSaldoSarakkeet(db, pvkTaulu, debetKentta, kreditKentta);
    auto rivit = RivitTileittain(db, pvkTaulu);
    return PaakirjanTilitRiveista(db, sarakkeet, rivit);
}

std::vector<PaakirjanTili> PaakirjanTilit(Kirjanpitoistunto& istunto)
{
    return PaakirjanTilit(istunto.db(), istunto.PvkTaulu(), istunto.DebetKentta(), istunto.KreditKentta());
}

// Key and row are kept in two vectors at the same index; both must grow together, or Etsi would
// return another key's row.
void PaakirjanRivit::Lisaa(qint64 avain, PvkRivi&& rivi)
{
    avaimet_.push_back(avain);
    rivit_.push_back(std::move(rivi));
}

// To be called after the last Lisaa and before the first search, which relies on ascending keys.
// Rows that are already in order are left as they are.
void PaakirjanRivit::Valmis()
{
    if (std::is_sorted(avaimet_.begin(), avaimet_.end()))
        return;
    std::vector<size_t> j(avaimet_.size());
    std::iota(j.begin(), j.end(), size_t(0));
    // Positions are sorted instead of the rows, and both vectors are then rebuilt in that order:
    // keys 30, 10, 20 give positions 1, 2, 0. Equal keys keep the order in which they were added.
    std::stable_sort(j.begin(), j.end(), [&](size_t a, size_t b) { return avaimet_[a] < avaimet_[b]; });
    std::vector<qint64> avaimet;
    std::vector<PvkRivi> rivit;
    avaimet.reserve(j.size());
    rivit.reserve(j.size());
    for (size_t i : j) {
        avaimet.push_back(avaimet_[i]);
        rivit.push_back(std::move(rivit_[i]));
    }
    avaimet_ = std::move(avaimet);
    rivit_ = std::move(rivit);
}

// A binary search that gives null when the key is missing. The pointer leads into the stored rows,
// so adding rows or calling Valmis may invalidate it.
const PvkRivi* PaakirjanRivit::Etsi(qint64 avain) const
{
    const auto p = std::lower_bound(avaimet_.begin(), avaimet_.end(), avain);
    if (p == avaimet_.end() || *p != avain) return nullptr;
    return &rivit_[size_t(p - avaimet_.begin())];
}

// For callers that require the row to exist: a missing key throws, where Etsi returns null.
const PvkRivi& PaakirjanRivit::Rivi(qint64 avain) const
{
    const PvkRivi* rivi = Etsi(avain);
    if (!rivi) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjan riviä %1 ei löydy.").arg(avain));
    return *rivi;
}

PaakirjanRivit LuePaakirjanRivit(Tietokanta& db, const QString& pvkTaulu)
{
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    PaakirjanRivit rivit;
    Lukija r(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                     .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(pvkTaulu)));
    while (r.Seuraava()) {
        PvkRivi rivi;
        // The key is result column 0, so field i is read from i + 1. The fields were selected in
        // the order of PvkKenttaNimet, which is therefore also their order in the row.
        for (int i = 0; i < kPvkKenttia; ++i) rivi[i] = r.Arvo(i + 1);
        rivit.Lisaa(r.Kokonaisluku(0), std::move(rivi));
    }
    rivit.Valmis();
    return rivit;
}

PaakirjanRivit LuePaakirjanRivit(Kirjanpitoistunto& istunto)
{
    return LuePaakirjanRivit(istunto.db(), istunto.PvkTaulu());
}

// Keeps the dependent figures in step; alkusaldo must be set beforehand. From an opening balance
// of 100, debit 50 and credit 80 give a month balance of -30 and a closing balance of 70.
void AsetaKuunLuvut(TilinSaldot& s, qint64 debet, qint64 kredit)
{
    s.kuunDebet = debet;
    s.kuunKredit = kredit;
    s.kuunSaldo = debet - kredit;
    s.loppusaldo = s.alkusaldo + s.kuunSaldo;
}

// Replaces the month's figures read from the chart with sums over the journal rows, so an
// account's totals agree with the rows listed under it. The opening balance is kept. An account
// without rows gets zero turnover, and its closing balance equals the opening one.
void SaldotRiveista(std::vector<PaakirjanTili>& tilit, const PaakirjanRivit& rivit)
{
    for (PaakirjanTili& t : tilit) {
        const QString numero = t.numero.trimmed();
        qint64 debet = 0, kredit = 0;
        // The keys were read before the rows: a row deleted in between, or
        // moved to other accounts, is left out of the account's rows.
        std::erase_if(t.rivit, [&](qint64 avain) {
            const PvkRivi* rivi = rivit.Etsi(avain);
            if (!rivi) return true;
            const qint64 sentit = SentitKaksDes(SoluEuroina((*rivi)[kSumma]));
            // The sides are tested separately: a row with the account on both adds to debit and
            // credit alike, leaving the balance unchanged.
            const bool d = (*rivi)[kDebet].toString().trimmed() == numero;
            const bool k = (*rivi)[kKredit].toString().trimmed() == numero;
            if (d) debet += sentit;
            if (k) kredit += sentit;
            return !d && !k;
        });
        AsetaKuunLuvut(t.saldot, debet, kredit);
    }
}

PaakirjanSummat PaakirjanSummatTileista(const std::vector<PaakirjanTili>& tilit)
{
    PaakirjanSummat s;
    for (const PaakirjanTili& t : tilit) s.Lisaa(t.saldot);
    return s;
}

QString SentitRyhmiteltyna(qint64 sentit)
{
    return SenttiTeksti(sentit);
}

QString LeikeSummaTekstina(qint64 sentit, QChar desi)
{
    // Both limits are exclusive: an amount equal to the limit already takes the other route,
    // through the journal's own amount text. Within the limits the decimal mark is a comma if
    // asked for, and a point for any other character.
    if (sentit > -kPvkSummaSenttiraja && sentit < kPvkSummaSenttiraja)
        return SenttiTeksti(sentit, desi == QLatin1Char(',') ? desi : QLatin1Char('.'), false);
    return SummaLeikeTekstiksi(PvkSummaTeksti(sentit), desi);
}
