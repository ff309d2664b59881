#pragma once
// The journal window in the journal phase with an empty journal and the
// cursor on its new row, for the tests that key vouchers by script.
#include "support/kirjausvaihe.h"

#include "common/globals.h"
#include "entry/iskusanat.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "vat/alvglobaalit.h"

#include <QDate>
#include <vector>

class NappailuTesti : public KirjausvaiheTesti {
protected:
    // Accounts of a derived fixture, added before the period opens.
    virtual void lisaaTilit() {}
    // Settings of a derived fixture, made before the windows load.
    virtual void ennenIkkunoita() {}
    void SetUp() override
    {
        kp.LisaaTili(QStringLiteral("1700"), QStringLiteral("Myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("1710"), QStringLiteral("Pankkitili"));
        kp.LisaaTili(QStringLiteral("2939"), QStringLiteral("ALV ostot"), QStringLiteral("OA24"));
        kp.LisaaTili(QStringLiteral("4010"), QStringLiteral("Ostot netto"), QStringLiteral("AON24"));
        lisaaTilit();
        KirjausvaiheTesti::SetUp();
        db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('24', 24, 1)"));
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        gTyoKansio = kp.yritysKansio();
        SuljeIskusanat();
        gDKero = 0;
        gDKeroNaytto = -1;
        gAlvRiviOdottaa = 0;
        ennenIkkunoita();
        LataaIkkunat();
        grid = kirjaus->gridPaivakirja;
        grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
        tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    }
    void TearDown() override
    {
        SuljeIskusanat();
        KirjausvaiheTesti::TearDown();
    }
    std::vector<PvkRivi> Rivit()
    {
        std::vector<PvkRivi> r;
        for (qint64 i = 0;; ++i) {
            const qint64 a = RivinAvain(istunto(), i);
            if (a < 0) break;
            r.push_back(LueRivi(istunto(), a));
        }
        return r;
    }
    DataGrid* grid = nullptr;
    QString tanaan;
};
