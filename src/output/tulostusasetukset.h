#pragma once
// The settings the printouts read from other windows' state files, each
// read from the file without loading its window.
#include <QString>

// The file of a company setting (company folder) and of a program setting (data root).
QString YrityksenTiedosto(const QString& nimi);
QString OhjelmanTiedosto(const QString& nimi);
// A one-line "kyllä"/"ei" file reads "kyllä".
bool KyllaTiedostossa(const QString& polku);
// A check box of a window's state file is ticked; `oletus` when missing.
bool ValintaruutuTiedostossa(const QString& polku, const QString& avain, bool oletus = false);
// An option button of a window's state file is chosen; `oletus` when missing.
bool ValintanappiTiedostossa(const QString& polku, const QString& avain, bool oletus = false);
// The saved text of a control; "" when missing.
QString ArvoTiedostossa(const QString& polku, const QString& avain);
