#pragma once
// A fresh period database in a temporary folder, and a journal table with
// the eleven journal fields.
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "support/paivakirjankentat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class DbTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kansio.isValid());
        db = Tietokanta::Luo(Polku());
    }

    QString Polku(const QString& nimi = QStringLiteral("kausi.qop")) const { return kansio.filePath(nimi); }

    void Uudelleen()
    {
        db.reset();
        db = Tietokanta::Avaa(Polku());
    }

    // Runs `f` and returns the error number it threw, 0 when none.
    static int VirheNumero(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Virhe& v) {
            return v.numero;
        }
        return 0;
    }

    QTemporaryDir kansio;
    std::unique_ptr<Tietokanta> db;
};
