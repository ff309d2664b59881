#pragma once
// Filing bundles: the code-and-value files of one folder joined into one
// file whose closing "999:" lines are numbered 1, 2, ... across it. The
// bundle is put in place whole before any joined file is moved away.
#include <QString>
#include <QStringList>

// Every line is at least four characters: three digits and ":". An empty
// file passes; a file that cannot be read is reported and fails.
bool nipilm_OnkoTunnusTietoPariTiedosto(const QString& tiedosto);
// The plain files of the folder (no folders, hidden files or links), by
// name without regard to case.
QStringList NiputettavatTiedostot(const QString& kansio);
// The refusal of a bundle or move folder that is the source folder
// (compared as canonical paths); empty when the folders are fine.
QString TarkistaNippukansiot(const QString& lahde, const QString& nipputiedosto, const QString& siirtokansio);
// Joins the folder's code-and-value files into `nipputiedosto` and moves
// them into `siirtokansio`. Throws Virhe when a file cannot be read or the
// bundle written: nothing is then moved. Returns the files that could not
// be moved (they stay in the source folder).
QStringList nipilm_YhdisteleIlmoitustiedostotKansiossa(const QString& lahde, const QString& nipputiedosto,
                                                       const QString& siirtokansio);
