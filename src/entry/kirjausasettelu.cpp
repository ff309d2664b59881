/*
 * Pure arithmetic: each function turns a width and a height into rectangles and leaves moving the
 * windows to the caller.
 */
#include "entry/kirjausasettelu.h"

#include <algorithm>

namespace {
constexpr double kSuurinLeveys = 32768;  // widest grid panel
constexpr double kPaneelialue = 500;     // strip under the grid for the account panels
constexpr double kHaunKorkeus = 1260;    // floating search window
constexpr double kOikeaPalsta = 7000;    // follow-up and search column
}  // namespace

KirjausIkkunanMitat LaskeKirjausIkkunanMitat(double W, double H, bool maksimoitu)
{
    KirjausIkkunanMitat m;
    m.paneelit = maksimoitu;
    if (!maksimoitu) {
        m.grid = {0, 0, std::min(W, kSuurinLeveys), H};
        return m;
    }
    // Keeps the grid height and the panel widths below above zero. The rectangles stay empty, and
    // siirretaan tells the caller not to use them.
    if (H <= 500 || W <= 650) {
        m.siirretaan = false;
        return m;
    }
    // 650 is the sum of both labels and the gaps. With W = 10650 each panel gets 5000: D spans 300
    // to 5300, K spans 5600 to 10600, leaving 50 at the edge.
    const double puoli = (W - 650) / 2;
    const double yla = H - 400;
    m.grid = {0, 0, std::min(W, kSuurinLeveys), H - kPaneelialue};
    m.lablD = {50, yla, 200, 300};
    m.panlDebettili = {300, yla, puoli, 300};
    m.lablK = {puoli + 350, yla, 200, 300};
    m.panlKredittili = {puoli + 600, yla, puoli, 300};
    return m;
}

Asettelu2 LaskeAsettelu2(double W, double H)
{
    return {{0, 0, W, H / 2}, {0, H / 2, W, H / 4}, {0, 3 * H / 4, W, H / 4}};
}

Asettelu3 LaskeAsettelu3(double W, double H, bool muistioLapsena)
{
    Asettelu3 a;
    // H = 7000 leaves 2240 under the search, so both fit; H = 6500 leaves 1990, and the follow-up
    // takes the full 3250.
    if (H / 2 - kHaunKorkeus > 2000) {
        a.haku = Suorakulmio{W - kOikeaPalsta, 0, kOikeaPalsta, kHaunKorkeus};
        a.saldoseuranta = {W - kOikeaPalsta, kHaunKorkeus, kOikeaPalsta, H / 2 - kHaunKorkeus};
    } else {
        a.saldoseuranta = {W - kOikeaPalsta, 0, kOikeaPalsta, H / 2};
    }
    if (muistioLapsena) {
        // At 14000 or less, neither journal nor notes gets a place.
        if (W > 14000) {
            a.kirjaus = Suorakulmio{0, 0, W - 14000, H / 2};
            a.muistio = Suorakulmio{W - 14000, 0, kOikeaPalsta, H / 2};
        }
    } else {
        a.kirjaus = Suorakulmio{0, 0, W - kOikeaPalsta, H / 2};
    }
    a.debet = {0, H / 2, W, H / 4};
    a.kredit = {0, 3 * H / 4, W, H / 4};
    return a;
}
