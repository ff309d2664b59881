/*
 * Keeps the company's register of cost centres in a database file of its own and gives the texts
 * that statements print for a centre. Every operation opens the register through
 * AvaaKustpRekisteri, which creates the file and the table when they are missing, so no separate
 * set-up call is needed first. Codes come in one at a time, from the journals of a period or from
 * tab-separated text, and each of these ways skips or refuses a code already there. That test is
 * exact about letter case, while the lookup of texts also accepts another case.
 */
#include "statements/kustprekisteri.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tyotiedostot.h"

#include <QSet>

namespace {

const QString kTaulu = QStringLiteral("Kustannuspaikat");

// The 24 fields in this order are both the columns of a new table and the columns expected in
// pasted text, so a change of order here also changes how LiitaKustpTekstista reads its input.
QStringList Kentat()
{
    QStringList k{QStringLiteral("Tunnus"), QStringLiteral("Otsikko TslTase"), QStringLiteral("Teksti tilikaudennimeen"),
                  QStringLiteral("Selite")};
    for (int n = 1; n <= 20; ++n) k << QStringLiteral("Lisätieto%1").arg(n);
    return k;
}

void VarmistaTaulu(Tietokanta& db)
{
    if (db.OnkoTaulu(kTaulu)) return;
    QStringList m;
    for (const QString& k : Kentat()) m << Lainaa(k) + QStringLiteral(" TEXT");
    db.Suorita(QStringLiteral("CREATE TABLE %1 (%2)").arg(Lainaa(kTaulu), m.join(QStringLiteral(", "))));
}

// A field of the centre's register row. The journals' codes are one centre
// whatever their letter case (the statements and the period split group them
// so), so the row is found without regard to case, the one written exactly
// as asked first.
QString RekisterinKentta(const QString& tunnus, const QString& kentta)
{
    auto db = AvaaKustpRekisteri();
    QVariant v;
    bool loytyi = false;
    Lukija l(*db, QStringLiteral("SELECT Tunnus, %1 FROM %2").arg(Lainaa(kentta), Lainaa(kTaulu)));
    while (l.Seuraava()) {
        const QString t = l.Teksti(0);
        if (t == tunnus) {
            // An exact match ends the search and replaces a looser one found earlier. Asked for
            // "Myynti" with rows "MYYNTI" and "Myynti", the second row's text is used.
            v = l.Arvo(1);
            break;
        }
        if (!loytyi && t.compare(tunnus, Qt::CaseInsensitive) == 0) {
            v = l.Arvo(1);
            loytyi = true;
        }
    }
    const QString t = v.isNull() ? QString() : v.toString();
    // A missing row, a null and a field of blanks all give the code itself, so the caller has a
    // heading to print for a centre that is not registered.
    return t.trimmed().isEmpty() ? tunnus : t;
}

}  // namespace

QString KustpRekisteriTiedosto() { return gYritysKansio + QStringLiteral("/kpaikat.oma"); }
QString KustpPakkoTiedosto() { return gYritysKansio + QStringLiteral("/kppakko.oma"); }

std::unique_ptr<Tietokanta> AvaaKustpRekisteri()
{
    const QString polku = KustpRekisteriTiedosto();
    std::unique_ptr<Tietokanta> db = fe_OnkoTiedosto(polku) ? Tietokanta::Avaa(polku) : Tietokanta::Luo(polku);
    VarmistaTaulu(*db);
    return db;
}

void AlustaKustpPakko()
{
    if (gYritysKansio.isEmpty()) return;
    // The opened register is dropped at once: the call is made for its side effect of creating the
    // file and the table.
    Suojaa(7262, QStringLiteral("Kustannuspaikka"), QStringLiteral("AlustaKustpPakko"), [] { AvaaKustpRekisteri(); });
}

bool KustpPakkoPaalla()
{
    return fe_LueAsetus(KustpPakkoTiedosto(), QString(), QStringLiteral("chkPakko")).trimmed() == QLatin1String("1");
}

bool KustpOnRekisterissa(const QString& tunnus)
{
    auto db = AvaaKustpRekisteri();
    // Because of the binary comparison "Myynti" and "MYYNTI" are two different codes here.
    return !db->Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Tunnus = ? COLLATE BINARY").arg(Lainaa(kTaulu)), {tunnus})
                .isNull();
}

QString KustpOnJoViesti(const QString& tunnus)
{
    // The sentence is translated in two halves around the code, which itself is left untranslated.
    return KielelleRuu(QStringLiteral("Kustannuspaikka '")) + tunnus + KielelleRuu(QStringLiteral("' on jo olemassa."));
}

bool LisaaKustp(const QString& tunnus)
{
    auto db = AvaaKustpRekisteri();
    Tapahtuma t(*db);
    if (!db->Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Tunnus = ? COLLATE BINARY").arg(Lainaa(kTaulu)), {tunnus})
             .isNull()) {
        MsgBox(KustpOnJoViesti(tunnus), vbExclamation);
        return false;
    }
    db->Suorita(QStringLiteral("INSERT INTO %1 (Tunnus) VALUES (?)").arg(Lainaa(kTaulu)), {tunnus});
    t.Vahvista();
    return true;
}

QStringList LisaaKaytetytKustp(const QString& tilikausi)
{
    // The journal rows of the period, gathered into the run's own work file.
    const OmaValiaikainen tiedosto = UusiTyotiedosto(gYritysKansio, QStringLiteral("~kpkayte.tmp"));
    const QString tyo = tiedosto.Polku();
    QStringList koodit;
    {
        auto kausi = Tietokanta::Avaa(tilikausi, true);
        const QStringList pvkt = PaivakirjaTaulut(*kausi);
        // The handle used for listing the journals is closed before the same file is attached to
        // the work database.
        kausi.reset();
        auto w = Tietokanta::Luo(tyo);
        w->Suorita(QStringLiteral("ATTACH DATABASE ? AS kausi"), {tilikausi});
        {
            Tapahtuma t(*w);
            bool eka = true;
            for (const QString& p : pvkt) {
                // The first journal decides the columns. The others are copied by position with
                // SELECT *, so all journals must have the same number of columns in the same
                // order.
                if (eka)
                    w->Suorita(QStringLiteral("CREATE TABLE Viennit AS SELECT * FROM kausi.%1").arg(Lainaa(p)));
                else
                    w->Suorita(QStringLiteral("INSERT INTO Viennit SELECT * FROM kausi.%1").arg(Lainaa(p)));
                eka = false;
            }
            t.Vahvista();
        }
        // The detaching waits until the transaction is over, as SQLite does not detach a database
        // that an open transaction is using.
        w->Suorita(QStringLiteral("DETACH DATABASE kausi"));
        // Without journals the table Viennit was never created, so the query below would fail.
        if (pvkt.isEmpty()) return {};
        Lukija l(*w, QStringLiteral("SELECT Kustannuspaikka FROM Viennit GROUP BY Kustannuspaikka ORDER BY Kustannuspaikka"));
        while (l.Seuraava())
            if (!l.OnNull(0) && !l.Teksti(0).trimmed().isEmpty()) koodit << l.Teksti(0);
    }
    auto db = AvaaKustpRekisteri();
    Tapahtuma t(*db);
    QStringList lisatyt;
    for (const QString& k : koodit) {
        // Codes already registered are passed over, and the result holds only those added now.
        if (!db->Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Tunnus = ? COLLATE BINARY").arg(Lainaa(kTaulu)), {k}).isNull())
            continue;
        db->Suorita(QStringLiteral("INSERT INTO %1 (Tunnus) VALUES (?)").arg(Lainaa(kTaulu)), {k});
        lisatyt << k;
    }
    t.Vahvista();
    return lisatyt;
}

int LiitaKustpTekstista(const QString& teksti)
{
    QString s = teksti;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList rivit = s.split(QLatin1Char('\n'));
    while (!rivit.isEmpty() && rivit.last().isEmpty()) rivit.removeLast();
    // A heading row is recognised by its first cell alone and dropped; text without one is read
    // from its first row.
    if (!rivit.isEmpty() && rivit.first().section(QLatin1Char('\t'), 0, 0) == QLatin1String("Tunnus")) rivit.removeFirst();
    const QStringList kentat = Kentat();
    auto db = AvaaKustpRekisteri();
    Tapahtuma t(*db);
    QSet<QString> nahdyt;
    QStringList hylatyt;
    int n = 0;
    QStringList paikat;
    for (int i = 0; i < kentat.size(); ++i) paikat << QStringLiteral("?");
    QStringList nimet;
    for (const QString& k : kentat) nimet << Lainaa(k);
    const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Lainaa(kTaulu), nimet.join(QLatin1Char(',')), paikat.join(QLatin1Char(',')));
    for (const QString& r : rivit) {
        const QStringList arvot = r.split(QLatin1Char('\t'));
        const QString tunnus = arvot.value(0);
        const bool rekisterissa =
            !db->Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Tunnus = ? COLLATE BINARY").arg(Lainaa(kTaulu)), {tunnus})
                 .isNull();
        // A code repeated within the text is refused like one already registered: rows A, B, A add
        // two and report one.
        if (rekisterissa || nahdyt.contains(tunnus)) {
            hylatyt << KustpOnJoViesti(tunnus);
            continue;
        }
        nahdyt.insert(tunnus);
        QVariantList a;
        // A row with fewer cells than fields leaves the rest null, and cells beyond the last field
        // are ignored.
        for (int i = 0; i < kentat.size(); ++i) a << (i < arvot.size() ? QVariant(arvot[i]) : QVariant());
        db->Suorita(lisays, a);
        ++n;
    }
    // The rows are committed before the message is shown, so the transaction is not held open
    // while the user reads it. All refusals come in one message, a line for each.
    t.Vahvista();
    if (!hylatyt.isEmpty()) MsgBox(hylatyt.join(QLatin1Char('\n')), vbExclamation);
    return n;
}

void TyhjennaKustp()
{
    auto db = AvaaKustpRekisteri();
    // Only the rows go; the table and its columns stay for the next addition.
    db->Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(kTaulu)));
}

QString KustpOtsikko(const QString& tunnus) { return RekisterinKentta(tunnus, QStringLiteral("Otsikko TslTase")); }
QString KustpTilikaudenNimeen(const QString& tunnus) { return RekisterinKentta(tunnus, QStringLiteral("Teksti tilikaudennimeen")); }
