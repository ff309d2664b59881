#pragma once
// What a named user may hand to the desktop's programs (jarjestelma.h asks
// this for every file and folder before it opens one for him).
//
// A file passes when the door to another company's files passes it
// (yritysovi.h). A folder opens in the desktop's file manager, which shows
// and opens everything below it, so it passes only when it lies inside a
// company folder of the data root that the door opens to him: never the data
// root, a folder above it or beside it, or one of the program's own folders.
#include <QString>

// "" when the desktop may open `polku` for the logged-in user, else the refusal.
QString TyopoydanAvauksenEste(const QString& polku);
// Installs the check into the desktop layer; the start-up calls it once.
void AsennaOviTyopoytaan();
