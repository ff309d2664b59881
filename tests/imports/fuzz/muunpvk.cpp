/*
 * Hands each libFuzzer input to SumeaMuunPvk and returns its result.
 */
#include "imports/muunpvk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko) { return SumeaMuunPvk(data, koko); }
