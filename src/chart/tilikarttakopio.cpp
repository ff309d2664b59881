/*
 * Copies accounts and VAT rates from one database to another, either replacing the target's or
 * appending those it lacks. Each path first reads the source into memory with `lueLahde`, then
 * writes the accounts through `kirjoitaTilit`, which also drives the progress panel, and then the
 * rates. The replacing functions wrap the shared core in a transaction of their own, while the
 * appending one works inside `MuutaTietokantaa`. Where a session is involved, its temporary
 * account list is rebuilt and the change announced after the rows are written.
 */
#include "chart/tilikarttakopio.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "company/tilikausitietokanta.h"

#include <QSet>

namespace {
std::function<void(int)> gVahti;

// The order matters: rows read with this list are bound unchanged to the six placeholders in
// `tilinLisays`, so a column added here needs a placeholder there.
const QString kTiliSarakkeet =
    QStringLiteral("Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Oletuskredit, Selitepakko");

struct Lahdetiedot {
    std::vector<QVariantList> tilit;
    std::vector<QVariantList> kannat;
};

Lahdetiedot lueLahde(Tietokanta& lahde)
{
    Lahdetiedot l;
    l.tilit = lahde.Rivit(QStringLiteral("SELECT %1 FROM Tilikartta ORDER BY Tilinumero").arg(kTiliSarakkeet));
    // A source without a rates table simply yields no rates. Where the table has a row order the
    // rates are read in it, so they are inserted in the same sequence.
    if (lahde.OnkoTaulu(QStringLiteral("ALVkannat"))) {
        const QString jarjestys = lahde.OnkoRivijarjestys(QStringLiteral("ALVkannat"))
                                      ? QStringLiteral(" ORDER BY ") + kRivijarjestys
                                      : QString();
        l.kannat = lahde.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat") + jarjestys);
    }
    return l;
}

QString tilinLisays(Tietokanta& kohde)
{
    QString sarakkeet = kTiliSarakkeet, arvot = QStringLiteral("?, ?, ?, ?, ?, ?");
    const std::vector<Kentta> k = kohde.Kentat(QStringLiteral("Tilikartta"));
    // Index 6 is the first column after the six copied ones. The zeros follow the target's own
    // columns, so the source may have a different number of them.
    for (size_t i = 6; i < k.size(); ++i) {
        sarakkeet += QStringLiteral(", ") + Lainaa(k[i].nimi);
        arvot += QStringLiteral(", 0");
    }
    return QStringLiteral("INSERT INTO Tilikartta (%1) VALUES (%2)").arg(sarakkeet, arvot);
}

// Accounts whose number is in `ohita` are not written, and are listed in `ohitetut` when that is
// given. The replacing copy passes an empty set and null.
void kirjoitaTilit(Tietokanta& kohde, const std::vector<QVariantList>& tilit, const QSet<QString>& ohita,
                   QStringList* ohitetut)
{
    const QString lisays = tilinLisays(kohde);
    se_Edistyminen(KielelleRuu(QStringLiteral(" Kopioin Windows-tilikarttaa")));
    AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
    int n = 0, prosentti = 0;
    for (const QVariantList& r : tilit) {
        if (ohita.contains(r[0].toString())) {
            if (ohitetut) *ohitetut << r[0].toString();
            continue;
        }
        kohde.Suorita(lisays, r);
        ++n;
        if (gVahti) gVahti(n);
        // The percentage counts written accounts against all source accounts: 3 of 8 gives 37, and
        // with 50 of 200 skipped it ends at 75. The panel is touched only when the whole number
        // changes.
        const int p = int(qint64(n) * 100 / qint64(tilit.size()));
        if (p != prosentti) AsetaTilapaneelinTaytto(panlEdistys, 1, prosentti = p);
    }
}

void lopetaEdistys()
{
    AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
    AsetaTilapaneeli(panlEdistys, QString());
}

void tyhjaLahde()
{
    MsgBox(KielelleRuu(QStringLiteral("Lähdetietokannan tilikartassa ei ole yhtään tiliä. Tilikarttaa ei kopioitu.")),
           vbExclamation);
}
}  // namespace

void AsetaKopioinninVahti(std::function<void(int)> vahti) { gVahti = std::move(vahti); }

bool KopioiTilikarttaJaKannat(Tietokanta& lahde, Tietokanta& kohde)
{
    const Lahdetiedot l = lueLahde(lahde);
    // Returning before the first DELETE is what leaves the target untouched when the source chart
    // is empty.
    if (l.tilit.empty()) return false;
    // The destructor clears the progress panel on every way out from here, also when an insert
    // throws.
    struct Pois {
        ~Pois() { lopetaEdistys(); }
    } pois;
    kohde.Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    kirjoitaTilit(kohde, l.tilit, {}, nullptr);
    if (!kohde.OnkoTaulu(QStringLiteral("ALVkannat"))) tilikausikanta::LuoALVkannat(kohde);
    // The old rates go even when the source has none, so the target then ends with an empty rates
    // table.
    kohde.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    for (const QVariantList& r : l.kannat)
        kohde.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"), r);
    return true;
}

bool YmppaaWindowsTilikartta(const QString& lahde, Kirjanpitoistunto& kohde)
{
    bool kopioitu = false, tyhja = false;
    Suojaa(230, QString(), QStringLiteral("YmppaaWindowsTilikartta"), [&] {
        Tiimalasi tiimalasi;
        std::unique_ptr<Tietokanta> l = Tietokanta::Avaa(lahde, true);
        IstunnonTapahtuma t(kohde);
        if (!KopioiTilikarttaJaKannat(*l, kohde.db())) {
            // The message waits until the lambda has ended, when the hourglass, the transaction
            // and the source connection are already gone; a dialog here would hold them all open
            // until answered.
            tyhja = true;
            return;
        }
        if (aputilikartta::Olemassa(kohde)) aputilikartta::Luo(kohde);
        t.Ilmoita({Muutos::Tilikartta, QString(), {}});
        // The rates came with the chart: the rate window reads them again.
        t.Ilmoita({Muutos::Rivit, QStringLiteral("ALVkannat"), {}});
        t.Vahvista();
        // Set after `Vahvista`, so an error in any earlier step leaves the result false.
        kopioitu = true;
    });
    if (tyhja) tyhjaLahde();
    return kopioitu;
}

// Differs from the session form in using a plain `Tapahtuma`: the model chart's work database has
// no account list to rebuild and no session to announce to.
bool YmppaaWindowsTilikartta22(const QString& lahde, Tietokanta& kohde)
{
    bool kopioitu = false, tyhja = false;
    Suojaa(230, QString(), QStringLiteral("YmppaaWindowsTilikartta22"), [&] {
        Tiimalasi tiimalasi;
        std::unique_ptr<Tietokanta> l = Tietokanta::Avaa(lahde, true);
        Tapahtuma t(kohde);
        if (!KopioiTilikarttaJaKannat(*l, kohde)) {
            tyhja = true;
            return;
        }
        t.Vahvista();
        kopioitu = true;
    });
    if (tyhja) tyhjaLahde();
    return kopioitu;
}

Ohitetut YmppaaWindowsTilikartta2(const QString& lahde, const QString& kohde)
{
    Ohitetut ohitetut;
    Suojaa(2300, QString(), QStringLiteral("YmppaaWindowsTilikartta2"), [&] {
        std::unique_ptr<Tietokanta> l = Tietokanta::Avaa(lahde, true);
        const Lahdetiedot tiedot = lueLahde(*l);
        // `istunto` is set when the target is the open period; the session's list and listeners
        // are then updated as well.
        MuutaTietokantaa(kohde, [&](Tietokanta& db, Kirjanpitoistunto* istunto) {
            Ohitetut o;
            QSet<QString> olemassa;
            for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero FROM Tilikartta")))
                olemassa.insert(r[0].toString());
            struct Pois {
                ~Pois() { lopetaEdistys(); }
            } pois;
            kirjoitaTilit(db, tiedot.tilit, olemassa, &o.tilit);
            // Rates are handled only when the source has some, so a target without a rates table
            // is not given an empty one.
            if (!tiedot.kannat.empty()) {
                if (!db.OnkoTaulu(QStringLiteral("ALVkannat"))) tilikausikanta::LuoALVkannat(db);
                QSet<QString> koodit;
                for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi FROM ALVkannat")))
                    koodit.insert(r[0].toString());
                for (const QVariantList& r : tiedot.kannat) {
                    if (koodit.contains(r[0].toString())) {
                        o.kannat << r[0].toString();
                        continue;
                    }
                    db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"), r);
                    // Adding the code here makes a second source row with the same code count as
                    // skipped: codes 1, 2, 2 against an empty table insert 1 and 2 and list 2.
                    koodit.insert(r[0].toString());
                }
            }
            if (istunto) {
                if (aputilikartta::Olemassa(*istunto)) aputilikartta::Luo(*istunto);
                istunto->Ilmoita({Muutos::Tilikartta, QString(), {}});
            }
            // The lists are collected in `o` and handed over only after the inserts, so a failed
            // insert returns empty lists and not half-filled ones.
            ohitetut = o;
        });
    });
    return ohitetut;
}
