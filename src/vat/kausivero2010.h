#pragma once
// The periodic VAT run from 2010 on: the journals of a tax period are
// chosen, the settlement rows of each are read back (settled journals) or
// computed (the others), and the VAT-return printouts get the work; a run
// about the open journal alone ("tästä päiväkirjasta") offers to post that
// journal's settlement while it has none. Also the month-end run's two VAT
// steps, which chain the settlement and this run (or, for the years before
// 2010, the older settlement and statement).
//
// The windows and printouts of the VAT returns live in a higher layer and
// reach this run through gKausiveroKutsut; the menu entries of the run are
// registered when those calls are set.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "vat/alvglobaalit.h"

class Kirjanpitoistunto;

// The journal choice: every journal of the company's periods in list
// order, the chosen ones (list indexes in the order chosen) and the month
// summary check box.
struct KausiveroValinta {
    std::vector<KausiveroPvk> lista;
    std::vector<int> valitut;
    bool yhteenveto = false;
};
// The destination dialog's answer.
struct AlvLaskelmaKohde {
    QString kohde;        // "paperille", "ruudulle" or "levylle"
    QString tiedosto;     // the file of "levylle"
    bool kirjausketju = false;
};
// The VAT batch's choices handed to the run.
struct AlvNippuValinnat {
    int jakso = 1;        // 1 month, 3 quarter, 12 year
    bool kirjausketju = false;
};

struct KausiveroKutsut {
    // `nayta` true: the choice is shown and answered (nullopt: cancelled);
    // false: the window is loaded hidden and only its list is given. The
    // period option (`jakso`) is set when given.
    std::function<std::optional<KausiveroValinta>(bool nayta, std::optional<int> jakso)> valitsePaivakirjat;
    std::function<std::optional<AlvLaskelmaKohde>()> kysyKohde;
    // The return on paper into the started job, and as text into a file.
    std::function<void(const QString& tosno)> tulosta;
    std::function<void(const QString& tosno, const QString& polku)> levylle;
    // The month summary and the posting chain ("tosno", the file).
    std::function<void()> yhteenlasku;
    std::function<void(const QString& tosno, const QString& polku)> erittely;
    // The monthly statement of the years before 2010 on the started job.
    std::function<void(const QString& tosno)> tulosta97;
};
extern KausiveroKutsut gKausiveroKutsut;
// Sets the calls and registers the run's two menu actions (removed again
// while the journal choice is unset).
void AsetaKausiveroKutsut(KausiveroKutsut kutsut);

// The clock of the posting chain's file name (tests fix it).
extern std::function<QDateTime()> gAlvKello;
// "~alv_20100315_142305.txt" for 15.3.2010 14:23:05.
QString KirjausketjunTiedosto(const QDateTime& aika);

// `kysy` is set to -1 when an overwrite was refused and the choice asked
// again. `optio` "tästä päiväkirjasta" limits the run to the open journal;
// `kohde` is given by the VAT batch with its choices in `nippu`.
void TeeALVlaskelma2010(Kirjanpitoistunto& istunto, int& kysy, const QString& kustannuspaikka,
                        const std::optional<QString>& optio = std::nullopt,
                        const std::optional<QString>& kohde = std::nullopt, const AlvNippuValinnat& nippu = {});

// The month-end steps; `eiEnnenKansilehtea` is the month-end window's
// check box that leaves the return out before the cover sheet.
void KVesiLaskelma(Kirjanpitoistunto& istunto, bool eiEnnenKansilehtea = false);
void KVajonLaskelma(Kirjanpitoistunto& istunto);

namespace kausivero2010 {
// The year of a journal's last date text: a date, the last four of eight
// characters, or the last two of six (20xx, 19xx when past this year's);
// nullopt when it must be asked.
std::optional<int> VuosiTekstista(const QString& pvm, int tamaVuosi);
}  // namespace kausivero2010
