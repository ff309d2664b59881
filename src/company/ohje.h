#pragma once
// The help calls of the windows' help menus. The help file is gOhjeTiedosto
// (data root + "QOPOHJE.HLP"); the desktop opens it with its default program.
// The program ships no help file: a missing one fails with the call's step.
#include <QString>

class QWidget;

// Context help: F1 to the focused control.
void OhjeAihe();
void OhjeEtsi(QWidget* ikkuna = nullptr);
void OhjeSisallys(QWidget* ikkuna = nullptr);
void OhjeOhje(QWidget* ikkuna = nullptr);

// Small accessors of the shared routines.
// Nothing to do on this platform: data access needs no connect text.
void AsetaDatakontrollitAccess(QWidget* ikkuna);
// The shared basic-data lookup has no data in this program.
QString HaePerustieto(const QString& avain);
// Nothing to re-read: no other program code shares these routines here.
void AlustaMuuOhjelma();

class Tietue;
// The name of a field (0-based) of a recordset.
QString RsKentanNimi(const Tietue& rs, int indeksi);
