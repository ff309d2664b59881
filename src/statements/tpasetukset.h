#pragma once
// The statement print settings kept in the company folder and the checks
// of what the settings windows accept.
#include <QString>
#include <optional>

QString TslTaseFonttiTiedosto();   // "fonttsl.oma"
QString FonttiMuitaTiedosto();     // "fontmuu.oma"
QString RahaotsTiedosto();         // "rahaots.oma"
QString TpOtsikotTiedosto();       // "tpotsiko.oma"
QString SivukaikTiedosto();        // "sivukaik.oma"

// The items of the size-change list: "-4" .. "+4"; the item's value.
QStringList TslTaseMuutokset();
int TslTaseMuutosArvo(const QString& kohta);
// Writes the change as the only line of "fonttsl.oma" and puts it in force.
void TallennaTslTaseFonttiMuutos(int muutos);

// A font size of "fontmuu.oma": a whole number 0 .. 40 (blanks around it
// allowed); nullopt for anything else.
std::optional<int> KirjasinkokoMuita(const QString& teksti);

// The first page number as typed: empty (pages from 0) or a whole number.
bool KelpaaSivunumeroksi(const QString& teksti);
// "kyllä"/"ei" into "sivunume.oma" and the first number into "sivualku.oma".
void TallennaSivunumerot(bool kylla, const QString& ensimmainen);

// "kyllä"/"ei" of a one-line setting file.
bool KyllaAsetus(const QString& polku);
void TallennaKyllaAsetus(const QString& polku, bool kylla);

// The sources of the comparison column headings ("tpotsiko.oma"): true when
// the headings come from the voucher dates (first line "tilikausi", empty or
// no file), false for the headings used last.
bool SaraotsikotTilikaudesta();
