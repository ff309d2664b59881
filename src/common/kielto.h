#pragma once
// A refusal: the user may not do this. Every refusal of the door to another
// company's files (yritysovi.h), of the settings only the main user changes
// and of a change to a locked journal (istunto.h) is thrown as this type and
// recognised by it: the error logger
// given one (se_KirjaaPulma with the caught object, se_KirjaaPoikkeus)
// shows its text as a plain message, not as a problem with a report, and
// logs nothing. A routine that turns failures into something else (the
// folder copy's list of files it could not copy) lets a Kielto pass: a
// refusal ends the step that asked for it.
#include "platform/db/virhe.h"

#include <exception>

struct Kielto : Virhe {
    using Virhe::Virhe;
};

// Shows the refusal's text alone as a plain message; nothing is logged.
void se_NaytaKielto(const Kielto& kielto);

// Reports a failure caught at a routine's boundary: a refusal with
// se_NaytaKielto, anything else with se_KirjaaPulma (pulma.h). True when it
// was a refusal (its text is all the user needs; the caller adds no message).
bool se_KirjaaPoikkeus(std::exception_ptr e, long vaihe, const QString& moduuli, const QString& rutiini,
                       const QString& vaiheteksti = QString());
