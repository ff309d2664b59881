/*
 * Hands each libFuzzer input to SumeaDosSaldot and returns its result.
 */
#include "imports/saldorivit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko) { return SumeaDosSaldot(data, koko); }
