/*
 * Creates, opens, renames and deletes the period's journals and keeps the chart's month balance
 * columns in step with them. The functions in the namespace work on a database or session and
 * throw on bad input, while the global ones ask the user, catch failures with Suojaa and pass
 * names through globals such as gUusiPvkTaulu. A journal's serial ties it to its column pair and
 * its lock, so new serials follow the highest one and deletion takes the last journal. Changes are
 * made and announced inside a session transaction, and a journal is opened only after its creation
 * or renaming has been committed.
 */
#include "journal/paivakirjat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/aputilikartta.h"
#include "journal/formNimeaPvk.h"
#include "journal/formSyotaUusiPaivakirja.h"
#include "journal/formValitsePaivakirja.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldokentat.h"
#include "journal/saldopaivitys.h"
#include "journal/tositenumerot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// The serial takes exactly two characters of a table name, so 100 would push the underscore and
// the display name out of their fixed places.
constexpr int kEnimmaisSarja = 99;

const QString kErikoismerkit = QStringLiteral(".![]") + QChar(21);

// The five characters of the rule, and besides them what no table name of
// the engine may hold safely: quotes and control characters.
bool sisaltaaErikoismerkin(const QString& nimi)
{
    for (const QChar c : kErikoismerkit)
        if (nimi.contains(c)) return true;
    for (const QChar c : nimi)
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c.unicode() < 32 || c.unicode() == 127) return true;
    return false;
}

// A table name of the engine holds at most 64 characters: the six of the
// prefix and 58 of the display name.
constexpr int kNimenEnimmaispituus = 64 - 6;

// Compares without regard to case, as the engine does with table names: "Myynti" is taken when
// "myynti" exists.
bool onListassa(const QString& nimi, const QStringList& lista)
{
    for (const QString& n : lista)
        if (n.compare(nimi, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Vouchers are looked up by number after every committed row, and the VAT
// postings look for their marked rows (Tunniste "b", "y", "l") several times
// a run, so a journal table carries an index on Tositenumero and one on
// Tunniste (case-blind, as those look-ups compare). A period's journal also
// carries one on Debet and one on Kredit (in the columns' own collation):
// the ledgers read their first accounts' rows through them, so a listing
// shows its first page without reading the whole journal. The engine keeps an
// index's name when its table is renamed (a renamed journal, a work table
// renamed into place), so the name is chosen free at creation, and a table
// that already has an index on the column gets no second one.
void luoIndeksi(Tietokanta& db, const QString& taulu, const QString& sarake, const QString& lisays = QString())
{
    // The column as an index statement names it, quoted or not.
    const QString haettava = QLatin1Char('(') + sarake + lisays + QLatin1Char(')');
    // The stored statement may quote the column or not, so the quotes are dropped before
    // comparing: both ("Debet") and (Debet) contain (Debet). The closing parenthesis is part of
    // the match, so an index with another collation or further columns does not count. The table
    // name is compared exactly here, so callers need to give it as stored.
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?"), {taulu}))
        if (r[0].toString().remove(QLatin1Char('"')).contains(haettava, Qt::CaseInsensitive)) return;
    const QString sql = QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = ?");
    QString nimi = taulu + QLatin1Char('_') + sarake;
    // Tries pvk03_maaliskuu_Debet first, then the same name ending in 2, 3 and so on until one is
    // free.
    for (int i = 2; db.Arvo(sql, {nimi}).toInt() > 0; ++i) nimi = taulu + QLatin1Char('_') + sarake + QString::number(i);
    db.Suorita(QStringLiteral("CREATE INDEX %1 ON %2 (%3%4)").arg(Lainaa(nimi), Lainaa(taulu), Lainaa(sarake), lisays));
}

// Matches as luoIndeksi does without an addition: an index on the column with a COLLATE clause
// does not count, because the ledgers need the column's own collation.
bool onTiliIndeksi(Tietokanta& db, const QString& taulu, const QString& sarake)
{
    const QString haettava = QLatin1Char('(') + sarake + QLatin1Char(')');
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?"), {taulu}))
        if (r[0].toString().remove(QLatin1Char('"')).contains(haettava, Qt::CaseInsensitive)) return true;
    return false;
}

void luoIndeksit(Tietokanta& db, const QString& taulu)
{
    // Field lists are read from position 1, and the literal name serves when the global list is
    // too short to have that position.
    luoIndeksi(db, taulu, gPvkKenttaNimet.value(1, QStringLiteral("Tositenumero")));
    luoIndeksi(db, taulu, gPvkKenttaNimet.value(11, QStringLiteral("Tunniste")), QStringLiteral(" COLLATE NOCASE"));
    // A journal, and a work table that may take a journal's place ("pvk…"),
    // has them; other work tables of the journal's layout (search results,
    // selections) are read whole and need none.
    if (OnkoPaivakirja(taulu)) {
        luoIndeksi(db, taulu, QStringLiteral("Debet"));
        luoIndeksi(db, taulu, QStringLiteral("Kredit"));
    }
}

// The session that has the period database at `polku` open.
Kirjanpitoistunto& istuntoPolulle(const QString& polku)
{
    Kirjanpitoistunto& i = Istunto();
    // The work below changes the session's own database, so a path to another period must stop
    // here rather than let the open period be changed in its place.
    if (!i.OnSamaTietokanta(polku))
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Tietokanta %1 ei ole avoimen tilikauden tietokanta").arg(polku));
    return i;
}

// A locked journal is neither renamed nor deleted: the user is told so.
bool kerroLukituksesta(Kirjanpitoistunto& istunto, const QString& taulu)
{
    // True means the user has been told and the caller must stop. VaadiKirjoitettava would throw
    // for the same lock; asking here first gives a plain message instead.
    if (!istunto.OnLukittu(taulu)) return false;
    MsgBox(KielelleRuu(QStringLiteral("Päiväkirja on lukittu, eikä sitä voi muuttaa: ")) + PvkNayttonimi(taulu),
           vbExclamation);
    return true;
}

}  // namespace

namespace paivakirjat {

void LuoIndeksit(Tietokanta& db, const QString& taulu) { luoIndeksit(db, taulu); }

// Both indexes have to be there; one alone gives false.
bool OnkoTiliIndeksit(Tietokanta& db, const QString& taulu)
{
    return onTiliIndeksi(db, taulu, QStringLiteral("Debet")) && onTiliIndeksi(db, taulu, QStringLiteral("Kredit"));
}

// Checks only the form of the name, characters before length; an empty name passes, so callers
// test for that first. No value means the name is acceptable. With the six-character prefix, a
// display name of 58 characters fills the 64 exactly and one of 59 is refused.
std::optional<Nimivirhe> TarkistaNimenMerkit(const QString& nimi)
{
    if (sisaltaaErikoismerkin(nimi))
        return Nimivirhe{QStringLiteral("Päiväkirjan nimessä ei saa olla erikoismerkkejä ") + kErikoismerkit,
                         QStringLiteral("Tarkista päiväkirjan nimi"), vbExclamation};
    if (nimi.size() > kNimenEnimmaispituus)
        return Nimivirhe{KielelleRuu(QStringLiteral("Päiväkirjan nimi saa olla enintään %1 merkkiä pitkä."))
                             .arg(kNimenEnimmaispituus),
                         QStringLiteral("Tarkista päiväkirjan nimi"), vbExclamation};
    return std::nullopt;
}

std::optional<Nimivirhe> TarkistaUusiNimi(const QString& nimi, const QStringList& vanhat)
{
    // Trimming serves this test only: a name of mere spaces is refused, but spaces around a real
    // name stay in it.
    if (nimi.trimmed().isEmpty())
        return Nimivirhe{KielelleRuu(QStringLiteral("Anna uudelle päiväkirjalle nimi")), QString(), vbExclamation};
    if (auto v = TarkistaNimenMerkit(nimi))
        return v;
    if (onListassa(nimi, vanhat))
        return Nimivirhe{KielelleRuu(QStringLiteral("Anna uudelle päiväkirjalle nimi, joka ei ole käytössä")), QString(),
                         vbExclamation};
    return std::nullopt;
}

// Refuses in the order the user would mend things: no journal chosen, no name, bad form, name in
// use. When `vanhat` holds the journal's own name, changing only the case of its letters is
// refused too.
std::optional<Nimivirhe> TarkistaUudelleenNimi(bool valittu, const QString& nimi, const QStringList& vanhat)
{
    if (!valittu)
        return Nimivirhe{KielelleRuu(QStringLiteral("Valitse uudelleennimettävä päiväkirja")), QString(), vbInformation};
    if (nimi.trimmed().isEmpty())
        return Nimivirhe{KielelleRuu(QStringLiteral("Anna päiväkirjalle uusi nimi")), QString(), vbInformation};
    // A renamed journal obeys the same character rule as a new one.
    if (auto v = TarkistaNimenMerkit(nimi))
        return v;
    if (onListassa(nimi, vanhat))
        return Nimivirhe{
            KielelleRuu(QStringLiteral("Anna päiväkirjan uudeksi nimeksi sellainen, joka ei ole käytössä")), QString(),
            vbExclamation};
    return std::nullopt;
}

QStringList Nayttonimet(Tietokanta& db)
{
    QStringList n;
    for (const QString& t : PaivakirjaTaulut(db)) n << PvkNayttonimi(t);
    return n;
}

// Counts on from the highest serial, not from the number of journals: 01 and 03 give 4, and a
// period without journals gives 1.
int SeuraavaSarja(Tietokanta& db)
{
    int korkein = 0;
    for (const QString& t : PaivakirjaTaulut(db)) korkein = std::max(korkein, PvkSarjaNumero(t));
    return korkein + 1;
}

void LuoTaulu(Tietokanta& db, const QString& taulu)
{
    const QStringList& nimet = gPvkKenttaNimet;
    const QList<int>& leveys = gPvkKenttaLeveydet;
    std::vector<Kentta> k;
    k.push_back({nimet.value(1, QStringLiteral("Tositenumero")), Kenttatyyppi::Long, 0});
    // The two lists start differently: the global one has its first field at position 1,
    // PvkKenttaNimet() at 0, hence the i - 1 in the fallback.
    for (int i = 2; i <= 9; ++i) k.push_back({nimet.value(i, PvkKenttaNimet()[i - 1]), Kenttatyyppi::Teksti, leveys.value(i)});
    k.push_back({nimet.value(10, QStringLiteral("Summa")), Kenttatyyppi::Double, 0});
    k.push_back({nimet.value(11, QStringLiteral("Tunniste")), Kenttatyyppi::Teksti, leveys.value(11, 1)});
    db.LuoTaulu(taulu, k, true);
    // Indexes are made while the table is still empty. Inside the caller's transaction they vanish
    // with the table on a rollback.
    luoIndeksit(db, taulu);
}

void Luo(Kirjanpitoistunto& istunto, const QString& taulu)
{
    Tietokanta& db = istunto.db();
    const int sarja = PvkSarjaNumero(taulu);
    // The name must have the form "pvk04_huhtikuu": the prefix, a serial of at least 1 and an
    // underscore as the sixth character. Other code cuts the name at these places without
    // checking.
    if (!OnkoPaivakirja(taulu) || sarja < 1 || taulu.mid(5, 1) != QStringLiteral("_"))
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Virheellinen päiväkirjan nimi %1").arg(taulu));
    if (sarja > kEnimmaisSarja)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilikaudella voi olla enintään 99 päiväkirjaa."));
    // The serial must be the next free one, since the column pair added below gets its number from
    // the chart and has to be the same.
    if (sarja != SeuraavaSarja(db))
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Uuden päiväkirjan järjestysnumeron pitää olla %1").arg(SeuraavaSarja(db)));
    // A new journal starts unlocked, whatever an earlier journal of its serial left in "lukitus.oma".
    if (istunto.OnLukittu(taulu)) AsetaPaivakirjanLukitus(istunto.Polku(), taulu, false);
    // Table, column pair and first row belong to one transaction, so a throw before Vahvista
    // leaves no journal without its columns.
    IstunnonTapahtuma t(istunto);
    // The pairs of the existing journals first, so the new pair gets the new serial.
    KorjaaParit(istunto);
    LuoTaulu(db, taulu);
    // The pair's number comes from the pairs already in the chart. With journals 01 and 03 there
    // are two pairs, so the new one is 3 while the next serial is 4, and the whole creation is
    // undone.
    const int pari = saldokentat::LisaaSeuraavaPari(db);
    if (pari != sarja)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilikartan saldokentät eivät vastaa päiväkirjoja"));
    // The first row: the number after the previous journal's, and the date hint.
    const long edellinen = tositenumerot::KarsiHantaJaAnnaEdellinen(istunto, taulu);
    const QString pvm = KielelleRuu(QStringLiteral("P.K.VVVV"));
    // If the previous journal ended at voucher 120, this row gets 121. The date column holds the
    // hint text until the user types a date.
    db.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, %2) VALUES (?, ?, ?)")
                   .arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
               {qlonglong(edellinen + 1), pvm, db.SeuraavaAvain(taulu)});
    t.Ilmoita({Muutos::Paivakirjat, taulu, {}});
    t.Ilmoita({Muutos::Tilikartta, QString(), {}});
    t.Vahvista();
    // The globals are set only after the commit, so a failed creation leaves the previous number
    // and date hint in force.
    gSeuraavaTosno = edellinen + 1;
    gEdellinenPvm = pvm;
    gPvkGridiAlustuu = 0;
    Avaa(istunto, taulu);  // on its one row, which the user overwrites
}

void Avaa(Kirjanpitoistunto& istunto, const QString& taulu)
{
    // AsetaPvk comes first because it finds the stored spelling of the name. The steps below use
    // PvkTaulu() and not `taulu`, as the index look-up compares names exactly.
    istunto.AsetaPvk(taulu);
    // Journals of older period files get their indexes on first opening; a
    // file that cannot take them (read-only) works on without.
    try {
        luoIndeksit(istunto.db(), istunto.PvkTaulu());
    } catch (const Virhe&) {
    }
    IstunnonTapahtuma t(istunto);
    // The account view is made anew for the month when next read: a batch
    // that opens many journals does not compute the view for each.
    aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Rakenne);
    // An empty account list stands for all accounts: the month shown has changed, so no single
    // balance can be kept.
    t.Ilmoita({Muutos::Saldot, istunto.PvkTaulu(), {}});
    t.Vahvista();
    // The cursor goes to the last row. On an empty table max() gives null, which becomes -1, the
    // new row.
    const QVariant viimeinen =
        istunto.db().Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(istunto.PvkTaulu())));
    istunto.AsetaNykyinenRivi(viimeinen.isNull() ? -1 : viimeinen.toLongLong());
}

// Renames by display name, keeping the serial. Name and lock are checked before anything is
// closed, so a refusal leaves the open journal as it was.
void Nimea(Kirjanpitoistunto& istunto, const QString& vanha, const QString& uusi)
{
    Tietokanta& db = istunto.db();
    QString taulu;
    QStringList muut;
    for (const QString& t : PaivakirjaTaulut(db)) {
        // The first journal with the name, in serial order, is the one renamed; the others' names
        // are collected for the duplicate check.
        if (taulu.isEmpty() && PvkNayttonimi(t) == vanha)
            taulu = t;
        else
            muut << PvkNayttonimi(t);
    }
    if (taulu.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy").arg(vanha));
    // The old name is added to the names in use, so a new name equal to it, even in other letter
    // case, is refused.
    if (auto v = TarkistaUudelleenNimi(true, uusi, muut << vanha)) throw Virhe(virhe::VirheellinenProseduurinKutsu, v->viesti);
    istunto.VaadiKirjoitettava(taulu);
    const bool auki = istunto.PvkTaulu() == taulu;
    // The first six characters, such as "pvk03_", stay. The balance columns 03_debet and 03_kredit
    // and the lock key, which are built from the serial, therefore remain valid.
    const QString uusiTaulu = taulu.left(6) + uusi;
    // The session holds the table's name, which stops existing with the rename. It is let go first
    // and the journal is opened again under its new name after the commit, with the cursor on the
    // last row.
    if (auki) istunto.SuljePvk();
    {
        IstunnonTapahtuma t(istunto);
        db.NimeaTaulu(taulu, uusiTaulu);  // its index goes with it
        t.Ilmoita({Muutos::Paivakirjat, uusiTaulu, {}});
        t.Vahvista();
    }
    if (auki) Avaa(istunto, uusiTaulu);
}

// Deletes the journal with the highest serial and the balance columns belonging to it, and returns
// its table name, or an empty string when the period has none. Taking only the last one keeps the
// remaining serials without gaps, as the numbering of the column pairs requires.
QString PoistaViimeinen(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    const QStringList pvkt = PaivakirjaTaulut(db);
    if (pvkt.isEmpty()) return QString();
    const QString taulu = pvkt.back();
    const int sarja = PvkSarjaNumero(taulu);
    istunto.VaadiKirjoitettava(taulu);
    // Closes whichever journal is open, not only the one being deleted, since the chart's columns
    // change as well.
    istunto.SuljePvk();
    IstunnonTapahtuma t(istunto);
    db.PoistaTaulu(taulu);
    // Keeps the pairs below the deleted serial but never asks for more than exist: deleting 03
    // with three pairs keeps 2, and with only one pair keeps 1.
    saldokentat::PoistaParitJalkeen(db, std::min(sarja - 1, saldokentat::Pareja(db)));
    t.Ilmoita({Muutos::Paivakirjat, taulu, {}});
    t.Ilmoita({Muutos::Tilikartta, QString(), {}});
    t.Vahvista();
    return taulu;
}

// Makes the number of column pairs equal to the number of journals. Called from Luo it is a nested
// level, so its changes stand or fall with the creation.
void KorjaaParit(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    const int p = saldokentat::Pareja(db);
    const int n = int(PaivakirjaTaulut(db).size());
    // A chart whose last column is a debet one has half a pair. The pair count alone need not show
    // it, so it is looked for separately.
    const bool puolikas = [&] {
        const auto k = db.Kentat(QStringLiteral("Tilikartta"));
        return !k.empty() && k.back().nimi.endsWith(QStringLiteral("_debet"));
    }();
    if (p == n && !puolikas) return;
    IstunnonTapahtuma t(istunto);
    // New pairs start without the amounts of journals already written, so all balances are
    // recomputed after adding. Example: four journals and two pairs add 03 and 04.
    if (p < n) {
        while (saldokentat::Pareja(db) < n) saldokentat::LisaaSeuraavaPari(db);
        saldopaivitys::LaskeKaikki(db);
    } else {
        // Reached with too many pairs, or with the right number and a half pair behind them; what
        // follows pair n is dropped. The remaining months keep their figures, so nothing is
        // recomputed.
        saldokentat::PoistaParitJalkeen(db, n);
    }
    t.Ilmoita({Muutos::Tilikartta, QString(), {}});
    t.Ilmoita({Muutos::Saldot, QString(), {}});
    t.Vahvista();
}

}  // namespace paivakirjat

// Creates the bare table with its indexes; unlike paivakirjat::Luo it adds no column pair and no
// first row and opens nothing. On a connection of its own there is no session, hence nothing to
// announce to.
void LuoUusiPaivakirja(const QString& tietokanta, const QString& taulu)
{
    Suojaa(137, QString(), QStringLiteral("LuoUusiPaivakirja"), [&] {
        MuutaTietokantaa(tietokanta, [&](Tietokanta& db, Kirjanpitoistunto* istunto) {
            paivakirjat::LuoTaulu(db, taulu);
            if (istunto) istunto->Ilmoita({Muutos::Paivakirjat, taulu, {}});
        });
    });
}

bool SaaLuodaPaivakirjan()
{
    bool saa = false;
    const bool ok = Suojaa(146, QString(), QStringLiteral("SaaLuodaPaivakirjan"), [&] {
        Yhteys y(gTilikausiTietokanta);
        const QStringList pvkt = PaivakirjaTaulut(y.db());
        // With serial 99 in use the next would be 100, so the user is refused before being asked
        // for a name.
        if (paivakirjat::SeuraavaSarja(y.db()) > kEnimmaisSarja) {
            MsgBox(KielelleRuu(QStringLiteral("Tilikaudella voi olla enintään 99 päiväkirjaa.")), vbInformation);
            return;
        }
        // Existing journals are enough to go on; only the first journal of a period requires that
        // the chart has at least one account.
        if (!pvkt.isEmpty()) {
            saa = true;
            return;
        }
        if (y->Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toLongLong() > 0) {
            saa = true;
            return;
        }
        MsgBox(KielelleRuu(QStringLiteral("En voi luoda päiväkirjaa, koska tilikarttaa ei ole. ")) +
                   KielelleRuu(QStringLiteral("Määritä ensin tilikartta (Työvaihe|Tilikartan muokkaus) ")) +
                   KielelleRuu(QStringLiteral("ja yritä sitten uudelleen.")),
               vbInformation);
    });
    // After a failure the answer is no, whatever had been found by then.
    return ok && saa;
}

QString KysyUudenPaivakirjanNimi(const QString& tietokanta)
{
    QString tulos;
    const bool ok = Suojaa(131, QString(), QStringLiteral("KysyUudenPaivakirjanNimi"), [&] {
        QStringList nimet;
        int seuraava = 1;
        {
            // The block ends the connection before the modal window opens, so a connection made
            // just for this is not held while the user thinks.
            Yhteys y(tietokanta);
            nimet = paivakirjat::Nayttonimet(y.db());
            seuraava = paivakirjat::SeuraavaSarja(y.db());
        }
        auto* ikkuna = new formSyotaUusiPaivakirja();
        ikkuna->AsetaPaivakirjat(nimet);
        if (gVelhoAvaus == QStringLiteral("pvkavaus"))
            ikkuna->textUusiPaivakirja->setText(KielellePap(QStringLiteral("tilinavaus")));
        // The window's answer comes back in this global. Cleared beforehand, it stays empty when
        // the user gives no name, and an earlier name cannot be taken for the answer.
        gUusiPvkTaulu.clear();
        ikkuna->Show(vbModal);
        Unload(ikkuna);
        // The window gives only the display name; with 4 as the next serial "huhtikuu" becomes
        // "pvk04_huhtikuu".
        if (!gUusiPvkTaulu.isEmpty())
            gUusiPvkTaulu = QStringLiteral("pvk") + saldokentat::Sarja(seuraava) + QStringLiteral("_") + gUusiPvkTaulu;
        tulos = gUusiPvkTaulu;
    });
    return ok ? tulos : QString();
}

// Asks and checks first, then closes the open journal and creates the new one; giving no name
// leaves everything as it was.
void AloitaUusiPaivakirja()
{
    if (!SaaLuodaPaivakirjan()) return;
    gUusiPvkTaulu = KysyUudenPaivakirjanNimi(gTilikausiTietokanta);
    if (gUusiPvkTaulu.isEmpty()) return;
    Tiimalasi tiimalasi;
    Suojaa(122, QString(), QStringLiteral("AloitaUusiPaivakirja"), [&] {
        Kirjanpitoistunto& istunto = istuntoPolulle(gTilikausiTietokanta);
        istunto.SuljePvk();
        paivakirjat::Luo(istunto, gUusiPvkTaulu);
    });
}

void HyppaaUuteenPaivakirjaan()
{
    if (!SaaLuodaPaivakirjan()) return;
    Tiimalasi tiimalasi;
    Suojaa(126, QString(), QStringLiteral("HyppaaUuteenPaivakirjaan"), [&] {
        // Asks for no name: the full table name is taken from gPvkTaulu, and Luo refuses it unless
        // its serial is the next one.
        gUusiPvkTaulu = gPvkTaulu;
        paivakirjat::Luo(istuntoPolulle(gTilikausiTietokanta), gUusiPvkTaulu);
    });
}

void AlustaPaivakirjaGridi(const QString& tietokanta, const QString& taulu)
{
    Suojaa(123, QString(), QStringLiteral("AlustaPaivakirjaGridi"), [&] {
        Kirjanpitoistunto& istunto = istuntoPolulle(tietokanta);
        // The lock is tested before the flag is raised and before the end of the journal is
        // touched.
        istunto.VaadiKirjoitettava(taulu);
        gPvkGridiAlustuu = -1;
        const long edellinen = tositenumerot::KarsiHantaJaAnnaEdellinen(istunto, taulu);
        gSeuraavaTosno = edellinen + 1;
        gEdellinenPvm = KielelleRuu(QStringLiteral("P.K.VVVV"));
        {
            // This block commits the row before Avaa runs, which then finds it as the largest key
            // and puts the cursor on it.
            IstunnonTapahtuma t(istunto);
            istunto.db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, %2) VALUES (?, ?, ?)")
                                     .arg(Lainaa(taulu), Lainaa(kRivijarjestys)),
                                 {qlonglong(gSeuraavaTosno), gEdellinenPvm, istunto.db().SeuraavaAvain(taulu)});
            t.Ilmoita({Muutos::Rivit, taulu, {}});
            t.Vahvista();
        }
        gPvkGridiAlustuu = 0;
        paivakirjat::Avaa(istunto, taulu);
    });
    // Repeated outside Suojaa because an error above skips the reset inside, and the flag would
    // stay raised.
    gPvkGridiAlustuu = 0;
}

QString KysyVanhanPaivakirjanNimi(const QString& tietokanta)
{
    QString tulos;
    const bool ok = Suojaa(132, QString(), QStringLiteral("KysyVanhanPaivakirjanNimi"), [&] {
        QStringList taulut;
        {
            Yhteys y(tietokanta);
            taulut = PaivakirjaTaulut(y.db());
        }
        QStringList nimet;
        for (const QString& t : taulut) nimet << PvkNayttonimi(t);
        auto* ikkuna = new formValitsePaivakirja();
        ikkuna->AsetaPaivakirjat(nimet);
        gAvattavaPvkTaulu.clear();
        ikkuna->Show(vbModal);
        Unload(ikkuna);
        if (gAvattavaPvkTaulu.isEmpty()) return;
        // Turns the chosen display name back into the table name. The list is in serial order and
        // the first match wins.
        for (const QString& t : taulut)
            if (PvkNayttonimi(t) == gAvattavaPvkTaulu) {
                gAvattavaPvkTaulu = t;
                break;
            }
        tulos = gAvattavaPvkTaulu;
    });
    return ok ? tulos : QString();
}

// The order matters: the missing balance columns are added before the journal is opened, and the
// voucher number and the month's balances are worked out only when the journal is open.
void AvaaVanhaPaivakirja()
{
    Suojaa(124, QString(), QStringLiteral("AvaaVanhaPaivakirja"), [&] {
        gAvattavaPvkTaulu = KysyVanhanPaivakirjanNimi(gTilikausiTietokanta);
        if (gAvattavaPvkTaulu.isEmpty()) return;
        // For "pvk03_maaliskuu" the columns are 03_debet and 03_kredit.
        gKkDebetKentta = PvkSarja(gAvattavaPvkTaulu) + QStringLiteral("_debet");
        gKkKreditKentta = PvkSarja(gAvattavaPvkTaulu) + QStringLiteral("_kredit");
        KorjaaKorruptoitumaTarvittaessa();
        SuljeKirjausTietokannat();
        OtaVanhaPaivakirjaKayttoon(gTilikausiTietokanta, gAvattavaPvkTaulu, 1);
        AlustaTositenumeroJaPaivamaara();
        PaivitaTamanKuunSaldot(QStringLiteral("avaa pvk"), 1, 1);
    });
}

// Opens the journal named in gPvkTaulu without asking. The column pairs are repaired first here
// too, but the number, date and balance steps of AvaaVanhaPaivakirja are not run.
void HyppaaVanhaanPaivakirjaan()
{
    Suojaa(127, QString(), QStringLiteral("HyppaaVanhaanPaivakirjaan"), [&] {
        gAvattavaPvkTaulu = gPvkTaulu;
        if (gAvattavaPvkTaulu.isEmpty()) return;
        gKkDebetKentta = PvkSarja(gAvattavaPvkTaulu) + QStringLiteral("_debet");
        gKkKreditKentta = PvkSarja(gAvattavaPvkTaulu) + QStringLiteral("_kredit");
        KorjaaKorruptoitumaTarvittaessa();
        OtaVanhaPaivakirjaKayttoon(gTilikausiTietokanta, gAvattavaPvkTaulu, 1);
    });
}

void OtaVanhaPaivakirjaKayttoon(const QString& tietokanta, const QString& taulu, int)
{
    Suojaa(141, QString(), QStringLiteral("OtaVanhaPaivakirjaKayttoon"),
           [&] { paivakirjat::Avaa(istuntoPolulle(tietokanta), taulu); });
}

void SuljeKirjausTietokannat()
{
    Suojaa(147, QString(), QStringLiteral("SuljeKirjausTietokannat"), [&] {
        // With no period open there is nothing to close, and that is not an error, so AvoinIstunto
        // is used here instead of the throwing Istunto.
        if (Kirjanpitoistunto* i = AvoinIstunto()) i->SuljePvk();
    });
}

void KorjaaKorruptoitumaTarvittaessa()
{
    Tiimalasi tiimalasi;
    Suojaa(129, QString(), QStringLiteral("KorjaaKorruptoitumaTarvittaessa"),
           [&] { paivakirjat::KorjaaParit(istuntoPolulle(gTilikausiTietokanta)); });
}

void VaihdaPaivakirjanNimi()
{
    Suojaa(149, QString(), QStringLiteral("VaihdaPaivakirjanNimi"), [&] {
        auto* ikkuna = new formNimeaPvk();
        ikkuna->Show(vbModal);
        Unload(ikkuna);
    });
}

void NimeaPaivakirja(const QString& vanha, const QString& uusi)
{
    Suojaa(139, QString(), QStringLiteral("NimeaPaivakirja"), [&] {
        Kirjanpitoistunto& istunto = istuntoPolulle(gTilikausiTietokanta);
        // Looks only for the lock, to tell of it with a message. A name that matches no journal
        // passes on to Nimea, which throws for it.
        for (const QString& t : PaivakirjaTaulut(istunto.db()))
            if (PvkNayttonimi(t) == vanha) {
                if (kerroLukituksesta(istunto, t)) return;
                break;
            }
        paivakirjat::Nimea(istunto, vanha, uusi);
    });
}

void PoistaViimeinenPaivakirja()
{
    Suojaa(144, QString(), QStringLiteral("PoistaViimeinenPaivakirja"), [&] {
        Kirjanpitoistunto& istunto = istuntoPolulle(gTilikausiTietokanta);
        const QStringList pvkt = PaivakirjaTaulut(istunto.db());
        if (pvkt.isEmpty()) return;
        if (kerroLukituksesta(istunto, pvkt.back())) return;
        const QString kysymys =
            KielelleRuu(QStringLiteral("Haluatko poistaa kokonaan päiväkirjan '") + PvkNayttonimi(pvkt.back()) +
                        QStringLiteral("'")) +
            QChar(10) + QStringLiteral("Poistamisen jälkeen vaihda tilikausi, jotta voit muokata päiväkirjaa turvallisesti");
        // The second button, No, is the default, so a hasty Enter deletes nothing.
        if (MsgBox(kysymys, vbYesNo + vbDefaultButton2 + vbExclamation) != vbYes) return;
        Tiimalasi tiimalasi;
        // Reads the list and tests the lock again itself, so a lock set while the question was on
        // the screen still stops the deletion.
        paivakirjat::PoistaViimeinen(istunto);
    });
}

// Returns the new state of the open journal's lock, or false when no journal is open.
bool VaihdaPaivakirjanLukitus()
{
    bool lukittu = false;
    Suojaa(0, QString(), QStringLiteral("VaihdaPaivakirjanLukitus"), [&] {
        Kirjanpitoistunto& istunto = Istunto();
        if (!istunto.PvkAuki()) return;
        lukittu = !istunto.OnLukittu(istunto.PvkTaulu());
        AsetaPaivakirjanLukitus(istunto.Polku(), istunto.PvkTaulu(), lukittu);
        // Sent after the lock is stored, so a receiver that asks OnLukittu finds the new state.
        emit istunto.lukitusVaihtui(istunto.PvkTaulu(), lukittu);
    });
    return lukittu;
}

void MerkitseVaihe(const QString&) {}

QString PaivakirjaIkkunanOtsikko(const Kirjanpitoistunto* istunto)
{
    // Accepts a null session, so the window can have a title before a period is opened. With
    // pvk03_maaliskuu open the title ends in "maaliskuu".
    if (!istunto || !istunto->PvkAuki()) return KielelleRuu(QStringLiteral("Päiväkirja"));
    return KielelleRuu(QStringLiteral("Päiväkirja: ")) + PvkNayttonimi(istunto->PvkTaulu());
}
