/*
 * Computes EAN check digits, validates 13-digit codes and builds the bar pattern as a string of 0
 * and 1 modules. The pattern builder looks up each digit in the tables below and does not test the
 * check digit, so fe_EAN13Virhe should be asked first.
 */
#include "payments/identifiers/ean.h"

#include "payments/identifiers/tunnistepaiva.h"

namespace {
// Indexed by the digit, so the order matters. Each C pattern is the A pattern with 0 and 1
// exchanged, and each B pattern is the C pattern reversed; an edit must keep this.
const char* const kSarjaA[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kSarjaB[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kSarjaC[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};
const char* const kPariteetti[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Gives -1 for anything but a single digit, which taulusta turns into an empty string instead of
// indexing outside the table.
int numero(const QString& t)
{
    return t.size() == 1 && OnNumero(t[0]) ? t[0].unicode() - '0' : -1;
}

QString taulusta(const char* const* taulu, const QString& t)
{
    const int n = numero(t);
    return n < 0 ? QString() : QString::fromLatin1(taulu[n]);
}
}

QString fe_EANtarkiste(const QString& koodi)
{
    QString k = koodi;
    if (k.size() == 13 || k.size() == 8)
        k.chop(1);
    if (k.size() != 12 && k.size() != 7)
        return {};
    int summa = 0;
    // Weights 3 and 1 alternate from the right, so 7 and 12 digits share one rule. 123456789012
    // sums to 92 and gives 8. Other characters count as 0, so callers check for digits first.
    for (int i = k.size() - 1, j = 0; i >= 0; --i, ++j)
        summa += (OnNumero(k[i]) ? k[i].unicode() - '0' : 0) * (j % 2 == 0 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return QString::number((10 - summa % 10) % 10);
}

QString fe_EANkoodiA(const QString& n) { return taulusta(kSarjaA, n); }
QString fe_EANkoodiB(const QString& n) { return taulusta(kSarjaB, n); }
QString fe_EANkoodiC(const QString& n) { return taulusta(kSarjaC, n); }
QString fe_EANpariteetti(const QString& n) { return taulusta(kPariteetti, n); }

QString fe_EAN13Kuvio(const QString& koodi)
{
    if (koodi.size() != 13 || !PelkkiaNumeroita(koodi))
        return {};
    // The first digit gets no bars of its own; it shows only in the choice of A or B for the next
    // six. A leading 1 gives AABABB.
    const QString pariteetti = fe_EANpariteetti(koodi.left(1));
    QString kuvio = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        kuvio += pariteetti[i - 1] == QLatin1Char('A') ? fe_EANkoodiA(koodi.mid(i, 1)) : fe_EANkoodiB(koodi.mid(i, 1));
    kuvio += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        kuvio += fe_EANkoodiC(koodi.mid(i, 1));
    // Adds up to 3 + 6 × 7 + 5 + 6 × 7 + 3 = 95 modules.
    return kuvio + QStringLiteral("101");
}

QString fe_EAN13Virhe(const QString& koodi)
{
    if (koodi.size() != 13)
        return QStringLiteral("Ean koodin pituuden tulee olla 13. Pituus on nyt ") + QString::number(koodi.size());
    QString viesti;
    // Runs to the end, so with several bad characters the message names the last, counted from 1.
    for (int i = 0; i < 13; ++i)
        if (!OnNumero(koodi[i]))
            viesti = QStringLiteral(" kielletty merkki '") + koodi[i] + QStringLiteral("' ( ") + QString::number(i + 1) +
                     QStringLiteral("). EAN koodissa voi olla vain numeroita.");
    if (!viesti.isEmpty())
        return viesti;
    const QString tarkiste = fe_EANtarkiste(koodi);
    if (tarkiste != koodi.right(1))
        return QStringLiteral("EAN koodin tarkiste v\u00e4\u00e4rin, pit\u00e4\u00e4 olla ") + tarkiste;
    return {};
}
