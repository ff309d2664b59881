#pragma once
// The geometry of the journal area in twips: the journal window's own
// controls at resize, and the three ready-made arrangements of the journal
// phase's windows in the main window's MDI area (inner width W, height H).
#include <optional>

struct Suorakulmio {
    double vasen = 0, yla = 0, leveys = 0, korkeus = 0;
    bool operator==(const Suorakulmio&) const = default;
};

// The journal window's grid panel and, while maximised, the two account
// labels "D"/"K" with their panels under it.
struct KirjausIkkunanMitat {
    bool paneelit = false;   // labels and panels shown (the window is maximised)
    bool siirretaan = true;  // false: a maximised window too small to arrange
    Suorakulmio grid, lablD, panlDebettili, lablK, panlKredittili;
};
KirjausIkkunanMitat LaskeKirjausIkkunanMitat(double leveys, double korkeus, bool maksimoitu);

// Layout 2: journal above, debit and credit lists below it.
struct Asettelu2 {
    Suorakulmio kirjaus, debet, kredit;
};
Asettelu2 LaskeAsettelu2(double W, double H);

// Layout 3: as layout 2 with the journal narrowed for the follow-up window
// (and the floating search above it when there is room), and the notes child
// window beside the journal when the option asks for it.
struct Asettelu3 {
    std::optional<Suorakulmio> kirjaus;  // none: the journal is not moved
    Suorakulmio debet, kredit, saldoseuranta;
    std::optional<Suorakulmio> haku, muistio;
};
Asettelu3 LaskeAsettelu3(double W, double H, bool muistioLapsena);
