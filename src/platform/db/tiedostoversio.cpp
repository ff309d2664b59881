#include "platform/db/tiedostoversio.h"

#include "platform/db/tietokanta.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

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

Tiedostotila TiedostonTila(Tietokanta& db)
{
    Tiedostotila t;
    if (!db.OnAuki()) return t;
    sqlite3* h = db.kahva();
    struct Loppu {
        sqlite3* h = nullptr;
        ~Loppu()
        {
            if (h && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } loppu;
    if (!sqlite3_get_autocommit(h)) {
        // Inside a read transaction (Lukutapahtuma) that has written nothing,
        // the file is what that read sees; inside a write, none is got.
        if (sqlite3_txn_state(h, "main") != SQLITE_TXN_READ) return t;
    } else {
        // A statement still reading holds the connection's read: none is
        // begun beside it (its end could not be told apart from that read's).
        for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
            if (sqlite3_stmt_busy(st)) return t;
        if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return t;
        loppu.h = h;
        // The read takes the shared lock: no commit reaches the file while
        // the header is read.
        if (sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) return t;
    }
    // The header is read through the engine's own handle, so that no other
    // descriptor of the file is opened in this process.
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods) return t;
    unsigned char otsake[44] = {};
    sqlite3_int64 koko = 0;
    if (f->pMethods->xFileSize(f, &koko) != SQLITE_OK) return t;
    if (koko >= qint64(sizeof otsake) && f->pMethods->xRead(f, otsake, int(sizeof otsake), 0) != SQLITE_OK) return t;
    struct stat st {};
    if (::stat(QFile::encodeName(db.Polku()).constData(), &st) != 0) return t;
    t.laite = quint64(st.st_dev);
    t.numero = quint64(st.st_ino);
    t.laskuri = (quint32(otsake[24]) << 24) | (quint32(otsake[25]) << 16) | (quint32(otsake[26]) << 8) | quint32(otsake[27]);
    t.koko = koko;
    // The file format's write and read versions: 1 for the rollback journal,
    // 2 for the write-ahead log.
    t.palautusloki = koko >= qint64(sizeof otsake) && otsake[18] == 1 && otsake[19] == 1;
    t.skeema = (quint32(otsake[40]) << 24) | (quint32(otsake[41]) << 16) | (quint32(otsake[42]) << 8) | quint32(otsake[43]);
    t.saatu = true;
    return t;
}

bool Kirjoitettava(Tietokanta& db)
{
    return db.OnAuki() && sqlite3_db_readonly(db.kahva(), "main") == 0;
}
