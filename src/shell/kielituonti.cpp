/*
 * Merges one language column of an imported dictionary into the current one. TuoSanasto reads both
 * files first, lets YhdistaSanastot work on the lines in memory and writes last, so a failed read
 * leaves the current file untouched. Rows are matched on their Finnish text through two indexes,
 * one exact and one without letter case. Columns count from 1, and aseta and solu turn them into
 * list positions.
 */
#include "shell/kielituonti.h"

#include "common/tekstit.h"
#include "company/yritysovi.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>
#include <QHash>

namespace {

using Rivi = QStringList;

// Pads a short row with empty cells first: {"kissa"} with column 3 and "cat" becomes {"kissa", "",
// "cat"}.
void aseta(Rivi& rivi, int sarake, const QString& arvo)
{
    while (rivi.size() < sarake)
        rivi << QString();
    rivi[sarake - 1] = arvo;
}

QString solu(const Rivi& rivi, int sarake)
{
    // value() gives empty text past the end, so short rows can be read without padding.
    return rivi.value(sarake - 1);
}

}  // namespace

QStringList SanastonKielet(const QString& otsikkorivi, bool tuotava)
{
    QStringList kielet = CsvKentat(otsikkorivi).mid(1);
    if (tuotava) {
        // "Suomi;Englanti;;Ruotsi" gives just "Englanti" for an imported file, but all three
        // names, the empty one included, for the current dictionary.
        const qsizetype tyhja = kielet.indexOf(QString());
        if (tyhja >= 0)
            kielet = kielet.mid(0, tyhja);
        kielet = kielet.mid(0, 20);
    }
    return kielet;
}

QStringList YhdistaSanastot(const QStringList& nykyinen, const QStringList& tuotava, const Kieliyhdistys& y)
{
    QList<Rivi> rivit;
    int leveys = 0;
    for (const QString& r : nykyinen) {
        if (r.trimmed().isEmpty())
            continue;
        rivit << CsvKentat(r);
        leveys = std::max(leveys, int(rivit.last().size()));
    }
    if (rivit.isEmpty())
        rivit << Rivi{QStringLiteral("Suomi")};
    leveys = std::max(leveys, 1);
    int kohde = y.kohde;
    // A new language goes after the widest row: with three columns it becomes column 4, whatever
    // y.kohde says.
    if (y.tapa == Kielitapa::UusiKieli)
        kohde = ++leveys;
    leveys = std::max(leveys, kohde);

    // The first row of each Finnish text, exactly and without letter case
    // (the header row never matches).
    QHash<QString, int> tarkka, kirjainvapaa;
    const auto indeksoi = [&](int i) {
        const QString f = solu(rivit[i], 1).trimmed();
        // Storing the value already there keeps the first row of a repeated text.
        tarkka.insert(f, tarkka.value(f, i));
        kirjainvapaa.insert(f.toLower(), kirjainvapaa.value(f.toLower(), i));
    };
    for (int i = 1; i < rivit.size(); ++i)
        indeksoi(i);

    if (!tuotava.isEmpty() && y.tapa == Kielitapa::UusiKieli)
        aseta(rivit[0], kohde, CsvKentat(tuotava.first()).value(y.lahde - 1));
    const auto tayta = [&](int i, const QString& arvo) {
        // Taydenna keeps a translation that holds more than blanks; the other modes overwrite it.
        if (y.tapa == Kielitapa::Taydenna && !solu(rivit[i], kohde).trimmed().isEmpty())
            return;
        aseta(rivit[i], kohde, arvo);
    };
    for (qsizetype n = 1; n < tuotava.size(); ++n) {
        const QStringList kentat = CsvKentat(tuotava[n]);
        const QString f = kentat.value(0), v = kentat.value(y.lahde - 1);
        if (f.trimmed().isEmpty() || v.trimmed().isEmpty())
            continue;
        if (const auto it = tarkka.constFind(f.trimmed()); it != tarkka.constEnd()) {
            tayta(*it, v);
            continue;
        }
        if (const auto it = kirjainvapaa.constFind(f.trimmed().toLower()); it != kirjainvapaa.constEnd())
            tayta(*it, v);
        if (!y.eiUusia) {
            Rivi uusi{f};
            aseta(uusi, kohde, v);
            rivit << uusi;
            // Indexed at once, so a repeat later in the import finds this row instead of adding
            // another.
            indeksoi(int(rivit.size()) - 1);
        }
    }

    QStringList tulos;
    tulos.reserve(rivit.size());
    for (const Rivi& r : rivit) {
        QStringList kentat;
        for (int k = 1; k <= leveys; ++k)
            kentat << CsvLainattu(solu(r, k));
        tulos << kentat.join(QLatin1Char(';'));
    }
    return tulos;
}

void TuoSanasto(const QString& nykyinen, const QString& tuotava, const Kieliyhdistys& y)
{
    const auto lue = [](const QString& polku) {
        // Stays outside the try, so a refusal keeps its own text; read errors get the file name
        // added.
        TarkistaYrityksenTiedosto(polku);
        try {
            return LueRivit(polku);
        } catch (const Virhe& v) {
            throw Virhe(v.numero, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi lukea: ") + v.viesti);
        }
    };
    const QStringList tuodut = lue(tuotava);
    const QStringList vanhat = QFileInfo::exists(nykyinen) ? lue(nykyinen) : QStringList{QStringLiteral("Suomi")};
    const QStringList uudet = YhdistaSanastot(vanhat, tuodut, y);
    try {
        KirjoitaRivit(nykyinen, uudet);
    } catch (const Virhe& v) {
        throw Virhe(v.numero, QStringLiteral("Tiedostoa ") + nykyinen + QStringLiteral(" ei voi kirjoittaa: ") + v.viesti);
    }
}
