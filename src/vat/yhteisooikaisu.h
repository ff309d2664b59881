#pragma once
// Reverse-charge VAT: purchases from other EU countries, imports and
// construction services are keyed net on accounts coded with a family, a
// letter and a rate code (YHV24, TUS255 …; compared without regard to
// case). Each month the VAT of such an account's month balance (without
// marked rows) at the code's rate is posted as rows marked "y": payable VAT
// (purchase account → YS/PS/TS/RS) for every such account, and as much
// deductible VAT (YV/PV/TV/RV → purchase account) where the letter is V.
// A negative VAT swaps the two accounts of its row.
//
// A journal holding "y" rows is done: the runs then only print, and the
// figures stay the same because the base leaves marked rows out. The
// posting is one transaction; a family with entries but without its VAT
// account stops the run with a message before anything is written.
#include <QString>
#include <optional>
#include <vector>

class Kirjanpitoistunto;

struct YhteisoOikaisu {
    QString tili;
    QString nimi;
    double peruste = 0;
    double prosentti = 0;
    double alv = 0;       // whole cents, signed like the base
    QString debet;
    QString kredit;
    QString laji;         // "yhteisö", "tuonti" or "rakentamis"
};

extern std::vector<YhteisoOikaisu> YhteisoSuoritettavat;
extern std::vector<YhteisoOikaisu> YhteisoVahennettavat;
extern int YhteisoSuoritettavienMaara;
extern int YhteisoVahennettavienMaara;

// The menu, batch and split run: computes, then prints and posts as the
// arguments say (`kysy` 0: posts without asking when no "y" row exists).
void OikaiseYhteisohankinnat(Kirjanpitoistunto& istunto, int kysy, const QString& kustannuspaikka,
                             const std::optional<QString>& kohde = std::nullopt);
// The month-end run's two steps (the last row's date unchanged).
void KVesiYhteiso(Kirjanpitoistunto& istunto);
void KVajonYhteiso(Kirjanpitoistunto& istunto);
void KirjaaYhteisoOikaisut(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm,
                           const QString& kustannuspaikka);
int OnkoYhteisoOikaisuja(Kirjanpitoistunto& istunto);
// The number of the first "y" row ("0" when Null), else " " and the next
// free number of the VAT voucher type.
QString TosnoYhteisoKirjaukselle(Kirjanpitoistunto& istunto);
QString ToslajiYhteisoKirjaukselle(Kirjanpitoistunto& istunto);

namespace yhteisooikaisu {
// Rebuilds the two lists; false (lists empty, the user told) when a family
// with entries lacks its VAT account. Throws Virhe.
bool Laske(Kirjanpitoistunto& istunto);
void Kirjaa(Kirjanpitoistunto& istunto, const QString& tosno, const QString& pvm, const QString& kustannuspaikka);
}  // namespace yhteisooikaisu

// ---- The voucher on paper ----
void YhteisoKirjausPaperille(Kirjanpitoistunto& istunto, const QString& tosno);
void YhteisoKirjausOtsikkoPaperille(Kirjanpitoistunto& istunto, const QString& tosno);
void YhteisoSuoritusOtsikkoPaperille();
void YhteisoVahennysOtsikkoPaperille();
void TulostaFooterYhteiso();
void YhteisoViivaPaperille();
