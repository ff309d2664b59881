/*
 * Supplies the column model that the journal listings lay out from, and the text widths derived
 * from it. The model comes from a source function when one is set, otherwise from the database of
 * the current session. A source set through AsetaPvkSarakkeidenLahde serves later calls until it
 * is replaced.
 */
#include "printouts/pvksarakkeet.h"

#include "common/kaannos.h"
#include "journal/istunto.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <cmath>

namespace {
PvkSarakkeidenLahde& Lahde()
{
    static PvkSarakkeidenLahde l;
    return l;
}

// The journal grid's design widths (twips).
constexpr std::array<int, 11> kSuunnittelu = {600, 1000, 700, 800, 900, 2500, 1500, 700, 700, 1400, 800};
} // namespace

void AsetaPvkSarakkeidenLahde(PvkSarakkeidenLahde lahde) { Lahde() = std::move(lahde); }

PvkSarakkeet PvkSarakkeetTaulusta(Tietokanta& db)
{
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i)
        s[i] = {i < 10, kSuunnittelu[i]};
    if (!db.OnkoTaulu(QStringLiteral("KirjausMukautus")))
        return s;
    Lukija l(db, QStringLiteral("SELECT leveys, nakyvissa FROM KirjausMukautus ORDER BY Rivijarjestys"));
    // Rows map to fields by their position in Rivijarjestys order, not by a key; rows beyond ten
    // are not read, and missing ones keep their design width.
    int i = 0;
    while (i < 10 && l.Seuraava()) {
        s[i].leveys = int(l.Kokonaisluku(0));
        s[i].nakyvissa = l.Kokonaisluku(1) != 0;
        ++i;
    }
    return s;
}

PvkSarakkeet PvkSarakkeetNyt()
{
    if (Lahde())
        return Lahde()();
    return PvkSarakkeetTaulusta(Istunto().db());
}

int PvkTekstiLeveys(const PvkSarake& s)
{
    return int(std::nearbyint(s.tekstikerroin * s.leveys / s.jakaja));
}

std::array<int, 11> PvkTekstiLeveydet(const PvkSarakkeet& s)
{
    std::array<int, 11> n{};
    for (size_t i = 0; i < n.size(); ++i) n[i] = PvkTekstiLeveys(s[i]);
    return n;
}

int PvkRivinPituus(const PvkSarakkeet& s)
{
    double n = 0;
    // The running total is rounded, so halves can differ from PvkTekstiLeveys: a lone 1000-twip
    // column with factor 2.1 and divisor 200 gives 10.5 + 1 = 11.5, rounded to 12, while its own
    // width is 10.
    for (int i = 0; i < 10; ++i)
        if (s[i].nakyvissa)
            n = std::nearbyint(n + s[i].tekstikerroin * s[i].leveys / s[i].jakaja + 1);
    return int(n) + 1;
}

int PvkNakyvia(const PvkSarakkeet& s)
{
    int v = 0;
    for (int i = 0; i < 10; ++i)
        v += s[i].nakyvissa ? 1 : 0;
    return v;
}

QString PvkTekstiOtsikko(int kentta)
{
    static const char* const kOtsikot[] = {"TosNo", "Pvm", "TosLaji", "KustP", "Lasku",
                                           "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
    return KielellePap(QString::fromUtf8(kOtsikot[kentta]));
}
