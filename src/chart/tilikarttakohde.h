#pragma once
// The target of the chart search and sort dialogs: the chart window of the
// current work phase ("tka", "tka2"), registered while it is loaded, or in
// the journal phase the account panel that opened the search.
#include <QString>
#include <functional>

class TilikarttaKohde {
public:
    virtual ~TilikarttaKohde() = default;
    // Moves to the first account of the window's order whose `kentta` is
    // like `kuvio` (the old wildcards); false when none is (the row stays).
    virtual bool EtsiEnsimmainen(const QString& kentta, const QString& kuvio) = 0;
    // Shows the chart in the order of the statement.
    virtual void Lajittele(const QString& kysely) = 0;
};

void AsetaTilikarttaKohde(const QString& vaihe, TilikarttaKohde* kohde);
TilikarttaKohde* Tilikarttakohde(const QString& vaihe);
// The journal phase: the entry window sets the search of its panels
// (side "Debet" or "Kredit"); until then the search there does nothing.
using PaneelinEtsinta = std::function<bool(const QString& puoli, const QString& kentta, const QString& kuvio)>;
void AsetaPaneelinEtsinta(PaneelinEtsinta etsinta);
const PaneelinEtsinta& PaneelinEtsintaToiminto();
