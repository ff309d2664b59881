/*
 * Derives further output from a query result: a copy as an in-memory table, column sums, an
 * address list, and strings of column widths and codes. The functions that take a KyselynTulos
 * index its parts side by side, so desimaali and each row must have an entry for every column.
 * lukuna and rahana are the shared way from a value to a number and on to money text.
 * KentatMuistioonTeksti stands apart: it opens a database file and describes its tables as text.
 */
#include "queries/sql/sqltulosteet.h"

#include "common/luvut.h"
#include "output/leikepoyta.h"
#include "platform/db/tietokanta.h"
#include "printouts/pvkotsikot.h"

#include <QSet>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Goes through the value's text, so a number held as text counts too; a Null counts as zero.
double lukuna(const QVariant& v) { return v.isNull() ? 0.0 : fe_yleisval(ArvoTekstiksi(v)); }

QString rahana(double x) { return fe_RahamaaraLuvusta(x); }

} // namespace

std::unique_ptr<Tietokanta> TulosMuistiin(const KyselynTulos& t)
{
    auto db = Tietokanta::Muistiin();
    std::vector<Kentta> k;
    // Seeded with the hidden order column's name, so that no result column can take it. Names are
    // compared in lower case: "Summa" and "summa" become "Summa" and "summa2".
    QSet<QString> nimet{kRivijarjestys.toLower()};
    for (int i = 0; i < t.sarakkeet.size(); ++i) {
        QString nimi = t.sarakkeet[i].isEmpty() ? QStringLiteral("Kenttä%1").arg(i + 1) : t.sarakkeet[i];
        for (int n = 2; nimet.contains(nimi.toLower()); ++n) nimi = t.sarakkeet[i] + QString::number(n);
        nimet.insert(nimi.toLower());
        Kenttatyyppi tyyppi = Kenttatyyppi::Muistio;
        if (t.desimaali[size_t(i)]) {
            tyyppi = Kenttatyyppi::Double;
        } else {
            // Long needs at least one integer and nothing else but Nulls. A column of Nulls alone,
            // or one mixing integers with text, stays Muistio.
            bool kokonais = false, muuta = false;
            for (const QVariantList& r : t.rivit) {
                const QVariant& v = r[i];
                if (v.isNull()) continue;
                if (v.typeId() == QMetaType::LongLong) kokonais = true;
                else muuta = true;
            }
            if (kokonais && !muuta) tyyppi = Kenttatyyppi::Long;
        }
        k.push_back({nimi, tyyppi, 0});
    }
    // A table needs a column, so a result without any, as from a blank query text, still gets an
    // empty table.
    if (k.empty()) k.push_back({QStringLiteral("Tulos"), Kenttatyyppi::Muistio, 0});
    db->LuoTaulu(kTulosTaulu, k, true);
    QStringList paikat;
    for (size_t i = 0; i < k.size(); ++i) paikat << QStringLiteral("?");
    QStringList sarakkeet;
    for (const Kentta& x : k) sarakkeet << Lainaa(x.nimi);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Lainaa(kTulosTaulu), sarakkeet.join(QLatin1Char(',')), paikat.join(QLatin1Char(',')));
    // The rows go in as one transaction, confirmed after the last insert.
    Tapahtuma tx(*db);
    for (const QVariantList& r : t.rivit) {
        // Works on a copy, so the caller's result stays as it was. In a Muistio column, values
        // other than text and bytes are turned into text, so an integer in a mixed column is
        // stored as its text.
        QVariantList arvot = r;
        for (int i = 0; i < arvot.size(); ++i)
            if (k[size_t(i)].tyyppi == Kenttatyyppi::Muistio && !arvot[i].isNull() &&
                arvot[i].typeId() != QMetaType::QString && arvot[i].typeId() != QMetaType::QByteArray)
                arvot[i] = ArvoTekstiksi(arvot[i]);
        db->Suorita(sql, arvot);
    }
    tx.Vahvista();
    return db;
}

// A column that is not decimal keeps an empty slot, which tells "no sum" from a sum of 0. Integer
// columns get none either. With no rows a decimal column sums to 0.
std::vector<std::optional<double>> NumerosarakkeidenSummat(const KyselynTulos& t)
{
    std::vector<std::optional<double>> s(t.desimaali.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (!t.desimaali[i]) continue;
        double x = 0;
        for (const QVariantList& r : t.rivit) x += lukuna(r[int(i)]);
        s[i] = x;
    }
    return s;
}

// Sums every column, whatever its type. The average divides by all rows, Nulls included: 10, Null
// and 20 give the sum 30 and the average 10. A zero sum shows no average.
QString SarakesummaViesti(const KyselynTulos& t)
{
    QString v;
    const qsizetype n = qsizetype(t.rivit.size());
    for (int i = 0; i < t.sarakkeet.size(); ++i) {
        double x = 0;
        for (const QVariantList& r : t.rivit) x += lukuna(r[i]);
        v += QStringLiteral(" %1 - ").arg(i + 1) + t.sarakkeet[i] + QStringLiteral(": ") + rahana(x);
        if (x != 0 && n > 0) v += QStringLiteral(" (Keskiarvo: ") + rahana(x / double(n)) + QLatin1Char(')');
        v += kCrLf;
    }
    return v + kCrLf + QStringLiteral("Rivejä yhteensä  %1 kpl").arg(n);
}

// No matching column gives no value at all, while a column without addresses gives an empty text.
// The outer loop runs over the names, so "sähköposti" wins over "email" even when it stands
// further right. Duplicates are kept and counted.
std::optional<QString> SahkopostiLista(const KyselynTulos& t, bool pilkuin, int* osoitteita)
{
    int kentta = -1;
    for (const char* nimi : {"sähköposti", "email"}) {
        for (int i = 0; i < t.sarakkeet.size() && kentta < 0; ++i)
            if (t.sarakkeet[i].toLower() == QString::fromUtf8(nimi)) kentta = i;
        if (kentta >= 0) break;
    }
    if (kentta < 0) return std::nullopt;
    QString s;
    int n = 0;
    for (const QVariantList& r : t.rivit) {
        const QString a = ArvoTekstiksi(r[kentta]);
        if (!a.contains(QLatin1Char('@'))) continue;
        s += a + (pilkuin ? QStringLiteral(",") : kCrLf);
        ++n;
    }
    // Only the comma form loses its last separator; the line form keeps its closing CR LF.
    if (pilkuin && s.endsWith(QLatin1Char(','))) s.chop(1);
    if (osoitteita) *osoitteita = n;
    return s;
}

// Shares the usable width in proportion to the grid's columns. Widths 1 and 2 with 10 to share
// give 3.33 and 6.67, cut to 3.3 and 6.6, and the result is "3.2;6.5;". Cutting instead of
// rounding keeps the sum from going over the width.
QString PikalistanLeveydet(const std::vector<double>& gridLeveydet, double kaytettava)
{
    double yht = 0;
    for (double w : gridLeveydet) yht += w;
    QString s;
    for (double w : gridLeveydet) {
        const double osuus = yht > 0 ? kaytettava * w / yht : 0;
        // Two decimals with the last one dropped, less 0.1 cm.
        QString kaksi = QString::number(osuus, 'f', 2);
        kaksi.chop(1);
        s += QString::number(kaksi.toDouble() - 0.1, 'f', 1) + QLatin1Char(';');
    }
    return s;
}

// Besides decimal columns, a text that looks like money gets "0.00", judged by the first row
// alone. "1,50" passes, with 4 characters and a comma third from the end; ",50" is too short.
QString PikalistanKoodit(const KyselynTulos& t)
{
    QString s;
    for (int i = 0; i < t.sarakkeet.size(); ++i) {
        QString koodi = QStringLiteral("v");
        if (t.desimaali[size_t(i)]) {
            koodi = QStringLiteral("0.00");
        } else if (!t.rivit.empty() && t.rivit.front()[i].typeId() == QMetaType::QString) {
            const QString x = t.rivit.front()[i].toString();
            if (x.size() >= 4 && x[x.size() - 3] == QLatin1Char(',')) koodi = QStringLiteral("0.00");
        }
        s += koodi + QLatin1Char(';');
    }
    return s;
}

// Opens the database read-only and writes its tables out three ways: query skeletons with bare
// field names, the same with table names, and the field types. Tables whose names begin with
// "msys" or "sqlite_" are left out.
QString KentatMuistioonTeksti(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku, true);
    QStringList taulut;
    for (const QString& t : db->Taulut())
        if (!t.startsWith(QLatin1String("msys"), Qt::CaseInsensitive) && !t.startsWith(QLatin1String("sqlite_")))
            taulut << t;
    QString s = QStringLiteral("Tietokanta = ") + polku + kCrLf + kCrLf + QStringLiteral("Taulukot:") + kCrLf;
    for (const QString& t : taulut) s += QLatin1Char('[') + t + QLatin1Char(']') + kCrLf;
    s += kCrLf;
    // Every field ends in a comma and the date field reads [***], so a skeleton must be edited
    // before it runs. "%1" and "%2" stay in the text as they are: they are the question marks that
    // KorvaaVastaukset fills.
    const auto runko = [&](bool taulunKanssa) {
        for (const QString& t : taulut) {
            const auto kentat = db->Kentat(t);
            const auto nimi = [&](const Kentta& k) {
                return (taulunKanssa ? QLatin1Char('[') + t + QStringLiteral("].[") : QStringLiteral("[")) + k.nimi +
                       QLatin1Char(']');
            };
            s += t + QLatin1Char(':') + kCrLf + QStringLiteral("SELECT") + kCrLf;
            for (const Kentta& k : kentat) s += nimi(k) + QLatin1Char(',') + kCrLf;
            s += QStringLiteral("FROM [") + t + QLatin1Char(']') + kCrLf + QStringLiteral("WHERE") + kCrLf +
                 QStringLiteral("CDate([***]) BETWEEN DateValue('%1') AND DateValue('%2') AND") + kCrLf;
            // Only the table's first Double field gets a condition.
            for (const Kentta& k : kentat)
                if (k.tyyppi == Kenttatyyppi::Double) {
                    s += nimi(k) + QStringLiteral(" <> 0") + kCrLf;
                    break;
                }
            s += kCrLf;
        }
    };
    runko(false);
    s += kCrLf + QStringLiteral("Taulukko + kenttä:") + kCrLf;
    runko(true);
    s += kCrLf + QStringLiteral("Tietotyypit:") + kCrLf;
    for (const QString& t : taulut) {
        for (const Kentta& k : db->Kentat(t)) {
            QString tyyppi;
            // Integer and Byte share one name, and only a text field shows its size.
            switch (k.tyyppi) {
            case Kenttatyyppi::Boolean: tyyppi = QStringLiteral("BOOLEAN"); break;
            case Kenttatyyppi::Integer:
            case Kenttatyyppi::Byte: tyyppi = QStringLiteral("INTEGER"); break;
            case Kenttatyyppi::Long: tyyppi = QStringLiteral("LONG"); break;
            case Kenttatyyppi::Double: tyyppi = QStringLiteral("DOUBLE"); break;
            case Kenttatyyppi::Paivays: tyyppi = QStringLiteral("DATETIME"); break;
            case Kenttatyyppi::Teksti: tyyppi = QStringLiteral("TEXT (%1)").arg(k.koko); break;
            case Kenttatyyppi::Muistio: tyyppi = QStringLiteral("MEMO"); break;
            }
            s += QLatin1Char('[') + t + QStringLiteral("].[") + k.nimi + QStringLiteral("] ") + tyyppi + kCrLf;
        }
        s += kCrLf;
    }
    return s;
}
