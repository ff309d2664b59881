#include "company/yritysovi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "company/kopionyritys.h"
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

QString Juuri()
{
    return gJuurenPolku.isEmpty() ? QString() : Kanoninen(gJuurenPolku);
}

// A file of the data root itself that only its own routines touch: its
// settings files, and a company's access list.
bool OnDatajuurenOmaTiedosto(const QString& polku)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || polku.trimmed().isEmpty()) return false;
    const QString p = Kanoninen(polku);
    const qsizetype viiva = p.lastIndexOf(QLatin1Char('/'));
    const QString kansio = p.left(viiva), nimi = p.mid(viiva + 1).toLower();
    if (QFileInfo(p).isDir()) return false;
    if (kansio == juuri) return nimi.endsWith(QLatin1String(".oma"));
    // The access list of a company.
    return nimi == QLatin1String("muutieto.oma") && kansio.startsWith(juuri + QLatin1Char('/')) &&
           !kansio.mid(juuri.size() + 1).contains(QLatin1Char('/'));
}

// The refusal for a company folder, "" when the user may open it.
QString KansionEste(const QString& kansio, bool avoinYritys)
{
    if (kansio.isEmpty()) return QString();
    if (avoinYritys && !gYritysKansio.isEmpty() && Kanoninen(gYritysKansio) == kansio) return QString();
    if (ss_OnkoHenkilolleSallittuKansio(gKayttajanimi, kansio)) return QString();
    return QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon: ") + QFileInfo(kansio).fileName();
}

}  // namespace

QString PolunYritysKansio(const QString& polku)
{
    if (polku.trimmed().isEmpty() || gJuurenPolku.isEmpty()) return QString();
    const QString juuri = Juuri();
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
    if (OnDatajuurenOmaTiedosto(polku))
        return QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") + QFileInfo(polku).fileName();
    const QString kansio = PolunYritysKansio(polku);
    if (!kansio.isEmpty()) return KansionEste(kansio, avoinYritys);
    return KansionEste(KopionYritysKansio(polku), avoinYritys);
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
