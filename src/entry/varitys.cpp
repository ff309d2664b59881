/*
 * Gives each journal row a 0 or 1 that flips where the voucher changes, starting from 0; a row's
 * value depends only on its own key, the key above and the value above.
 */
#include "entry/varitys.h"

void PaivitaTositeparit(const std::vector<TositeAvain>& rivit, std::vector<char>& parit, size_t alkaen)
{
    parit.resize(rivit.size());
    if (alkaen > rivit.size()) alkaen = rivit.size();
    for (size_t i = alkaen; i < rivit.size(); ++i) {
        if (i == 0)
            parit[i] = 0;
        else
            parit[i] = rivit[i] == rivit[i - 1] ? parit[i - 1] : static_cast<char>(!parit[i - 1]);
    }
}

void PaivitaTositeparitRivista(const std::vector<TositeAvain>& rivit, std::vector<char>& parit, size_t rivi)
{
    const size_t vanhat = parit.size();
    parit.resize(rivit.size());
    for (size_t i = rivi; i < rivit.size(); ++i) {
        const char p = i == 0 ? 0 : rivit[i] == rivit[i - 1] ? parit[i - 1] : static_cast<char>(!parit[i - 1]);
        // The changed row never ends the walk, since the row below compares itself with its new
        // key. Rows beyond the old size hold no earlier result to match.
        if (i > rivi && i < vanhat && parit[i] == p) break;
        parit[i] = p;
    }
}
