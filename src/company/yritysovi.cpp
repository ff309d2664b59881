#include "company/yritysovi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "company/oikeudet.h"
#include "platform/forms/vuorovaikutus.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The canonical form of a path whose end may not exist yet: the deepest
// existing folder resolved, the rest appended.
QString Kanoninen(const QString& polku)
{
    QString loppu;
    QString p = QDir::cleanPath(QDir(polku).absolutePath());
    for (;;) {
        const QString k = QFileInfo(p).canonicalFilePath();
        if (!k.isEmpty()) return loppu.isEmpty() ? k : k + QLatin1Char('/') + loppu;
        const qsizetype viiva = p.lastIndexOf(QLatin1Char('/'));
        if (viiva <= 0) return QDir::cleanPath(QDir(polku).absolutePath());
        loppu = loppu.isEmpty() ? p.mid(viiva + 1) : p.mid(viiva + 1) + QLatin1Char('/') + loppu;
        p = p.left(viiva);
    }
}

}  // namespace

QString PolunYritysKansio(const QString& polku)
{
    if (polku.trimmed().isEmpty() || gJuurenPolku.isEmpty()) return QString();
    const QString juuri = Kanoninen(gJuurenPolku);
    const QString p = Kanoninen(polku);
    if (juuri.isEmpty() || !p.startsWith(juuri + QLatin1Char('/'))) return QString();
    const QString loppu = p.mid(juuri.size() + 1);
    const qsizetype viiva = loppu.indexOf(QLatin1Char('/'));
    const QString nimi = viiva < 0 ? loppu : loppu.left(viiva);
    if (nimi.isEmpty()) return QString();
    const QString kansio = juuri + QLatin1Char('/') + nimi;
    // A file of the data root itself is no company's.
    if (viiva < 0 && !QFileInfo(kansio).isDir()) return QString();
    return kansio;
}

QString YrityksenTiedostonEste(const QString& polku, bool avoinYritys)
{
    if (gPaakayttaja) return QString();
    const QString kansio = PolunYritysKansio(polku);
    if (kansio.isEmpty()) return QString();
    if (avoinYritys && !gYritysKansio.isEmpty() && Kanoninen(gYritysKansio) == kansio) return QString();
    if (ss_OnkoHenkilolleSallittuKansio(gKayttajanimi, kansio)) return QString();
    return QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon: ") + QFileInfo(kansio).fileName();
}

bool SaakoAvataYrityksenTiedoston(const QString& polku)
{
    const QString este = YrityksenTiedostonEste(polku);
    if (este.isEmpty()) return true;
    MsgBox(KielelleRuu(este), vbExclamation);
    return false;
}

void TarkistaYrityksenTiedosto(const QString& polku)
{
    const QString este = YrityksenTiedostonEste(polku);
    if (!este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
}

std::unique_ptr<Tietokanta> AvaaYrityksenTietokanta(const QString& polku, bool vainLuku)
{
    TarkistaYrityksenTiedosto(polku);
    return Tietokanta::Avaa(polku, vainLuku);
}
