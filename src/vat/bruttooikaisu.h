#pragma once
// The gross-entry VAT correction: once a month the VAT contained in the
// balances of gross-entered accounts (sales AMB + k, purchases AOB + k) is
// moved to the rate's VAT payable (MA + k) or deductible (OA + k) account
// by rows marked "b", one voucher per rate (numbers N, N + 1, …).
//
// The balance is the account's month balance without marked rows
// (TilinSaldoIlmanAutomaatteja), so a computation after the posting gives
// the posted figures again. A gross account is corrected once: an element
// whose account a "b" row of the journal already names is posted (it keeps
// that row's voucher number on the printout), and a run posts only the
// elements not yet posted, under new voucher numbers. So a run made after a
// missing VAT account was added posts just what the earlier run could not,
// and a run that finds everything posted only prints. Deleting the "b" rows
// lets the next run post afresh. The posting (trailing empty rows, every
// row, the balances) is one transaction.
//
// The table BruttoOikaisut is rebuilt by every computation; posting and the
// printout only read it. Rates are walked in stored order until a row with
// a Null code or percentage (the settlement stops at the same row).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Kirjanpitoistunto;

struct BruttoOikaisu {
    QString kantakoodi;
    QString puoli;        // "velka" (sales) or "saaminen" (purchases)
    QString tili;
    QString nimi;         // with " (50%)" under a partial VAT liability
    double saldo = 0;     // sales credit − debit, purchases debit − credit
    double alv = 0;       // signed, rounded to cents
    QString debet;
    QString kredit;
    bool kirjattu = false;   // a "b" row of the journal already corrects the account
    qlonglong tosite = 0;    // the posted voucher's number when kirjattu
};

extern std::vector<BruttoOikaisu> BruttoOikaisut;
extern int BruttoOikaisujenMaara;
// The VAT account codes ("MA14", "OA24") that the last computation needed
// for a gross account with a balance but did not find in the chart: those
// accounts get no correction, and every run says so.
extern QStringList BruttoOikaisujenPuuttuvatTilit;

// The whole run: date, computation, voucher number, printout and posting.
// `kysy` -1 prints as `tulostus` says (missing: asked; "paperille": without
// asking; other: none) and posts the elements not yet posted; 0 posts them
// without printing. The menu run (no `tulostus`) says when everything was
// already posted.
void OikaiseBruttokirjaukset(Kirjanpitoistunto& istunto, int kysy, const QString& kustannuspaikka,
                             const std::optional<QString>& tulostus = std::nullopt);
// Rebuilds BruttoOikaisut.
void OikaiseALVbrutto(Kirjanpitoistunto& istunto);
// Posts the elements not yet posted with the mark "b"; the first rate's
// voucher takes `tosno`, each further rate the next number.
void KirjaaBruttoOikaisut(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm,
                          const QString& kustannuspaikka);
// -1 when an element of the rate has the side, else 0.
int KannanVelkojaOikaistu(const QString& koodi);
int KannanSaamisiaOikaistu(const QString& koodi);
int KannanOikaisujaOlemassa(const QString& koodi);
// -1 when the open journal holds a "b" row.
int OnkoBruttoOikaisuja(Kirjanpitoistunto& istunto);
// The number of the first "b" row ("0" when Null), else the next free
// number of the VAT voucher type.
QString TosnoBruttoOikaisulle(Kirjanpitoistunto& istunto);
// How many elements of the table the journal does not yet hold.
int KirjaamattomiaBruttoOikaisuja();
// The type of the first "b" row, else the VAT voucher type.
QString ToslajiBruttoOikaisulle(Kirjanpitoistunto& istunto);
// The month-end run's two steps (the last row's date unchanged).
void KVesiBrutto(Kirjanpitoistunto& istunto);
void KVajonBrutto(Kirjanpitoistunto& istunto);

namespace bruttooikaisu {
// The throwing forms.
void Laske(Kirjanpitoistunto& istunto);
void Kirjaa(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm, const QString& kustannuspaikka);
// The partial VAT liability of "brseli2b.oma": the share's text when it is
// ticked and above 0, else nullopt.
std::optional<QString> OsittainenOsuus();
}  // namespace bruttooikaisu

// ---- The voucher on paper ----
// Set when the printout has started a page; cleared at every start.
extern bool gOikaisuSivuAloitettu;
void TulostaOikaisutositePaperille(Kirjanpitoistunto& istunto, const QString& tosno);
void OikaisusivunOtsikkoPaperille(Kirjanpitoistunto& istunto, double prosentti, const QString& tosno);
void VelkojenOtsikkoPaperille(double prosentti);
void SaamistenOtsikkoPaperille(double prosentti);
void OikaisuSummatPaperille(double saldo, double alv);
void TulostaFooterALVoikaisu();
