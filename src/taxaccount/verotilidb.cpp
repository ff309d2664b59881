#include "taxaccount/verotilidb.h"

#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"
#include "vatreturn/yhteiskansio.h"

#include <QFileInfo>

namespace {

using K = Kenttatyyppi;

Kentta teksti(const char* nimi) { return {QString::fromUtf8(nimi), K::Teksti, 255}; }
Kentta paivays(const char* nimi) { return {QString::fromUtf8(nimi), K::Paivays, 0}; }

std::function<void(int)> gLuonninTarkistus;

std::vector<Kentta> tasKentat()
{
    return {teksti("Tiedosto"), teksti("Taulukko"), paivays("Päiväys"), teksti("Selite"), teksti("Määrä")};
}

void luoTaulut(Tietokanta& db)
{
    const std::vector<std::pair<const char*, std::vector<Kentta>>> taulut = {
        {"ALV", {teksti("Tiedosto"), teksti("Taulukko"), paivays("Päiväys"), teksti("ALV")}},
        {"TAS", tasKentat()},
        {"Itse maksetut", {paivays("Päiväys"), teksti("Määrä")}},
        {"Verohallinnon määräämät", {paivays("Päiväys"), teksti("Selite"), teksti("Määrä")}},
        {"Verotililaskelma",
         {paivays("Kirjauspäivä"), teksti("Selite"), teksti("Määrä"), teksti("Maksamatta"),
          {QStringLiteral("Järjestys"), K::Integer, 0}}},
    };
    int tehty = 0;
    for (const auto& [nimi, kentat] : taulut) {
        db.LuoTaulu(QString::fromUtf8(nimi), kentat);
        if (gLuonninTarkistus) gLuonninTarkistus(++tehty);
    }
}

}  // namespace

QString VerotiliPolku() { return fe_YtunnuksenYhteiskansio() + kVerotiliTiedosto; }

void verotilidb::LuoTasApu(Tietokanta& db) { db.LuoTaulu(QStringLiteral("TAS_apu"), tasKentat()); }

void verotilidb::AsetaLuonninTarkistus(std::function<void(int)> tarkistus) { gLuonninTarkistus = std::move(tarkistus); }

bool VerotiliDb_Luo(const QString& polku)
{
    if (QFileInfo::exists(polku)) return true;
    return Suojaa(8435, QStringLiteral("frmVerotili"), QStringLiteral("VerotiliDb_Luo"), [&] {
        // Made under a temporary's name, owned from its first byte; what a
        // killed run left goes first.
        const QFileInfo kohde(polku);
        try {
            SiivoaOrvotValiaikaiset(kohde.absolutePath());
            OmaValiaikainen tilapainen(kohde.absolutePath(), QStringLiteral("~") + kohde.fileName() + QLatin1Char('.'),
                                       QStringLiteral(".tmp"));
            {
                auto db = Tietokanta::Luo(tilapainen.Polku());
                Tapahtuma t(*db);
                luoTaulut(*db);
                t.Vahvista();
                db->Sulje();
            }
            // Another running copy (another workstation on the shared folder)
            // may have made the file meanwhile and stored rows in it: the new
            // file takes the name only if none has it, else that file is used.
            tilapainen.OtaNimi(polku);
        } catch (const Virhe& v) {
            // The engine's full disk names its statement, a temporary's none:
            // the user is told the tax-account database.
            if (v.numero == virhe::LevyTaynna) throw TaysiLevyTiedostolle(v, polku);
            throw;
        }
    });
}
