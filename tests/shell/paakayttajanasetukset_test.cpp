// The main user's settings table (common/asetukset.cpp) names its files and
// window controls as text, while the windows and routines that own them make
// the same names in higher layers. Each listed file is the file its owner
// writes in the data root (or the per-user folder), and each listed key is a line the owner's window
// writes into it: a renamed file or control fails here instead of silently
// leaving the table. A new file in the table joins the owners below.
#include "common/asetukset.h"
#include "common/frmKayttajakohtainenLevyasema.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "company/dorva.h"
#include "company/frmMaaritaDorvaPolku.h"
#include "documents/formTaseErittely.h"
#include "documents/formTasekirja.h"
#include "imports/frmTamlorMarvikinSijainti.h"
#include "periods/varmuusasetukset.h"
#include "periods/varmuusikkunat.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "support/kirjausvaihe.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct AsetustenOmistaja {
    const char* tiedosto;
    // The owner's own path of the file.
    std::function<QString()> polku;
    // The window whose state the file holds; none for a whole one-line file.
    std::function<QWidget*()> ikkuna;
};

const std::vector<AsetustenOmistaja>& AsetustenOmistajat()
{
    static const std::vector<AsetustenOmistaja> omistajat = {
        {"tasekrja.oma", &TasekirjanOhjelmaTiedosto, nullptr},
        {"taseerit.oma", &TaseErittelynAsetusTiedosto, [] { return new formTaseErittely; }},
        {"tamlorts.oma", &KayttajaasetustenTiedosto, [] { return new frmKayttajakohtainenLevyasema; }},
        {"varmuusi.oma", &VarmuusIkkunanTiedosto, [] { return new frmVarmuusYhteinen; }},
        {"mpsijain.oma", &MarvikinSijaintiTiedosto, [] { return new frmTamlorMarvikinSijainti; }},
        {"dorva.oma", &DorvaAsetukset, [] { return new frmMaaritaDorvaPolku; }},
    };
    return omistajat;
}

// The windows open on a period open in the journal phase.
class PaakayttajanAsetukset : public KirjausvaiheTesti {};

}  // namespace

TEST_F(PaakayttajanAsetukset, TaulukkoNimeaaOmistajiensaTiedostotJaKontrollit)
{
    // What a window says while it opens is answered and left aside.
    VuorovaikutusSkripti vastaukset;
    Vuorovaikutus* edellinen = AsetaVuorovaikutus(&vastaukset);
    ASSERT_FALSE(PaakayttajanTiedostot().isEmpty());
    for (const PaakayttajanTiedosto& t : PaakayttajanTiedostot()) {
        SCOPED_TRACE(t.nimi.toStdString());
        const auto& omistajat = AsetustenOmistajat();
        const auto o = std::find_if(omistajat.begin(), omistajat.end(),
                                    [&](const AsetustenOmistaja& a) { return t.nimi == QLatin1String(a.tiedosto); });
        if (o == omistajat.end()) {
            ADD_FAILURE() << "no owner of the file is known to this test";
            continue;
        }
        const QString kansio = t.kayttajakansiossa ? QDir(fe_LokaaliLevyasema()).filePath(QStringLiteral("tamlorts"))
                                                   : gJuurenPolku;
        EXPECT_EQ(QDir::cleanPath(o->polku()), QDir::cleanPath(kansio + QLatin1Char('/') + t.nimi));
        if (t.avaimet.isEmpty()) {
            EXPECT_FALSE(o->ikkuna) << "the whole file is listed, yet a window owns it";
            continue;
        }
        ASSERT_TRUE(o->ikkuna);
        std::unique_ptr<QWidget> w(o->ikkuna());
        QSet<QString> avaimet;
        for (const QString& rivi : LomakkeenRivit(w.get())) {
            LomakeRivi r;
            if (JaaLomakerivi(rivi, r)) avaimet.insert(r.avain.trimmed().toLower());
        }
        for (const QString& avain : t.avaimet)
            EXPECT_TRUE(avaimet.contains(avain.toLower())) << avain.toStdString() << " is no control of "
                                                           << w->objectName().toStdString();
    }
    AsetaVuorovaikutus(edellinen);
}
