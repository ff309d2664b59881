/*
 * Judges whether a path kept in a company's data may be followed, and empties text boxes whose
 * path may not. The two field routines build the path as the window reads it in KentanEste, which
 * hands it to TallennetunPolunEste; that resolves links, tests the place and last asks the door. A
 * refusal text travels back the same way, and an empty one means the path passes.
 */
#include "company/tallennetutpolut.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/juurenkansiot.h"
#include "company/yritysovi.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The place a path leads to, every link followed (also one to a missing
// file); "" when the links go round.
QString TallennetunPolunKohde(const QString& polku)
{
    // Links that go round give "", which the caller treats as a place outside the allowed folders,
    // so the path is refused instead of the error going further.
    try {
        return KirjoituksenKohde(polku);
    } catch (const Virhe&) {
        return QString();
    }
}

}  // namespace

QString TallennetunPolunEste(const QString& kansio, const QString& polku, TallennetunPolunKaytto kaytto)
{
    if (polku.trimmed().isEmpty()) return QString();
    // A relative path gets an empty target and is refused below, because what it names would
    // depend on the current directory.
    const QString kohde = QDir::isAbsolutePath(polku) ? TallennetunPolunKohde(polku) : QString();
    const QString yritys = kansio.trimmed().isEmpty() ? QString() : TallennetunPolunKohde(kansio);
    const QString juuri = gJuurenPolku.isEmpty() ? QString() : TallennetunPolunKohde(gJuurenPolku);
    const QString nimi = QFileInfo(kohde).fileName();
    bool paikallaan = false;
    // Both sides have their links followed, so a link inside the folder that leads out of it
    // fails. The added "/" keeps "/d/ab/x.txt" from counting as inside "/d/a".
    if (!kohde.isEmpty() && !yritys.isEmpty() && kohde.startsWith(yritys + QLatin1Char('/')))
        // In the company's folder, and nothing the door counts as another's
        // (a copy of another company's folder kept there).
        paikallaan = !OnYrityksenSuojattuTiedosto(nimi) && !QFileInfo(kohde).isDir() &&
                     PolunYritysKansio(kohde) == yritys;
    else if (kaytto == TallennetunPolunKaytto::Luku && !kohde.isEmpty() && !juuri.isEmpty())
        paikallaan = QFileInfo(kohde).absolutePath() == juuri && OnJuurenMallitiedosto(nimi) && !QFileInfo(kohde).isDir();
    if (!paikallaan) {
        // The refusal names the folders that are allowed.
        QString sallitut;
        if (!kansio.trimmed().isEmpty()) sallitut += QStringLiteral("\nYrityksen kansio: ") + QDir::cleanPath(kansio);
        if (kaytto == TallennetunPolunKaytto::Luku && !gJuurenPolku.isEmpty())
            sallitut += QStringLiteral("\nDatakansio: ") + QDir::cleanPath(gJuurenPolku);
        return (kaytto == TallennetunPolunKaytto::Luku
                    ? QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa tai ohjelman yhteinen pohja "
                                     "datakansiossa: ") + polku
                    : QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa: ") + polku) +
               sallitut;
    }
    // The right place is not enough: the door still judges the path for the logged-in user, and
    // its answer is the result.
    return YrityksenTiedostonEste(polku);
}

QString TallennettuPolku(const QString& kansio, const QString& polku, TallennetunPolunKaytto kaytto)
{
    return TallennetunPolunEste(kansio, polku, kaytto).isEmpty() ? polku : QString();
}

namespace {

QString KentanEste(const QString& kansio, const TallennettuPolkukentta& k)
{
    // Judged as the window will use it, letter for letter.
    QString polku = k.kentta->text();
    // With the folder "/d/a", "x.txt" becomes "/d/a/x.txt", while "sub/x.txt" stays relative and
    // is refused. An empty text is left alone, since joining it would name the folder itself.
    if (k.nimiKansiossa && !polku.isEmpty() && !polku.contains(QLatin1Char('/')))
        polku = (kansio.endsWith(QLatin1Char('/')) ? kansio : kansio + QLatin1Char('/')) + polku;
    return TallennetunPolunEste(kansio, polku, k.kaytto);
}

}  // namespace

void TyhjennaVieraatPolut(const QString& kansio, std::initializer_list<TallennettuPolkukentta> kentat)
{
    for (const auto& k : kentat)
        if (k.kentta && !KentanEste(kansio, k).isEmpty()) k.kentta->clear();
}

bool HyvaksyTallennettavatPolut(const QString& kansio, std::initializer_list<TallennettuPolkukentta> kentat)
{
    // Stops at the first refused field, so later ones are judged only at the next call. Null
    // fields are skipped.
    for (const auto& k : kentat) {
        if (!k.kentta) continue;
        const QString este = KentanEste(kansio, k);
        if (este.isEmpty()) continue;
        MsgBox(KielelleRuu(este), vbExclamation);
        k.kentta->clear();
        k.kentta->setFocus();
        return false;
    }
    return true;
}
