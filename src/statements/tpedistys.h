#pragma once
// The progress of a statement run in the main window's panels: the fill of
// panlEdistys and the caption " Lasken tilinpäätöstä" of panlOhje.
#include "platform/forms/tilapaneelit.h"

// Starts the display for a x b steps (blocks x frame rows).
void AlustaEdistyspalkki(int a, int b);
// One step; at 100 % the display clears itself.
void KasvataEdistyspalkkia();
// No fill and an empty help caption.
void PoistaEdistyspalkki();

// A statement command's guard: remembers the progress panel's state and on
// every way out removes the display and puts the panel's colours back.
class TpEdistysVahti {
public:
    TpEdistysVahti();
    ~TpEdistysVahti();
    TpEdistysVahti(const TpEdistysVahti&) = delete;
    TpEdistysVahti& operator=(const TpEdistysVahti&) = delete;

private:
    TilapaneelinTila ennen_;
};
