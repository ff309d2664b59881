/*
 * Hands each libFuzzer input to SumeaTito and returns its result.
 */
#include "imports/tito.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko) { return SumeaTito(data, koko); }
