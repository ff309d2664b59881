/*
 * Keeps the VAT codes that accounts had before a re-coding and gives the account list as it stood
 * in a journal's month. The journal's rows give a day, the day picks the old codes, and these
 * replace the chart's codes account by account. Wherever a step finds nothing, today's chart is
 * used.
 */
#include "vat/alvtunnushistoria.h"

#include "platform/db/tietokanta.h"

void alvtunnushistoria::Kirjaa(Tietokanta& db, const QString& tilinumero, const QString& tunnus, const QDate& asti)
{
    if (!db.OnkoTaulu(kTaulu))
        db.LuoTaulu(kTaulu, {{QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 255},
                             {QStringLiteral("ALVtunnus"), Kenttatyyppi::Teksti, 255},
                             {QStringLiteral("Asti"), Kenttatyyppi::Paivays, 0}});
    // The day is stored as ISO text, year first, so comparing and sorting the text in SQL follows
    // the calendar.
    db.Suorita(QStringLiteral("INSERT INTO %1 (Tilinumero, ALVtunnus, Asti) VALUES (?, ?, ?)").arg(Lainaa(kTaulu)),
               {tilinumero.trimmed(), tunnus, asti.toString(Qt::ISODate)});
}

QHash<QString, QString> alvtunnushistoria::TunnuksetPaivana(Tietokanta& db, const QDate& paiva)
{
    // QHash::insert overwrites, and the rows come latest first, so the row read last stays. With
    // changes on 2013-12-31 and 2024-08-31 and a day in May 2013, both rows qualify and the 2013
    // code replaces the 2024 one.
    QHash<QString, QString> tulos;
    if (!paiva.isValid() || !db.OnkoTaulu(kTaulu)) return tulos;
    // The earliest change not before the day wins; of two on one day, the first recorded.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT TRIM(IFNULL(Tilinumero, '')), IFNULL(ALVtunnus, '') FROM %1 "
                                                         "WHERE Asti >= ? ORDER BY Asti DESC, rowid DESC")
                                              .arg(Lainaa(kTaulu)),
                                          {paiva.toString(Qt::ISODate)}))
        tulos.insert(r[0].toString(), r[1].toString());
    return tulos;
}

QDate alvtunnushistoria::PaivakirjanPaiva(Tietokanta& db, const QString& taulu)
{
    // Rows without a date are passed over; a journal's rows are keyed in
    // order of their dates, so the last dated rows tell its month.
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT Paivamaara FROM %1 WHERE TRIM(IFNULL(Paivamaara, '')) <> '' ORDER BY %2 DESC LIMIT 50")
                      .arg(Lainaa(taulu), Lainaa(kRivijarjestys)))) {
        const QString t = r[0].toString().trimmed();
        if (const QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy")); d.isValid()) return d;
        // Qt reads a two-digit year into the 1900s: "31.8.24" comes out as 1924 and is moved to
        // 2024, while "1.1.30" stays 1930.
        if (QDate d = QDate::fromString(t, QStringLiteral("d.M.yy")); d.isValid()) return d.year() < 1930 ? d.addYears(100) : d;
    }
    // An invalid day makes TunnuksetPaivana return nothing, which leads to the chart's codes.
    return {};
}

std::vector<AlvTili> AlvTilitPaivakirjassa(Tietokanta& db, const QString& taulu)
{
    if (!db.OnkoTaulu(alvtunnushistoria::kTaulu)) return AlvTilit(db);
    const QHash<QString, QString> silloin =
        alvtunnushistoria::TunnuksetPaivana(db, alvtunnushistoria::PaivakirjanPaiva(db, taulu));
    if (silloin.isEmpty()) return AlvTilit(db);
    std::vector<AlvTili> t;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero, Tilinnimi, IFNULL(ALVtunnus, '') FROM Tilikartta "
                                                         "ORDER BY Tilinumero"))) {
        const QString numero = r[0].toString();
        // The old code wins even if the chart has none today. An account with an empty code in the
        // result is left out.
        const QString tunnus = silloin.value(numero.trimmed(), r[2].toString());
        if (!tunnus.isEmpty()) t.push_back({numero, r[1].toString(), tunnus});
    }
    return t;
}
