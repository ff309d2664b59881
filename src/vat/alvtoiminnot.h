#pragma once
// The named actions of the VAT postings, for the journal window's menus
// (named after their menu items) and the month-end run (named after the
// routines). Each works on the open session; the menu entries that post
// or check recompute the open month with the reason "alv" first. The
// application shell calls this once at start-up; the periodic VAT run's two
// entries are registered by AsetaKausiveroKutsut.
void RekisteroiALVtoiminnot();
