/*
 * Checks, builds and groups IBANs, and finds the bank behind a Finnish account. fe_IBAN either
 * tests a finished IBAN (mode 2) or builds one from the 14-digit form that fe_konetili gives. The
 * two yes/no checks rest on mode 2 handing back its input for a valid IBAN and an empty text
 * otherwise. fe_BIC matches the leading digits of the same 14-digit form against a table, except
 * for group 4, whose answer changes with the date. Results start out empty or false, so an early
 * return from a guarded block means "invalid".
 */
#include "payments/identifiers/iban.h"

#include "common/pulma.h"
#include "common/tekstit.h"
#include "payments/identifiers/pankkitili.h"
#include "payments/identifiers/tunnistepaiva.h"

namespace {
// The form of ISO 13616: country letters, check digits 02-98, then 1-30
// letters or digits, at most 34 in all; a Finnish IBAN is 18 characters,
// digits after "FI".
bool ibanMuoto(const QString& s)
{
    if (s.size() < 5 || s.size() > 34)
        return false;
    for (int i = 0; i < 2; ++i)
        if (s[i] < QLatin1Char('A') || s[i] > QLatin1Char('Z'))
            return false;
    if (!OnNumero(s[2]) || !OnNumero(s[3]))
        return false;
    // Building computes 98 minus a remainder of 0-96, which can only give 02-98. The remainder
    // test alone would not catch the rest: 01 leaves the same remainder as 98, and 99 the same as
    // 02.
    const int tarkiste = s.mid(2, 2).toInt();
    if (tarkiste < 2 || tarkiste > 98)
        return false;
    for (int i = 4; i < s.size(); ++i)
        if (!OnNumero(s[i]) && (s[i] < QLatin1Char('A') || s[i] > QLatin1Char('Z')))
            return false;
    if (s.startsWith(QStringLiteral("FI")))
        return s.size() == 18 && PelkkiaNumeroita(s.mid(2));
    return true;
}

// `alku` is the leading digits to match; fe_BIC returns `nimi` in mode 1, `lyhyt` in mode 2 and
// `bic` in other modes.
struct Pankki {
    const char* alku;
    const char* nimi;
    const char* lyhyt;
    const char* bic;
};

// The first row whose leading digits the account begins with.
const Pankki kPankit[] = {
    {"1", "Nordea", "NORDEA", "NDEAFIHH"},
    {"2", "Nordea", "NORDEA", "NDEAFIHH"},
    {"31", "Handelsbanken", "SHB", "HANDFIHH"},
    {"33", "Skandinaviska Enskilda Banken", "SEB", "ESSEFIHX"},
    {"34", "Danske Bank", "DANSKE BANK", "DABAFIHX"},
    {"36", "S-Pankki", "S-PANKKI", "SBANFIHH"},
    {"37", "DnB NOR Bank ", "DnB NOR", "DNBAFIHX"},
    {"38", "Swedbank", "SWEDBANK", "SWEDFIHH"},
    {"39", "S-Pankki", "S-PANKKI", "SBANFIHH"},
    {"5", "OP", "OP", "OKOYFIHH"},
    {"6", "\u00c5landsbanken", "\u00c5AB", "AABAFI22"},
    {"8", "Danske Bank ", "DANSKE BANK", "DABAFIHH"},
};

// Expects a 14-digit form beginning with 4. Before 2 November 2014 the whole group gives one BIC;
// after that the prefix decides, and "47" moves to its own BIC on 7 February 2015.
QString ryhma4Bic(const QString& kone)
{
    const QDate tanaan = TunnisteidenTanaan();
    const bool aktia = kone.startsWith(QStringLiteral("405")) || kone.startsWith(QStringLiteral("497"));
    const bool pop = kone.startsWith(QStringLiteral("47"));
    if (tanaan < QDate(2014, 11, 2))
        return QStringLiteral("HELSFIHH");
    if (aktia)
        return QStringLiteral("HELSFIHH");
    if (pop)
        return tanaan < QDate(2015, 2, 7) ? QStringLiteral("HELSFIHH") : QStringLiteral("POPFFI22");
    return QStringLiteral("ITELFIHH");
}
}

QString fe_IBAN(const QString& teksti, int tila)
{
    QString tulos;
    Suojaa(6021, QStringLiteral("SEPA"), QStringLiteral("fe_IBAN"), [&] {
        const QString s = fe_IlmanValilyonteja(fe_IlmanReunavalilyonteja(teksti).toUpper());
        // The first four characters go to the end, letters become numbers, and the remainder by 97
        // must be 1. The text is returned as typed, blanks included.
        if (tila == 2) {
            if (ibanMuoto(s) && Jaannos97(KirjaimetLuvuiksi(s.mid(4) + s.left(4))) == 1)
                tulos = teksti;
            return;
        }
        if (!fe_TarkistaTili(s))
            return;
        // fe_konetili strips blanks from its argument in place, so it gets a copy.
        QString kopio = s;
        const QString kone = fe_konetili(kopio);
        // "151800" is F = 15, I = 18 and 00 in the place of the check digits. For 12345600000785
        // the remainder is 77, and 98 - 77 gives FI21.
        const int r = Jaannos97(kone + QStringLiteral("151800"));
        if (r < 0)
            return;
        // Padding keeps the check digits at two characters: remainder 90 gives "08", not "8".
        const QString iban = QStringLiteral("FI") + QString::number(98 - r).rightJustified(2, QLatin1Char('0')) + kone;
        tulos = tila == 1 ? fe_ryhmittele(iban, 4) : iban;
    });
    return tulos;
}

bool fe_TarkistaIBAN(const QString& teksti)
{
    bool ok = false;
    Suojaa(6017, QStringLiteral("SEPA"), QStringLiteral("fe_TarkistaIBAN"),
           [&] { ok = !fe_IBAN(fe_IlmanValilyonteja(teksti), 2).isEmpty(); });
    return ok;
}

bool fe_onkoIBANFI(const QString& teksti)
{
    bool ok = false;
    Suojaa(6019, QStringLiteral("SEPA"), QStringLiteral("fe_onkoIBANFI"), [&] {
        const QString s = fe_IlmanValilyonteja(fe_IlmanReunavalilyonteja(teksti)).toUpper();
        // Two separate check digits must agree: the account's own last digit and the IBAN's mod 97
        // pair.
        ok = s.startsWith(QStringLiteral("FI")) && fe_TarkistaTili(s.mid(4)) && !fe_IBAN(teksti, 2).isEmpty();
    });
    return ok;
}

QString fe_ryhmittele(const QString& teksti, int n)
{
    QString tulos;
    Suojaa(6024, QStringLiteral("SEPA"), QStringLiteral("fe_ryhmittele"), [&] {
        // A group size of 0 would never shorten the rest, and the loop below would not end.
        if (n < 1)
            return;
        QString loput = fe_IlmanValilyonteja(teksti);
        // Strictly greater, so a last full group gets no blank after it: "12345678" by 4 gives
        // "1234 5678".
        while (loput.size() > n) {
            tulos += loput.left(n) + QLatin1Char(' ');
            loput = loput.mid(n);
        }
        tulos = fe_IlmanReunavalilyonteja(tulos + loput);
    });
    return tulos;
}

QString fe_BIC(const QString& tili, int tila)
{
    QString tulos;
    Suojaa(6022, QStringLiteral("SEPA"), QStringLiteral("fe_BIC"), [&] {
        QString s = fe_IlmanValilyonteja(fe_IlmanReunavalilyonteja(tili).toUpper());
        // Only the account part is checked here; the IBAN's own check digits are cut off unread.
        if (s.startsWith(QStringLiteral("FI")))
            s = s.mid(4);
        if (!fe_TarkistaTili(s))
            return;
        QString kone = s;
        kone = fe_konetili(kone);
        // Group 4 has no row in kPankit and must be settled before the table search.
        if (kone.startsWith(QLatin1Char('4'))) {
            const QString bic = ryhma4Bic(kone);
            if (tila == 1)
                tulos = bic == QLatin1String("HELSFIHH") ? QStringLiteral("Aktia")
                        : bic == QLatin1String("POPFFI22") ? QStringLiteral("POP Pankki")
                                                           : QStringLiteral("S\u00e4\u00e4st\u00f6pankki");
            else if (tila == 2)
                tulos = bic == QLatin1String("HELSFIHH") ? QStringLiteral("AKTIA")
                        : bic == QLatin1String("POPFFI22") ? QStringLiteral("POP")
                                                           : QStringLiteral("Sp");
            else
                tulos = bic;
            return;
        }
        for (const Pankki& p : kPankit) {
            if (kone.startsWith(QLatin1String(p.alku))) {
                // The table must hold UTF-8, because the names in group 6 begin with a letter
                // outside ASCII.
                tulos = QString::fromUtf8(tila == 1 ? p.nimi : tila == 2 ? p.lyhyt : p.bic);
                return;
            }
        }
    });
    return tulos;
}
