#include "periods/saldojensiirto.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/sentit.h"
#include "common/tilivalit.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <QHash>
#include <QMap>
#include <cmath>

namespace {

// Reads a number from `i`: digits until another character, which is consumed.
QString luku(const QString& t, int& i, QChar& loppu)
{
    QString s;
    loppu = QChar();
    while (i < t.size()) {
        const QChar c = t[i++];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            s += c;
        } else {
            loppu = c;
            break;
        }
    }
    return s;
}

}  // namespace

QList<Pikaluontivali> pikaluontiLuoTilivalit(const QString& teksti)
{
    QList<Pikaluontivali> tulos;
    int i = 0;
    while (i < teksti.size()) {
        QChar loppu;
        const QString ala = luku(teksti, i, loppu);
        if (loppu == QLatin1Char('-')) {
            QChar loppu2;
            const QString yla = luku(teksti, i, loppu2);
            tulos << Pikaluontivali{ala, yla};
        } else if (loppu.isNull() || loppu == QLatin1Char(',')) {
            tulos << Pikaluontivali{ala, ala};
        } else {
            // Another character ends the item without an upper end of its own.
            tulos << Pikaluontivali{ala, ala};
        }
    }
    return tulos;
}

QList<QList<Pikaluontivali>> pikaluontiLuoTilivaliTaulukot(const QStringList& tekstit)
{
    QList<QList<Pikaluontivali>> t;
    for (const QString& s : tekstit)
        t << pikaluontiLuoTilivalit(s);
    return t;
}

bool pikaluontiKuuluuTilivaleille(const QString& saantoteksti, const QList<Pikaluontivali>& valit, const QString& tili)
{
    if (saantoteksti.trimmed().isEmpty())
        return false;
    for (const Pikaluontivali& v : valit)
        if (!v.yla.isEmpty() && OnTilivalillaTekstina(tili, v.ala, v.yla))
            return true;
    return false;
}

double pikaluontiPaivitaDKyhteensa(Tietokanta& db)
{
    const double d = db.Arvo(QStringLiteral("SELECT Sum(Tilinavausdebet) FROM Tilikartta")).toDouble();
    const double k = db.Arvo(QStringLiteral("SELECT Sum(Tilinavauskredit) FROM Tilikartta")).toDouble();
    return d - k;
}

namespace {

// What the carry-forward does to a chart whose accounts open with `avaus`
// (net, in cents): the accounts whose openings change, in order, the new
// openings, and the messages, one per account, in the order met. Reads only
// `lahde`. The remainder (the earlier period's result) is left to the caller.
struct Siirto {
    QHash<QString, qint64> avaus;
    QMap<QString, bool> muuttuneet;
    QStringList viestit;
};

Siirto suunnitteleSiirto(Tietokanta& lahde, QHash<QString, qint64> avaus, const SiirronAsetukset& a)
{
    Siirto t;
    t.avaus = std::move(avaus);
    const auto valit = pikaluontiLuoTilivaliTaulukot(a.tilit);
    const auto lisaa = [&](const QString& tili, qint64 maara) {
        t.avaus[tili] += maara;
        t.muuttuneet.insert(tili, true);
    };

    Lukija l(lahde, QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"));
    const int n = l.Sarakkeita();
    while (l.Seuraava()) {
        if (l.OnNull(0))
            continue;
        const QString tili = l.Teksti(0);
        if (!OnTilivalillaTekstina(tili, a.taseTilista, a.taseTiliin))
            continue;
        qint64 saldo = n > 7 ? SentitSuoraan(l.Luku(6)) - SentitSuoraan(l.Luku(7)) : 0;
        for (int i = 8; i + 1 < n; i += 2)
            saldo += SentitSuoraan(l.Luku(i)) - SentitSuoraan(l.Luku(i + 1));

        int saanto = -1;
        for (int s = 0; s < valit.size() && s < 6; ++s)
            if (pikaluontiKuuluuTilivaleille(a.tilit.value(s), valit[s], tili)) {
                saanto = s;
                break;
            }
        if (saanto >= 0) {
            const QString kohde = a.tilille.value(saanto).trimmed();
            if (kohde.isEmpty())
                continue;
            if (!t.avaus.contains(kohde)) {
                t.viestit << KielelleRuu(QStringLiteral("Tiliä ")) + kohde + KielelleRuu(QStringLiteral(" ei ole olemassa."));
                continue;
            }
            lisaa(kohde, saldo);
        } else if (t.avaus.contains(tili)) {
            lisaa(tili, saldo);
        } else if (saldo != 0) {
            t.viestit << KielelleRuu(QStringLiteral("Edellisessä tilikaudessa on tili ")) + tili +
                             KielelleRuu(QStringLiteral(", jota ei ole tilikartassa"));
        }
    }
    return t;
}

QString puuttuvaTulostili(const SiirronAsetukset& a)
{
    return KielelleRuu(QStringLiteral("Tiliä ")) + a.tulosTili + KielelleRuu(QStringLiteral(" ei ole olemassa."));
}

}  // namespace

QStringList SiirronPuuttuvatTilit(Tietokanta& lahde, const SiirronAsetukset& a)
{
    // The new chart is the source's with zero openings.
    QHash<QString, qint64> avaus;
    {
        Lukija l(lahde, QStringLiteral("SELECT Tilinumero FROM Tilikartta"));
        while (l.Seuraava())
            if (!l.OnNull(0)) avaus.insert(l.Teksti(0), 0);
    }
    Siirto t = suunnitteleSiirto(lahde, std::move(avaus), a);
    // The remainder is what the carried openings sum to: the new chart's
    // openings are rounded to cents, so their total is this sum.
    qint64 d = 0;
    for (auto it = t.muuttuneet.cbegin(); it != t.muuttuneet.cend(); ++it) d += t.avaus.value(it.key());
    if (d != 0 && !t.avaus.contains(a.tulosTili)) t.viestit << puuttuvaTulostili(a);
    return t.viestit;
}

QStringList pikaluontiTilinavaus(Tietokanta& lahde, Tietokanta& uusi, const SiirronAsetukset& a)
{
    // The new chart's accounts and their net openings in cents.
    QHash<QString, qint64> alku;
    {
        Lukija l(uusi, QStringLiteral("SELECT Tilinumero, Tilinavausdebet, Tilinavauskredit FROM Tilikartta"));
        while (l.Seuraava())
            if (!l.OnNull(0))
                alku.insert(l.Teksti(0), SentitSuoraan(l.Luku(1)) - SentitSuoraan(l.Luku(2)));
    }
    Siirto t = suunnitteleSiirto(lahde, std::move(alku), a);
    QHash<QString, qint64>& avaus = t.avaus;
    QStringList& viestit = t.viestit;

    const auto kirjoita = [&](const QString& tili) {
        const qint64 s = avaus.value(tili);
        uusi.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = ?, Tilinavauskredit = ? WHERE Tilinumero = ?"),
                     {s > 0 ? s / 100.0 : 0.0, s > 0 ? 0.0 : -s / 100.0, tili});
    };
    for (auto it = t.muuttuneet.cbegin(); it != t.muuttuneet.cend(); ++it)
        kirjoita(it.key());

    // The remainder, rounded to cents before it is tested and posted.
    const qint64 d = SentitSuoraan(KaksDes(pikaluontiPaivitaDKyhteensa(uusi)));
    if (d != 0) {
        if (!avaus.contains(a.tulosTili)) {
            viestit << puuttuvaTulostili(a);
        } else {
            avaus[a.tulosTili] -= d;
            kirjoita(a.tulosTili);
        }
    }
    return viestit;
}
