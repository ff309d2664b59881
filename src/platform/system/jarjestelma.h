#pragma once
// The desktop and the operating system: clipboard, opening files and
// addresses, starting programs, environment, special folders, time.
#include <QString>
#include <QStringList>

// Clipboard text.
QString LeikepoytaTeksti();
void AsetaLeikepoytaTeksti(const QString& teksti);
void TyhjennaLeikepoyta();

// Opens a file or an address with the desktop's default program; false on failure.
bool AvaaOletusohjelmalla(const QString& tiedostoTaiOsoite);
// Starts a program with an argument list (never through a shell); false on failure.
bool KaynnistaOhjelma(const QString& ohjelma, const QStringList& argumentit, bool odota = false,
                      int* paluukoodi = nullptr);

// Environment and folders (folders without a closing "/").
QString Ymparistomuuttuja(const QString& nimi);
QString KotiKansio();
QString AsiakirjaKansio();   // the user's documents folder, home when there is none
QString TilapaisKansio();
QString OhjelmanKansio();    // the folder of the running program

// Time.
void Nuku(int millisekuntia);   // sleeps while the event loop keeps running
qint64 Tikit();                  // milliseconds from a monotonic clock
