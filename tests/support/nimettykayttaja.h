#pragma once
// The named user of the door tests: "pekka", with the right to the
// fixture's company ("TESTI") only, logged in over a data root with the
// program's shipped files installed. When he goes, the program is back to
// no named user, no door in the dialogs, the writers and the database opens
// (AsennaTiedostovalintojenOvi) and the desktop's openers, and no shipped
// files.
#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "kirjanpito.h"
#include "platform/forms/valinnantarkistus.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"

#include <QString>
#include <gtest/gtest.h>

struct Pekka {
    explicit Pekka(TestiKirjanpito& k)
    {
        AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
        EXPECT_TRUE(AlustaDatajuuri());
        gPaakayttaja = true;
        ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QString());
        ss_SalliHenkilolleKansio(QStringLiteral("pekka"), k.polku(QStringLiteral("TESTI")));
        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("pekka");
    }
    ~Pekka()
    {
        gPaakayttaja = false;
        gKayttajanimi.clear();
        AsetaValinnanTarkistus(nullptr);
        AsetaKirjoituksenTarkistus(nullptr);
        AsetaTietokannanTarkistus(nullptr);
        AsetaAvauksenTarkistus(nullptr);
        AsetaToimitetutTiedostot(QString());
    }
    Pekka(const Pekka&) = delete;
    Pekka& operator=(const Pekka&) = delete;
};
