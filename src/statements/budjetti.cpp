/*
 * Splits a year's budget journal into several journals. The parsing functions turn the dialog's
 * text into a divisor and a count, BudjetinPvkNimet proposes names, and JaaBudjetti rewrites the
 * amounts and copies the rows within one transaction.
 */
#include "statements/budjetti.h"

#include "common/kaannos.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldokentat.h"
#include "journal/saldopaivitys.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Calendar order matters: BudjetinPvkNimet steps from month to month by index. The stems are read
// through Kuu, so that the search and the replacement use the same language.
const char* const kKuut[] = {"tammi", "helmi", "maalis", "huhti", "touko", "kesä",
                             "heinä", "elo",   "syys",   "loka",  "marras", "joulu"};
QString Kuu(int k) { return KielellePap(QString::fromUtf8(kKuut[k])); }
}  // namespace

std::optional<double> BudjetinJakaja(const QString& teksti)
{
    // The decimal point may be a comma, as a Finnish user writes it.
    static const QRegularExpression muoto(QStringLiteral("^-?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    if (!muoto.match(teksti).hasMatch()) return std::nullopt;
    // Both "11,5" and "11.5" give 11.5, while "1e3" and "1,2,3" fail the pattern. Zero in any
    // spelling, and a digit string too long for a double, are refused after the conversion.
    const double d = QString(teksti).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (d == 0 || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int> BudjetinPvkMaara(const QString& teksti)
{
    static const QRegularExpression muoto(QStringLiteral("^[1-9][0-9]?$"));
    if (!muoto.match(teksti).hasMatch()) return std::nullopt;
    const int n = teksti.toInt();
    // The pattern lets through 1..99, and this limit cuts it to 18.
    if (n < 1 || n > kBudjetinEnimmaisPvkt) return std::nullopt;
    return n;
}

QString BudjetinSyotevirheet(const QString& jakaja, const QString& maara)
{
    QStringList v;
    if (!BudjetinJakaja(jakaja)) v << KielelleRuu(QStringLiteral("Jakajan tulee olla luku, esim. 12 tai 11.5"));
    if (!BudjetinPvkMaara(maara))
        v << KielelleRuu(QStringLiteral("Päiväkirjojen lukumäärän tulee olla kokonaisluku välillä 0 .. 18"));
    return v.join(QLatin1Char('\n'));
}

QStringList BudjetinPvkNimet(const QString& ensimmainen, int n)
{
    n = std::min(n, kBudjetinEnimmaisPvkt);
    const QString perus = ensimmainen.toLower();
    int s = 0;
    // s is the month as 1..12, or 0 when no stem is found; the first match in calendar order wins.
    for (int k = 0; k < 12 && s == 0; ++k)
        if (perus.contains(Kuu(k))) s = k + 1;
    QStringList nimet;
    for (int i = 1; i <= n; ++i) {
        if (i == 1) {
            nimet << perus;
        } else if (s > 0) {
            QString t = perus;
            const int p = t.indexOf(Kuu(s - 1), 0, Qt::CaseInsensitive);
            // The modulo carries the name over the year end: from "marras" (s = 11) the third name
            // has index (11 + 3 - 2) % 12 = 0, "tammi". The rest of the name, such as a year,
            // stays as it was.
            t.replace(p, Kuu(s - 1).size(), Kuu((s + i - 2) % 12));
            nimet << t;
        } else {
            nimet << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        }
    }
    return nimet;
}

qint64 BudjettiJaettuna(qint64 senttia, double jakaja)
{
    // 100000 cents by 12 is 8333.33 and gives 8333; -150 by 12 is -12.5 and gives -12. Each amount
    // is rounded on its own, with no remainder carried on.
    return qint64(std::floor(0.5L + static_cast<long double>(senttia) / static_cast<long double>(jakaja)));
}

void JaaBudjetti(Kirjanpitoistunto& istunto, const QString& taulu, double jakaja, const QStringList& nimet)
{
    Tietokanta& db = istunto.db();
    // The names first: a refused one changes nothing.
    QStringList vanhat = paivakirjat::Nayttonimet(db);
    QStringList taulut;
    for (int i = 1; i < nimet.size(); ++i) {
        if (auto v = paivakirjat::TarkistaUusiNimi(nimet[i], vanhat)) throw Virhe(virhe::VirheellinenProseduurinKutsu, v->viesti);
        // Added to the known names so that two equal names within the new list are caught as well.
        // nimet[0] is not used, as the open journal keeps its name.
        vanhat << nimet[i];
        taulut << QStringLiteral("pvk%1_").arg(i + 1, 2, 10, QLatin1Char('0')) + nimet[i];
    }
    IstunnonTapahtuma t(istunto);
    {
        // The rows are gathered before the first UPDATE, so the table is not changed while it is
        // being read. Rows with a null amount keep it.
        std::vector<std::pair<qint64, double>> rivit;
        Lukija l(db, QStringLiteral("SELECT rowid, Summa FROM %1").arg(Lainaa(taulu)));
        while (l.Seuraava())
            if (!l.OnNull(1)) rivit.emplace_back(l.Arvo(0).toLongLong(), l.Arvo(1).toDouble());
        for (const auto& [id, summa] : rivit) {
            const qint64 s = BudjettiJaettuna(SentitSuoraan(summa), jakaja);
            db.Suorita(QStringLiteral("UPDATE %1 SET Summa = ? WHERE rowid = ?").arg(Lainaa(taulu)),
                       {double(s) / 100.0, id});
        }
    }
    for (const QString& uusi : taulut) {
        paivakirjat::LuoTaulu(db, uusi);
        saldokentat::LisaaSeuraavaPari(db);
        // Copies the amounts after their division, so the loop above must have finished. SELECT *
        // relies on the new table having the same columns in the same order.
        db.Suorita(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(Lainaa(uusi), Lainaa(taulu)));
    }
    saldopaivitys::LaskeKaikki(db);
    t.Ilmoita({Muutos::Saldot, QString(), {}});
    t.Vahvista();
}
