/*
 * Builds the journal as lines of equal width for a file, the screen listing and the clipboard.
 * KirjoitaPvkTasa drives a walk, lets TasaRivi build the line of a row from the row's reader, and
 * closes with the totals; its callers supply the header and a callback that takes the lines. One
 * line buffer and one scratch buffer live through the whole walk, so a row must overwrite what the
 * previous one left. With non-negative column widths cells are written into precomputed places,
 * otherwise they are appended one after another.
 */
#include "printouts/pvkteksti.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/db/lukija.h"
#include "platform/db/virhe.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvkrungot.h"
#include "printouts/rivitulostimet.h"
#include "vat/alvapu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace {
// With L = 5 "abc" becomes "abc" and two blanks, with L = 2 it becomes "ab"; a negative L gives an
// empty line.
QString TaytaTaiKatkaise(const QString& t, int L)
{
    if (t.size() >= L)
        return t.left(qMax(L, 0));
    return t + QString(L - t.size(), QLatin1Char(' '));
}

// An account cell that counts in the totals (PvkTiliSolu), read from the walk.
bool TiliSolu(const Lukija& l, int i, Lukija::Laji laji)
{
    switch (laji) {
    case Lukija::Laji::Null:
        return false;
    // The text is looked at as UTF-8 bytes, so no QVariant is made for the cell. An empty account
    // and "****" do not count.
    case Lukija::Laji::Teksti: {
        const std::string_view t = l.Utf8(i);
        return !t.empty() && t != "****";
    }
    case Lukija::Laji::Kokonaisluku:
    case Lukija::Laji::Reaaliluku:
        return true;
    default:
        return PvkTiliSolu(l.Arvo(i));
    }
}

// One cell appended to a line (LisaaPvkSolu); the amount (column 9) as the
// clipboard writes it, from its value.
void LisaaSolu(QString& rivi, const Lukija& l, int i, Lukija::Laji laji, bool summaLukuna, int w, QChar desi)
{
    if (i != 9) {
        LisaaPvkSolu(rivi, l, i, i, laji, w);
        return;
    }
    if (summaLukuna) {
        // A stored number always has a text: format it straight from the value.
        LisaaTasavaliLuku(rivi, PvkLeikeSumma(l.Luku(9), desi), w);
        rivi += QLatin1Char(' ');
        return;
    }
    // Blanks of w + 1 keep the later columns in place: the width and the blank that follows a
    // filled cell.
    if (laji == Lukija::Laji::Null) {
        rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
        return;
    }
    const QVariant a = l.Arvo(i);
    if (a.toString().isEmpty()) {
        rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
        return;
    }
    LisaaTasavaliLuku(rivi, PvkLeikeSumma(a.toDouble(), desi), w);
    rivi += QLatin1Char(' ');
}

// The same cell written into its place on a line of blanks (a fixed layout,
// KirjoitaPvkSolu); an amount that fits goes straight in.
void KirjoitaSolu(QChar* p, QString& pala, const Lukija& l, int i, Lukija::Laji laji, bool summaLukuna, int w,
                  QChar desi)
{
    if (i != 9) {
        KirjoitaPvkSolu(p, pala, l, i, i, laji, w);
        return;
    }
    if (summaLukuna) {
        const QString t = PvkLeikeSumma(l.Luku(9), desi);
        // Right-aligned: with w = 10 a five-character amount starts at p + 5. The places before it
        // are blank already.
        if (t.size() <= w) {
            std::copy_n(t.constData(), t.size(), p + w - t.size());
            return;
        }
    } else if (laji == Lukija::Laji::Null) {
        return;
    }
    // An amount that is too wide, or not stored as a number, is built in the scratch buffer.
    // LisaaSolu ends it with a blank, which the copy cuts off at w characters so that the cell
    // stays inside its column.
    pala.resize(0);
    LisaaSolu(pala, l, i, laji, summaLukuna, w, desi);
    std::copy_n(pala.constData(), std::min<qsizetype>(pala.size(), w), p);
}

// One journal row as a fixed-width line of L characters, built into `rivi`
// (reused from row to row) straight from the walk's reader; adds to the
// totals. The reader is a whole walk's or one in slices.
void TasaRivi(const PvkSarakkeet& s, const TasaAsettelu& a, const Lukija& l, int L, QChar desi, PvkSummat& sum,
              QString& rivi, QString& pala)
{
    const Lukija::Laji summanLaji = l.Tyyppi(9);
    const bool summaLukuna = summanLaji == Lukija::Laji::Kokonaisluku || summanLaji == Lukija::Laji::Reaaliluku;
    double euroa = 0;
    if (summaLukuna) {
        euroa = l.Luku(9);
        if (!std::isfinite(euroa))
            euroa = 0;
    } else if (summanLaji != Lukija::Laji::Null) {
        euroa = SoluEuroina(l.Arvo(9));
    }
    const qint64 sentit = SentitSuoraan(euroa);
    if (a.kiintea) {
        // The column places and L are rounded differently, so the buffer takes the longer of the
        // two; cell writes then stay inside it, and TaytaLeveyteen brings the line to L at the
        // end.
        rivi.resize(std::max(a.pituus, L));
        std::fill(rivi.begin(), rivi.end(), QLatin1Char(' '));
    } else {
        rivi.resize(0);
    }
    for (int i = 0; i < 10; ++i) {
        const Lukija::Laji laji = l.Tyyppi(i);
        // Totals are taken before the visibility check, so hidden Debet and Kredit columns still
        // count. A row with an account on both sides adds its amount to both sums and makes two
        // entries.
        if (i == 7 && TiliSolu(l, i, laji)) {
            sum.debet += sentit;
            ++sum.viennit;
        } else if (i == 8 && TiliSolu(l, i, laji)) {
            sum.kredit += sentit;
            ++sum.viennit;
        }
        if (!s[i].nakyvissa)
            continue;
        if (a.kiintea)
            KirjoitaSolu(rivi.data() + a.alku[i], pala, l, i, laji, summaLukuna, a.leveys[i], desi);
        else
            LisaaSolu(rivi, l, i, laji, summaLukuna, a.leveys[i], desi);
    }
    TaytaLeveyteen(rivi, L);
}

QString Summarivi(const QString& nimi, qint64 sentit, int L)
{
    const QString otsikko = KielellePap(nimi);
    const QString summa = PvkSummaTeksti(sentit);
    // The label and amount share 33 places that start 35 before the line's end. With L = 100, a
    // ten-character label and a nine-character amount: 65 blanks, the label, 14 blanks, the amount
    // ending at character 98, then two blanks.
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
    const TasaAsettelu asettelu = PvkTasaAsettelu(s);
    QString rivi, pala;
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
            // The first row need not be flagged as a new voucher, yet it belongs to one: if it is
            // not flagged the count starts at 1, and the next flagged row makes it 2.
            sum.tositteet = 1;
        }
        // The cells come from the reader, so the walk must be one that supplies it; the kentat
        // values are not used here.
        if (r.lukija)
            TasaRivi(s, asettelu, *r.lukija, L, desi, sum, rivi, pala);
        else
            throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Päiväkirjan rivejä ei luettu."));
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
    return [&istunto](const std::function<bool(const PvkTulosteRivi&)>& f) {
        return KayPaivakirjaLapi(istunto, f, PvkLuenta::Lukijasta);
    };
}
} // namespace

RuudunKirjoittaja PaivakirjaTasaKirjoittaja(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, PvkLuenta luenta)
{
    if (!istunto.PvkAuki())
        throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Päiväkirjaa ei ole avattu."));
    const int L = PvkRivinPituus(s);
    const QStringList otsikko = TulostaPaivakirjanHeaderRuudulle(s, L, istunto.PvkTaulu());
    const QString taulu = istunto.PvkTaulu();
    // Captures by value: the header, width, table name and column model are fixed now, and the
    // session is not touched when the writer runs, which may be on another thread with another
    // connection.
    return [=](Tietokanta& db, const Ruuturivi& lisaa) {
        for (const QString& r : otsikko)
            if (!lisaa(r))
                return true;
        const PvkKavely kavely = [&db, &taulu, luenta](const std::function<bool(const PvkTulosteRivi&)>& f) {
            return KayPvkRivitLapi(db, taulu, QStringLiteral("Rivijarjestys"), false, f, luenta);
        };
        return KirjoitaPvkTasa(kavely, s, L, true, lisaa);
    };
}

bool TulostaPaivakirjaLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku)
{
    bool kirjoitettu = false;
    Suojaa(54, QString(), QStringLiteral("TulostaPaivakirjaLevylle"), [&] {
        PvkLapikayntiVahti vahti;
        // Made before the file object: with no journal open this throws before the output file is
        // begun.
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
    Leikerakentaja leike;
    for (const QString& r : PaivakirjanHeaderLeikeTasa(s, L, istunto.PvkTaulu()))
        leike.Lisaa(r);
    // The false leaves out the entry and voucher counts, which the file and the screen listing
    // print.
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
        // Reached when the walk ran through or the clipboard limit cut it short; on the empty-row
        // message the old clipboard contents stay.
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(teksti);
        valmis = true;
    });
    return valmis;
}
