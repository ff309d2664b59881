/*
 * Lists the period databases of a company folder and tells from their contents how far each one is
 * set up. LueTilikaudet opens each accepted file, lets the status routines fill the columns over
 * that one open connection, and closes it again. A status routine turns its own failure into an
 * empty text, while a failure to open or read the file at all marks the row as incomplete.
 * TaytaTilikausitaulu stores such rows in a database table and relies on the same column order as
 * TilikausiSarakkeet. KorjaaKielitiedosto stands apart and only mends the place of one file.
 */
#include "periods/tilikausiluettelo.h"

#include "common/asetukset.h"
#include "common/kaannos.h"
#include "company/yritysovi.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Catches every exception, not just Virhe, so a caller cannot tell a failed read from a value that
// is not set: both come back as an empty text.
template <class F>
QString turvallisesti(F&& f)
{
    try {
        return f();
    } catch (...) {
        return QString();
    }
}

// The column name is quoted into the SQL because a name cannot be bound as a parameter. NULL, like
// a table without rows, gives an empty text.
QString ensimmainenOmaTieto(Tietokanta& db, const char* kentta)
{
    const QVariant v = db.Arvo(QStringLiteral("SELECT %1 FROM OmatTiedot LIMIT 1").arg(Lainaa(QLatin1String(kentta))));
    return v.isNull() ? QString() : v.toString();
}

// Sum over no rows, or over NULLs alone, is NULL in SQL and counts as zero here.
bool eiNollaa(const QVariant& v)
{
    return !v.isNull() && v.toDouble() != 0;
}

}  // namespace

QStringList TilikausiSarakkeet()
{
    return {QStringLiteral("Yrityksen nimi"), QStringLiteral("Tilikausi"), QStringLiteral("Tiedosto"),
            QStringLiteral("Runko"),          QStringLiteral("Kartta"),    QStringLiteral("Avaus"),
            QStringLiteral("Uusin kuu")};
}

QString StatusNimi(Tietokanta& db)
{
    return turvallisesti([&] { return ensimmainenOmaTieto(db, "YrityksenNimi"); });
}

QString StatusTilikausi(Tietokanta& db)
{
    return turvallisesti([&] { return ensimmainenOmaTieto(db, "TilikaudenNimi"); });
}

QString StatusTilirunko(Tietokanta& db)
{
    return turvallisesti([&] {
        return ensimmainenOmaTieto(db, "Tilirunko").isEmpty() ? QString() : QStringLiteral("ON");
    });
}

QString StatusTilikartta(Tietokanta& db)
{
    return turvallisesti([&] {
        // One row is enough to answer, so the chart is not counted through.
        return db.Arvo(QStringLiteral("SELECT 1 FROM Tilikartta LIMIT 1")).isNull() ? QString() : QStringLiteral("ON");
    });
}

QString StatusTilinavaus(Tietokanta& db)
{
    return turvallisesti([&] {
        // Debit and credit are summed apart, since opening balances that match, such as 500 debit
        // and 500 credit, would cancel out in one difference. Balances in the chart take
        // precedence over an opening journal, and a failing sum ends the routine with an empty
        // text before the journals are looked at.
        if (eiNollaa(db.Arvo(QStringLiteral("SELECT Sum(Tilinavausdebet) FROM Tilikartta"))) ||
            eiNollaa(db.Arvo(QStringLiteral("SELECT Sum(Tilinavauskredit) FROM Tilikartta"))))
            return KielelleRuu(QStringLiteral("kartassa"));
        for (const QString& t : db.Taulut())
            if (t.toLower() == QLatin1String("pvk01_tilinavaus"))
                return KielelleRuu(QStringLiteral("pvk:na"));
        return QString();
    });
}

QString StatusUusinKuu(Tietokanta& db)
{
    return turvallisesti([&] {
        const QStringList taulut = db.Taulut();
        int n = 0;
        for (const QString& t : taulut)
            if (t.startsWith(QLatin1String("pvk"), Qt::CaseInsensitive))
                ++n;
        if (n == 0)
            return QString();
        // The number of journals serves as the number of the newest one, the opening journal
        // included. With pvk01_tilinavaus, pvk02_tammi and pvk03_helmi the count 3 gives "pvk03",
        // and the text after the sixth character is "helmi". The numbering must therefore run from
        // 01 without gaps: with only 01 and 03 the search is for "pvk02" and the result is empty.
        const QString haettu = QStringLiteral("pvk%1").arg(n, 2, 10, QLatin1Char('0'));
        for (const QString& t : taulut)
            if (t.left(5).compare(haettu, Qt::CaseInsensitive) == 0)
                return t.mid(6);
        return QString();
    });
}

Tilikausiluettelo LueTilikaudet(const QString& kansio)
{
    QString k = kansio;
    if (!k.endsWith(QLatin1Char('/')))
        k += QLatin1Char('/');
    Tilikausiluettelo tulos;
    const QString naytettava = fe_LueAsetus(k + QStringLiteral("perus.oma"), QString(), QStringLiteral("txtTieto(13)"));

    QFileInfoList tiedostot = QDir(k).entryInfoList({QStringLiteral("*.qop")}, QDir::Files, QDir::Name);
    // Newest first by a key with the four-digit year, so 1999 lists after 2024.
    const auto avain = [](const QFileInfo& f) {
        return f.lastModified().toString(QStringLiteral("yyyyMMddhhmmss"));
    };
    // The files arrive in name order and the sort is stable, so files changed within the same
    // second keep that order.
    std::stable_sort(tiedostot.begin(), tiedostot.end(),
                     [&](const QFileInfo& a, const QFileInfo& b) { return avain(a) > avain(b); });

    for (const QFileInfo& f : tiedostot) {
        // A file the door does not pass (a link to another company's period)
        // is neither opened nor listed.
        if (!YrityksenTiedostonEste(f.absoluteFilePath()).isEmpty())
            continue;
        TilikausiRivi r;
        r.sarakkeet[sarTiedosto] = f.fileName();
        r.muutettu = f.lastModified();
        // Overwrites only the company and period texts; the file name stays, so the user sees
        // which file is meant.
        const auto merkitse = [&] {
            r.epataydellinen = true;
            r.sarakkeet[sarYritys] = KielelleRuu(QStringLiteral("!! ÄLÄ VALITSE TÄTÄ !!"));
            r.sarakkeet[sarTilikausi] = KielelleRuu(QStringLiteral("(epätäydellinen)"));
        };
        try {
            auto db = Tietokanta::Avaa(f.absoluteFilePath(), true);
            if (!db->OnkoTaulu(QStringLiteral("OmatTiedot"))) {
                merkitse();
            } else {
                // Reading the own information first tells a locked file at once.
                db->Arvo(QStringLiteral("SELECT count(*) FROM OmatTiedot"));
                // The status routines swallow their errors, so without the plain count above a
                // lock could pass for a row of empty columns instead of reaching the handler
                // below.
                r.sarakkeet[sarYritys] = naytettava.isEmpty() ? StatusNimi(*db) : naytettava;
                r.sarakkeet[sarTilikausi] = StatusTilikausi(*db);
                r.sarakkeet[sarRunko] = StatusTilirunko(*db);
                r.sarakkeet[sarKartta] = StatusTilikartta(*db);
                r.sarakkeet[sarAvaus] = StatusTilinavaus(*db);
                r.sarakkeet[sarUusinKuu] = StatusUusinKuu(*db);
            }
            db->Sulje();
        } catch (const Virhe& v) {
            // Only the first locked file in list order is recorded; later ones are just marked as
            // incomplete.
            if (OnLukitusvirhe(v.numero) && tulos.lukittuTiedosto.isEmpty()) {
                tulos.lukittuTiedosto = f.fileName();
                tulos.lukitusvirhe = v.viesti;
                tulos.lukitusnumero = v.numero;
            }
            merkitse();
        } catch (...) {
            merkitse();
        }
        tulos.rivit << r;
    }
    return tulos;
}

void TaytaTilikausitaulu(Tietokanta& db, const QList<TilikausiRivi>& rivit)
{
    std::vector<Kentta> kentat;
    for (const QString& n : TilikausiSarakkeet())
        kentat.push_back({n, Kenttatyyppi::Teksti, 255});
    // The table and its rows are confirmed together at the end.
    Tapahtuma t(db);
    db.LuoTaulu(QStringLiteral("Tilikaudet"), kentat, true);
    QStringList nimet;
    for (const QString& n : TilikausiSarakkeet())
        nimet << Lainaa(n);
    // The seven placeholders must match the number of columns, so a new column has to be added
    // here as well.
    const QString sql = QStringLiteral("INSERT INTO Tilikaudet (%1) VALUES (?,?,?,?,?,?,?)").arg(nimet.join(QLatin1Char(',')));
    for (const TilikausiRivi& r : rivit) {
        QVariantList arvot;
        for (const QString& s : r.sarakkeet)
            arvot << s.left(255);
        db.Suorita(sql, arvot);
    }
    t.Vahvista();
}

void KorjaaKielitiedosto(const QString& kansio)
{
    // Closing slashes must go before the misplaced name can be formed: "/data/yritys/" gives
    // "/data/yritys/kielipap.oma" as the right path and "/data/yrityskielipap.oma" as the wrong
    // one.
    QString k = kansio;
    while (k.endsWith(QLatin1Char('/')))
        k.chop(1);
    const QString oikea = k + QStringLiteral("/kielipap.oma"), harha = k + QStringLiteral("kielipap.oma");
    // A repair on the way: when the copy cannot be made, the file stays under
    // its wrong name and the next opening tries again.
    if (!QFileInfo::exists(oikea) && QFileInfo::exists(harha)) {
        try {
            KopioiTiedostoksi(harha, oikea, Olemassaoleva::Virhe);
        } catch (const Virhe&) {
        }
    }
}
