#include "printouts/pvkteksti.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvkrungot.h"
#include "vat/alvapu.h"

#include <functional>

namespace {
QString TaytaTaiKatkaise(const QString& t, int L)
{
    if (t.size() >= L)
        return t.left(qMax(L, 0));
    return t + QString(L - t.size(), QLatin1Char(' '));
}

// One journal row as a fixed-width line of L characters, built into `rivi`
// (reused from row to row); adds to the totals.
void TasaRivi(const PvkSarakkeet& s, const int (&leveydet)[10], const PvkTulosteRivi& r, int L, QChar desi,
              PvkSummat& sum, QString& rivi)
{
    rivi.resize(0);
    const qint64 sentit = SentitSuoraan(SoluEuroina(r.kentat[9]));
    for (int i = 0; i < 10; ++i) {
        const QVariant& a = r.kentat[i];
        if (i == 7 && PvkTiliSolu(a)) {
            sum.debet += sentit;
            ++sum.viennit;
        } else if (i == 8 && PvkTiliSolu(a)) {
            sum.kredit += sentit;
            ++sum.viennit;
        }
        if (!s[i].nakyvissa)
            continue;
        const int w = leveydet[i];
        if (i == 9 && PvkLukuSolu(a)) {
            // A stored number always has a text: format it straight from the value.
            LisaaTasavaliLuku(rivi, PvkLeikeSumma(a.toDouble(), desi), w);
            rivi += QLatin1Char(' ');
            continue;
        }
        const QString t = a.isNull() ? QString() : a.toString();
        if (t.isEmpty()) {
            rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
            continue;
        }
        if (i == 0) {
            // A number too wide shows ">" and the tail that fits, never another figure.
            LisaaTasavaliLuku(rivi, t, w);
        } else if (i == 9) {
            LisaaTasavaliLuku(rivi, PvkLeikeSumma(a.toDouble(), desi), w);
        } else {
            LisaaTasavaliTeksti(rivi, t, w);
        }
        rivi += QLatin1Char(' ');
    }
    TaytaLeveyteen(rivi, L);
}

QString Summarivi(const QString& nimi, qint64 sentit, int L)
{
    const QString otsikko = KielellePap(nimi);
    const QString summa = PvkSummaTeksti(sentit);
    const QString t = QString(qMax(L - 35, 0), QLatin1Char(' ')) + otsikko +
                      QString(qMax(33 - int(otsikko.size()) - int(summa.size()), 0), QLatin1Char(' ')) + summa;
    return TaytaTaiKatkaise(t, L);
}

QString Kplrivi(const QString& nimi, long n, int L)
{
    return TaytaTaiKatkaise(KielellePap(nimi) + QString::number(n) + KielellePap(QStringLiteral(" kpl")), L);
}

} // namespace

bool KirjoitaPvkTasa(const PvkKavely& kavely, const PvkSarakkeet& s, int L, bool kaikkiLaskurit,
                     const std::function<bool(const QString&)>& lisaa)
{
    const Tositevali vali = LueTositevali();
    const QChar desi = LeikeDesimaalimerkki();
    PvkSummat sum;
    int leveydet[10];
    for (int i = 0; i < 10; ++i)
        leveydet[i] = PvkTekstiLeveys(s[i]);
    QString rivi;
    bool tilaa = true;
    const bool ok = kavely([&](const PvkTulosteRivi& r) {
        if (r.uusiTosite) {
            ++sum.tositteet;
            if (vali == Tositevali::Tyhjarivi)
                tilaa = lisaa(QString());
            else if (vali == Tositevali::Viiva)
                tilaa = lisaa(QString(qMax(L, 0), QLatin1Char('-')));
            if (!tilaa)
                return false;
        } else if (sum.rivit == 0) {
            sum.tositteet = 1;
        }
        TasaRivi(s, leveydet, r, L, desi, sum, rivi);
        tilaa = lisaa(rivi);
        if (tilaa)
            ++sum.rivit;
        return tilaa;
    });
    if (!ok)
        return false;
    if (!tilaa)
        return true;
    if (!lisaa(QString(qMax(L, 0), QLatin1Char(' '))) || !lisaa(Summarivi(QStringLiteral("Debet yht."), sum.debet, L)) ||
        !lisaa(Summarivi(QStringLiteral("Kredit yht."), sum.kredit, L)))
        return true;
    lisaa(Kplrivi(QStringLiteral("Rivejä "), sum.rivit, L));
    if (kaikkiLaskurit) {
        lisaa(Kplrivi(QStringLiteral("Vientejä "), sum.viennit, L));
        lisaa(Kplrivi(QStringLiteral("Tositteita "), sum.tositteet, L));
    }
    return true;
}

namespace {
PvkKavely Avoin(Kirjanpitoistunto& istunto)
{
    return [&istunto](const std::function<bool(const PvkTulosteRivi&)>& f) { return KayPaivakirjaLapi(istunto, f); };
}
} // namespace

RuudunKirjoittaja PaivakirjaTasaKirjoittaja(Kirjanpitoistunto& istunto, const PvkSarakkeet& s)
{
    if (!istunto.PvkAuki())
        throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Päiväkirjaa ei ole avattu."));
    const int L = PvkRivinPituus(s);
    gRivinPituus = L;
    const QStringList otsikko = TulostaPaivakirjanHeaderRuudulle(s, L, istunto.PvkTaulu());
    const QString taulu = istunto.PvkTaulu();
    return [=](Tietokanta& db, const Ruuturivi& lisaa) {
        for (const QString& r : otsikko)
            if (!lisaa(r))
                return true;
        const PvkKavely kavely = [&db, &taulu](const std::function<bool(const PvkTulosteRivi&)>& f) {
            return KayPvkRivitLapi(db, taulu, QStringLiteral("Rivijarjestys"), false, f);
        };
        return KirjoitaPvkTasa(kavely, s, L, true, lisaa);
    };
}

bool TulostaPaivakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku)
{
    bool kirjoitettu = false;
    Suojaa(54, QString(), QStringLiteral("TulostaPaivakirjaLevylle"), [&] {
        PvkLapikayntiVahti vahti;
        const RuudunKirjoittaja kirjoita = PaivakirjaTasaKirjoittaja(istunto, s);
        Tekstikirjoittaja tiedosto(polku);
        kirjoitettu = kirjoita(istunto.db(), [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        // The lines so far stay in the file also after the empty-row message.
        tiedosto.Valmis();
    });
    return kirjoitettu;
}

bool TulostaPaivakirjaLevylle(const QString& polku)
{
    PvkSarakkeet s;
    if (!Suojaa(54, QString(), QStringLiteral("TulostaPaivakirjaLevylle"), [&] { s = PvkSarakkeetNyt(); }))
        return false;
    return TulostaPaivakirjaLevylle(Istunto(), s, polku);
}

bool PaivakirjaLeikeTasaTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti)
{
    PvkLapikayntiVahti vahti;
    const int L = PvkRivinPituus(s);
    gRivinPituus = L;
    Leikerakentaja leike;
    for (const QString& r : PaivakirjanHeaderLeikeTasa(s, L, istunto.PvkTaulu()))
        leike.Lisaa(r);
    const bool ok = KirjoitaPvkTasa(Avoin(istunto), s, L, false, [&](const QString& r) { return leike.Lisaa(r); });
    teksti = leike.Teksti();
    return ok;
}

bool TulostaPaivakirjaLeikeTasa()
{
    bool valmis = false;
    Suojaa(53, QString(), QStringLiteral("TulostaPaivakirjaLeikeTasa"), [&] {
        QString teksti;
        if (!PaivakirjaLeikeTasaTeksti(Istunto(), PvkSarakkeetNyt(), teksti))
            return;
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(teksti);
        valmis = true;
    });
    return valmis;
}
