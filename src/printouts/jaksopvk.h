#pragma once
// The journal of a chosen run of journals (normally months): on paper, as a
// TAB file and as a web page. Each journal of the range first loses its
// trailing empty rows, then is listed with its own totals, and the run ends
// with the totals over all of them.
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

// The range chosen in formVuodenJakso: the serials of the first and the last
// journal and their names for the headers.
struct VuodenJakso {
    int ensimmainen = 0, viimeinen = 0;
    QString kuusta, kuuhun;
};

// Paper: starts the job (nothing printed when cancelled), prints and ends it (step 60).
bool VuodenPaivakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenJakso& j);
// The TAB file (step 55).
bool VuodenPvkLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenJakso& j,
                                 const QString& polku);
// The web page (step 55). Every text is escaped; an invoice number or an
// additional description links to its PDF only when it is a plain file name
// and the PDF lies in the voucher archive two folders above the page.
bool VuodenPvkLevylleHtml(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenJakso& j,
                          const QString& polku);
