/*
 * Flattens accented Latin letters to plain ones for SEPA text, and strips a text down to its
 * digits. The two letter functions share one pass over a table and differ only in what takes the
 * place of a loose accent mark. The functions that run their work inside Suojaa fill a result that
 * starts out empty.
 */
#include "payments/identifiers/sepateksti.h"

#include "common/pulma.h"
#include "payments/identifiers/tunnistepaiva.h"

namespace {
// Replacements in the order they are made; capitals and small letters apart.
const struct {
    const char16_t* loydetty;
    const char16_t* korvaus;
} kKorvaukset[] = {
    {u"\u00c5", u"A"}, {u"\u00c4", u"A"}, {u"\u00d6", u"O"}, {u"\u00e5", u"a"}, {u"\u00e4", u"a"},
    {u"\u00f6", u"o"}, {u"\u00e1", u"a"}, {u"\u00e0", u"a"}, {u"\u00e9", u"e"}, {u"\u00e8", u"e"},
    {u"\u00eb", u"e"}, {u"\u00ef", u"i"}, {u"\u00ed", u"i"}, {u"\u00ec", u"i"}, {u"\u00f3", u"o"},
    {u"\u00f2", u"o"}, {u"\u00f5", u"o"}, {u"\u00fc", u"u"}, {u"\u00fa", u"u"}, {u"\u00f9", u"u"},
    {u"\u00fd", u"y"}, {u"\u00ff", u"y"}, {u"\u00f1", u"n"}, {u"\u00e2", u"a"}, {u"\u00ea", u"e"},
    {u"\u00ee", u"i"}, {u"\u00f4", u"o"}, {u"\u00fb", u"u"}, {u"\u00c1", u"A"}, {u"\u00c0", u"A"},
    {u"\u00c9", u"E"}, {u"\u00c8", u"E"}, {u"\u00cb", u"E"}, {u"\u00cf", u"I"}, {u"\u00cd", u"I"},
    {u"\u00cc", u"I"}, {u"\u00d3", u"O"}, {u"\u00d2", u"O"}, {u"\u00d5", u"O"}, {u"\u00dc", u"U"},
    {u"\u00da", u"U"}, {u"\u00d9", u"U"}, {u"\u00dd", u"Y"}, {u"\u0178", u"Y"}, {u"\u00d1", u"N"},
    {u"\u00c2", u"A"}, {u"\u00ca", u"E"}, {u"\u00ce", u"I"}, {u"\u00d4", u"O"}, {u"\u00db", u"U"},
};
const char16_t kMerkit[] = u"\u00b4`\u00a8~^";

QString korvattu(const QString& teksti, const QString& merkinTilalle)
{
    QString t = teksti;
    // Every replacement is a plain ASCII letter and no search text is one, so no row can undo or
    // repeat another. QString::replace minds case by default, so a capital needs a row of its own.
    for (const auto& k : kKorvaukset)
        t.replace(QString::fromUtf16(k.loydetty), QString::fromUtf16(k.korvaus));
    for (const char16_t* m = kMerkit; *m; ++m)
        t.replace(QChar(*m), merkinTilalle);
    return t;
}
}

QString sepa_IlmanSkandeja(const QString& teksti)
{
    QString tulos;
    // Each mark already becomes a finished entity here, so escaping this result again would spoil
    // its ampersand.
    Suojaa(9534, QStringLiteral("SEPA"), QStringLiteral("sepa_IlmanSkandeja"),
           [&] { tulos = korvattu(teksti, QStringLiteral("&apos;")); });
    return tulos;
}

QString SepaMerkeiksi(const QString& teksti)
{
    return korvattu(teksti, QStringLiteral("'"));
}

QString sepa_IlmanValiviivaa(const QString& teksti)
{
    QString tulos;
    Suojaa(9533, QStringLiteral("SEPA"), QStringLiteral("sepa_IlmanValiviivaa"), [&] {
        // Everything but digits goes, not hyphens alone: "12-3 4a" gives "1234".
        for (QChar c : teksti)
            if (OnNumero(c))
                tulos += c;
    });
    return tulos;
}

QString fe_rv()
{
    return QStringLiteral("\r\n");
}
