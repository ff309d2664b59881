#pragma once
// The row conditions of the journal searches as SQL text with bound values.
//
// A search names a journal column and a text: the column's value contains
// the text anywhere, without regard to case, through the engine's old-style
// LIKE (* ? # [..] keep their pattern meaning in the text). The amount is
// compared as its two-decimal text with a decimal comma ("1234,50"), the
// text first made a comma number (blanks dropped, "." to ","). The column
// always comes from the fixed list of journal columns and the text is always
// a bound value, so nothing the user types can change the statement.
#include <QString>
#include <QStringList>
#include <QVariant>

// The ten searchable journal columns in journal order.
const QStringList& HaettavatKentat();

// The search dialog's result: one condition, or two joined by AND / OR.
struct Hakuehto {
    QString kentta;
    QString teksti;
    QString kentta2{};    // "" when there is no second condition
    QString teksti2{};
    QString liitos = QStringLiteral("AND");
};

// A WHERE condition with its values; `ehto` names the columns quoted and,
// when `taulu` is given, qualified by it.
struct SqlEhto {
    QString ehto;
    QVariantList arvot;
};

// The condition of the found-rows searches. Throws Virhe for a column not in
// the list and for a second text without a second column.
SqlEhto RiviEhto(const Hakuehto& h, const QString& taulu = QString());

// The floating search: OR over the checked columns, each tested as
// " " + value + " " containing the text (the amount as its two-decimal
// text). An empty list gives an empty condition.
SqlEhto KelluvaEhto(const QStringList& kentat, const QString& teksti);

// The amount column as the two-decimal comma text the searches compare.
QString SummaTekstinaSql(const QString& sarake);
