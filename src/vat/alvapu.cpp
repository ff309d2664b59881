/*
 * Formats amounts and percentages for the printouts, and answers small questions from the open
 * journal, the chart of accounts and the company folder's setting files. The journal lookups take
 * the table name from the session and sort by kRivijarjestys, so first and last mean row order,
 * not date order. They throw Virhe when no journal is open, and only MerkitseKuukausiTehdyksi
 * catches it. AlvTilit reads the accounts once; TilitKoodilla then filters that list without a new
 * query.
 */
#include "vat/alvapu.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/sentit.h"
#include "company/dorva.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "output/tulostusasetukset.h"
#include "platform/db/tietokanta.h"
#include "vat/alvlaskelma.h"

#include <QDate>
#include <cmath>

QString AlvRahaMuoto(double arvo)
{
    // The digits come from the absolute value in whole cents, so the division and remainder below
    // never meet a negative number; the sign is added last.
    const qint64 sentit = SentitSuoraan(std::fabs(arvo));
    QString kokonaiset = QString::number(sentit / 100);
    // Groups of three from the right; the format has room for nine digits
    // before the comma and the blanks of unused groups stay in front.
    QString ryhmat;
    int n = 0;
    for (int i = kokonaiset.size() - 1; i >= 0; --i) {
        // n counts the digits already placed, so 1234567 becomes "1 234 567" and no blank lands
        // before its first digit.
        if (n > 0 && n % 3 == 0) ryhmat.prepend(QLatin1Char(' '));
        ryhmat.prepend(kokonaiset[i]);
        ++n;
    }
    const int numeroita = int(kokonaiset.size());
    const QString etu = numeroita <= 3 ? QStringLiteral("  ") : numeroita <= 6 ? QStringLiteral(" ") : QString();
    const QString teksti = etu + ryhmat + QLatin1Char(',') + QStringLiteral("%1").arg(sentit % 100, 2, 10, QLatin1Char('0'));
    // The test on the cents keeps a tiny negative amount whose cents come to zero from being
    // printed with a minus.
    return sentit != 0 && arvo < 0 ? QStringLiteral("-") + teksti : teksti;
}

QString AlvStrLuku(double arvo)
{
    // Fifteen significant digits hide the binary tail of a double and drop trailing zeros: 25.50
    // gives "25.5".
    const QString t = QString::number(arvo, 'g', 15);
    return arvo >= 0 ? QStringLiteral(" ") + t : t;
}

QString AlvLuku(double arvo) { return QString::number(arvo, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

PvkLapikayntiVahti::PvkLapikayntiVahti() { gPvkLapikaynti = -1; }
// Writes 0 instead of restoring an earlier value, so an inner guard that ends also clears the flag
// for an outer one.
PvkLapikayntiVahti::~PvkLapikayntiVahti() { gPvkLapikaynti = 0; }

QString VikanRivinPaivamaara(Kirjanpitoistunto& istunto)
{
    const QString taulu = istunto.PvkTaulu();
    if (taulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    const auto r = istunto.db().Rivit(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 DESC LIMIT 1")
                                          .arg(Lainaa(taulu), Lainaa(kRivijarjestys)));
    if (r.empty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjassa ei ole rivejä"));
    return r.front()[0].isNull() ? QString() : r.front()[0].toString();
}

void MerkitseKuukausiTehdyksi(Kirjanpitoistunto& istunto)
{
    QString paivamaara;
    try {
        if (istunto.PvkAuki()) paivamaara = VikanRivinPaivamaara(istunto);
    } catch (const Virhe&) {
        // An empty journal ends here as a Virhe; like a closed one it reaches the tracker as an
        // empty date, and the caller's routine goes on.
        paivamaara.clear();
    }
    DorvaMerkitseTehdyksi(paivamaara);
}

QString KuunLoppuunJosPaiva(const QString& pvm) { return alvlaskelma::KuunViimeinenPaiva(pvm); }

bool EnsimmainenMerkitty(Kirjanpitoistunto& istunto, const QString& merkki, QString& numero, QString& laji)
{
    const QString taulu = istunto.PvkTaulu();
    if (taulu.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    const auto r = istunto.db().Rivit(QStringLiteral("SELECT Tositenumero, Tositelaji FROM %1 WHERE Tunniste = ? "
                                                     "COLLATE NOCASE ORDER BY %2 LIMIT 1")
                                          .arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                                      {merkki});
    // On false, numero and laji keep whatever the caller had in them.
    if (r.empty()) return false;
    numero = r.front()[0].isNull() ? QStringLiteral("0") : QString::number(r.front()[0].toLongLong());
    laji = r.front()[1].isNull() ? QString() : r.front()[1].toString();
    return true;
}

bool PvkssaMerkittyjaRiveja(Kirjanpitoistunto& istunto, const QString& merkki)
{
    QString n, l;
    return EnsimmainenMerkitty(istunto, merkki, n, l);
}

std::vector<AlvTili> AlvTilit(Tietokanta& db)
{
    std::vector<AlvTili> t;
    // IFNULL treats a Null code like an empty one, so both kinds of account are left out.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero, Tilinnimi, ALVtunnus FROM Tilikartta "
                                                         "WHERE IFNULL(ALVtunnus, '') <> '' ORDER BY Tilinumero")))
        t.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
    return t;
}

std::vector<const AlvTili*> TilitKoodilla(const std::vector<AlvTili>& tilit, const QString& tunnus, bool kirjainkoko)
{
    // The result points into `tilit`, so that list must outlive it and must not grow or be
    // reordered meanwhile.
    std::vector<const AlvTili*> l;
    const Qt::CaseSensitivity cs = kirjainkoko ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const AlvTili& t : tilit)
        if (t.tunnus.compare(tunnus, cs) == 0) l.push_back(&t);
    return l;
}

// Only the exact lower-case "ei" turns liability off; an empty line or "Ei" leaves it on.
bool AlvVelvollinen() { return fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("alvvelvo.oma")).trimmed() != QStringLiteral("ei"); }

bool SivunumeroPois() { return ValintaruutuTiedostossa(YritysKansioPolku() + QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa")); }
