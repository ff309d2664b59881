#pragma once
// Fixtures on real files: a temporary data root with one company folder and
// a period database made by the program's own routine. The program-wide
// globals point at them while the fixture lives and are cleared afterwards.
#include "platform/db/tietokanta.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TestiDatajuuri {
public:
    TestiDatajuuri();
    virtual ~TestiDatajuuri();
    // The data root, ending with "/".
    QString juuri() const;
    // A path under the data root.
    QString polku(const QString& nimi) const;

private:
    QTemporaryDir dir_;
};

// A company folder "TESTI" under the data root with a period database
// "kausi2026.qop" holding the six fixed tables.
class TestiKirjanpito : public TestiDatajuuri {
public:
    TestiKirjanpito();
    ~TestiKirjanpito() override;

    QString yritysKansio() const;    // with the closing "/"
    QString tietokantaPolku() const;
    // One connection to the period database, opened on first use.
    Tietokanta& db();
    void suljeDb();

    // Adds an account to Tilikartta (month columns, where present, get 0).
    void LisaaTili(const QString& numero, const QString& nimi, const QString& alvtunnus = QString());

private:
    std::unique_ptr<Tietokanta> db_;
};
