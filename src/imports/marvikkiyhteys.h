#pragma once
// Fetching bank material and sending payment files through the multi-bank
// program (monipankki.h): the dialog, starting the program with its
// parameters as one argument (never through a shell), the wait window and
// the polling for the file it writes.
#include <QString>
#include <QStringList>

// Fetches material of the kind ("TITO", "KTL", ...): the fetched file's path,
// or "" when nothing was fetched. gPeruttu is -1 when the user skipped or
// stopped in the dialog; gPankkinoutoKeskeytetty is -1 when the user stopped
// or the banks had nothing, and the caller then imports nothing.
QString NoudaAineistoMarvikilla(const QString& laji);

// What a company-list dialog would give for a fetch of several companies:
// the chosen entries ("business id / name"), banks, status, period, the
// master certificate's business id (empty: the companies' own ids joined
// by "+"), the longest wait, and the file (empty: "~" + code + "_" + time
// stamp in the exchange folder's "noudetut/").
struct MarvikinYritysnouto {
    QStringList yritykset, pankit;
    QString status = QStringLiteral("uudet");
    QString alkaen, paattyen, masterYtunnus, tiedosto;
    int maksimi = 120;
};
QString NoudaAineistoMarvikillaYrityksille(const QString& laji, const MarvikinYritysnouto& valinnat);

// What the send dialog would give: the bank (empty: the one the BIC or the
// payment file names), the master certificate's business id (empty: the
// company's own), the longest wait in seconds.
struct MarvikinLahetys {
    QString pankki;
    QString masterYtunnus;
    int maksimi = 120;
};
// Sends the file (`lajiJaBic` is kind + "*" + BIC): the result file's path
// the program wrote, or "".
QString LahetaAineistoMarvikilla(const QString& lajiJaBic, const QString& lahetettava, const MarvikinLahetys& valinnat = {});
