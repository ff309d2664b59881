/*
 * Computes and checks Finnish 7-3-1 references and RF references, and converts between the two.
 * The public functions wrap a few helpers: summa731 feeds each Finnish check digit, and RFtarkiste
 * serves both the making and the checking of RF references. Several functions strip the blanks
 * from the caller's own text as they go, and they do so even when the result is empty or false.
 */
#include "payments/identifiers/viite.h"

#include "common/pulma.h"
#include "common/tekstit.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/tunnistepaiva.h"

namespace {
int summa731(const QString& pohja)
{
    static const int painot[] = {7, 3, 1};
    int summa = 0;
    // Weights run from the last digit to the left. A character that is not a digit adds nothing
    // but still uses up a weight.
    for (int i = pohja.size() - 1, k = 0; i >= 0; --i, ++k)
        summa += (OnNumero(pohja[i]) ? pohja[i].unicode() - '0' : 0) * painot[k % 3];
    return summa;
}

QString tarkiste(const QString& pohja)
{
    if (pohja.isEmpty())
        return {};
    // For "123" the sum is 3*7 + 2*3 + 1*1 = 28 and the check digit 10 - 8 = 2. The outer modulo
    // turns 10 into 0 when the sum ends in zero.
    return QString::number((10 - summa731(pohja) % 10) % 10);
}

bool suomiViite(const QString& v)
{
    // The digit test must come before the comparison, because summa731 would count a letter as
    // zero.
    return v.size() >= 4 && v.size() <= 20 && PelkkiaNumeroita(v) && v.right(1) == tarkiste(v.chopped(1));
}
}

QString RFtarkiste(const QString& runko)
{
    if (runko.size() > 21)
        return {};
    for (QChar c : runko)
        if (!OnNumero(c) && (c < QLatin1Char('A') || c > QLatin1Char('Z')))
            return {};
    // 271500 is "RF00" in numbers: R is 27, F is 15, and 00 holds the place of the check digits.
    // An empty body leaves 271500 % 97 = 94 and so gives "04".
    const int r = Jaannos97(KirjaimetLuvuiksi(runko) + QStringLiteral("271500"));
    // The result lies between 2 and 98, so a single digit needs its leading zero. Body "1232" has
    // remainder 87 and gives "11".
    return QString::number(98 - r).rightJustified(2, QLatin1Char('0'));
}

QString fe_ViitteenTarkiste(const QString& pohja)
{
    QString tulos;
    Suojaa(5007, QStringLiteral("syotto"), QStringLiteral("fe_ViitteenTarkiste"), [&] { tulos = tarkiste(pohja); });
    return tulos;
}

QString ViitteenTarkiste(const QString& pohja)
{
    QString tulos;
    Suojaa(5007, QStringLiteral("sepa"), QStringLiteral("ViitteenTarkiste"), [&] { tulos = tarkiste(pohja); });
    return tulos;
}

bool fe_OnkoViiteOK(const QString& viite)
{
    bool ok = false;
    Suojaa(8130, QStringLiteral("euro"), QStringLiteral("fe_OnkoViiteOK"),
           [&] { ok = viite.isEmpty() || suomiViite(viite); });
    return ok;
}

QString fe_ViiteTarkisteineen(const QString& pohja)
{
    return pohja + QString::number((10 - summa731(pohja) % 10) % 10);
}

QString rf_RFviiteFIviitteesta(QString& viite)
{
    QString tulos;
    Suojaa(9535, QStringLiteral("SEPA"), QStringLiteral("rf_RFviiteFIviitteesta"), [&] {
        viite = fe_IlmanValilyonteja(viite);
        if (viite.isEmpty())
            return;
        const QString cc = RFtarkiste(viite);
        if (!cc.isEmpty())
            tulos = fe_ryhmittele(QStringLiteral("RF") + cc + viite, 4);
    });
    return tulos;
}

bool rf_OnkoRFviiteOK(QString& viite)
{
    bool ok = false;
    Suojaa(9535, QStringLiteral("SEPA"), QStringLiteral("rf_RFviiteFIviitteesta"), [&] {
        viite = fe_IlmanValilyonteja(viite);
        if (viite.size() < 5)
            return;
        const QString runko = viite.mid(4);
        const QString cc = RFtarkiste(runko);
        // Rebuilding the whole reference tests the letters RF and both check digits in one
        // comparison.
        ok = !cc.isEmpty() && QStringLiteral("RF") + cc + runko == viite;
    });
    return ok;
}

QString rf_FIviiteRFviitteesta(const QString& viite)
{
    QString tulos = QStringLiteral("x");
    Suojaa(9536, QStringLiteral("SEPA"), QStringLiteral("rf_FIviiteRFviitteesta"), [&] {
        const QString s = fe_IlmanValilyonteja(viite);
        // The first four characters are dropped by position, and what remains must be a Finnish
        // reference in its own right. If not, "x" stays as the answer, which is not empty and must
        // be told apart by the caller.
        if (s.size() > 4 && suomiViite(s.mid(4)))
            tulos = s.mid(4);
    });
    return tulos;
}

QString rf_RFviitteena(QString& viite)
{
    QString tulos;
    Suojaa(9537, QStringLiteral("SEPA"), QStringLiteral("rf_RFviitteena"), [&] {
        // A text that already starts with RF is passed through as it is, blanks included; only the
        // other branch rewrites the argument.
        tulos = viite.startsWith(QStringLiteral("RF")) ? viite : rf_RFviiteFIviitteesta(viite);
    });
    return tulos;
}

QString rf_FIviitteena(const QString& viite)
{
    QString tulos;
    Suojaa(9538, QStringLiteral("SEPA"), QStringLiteral("rf_FIviitteena"), [&] {
        tulos = viite.startsWith(QStringLiteral("RF")) ? rf_FIviiteRFviitteesta(viite) : viite;
    });
    return tulos;
}

bool rf_SisaltaaKirjaimia(const QString& viite)
{
    bool tulos = false;
    Suojaa(9539, QStringLiteral("SEPA"), QStringLiteral("rf_SisaltaaKirjaimia"), [&] {
        for (QChar c : viite)
            if (!OnNumero(c))
                tulos = true;
    });
    return tulos;
}

QString rf_ViiteRyhmina(QString& viite)
{
    QString tulos;
    Suojaa(9546, QStringLiteral("SEPA"), QStringLiteral("rf_ViiteRyhmina"), [&] {
        viite = fe_IlmanValilyonteja(viite);
        if (viite.startsWith(QStringLiteral("RF"))) {
            tulos = fe_ryhmittele(viite, 4);
            return;
        }
        // This also keeps the count of filler places below from going negative.
        if (viite.size() > 20)
            return;
        // Four groups of five places filled from the right; the blanks
        // between the groups are always written.
        const QString paikat = QString(20 - viite.size(), QChar()) + viite;
        for (int ryhma = 0; ryhma < 4; ++ryhma) {
            if (ryhma > 0)
                tulos += QLatin1Char(' ');
            for (QChar c : paikat.mid(ryhma * 5, 5))
                if (!c.isNull())
                    tulos += c;
        }
    });
    return tulos;
}
