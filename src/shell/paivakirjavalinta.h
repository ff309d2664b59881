#pragma once
// The journal choice at period open: the display names of the period's
// journals, and the chooser's OK rules that turn a typed or chosen name into
// the journal's table name ("pvk" + two-digit serial + "_" + name).
#include <QString>
#include <QStringList>
#include <optional>

// The display names of the journals of the database, in serial order.
QStringList PaivakirjojenNimet(const QString& tietokanta);

struct PaivakirjanValinta {
    QString taulu;     // the full table name
    bool olemassa = false;
};
// The OK of the chooser for the text `teksti` with the list `lista`: refuses
// (with its message, the chooser stays) an empty name, a name the journal
// layer's name rule refuses, and a new journal beyond serial 99; asks before
// opening a journal older than the two newest. A name matching an entry
// without regard to case takes the entry's case and opens it; any other
// name gets the serial after the highest one.
std::optional<PaivakirjanValinta> PaivakirjanValintaOK(const QString& teksti, const QStringList& lista,
                                                        const QString& tietokanta);
