#pragma once
// A test leaves the program as it found it. The program's globals (the open
// company and period, the user, the flags the windows share …) are copied at
// each test's start and put back at its end, after the fixture is gone,
// whether the test passed or stopped at a failed assertion: a test sets a
// global without putting it back, and a failed test never leaves the next one
// in another company.
//
// The globals of each layer are listed in tests/support/globaalit/<layer>.cpp,
// which the build links into every test program that links the layer
// (tests/CMakeLists.txt); a new program global joins its layer's list.
#include <functional>
#include <utility>

// A copy of a global's value, put back when called.
using GlobaalinPalautus = std::function<void()>;
using GlobaalinKopio = std::function<GlobaalinPalautus()>;

// Adds a global to those kept for every test; the list files call it.
bool LisaaPidettavaGlobaali(GlobaalinKopio kopio);

// Keeps each global named (its whole value: the values are copied, never shared).
template <class... T>
bool PidaGlobaalit(T&... globaalit)
{
    return (LisaaPidettavaGlobaali([&g = globaalit] {
                return GlobaalinPalautus([&g, arvo = g] { g = arvo; });
            }) && ...);
}

// Installs the keeping for every test of the run; the test main calls it once.
void AsennaGlobaalivahti();
