#pragma once
// The journal window's broker report, CSV import, online-bank statement and
// bulk edit commands as named actions, and the CSV merge's mapping window.
void RekisteroiCsvTuonnit();
