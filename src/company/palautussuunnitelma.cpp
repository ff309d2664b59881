#include "company/palautussuunnitelma.h"

#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/varmuuskopio.h"
#include "company/tilikausitietokanta.h"
#include "company/yritysovi.h"
#include "platform/db/virhe.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/tiiviste.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/zippaketti.h"
#include "platform/system/saie.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <exception>
#include <optional>

namespace {

const QString kPalautuksenEtuliite = QStringLiteral("~palautus-");
const QString kSuunnitelmanNimi = QStringLiteral("suunnitelma");
// The plan's name once an open began to undo the restore: later opens go on
// undoing it.
const QString kPerumisenNimi = QStringLiteral("peruttava");
const QByteArray kSuunnitelmanOtsake = "tamlor-palautus 1";
const QByteArray kSuunnitelmanLoppu = "loppu";
const QString kPalautuksenOtsikko = QStringLiteral("VARMUUSKOPION PALAUTTAMINEN");
constexpr qint64 kSuunnitelmaEnintaan = 1 << 20;

// A file as itself (its number in its file system, and the workstation
// whose number it is: NumeroidenTyoasema, 0 when not known) and as its bytes
// (size and SHA-256), which every workstation on the folder sees alike.
struct Tunniste {
    quint64 tyoasema = 0;
    quint64 solmu = 0;
    qint64 koko = -1;  // -1: no file
    QByteArray tiiviste;
    bool onTiedosto() const { return koko >= 0; }
};

QByteArray sisallonTiiviste(const QString& polku)
{
    return TiedostonSha256(polku).toHex();
}

// The identity of the regular file at `polku` (a link is no file here).
// `tiiviste`: the SHA-256 (hex) of its bytes when the caller knows it, else
// they are read.
Tunniste tunnista(const QString& polku, const QByteArray& tiiviste = {})
{
    Tunniste t;
    const NimenKohde n = KatsoNimi(polku);
    if (n.laji != NimenKohde::Tiedosto) return t;
    t.solmu = Tiedostonumero(polku);
    t.koko = n.koko;
    t.tiiviste = tiiviste.isEmpty() ? sisallonTiiviste(polku) : tiiviste.toLower();
    return t;
}

// The very file `t` was taken of stands at `polku` (written since or not).
// Only the workstation `tama` (NumeroidenTyoasema) that took `t` can tell:
// elsewhere a number may stand on another file, and the answer is no.
bool onSamaTiedosto(const Tunniste& t, const QString& polku, quint64 tama)
{
    return t.onTiedosto() && tama != 0 && t.tyoasema == tama && t.solmu != 0 && Tiedostonumero(polku) == t.solmu;
}

// The file at `polku` holds the bytes `t` was taken of.
bool onSamaSisalto(const Tunniste& t, const QString& polku)
{
    if (!t.onTiedosto()) return false;
    const NimenKohde n = KatsoNimi(polku);
    return n.laji == NimenKohde::Tiedosto && n.koko == t.koko && sisallonTiiviste(polku) == t.tiiviste;
}

// Written "<workstation>:<number>:<size>:<digest>", "-" for no file. The
// first field names the workstation whose number the second is
// (NumeroidenTyoasema, 0 when not known). Earlier versions wrote a device
// number or 0 there and never read it, so they read these plans too; read
// here, neither is this workstation's mark (a mark has its top bit set), so
// a number from such a plan is never counted on.
QByteArray tunnisteTekstina(const Tunniste& t)
{
    if (!t.onTiedosto()) return "-";
    return QByteArray::number(t.tyoasema) + ':' + QByteArray::number(t.solmu) + ':' + QByteArray::number(t.koko) + ':' +
           t.tiiviste;
}

std::optional<Tunniste> tunnisteTekstista(const QByteArray& teksti)
{
    Tunniste t;
    if (teksti == "-") return t;
    const QList<QByteArray> osat = teksti.split(':');
    bool a = false, b = false, c = false;
    if (osat.size() != 4) return std::nullopt;
    t.tyoasema = osat[0].toULongLong(&a);
    t.solmu = osat[1].toULongLong(&b);
    t.koko = osat[2].toLongLong(&c);
    t.tiiviste = osat[3].toLower();
    if (!a || !b || !c || t.koko < 0 || t.tiiviste.size() != 64) return std::nullopt;
    for (const char m : std::as_const(t.tiiviste))
        if (!((m >= '0' && m <= '9') || (m >= 'a' && m <= 'f'))) return std::nullopt;
    return t;
}

// One replacement of the plan: the target's name in the company folder, the
// new file's name in the work folder, and both identities.
struct Korvattava {
    QString kohde;
    QString valmis;
    Tunniste uusi;
    Tunniste vanha;
};

struct Suunnitelma {
    QString arkisto;
    QList<Korvattava> korvattavat;
};

// A plain file name: nothing that leads out of its folder.
bool onPelkkaNimi(const QString& nimi)
{
    if (nimi.isEmpty() || nimi == QLatin1String(".") || nimi == QLatin1String("..") || nimi.size() > 255) return false;
    for (const QChar c : nimi)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

QByteArray kentta(const QString& teksti)
{
    return QUrl::toPercentEncoding(teksti);
}

QByteArray suunnitelmaTekstina(const Suunnitelma& s)
{
    QByteArray t = kSuunnitelmanOtsake + '\n' + "arkisto\t" + kentta(s.arkisto) + '\n';
    for (const Korvattava& k : s.korvattavat)
        t += "tiedosto\t" + kentta(k.kohde) + '\t' + kentta(k.valmis) + '\t' + tunnisteTekstina(k.uusi) + '\t' +
             tunnisteTekstina(k.vanha) + '\n';
    return t + kSuunnitelmanLoppu + '\n';
}

// The plan as written, or nothing for one cut short or not the program's.
std::optional<Suunnitelma> suunnitelmaTekstista(const QByteArray& teksti)
{
    QList<QByteArray> rivit = teksti.split('\n');
    if (rivit.size() < 4 || rivit.takeFirst() != kSuunnitelmanOtsake || !rivit.takeLast().isEmpty() ||
        rivit.takeLast() != kSuunnitelmanLoppu)
        return std::nullopt;
    Suunnitelma s;
    const QList<QByteArray> arkisto = rivit.takeFirst().split('\t');
    if (arkisto.size() != 2 || arkisto[0] != "arkisto") return std::nullopt;
    s.arkisto = QUrl::fromPercentEncoding(arkisto[1]);
    for (const QByteArray& rivi : std::as_const(rivit)) {
        const QList<QByteArray> osat = rivi.split('\t');
        if (osat.size() != 5 || osat[0] != "tiedosto") return std::nullopt;
        Korvattava k;
        k.kohde = QUrl::fromPercentEncoding(osat[1]);
        k.valmis = QUrl::fromPercentEncoding(osat[2]);
        const auto uusi = tunnisteTekstista(osat[3]);
        const auto vanha = tunnisteTekstista(osat[4]);
        if (!onPelkkaNimi(k.kohde) || !onPelkkaNimi(k.valmis) || !uusi || !uusi->onTiedosto() || !vanha) return std::nullopt;
        k.uusi = *uusi;
        k.vanha = *vanha;
        s.korvattavat << k;
    }
    return s;
}

// The plan without the targets the restore never writes (nor a target
// named twice): false when it had one. Such a plan is not the program's as
// written, so it is not finished, only undone where its files are verifiably
// the restore's.
bool karsiKelvottomat(const QString& kansio, Suunnitelma& s)
{
    QSet<QString> kohteet;
    QList<Korvattava> kelvolliset;
    for (qsizetype i = 0; i < s.korvattavat.size(); ++i) {
        const Korvattava& k = s.korvattavat[i];
        const QString avain = k.kohde.toCaseFolded();
        if (k.valmis != QString::number(i + 1) || kohteet.contains(avain) ||
            !PalautuksenKohteenEste(kansio + QLatin1Char('/') + k.kohde).isEmpty())
            continue;
        kohteet.insert(avain);
        kelvolliset << k;
    }
    const bool kaikki = kelvolliset.size() == s.korvattavat.size();
    s.korvattavat = kelvolliset;
    return kaikki;
}

// The archive as the plan names it, when it is a path the program could
// have written there (absolute, no control or format characters); else ""
// and the messages name no archive.
QString naytettavaArkisto(const QString& arkisto)
{
    if (arkisto.isEmpty() || arkisto.size() > 4096 || !QDir::isAbsolutePath(arkisto)) return QString();
    for (const QChar c : arkisto)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.category() == QChar::Other_Surrogate || c.category() == QChar::Other_NotAssigned ||
            c.category() == QChar::Other_PrivateUse || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return QString();
    return QDir::cleanPath(arkisto);
}

QString sailytetytTekstina(const QStringList& sailytetyt)
{
    if (sailytetyt.isEmpty()) return QString();
    return QStringLiteral("\n\n") + KielelleRuu(QStringLiteral("Korvatut tiedostot säilytettiin:")) + QLatin1Char('\n') +
           sailytetyt.join(QLatin1Char('\n'));
}

bool onAsetustiedosto(const QString& nimi)
{
    return QFileInfo(nimi).suffix().compare(QLatin1String("oma"), Qt::CaseInsensitive) == 0;
}

bool onTilikausi(const QString& nimi)
{
    return QFileInfo(nimi).suffix().compare(QLatin1String("qop"), Qt::CaseInsensitive) == 0;
}

// The target at `polku` is still the file the plan recorded as the old one
// (its bytes; no file where there was none).
bool onVanha(const Korvattava& k, const QString& polku)
{
    if (k.vanha.onTiedosto()) return onSamaSisalto(k.vanha, polku);
    return KatsoNimi(polku).laji == NimenKohde::Puuttuu;
}

// The archive the plan names holds the file that stands at `polku`: its
// manifest names an entry of the target's name with the file's digest.
bool arkistossa(const QString& arkisto, const Korvattava& k, const QString& polku)
{
    constexpr qint64 kManifestiEnintaan = 1 << 20;
    if (naytettavaArkisto(arkisto).isEmpty() || !YrityksenTiedostonEste(arkisto).isEmpty()) return false;
    ZipPaketti z(arkisto, ZipPaketti::Tapa::Hakemisto);
    if (!z.Avattu()) return false;
    while (z.Seuraava()) {
        if (z.Nimi() != kArkistonTarkistus) {
            z.Ohita();
            continue;
        }
        QByteArray manifesti;
        if (z.Pura({kManifestiEnintaan, kManifestiEnintaan}, [&](const char* osa, qint64 n) {
                manifesti.append(osa, qsizetype(n));
                return true;
            }) != ZipPaketti::Purku::Valmis)
            return false;
        const QByteArray tiiviste = sisallonTiiviste(polku);
        for (const QByteArray& rivi : manifesti.split('\n')) {
            if (rivi.size() < 67 || rivi.mid(64, 2) != "  ") continue;
            if (rivi.left(64).toLower() == tiiviste &&
                QString::fromUtf8(rivi.mid(66)).trimmed().compare(k.kohde, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    return false;
}

// The kept copy of the replaced file `vanha` among the company's kept
// copies: the file itself (a hard link, where this workstation `tama` can
// tell), else a whole copy of its bytes.
QString etsiSailytetty(const QString& kansio, const Tunniste& vanha, quint64 tama)
{
    QStringList ehdokkaat;
    for (QDirIterator it(KorvatutKansio(kansio), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString e = it.next();
        if (QFileInfo(e).fileName().startsWith(QLatin1Char('~'))) continue;
        if (onSamaTiedosto(vanha, e, tama) && onSamaSisalto(vanha, e)) return e;
        ehdokkaat << e;
    }
    for (const QString& e : std::as_const(ehdokkaat))
        if (onSamaSisalto(vanha, e)) return e;
    return QString();
}

// The kept copy `sailytetty` of the old file goes back to `polku` by a
// rename, which needs no room: it and the restored file there change places
// in one step, so the name always holds a file, and the restored file stays
// kept under the kept copy's name. What came out is checked again: a file
// another copy wrote at the name in between is changed back and stays
// (false). Throws Virhe.
bool palautaSailytetty(const QString& sailytetty, const QString& polku, const Korvattava& k)
{
    if (VaihdaTiedostot(sailytetty, polku)) {
        if (!onSamaSisalto(k.uusi, sailytetty)) {
            if (!VaihdaTiedostot(sailytetty, polku))
                throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu palauttaa ennalleen."));
            return false;
        }
        return true;
    }
    // A file system without the exchange: one rename puts the old file
    // back over the restored one (the archive holds that).
    SiirraTiedostoksi(sailytetty, polku, Olemassaoleva::Korvataan);
    return true;
}

// The registers are closed while their files are replaced, and opened
// again when the guard goes.
struct Rekisterit {
    bool suljettu = false;
    void Sulje()
    {
        if (suljettu) return;
        suljettu = true;
        SuljeAsetustenRekisterit();
    }
    ~Rekisterit()
    {
        if (!suljettu) return;
        try {
            SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
        } catch (const Virhe&) {
        }
    }
};

// Finishes or undoes the restore whose plan `s` lies in the work folder
// `tyo`, which this process owns, or leaves it for a later open; the user is
// told which. `peruttava`: why it is undone without trying to finish it (an
// earlier open began to undo it, or the plan is not as the restore writes).
void viimeistele(const QString& kansio, const QString& tyo, const Suunnitelma& s, const QString& peruttava)
{
    const QString arkisto = naytettavaArkisto(s.arkisto);
    const QString alku = arkisto.isEmpty() ? KielelleRuu(QStringLiteral("Varmuuskopion palauttaminen jäi kesken."))
                                           : KielelleRuu(QStringLiteral("Varmuuskopion palauttaminen jäi kesken:")) +
                                                 QLatin1Char(' ') + arkisto;
    const auto kohde = [&](const Korvattava& k) { return kansio + QLatin1Char('/') + k.kohde; };
    const auto valmis = [&](const Korvattava& k) { return tyo + QLatin1Char('/') + k.valmis; };
    // This workstation, which counts on a file's number only where it
    // recorded it itself.
    const quint64 tama = NumeroidenTyoasema(kansio);
    // A new file still in the work folder was never placed: the rename that
    // places it takes it from there.
    const auto odottaa = [&](const Korvattava& k) { return KatsoNimi(valmis(k)).olemassa(); };
    // The restore placed the new file there: its bytes, or that very file
    // written since, where this workstation recorded its number and it no
    // longer waits in the work folder.
    const auto sijoitettu = [&](const Korvattava& k) {
        return onSamaSisalto(k.uusi, kohde(k)) || (!odottaa(k) && onSamaTiedosto(k.uusi, kohde(k), tama));
    };
    const QString myohemmin =
        KielelleRuu(QStringLiteral("Palautus viedään loppuun tai perutaan, kun yritys seuraavan kerran avataan."));

    // No session opens a period of the restore while it is finished or undone.
    std::vector<std::unique_ptr<Kayttolukko>> varaukset;
    for (const Korvattava& k : s.korvattavat) {
        if (!onTilikausi(k.kohde)) continue;
        try {
            varaukset.push_back(VaraaTilikausitiedosto(kohde(k)));
        } catch (const Virhe& v) {
            MsgBox(alku + QStringLiteral("\n\n") + v.viesti + QStringLiteral("\n\n") + myohemmin, vbOKOnly + vbExclamation,
                   kPalautuksenOtsikko);
            return;
        }
    }
    // What a killed replacement left among the kept copies takes its place first.
    SiivoaKorvatutKansio(kansio, KorvattujaSailytetaan());

    // Finished only when each target holds the new file already, or its new
    // file waits whole and the target is still the file the plan recorded:
    // a write another copy made since is not put aside.
    QString syy = peruttava;
    const auto muutettu = [&](const Korvattava& k) {
        return KielelleRuu(QStringLiteral("Tiedostoa ")) + kohde(k) +
               KielelleRuu(QStringLiteral(" on muutettu keskeytyneen palautuksen jälkeen."));
    };
    for (const Korvattava& k : s.korvattavat) {
        if (!syy.isEmpty()) break;
        if (sijoitettu(k)) continue;
        if (!onSamaSisalto(k.uusi, valmis(k)))
            syy = KielelleRuu(QStringLiteral("Palautettava tiedosto ")) + k.kohde +
                  KielelleRuu(QStringLiteral(" puuttuu tai on muuttunut."));
        else if (!onVanha(k, kohde(k)))
            syy = muutettu(k);
    }
    Rekisterit rekisterit;
    if (syy.isEmpty()) {
        KorvausJoukko korvaukset(KorvattujaSailytetaan());
        try {
            for (const Korvattava& k : s.korvattavat) {
                if (sijoitettu(k)) continue;
                if (onAsetustiedosto(k.kohde)) rekisterit.Sulje();
                if (!onVanha(k, kohde(k))) throw Virhe(virhe::TiedostoKaytossa, muutettu(k));
                // What the replacement kept is the file the plan recorded,
                // else another copy wrote it in between: put back below.
                const QString vanha = korvaukset.Korvaa(valmis(k), kohde(k));
                if (vanha.isEmpty() ? k.vanha.onTiedosto() : !onSamaSisalto(k.vanha, vanha))
                    throw Virhe(virhe::TiedostoKaytossa, muutettu(k));
            }
        } catch (const Virhe& v) {
            syy = v.viesti;
        }
        if (syy.isEmpty()) {
            // Done; a plan that stays would only be found done again.
            try {
                PoistaPolku(tyo);
            } catch (const Virhe&) {
            }
            // Each file is named as its bytes show it now: one the restore
            // placed and another copy wrote since is not the archive's.
            QStringList nimet, muutetut;
            for (const Korvattava& k : s.korvattavat) (onSamaSisalto(k.uusi, kohde(k)) ? nimet : muutetut) << kohde(k);
            QString teksti = alku + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Palautus vietiin loppuun."));
            if (!nimet.isEmpty())
                teksti += QLatin1Char('\n') + KielelleRuu(QStringLiteral("Nämä tiedostot ovat nyt varmuuskopion mukaiset:")) +
                          QLatin1Char('\n') + nimet.join(QLatin1Char('\n'));
            if (!muutetut.isEmpty())
                teksti += QStringLiteral("\n\n") +
                          KielelleRuu(QStringLiteral("Nämä palautetut tiedostot on muutettu palautuksen jälkeen, joten ne eivät ole "
                                                     "varmuuskopion mukaiset:")) +
                          QLatin1Char('\n') + muutetut.join(QLatin1Char('\n'));
            MsgBox(teksti + sailytetytTekstina(korvaukset.Sailytetyt()), vbOKOnly + vbInformation, kPalautuksenOtsikko);
            return;
        }
        // This open's own replacements go back first; what stays of them
        // the undo below takes as the restore's.
        korvaukset.Peru();
    }

    // Undone from here on, also by a later open when this one cannot finish:
    // the plan is marked so, and stays until the undo is done.
    if (!QFileInfo::exists(tyo + QLatin1Char('/') + kPerumisenNimi)) {
        try {
            SiirraTiedostoksi(tyo + QLatin1Char('/') + kSuunnitelmanNimi, tyo + QLatin1Char('/') + kPerumisenNimi);
            Synkronoi(tyo);
        } catch (const Virhe&) {
        }
    }
    // The last first: a kept copy goes back only over the very file the
    // restore placed, still as placed; a file that was not there before goes
    // only when the archive holds it.
    QStringList sailytetyt, jaivat, muuttuneet, vieraat;
    for (auto it = s.korvattavat.crbegin(); it != s.korvattavat.crend(); ++it) {
        const Korvattava& k = *it;
        const QString polku = kohde(k);
        if (!onSamaSisalto(k.uusi, polku)) {
            // Never placed (its new file still waits, or the old file,
            // written since or not, is there as this workstation can tell),
            // or put back already: as it was. Another file there, or the
            // placed one written since: another copy's work, which stays;
            // the replaced file's kept copy is named with it.
            if (onVanha(k, polku) || odottaa(k) ||
                (!onSamaTiedosto(k.uusi, polku, tama) && onSamaTiedosto(k.vanha, polku, tama)))
                continue;
            QString rivi = polku;
            if (const QString sailytetty = k.vanha.onTiedosto() ? etsiSailytetty(kansio, k.vanha, tama) : QString(); !sailytetty.isEmpty())
                rivi += KielelleRuu(QStringLiteral(" (korvattu tiedosto säilytettiin: ")) + sailytetty + QLatin1Char(')');
            muuttuneet << rivi;
            continue;
        }
        QString sailytetty;
        try {
            if (onAsetustiedosto(k.kohde)) rekisterit.Sulje();
            if (!k.vanha.onTiedosto()) {
                if (arkistossa(s.arkisto, k, polku))
                    PoistaPolku(polku);
                else
                    vieraat << polku;
                continue;
            }
            sailytetty = etsiSailytetty(kansio, k.vanha, tama);
            if (sailytetty.isEmpty()) {
                jaivat << polku + KielelleRuu(QStringLiteral(": korvattua tiedostoa ei löytynyt kansiosta ")) +
                              KorvatutKansio(kansio);
                continue;
            }
            if (palautaSailytetty(sailytetty, polku, k))
                sailytetyt << sailytetty;
            else
                muuttuneet << polku + KielelleRuu(QStringLiteral(" (korvattu tiedosto säilytettiin: ")) + sailytetty +
                                  QLatin1Char(')');
        } catch (const Virhe& v) {
            QString rivi = v.viesti;
            if (!sailytetty.isEmpty())
                rivi += QLatin1Char('\n') + KielelleRuu(QStringLiteral("Korvattu tiedosto on tallessa: ")) + sailytetty;
            jaivat << rivi;
        }
    }
    if (jaivat.isEmpty()) {
        try {
            PoistaPolku(tyo);
        } catch (const Virhe&) {
        }
    }
    QString teksti = alku + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Palautusta ei voitu viedä loppuun:")) +
                     QLatin1Char('\n') + syy + QStringLiteral("\n\n");
    if (jaivat.isEmpty() && muuttuneet.isEmpty() && vieraat.isEmpty())
        teksti += KielelleRuu(QStringLiteral("Jo palautetut tiedostot palautettiin ennalleen: yrityksen tiedostot ovat ennallaan."));
    else if (jaivat.isEmpty())
        teksti += KielelleRuu(QStringLiteral("Jo palautetut tiedostot palautettiin ennalleen."));
    else
        teksti += KielelleRuu(QStringLiteral("Näitä palautettuja tiedostoja ei voitu palauttaa ennalleen:")) + QLatin1Char('\n') +
                  jaivat.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                  KielelleRuu(QStringLiteral("Palautuksen perumista jatketaan, kun yritys seuraavan kerran avataan."));
    if (!muuttuneet.isEmpty())
        teksti += QStringLiteral("\n\n") +
                  KielelleRuu(QStringLiteral("Näitä tiedostoja on muutettu keskeytyneen palautuksen jälkeen, ja ne jätettiin ennalleen:")) +
                  QLatin1Char('\n') + muuttuneet.join(QLatin1Char('\n'));
    if (!vieraat.isEmpty())
        teksti += QStringLiteral("\n\n") +
                  KielelleRuu(QStringLiteral("Näitä tiedostoja ei poistettu, koska varmuuskopiossa ei ole niitä:")) + QLatin1Char('\n') +
                  vieraat.join(QLatin1Char('\n'));
    MsgBox(teksti + sailytetytTekstina(sailytetyt), vbOKOnly + vbExclamation, kPalautuksenOtsikko);
}

}  // namespace

PalautusSuunnitelma::PalautusSuunnitelma(const QString& yrityskansio, const QString& arkisto,
                                         const QList<Tiedosto>& tiedostot, const std::function<void(qint64 tehty)>& edistys)
{
    const QString kansio = QDir::cleanPath(QFileInfo(IlmanLoppuviivoja(yrityskansio)).absoluteFilePath());
    kansio_ = std::make_unique<OmaTyokansio>(kansio, kPalautuksenEtuliite);
    const quint64 tama = NumeroidenTyoasema(kansio);
    Suunnitelma s;
    s.arkisto = arkisto;
    for (const Tiedosto& t : tiedostot) {
        const QFileInfo kohde(t.kohde);
        if (QDir::cleanPath(kohde.absolutePath()) != kansio || !onPelkkaNimi(kohde.fileName()))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedosto ") + t.kohde + QStringLiteral(" ei ole yrityksen kansiossa ") + kansio);
        if (const QString este = PalautuksenKohteenEste(t.kohde); !este.isEmpty()) throw Virhe(virhe::LupaEvatty, este);
        Korvattava k;
        k.kohde = kohde.fileName();
        k.valmis = QString::number(valmiit_.size() + 1);
        const QString polku = kansio_->filePath(k.valmis);
        SiirraTiedostoksi(t.valmis, polku);
        Synkronoi(polku);
        if (!t.tiiviste.isEmpty()) {
            k.uusi = tunnista(polku, t.tiiviste);
            k.vanha = tunnista(t.kohde);
        } else {
            // The old file is read beside the new one: a period's two
            // digests take the time of one.
            Saie vanha([&] { k.vanha = tunnista(t.kohde); });
            k.uusi = tunnista(polku);
            vanha.Liity();
        }
        k.uusi.tyoasema = k.vanha.tyoasema = tama;
        if (!k.uusi.onTiedosto())
            throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
        s.korvattavat << k;
        valmiit_ << polku;
        tiivisteet_ << QByteArray::fromHex(k.uusi.tiiviste);
        if (edistys) edistys(valmiit_.size());
    }
    Synkronoi(kansio_->path());
    // Written whole under another name and renamed: a plan is there whole or not at all.
    KirjoitaTavut(kansio_->filePath(kSuunnitelmanNimi), suunnitelmaTekstina(s));
    Synkronoi(kansio_->path());
}

PalautusSuunnitelma::~PalautusSuunnitelma() = default;

QString PalautuksenKohteenEste(const QString& kohde)
{
    const QString nimi = QFileInfo(kohde).fileName();
    const QString paate = QFileInfo(nimi).suffix().toLower();
    const bool laji = paate == QLatin1String("qop") || paate == QLatin1String("wtr") ||
                      (paate == QLatin1String("oma") && nimi.compare(QLatin1String("aikleima.oma"), Qt::CaseInsensitive) != 0 &&
                       !OnYrityksenSuojattuTiedosto(nimi) && !OnJuurenKirjautumistiedosto(nimi));
    if (!onPelkkaNimi(nimi) || !laji)
        return QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei palauteta varmuuskopiosta.");
    return YrityksenTiedostonEste(kohde);
}

namespace {

// The killed restores waiting in the folder: their work folders that hold a
// plan (to be finished, or to be undone) and that no running copy owns.
struct Odottava {
    QString tyo;
    QString suunnitelma;
    bool peruttava = false;
};

Odottava odottava(const QFileInfo& f)
{
    const QString tyo = f.absoluteFilePath();
    for (const QString& nimi : {kSuunnitelmanNimi, kPerumisenNimi}) {
        const QFileInfo p(tyo + QLatin1Char('/') + nimi);
        if (p.exists() || p.isSymLink()) return Odottava{tyo, p.absoluteFilePath(), nimi == kPerumisenNimi};
    }
    return Odottava{tyo, QString(), false};
}

QFileInfoList palautustenKansiot(const QString& kansio)
{
    return QDir(kansio).entryInfoList({kPalautuksenEtuliite + QLatin1Char('*')},
                                      QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

bool ViimeisteleKeskenJaanytPalautus(const QString& yrityskansio)
{
    const QString kansio = QDir::cleanPath(QFileInfo(IlmanLoppuviivoja(yrityskansio)).absoluteFilePath());
    bool kerrottu = false;
    for (const QFileInfo& f : palautustenKansiot(kansio)) {
        const QString tyo = f.absoluteFilePath();
        // A restore this program or another running copy is making now.
        if (OmistaakoTamaKopio(tyo) || !OmistaValiaikainen(tyo)) continue;
        ValiaikaisenOmistus omistus(tyo);
        const Odottava o = odottava(f);
        std::optional<Suunnitelma> s;
        const QFileInfo p(o.suunnitelma);
        if (!o.suunnitelma.isEmpty() && p.isFile() && !p.isSymLink() && p.size() <= kSuunnitelmaEnintaan) {
            QFile t(o.suunnitelma);
            if (t.open(QIODevice::ReadOnly)) s = suunnitelmaTekstista(t.readAll());
        }
        try {
            if (o.suunnitelma.isEmpty()) {
                // Killed before its plan was whole: nothing was replaced.
                PoistaPolku(tyo);
                continue;
            }
            if (!s) {
                // Not a plan the restore writes: nothing is done by it.
                PoistaPolku(tyo);
                MsgBox(KielelleRuu(QStringLiteral("Yrityksen kansiossa oli keskeytyneen palautuksen suunnitelma, joka ei kelpaa. "
                                                  "Sen mukaan ei tehty mitään, ja se poistettiin.")),
                       vbOKOnly + vbExclamation, kPalautuksenOtsikko);
                kerrottu = true;
                continue;
            }
            QString peruttava;
            if (!karsiKelvottomat(kansio, *s))
                peruttava = KielelleRuu(QStringLiteral("Sen suunnitelma nimeää tiedoston, jota palautus ei kirjoita."));
            else if (o.peruttava)
                peruttava = KielelleRuu(QStringLiteral("Sen perumista jatkettiin, koska perumista ei edellisellä kerralla saatu loppuun."));
            viimeistele(kansio, tyo, *s, peruttava);
            kerrottu = true;
        } catch (const Virhe& v) {
            MsgBox(v.viesti, vbOKOnly + vbExclamation, kPalautuksenOtsikko);
            kerrottu = true;
        }
    }
    return kerrottu;
}

bool OdottaakoPalautus(const QString& yrityskansio)
{
    const QString kansio = QDir::cleanPath(QFileInfo(IlmanLoppuviivoja(yrityskansio)).absoluteFilePath());
    for (const QFileInfo& f : palautustenKansiot(kansio)) {
        if (odottava(f).suunnitelma.isEmpty()) continue;
        const QString tyo = f.absoluteFilePath();
        // A restore running now holds its period itself.
        if (OmistaakoTamaKopio(tyo) || !OmistaValiaikainen(tyo)) continue;
        VapautaValiaikainen(tyo);
        return true;
    }
    return false;
}

void SuljeAsetustenRekisterit()
{
    for (const char* o : {"gKustpRs", "gKustpDb", "gIskusanaRs", "gIskusanaDb"}) {
        try {
            SuoritaToiminto(QStringLiteral("Sulje_") + QString::fromLatin1(o));
        } catch (const Virhe& v) {
            if (v.numero != virhe::ObjektiPuuttuu && v.numero != virhe::ObjektiEiKelpaa) throw;
        }
    }
}
