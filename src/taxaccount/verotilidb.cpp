#include "taxaccount/verotilidb.h"

#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostolukot.h"
#include "vatreturn/yhteiskansio.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using K = Kenttatyyppi;

Kentta teksti(const char* nimi) { return {QString::fromUtf8(nimi), K::Teksti, 255}; }
Kentta paivays(const char* nimi) { return {QString::fromUtf8(nimi), K::Paivays, 0}; }

std::function<void(int)> gLuonninTarkistus;

QString tilapainenNimi(const QString& polku)
{
    const QFileInfo kohde(polku);
    for (;;) {
        const QString nimi = kohde.absolutePath() + QStringLiteral("/~") + kohde.fileName() + QLatin1Char('.') +
                             QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
        if (!QFileInfo::exists(nimi)) return nimi;
    }
}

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
    QString tilapainen;
    const bool ok = Suojaa(8435, QStringLiteral("frmVerotili"), QStringLiteral("VerotiliDb_Luo"), [&] {
        // Made under a temporary's name (Tietokanta::Luo owns it from its
        // first byte); what a killed run left goes first.
        SiivoaOrvotValiaikaiset(QFileInfo(polku).absolutePath());
        tilapainen = tilapainenNimi(polku);
        {
            auto db = Tietokanta::Luo(tilapainen);
            Tapahtuma t(*db);
            luoTaulut(*db);
            t.Vahvista();
            db->Sulje();
        }
        const QByteArray mista = QFile::encodeName(tilapainen), mihin = QFile::encodeName(polku);
        if (std::rename(mista.constData(), mihin.constData()) != 0) {
            const int e = errno;
            throw Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                        QStringLiteral("Tiedostoa %1 ei voitu luoda: %2").arg(polku, QString::fromLocal8Bit(std::strerror(e))));
        }
    });
    if (!ok && !tilapainen.isEmpty()) {
        QFile::remove(tilapainen);
        QFile::remove(tilapainen + QStringLiteral("-journal"));
    }
    if (!tilapainen.isEmpty()) VapautaValiaikainen(tilapainen);
    return ok;
}
