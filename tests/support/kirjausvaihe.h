#pragma once
// The journal phase for the entry tests: a period with a few accounts and a
// journal open in a session of its own, and the main frame holding the
// journal window, both account panels and the follow-up window offscreen.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "entry/formKirjaus.h"
#include "entry/formTilipaneeli.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/kirjausglobaalit.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tilapaneelit.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class KirjausvaiheTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        TyhjennaTilapaneelit();
        gPvkAuki = 0;
        gPvkLapikaynti = 0;
        gSaldoseurantaTauolla = 0;
        gSaldoseurantaPaivittyy = 0;
        gPuuttuvatKerataan = QStringLiteral("False");
        gPuuttuvatTilit.clear();
        gPuuttuvatTilitNimet.clear();
        for (const char* n : {"1910", "3000", "4000"}) kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + n);
        kp.suljeDb();
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        paivakirjat::Luo(*istunto_, QStringLiteral("pvk01_tammikuu"));
        dk_LuoApuTilikartta(*istunto_);
    }
    void TearDown() override
    {
        paaikkuna_.reset();
        QApplication::processEvents();
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    Kirjanpitoistunto& istunto() { return *istunto_; }
    Tietokanta& db() { return istunto_->db(); }
    // The main frame with the four windows of the journal phase.
    void LataaIkkunat()
    {
        paaikkuna_ = std::make_unique<PaaikkunaRunko>();
        paaikkuna_->resize(1200, 800);
        paaikkuna_->show();
        kirjaus = new formKirjaus;
        debet = new formTilipaneeli(false);
        kredit = new formTilipaneeli(true);
        seuranta = new frmSaldoseuranta;
        for (Tyoikkuna* w : {static_cast<Tyoikkuna*>(seuranta), static_cast<Tyoikkuna*>(debet),
                             static_cast<Tyoikkuna*>(kredit), static_cast<Tyoikkuna*>(kirjaus)})
            w->Show();
        seuranta->Alusta();
        KirjausMenutAukitilaan();
    }

    TestiKirjanpito kp;
    formKirjaus* kirjaus = nullptr;
    formTilipaneeli *debet = nullptr, *kredit = nullptr;
    frmSaldoseuranta* seuranta = nullptr;

private:
    std::unique_ptr<Kirjanpitoistunto> istunto_;
    std::unique_ptr<PaaikkunaRunko> paaikkuna_;
};
