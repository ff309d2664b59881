#pragma once
// A refusal: the user may not do this (the door to another company's files
// answers so). Thrown and caught like any Virhe; when it reaches a routine's
// boundary (Suojaa), the error logger shows its text as a plain message, not
// as a problem with a report, and logs nothing.
#include "platform/db/virhe.h"

struct Kielto : Virhe {
    using Virhe::Virhe;
};
