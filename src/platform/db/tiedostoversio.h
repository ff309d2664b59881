#pragma once
// What a database file holds, as a stamp: two stamps of one connection are
// equal only when nothing in the main file changed between them, through
// this connection or another one (another running copy's commit is seen, as
// taking the stamp reads the file). Writes of a transaction still open and
// temporary tables do not count, so a routine that keeps a result computed
// from the file compares stamps taken outside transactions. A write
// transaction may count as a change even when it wrote nothing.
#include <QtGlobal>

class Tietokanta;

struct Tiedostoleima {
    bool saatu = false;  // a stamp that could not be taken (a closed database) equals none
    quint64 yhteyskerta = 0;
    qint64 muut = -1;
    quint32 oma = 0;
    bool operator==(const Tiedostoleima& b) const
    {
        return saatu && b.saatu && yhteyskerta == b.yhteyskerta && muut == b.muut && oma == b.oma;
    }
};

Tiedostoleima Tiedostoversio(Tietokanta& db);

// What a database file holds, as a stamp that outlives the connection it
// was taken through: the file (its device and number) and the change counter
// of its header, which every commit under the rollback journal raises by
// one, with the file's size. Two stamps are equal only when no commit reached
// the file between them (by any connection or workstation), so a result
// computed from a file may be kept for it after the connection closed. A file
// in write-ahead-log mode (header bytes 18 and 19 not 1) commits without
// raising the counter: its stamps equal none. A transaction that
// wrote nothing to the file (only temporary tables, or nothing at all) leaves
// it as it was. Taken outside transactions or inside a read that has written
// nothing (Lukutapahtuma), where it is the file that read sees; inside a
// write, beside a statement still reading, or from a closed database, none
// is got.
struct Tiedostotila {
    bool saatu = false;
    quint64 laite = 0, numero = 0;
    quint32 laskuri = 0;
    qint64 koko = -1;
    bool palautusloki = false;  // the file is in rollback-journal mode
    quint32 skeema = 0;         // the header's schema cookie
    bool operator==(const Tiedostotila& b) const
    {
        return saatu && b.saatu && palautusloki && b.palautusloki && laite == b.laite && numero == b.numero &&
               laskuri == b.laskuri && koko == b.koko;
    }
};

Tiedostotila TiedostonTila(Tietokanta& db);

// True when the connection may write its main file: it was not opened
// read-only, and the engine could open the file for writing.
bool Kirjoitettava(Tietokanta& db);
