#include "common/asetukset.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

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
        KirjoitaRivit(polku, {teksti});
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
