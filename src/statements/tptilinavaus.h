#pragma once
// The statement of the opening balances: the chosen frame over the opening
// columns of the chart only (months 0..0), with the one statement engine, on
// paper, on screen or on the clipboard.
#include <QString>
#include <functional>

// "paperi" (a print job the caller ends), "ruutu" or "leikeTab"; any other
// destination computes without output. A cancelled frame or printer choice,
// a frame of too few levels or a failure leaves gTulostusAloitettu at -1.
void TpTilinavaus(const QString& kohde);

// The opening-balance window's commands: the headings (`kysyOtsikot`, false
// on cancel), the run, then the job ended (paper) or the balance check
// (screen).
void TpTilinavausValikosta(const QString& kohde, const std::function<bool()>& kysyOtsikot);
// The balance sheet alone on paper; `kysyTaseOtsikko` shows the heading
// window with one heading box and gives the balance-sheet heading (false
// on cancel).
void TpTilinavausTasePaperille(const std::function<bool(QString&)>& kysyTaseOtsikko);
