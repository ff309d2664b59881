#pragma once
// Small helpers shared by the VAT postings, their printouts and the check:
// the number forms of the printouts, the journal end, the account lookups of
// one run and the flag that keeps the account panels quiet while a VAT
// routine writes.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// The money form "### ### ##0.00" of the printouts and the check tables:
// a blank between thousands, decimal comma and the format's literal blanks
// left in front of short amounts ("  24,00", " 1 234,50", "1 234 567,00");
// a negative amount gets "-" in front of the whole text.
QString AlvRahaMuoto(double arvo);
// A percentage as the rate headings write it: a blank in front of a
// non-negative number, a point as the decimal sign (" 25.5", " 24").
QString AlvStrLuku(double arvo);
// A percentage in the program's own number form ("25,5", "24").
QString AlvLuku(double arvo);

// gPvkLapikaynti is -1 for the life of the guard and 0 after it, also when
// the routine fails.
class PvkLapikayntiVahti {
public:
    PvkLapikayntiVahti();
    ~PvkLapikayntiVahti();
    PvkLapikayntiVahti(const PvkLapikayntiVahti&) = delete;
    PvkLapikayntiVahti& operator=(const PvkLapikayntiVahti&) = delete;
};

// The `Paivamaara` of the open journal's last stored row: "" when Null.
// Throws Virhe when the journal has no rows.
QString VikanRivinPaivamaara(Kirjanpitoistunto& istunto);
// Marks the month of the open journal's last row done in the task tracker
// (DorvaMerkitseTehdyksi); a closed or empty journal marks nothing.
void MerkitseKuukausiTehdyksi(Kirjanpitoistunto& istunto);
// The date of the gross and reverse-charge postings: a valid date gives the
// last day of its month, any other text stays as it is.
QString KuunLoppuunJosPaiva(const QString& pvm);

// The open journal holds a row with the mark (Jet's "=", without regard to case).
bool PvkssaMerkittyjaRiveja(Kirjanpitoistunto& istunto, const QString& merkki);
// Number (as text, "0" when Null) and type ("" when Null) of the first row
// with the mark; false when there is none.
bool EnsimmainenMerkitty(Kirjanpitoistunto& istunto, const QString& merkki, QString& numero, QString& laji);

// The accounts of the chart with a VAT code, read once for a run, in the
// text order of `Tilinumero`.
struct AlvTili {
    QString numero;
    QString nimi;
    QString tunnus;
};
std::vector<AlvTili> AlvTilit(Tietokanta& db);
// Those whose code equals `tunnus` (`kirjainkoko` false: without regard to case).
std::vector<const AlvTili*> TilitKoodilla(const std::vector<AlvTili>& tilit, const QString& tunnus,
                                          bool kirjainkoko = true);

// The company is liable to VAT: "alvvelvo.oma" does not read "ei".
bool AlvVelvollinen();
// The page-number setting of the footers is ticked ("sivukaik.oma").
bool SivunumeroPois();
