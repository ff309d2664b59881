/*
 * Reads the accounts of the model chart into memory and builds the editor's text lists from them.
 * MallikartanTilit does the one read; the search, the five-digit list and the debug walk then work
 * on the list it returned, in its order. The deletion goes straight to the database, so a list
 * read earlier still holds the deleted accounts.
 */
#include "chart/mallikartta.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tekstit.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"

namespace {
QString rivi(const MallikartanTili& t)
{
    return va(t.numero, 10) + va(t.alvtunnus, 10) + t.nimi + QStringLiteral("\r\n");
}
}  // namespace

QList<MallikartanTili> MallikartanTilit(Tietokanta& db, const QString& kysely)
{
    QList<MallikartanTili> l;
    const QString sql = kysely.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)
                            ? kysely
                            : QStringLiteral("SELECT * FROM ") + Lainaa(kysely);
    // Fields are taken by position, so a statement must give number, VAT code and name first, in
    // that order, and a table given by name must have its columns so.
    for (const QVariantList& r : db.Rivit(sql)) l.append({r[0].toString(), r[1].toString(), r[2].toString()});
    return l;
}

bool OsuukoHakuun(const MallikartanTili& t, const QString& haku)
{
    const QString kuvio = QStringLiteral("*") + haku + QStringLiteral("*");
    // With "30" the pattern is "*30*": it finds a name with 30 in it, but account 3000 is not
    // found by its number, which must equal the text.
    return JetLike(t.alvtunnus, kuvio) || t.numero == haku || JetLike(t.nimi, kuvio);
}

QString HakutulosTeksti(const QList<MallikartanTili>& tilit, const QString& kartta, const QString& haku)
{
    QString rivit;
    for (const MallikartanTili& t : tilit)
        if (OsuukoHakuun(t, haku)) rivit += rivi(t);
    if (rivit.isEmpty()) return QString();
    return QStringLiteral("Tilikartta: ") + kartta + QStringLiteral("\r\n") + QStringLiteral("Hakusana: ") + haku +
           QStringLiteral("\r\n") + rivit;
}

QString ViisinumeroisetTeksti(const QList<MallikartanTili>& tilit, const QString& kartta)
{
    QString t = QStringLiteral("Tilikartta: ") + kartta + QStringLiteral("\r\n") +
                QStringLiteral("5-numeroiset tilit:\r\n\r\n");
    for (const MallikartanTili& tili : tilit)
        if (tili.numero.size() == 5) t += rivi(tili);
    return t;
}

int PoistaViisinumeroiset(Tietokanta& db)
{
    return db.Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE LENGTH(Tilinumero) = 5"));
}

QString TuplanumeroViesti(const QString& numero)
{
    return KielelleRuu(QStringLiteral("Tilinumero ") + numero + QStringLiteral(" ") +
                       QStringLiteral("esiintyy useammin kuin kerran. Korjaa ja vertaa uudelleen."));
}

int TutkiTili(const QList<MallikartanTili>& tilit)
{
    struct Ehto {
        const char* koodi;
        int pituus;
        const char* nimi;
    };
    static const Ehto ehdot[] = {{"OA24", 5, nullptr},
                                 {"MA24", 5, nullptr},
                                 {"AMB24", 5, "*uottotappio*"},
                                 {"AOB10", 4, "*enkilökul*"},
                                 {"AOB10", 4, "*irjat ja leh*"}};
    // The filters are the outer loop, so their order outranks the chart's: a five-digit MA24
    // account at index 7 wins over a matching AMB24 account at index 0. A null name accepts any
    // name.
    for (const Ehto& e : ehdot)
        for (int i = 0; i < tilit.size(); ++i) {
            const MallikartanTili& t = tilit[i];
            if (t.alvtunnus == QString::fromUtf8(e.koodi) && t.numero.size() == e.pituus &&
                (!e.nimi || JetLike(t.nimi, QString::fromUtf8(e.nimi))))
                return i;
        }
    return -1;
}

QString MallikartanTyokansio() { return gTyoKansio.isEmpty() ? gJuurenPolku : gTyoKansio; }
