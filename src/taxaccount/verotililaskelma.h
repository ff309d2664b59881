#pragma once
// The tax-account statement build: every journal of every period database
// of the bookkeeping folder gives its VAT payable, the payroll folder gives
// the employer's payments, and `Verotililaskelma` of the tax-account
// database gets every tax as a negative amount on its due date and every
// own payment and charge on its own date. The whole rebuild of `ALV`, `TAS`,
// `TAS_apu` and `Verotililaskelma` is one transaction: a failure leaves the
// previous statement as it was.
#include <QDate>
#include <QString>
#include <optional>

class Tietokanta;

enum class Ilmoitusjakso { Kuukausi, Neljannesvuosi, Vuosi };

// The window's values that the build reads.
struct VerotiliSyotteet {
    QString kpKansio;    // bookkeeping folder
    QString plKansio;    // payroll folder
    QString alkupaiva;   // start date "d.m.yyyy"
    Ilmoitusjakso alv = Ilmoitusjakso::Kuukausi;
    bool tasKuukausi = true;  // employer payments monthly, else quarterly
    QString saldoPaiva;  // day of the balance on a day
};

struct VerotiliTulos {
    bool ok = false;
    bool alkupaivaVirheellinen = false;  // refused before anything was read
    bool estetty = false;                // a folder refused to the user; nothing was read
    QString loppusaldo;                  // "### ### ### ### ##0.00"
    std::optional<QString> paivaSaldo;   // only when the day is a valid date
};

// Builds the statement into the database at `polku` (created when missing).
// A failure is reported (step 8436) and gives ok false.
VerotiliTulos VerotiliDb_Alusta(const QString& polku, const VerotiliSyotteet& syotteet);

namespace verotililaskelma {
// The balance of the statement over rows on or before `paiva` (all rows
// for an invalid date), in cents. Throws Virhe.
qint64 SaldoSentteina(Tietokanta& vt, const QDate& paiva = QDate());
// Tests inject a failure: called inside the build's transaction before the
// payroll folder is read.
void AsetaPalkkaluvunTarkistus(void (*tarkistus)());
// Due date of the VAT of a year filed yearly: the last day of February of the next year.
QDate VuodenAlvErapaiva(int vuosi);
}  // namespace verotililaskelma

// The seven figures of the payment slip for a payment day from the
// statement: the debt before the day, then the day's VAT, withholding, source
// tax, contributions, own payments and the rest; each minus the rows' sum as
// "0.00", or empty when no row qualifies. Throws Virhe.
struct MaksulapunLuvut {
    QString ennen, alv, ep, lahde, sotu, omat, veroh;
};
MaksulapunLuvut LaskeMaksulapunLuvut(Tietokanta& vt, const QDate& paiva);
