#pragma once
// A period with a chart, journals and a session of its own for the journal tests.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "support/pvkrivi_apu.h"
#include "platform/forms/tilapaneelit.h"

#include <gtest/gtest.h>
#include <memory>


class PvkTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        TyhjennaTilapaneelit();
        gDKeroNaytto = -1;
        gPuuttuvatKerataan = QStringLiteral("False");
        gPuuttuvatTilit.clear();
        gPuuttuvatTilitNimet.clear();
        gVerkkotilioteLiitetaan = 0;
        gSaldoLisaysOdottaa = 0;
    }
    void TearDown() override
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }

    // Accounts, then the session (the program's open one).
    void Tilit(const QStringList& numerot)
    {
        for (const QString& n : numerot) kp.LisaaTili(n, QStringLiteral("Tili ") + n);
        kp.suljeDb();
    }
    Kirjanpitoistunto& istunto()
    {
        if (!istunto_) {
            kp.suljeDb();
            istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
            AsetaAvoinIstunto(istunto_.get());
        }
        return *istunto_;
    }
    Tietokanta& db() { return istunto().db(); }
    // Closes the session; the next istunto() opens a new one.
    void SuljeIstunto()
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // Creates journal `nimi` with the next serial and opens it.
    QString UusiPvk(const QString& nimi)
    {
        const QString taulu = QStringLiteral("pvk%1_%2")
                                  .arg(paivakirjat::SeuraavaSarja(db()), 2, 10, QLatin1Char('0'))
                                  .arg(nimi);
        paivakirjat::Luo(istunto(), taulu);
        return taulu;
    }
    double Saldo(const QString& tili, const QString& kentta)
    {
        return db().Arvo(QStringLiteral("SELECT %1 FROM Tilikartta WHERE Tilinumero = ?").arg(Lainaa(kentta)), {tili})
            .toDouble();
    }
    // Every month column of every account, in chart order.
    std::vector<QVariantList> Saldot() { return db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero")); }

    TestiKirjanpito kp;

private:
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};
