/*
 * Finds the folder that holds the books and carries out the file, folder and path steps around it.
 * fe_apppath takes gJuurenPolku when it is set, else the root kept in Tila, else works the root
 * out from the redirect line or the default under home and keeps it. Tila also holds the queue of
 * fe_dir, so a call with a mask comes before the calls without one, and a new mask drops what was
 * left of the old listing. Many routines run their body as a lambda inside Suojaa and return a
 * variable set there, while SiirraTiedosto, LueTiedostonTavut and PoistaKansioidenKirjoitussuojaus
 * throw Virhe themselves.
 */
#include "common/tiedostot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/yksityinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// One instance serves the whole process. The two fields do not depend on each other: forgetting
// the root leaves a listing in progress as it is.
struct Tila {
    QString juuri;         // the data root once found, without a closing "/"
    QStringList dirJono;   // the names fe_dir has still to give
};

Tila& tila()
{
    // Made at the first call and kept until the program ends, so the root and the queue survive
    // between calls.
    static Tila t;
    return t;
}

// The first line of the redirect file: beside the program, else in the
// user's configuration folder; empty when there is none.
QString OhjauksenRivi()
{
    const QStringList paikat = {OhjelmanKansio() + QStringLiteral("/ainehake.oma"),
                                KotiKansio() + QStringLiteral("/.config/tamlor/ainehake.oma")};
    // The first file that exists decides, even when its first line is empty: the second place is
    // then not looked at and the default root is used.
    for (const QString& p : paikat)
        if (QFileInfo(p).isFile())
            return fe_LueEkaRivi(p);
    return QString();
}

// The data root holds every company's books: one the program makes is
// readable by its owner alone (0700). A data root that exists keeps its
// permissions (a shared folder an administrator set up for several users).
QString Oletusjuuri()
{
    const QString juuri = KotiKansio() + QStringLiteral("/Tamlor");
    LuoKansio(juuri, true);
    return juuri;
}

// The target is replaced whole or not at all, so a failed copy leaves an
// old target as it was. The copy keeps the source's permissions and is
// always writable by its owner.
void KopioiKorvaten(const QString& lahde, const QString& kohde)
{
    KopioiTiedostoksi(lahde, kohde, Olemassaoleva::Korvataan);
}

// The text with its environment variables replaced by their values, written
// either way: the Windows form %NAME% or the shell's $NAME and ${NAME}. An
// unknown name gives nothing; a "$" or "%" that names nothing stays.
QString LaajennaYmparistomuuttujat(const QString& teksti)
{
    // Copies the text from left to right. Each branch moves `i` past what it consumed, and a value
    // put in is not scanned again, so a "$" or "%" inside a value stays as it is.
    QString tulos;
    // The shell form without braces ends at the first character that is not a letter, a digit or
    // "_": in "$HOME/kirjat" the name is HOME and "/kirjat" follows the value. Letters outside
    // ASCII count as letters too.
    const auto nimenMerkki = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < teksti.size();) {
        const QChar c = teksti.at(i);
        if (c == QLatin1Char('%')) {
            const qsizetype loppu = teksti.indexOf(QLatin1Char('%'), i + 1);
            // At least one character must stand between the signs. In "%%" the closing sign is at
            // i + 1, so the first "%" is copied as text and the second is then tried as the start
            // of a name.
            if (loppu > i + 1) {
                tulos += GetEnvVar(teksti.mid(i + 1, loppu - i - 1));
                i = loppu + 1;
                continue;
            }
        } else if (c == QLatin1Char('$') && i + 1 < teksti.size()) {
            if (teksti.at(i + 1) == QLatin1Char('{')) {
                const qsizetype loppu = teksti.indexOf(QLatin1Char('}'), i + 2);
                // The name starts at i + 2, after "${". With "${}" or a missing "}" nothing is
                // replaced, and the "$" falls through to the plain copy below.
                if (loppu > i + 2) {
                    tulos += GetEnvVar(teksti.mid(i + 2, loppu - i - 2));
                    i = loppu + 1;
                    continue;
                }
            } else if (nimenMerkki(teksti.at(i + 1))) {
                qsizetype loppu = i + 1;
                while (loppu < teksti.size() && nimenMerkki(teksti.at(loppu)))
                    ++loppu;
                tulos += GetEnvVar(teksti.mid(i + 1, loppu - i - 1));
                i = loppu;
                continue;
            }
        }
        tulos += c;
        ++i;
    }
    return tulos;
}

}  // namespace

// ---- data root

QString fe_apppath()
{
    // This value wins over the kept root and is not stored in Tila, so a change to it takes effect
    // at the next call.
    if (!gJuurenPolku.isEmpty())
        return IlmanLoppuviivoja(gJuurenPolku);
    Tila& t = tila();
    if (t.juuri.isEmpty()) {
        const QString ehdokas = DatajuuriOhjauksesta(OhjauksenRivi());
        if (!ehdokas.isEmpty() && fe_OnkoHakemisto(ehdokas)) {
            // Made absolute before it is kept: a relative redirect is resolved against the working
            // folder once, and a later change of that folder does not move the data root.
            t.juuri = IlmanLoppuviivoja(QDir::cleanPath(QDir(ehdokas).absolutePath()));
        } else {
            // Kept before the message is shown, because the message names it, and a call to
            // fe_apppath made while the message is open then gets the root without a second
            // search.
            t.juuri = Oletusjuuri();
            // A redirect to a folder that is not there would otherwise show
            // an empty company list without a word.
            if (!ehdokas.isEmpty())
                MsgBox(QStringLiteral("Tiedostossa ainehake.oma nimettyä kansiota ei löydy:") + QStringLiteral("\n") +
                           ehdokas + QStringLiteral("\n\n") +
                           QStringLiteral("Kirjanpidot haetaan oletuskansiosta ") + t.juuri,
                       vbExclamation);
        }
    }
    return t.juuri;
}

void AsetaDatajuuri(const QString& polku)
{
    // The same root is held in two forms: without a closing "/" in Tila and with one in
    // gJuurenPolku. Both are set here so that they agree.
    tila().juuri = IlmanLoppuviivoja(polku);
    gJuurenPolku = tila().juuri + QLatin1Char('/');
}

void UnohdaDatajuuri()
{
    // gJuurenPolku is not touched, and while it has a value fe_apppath returns it without a new
    // search.
    tila().juuri.clear();
}

QString DatajuuriOhjauksesta(const QString& ensimmainenRivi)
{
    if (ensimmainenRivi.isEmpty())
        return QString();
    // Blanks around the line are dropped for the two "*" forms only. A plain path goes on to the
    // expansion exactly as written, blanks included.
    const QString trimmattu = ensimmainenRivi.trimmed();
    if (trimmattu == QLatin1String("*"))
        return AsiakirjaKansio();
    if (trimmattu.startsWith(QLatin1Char('*'))) {
        QString nimi = trimmattu.mid(1).trimmed();
        if (!nimi.startsWith(QLatin1Char('/')))
            nimi.prepend(QLatin1Char('/'));
        return KotiKansio() + nimi;
    }
    return LaajennaYmparistomuuttujat(ensimmainenRivi);
}


void AsetaVersio()
{
    gVersio = OhjelmanVersio();
}

// ---- environment and temporary folder

QString GetEnvVar(const QString& nimi)
{
    QString arvo;
    Suojaa(2024032042, QStringLiteral("DedeZivTolu"), QStringLiteral("GetEnvVar"),
           [&] { arvo = Ymparistomuuttuja(nimi); });
    return arvo;
}

QString fe_MuodostaHakemistopolkuEnv(const QString& polku)
{
    QString tulos;
    Suojaa(2024032039, QStringLiteral("DedeZivTolu"), QStringLiteral("fe_MuodostaHakemistopolkuEnv"),
           [&] { tulos = LaajennaYmparistomuuttujat(polku); });
    return tulos;
}

QString fe_TempHakemisto()
{
    // TMP is asked only when TEMP is empty or blank. A TEMP that names a missing folder leads
    // straight to the system's temporary folder, and the data root is the last resort.
    QString kansio = GetEnvVar(QStringLiteral("TEMP")).trimmed();
    if (kansio.isEmpty())
        kansio = GetEnvVar(QStringLiteral("TMP")).trimmed();
    if (kansio.isEmpty() || !fe_OnkoHakemisto(kansio))
        kansio = TilapaisKansio();
    if (!fe_OnkoHakemisto(kansio))
        kansio = fe_apppath();
    if (!kansio.endsWith(QLatin1Char('/')))
        kansio += QLatin1Char('/');
    return kansio;
}

// ---- folders

void se_LuoKokoPolku(const QString& polku)
{
    Suojaa(4988, QStringLiteral("euroyht2"), QStringLiteral("se_LuoKokoPolku"), [&] {
        QString p = polku;
        // One closing "/" is dropped, but the length test keeps the root folder "/" from becoming
        // empty and being refused below as a relative path.
        if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
        if (!p.startsWith(QLatin1Char('/'))) {
            MsgBox(QStringLiteral("Overflow\nPulma 6\nAnna hakemistopolku kokonaisena, kauttaviivasta / alkaen.\n"
                                  "Pelkkä kansion nimi ei riitä."));
            // Leaves the lambda only, before any folder is made. An empty path ends here too, as
            // it does not start with "/".
            return;
        }
        LuoKansiot(p);
    });
}

bool fe_OnkoTiedosto(const QString& polku)
{
    if (polku.isEmpty())
        return false;
    const QString nimi = fe_PaljasTiedosto(polku);
    // QFileInfo takes a name literally, so a pattern has to be matched by listing the folder. Only
    // the last component may hold wildcards. QDir::Files without QDir::Hidden leaves hidden files
    // out, in line with the plain case below.
    if (nimi.contains(QLatin1Char('*')) || nimi.contains(QLatin1Char('?'))) {
        const QString kansio = polku.contains(QLatin1Char('/')) ? fe_HakemistoOsa(polku) : QStringLiteral(".");
        return !QDir(kansio).entryList({nimi}, QDir::Files).isEmpty();
    }
    const QFileInfo tieto(polku);
    return tieto.isFile() && !tieto.isHidden();
}

bool fe_OnkoHakemisto(const QString& polku)
{
    return !polku.isEmpty() && QFileInfo(polku).isDir();
}

bool fe_LuoHakemisto(const QString& polku)
{
    // mkdir makes one level only, so the parent must exist already; se_LuoKokoPolku is the routine
    // for a whole path.
    const QString p = IlmanLoppuviivoja(polku);
    if (p.isEmpty() || !QDir().mkdir(p))
        return false;
    return fe_OnkoHakemisto(p);
}

bool fe_OnkoHakemistoSaatavilla(const QString& polku)
{
    const QFileInfo tieto(polku);
    // For a folder the execute permission is the right to enter it, so a folder that can be seen
    // but not entered gives false.
    return !polku.isEmpty() && tieto.isDir() && tieto.isExecutable();
}

bool fe_VoikoAvata(const QString& polku)
{
    QFile tiedosto(polku);
    // The file is really opened, which tests the right to read it instead of inferring it from
    // permission bits. It is closed again when `tiedosto` goes out of scope.
    return QFileInfo(polku).isFile() && tiedosto.open(QIODevice::ReadOnly);
}

// ---- copying and deleting

void se_KopioiTiedosto(const QString& lahde, const QString& kohde)
{
    Suojaa(2003, QStringLiteral("euro:se_KopioiTiedosto"), lahde + QStringLiteral("->") + kohde,
           [&] { KopioiKorvaten(lahde, kohde); });
}

// ---- shipped files

namespace {
QString& ToimitettujenKansio()
{
    // Empty means the default folder "data" beside the program, so setting an empty text brings
    // the default back.
    static QString kansio;
    return kansio;
}
}  // namespace

QString fe_ToimitetutTiedostot()
{
    QString kansio = ToimitettujenKansio();
    if (kansio.isEmpty())
        kansio = OhjelmanKansio() + QStringLiteral("/data");
    if (!kansio.endsWith(QLatin1Char('/')))
        kansio += QLatin1Char('/');
    return kansio;
}

void AsetaToimitetutTiedostot(const QString& kansio)
{
    ToimitettujenKansio() = kansio;
}

bool se_AsennaToimitettuTiedosto(const QString& nimi)
{
    const QString kohde = fe_apppath() + QLatin1Char('/') + nimi;
    // Anything of that name counts as present, a folder as well, and nothing is written then.
    if (QFileInfo::exists(kohde))
        return true;
    const QString lahde = fe_ToimitetutTiedostot() + nimi;
    // Checked before the write, so a name that is not shipped gives false and leaves nothing in
    // the data root.
    if (!QFileInfo(lahde).isFile())
        return false;
    // Written by its own name, as the routine that owns the file writes it:
    // the data root takes no copies at its top but its shared data, and a
    // shipped settings file is the program's own.
    KirjoitaTavut(kohde, LueTavut(lahde));
    return true;
}

QByteArray LueTiedostonTavut(const QString& polku, const QString& viesti)
{
    try {
        return LueTavut(polku);
    } catch (const Kielto&) {
        // Caught ahead of Virhe so that a refusal keeps its own type and text and does not turn
        // into the "file not found" error with the caller's message.
        throw;
    } catch (const Virhe&) {
        throw Virhe(virhe::TiedostoaEiLoydy, viesti);
    }
}

void se_KopioiTiedosto2(const QString& lahde, const QString& kohde, bool korvaa)
{
    Suojaa(2346, QStringLiteral("euro:se_KopioiTiedosto2"), lahde + QStringLiteral("->") + kohde, [&] {
        KopioiTiedostoksi(lahde, kohde, korvaa ? Olemassaoleva::Korvataan : Olemassaoleva::Virhe);
    });
}

bool fe_PoistaTiedosto(const QString& polku, int hiljaa)
{
    const QFileInfo tieto(polku);
    // A link whose target is missing does not "exist" to QFileInfo, so it is tested separately and
    // still gets removed. A folder is left alone and answered with true.
    if (polku.isEmpty() || (!tieto.exists() && !tieto.isSymLink()) || tieto.isDir())
        return true;
    // Through the file steps, which judge the place before it goes: a
    // refusal is shown as the refusal it is.
    Virhe v;
    try {
        PoistaPolku(polku);
        return true;
    } catch (const Kielto& k) {
        if (hiljaa != 1) se_NaytaKielto(k);
        return false;
    } catch (const Virhe& e) {
        // Copied out of the handler, so the message box opens after the exception has been dealt
        // with. Only the value 1 of `hiljaa` silences it; the result is false either way.
        v = e;
    }
    if (hiljaa != 1)
        MsgBox(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" poistaminen ei onnistunut\nsyy:") + v.viesti +
                   QStringLiteral(" (") + QString::number(v.numero) + QLatin1Char(')'),
               vbExclamation, QStringLiteral("TIEDOSTON POISTO EI ONNISTU"));
    return false;
}

void SiirraTiedosto(const QString& lahde, const QString& kohde, bool korvaa)
{
    // Tested first so that a missing source is reported by its name. A folder is refused here as
    // well, since isFile is false for it.
    if (!QFileInfo(lahde).isFile())
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + lahde);
    SiirraTiedostoksi(lahde, kohde, korvaa ? Olemassaoleva::Korvataan : Olemassaoleva::Virhe);
}

bool fe_PoistaHakemisto(const QString& polku)
{
    const QString p = IlmanLoppuviivoja(polku);
    // rmdir refuses a folder that still has something in it, so the contents are never lost here
    // and the result is then false.
    return !p.isEmpty() && QFileInfo(p).isDir() && QDir().rmdir(p);
}

// ---- path parts

QString fe_PaljasTiedosto(const QString& polku)
{
    QString tulos;
    // Without a "/" lastIndexOf gives -1, and -1 + 1 = 0 takes the whole text, so a bare name
    // comes back unchanged.
    Suojaa(320, QString(), QStringLiteral("fe_PaljasTiedosto"),
           [&] { tulos = polku.mid(polku.lastIndexOf(QLatin1Char('/')) + 1); });
    return tulos;
}

QString fe_PaljasHakemisto(const QString& polku)
{
    QString tulos;
    Suojaa(319, QStringLiteral("euro"), QStringLiteral("fe_PaljasHakemisto"), [&] {
        const qsizetype kohta = polku.lastIndexOf(QLatin1Char('/'));
        // A file directly under the root, such as "/a", has its "/" at position 0 and gives the
        // empty text, the same as a name without a folder.
        tulos = kohta < 0 ? QString() : polku.left(kohta);
    });
    return tulos;
}

// A text without "/" gives the empty text, never the root folder "/".
QString fe_PaljasHakemistoKenolla(const QString& polku)
{
    const qsizetype kohta = polku.lastIndexOf(QLatin1Char('/'));
    return kohta < 0 ? QString() : polku.left(kohta + 1);
}

QString fe_HakemistoOsa(const QString& polku)
{
    return polku.left(polku.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fe_PolunTiedostoOsa(const QString& polku)
{
    return polku.mid(polku.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fe_eiext(const QString& polku)
{
    QString tulos;
    Suojaa(9001, QStringLiteral("euro"), QStringLiteral("fe_eiext"), [&] {
        const qsizetype piste = polku.lastIndexOf(QLatin1Char('.'));
        // The dot must come after the last "/". For "kausi.qop" the positions are 5 and -1, giving
        // "kausi"; with neither sign both are -1 and the text stays. Only the last extension goes:
        // "a.tar.gz" gives "a.tar".
        tulos = piste > polku.lastIndexOf(QLatin1Char('/')) ? polku.left(piste) : polku;
    });
    return tulos;
}

// ---- listing

QString fe_dir(const QString& maski)
{
    QString tulos;
    Suojaa(2026, QStringLiteral("euro:fe_dir"), QStringLiteral("peite:") + maski, [&] {
        Tila& t = tila();
        if (maski.isEmpty()) {
            // Once the queue is empty `tulos` stays empty, which is how a caller's loop sees the
            // end.
            if (!t.dirJono.isEmpty())
                tulos = t.dirJono.takeFirst();
            return;
        }
        const QString kansio = maski.contains(QLatin1Char('/')) ? fe_HakemistoOsa(maski) : QStringLiteral(".");
        const QString nimi = fe_PaljasTiedosto(maski);
        // The names are read all at once, so files deleted or added during the loop do not change
        // what the later calls return. A second listing begun inside the loop replaces this queue.
        t.dirJono = QDir(kansio).entryList({nimi}, QDir::Files, QDir::Name);
        if (!t.dirJono.isEmpty())
            tulos = t.dirJono.takeFirst();
    });
    return tulos;
}

void se_PoistaKirjoitussuojaus()
{
    Suojaa(7229, QStringLiteral("DedeZivYhteinen"), QStringLiteral("se_PoistaKirjoitussuojaus"), [&] {
        Tiimalasi tiimalasi;
        const QDir juuri(fe_apppath());
        // The root itself comes first, then the folders directly in it; deeper levels are not
        // visited.
        QStringList kansiot = {juuri.absolutePath()};
        for (const QString& k : juuri.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            kansiot << juuri.absoluteFilePath(k);
        PoistaKansioidenKirjoitussuojaus(kansiot);
    });
}

void PoistaKansioidenKirjoitussuojaus(const QStringList& kansiot)
{
    for (const QString& kansio : kansiot) {
        for (const QFileInfo& f : QDir(kansio).entryInfoList(QDir::Files)) {
            const QFileDevice::Permissions oikeudet = f.permissions();
            // setPermissions replaces the whole set, so the old rights are included: 0444 becomes
            // 0644. Files the owner can already write are skipped, and those changed before a
            // failure stay changed.
            if (!(oikeudet & QFileDevice::WriteOwner) &&
                !QFile::setPermissions(f.absoluteFilePath(), oikeudet | QFileDevice::WriteOwner))
                throw Virhe(virhe::LupaEvatty,
                            QStringLiteral("Kirjoitussuojausta ei voi poistaa: ") + f.absoluteFilePath());
        }
    }
}

namespace {

// Any entry, also a link whose target is missing.
bool onKansiossa(const QString& kansio, const QString& nimi)
{
    const QFileInfo f(QDir(kansio).filePath(nimi));
    return f.exists() || f.isSymLink();
}

}  // namespace

UusiNimi UudenNimenTila(const QString& kansio, const QString& nimi, const QString& tarkenne)
{
    QString perus = nimi;
    // The extension is given with its dot. "AB26.QOP" with ".qop" leaves "AB26", while ".qop"
    // alone leaves nothing and is reported as Tyhja.
    if (!tarkenne.isEmpty() && perus.endsWith(tarkenne, Qt::CaseInsensitive))
        perus.chop(tarkenne.size());
    if (perus.trimmed().isEmpty())
        return UusiNimi::Tyhja;
    // NimiKansiossa returns the name unchanged when nothing matches, so the existence test after
    // it then fails and the name is free.
    return onKansiossa(kansio, NimiKansiossa(kansio, nimi)) ? UusiNimi::OnJo : UusiNimi::Vapaa;
}

QString NimiKansiossa(const QString& kansio, const QString& nimi)
{
    const QDir d(kansio);
    // The exact name goes first: where "Firma" and "firma" both exist, each is found as itself and
    // not as the other.
    if (onKansiossa(kansio, nimi))
        return nimi;
    // Hidden and System bring in dot files and links without a target, so such entries also
    // reserve their names.
    const QStringList kaikki =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : kaikki)
        if (n.compare(nimi, Qt::CaseInsensitive) == 0)
            return n;
    return nimi;
}
