#include "company/yritysovi.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "company/kopionyritys.h"
#include "company/oikeudet.h"
#include "company/yhteisomistajat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

// Where `p` (a resolved path) lies in a backup's copy of the data root: a
// backup copies the data root as "<root name>/…" under its target (the
// backup window's "Kaikki yritykset"), and a company folder as "<root
// name>/<company>/…" (the automatic exit backup and the backup window alike;
// the exit backup builds its month folder in a work folder beside it first,
// named by TyokansionEtuliite), wherever the target lies, in the data root
// too. For each folder on the way that bears the root's name (not the data
// root itself): that folder and the names below it. Such a copy is judged
// by the data root's own layout.
struct JuurenKopio {
    QString kansio;
    QStringList osat;
};

QList<JuurenKopio> JuurenKopiot(const QString& p);

// A file of the data root itself that only its own routines touch: its
// settings files, and a company's access list.
bool OnDatajuurenOmaTiedosto(const QString& polku)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || polku.trimmed().isEmpty()) return false;
    const QString p = Kanoninen(polku);
    const qsizetype viiva = p.lastIndexOf(QLatin1Char('/'));
    const QString kansio = p.left(viiva);
    QString nimi = p.mid(viiva + 1).toLower();
    if (QFileInfo(p).isDir()) return false;
    // The owned temporary a writer makes beside such a file and renames over
    // it ("~<name>.<tail>.tmp", valiaikaistiedosto.h; without the tail as its
    // maker judges the name first) is judged as the file.
    static const QRegularExpression valiaikainen(QStringLiteral("^~(.+)\\.[0-9a-f]*\\.tmp$"));
    if (const QRegularExpressionMatch m = valiaikainen.match(nimi); m.hasMatch()) nimi = m.captured(1);
    if (kansio == juuri) return nimi.endsWith(QLatin1String(".oma"));
    // The record of a shared folder's owners.
    if (p.startsWith(juuri + QLatin1Char('/')) &&
        OnOmistajaluettelo((kansio + QLatin1Char('/') + nimi).mid(juuri.size() + 1)))
        return true;
    // The copies of those settings at the top of a backup's copy of the data
    // root are as closed as the files themselves; not in a folder directly
    // under the data root, which is a company's (one named as the data root
    // keeps its own settings).
    if (nimi.endsWith(QLatin1String(".oma")))
        for (const JuurenKopio& kopio : JuurenKopiot(p))
            if (kopio.osat.size() == 1 && QFileInfo(kopio.kansio).path() != juuri) return true;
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

QList<JuurenKopio> JuurenKopiot(const QString& p)
{
    QList<JuurenKopio> kopiot;
    if (gJuurenPolku.isEmpty()) return kopiot;
    const QStringList nimet = JuurenNimet();
    const QString juuri = Juuri();
    const QStringList osat = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString matka;
    for (qsizetype i = 0; i < osat.size(); ++i) {
        matka += QLatin1Char('/') + osat[i];
        if (nimet.contains(osat[i]) && matka != juuri) kopiot.append({matka, osat.mid(i + 1)});
    }
    return kopiot;
}

bool YhteiskansionYritykset(const QString& p, QStringList& kansiot, QString& este);

// The companies whose copied folder holds `p` (a resolved path), added to
// `kansiot` (the owners of a copied shared folder to `yhteiset`, with what
// could not be read of them in `este`): every file under a company's copied folder is that company's,
// whatever it is: a printout, the basic information, the access list, the
// notes, the frame. A copy of the shared folder "rirerida/<digits>" is
// judged as the data root's folder of those digits. The data root itself is
// judged by its layout (PolunYritysKansio), not here, and the work folders
// of a company being made by their maker (TekokansionEste). False when a
// folder there begins with "~" but is no work folder's name, or the shared
// folder's owners cannot be listed: a place whose company cannot be told.
bool KopiopuunYritykset(const QString& p, QStringList& kansiot, QStringList& yhteiset, QString& este)
{
    bool tunnettu = true;
    for (const JuurenKopio& kopio : JuurenKopiot(p)) {
        if (kopio.osat.isEmpty()) continue;
        const QString suhteellinen = kopio.osat.join(QLatin1Char('/'));
        if (QString numerot; YhteiskansiossaNumerot(suhteellinen, numerot)) {
            if (!YhteiskansionYritykset(Juuri() + QLatin1Char('/') + suhteellinen, yhteiset, este)) tunnettu = false;
            continue;
        }
        QString nimi = kopio.osat.first();
        if (nimi.startsWith(QLatin1Char('~'))) {
            if (OnYrityksenTekokansio(nimi)) continue;
            nimi = TyokansionYritys(nimi);
            if (nimi.isEmpty()) {
                tunnettu = false;
                continue;
            }
        }
        const QString kansio = YritysKansioNimelta(nimi);
        if (!kansio.isEmpty() && !kansiot.contains(kansio)) kansiot << kansio;
    }
    return tunnettu;
}

// The path of `p` (resolved) relative to the data root; "" when it does not
// lie under it.
QString JuurenSisalla(const QString& p)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || !p.startsWith(juuri + QLatin1Char('/'))) return QString();
    return p.mid(juuri.size() + 1);
}

// The companies whose shared folder holds `p` (a resolved path), added to
// `kansiot`: the folder "rirerida/<digits>" is the companies' its record
// names (yhteisomistajat.h); a folder without a record is every company's
// whose basic information carries a business identity code of those digits
// now. False when `p` lies in the shared folder but its owners cannot be
// listed: in "rirerida" outside a folder of digits, a folder no company
// owns, a record that cannot be read, or (a folder with no record yet that
// holds something) a company closed to the user whose basic information
// cannot be read; for the last two `este` tells what could not be read.
bool YhteiskansionYritykset(const QString& p, QStringList& kansiot, QString& este)
{
    QString numerot;
    const QString suhteellinen = JuurenSisalla(p);
    if (suhteellinen.isEmpty() || !YhteiskansiossaNumerot(suhteellinen, numerot)) return true;
    if (!suhteellinen.contains(QLatin1Char('/'))) return true;  // "rirerida" itself
    if (numerot.isEmpty()) return false;
    const QStringList osat = suhteellinen.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString kansio = Juuri() + QLatin1Char('/') + osat[0] + QLatin1Char('/') + osat[1];
    QStringList omistajat;
    try {
        if (LueOmistajaluettelo(kansio, omistajat)) {
            for (const QString& k : omistajat)
                if (!kansiot.contains(k)) kansiot << k;
            return !omistajat.isEmpty();
        }
    } catch (const Virhe&) {
        este = QStringLiteral("Y-tunnuksen yhteisen kansion omistajaluetteloa ei voitu lukea: ") + osat[0] +
               QLatin1Char('/') + osat[1] + QLatin1Char('/') + kOmistajaluettelonNimi;
        return false;
    }
    QStringList lukemattomat;
    YtunnuksenKantajat(numerot, omistajat, lukemattomat);
    // A company whose code cannot be read may own what the folder holds; one
    // the user may open changes nothing of the answer.
    if (QFileInfo::exists(kansio)) {
        for (const QString& k : lukemattomat) {
            if (!KansionEste(Kanoninen(k), true).isEmpty()) {
                este = QStringLiteral("Y-tunnuksen yhteisen kansion omistajia ei voitu selvittää: "
                                      "toisen yrityksen perustietoja ei voitu lukea.");
                return false;
            }
        }
    }
    for (const QString& yritys : omistajat)
        if (const QString k = Kanoninen(yritys); !kansiot.contains(k)) kansiot << k;
    return !omistajat.isEmpty();
}

// The refusal for a place in a work folder of a company being made from an
// archive ("~purku-<tail>", "~uusiyritys-<tail>", juurenkansiot.h) in the
// data root or in a backup's copy of it: the company being made is nobody's
// yet, so the folder is only its maker's, the running copy that made it and
// owns it (tiedostolukot.h); a copy's is nobody's. "" when `p` (resolved)
// lies in no such folder or in one this running copy owns.
QString TekokansionEste(const QString& p)
{
    bool omistettu = true;
    if (const QString loppu = JuurenSisalla(p); !loppu.isEmpty()) {
        const QString nimi = loppu.section(QLatin1Char('/'), 0, 0);
        // Owned under the name it was made by (the data root as written),
        // looked up under the resolved one too.
        if (OnYrityksenTekokansio(nimi))
            omistettu = OmistaakoTamaKopio(Juuri() + QLatin1Char('/') + nimi) ||
                        OmistaakoTamaKopio(QDir::cleanPath(QDir(gJuurenPolku).absolutePath()) + QLatin1Char('/') + nimi);
    }
    for (const JuurenKopio& kopio : JuurenKopiot(p))
        if (!kopio.osat.isEmpty() && OnYrityksenTekokansio(kopio.osat.first()))
            omistettu = omistettu && OmistaakoTamaKopio(kopio.kansio + QLatin1Char('/') + kopio.osat.first());
    if (omistettu) return QString();
    return QStringLiteral("Sinulla ei ole oikeutta tiedostoon, joka kuuluu vasta luotavaan yritykseen: ") +
           QFileInfo(p).fileName();
}

// Inside a folder the program itself keeps in the data root (juurenkansiot.h):
// a temporary or work folder and the backups made before VAT accounts or
// rates are changed. None is a company's folder to write into; their own
// routines name them. The folder shared with the sibling programs is judged
// by the companies it belongs to instead (YhteiskansionYritykset).
bool OnJuurenOhjelmakansiossa(const QString& p)
{
    const QString loppu = JuurenSisalla(p);
    const qsizetype viiva = loppu.indexOf(QLatin1Char('/'));
    QString numerot;
    return viiva > 0 && OnJuurenOhjelmakansio(loppu.left(viiva)) && !YhteiskansiossaNumerot(loppu, numerot);
}

// A name directly in the data root (a file or folder of its top): only the
// routines that own the data root's layout make or change one, always by its
// own name; reached through a link it is refused.
bool OnJuurenYlatasolla(const QString& p)
{
    const QString nimi = JuurenSisalla(p);
    return !nimi.isEmpty() && !nimi.contains(QLatin1Char('/'));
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
    if (const QString este = TekokansionEste(kohde); !este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
    if (OnJuurenYlatasolla(kohde) && !SuoraanJuuressa(polku, kohde))
        throw Kielto(virhe::LupaEvatty, QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") +
                                            QFileInfo(kohde).fileName());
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
    // its folder in the data root, each whose copied folder holds it, each
    // whose shared folder holds it, and for a period database the one it
    // names, wherever it lies: a link (also a hard link, which no path
    // shows) in the user's own folder to another company's period is that
    // company's too. A place whose companies cannot all be told (a work
    // folder's name of an unknown form, a shared folder whose owners cannot
    // be listed, a database whose company cannot be read) is refused: the
    // door answers "no company" only for what it can prove.
    const QString p = Kanoninen(polku);
    if (QString este = TekokansionEste(p); !este.isEmpty()) return este;
    QStringList kansiot, yhteiset;
    QString lukematon;
    bool tunnettu = KopiopuunYritykset(p, kansiot, yhteiset, lukematon);
    if (const QString k = PolunYritysKansio(polku); !k.isEmpty() && !kansiot.contains(k)) kansiot.prepend(k);
    tunnettu = YhteiskansionYritykset(p, yhteiset, lukematon) && tunnettu;
    bool luettu = true;
    if (const QString k = KopionYritysKansio(polku, &luettu); !k.isEmpty() && !kansiot.contains(k)) kansiot << k;
    // A shared folder's owner closed to the user is not named: the user
    // reached it by a business identity code, not by the company's name.
    for (const QString& k : yhteiset)
        if (!KansionEste(k, avoinYritys).isEmpty()) return YhteiskansionKielto();
    for (const QString& k : kansiot)
        if (QString este = KansionEste(k, avoinYritys); !este.isEmpty()) return este;
    if (!lukematon.isEmpty()) return lukematon;
    if (!tunnettu || !luettu)
        return QStringLiteral("Sinulla ei ole oikeutta tiedostoon, jonka yritystä ohjelma ei tunne: ") + QFileInfo(p).fileName();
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
