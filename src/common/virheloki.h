#pragma once
// Reading the error log "virhelog.txt" (Windows-1252, CR LF) for the error-log
// viewer. A report runs from a line holding " - virheraportti" (the first
// line of the header the logger writes) to the line before the next such
// line; lines before the first header belong to no report. Reports count
// from 1 in file order, so the highest number is the newest.
#include <QList>
#include <QString>
#include <QStringList>

using Virheraportti = QStringList;

// Data root + "/virhelog.txt".
QString VirhelokinPolku();
// The reports of the lines.
QList<Virheraportti> JaaVirheraporteiksi(const QStringList& rivit);
// The reports of the file, read once; none for a missing file. Throws Virhe
// when the file cannot be read.
QList<Virheraportti> LueVirheraportit(const QString& polku);
// One line of a report: the date after "Tulostettu: ", the message line in
// front of "(virhe ", that line, and the "Kutsurivi", "Moduulista" and
// "Rutiinista" lines, separated by single blanks.
QString VirheraportinYhteenveto(const Virheraportti& raportti);
// The summaries for the list, newest first: at most the 501 newest.
QStringList VirhelistanYhteenvedot(const QList<Virheraportti>& raportit);
// The digest: a heading line with the version, folder, date and time, then
// the summaries of the 20 newest reports, newest first, each after CR LF.
QString VirheidenKooste(const QList<Virheraportti>& raportit);
// A report as the viewer shows it: CR LF before every line.
QString VirheraportinTeksti(const Virheraportti& raportti);
