#pragma once
// Key strokes sent to this program's own focused control, in the standard
// key notation of the forms layer's key sender. Only this program gets them;
// the lock keys are never touched, so their states stay as they were.
#include <QString>

// Sends the keys and returns when they have been handled; a malformed key
// text is reported with the routine's step. The second argument is not used.
void LahetaNappaimia(const QString& nappaimet, int eiKaytossa = 0);
