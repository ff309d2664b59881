/*
 * Builds the WHERE text and the value list of the journal searches side by side: each test adds
 * its ? and its value in the same step, so the two stay in the same order. Column names go through
 * one check before they become SQL text. The amount takes a path of its own and is compared as
 * comma text, the other columns as they are stored.
 */
#include "queries/search/hakuehto.h"

#include "common/luvut.h"
#include "platform/db/tietokanta.h"

namespace {

QString sarake(const QString& kentta, const QString& taulu)
{
    // A column name cannot be bound as a value, so an unlisted one is refused here before it is
    // quoted into the statement.
    if (!HaettavatKentat().contains(kentta))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tuntematon hakukenttä: ") + kentta);
    return taulu.isEmpty() ? Lainaa(kentta) : Lainaa(taulu) + QLatin1Char('.') + Lainaa(kentta);
}

bool onSumma(const QString& kentta) { return kentta == QLatin1String("Summa"); }

// One column contains one text.
void yksi(const QString& kentta, const QString& teksti, const QString& taulu, SqlEhto& e)
{
    const QString s = sarake(kentta, taulu);
    if (onSumma(kentta)) {
        e.ehto += SummaTekstinaSql(s) + QStringLiteral(" LIKE '*' || ? || '*'");
        e.arvot << fe_yleisValStringPilkku(teksti);
    } else {
        e.ehto += s + QStringLiteral(" LIKE '*' || ? || '*'");
        e.arvot << teksti;
    }
}

} // namespace

// The order is a rule: the found-rows printouts select the columns in this order and read them
// back by position.
const QStringList& HaettavatKentat()
{
    static const QStringList k = {QStringLiteral("Tositenumero"), QStringLiteral("Paivamaara"),
                                  QStringLiteral("Tositelaji"),   QStringLiteral("Kustannuspaikka"),
                                  QStringLiteral("Laskunnumero"), QStringLiteral("Selite1"),
                                  QStringLiteral("Selite2"),      QStringLiteral("Debet"),
                                  QStringLiteral("Kredit"),       QStringLiteral("Summa")};
    return k;
}

// An amount of 1234.5 becomes '1234,50', so the texts 234,5 and 1234,50 both find it.
QString SummaTekstinaSql(const QString& sarake)
{
    // Null stays Null, so a row without an amount never matches (printf
    // would make it "0.00"); adding 0.0 turns a rounded -0 into 0.
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE replace(printf('%.2f', kaksdes(%1) + 0.0), '.', ',') END)")
        .arg(sarake);
}

SqlEhto RiviEhto(const Hakuehto& h, const QString& taulu)
{
    SqlEhto e;
    // The brackets let a caller add AND after an OR pair without changing what the pair means.
    e.ehto = QStringLiteral("(");
    yksi(h.kentta, h.teksti, taulu, e);
    if (!h.kentta2.isEmpty() || !h.teksti2.isEmpty()) {
        if (h.kentta2.isEmpty())
            throw Virhe(virhe::VirheellinenArgumentti,
                        QStringLiteral("Toiselle hakutekstille ei ole valittu kenttää."));
        // Any joining word other than OR, in upper or lower case, counts as AND.
        const QString liitos = h.liitos.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral(" OR ")
                                   : QStringLiteral(" AND ");
        e.ehto += liitos;
        yksi(h.kentta2, h.teksti2, taulu, e);
    }
    e.ehto += QLatin1Char(')');
    return e;
}

SqlEhto KelluvaEhto(const QStringList& kentat, const QString& teksti)
{
    SqlEhto e;
    QStringList osat;
    for (const QString& k : kentat) {
        const QString s = sarake(k, QString());
        if (onSumma(k)) {
            osat << SummaTekstinaSql(s) + QStringLiteral(" LIKE '*' || ? || '*'");
            e.arvot << fe_yleisValStringPilkku(teksti);
        } else {
            // The added blanks let a typed blank mark the edge of a value: " 30 " finds the cell
            // 30 but not 1300. A Null cell is tested as blanks.
            osat << QStringLiteral("(' ' || coalesce(%1, '') || ' ') LIKE '*' || ? || '*'").arg(s);
            e.arvot << teksti;
        }
    }
    if (!osat.isEmpty())
        e.ehto = QLatin1Char('(') + osat.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return e;
}
