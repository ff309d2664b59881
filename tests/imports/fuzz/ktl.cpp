/*
 * Hands each libFuzzer input to SumeaKtl and returns its result.
 */
#include "imports/ktl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko) { return SumeaKtl(data, koko); }
