#pragma once
// What the balance-sheet breakdowns read of the open period, gathered
// once per run: the chart in the text order of the account numbers with each
// account's breakdown code and opening balance, the debits and credits
// of every journal per account (one grouped pass per journal), and the rows
// of the accounts coded "T" or "2", kept in a work table of the session's
// connection ordered by account, journal and stored order. All in cents.
#include "journal/pvkrivi.h"
#include "statements/tprunko.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <limits>
#include <map>
#include <vector>

class Tietokanta;

struct ErittelyTili {
    QString numero;
    QString nimi;
    QString tapa;      // the code upper-cased: "S", "T", "2", "Y" or other
    qint64 avaus = 0;  // Tilinavausdebet − Tilinavauskredit
    qint64 debet = 0;  // every journal
    qint64 kredit = 0;
    qint64 Loppu() const { return avaus + debet - kredit; }
};

class ErittelyAineisto {
public:
    // Every journal counts.
    static constexpr int kKaikki = std::numeric_limits<int>::max();
    // `luvuille`: the codes whose accounts need their debits and credits
    // (the journals are not summed when no account has one of them).
    // `asti`: the last journal serial that counts (0: the opening balances
    // alone); the journals after it are left out of the figures and rows
    // alike, so a breakdown ends where the statement row it stands under
    // ends.
    explicit ErittelyAineisto(Tietokanta& db,
                              const QStringList& luvuille = {QStringLiteral("S"), QStringLiteral("T"),
                                                             QStringLiteral("2"), QStringLiteral("Y")},
                              int asti = kKaikki);
    ~ErittelyAineisto();
    ErittelyAineisto(const ErittelyAineisto&) = delete;
    ErittelyAineisto& operator=(const ErittelyAineisto&) = delete;

    // Chart rows in the text order of their numbers.
    const std::vector<ErittelyTili>& Tilit() const { return tilit_; }
    // The account with this exact number, nullptr when the chart has none.
    const ErittelyTili* Hae(const QString& numero) const;

    // The journal tables that count, in serial order.
    const QStringList& Paivakirjat() const { return pvkt_; }
    // Journals of the period left out by the cut-off.
    bool Rajattu() const { return rajattu_; }
    // Mode "T": every journal in serial order.
    std::vector<int> KaikkiPaivakirjat() const;
    // Mode "2": the journals of the two highest serials that exist.
    std::vector<int> KaksiViimeista() const;
    // The rows of a "T" or "2" account in each journal (index into
    // Paivakirjat()), in stored order; a row on both sides once.
    std::map<int, std::vector<PvkRivi>> Rivit(const QString& tili) const;

private:
    Tietokanta& db_;
    std::vector<ErittelyTili> tilit_;
    QHash<QString, int> paikat_;
    QStringList pvkt_;
    bool rajattu_ = false;
};

// The frame sign of an account: the type of the first frame row whose
// account range holds it, "1" when none does.
QString TilinKerroin(const TpRunko& runko, const QString& tili);
