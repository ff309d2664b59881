#pragma once
// One run of the electronic periodic VAT return: journal choice,
// settlement check, tax period, targets, correction reason, writing the
// sending file and the company copy, and showing the result. The windows
// that ask come in through `TyviKutsut`, so a test scripts them.
#include "vatreturn/tyvialv.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Tietokanta;

// The options of a return, as the window in use holds them.
struct KausiveroValinnat {
    bool huojennus = false;     // relief reported
    int huojennusSyy = 0;       // list index of the reason, 0 none
    bool maksuperuste = false;  // cash-basis VAT
    bool leikepoyta = false;    // the file's path onto the clipboard
    bool selain = false;        // the e-filing service in the browser
    // The paper and text returns also read these.
    QString huojennusTeksti;    // the whole entry of the reason
    int korjaus = 0;            // 0 a first return, 1..4 the replacement reason
    bool maksajanViesti = false;  // the payer message file beside the paper return
    bool kirjausketju = false;  // the posting chain follows the return
};

// The answer of the target dialog.
struct TyviKohteet {
    QString lahetys;  // full path of the sending file, or empty
    QString kopio;    // bare name of the copy in the company folder, or empty
    KausiveroValinnat valinnat;
};

struct TyviKutsut {
    // The chosen journals and the period type; nullopt when cancelled.
    std::function<std::optional<std::pair<std::vector<KausiveroPvk>, QChar>>()> valitsePaivakirjat;
    // The target dialog with its proposals; nullopt when cancelled.
    std::function<std::optional<TyviKohteet>(const TyviEhdotus&)> kysyKohteet;
    // The correction dialog: 0 a first return, 1..4 the reason.
    std::function<int()> kysyKorjaus;
    // Shows the written file.
    std::function<void(const QString&)> nayta;
};

// The refusal of the dialog's boxes ("qop" files, a copy name that is not a
// bare file name); empty when they are fine.
QString TarkistaTyviKohteet(const QString& lahetys, const QString& kopio);

// The whole run over the open period's chart `avoin` and the company folder
// `kansio`. Returns the file shown, or empty when nothing was written.
QString AjaSahkoinenKausiveroilmoitus(Tietokanta& avoin, const QString& kansio, const TyviKutsut& kutsut);
