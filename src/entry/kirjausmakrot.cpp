/*
 * Stores keyed groups of template rows in Kirjausmakrot and writes one group into the open journal
 * on request. AjaKirjausmakro reads the rows of a key, decides whether they overwrite existing
 * journal rows or go to the end, then writes, trims and recomputes in one transaction and returns
 * where the cursor belongs. The table itself is seeded, cleared, extended or copied from another
 * database by functions that share the key prefix and the row order. The last two functions build
 * and play back key text, with "#" as the cut mark between them.
 */
#include "entry/kirjausmakrot.h"

#include "company/yritysovi.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkmuokkaus.h"
#include "journal/pvkrivi.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/pvkloppu.h"

#include <QCoreApplication>
#include <optional>

namespace {

const QString kMakrot = QStringLiteral("Kirjausmakrot");
const QString kEtuliite = QStringLiteral("shift+ctrl+");

// The macro keys in the order their rows stand in the table: A–Z without V,
// then 0–9.
QStringList avainMerkit()
{
    QStringList l;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'V') l << QString(QLatin1Char(c));
    for (char c = '0'; c <= '9'; ++c) l << QString(QLatin1Char(c));
    return l;
}

// A null string is stored as SQL Null, while an empty but non-null string would be stored as empty
// text. The columns not named in the insert, such as Tositelaji and Summa, are left to the table's
// defaults.
void lisaaMakro(Tietokanta& db, const QString& kutsu, const QString& selite = QString(), const QString& debet = QString(),
                const QString& kredit = QString())
{
    const qint64 k = db.SeuraavaAvain(kMakrot);
    db.Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Selite1, Debet, Kredit, %1) VALUES (?, ?, ?, ?, ?)")
                   .arg(Lainaa(kRivijarjestys)),
               {kutsu, selite.isNull() ? QVariant() : QVariant(selite), debet.isNull() ? QVariant() : QVariant(debet),
                kredit.isNull() ? QVariant() : QVariant(kredit), k});
}

bool tyhjaTeksti(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }
// "****" is the mark for a side without an account, so it counts as empty here, though tyhjaTeksti
// treats it as text.
bool tyhjaTili(const QVariant& v) { return tyhjaTeksti(v) || v.toString() == QStringLiteral("****"); }

struct Makrorivi {
    // The fields stand in the order of the SELECT in AjaKirjausmakro, which fills them by
    // position; change both together.
    QVariant laji, kustp, laskuno, selite1, selite2, debet, kredit, summa;
};

// Raises a flag for the scope.
struct Lippu {
    int& lippu;
    int vanha;
    // The old value is kept and put back, rather than 0, so nested scopes on the same flag leave
    // the outer one raised. The destructor does this on early returns and exceptions too.
    explicit Lippu(int& l) : lippu(l), vanha(l) { lippu = -1; }
    ~Lippu() { lippu = vanha; }
};

}  // namespace

bool KutsuKelpaa(const QString& kutsu)
{
    // The prefix is 11 characters and the key one more, hence 12. The comparison is
    // case-sensitive: "shift+ctrl+a" and "Shift+Ctrl+A" are both refused, and so is a letter
    // outside A–Z such as Ä.
    if (kutsu.size() != 12 || !kutsu.startsWith(kEtuliite)) return false;
    const QChar c = kutsu.back();
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

QString KutsuVirheilmoitus()
{
    return KielelleRuu(QStringLiteral(
        "Kutsun tulee olla shift+ctrl+JOTAIN, missä JOTAIN on numero (0 ... 9) tai iso kirjain (A ... Z)"));
}

bool AlustaKirjausmakrot(Tietokanta& db)
{
    if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausmakrot")).toLongLong() > 0) return false;
    Tapahtuma t(db);
    // Rows with the same Kutsu form one macro and are run together in stored order. A gets three
    // rows and B one, and the loop below gives the other 33 keys one empty row each.
    lisaaMakro(db, kEtuliite + QLatin1Char('A'), KielellePap(QStringLiteral("ep:n maksu")), QStringLiteral("2461"),
               QStringLiteral("****"));
    lisaaMakro(db, kEtuliite + QLatin1Char('A'), KielellePap(QStringLiteral("sotun maksu")), QStringLiteral("2462"),
               QStringLiteral("****"));
    lisaaMakro(db, kEtuliite + QLatin1Char('A'), KielellePap(QStringLiteral("maksettu")), QStringLiteral("****"),
               QStringLiteral("1710"));
    lisaaMakro(db, kEtuliite + QLatin1Char('B'), KielellePap(QStringLiteral("käteismyynti")), QStringLiteral("1700"),
               QStringLiteral("3000"));
    for (const QString& m : avainMerkit())
        if (m != QStringLiteral("A") && m != QStringLiteral("B")) lisaaMakro(db, kEtuliite + m);
    t.Vahvista();
    return true;
}

void TyhjennaKaikkiMakrot(Tietokanta& db)
{
    Tapahtuma t(db);
    db.Suorita(QStringLiteral("DELETE FROM Kirjausmakrot"));
    for (const QString& m : avainMerkit()) lisaaMakro(db, kEtuliite + m);
    t.Vahvista();
}

qint64 LisaaEteenKirjausmakro(Tietokanta& db, qint64 avain)
{
    qint64 paikka = db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausmakrot")).toLongLong();
    if (avain >= 0)
        paikka = db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausmakrot WHERE %1 < ?").arg(Lainaa(kRivijarjestys)), {avain})
                     .toLongLong();
    return db.LisaaRivit(kMakrot, paikka, 1).front();
}

bool KopioiKirjausmakrot(Tietokanta& db, const QString& polku)
{
    if (polku.isEmpty()) return false;
    std::vector<QVariantList> rivit;
    // This comes before the attach, so an exception from it leaves no attached database behind.
    TarkistaYrityksenTiedosto(polku);
    db.Liita(QStringLiteral("lahde"), polku);
    try {
        // The table is looked up in the attached database's own catalogue, so a table of the same
        // name in the current database does not count. NOCASE follows SQLite, where table names
        // ignore case.
        const bool on = db.Arvo(QStringLiteral("SELECT COUNT(*) FROM lahde.sqlite_master WHERE type = 'table' AND "
                                               "name = 'Kirjausmakrot' COLLATE NOCASE"))
                            .toLongLong() > 0;
        if (on)
            rivit = db.Rivit(QStringLiteral("SELECT Kutsu, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, "
                                            "Debet, Kredit, Summa FROM lahde.Kirjausmakrot ORDER BY %1")
                                 .arg(Lainaa(kRivijarjestys)));
        // The rows are already in memory, so the source is detached before the user is asked
        // anything.
        db.Irrota(QStringLiteral("lahde"));
        if (!on) {
            MsgBox(KielelleRuu(QStringLiteral("Valitussa tilikaudessa ei ole kirjausmakroja.")), vbExclamation);
            return false;
        }
    } catch (...) {
        // Without this detach, the name "lahde" would stay taken on the connection and the next
        // copy could not attach under it.
        db.Irrota(QStringLiteral("lahde"));
        throw;
    }
    // The number shown counts rows, not keys: a macro of three rows adds three.
    if (MsgBox(KielelleRuu(QStringLiteral("Korvataanko nykyiset kirjausmakrot valitun tilikauden ")) +
                   QString::number(rivit.size()) + KielelleRuu(QStringLiteral(" makrorivillä?")),
               vbYesNo + vbQuestion) != vbYes)
        return false;
    Tapahtuma t(db);
    db.Suorita(QStringLiteral("DELETE FROM Kirjausmakrot"));
    for (const QVariantList& r : rivit) {
        QVariantList a = r;
        // The source keys are not carried over; each row takes a new key here, and the order
        // survives because the rows were read in stored order. The key becomes the tenth value,
        // after the nine that were read, matching the ten placeholders.
        a << db.SeuraavaAvain(kMakrot);
        db.Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                                  "Selite2, Debet, Kredit, Summa, %1) VALUES (?,?,?,?,?,?,?,?,?,?)")
                       .arg(Lainaa(kRivijarjestys)),
                   a);
    }
    t.Vahvista();
    return true;
}

bool OnkoRiviTyhja(Kirjanpitoistunto& istunto, qint64 avain)
{
    // Date, voucher number and voucher kind are left out of the test. A row that was only prepared
    // with those three therefore still counts as empty and can be filled by a macro without
    // asking.
    const PvkRivi r = LueRivi(istunto, avain);
    return tyhjaTeksti(r[kKustannuspaikka]) && tyhjaTeksti(r[kLaskunnumero]) && tyhjaTeksti(r[kSelite1]) &&
           tyhjaTeksti(r[kSelite2]) && tyhjaTili(r[kDebet]) && tyhjaTili(r[kKredit]) &&
           (r[kSumma].isNull() || SummaArvo(r[kSumma]) == 0);
}

MakronTulos AjaKirjausmakro(Kirjanpitoistunto& istunto, QChar merkki)
{
    // The defaults of -1 are what every early return hands back. Past those returns the run goes
    // in four stages: read the macro, choose the placement, write row by row, then trim the tail
    // and recompute. The user's question comes before the transaction opens, so no transaction of
    // this run waits for the answer.
    MakronTulos tulos;
    if (!istunto.PvkAuki() || istunto.OnLukittu(istunto.PvkTaulu())) return tulos;
    Tietokanta& db = istunto.db();
    const QString kutsu = kEtuliite + merkki;
    std::vector<Makrorivi> makro;
    {
        // BINARY makes the match case-sensitive, so a lower-case `merkki` finds nothing under an
        // upper-case key.
        Lukija l(db, QStringLiteral("SELECT Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit, "
                                    "Summa FROM Kirjausmakrot WHERE Kutsu = ? COLLATE BINARY ORDER BY %1")
                         .arg(Lainaa(kRivijarjestys)),
                 {kutsu});
        while (l.Seuraava())
            makro.push_back({l.Arvo(0), l.Arvo(1), l.Arvo(2), l.Arvo(3), l.Arvo(4), l.Arvo(5), l.Arvo(6), l.Arvo(7)});
    }
    // A key without macro rows ends the run at once.
    if (makro.empty()) return tulos;
    const int n = int(makro.size());

    Lippu alustuu(gPvkGridiAlustuu);
    std::vector<qint64> avaimet = pvkmuokkaus::Avaimet(istunto);
    const qint64 nykyinen = istunto.NykyinenRivi();
    // When the current row is not among the keys, as on the new row below the last one, p stays
    // one past the end and the placement turns to appending.
    qint64 p = qint64(avaimet.size());
    for (qint64 i = 0; i < qint64(avaimet.size()); ++i)
        if (avaimet[size_t(i)] == nykyinen) p = i;

    // Placement.
    enum Tila { Korvaa, Kierratys, Lisays } tila = Korvaa;
    // Korvaa writes over the rows from p on, Lisays inserts a new row for each macro row, and
    // Kierratys begins by filling an empty last row.
    bool loppui = false, sisaltoa = false;
    // The scan stops at the first row with content or at the end, so at most one of the two flags
    // is set. With five rows, p = 3 and three macro rows, indexes 3 and 4 are tested, and if both
    // are empty index 5 sets loppui.
    for (int i = 0; i < n; ++i) {
        if (p + i >= qint64(avaimet.size())) {
            loppui = true;
            break;
        }
        if (!OnkoRiviTyhja(istunto, avaimet[size_t(p + i)])) {
            sisaltoa = true;
            break;
        }
    }
    // Answering no does not cancel the run; the macro goes to the end of the journal instead.
    if (sisaltoa)
        tila = MsgBox(KielelleRuu(QStringLiteral("Korvataanko allejäävät tiedot")), vbYesNo + vbExclamation) == vbYes
                   ? Korvaa
                   : Lisays;
    else if (loppui)
        tila = Lisays;
    if (avaimet.empty()) tila = Lisays;

    // In an empty journal this is -1, so code that uses it as an index has to test it first.
    qint64 kirjoittaja = tila == Lisays ? qint64(avaimet.size()) - 1 : p;  // index of the writer's row
    // Start values.
    PvkRivi alku;
    if (kirjoittaja >= 0) alku = LueRivi(istunto, avaimet[size_t(kirjoittaja)]);
    QString ajonumero = alku[kTositenumero].isNull() ? QStringLiteral("1") : alku[kTositenumero].toString();
    if (ajonumero.isEmpty()) ajonumero = QStringLiteral("1");
    const QVariant alkuPvm = alku[kPaivamaara];
    const QString alkuLaji = alku[kTositelaji].toString();
    const QString alkuKustp = alku[kKustannuspaikka].toString();
    const QString alkuLaskuno = alku[kLaskunnumero].toString();
    qint64 viimeinen = -1;
    if (tila == Lisays) {
        // An empty last row is filled instead of leaving a gap, and it keeps the voucher number it
        // already has.
        if (kirjoittaja >= 0 && OnkoRiviTyhja(istunto, avaimet[size_t(kirjoittaja)])) {
            tila = Kierratys;
        } else {
            // Appended rows start a new voucher: after a last row numbered 41 they get 42. In an
            // empty journal the default "1" is raised as well, so the first number is 2.
            ajonumero = QString::number(qlonglong(Val(ajonumero)) + 1);
            if (kirjoittaja >= 0) viimeinen = avaimet[size_t(kirjoittaja)];
        }
    }
    const bool jokarivi = TosnoKasvatus() == QStringLiteral("jokarivi");
    auto numero = [&](const QString& t) -> QVariant { return qlonglong(Val(t)); };

    IstunnonTapahtuma t(istunto);
    // Filled at the first macro row that names a voucher kind and shared by the later rows that
    // name one, so the numbering routine is asked once per run, whatever kinds follow.
    std::optional<QVariant> lajinNumero;
    for (int i = 0; i < n; ++i) {
        const Makrorivi& m = makro[size_t(i)];
        PvkRivi r;
        qint64 avain = -1;
        if (tila == Lisays) {
            r = PvkRivi{};
        } else {
            avain = avaimet[size_t(kirjoittaja)];
            viimeinen = avain;
            r = LueRivi(istunto, avain);
        }
        r[kPaivamaara] = alkuPvm;
        r[kTositenumero] = numero(ajonumero);
        const QString laji = m.laji.toString().trimmed();
        if (!laji.isEmpty()) {
            r[kTositelaji] = m.laji;
            if (!lajinNumero) {
                istunto.AsetaNykyinenRivi(avain >= 0 ? avain : (avaimet.empty() ? -1 : avaimet.back()));
                lajinNumero = qlonglong(TosnoLajilleKirjausmakro(istunto, laji));
            }
            r[kTositenumero] = *lajinNumero;
        } else {
            r[kTositelaji] = alkuLaji;
        }
        if (tila != Lisays) {
            // A macro value wins; a blank one falls back to what the starting row held before the
            // run.
            r[kKustannuspaikka] = m.kustp.toString().trimmed().isEmpty() ? QVariant(alkuKustp) : m.kustp;
            r[kLaskunnumero] = m.laskuno.toString().trimmed().isEmpty() ? QVariant(alkuLaskuno) : m.laskuno;
        }
        r[kSelite1] = m.selite1;
        r[kSelite2] = m.selite2;
        // A blank side is written as "****", which OnkoRiviTyhja also reads as empty.
        r[kDebet] = m.debet.toString().trimmed().isEmpty() ? QVariant(QStringLiteral("****")) : m.debet;
        r[kKredit] = m.kredit.toString().trimmed().isEmpty() ? QVariant(QStringLiteral("****")) : m.kredit;
        r[kSumma] = m.summa;
        if (tila == Lisays) {
            avain = LisaaRivi(istunto, r);
            // The new key joins the list so that kirjoittaja stays a valid index into it.
            avaimet.push_back(avain);
            kirjoittaja = qint64(avaimet.size()) - 1;
            viimeinen = avain;
        } else {
            TallennaRivi(istunto, avain, r);
        }
        // In the "jokarivi" mode each row gets its own number; otherwise the macro's rows share
        // one number. The step is taken even after a row that used lajinNumero.
        if (jokarivi) ajonumero = QString::number(qlonglong(Val(ajonumero)) + 1);
        if (i + 1 < n && tila != Lisays) {
            ++kirjoittaja;
            // Reached when overwriting or refilling runs out of rows. With five rows and three
            // macro rows starting at index 4, the first fills index 4, then rows are inserted at 5
            // and 6, each just before the macro row that fills it. Korvaa makes the next round
            // read the prepared row and save over it.
            if (kirjoittaja >= qint64(avaimet.size())) {
                // Past the end: a ready row that the next macro row fills.
                PvkRivi v;
                v[kTositenumero] = numero(ajonumero);
                v[kPaivamaara] = alkuPvm;
                v[kTositelaji] = alkuLaji;
                avaimet.push_back(LisaaRivi(istunto, v));
                tila = Korvaa;
            }
        }
    }
    // Empty voucher rows left at the end go.
    istunto.AsetaNykyinenRivi(viimeinen);
    pvkloppu::PoistaVikatTyhjat(istunto, false);
    // The missing accounts are only collected here; they are reported after the commit, so the
    // transaction is not held open during the report.
    const auto puuttuvat = saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("kirjausmakrot"));
    t.Vahvista();
    istunto.AsetaNykyinenRivi(viimeinen);
    gSaldoLisaysOdottaa = -1;
    if (gVerkkotilioteLiitetaan == 0) saldopaivitys::RaportoiPuuttuvat(puuttuvat);

    const Makrorivi& vika = makro.back();
    tulos.avain = viimeinen;
    // The cursor goes to the first side the last macro row left blank, else to the amount. "****"
    // counts as given here: the seeded A macro ends with "****" and 1710, so the cursor lands on
    // Summa.
    tulos.sarake = tyhjaTeksti(vika.debet) ? kDebet : tyhjaTeksti(vika.kredit) ? kKredit : kSumma;
    return tulos;
}

// Builds three versions of the same rows side by side: k with the amounts as they are, nn with
// every amount 0, and p with a percentage expression as the amount. They differ only in the
// heading, the amount and the first row's opening keys.
QString SuosikkiMakronTeksti(const std::vector<QStringList>& rivit)
{
    // These characters have a meaning of their own in the key text, so each is wrapped in braces
    // to be typed literally: "50%" becomes "50{%}".
    static const QString erikoiset = QStringLiteral("{}~+%[]^");
    auto suojaa = [](const QString& s) {
        QString o;
        for (QChar c : s) {
            if (erikoiset.contains(c)) o += QLatin1Char('{') + c + QLatin1Char('}');
            else o += c;
        }
        return o;
    };
    const QString crlf = QStringLiteral("\r\n");
    QString k = QStringLiteral("&Kirjauspohja=_") + crlf, nn = QStringLiteral("Nollasummat=_") + crlf,
            p = QStringLiteral("Prosenttiosuudet=_") + crlf;
    for (size_t i = 0; i < rivit.size(); ++i) {
        const QStringList& r = rivit[i];
        const QString alku = i == 0 ? QStringLiteral("{HOME}{ENTER 2}") : QStringLiteral("{HOME}.{ENTER 2}");
        k += alku;
        nn += alku;
        p += QStringLiteral("{HOME}.{ENTER 2}");
        // r[0..6] are the grid columns 2..8, r[7] column 9.
        for (int c = 0; c < 7; ++c) {
            const QString s = suojaa(r.value(c)) + QStringLiteral("{ENTER}");
            k += s;
            nn += s;
            p += s;
            if (c >= 4) {  // after Selite2, Debet and Kredit
                // SoitaSuosikki cuts at each "#" and lets pending events run there, so a field
                // entered just before one is processed before the next keys are sent.
                k += QLatin1Char('#');
                nn += QLatin1Char('#');
                p += QLatin1Char('#');
            }
        }
        QString summa = r.value(7);
        // Plain and no-break spaces group the thousands in the grid text; "1 250,00" is typed as
        // "1250,00".
        summa.remove(QLatin1Char(' '));
        summa.remove(QChar(0xA0));
        k += summa + QStringLiteral("{ENTER}#");
        nn += QStringLiteral("0{ENTER}#");
        p += QStringLiteral("{%}*15{ENTER}#");
        k += QLatin1Char('_') + crlf;
        nn += QLatin1Char('_') + crlf;
        p += QLatin1Char('_') + crlf;
    }
    // The closing keys climb back to the first row: one row needs just {UP}, three rows give
    // "{UP}#{UP 2}{END}".
    const QString loppu = rivit.size() <= 1 ? QStringLiteral("{UP}#{END}")
                                            : QStringLiteral("{UP}#{UP ") + QString::number(rivit.size() - 1) +
                                                  QStringLiteral("}{END}");
    k += loppu;
    nn += loppu;
    p += loppu;
    return k + crlf + crlf + nn + crlf + crlf + p + crlf + crlf;
}

void SoitaSuosikki(const QString& tag, const std::function<bool(const QString&)>& laheta)
{
    // A "#" at the end of the text yields an empty last piece, which ends the loop. Doubling a "#"
    // inside it cuts off everything after that point.
    const QStringList palat = tag.split(QLatin1Char('#'));
    for (int i = 0; i < palat.size() && i < 100; ++i) {
        if (palat[i].isEmpty()) return;
        if (!laheta(palat[i])) return;
        QCoreApplication::processEvents();
    }
}
