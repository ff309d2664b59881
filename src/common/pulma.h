#pragma once
// Failures are reported, not thrown past a routine. The layers throw Virhe;
// a routine with a step number runs its body through Suojaa, which catches
// the failure at the routine's boundary, hands it to the error logger
// se_KirjaaPulma and returns false, so the routine returns normally with a
// neutral result.
#include "common/kielto.h"
#include "platform/db/virhe.h"

#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <utility>

// The error logger: shows the problem dialog and appends the report block to
// "virhelog.txt" in the data root. `vaihe` is the routine's step number,
// `vaiheteksti` an optional stage text. On a thread the program started
// (Saie) the report is handed to the thread that started it, up to the
// window thread, where the dialog may be shown; the reporting thread waits
// until it is made (a stopped owner drops it).
void se_KirjaaPulma(const Virhe& virhe, long vaihe, const QString& moduuli, const QString& rutiini,
                    const QString& vaiheteksti = QString());


// Appends a report block of a failure shown to the user without the problem
// dialog (its message, number and the engine's own text) to "virhelog.txt",
// when it carries the engine's text. The start-up installs it as the
// platform's writer (AsetaTeknisenTiedonKirjaaja).
void se_KirjaaTekninenTieto(const Virhe& virhe);

// The failure being reported: the latest given to se_KirjaaPulma (number 0
// before any).
Virhe KasiteltavaVirhe();

// The header of a report: the program, version, folders, date and time, ten
// lines ended by CR LF (the last two empty but for the closing line break).
QString fe_Virheraportinotsikko();
// A value encoded for a query string: blanks become ";", letters, digits and
// ";.-" stay, any other character becomes "%" and its Windows-1252 byte in hex.
QString fe_UrlKoodaa(const QVariant& arvo);
// The running program's file name without folder and extension.
QString OhjelmanTiedostonimi();
// The address of the web help search for the latest report's query.
QString NettineuvojenOsoite(const QString& ohjekysely);

// Turns any exception caught in a routine into the Virhe that is reported.
Virhe VirheKiinniOtetusta(std::exception_ptr e);

// Runs `runko`; on failure reports it with the given step, module and routine
// and returns false. `vaiheteksti`, when given, is read at the moment of failure
// (a routine that tracks its progress updates it as it goes).
template <class F>
bool Suojaa(long vaihe, const QString& moduuli, const QString& rutiini, F&& runko,
            const QString* vaiheteksti = nullptr)
{
    try {
        std::forward<F>(runko)();
        return true;
    } catch (...) {
        // A refusal is caught as its own type and shown as a plain message.
        se_KirjaaPoikkeus(std::current_exception(), vaihe, moduuli, rutiini,
                          vaiheteksti ? *vaiheteksti : QString());
        return false;
    }
}
