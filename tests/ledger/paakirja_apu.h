#pragma once
// A three-month period for the ledger tests: "1910" with an opening debit,
// "2000" with equal opening debit and credit, "3000" whose February cells net
// to zero (0,10 + 0,20 - 0,30), "5000" with a row on both sides and a "****"
// row, "6000" with a Null amount, "4000" with entries only in March.
// February is open.
#include "journal/pvk_apu.h"

#include "journal/saldot.h"
#include "ledger/paakirja.h"

#include <map>

class PaakirjaTesti : public PvkTesti {
protected:
    // Three months; "1910" has opening debit, "2000" equal opening debit and
    // credit, "4000" entries only in March, "3000" cells netting to zero.
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({QStringLiteral("1910"), QStringLiteral("2000"), QStringLiteral("3000"), QStringLiteral("4000"),
               QStringLiteral("5000"), QStringLiteral("6000")});
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100.5 WHERE Tilinumero = '1910'"));
        db().Suorita(QStringLiteral(
            "UPDATE Tilikartta SET Tilinavausdebet = 7, Tilinavauskredit = 7 WHERE Tilinumero = '2000'"));
        tammi = UusiPvk(QStringLiteral("tammikuu"));
        LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("5000"), QStringLiteral("1910"), 20.0));
        helmi = UusiPvk(QStringLiteral("helmikuu"));
        LisaaRivi(istunto(), Rivi(2, QString(), QStringLiteral("3000"), QStringLiteral("1910"), 0.10,
                             QStringLiteral("O'Brien <&>")));
        LisaaRivi(istunto(), Rivi(3, QString(), QStringLiteral("3000"), QStringLiteral("1910"), 0.20));
        LisaaRivi(istunto(), Rivi(4, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 0.30));
        LisaaRivi(istunto(), Rivi(5, QString(), QStringLiteral("5000"), QStringLiteral("5000"), 3.0));
        LisaaRivi(istunto(), Rivi(6, QString(), QStringLiteral("****"), QStringLiteral("5000"), 4.0));
        LisaaRivi(istunto(), Rivi(7, QString(), QStringLiteral("1910"), QStringLiteral("6000"), QVariant()));
        maalis = UusiPvk(QStringLiteral("maaliskuu"));
        LisaaRivi(istunto(), Rivi(8, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 9.0));
        istunto().AsetaPvk(helmi);
    }
    std::map<QString, PaakirjanTili> Tileittain()
    {
        std::map<QString, PaakirjanTili> m;
        for (auto& t : PaakirjanTilit(istunto())) m[t.numero] = t;
        return m;
    }
    QString tammi, helmi, maalis;
};

