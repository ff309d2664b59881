/*
 * Prepares, binds, steps and reads SQLite statements, and turns the engine's failures into Virhe
 * exceptions with a Finnish sentence for the user. A Lause is made from one statement's text, its
 * values go in through SidoArvo and the columns come out through LueArvo. Failures pass through
 * SqliteVirhe, where Numero picks the error number and KayttajanViesti the sentence. A
 * process-wide register of reserved connections, filled by the guard objects and read by
 * TarkistaEsiluku, makes preparing and stepping throw while another thread reads ahead on the
 * connection or its commit waits for readers.
 */
#include "platform/db/lause.h"

#include <cstring>

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif
#include <string>
#include <limits>

namespace dbapu {

namespace {

// The sentence of last resort, without a file: KayttajanViesti comes here when none of its own
// cases matches, and adds the file's name if it has one.
QString Viesti(int numero)
{
    using namespace virhe;
    switch (numero) {
    case TiedostoaEiLoydy: return QStringLiteral("Tiedostoa ei löydy.");
    case PolkuaEiLoydy: return QStringLiteral("Kansiota ei löydy.");
    case LupaEvatty: return QStringLiteral("Lupa evätty.");
    case LevyTaynna: return QStringLiteral("Levy on täynnä.");
    case TiedostoaEiVoiLukita: return QStringLiteral("Tietokantaa ei voi lukita: toinen käyttäjä tai ohjelma käyttää sitä.");
    case TauluKaytossa: return QStringLiteral("Taulu on käytössä.");
    case EiTietokanta: return QStringLiteral("Tiedosto ei ole ohjelman tietokanta tai se on vioittunut.");
    case TiedostoaEiVoiKayttaa: return QStringLiteral("Tietokantaa ei voi avata.");
    case KaksoisArvo: return QStringLiteral("Sama arvo on jo toisella rivillä.");
    case KenttaLiianPieni: return QStringLiteral("Kenttä on liian pieni annetulle tiedolle.");
    case KenttaEiNull: return QStringLiteral("Kenttään on annettava arvo.");
    case TauluaEiLoydy: return QStringLiteral("Taulua ei löydy.");
    case EiKokoelmassa: return QStringLiteral("Kenttää ei löydy.");
    case TauluOnJo: return QStringLiteral("Taulu on jo olemassa.");
    case KenttaOnJo: return QStringLiteral("Kenttä on jo olemassa.");
    case Syntaksivirhe: return QStringLiteral("Virhe lauseessa.");
    case TuntematonFunktio: return QStringLiteral("Tuntematon funktio lauseessa.");
    case PaivitysEiMahdollinen: return QStringLiteral("Tietokantaa ei voi päivittää.");
    default: return QStringLiteral("Tietokantavirhe.");
    }
}

// Extended codes with a meaning of their own are tested first, the rest by the primary code in the
// low byte. SQLITE_CONSTRAINT_UNIQUE is 2067, or 0x813, and its low byte 0x13 is only the general
// SQLITE_CONSTRAINT, which would no longer tell a duplicate from a missing value. A constraint not
// named here, such as a foreign key, ends as MuuTietokantavirhe.
int Numero(sqlite3* db, int rc, const QString& viesti)
{
    using namespace virhe;
    switch (rc) {
    case SQLITE_CONSTRAINT_CHECK: return KenttaLiianPieni;  // the only CHECKs are text lengths
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return KaksoisArvo;
    case SQLITE_CONSTRAINT_NOTNULL: return KenttaEiNull;
    // Another workstation's save, interrupted, is not finished yet: the file
    // itself is not read-only.
    case SQLITE_READONLY_ROLLBACK: return TiedostoaEiVoiKayttaa;
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY: return TiedostoaEiVoiLukita;
    case SQLITE_LOCKED: return TauluKaytossa;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return EiTietokanta;
    case SQLITE_READONLY: return PaivitysEiMahdollinen;
    case SQLITE_FULL: return LevyTaynna;
    case SQLITE_PERM:
    case SQLITE_AUTH: return LupaEvatty;
    case SQLITE_IOERR:
        // A write or a journal the disk had no room for (bytes or names).
        if (const int e = db ? sqlite3_system_errno(db) : 0; e == ENOSPC || e == EDQUOT) return LevyTaynna;
        return MuuTietokantavirhe;
    case SQLITE_CANTOPEN: {
        // The operating system's errno tells why the file did not open. Without a connection to
        // ask it counts as 0, and the general answer is given.
        const int e = db ? sqlite3_system_errno(db) : 0;
        if (e == ENOSPC || e == EDQUOT) return LevyTaynna;  // no room for a journal's name
        if (e == ENOENT) return TiedostoaEiLoydy;
        if (e == EACCES || e == EPERM) return LupaEvatty;
        return TiedostoaEiVoiKayttaa;
    }
    case SQLITE_ERROR:
        // SQLite has one code for all of these, so its English message tells them apart and the
        // matches depend on its wording. "no such column: Nimi" gives EiKokoelmassa, and a message
        // that none of them matches gives MuuTietokantavirhe.
        if (viesti.contains(QLatin1String("no such table"))) return TauluaEiLoydy;
        if (viesti.contains(QLatin1String("no such column"))) return EiKokoelmassa;
        if (viesti.contains(QLatin1String("duplicate column name"))) return KenttaOnJo;
        if (viesti.contains(QLatin1String("already exists"))) return TauluOnJo;
        if (viesti.contains(QLatin1String("no such function"))) return TuntematonFunktio;
        if (viesti.contains(QLatin1String("syntax error")) || viesti.contains(QLatin1String("incomplete input")) ||
            viesti.contains(QLatin1String("unrecognized token")) ||
            viesti.contains(QLatin1String("wrong number of arguments")))
            return Syntaksivirhe;
        return MuuTietokantavirhe;
    default: return MuuTietokantavirhe;
    }
}

// Who reads the file a save waits for.
QString Lukija(Lukijat kenen)
{
    // The phrases go into the middle of a sentence as its subject, hence the small first letter.
    switch (kenen) {
    case Lukijat::Omat: return QStringLiteral("tämän työaseman tuloste");
    case Lukijat::Toisen: return QStringLiteral("tuloste toisella työasemalla");
    case Lukijat::Tuntemattomat: break;
    }
    return QStringLiteral("tuloste");
}

// The sentence the user reads for an engine failure on the database `f`:
// what happened to which file and what to do. The engine's own words go to
// the error log (Virhe::tekninen).
QString KayttajanViesti(int numero, int koodi, const QString& f, bool lukijat, Lukijat kenen)
{
    using namespace virhe;
    // The path is empty for a database without a file, and also when SqliteVirhe had neither a
    // path nor a connection to ask.
    const QString tiedosto = f.isEmpty() ? QStringLiteral("(muistissa)") : f;
    const QString jaettu = QStringLiteral(
        " Jos tiedosto on jaetussa kansiossa, kansio ei pidä tietokantaa tallessa: katso ohjeesta (README.md), mitä "
        "jaetulta kansiolta vaaditaan.");
    // Tested by code before the switch on the number: Numero turns this code into
    // TiedostoaEiVoiKayttaa, whose sentence would point at the shared folder.
    if (koodi == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("Toisen työaseman keskeytynyt tallennus tietokantaan %1 on vielä viimeistelemättä. "
                              "Avaa tilikausi, jolloin ohjelma viimeistelee tallennuksen, ja yritä sitten uudelleen.")
            .arg(tiedosto);
    // A file another program or workstation removed or renamed while it was
    // open is neither damaged nor the share's fault: the user is told so.
    const int perus = koodi & 0xff;
    // Only these codes are taken as signs of a vanished file. A lock or a full disk keeps its own
    // sentence even when the file is gone.
    if (!f.isEmpty() && !QFileInfo::exists(f) &&
        (perus == SQLITE_IOERR || perus == SQLITE_CORRUPT || perus == SQLITE_NOTADB || perus == SQLITE_READONLY))
        return PoistettuKaytossa(f);
    switch (numero) {
    case TiedostoaEiVoiLukita:
        // What held the lock: only readers kept a save from committing, or
        // another workstation saves (or its interrupted save is not yet
        // finished).
        if (lukijat && kenen == Lukijat::Omat)
            return QStringLiteral("Tietokantaa ei voi lukita: %1 lukee tiedostoa %2 parhaillaan. "
                                  "Odota, että tuloste valmistuu, tai sulje se, ja yritä sitten uudelleen.")
                .arg(Lukija(kenen), tiedosto);
        if (lukijat)
            return QStringLiteral("Tietokantaa ei voi lukita: %1 lukee tiedostoa %2 parhaillaan. "
                                  "Yritä hetken kuluttua uudelleen.")
                .arg(Lukija(kenen), tiedosto);
        return QStringLiteral("Tietokantaa ei voi lukita: toinen käyttäjä tallentaa tiedostoon %1 parhaillaan. Yritä "
                              "hetken kuluttua uudelleen.")
            .arg(tiedosto);
    case TauluKaytossa:
        return QStringLiteral("Tietokannan %1 taulu on juuri nyt käytössä. Yritä uudelleen.").arg(tiedosto);
    case EiTietokanta:
        // Both SQLITE_CORRUPT and SQLITE_NOTADB arrive as EiTietokanta. Only the first speaks of a
        // database that has been damaged, so only it gets the advice to restore a backup.
        if ((koodi & 0xff) == SQLITE_CORRUPT)
            return QStringLiteral("Tietokanta %1 on vioittunut.").arg(tiedosto) + jaettu +
                   QStringLiteral(" Palauta tarvittaessa tiedosto varmuuskopiosta.");
        return QStringLiteral("Tiedosto %1 ei ole ohjelman tietokanta tai se on vioittunut.").arg(tiedosto);
    case TiedostoaEiLoydy: return QStringLiteral("Tiedostoa %1 ei löydy.").arg(tiedosto);
    case PolkuaEiLoydy: return QStringLiteral("Tietokannan %1 kansiota ei löydy.").arg(tiedosto);
    case LupaEvatty: return QStringLiteral("Tietokantaan %1 ei ole käyttöoikeutta.").arg(tiedosto);
    case LevyTaynna: return QStringLiteral("Levy on täynnä, eikä tietokantaan %1 voitu tallentaa.").arg(tiedosto);
    case PaivitysEiMahdollinen:
        return QStringLiteral("Tietokantaan %1 ei voi tallentaa: se on vain luettavissa.").arg(tiedosto);
    case TiedostoaEiVoiKayttaa:
        return QStringLiteral("Tietokantaa %1 ei voitu avata levyltä.").arg(tiedosto) + jaettu +
               QStringLiteral(" Yritä sitten uudelleen.");
    default:
        break;
    }
    // These are the I/O errors that Numero left as MuuTietokantavirhe; one caused by a full disk
    // has already returned as LevyTaynna.
    if ((koodi & 0xff) == SQLITE_IOERR)
        return QStringLiteral("Tietokantaa %1 ei voitu lukea tai kirjoittaa levyllä.").arg(tiedosto) + jaettu +
               QStringLiteral(" Yritä sitten uudelleen.");
    if (f.isEmpty()) return Viesti(numero);
    return Viesti(numero) + QStringLiteral(" (tietokanta ") + f + QLatin1Char(')');
}

// LEFT and RIGHT are words of the engine's join syntax, so it cannot call a
// function by those names: "Left(" and "Right(" outside texts and quoted
// names become "vasen(" and "oikea(", the names the functions are registered by.
QString KorvaaSanafunktiot(const QString& sql)
{
    // Without either word nothing can change, so the text is returned without a scan.
    if (!sql.contains(QLatin1String("left"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("right"), Qt::CaseInsensitive))
        return sql;
    QString tulos;
    tulos.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies everything from i up to loppu unchanged and moves i there, for the stretches where a
    // word must not be replaced.
    auto kopioiKunnes = [&](qsizetype loppu) {
        tulos += QStringView(sql).mid(i, loppu - i);
        i = loppu;
    };
    while (i < n) {
        const QChar c = sql[i];
        // A quoted stretch ends at the first closing mark. A doubled quote needs no case of its
        // own: 'it''s' is copied as 'it' and then 's', two stretches side by side with nothing
        // between them to scan. An unclosed quote takes the rest of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar sulku = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype e = sql.indexOf(sulku, i + 1);
            kopioiKunnes(e < 0 ? n : e + 1);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype e = sql.indexOf(QLatin1Char('\n'), i);
            kopioiKunnes(e < 0 ? n : e + 1);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            kopioiKunnes(e < 0 ? n : e + 2);
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            // The whole word is collected before it is compared, so LeftMargin or rivi_left is not
            // taken for the function.
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$'))) ++j;
            const QStringView sana = QStringView(sql).mid(i, j - i);
            // Blanks may stand between the name and its bracket: "LEFT (a, 2)" becomes "vasen (a,
            // 2)", while "LEFT JOIN" has no bracket after the word and stays as it is.
            qsizetype k = j;
            while (k < n && sql[k].isSpace()) ++k;
            const bool kutsu = k < n && sql[k] == QLatin1Char('(');
            if (kutsu && sana.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) tulos += QLatin1String("vasen");
            else if (kutsu && sana.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) tulos += QLatin1String("oikea");
            else tulos += sana;
            // The scan goes on from the end of the word and not from k, so the blanks looked past
            // are still copied.
            i = j;
        } else if (c.isDigit()) {
            // Letters attached to a number are taken with it, so the tail of 1e5 or 0xFF does not
            // start a word.
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('.'))) ++j;
            kopioiKunnes(j);
        } else {
            tulos += c;
            ++i;
        }
    }
    return tulos;
}

}  // namespace

QString PoistettuKaytossa(const QString& tiedosto)
{
    return QStringLiteral("Tiedosto %1 poistettiin tai siirrettiin toiseen paikkaan sen ollessa avoinna: toinen "
                          "ohjelma tai työasema teki sen, joten työ jäi kesken. Yritä uudelleen.")
        .arg(tiedosto);
}

// Finds the most exact code, then the file concerned, then the sentence. Call it before anything
// else runs on db, because the extended code, the message and the system error are those of the
// connection's latest failure.
Virhe SqliteVirhe(sqlite3* db, int rc, const QString& lisatieto, const QString& tiedosto)
{
    int koodi = rc;
    QString moottori;
    if (db) {
        const int laaja = sqlite3_extended_errcode(db);
        // The extended code is used only when it belongs to the same primary code; otherwise it
        // comes from some other call and rc stands. With rc 19 and an extended 2067 the low bytes
        // agree, and koodi becomes 2067.
        if ((laaja & 0xff) == (rc & 0xff)) koodi = laaja;
        moottori = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        moottori = QString::fromUtf8(sqlite3_errstr(rc));
    }
    int n = Numero(db, koodi, moottori);
    // The engine's text and the statement are for the error log only.
    QString tekninen = QStringLiteral("(") + moottori + QLatin1Char(')');
    if (!lisatieto.isEmpty()) tekninen += QStringLiteral(": ") + lisatieto;
    QString f = tiedosto;
    bool avoinYhteys = false;
    // A refused lock names the file it waited for (an attached period, not
    // the connection's own file).
    if (f.isEmpty() && db && (koodi & 0xff) == SQLITE_BUSY) f = OdotettuTiedosto(db);
    if (f.isEmpty() && db) {
        // A database without a file gives null or an empty name, and f then stays empty.
        const char* nimi = sqlite3_db_filename(db, "main");
        if (nimi && *nimi) {
            f = QString::fromUtf8(nimi);
            // Marks that f is the connection's own main file, found here and not given by the
            // caller. Only then does a file that was not found mean something beside the database.
            avoinYhteys = true;
        }
    }
    // A statement of an open connection that cannot open a file of its own
    // (the journal beside the database) while the database is there: the
    // folder, not the database, is missing something.
    if (avoinYhteys && n == virhe::TiedostoaEiLoydy && QFileInfo::exists(f)) n = virhe::TiedostoaEiVoiKayttaa;
    // The same code has two sentences: this one when nothing is left at the path, the next one
    // when another file stands there.
    if (koodi == SQLITE_READONLY_DBMOVED && !f.isEmpty() && !QFileInfo::exists(f))
        return Virhe(n, PoistettuKaytossa(f), tekninen);
    if (koodi == SQLITE_READONLY_DBMOVED) {
        // The file was replaced under a connection that still reads the old
        // one (another running copy restored or replaced it): nothing is
        // written there, and the user is told what to do.
        return Virhe(n, QStringLiteral("Tiedosto ") + f +
                            QStringLiteral(" on korvattu toisella sen ollessa avoinna (esimerkiksi toinen ohjelma palautti "
                                           "varmuuskopion), joten muutosta ei tallennettu. Sulje tiedosto ja avaa se "
                                           "uudelleen, ja tee muutos sitten uudelleen."),
                     tekninen);
    }
    // Who the readers are is asked only when readers blocked the lock. In other cases
    // KayttajanViesti does not look at the value.
    const bool lukijat = (koodi & 0xff) == SQLITE_BUSY && OdottiLukijoita(db);
    return Virhe(n, KayttajanViesti(n, koodi, f, lukijat, lukijat ? KenenLukijoita(db) : Lukijat::Tuntemattomat),
                 tekninen);
}

// A notice for a save that is still waiting, built from the same reader phrases as the lock
// errors.
QString LukijoidenOdotus(Lukijat kenen, const QString& tiedosto)
{
    return QStringLiteral("Tallennus odottaa, että %1 lukee tiedoston %2 loppuun.").arg(Lukija(kenen), tiedosto);
}

void HeitaSqlite(sqlite3* db, int rc, const QString& lisatieto)
{
    throw SqliteVirhe(db, rc, lisatieto);
}

}  // namespace dbapu

namespace {
TeknisenTiedonKirjaaja& teknisenTiedonKirjaaja()
{
    // A static inside the function is ready at the first call, even if that comes from another
    // file's static initialisation.
    static TeknisenTiedonKirjaaja k = nullptr;
    return k;
}
}  // namespace

void AsetaTeknisenTiedonKirjaaja(TeknisenTiedonKirjaaja kirjaaja)
{
    teknisenTiedonKirjaaja() = kirjaaja;
}

void KirjaaTekninenTieto(const Virhe& virhe)
{
    // An error without technical text is not reported, and neither is one that comes before a
    // handler has been set.
    if (virhe.tekninen.isEmpty()) return;
    if (const TeknisenTiedonKirjaaja k = teknisenTiedonKirjaaja()) k(virhe);
}

namespace dbapu {

// --- types ----------------------------------------------------------------

Muunnos MuunnosTyypille(Kenttatyyppi t)
{
    switch (t) {
    case Kenttatyyppi::Long:
    case Kenttatyyppi::Integer:
    case Kenttatyyppi::Byte: return Muunnos::Kokonais;
    case Kenttatyyppi::Boolean: return Muunnos::Totuus;
    case Kenttatyyppi::Paivays: return Muunnos::Paivays;
    default: return Muunnos::Luonnollinen;
    }
}

// Splits a declared column type into field type and size. The name is compared in upper case and
// without its bracket: " varchar(20) " gives Teksti and 20. An unknown name returns false with
// tyyppi untouched and koko 0.
bool TulkitseTyyppi(const QByteArray& maaritelty, Kenttatyyppi& tyyppi, int& koko)
{
    QByteArray m = maaritelty.trimmed().toUpper();
    koko = 0;
    int sulku = m.indexOf('(');
    QByteArray nimi = sulku >= 0 ? m.left(sulku).trimmed() : m;
    if (sulku >= 0) {
        const int loppu = m.indexOf(')', sulku);
        bool ok = false;
        // A length of -1 takes the rest of the text, for a bracket that is not closed. Of "10,2"
        // only the 10 is used, and something that is not a number leaves koko at 0.
        const QByteArray luku = m.mid(sulku + 1, loppu < 0 ? -1 : loppu - sulku - 1).trimmed();
        const int k = luku.split(',').value(0).trimmed().toInt(&ok);
        if (ok) koko = k;
    }
    if (nimi == "TEXT" || nimi == "VARCHAR" || nimi == "CHAR" || nimi == "NVARCHAR" || nimi == "NCHAR" ||
        nimi == "CHARACTER" || nimi == "VARYING CHARACTER") {
        // The size separates the two text kinds: TEXT(50) is Teksti, while a bare TEXT is Muistio,
        // which SarakkeenMaaritys writes without a length check.
        tyyppi = koko > 0 ? Kenttatyyppi::Teksti : Kenttatyyppi::Muistio;
        return true;
    }
    // Only texts keep a size, so DOUBLE(10,2) ends with koko 0.
    koko = 0;
    if (nimi == "MEMO" || nimi == "CLOB" || nimi == "LONGTEXT" || nimi == "MEMO TEXT") tyyppi = Kenttatyyppi::Muistio;
    else if (nimi == "DOUBLE" || nimi == "REAL" || nimi == "FLOAT" || nimi == "DOUBLE PRECISION") tyyppi = Kenttatyyppi::Double;
    else if (nimi == "INTEGER" || nimi == "INT" || nimi == "LONG" || nimi == "BIGINT") tyyppi = Kenttatyyppi::Long;
    else if (nimi == "SMALLINT" || nimi == "SHORT" || nimi == "INTEGER16") tyyppi = Kenttatyyppi::Integer;
    else if (nimi == "TINYINT" || nimi == "BYTE") tyyppi = Kenttatyyppi::Byte;
    else if (nimi == "BOOLEAN" || nimi == "BIT" || nimi == "BOOL") tyyppi = Kenttatyyppi::Boolean;
    else if (nimi == "DATE" || nimi == "DATETIME") tyyppi = Kenttatyyppi::Paivays;
    else return false;
    return true;
}

// Writes type names that TulkitseTyyppi reads back as the same field type, so the two must be
// changed together. A text without a size comes back as Muistio, which is why Teksti is always
// written with one.
QString SarakkeenMaaritys(const Kentta& k)
{
    switch (k.tyyppi) {
    case Kenttatyyppi::Teksti: {
        // The default size of a text field defined without one.
        const int koko = k.koko > 0 ? k.koko : 50;
        // The first arg fills both places of %1: size 30 gives TEXT(30) and a check of at most 30.
        // SQLite does not enforce the number in the type, so the CHECK does the limiting, and
        // length() counts characters, not UTF-8 bytes. Numero turns its failure into
        // KenttaLiianPieni.
        return QStringLiteral("TEXT(%1) COLLATE SUOMI CHECK(length(%2) <= %1)").arg(koko).arg(Lainaa(k.nimi));
    }
    case Kenttatyyppi::Muistio: return QStringLiteral("TEXT COLLATE SUOMI");
    case Kenttatyyppi::Double: return QStringLiteral("DOUBLE");
    case Kenttatyyppi::Long: return QStringLiteral("INTEGER");
    case Kenttatyyppi::Integer: return QStringLiteral("SMALLINT");
    case Kenttatyyppi::Byte: return QStringLiteral("TINYINT");
    case Kenttatyyppi::Boolean: return QStringLiteral("BOOLEAN");
    case Kenttatyyppi::Paivays: return QStringLiteral("DATE");
    }
    return QStringLiteral("TEXT COLLATE SUOMI");
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace {
// The target attribute allows the AVX instruction in this function without building the whole file
// for AVX. Call it only after the processor has been asked, as one without AVX stops at an illegal
// instruction.
__attribute__((target("avx"))) void Vzeroupper()
{
    _mm256_zeroupper();
}
}  // namespace

// Clears the upper halves of the vector registers, which can slow down later SSE code when left in
// use. The processor is asked once, at the first call.
void PuhdistaVektorit()
{
    static const bool onAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (onAvx) Vzeroupper();
}
#else
// Elsewhere the call does nothing, so callers need no condition of their own.
void PuhdistaVektorit() {}
#endif

// Goes by the type held, not by what could be converted: the text "12" is not a number here, but a
// bool is.
bool OnLuku(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

// Compares with ASCII ranges instead of isLetter, so letters such as ä are refused: "Tili_2"
// passes, "2Tili" and "Määrä" do not.
bool OnTunniste(const QString& nimi)
{
    if (nimi.isEmpty() || nimi.size() > 64) return false;
    for (int i = 0; i < nimi.size(); ++i) {
        const QChar c = nimi[i];
        const bool kirjain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
        const bool numero = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!kirjain && !(numero && i > 0)) return false;
    }
    return true;
}

// --- values ---------------------------------------------------------------

QVariant LueArvo(sqlite3_stmt* s, int i, Muunnos m)
{
    // The stored value's kind decides, not the column's declaration, since an ordinary SQLite
    // column can hold any kind. It is asked before the value is read, because a conversion made by
    // a read leaves the reported type undefined.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(s, i);
        if (m == Muunnos::Totuus) return QVariant(v != 0);
        // The same split as in Kopiorivit::Arvona, so both ways of reading give the same variant
        // type: 2147483647 is an int, 2147483648 a qlonglong.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(v));
        return QVariant(static_cast<qlonglong>(v));
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(s, i);
        if (m == Muunnos::Totuus) return QVariant(d != 0);
        return QVariant(d);
    }
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        // The length is asked for after the text, so that it counts the bytes of this UTF-8 form.
        // Passing it on also keeps a NUL inside the text from cutting it short.
        const int n = sqlite3_column_bytes(s, i);
        QString t = QString::fromUtf8(p, n);
        if (m == Muunnos::Paivays) {
            // Ten characters are a bare date, 2024-03-31, and give a QDate; any other length is
            // tried as a date with a time. A text that is not valid as either falls through and is
            // returned as it stands.
            if (t.size() == 10) {
                const QDate d = QDate::fromString(t, Qt::ISODate);
                if (d.isValid()) return QVariant(d);
            } else {
                const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
                if (dt.isValid()) return QVariant(dt);
            }
        }
        return QVariant(std::move(t));
    }
    default: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(s, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(s, i)));
    }
    }
}

void Utf8(QStringView t, std::string& kohde)
{
    // Texts are nearly always plain ASCII: copied as they are, without an
    // allocation once the buffer has grown.
    const qsizetype n = t.size();
    // One byte for each UTF-16 unit, which is exact as long as the text is ASCII.
    kohde.resize(static_cast<size_t>(n));
    const QChar* p = t.data();
    char* q = kohde.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        // The first character beyond ASCII discards the bytes written so far, and the whole text
        // is converted again. "Määrä" has 5 characters but takes 8 bytes, so the size set above
        // would not do.
        if (c >= 0x80) {
            const QByteArray u = t.toUtf8();
            kohde.assign(u.constData(), static_cast<size_t>(u.size()));
            return;
        }
        q[i] = static_cast<char>(c);
    }
}

// Tells whether the bytes survive a trip through QString unchanged. ASCII does; other bytes must
// be valid UTF-8 and must not begin with a byte order mark.
bool SailyyQStringina(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            // QString::fromUtf8 drops a leading byte order mark, so those three bytes would be
            // lost. The mark is itself not ASCII, so a text that has one always gets here.
            if (n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) return false;
            return QByteArrayView(p, qsizetype(n)).isValidUtf8();
        }
    return true;
}

// The byte count to bind a text with: -1 when the buffer holds no NUL of its
// own, so the engine knows the text is terminated (std::string always is) and
// need not copy it to add one whenever a function such as length() reads it.
int SidottavaPituus(const std::string& t)
{
    // With a NUL inside, -1 would end the text there; the real count binds "a", NUL, "b" as three
    // bytes.
    return std::memchr(t.data(), 0, t.size()) ? static_cast<int>(t.size()) : -1;
}

// Binds without a copy: the engine reads puskuri in place, so the buffer must stay alive and
// unchanged until the parameter is bound again or cleared, or the statement is finalized.
void SidoTeksti(sqlite3* db, sqlite3_stmt* s, int i, QStringView t, std::string& puskuri)
{
    Utf8(t, puskuri);
    const int rc = sqlite3_bind_text(s, i, puskuri.data(), SidottavaPituus(puskuri), SQLITE_STATIC);
    if (rc != SQLITE_OK) {
        // Parameters are numbered from 1, and SQLITE_RANGE means that the statement has none with
        // this number.
        if (rc == SQLITE_RANGE)
            throw Virhe(virhe::LiianVahanParametreja, QStringLiteral("Lauseessa ei ole parametria %1.").arg(i));
        HeitaSqlite(db, rc);
    }
}

void SidoArvo(sqlite3* db, sqlite3_stmt* s, int i, const QVariant& v)
{
    int rc = SQLITE_OK;
    // An empty string is not null: it is bound as a text of length 0, which SQL keeps apart from
    // NULL.
    if (v.isNull()) {
        rc = sqlite3_bind_null(s, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(s, i, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong: rc = sqlite3_bind_int64(s, i, v.toLongLong()); break;
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(s, i, static_cast<sqlite3_int64>(v.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(s, i, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // The buffers in these cases end with the case, so SQLITE_TRANSIENT makes the engine
            // take its own copy.
            rc = sqlite3_bind_blob(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Stored as ISO text, 2024-03-31, whose ten characters LueArvo recognises as a bare date.
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(s, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        // Fractions of a second and the time zone are not stored. The 19 characters of
        // 2024-03-31T08:15:00 make LueArvo read the value back as a date with a time.
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(s, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            std::string u;
            Utf8(*static_cast<const QString*>(v.constData()), u);
            rc = sqlite3_bind_text(s, i, u.data(), SidottavaPituus(u), SQLITE_TRANSIENT);
            break;
        }
        // Other types are bound as the text QVariant makes of them; one that has no text form
        // becomes an empty text, not NULL.
        default: {
            std::string u;
            Utf8(v.toString(), u);
            rc = sqlite3_bind_text(s, i, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_RANGE)
            throw Virhe(virhe::LiianVahanParametreja, QStringLiteral("Lauseessa ei ole parametria %1.").arg(i));
        HeitaSqlite(db, rc);
    }
}

// --- statement -------------------------------------------------------------

namespace {
// The connections a read-ahead walk holds, and those whose commit waits for
// readers. Nearly always none: a statement then only reads the count.
struct Esiluvut {
    // Counts the entries of both lists together, so zero means that neither needs a search.
    std::atomic<int> maara{0};
    std::mutex m;
    std::vector<sqlite3*> kahvat;
    std::vector<sqlite3*> vahvistavat;
};
Esiluvut& esiluvut()
{
    static Esiluvut e;
    return e;
}
// The connection that this thread itself reads ahead on. TarkistaEsiluku lets that thread use it
// while the others are refused.
thread_local sqlite3* tEsiluettava = nullptr;

// The pointer to member picks the list, so both kinds of reservation share the same lock and
// count.
void Varaa(std::vector<sqlite3*> Esiluvut::*lista, sqlite3* db)
{
    Esiluvut& e = esiluvut();
    const std::lock_guard<std::mutex> l(e.m);
    (e.*lista).push_back(db);
    e.maara.fetch_add(1);
}

void Vapauta(std::vector<sqlite3*> Esiluvut::*lista, sqlite3* db)
{
    Esiluvut& e = esiluvut();
    const std::lock_guard<std::mutex> l(e.m);
    auto& v = e.*lista;
    // Only one entry is removed: a connection reserved twice stays reserved until both guards are
    // gone.
    const auto i = std::find(v.begin(), v.end(), db);
    if (i != v.end()) v.erase(i);
    e.maara.fetch_sub(1);
}
}  // namespace

// From here until the destructor, statements on db are refused in every thread except one that has
// marked it with EsilukuSaie.
EsilukuVaraus::EsilukuVaraus(sqlite3* db) : db_(db) { Varaa(&Esiluvut::kahvat, db); }

EsilukuVaraus::~EsilukuVaraus() { Vapauta(&Esiluvut::kahvat, db_); }

// Stricter than EsilukuVaraus: TarkistaEsiluku makes no exception for this list, so not even a
// thread marked with EsilukuSaie may use the connection.
VahvistusVaraus::VahvistusVaraus(sqlite3* db) : db_(db) { Varaa(&Esiluvut::vahvistavat, db); }

VahvistusVaraus::~VahvistusVaraus() { Vapauta(&Esiluvut::vahvistavat, db_); }

// The earlier value is kept and put back by the destructor, so nested guards unwind in reverse
// order. The variable belongs to the thread, so the guard must be destroyed in the thread that
// made it.
EsilukuSaie::EsilukuSaie(sqlite3* db) : edellinen_(std::exchange(tEsiluettava, db)) {}

EsilukuSaie::~EsilukuSaie()
{
    tEsiluettava = edellinen_;
}

void TarkistaEsiluku(sqlite3* db)
{
    Esiluvut& e = esiluvut();
    // Only the count is read without the lock. The lists can change under another thread and are
    // searched with the mutex held.
    if (e.maara.load(std::memory_order_relaxed) == 0) return;
    // The answers are collected under the lock and the exceptions built after it is released. When
    // both are true, the waiting commit is the one reported.
    bool luetaan = false, vahvistetaan = false;
    {
        const std::lock_guard<std::mutex> l(e.m);
        luetaan = tEsiluettava != db && std::find(e.kahvat.begin(), e.kahvat.end(), db) != e.kahvat.end();
        vahvistetaan = std::find(e.vahvistavat.begin(), e.vahvistavat.end(), db) != e.vahvistavat.end();
    }
    if (vahvistetaan)
        throw Virhe(virhe::VirheellinenToiminto,
                    QStringLiteral("Tietokantayhteyden tallennus odottaa lukijoita: sillä ei voi suorittaa muuta ennen "
                                   "kuin tallennus on valmis."));
    if (luetaan)
        throw Virhe(virhe::VirheellinenToiminto,
                    QStringLiteral("Tietokantayhteyttä luetaan edelle toisessa säikeessä: sillä ei voi suorittaa "
                                   "muuta ennen kuin läpikäynti on loppunut."));
}

Lause::Lause(sqlite3* db, const QString& sql, bool pysyva) : db_(db)
{
    if (!db)
        throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    TarkistaEsiluku(db);
    // Kept in a variable because loppu points into these bytes during the loop below.
    const QByteArray u = KorvaaSanafunktiot(sql).toUtf8();
    const char* loppu = nullptr;
    // The length includes the closing NUL, which spares SQLite a copy of the text. The persistent
    // flag tells it that the statement will be kept and used many times.
    const int rc = sqlite3_prepare_v3(db, u.constData(), static_cast<int>(u.size()) + 1,
                                      pysyva ? SQLITE_PREPARE_PERSISTENT : 0, &s_, &loppu);
    if (rc != SQLITE_OK) {
        s_ = nullptr;
        HeitaSqlite(db, rc, sql);
    }
    // One statement at a time: anything after it other than blanks and
    // semicolons is refused, so text spliced into a statement cannot add another.
    for (const char* p = loppu; p && *p; ++p) {
        // "SELECT 1; " passes, while "SELECT 1; DELETE FROM a" stops at the D. A comment after the
        // semicolon is refused too, as its first character is not a blank.
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            // A constructor that throws gets no destructor call, so the statement has to be
            // released here.
            sqlite3_finalize(s_);
            s_ = nullptr;
            throw Virhe(virhe::Syntaksivirhe, QStringLiteral("Lauseen perässä on toinen lause: ") + sql);
        }
    }
    // For a text of nothing but blanks or comments SQLite reports success and gives a null
    // statement.
    if (!s_)
        throw Virhe(virhe::Syntaksivirhe, QStringLiteral("Tyhjä lause."));
}

Lause::~Lause()
{
    if (s_) sqlite3_finalize(s_);
}

Lause::Lause(Lause&& o) noexcept : db_(o.db_), s_(o.s_)
{
    // The source lets go of the statement, so only one object finalizes it.
    o.s_ = nullptr;
}

Lause& Lause::operator=(Lause&& o) noexcept
{
    // Without this test an assignment to itself would finalize the statement and then keep the
    // dead pointer.
    if (this != &o) {
        if (s_) sqlite3_finalize(s_);
        db_ = o.db_;
        s_ = o.s_;
        o.s_ = nullptr;
    }
    return *this;
}

// Parameters are counted from 1, as in SQLite, while Sarake and Int64 count columns from 0.
void Lause::Sido(int i, const QVariant& v)
{
    SidoArvo(db_, s_, i, v);
}

void Lause::SidoInt(int i, qint64 v)
{
    const int rc = sqlite3_bind_int64(s_, i, v);
    if (rc != SQLITE_OK) HeitaSqlite(db_, rc);
}

void Lause::SidoNull(int i)
{
    sqlite3_bind_null(s_, i);
}

void Lause::SidoKaikki(const QVariantList& arvot)
{
    // This is the highest parameter number, not the number of question marks: "?1 + ?1" takes one
    // value, and a lone "?3" takes three.
    const int n = sqlite3_bind_parameter_count(s_);
    // Compared before anything is bound, so a list of the wrong length leaves the earlier bindings
    // as they were.
    if (n != arvot.size())
        throw Virhe(virhe::LiianVahanParametreja,
                    QStringLiteral("Lause odottaa %1 arvoa, annettiin %2: %3")
                        .arg(n)
                        .arg(arvot.size())
                        .arg(QString::fromUtf8(sqlite3_sql(s_))));
    for (int i = 0; i < n; ++i) SidoArvo(db_, s_, i + 1, arvot[i]);
}

bool Lause::Askel()
{
    // Checked at every step and not only when preparing, as a read-ahead or a waiting commit may
    // have begun in between.
    TarkistaEsiluku(db_);
    int rc = sqlite3_step(s_);
    // Another workstation's save interrupted since this reader opened the
    // file: finished, the statement (which has read nothing yet) runs again.
    for (int kerta = 0; rc == SQLITE_READONLY_ROLLBACK && kerta < 3 && ViimeisteleKeskenLukua(db_, rc); ++kerta) {
        // A reset keeps the bindings, so the new run has the same values. After three rounds, or
        // when ViimeisteleKeskenLukua answers false, the code goes on to the error below.
        sqlite3_reset(s_);
        rc = sqlite3_step(s_);
    }
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The exception is made while the connection still holds this step's error. The reset comes
    // after it and leaves the statement ready to run again.
    const Virhe v = SqliteVirhe(db_, rc, QString::fromUtf8(sqlite3_sql(s_)));
    sqlite3_reset(s_);
    throw v;
}

void Lause::Nollaa()
{
    // A reset alone keeps the bindings. Clearing them also ends the engine's use of a buffer given
    // by SidoTeksti, and a parameter not bound again then reads as NULL.
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

int Lause::Sarakkeita() const
{
    // Known as soon as the statement is prepared, and 0 for one that returns no columns, such as
    // an UPDATE.
    return sqlite3_column_count(s_);
}

// There is a value to read only while the latest Askel returned true.
QVariant Lause::Sarake(int i, Muunnos m) const
{
    return LueArvo(s_, i, m);
}

qint64 Lause::Int64(int i) const
{
    // The engine converts what it finds: NULL gives 0, just like a stored 0, and the text "12 kpl"
    // gives 12. Use Sarake where NULL must be told apart.
    return sqlite3_column_int64(s_, i);
}

}  // namespace dbapu
