/*
 * Decides which company folders a named user may open, and rewrites the lists behind that
 * decision. A check reads the lines, unscrambles them and looks for the name, then for the
 * everyone marker. A change builds a whole new list in MuidenRivit, with the user's own line left
 * out or added last, and writes it in one go. The check turns an exception into a no, while the
 * two change routines let it through to their caller.
 */
#include "company/oikeudet.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/kirjautuminen.h"
#include "company/yritysovi.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Lista(const QString& kansio)
{
    return kansio + QLatin1Char('/') + kOikeuslistanNimi;
}

QList<QByteArray> ListanRivit(const QString& kansio)
{
    QList<QByteArray> rivit;
    const QString polku = Lista(kansio);
    if (!QFileInfo(polku).isFile())
        return rivit;
    QByteArray tavut = LueTavut(polku);
    // Lines ending in a bare LF are read like the CRLF ones that Kirjoita writes. The text after
    // the last line end is an empty piece, dropped below: "A\r\nB\r\n" gives A and B.
    tavut.replace("\r\n", "\n");
    for (const QByteArray& r : tavut.split('\n'))
        if (!r.isEmpty())
            rivit << r;
    return rivit;
}

// The everyone marker of a list means every user only while no user of the
// user list carries a name that reads as the marker: such a user (made
// before those names were refused) may have been written into lists as a
// name, and a name never opens a company to others.
bool KaikilleMerkkiPatee(const KirjautumisArvot& arvot)
{
    for (const QString& k : ss_Kayttajanimet())
        if (OnKaikilleMerkki(k, arvot))
            return false;
    return true;
}

// The list without the user's line; the everyone marker replaced by every
// user of the user list.
QList<QByteArray> MuidenRivit(const QString& nimi, const QString& kansio, const KirjautumisArvot& arvot)
{
    QList<QByteArray> tulos;
    QStringList mukana;
    bool kaikille = false;
    const bool merkkiPatee = KaikilleMerkkiPatee(arvot);
    for (const QByteArray& r : ListanRivit(kansio)) {
        const QString selva = PuraRivi(r, arvot);
        // While the marker is not in force, a line reading as it is kept like an ordinary name and
        // is not spread out to the other users.
        if (merkkiPatee && selva == arvot.kaikille) {
            kaikille = true;
        } else if (selva != nimi) {
            tulos << r;
            mukana << selva;
        }
    }
    // Done after the loop, when mukana holds the names already listed. With users A, B and C, a
    // list of A and the marker, and `nimi` B, A's line stays, C is added and B is left to the
    // caller.
    if (kaikille)
        for (const QString& k : ss_Kayttajanimet())
            if (k != nimi && !mukana.contains(k)) {
                tulos << SekoitaRivi(k, arvot);
                mukana << k;
            }
    return tulos;
}

// With no rows the list becomes empty, which admits no named user.
void Kirjoita(const QString& kansio, const QList<QByteArray>& rivit)
{
    QByteArray tavut;
    for (const QByteArray& r : rivit)
        tavut += r + "\r\n";
    const OmanTiedostonKirjoitus oma(Lista(kansio));
    KirjoitaTavut(Lista(kansio), tavut);
}

}  // namespace

bool OnOikeuslista(const QString& tiedostonNimi)
{
    return tiedostonNimi.compare(kOikeuslistanNimi, Qt::CaseInsensitive) == 0;
}

bool ss_OnkoHenkilolleSallittuKansio(const QString& nimi, const QString& kansio)
{
    try {
        const KirjautumisArvot arvot = LueKirjautumisArvot();
        if (!arvot.kunnossa())
            return false;
        const QList<QByteArray> rivit = ListanRivit(kansio);
        // The name is looked for before the marker, so a user who is listed gets in whether or not
        // the marker is in force.
        for (const QByteArray& r : rivit)
            if (PuraRivi(r, arvot) == nimi)
                return true;
        for (const QByteArray& r : rivit)
            if (PuraRivi(r, arvot) == arvot.kaikille)
                return KaikilleMerkkiPatee(arvot);
    } catch (...) {
    }
    return false;
}

bool OnkoKayttajalleAvoinYritys(const QString& kansionNimi)
{
    if (gPaakayttaja) return true;
    // The name has to stay directly under the root, so a slash or ".." is refused before the path
    // is built. gJuurenPolku is joined as it is and must carry its own closing "/".
    if (gJuurenPolku.isEmpty() || !OnYrityksenKansionNimi(kansionNimi) || kansionNimi.contains(QLatin1Char('/')) ||
        kansionNimi == QLatin1String(".."))
        return false;
    const QString kansio = gJuurenPolku + kansionNimi;
    const QFileInfo tieto(kansio);
    // A link counts as closed even when it leads to a company folder. The list is read last, after
    // the folder itself has passed.
    return tieto.isDir() && !tieto.isSymLink() && ss_OnkoHenkilolleSallittuKansio(gKayttajanimi, kansio);
}

void ss_SalliHenkilolleKansio(const QString& nimi, const QString& kansio)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    // Written into the list, such a name would open the company to everyone.
    if (OnKaikilleMerkki(nimi, arvot))
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Käyttäjänimi '") + nimi + QStringLiteral("' on varattu ohjelman omaan käyttöön"));
    // The user's earlier line is already gone from these rows, so admitting the same user twice
    // still leaves one line, now at the end.
    QList<QByteArray> rivit = MuidenRivit(nimi, kansio, arvot);
    rivit << SekoitaRivi(nimi, arvot);
    Kirjoita(kansio, rivit);
}

void ss_KiellaHenkiloltaKansio(const QString& nimi, const QString& kansio)
{
    const KirjautumisArvot arvot = LueKirjautumisArvot();
    Kirjoita(kansio, MuidenRivit(nimi, kansio, arvot));
}

QStringList ss_LueHenkilot()
{
    QStringList nimet;
    Suojaa(0, QStringLiteral("SalasanaYrityskohtainen"), QStringLiteral("ss_LueHenkilot"),
           [&] { nimet = ss_Kayttajanimet(); });
    return nimet;
}

QList<SallittuRivi> ss_LueHenkilonSallitut(const QString& nimi)
{
    QList<SallittuRivi> rivit;
    Suojaa(0, QStringLiteral("SalasanaYrityskohtainen"), QStringLiteral("ss_LueHenkilonSallitut"), [&] {
        // Rows are added to the outer list as they are read, so those gathered before a failure
        // are still returned.
        for (const QString& kansio : YritysKansiot()) {
            SallittuRivi r;
            r.kansio = kansio;
            r.yrityksenNimi = fe_LueAsetus(kansio + QStringLiteral("/perus.oma"), QStringLiteral("perus"),
                                           QStringLiteral("txtTieto(0)"));
            r.sallittu = ss_OnkoHenkilolleSallittuKansio(nimi, kansio);
            rivit << r;
        }
    });
    return rivit;
}

bool ss_TallennaHenkilonSallitut(const QString& nimi, const QList<SallittuRivi>& rivit)
{
    return Suojaa(0, QStringLiteral("SalasanaYrityskohtainen"), QStringLiteral("ss_TallennaHenkilonSallitut"), [&] {
        // A folder's list is rewritten even when its tick did not change, so a marker in force is
        // replaced by names on a plain save. The first failure leaves the loop.
        for (const SallittuRivi& r : rivit) {
            if (r.sallittu)
                ss_SalliHenkilolleKansio(nimi, r.kansio);
            else
                ss_KiellaHenkiloltaKansio(nimi, r.kansio);
        }
    });
}

void PoistaKirjoitussuojausSallituista()
{
    if (gPaakayttaja) {
        se_PoistaKirjoitussuojaus();
        return;
    }
    Suojaa(7229, QStringLiteral("DedeZivYhteinen"), QStringLiteral("se_PoistaKirjoitussuojaus"), [&] {
        QStringList sallitut;
        // An empty refusal means that the door is open to the user. The folders are gathered first
        // and then cleared in one call.
        for (const QString& kansio : YritysKansiot())
            if (YrityksenTiedostonEste(kansio, false).isEmpty()) sallitut << kansio;
        PoistaKansioidenKirjoitussuojaus(sallitut);
    });
}
