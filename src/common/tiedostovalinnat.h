#pragma once
// File and folder choice for the "Selaa..." buttons and the open and save
// commands, through the interaction interface (UI()), which stands for each
// window's common dialog.
//
// Filters: a description and an extension give "description (*.ext)|*.ext||";
// an extension argument holding "|" is the caller's whole filter. Cancelling
// is no choice: a text box keeps its text, a function returns "". A chosen
// path keeps its letter case.
#include <QString>

class QObject;

// The filter built from a description and an extension.
QString TiedostoSuodatin(const QString& kuvaus, const QString& tarkenne);

// Text-box routines: the dialog starts in `alkukansio` with the box's text as
// the proposed name; the choice goes into the box.
// Open an existing file.
void se_ValitseTiedosto(QObject* tekstikentta, const QString& alkukansio, const QString& otsikko,
                        const QString& kuvaus, const QString& tarkenne);
// Name a file to write (asks before overwriting).
void se_SyotaTiedosto(QObject* tekstikentta, const QString& alkukansio, const QString& otsikko,
                      const QString& kuvaus, const QString& tarkenne);
// Choose a folder, starting from the box's folder (else `alkukansio`); the box
// receives it with a closing "/". The description and extension are not used.
void se_ValitseHakemisto(QObject* tekstikentta, const QString& alkukansio, const QString& otsikko,
                         const QString& kuvaus = QString(), const QString& tarkenne = QString());

// Functions returning the chosen path, or "". `alku` says where the dialog
// starts: "?" + path starts in the path's folder with its file name proposed,
// "*" + path proposes the path's folder as the name, anything else is the
// starting folder.
QString fe_AvaaTiedosto(const QString& alku, const QString& otsikko, const QString& kuvaus,
                        const QString& tarkenne);
// Save dialogs; the extension is added to a name typed without one.
QString fe_TallennaNimella(const QString& alku, const QString& otsikko, const QString& kuvaus,
                           const QString& tarkenne);
QString fe_TallennaTiedosto(const QString& tiedostonimi, const QString& alkukansio, const QString& otsikko,
                            const QString& kuvaus, const QString& tarkenne);
