/*
 * Works out where one user's own files lie and which saved options apply. The path functions ask
 * fe_LokaaliLevyasema for a drive, which reads the options file anew through LueKayttajaasetukset
 * and adds "tamlorts/" to the result. Options are not kept between calls, so a saved change counts
 * from the next read. The cloud marker and the once-per-run flags are kept in one shared state;
 * the marker overrides the stored drive and browser choices.
 */
#include "common/kayttajakohtainen.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/yksityinen.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Tila {
    bool merkkiLuettu = false;
    QString merkki;            // the cloud marker, read once per run
    bool ensiLukuTehty = false;
    bool hiirenRullaTutkittu = false;
};
Tila& tila()
{
    static Tila t;
    return t;
}

const QString Yht2 = QStringLiteral("DedeZivYht2");

// "folder/name", also when the folder is the root "/".
QString Liita(const QString& kansio, const QString& nimi)
{
    // The folder "/" gives "/tamlorts/", while "/home/x" gives "/home/x/tamlorts/"; a plain join
    // would double the slash in the first case.
    return kansio.endsWith(QLatin1Char('/')) ? kansio + nimi : kansio + QLatin1Char('/') + nimi;
}

// The per-user folder "tamlorts" holds the user's own settings and
// work-time names: made readable by its owner alone, as the data root is.
// The folders above it are made as usual; an existing folder is kept as it is.
bool LuoOmaKansio(const QString& kansio)
{
    // Callers pass the folder both with and without a closing "/", so it is stripped here first.
    return LuoKansio(IlmanLoppuviivoja(kansio, true), true);
}

// The home folder's marker goes first; the data root is asked only when that one is missing or
// blank. The flag is set before reading, so an empty result is kept too and the files are not
// tried again during the run.
QString Pilvimerkki()
{
    Tila& t = tila();
    if (!t.merkkiLuettu) {
        t.merkkiLuettu = true;
        t.merkki = fe_LueEkaRivi(KotiKansio() + QStringLiteral("/tamlorts/pilvi.oma")).trimmed();
        if (t.merkki.isEmpty())
            t.merkki = fe_LueEkaRivi(fe_apppath() + QStringLiteral("/tamlorts/pilvi.oma")).trimmed();
    }
    return t.merkki;
}

bool Pilvessa()
{
    return Pilvimerkki().compare(QStringLiteral("mc"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString KayttajaasetustenTiedosto()
{
    return fe_apppath() + QStringLiteral("/tamlorts.oma");
}

void TallennaKayttajaasetukset(const QStringList& lomakerivit)
{
    KirjoitaLomaketila(KayttajaasetustenTiedosto(), lomakerivit);
}

// Fills the options from the stored lines, then lets the cloud override them, then runs the
// first-read work with the final values. Only the returned struct carries the override; the
// options file stays as stored.
Kayttajaasetukset LueKayttajaasetukset()
{
    Kayttajaasetukset a;
    const QList<LomakeRivi> rivit = LueLomaketila(KayttajaasetustenTiedosto());
    // The loop has no break, so the last of several lines with one key wins. A line that is
    // present with an empty value gives the empty text; the default serves only a missing key.
    auto arvo = [&](const QString& avain, const QString& oletus) {
        QString tulos = oletus;
        for (const LomakeRivi& r : rivit)
            if (r.avain == avain)
                tulos = r.arvo;
        return tulos;
    };
    // The default is turned into text first, so stored and default values go through the same
    // interpretation.
    auto nappi = [&](const QString& avain, bool oletus) {
        return ValintanappiTosi(arvo(avain, TrueFalse(oletus)));
    };
    auto ruutu = [&](const QString& avain, bool oletus) {
        return ValintaruutuTosi(arvo(avain, oletus ? QStringLiteral("1") : QStringLiteral("0")));
    };
    // If both buttons are stored as chosen, optMuu wins; if neither is, the struct's initial Koti
    // stays.
    if (nappi(QStringLiteral("optMuu"), false))
        a.levy = Kayttajaasetukset::Levyasema::Muu;
    else if (nappi(QStringLiteral("optHakemistopolku"), false))
        a.levy = Kayttajaasetukset::Levyasema::Hakemistopolku;
    a.levyasema = arvo(QStringLiteral("lstLevyasema"), QStringLiteral("/"));
    a.hakemistopolku = arvo(QStringLiteral("cboHakemistopolku"), kOletusHakemistopolku);
    if (nappi(QStringLiteral("optTamlorMuistio2"), false))
        a.muistio = Kayttajaasetukset::Muistio::TamlorMuistio;
    else if (nappi(QStringLiteral("optMuistionSijaanOhjelma"), false))
        a.muistio = Kayttajaasetukset::Muistio::SijaanOhjelma;
    else if (nappi(QStringLiteral("optTamlorVidivazevud"), false))
        a.muistio = Kayttajaasetukset::Muistio::OmaIkkuna;
    a.sijaanOhjelma = arvo(QStringLiteral("txtMuistionSijaanOhjelma"), kOletusSijaanOhjelma);
    a.kaytaChromea = ruutu(QStringLiteral("chkKaytaChromea"), false);
    a.tutkiHiirenRulla = ruutu(QStringLiteral("chkTutkiHiirenRulla"), true);
    a.lukitseRivikorkeus = ruutu(QStringLiteral("chkLukitseRuudukkojenRivikorkeus"), false);
    // In the cloud the user's own drive is the home folder and Chrome opens
    // the web addresses.
    if (Pilvessa()) {
        a.levy = Kayttajaasetukset::Levyasema::Koti;
        a.kaytaChromea = true;
    }
    // Must come after the cloud override. It takes the options as an argument and reads none
    // itself, so the two functions do not call each other in a circle.
    KayttajaasetuksetEnsiLuku(a);
    return a;
}

void KayttajaasetuksetEnsiLuku(const Kayttajaasetukset& asetukset)
{
    Tila& t = tila();
    if (t.ensiLukuTehty)
        return;
    // Set before the work below, so a write that throws is not repeated at each later read of the
    // options.
    t.ensiLukuTehty = true;
    if (Pilvessa())
        se_KirjoitaTiedosto(fe_apppath() + QStringLiteral("/varmuus.oma"), QStringLiteral("ei"));
    if (asetukset.tutkiHiirenRulla)
        se_HiirenRullaApu();
}

void UnohdaKayttajaasetukset()
{
    // Replaces the whole state, so the mouse-wheel mark is cleared as well and the next read
    // fetches the marker from disk.
    tila() = Tila{};
}

QString fe_LokaaliLevyasema(bool nayta)
{
    QString levy;
    // The result lives outside the guarded block: a failure before a drive is chosen leaves it
    // empty, and the check after the block then picks the home folder.
    Suojaa(3662, Yht2, QStringLiteral("fe_LokaaliLevyasema"), [&] {
        const Kayttajaasetukset a = LueKayttajaasetukset();
        switch (a.levy) {
        case Kayttajaasetukset::Levyasema::Muu:
            levy = a.levyasema;
            break;
        case Kayttajaasetukset::Levyasema::Hakemistopolku:
            levy = fe_MuodostaHakemistopolkuEnv(a.hakemistopolku);
            break;
        case Kayttajaasetukset::Levyasema::Koti:
            levy = KotiKansio();
            if (nayta)
                MsgBox(KielelleRuu(QStringLiteral("Kotihakemisto = ")) + levy);
            break;
        }
        levy = IlmanLoppuviivoja(levy.trimmed(), true);
    });
    // Nothing usable (a failure, a Windows leftover): the home folder.
    if (levy.isEmpty() || !QDir::isAbsolutePath(levy))
        levy = KotiKansio();
    return levy;
}

void se_KysyLokaaliLevyasema()
{
    // Called for its message alone; nothing is shown when the choice is a volume or a folder path.
    fe_LokaaliLevyasema(true);
}

QString fe_AikaleimaTyontekijakansio()
{
    const QString kansio = Liita(fe_LokaaliLevyasema(), QStringLiteral("tamlorts/"));
    Suojaa(8108, Yht2, QStringLiteral("fe_AikaleimaTyontekijakansio"), [&] {
        if (fe_OnkoHakemisto(kansio))
            return;
        // Made with its whole path; the current folder stays as it is.
        if (!LuoOmaKansio(kansio))
            throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voitu luoda"));
    });
    // The path is worked out before the guarded block and returned even when the folder could not
    // be made, so a caller may still meet a failure when writing there.
    return kansio;
}

QString fe_AikaleimaTyontekijanNimitiedosto()
{
    // Only names the file; unlike fe_AikaleimaTyontekijakansio it does not create the folder.
    return Liita(fe_LokaaliLevyasema(), QStringLiteral("tamlorts/ttnimi.oma"));
}

QString fe_AikaleimaTyontekijanKysymistiedosto()
{
    return Liita(fe_LokaaliLevyasema(), QStringLiteral("tamlorts/ttkysymi.oma"));
}

QString fe_pilvi(int tapa)
{
    QString tulos;
    Suojaa(2024032040, QStringLiteral("DedeZivTolu"), QStringLiteral("fe_pilvi"), [&] {
        // Read before the mode is examined, which also marks the marker as read; mode 5 can then
        // replace the kept text alone.
        const QString merkki = Pilvimerkki();
        if (tapa == 4) {
            // A remote desktop session stands where the cloud's own drive would.
            if (!Ymparistomuuttuja(QStringLiteral("XRDP_SESSION")).isEmpty() ||
                !Ymparistomuuttuja(QStringLiteral("X2GO_SESSION")).isEmpty())
                tulos = QStringLiteral("ehkämc");
        } else if (tapa == 5) {
            const QString kansio = KotiKansio() + QStringLiteral("/tamlorts");
            LuoOmaKansio(kansio);
            const QString tiedosto = kansio + QStringLiteral("/pilvi.oma");
            se_KirjoitaTiedosto(tiedosto, QStringLiteral("mc"));
            // Reading the file back decides the outcome, not the result of making the folder. On a
            // mismatch the kept marker stays as it was. On success later option reads follow the
            // cloud at once, but first-read work already done is not run again.
            if (fe_LueEkaRivi(tiedosto).trimmed() == QStringLiteral("mc")) {
                tila().merkki = QStringLiteral("mc");
                tulos = QStringLiteral("mc");
            } else {
                tulos = QStringLiteral("ei onnistunut");
            }
        } else {
            tulos = merkki;
        }
    });
    return tulos;
}

bool fe_OnkoDebugTila()
{
    // The file's existence is the whole signal; its content is not looked at.
    return QFileInfo::exists(Liita(fe_LokaaliLevyasema(), QStringLiteral("tamlorts/debug.oma")));
}

// Only -1 creates the marker file; any other value removes it. Failures are swallowed, so the mode
// in memory may differ from what is stored.
void se_TallennaDebugTila(int lippu)
{
    try {
        if (lippu == -1)
            se_KirjoitaTiedosto(fe_AikaleimaTyontekijakansio() + QStringLiteral("debug.oma"), QStringLiteral("True"));
        else
            fe_PoistaTiedosto(Liita(fe_LokaaliLevyasema(), QStringLiteral("tamlorts/debug.oma")), 1);
    } catch (...) {
    }
}

void se_VaihdaDebugTila()
{
    // -1 means on; any other value counts as off and turns to -1.
    gDebugTila = gDebugTila == -1 ? 0 : -1;
    se_TallennaDebugTila(gDebugTila);
    MsgBox(QStringLiteral("Debug mode = ") + (gDebugTila == -1 ? QStringLiteral("True") : QStringLiteral("False")));
}

void se_HiirenRullaApu()
{
    tila().hiirenRullaTutkittu = true;
}

bool HiirenRullaTutkittu()
{
    return tila().hiirenRullaTutkittu;
}

void se_LukitseRivikorkeus(DataGrid* grid, double korkeus)
{
    // Stays false when the options cannot be read, so the grid then keeps its present row height.
    bool lukitse = false;
    try {
        lukitse = LueKayttajaasetukset().lukitseRivikorkeus;
    } catch (...) {
    }
    if (lukitse)
        se_AsetaRivikorkeus(grid, korkeus);
}
