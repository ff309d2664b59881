#include "company/yritysovi.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "company/kopionyritys.h"
#include "company/oikeudet.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The place a path leads to, also when its end does not exist yet: every
// link on the way followed, a link to a missing file or folder too, so a
// path is judged where its bytes would land (kirjoituskohde.h). A path whose
// links go round in a loop reaches no file and is judged as it stands.
QString Kanoninen(const QString& polku)
{
    try {
        return KirjoituksenKohde(polku);
    } catch (const Virhe&) {
        return QDir::cleanPath(QDir(polku).absolutePath());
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

// The names under which a backup copies the data root: its folder's name as
// written and as it resolves (the program code for a drive root).
QStringList JuurenNimet()
{
    QStringList nimet;
    QString kirjoitettu = QDir::cleanPath(gJuurenPolku);
    for (const QString& j : {kirjoitettu, Juuri()}) {
        const QString n = j.size() < 2 ? gVKProjekti : QFileInfo(j).fileName();
        if (!n.isEmpty() && !nimet.contains(n)) nimet << n;
    }
    return nimet;
}

// The companies whose copied folder holds `p` (a resolved path): a backup
// copies a company folder as "<root name>/<company>/" under its target (the
// automatic exit backup and the backup window alike; the exit backup builds
// its month folder as "~<company>-kesken" first), so every file under such
// a folder is that company's, whatever it is: a printout, the basic
// information, the access list, the notes, the frame. Within the data root
// this is the company of the path's first folder.
QStringList KopiopuunYritykset(const QString& p)
{
    QStringList kansiot;
    if (gJuurenPolku.isEmpty()) return kansiot;
    const QStringList nimet = JuurenNimet();
    const QStringList osat = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < osat.size(); ++i) {
        if (!nimet.contains(osat[i])) continue;
        QString nimi = osat[i + 1];
        if (nimi.startsWith(QLatin1Char('~')) && nimi.endsWith(QLatin1String("-kesken")))
            nimi = nimi.mid(1, nimi.size() - 8);
        const QString kansio = YritysKansioNimelta(nimi);
        if (!kansio.isEmpty() && !kansiot.contains(kansio)) kansiot << kansio;
    }
    return kansiot;
}

// Inside a folder the program itself keeps in the data root (juurenkansiot.h):
// a temporary or work folder, the backups made before VAT accounts or rates
// are changed and the folder shared with the sibling programs. None is a
// company's folder to write into; their own routines name them.
bool OnJuurenOhjelmakansiossa(const QString& p)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || !p.startsWith(juuri + QLatin1Char('/'))) return false;
    const QString loppu = p.mid(juuri.size() + 1);
    const qsizetype viiva = loppu.indexOf(QLatin1Char('/'));
    return viiva > 0 && OnJuurenOhjelmakansio(loppu.left(viiva));
}

// True when `polku` names its landing place `kohde` without a link on the
// way below the data root: the path as written, relative to the data root,
// is the landing place's.
bool SuoraanJuuressa(const QString& polku, const QString& kohde)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || !kohde.startsWith(juuri + QLatin1Char('/'))) return false;
    const QString suora = QDir::cleanPath(QDir(polku).absolutePath());
    for (const QString& j : {QDir::cleanPath(QDir(gJuurenPolku).absolutePath()), juuri}) {
        if (suora.startsWith(j + QLatin1Char('/')))
            return juuri + suora.mid(j.size()) == kohde;
    }
    return false;
}

// The write check the writers ask (kirjoituskohde.h): the landing place
// passes the door. The data root's own files (its settings, the access
// lists) and the program's own folders there are written by the routines
// that own them, by their own names: a path that names one directly passes
// here (the open and save dialogs and the save sites refuse such a name to a
// named user before); one that reaches it through a link is refused.
void TarkistaKirjoitus(const QString& polku, const QString& kohde)
{
    if (gPaakayttaja) return;
    const bool ohjelman = OnDatajuurenOmaTiedosto(kohde) || OnJuurenOhjelmakansiossa(kohde);
    if (ohjelman && SuoraanJuuressa(polku, kohde)) return;
    QString este = YrityksenTiedostonEste(kohde);
    if (este.isEmpty() && ohjelman)
        este = QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") + QFileInfo(kohde).fileName();
    if (!este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
}

// The database check (tietokanta.h): a database opens, for reading or
// writing, only when the door passes the file: by where it lies and by the
// company it names. One written to through a link into the program's own
// folders or files of the data root is refused as the writers refuse it.
void TarkistaTietokanta(const QString& polku, Tietokantakaytto kaytto)
{
    if (gPaakayttaja) return;
    QString este = YrityksenTiedostonEste(polku);
    if (este.isEmpty() && kaytto == Tietokantakaytto::Kirjoitus) {
        const QString kohde = Kanoninen(polku);
        if ((OnDatajuurenOmaTiedosto(kohde) || OnJuurenOhjelmakansiossa(kohde)) && !SuoraanJuuressa(polku, kohde))
            este = QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") + QFileInfo(kohde).fileName();
    }
    if (!este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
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
    // The program's own folders are no company's.
    if (nimi.isEmpty() || OnJuurenOhjelmakansio(nimi)) return QString();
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
    // Every company the file belongs to must be open to the user: the one of
    // its folder in the data root, each whose copied folder holds it, and
    // for a period database the one it names, wherever it lies: a link (also
    // a hard link, which no path shows) in the user's own folder to another
    // company's period is that company's too.
    QStringList kansiot = KopiopuunYritykset(Kanoninen(polku));
    if (const QString k = PolunYritysKansio(polku); !k.isEmpty() && !kansiot.contains(k)) kansiot.prepend(k);
    if (const QString k = KopionYritysKansio(polku); !k.isEmpty() && !kansiot.contains(k)) kansiot << k;
    for (const QString& k : kansiot)
        if (QString este = KansionEste(k, avoinYritys); !este.isEmpty()) return este;
    return QString();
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

void AsennaOviKirjoittajiin()
{
    AsetaKirjoituksenTarkistus(&TarkistaKirjoitus);
    AsetaTietokannanTarkistus(&TarkistaTietokanta);
}
