/*
 * Converts the account numbers of a period into a new period file, guided by a CSV of old and new
 * numbers; the source is only read. TarkistaMuunnos reports the first unusable path,
 * MuunnaTilinumerot builds the converted copy under a temporary name, and ViimeisteleMuunnos then
 * puts it in place or drops it. The result object carries the temporary, the log and the accounts
 * without a new number between the last two. Within the conversion one Taulukko serves the chart
 * first and then the journals, and both add the accounts they miss to it.
 */
#include "periods/tilinumeromuunnos.h"

#include "common/kielto.h"
#include "common/tiedostot.h"
#include "common/kaannos.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "periods/tilikausitiedostot.h"
#include "periods/yhtiomuodot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

namespace {

// Empty and placeholder accounts are neither looked up nor reported as missing.
bool ohitettava(const QString& tili)
{
    return tili.isEmpty() || tili == QLatin1String("????") || tili == QLatin1String("****");
}

// Keeps the rows in file order and finds them by old number. When an old number occurs twice the
// first row counts: "1000;2000" followed by "1000;3000" converts 1000 to 2000. Rows are only
// appended, so a row index stays valid for the whole run.
struct Taulukko {
    QList<QPair<QString, QString>> rivit;  // old, new
    QHash<QString, int> paikka;            // old -> first row

    void lisaa(const QString& vanha, const QString& uusi)
    {
        rivit.append({vanha, uusi});
        if (!vanha.isEmpty() && !paikka.contains(vanha))
            paikka.insert(vanha, int(rivit.size()) - 1);
    }
    int etsi(const QString& vanha) const { return vanha.isEmpty() ? -1 : paikka.value(vanha, -1); }
};

Taulukko lueTaulukko(const QString& csv)
{
    const QByteArray tavut = LueTiedostonTavut(csv, QStringLiteral("Muunnosohjetta ei voitu lukea: ") + csv);
    Taulukko t;
    const QString teksti = QString::fromUtf8(tavut);
    QStringList rivit = teksti.split(QLatin1Char('\n'));
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();  // the end of the last line, not a line
    for (QString r : rivit) {
        if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
        const QStringList k = r.split(QLatin1Char(';'));
        // A line without a semicolon gets an empty new number, which later counts as missing, and
        // further columns are ignored. The new number is cut to eight characters and trimmed
        // again, since the cut may end in a space: " 1910 ;19100000123" becomes 1910 and 19100000.
        t.lisaa(k.value(0).trimmed(), k.value(1).trimmed().left(8).trimmed());
    }
    return t;
}

QString aika(const QDateTime& t)
{
    return t.toString(QStringLiteral("d.M.yyyy hh:mm:ss"));
}

}  // namespace

// For "2024.qop" the proposals are "2024qz.qop", then "2024qz1.qop", "2024qz2.qop" and so on until
// a free name is found. Nothing is reserved, so the name has to be checked again before use.
QString MuunnoksenEhdotus(const QString& kansio, const QString& tiedosto)
{
    const QString k = kansio.endsWith(QLatin1Char('/')) ? kansio : kansio + QLatin1Char('/');
    const QString perus = k + QFileInfo(tiedosto).completeBaseName() + QStringLiteral("qz");
    if (!QFileInfo::exists(perus + QStringLiteral(".qop")))
        return perus + QStringLiteral(".qop");
    for (int i = 1;; ++i)
        if (!QFileInfo::exists(perus + QString::number(i) + QStringLiteral(".qop")))
            return perus + QString::number(i) + QStringLiteral(".qop");
}

QString MuunnosLokinNimi(const QDateTime& alku)
{
    return QStringLiteral("~muunnosloki-") + alku.toString(QStringLiteral("yyyyddMM-hhmmss")) + QStringLiteral(".txt");
}

// Returns at the first failing check; the last value numbers the checks 0 to 3 in this order. The
// chart file matters only when the chart is replaced, and a default result means that no check
// failed.
MuunnoksenVirhe TarkistaMuunnos(const MuunnosAsetukset& a)
{
    if (!QFileInfo(a.lahde).isFile())
        return {QStringLiteral("Alkuperäinen tilikausi tietokantaa (") + a.lahde + QStringLiteral(") ei löydy"),
                QStringLiteral("TARKISTA, ETTÄ ALKUPERÄINEN TILIKAUSITIETOKANTA LÖYTYY"), 0};
    if (QFileInfo::exists(a.kohde))
        return {QStringLiteral("Levyllä on jo luotavan tietokannan niminen tietokanta (") + a.kohde +
                    QStringLiteral("). Anna sellainen nimi, jota ei ole käytössä"),
                QStringLiteral("TARKISTA, ETTÄ LUOTAVAA TIETOKANTAA EI OLE"), 1};
    if (!QFileInfo(a.csv).isFile())
        return {QStringLiteral("Muunnosohje CSV-tiedostoa '") + a.csv + QStringLiteral("' ei löydy"),
                QStringLiteral("TARKISTA, ETTÄ MUUNNOSOHJE-CSV LÖYTYY"), 2};
    if (a.uusiMallitilikartta && !QFileInfo(a.tka).isFile())
        return {QStringLiteral("QZ-tilikarttaa '") + a.tka + QStringLiteral("' ei löydy"),
                QStringLiteral("TARKISTA, ETTÄ QZ-TILIKARTTA LÖYTYY"), 3};
    return {};
}

namespace {
MuunnosTulos muunnaTilinumerot(const MuunnosAsetukset& a, const QDateTime& alku);
}  // namespace

MuunnosTulos MuunnaTilinumerot(const MuunnosAsetukset& a, const QDateTime& alku)
{
    try {
        return muunnaTilinumerot(a, alku);
    } catch (const Virhe& v) {
        // A full disk is told with the converted period, not its temporary.
        if (v.numero == virhe::LevyTaynna) throw TaysiLevy(a.kohde);
        throw;
    }
}

namespace {

// Does the work in a fixed order: table, copy, chart, journals, balances, log. An exception after
// the copy has its owner removes the copy, and the target name is not taken here at all.
MuunnosTulos muunnaTilinumerot(const MuunnosAsetukset& a, const QDateTime& alku)
{
    MuunnosTulos t;
    const QString crlf = QStringLiteral("\r\n");
    QString loki = QStringLiteral("Muunnetaan tilikausitietokannan tilinumerot") + crlf + crlf +
                   QStringLiteral("Alkuperäinen: ") + a.lahde + crlf + QStringLiteral("Muunnettu:    ") + a.kohde + crlf +
                   QStringLiteral("Muunnosohje:  ") + a.csv + crlf + QStringLiteral("Tilikartta:   ") + a.tka + crlf + crlf +
                   QStringLiteral("Aloitushetki ") + aika(alku) + crlf + crlf;
    // The paths are checked before any of these files is read or the copy is made.
    for (const QString& polku : {a.lahde, a.kohde, a.csv}) TarkistaYrityksenTiedosto(polku);
    if (a.uusiMallitilikartta) TarkistaYrityksenTiedosto(a.tka);
    Taulukko taulukko = lueTaulukko(a.csv);
    QList<int> lisatyt;  // rows added in this run
    Mallikartta malli;
    // Read before the copy is made, so an unreadable chart file stops the run without leaving work
    // behind.
    if (a.uusiMallitilikartta) {
        malli = LueMallikartta(LueTiedostonTavut(a.tka, QStringLiteral("Tilikarttaa ei voitu lukea: ") + a.tka), a.tka);
    }

    // The temporary lies in the target's folder because a rename works only within one file
    // system.
    const QString kansio = QFileInfo(a.kohde).absolutePath();
    SiivoaOrvotValiaikaiset(kansio);
    QString polku;
    do {
        polku = kansio + QStringLiteral("/~uusikausi-") + QString::number(QRandomGenerator::global()->generate(), 16) +
                QStringLiteral(".tmp");
    } while (QFileInfo::exists(polku));
    {
        // The block closes the source as soon as the copy is written.
        auto lahde = Tietokanta::Avaa(a.lahde, true);
        lahde->KopioiTiedostoon(polku);
    }
    // Owned until it is taken into use or dropped (ViimeisteleMuunnos).
    OmaValiaikainen valiaikainen =
        OmaValiaikainen::Omaksu(polku, QStringLiteral("Tilikauden tietokantaa ei voitu luoda: ") + polku);
    auto db = Tietokanta::Avaa(valiaikainen.Polku());
    // Nobody sees the copy before it is flushed and renamed into place:
    // its work needs no crash safety of its own, only the rollback.
    db->Suorita(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    // Both settings come before the first transaction, because SQLite does not change them inside
    // one.
    db->Suorita(QStringLiteral("PRAGMA synchronous=OFF"));
    {
        Tapahtuma tx(*db);
        if (a.uusiMallitilikartta) {
            // The whole old chart goes, with whatever else its rows held; the new rows carry only
            // number, tax code and name. Accounts missing from the CSV then come to light only
            // through the journals.
            db->Suorita(QStringLiteral("DELETE FROM Tilikartta"));
            for (const MallinTili& m : malli.tilit)
                db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi) VALUES (?,?,?)"),
                            {m.numero.left(8).trimmed(), m.alvtunnus.left(6).trimmed(), m.nimi.left(30).trimmed()});
        } else {
            const auto rivit = db->Rivit(QStringLiteral("SELECT rowid, Tilinumero FROM Tilikartta ORDER BY rowid"));
            // Changes are only collected here, so that the clash check below sees the final state
            // before any row is written.
            QList<QPair<qint64, QString>> muutokset;
            for (const QVariantList& r : rivit) {
                const QString vanha = r.value(1).toString().trimmed();
                if (ohitettava(vanha)) continue;
                const int i = taulukko.etsi(vanha);
                const QString uusi = i >= 0 ? taulukko.rivit[i].second : QString();
                if (i >= 0 && !uusi.isEmpty() && uusi != QLatin1String("????")) {
                    muutokset.append({r.value(0).toLongLong(), uusi});
                } else {
                    t.ongelmat << QStringLiteral("  ** ") + vanha + QStringLiteral(" tili on tilikartassa, mutta sille ei ole QZ tiliä");
                    taulukko.lisaa(vanha, QString());
                    lisatyt << int(taulukko.rivit.size()) - 1;
                }
            }
            // Each chart number must stay unique.
            QHash<qint64, QString> uudet;
            for (const auto& m : muutokset) uudet.insert(m.first, m.second);
            // Groups the old numbers under the number each row would end up with, unchanged rows
            // included. If 1700 becomes 1910 while the chart's own 1910 has no new number, both
            // stand under 1910 and the conversion is refused; if 1910 itself becomes 1920, there
            // is no clash.
            QHash<QString, QStringList> kaytossa;
            for (const QVariantList& r : rivit) {
                const qint64 id = r.value(0).toLongLong();
                const QString vanha = r.value(1).toString().trimmed();
                if (vanha.isEmpty()) continue;
                kaytossa[uudet.value(id, vanha)] << vanha;
            }
            QStringList ristiriidat;
            for (auto it = kaytossa.cbegin(); it != kaytossa.cend(); ++it)
                if (it.value().size() > 1)
                    ristiriidat << it.value().join(QStringLiteral(", ")) + QStringLiteral(" -> ") + it.key();
            if (!ristiriidat.isEmpty()) {
                // A QHash has no fixed order, so the clashes are sorted to give the same message
                // each time.
                ristiriidat.sort();
                throw Virhe(virhe::VirheellinenArgumentti,
                            QStringLiteral("Useampi tili saisi saman tilinumeron, joten muunnosta ei tehty:\n") +
                                ristiriidat.join(QLatin1Char('\n')));
            }
            // Updating by rowid touches a row once. With 1000 -> 2000 and 2000 -> 3000 an update
            // by number could carry the first account on to 3000.
            for (const auto& m : muutokset)
                db->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinumero = ? WHERE rowid = ?"), {m.second, m.first});
        }
        tx.Vahvista();
    }
    // Journals, each in its own transaction.
    QStringList taulut;
    for (const QString& n : db->Taulut())
        if (n.startsWith(QLatin1String("pvk"), Qt::CaseInsensitive)) taulut << n;
    // Each account of a journal is met once, in the order of its first
    // row (debit before credit); the rows are then rewritten in one pass
    // per side.
    db->Suorita(QStringLiteral("CREATE TEMP TABLE muunnos (vanha TEXT PRIMARY KEY, uusi TEXT)"));
    for (const QString& taulu : taulut) {
        Tapahtuma tx(*db);
        const QString naytto = fe_Kentta(taulu, 2, QStringLiteral("_"));
        const QString t_ = Lainaa(taulu);
        // The order value puts both sides of a row next to each other: row 3 gives 6 for debit and
        // 7 for credit, and the smallest value tells where an account is first met. Binary
        // comparison keeps spellings apart that differ only in case.
        const auto arvot = db->Rivit(QStringLiteral("SELECT x FROM (SELECT Debet COLLATE BINARY AS x, rowid * 2 AS o FROM ") + t_ +
                                     QStringLiteral(" UNION ALL SELECT Kredit COLLATE BINARY, rowid * 2 + 1 FROM ") + t_ +
                                     QStringLiteral(") WHERE x IS NOT NULL GROUP BY x ORDER BY min(o)"));
        // The map is refilled for each journal; rows left from the previous one would collide with
        // the primary key.
        db->Suorita(QStringLiteral("DELETE FROM temp.muunnos"));
        for (const QVariantList& r : arvot) {
            const QString raaka = r.value(0).toString();
            const QString tili = raaka.trimmed();
            if (ohitettava(tili)) continue;
            const int i = taulukko.etsi(tili);
            if (i >= 0) {
                QString& uusi = taulukko.rivit[i].second;
                if (uusi == QLatin1String("????")) continue;
                if (!uusi.isEmpty()) {
                    // The key is the untrimmed text because the update compares it with the stored
                    // value. "1910" and "1910 " share one table row but need an entry each here.
                    db->Suorita(QStringLiteral("INSERT INTO temp.muunnos (vanha, uusi) VALUES (?, ?)"), {raaka, uusi});
                    continue;
                }
                // Marks the account through the reference into the table, so that later journals
                // pass over it. One unknown account may thus be reported twice, once for the chart
                // and once for the first journal using it.
                uusi = QStringLiteral("????");
            } else {
                taulukko.lisaa(tili, QStringLiteral("????"));
                lisatyt << int(taulukko.rivit.size()) - 1;
            }
            t.ongelmat << QStringLiteral("** ") + tili + QStringLiteral(" on ainakin päiväkirjassa ") + naytto +
                              QStringLiteral(", mutta sille ei ole QZ tiliä");
        }
        // Each side is rewritten in one statement from the finished map, so a new number that is
        // also someone's old number is not converted again. The condition keeps unlisted accounts
        // as they are; without it the subquery would set them to NULL.
        for (const QString& puoli : {QStringLiteral("Debet"), QStringLiteral("Kredit")})
            db->Suorita(QStringLiteral("UPDATE ") + t_ + QStringLiteral(" SET ") + puoli +
                        QStringLiteral(" = (SELECT uusi FROM temp.muunnos WHERE vanha = ") + t_ + QLatin1Char('.') + puoli +
                        QStringLiteral(") WHERE ") + puoli + QStringLiteral(" COLLATE BINARY IN (SELECT vanha FROM temp.muunnos)"));
        tx.Vahvista();
    }
    db->Suorita(QStringLiteral("DROP TABLE temp.muunnos"));
    // Closed before the session below opens the same file.
    db->Sulje();
    {
        // Runs only after all journals are confirmed, as the balances must follow the new numbers.
        // The block ends the session before the file is handed on.
        Kirjanpitoistunto istunto(valiaikainen.Polku());
        PaivitaKaikkiSaldot(istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
    }
    for (const QString& o : t.ongelmat)
        loki += o + crlf;
    loki += QStringLiteral("Loppuaika ") + aika(QDateTime::currentDateTime()) + crlf;
    loki += (t.ongelmat.isEmpty() ? QStringLiteral("OK, kaikki tilinumerot vaihdettu") : QStringLiteral("TARKISTA PUUTTUVAT QZ TILIT")) + crlf;
    t.loki = loki;
    for (int i : lisatyt)
        t.lisatyt.append(taulukko.rivit[i]);
    // Up to here a failure removes the converted copy; from now on its fate lies with whoever
    // holds the result.
    t.valiaikainen = std::move(valiaikainen);
    return t;
}

}  // namespace

void LisaaMuunnostaulukkoon(const QString& csv, const QList<QPair<QString, QString>>& lisatyt)
{
    if (lisatyt.isEmpty()) return;
    QFile f(csv);
    QByteArray vanha;
    if (f.open(QIODevice::ReadOnly)) vanha = f.readAll();
    f.close();
    QByteArray uusi = vanha;
    if (!vanha.isEmpty() && !vanha.endsWith('\n')) uusi += "\r\n";
    for (const auto& l : lisatyt)
        uusi += (l.first + QLatin1Char(';') + l.second).toUtf8() + "\r\n";
    try {
        KirjoitaTavut(csv, uusi);
    } catch (const Kielto&) {
        throw;  // the shared table is the main user's (yritysovi.h)
    } catch (const Virhe& v) {
        // A full disk keeps its own error; other write failures are told as a denied permission,
        // with the name of the CSV.
        if (v.numero == virhe::LevyTaynna) throw;
        throw Virhe(virhe::LupaEvatty, QStringLiteral("Muunnosohjetta ei voitu kirjoittaa: ") + csv);
    }
}

// Uses up the temporary in `t`, so it can be run only once for a result. The return value tells
// whether the converted period was kept.
bool ViimeisteleMuunnos(MuunnosTulos& t, const MuunnosAsetukset& a, bool taydenna, const QString& loki)
{
    // Comes before the file is written, so the log is still at hand when that fails.
    se_TekstiLeikepoydalle(t.loki);
    TarkistettuKirjoituskohde(loki);  // a refusal ends the step
    try {
        KirjoitaTavut(loki, t.loki.toUtf8());
    } catch (const Virhe&) {
        // The log is also on the clipboard.
    }
    fe_AvaaOletusohjelmalla(loki);
    // Without missing accounts nothing is asked and the period is kept.
    bool pida = true;
    if (!t.ongelmat.isEmpty())
        pida = MsgBox(QStringLiteral("Aineistossa oli tilejä, joille ei löytynyt QZ vastatiliä. Säilytetäänkö muunnettu aineisto silti?"),
                      vbYesNo + vbQuestion, QStringLiteral("SÄILYTETÄÄNKÖ, VAIKKA OSA TILEISTÄ JÄI MUUNTAMATTA")) == vbYes;
    // When taking the name fails, the exception also leaves the CSV untouched. Assigning an empty
    // owner in the other branch drops the temporary.
    if (pida)
        OtaTilikausiKayttoon(std::move(t.valiaikainen), a.kohde);
    else
        t.valiaikainen = OmaValiaikainen();
    // Done even when the user gave up the converted period, so that the missing accounts stand in
    // the CSV ready to be filled in for another run.
    if (!t.ongelmat.isEmpty() && taydenna) LisaaMuunnostaulukkoon(a.csv, t.lisatyt);
    return pida;
}
