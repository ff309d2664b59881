/*
 * Keeps the VAT choices as short text files in the company folder and cuts texts to the field
 * widths of the open journal. No copy of a choice is held here, so readers and writers meet only
 * through the files. The words a writer stores must therefore stay the same as those its reader
 * compares with, or a saved choice would fall back to the other branch.
 */
#include "vat/alvasetukset.h"

#include "common/asetukset.h"
#include "journal/istunto.h"
#include "platform/system/tekstitiedosto.h"

#include <algorithm>

namespace {
QString Polku(const char* nimi) { return YritysKansioPolku() + QString::fromUtf8(nimi); }
QString EkaRivi(const char* nimi) { return fe_LueEkaRivi(Polku(nimi)).trimmed(); }
void Kirjoita(const char* nimi, const QString& arvo) { KirjoitaRivit(Polku(nimi), {arvo}); }
}  // namespace

bool NettokirjausPaalla()
{
    // Only "0" means off, so the "-1" that TallennaNettokirjaus stores, and an empty line too,
    // count as on.
    return fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("netto.oma")).trimmed() != QStringLiteral("0");
}

bool NettoSeliteTilinnimi()
{
    return fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("nettosel.oma")).trimmed() == QStringLiteral("tilinnimi");
}

QString NettoSeliteValinta() { return EkaRivi("nettosel.oma"); }
bool BruttoSeliteTilinnimet() { return EkaRivi("brseli2.oma") == QStringLiteral("kyllä"); }
bool AlvNegMukaan() { return EkaRivi("alvneg.oma") != QStringLiteral("ei"); }

void TallennaNettokirjaus(bool paalla) { Kirjoita("netto.oma", paalla ? QStringLiteral("-1") : QStringLiteral("0")); }
void TallennaNettoselite(bool tilinnimi)
{
    Kirjoita("nettosel.oma", tilinnimi ? QStringLiteral("tilinnimi") : QStringLiteral("ensi"));
}
void TallennaBruttoSelite(bool tilinnimet)
{
    Kirjoita("brseli2.oma", tilinnimet ? QStringLiteral("kyllä") : QStringLiteral("ei"));
}
void TallennaAlvVelvollinen(bool velvollinen)
{
    Kirjoita("alvvelvo.oma", velvollinen ? QStringLiteral("kyllä") : QStringLiteral("ei"));
}
void TallennaAlvNegMukaan(bool mukaan) { Kirjoita("alvneg.oma", mukaan ? QStringLiteral("kyllä") : QStringLiteral("ei")); }

int PvkKentanLeveys(Kirjanpitoistunto& istunto, const QString& kentta)
{
    return istunto.db().KentanTiedot(istunto.PvkTaulu(), kentta).koko;
}

QString LeikkaaKenttaan(Kirjanpitoistunto& istunto, const QString& kentta, const QString& teksti)
{
    const int leveys = PvkKentanLeveys(istunto, kentta);
    // Width 0 means that no width is declared; the text then passes whole instead of being cut to
    // nothing.
    return leveys > 0 ? teksti.left(leveys) : teksti;
}

QString PvkKenttaleikkuri::Leikkaa(const QString& kentta, const QString& teksti)
{
    // Widths are remembered by field name alone, so one cutter must serve one journal only: after
    // a switch it would still use the first journal's widths.
    auto i = std::find_if(leveydet_.begin(), leveydet_.end(), [&](const auto& l) { return l.first == kentta; });
    // insert may move the storage, so the iterator it returns replaces the old one before it is
    // read below.
    if (i == leveydet_.end()) i = leveydet_.insert(leveydet_.end(), {kentta, PvkKentanLeveys(istunto_, kentta)});
    return i->second > 0 ? teksti.left(i->second) : teksti;
}

QString ALVtositelaji(Kirjanpitoistunto& istunto)
{
    const QString laji =
        fe_LueAsetus(YritysKansioPolku() + QStringLiteral("alvtlaji.oma"), QString(), QStringLiteral("txtTositelaji"));
    return LeikkaaKenttaan(istunto, QStringLiteral("Tositelaji"), laji);
}
