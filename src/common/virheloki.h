#pragma once
// Reading the error log "virhelog.txt" (Windows-1252, CR LF) for the error-log
// viewer. A report runs from its heading line (OnVirheraportinAlku: the
// first line of the header the logger writes) to the line before the next
// such line; lines before the first header belong to no report. Reports
// count from 1 in file order, so the highest number is the newest.
//
// The logger writes what it is handed (a failure's message, the engine's
// text and statement, a path as given) so that none of it starts a report
// or a header line of its own (VirhelokinArvo, VirhelokinLohko): a message
// with line breaks stays in its own block, under the header the logger
// wrote, and the block's company is the one the logger knew.
//
// The log is one file for every user: the logger appends to it and the
// viewer reads and rewrites it, each inside VirhelokinKasittely; outside
// that scope the file layer refuses the log to a named user's program (the
// door asks KasitteleekoVirhelokia), as it refuses the login files.
#include <QList>
#include <QString>
#include <QStringList>

using Virheraportti = QStringList;

// Data root + "/virhelog.txt".
QString VirhelokinPolku();
// The file name of the log, as it lies in the data root.
inline const QString kVirhelokinNimi = QStringLiteral("virhelog.txt");

// True when `rivi` heads a report: it ends with " - virheraportti" (after
// the program's title) and does not begin with a blank.
bool OnVirheraportinAlku(const QString& rivi);
// A value on a line of a header, as the logger writes it: on one line.
QString VirhelokinRivina(QString arvo);
// A text the logger writes into a block's body (a message, the engine's
// text): its line breaks (CR LF, LF or CR) made CR LF and every line after
// the first indented by two blanks, so a message of several lines reads as
// one item; a line that would head a report is indented too.
QString VirhelokinArvo(const QString& teksti);
// A block's body as written: every line that would head a report indented
// by two blanks, the other lines as they are.
QString VirhelokinLohko(const QString& teksti);

// The scope in which the logger appends to the log and the viewer reads or
// rewrites it, in this thread. Outside it no routine reads or writes the
// log for a named user.
class VirhelokinKasittely {
public:
    VirhelokinKasittely();
    ~VirhelokinKasittely();
    VirhelokinKasittely(const VirhelokinKasittely&) = delete;
    VirhelokinKasittely& operator=(const VirhelokinKasittely&) = delete;
};
// True inside VirhelokinKasittely in this thread.
bool KasitteleekoVirhelokia();

// Whose a report is. The logger writes, after the header's working folder,
// the company folder the report was written in ("Yritys: " and the folder's
// name, empty before any company is open) and the named user who ran the
// program ("Käyttäjä: " and his name, empty for the main user). The log is
// one for every user: the main user sees and deletes all of it; a named user
// only the reports written in the companies open to him, and his own written
// before any company was open. A block without these lines (one written
// before they were) is the main user's alone.
inline const QString kVirheraportinYritys = QStringLiteral("Yritys: ");
inline const QString kVirheraportinKayttaja = QStringLiteral("Käyttäjä: ");
// The values the logger writes now.
QString VirheraportinYritys();
QString VirheraportinKayttaja();
// True when the logged-in user sees the whole log (the main user, or no one
// logged in).
bool NakeeKokoVirhelokin();
// The rights test the viewer asks for a company folder's name: true when
// the company is open to the logged-in named user. The company layer sets
// it at start-up; without one a named user sees no company's reports.
using VirhelokinYrityksenTarkistus = bool (*)(const QString& yrityksenKansio);
VirhelokinYrityksenTarkistus AsetaVirhelokinYrityksenTarkistus(VirhelokinYrityksenTarkistus tarkistus);
// True when the logged-in user may see the report.
bool KayttajaNakeeVirheraportin(const Virheraportti& raportti);
// The reports the logged-in user may see, in file order.
QList<Virheraportti> NakyvatVirheraportit(const QList<Virheraportti>& raportit);
// Removes from the log what the logged-in user sees: the whole file for the
// main user; for a named user the reports he sees, the rest of the file
// kept as it is (the file removed when nothing is left). True when done; a
// failure is shown. Throws nothing.
bool PoistaNakyvatVirheraportit();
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
