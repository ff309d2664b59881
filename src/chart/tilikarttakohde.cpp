/*
 * Keeps the chart windows by work phase and the panel search in one process-wide state. The
 * pointers are not owned, so a window must be unregistered with null before it is destroyed.
 */
#include "chart/tilikarttakohde.h"

#include <map>

namespace {
struct Tila {
    std::map<QString, TilikarttaKohde*> kohteet;
    PaneelinEtsinta paneeli;
} s;
}  // namespace

void AsetaTilikarttaKohde(const QString& vaihe, TilikarttaKohde* kohde)
{
    if (kohde) s.kohteet[vaihe] = kohde;
    else s.kohteet.erase(vaihe);
}

TilikarttaKohde* Tilikarttakohde(const QString& vaihe)
{
    auto it = s.kohteet.find(vaihe);
    return it == s.kohteet.end() ? nullptr : it->second;
}

void AsetaPaneelinEtsinta(PaneelinEtsinta etsinta) { s.paneeli = std::move(etsinta); }
const PaneelinEtsinta& PaneelinEtsintaToiminto() { return s.paneeli; }
