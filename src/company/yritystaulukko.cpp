/*
 * Holds the periods opened in this run in one global list keyed by database path, and tells a
 * single registered listener of changes made through these functions.
 */
#include "company/yritystaulukko.h"

QList<YritysTaulukkoRivi> gYritysTaulukko;

namespace {
std::function<void()>& Muutos()
{
    static std::function<void()> m;
    return m;
}
void Ilmoita()
{
    if (Muutos())
        Muutos()();
}
}  // namespace

void LisaaYritysTaulukkoon(const QString& yrityksenNimi, const QString& tilikaudenNimi, const QString& tietokanta)
{
    for (YritysTaulukkoRivi& r : gYritysTaulukko)
        if (r.tietokanta == tietokanta) {
            // The row keeps its place in the list; only its names change.
            r.yrityksenNimi = yrityksenNimi;
            r.tilikaudenNimi = tilikaudenNimi;
            Ilmoita();
            return;
        }
    gYritysTaulukko.append({yrityksenNimi, tilikaudenNimi, tietokanta});
    Ilmoita();
}

void PoistaYritysTaulukosta(const QString& tietokanta)
{
    const auto n = gYritysTaulukko.removeIf([&](const YritysTaulukkoRivi& r) { return r.tietokanta == tietokanta; });
    // Removing a path that was not listed changes nothing, so the listener is not called.
    if (n)
        Ilmoita();
}

void AsetaYritysTaulukonMuutos(std::function<void()> muutos)
{
    Muutos() = std::move(muutos);
}
