#include "common/lauseke.h"

#include "common/luvut.h"
#include "common/pulma.h"

#include <cmath>

namespace {

// The expression is rewritten in place: "_" marks both ends, and the
// operators are "*", "/", "#" (subtraction) and "+". An operand is what
// stands between two neighbouring marks; each step replaces one operator with
// its two operands by the result.
const QString kRajat = QStringLiteral("_*/#+");

// A division by zero or an overflow: the expression has no value.
struct EiArvoa {};

double LueOperandi(const QString& teksti)
{
    try {
        return YleisvalTaiVirhe(teksti);
    } catch (const Virhe& v) {
        if (v.numero == virhe::Ylivuoto)
            throw EiArvoa{};
        throw;
    }
}

void LaskeOperaattorit(QString& tyo, const QString& operaattorit)
{
    for (;;) {
        qsizetype p = -1;
        for (qsizetype i = 0; i < tyo.size(); ++i)
            if (operaattorit.contains(tyo[i])) {
                p = i;
                break;
            }
        if (p < 0)
            return;
        qsizetype vasen = p - 1;
        while (vasen >= 0 && !kRajat.contains(tyo[vasen]))
            --vasen;
        qsizetype oikea = p + 1;
        while (oikea < tyo.size() && !kRajat.contains(tyo[oikea]))
            ++oikea;
        const double a = LueOperandi(tyo.mid(vasen + 1, p - vasen - 1));
        const double b = LueOperandi(tyo.mid(p + 1, oikea - p - 1));
        double tulos = 0;
        switch (tyo[p].unicode()) {
        case '*': tulos = a * b; break;
        case '/':
            if (b == 0)
                throw EiArvoa{};
            tulos = a / b;
            break;
        case '#': tulos = a - b; break;
        default: tulos = a + b; break;
        }
        if (!std::isfinite(tulos))
            throw EiArvoa{};
        tyo.replace(vasen + 1, oikea - vasen - 1, YleinenLukumuoto(tulos));
    }
}

}  // namespace

QString MatemaattisestiLaskettuQo(QString& lauseke)
{
    if (lauseke.startsWith(QLatin1Char('=')))
        lauseke.remove(0, 1);
    QString tulos;
    Suojaa(20211216, QStringLiteral("DedeZivYht2"), QStringLiteral("MatemaattisestiLaskettuQo"), [&] {
        QString tyo = QLatin1Char('_') + lauseke + QLatin1Char('_');
        const qsizetype kaksi = tyo.indexOf(QStringLiteral("--"));
        if (kaksi >= 0)
            tyo.replace(kaksi, 2, QStringLiteral("+"));  // subtracting a negative number adds it
        tyo.replace(QLatin1Char('x'), QLatin1Char('*')).replace(QLatin1Char('X'), QLatin1Char('*'));
        // A "-" directly after "*" or "/" (blanks between allowed) is the sign
        // of the next operand: 5*-3 is -15. Every other "-" subtracts.
        QChar edellinen;
        for (qsizetype i = 0; i < tyo.size(); ++i) {
            const QChar c = tyo[i];
            if (c == QLatin1Char('-') && edellinen != QLatin1Char('*') && edellinen != QLatin1Char('/'))
                tyo[i] = QLatin1Char('#');
            if (c != QLatin1Char(' '))
                edellinen = c;
        }
        try {
            LaskeOperaattorit(tyo, QStringLiteral("*/"));
            LaskeOperaattorit(tyo, QStringLiteral("#"));
            LaskeOperaattorit(tyo, QStringLiteral("+"));
            tulos = RahaTeksti(LueOperandi(tyo.mid(1, tyo.size() - 2)));
        } catch (const EiArvoa&) {
            tulos.clear();
        }
    });
    return tulos;
}

QString TakaperinQo(const QString& teksti)
{
    QString tulos;
    Suojaa(604, QStringLiteral("Omalomaketulostus"), QStringLiteral("TakaperinQo"), [&] {
        tulos.reserve(teksti.size());
        for (qsizetype i = teksti.size() - 1; i >= 0; --i)
            tulos += teksti[i];
    });
    return tulos;
}
