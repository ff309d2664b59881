#pragma once
// A period with a few accounts and a journal open in a session of its own.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "imports/tuontiera.h"
#include "journal/pvkrivi.h"
#include "support/pvkrivi_apu.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/forms/tilapaneelit.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The batch with its packed rows read back into `rivit` with their
// numbering, for a test that looks at the rows one by one.
inline Tuontiera Purettu(Tuontiera e)
{
    for (size_t i = 0; i < e.pakatut.size(); ++i) {
        TuontiRivi t;
        t.lahdeRivi = e.pakatut.Lue(i, t.rivi);
        const RivinNumerointi n = e.pakatut.Numerointi(i);
        t.saanto = n.saanto;
        t.laji = n.laji;
        t.loppuun = n.loppuun;
        t.k = n.k;
        t.rivista = n.rivista;
        e.rivit.push_back(std::move(t));
    }
    e.pakatut = PakatutRivit();
    return e;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }


class TuontiTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        TyhjennaTilapaneelit();
        gDKeroNaytto = -1;
        gPuuttuvatKerataan = QStringLiteral("True");
        gPuuttuvatTilit.clear();
        gPuuttuvatTilitNimet.clear();
        for (const char* n : {"1910", "3000", "4000"}) kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + n);
        kp.suljeDb();
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        paivakirjat::Luo(*istunto_, QStringLiteral("pvk01_tammikuu"));
        TyhjennaPvk(QStringLiteral("pvk01_tammikuu"));
    }
    // A new journal's first empty row away, so that tests start from nothing.
    void TyhjennaPvk(const QString& taulu) { db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu))); }
    void TearDown() override
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    Kirjanpitoistunto& istunto() { return *istunto_; }
    Tietokanta& db() { return istunto_->db(); }

    // The journal's rows in stored order, every field and the order key.
    std::vector<QVariantList> Rivit()
    {
        return db().Rivit(QStringLiteral("SELECT * FROM pvk01_tammikuu ORDER BY Rivijarjestys"));
    }
    // "nro selite" of every row in stored order.
    QStringList Numerot()
    {
        QStringList l;
        for (const QVariantList& r : db().Rivit(
                 QStringLiteral("SELECT Tositenumero, Selite1 FROM pvk01_tammikuu ORDER BY Rivijarjestys")))
            l << (r[0].toString() + QLatin1Char(' ') + r[1].toString()).trimmed();
        return l;
    }
    std::vector<QVariantList> Saldot() { return db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero")); }
    // The month columns equal a full recompute from the rows.
    void SaldotTasmaavat()
    {
        const auto ennen = Saldot();
        {
            IstunnonTapahtuma t(istunto());
            saldopaivitys::LaskeKaikki(db());
            t.Vahvista();
        }
        EXPECT_EQ(Saldot(), ennen);
    }

    TestiKirjanpito kp;

private:
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};
