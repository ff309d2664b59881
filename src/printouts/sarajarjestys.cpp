/*
 * Reads a stored column numbering, checks that it is a permutation and prints journal rows in that
 * order. LueSaraJarjestys turns the stored numbers into a map from print position to field;
 * PvkSaraJarjestysRivi walks that map with widths that PaperiLeveydet works out anew for each row.
 * The headings go through the same row routine, so they line up with the rows as long as both get
 * the same columns and map.
 */
#include "printouts/sarajarjestys.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "output/mahtuen.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "common/lomaketila.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
// Indexed by field number, the same numbers the position map holds, so the order is fixed; fields
// 1 and 9 are tested by number below.
const char* const kKokoNimet[] = {"Tositenumero", "Päivämäärä", "Tositelaji", "Kustannuspaikka", "Laskunnumero",
                                  "Selite1",      "Selite2",    "Debet",      "Kredit",          "Summa"};

int Numero(const QString& arvo) { return int(std::nearbyint(Val(arvo.trimmed()))); }
} // namespace

int SaraJarjestyksenVirhe(const std::array<QString, 10>& arvot)
{
    // The values are compared unrounded, so a fraction matches no n and leaves some number unused.
    // With 1, 2, 2, 4 to 10 the count for 2 is two, and 2 is returned before the missing 3 is
    // reached.
    for (int n = 1; n <= 10; ++n) {
        int kpl = 0;
        for (const QString& a : arvot)
            if (Val(a.trimmed()) == n)
                ++kpl;
        if (kpl != 1)
            return n;
    }
    return 0;
}

bool LueSaraJarjestys(PvkSaraKohdat& kohdat)
{
    kohdat.fill(-1);
    const QString polku = YrityksenTiedosto(QStringLiteral("pvksarat.oma"));
    if (!QFileInfo::exists(polku))
        return false;
    std::array<QString, 10> arvot;
    for (const LomakeRivi& r : LueLomaketila(polku))
        for (int i = 0; i < 10; ++i)
            if (r.avain == QStringLiteral("txtJarjestys(%1)").arg(i))
                arvot[i] = r.arvo;
    bool oletus = true;
    for (int i = 0; i < 10; ++i) {
        if (Numero(arvot[i]) != i + 1)
            oletus = false;
    }
    if (oletus || SaraJarjestyksenVirhe(arvot) != 0)
        return false;
    // Inverts the numbering: arvot[i] is the position of field i, so arvot[3] = "1" gives
    // kohdat[0] = 3. The permutation check above keeps the index within 0..9 and fills every
    // position.
    for (int i = 0; i < 10; ++i) kohdat[Numero(arvot[i]) - 1] = i;
    return true;
}

bool OnkoSaraJarjestys()
{
    bool tulos = false;
    Suojaa(8335, QStringLiteral("VaihtoehtoisetPaivakirjat"), QStringLiteral("OnkoSaraJarjestys"), [&] {
        PvkSaraKohdat k;
        tulos = LueSaraJarjestys(k);
    });
    return tulos;
}

namespace {
// Widths of the visible columns on paper (cm), in proportion to the grid.
// The widths share what the gaps leave; a hidden column keeps its gap, and
// when those gaps would push the last column past the right margin the
// widths shrink so that the row still ends inside it.
std::array<double, 10> PaperiLeveydet(Tulostin& p, const PvkSarakkeet& s, const PvkSaraKohdat& kohdat)
{
    double S = 0;
    int v = 0;
    for (int i = 0; i < 10; ++i)
        if (s[i].nakyvissa) {
            S += s[i].leveys;
            ++v;
        }
    double ohitetut = 0, ennenViimeista = 0;
    for (int kohta = 0; kohta < 10; ++kohta) {
        const int c = kohdat[kohta];
        if (c < 0)
            continue;
        if (s[c].nakyvissa)
            ennenViimeista = ohitetut;
        ohitetut += (c == 1 || c == 9) ? 2 * kPvkSaraVali : kPvkSaraVali;
    }
    const double kaytettava = p.ScaleWidth() - gVasenReuna - gOikeaReuna;
    // The first bound allows for the gaps of the visible columns alone, the second for every gap
    // passed before the last visible one. With five visible and the last at position ten after
    // both date and amount, the first takes off 1.2 cm and the second 2.2 cm, so the second
    // decides.
    const double vapaa = std::min(kaytettava - (v - 1) * kPvkSaraVali - 2 * kPvkSaraVali, kaytettava - ennenViimeista);
    std::array<double, 10> w{};
    for (int i = 0; i < 10; ++i)
        w[i] = (s[i].nakyvissa && S > 0) ? s[i].leveys * vapaa / S : 0;
    return w;
}
} // namespace

void PvkSaraJarjestysRivi(const PvkSarakkeet& s, const PvkSaraKohdat& kohdat, const std::array<QString, 10>& t)
{
    Tulostin& p = Printer();
    const double y = p.CurrentY;
    const std::array<double, 10> w = PaperiLeveydet(p, s, kohdat);
    double x = gVasenReuna;
    for (int kohta = 0; kohta < 10; ++kohta) {
        const int c = kohdat[kohta];
        if (c < 0)
            continue;
        if (s[c].nakyvissa) {
            p.CurrentY = y;
            if (c == 1 || c == 9) {
                const QString teksti = MahtuvaLuku(t[c], w[c]);
                p.CurrentX = x + w[c] - p.TextWidth(teksti);
                p.Print(teksti, false);
            } else {
                p.CurrentX = x;
                se_TulostaSaraanMahtuen(t[c].trimmed(), w[c]);
            }
            x += w[c];
        }
        // Must advance by the same gaps as PaperiLeveydet counted, hidden fields included, or the
        // last column misses the margin.
        x += (c == 1 || c == 9) ? 2 * kPvkSaraVali : kPvkSaraVali;
    }
    p.CurrentY = y;
}

void PvkSaraJarjestysOtsikotPap(const PvkSarakkeet& s, const PvkSaraKohdat& kohdat)
{
    Suojaa(7201, QString(), QStringLiteral("PvkSaraJarjestysOtsikotPap"), [&] {
        std::array<QString, 10> t;
        for (int i = 0; i < 10; ++i) t[i] = KielellePap(QString::fromUtf8(kKokoNimet[i]));
        PvkSaraJarjestysRivi(s, kohdat, t);
    });
}
