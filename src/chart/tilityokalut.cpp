/*
 * Fills in missing ALV codes from account names and reports how the 10 % accounts of a chart pair
 * with its 14 % accounts. KolvarinKoodi is the bare naming rule, and KolvarinAlvKoodit applies it
 * to the database, tidies the chart and returns the numbers used more than once. Alv1014Raportti
 * works apart from them: it reads the accounts once and builds its text from that list.
 */
#include "chart/tilityokalut.h"

#include "chart/mallikartta.h"
#include "common/tekstit.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"

// Later tests override earlier ones: account 3010 named "Myynti 14 % (alv)" first gets AMB24 and
// ends as AMB14. A name that matches nothing gives an empty code.
QString KolvarinKoodi(const QString& numero, const QString& nimi, bool malli)
{
    const QString n = nimi.toLower();
    const QString etu = numero.startsWith(QLatin1Char('3')) ? QStringLiteral("AMB") : QStringLiteral("AOB");
    QString koodi;
    if (n.contains(QStringLiteral("(alv")) || n.contains(QStringLiteral("24 %")) || n.contains(QStringLiteral("24%")))
        koodi = etu + QStringLiteral("24");
    if (n.contains(QStringLiteral("14 %")) || n.contains(QStringLiteral("14%"))) koodi = etu + QStringLiteral("14");
    // 10 % must be tested before 0 %, because "10 %" contains "0 %". Without the else, a model
    // account 3010 named "Myynti 10 %" would end as NO instead of AMB10.
    if (n.contains(QStringLiteral("10 %")) || n.contains(QStringLiteral("10%")))
        koodi = etu + QStringLiteral("10");
    else if (malli && (n.contains(QStringLiteral("0 %")) || n.contains(QStringLiteral("0%"))) &&
             numero.startsWith(QLatin1Char('3')))
        koodi = QStringLiteral("NO");
    return koodi;
}

QStringList KolvarinAlvKoodit(Tietokanta& db, bool malli)
{
    // Only blank codes are selected, so a code already entered is kept. The rowid identifies the
    // row because the same account number may occur twice.
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT rowid, Tilinumero, Tilinnimi FROM Tilikartta WHERE TRIM(IFNULL(ALVtunnus, '')) = ''"))) {
        const QString koodi = KolvarinKoodi(r[1].toString(), r[2].toString(), malli);
        if (!koodi.isEmpty())
            db.Suorita(QStringLiteral("UPDATE Tilikartta SET ALVtunnus = ? WHERE rowid = ?"), {koodi, r[0]});
    }
    // Rows without a number go before the duplicate search, which would otherwise report several
    // of them as one repeated empty number.
    db.Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE TRIM(IFNULL(Tilinumero, '')) = ''"));
    // Default rates are added only to an empty table, so existing rates stay and a second run adds
    // nothing.
    if (malli && db.OnkoTaulu(QStringLiteral("ALVkannat")) &&
        db.Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat")).toInt() == 0)
        for (const auto& [koodi, prosentti] : {std::pair{"24", 24}, {"14", 14}, {"10", 10}, {"0", 0}})
            db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"),
                       {QString::fromLatin1(koodi), prosentti});
    QStringList tuplat;
    // Grouping compares exact text, and a number used three times is still listed once.
    for (const QVariantList& r : db.Rivit(QStringLiteral(
             "SELECT Tilinumero FROM Tilikartta GROUP BY Tilinumero COLLATE BINARY HAVING COUNT(*) > 1 "
             "ORDER BY Tilinumero")))
        tuplat << r[0].toString();
    return tuplat;
}

QString Alv1014Raportti(Tietokanta& db, const QString& kysely, const QString& kartta)
{
    const QList<MallikartanTili> tilit = MallikartanTilit(db, kysely);
    if (tilit.isEmpty()) return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString teksti = QStringLiteral("Tilikartta: ") + kartta + crlf;
    QString ok, neljatoista;
    bool puuteOtsikko = false, ma14 = false, oa14 = false;
    const auto kolme = [](const MallikartanTili& t, int a, int b) { return va(t.numero, a) + va(t.alvtunnus, b) + t.nimi; };
    for (const MallikartanTili& t : tilit) {
        const QString koodi = t.alvtunnus.trimmed();
        if (koodi == QStringLiteral("MA14")) ma14 = true;
        if (koodi == QStringLiteral("OA14")) oa14 = true;
        if (t.alvtunnus.contains(QStringLiteral("N10")) || t.alvtunnus.contains(QStringLiteral("B10"))) {
            // The counterpart is derived from the account itself: AMB10 "Myynti 10 %" looks for
            // AMB14 "Myynti 14 %". Both code and name must match exactly, and the first match is
            // taken.
            const QString koodi14 = koodi.left(3) + QStringLiteral("14");
            const QString nimi14 = fe_KorvaaKaikki(t.nimi.trimmed(), QStringLiteral("10"), QStringLiteral("14"));
            const MallikartanTili* vastine = nullptr;
            for (const MallikartanTili& u : tilit)
                if (u.alvtunnus == koodi14 && u.nimi == nimi14) {
                    vastine = &u;
                    break;
                }
            if (!vastine) {
                // The heading is written once, before the first account that lacks a counterpart,
                // and is absent when all have one.
                if (!puuteOtsikko) {
                    teksti += QStringLiteral("Tarkista, onko vastaavaa ALV 14% tiliä tai tarvitseeko sellainen lisätä:") +
                              crlf + crlf;
                    puuteOtsikko = true;
                }
                teksti += va(t.numero, 9) + va(t.alvtunnus, 7) + va(t.nimi, 31) +
                          QStringLiteral("<<== ei löytynyt vastaavaa ALV 14% tiliä, tarkista?") + crlf;
                // A renamed counterpart is offered as a question: for a name containing "lehdet",
                // the first account with the same 14 % code and a name like "*kirjat*". The
                // account still counts as lacking its pair.
                if (t.nimi.contains(QStringLiteral("lehdet"), Qt::CaseInsensitive))
                    for (const MallikartanTili& u : tilit)
                        if (u.alvtunnus == koodi14 && JetLike(u.nimi, QStringLiteral("*kirjat*"))) {
                            teksti += QStringLiteral("(") + va(u.numero, 8) + va(u.alvtunnus, 7) + u.nimi +
                                      QStringLiteral("  <<== onko tämä vastaava ALV 14% tili?) ") + crlf;
                            break;
                        }
            } else {
                // Matched pairs are gathered apart so that they come after all the missing ones in
                // the report.
                if (ok.isEmpty())
                    ok = crlf + QStringLiteral("Nämä ovat ok, näille löytyi vastaavaa ALV 14% tili:") + crlf +
                         fe_repeat(51, QStringLiteral("-")) + crlf;
                ok += kolme(t, 9, 7) + crlf + kolme(*vastine, 9, 7) + crlf + crlf;
            }
        } else if (t.alvtunnus.contains(QStringLiteral("N14")) || t.alvtunnus.contains(QStringLiteral("B14"))) {
            neljatoista += kolme(t, 9, 7) + crlf;
        }
    }
    // MA14 and OA14 may stand anywhere in the list, so their absence is known only after the whole
    // loop.
    if (!ma14)
        teksti += QStringLiteral("MA14 tili puuttuu, jolle kirjataan 14% myynnin ALV <<== lisää tili, jos ALV 14% myyntiä ") +
                  crlf;
    if (!oa14)
        teksti += QStringLiteral("OA14 tili puuttuu, jolle kirjataan 14% ostojen ALV <<== lisää tili, jos ALV 14% ostoja") +
                  crlf;
    teksti += fe_repeat(98, QStringLiteral("-")) + ok + crlf + crlf;
    if (!neljatoista.isEmpty())
        teksti += QStringLiteral("Tilikartassa on seuraavat ALV 14% tilit") + crlf + fe_repeat(39, QStringLiteral("-")) +
                  crlf + neljatoista + crlf + crlf;
    return teksti;
}
