#pragma once
// Texts and amounts fitted to their paper columns, the word-wrapped print,
// rules, and the loading of a screen listing into a viewer's list.
//
// A fitted print prints at the current position without a line end. A text
// too wide for its column is cut from the end to its longest beginning that
// fits. A number is never cut into a shorter, different figure: one that
// does not fit prints as ">" and the longest tail that fits, the overflow
// mark of the fixed-width texts; one that fits prints in the number form
// with a blank before and after it. Null prints nothing.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The text a fitted print prints for a value in the width (cm) with the
// printer's current font; `tulostuu` false for Null.
QString MahtuvaTeksti(const QVariant& arvo, double leveys, bool* tulostuu = nullptr);
// The longest beginning of the text no wider than the width (cm), found by halving.
int MahtuvaAlku(const QString& teksti, double leveys);

// A figure already formatted, as the fitted print shows a number: itself
// when it fits, else ">" and the longest tail that fits.
QString MahtuvaLuku(const QString& luku, double leveys);

// Cut to n × the width of "M".
void TulostaSaraanMahtuen(const QVariant& arvo, int n);
// Cut to the width in cm.
void TulostaSaraanMahtuen2(const QVariant& arvo, double maksimileveys);
void se_TulostaSaraanMahtuen(const QVariant& arvo, double leveys);
// The same after " mk" is turned into " €" in a period not kept in marks.
void se_se_TulostaSaraanMahtuen(const QVariant& arvo, double leveys);
// The text word-wrapped to the paper's right edge, each line at x.
void se_TulostaPaperilleMahtuen(const QString& teksti, double x);
// The printable form of a statement-frame row text cut to the width less a
// blank (the width is the room up to the row's amounts), bold when the text
// ends in "#b". `ilmanTahtia` gives the printable form (the
// chart layer's routine, translation included); without one the leading
// stars and the trailing "#" code are dropped.
void TulostaRunkorivinTeksti(const QString& teksti, double leveys,
                             const std::function<QString(const QString&)>& ilmanTahtia = {});
// The statement's form of the same: a text too wide for the room is wrapped
// at its blanks, the first line at the current position and each further
// line under it at the same x, 1.2 text heights apart; no line comes within
// two blanks of the amounts (a single word wider than that is cut). Returns
// the number of lines (at least 1), CurrentY left at the first; the caller
// moves down past the further lines.
int TulostaRunkorivinTekstiRivittaen(const QString& teksti, double leveys,
                                     const std::function<QString(const QString&)>& ilmanTahtia = {});
// A rule between two text rows, from x to the right edge of the printable
// area or x + the length.
void PaperilleViiva(double x, double pituus = -1);
void PaperilleKatkoviiva(double x, double pituus = -1);

// The screen-listing file gRuutuTiedosto into a viewer's list of lines
// (only the lines in view are ever read).
class Tekstinakyma;
void AlustaTabTulosteFormi(Tekstinakyma& lista);
void AlustaTulosteFormi(Tekstinakyma& lista);

// Printing routines of the shared modules.
void se_Print2(const QString& teksti1, double x1, const QString& teksti2, double x2);
void se_PrintMonirivinen(const QString& teksti);
void se_TulostaSaraanMahtuenFonttiaPienentaen(const QVariant& arvo, double leveys);
void se_TulostaTekstiRivittaen(const QString& teksti);
void se_PikatulostaTaulukko(const QStringList& taulukko, const QString& otsikko);
void se_TulostaViivakoodi(const QString& kuvio, double x = 0, double y = 0, double korkeus = 0, double leveys = 0);
void se_TulostaViivakoodiJatkaen(const QString& kuvio, double x = 0, double y = 0, double korkeus = 0,
                                 double leveys = 0);
void se_TulostaViivakoodiPikseleina(const QString& kuvio, double x = 0, double y = 0);
