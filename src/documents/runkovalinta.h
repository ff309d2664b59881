#pragma once
// The frame choice of the documents' reports: the file dialog over the
// period's default frame. Empty when the user cancels.
#include <QString>

QString ValitseTilirunko();
