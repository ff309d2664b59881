/*
 * Turns a list of accounts into paper or clipboard text. Printing goes through a throwaway
 * in-memory table, because the printing routine reads a record set and not a vector; the clipboard
 * text is joined straight from the list.
 */
#include "taxaccount/alvtililista.h"

#include "common/ulkoisetohjelmat.h"
#include "output/rskirjoitin.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/vuorovaikutus.h"

void TulostaAlvTililista(const QString& ehdotus, const std::vector<KarttaTili>& tilit)
{
    bool peruttu = false;
    const QString otsikko = InputBox(QStringLiteral("Otsikko"), QString(), ehdotus, &peruttu);
    // Only the cancel flag stops the print; a title left empty still goes to the printer.
    if (peruttu) return;
    auto db = Tietokanta::Muistiin();
    db->LuoTaulu(QStringLiteral("Tilit"), {{QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 255},
                                           {QStringLiteral("ALVtunnus"), Kenttatyyppi::Teksti, 255},
                                           {QStringLiteral("Tilinnimi"), Kenttatyyppi::Teksti, 255}});
    for (const KarttaTili& t : tilit)
        db->Suorita(QStringLiteral("INSERT INTO Tilit (Tilinumero, ALVtunnus, Tilinnimi) VALUES (?, ?, ?)"),
                    {t.numero, t.alvtunnus, t.nimi});
    // The rows were inserted in the caller's order and rowid keeps it, so the paper follows the
    // list shown and not the account number.
    Tietue rs(*db, QStringLiteral("SELECT * FROM Tilit ORDER BY rowid"));
    QString leveydet = QStringLiteral("1.5;2;11"), koodit;
    se_RsPaperilleYksinkertainen(rs, otsikko, QString(), QString(), QString(), leveydet, koodit, QString(), 10, QString());
}

void KopioiAlvTililista(const std::vector<KarttaTili>& tilit)
{
    QStringList rivit;
    for (const KarttaTili& t : tilit) rivit << t.numero + QLatin1Char('\t') + t.alvtunnus + QLatin1Char('\t') + t.nimi;
    se_TekstiLeikepoydalle(rivit.join(QStringLiteral("\r\n")));
}
