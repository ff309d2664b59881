#pragma once
// A period with opening balances and three monthly journals, open at
// February, for the balance list and the other chart-based printouts.
//
//   12345678 opening debit 5 and credit 5 (opening exactly 0)
//   1910     opening debit 1000; January +200; February credit 150
//   2000     opening credit 1000 only
//   3000     January credit 200
//   4000     a name of the full 30 characters; February debit 150
//   5000     March only (not listed at February)
#include "journal/pvk_apu.h"

#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

class KausiTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gYritysKansio = kp.yritysKansio().chopped(1);
        gTilikausiTietokanta = QStringLiteral("kausi.qop");
        kp.LisaaTili(QStringLiteral("12345678"), QStringLiteral("Pitkänumeroinen"));
        kp.LisaaTili(QStringLiteral("1910"), QStringLiteral("Pankkitili"));
        kp.LisaaTili(QStringLiteral("2000"), QStringLiteral("Oma pääoma"));
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti"));
        kp.LisaaTili(QStringLiteral("4000"), QStringLiteral("Ostot, tarvikkeet ja pitkät ku"));
        kp.LisaaTili(QStringLiteral("5000"), QStringLiteral("Vain maaliskuu"));
        kp.suljeDb();
        Avaus(QStringLiteral("12345678"), 5, 5);
        Avaus(QStringLiteral("1910"), 1000, 0);
        Avaus(QStringLiteral("2000"), 0, 1000);
        tammi = UusiPvk(QStringLiteral("tammikuu"));
        helmi = UusiPvk(QStringLiteral("helmikuu"));
        maalis = UusiPvk(QStringLiteral("maaliskuu"));
        istunto().AsetaPvk(tammi);
        LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 200.0));
        istunto().AsetaPvk(maalis);
        LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("5000"), QStringLiteral("****"), 70.0));
        istunto().AsetaPvk(helmi);
        LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 150.0));
    }
    void Avaus(const QString& tili, double debet, double kredit)
    {
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = ?, Tilinavauskredit = ? WHERE Tilinumero = ?"),
                     {debet, kredit, tili});
    }
    QString Tiedosto(const QString& nimi) { return kp.yritysKansio() + nimi; }
    static QByteArray Odotettu(const QString& nimi)
    {
        // Beside the test: the tests run in their own source folder. (__FILE__
        // may be relative to the build folder when the compiler cache rewrites paths.)
        return LueTavut(QStringLiteral("odotetut/") + nimi);
    }

    QString tammi, helmi, maalis;
};
