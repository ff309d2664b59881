#pragma once
// Scripted answers for one test: installs a VuorovaikutusSkripti for the
// scope and, when the scope ends, fails the test for every question that had
// no answer and for every answer that was left unused.
//
//     SkriptatutVastaukset ui;
//     ui->Vastaa(vbYes, "Poistetaanko");
//     ...routine...
//     EXPECT_TRUE(ui->Naytettiin("Tili poistettu"));
#include "platform/forms/vuorovaikutusskripti.h"

#include <gtest/gtest.h>

class SkriptatutVastaukset {
public:
    SkriptatutVastaukset() : edellinen_(AsetaVuorovaikutus(&skripti_)) {}
    ~SkriptatutVastaukset()
    {
        AsetaVuorovaikutus(edellinen_);
        for (const QString& k : skripti_.Odottamattomat())
            ADD_FAILURE() << "Odottamaton kysymys: " << k.toStdString();
        for (const QString& k : skripti_.Kayttamattomat())
            ADD_FAILURE() << "Käyttämätön vastaus: " << k.toStdString();
    }
    SkriptatutVastaukset(const SkriptatutVastaukset&) = delete;
    SkriptatutVastaukset& operator=(const SkriptatutVastaukset&) = delete;

    VuorovaikutusSkripti* operator->() { return &skripti_; }
    VuorovaikutusSkripti& operator*() { return skripti_; }

private:
    VuorovaikutusSkripti skripti_;
    Vuorovaikutus* edellinen_;
};
