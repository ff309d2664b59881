/*
 * Splits one period into separate period databases, one for each cost centre code found in its
 * journals. The source is first read through once to collect the codes and the row ids belonging
 * to them. Then, code by code, a temporary period is filled from the attached source, its balances
 * and VAT entries are made in a bookkeeping session, and the result is put under its final name.
 * The public function wraps the private one to give a full disk a clearer error. Global balance
 * settings and the two status panels are borrowed during the work and put back afterwards, and
 * hooks can replace the VAT run, the account frame and the period text.
 */
#include "periods/kustannuspaikkaerittely.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "periods/tilikausitiedostot.h"
#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvlaskelma.h"
#include "vat/bruttooikaisu.h"
#include "vat/kausivero2010.h"
#include "vat/negalv.h"
#include "vat/yhteisooikaisu.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <exception>

namespace {

// The one shared set of hooks, made at first use. A hook may be left empty, so the split tests
// each before calling it.
ErittelynKoukut& koukut()
{
    static ErittelynKoukut k;
    return k;
}

// Cuts the code out of the cost centre text. The start counts from 1 while mid counts from 0: with
// start 4 and length 2, "MYY12-03" gives "12". Text that ends before the start gives an empty
// code, which the callers skip. Lower case makes "AB" and "ab" one code.
QString koodiRivilta(const QString& kustp, int alku, int pituus)
{
    return kustp.mid(alku - 1, pituus).toLower();
}

// Null and blank text both count as unmarked. Marked rows are left out when codes are collected.
bool merkitty(const QVariant& tunniste)
{
    return !tunniste.isNull() && !tunniste.toString().trimmed().isEmpty();
}

// The code becomes part of a file name, so separators, wildcards, dots, spaces and control
// characters are turned away.
bool kielletty(const QString& koodi)
{
    static const QString merkit = QStringLiteral(",.[](){}*?/\\ ");
    for (QChar c : koodi)
        if (merkit.contains(c) || c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// Gives the sort expression for a journal: its row order column when it has one, otherwise rowid.
// The result is already quoted where needed and goes into the SQL as it is.
QString jarjestys(Tietokanta& db, const QString& taulu)
{
    return db.OnkoRivijarjestys(taulu) ? Lainaa(kRivijarjestys) : QStringLiteral("rowid");
}

// The VAT run used when no hook is set. Both corrections come before the calculation, and the year
// picks the calculation: 2009 takes the older one, 2010 and later the newer one.
void oletusAlvAjo(Kirjanpitoistunto& istunto, const QString& koodi, int vuosi)
{
    OikaiseBruttokirjaukset(istunto, 0, koodi);
    OikaiseYhteisohankinnat(istunto, 0, koodi);
    if (vuosi >= 2010)
        TeeALVlaskelmakirjaus2010(istunto, koodi, QStringLiteral("ei paperille"));
    else
        TeeALVlaskelma(istunto, 0, koodi);
}

// The year of a journal from its last dated row; unknown counts as the
// present rules.
int pvkVuosi(Tietokanta& db, const QString& taulu)
{
    // Sorting backwards and taking one row finds the last dated row. Blank dates are passed over,
    // and so are null ones, since comparing null is not true in SQL.
    const auto r = db.Rivit(QStringLiteral("SELECT Paivamaara FROM ") + Lainaa(taulu) + QStringLiteral(" WHERE trim(Paivamaara) <> '' ORDER BY ") +
                            jarjestys(db, taulu) + QStringLiteral(" DESC LIMIT 1"));
    if (r.empty()) return QDate::currentDate().year();
    return kausivero2010::VuosiTekstista(r[0].value(0).toString(), QDate::currentDate().year()).value_or(QDate::currentDate().year());
}

// A company counts as liable to VAT unless the first line of the file says "ei", in upper or lower
// case. A file that is missing or cannot be opened therefore means liable.
bool alvVelvollinen(const QString& kansio)
{
    QFile f(kansio + QStringLiteral("/alvvelvo.oma"));
    if (!f.open(QIODevice::ReadOnly)) return true;
    return QString::fromUtf8(f.readLine()).trimmed().compare(QStringLiteral("ei"), Qt::CaseInsensitive) != 0;
}

// What is remembered of one journal after the source has been closed, so that the loop over the
// codes need not search the journals again.
struct Pvk {
    QString taulu;
    // Set when at least one row of the journal, with any cost centre, carries the mark b, y or l.
    bool alvRiveja = false;
    QHash<QString, QList<qint64>> rivit;  // code -> rowids in order
};

}  // namespace

// Replaces the whole set: hooks from an earlier call that are missing from the new one are
// dropped.
void AsetaErittelynKoukut(ErittelynKoukut k)
{
    koukut() = std::move(k);
}

// Lists the codes in the order in which they first appear, opening the period read-only. Unlike
// the split itself, it reports a forbidden character by throwing and shows no message.
QStringList KustannuspaikkaKoodit(const QString& tietokanta, int alku, int pituus)
{
    auto db = Tietokanta::Avaa(tietokanta, true);
    QStringList koodit;
    // The set answers quickly whether a code is known, while the list keeps the order of
    // appearance.
    QSet<QString> nahty;
    for (const QString& t : PaivakirjaTaulut(*db)) {
        const auto rivit = db->Rivit(QStringLiteral("SELECT Kustannuspaikka, Tunniste, Tositenumero FROM ") + Lainaa(t) +
                                     QStringLiteral(" ORDER BY ") + jarjestys(*db, t));
        for (const QVariantList& r : rivit) {
            if (merkitty(r.value(1)) || r.value(0).toString().trimmed().isEmpty()) continue;
            const QString k = koodiRivilta(r.value(0).toString(), alku, pituus);
            if (k.isEmpty()) continue;
            // The first unusable code ends the listing, and the error carries the voucher number
            // so that the user can find the row.
            if (kielletty(k))
                throw Virhe(virhe::VirheellinenArgumentti,
                            KielelleRuu(QStringLiteral("kustannuspaikassa ei saa olla ,.[]()*? eikä välilyöntiä. Korjaa tosite numero ")) +
                                r.value(2).toString());
            if (!nahty.contains(k)) {
                nahty.insert(k);
                koodit << k;
            }
        }
    }
    return koodit;
}

// Chooses the start of the new file names so that prefix and longest code fit in eight characters.
// For "tilikausi2024.qop" a longest code of 3 gives "tili", 6 gives "24", and 8 gives nothing. The
// name is cut at its first dot.
QString ErittelynEtuliite(const QString& tiedosto, int pisinKoodi)
{
    const QString n = QFileInfo(tiedosto).fileName();
    const int piste = n.indexOf(QLatin1Char('.'));
    const QString b = piste < 0 ? n : n.left(piste);
    if (pisinKoodi <= 4) return b.left(4);
    if (pisinKoodi >= 8) return QString();
    return b.right(8 - pisinKoodi);
}

namespace {
ErittelynTulos kustannuspaikkaerittely(const QString& tietokanta, int alku, int pituus, const std::function<void(int)>& edistys,
                                       QString& tehtava);
}  // namespace

ErittelynTulos Kustannuspaikkaerittely(const QString& tietokanta, int alku, int pituus, const std::function<void(int)>& edistys)
{
    // Handed on by reference, so the path is still known here after an exception has unwound the
    // inner function.
    QString tehtava;  // the period being made
    try {
        return kustannuspaikkaerittely(tietokanta, alku, pituus, edistys, tehtava);
    } catch (const Virhe& v) {
        // The engine's full disk names its statement, a temporary's none:
        // the user is told the period being made.
        if (v.numero == virhe::LevyTaynna && !tehtava.isEmpty()) throw TaysiLevy(tehtava);
        // Passes other errors on unchanged, with their original type and text.
        throw;
    }
}

namespace {

// Does the whole split. A cancelled run returns with keskeytetty set; periods completed before
// that stay on disk and are listed in luodut.
ErittelynTulos kustannuspaikkaerittely(const QString& tietokanta, int alku, int pituus, const std::function<void(int)>& edistys,
                                       QString& tehtava)
{
    // The split reads the period whole and writes beside it: another
    // company's period is refused before anything is read or made.
    TarkistaYrityksenTiedosto(tietokanta);
    // The sessions of the new periods set the open journal's balance
    // columns; the open period's are put back on every way out.
    // The progress and help panels show the split and are put back after it.
    struct Palauta {
        // Copied when the object is made, so it has to be declared before the first session is
        // opened.
        QString d = gKkDebetKentta, k = gKkKreditKentta, tk = gTilikausiTietokanta;
        // The panels are captured here, before the lines below give them the colours and texts of
        // the split.
        TilapaneelinTila edistys = TilapaneelinTiedot(panlEdistys), ohje = TilapaneelinTiedot(panlOhje);
        ~Palauta()
        {
            gKkDebetKentta = d;
            gKkKreditKentta = k;
            gTilikausiTietokanta = tk;
            AsetaTilapaneelinTila(panlEdistys, edistys);
            AsetaTilapaneelinTila(panlOhje, ohje);
        }
    } palauta;
    AsetaTilapaneeli(panlEdistys, QString(), VbVari(12632256), Qt::white);
    AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
    AsetaTilapaneeli(panlOhje, KielelleRuu(QStringLiteral(" Erittelen kustannuspaikkoja")), VbVari(12632256), Qt::black);
    ErittelynTulos tulos;
    // However the split ends, the user is told where the replaced periods went.
    struct Sailytetyt {
        QStringList polut;
        ~Sailytetyt()
        {
            // Stays silent when nothing was replaced or when an exception is under way, so no
            // window opens during unwinding. Ordinary returns, cancelled ones included, do show
            // the list. This object is declared after palauta and so is destroyed before it.
            if (polut.isEmpty() || std::uncaught_exceptions() > 0) return;
            MsgBox(KielelleRuu(QStringLiteral("Korvatut tilikaudet säilytettiin:")) + QLatin1Char('\n') + polut.join(QLatin1Char('\n')),
                   vbOKOnly + vbInformation);
        }
    } sailytetyt;
    const QFileInfo lahdeTieto(tietokanta);
    const QString kansio = lahdeTieto.absolutePath();

    // The journals read once: the codes and each code's rows.
    QList<Pvk> pvkt;
    QStringList koodit;
    // Filled from the source here, but a hook may still replace it before it is used.
    QString runko;
    {
        // The block closes this read-only connection before any new period is made.
        auto db = Tietokanta::Avaa(tietokanta, true);
        for (const QString& t : PaivakirjaTaulut(*db)) {
            Pvk p;
            p.taulu = t;
            const auto rivit = db->Rivit(QStringLiteral("SELECT rowid, Kustannuspaikka, Tunniste, Tositenumero FROM ") + Lainaa(t) +
                                         QStringLiteral(" ORDER BY ") + jarjestys(*db, t));
            for (const QVariantList& r : rivit) {
                // Looked at before the skip below, because rows with these marks are marked rows
                // and would never get past it.
                const QString tunniste = r.value(2).toString().trimmed().toLower();
                if (tunniste == QLatin1String("b") || tunniste == QLatin1String("y") || tunniste == QLatin1String("l"))
                    p.alvRiveja = true;
                if (merkitty(r.value(2)) || r.value(1).toString().trimmed().isEmpty()) continue;
                const QString k = koodiRivilta(r.value(1).toString(), alku, pituus);
                if (k.isEmpty()) continue;
                if (kielletty(k)) {
                    MsgBox(KielelleRuu(QStringLiteral("kustannuspaikassa ei saa olla ,.[]()*? eikä välilyöntiä. Korjaa tosite numero ")) +
                           r.value(3).toString());
                    // Nothing has been written at this point, so leaving is enough.
                    tulos.keskeytetty = true;
                    return tulos;
                }
                // A code joins the common list once, at its first appearance in any journal. The
                // test on this journal's own rows comes first and spares a search through the
                // list.
                if (!p.rivit.contains(k) && !koodit.contains(k)) koodit << k;
                // Ids are gathered in reading order, and the copying below relies on that to keep
                // the rows in sequence.
                p.rivit[k].append(r.value(0).toLongLong());
            }
            // Journals without codes are kept as well, so that the new periods have the same
            // journals as the source.
            pvkt << p;
        }
        if (db->OnkoTaulu(QStringLiteral("OmatTiedot")))
            runko = db->Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString();
    }
    if (pvkt.isEmpty()) {
        MsgBox(KielelleRuu(QStringLiteral("Ei kuukausia, ei kustannuspaikkoja")), vbInformation);
        return tulos;
    }
    if (koodit.isEmpty()) {
        MsgBox(KielelleRuu(QStringLiteral("Ei kustannuspaikkoja.")), vbInformation);
        return tulos;
    }
    // Yes replaces existing files without further questions, No asks about each one, and Cancel
    // stops before anything is made. No is the default.
    const int vastaus = MsgBox(KielelleRuu(QStringLiteral("Jos löydän vanhoja kustannuspaikkojen tietokantoja, talletanko erikseen "
                                                         "kysymättä uudet niiden tilalle?")),
                               vbYesNoCancel + vbDefaultButton2 + vbInformation);
    if (vastaus == vbCancel) {
        tulos.keskeytetty = true;
        return tulos;
    }
    if (koukut().oletusTilirunko) runko = koukut().oletusTilirunko();
    // The longest code sets the prefix for all of them, so the new files share the same beginning.
    int pisin = 0;
    for (const QString& k : koodit) pisin = std::max(pisin, int(k.size()));
    const QString etuliite = ErittelynEtuliite(lahdeTieto.fileName(), pisin);
    const bool alv = alvVelvollinen(kansio);
    // Each code takes one step for filling and one for each journal. Twelve journals and three
    // codes make 13 * 3 = 39 steps, so the first step shows 2 per cent. Neither count can be zero
    // here, as both empty cases have returned.
    const int askelia = (int(pvkt.size()) + 1) * int(koodit.size());
    int tehty = 0;
    auto eteen = [&] {
        ++tehty;
        AsetaTilapaneelinTaytto(panlEdistys, 1, tehty * 100 / askelia);
        DoEvents();
        if (edistys) edistys(tehty * 100 / askelia);
    };

    for (const QString& c : koodit) {
        // Only the file name is put in lower case; the folder is kept as given.
        QString p = kansio + QLatin1Char('/') + (etuliite + c + QStringLiteral(".qop")).toLower();
        // A generated name may equal the source's own: "tili12.qop" split by code 12 gives "tili"
        // + "12" again. The split stops, as the source would otherwise be replaced by a part of
        // itself.
        if (QFileInfo(p).absoluteFilePath() == lahdeTieto.absoluteFilePath()) {
            MsgBox(KielelleRuu(QStringLiteral("Koko yrityksen tilikauden nimi on ")) + tietokanta + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Kustannuspaikan ")) + c + KielelleRuu(QStringLiteral(" tietokannalle tulisi sama nimi.")) +
                   QLatin1Char('\n') + KielelleRuu(QStringLiteral("Kustannuspaikkaerittely keskeytyy.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Muuta koko tilikauden nimeä tiedostonhallinnalla tai ")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("kustannuspaikan ")) + c + KielelleRuu(QStringLiteral(" merkintää siten, että ")) +
                   QLatin1Char('\n') + KielelleRuu(QStringLiteral("päällekkäisyyttä ei synny.")));
            tulos.keskeytetty = true;
            return tulos;
        }
        // Goes round again after a new name is given, so that name is tested as well. The loop
        // ends when the name is free or its replacement is approved.
        while (QFileInfo::exists(p) && vastaus != vbYes) {
            const int v = MsgBox(p + KielelleRuu(QStringLiteral(" on jo olemassa. Tallennanko uuden sen tilalle?")),
                                 vbYesNoCancel + vbDefaultButton2 + vbInformation);
            if (v == vbYes) break;
            if (v == vbCancel) {
                tulos.keskeytetty = true;
                return tulos;
            }
            QString nimi;
            // Asks until it gets a bare file name. An empty answer simply repeats the question,
            // while a slash or a dot folder is explained first.
            for (;;) {
                bool peruttu = false;
                nimi = InputBox(KielelleRuu(QStringLiteral("Tiedosto on jo olemassa. Anna jokin muu nimi kuin")),
                                QStringLiteral("Kustannuspaikka ") + c, QFileInfo(p).fileName(), &peruttu)
                           .trimmed();
                if (peruttu) {
                    tulos.keskeytetty = true;
                    return tulos;
                }
                if (nimi.isEmpty()) continue;
                if (nimi.contains(QLatin1Char('/')) || nimi == QLatin1String(".") || nimi == QLatin1String("..")) {
                    MsgBox(QStringLiteral("Anna pelkkä tiedoston nimi ilman kansiota."), vbExclamation);
                    continue;
                }
                break;
            }
            // The extension is added only when the name has no dot: "osasto" becomes "osasto.qop",
            // but "osasto.x" is kept.
            if (!nimi.contains(QLatin1Char('.'))) nimi += QStringLiteral(".qop");
            p = kansio + QLatin1Char('/') + nimi;
        }
        // Set before the work on this period begins, so that a full disk from here on is reported
        // with its path.
        tehtava = p;
        // Held until this round of the loop ends, which covers the filling, the session and the
        // final replacement.
        std::unique_ptr<Kayttolukko> varaus;
        try {
            varaus = VaraaTilikausi(p);
        } catch (const Virhe&) {
            MsgBox(QStringLiteral("Tilikausi ") + p + QStringLiteral(" on käytössä, eikä sitä voi korvata. Kustannuspaikkaerittely keskeytyy."),
                   vbExclamation);
            tulos.keskeytetty = true;
            return tulos;
        }

        // The work is done in a temporary period in the target folder, so an existing file at p is
        // not touched until the new one is complete.
        OmaValiaikainen tila = UusiTilikausiValiaikaisena(kansio);
        {
            // This block closes the connection before the session below opens the same file.
            auto db = Tietokanta::Avaa(tila.Polku());
            // Attaching the source lets rows be copied inside SQL, from one database to the other,
            // without passing through the program.
            db->Liita(QStringLiteral("lahde"), tietokanta);
            Tapahtuma tx(*db);
            QString teksti = koukut().tilikaudenTeksti ? koukut().tilikaudenTeksti(c).trimmed() : QString();
            // With code 12, a hook text "Myynti" gives "Myynti12 / " and the period name. Without
            // a text, or when the text is just the code, it begins "kp:12 / ".
            const QString kausi = (!teksti.isEmpty() && teksti != c ? teksti : QStringLiteral("kp:") + c) + QStringLiteral(" / ") + gTilikaudenNimi;
            LisaaOmatTiedot(*db, gYrityksenNimi, kausi, runko);
            db->Suorita(QStringLiteral("UPDATE OmatTiedot SET ") + Lainaa(QStringLiteral("Rahayksikkö")) + QStringLiteral(" = ?"), {gRahayksikko});
            // Adds a debit and a credit column for each journal, numbered from 1 with two digits:
            // the third gets 03_debet and 03_kredit. They are added before the field lists are
            // compared below, so they count as fields of the new chart.
            for (int j = 1; j <= pvkt.size(); ++j) {
                const QString nn = QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'));
                db->LisaaKentta(QStringLiteral("Tilikartta"), {nn + QStringLiteral("_debet"), Kenttatyyppi::Double});
                db->LisaaKentta(QStringLiteral("Tilikartta"), {nn + QStringLiteral("_kredit"), Kenttatyyppi::Double});
            }
            // The chart and the rates over the fields both have.
            for (const QString& taulu : {QStringLiteral("Tilikartta"), QStringLiteral("ALVkannat")}) {
                QStringList yhteiset;
                QSet<QString> lahteessa;
                for (const auto& r : db->Rivit(QStringLiteral("SELECT name FROM lahde.pragma_table_info(?)"), {taulu}))
                    lahteessa.insert(r.value(0).toString().toLower());
                for (const Kentta& k : db->Kentat(taulu))
                    if (lahteessa.contains(k.nimi.toLower())) yhteiset << Lainaa(k.nimi);
                // One list of names serves both the insert and the select, so values land in the
                // field of the same name even if the tables order their fields differently.
                const QString l = yhteiset.join(QLatin1Char(','));
                db->Suorita(QStringLiteral("INSERT INTO main.") + Lainaa(taulu) + QStringLiteral(" (") + l + QStringLiteral(") SELECT ") + l +
                            QStringLiteral(" FROM lahde.") + Lainaa(taulu) + QStringLiteral(" ORDER BY rowid"));
            }
            // The copied opening balances belong to the whole company, so they are cleared and the
            // new period rests on its own rows.
            db->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0"));
            // The journals with the code's rows in their order.
            for (const Pvk& pk : pvkt) {
                // Made for every journal of the source, even one in which this code has no rows.
                paivakirjat::LuoTaulu(*db, pk.taulu);
                QStringList yhteiset;
                QSet<QString> lahteessa;
                for (const auto& r : db->Rivit(QStringLiteral("SELECT name FROM lahde.pragma_table_info(?)"), {pk.taulu}))
                    lahteessa.insert(r.value(0).toString().toLower());
                for (const Kentta& k : db->Kentat(pk.taulu))
                    if (lahteessa.contains(k.nimi.toLower())) yhteiset << Lainaa(k.nimi);
                // The row order column is added separately, and only when both tables have it, so
                // that the copied rows keep their order values.
                if (db->OnkoRivijarjestys(pk.taulu) && lahteessa.contains(kRivijarjestys.toLower()))
                    yhteiset << Lainaa(kRivijarjestys);
                const QString l = yhteiset.join(QLatin1Char(','));
                const QString lisays = QStringLiteral("INSERT INTO main.") + Lainaa(pk.taulu) + QStringLiteral(" (") + l +
                                       QStringLiteral(") SELECT ") + l + QStringLiteral(" FROM lahde.") + Lainaa(pk.taulu) +
                                       QStringLiteral(" WHERE rowid = ?");
                // Gives an empty list when the code does not occur in this journal.
                const QList<qint64> rivit = pk.rivit.value(c);
                for (qint64 id : rivit) db->Suorita(lisays, {id});
                if (rivit.isEmpty()) {
                    const int vanha = gPvkGridiAlustuu;
                    // A journal without rows gets a single starter row with voucher number 0 and a
                    // date pattern for its date. The global is set to -1 during the insert and
                    // then returned to its former value. The pattern is not read as a year, since
                    // the VAT run below skips journals in which the code has no rows.
                    gPvkGridiAlustuu = -1;
                    db->Suorita(QStringLiteral("INSERT INTO ") + Lainaa(pk.taulu) + QStringLiteral(" (Tositenumero, Paivamaara) VALUES (0, ?)"),
                                {KielelleRuu(QStringLiteral("P.K.VVVV"))});
                    gPvkGridiAlustuu = vanha;
                }
            }
            tx.Vahvista();
            // Follows the commit, because SQLite does not detach a database that an open
            // transaction is still using.
            db->Irrota(QStringLiteral("lahde"));
        }
        eteen();
        {
            // The block ends the session before the file is moved to its final place.
            Kirjanpitoistunto istunto(tila.Polku());
            for (const Pvk& pk : pvkt) {
                // Selects the journal first, since the balance update and the VAT run work on the
                // session's current journal.
                istunto.AsetaPvk(pk.taulu);
                PaivitaTamanKuunSaldot(istunto, QStringLiteral("kustannuspaikkaerittely"));
                // The VAT run needs three things: rows of this code in the journal, VAT marks in
                // the source journal, and a company liable to VAT.
                if (!pk.rivit.value(c).isEmpty() && pk.alvRiveja && alv) {
                    const int vuosi = pvkVuosi(istunto.db(), pk.taulu);
                    // A hook takes the place of the whole default run, corrections included.
                    if (koukut().alvAjo) koukut().alvAjo(istunto, c, vuosi);
                    else oletusAlvAjo(istunto, c, vuosi);
                }
                eteen();
            }
        }
        // The target is touched only now, when the new period is complete. An existing file is
        // replaced, and a non-empty answer is the path where the old one was kept, collected for
        // the closing message.
        if (QFileInfo::exists(p)) {
            if (const QString vanha = KorvaaTiedosto(std::move(tila), p); !vanha.isEmpty()) sailytetyt.polut << vanha;
        } else
            OtaTilikausiKayttoon(std::move(tila), p);
        // Added after the file is in place, so an interrupted code is not listed as made.
        tulos.luodut << p;
    }
    return tulos;
}

}  // namespace
