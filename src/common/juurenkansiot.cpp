/*
 * Sorts names in the data root into kinds by their text alone; only YritysKansiot looks at the
 * disk. The file tests build on each other: the model files are part of the shared files, and
 * those are part of what the program itself writes. Folder names are judged by exclusion, so a
 * name that is not hidden and not the program's own counts as a company. Names of work folders are
 * both built and recognised here, and the two sides must change together.
 */
#include "common/juurenkansiot.h"

#include "common/globals.h"
#include "platform/system/tyotiedostot.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

bool OnJuurenOhjelmakansio(const QString& nimi)
{
    // This also covers every work folder whose prefix is built below, so a half-made company or
    // backup never appears in the company list.
    if (nimi.startsWith(QLatin1Char('~'))) return true;
    for (const QString& k : {kPuunVarmuuskansio, kVanhatAlvitKansio, kYhteiskansio})
        if (nimi.compare(k, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString YhteiskansionNimi(const QString& numerot)
{
    return numerot.isEmpty() ? kYhteiskansio : kYhteiskansio + QLatin1Char('/') + numerot;
}

bool YhteiskansiossaNumerot(const QString& suhteellinen, QString& numerot)
{
    numerot.clear();
    // Empty parts are dropped, so a doubled or leading "/" does not shift which part is taken as
    // the code.
    const QStringList osat = suhteellinen.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (osat.isEmpty() || osat.first().compare(kYhteiskansio, Qt::CaseInsensitive) != 0) return false;
    if (osat.size() < 2) return true;
    static const QRegularExpression pelkatNumerot(QStringLiteral("^[0-9]+$"));
    // For "rirerida/1234567/a.txt" this gives "1234567"; for "rirerida/muu" the result is still
    // true but the digits stay empty.
    if (pelkatNumerot.match(osat[1]).hasMatch()) numerot = osat[1];
    return true;
}

namespace {
const QString kTyokansionMerkki = QStringLiteral("-kesken-");
const QString kPurkukansionEtuliite = QStringLiteral("~purku-");
const QString kUudenYrityksenEtuliite = QStringLiteral("~uusiyritys-");
}

QString TyokansionEtuliite(const QString& yritys)
{
    return QLatin1Char('~') + yritys + kTyokansionMerkki;
}

QString TyokansionYritys(const QString& nimi)
{
    // The tail the maker adds (LuoOmaValiaikainen) is hex digits only, so
    // the last marker is the one the prefix ends with, whatever the
    // company's name holds.
    if (!nimi.startsWith(QLatin1Char('~'))) return QString();
    const qsizetype merkki = nimi.lastIndexOf(kTyokansionMerkki);
    // Refuses both a missing marker (-1) and a marker at 1, which would leave an empty company
    // name.
    if (merkki < 2) return QString();
    static const QRegularExpression hanta(QStringLiteral("^[0-9a-f]*$"));
    if (!hanta.match(nimi.mid(merkki + kTyokansionMerkki.size())).hasMatch()) return QString();
    // For "~A-kesken-B-kesken-0f" the last marker is at 11, so the ten characters after "~" give
    // "A-kesken-B".
    return nimi.mid(1, merkki - 1);
}

QString PurkukansionEtuliite()
{
    return kPurkukansionEtuliite;
}

QString UudenYrityksenEtuliite()
{
    return kUudenYrityksenEtuliite;
}

bool OnYrityksenTekokansio(const QString& nimi)
{
    // Something must follow the prefix, and letter case counts here, unlike in the file name
    // tests.
    for (const QString& e : {kPurkukansionEtuliite, kUudenYrityksenEtuliite})
        if (nimi.size() > e.size() && nimi.startsWith(e)) return true;
    return false;
}

bool OnJuurenMallitiedosto(const QString& nimi)
{
    static const QRegularExpression mallit(
        QStringLiteral("^(.+\\.tka|.+\\.wtr|kielipap\\.csv|kieliruu\\.csv|qz-muunto\\.csv|verotili\\.kpt|qopohje\\.hlp|"
                       "tppoh[a-z]*\\.oma|tilinpäätöspohja.*\\.odt|tilinpaatospohja\\.odt|tppohja\\.odt)$"),
        QRegularExpression::CaseInsensitiveOption);
    return mallit.match(nimi).hasMatch();
}

QStringList JuurenKirjautumistiedostot()
{
    return {kPaaSalasanaNimi, kKayttajaluetteloNimi, kKirjautumisArvotNimi, kSalaKursoriNimi};
}

bool OnJuurenKirjautumistiedosto(const QString& nimi)
{
    const QStringList nimet = JuurenKirjautumistiedostot();
    return std::any_of(nimet.cbegin(), nimet.cend(),
                       [&](const QString& n) { return nimi.compare(n, Qt::CaseInsensitive) == 0; });
}

// Adding a pattern to the model files widens this test and OnJuurenOhjelmanTiedosto as well.
bool OnJuurenYhteinenTiedosto(const QString& nimi)
{
    static const QRegularExpression tyotiedostot(QStringLiteral("^(loput\\.txt|~.+\\.tmp|~.+\\.txt)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return OnJuurenMallitiedosto(nimi) || tyotiedostot.match(nimi).hasMatch();
}

bool OnJuurenLuettavaAsetus(const QString& nimi)
{
    return nimi.compare(QStringLiteral("alvkordb.oma"), Qt::CaseInsensitive) == 0;
}

bool OnJuurenOhjelmanTiedosto(const QString& nimi)
{
    static const QRegularExpression omat(QStringLiteral("^(~.+|.+\\.oma|.+\\.tmp|virhelog\\.txt|hetuja\\.txt)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return OnJuurenYhteinenTiedosto(nimi) || omat.match(nimi).hasMatch();
}

bool OnkoTulosteenTyotiedosto(const QString& nimi)
{
    static const QRegularExpression tyotiedostot(QStringLiteral("^(ruutu\\.tmp|~.+\\.tmp)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // The fixed names are tried first; any other name counts if TyotiedostonLaji finds a kind for
    // it.
    return tyotiedostot.match(nimi).hasMatch() || !TyotiedostonLaji(nimi).isEmpty();
}

bool OnYrityksenKansionNimi(const QString& nimi)
{
    return !nimi.isEmpty() && !nimi.startsWith(QLatin1Char('.')) && !OnJuurenOhjelmakansio(nimi);
}

QStringList YritysKansiot()
{
    QStringList tulos;
    // An empty path must stop here, because QDir would take it as the current directory and list
    // that directory's folders as companies.
    if (gJuurenPolku.isEmpty()) return tulos;
    const QStringList nimet =
        QDir(gJuurenPolku).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& n : nimet)
        if (OnYrityksenKansionNimi(n)) tulos << gJuurenPolku + n;
    return tulos;
}
