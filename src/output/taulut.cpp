/*
 * Looks up table and field names in the open database, builds SQL from the quoted stored names and
 * runs it on a connection opened from a path or handed in by the caller. Copying and sorting pair
 * fields by position and, where the target has the hidden order column, compute its keys so that
 * stored order follows insertion order. The four value changers share one template that opens,
 * resolves and updates, and differ only in the condition and values they supply. Failures end in a
 * log entry, a false answer or silence, depending on the routine; LisaaTaulunRivit alone lets them
 * through to its caller.
 */
#include "output/taulut.h"

#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

const QString kModuuli = QStringLiteral("DedeZivYht2");

// Gives the spelling stored in the database, so later comparisons and quoted SQL use one form of
// the name. An unknown table becomes a Virhe here, before any SQL is built from it.
QString TauluTaiVirhe(const Tietokanta& db, const QString& nimi)
{
    const QString t = db.TaulunNimi(nimi);
    if (t.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua ei löydy: ") + nimi);
    return t;
}

// The stored name of a field of a table, quoted.
QString KenttaLainattuna(const Tietokanta& db, const QString& taulu, const QString& kentta)
{
    return Lainaa(db.KentanTiedot(taulu, kentta).nimi);
}

// Lists the first `n` names only; the caller must keep `n` within the vector, as nothing is
// checked here. Both callers of an insert pass the smaller field count of the two tables, so the
// target and source lists have equal length.
QString Sarakkeet(const std::vector<Kentta>& kentat, size_t n)
{
    QStringList l;
    for (size_t i = 0; i < n; ++i) l << Lainaa(kentat[i].nimi);
    return l.join(QStringLiteral(", "));
}

// Empties `kohde` (when a table of exactly that name exists) and fills it
// from `lahde` in the given order, then drops `lahde`; one transaction.
void KirjoitaJarjestyksessa(Tietokanta& db, const QString& kohde, const QString& lahde, const QString& jarjestys)
{
    // Emptying, filling and dropping belong to this one transaction: an exception before Vahvista
    // leaves both tables as they were.
    Tapahtuma tx(db);
    if (db.Taulut().contains(kohde)) db.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(kohde)));
    const QString k = TauluTaiVirhe(db, kohde);
    const QString l = TauluTaiVirhe(db, lahde);
    const std::vector<Kentta> kk = db.Kentat(k);
    const std::vector<Kentta> lk = db.Kentat(l);
    // Fields are paired by position, not by name. With 5 fields in the target and 3 in the source,
    // the first 3 are filled and the other 2 are left out of the insert.
    const size_t n = std::min(kk.size(), lk.size());
    QString kohdeSarakkeet = Sarakkeet(kk, n);
    QString valinta = Sarakkeet(lk, n);
    if (db.OnkoRivijarjestys(k)) {
        const qint64 alku = db.SeuraavaAvain(k);
        kohdeSarakkeet += QStringLiteral(", ") + Lainaa(kRivijarjestys);
        // Keys step by 1024 from the next free one: with `alku` 5000 the rows get 5000, 6024,
        // 7048. The window uses the same ORDER BY as the insert, so the hidden column repeats the
        // requested order.
        valinta += QStringLiteral(", %1 + 1024 * (row_number() OVER (%2) - 1)").arg(alku).arg(jarjestys);
    }
    db.Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 %5")
                   .arg(Lainaa(k), kohdeSarakkeet, valinta, Lainaa(l), jarjestys));
    if (k != l) db.PoistaTaulu(l);
    tx.Vahvista();
}

// True when every non-empty value of the field reads as a number as it stands.
bool KaikkiNumeerisia(Tietokanta& db, const QString& taulu, const QString& kentta)
{
    // One sign, digits with blanks between them and a single comma or point are accepted: "1
    // 234,50" passes, "12a" and "1.234,50" do not. Empty values are skipped in the loop, and the
    // first misfit ends the search.
    static const QRegularExpression luku(QStringLiteral("^[+-]?\\s*[0-9 ]*([.,][0-9]*)?$"));
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(kentta, Lainaa(taulu)))) {
        const QString t = r.value(0).toString().trimmed();
        if (!t.isEmpty() && !luku.match(t).hasMatch()) return false;
    }
    return true;
}

// The direction is spliced into the SQL as a keyword, since it cannot be bound like a value;
// callers therefore let only these two words through.
bool OnSuunta(const QString& s)
{
    return s.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ||
           s.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
}

// Turns the sort mode into an ORDER BY clause and hands the rewriting to KirjoitaJarjestyksessa.
// Everything that can fail on a bad name or mode is resolved before that call, so such a failure
// changes no table. Exceptions stop here in the log, and the caller is not told.
void Palauta(const QString& polku, const QString& kohde, const QString& lahde, const QString& kentta,
             const QString& kentta2, const QString& tapa)
{
    // Text for the log if something fails before the clause exists; once built, the clause
    // replaces it, so the entry shows the SQL that was tried.
    QString lauseke = QStringLiteral("(järjestys ") + tapa + QLatin1Char(')');
    try {
        auto db = Tietokanta::Avaa(polku);
        const QString l = TauluTaiVirhe(*db, lahde);
        const bool paikka = tapa == QLatin1String("PAIKKANOUSEVA") || tapa == QLatin1String("PAIKKALASKEVA");
        const bool numeerinen = tapa == QLatin1String("NUMEERINEN") || tapa == QLatin1String("NUMEERINENLASKEVA");
        const bool pvm = tapa == QStringLiteral("PÄIVÄMÄÄRÄ") || tapa == QStringLiteral("PÄIVÄMÄÄRÄLASKEVA");
        // The suffix decides: "NUMEERINENLASKEVA" gives DESC, "PAIKKANOUSEVA" gives ASC. For the
        // plain modes "ASC" and "DESC" this value is not used, as the mode is itself the
        // direction.
        const QString suunta = tapa.endsWith(QLatin1String("LASKEVA")) ? QStringLiteral("DESC") : QStringLiteral("ASC");
        QString toinen = kentta2;
        // The place modes ignore `kentta` and always sort on Paikka; rows of the same place then
        // follow Nimi unless the caller named another second field.
        if (paikka && toinen.isEmpty()) toinen = QStringLiteral("Nimi");
        QString jarjestys;
        if (paikka) {
            // Sorting starts from the sixth character, so the first five do not count: "ABCDE
            // Oulu" is ordered as "Oulu".
            jarjestys = QStringLiteral("ORDER BY TRIM(MID(%1, 6)) %2")
                            .arg(KenttaLainattuna(*db, l, QStringLiteral("Paikka")), suunta);
        } else {
            const QString f = KenttaLainattuna(*db, l, kentta);
            if (numeerinen) {
                if (KaikkiNumeerisia(*db, l, f)) {
                    // Null is turned into an empty text first, so VAL is not handed a Null.
                    jarjestys = QStringLiteral("ORDER BY VAL(IFNULL(%1, '')) %2").arg(f, suunta);
                } else {
                    MsgBox(QStringLiteral("kentässä ") + kentta + QStringLiteral(" muitakin kuin numeerisia arvoja"),
                           vbOKOnly, QStringLiteral("NUMEERINEN AAKKOSTUS EI ONNISTU !"));
                    // After the message the table is still rewritten, but as plain ascending text:
                    // a descending mode is not followed and the second key is dropped.
                    jarjestys = QStringLiteral("ORDER BY %1 ASC").arg(f);
                    toinen.clear();
                }
            } else if (pvm) {
                // A text that is no date gives Null, which sorts first.
                jarjestys = QStringLiteral("ORDER BY DATEVALUE(%1) %2").arg(f, suunta);
            } else {
                // An unknown mode is rejected before it can reach the SQL text, and before
                // anything is written.
                if (!OnSuunta(tapa))
                    throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tuntematon lajittelutapa: ") + tapa);
                jarjestys = QStringLiteral("ORDER BY %1 %2").arg(f, tapa.toUpper());
            }
        }
        // The second key is ascending whatever the direction of the first.
        if (!toinen.isEmpty()) jarjestys += QStringLiteral(", %1 ASC").arg(KenttaLainattuna(*db, l, toinen));
        lauseke = jarjestys;
        KirjoitaJarjestyksessa(*db, kohde, l, jarjestys);
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 2012, kModuuli, lauseke);
    }
}

// Shared body of the se_RsMuuta routines. `ehdot` receives the quoted field name and fills the
// WHERE text and the bound values. The order matters: the new value must be pushed first because
// it belongs to the `?` of SET, and the old value only when the condition has a `?` of its own.
// Conversion errors thrown in `ehdot` fall inside Suojaa and come before the UPDATE, so no row has
// changed.
template <class F>
void Muuta(long askel, const QString& rutiini, const QString& polku, const QString& taulu, const QString& kentta, F&& ehdot)
{
    Suojaa(askel, kModuuli, rutiini, [&] {
        auto db = Tietokanta::Avaa(polku);
        const QString t = TauluTaiVirhe(*db, taulu);
        const QString f = KenttaLainattuna(*db, t, kentta);
        QString ehto;
        QVariantList arvot;
        ehdot(f, ehto, arvot);
        db->Suorita(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(Lainaa(t), f, ehto), arvot);
    });
}

// Reads a number written the Finnish way: "1 234,5" becomes "1234.5" and then 1234.5. Val takes
// the point as its decimal mark, hence the replacement.
double LukuPilkulla(const QString& t)
{
    QString s = t;
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return Val(s);
}

}  // namespace

// The answer starts as false and is set only after a successful lookup, so a failure inside the
// guard reads as "no table". Path and table name stand in place of the routine's name in the
// report.
bool fe_OnkoTaulu(const QString& polku, const QString& taulu)
{
    bool on = false;
    Suojaa(2024, kModuuli, polku + QLatin1Char(':') + taulu, [&] {
        auto db = Tietokanta::Avaa(polku, true);
        on = db->OnkoTaulu(taulu);
    });
    return on;
}

// Reading the bookmark is the probe for a current row: the error EiNykyistaTietuetta means there
// is none, and only then is the recordset moved. Any other failure, also one from MoveFirst,
// answers false and is not reported.
bool fe_OnkoTietueKohdalla(Tietue& rs)
{
    try {
        if (rs.RecordCount() < 1) return false;
        try {
            (void)rs.Bookmark();
            return true;
        } catch (const Virhe& v) {
            if (v.numero != virhe::EiNykyistaTietuetta) return false;
            rs.MoveFirst();
            return true;
        }
    } catch (...) {
        return false;
    }
}

// Opens no transaction, so a caller that wants all or nothing must hold one. Rows are read by the
// source's hidden order column, or by `_rowid_` when it has none, and that same key orders the
// insert.
qint64 LisaaTaulunRivit(Tietokanta& db, const QString& skeema, const QString& lahde,
                        const std::vector<Kentta>& lahdeKentat, bool lahdeJarjestetty, const QString& kohde,
                        bool avaimetSailyvat)
{
    const QString k = TauluTaiVirhe(db, kohde);
    const std::vector<Kentta> kk = db.Kentat(k);
    const size_t n = std::min(kk.size(), lahdeKentat.size());
    QString kohdeSarakkeet = Sarakkeet(kk, n);
    QString valinta = Sarakkeet(lahdeKentat, n);
    const QString avain = lahdeJarjestetty ? Lainaa(kRivijarjestys) : QStringLiteral("_rowid_");
    if (db.OnkoRivijarjestys(k)) {
        kohdeSarakkeet += QStringLiteral(", ") + Lainaa(kRivijarjestys);
        // Source keys are carried over only when the source has them and the caller asks for it;
        // 1024 and 2048 then stay 1024 and 2048. Otherwise new keys start at the target's next
        // free one and step by 1024, which keeps appended rows after the existing ones.
        if (avaimetSailyvat && lahdeJarjestetty)
            valinta += QStringLiteral(", ") + avain;
        else
            valinta += QStringLiteral(", %1 + 1024 * (row_number() OVER (ORDER BY %2) - 1)")
                           .arg(db.SeuraavaAvain(k))
                           .arg(avain);
    }
    return db.Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4.%5 ORDER BY %6")
                          .arg(Lainaa(k), kohdeSarakkeet, valinta, Lainaa(skeema), Lainaa(lahde), avain));
}

bool KopioiTauluTietokannasta(Tietokanta& db, const QString& lahdePolku, const QString& lahdeTaulu,
                              const QString& uusiNimi)
{
    const QString alias = QStringLiteral("kopiolahde");
    bool liitetty = false;
    try {
        std::vector<Kentta> kentat;
        bool jarjestetty = false;
        QString lahde;
        {
            // Names and fields are read through a short read-only connection of its own, which is
            // closed at the end of the block, before the file is attached to `db`.
            auto l = Tietokanta::Avaa(lahdePolku, true);
            lahde = TauluTaiVirhe(*l, lahdeTaulu);
            kentat = l->Kentat(lahde);
            jarjestetty = l->OnkoRivijarjestys(lahde);
        }
        db.Liita(alias, lahdePolku);
        liitetty = true;
        {
            Tapahtuma tx(db);
            // The old table is dropped inside the transaction that builds the new one, so a failed
            // copy brings it back.
            const QString vanha = db.TaulunNimi(uusiNimi);
            if (!vanha.isEmpty()) db.PoistaTaulu(vanha);
            db.LuoTaulu(uusiNimi, kentat, jarjestetty);
            LisaaTaulunRivit(db, alias, lahde, kentat, jarjestetty, uusiNimi, true);
            tx.Vahvista();
        }
        // Detaching comes after the transaction's block has ended, because SQLite does not detach
        // a database that an open transaction is using.
        db.Irrota(alias);
        return true;
    } catch (...) {
        // `db` belongs to the caller and lives on: an alias left attached would make the next copy
        // fail on the same name. A failure to detach is swallowed, since the answer is already
        // false.
        if (liitetty) {
            try {
                db.Irrota(alias);
            } catch (...) {
            }
        }
        return false;
    }
}

void se_PoistaTaulu(Tietokanta& db, const QString& taulu)
{
    try {
        db.PoistaTaulu(taulu);
    } catch (...) {
    }
}

// The inner overload swallows its own failures; this try is for the opening of the file.
void se_PoistaTaulu(const QString& polku, const QString& taulu)
{
    try {
        auto db = Tietokanta::Avaa(polku);
        se_PoistaTaulu(*db, taulu);
    } catch (...) {
    }
}

// Marks are replaced wherever they stand, also within quoted values: 'A–B' becomes 'A-B'.
QString fe_KorvaaTypografisetMerkit(const QString& sql)
{
    QString t = sql;
    t.replace(QChar(0x2019), QLatin1Char('\''));
    t.replace(QChar(0x201D), QStringLiteral("''"));
    t.replace(QChar(0x2013), QLatin1Char('-'));
    return t;
}

bool fe_OnkoTietueita(const QString& polku, const QString& tauluTaiKysely)
{
    bool on = false;
    Suojaa(2025, kModuuli, QStringLiteral("fe_OnkoTietueita"), [&] {
        auto db = Tietokanta::Avaa(polku, true);
        Tietue rs(*db, tauluTaiKysely, TietueTyyppi::Snapshot);
        on = rs.RecordCount() != 0;
    });
    return on;
}

// Builds the new table from the recordset's own fields and copies row by row. An empty recordset
// still gives an empty table. The recordset is left past its last row, so a caller that goes on
// reading must move it first.
bool fe_OnnistuikoKopioiRsTauluksi(Tietue& rs, const QString& polku, const QString& taulu)
{
    return Suojaa(2006, kModuuli, QStringLiteral("se_KopioiRsTauluksi"), [&] {
        auto db = Tietokanta::Avaa(polku);
        std::vector<Kentta> kentat;
        // Maps each new column to its source field, as skipped types shift the numbering: if field
        // 1 of 0, 1, 2 has an unsupported type, `lahteet` is {0, 2} and column 1 takes its value
        // from field 2.
        std::vector<int> lahteet;
        for (int i = 0; i < rs.KenttienMaara(); ++i) {
            Kentta k = rs.KentanTiedot(i);
            k.laskuri = false;
            switch (k.tyyppi) {
            case Kenttatyyppi::Integer:
            case Kenttatyyppi::Long:
            case Kenttatyyppi::Double:
            case Kenttatyyppi::Paivays:
            case Kenttatyyppi::Muistio:
                break;
            case Kenttatyyppi::Teksti:
                // Texts get room for at least 255 characters: a size of 50 becomes 255, while 300
                // stays.
                k.koko = std::max(k.koko, 255);
                break;
            default:
                continue;  // no column for this type
            }
            kentat.push_back(k);
            lahteet.push_back(i);
        }
        Tapahtuma tx(*db);
        if (db->Taulut().contains(taulu)) db->PoistaTaulu(taulu);
        db->LuoTaulu(taulu, kentat);
        Tietue uusi(*db, taulu);
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                uusi.AddNew();
                for (size_t j = 0; j < lahteet.size(); ++j) uusi.AsetaArvo(int(j), rs.Arvo(lahteet[j]));
                uusi.Update();
                rs.MoveNext();
            }
        }
        tx.Vahvista();
    });
}

void se_KopioiRsTauluksi(Tietue& rs, const QString& polku, const QString& taulu)
{
    fe_OnnistuikoKopioiRsTauluksi(rs, polku, taulu);
}

// Source and target are in the same file, hence the schema "main". The target may already have
// rows, so the source's keys are not reused. Failures are silent and undo the whole append.
void se_LisaaRivitTauluun(const QString& polku, const QString& kohde, const QString& lahde)
{
    try {
        auto db = Tietokanta::Avaa(polku);
        const QString l = TauluTaiVirhe(*db, lahde);
        Tapahtuma tx(*db);
        LisaaTaulunRivit(*db, QStringLiteral("main"), l, db->Kentat(l), db->OnkoRivijarjestys(l), kohde, false);
        tx.Vahvista();
    } catch (...) {
    }
}

void se_NaytaTaulut(Tietokanta& db)
{
    MsgBox(db.Polku());
    for (const QString& t : db.Taulut()) MsgBox(t);
}

void se_PalautaTauluAakkostettuna(const QString& polku, const QString& kohde, const QString& lahde,
                                  const QString& kentta, const QString& kentta2, const QString& tapa)
{
    Palauta(polku, kohde, lahde, kentta, kentta2, tapa);
}

void se_PalautaTauluJarjestettyna(const QString& polku, const QString& kohde, const QString& lahde,
                                  const QString& kentta, const QString& tapa)
{
    Palauta(polku, kohde, lahde, kentta, QString(), tapa);
}

void se_PalautaTauluKahdellaAvaimella(const QString& polku, const QString& kohde, const QString& lahde,
                                      const QString& kentta1, const QString& suunta1, const QString& kentta2,
                                      const QString& suunta2)
{
    QString lauseke = QStringLiteral("se_PalautaTauluKahdellaAvaimella");
    try {
        auto db = Tietokanta::Avaa(polku);
        const QString l = TauluTaiVirhe(*db, lahde);
        // Both directions are checked before any SQL is built. The second one matters only when a
        // second field is given.
        if (!OnSuunta(suunta1) || (!kentta2.isEmpty() && !OnSuunta(suunta2)))
            throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tuntematon lajittelusuunta."));
        QString jarjestys = QStringLiteral("ORDER BY %1 %2").arg(KenttaLainattuna(*db, l, kentta1), suunta1.toUpper());
        if (!kentta2.isEmpty())
            jarjestys += QStringLiteral(", %1 %2").arg(KenttaLainattuna(*db, l, kentta2), suunta2.toUpper());
        lauseke = jarjestys;
        KirjoitaJarjestyksessa(*db, kohde, l, jarjestys);
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 2012, kModuuli, lauseke);
    }
}

// An empty old value stands for both the empty text and Null, as a user sees no difference between
// them; otherwise the whole text must be equal.
void se_RsMuutaString(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                      const QString& uusi)
{
    Muuta(8283, QStringLiteral("se_RsMuutaString"), polku, taulu, kentta, [&](const QString& f, QString& ehto, QVariantList& a) {
        a << uusi;
        if (vanha.isEmpty()) {
            ehto = QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(f);
        } else {
            ehto = f + QStringLiteral(" = ?");
            a << vanha;
        }
    });
}

// An empty new value writes Null, not 0, while an empty old value matches both 0 and Null. Other
// texts are rounded to whole numbers, halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
void se_RsMuutaInteger(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                       const QString& uusi)
{
    Muuta(8285, QStringLiteral("se_RsMuutaInteger"), polku, taulu, kentta, [&](const QString& f, QString& ehto, QVariantList& a) {
        a << (uusi.trimmed().isEmpty() ? QVariant() : QVariant(qint64(std::llround(Val(uusi)))));
        if (vanha.trimmed().isEmpty()) {
            ehto = QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(f);
        } else {
            ehto = f + QStringLiteral(" = ?");
            a << qint64(std::llround(Val(vanha)));
        }
    });
}

// Same rules for empty values as in se_RsMuutaInteger, but without rounding, and a decimal comma
// is accepted. The old value is compared for exact equality.
void se_RsMuutaDouble(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                      const QString& uusi)
{
    Muuta(9285, QStringLiteral("se_RsMuutaDouble"), polku, taulu, kentta, [&](const QString& f, QString& ehto, QVariantList& a) {
        a << (uusi.trimmed().isEmpty() ? QVariant() : QVariant(LukuPilkulla(uusi)));
        if (vanha.trimmed().isEmpty()) {
            ehto = QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(f);
        } else {
            ehto = f + QStringLiteral(" = ?");
            a << LukuPilkulla(vanha);
        }
    });
}

void se_RsMuutaDate(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                    const QString& uusi)
{
    auto paiva = [](const QString& t) -> QVariant {
        const auto p = PaivanNumero(t.trimmed());
        if (!p) throw Virhe(virhe::TyyppimuunnosVirhe, QStringLiteral("Ei päivämäärä: ") + t);
        // Day numbers count from 30.12.1899: 1 is 31.12.1899 and 2 is 1.1.1900.
        return QDate(1899, 12, 30).addDays(*p);
    };
    Muuta(8284, QStringLiteral("se_RsMuutaDate"), polku, taulu, kentta, [&](const QString& f, QString& ehto, QVariantList& a) {
        a << (uusi.trimmed().isEmpty() ? QVariant() : paiva(uusi));
        if (vanha.trimmed().isEmpty()) {
            // An empty old date matches Null only; there is no zero or empty text to look for as
            // in the other types.
            ehto = f + QStringLiteral(" IS NULL");
        } else {
            ehto = f + QStringLiteral(" = ?");
            a << paiva(vanha);
        }
    });
}

QString fe_SallituksiKentannimeksi(const QVariant& arvo)
{
    QString t;
    Suojaa(9304, kModuuli, QStringLiteral("fe_SallituksiKentannimeksi"), [&] {
        t = arvo.toString();
        // One character gives one blank, so the length stays and blanks may end the name: "Hinta
        // (alv.)" becomes "Hinta  alv" and two blanks.
        for (const QChar c : QStringLiteral("[]()'!.`="))
            t.replace(c, QLatin1Char(' '));
        t.truncate(60);
    });
    return t;
}
