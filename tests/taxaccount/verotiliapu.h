/*
 * Writes small input databases for a test and turns the resulting tax-account rows into comparable
 * text. Kausi and Palkka each create one file, fill it from plain structs and hand back its path;
 * Laskelma and Taulu open the file named by vtPolku and return its rows as joined strings. The
 * fixture does not fill that file itself, so the code under test must have done so before either
 * reader is called.
 */
#pragma once
// Fixtures of the tax-account tests: small period databases with hand-written
// month columns in the company folder, small payroll databases in a payroll
// folder, and the tax-account database in a folder of its own.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "common/pulmavahti.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/tietokanta.h"
#include "support/skripti.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

// One journal of a hand-made period: its last row's date and the month
// columns of the accounts ({account, debit, credit}).
struct TestiPvk {
    // Also picks the month columns: Kausi takes the fourth and fifth characters, so a name with 01
    // there fills 01_debet and 01_kredit.
    QString taulu;
    // Null leaves the journal without rows; an empty but non-null string still adds a row, with an
    // empty date.
    QString viimeinen;
    std::vector<std::tuple<QString, double, double>> sarakkeet;
};

class VerotiliTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        QDir().mkpath(kp.polku(QStringLiteral("palkka")));
        QDir().mkpath(kp.polku(QStringLiteral("yhteinen")));
    }

    QString vtPolku() const { return kp.polku(QStringLiteral("yhteinen/verotili.vet")); }
    QString plKansio() const { return kp.polku(QStringLiteral("palkka/")); }

    // A period database in the company folder with accounts coded as given
    // and the rate table "24", "14", "10" unless other codes are given.
    QString Kausi(const QString& tiedosto, const QString& nimi, const std::vector<TestiPvk>& pvkt,
                  const std::vector<std::pair<QString, QString>>& tilit = {{QStringLiteral("2930"), QStringLiteral("MA24")}},
                  const QStringList& koodit = {QStringLiteral("24"), QStringLiteral("14"), QStringLiteral("10")})
    {
        const QString polku = kp.yritysKansio() + tiedosto;
        LuoTilikaudenTietokanta(polku);
        auto db = Tietokanta::Avaa(polku);
        db->Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi) VALUES ('Testi Oy', ?)"), {nimi});
        // An empty code is stored as NULL, and each rate gets 0 per cent, so tests can tell the
        // rates apart by code but not by percentage.
        for (const QString& k : koodit)
            db->Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, 0, ?)"),
                        {k.isEmpty() ? QVariant() : QVariant(k), db->SeuraavaAvain(QStringLiteral("ALVkannat"))});
        // Accounts go in before the journals because the month amounts are set with UPDATE: an
        // account in sarakkeet that is not in tilit matches no row, and its amounts vanish without
        // an error.
        for (const auto& [n, k] : tilit)
            db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus) VALUES (?, ?)"), {n, k});
        for (const TestiPvk& p : pvkt) {
            const QString nn = p.taulu.mid(3, 2);
            db->LisaaKentta(QStringLiteral("Tilikartta"), {nn + QStringLiteral("_debet"), Kenttatyyppi::Double, 0});
            db->LisaaKentta(QStringLiteral("Tilikartta"), {nn + QStringLiteral("_kredit"), Kenttatyyppi::Double, 0});
            // Column names cannot be bound as SQL parameters, so they are quoted and spliced in
            // while the amounts are bound. The amounts need not agree with the journal, whose only
            // row here has the sum 0.
            for (const auto& [tili, d, k] : p.sarakkeet)
                db->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = ?, %2 = ? WHERE Tilinumero = ?")
                                .arg(Lainaa(nn + QStringLiteral("_debet")), Lainaa(nn + QStringLiteral("_kredit"))),
                            {d, k, tili});
            db->LuoTaulu(p.taulu,
                         {{QStringLiteral("Paivamaara"), Kenttatyyppi::Teksti, 10},
                          {QStringLiteral("Debet"), Kenttatyyppi::Teksti, 8},
                          {QStringLiteral("Kredit"), Kenttatyyppi::Teksti, 8},
                          {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
                          {QStringLiteral("Tunniste"), Kenttatyyppi::Teksti, 1}},
                         true);
            if (!p.viimeinen.isNull()) Rivi(*db, p.taulu, p.viimeinen, QString(), QString(), 0, QString());
        }
        return polku;
    }
    static void Rivi(Tietokanta& db, const QString& taulu, const QString& pvm, const QString& debet, const QString& kredit,
                     double summa, const QString& tunniste)
    {
        db.Suorita(QStringLiteral("INSERT INTO %1 (Paivamaara, Debet, Kredit, Summa, Tunniste, Rivijarjestys) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(Lainaa(taulu)),
                   {pvm, debet, kredit, summa, tunniste, db.SeuraavaAvain(taulu)});
    }
    // A journal whose month shows `alv` euros of VAT on account 2930.
    static TestiPvk Alv(const char* taulu, const char* pvm, double alv)
    {
        // The amount lands on the credit side: 240.0 gives debit 0 and credit 240, and a negative
        // amount stays a negative credit. A null pvm gives a null QString and so a journal without
        // rows.
        return {QString::fromUtf8(taulu), QString::fromLatin1(pvm), {{QStringLiteral("2930"), 0.0, alv}}};
    }

    // A payroll database: runs {number, due date, wages, rate, excess} and
    // summary tables {table, {payment type, withholding}...}.
    struct Ajo {
        int numero;
        QVariant erapaiva;
        double palkka, prosentti;
        QVariant liika;
    };
    struct Summa {
        QString taulu;
        std::vector<std::pair<QString, double>> rivit;
    };
    QString Palkka(const QString& tiedosto, const std::vector<Ajo>& ajot, const std::vector<Summa>& summat,
                   const std::vector<std::tuple<QString, QString, double>>& tuet = {})
    {
        const QString polku = plKansio() + tiedosto;
        auto db = Tietokanta::Luo(polku);
        db->Suorita(QStringLiteral("CREATE TABLE Palkanmaksukerrat (\"Järjestysnumero\" INTEGER, Sotunalainenpalkka DOUBLE, "
                                   "SotuProsentti DOUBLE, liikasotu DOUBLE, \"Eräpäivä\" TEXT)"));
        // Values go in by position, in the table's column order and not the struct's: erapaiva is
        // second in Ajo but last here.
        for (const Ajo& a : ajot)
            db->Suorita(QStringLiteral("INSERT INTO Palkanmaksukerrat VALUES (?, ?, ?, ?, ?)"),
                        {a.numero, a.palkka, a.prosentti, a.liika, a.erapaiva});
        // Each entry creates its table unconditionally, so a table name may occur once in summat,
        // with all its rows in that entry.
        for (const Summa& s : summat) {
            db->Suorita(QStringLiteral("CREATE TABLE %1 (\"Ennakonpidätys\" DOUBLE, Suorituslaji TEXT)").arg(Lainaa(s.taulu)));
            for (const auto& [laji, ep] : s.rivit)
                db->Suorita(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(Lainaa(s.taulu)), {ep, laji});
        }
        // Support rows name their table one by one, so it is created at the first mention and
        // later rows join it.
        for (const auto& [taulu, tunnus, tuki] : tuet) {
            if (!db->OnkoTaulu(taulu)) db->Suorita(QStringLiteral("CREATE TABLE %1 (Tuki DOUBLE, VeronTunnus TEXT)").arg(Lainaa(taulu)));
            db->Suorita(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(Lainaa(taulu)), {tuki, tunnus});
        }
        return polku;
    }

    // The statement rows "d.M.yyyy|Selite|Määrä|Järjestys" in date and order.
    QStringList Laskelma()
    {
        auto db = Tietokanta::Avaa(vtPolku(), true);
        QStringList l;
        // Sorting by date, order number, text and amount leaves no tie between differing rows, so
        // a test can expect one fixed order.
        for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT \"Kirjauspäivä\", Selite, \"Määrä\", \"Järjestys\" "
                                                              "FROM Verotililaskelma ORDER BY 1, 4, 2, 3")))
            l << QStringLiteral("%1|%2|%3|%4").arg(r[0].toDate().toString(QStringLiteral("d.M.yyyy")), r[1].toString(),
                                                  r[2].toString(), r[3].toString());
        return l;
    }
    QStringList Taulu(const QString& sql)
    {
        auto db = Tietokanta::Avaa(vtPolku(), true);
        QStringList l;
        for (const QVariantList& r : db->Rivit(sql)) {
            QStringList k;
            // Only values that arrive as QDate are reformatted, 2024-02-12 becoming 12.2.2024; a
            // date kept as text passes unchanged, and NULL becomes an empty field.
            for (const QVariant& v : r) k << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("d.M.yyyy")) : v.toString());
            l << k.join(QLatin1Char('|'));
        }
        return l;
    }

    TestiKirjanpito kp;
};
