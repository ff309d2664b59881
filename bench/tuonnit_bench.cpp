// Every import that posts many rows, end to end as its journal command runs
// it, beside the floor measured in the same run: a bank statement (TITO), a
// reference-payment file (KTL), a DOS journal file, a fixed-width file of
// another program and the merge of another period's journal, each of N rows
// (100,000 and 1,000,000) into the empty month journal of a period of 1,000
// accounts (the file read a piece at a time, parsed, posted with its month
// columns, committed), against a plain SQLite loop that inserts the same rows
// into the same table (its checks, the SUOMI collation and both indexes; one
// prepared insert, texts bound as bytes, amounts from whole cents, one
// transaction, on disk) and moves the month columns by the rows' sums kept in
// memory in cents. The rounds alternate: import, loop, import, loop, ...;
// each starts from the same file (the journal emptied and the file
// vacuumed), and a first pair warms the caches up and is not counted.
//   oma_ms     the import, the best of the rounds
//   sqlite_ms  the plain loop, the best of as many rounds
//   kerroin    oma_ms / sqlite_ms: how many times the floor the import takes
//   kerroin_mediaani  the same of the rounds' medians
//   huippu_mt  the peak resident memory of the process during the first
//              import (the file and the period made before)
// Its own checks: the loop's stored rows and month columns equal the
// import's; and for each file format a malformed record near the end is
// refused naming the file and the record, with nothing stored.
#include "imports/dospvk.h"
#include "imports/ktl.h"
#include "imports/muunpvk.h"
#include "imports/tito.h"
#include "imports/titoselitteet.h"
#include "imports/tuontiapu.h"
#include "imports/yhdistapvk.h"
#include "journal/saldot.h"
#include "platform/db/lukija.h"

#include "generoitukausi.h"

#include <QFile>
#include <array>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kKaytetytTilit = 312;

// A journal's rows as the plain loop binds them: texts as bytes one after
// another (each ending in a NUL; -1 for Null), the number and the amount in
// whole cents as integers.
struct SuoratRivit {
    std::string tekstit;
    struct Rivi {
        std::optional<qint64> numero, sentit;
        qint64 avain = 0;
        std::array<qint64, kPvkKenttia> teksti{};
    };
    std::vector<Rivi> rivit;
    bool operator==(const SuoratRivit& o) const
    {
        if (rivit.size() != o.rivit.size()) return false;
        for (size_t i = 0; i < rivit.size(); ++i) {
            const Rivi &a = rivit[i], &b = o.rivit[i];
            if (a.numero != b.numero || a.sentit != b.sentit || a.avain != b.avain) return false;
            for (size_t k = 0; k < a.teksti.size(); ++k)
                if ((a.teksti[k] < 0) != (b.teksti[k] < 0) ||
                    (a.teksti[k] >= 0 && std::strcmp(tekstit.data() + a.teksti[k], o.tekstit.data() + b.teksti[k]) != 0))
                    return false;
        }
        return true;
    }
};

SuoratRivit LueSuoratRivit(Tietokanta& db, const QString& taulu)
{
    SuoratRivit s;
    Lukija l(db, QStringLiteral("SELECT %1, Rivijarjestys FROM %2 ORDER BY Rivijarjestys")
                     .arg(PvkKenttaNimet().join(QLatin1Char(',')), Lainaa(taulu)));
    while (l.Seuraava()) {
        SuoratRivit::Rivi r;
        if (!l.OnNull(kTositenumero)) r.numero = l.Kokonaisluku(kTositenumero);
        if (!l.OnNull(kSumma)) r.sentit = std::llround(l.Luku(kSumma) * 100);
        r.avain = l.Kokonaisluku(kPvkKenttia);
        for (int i = 0; i < kPvkKenttia; ++i) {
            r.teksti[size_t(i)] = -1;
            if (i == kTositenumero || i == kSumma || l.OnNull(i)) continue;
            r.teksti[size_t(i)] = qint64(s.tekstit.size());
            s.tekstit += l.Utf8(i);
            s.tekstit += '\0';
        }
        s.rivit.push_back(r);
    }
    return s;
}

// The month columns of the chart as they stand, in cents.
std::vector<std::pair<qint64, qint64>> Kuukausi(Tietokanta& db, const QString& debet, const QString& kredit)
{
    std::vector<std::pair<qint64, qint64>> l;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT %1, %2 FROM Tilikartta ORDER BY Tilinumero").arg(Lainaa(debet), Lainaa(kredit))))
        l.emplace_back(std::llround(r[0].toDouble() * 100), std::llround(r[1].toDouble() * 100));
    return l;
}

// The plain loop: the rows into the table and the month columns moved, one transaction.
void SuoraLisays(const QString& tiedosto, const QString& taulu, const QString& debet, const QString& kredit,
                 const SuoratRivit& s)
{
    vertailu::Yhteys db(tiedosto);
    db.Suorita("BEGIN IMMEDIATE");
    {
        std::string sql = "INSERT INTO \"" + taulu.toStdString() + "\" (";
        for (const QString& k : PvkKenttaNimet()) sql += k.toStdString() + ",";
        sql += "Rivijarjestys) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
        vertailu::Lause lisaa(db, sql);
        struct Puolet {
            qint64 debet = 0, kredit = 0;
            bool onDebet = false, onKredit = false;
        };
        std::unordered_map<std::string_view, Puolet> summat;
        const auto tili = [&](qint64 o) -> std::string_view {
            if (o < 0) return {};
            std::string_view t(s.tekstit.data() + o);
            while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            return t == "****" || t == "????" ? std::string_view() : t;
        };
        for (const SuoratRivit::Rivi& r : s.rivit) {
            for (int i = 0; i < kPvkKenttia; ++i) {
                if (i == kTositenumero)
                    r.numero ? lisaa.SidoKokonaisluku(i + 1, *r.numero) : lisaa.SidoNull(i + 1);
                else if (i == kSumma)
                    r.sentit ? lisaa.SidoLuku(i + 1, double(*r.sentit) / 100) : lisaa.SidoNull(i + 1);
                else if (r.teksti[size_t(i)] < 0)
                    lisaa.SidoNull(i + 1);
                else
                    lisaa.SidoPysyva(i + 1, s.tekstit.data() + r.teksti[size_t(i)]);
            }
            lisaa.SidoKokonaisluku(kPvkKenttia + 1, r.avain);
            lisaa.Aja();
            if (!r.sentit) continue;
            if (const std::string_view d = tili(r.teksti[kDebet]); !d.empty()) {
                summat[d].debet += *r.sentit;
                summat[d].onDebet = true;
            }
            if (const std::string_view k = tili(r.teksti[kKredit]); !k.empty()) {
                summat[k].kredit += *r.sentit;
                summat[k].onKredit = true;
            }
        }
        const auto paivitys = [&](const QString& sarake) {
            return QStringLiteral("UPDATE Tilikartta SET \"%1\" = round(IFNULL(\"%1\", 0) + ?, 2) WHERE rowid = ?").arg(sarake).toStdString();
        };
        vertailu::Lause d(db, paivitys(debet)), k(db, paivitys(kredit));
        std::vector<std::pair<qint64, const Puolet*>> kirjoitukset;
        {
            vertailu::Lause q(db, "SELECT rowid, Tilinumero FROM Tilikartta");
            while (q.Rivi()) {
                const char* t = q.Teksti(1);
                if (!t) continue;
                if (const auto i = summat.find(std::string_view(t)); i != summat.end()) kirjoitukset.emplace_back(q.Kokonaisluku(0), &i->second);
            }
        }
        for (const auto& [rowid, p] : kirjoitukset) {
            if (p->onDebet) {
                d.SidoLuku(1, double(p->debet) / 100);
                d.SidoKokonaisluku(2, rowid);
                d.Aja();
            }
            if (p->onKredit) {
                k.SidoLuku(1, double(p->kredit) / 100);
                k.SidoKokonaisluku(2, rowid);
                k.Aja();
            }
        }
    }
    db.Suorita("COMMIT");
}

// A period of 1,000 accounts with its January journal open.
struct Kausi : generoitu::TyhjaKausi {
    QString taulu = generoitu::PvkTaulu(1);
    Kausi() { paivakirjat::Luo(*istunto, taulu); }
    Tietokanta& db() { return istunto->db(); }
    void Tyhjenna()
    {
        {
            IstunnonTapahtuma t(*istunto);
            db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
            saldopaivitys::LaskeKaikki(db());
            t.Vahvista();
        }
        db().Suorita(QStringLiteral("VACUUM"));
    }
    qint64 Riveja() { return db().Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(taulu))).toLongLong(); }
};

QByteArray Tietue(const QByteArray& koodi, std::initializer_list<std::pair<int, QByteArray>> kentat, int leveys)
{
    QByteArray b = koodi.leftJustified(leveys, ' ');
    for (const auto& [p, t] : kentat) b.replace(p - 1, t.size(), t);
    return b;
}

// One import: how its file (or source) is made and how the command reads and posts it.
struct Tuonti {
    // Writes the source of about `n` rows; `vika` > 0: a malformed record as
    // record `vika` counted from the end. Returns the path and the record
    // number of the malformed one.
    std::function<std::pair<QString, qint64>(Kausi&, int n, int vika)> tee;
    // Reads and posts; a refused record as its TuontiVirhe.
    std::function<std::optional<TuontiVirhe>(Kausi&, const QString& polku)> tuo;
};

std::mt19937& Arpa()
{
    static std::mt19937 g(5);
    return g;
}

QByteArray Tili() { return generoitu::Tilinumero(int(Arpa()() % kKaytetytTilit)).toLatin1(); }

void Kirjoita(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly) || f.write(tavut) != tavut.size()) throw std::runtime_error("write");
}

const std::vector<TitoSelite>& Selitteet()
{
    static const std::vector<TitoSelite> s = [] {
        std::vector<TitoSelite> l;
        for (int i = 0; i < 20; ++i)
            l.push_back({QStringLiteral("7%1").arg(i, 2, 10, QLatin1Char('0')), QString(), QString(), QString(),
                         i % 2 ? QStringLiteral("M") : QString(), generoitu::Tilinumero(100 + i)});
        return l;
    }();
    return s;
}

// Statements of 1,000 transactions, each with an additional-information
// record; the journal gets a row a transaction.
Tuonti Tito()
{
    Tuonti t;
    t.tee = [](Kausi&, int n, int vika) {
        QByteArray f;
        f.reserve(qsizetype(n) * 2 * 190);
        qint64 tietueita = 0, virhe = 0;
        int tiliote = 0;
        for (int i = 0; i < n;) {
            f += Tietue("T00", {{10, "12345600000785"}, {24, QByteArray::number(++tiliote % 1000).rightJustified(3, '0')}, {97, "EUR"}}, 188) +
                 "\r\n";
            ++tietueita;
            for (int j = 0; j < 1000 && i < n; ++j, ++i) {
                const qint64 sentit = qint64(Arpa()() % 1000000);
                QByteArray summa = QByteArray::number(sentit).rightJustified(18, '0');
                if (vika > 0 && i == n - vika) {
                    summa[5] = 'x';
                    virhe = tietueita + 1;
                }
                f += Tietue("T10", {{31, "2601" + QByteArray::number(10 + j % 18)}, {50, "7" + QByteArray::number(j % 20).rightJustified(2, '0')},
                                    {53, "TILISIIRTO"}, {88, j % 3 ? "+" : "-"}, {89, summa},
                                    {109, "Maksaja " + QByteArray::number(i) + (i % 10 ? "" : " \x84")}},
                            188) +
                     "\r\n";
                f += Tietue("T11", {{7, "00"}, {9, "Viesti " + QByteArray::number(i)}}, 188) + "\r\n";
                tietueita += 2;
            }
            f += Tietue("T40", {{7, "260131"}, {13, "+000000000001000000"}}, 188) + "\r\n";
            f += Tietue("T50", {{8, "260131"}}, 188) + "\r\n";
            tietueita += 2;
        }
        const QString polku = gTyoKansio + QStringLiteral("tiliote%1.nda").arg(vika);
        Kirjoita(polku, f);
        return std::pair{polku, virhe};
    };
    t.tuo = [](Kausi& k, const QString& polku) -> std::optional<TuontiVirhe> {
        const std::vector<TitoPankkitili> pankit{{QStringLiteral("123456-785"), QStringLiteral("1910")}};
        TitoValinnat v;
        Tuontitiedosto tiedosto(polku);
        TitoTulos r = LueTito(tiedosto.Rivit(), tiedosto.Koodaus(), polku, v, TitoLahto{}, pankit, Selitteet(), {});
        if (auto* e = std::get_if<TuontiVirhe>(&r)) return *e;
        TitoLuku& l = std::get<TitoLuku>(r);
        l.era.siivous = Loppusiivous::PoistaTyhjat;
        KirjaaTuontiera(*k.istunto, l.era);
        return std::nullopt;
    };
    return t;
}

// Batches of 998 payments between a header and an end record; one number a payment.
Tuonti Ktl()
{
    Tuonti t;
    t.tee = [](Kausi&, int n, int vika) {
        QByteArray f;
        f.reserve(qsizetype(n) * 92);
        const QByteArray otsake = "0240105" + QByteArray(6, ' ') + "VALITTAJA OMISTAJA1" + QByteArray(58, ' ') + "\r\n";
        const QByteArray loppu = "9" + QByteArray(89, '0') + "\r\n";
        qint64 tietueita = 0, virhe = 0;
        for (int i = 0; i < n;) {
            f += otsake;
            ++tietueita;
            for (int j = 0; j < 998 && i < n; ++j, ++i) {
                QByteArray summa = QByteArray::number(qint64(Arpa()() % 10000000)).rightJustified(10, '0');
                if (vika > 0 && i == n - vika) {
                    summa[3] = 'x';
                    virhe = tietueita + 1;
                }
                f += "3" + QByteArray("1234560000078") + QByteArray::number(i % 2 + 5) + "260105260104" + QByteArray(16, ' ') +
                     QByteArray::number(10000 + i).rightJustified(20, '0') + QByteArray("S[HK\\ OY ").append(QByteArray::number(i % 100)).leftJustified(12, ' ') +
                     "  " + summa + (i % 50 ? "0" : "1") + " 0\r\n";
                ++tietueita;
            }
            f += loppu;
            ++tietueita;
        }
        const QString polku = gTyoKansio + QStringLiteral("maksut%1.ktl").arg(vika);
        Kirjoita(polku, f);
        return std::pair{polku, virhe};
    };
    t.tuo = [](Kausi& k, const QString& polku) -> std::optional<TuontiVirhe> {
        KtlValinnat v;
        v.omaTosno = true;
        v.lasku = KtlValinnat::Lasku::IlmanTarkistetta;
        const KtlPankkitilit tilit{[](const QString& t) { return t.endsWith(QLatin1Char('5')) ? QStringLiteral("1910") : QStringLiteral("1911"); },
                                   [](const QString&, const QString&) { return true; }};
        Tuontitiedosto tiedosto(polku);
        Lukutulos r = LueKtl(tiedosto.Rivit(), tiedosto.Koodaus(), polku, v, tilit);
        if (auto* e = std::get_if<TuontiVirhe>(&r)) return *e;
        KirjaaTuontiera(*k.istunto, std::get<Tuontiera>(r));
        return std::nullopt;
    };
    return t;
}

// Two-row vouchers over 312 accounts, as the DOS program wrote them.
Tuonti DosPvk()
{
    Tuonti t;
    t.tee = [](Kausi&, int n, int vika) {
        QByteArray f = " " + QByteArray::number(n) + "\r\n";
        f.reserve(qsizetype(n) * 80);
        qint64 virhe = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 sentit = qint64(Arpa()() % 1000000);
            QByteArray nro = QByteArray::number(1 + i / 2).rightJustified(4, '0');
            if (vika > 0 && i == n - vika) {
                nro = "12a";
                virhe = 2 + qint64(i) * 6;
            }
            f += nro + "\r\n" + QByteArray::number(1 + i % 28) + ".1.2026\r\n" +
                 ("K" + QByteArray::number(i % 7) + "  Myynti " + QByteArray::number(i) + (i % 10 ? "" : " \x8e")).left(27) + "\r\n" +
                 (i % 2 ? QByteArray() : Tili()) + "\r\n" + (i % 2 ? Tili() : QByteArray()) + "\r\n" +
                 QByteArray::number(sentit / 100) + "," + QByteArray::number(sentit % 100).rightJustified(2, '0') + "\r\n";
        }
        const QString polku = gTyoKansio + QStringLiteral("dos%1.pvk").arg(vika);
        Kirjoita(polku, f);
        return std::pair{polku, virhe};
    };
    t.tuo = [](Kausi& k, const QString& polku) -> std::optional<TuontiVirhe> {
        DosPvkValinnat v;
        v.kpAlku = 1;
        v.kpPituus = 4;
        Tuontitiedosto tiedosto(polku);
        Lukutulos r = LueDosPvk(tiedosto.Rivit(), polku, v);
        if (auto* e = std::get_if<TuontiVirhe>(&r)) return *e;
        Tuontiera& era = std::get<Tuontiera>(r);
        era.siivous = Loppusiivous::PoistaTyhjat;
        era.tahdet = true;
        era.syy = QStringLiteral("yhdistä dos-päiväkirja");
        KirjaaTuontiera(*k.istunto, era);
        return std::nullopt;
    };
    return t;
}

MuunPvkAsettelu Asettelu()
{
    MuunPvkAsettelu a;
    const int alku[kPvkKenttia] = {1, 7, 17, 0, 0, 19, 0, 49, 55, 61, 0};
    const int pituus[kPvkKenttia] = {6, 10, 2, 0, 0, 30, 0, 6, 6, 12, 0};
    for (int i = 0; i < kPvkKenttia; ++i) {
        a.alku[size_t(i)] = alku[i];
        a.pituus[size_t(i)] = pituus[i];
    }
    return a;
}

// One row a line at fixed positions.
Tuonti MuunPvk()
{
    Tuonti t;
    t.tee = [](Kausi&, int n, int vika) {
        QByteArray f;
        f.reserve(qsizetype(n) * 75);
        qint64 virhe = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 sentit = qint64(Arpa()() % 1000000);
            QByteArray summa = (QByteArray::number(sentit / 100) + "," + QByteArray::number(sentit % 100).rightJustified(2, '0')).rightJustified(12, ' ');
            if (vika > 0 && i == n - vika) {
                summa = "  12,3 euroa";
                virhe = i + 1;
            }
            f += QByteArray::number(1 + i / 2).rightJustified(6, ' ') + QByteArray::number(1 + i % 28).append(".1.2026").leftJustified(10, ' ') +
                 "  " + QByteArray("Myynti " + QByteArray::number(i) + (i % 10 ? "" : " \xe4")).leftJustified(30, ' ') +
                 (i % 2 ? QByteArray() : Tili()).leftJustified(6, ' ') + (i % 2 ? Tili() : QByteArray()).leftJustified(6, ' ') + summa +
                 "\r\n";
        }
        const QString polku = gTyoKansio + QStringLiteral("muu%1.txt").arg(vika);
        Kirjoita(polku, f);
        return std::pair{polku, virhe};
    };
    t.tuo = [](Kausi& k, const QString& polku) -> std::optional<TuontiVirhe> {
        Tuontitiedosto tiedosto(polku);
        Lukutulos r = LueMuunPvk(tiedosto.Rivit(), polku, Asettelu());
        if (auto* e = std::get_if<TuontiVirhe>(&r)) return *e;
        KirjaaTuontiera(*k.istunto, std::get<Tuontiera>(r));
        return std::nullopt;
    };
    return t;
}

// A journal of another period's database, appended with its numbers shifted.
Tuonti Yhdista()
{
    Tuonti t;
    t.tee = [](Kausi& k, int n, int) {
        const QString polku = gTyoKansio + QStringLiteral("toinen.qop");
        if (QFile::exists(polku)) return std::pair{polku, qint64(0)};
        LuoTilikaudenTietokanta(polku);
        {
            // The source journal as the program makes one: its schema and indexes.
            Kirjanpitoistunto toinen(polku);
            paivakirjat::Luo(toinen, QStringLiteral("pvk01_lahde"));
            toinen.db().Suorita(QStringLiteral("DELETE FROM pvk01_lahde"));
        }
        AsetaAvoinIstunto(k.istunto.get());
        vertailu::Yhteys db(polku);
        db.Suorita("BEGIN");
        vertailu::Lause l(db, "INSERT INTO pvk01_lahde (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, "
                              "Rivijarjestys) VALUES (?, ?, '', ?, ?, ?, ?, ?)");
        for (int i = 0; i < n; ++i) {
            const std::string pvm = std::to_string(1 + i % 28) + ".1.2026";
            const std::string selite = "Myynti " + std::to_string(i) + (i % 10 ? "" : " ä");
            const std::string tili = Tili().toStdString();
            l.SidoKokonaisluku(1, 100 + i / 2);
            l.SidoTeksti(2, pvm.c_str());
            l.SidoTeksti(3, selite.c_str());
            l.SidoTeksti(4, i % 2 ? "" : tili.c_str());
            l.SidoTeksti(5, i % 2 ? tili.c_str() : "");
            l.SidoLuku(6, double(Arpa()() % 1000000) / 100);
            l.SidoKokonaisluku(7, qint64(i + 1) * 1024);
            l.Aja();
        }
        db.Suorita("COMMIT");
        return std::pair{polku, qint64(0)};
    };
    t.tuo = [](Kausi& k, const QString& polku) -> std::optional<TuontiVirhe> {
        YhdistaValinnat v;
        v.tosnoMuutetaan = true;
        v.tosnoAlkaa = 1;
        KirjaaTuontiera(*k.istunto, YhdistettavaEra(polku, QStringLiteral("lahde"), v));
        return std::nullopt;
    };
    return t;
}

void Vertaa(benchmark::State& tila, const Tuonti& tuonti, bool virheellinen)
{
    const int n = int(tila.range(0));
    Kausi k;
    const QString debet = k.istunto->DebetKentta(), kredit = k.istunto->KreditKentta();
    const auto [polku, ohi] = tuonti.tee(k, n, 0);
    vertailu::Ajat oma, sqlite;
    double huippu = 0;
    bool ok = true;
    const char* vika = nullptr;
    SuoratRivit suorat;
    std::vector<std::pair<qint64, qint64>> kuukausi;
    for (auto _ : tila) {
        constexpr int kKierroksia = 3;
        for (int kierros = -1; kierros < kKierroksia; ++kierros) {
            k.Tyhjenna();
            if (kierros < 0) vertailu::NollaaHuippu();
            vertailu::Ajat t;
            t.Mittaa([&] {
                if (tuonti.tuo(k, polku)) ok = false;
            });
            if (kierros >= 0) oma.Lisaa(t.Mediaani());
            if (kierros < 0) {
                huippu = vertailu::HuippuMt();
                suorat = LueSuoratRivit(k.db(), k.taulu);
                kuukausi = Kuukausi(k.db(), debet, kredit);
                if (qint64(suorat.rivit.size()) < n) ok = false, vika = "the rows were not posted";
            }
            // The plain loop on a connection of its own, the session closed meanwhile.
            k.Tyhjenna();
            k.istunto.reset();
            vertailu::Ajat suora;
            suora.Mittaa([&] { SuoraLisays(gTilikausiTietokanta, k.taulu, debet, kredit, suorat); });
            if (kierros >= 0) sqlite.Lisaa(suora.Mediaani());
            k.istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
            AsetaAvoinIstunto(k.istunto.get());
            paivakirjat::Avaa(*k.istunto, k.taulu);
            if (kierros < 0 && (!(LueSuoratRivit(k.db(), k.taulu) == suorat) || Kuukausi(k.db(), debet, kredit) != kuukausi))
                ok = false, vika = "the loop's rows or month columns differ from the import's";
        }
    }
    if (!tyovahti::Varmista(tila, ok, vika ? vika : "the import failed")) return;
    // The balances as a recompute gives them.
    {
        k.Tyhjenna();
        ok = !tuonti.tuo(k, polku);
        const auto ennen = Kuukausi(k.db(), debet, kredit);
        {
            IstunnonTapahtuma t(*k.istunto);
            saldopaivitys::LaskeKaikki(k.db());
            t.Vahvista();
        }
        ok = ok && Kuukausi(k.db(), debet, kredit) == ennen;
    }
    if (!tyovahti::Varmista(tila, ok, "the month columns differ from a recompute")) return;
    if (virheellinen) {
        // A malformed record near the end: refused by the file and the record, nothing stored.
        const auto [huono, tietue] = tuonti.tee(k, n, 3);
        const qint64 ennen = k.Riveja();
        const std::optional<TuontiVirhe> v = tuonti.tuo(k, huono);
        ok = v && v->tiedosto == huono && v->rivi == tietue && k.Riveja() == ennen &&
             v->Viesti().contains(QStringLiteral("rivi %1:").arg(tietue));
        if (!tyovahti::Varmista(tila, ok, "a malformed record was not refused by its file and record")) return;
    }
    tila.SetItemsProcessed(tila.iterations() * n);
    tila.counters["oma_ms"] = oma.Paras();
    tila.counters["sqlite_ms"] = sqlite.Paras();
    tila.counters["kerroin"] = sqlite.Paras() > 0 ? oma.Paras() / sqlite.Paras() : 0;
    tila.counters["kerroin_mediaani"] = sqlite.Mediaani() > 0 ? oma.Mediaani() / sqlite.Mediaani() : 0;
    tila.counters["huippu_mt"] = huippu;
}

void TitoTuonti(benchmark::State& tila) { Vertaa(tila, Tito(), true); }
void KtlTuonti(benchmark::State& tila) { Vertaa(tila, Ktl(), true); }
void DosPvkTuonti(benchmark::State& tila) { Vertaa(tila, DosPvk(), true); }
void MuunPvkTuonti(benchmark::State& tila) { Vertaa(tila, MuunPvk(), true); }
void PaivakirjanYhdistys(benchmark::State& tila) { Vertaa(tila, Yhdista(), false); }
BENCHMARK(TitoTuonti)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KtlTuonti)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DosPvkTuonti)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MuunPvkTuonti)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PaivakirjanYhdistys)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
