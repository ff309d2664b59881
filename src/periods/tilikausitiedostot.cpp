/*
 * Makes, puts in place, deletes and reserves period files. A new period travels as an owning
 * OmaValiaikainen from UusiTilikausiValiaikaisena to OtaTilikausiKayttoon or KorvaaTiedosto, which
 * take it by value, so an exception on the way removes the file. The checks for use ask this
 * program's own open session first and then the lock file or the database itself.
 */
#include "periods/tilikausitiedostot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/varmuuskopio.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QMap>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kEtuliite = QStringLiteral("~uusikausi-");
// These endings follow the whole file name, as in "2024.qop-wal", the way SQLite names its side
// files.
const char* const kSivutiedostot[] = {"-journal", "-wal", "-shm"};

Virhe tiedostovirhe(const QString& teksti, int e)
{
    return Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                 teksti + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)));
}

}  // namespace

OmaValiaikainen UusiTilikausiValiaikaisena(const QString& kansio)
{
    QString k = kansio;
    if (!k.endsWith(QLatin1Char('/')))
        k += QLatin1Char('/');
    if (!QFileInfo(k).isDir())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + k);
    SiivoaOrvotValiaikaiset(k);
    QString polku;
    do {
        polku = k + kEtuliite + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
    } while (QFileInfo::exists(polku));
    // Its failure (a full disk among them) goes to the routine, which tells
    // it for the period it makes.
    TeeTilikaudenTietokanta(polku);
    const QString eiLuotu = QStringLiteral("Tilikauden tietokantaa ei voitu luoda: ") + polku;
    // Checked before ownership is taken, so that a missing file is reported under the period's own
    // message.
    if (!QFileInfo::exists(polku))
        throw Virhe(virhe::PolkuVirhe, eiLuotu);
    return OmaValiaikainen::Omaksu(polku, eiLuotu);
}

void OtaTilikausiKayttoon(OmaValiaikainen valiaikainen, const QString& kohde)
{
    const auto onJo = [&] { return Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + kohde); };
    if (QFileInfo::exists(kohde))
        throw onJo();
    // Covers a file that appeared after the check above; both cases give the same error.
    if (!valiaikainen.OtaNimi(kohde, QStringLiteral("Tilikautta ei voitu ottaa käyttöön nimellä ") + kohde))
        throw onJo();
}

QString KorvaaTiedosto(OmaValiaikainen valmis, const QString& kohde)
{
    // Passing the path picks the overload for a plain file. Ownership is given up only after it
    // succeeds; released earlier, a failed replacement would leave the temporary behind.
    const QString vanha = KorvaaTiedosto(valmis.Polku(), kohde);
    valmis.Luovutettu();
    return vanha;
}

QString KorvaaTiedosto(const QString& valmis, const QString& kohde)
{
    return KorvaaSailyttaen(valmis, kohde, KorvattujaSailytetaan());
}

void SiivoaKorvatut(const QString& yrityskansio)
{
    SiivoaKorvatutKansio(yrityskansio, KorvattujaSailytetaan());
}

void PoistaTilikausi(const QString& polku)
{
    const QByteArray n = QFile::encodeName(polku);
    EnnenAskelta(Tiedostoaskel::Poisto);
    if (std::remove(n.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tilikautta ") + polku + QStringLiteral(" ei voitu poistaa"), errno);
    // The side files go only after the period itself, because a period that could not be deleted
    // may still need its journal for recovery. Their absence is normal, so the results are not
    // checked.
    for (const char* s : kSivutiedostot)
        QFile::remove(polku + QLatin1String(s));
    QFile::remove(Kayttolukko::Tiedosto(polku));
}

bool OnkoTilikausiKaytossa(const QString& polku)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku))
        return true;
    // A lock file alone proves nothing, as it may be left over; only a refused exclusive lock
    // means use. A lock obtained here is dropped at once, so the answer holds for this moment and
    // reserves nothing.
    if (QFileInfo::exists(Kayttolukko::Tiedosto(polku)) && !Kayttolukko::Ota(polku, Kayttolukko::Laji::Yksin))
        return true;
    try {
        return Tietokanta::Varattu(polku);
    } catch (const Virhe&) {
        // When the test itself fails, the period counts as being in use.
        return true;
    }
}

std::unique_ptr<Kayttolukko> VaraaTilikausi(const QString& polku)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku))
        throw Virhe(virhe::TiedostoKaytossa, TilikausiKaytossaViesti(polku));
    return VaraaTilikausitiedosto(polku);
}
