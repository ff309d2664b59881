// The 10 % → 14 % check list over a small chart.
#include "support/kirjanpito.h"

#include "taxaccount/alv1014.h"

#include <gtest/gtest.h>

namespace {

// The negative width pads on the right, so the text stays at the left of its column. A text longer
// than the width is kept whole, not cut.
QString s(const char* t, int leveys) { return QStringLiteral("%1").arg(QString::fromUtf8(t), -leveys); }
// Account number and code fill 9 + 7 = 16 columns, so a name after them starts at column 17.
QString rivi(const char* nro, const char* koodi) { return s(nro, 9) + s(koodi, 7); }

TEST(Alv1014, ParitPuuttuvatJaEhdokas)
{
    TestiKirjanpito kp;
    // The expected rows follow this order of insertion, not the numbers: 4000 comes before 3010.
    // 3020 pairs with 3021 although the case differs and the year changes from 2010 to 2014 along
    // with the rate. 4001 is not even offered as a candidate for 4000, while 3011 is for 3010.
    const std::pair<const char*, std::pair<const char*, const char*>> tilit[] = {
        {"3000", {"Myynti ALV 10%", "AMB10"}}, {"3001", {"Myynti ALV 14%", "AMB14"}},
        {"4000", {"Ostot ALV 10%", "AOB10"}},  {"4001", {"Ostot 14%", "AOB14"}},
        {"3010", {"Kirjat ja lehdet 10%", "AMB10"}}, {"3011", {"Kirjat 14%", "AMB14"}},
        {"3020", {"Myynti 10% 2010", "AMN10"}}, {"3021", {"MYYNTI 14% 2014", "AMN14"}},
        {"2939", {"ALV-velka", "MA10"}},
    };
    for (const auto& [n, t] : tilit) kp.LisaaTili(QString::fromLatin1(n), QString::fromUtf8(t.first), QString::fromLatin1(t.second));
    const QString crlf = QStringLiteral("\r\n");
    // Both outputs share this start. The bracket takes one column, so 3011 is padded to 8 instead
    // of 9 and its code stays aligned. The OA14 line is expected though the chart has no OA10
    // either. The spaces at line ends count in the comparison.
    const QString alku =
        QStringLiteral("Tilikausitietokanta: X") + crlf +
        QStringLiteral("Tarkista, onko vastaavaa ALV 14% tiliä tai tarvitseeko sellainen lisätä:") + crlf + crlf + rivi("4000", "AOB10") +
        s("Ostot ALV 10%", 31) + QStringLiteral("<<== ei löytynyt vastaavaa ALV 14% tiliä, tarkista?") + crlf + rivi("3010", "AMB10") +
        s("Kirjat ja lehdet 10%", 31) + QStringLiteral("<<== ei löytynyt vastaavaa ALV 14% tiliä, tarkista?") + crlf +
        QStringLiteral("(") + s("3011", 8) + s("AMB14", 7) + QStringLiteral("Kirjat 14%  <<== onko tämä vastaava ALV 14% tili?) ") + crlf +
        QStringLiteral("MA14 tili puuttuu, jolle kirjataan 14% myynnin ALV <<== lisää tili, jos ALV 14% myyntiä ") + crlf +
        QStringLiteral("OA14 tili puuttuu, jolle kirjataan 14% ostojen ALV <<== lisää tili, jos ALV 14% ostoja") + crlf +
        QString(98, QLatin1Char('-')) + crlf + crlf;
    // An empty line closes each pair, and two more close the section.
    const QString parit = rivi("3000", "AMB10") + QStringLiteral("Myynti ALV 10%") + crlf + rivi("3001", "AMB14") +
                          QStringLiteral("Myynti ALV 14%") + crlf + crlf + rivi("3020", "AMN10") + QStringLiteral("Myynti 10% 2010") +
                          crlf + rivi("3021", "AMN14") + QStringLiteral("MYYNTI 14% 2014") + crlf + crlf + crlf + crlf;
    // Each dashed rule is as long as its heading, here 50 and 39. The closing list holds the
    // unpaired 14% accounts 4001 and 3011 too.
    const QString paivakirja = alku + QStringLiteral("Nämä ovat ok, näille löytyi vastaavaa ALV 14% tili") + crlf +
                               QString(50, QLatin1Char('-')) + crlf + parit + QStringLiteral("Tilikartassa on seuraavat ALV 14% tilit") +
                               crlf + QString(39, QLatin1Char('-')) + crlf + rivi("3001", "AMB14") + QStringLiteral("Myynti ALV 14%") +
                               crlf + rivi("4001", "AOB14") + QStringLiteral("Ostot 14%") + crlf + rivi("3011", "AMB14") +
                               QStringLiteral("Kirjat 14%") + crlf + rivi("3021", "AMN14") + QStringLiteral("MYYNTI 14% 2014") + crlf +
                               crlf + crlf;
    // The colon makes this heading 51 characters, and the list of 14% accounts is left out.
    const QString paneeli = alku + QStringLiteral("Nämä ovat ok, näille löytyi vastaavaa ALV 14% tili:") + crlf +
                            QString(51, QLatin1Char('-')) + crlf + parit;
    EXPECT_EQ(Alv1014Teksti(kp.db(), QStringLiteral("X"), true), paivakirja);
    EXPECT_EQ(Alv1014Teksti(kp.db(), QStringLiteral("X"), false), paneeli);

    // With no accounts the whole text is empty, without even the lines on missing MA14 and OA14.
    kp.db().Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    EXPECT_EQ(Alv1014Teksti(kp.db(), QStringLiteral("X"), true), QString());
}

}  // namespace
