#pragma once
// How the C library's allocator keeps memory: set once when the program
// starts, before anything is allocated in bulk.

// Keeps freed blocks of up to 32 MB in the process for the next use instead
// of handing each back to the system and asking for it again (with its
// pages zeroed anew), and returns freed memory at the top of the heap only
// when 64 MB of it lie free. The walks over a whole period (imports, the
// ledgers, recomputes) allocate and free blocks of a few hundred kilobytes
// by the thousand; with the C library's defaults each such block is mapped
// and unmapped again. Does nothing where the C library is not glibc.
void AsetaMuistinvaraus();
