/*
 * Keeps a list of copy functions, each returning a function that puts back what it copied, and
 * ties the list to the start and end of each gtest test.
 */
#include "support/globaalivahti.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<GlobaalinKopio>& Pidettavat()
{
    // Being local to the function, the list is built on first use, so a registration made during
    // static initialisation in another source file finds it ready.
    static std::vector<GlobaalinKopio> kaikki;
    return kaikki;
}

// Copies every kept global before the test's fixture is made and puts each
// back after the fixture is gone.
class Globaalivahti : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        palautukset_.clear();
        palautukset_.reserve(Pidettavat().size());
        for (const GlobaalinKopio& kopio : Pidettavat()) palautukset_.push_back(kopio());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const GlobaalinPalautus& palauta : palautukset_) palauta();
        palautukset_.clear();
    }

    std::vector<GlobaalinPalautus> palautukset_;
};

}  // namespace

bool LisaaPidettavaGlobaali(GlobaalinKopio kopio)
{
    Pidettavat().push_back(std::move(kopio));
    return true;
}

void AsennaGlobaalivahti()
{
    static bool asennettu = false;
    if (asennettu) return;
    asennettu = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new Globaalivahti);
}
