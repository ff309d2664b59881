#include "common/asetukset.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"

#include <QFileInfo>
#include <optional>

namespace {

QString Kaava(const QString& avain)
{
    return avain + QStringLiteral(" = ");
}

// The value after the first line that begins with the pattern (any case);
// the line itself is not trimmed, so a line that starts with a blank never matches.
QString Arvo(const QString& polku, const QString& avain)
{
    const QString kaava = Kaava(avain.trimmed());
    for (const QString& rivi : LueRivit(polku))
        if (rivi.size() >= kaava.size() && rivi.left(kaava.size()).compare(kaava, Qt::CaseInsensitive) == 0)
            return rivi.mid(kaava.size()).trimmed();
    return QString();
}

// A settings file is written under its name's lock, taken here for the
// whole read and write (the writer's own rename takes it again and only
// counts), so two workstations saving one file save one after the other and
// the later keeps what the earlier saved: another holder is waited for with
// the wait cursor, then the later write wins. When the holder does not let
// go in time the user is told which file was not saved, nothing is written
// and the result is false.
template <class F>
bool kirjoitaLukittuna(const QString& polku, F&& kirjoita)
{
    std::optional<Tiimalasi> lasi;
    std::optional<Nimilukko> lukko;
    try {
        lukko.emplace(KirjoituksenKohde(polku), [&] { lasi.emplace(); });
    } catch (const Virhe& v) {
        if (v.numero != virhe::TiedostoKaytossa || dynamic_cast<const Kielto*>(&v)) throw;
        lasi.reset();
        MsgBox(QStringLiteral("Asetuksia ei tallennettu tiedostoon ") + polku +
                   QStringLiteral(": toinen työasema tallentaa sitä parhaillaan. Tee muutos hetken kuluttua uudelleen."),
               vbExclamation);
        return false;
    }
    kirjoita();
    return true;
}

// A value or key holding a line break would write lines of its own.
QString YhdellaRivilla(QString teksti)
{
    return teksti.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

QString fe_LueAsetus(const QString& polku, const QString&, const QString& avain)
{
    try {
        return Arvo(polku, avain);
    } catch (...) {
        return QString();
    }
}

QString fe_LueIni(const QString& polku, const QString&, const QString& avain)
{
    if (!fe_OnkoTiedosto(polku))
        return QString();
    QString arvo;
    Suojaa(2008, QStringLiteral("euro"), QStringLiteral("fe_LueIni"), [&] { arvo = Arvo(polku, avain); });
    return arvo;
}

void se_IniKirjoita(const QString& polku, const QString& lohko, const QString& avain, const QString& arvo,
                    const QString&)
{
    const QString kaava = Kaava(YhdellaRivilla(avain));
    const QString uusiRivi = kaava + YhdellaRivilla(arvo);
    const QString vaihe = QStringLiteral("tiedosto:") + polku + QStringLiteral(", lohko:") + lohko +
                          QStringLiteral(", avain:") + kaava + QStringLiteral(", arvo:") + arvo +
                          QStringLiteral(", aputiedosto:") + polku;
    Suojaa(
        2001, QStringLiteral("euro"), QStringLiteral("se_IniKirjoita"),
        [&] {
            kirjoitaLukittuna(polku, [&] {
                if (!QFileInfo::exists(polku)) {
                    KirjoitaRivit(polku, {uusiRivi});
                    return;
                }
                QStringList rivit = LueRivit(polku);
                bool loytyi = false;
                for (QString& rivi : rivit) {
                    if (rivi.size() >= kaava.size() && rivi.left(kaava.size()).compare(kaava, Qt::CaseInsensitive) == 0) {
                        rivi = uusiRivi;
                        loytyi = true;
                        break;
                    }
                }
                if (!loytyi)
                    rivit.append(uusiRivi);
                KirjoitaRivit(polku, rivit);
            });
        },
        &vaihe);
}

QString fe_LueEkaRivi(const QString& polku)
{
    try {
        const QStringList rivit = LueRivit(polku);
        return rivit.isEmpty() ? QString() : rivit.first();
    } catch (...) {
        return QString();
    }
}

void se_KirjoitaTiedosto(const QString& polku, const QString& teksti)
{
    try {
        kirjoitaLukittuna(polku, [&] { KirjoitaRivit(polku, {teksti}); });
    } catch (const Kielto&) {
        // A refusal of the door: the file is not this user's to write.
    } catch (const Virhe& v) {
        // The old file stays whole; the user is told it was not replaced.
        MsgBox(QStringLiteral("Asetuksia ei tallennettu tiedostoon ") + polku + QStringLiteral(": ") + v.viesti,
               vbExclamation);
    } catch (...) {
    }
}

void se_LisaaTiedostoon(const QString& polku, const QString& teksti)
{
    try {
        LisaaTekstia(polku, teksti + QStringLiteral("\r\n"));
    } catch (...) {
    }
}

QString TilikaudenAsetustiedosto()
{
    const qsizetype piste = gTilikausiTietokanta.lastIndexOf(QLatin1Char('.'));
    return (piste < 0 ? gTilikausiTietokanta : gTilikausiTietokanta.left(piste)) + QStringLiteral(".oma");
}

QString LuePerustieto(const QString& lohko, const QString& avain)
{
    const QString alku = lohko.left(4).toLower();
    QString polku;
    if (alku == QLatin1String("tili"))
        polku = TilikaudenAsetustiedosto();
    else if (alku == QLatin1String("yrit") || alku == QLatin1String("hake"))
        polku = gYritysKansio + QStringLiteral("/yritys.oma");
    else if (alku == QLatin1String("ohje") || alku == QLatin1String("ylei") || alku == QLatin1String("peru"))
        polku = fe_apppath() + QStringLiteral("/velmo.oma");
    else {
        MsgBox(QStringLiteral("Tuntematon perustieto-lohko:") + lohko);
        return QString();
    }
    return fe_LueAsetus(polku, lohko, avain);
}

void se_NaytaVirhe(const QString& otsikko, const Virhe& virhe)
{
    MsgBox(QStringLiteral("Virhe:") + QString::number(virhe.numero) + QLatin1Char('\n') + virhe.viesti, vbExclamation,
           otsikko);
}
