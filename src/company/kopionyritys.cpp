#include "company/kopionyritys.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "company/yritysovi.h"
#include "platform/db/tietokanta.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// The last folder before the file's name in a stored path written with
// either separator; "" when it has none.
QString KansionNimiPolusta(const QString& polku)
{
    QString p = polku.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.count(QLatin1Char('/')) >= 1 ? p.section(QLatin1Char('/'), -2, -2) : QString();
}

}  // namespace

QString YritysKansioNimelta(const QString& nimi)
{
    if (gJuurenPolku.isEmpty() || nimi.isEmpty() || nimi == QLatin1String(".") || nimi == QLatin1String("..") ||
        nimi.contains(QLatin1Char('/')) || nimi.contains(QLatin1Char('\\')) || !OnYrityksenKansionNimi(nimi))
        return QString();
    const QFileInfo kansio(QDir(gJuurenPolku).filePath(nimi));
    return kansio.isDir() ? kansio.canonicalFilePath() : QString();
}

QString KopionYritysKansio(const QString& polku, bool* luettu)
{
    if (luettu) *luettu = true;
    if (!QFileInfo(polku).isFile() || !OnkoTietokantatiedosto(polku)) return QString();
    // The door reads this to judge the file: it asks itself nothing here.
    const TarkistuksenOmaLuku oma;
    // A database without the field names no frame: it is no company's.
    const auto lue = [](Tietokanta& db) {
        if (!db.OnkoTaulu(QStringLiteral("OmatTiedot"))) return QString();
        const std::vector<Kentta> kentat = db.Kentat(QStringLiteral("OmatTiedot"));
        const bool runko = std::any_of(kentat.begin(), kentat.end(), [](const Kentta& k) {
            return k.nimi.compare(QLatin1String("Tilirunko"), Qt::CaseInsensitive) == 0;
        });
        return runko ? db.Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString() : QString();
    };
    QString runko;
    try {
        runko = lue(*Tietokanta::Avaa(polku, true));
    } catch (const Virhe&) {
        // A hot journal stops a reader that may not roll it back: the file
        // is read as it lies instead. Only a file read as another program's
        // database names no company.
        try {
            runko = lue(*Tietokanta::AvaaSellaisenaan(polku));
        } catch (const Virhe& w) {
            if (w.numero != virhe::EiTietokanta && luettu) *luettu = false;
            return QString();
        }
    }
    return YritysKansioNimelta(KansionNimiPolusta(runko));
}

QString KopionYrityksenEste(const QString& kansionNimi)
{
    const QString kansio = YritysKansioNimelta(kansionNimi.trimmed());
    return kansio.isEmpty() ? QString() : YrityksenTiedostonEste(kansio);
}
