/*
 * Prints a recordset as a listing by filling in an RsAjo and handing it to RsKirjoita, which calls
 * back for the columns and the page header. One column builder serves both the full report and the
 * separate page header, so titles and rows get the same places.
 */
#include "output/rskirjoitin_viivarivit.h"

#include "output/rskirjoitin.h"
#include "platform/printer/tulostin.h"

namespace {

constexpr double kSiirtoLuvunJalkeen = 0.3;

RsKoodisto Koodisto()
{
    RsKoodisto k;
    k.desimaalit4 = false;
    return k;
}

RsSarakkeet Sarakkeet(const Tietue& rs, const QString& otsikot, const QString& leveydet, const QString& koodit)
{
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
    RsSijoita(s, 1.5, 0.1, kSiirtoLuvunJalkeen, Koodisto());
    return s;
}

}  // namespace

void se_RsPaperilleQopEriPvk(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                             const QString& otsikko3, const QString& loppu1, const QString& loppu2,
                             const QString& loppu3, const QString& otsikot, QString& leveydet, QString& koodit,
                             const QString&, int fonttikoko, const QString& fontti, bool hiljaa)
{
    RsAjo a;
    a.rutiini = QStringLiteral("se_RsPaperilleQopEriPvk");
    a.koodisto = Koodisto();
    a.valinnat.hiljaa = hiljaa;
    a.viivasolut = true;
    a.loput = {loppu1, loppu2, loppu3};
    a.sarakkeet = [&] {
        const int n = rs.KenttienMaara();
        // Defaults go back into the caller's strings. With ScaleWidth 19 and five fields each gets
        // (19 − 1.5 − 0.5) / 5 = 3.4; n > 0 guards the division.
        if (leveydet.isEmpty() && n > 0)
            leveydet = RsOletusleveydet(n, (Printer().ScaleWidth() - 1.5 - n * 0.1) / n);
        if (koodit.isEmpty())
            koodit = RsOletuskoodit(rs);
        return Sarakkeet(rs, otsikot, leveydet, koodit);
    };
    a.otsikko = [&](const RsSarakkeet& s) { RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s); };
    RsKirjoita(rs, fonttikoko, fontti, a);
}

void se_RsPaperilleOtsikkoQopEriPvk(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                    const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                    const QString& koodit)
{
    RsSarakkeet s;
    // s is filled inside the guarded call, so the header is drawn only when RsSuojaa returns true.
    if (RsSuojaa(2031, QStringLiteral("se_RsPaperilleOtsikko"), [&] { s = Sarakkeet(rs, otsikot, leveydet, koodit); }))
        RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s);
}
