#pragma once
// The journal choice of the periodic returns: every journal of every period
// database of the company folder, newest first, and the user's marking of
// those that make up the tax period. The selection holds each journal once,
// in the order it was marked; it fills the tax period's journal list.
#include "platform/system/valiaikaistiedosto.h"
#include "vat/alvglobaalit.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct KausiPvkRivi {
    QDate paivays;       // the last row's date; 1.1.1000 for none
    QString kuukausi;    // the journal's name
    QString tilikausi;   // the period name
    QString tiedosto;    // the period database's file name
    QString taulukko;    // the journal table
};

// The journals of the "*.qop" files of `kansio`, ordered by date, file and
// table, all descending. Hidden "kp:" periods and databases without
// `OmatTiedot` are left out; a database that cannot be read is named in
// `ohitetut` and skipped.
std::vector<KausiPvkRivi> LueKausiPaivakirjat(const QString& kansio, QStringList* ohitetut = nullptr);

// The list as the table "Päiväkirjat" of a work file of the run's own in the
// folder ("~kauspvk-<tail>.tmp"), which the caller keeps while it shows the list.
OmaValiaikainen KirjoitaKauspvk(const QString& kansio, const std::vector<KausiPvkRivi>& rivit);

// The marking: indexes of the list in marking order, each once.
class KausiValinta {
public:
    void Lisaa(int rivi);
    void Vali(int ankkuri, int nykyinen);  // marks every row between, both included
    void Tyhjenna() { valitut_.clear(); }
    const std::vector<int>& Valitut() const { return valitut_; }

private:
    std::vector<int> valitut_;
};

// The rows named by "kausvali.oma" (lines "file/table"), in its order;
// lines that match nothing are passed over.
KausiValinta LueKausvali(const QString& kansio, const std::vector<KausiPvkRivi>& rivit);
void TallennaKausvali(const QString& kansio, const std::vector<KausiPvkRivi>& rivit, const KausiValinta& valinta);
// The row of the open journal, or -1.
int EtsiKausiPaivakirja(const std::vector<KausiPvkRivi>& rivit, const QString& tiedosto, const QString& taulukko);
// The tax period's journal list of the marked rows.
std::vector<KausiveroPvk> ValitutPaivakirjat(const std::vector<KausiPvkRivi>& rivit, const KausiValinta& valinta);
// The marked rows dated 1001-2009 (those that ask before a return is made).
std::vector<int> VanhatValinnat(const std::vector<KausiPvkRivi>& rivit, const KausiValinta& valinta);
