#pragma once
// The program-wide state: the open company and period, the logged-in user
// and the flags that windows and routines share. Every subsystem reads these;
// the routines that own a value are the only ones that set it.
#include <QString>
#include <QStringList>

// Program
extern QString gVersio;              // version date shown in reports and captions
QString OhjelmanVersio();            // the version date this program was built as
extern QString gVKProjekti;          // program code
extern QString gOhjelmanNimi;        // program title, "Tamlor Kirjanpito"
extern int gDebugTila;               // -1 in debug mode, 0 otherwise

// Open company and period
extern QString gJuurenPolku;         // data root, ends with "/"
extern QString gYritysKansio;        // company folder without the closing "/"
extern QString gTyoKansio;           // company folder with the closing "/", or empty
extern QString gTilikausiTietokanta; // path of the open period database
extern QString gYrityksenNimi;
extern QString gTilikaudenNimi;
extern QString gRahayksikko;         // "", "mk" or "EURO"
extern QString gTyovaihe;            // "oma", "tka", "tka2", "tpr", "ava" or "pvk"

// The windows that the program itself unloads set their flag to -1 first;
// any other unload of them (the user's close box) ends the program.
extern int gMdiSuljetaanTahallaan;   // the main window
extern int gKaudetSuljetaanTahallaan;// the period list
extern int gPvktSuljetaanTahallaan;  // the journal chooser
extern int gVelhoSuljetaanTahallaan; // the new-period wizard's frame step
extern int gMdiLatautuu;             // -1 while the main window loads
// The journal choice handed to the main window: -1 when a journal was chosen
// (gPvkValittu), -1 when it exists and 0 when it is to be created (gPvkOlemassa).
extern int gPvkValittu;
extern int gPvkOlemassa;
// The new-period wizard's hand-over to the work phases: -1 while the wizard
// drives them; the chart source ("malli", "windows", "tyhjä") and "velho"
// for the frame step, each emptied by the phase that consumes it.
extern int gVelhostaTultu;
extern QString gVelhoTilikartta;
extern QString gVelhoRunko;
extern int gVaiheittain;             // -1 while a period is set up step by step
extern int gMallikarttaTila;         // -1 while the main window edits the model charts
// The source period of a new period made from an earlier one (its chart and
// balances); kept after the dialog closes.
extern QString gPohjaTilikausi;
// -1 when the user went on although periods still share a label.
extern int gSamojaKausiaValmis;

// Open journal
extern QString gPvkTaulu;            // the journal chosen before the journal window opens it
extern QString gKkDebetKentta;       // balance columns of the open journal ("03_debet")
extern QString gKkKreditKentta;
extern QStringList gPvkKenttaNimet;  // journal field names, entries 1..11 (index 0 unused)
extern QList<int> gPvkKenttaLeveydet;// journal text widths, entries 1..11 (index 0 unused)
extern int gPvkTuontiKaynnissa;      // -1 while the journal window pastes or merges rows into the journal

// Logged-in user
extern QString gKayttajanimi;
extern bool gPaakayttaja;

// A modal dialog's answer to its caller: -1 after a cancel-type button, 0 after OK.
extern int gPeruttu;
// -1 when the last multi-bank fetch was stopped by the user or found nothing.
extern int gPankkinoutoKeskeytetty;
// -1 while personal identity codes may carry the century signs in use since 2023.
extern int gUudetVuosisatamerkit;

// Error 482 is silenced for the PDF file printer when this is "kyllä"; empty
// until the first job start that asks the printer reads it from "kysytulo.oma".
extern QString gHiljennaVirhe482;
// -1 when the logger kept quiet about such an error; cleared by the job start.
extern int gVirhe482Hiljennetty;

// Printing
extern int gTulostusAloitettu;       // -1: the job start could not prepare the printer (or a statement output was cancelled)
extern int gEiTulostinKysymysta;     // -1 while a batch prints: no printer question, the printer stays
extern QString gTulostuspaiva;       // print date text of the top-right block of printouts
extern QString gRuutuTiedosto;       // the file of the latest screen listing

// Marks per euro, the fixed conversion factor of the two currencies.
extern double gEuroKerroin;

// Translation: the screen and printout language numbers (0 = Finnish, no
// translation) and whether printouts also translate the chart's account names
// and the statement frame's row texts (-1 yes, 0 no).
extern int gNayttoKieli;
extern int gRaporttiKieli;
extern int gKaannaTilikartta;
extern int gKaannaTilirunko;

// Support and user options
extern int gTaukoLeimattu;           // -1 while a break is being stamped (the exit writes no end stamp then)
extern int gJaljitys;                // -1: trace lines go to "~debug.tmp" of the data root
extern int gKehittajaTila;           // -1: developer-only buttons are shown
extern int gSuosikkienMaara;         // entries of the favourites menu last built
extern QString gTpWordTiedosto;      // the statement document waiting for the word processor
extern QString gOhjeTiedosto;        // the help file of the data root, "QOPOHJE.HLP"

// Statements and the month-end run. The run sets the frame, the headings and
// its flags before each printout it starts.
extern QString gTslOtsikko;            // heading of the income statement
extern QString gTaseOtsikko;           // heading of the balance sheet
extern QString gSivunOtsikko;          // page heading
extern int gTpGridiJako;
extern int gOtsikotPeruttu;            // -1: the heading window was cancelled
extern int gKuunvaihdeajo;             // -1 while a month-end printout runs with its defaults
extern QString gKvRunko;               // the month-end run's statement frame
extern int gSaldoVahennysPois;         // -1: the general ledger prints without the balance reduction
extern int gTpKaksiRinnan;             // -1: the comparison prints two periods side by side
extern QStringList gProsSarakeOtsikot1;// the percentage comparison's balance-sheet column headings (4)
extern QStringList gProsSarakeOtsikot2;// its income-statement column headings (4)
