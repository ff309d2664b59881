#pragma once
// A test run waits for no one. A message, question or dialog that no script
// answered and no handler of the test closed would wait for a click that
// never comes, and the run would stand until the test's time limit with no
// word of why. The test main puts a watch in front of the program's own
// dialogs: one still open after the answer time is closed as Esc closes it
// (cancel, or no choice) and fails the test with its text.

// Installs the watch in front of the interaction in use; the test main
// calls it once.
void AsennaVastausvahti();
// How long a dialog may stay open, in milliseconds (60 000 unless set);
// returns the previous time.
int AsetaVastausaika(int ms);
