#pragma once
// Setting up the data root at start-up.

// Puts every shipped file (fe_ToimitetutTiedostot) into the data root when
// it is missing there, never over a user's file. A fresh data root (no
// "tamlorvelmo1.oma", no "tietomuu.oma" and no company folder) also gets
// "tamlorvelmo1.oma" with the start value, so the first start opens as the
// main user; a used data root whose "tamlorvelmo1.oma" was deleted does not
// get it back. Returns false when a file could not be copied (reported).
bool AlustaDatajuuri();
