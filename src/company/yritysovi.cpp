#include "company/yritysovi.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/tiedostot.h"
#include "common/virheloki.h"
#include "company/kirjautuminen.h"
#include "company/kopionyritys.h"
#include "company/oikeudet.h"
#include "company/perustiedot.h"
#include "company/yhteisomistajat.h"
#include "company/yritystunniste.h"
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
// too. For each folder on the way that bears the root's name, or that holds
// at its top a file only the data root has (JuurenMerkki), whatever it is
// named now (not the data root itself): that folder and the names below it.
// Such a copy is judged by the data root's own layout.
struct JuurenKopio {
    QString kansio;
    QStringList osat;
};

QList<JuurenKopio> JuurenKopiot(const QString& p);

// The name of the file a resolved path `p` stands for, in lower case: the
// owned temporary a writer makes beside a file and renames over it
// ("~<name>.<tail>.tmp", valiaikaistiedosto.h; without the tail as its maker
// judges the name first) stands for the file.
QString ArvioitavaNimi(const QString& p)
{
    QString nimi = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    static const QRegularExpression valiaikainen(QStringLiteral("^~(.+)\\.[0-9a-f]*\\.tmp$"));
    if (const QRegularExpressionMatch m = valiaikainen.match(nimi); m.hasMatch()) nimi = m.captured(1);
    return nimi;
}

// The files that only their own routines write, inside their scope
// (OmanTiedostonKirjoitus): a company's access list, identity and checked
// business identity code, the record of a shared folder's owners and the
// password files of the data root. `p` is resolved.
bool OnOmanReitinTiedosto(const QString& p)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || !p.startsWith(juuri + QLatin1Char('/')) || QFileInfo(p).isDir()) return false;
    const QString kansio = p.left(p.lastIndexOf(QLatin1Char('/')));
    const QString nimi = ArvioitavaNimi(p);
    if (kansio == juuri)
        return nimi == QFileInfo(PaaSalasanaTiedosto()).fileName().toLower() ||
               nimi == QFileInfo(KayttajaTiedosto()).fileName().toLower() ||
               nimi == QFileInfo(KirjautumisArvoTiedosto()).fileName().toLower();
    const QString suhteellinen = kansio.mid(juuri.size() + 1);
    if (!suhteellinen.contains(QLatin1Char('/'))) return OnYrityksenSuojattuTiedosto(nimi);
    return OnOmistajaluettelo(suhteellinen + QLatin1Char('/') + nimi);
}

// The files whose own routine is writing them now, in this thread (resolved),
// and those the login routines are reading now.
thread_local QStringList tOmatKirjoitukset;
thread_local QStringList tOmatLuvut;

bool OmassaLuettelossa(const QStringList& luettelo, const QString& p)
{
    const QString kansio = p.left(p.lastIndexOf(QLatin1Char('/')));
    const QString nimi = ArvioitavaNimi(p);
    for (const QString& k : luettelo)
        if (k.left(k.lastIndexOf(QLatin1Char('/'))) == kansio && ArvioitavaNimi(k) == nimi) return true;
    return false;
}

bool KirjoittaakoOmaReitti(const QString& p)
{
    return OmassaLuettelossa(tOmatKirjoitukset, p);
}

// True when `p` (resolved) is one of the login files of the live data root
// (juurenkansiot.h), or an owned temporary standing for one.
bool OnKirjautumistiedosto(const QString& p)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || p.left(p.lastIndexOf(QLatin1Char('/'))) != juuri || QFileInfo(p).isDir()) return false;
    return OnJuurenKirjautumistiedosto(ArvioitavaNimi(p));
}

// A file of the data root itself that only its own routines touch: its
// settings files, and a company's access list.
bool OnDatajuurenOmaTiedosto(const QString& polku)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || polku.trimmed().isEmpty()) return false;
    const QString p = Kanoninen(polku);
    const qsizetype viiva = p.lastIndexOf(QLatin1Char('/'));
    const QString kansio = p.left(viiva);
    const QString nimi = ArvioitavaNimi(p);
    if (QFileInfo(p).isDir()) return false;
    if (kansio == juuri) return nimi.endsWith(QLatin1String(".oma")) && !OnJuurenYhteinenTiedosto(nimi);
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

// True when the name of `p` (resolved) is a database's rollback journal.
bool OnTietokannanJournal(const QString& p)
{
    return ArvioitavaNimi(p).endsWith(QLatin1String("-journal"));
}

// True when `p` (resolved) is one of a company's own control files in its
// folder of the live data root: its access list, identity or checked
// business identity code (OnYrityksenSuojattuTiedosto), or a rollback
// journal beside its periods; an owned temporary standing for one too. The
// program's own folders there are no company's.
bool OnYrityksenOhjaustiedosto(const QString& p)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty() || !p.startsWith(juuri + QLatin1Char('/')) || QFileInfo(p).isDir()) return false;
    const QString kansio = p.left(p.lastIndexOf(QLatin1Char('/')));
    if (kansio.size() <= juuri.size()) return false;
    const QString yritys = kansio.mid(juuri.size() + 1);
    if (yritys.contains(QLatin1Char('/')) || OnJuurenOhjelmakansio(yritys)) return false;
    const QString nimi = ArvioitavaNimi(p);
    return OnYrityksenSuojattuTiedosto(nimi) || OnTietokannanJournal(p);
}

// True when `p` (resolved) is the shared error log of the live data root
// (virheloki.h), or an owned temporary standing for it.
bool OnVirheloki(const QString& p)
{
    const QString juuri = Juuri();
    return !juuri.isEmpty() && p.left(p.lastIndexOf(QLatin1Char('/'))) == juuri && !QFileInfo(p).isDir() &&
           ArvioitavaNimi(p) == kVirhelokinNimi;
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

// True when the folder `kansio` holds at its top one of the files that only
// the data root has: the login values, the main password, the user list. A
// backup's copy of the data root carries them under any name it is given
// later; a folder directly under the data root is a company's (or the
// program's) and is judged as such, whatever lies in it.
bool JuurenMerkki(const QString& kansio, const QString& juuri)
{
    if (kansio == juuri || QFileInfo(kansio).path() == juuri || juuri.startsWith(kansio + QLatin1Char('/'))) return false;
    for (const QString& tiedosto : {KirjautumisArvoTiedosto(), PaaSalasanaTiedosto(), KayttajaTiedosto()}) {
        const QFileInfo merkki(kansio + QLatin1Char('/') + QFileInfo(tiedosto).fileName());
        if (merkki.exists() || merkki.isSymLink()) return true;
    }
    return false;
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
        if (matka != juuri && (nimet.contains(osat[i]) || JuurenMerkki(matka, juuri))) kopiot.append({matka, osat.mid(i + 1)});
    }
    return kopiot;
}

// The company folders whose copies hold `p` (a resolved path), by the
// identity each copy carries (yritystunniste.h), added to `kansiot`: a copy
// of a company folder is that company's under whatever name it or a folder
// above it has now. A folder directly under the data root is judged by the
// layout instead (it is a company of its own, or the program's), and so is
// the data root with the folders above it. False when a copy carries an
// identity no company of the data root carries (a deleted company's) or
// one that cannot be read.
bool TunnisteenYritykset(const QString& p, QStringList& kansiot)
{
    const QString juuri = Juuri();
    if (juuri.isEmpty()) return true;
    bool tunnettu = true;
    QStringList yritykset;  // listed once, when a copy's name does not tell
    bool listattu = false;
    for (QString kansio = p; kansio.size() > 1; kansio = QFileInfo(kansio).path()) {
        if (kansio == juuri || juuri.startsWith(kansio + QLatin1Char('/')) || QFileInfo(kansio).path() == juuri) continue;
        const QFileInfo tunniste(kansio + QLatin1Char('/') + kYrityksenTunnisteNimi);
        if (!tunniste.exists() && !tunniste.isSymLink()) continue;
        QString yritys = YritysKansioNimelta(QFileInfo(kansio).fileName());
        if (yritys.isEmpty() || !KopioKuuluuYritykselle(yritys, kansio)) {
            yritys.clear();
            if (!listattu) {
                yritykset = YritysKansiot();
                listattu = true;
            }
            for (const QString& k : std::as_const(yritykset))
                if (KopioKuuluuYritykselle(k, kansio)) {
                    yritys = Kanoninen(k);
                    break;
                }
        }
        if (yritys.isEmpty()) {
            tunnettu = false;
        } else if (!kansiot.contains(yritys)) {
            kansiot << yritys;
        }
    }
    return tunnettu;
}

bool YhteiskansionYritykset(const QString& p, QStringList& kansiot, QString& este, bool kopio);

// The companies whose copied folder holds `p` (a resolved path), added to
// `kansiot` (the owners of a copied shared folder to `yhteiset`, with what
// could not be read of them in `este`): every file under a company's copied folder is that company's,
// whatever it is: a printout, the basic information, the access list, the
// notes, the frame. A copy of the shared folder "rirerida/<digits>" is
// judged as the data root's folder of those digits. The data root itself is
// judged by its layout (PolunYritysKansio), not here, and the work folders
// of a company being made by their maker (TekokansionEste). False when a
// folder there begins with "~" but is no work folder's name, names a folder
// the data root does not have (a deleted company's copy), or the shared
// folder's owners cannot be listed, and for a file at the top of the copy
// that is none of the data root's shared data: a place whose company cannot
// be told.
bool KopiopuunYritykset(const QString& p, QStringList& kansiot, QStringList& yhteiset, QString& este)
{
    bool tunnettu = true;
    for (const JuurenKopio& kopio : JuurenKopiot(p)) {
        if (kopio.osat.isEmpty()) continue;
        const QString suhteellinen = kopio.osat.join(QLatin1Char('/'));
        if (QString numerot; YhteiskansiossaNumerot(suhteellinen, numerot)) {
            if (!YhteiskansionYritykset(Juuri() + QLatin1Char('/') + suhteellinen, yhteiset, este, true)) tunnettu = false;
            continue;
        }
        // A file at the top of the copy is judged as the data root's file of
        // that name (its settings files are closed as themselves).
        if (kopio.osat.size() == 1 && QFileInfo::exists(p) && !QFileInfo(p).isDir()) {
            if (!OnJuurenYhteinenTiedosto(ArvioitavaNimi(p)) && QFileInfo(kopio.kansio).path() != Juuri()) tunnettu = false;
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
        } else if (OnJuurenOhjelmakansio(nimi)) {
            continue;  // judged as the data root's folder: by what a file is
        }
        // The copy of a folder is the company's that the data root has under
        // that name now; one the root no longer has (a deleted company), or a
        // folder the root keeps closed (a hidden one), is judged as the
        // root's folder of that name: closed to whom that folder is closed,
        // and when there is none, nobody's the program can tell.
        QString kansio = YritysKansioNimelta(nimi);
        if (kansio.isEmpty()) {
            const QFileInfo juuressa(Juuri() + QLatin1Char('/') + nimi);
            if (!OnYrityksenKansionNimi(nimi) && juuressa.isDir() && !juuressa.isSymLink()) {
                kansio = juuressa.absoluteFilePath();
            } else {
                tunnettu = false;
                continue;
            }
        }
        // A copy that carries another identity than the company of that name
        // now is an older company's (yritystunniste.h).
        if (!KopioKuuluuYritykselle(kansio, kopio.kansio + QLatin1Char('/') + kopio.osat.first())) {
            tunnettu = false;
            continue;
        }
        if (!kansiot.contains(kansio)) kansiot << kansio;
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
// names (yhteisomistajat.h), never those that carry a business identity code
// of those digits now. A folder not made yet is nobody's: only the open
// company carrying the code as its own may make it (its window records it as
// the owner; YhteiskansionLuonninEste). False when `p` lies in the shared folder but its owners cannot be
// listed: in "rirerida" outside a folder of digits, a record that names no
// company or cannot be read, a folder without a record (made before records
// were kept, or by a sibling program: closed until the main user opens it,
// which records its owner), and in a backup's copy (`kopio`) a folder the
// data root keeps no record of; `este` then tells why where it is more than
// an unknown place.
bool YhteiskansionYritykset(const QString& p, QStringList& kansiot, QString& este, bool kopio)
{
    QString numerot;
    const QString suhteellinen = JuurenSisalla(p);
    if (suhteellinen.isEmpty() || !YhteiskansiossaNumerot(suhteellinen, numerot)) return true;
    if (!suhteellinen.contains(QLatin1Char('/'))) return true;  // "rirerida" itself
    if (numerot.isEmpty()) return false;
    const QStringList osat = suhteellinen.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString nimi = osat[0] + QLatin1Char('/') + osat[1];
    const QString kansio = Juuri() + QLatin1Char('/') + nimi;
    QStringList omistajat;
    try {
        if (LueOmistajaluettelo(kansio, omistajat)) {
            for (const QString& k : omistajat)
                if (!kansiot.contains(k)) kansiot << k;
            if (omistajat.isEmpty())
                este = QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon: se kuului yritykselle, "
                                      "jota ei enää ole.");
            return !omistajat.isEmpty();
        }
    } catch (const Virhe&) {
        este = QStringLiteral("Y-tunnuksen yhteisen kansion omistajaluetteloa ei voitu lukea: ") + nimi + QLatin1Char('/') +
               kOmistajaluettelonNimi;
        return false;
    }
    if (kopio) return false;
    const QFileInfo tieto(kansio);
    if (tieto.exists() || tieto.isSymLink()) {
        este = QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon, jonka omistajaa ei ole kirjattu: ") +
               nimi + QStringLiteral(". Pääkäyttäjä kirjaa omistajan avaamalla yrityksen verotili-ikkunan.");
        return false;
    }
    // Not made yet: the open company's own window may make it, when the
    // code is the company's own (yhteisomistajat.h).
    if (gYritysKansio.isEmpty() || !QFileInfo(gYritysKansio).isDir()) return false;
    try {
        if (fe_PelkinNumeroin(LuePerustiedot(gYritysKansio).tieto[3]) != numerot) return false;
    } catch (const Virhe&) {
        return false;
    }
    if (!gPaakayttaja) {
        este = YhteiskansionLuonninEste(numerot);
        if (!este.isEmpty()) return false;
    }
    if (const QString k = Kanoninen(gYritysKansio); !kansiot.contains(k)) kansiot << k;
    return true;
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

// True when `p` (resolved) is one of the files every company is made or
// printed from, at the top of the data root (OnJuurenMallitiedosto), by its
// own name: an owned temporary beside one is its writer's, who judged the
// file itself first.
bool OnJuurenMalli(const QString& p)
{
    return OnJuurenYlatasolla(p) && !QFileInfo(p).isDir() && OnJuurenMallitiedosto(QFileInfo(p).fileName());
}

// True when something (a file, a folder or a link) stands at `p`.
bool OnNimella(const QString& p)
{
    const QFileInfo tieto(p);
    return tieto.exists() || tieto.isSymLink();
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

// The check of the writers and the file steps (kirjoituskohde.h) for a named
// user. A read (the source of a copy or a move) is judged by the door alone.
// A place written, filled by a copy or a move, or taken away must pass the
// door, with these exceptions for the data root's own files and folders:
// - a company's access list, identity and checked business identity code
//   (OnYrityksenSuojattuTiedosto), the records of the shared folders'
//   owners and the password files are written, replaced and removed only by their own
//   routines, inside their scope (OmanTiedostonKirjoitus), by their own
//   names; no copy or move puts anything there;
// - the other files at the top of the data root (its settings, the
//   temporaries of its routines) and the program's own folders there are
//   written and removed by the routines that own them, by their own names: a
//   path that names one directly passes (the open and save dialogs refuse
//   such a name to a named user before); a name the program never writes
//   there is refused (OnJuurenOhjelmanTiedosto); a copy or a move puts no
//   file at the top of the data root but the work files its routines leave
//   there for the user;
// - the files every company is made or printed from (model charts and
//   frames, statement templates, dictionaries: OnJuurenMallitiedosto) are
//   the main user's: written, replaced, copied over, moved or removed by no
//   named user's program; only the routine that unpacks a shipped one makes
//   it, in its own scope, while none is there;
// - no one writes or puts a file at a lock's side file's name
//   (tiedostolukot.h: only the lock makes it), the main user neither;
// - nothing of these is reached through a link.
void TarkistaKirjoitus(const QString& polku, const QString& kohde, Tiedostokaytto kaytto)
{
    const auto kielto = [&](const QString& este) { throw Kielto(virhe::LupaEvatty, este); };
    // A lock's side file is made by the lock alone, for every user: a file
    // saved or copied at its name would hold the lock of the file beside it
    // for as long as its writer runs (or fake one).
    if ((kaytto == Tiedostokaytto::Kirjoitus || kaytto == Tiedostokaytto::Sijoitus) &&
        OnkoLukonNimi(QFileInfo(kohde).fileName()))
        kielto(QStringLiteral("Tiedostoa ei voi tallentaa nimelle, jonka ohjelma varaa tiedostojen lukituksille: ") +
               QFileInfo(kohde).fileName());
    // A company's own control files (its access list, identity and checked
    // business identity code) are written, replaced and removed only by
    // their own routines, by their own names, inside their scope, and its
    // periods' rollback journals by the database engine alone: for every
    // user, the main user too, so no save, printout, copy, model copy or
    // restore lands there whatever path it was given (a copied access list
    // would open the company to whom it names; a journal beside a period is
    // rolled into the period at its next open).
    // (An owned temporary left beside one by a killed run is its clean-up's
    // to remove.)
    if (kaytto != Tiedostokaytto::Avaus && kaytto != Tiedostokaytto::Luku && OnYrityksenOhjaustiedosto(kohde) &&
        (kaytto != Tiedostokaytto::Poisto || ArvioitavaNimi(kohde) == QFileInfo(kohde).fileName().toLower()) &&
        (OnTietokannanJournal(kohde) || kaytto == Tiedostokaytto::Sijoitus || !SuoraanJuuressa(polku, kohde) ||
         !KirjoittaakoOmaReitti(kohde)))
        kielto(QStringLiteral("Tiedostoon ei voi kirjoittaa, sillä se on yrityksen oma ohjaustiedosto: ") +
               QFileInfo(kohde).fileName());
    // The login files are written only by the login and password routines,
    // by their own names, inside their scope: for every user, the main user
    // too, so no save, printout, copy or restore lands there whatever path it
    // was given. A named user's program reads them only in the login
    // routines' own scope (OmanTiedostonLuku); the main user's backups copy them.
    // (An owned temporary left beside one by a killed run is its clean-up's
    // to remove.)
    if (OnKirjautumistiedosto(kohde) &&
        (kaytto != Tiedostokaytto::Poisto || OnJuurenKirjautumistiedosto(QFileInfo(kohde).fileName()))) {
        const QString kirjautuminen =
            QStringLiteral("Tiedostoon ei voi kirjoittaa, sillä se on ohjelman kirjautumistiedosto: ") +
            QFileInfo(kohde).fileName();
        const bool suoraan = SuoraanJuuressa(polku, kohde);
        if (kaytto == Tiedostokaytto::Avaus || kaytto == Tiedostokaytto::Luku) {
            if (gPaakayttaja || (kaytto == Tiedostokaytto::Avaus && suoraan && OmassaLuettelossa(tOmatLuvut, kohde))) return;
            kielto(QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") + QFileInfo(kohde).fileName());
        }
        if (!suoraan || kaytto == Tiedostokaytto::Sijoitus || !KirjoittaakoOmaReitti(kohde)) kielto(kirjautuminen);
        return;
    }
    if (gPaakayttaja) return;
    const QString yhteinen = QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") + QFileInfo(kohde).fileName();
    // The shared error log holds every company's reports: a named user's
    // program reads, appends to, rewrites or removes it only in the logger's
    // and the viewer's scope (virheloki.h), by its own name, as the login
    // files are kept to their routines; no copy or move puts a file there.
    if (OnVirheloki(kohde) && (!KasitteleekoVirhelokia() || !SuoraanJuuressa(polku, kohde) ||
                               kaytto == Tiedostokaytto::Sijoitus))
        kielto(yhteinen);
    if (const QString este = TekokansionEste(kohde); !este.isEmpty()) kielto(este);
    if (kaytto == Tiedostokaytto::Avaus) {
        // A routine reading through the file layer reads as it writes: the
        // data root's own files (its settings, the password files and login
        // values, the files the program shares, the access lists and
        // records) by their own names, as their routines name them, never
        // through a link or under a name the program never makes there (a
        // renamed copy of one). Anything else passes the door or is refused.
        // The files the program ships (fe_ToimitetutTiedostot) lie in its
        // install folder, which no user's program writes: every user reads them.
        if (const QString toimitetut = Kanoninen(fe_ToimitetutTiedostot());
            toimitetut.size() > 1 && kohde.startsWith(toimitetut + QLatin1Char('/')) &&
            !kohde.mid(toimitetut.size() + 1).contains(QLatin1Char('/')))
            return;
        const bool suoraan = SuoraanJuuressa(polku, kohde);
        const bool juurenTiedosto = OnJuurenYlatasolla(kohde) && !QFileInfo(kohde).isDir();
        if (OnJuurenYlatasolla(kohde) && !suoraan) kielto(yhteinen);
        if (juurenTiedosto && !OnJuurenOhjelmanTiedosto(ArvioitavaNimi(kohde))) kielto(yhteinen);
        if (suoraan && (juurenTiedosto || OnDatajuurenOmaTiedosto(kohde) || OnJuurenOhjelmakansiossa(kohde) ||
                        OnOmanReitinTiedosto(kohde)))
            return;
        kaytto = Tiedostokaytto::Luku;
    }
    if (kaytto == Tiedostokaytto::Luku) {
        // The access list of a company open to the user is read with the
        // rest of his company (his exit backup copies it); no other file the
        // door closes is read.
        const QString kansio = kohde.left(kohde.lastIndexOf(QLatin1Char('/')));
        if (OnOmanReitinTiedosto(kohde) && OnOikeuslista(ArvioitavaNimi(kohde)) && PolunYritysKansio(kohde) == kansio &&
            KansionEste(kansio, true).isEmpty())
            return;
        if (const QString este = YrityksenTiedostonEste(kohde); !este.isEmpty()) kielto(este);
        return;
    }
    const bool suoraan = SuoraanJuuressa(polku, kohde);
    if (OnJuurenYlatasolla(kohde) && !suoraan) kielto(yhteinen);
    // The files every company is made or printed from are the main user's
    // (juurenkansiot.h): no named user's program writes, copies, moves or
    // removes one. Only the routine that unpacks a shipped one (or makes one
    // the program ships as code) puts it in place, by its own name, in its
    // own scope (OmanTiedostonKirjoitus), while none is there.
    if (OnJuurenMalli(kohde)) {
        if ((kaytto == Tiedostokaytto::Kirjoitus || kaytto == Tiedostokaytto::Sijoitus) && KirjoittaakoOmaReitti(kohde) &&
            !OnNimella(kohde))
            return;
        kielto(yhteinen);
    }
    if (OnOmanReitinTiedosto(kohde)) {
        if (!suoraan || kaytto == Tiedostokaytto::Sijoitus || !KirjoittaakoOmaReitti(kohde)) kielto(yhteinen);
        return;
    }
    const bool juurenTiedosto = OnJuurenYlatasolla(kohde) && !QFileInfo(kohde).isDir();
    // At the top of the data root a named user's program writes only what
    // the program itself keeps there (juurenkansiot.h): a name it never makes
    // there (a program it looks for there, any file of his own) is refused.
    if (juurenTiedosto && kaytto == Tiedostokaytto::Kirjoitus && !OnJuurenOhjelmanTiedosto(ArvioitavaNimi(kohde)))
        kielto(yhteinen);
    const bool ohjelman = OnDatajuurenOmaTiedosto(kohde) || OnJuurenOhjelmakansiossa(kohde) || juurenTiedosto;
    if (ohjelman && kaytto == Tiedostokaytto::Sijoitus &&
        ((juurenTiedosto && !OnJuurenYhteinenTiedosto(ArvioitavaNimi(kohde))) || OnDatajuurenOmaTiedosto(kohde)))
        kielto(yhteinen);
    if (ohjelman && suoraan) return;
    QString este = YrityksenTiedostonEste(kohde);
    if (este.isEmpty() && ohjelman) este = yhteinen;
    if (!este.isEmpty()) kielto(este);
}

// The database check (tietokanta.h): a database opens, for reading or
// writing, only when the door passes the file: by where it lies and by the
// company it names. One written to through a link into the program's own
// folders or files of the data root is refused as the writers refuse it.
void TarkistaTietokanta(const QString& polku, Tietokantakaytto kaytto)
{
    if (gPaakayttaja) return;
    // The main user's table that every user's run reads as he stored it.
    if (kaytto == Tietokantakaytto::Luku) {
        const QString kohde = Kanoninen(polku);
        if (OnJuurenYlatasolla(kohde) && SuoraanJuuressa(polku, kohde) && OnJuurenLuettavaAsetus(ArvioitavaNimi(kohde)))
            return;
    }
    QString este = YrityksenTiedostonEste(polku);
    if (este.isEmpty() && kaytto == Tietokantakaytto::Kirjoitus) {
        const QString kohde = Kanoninen(polku);
        // A model database at the top of the data root ("verotili.kpt") is the
        // main user's, as the writers keep it (TarkistaKirjoitus).
        if (((OnDatajuurenOmaTiedosto(kohde) || OnJuurenOhjelmakansiossa(kohde)) && !SuoraanJuuressa(polku, kohde)) ||
            OnJuurenMalli(kohde))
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
    // A name at the top of the data root that nothing holds, and that is no
    // name the program keeps there, is judged as the company folder it could
    // be: a named user is answered alike whether a company closed to him
    // has a folder of that name or no folder has it.
    if (OnJuurenYlatasolla(p) && !QFileInfo::exists(p) && !QFileInfo(p).isSymLink()) {
        const QString nimi = JuurenSisalla(p);
        if (!OnJuurenOhjelmakansio(nimi) && !OnJuurenOhjelmanTiedosto(nimi))
            if (QString este = KansionEste(p, avoinYritys); !este.isEmpty()) return este;
    }
    // A file at the top of the data root is no company's: only the data the
    // program shares with every user there opens; a name the program never
    // makes there (a copy of a settings file under another name) is closed.
    if (OnJuurenYlatasolla(p) && QFileInfo::exists(p) && !QFileInfo(p).isDir() &&
        !OnJuurenYhteinenTiedosto(ArvioitavaNimi(p)))
        return QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon: ") + QFileInfo(p).fileName();
    QStringList kansiot, yhteiset;
    QString lukematon;
    bool tunnettu = KopiopuunYritykset(p, kansiot, yhteiset, lukematon);
    tunnettu = TunnisteenYritykset(p, kansiot) && tunnettu;
    if (const QString k = PolunYritysKansio(polku); !k.isEmpty() && !kansiot.contains(k)) kansiot.prepend(k);
    tunnettu = YhteiskansionYritykset(p, yhteiset, lukematon, false) && tunnettu;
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

bool OnYrityksenSuojattuTiedosto(const QString& tiedostonNimi)
{
    return OnOikeuslista(tiedostonNimi) || tiedostonNimi.compare(kYrityksenTunnisteNimi, Qt::CaseInsensitive) == 0 ||
           tiedostonNimi.compare(kYtunnuksenTarkistusNimi, Qt::CaseInsensitive) == 0;
}

OmanTiedostonKirjoitus::OmanTiedostonKirjoitus(const QString& polku) : kohde_(Kanoninen(polku))
{
    tOmatKirjoitukset << kohde_;
}

OmanTiedostonKirjoitus::~OmanTiedostonKirjoitus()
{
    tOmatKirjoitukset.removeOne(kohde_);
}

OmanTiedostonLuku::OmanTiedostonLuku(const QString& polku) : kohde_(Kanoninen(polku))
{
    tOmatLuvut << kohde_;
}

OmanTiedostonLuku::~OmanTiedostonLuku()
{
    tOmatLuvut.removeOne(kohde_);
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
