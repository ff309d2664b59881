/*
 * Joins the code-and-value files of a folder into one bundle and then moves the joined files away.
 * A file qualifies when each of its lines starts with three digits and a colon; the others stay
 * where they are. The files are taken in a fixed order by name, which also decides the numbers of
 * the "999:" lines. TarkistaNippukansiot is a separate check of the chosen folders that the
 * joining does not call itself.
 */
#include "vatreturn/nippu.h"

#include "common/kielto.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString kansioLoppuun(QString k)
{
    if (!k.endsWith(QLatin1Char('/'))) k += QLatin1Char('/');
    return k;
}

// The canonical form of a folder that may not exist yet.
QString kanoninen(const QString& kansio)
{
    // canonicalFilePath gives an empty text for a path that does not exist; the cleaned absolute
    // path then stands in for it.
    const QFileInfo i(kansio);
    const QString c = i.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(i.absoluteFilePath()) : c;
}

// Lines end at CR LF or LF; a final line end starts no further line.
QList<QByteArray> rivit(const QByteArray& tavut)
{
    QList<QByteArray> l;
    // Splitting empty data would give one empty line, which would fail the line test.
    if (tavut.isEmpty()) return l;
    l = tavut.split('\n');
    if (tavut.endsWith('\n')) l.removeLast();
    for (QByteArray& r : l)
        if (r.endsWith('\r')) r.chop(1);
    return l;
}

bool tunnusTietoRivit(const QByteArray& tavut)
{
    for (const QByteArray& r : rivit(tavut)) {
        // An empty line is too short and fails the whole file, whereas a bare "999:" is just long
        // enough.
        if (r.size() < 4 || r[3] != ':') return false;
        for (int i = 0; i < 3; ++i)
            if (r[i] < '0' || r[i] > '9') return false;
    }
    return true;
}

}  // namespace

bool nipilm_OnkoTunnusTietoPariTiedosto(const QString& tiedosto)
{
    // Stays false when the read fails inside Suojaa.
    bool tulos = false;
    Suojaa(7439, QStringLiteral("nippuilm"), QStringLiteral("nipilm_OnkoTunnusTietoPariTiedosto"),
           [&] { tulos = tunnusTietoRivit(LueTavut(tiedosto)); });
    return tulos;
}

QStringList NiputettavatTiedostot(const QString& kansio)
{
    QStringList l;
    const QDir d(kansio);
    if (kansio.isEmpty() || !d.exists() || !YrityksenTiedostonEste(kansio).isEmpty()) return l;
    for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (!i.isSymLink() && !i.fileName().startsWith(QLatin1Char('.'))) l << i.fileName();
    // Names that differ only in case are ordered by a second, exact comparison, so the order and
    // the numbering do not depend on how the folder was listed.
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return l;
}

QString TarkistaNippukansiot(const QString& lahde, const QString& nipputiedosto, const QString& siirtokansio)
{
    // Refusals that concern a single path come first and are returned as they are; the folders are
    // compared only after that.
    for (const QString& polku : {lahde, nipputiedosto, siirtokansio})
        if (const QString este = YrityksenTiedostonEste(polku); !este.isEmpty()) return este;
    const QString l = kanoninen(lahde);
    if (kanoninen(QFileInfo(nipputiedosto).path()) == l)
        return QStringLiteral("Nipputiedostoa ei voi tehdä siihen kansioon, jossa niputettavat tiedostot ovat.");
    if (kanoninen(siirtokansio) == l)
        return QStringLiteral("Siirtokansio ei voi olla sama kansio, jossa niputettavat tiedostot ovat.");
    return {};
}

QStringList nipilm_YhdisteleIlmoitustiedostotKansiossa(const QString& lahde, const QString& nipputiedosto,
                                                       const QString& siirtokansio)
{
    // All three paths are checked before any folder is created.
    for (const QString& polku : {lahde, nipputiedosto, siirtokansio}) TarkistaYrityksenTiedosto(polku);
    const QString siirto = kansioLoppuun(siirtokansio);
    const QString lahdeK = kansioLoppuun(lahde);
    LuoKansiot(siirto);
    LuoKansiot(QFileInfo(nipputiedosto).path());

    // Every input is read before anything is written or moved.
    QByteArray nippu;
    QStringList liitetyt;
    int juokseva = 0;
    for (const QString& nimi : NiputettavatTiedostot(lahdeK)) {
        const QByteArray tavut = LueTavut(lahdeK + nimi);
        if (!tunnusTietoRivit(tavut)) continue;
        for (const QByteArray& r : rivit(tavut)) {
            // Whatever followed "999:" is replaced by the running number, which counts lines and
            // not files: two files that both end in "999:1" give "999:1" and "999:2".
            if (r.startsWith("999:"))
                nippu += "999:" + QByteArray::number(++juokseva);
            else
                nippu += r;
            nippu += "\r\n";
        }
        // An empty file qualifies too: it adds no line to the bundle but is moved with the rest.
        liitetyt << nimi;
    }
    // If this throws, the moves below are not reached and the source folder keeps its files.
    KirjoitaTavut(nipputiedosto, nippu);

    QStringList siirtamatta;
    for (const QString& nimi : liitetyt) {
        // A file of the same name moved earlier is replaced; the move lands
        // where the write check judged, never through a link at the name.
        try {
            SiirraTiedostoksi(lahdeK + nimi, siirto + nimi, Olemassaoleva::Korvataan);
        } catch (const Kielto&) {
            // A refusal ends the run at once, with the remaining files unmoved. Any other Virhe
            // only notes the file's name, and the loop goes on.
            throw;
        } catch (const Virhe&) {
            siirtamatta << nimi;
        }
    }
    return siirtamatta;
}
