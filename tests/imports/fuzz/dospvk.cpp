/*
 * Hands each libFuzzer input to SumeaDosPvk and returns its result.
 */
#include "imports/dospvk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko) { return SumeaDosPvk(data, koko); }
