#include "platform/db/tiedostoversio.h"

#include "platform/db/tietokanta.h"

#include <sqlite3.h>

Tiedostoleima Tiedostoversio(Tietokanta& db)
{
    Tiedostoleima l;
    if (!db.OnAuki()) return l;
    l.yhteyskerta = db.Yhteyskerta();
    // The pragma reads the file, so that a commit of another connection since
    // the last read is noticed before the engine's own count is asked.
    l.muut = db.Arvo(QStringLiteral("PRAGMA main.data_version")).toLongLong();
    unsigned int oma = 0;
    if (sqlite3_file_control(db.kahva(), "main", SQLITE_FCNTL_DATA_VERSION, &oma) != SQLITE_OK) return l;
    l.oma = oma;
    l.saatu = true;
    return l;
}
