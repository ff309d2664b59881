/*
 * Splits the error log into reports, decides which of them the logged-in user may see, and turns
 * them into summaries, a digest or full text. LueVirheraportit reads the file and
 * JaaVirheraporteiksi cuts its lines at headings; KayttajaNakeeVirheraportin then filters them for
 * viewing and deleting alike. VirhelokinArvo and VirhelokinLohko use the same heading test to
 * indent text that would pass it, so a change to the test affects both writing and reading. A
 * per-thread counter marks the scope in which the log is handled.
 */
#include "common/virheloki.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
const QString kOtsake = QStringLiteral(" - virheraportti");
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

QString VirhelokinPolku()
{
    return fe_apppath() + QLatin1Char('/') + kVirhelokinNimi;
}

// The suffix test comes first: it fails for an empty line, so at(0) is reached only when there is
// a character to look at.
bool OnVirheraportinAlku(const QString& rivi)
{
    return rivi.endsWith(kOtsake) && !rivi.at(0).isSpace();
}

QString VirhelokinRivina(QString arvo)
{
    return arvo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

namespace {
const QString kSisennys = QStringLiteral("  ");

QStringList Rivit(QString teksti)
{
    // CR LF is folded before lone CRs are, otherwise one CR LF would count as two line breaks.
    teksti.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return teksti.split(QLatin1Char('\n'));
}

// Takes the list by value because it indents lines in place. The indent is enough, since a heading
// may not begin with a space.
QString Koottuna(QStringList rivit)
{
    for (QString& rivi : rivit)
        if (OnVirheraportinAlku(rivi)) rivi.prepend(kSisennys);
    return rivit.join(kCrLf);
}

// A counter and not a flag, so that the end of an inner scope leaves the outer one in force.
thread_local int tVirhelokinKasittely = 0;
}  // namespace

QString VirhelokinArvo(const QString& teksti)
{
    QStringList rivit = Rivit(teksti);
    // The first line is left to Koottuna, which indents it only if it reads as a heading; the
    // others begin with blanks by then and can't match.
    for (qsizetype i = 1; i < rivit.size(); ++i) rivit[i].prepend(kSisennys);
    return Koottuna(rivit);
}

QString VirhelokinLohko(const QString& teksti)
{
    return Koottuna(Rivit(teksti));
}

VirhelokinKasittely::VirhelokinKasittely()
{
    ++tVirhelokinKasittely;
}

VirhelokinKasittely::~VirhelokinKasittely()
{
    --tVirhelokinKasittely;
}

bool KasitteleekoVirhelokia()
{
    return tVirhelokinKasittely > 0;
}

namespace {
VirhelokinYrityksenTarkistus gYrityksenTarkistus = nullptr;

// The line of a header that begins with `alku`: the header runs to its
// "Kello: " line, so nothing a report's message holds is taken for it.
bool OtsikonRivi(const Virheraportti& raportti, const QString& alku, QString& arvo)
{
    // Starts at 1 because entry 0 is the heading itself. When nothing matches, arvo keeps its old
    // value.
    for (qsizetype i = 1; i < raportti.size(); ++i) {
        const QString& rivi = raportti[i];
        if (rivi.startsWith(alku)) {
            arvo = rivi.mid(alku.size());
            return true;
        }
        if (rivi.startsWith(QStringLiteral("Kello: "))) break;
    }
    return false;
}
}  // namespace

QString VirheraportinYritys()
{
    if (gYritysKansio.isEmpty()) return QString();
    // QFileInfo gives an empty name for a path that ends in a slash, so /data/Oma/ is cut to
    // /data/Oma to yield Oma.
    QString kansio = gYritysKansio;
    while (kansio.endsWith(QLatin1Char('/'))) kansio.chop(1);
    return VirhelokinRivina(QFileInfo(kansio).fileName());
}

QString VirheraportinKayttaja()
{
    return NakeeKokoVirhelokin() ? QString() : VirhelokinRivina(gKayttajanimi);
}

bool NakeeKokoVirhelokin()
{
    return gPaakayttaja || gKayttajanimi.isEmpty();
}

VirhelokinYrityksenTarkistus AsetaVirhelokinYrityksenTarkistus(VirhelokinYrityksenTarkistus tarkistus)
{
    const VirhelokinYrityksenTarkistus ennen = gYrityksenTarkistus;
    gYrityksenTarkistus = tarkistus;
    return ennen;
}

bool KayttajaNakeeVirheraportin(const Virheraportti& raportti)
{
    if (NakeeKokoVirhelokin()) return true;
    QString yritys, kayttaja;
    if (!OtsikonRivi(raportti, kVirheraportinYritys, yritys) || !OtsikonRivi(raportti, kVirheraportinKayttaja, kayttaja))
        return false;
    // gKayttajanimi is not empty here, so a main user's report, whose name is empty, doesn't
    // match. The name goes through VirhelokinRivina because the header holds it in that form.
    if (yritys.isEmpty()) return kayttaja == VirhelokinRivina(gKayttajanimi);
    // A company folder's name, nothing that leads elsewhere.
    if (yritys.contains(QLatin1Char('/')) || yritys.contains(QLatin1Char('\\')) || yritys == QLatin1String(".") ||
        yritys == QLatin1String(".."))
        return false;
    return gYrityksenTarkistus && gYrityksenTarkistus(yritys);
}

QList<Virheraportti> NakyvatVirheraportit(const QList<Virheraportti>& raportit)
{
    QList<Virheraportti> nakyvat;
    for (const Virheraportti& r : raportit)
        if (KayttajaNakeeVirheraportin(r)) nakyvat.append(r);
    return nakyvat;
}

bool PoistaNakyvatVirheraportit()
{
    const QString polku = VirhelokinPolku();
    // Declared before the first file call, so the deletions, the read and the rewrite all run
    // inside the scope.
    VirhelokinKasittely kasittely;
    if (NakeeKokoVirhelokin()) return fe_PoistaTiedosto(polku);
    try {
        // The lines before the first report and the reports he does not see
        // stay as they were.
        QStringList jaavat;
        bool raportissa = false, nakyva = false;
        const QStringList rivit = LueRivit(polku);
        const QList<Virheraportti> raportit = JaaVirheraporteiksi(rivit);
        qsizetype n = -1;
        for (const QString& rivi : rivit) {
            if (OnVirheraportinAlku(rivi)) {
                raportissa = true;
                // n stays in step with raportit because JaaVirheraporteiksi starts a report on the
                // same test over the same lines.
                nakyva = KayttajaNakeeVirheraportin(raportit[++n]);
            }
            if (!raportissa || !nakyva) jaavat.append(rivi);
        }
        if (jaavat.isEmpty()) return fe_PoistaTiedosto(polku);
        KirjoitaRivit(polku, jaavat);
        return true;
    } catch (const Virhe& v) {
        MsgBox(v.viesti, vbExclamation);
        return false;
    }
}

QList<Virheraportti> JaaVirheraporteiksi(const QStringList& rivit)
{
    QList<Virheraportti> raportit;
    for (const QString& rivi : rivit) {
        if (OnVirheraportinAlku(rivi))
            raportit.append(Virheraportti{});
        if (!raportit.isEmpty())
            raportit.last().append(rivi);
    }
    return raportit;
}

QList<Virheraportti> LueVirheraportit(const QString& polku)
{
    if (!QFileInfo::exists(polku))
        return {};
    VirhelokinKasittely kasittely;
    return JaaVirheraporteiksi(LueRivit(polku));
}

QString VirheraportinYhteenveto(const Virheraportti& raportti)
{
    QString yhteenveto;
    for (int i = 0; i < raportti.size(); ++i) {
        const QString& rivi = raportti[i];
        // The label has 12 characters, so from a line that begins with it mid(12) keeps the date
        // and what follows.
        if (rivi.contains(QStringLiteral("Tulostettu: ")))
            yhteenveto = rivi.mid(12);
        // The message is taken from the line above; entry 0 has none, and an empty text stands in.
        if (rivi.contains(QStringLiteral("(virhe ")))
            yhteenveto += QLatin1Char(' ') + (i > 0 ? raportti[i - 1] : QString()) + QLatin1Char(' ') + rivi;
        if (rivi.contains(QStringLiteral("Kutsurivi ")) || rivi.contains(QStringLiteral("Moduulista ")) ||
            rivi.contains(QStringLiteral("Rutiinista ")))
            yhteenveto += QLatin1Char(' ') + rivi;
    }
    return yhteenveto;
}

QStringList VirhelistanYhteenvedot(const QList<Virheraportti>& raportit)
{
    QStringList lista;
    const int maara = int(raportit.size());
    // With 700 reports alin is 200 and n runs from 700 down to 200, which is 501 entries; with 500
    // or fewer it is 1 and all are listed. An empty list skips the loop, as 0 is below 1.
    const int alin = maara > 500 ? maara - 500 : 1;
    for (int n = maara; n >= alin; --n)
        lista.append(VirheraportinYhteenveto(raportit[n - 1]));
    return lista;
}

QString VirheidenKooste(const QList<Virheraportti>& raportit)
{
    const QDateTime nyt = QDateTime::currentDateTime();
    QString teksti = gOhjelmanNimi + QStringLiteral(", versio: ") + gVersio + QStringLiteral(" (") + fe_apppath() +
                     QLatin1Char('/') + OhjelmanTiedostonimi() + QStringLiteral(")") + QStringLiteral("  Tulostettu: ") +
                     nyt.toString(QStringLiteral("d.M.yyyy")) + QStringLiteral(", kello: ") +
                     nyt.toString(QStringLiteral("H:mm:ss"));
    const int maara = int(raportit.size());
    // With 25 reports n runs from 25 down to 6; with fewer than 20 the n >= 1 test ends it.
    for (int n = maara; n >= 1 && n > maara - 20; --n)
        teksti += kCrLf + VirheraportinYhteenveto(raportit[n - 1]);
    return teksti;
}

QString VirheraportinTeksti(const Virheraportti& raportti)
{
    QString teksti;
    for (const QString& rivi : raportti)
        teksti += kCrLf + rivi;
    return teksti;
}
