#pragma once
// The busy pointer. Long routines show the hourglass while they work; the
// turns nest (a routine that shows it may call another that does the same),
// so the pointer comes back only when the outermost turn ends. The error
// logger puts the normal pointer back whatever the nesting.

// Hourglass on (true) or one turn off (false); an extra "off" does nothing.
void se_Tiimalasi(bool paalle);
// Back to the normal pointer, all turns ended.
void PalautaOsoitin();
// How many turns are on.
int TiimalasinSyvyys();

// The hourglass for one scope.
class Tiimalasi {
public:
    Tiimalasi() { se_Tiimalasi(true); }
    ~Tiimalasi() { se_Tiimalasi(false); }
    Tiimalasi(const Tiimalasi&) = delete;
    Tiimalasi& operator=(const Tiimalasi&) = delete;
};

// While a question waits for the user the normal arrow shows over it, then
// the hourglass returns (true starts the pause, false ends it).
void se_TiimalasiTauolle(bool alkaa);
