#pragma once
// The statements' named actions ("TpKuluvaKausiRuutu", "formNollarivit",
// "frmTaseEnsin") and the statement grid window for the screen statements.
void RekisteroiTilinpaatoksenToiminnot();
