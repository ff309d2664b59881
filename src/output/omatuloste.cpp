/*
 * Prints a query result in the ten columns of a user-made layout, given as semicolon lists of
 * fields, titles, widths and codes. Sarakkeet turns the lists into placed columns, and
 * se_RsOmaPaperille hands them with its settings to RsKirjoita, which calls back first for the
 * columns and then, with those columns, for the header of each page. se_RsOmaPaperilleOtsikko
 * prints the header alone, from the same lists without the field names.
 */
#include "output/omatuloste.h"

#include "common/luvut.h"
#include "common/tekstit.h"
#include "output/rskirjoitin.h"

namespace {

constexpr int kSarakkeita = 10;
constexpr int kTestirivit = 17;

RsKoodisto Koodisto()
{
    // With desimaalit4 off the code "0.00##" counts as unlisted: such a column is neither
    // right-aligned nor summed.
    RsKoodisto k;
    k.desimaalit4 = false;
    k.muu = RsKoodisto::Muu::Yleinen;
    return k;
}

// The ten layout columns; `kentat` empty builds them for the header alone.
RsSarakkeet Sarakkeet(const Tietue& rs, const QString& kentat, const QString& otsikot, const QString& leveydet,
                      const QString& koodit)
{
    const QString erotin = QStringLiteral(";");
    RsSarakkeet tulos;
    for (int n = 1; n <= kSarakkeita; ++n) {
        RsSarake s;
        s.nimi = fe_Kentta(kentat, n, erotin);
        s.otsikko = fe_Kentta(otsikot, n, erotin);
        s.leveys = fe_yleisval(fe_Kentta(leveydet, n, erotin));
        s.koodi = fe_Kentta(koodit, n, erotin).toLower();
        if (!s.nimi.isEmpty()) {
            s.kentta = rs.KentanIndeksi(s.nimi);
            // A name the result lacks is only marked here; RsTulostaRivit throws for it, if the
            // column is visible, once the header is already on paper.
            if (s.kentta < 0)
                s.puuttuva = true;
            else
                s.tyyppi = rs.KentanTiedot(s.kentta).tyyppi;
        }
        tulos.push_back(s);
    }
    RsSijoita(tulos, 1.5, 0.1);
    return tulos;
}

void Otsikko(const QString& otsikko1, const QString& otsikko2, const QString& otsikko3, const RsSarakkeet& s)
{
    RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s, false, false, 2042, QStringLiteral("se_RsOmaPaperilleOtsikko"),
                   false);
}

}  // namespace

void se_RsOmaPaperille(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                       const QString& kentat, const QString& otsikot, const QString& leveydet,
                       const QString& koodit, const QString& tapa, int fonttikoko, const QString& fontti)
{
    RsAjo a;
    a.vaihe = 2041;
    a.rutiini = QStringLiteral("se_RsOmaPaperille");
    a.koodisto = Koodisto();
    a.tyhjanOtsikko = otsikko1;
    a.summatLeikaten = true;
    a.hiljenna482 = false;
    // Zero means no limit, as the row loop tests for a limit above zero.
    a.enintaan = tapa == QStringLiteral("testituloste") ? kTestirivit : 0;
    a.sarakkeet = [&] { return Sarakkeet(rs, kentat, otsikot, leveydet, koodit); };
    a.otsikko = [&](const RsSarakkeet& s) { Otsikko(otsikko1, otsikko2, otsikko3, s); };
    RsKirjoita(rs, fonttikoko, fontti, a);
}

void se_RsOmaPaperilleOtsikko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                              const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                              const QString& koodit)
{
    Otsikko(otsikko1, otsikko2, otsikko3, Sarakkeet(rs, QString(), otsikot, leveydet, koodit));
}
