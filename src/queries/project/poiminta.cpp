/*
 * Turns the choices of a project report into an SQL condition, copies the matching journal rows
 * into a work database and sums them per account and per account group. Account texts are parsed
 * into ranges, the ranges and the column condition become one SqlEhto of text and bound values,
 * and PoimiRivit runs it against the selected journals of each source file. The summing functions
 * read `apupvk` as PoimiRivit left it, so it has to run first on the same work file.
 */
#include "queries/project/poiminta.h"

#include "company/yritysovi.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kAlias = QStringLiteral("lahde");
const QString kOrig = QStringLiteral("origpvk");
const QString kApu = QStringLiteral("apupvk");

// One list serves both the INSERT and the SELECT of a copy, so values land by name whatever the
// column order of the tables.
QString journalinSarakkeet()
{
    QStringList s;
    for (const QString& k : HaettavatKentat()) s << Lainaa(k);
    s << Lainaa(QStringLiteral("Tunniste"));
    return s.join(QStringLiteral(", "));
}

// The stored euros of the rows meeting `ehto`, summed: Null over no row. Each
// sum is rounded to cents once (common/sentit.h).
QString euroSummaSql(const QString& ehto)
{
    // CASE has no ELSE, so rows outside the condition give Null, which sum skips; a matching row
    // with a Null amount counts as 0. Amounts 10 and Null matching and 5 not matching give 10.
    return QStringLiteral("sum(CASE WHEN %1 THEN coalesce(Summa, 0) END)").arg(ehto);
}


QString totuus(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
// The option buttons are saved as True/False and the check boxes as 1/0, so both forms must be
// read. The comparison is exact: "true" or an empty text is false.
bool onTotta(const QString& t) { return t == QLatin1String("True") || t == QLatin1String("-1") || t == QLatin1String("1"); }

} // namespace

// A space also ends a run: "1000 - 1099" gives the two single accounts (1000,1000) and
// (1099,1099), not a range.
QList<PoimintaTilivali> ParsiTilivalit(const QString& teksti)
{
    QList<PoimintaTilivali> t;
    qsizetype i = 0;
    // Consumes at least one character whenever any is left, which is what ends the loop below. At
    // the end of the text the terminator stays a null QChar.
    const auto luku = [&] {
        QString s;
        while (i < teksti.size() && teksti[i].isDigit() && teksti[i].unicode() < 128) s += teksti[i++];
        QChar loppu;
        if (i < teksti.size()) loppu = teksti[i++];
        return std::pair{s, loppu};
    };
    while (i < teksti.size()) {
        const auto [eka, merkki] = luku();
        QString vika = eka;
        if (merkki == QLatin1Char('-')) {
            // The character ending the second run is dropped, so "1000-1099-1200" gives
            // (1000,1099) and then (1200,1200).
            const auto [toinen, _] = luku();
            // "1000-" is the single account 1000.
            if (!toinen.isEmpty()) vika = toinen;
        }
        // A run without a first account, such as "-1099" or a doubled comma, adds nothing.
        if (!eka.isEmpty()) t << PoimintaTilivali{eka, vika};
    }
    return t;
}

// Each range takes four values in the order of its placeholders. As text is compared, 1000-1099
// also takes in account 10000, since "1000" < "10000" < "1099". The outer parentheses keep the ORs
// together when the caller adds an AND.
SqlEhto PoimintaTiliEhto(const QList<PoimintaTilivali>& valit)
{
    SqlEhto e;
    QStringList osat;
    for (const PoimintaTilivali& v : valit) {
        osat << QStringLiteral("(Debet BETWEEN ? AND ? OR Kredit BETWEEN ? AND ?)");
        e.arvot << v.eka << v.vika << v.eka << v.vika;
    }
    if (!osat.isEmpty()) e.ehto = QLatin1Char('(') + osat.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return e;
}

// The column name is one of two literals and may be joined into the SQL; the accounts are bound,
// two per range.
SqlEhto RyhmaEhto(const QList<PoimintaTilivali>& valit, bool debet)
{
    SqlEhto e;
    QStringList osat;
    const QString s = debet ? QStringLiteral("Debet") : QStringLiteral("Kredit");
    for (const PoimintaTilivali& v : valit) {
        osat << s + QStringLiteral(" BETWEEN ? AND ?");
        e.arvot << v.eka << v.vika;
    }
    if (!osat.isEmpty()) e.ehto = QLatin1Char('(') + osat.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return e;
}

// The choices are saved as an index into this list, so a new order would change the meaning of
// saved definitions. The symbols go into the SQL as they stand.
const QStringList& PoimintaOperaattorit()
{
    static const QStringList o = {QStringLiteral("="), QStringLiteral("sisältää"), QStringLiteral(">"),
                                  QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>")};
    return o;
}

SqlEhto PoimintaRiviEhto(const QString& kentta, const QString& operaattori, const QString& arvo,
                         const QList<PoimintaTilivali>& valit)
{
    const SqlEhto tilit = PoimintaTiliEhto(valit);
    // Without a column the operator and value are ignored. With no ranges either, the condition
    // "1" keeps the WHERE clause valid and takes every row.
    if (kentta.isEmpty()) return tilit.ehto.isEmpty() ? SqlEhto{QStringLiteral("1"), {}} : tilit;
    // Column and operator become part of the SQL text, so only listed ones pass. An operator index
    // outside the list arrives here as an empty text and throws.
    if (!HaettavatKentat().contains(kentta) || !PoimintaOperaattorit().contains(operaattori))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen poimintaehto: ") + kentta);
    SqlEhto e;
    const QString s = Lainaa(kentta);
    const bool sisaltaa = operaattori == QStringLiteral("sisältää");
    if (kentta == QLatin1String("Summa")) {
        const double n = fe_yleisval(fe_yleisValString(arvo));
        // The zeros are trimmed before the point, so 12.50 becomes "12.5" and 100.00 becomes
        // "100", not "1".
        if (sisaltaa) {
            // The amount's plain text (decimal point, no trailing zeros) contains the number's.
            e.ehto = QStringLiteral("rtrim(rtrim(printf('%.2f', Summa), '0'), '.') LIKE '*' || ? || '*'");
            e.arvot << fe_yleisValString(arvo);
        } else {
            e.ehto = s + QLatin1Char(' ') + operaattori + QStringLiteral(" ?");
            e.arvot << n;
        }
    } else if (sisaltaa) {
        // Searching for nothing picks the rows where the column is blank or Null, instead of every
        // row.
        if (arvo.isEmpty()) {
            e.ehto = QStringLiteral("trim(coalesce(%1, '')) = ''").arg(s);
        } else {
            e.ehto = s + QStringLiteral(" LIKE '*' || ? || '*'");
            e.arvot << arvo;
        }
    } else if (kentta == QLatin1String("Tositenumero")) {
        // The voucher number compares as a number.
        e.ehto = s + QLatin1Char(' ') + operaattori + QStringLiteral(" ?");
        e.arvot << fe_yleisval(arvo);
    } else {
        // A Null in the column meets none of these comparisons, not even "<>".
        e.ehto = s + QLatin1Char(' ') + operaattori + QStringLiteral(" ?");
        e.arvot << arvo;
    }
    e.ehto = QLatin1Char('(') + e.ehto + QLatin1Char(')');
    // The account values are appended after the column's value because their placeholders come
    // later in the text.
    if (!tilit.ehto.isEmpty()) {
        e.ehto += QStringLiteral(" AND ") + tilit.ehto;
        e.arvot += tilit.arvot;
    }
    return e;
}

// The empty entry shifts the list by one: index 3 is HaettavatKentat()[2]. An index past the end,
// as from an edited file, means no column.
QString PoimintaKentta(int indeksi)
{
    if (indeksi <= 0 || indeksi > HaettavatKentat().size()) return {};
    return HaettavatKentat()[indeksi - 1];
}

// The order must follow HaettavatKentat(), as PoimintaKentta resolves the chosen index against
// that list and not against these names.
QStringList PoimintaKenttaLista()
{
    QStringList t{QString()};
    for (const char* n : {"Tositenumero", "Päivämäärä", "Tositelaji", "Kustannuspaikka", "Laskunnumero", "Selite1",
                          "Selite2", "Debet", "Kredit", "Summa"})
        t << KielelleRuu(QString::fromUtf8(n));
    return t;
}

// Both buttons of a pair are written, but LuePoimintaValinnat reads only optMk and
// optLeikepoydalle and takes the other as its opposite.
void TallennaPoimintaValinnat(const QString& polku, const PoimintaValinnat& v)
{
    QStringList r;
    const auto lisaa = [&](const QString& avain, const QString& arvo) { r << avain + QStringLiteral(" = ") + arvo; };
    lisaa(QStringLiteral("textOtsikko"), v.otsikko);
    lisaa(QStringLiteral("txtTilit"), v.tilit);
    lisaa(QStringLiteral("textEtsittava"), v.etsittava);
    lisaa(QStringLiteral("listKentta"), QString::number(v.kentta));
    lisaa(QStringLiteral("listOperaattori"), QString::number(v.operaattori));
    lisaa(QStringLiteral("optMk"), totuus(v.mk));
    lisaa(QStringLiteral("optEuro"), totuus(!v.mk));
    lisaa(QStringLiteral("optPaperille"), totuus(!v.leikepoydalle));
    lisaa(QStringLiteral("optLeikepoydalle"), totuus(v.leikepoydalle));
    lisaa(QStringLiteral("chkSaldot"), v.saldot ? QStringLiteral("1") : QStringLiteral("0"));
    lisaa(QStringLiteral("chkRyhmasaldot"), v.ryhmasaldot ? QStringLiteral("1") : QStringLiteral("0"));
    lisaa(QStringLiteral("chkPvkt"), v.pvkt ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < 6; ++i) lisaa(QStringLiteral("txt(%1)").arg(i), v.polut[size_t(i)]);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < v.valitut[size_t(i)].size(); ++j)
            lisaa(QStringLiteral("lst(%1).Selected(%2)").arg(i).arg(j), totuus(v.valitut[size_t(i)][j]));
    KirjoitaRivit(polku, r);
}

// Once the file exists every field is assigned from it, so a key with no value gives an empty
// text, 0 or false and not the earlier content of `v`.
void LuePoimintaValinnat(const QString& polku, PoimintaValinnat& v)
{
    if (!QFileInfo::exists(polku)) return;
    const auto arvo = [&](const QString& avain) { return fe_LueAsetus(polku, QString(), avain); };
    v.otsikko = arvo(QStringLiteral("textOtsikko"));
    v.tilit = arvo(QStringLiteral("txtTilit"));
    v.etsittava = arvo(QStringLiteral("textEtsittava"));
    v.kentta = int(fe_yleisval(arvo(QStringLiteral("listKentta"))));
    v.operaattori = int(fe_yleisval(arvo(QStringLiteral("listOperaattori"))));
    v.mk = onTotta(arvo(QStringLiteral("optMk")));
    v.leikepoydalle = onTotta(arvo(QStringLiteral("optLeikepoydalle")));
    v.saldot = onTotta(arvo(QStringLiteral("chkSaldot")));
    v.ryhmasaldot = onTotta(arvo(QStringLiteral("chkRyhmasaldot")));
    v.pvkt = onTotta(arvo(QStringLiteral("chkPvkt")));
    for (int i = 0; i < 6; ++i) {
        v.polut[size_t(i)] = arvo(QStringLiteral("txt(%1)").arg(i));
        QList<bool>& l = v.valitut[size_t(i)];
        l.clear();
        // The number of lines is not stored: the first number without a value ends the list, so
        // the numbering must have no gaps.
        for (int j = 0;; ++j) {
            const QString a = arvo(QStringLiteral("lst(%1).Selected(%2)").arg(i).arg(j));
            if (a.isEmpty()) break;
            l << onTotta(a);
        }
    }
}

// An empty path gives an empty list, which clears the slot, while nullopt tells the caller to keep
// what it shows.
std::optional<QStringList> PoimintaPaivakirjat(const QString& polku)
{
    if (polku.isEmpty()) return QStringList();
    // Only a path ending in lower-case "qop" that names a file refills the list.
    if (!polku.endsWith(QLatin1String("qop")) || !QFileInfo(polku).isFile()) return std::nullopt;
    auto db = Tietokanta::Avaa(polku, true);
    const QStringList taulut = PaivakirjaTaulut(*db);
    QStringList t;
    for (int s = 1; s <= taulut.size(); ++s) {
        QString nimi;
        for (const QString& n : taulut)
            if (PvkSarjaNumero(n) == s) {
                nimi = n.mid(6);
                break;
            }
        // The empty name holds the place of an unused serial; PoimiRivit computes the serial from
        // the position.
        t << nimi;
    }
    return t;
}

qint64 PoimiRivit(const PoimintaValinnat& v, const std::array<QStringList, 6>& listat, const QString& tmp)
{
    auto db = Tietokanta::Luo(tmp);
    // The work file is thrown away after the run, so waiting for the disk on each commit would
    // gain nothing.
    db->Suorita(QStringLiteral("PRAGMA synchronous = OFF"));
    paivakirjat::LuoTaulu(*db, kOrig);
    paivakirjat::LuoTaulu(*db, kApu);
    const SqlEhto ehto = PoimintaRiviEhto(PoimintaKentta(v.kentta), PoimintaOperaattorit().value(v.operaattori),
                                          v.etsittava, ParsiTilivalit(v.tilit));
    const QString s = journalinSarakkeet();
    for (int i = 0; i < 6; ++i) {
        const QString& polku = v.polut[size_t(i)];
        if (polku.isEmpty() || !QFileInfo(polku).isFile()) continue;
        TarkistaYrityksenTiedosto(polku);
        Liitos l(*db, kAlias, polku);
        const QVariant raha =
            db->Arvo(QStringLiteral("SELECT %1 FROM %2.OmatTiedot").arg(Lainaa(QStringLiteral("Rahayksikkö")), kAlias));
        // A currency other than EURO is taken as marks. A source with an empty or Null currency is
        // copied unconverted.
        const bool lahdeEuro = raha.toString().compare(QLatin1String("EURO"), Qt::CaseInsensitive) == 0;
        QString muunnos;
        if (!raha.isNull() && !raha.toString().isEmpty()) {
            // Marks are divided by the factor for a euro report and euros multiplied for a mark
            // report; with a factor of 5, 100 marks would become 20. Each row is rounded by
            // itself, so the totals are sums of the rows as printed.
            if (!lahdeEuro && !v.mk)
                muunnos = QStringLiteral("kaksdes(Summa / ?)");
            else if (lahdeEuro && v.mk)
                muunnos = QStringLiteral("kaksdes(Summa * ?)");
        }
        const QStringList& lista = listat[size_t(i)];
        for (int j = 0; j < lista.size(); ++j) {
            // value(j) is false past the end, so a saved selection shorter than the journal list
            // leaves the rest unselected.
            if (!v.valitut[size_t(i)].value(j) || lista[j].isEmpty()) continue;
            const QString taulu = QStringLiteral("pvk%1_").arg(j + 1, 2, 10, QLatin1Char('0')) + lista[j];
            // The transaction lives inside the journal loop and so ends before the attached file
            // is released; SQLite does not detach a database that an open transaction still uses.
            Tapahtuma t(*db);
            // The conversion below has no WHERE and the append takes the whole table, so rows left
            // from the previous journal would be converted again and added twice.
            db->Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(kOrig)));
            db->Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%4 WHERE %5 ORDER BY %6")
                            .arg(Lainaa(kOrig), s, kAlias, Lainaa(taulu), ehto.ehto, Lainaa(kRivijarjestys)),
                        ehto.arvot);
            if (!muunnos.isEmpty())
                db->Suorita(QStringLiteral("UPDATE %1 SET Summa = %2").arg(Lainaa(kOrig), muunnos), {gEuroKerroin});
            db->Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %4")
                            .arg(Lainaa(kApu), s, Lainaa(kOrig), Lainaa(kRivijarjestys)));
            t.Vahvista();
        }
    }
    return db->Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(kApu))).toLongLong();
}

// UNION drops duplicates, so an account used on both sides comes once, with one sum for each side.
std::vector<PoimintaTili> PoimintaTilienSaldot(Tietokanta& poiminta, Tietokanta& kausi)
{
    std::vector<PoimintaTili> t;
    const QString sql =
        QStringLiteral("SELECT a, (SELECT %1 FROM %3 WHERE Debet = a), (SELECT %2 FROM %3 WHERE Kredit = a) FROM "
                       "(SELECT Debet AS a FROM %3 UNION SELECT Kredit FROM %3) WHERE a IS NOT NULL ORDER BY a")
            .arg(euroSummaSql(QStringLiteral("1")), euroSummaSql(QStringLiteral("1")), Lainaa(kApu));
    Lukija r(poiminta, sql);
    while (r.Seuraava()) {
        const QString tili = r.Teksti(0);
        if (BasicVal(tili) == 0) continue;
        PoimintaTili p;
        p.tili = tili;
        // Null means no row on that side and stays unset, so the printouts leave the place blank
        // instead of showing a zero.
        if (!r.OnNull(1)) p.debet = Sentit_fe_KaksDes(SoluEuroina(r, 1));
        if (!r.OnNull(2)) p.kredit = Sentit_fe_KaksDes(SoluEuroina(r, 2));
        t.push_back(std::move(p));
    }
    for (PoimintaTili& p : t)
        p.nimi = kausi.Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = ?"), {p.tili}).toString();
    return t;
}

std::vector<PoimintaRyhma> PoimintaRyhmasaldot(Tietokanta& poiminta, Tietokanta& ryhmat)
{
    std::vector<PoimintaRyhma> t;
    if (!ryhmat.OnkoTaulu(kRyhmasaldot)) return t;
    // Only a table that has the row order column can be sorted by it; asking for it elsewhere
    // would fail the query.
    const bool jarjestys = ryhmat.OnkoRivijarjestys(kRyhmasaldot);
    const auto rivit = ryhmat.Rivit(QStringLiteral("SELECT Otsikko, Tilit, Kerroin FROM %1%2")
                                        .arg(Lainaa(kRyhmasaldot),
                                             jarjestys ? QStringLiteral(" ORDER BY ") + Lainaa(kRivijarjestys)
                                                       : QString()));
    for (const QVariantList& r : rivit) {
        const QList<PoimintaTilivali> valit = ParsiTilivalit(r.value(1).toString());
        // A group without accounts has no condition: it is left out.
        if (valit.isEmpty()) continue;
        const auto summa = [&](bool debet) {
            const SqlEhto e = RyhmaEhto(valit, debet);
            return SoluEuroina(poiminta.Arvo(
                QStringLiteral("SELECT coalesce(%1, 0) FROM %2").arg(euroSummaSql(e.ehto), Lainaa(kApu)), e.arvot));
        };
        // Debit 100 and credit 250 give -150.00, or 150.00 with "-1". A row with both accounts
        // inside the group is in both sums and cancels out.
        const double d = summa(true), c = summa(false);
        t.push_back({r.value(0).toString(), SentitKaksDes(r.value(2).toString() == QLatin1String("-1") ? c - d : d - c)});
    }
    return t;
}

QString RyhmatiedostonPolku() { return YritysKansioPolku() + QStringLiteral("poimryh2.oma"); }

// An existing file is opened and only given the table if it lacks it, so stored definitions are
// kept.
void VarmistaRyhmatiedosto(const QString& polku)
{
    auto db = QFileInfo::exists(polku) ? Tietokanta::Avaa(polku) : Tietokanta::Luo(polku);
    if (!db->OnkoTaulu(kRyhmasaldot))
        db->LuoTaulu(kRyhmasaldot,
                     {{QStringLiteral("Otsikko"), Kenttatyyppi::Teksti, 255},
                      {QStringLiteral("Tilit"), Kenttatyyppi::Teksti, 255},
                      {QStringLiteral("Kerroin"), Kenttatyyppi::Teksti, 255}},
                     true);
}
