/*
 * Gives the chart tests a period of their own and a session opened on it only when first asked
 * for. Accounts are written through the period helper before that, while db() leads to the session
 * and registers it as the open one for code that looks it up globally.
 */
#pragma once
// A period with a chart and an open session of its own for the chart tests.
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include "common/globals.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

#include <gtest/gtest.h>
#include <memory>

class TkaTesti : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The global pointer goes first, so that it never points to a destroyed session.
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    void Tilit(const QStringList& numerot)
    {
        for (const QString& n : numerot) kp.LisaaTili(n, QStringLiteral("Tili ") + n);
        kp.suljeDb();
    }
    void Kannat(Tietokanta& db, const QList<QPair<QString, double>>& kannat)
    {
        for (const auto& k : kannat)
            db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"), {k.first, k.second});
    }
    Kirjanpitoistunto& istunto()
    {
        // The helper's own connection is closed before the session opens the same file.
        if (!istunto_) {
            kp.suljeDb();
            istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
            AsetaAvoinIstunto(istunto_.get());
        }
        return *istunto_;
    }
    Tietokanta& db() { return istunto().db(); }
    // The chart as "number|code|name" lines in number order, and the rates.
    QStringList Kartta()
    {
        QStringList l;
        for (const auto& r : db().Rivit(QStringLiteral(
                 "SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY Tilinumero")))
            l << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
        return l;
    }
    QStringList KannatTekstina(Tietokanta& d)
    {
        QStringList l;
        // No order is asked for here, unlike in Kartta().
        for (const auto& r : d.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat")))
            l << r[0].toString() + QLatin1Char('=') + r[1].toString();
        return l;
    }

    TestiKirjanpito kp;

private:
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};
