/*
 * Hands one fuzzer input, unchanged, to SumeaCamt054 and returns its result.
 */
#include "payments/sepa/camt054.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko) { return SumeaCamt054(data, koko); }
