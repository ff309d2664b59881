#include "platform/system/jarjestelma.h"

#include "common/globals.h"
#include "platform/db/virhe.h"
#include "platform/system/kirjoituskohde.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <atomic>
#include <utility>

namespace {

JarjestelmanTallennin* gTallennin = nullptr;
std::atomic<AvauksenTarkistus> gAvauksenTarkistus{nullptr};

bool NimettyKayttaja()
{
    return !gPaakayttaja && !gKayttajanimi.isEmpty();
}

// A file the desktop would run rather than show: a program, a library, a
// launcher or a script, by its content or its name.
bool AjettavaTiedosto(const QFileInfo& tieto)
{
    if (!tieto.isFile()) return false;
    const QMimeDatabase mimet;
    for (const QMimeType& tyyppi : {mimet.mimeTypeForFile(tieto), mimet.mimeTypeForFile(tieto, QMimeDatabase::MatchExtension)})
        for (const char* ajettava : {"application/x-executable", "application/x-sharedlib", "application/x-desktop",
                                     "application/x-shellscript", "application/x-ms-dos-executable",
                                     "application/x-msdownload", "application/vnd.microsoft.portable-executable"})
            if (tyyppi.inherits(QString::fromLatin1(ajettava))) return true;
    return false;
}

// The place a path leads to, every link followed; as written when the links
// go round.
QString OhjelmanPaikka(const QString& polku)
{
    try {
        return KirjoituksenKohde(QDir::cleanPath(polku));
    } catch (const Virhe&) {
        return QDir::cleanPath(QFileInfo(polku).absoluteFilePath());
    }
}

// A program inside a folder of the data root (a company's folder, or one of
// the program's own there) is refused to everyone: every user who keeps books
// there can put a file in such a folder, so it is no program the main user
// installed. The top of the data root, where the program itself may lie, is
// written by the main user alone. A bare name is looked up on the search path.
QString KansionOhjelmanEste(const QString& ohjelma)
{
    const QString nimi = ohjelma.trimmed();
    if (gJuurenPolku.isEmpty() || !nimi.contains(QLatin1Char('/'))) return QString();
    const QString juuri = OhjelmanPaikka(gJuurenPolku);
    const QString paikka = OhjelmanPaikka(nimi);
    if (juuri.size() < 2 || !paikka.startsWith(juuri + QLatin1Char('/')) ||
        !paikka.mid(juuri.size() + 1).contains(QLatin1Char('/')))
        return QString();
    return QStringLiteral("Ohjelmaa ei käynnistetä kirjanpitoaineiston kansiosta: ") + QFileInfo(nimi).fileName();
}

// The clipboard exists only inside a GUI application.
QClipboard* Leikepoyta()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// An address with a scheme ("https://…", "mailto:…") opens as it is; anything
// else is a path of a local file.
QUrl Osoitteeksi(const QString& tiedostoTaiOsoite)
{
    const QUrl url(tiedostoTaiOsoite, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(tiedostoTaiOsoite))
        return url;
    return QUrl::fromLocalFile(QFileInfo(tiedostoTaiOsoite).absoluteFilePath());
}

// A mail address opens a new message in the user's mail program. Its header
// fields may set the recipients, the subject and the text, and nothing else:
// mail programs read fields such as "attach" or "attachment" as files to
// attach, which would send out any file the user's program can read. They
// also differ in what they take for a field ("&" or ";" between fields,
// plain or percent-encoded, a "#" part), so the address handed on is rebuilt
// from its decoded parts: the recipients before "?" (separated by "," or
// ";"; a part holding "=" is no recipient), then of the fields after it only
// "to", "cc", "bcc", "subject", "body" and "in-reply-to", each encoded anew.
// After decoding, a field begins at "&" or ";" followed by a name and "=";
// any other "&" or ";" is text of the field before it. What follows "#" and
// every other field are dropped.
const QRegularExpression& PostikentanAlku()
{
    static const QRegularExpression alku(QStringLiteral("[&;]\\s*([A-Za-z0-9_.\\-]+)\\s*="));
    return alku;
}

QString PostiosoiteUudelleen(const QString& osoite)
{
    static const QStringList sallitut = {QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                         QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("in-reply-to")};
    static const QStringList osoitekentat = {QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc")};
    QString loppu = osoite.trimmed();
    loppu = loppu.mid(loppu.indexOf(QLatin1Char(':')) + 1);
    if (const qsizetype risuaita = loppu.indexOf(QLatin1Char('#')); risuaita >= 0) loppu.truncate(risuaita);
    const qsizetype kysymys = loppu.indexOf(QLatin1Char('?'));
    const QString vastaanottajat = QUrl::fromPercentEncoding(loppu.left(kysymys < 0 ? loppu.size() : kysymys).toUtf8());
    // Fields decoded whole, "&" first so a field written after it is seen.
    const QString kysely =
        kysymys < 0 ? QString() : QLatin1Char('&') + QUrl::fromPercentEncoding(loppu.mid(kysymys + 1).toUtf8());
    QStringList osoitteet;
    for (const QString& o : vastaanottajat.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty() && !o.contains(QLatin1Char('=')))
            osoitteet << QString::fromLatin1(QUrl::toPercentEncoding(o.trimmed(), "@+"));
    QStringList kentat;
    QRegularExpressionMatchIterator i = PostikentanAlku().globalMatch(kysely);
    QRegularExpressionMatch kentta = i.hasNext() ? i.next() : QRegularExpressionMatch();
    while (kentta.hasMatch()) {
        const QRegularExpressionMatch seuraava = i.hasNext() ? i.next() : QRegularExpressionMatch();
        const QString nimi = kentta.captured(1).toLower();
        const qsizetype arvonAlku = kentta.capturedEnd();
        const qsizetype arvonLoppu = seuraava.hasMatch() ? seuraava.capturedStart() : kysely.size();
        const QString arvo = kysely.mid(arvonAlku, arvonLoppu - arvonAlku);
        if (sallitut.contains(nimi))
            kentat << nimi + QLatin1Char('=') +
                          QString::fromLatin1(QUrl::toPercentEncoding(arvo, osoitekentat.contains(nimi) ? "@+," : ""));
        kentta = seuraava;
    }
    return QStringLiteral("mailto:") + osoitteet.join(QLatin1Char(',')) +
           (kentat.isEmpty() ? QString() : QLatin1Char('?') + kentat.join(QLatin1Char('&')));
}

bool OnPostiosoite(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString NimiViestiin(const QString& polku)
{
    const QString p = IlmanLoppuviivoja(polku.trimmed());
    const QString nimi = QFileInfo(p).fileName();
    return nimi.isEmpty() ? p : nimi;
}

QString IlmanLoppuviivoja(QString polku, bool kenoviivatkin)
{
    while (polku.size() > 1 &&
           (polku.endsWith(QLatin1Char('/')) || (kenoviivatkin && polku.endsWith(QLatin1Char('\\')))))
        polku.chop(1);
    return polku;
}

QString LeikepoytaTeksti()
{
    QClipboard* lp = Leikepoyta();
    return lp ? lp->text() : QString();
}

bool AsetaLeikepoytaTeksti(const QString& teksti)
{
    if (gTallennin && gTallennin->leikepoytaKieltaa > 0) {
        --gTallennin->leikepoytaKieltaa;
        return false;
    }
    QClipboard* lp = Leikepoyta();
    if (!lp)
        return false;
    lp->setText(teksti);
    return lp->text() == teksti;
}

void TyhjennaLeikepoyta()
{
    if (QClipboard* lp = Leikepoyta())
        lp->clear();
}

QString KaynnistyksenEste(const QString& ohjelma)
{
    if (const QString este = KansionOhjelmanEste(ohjelma); !este.isEmpty()) return este;
    if (!NimettyKayttaja()) return QString();
    const QString nimi = QFileInfo(ohjelma.trimmed()).fileName();
    return QStringLiteral("Vain pääkäyttäjä voi käynnistää muita ohjelmia") +
           (nimi.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + nimi);
}

QString AvauksenEste(const QString& tiedostoTaiOsoite)
{
    if (!NimettyKayttaja() || tiedostoTaiOsoite.trimmed().isEmpty()) return QString();
    const QUrl url = Osoitteeksi(tiedostoTaiOsoite);
    if (!url.isLocalFile()) {
        const QString kaava = url.scheme().toLower();
        // A mail address is handed on rebuilt (PostiosoiteUudelleen).
        if (kaava == QLatin1String("http") || kaava == QLatin1String("https") || OnPostiosoite(url)) return QString();
        return QStringLiteral("Sinulla ei ole oikeutta avata osoitetta: ") + tiedostoTaiOsoite;
    }
    const QString polku = url.toLocalFile();
    const QFileInfo tieto(polku);
    if (AjettavaTiedosto(tieto)) return KaynnistyksenEste(polku);
    const AvauksenTarkistus tarkistus = gAvauksenTarkistus.load();
    if (!tarkistus)
        return QStringLiteral("Sinulla ei ole oikeutta tiedostoon, jota ohjelma ei voi tarkistaa: ") + NimiViestiin(polku);
    return tarkistus(polku);
}

AvauksenTarkistus AsetaAvauksenTarkistus(AvauksenTarkistus tarkistus)
{
    return gAvauksenTarkistus.exchange(tarkistus);
}

bool AvaaOletusohjelmalla(const QString& tiedostoTaiOsoite)
{
    if (tiedostoTaiOsoite.trimmed().isEmpty())
        return false;
    if (!AvauksenEste(tiedostoTaiOsoite).isEmpty())
        return false;
    QUrl url = Osoitteeksi(tiedostoTaiOsoite);
    QString kohde = tiedostoTaiOsoite;
    if (!url.isLocalFile() && OnPostiosoite(url)) {
        kohde = PostiosoiteUudelleen(tiedostoTaiOsoite);
        url = QUrl::fromEncoded(kohde.toLatin1(), QUrl::StrictMode);
    }
    if (gTallennin) {
        gTallennin->kutsut.append({true, kohde, {}});
        return gTallennin->onnistuu;
    }
    return QDesktopServices::openUrl(url);
}

bool KaynnistaOhjelma(const QString& ohjelma, const QStringList& argumentit, bool odota, int* paluukoodi)
{
    if (ohjelma.isEmpty() || !KaynnistyksenEste(ohjelma).isEmpty())
        return false;
    if (gTallennin) {
        gTallennin->kutsut.append({false, ohjelma, argumentit});
        if (paluukoodi)
            *paluukoodi = gTallennin->onnistuu ? 0 : -1;
        return gTallennin->onnistuu;
    }
    if (!odota)
        return QProcess::startDetached(ohjelma, argumentit);

    QProcess prosessi;
    prosessi.setProcessChannelMode(QProcess::ForwardedChannels);
    prosessi.start(ohjelma, argumentit);
    if (!prosessi.waitForStarted(-1))
        return false;
    // The windows keep repainting while the program runs.
    while (!prosessi.waitForFinished(50))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (paluukoodi)
        *paluukoodi = prosessi.exitStatus() == QProcess::NormalExit ? prosessi.exitCode() : -1;
    return true;
}

QString Ymparistomuuttuja(const QString& nimi)
{
    return qEnvironmentVariable(nimi.toLocal8Bit().constData());
}

QString KotiKansio()
{
    return IlmanLoppuviivoja(QDir::homePath());
}

QString AsiakirjaKansio()
{
    const QString kansio = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (kansio.isEmpty() || !QFileInfo(kansio).isDir())
        return KotiKansio();
    return IlmanLoppuviivoja(kansio);
}

QString TilapaisKansio()
{
    return IlmanLoppuviivoja(QDir::tempPath());
}

QString OhjelmanKansio()
{
    return IlmanLoppuviivoja(QCoreApplication::applicationDirPath());
}

namespace {
QStringList& ohjelmienKansiotTesteille()
{
    static QStringList kansiot;
    return kansiot;
}

// True when the place `paikka` (every link followed) lies in the data root
// or is it.
bool OnDatajuuressa(const QString& paikka)
{
    if (gJuurenPolku.isEmpty()) return false;
    const QString juuri = OhjelmanPaikka(gJuurenPolku);
    return juuri.size() > 1 && (paikka == juuri || paikka.startsWith(juuri + QLatin1Char('/')));
}
}  // namespace

QStringList OhjelmienKansiot()
{
    if (!ohjelmienKansiotTesteille().isEmpty()) return ohjelmienKansiotTesteille();
    return {OhjelmanKansio(), QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin")};
}

QString AsennettuOhjelma(const QString& nimi)
{
    if (nimi.isEmpty() || nimi.contains(QLatin1Char('/'))) return QString();
    for (const QString& kansio : OhjelmienKansiot()) {
        if (kansio.isEmpty() || OnDatajuuressa(OhjelmanPaikka(kansio))) continue;
        const QString polku = IlmanLoppuviivoja(kansio) + QLatin1Char('/') + nimi;
        const QFileInfo tieto(polku);
        if (tieto.isFile() && tieto.isExecutable() && !OnDatajuuressa(OhjelmanPaikka(polku))) return polku;
    }
    return QString();
}

QStringList AsetaOhjelmienKansiot(const QStringList& kansiot)
{
    return std::exchange(ohjelmienKansiotTesteille(), kansiot);
}

void Nuku(int millisekuntia)
{
    if (!QCoreApplication::instance()) {
        if (millisekuntia > 0)
            QThread::msleep(ulong(millisekuntia));
        return;
    }
    if (millisekuntia <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop silmukka;
    QTimer::singleShot(millisekuntia, &silmukka, &QEventLoop::quit);
    silmukka.exec();
}

qint64 Tikit()
{
    QElapsedTimer kello;
    kello.start();
    return kello.msecsSinceReference();
}

JarjestelmanTallennin* AsetaJarjestelmanTallennin(JarjestelmanTallennin* tallennin)
{
    return std::exchange(gTallennin, tallennin);
}

bool AsennaQtnSuomennos()
{
    static QTranslator* kaannos = nullptr;
    if (kaannos) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    kaannos = t;
    return true;
}
