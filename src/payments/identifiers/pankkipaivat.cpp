/*
 * Tells why a date is no Finnish banking day and asks the user whether to pay on it all the same.
 * The typed date is parsed, tested for a weekend if wanted, then against fixed holidays, those
 * counted from Easter, and Midsummer Eve. An empty reason means either a banking day or an
 * unreadable date, so a caller that must tell them apart has to check the date itself.
 */
#include "payments/identifiers/pankkipaivat.h"

#include "common/pulma.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "platform/forms/vuorovaikutus.h"

namespace {
// The first match wins. In 2008 Ascension Day fell on 1 May, and the answer is "vappu".
QString pyhapaiva(const QDate& d)
{
    const int k = d.month(), p = d.day();
    if (k == 1 && p == 1)
        return QStringLiteral("uudenvuodenp\u00e4iv\u00e4");
    if (k == 5 && p == 1)
        return QStringLiteral("vappu");
    if (k == 12 && p == 24)
        return QStringLiteral("jouluaatto");
    if (k == 12 && p == 25)
        return QStringLiteral("joulup\u00e4iv\u00e4");
    if (k == 12 && p == 26)
        return QStringLiteral("tapaninp\u00e4iv\u00e4");
    if (k == 1 && p == 6)
        return QStringLiteral("loppiainen");
    if (k == 12 && p == 6)
        return QStringLiteral("itsen\u00e4isyysp\u00e4iv\u00e4");
    // Easter Sunday on 31 March 2024 gives Good Friday 29 March, Easter Monday 1 April and
    // Ascension Day 9 May.
    const QDate paasiainen = Paasiaispaiva(d.year());
    if (d == paasiainen.addDays(-2))
        return QStringLiteral("pitk\u00e4perjantai");
    if (d == paasiainen.addDays(1))
        return QStringLiteral("toinen p\u00e4\u00e4si\u00e4isp\u00e4iv\u00e4");
    if (d == paasiainen.addDays(39))
        return QStringLiteral("helatorstai");
    // The seven days 19-25 June hold exactly one Friday; in 2024 it is the 21st.
    if (k == 6 && p >= 19 && p <= 25 && d.dayOfWeek() == Qt::Friday)
        return QStringLiteral("juhannusaatto");
    return {};
}

QString syy(const QString& paiva, bool viikonloput)
{
    const QDate d = TunnistePaiva(paiva);
    if (!d.isValid())
        return {};
    // Weekends are tested before holidays: Sunday 6 December 2020 gives "sunnuntai" here, but the
    // holiday's name when weekends are left out.
    if (viikonloput && d.dayOfWeek() == Qt::Sunday)
        return QStringLiteral("sunnuntai");
    if (viikonloput && d.dayOfWeek() == Qt::Saturday)
        return QStringLiteral("lauantai");
    return pyhapaiva(d);
}
}

QDate Paasiaispaiva(int vuosi)
{
    // The Gregorian computus (anonymous algorithm).
    const int a = vuosi % 19, b = vuosi / 100, c = vuosi % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // The sum holds month and day together. For 2024, h = 4, l = 5 and m = 0 make 123: 123 / 31 =
    // 3 and 123 % 31 + 1 = 31, so 31 March.
    const int kuu = (h + l - 7 * m + 114) / 31, paiva = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(vuosi, kuu, paiva);
}

QString SEPA_PankkipaivattomyydenSyy(const QString& paiva)
{
    QString tulos;
    Suojaa(9558, QStringLiteral("SEPA"), QStringLiteral("SEPA_PankkipaivattomyydenSyy"), [&] { tulos = syy(paiva, true); });
    return tulos;
}

QString SEPA_PankkipaivattomyydenSyy2(const QString& paiva)
{
    QString tulos;
    Suojaa(9558, QStringLiteral("SEPA"), QStringLiteral("SEPA_PankkipaivattomyydenSyy2"),
           [&] { tulos = syy(paiva, false); });
    return tulos;
}

bool SEPA_PankkipaivallaJatketaanko(const QString& paiva)
{
    bool jatketaan = false;
    Suojaa(9559, QStringLiteral("SEPA"), QStringLiteral("SEPA_PankkipaivallaJatketaanko"), [&] {
        // Without this test an unreadable date would have an empty reason and pass as a banking
        // day.
        if (!TunnistePaiva(paiva).isValid())
            return;
        const QString s = SEPA_PankkipaivattomyydenSyy(paiva);
        if (s.isEmpty()) {
            jatketaan = true;
            return;
        }
        // The second button, No, is the default, so paying on such a day takes a deliberate Yes.
        jatketaan = MsgBox(paiva + QStringLiteral(" on ") + s +
                               QStringLiteral(", joka ei ehk\u00e4 ole pankkip\u00e4iv\u00e4 Suomessa.\nMaksetaanko silti silloin?"),
                           vbYesNo + vbDefaultButton2) == vbYes;
    });
    return jatketaan;
}
