#pragma once
// The statement frame on paper: one line per row (text, first account, last
// account, row type at 2, 12, 14 and 16 cm) under the frame's page head,
// with the numbered page foot. The empty rows at the end of the frame (no
// text and no row type) are not printed, and no page holds only a foot.
// The twins ending in "2" print the model frame under a head without the
// period database line.

// The period's frame and the model frame.
void TulostaTilirunkoPaperille();
void TulostaTilirunkoPaperille2();
// The page head at the current height.
void TulostaTilirungonHeader();
void TulostaTilirungonHeader2();
// The page foot of the current page.
void TulostaFooterTpr();
void TulostaFooterTpr2();
