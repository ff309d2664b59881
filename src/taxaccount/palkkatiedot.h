#pragma once
// The employer's tax payments read from the payroll program's databases:
// per payment run its withholding, source tax and social-security
// contribution (seafarer runs labelled apart) into `TAS` of the tax-account
// database, then merged per month into `TAS_apu` less the month's low-wage
// subsidy. The payroll databases are SQLite files in the payroll folder,
// matched by the pattern of the program settings "palkkaohjelma.oma"; they
// are opened read only and never written by the statement build. Table names
// read from them are quoted; conditions are built from the fixed code list.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

class Tietokanta;

// The settings of "palkkaohjelma.oma" in the data root (defaults when missing).
struct PalkkaohjelmanAsetukset {
    QString tietokannat = QStringLiteral("*.plk");
    QString kirjanpitokansio = QStringLiteral("/Tamlor/");
    QString palkkakansio = QStringLiteral("/TamlorPalkka/");
};
PalkkaohjelmanAsetukset LuePalkkaohjelmanAsetukset();
// The default payroll folder: every folder segment of the bookkeeping folder
// replaced by the payroll program's segment.
QString OletusPalkkakansio(const QString& kirjanpitokansio);

// "" when the payroll folder `kansio` may be read for a statement, else the
// refusal "Sinulla ei ole oikeutta laskelman palkkakansioon.". A payroll
// folder is judged as a file of a company: the payroll program keeps each
// company's payroll in the folder the program maps the company's folder to
// (OletusPalkkakansio), all of them under the data root's mapped folder, so
// - a folder under the data root is judged by the door (yritysovi.h);
// - a folder under the payroll root must lie in the mapped folder of the
//   company of its first folder there, and that company must pass the door;
//   the payroll root itself (every company's payroll) is no one's;
// - a folder outside both is judged by the door (a backup's copy of the
//   data root is a company's), every link followed.
// A folder kept in the shared settings (`yritysKansio` given) is judged as
// the named user who stored it would have been, whoever runs the program:
// a company's payroll folder only when it is that of `yritysKansio`.
QString PalkkakansionEste(const QString& kansio, const QString& yritysKansio = QString());

// Payment types taxed at source as a quoted list "'14','22','A1',...".
QString LahdeverollisLista();
QString OnLahdeverollisEhto();
QString EiLahdeverollisEhto();
bool OnkoLahdeverollinen(const QString& koodi);

// 5 ordinary income only, 6 seafarer income only, -1 no rows or both (the
// latter after a message). A failure is reported (4077) and gives 0.
int IlmoitustunnusTavallinenVaiMerityotulo(int ajo, const QString& polku);
// The low-wage subsidy of the month ("03") of kind "ennakonpidätys" or
// "lähdevero"; 0 without the month's table. A failure is reported (5049).
double mpt_KuunSumma(const QString& kuukausi, const QString& laji, const QString& polku);

namespace palkkatiedot {
// The payroll databases of the folder matching the pattern, in name order.
// A matching file that is no database throws Virhe naming it.
QStringList Tietokannat(const QString& kansio, const QString& malli);
int Ilmoitustunnus(Tietokanta& pl, int ajo);
qint64 KuunTukiSentteina(Tietokanta& pl, const QString& kuukausi, const QString& laji);
// Empties `TAS` and adds the rows of every run due on or after `alku`.
// Throws Virhe, naming the payroll database that failed.
void LueTas(Tietokanta& vt, const QString& kansio, const QDate& alku);
// Makes `TAS_apu` afresh from `TAS`, merged per month and text, less the
// subsidies. Throws Virhe.
void YhdistaTasApu(Tietokanta& vt);
// Shows the warning when two payroll databases hold the same year (once).
void TarkistaVuodet(Tietokanta& vt);
}  // namespace palkkatiedot

// The sum of a field over the source-tax rows of every run of the payroll
// database, "### ### ### ##0.00"; empty after a failure (9664).
QString LahdeverollistenVuodenSumma(const QString& polku, const QString& kentta, bool sotunalainen);
// Fills blank `Sukunimi`/`Etunimet` of `Palkansaajat` from `Nimi` after one
// question, in one transaction of the payroll database (9663).
void PsKortistoonSukunimiEtunimet(const QString& polku);
// Surname and first names of a full name; `jarjestys` "sukunimi oli alussa"
// or any other text for first names first.
std::pair<QString, QString> RajEriNimet(const QString& nimi, const QString& jarjestys);
