/*
 * Keeps one process-wide viewer callback that start-up code sets and period windows call; until it
 * is set, the show call returns false.
 */
#include "periods/tilipuitteistot.h"

namespace {
Tilipuitteistojenkatselija& katselija()
{
    static Tilipuitteistojenkatselija k;
    return k;
}
}  // namespace

void AsetaTilipuitteistojenKatselija(Tilipuitteistojenkatselija k)
{
    katselija() = std::move(k);
}

bool OnTilipuitteistojenKatselija()
{
    return bool(katselija());
}

bool KatseleTilipuitteistoja(Tilipuitteistokatselu& k)
{
    if (!katselija())
        return false;
    katselija()(k);
    return true;
}
