/*
 * Builds a company with a chart of accounts, VAT rates and one empty journal, on which the VAT
 * return tests key their own rows. Accounts are tied to the figures of the return by their VAT
 * codes, and a row's mark tells how it is to be treated. Derived fixtures may replace codes and
 * rates after this SetUp has run. The period list is global, so TearDown has to clear it.
 */
#pragma once
// A period whose chart carries every VAT code of the return, with one
// journal to key rows into and the tax period list pointing at it.
#include "journal/pvk_apu.h"

#include "common/globals.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "vat/alvglobaalit.h"

#include <QFileInfo>

class TyviTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        gVersio = QStringLiteral("31.1.2025");
        const std::vector<std::pair<const char*, const char*>> tilit = {
            {"1910", ""},      {"2931", "MA255"}, {"2932", "MA14"},  {"2933", "MA10"},  {"2934", "MA135"},
            {"2950", "YS"},    {"2960", "PS"},    {"2970", "TS"},    {"2980", "RS"},    {"1761", "OA255"},
            {"1770", "YV"},    {"1771", "PV"},    {"1772", "RV"},    {"3010", "NO"},    {"3020", "YM"},
            {"3030", "PM"},    {"4010", "YHV255"}, {"4020", "PHV255"}, {"4030", "TUS255"}, {"3040", "RM"},
            {"4040", "RHV255"}, {"3050", "VM"}};
        for (const auto& [n, k] : tilit)
            kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + QString::fromLatin1(n), QString::fromUtf8(k));
        kp.suljeDb();
        Kannat({{"255", 25.5}, {"14", 14}, {"10", 10}});
        taulu = UusiPvk(QStringLiteral("maaliskuu"));
        // Removes whatever rows the new journal came with, so that the tests' sums start from
        // nothing. The balances are recalculated next to agree with the emptied table.
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        gKausiveroPvkt = {{QFileInfo(kp.tietokantaPolku()).fileName(), taulu, QStringLiteral("maaliskuu")}};
    }
    void TearDown() override
    {
        gKausiveroPvkt.clear();
        PvkTesti::TearDown();
    }
    // Replaces the whole rate table. The order of the list becomes the row order, because each
    // insert takes the next free key.
    void Kannat(const std::vector<std::pair<QVariant, QVariant>>& kannat)
    {
        db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        for (const auto& [k, p] : kannat)
            db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, ?, ?)"),
                         {k, p, db().SeuraavaAvain(QStringLiteral("ALVkannat"))});
    }
    // Keys a row: debit or credit against 1910, with an optional mark.
    void Kirjaa(const char* tili, bool debet, double summa, const char* tunniste = "")
    {
        PvkRivi r = Rivi(1, QString(), debet ? QString::fromLatin1(tili) : QStringLiteral("1910"),
                         debet ? QStringLiteral("1910") : QString::fromLatin1(tili), summa);
        // The fixed date puts the rows in month 3 and quarter 1 of 2025.
        r[kPaivamaara] = QStringLiteral("31.3.2025");
        r[kTunniste] = QString::fromLatin1(tunniste);
        LisaaRivi(istunto(), r);
    }
    // The hand-worked month of March 2025.
    void Maaliskuu()
    {
        Kirjaa("2931", false, 2550);
        Kirjaa("2931", true, 2550, "l");
        Kirjaa("2932", false, 140);
        Kirjaa("2933", false, 10);
        // These are 25,5 % of the purchases keyed below: 1000 gives 255, 200 gives 51, 400 gives
        // 102 and 2000 gives 510. Changing one side means changing the other.
        Kirjaa("2950", false, 255, "y");
        Kirjaa("2960", false, 51, "y");
        Kirjaa("2970", false, 102, "y");
        Kirjaa("2980", false, 510, "y");
        Kirjaa("1761", true, 1020);
        Kirjaa("1770", true, 255, "y");
        Kirjaa("1771", true, 51, "y");
        Kirjaa("1772", true, 510, "y");
        Kirjaa("3010", false, 800);
        Kirjaa("3020", false, 1200);
        Kirjaa("3030", false, 300);
        Kirjaa("4010", true, 1000);
        Kirjaa("4020", true, 200);
        Kirjaa("4030", true, 400);
        Kirjaa("3040", false, 5000);
        Kirjaa("4040", true, 2000);
    }
    QString taulu;
};
