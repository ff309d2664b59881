#pragma once
// The generated period the journal and VAT benchmarks run over: 1 000
// accounts (numbers 1000, 1007, 1014, …), 12 journals pvk01_kuu01 ..
// pvk12_kuu12 of 100 000 rows each, two-row vouchers of random accounts and
// amounts, the balances recomputed and pvk12_kuu12 open. A benchmark may give
// the accounts a VAT code and the rows a mark.
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>

#include "kirjaudu.h"
#include "vertailu.h"

namespace generoitu {

constexpr int kTileja = 1000;
constexpr int kPaivakirjoja = 12;
constexpr int kRiveja = 100000;

inline QString Tilinumero(int i) { return QString::number(1000 + i * 7); }
inline QString PvkTaulu(int k) { return QStringLiteral("pvk%1_kuu%1").arg(k, 2, 10, QLatin1Char('0')); }

// A period of kTileja accounts and no journals, open in the session. The
// accounts are numbered by `numero` and may carry a VAT code.
struct TyhjaKausi {
    QTemporaryDir kansio;
    std::unique_ptr<Kirjanpitoistunto> istunto;

    explicit TyhjaKausi(const std::function<QString(int)>& alvtunnus = {},
                        const std::function<QString(int)>& numero = Tilinumero)
    {
        KirjauduKutenOhjelma(kansio.path());
        gYritysKansio = gJuurenPolku + QStringLiteral("BENCH");
        gTyoKansio = gYritysKansio + QLatin1Char('/');
        QDir().mkpath(gYritysKansio);
        gTilikausiTietokanta = gTyoKansio + QStringLiteral("kausi.qop");
        LuoTilikaudenTietokanta(gTilikausiTietokanta);
        gPuuttuvatKerataan = QStringLiteral("True");
        istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
        AsetaAvoinIstunto(istunto.get());
        Tietokanta& db = istunto->db();
        Tapahtuma t(db);
        for (int i = 0; i < kTileja; ++i)
            db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Tilinavausdebet, "
                                      "Tilinavauskredit) VALUES (?, ?, ?, 0, 0)"),
                       {numero(i), alvtunnus ? QVariant(alvtunnus(i)) : QVariant(), QStringLiteral("Tili %1").arg(i)});
        t.Vahvista();
    }
    ~TyhjaKausi()
    {
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
    }
};

struct Kausi : TyhjaKausi {
    // `alvtunnus(i)`: the VAT code of account i; `tunniste(r)`: the mark of row r.
    explicit Kausi(const std::function<QString(int)>& alvtunnus = {}, const std::function<QVariant(int)>& tunniste = {})
        : TyhjaKausi(alvtunnus)
    {
        Tietokanta& db = istunto->db();
        std::mt19937 g(42);
        for (int k = 1; k <= kPaivakirjoja; ++k) {
            const QString taulu = PvkTaulu(k);
            paivakirjat::Luo(*istunto, taulu);
            Tapahtuma t(db);
            const QString sql = QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, "
                                               "Kredit, Summa, Tunniste, Rivijarjestys) "
                                               "VALUES (?, '1.1.2026', '', 'Selite', ?, ?, ?, ?, ?)")
                                    .arg(Lainaa(taulu));
            const qint64 alku = db.SeuraavaAvain(taulu);
            for (int r = 0; r < kRiveja; ++r) {
                const int nro = r / 2 + 1;
                const QString tili = Tilinumero(int(g() % kTileja));
                const double summa = double(g() % 100000) / 100.0;
                db.Suorita(sql, {nro, r % 2 ? QStringLiteral("****") : tili, r % 2 ? tili : QStringLiteral("****"),
                                 summa, tunniste ? tunniste(r) : QVariant(), alku + qint64(r) * 1024});
            }
            t.Vahvista();
        }
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
        paivakirjat::Avaa(*istunto, PvkTaulu(kPaivakirjoja));
    }
};

// A period of `riveja` rows in the one journal `taulu`, a whole year keyed
// into one month: two-row vouchers, the balances recomputed and the journal
// open, the company "Mittaus Oy". Each row has a random account and amount of
// its own; with `pankki` the voucher's second row is the first account (a bank
// on every voucher) and both rows carry one amount. `ennen` readies the
// database before the journal is made.
struct YhdenKuunKausi : TyhjaKausi {
    YhdenKuunKausi(int riveja, const QString& taulu, bool pankki, const std::function<QString(int)>& alvtunnus = {},
                   const std::function<void(Tietokanta&)>& ennen = {})
        : TyhjaKausi(alvtunnus)
    {
        Tietokanta& db = istunto->db();
        if (ennen) ennen(db);
        paivakirjat::Luo(*istunto, taulu);
        std::mt19937 g(113);
        {
            Tapahtuma t(db);
            ValmisLause l(db, QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, "
                                             "Kredit, Summa) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                  .arg(Lainaa(taulu)));
            const QString pankkitili = Tilinumero(0);
            double summa = 0;
            for (int r = 0; r < riveja; ++r) {
                const int nro = r / 2 + 1;
                QString tili;
                if (pankki) {
                    if (r % 2 == 0) summa = double(g() % 100000) / 100.0;
                    tili = r % 2 ? pankkitili : Tilinumero(int(g() % kTileja));
                } else {
                    tili = Tilinumero(int(g() % kTileja));
                    summa = double(g() % 100000) / 100.0;
                }
                l.Suorita({nro, QStringLiteral("%1.1.2026").arg(nro % 28 + 1), nro % 5 ? QString() : QStringLiteral("M"),
                           QStringLiteral("Selite %1").arg(nro), r % 2 ? QStringLiteral("****") : tili,
                           r % 2 ? tili : QStringLiteral("****"), summa});
            }
            t.Vahvista();
        }
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
        paivakirjat::Avaa(*istunto, taulu);
        gYrityksenNimi = QStringLiteral("Mittaus Oy");
    }
};

// One period of a benchmark's kind at a time, made for the size asked: a new
// size replaces the last.
template <class K>
K& KausiRiveilla(int riveja)
{
    static std::unique_ptr<K> k;
    static int nyt = 0;
    if (!k || nyt != riveja) {
        k.reset();
        k = std::make_unique<K>(riveja);
        nyt = riveja;
    }
    return *k;
}

// The plain recompute of one journal's pair: the rows walked once in stored
// order, the sums kept per account, every account's pair written; with
// `vainMuuttuneet` only the pairs that differ from the sums (in cents).
inline void SuoraKuukausi(vertailu::Yhteys& db, const std::string& taulu, const std::string& sarja, bool vainMuuttuneet = false)
{
    std::unordered_map<std::string, std::pair<double, double>> sum;
    {
        vertailu::Lause l(db, "SELECT Debet, Kredit, Summa FROM \"" + taulu + "\" ORDER BY Rivijarjestys");
        while (l.Rivi()) {
            const double summa = l.Luku(2);
            const auto* d = l.Teksti(0);
            const auto* k = l.Teksti(1);
            if (d && std::strcmp(d, "****") != 0) sum[d].first += summa;
            if (k && std::strcmp(k, "****") != 0) sum[k].second += summa;
        }
    }
    vertailu::Lause tilit(db, "SELECT Tilinumero, \"" + sarja + "_debet\", \"" + sarja + "_kredit\" FROM Tilikartta");
    vertailu::Lause kirjoita(db, "UPDATE Tilikartta SET \"" + sarja + "_debet\" = ?, \"" + sarja +
                                     "_kredit\" = ? WHERE Tilinumero = ? COLLATE BINARY");
    const auto sentit = [](double x) { return std::llround(x * 100.0); };
    while (tilit.Rivi()) {
        const auto* t = tilit.Teksti(0);
        const auto it = sum.find(t);
        const double d = it == sum.end() ? 0 : it->second.first, k = it == sum.end() ? 0 : it->second.second;
        if (vainMuuttuneet && sentit(tilit.Luku(1)) == sentit(d) &&
            sentit(tilit.Luku(2)) == sentit(k))
            continue;
        kirjoita.SidoLuku(1, d);
        kirjoita.SidoLuku(2, k);
        kirjoita.SidoTeksti(3, t);
        kirjoita.Aja();
    }
}

}  // namespace generoitu
