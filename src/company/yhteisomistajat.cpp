#include "company/yhteisomistajat.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/luvut.h"
#include "company/perustiedot.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString OmistajaluettelonPolku(const QString& kansio)
{
    return QDir::cleanPath(kansio) + QLatin1Char('/') + kOmistajaluettelonNimi;
}

// The data root that holds the shared folder `kansio` ("<root>/rirerida/<digits>").
QString YhteiskansionJuuri(const QString& kansio)
{
    QString juuri = QDir::cleanPath(kansio);
    for (int i = 0; i < 2; ++i) juuri = juuri.left(qMax<qsizetype>(0, juuri.lastIndexOf(QLatin1Char('/'))));
    return juuri;
}

// A line of the record names a company folder directly under the data root.
bool KelpaaOmistajaksi(const QString& nimi)
{
    return OnYrityksenKansionNimi(nimi) && !nimi.contains(QLatin1Char('/')) && !nimi.contains(QLatin1Char('\\')) &&
           nimi != QLatin1String("..");
}

}  // namespace

QString YhteiskansionKielto()
{
    return QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon: se kuuluu yritykselle, "
                          "jonka kirjanpitoon sinulla ei ole oikeutta.");
}

bool OnOmistajaluettelo(const QString& suhteellinen)
{
    QString numerot;
    if (!YhteiskansiossaNumerot(suhteellinen, numerot) || numerot.isEmpty()) return false;
    const QStringList osat = suhteellinen.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return osat.size() == 3 && osat[2].compare(kOmistajaluettelonNimi, Qt::CaseInsensitive) == 0;
}

bool LueOmistajaluettelo(const QString& kansio, QStringList& kansiot)
{
    kansiot.clear();
    const QString polku = OmistajaluettelonPolku(kansio);
    const QFileInfo tieto(polku);
    if (!tieto.exists() && !tieto.isSymLink()) return false;
    const QString juuri = YhteiskansionJuuri(kansio);
    for (const QString& rivi : LueRivit(polku, Koodisivu::Utf8)) {
        const QString nimi = rivi.trimmed();
        // A line of another form names no company: it adds no owner, and a
        // record without any owner leaves the folder to no one.
        if (!KelpaaOmistajaksi(nimi)) continue;
        const QString k = juuri + QLatin1Char('/') + nimi;
        if (!kansiot.contains(k)) kansiot << k;
    }
    return true;
}

void YtunnuksenKantajat(const QString& numerot, QStringList& kantajat, QStringList& lukemattomat)
{
    kantajat.clear();
    lukemattomat.clear();
    if (numerot.isEmpty()) return;
    for (const QString& yritys : YritysKansiot()) {
        try {
            if (fe_PelkinNumeroin(LuePerustiedot(yritys).tieto[3]) == numerot) kantajat << yritys;
        } catch (const Virhe&) {
            lukemattomat << yritys;
        }
    }
}

void KirjaaYhteiskansionOmistaja(const QString& kansio, const QString& numerot)
{
    QStringList omistajat;
    const bool kirjattu = LueOmistajaluettelo(kansio, omistajat);
    if (!kirjattu) {
        QStringList lukemattomat;
        YtunnuksenKantajat(numerot, omistajat, lukemattomat);
    }
    QStringList nimet;
    for (const QString& k : omistajat)
        if (const QString n = QFileInfo(k).fileName(); !nimet.contains(n)) nimet << n;
    const QStringList ennen = nimet;
    // The open company, when it is a company folder of this data root.
    const QFileInfo avoin(QDir::cleanPath(gYritysKansio));
    const QString juuri = QFileInfo(YhteiskansionJuuri(kansio)).canonicalFilePath();
    if (!gYritysKansio.isEmpty() && !juuri.isEmpty() && QFileInfo(avoin.absolutePath()).canonicalFilePath() == juuri &&
        KelpaaOmistajaksi(avoin.fileName()) && !nimet.contains(avoin.fileName()))
        nimet << avoin.fileName();
    if (nimet.isEmpty() || (kirjattu && nimet == ennen)) return;
    KirjoitaRivit(OmistajaluettelonPolku(kansio), nimet, Koodisivu::Utf8);
}
