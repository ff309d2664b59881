#pragma once
// The VAT check on paper and on screen, and the text viewer of the VAT
// printouts. The paper writer joins the caller's print job (starting it
// through the job start) and never ends it; the screen writer writes
// the run's own "~alvtark-<tail>.tmp" in the company folder (Windows-1252, CR LF, domestic lines
// of 80 characters, the others of 120) and shows it.
#include <QString>
#include <QStringList>
#include <functional>

class Kirjanpitoistunto;

void ALVtarkistusPaperille(Kirjanpitoistunto& istunto);
void ALVtarkistusRuudulle(Kirjanpitoistunto& istunto);
void TarkistusPaperille(Kirjanpitoistunto& istunto);
// `eusivu`: the heading of the EU page (the label is not printed, the
// position goes up instead of down).
void TarkistusOtsikkoPaperille(Kirjanpitoistunto& istunto, bool eusivu = false);
void TulostaFooterTarkistus();
void TarkistusRuudulle(Kirjanpitoistunto& istunto);

// The lines of the screen file, from the two tables.
QStringList TarkistusRuutuRivit();

// The lines of the file shown last, line n at index n − 1.
extern QStringList gNaytettavatRivit;
// The viewer window of the VAT printouts; set by the layer that has it.
// Unset, the file opens in the user's text viewer.
extern std::function<void(const QStringList& rivit, const QString& otsikko)> gALVruutuNayttaja;
// Reads the file into gNaytettavatRivit and shows it with the caption.
void NaytaTiedosto(const QString& polku, const QString& otsikko);
