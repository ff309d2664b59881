#include "company/palautussuunnitelma.h"

#include "common/kaannos.h"
#include "common/varmuuskopio.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <optional>
#include <sys/stat.h>

namespace {

const QString kPalautuksenEtuliite = QStringLiteral("~palautus-");
const QString kSuunnitelmanNimi = QStringLiteral("suunnitelma");
const QByteArray kSuunnitelmanOtsake = "tamlor-palautus 1";
const QByteArray kSuunnitelmanLoppu = "loppu";
const QString kPalautuksenOtsikko = QStringLiteral("VARMUUSKOPION PALAUTTAMINEN");
constexpr qint64 kSuunnitelmaEnintaan = 1 << 20;

// A file as itself (device and inode) and as its bytes (size and SHA-256).
struct Tunniste {
    quint64 laite = 0;
    quint64 solmu = 0;
    qint64 koko = -1;  // -1: no file
    QByteArray tiiviste;
    bool onTiedosto() const { return koko >= 0; }
};

bool tiedostonTila(const QString& polku, struct stat& st)
{
    return ::lstat(QFile::encodeName(polku).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArray sisallonTiiviste(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
}

// The identity of the regular file at `polku` (a link is no file here).
Tunniste tunnista(const QString& polku)
{
    Tunniste t;
    struct stat st {};
    if (!tiedostonTila(polku, st)) return t;
    t.laite = quint64(st.st_dev);
    t.solmu = quint64(st.st_ino);
    t.koko = qint64(st.st_size);
    t.tiiviste = sisallonTiiviste(polku);
    return t;
}

// The very file `t` was taken of stands at `polku`.
bool onSamaTiedosto(const Tunniste& t, const QString& polku)
{
    struct stat st {};
    return t.onTiedosto() && tiedostonTila(polku, st) && quint64(st.st_dev) == t.laite && quint64(st.st_ino) == t.solmu;
}

// The file at `polku` holds the bytes `t` was taken of.
bool onSamaSisalto(const Tunniste& t, const QString& polku)
{
    struct stat st {};
    return t.onTiedosto() && tiedostonTila(polku, st) && qint64(st.st_size) == t.koko && sisallonTiiviste(polku) == t.tiiviste;
}

QByteArray tunnisteTekstina(const Tunniste& t)
{
    if (!t.onTiedosto()) return "-";
    return QByteArray::number(t.laite) + ':' + QByteArray::number(t.solmu) + ':' + QByteArray::number(t.koko) + ':' + t.tiiviste;
}

std::optional<Tunniste> tunnisteTekstista(const QByteArray& teksti)
{
    Tunniste t;
    if (teksti == "-") return t;
    const QList<QByteArray> osat = teksti.split(':');
    bool a = false, b = false, c = false;
    if (osat.size() != 4) return std::nullopt;
    t.laite = osat[0].toULongLong(&a);
    t.solmu = osat[1].toULongLong(&b);
    t.koko = osat[2].toLongLong(&c);
    t.tiiviste = osat[3];
    if (!a || !b || !c || t.koko < 0 || t.tiiviste.size() != 64) return std::nullopt;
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

// The kept copy of the replaced file `vanha` among the company's kept
// copies: the file itself (a hard link), else a whole copy of its bytes.
QString etsiSailytetty(const QString& kansio, const Tunniste& vanha)
{
    QStringList ehdokkaat;
    for (QDirIterator it(KorvatutKansio(kansio), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString e = it.next();
        if (QFileInfo(e).fileName().startsWith(QLatin1Char('~'))) continue;
        if (onSamaTiedosto(vanha, e)) return e;
        ehdokkaat << e;
    }
    for (const QString& e : std::as_const(ehdokkaat))
        if (onSamaSisalto(vanha, e)) return e;
    return QString();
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
// told which.
void viimeistele(const QString& kansio, const QString& tyo, const Suunnitelma& s)
{
    const QString alku = KielelleRuu(QStringLiteral("Varmuuskopion palauttaminen jäi kesken:")) + QLatin1Char(' ') + s.arkisto;
    const auto kohde = [&](const Korvattava& k) { return kansio + QLatin1Char('/') + k.kohde; };
    const auto valmis = [&](const Korvattava& k) { return tyo + QLatin1Char('/') + k.valmis; };

    // No session opens a period of the restore while it is finished or undone.
    std::vector<std::unique_ptr<Kayttolukko>> varaukset;
    for (const Korvattava& k : s.korvattavat) {
        if (!onTilikausi(k.kohde)) continue;
        try {
            varaukset.push_back(VaraaTilikausitiedosto(kohde(k)));
        } catch (const Virhe& v) {
            MsgBox(alku + QStringLiteral("\n\n") + v.viesti + QStringLiteral("\n\n") +
                       KielelleRuu(QStringLiteral("Palautus viedään loppuun tai perutaan, kun yritys seuraavan kerran avataan.")),
                   vbOKOnly + vbExclamation, kPalautuksenOtsikko);
            return;
        }
    }
    // What a killed replacement left among the kept copies takes its place first.
    SiivoaKorvatutKansio(kansio, KorvattujaSailytetaan());

    // Each target holds the new file already, or its new file waits whole.
    QString syy;
    for (const Korvattava& k : s.korvattavat)
        if (!onSamaTiedosto(k.uusi, kohde(k)) && !(onSamaTiedosto(k.uusi, valmis(k)) && onSamaSisalto(k.uusi, valmis(k)))) {
            syy = KielelleRuu(QStringLiteral("Palautettava tiedosto ")) + k.kohde +
                  KielelleRuu(QStringLiteral(" puuttuu tai on muuttunut."));
            break;
        }
    Rekisterit rekisterit;
    QStringList sailytetyt;
    if (syy.isEmpty()) {
        try {
            for (const Korvattava& k : s.korvattavat) {
                if (onSamaTiedosto(k.uusi, kohde(k))) continue;
                if (onAsetustiedosto(k.kohde)) rekisterit.Sulje();
                if (const QString vanha = KorvaaSailyttaen(valmis(k), kohde(k), KorvattujaSailytetaan()); !vanha.isEmpty())
                    sailytetyt << vanha;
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
            QStringList nimet;
            for (const Korvattava& k : s.korvattavat) nimet << kohde(k);
            MsgBox(alku + QLatin1Char('\n') +
                       KielelleRuu(QStringLiteral("Palautus vietiin loppuun: nämä tiedostot ovat nyt varmuuskopion mukaiset:")) +
                       QLatin1Char('\n') + nimet.join(QLatin1Char('\n')) + sailytetytTekstina(sailytetyt),
                   vbOKOnly + vbInformation, kPalautuksenOtsikko);
            return;
        }
    }

    // Undone, the last first: a kept copy goes back only over the very file
    // the restore placed, by the replace path, so the restored file is kept
    // as well; a file that was not there before goes (the archive holds it).
    QStringList jaivat, muuttuneet;
    for (auto it = s.korvattavat.crbegin(); it != s.korvattavat.crend(); ++it) {
        const Korvattava& k = *it;
        if (!onSamaTiedosto(k.uusi, kohde(k)) || !onSamaSisalto(k.uusi, kohde(k))) {
            // Never placed, or put back already: as it was. Another file
            // there, or the placed one written since: another copy's work,
            // which stays; the replaced file's kept copy is named with it.
            const QString polku = kohde(k);
            const bool ennallaan = k.vanha.onTiedosto() ? onSamaSisalto(k.vanha, polku) : !QFileInfo::exists(polku);
            if (ennallaan || (!onSamaTiedosto(k.uusi, polku) && onSamaTiedosto(k.vanha, polku))) continue;
            QString rivi = polku;
            if (const QString sailytetty = k.vanha.onTiedosto() ? etsiSailytetty(kansio, k.vanha) : QString(); !sailytetty.isEmpty())
                rivi += KielelleRuu(QStringLiteral(" (korvattu tiedosto säilytettiin: ")) + sailytetty + QLatin1Char(')');
            muuttuneet << rivi;
            continue;
        }
        try {
            if (onAsetustiedosto(k.kohde)) rekisterit.Sulje();
            if (!k.vanha.onTiedosto()) {
                PoistaPolku(kohde(k));
                continue;
            }
            const QString sailytetty = etsiSailytetty(kansio, k.vanha);
            if (sailytetty.isEmpty()) {
                jaivat << kohde(k) + KielelleRuu(QStringLiteral(": korvattua tiedostoa ei löytynyt kansiosta ")) +
                              KorvatutKansio(kansio);
                continue;
            }
            OmaValiaikainen kopio = KopioiValiaikaiseksi(sailytetty, kohde(k));
            QFile::setPermissions(kopio.Polku(), QFile::permissions(sailytetty) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
            if (const QString vanha = KorvaaSailyttaen(std::move(kopio), kohde(k), KorvattujaSailytetaan()); !vanha.isEmpty())
                sailytetyt << vanha;
        } catch (const Virhe& v) {
            jaivat << v.viesti;
        }
    }
    try {
        PoistaPolku(tyo);
    } catch (const Virhe&) {
    }
    QString teksti = alku + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Palautusta ei voitu viedä loppuun:")) +
                     QLatin1Char('\n') + syy + QStringLiteral("\n\n");
    if (jaivat.isEmpty() && muuttuneet.isEmpty())
        teksti += KielelleRuu(QStringLiteral("Jo palautetut tiedostot palautettiin ennalleen: yrityksen tiedostot ovat ennallaan."));
    else if (jaivat.isEmpty())
        teksti += KielelleRuu(QStringLiteral("Jo palautetut tiedostot palautettiin ennalleen."));
    else
        teksti += KielelleRuu(QStringLiteral("Näitä palautettuja tiedostoja ei voitu palauttaa ennalleen:")) + QLatin1Char('\n') +
                  jaivat.join(QLatin1Char('\n'));
    if (!muuttuneet.isEmpty())
        teksti += QStringLiteral("\n\n") +
                  KielelleRuu(QStringLiteral("Näitä tiedostoja on muutettu keskeytyneen palautuksen jälkeen, ja ne jätettiin ennalleen:")) +
                  QLatin1Char('\n') + muuttuneet.join(QLatin1Char('\n'));
    MsgBox(teksti + sailytetytTekstina(sailytetyt), vbOKOnly + vbExclamation, kPalautuksenOtsikko);
}

}  // namespace

PalautusSuunnitelma::PalautusSuunnitelma(const QString& yrityskansio, const QString& arkisto,
                                         const QList<Tiedosto>& tiedostot)
{
    const QString kansio = QDir::cleanPath(QFileInfo(IlmanLoppuviivoja(yrityskansio)).absoluteFilePath());
    kansio_ = std::make_unique<OmaTyokansio>(kansio, kPalautuksenEtuliite);
    Suunnitelma s;
    s.arkisto = arkisto;
    for (const Tiedosto& t : tiedostot) {
        const QFileInfo kohde(t.kohde);
        if (QDir::cleanPath(kohde.absolutePath()) != kansio || !onPelkkaNimi(kohde.fileName()))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedosto ") + t.kohde + QStringLiteral(" ei ole yrityksen kansiossa ") + kansio);
        Korvattava k;
        k.kohde = kohde.fileName();
        k.valmis = QString::number(valmiit_.size() + 1);
        const QString polku = kansio_->filePath(k.valmis);
        SiirraTiedostoksi(t.valmis, polku);
        Synkronoi(polku);
        k.uusi = tunnista(polku);
        k.vanha = tunnista(t.kohde);
        if (!k.uusi.onTiedosto())
            throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
        s.korvattavat << k;
        valmiit_ << polku;
    }
    Synkronoi(kansio_->path());
    // Written whole under another name and renamed: a plan is there whole or not at all.
    KirjoitaTavut(kansio_->filePath(kSuunnitelmanNimi), suunnitelmaTekstina(s));
    Synkronoi(kansio_->path());
}

PalautusSuunnitelma::~PalautusSuunnitelma() = default;

bool ViimeisteleKeskenJaanytPalautus(const QString& yrityskansio)
{
    const QString kansio = QDir::cleanPath(QFileInfo(IlmanLoppuviivoja(yrityskansio)).absoluteFilePath());
    bool kerrottu = false;
    const QFileInfoList tyot = QDir(kansio).entryInfoList({kPalautuksenEtuliite + QLatin1Char('*')},
                                                          QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                                          QDir::Name);
    for (const QFileInfo& f : tyot) {
        const QString tyo = f.absoluteFilePath();
        // A restore this program or another running copy is making now.
        if (OmistaakoTamaKopio(tyo) || !OmistaValiaikainen(tyo)) continue;
        ValiaikaisenOmistus omistus(tyo);
        std::optional<Suunnitelma> s;
        const QString polku = tyo + QLatin1Char('/') + kSuunnitelmanNimi;
        if (QFileInfo(polku).isFile() && !QFileInfo(polku).isSymLink() && QFileInfo(polku).size() <= kSuunnitelmaEnintaan) {
            QFile t(polku);
            if (t.open(QIODevice::ReadOnly)) s = suunnitelmaTekstista(t.readAll());
        }
        try {
            if (!s) {
                // Killed before its plan was whole: nothing was replaced.
                PoistaPolku(tyo);
                continue;
            }
            viimeistele(kansio, tyo, *s);
            kerrottu = true;
        } catch (const Virhe& v) {
            MsgBox(v.viesti, vbOKOnly + vbExclamation, kPalautuksenOtsikko);
            kerrottu = true;
        }
    }
    return kerrottu;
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
