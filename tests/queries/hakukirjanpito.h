#pragma once
// A company of two periods for the search tests: "kausi2026.qop" open in a
// session with three monthly journals, and "kausi2025.qop" beside it with
// one journal. Rows are written straight into the journal tables.
#include "support/kirjanpito.h"

#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "platform/db/tietokanta.h"
#include "queries/search/haku.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct HakuRivi {
    QVariant nro;
    QString pvm;
    QString laji;
    QString selite1;
    QString debet;
    QString kredit;
    QVariant summa;
    QString selite2 = QString();
};

inline void LisaaRivit(Tietokanta& db, const QString& taulu, const std::vector<HakuRivi>& rivit)
{
    Tapahtuma t(db);
    for (const HakuRivi& r : rivit)
        db.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Selite2, Debet, "
                                  "Kredit, Summa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(Lainaa(taulu)),
                   {r.nro, r.pvm, r.laji.isNull() ? QVariant() : QVariant(r.laji), r.selite1,
                    r.selite2.isNull() ? QVariant() : QVariant(r.selite2), r.debet, r.kredit, r.summa});
    t.Vahvista();
}

class HakuTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp.suljeDb();
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        for (const char* t : {"pvk01_tammikuu", "pvk02_helmikuu", "pvk03_maaliskuu"})
            paivakirjat::LuoTaulu(db(), QString::fromLatin1(t));
        istunto_->AsetaPvk(QStringLiteral("pvk03_maaliskuu"));
    }
    void TearDown() override
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // Another period file of the company with the journals named.
    QString LuoKausi(const QString& nimi, const QStringList& taulut)
    {
        const QString polku = kp.yritysKansio() + nimi;
        LuoTilikaudenTietokanta(polku);
        auto d = Tietokanta::Avaa(polku);
        for (const QString& t : taulut) paivakirjat::LuoTaulu(*d, t);
        return polku;
    }
    Kirjanpitoistunto& istunto() { return *istunto_; }
    Tietokanta& db() { return istunto_->db(); }
    // A search run's own new file, kept until the test ends.
    QString UusiHaku()
    {
        haut_.push_back(UusiHakutiedosto());
        return haut_.back().Polku();
    }

    TestiKirjanpito kp;

private:
    std::unique_ptr<Kirjanpitoistunto> istunto_;
    std::vector<OmaValiaikainen> haut_;
};
