#pragma once
// Test helpers of the output layer: the recording printer as the current
// printer, and the printer choice of the job start answered by the script
// through frmTulostin's own routines.
#include "kirjanpito.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "skripti.h"

#include <QFile>
#include <QTextStream>

// A company with the recording printer current; the job start asks the
// printer from the script (UI().ValitseTulostin): a name chooses it with
// `kopiot` copies typed, "" cancels.
class Tulostustesti : public TestiKirjanpito {
public:
    Tulostustesti();
    ~Tulostustesti() override;
    Tallennin& tallennin;
    QString kopiot = QStringLiteral("1");
    // How many times the choice was asked.
    int kysyttiin = 0;
    void KirjoitaJuureen(const QString& nimi, const QString& teksti);
    void KirjoitaYritykseen(const QString& nimi, const QString& teksti);
};

// The expected text kept beside the test (odotetut/<nimi>.txt).
QString Odotettu(const QString& nimi);
