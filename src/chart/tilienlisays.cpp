/*
 * Adds missing accounts and VAT rates to period databases without changing the rows already there.
 * The additions are gathered into a Lisayslahde, from a database or from CSV files, and
 * AjaTilienLisays takes them through the run: it asks the user, collects the targets, sees to the
 * backups, updates one database at a time and writes the logs. Each database is updated in its own
 * transaction, so one that fails is skipped and the rest go on. The file also creates the
 * databases that hold such additions.
 */
#include "chart/tilienlisays.h"

#include "company/yritysovi.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kielto.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "common/varmuuskopio.h"
#include "company/oikeudet.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/yksityinen.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A null value gives an empty text, so in the logs a missing percentage differs from a real 0.
QString lukuTekstina(const QVariant& v)
{
    if (v.isNull()) return QString();
    return YleinenLukumuoto(v.toDouble());
}

// The declared size counts only when it is above zero; otherwise the caller's default is the
// limit.
int kentanKoko(Tietokanta& db, const QString& taulu, const QString& kentta, int oletus)
{
    const Kentta k = db.KentanTiedot(taulu, kentta);
    return k.koko > 0 ? k.koko : oletus;
}

// Adds one source into one open database; throws Virhe.
void lisaa(Tietokanta& db, const QString& polku, const Lisayslahde& lahde, Lisaysloki& loki)
{
    // Checked before any write. The error number matters: LisaaPuuttuvatTilitJaVerokannat turns it
    // into EiTilikausi instead of Kiireinen.
    if (!db.OnkoTaulu(QStringLiteral("Tilikartta")) || !db.OnkoTaulu(QStringLiteral("ALVkannat")))
        throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("ei ole tilikausitietokanta"));
    // The limits come from the target itself, so the same source may be cut differently in two
    // databases.
    const int nroKoko = kentanKoko(db, QStringLiteral("Tilikartta"), QStringLiteral("Tilinumero"), 8);
    const int koodiKoko = kentanKoko(db, QStringLiteral("Tilikartta"), QStringLiteral("ALVtunnus"), 6);
    const int nimiKoko = kentanKoko(db, QStringLiteral("Tilikartta"), QStringLiteral("Tilinnimi"), 30);
    for (const Lisayslahteentili& t : lahde.tilit) {
        // COLLATE BINARY makes the match exact whatever collation the column has. The query runs
        // for each source row inside the transaction, so a number that comes twice in the source
        // is added once and the second is logged as already there.
        const auto olemassa = db.Rivit(
            QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY "
                           "LIMIT 1"),
            {t.numero});
        if (olemassa.empty()) {
            // The columns from the seventh on get an explicit 0, and those between the name and
            // the seventh are left to their defaults. With eight columns, the statement names the
            // three text fields and the last two columns, with the values ?, ?, ?, 0, 0. A new
            // text column must therefore not be placed after the sixth.
            const QStringList numeeriset = [&] {
                QStringList l;
                const std::vector<Kentta> k = db.Kentat(QStringLiteral("Tilikartta"));
                for (size_t i = 6; i < k.size(); ++i) l << Lainaa(k[i].nimi);
                return l;
            }();
            QString sarakkeet = QStringLiteral("Tilinumero, ALVtunnus, Tilinnimi");
            QString arvot = QStringLiteral("?, ?, ?");
            for (const QString& k : numeeriset) {
                sarakkeet += QStringLiteral(", ") + k;
                arvot += QStringLiteral(", 0");
            }
            db.Suorita(QStringLiteral("INSERT INTO Tilikartta (%1) VALUES (%2)").arg(sarakkeet, arvot),
                       {t.numero.left(nroKoko), t.alvtunnus.left(koodiKoko), t.nimi.left(nimiKoko)});
            loki.lisatty << polku + QStringLiteral(":   Lisättiin tili ") + t.numero + QLatin1Char(' ') + t.alvtunnus +
                                QLatin1Char(' ') + t.nimi;
        } else {
            // The number alone decides: an account with another name or VAT code stays as it is,
            // and the log shows both versions so that the user can compare them.
            const QVariantList& o = olemassa.front();
            loki.eiLisatty << polku + QStringLiteral(":   Ei lisätty tiliä ") + t.numero + QLatin1Char(' ') + t.alvtunnus +
                                  QLatin1Char(' ') + t.nimi + QStringLiteral(", koska tilikartassa oli jo tili ") +
                                  o[0].toString() + QLatin1Char(' ') + o[1].toString() + QLatin1Char(' ') +
                                  o[2].toString();
        }
    }
    // Rates follow the same rule by code: if the target has code 12 with another percentage, that
    // percentage stays and both go into the log.
    for (const LisattavaKanta& k : lahde.kannat) {
        const auto olemassa = db.Rivit(
            QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat WHERE Koodi = ? COLLATE BINARY LIMIT 1"), {k.koodi});
        if (olemassa.empty()) {
            db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"),
                       {k.koodi, k.prosentti});
            loki.lisatty << polku + QStringLiteral(":   Lisättiin verokanta ") + k.koodi + QLatin1Char(' ') +
                                k.prosenttiTeksti;
        } else {
            loki.eiLisatty << polku + QStringLiteral(":   Ei lisätty verokantaa ") + k.koodi + QLatin1Char(' ') +
                                  k.prosenttiTeksti + QStringLiteral(", koska tietokannassa oli jo verokanta ") +
                                  olemassa.front()[0].toString() + QLatin1Char(' ') +
                                  lukuTekstina(olemassa.front()[1]);
        }
    }
    // Clears out rates whose code is null or blank, but only when the source brought rates. It
    // comes after the inserts, so a blank code from the source goes too.
    if (!lahde.kannat.isEmpty())
        db.Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE TRIM(IFNULL(Koodi, '')) = ''"));
}

// An empty answer means that nothing prevents the use of the file.
bool sallittu(const QString& polku)
{
    return YrityksenTiedostonEste(polku, false).isEmpty();
}

// Canonical paths are compared, so another spelling of the same folder is still recognised. A root
// that does not exist has an empty canonical path, and the answer is then false.
bool onVarmuuskansio(const QFileInfo& f)
{
    const QString juuri = QFileInfo(gJuurenPolku).canonicalFilePath();
    return !juuri.isEmpty() && f.canonicalFilePath() == juuri + QLatin1Char('/') + kPuunVarmuuskansio;
}

// No is the default button, so a hasty Enter stops the reading instead of accepting doubtful data.
bool kysy(const QString& teksti)
{
    return MsgBox(teksti, vbYesNo + vbCritical + vbDefaultButton2) == vbYes;
}

}  // namespace

QString LuoVerotiliKpt()
{
    const QString polku = gJuurenPolku + QStringLiteral("verotili.kpt");
    // An existing file is returned as it stands, with whatever accounts the user has put there.
    if (QFileInfo::exists(polku)) return polku;
    // Built beside the target and given its name whole, only while it is
    // free: another copy that made it meanwhile keeps its own. The program
    // makes it for any user; once there it is the main user's (yritysovi.h).
    const OmanTiedostonKirjoitus oma(polku);
    TeeTietokantaPaikalleen(polku, false, [](Tietokanta& db) {
        // Tables and rows are confirmed together at the end, so an error on the way leaves no
        // half-filled table confirmed.
        Tapahtuma t(db);
        tilikausikanta::LuoTilikartta(db);
        tilikausikanta::LuoALVkannat(db);
        // Each row is number, VAT code and name, in the order of the INSERT below. The names hold
        // letters outside ASCII and are therefore decoded as UTF-8.
        static const char* const tilit[][3] = {
            {"1537", "OA12", "Ostojen 12% ALV saaminen"},    {"2467", "MA12", "Myynnin 12% ALV velka"},
            {"3002", "AMB12", "Myynti ALV 12%"},              {"4002", "AOB12", "Ostot ALV 12%"},
            {"6992", "AOB12", "Muut liikekulut ALV 12%"},     {"1534", "PV", "EU-palv.ost.ALV-saaminen"},
            {"2463", "PS", "EU-palv.ost.ALV-velka"},          {"2479", "", "Verotilitapahtumat"},
            {"3021", "NO", "0-verokannan myynti"},            {"3041", "PM", "EU-palvelumyynti"},
            {"4051", "PHM", "EU-palv.osto(käsikirjaus)"},     {"4052", "PHV22", "EU-palveluosto 22% (autom.)"},
            {"4053", "PHV12", "EU-palveluosto 12% (autom.)"}, {"4054", "PHV8", "EU-palveluosto 8% (autom.)"},
            {"4081", "PHE", "EU-palveluosto veroton"},        {"4082", "PHS22", "EU-palveluosto 22% (ei väh.k.)"},
            {"4083", "PHS12", "EU-palveluosto 12% (ei väh.k.)"}, {"4084", "PHS8", "EU-palveluosto 8% (ei väh.k.)"}};
        for (const auto& r : tilit)
            db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
        db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('12', 12)"));
        t.Vahvista();
    });
    return polku;
}

// Makes both tables with no accounts or rates of its own, in the form that LueLisayslahde reads.
void LuoTilinlisaysTietokanta(const QString& polku)
{
    TeeTietokantaPaikalleen(polku, true, [](Tietokanta& db) {
        Tapahtuma t(db);
        tilikausikanta::LuoTilikartta(db);
        tilikausikanta::LuoALVkannat(db);
        t.Vahvista();
    });
}

// Reads both tables whole, without cutting or checking lengths; lisaa does the cutting for
// accounts against each target. Errors go to the caller.
Lisayslahde LueLisayslahde(const QString& polku)
{
    Lisayslahde l;
    auto db = Tietokanta::Avaa(polku, true);
    for (const QVariantList& r : db->Rivit(
             QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY Tilinumero")))
        l.tilit.append({r[0].toString(), r[1].toString(), r[2].toString()});
    // The ordering is added only when the table has a row order to sort by, because a query naming
    // a column that is not there would fail.
    const QString jarjestys = db->OnkoRivijarjestys(QStringLiteral("ALVkannat"))
                                  ? QStringLiteral(" ORDER BY ") + kRivijarjestys
                                  : QString();
    for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat") + jarjestys))
        l.kannat.append({r[0].toString(), r[1], lukuTekstina(r[1])});
    return l;
}

// False means that a file was not allowed or the user stopped at a question; `lahde` may then hold
// the rows read so far and must not be used. Both files are checked for access before either is
// read.
bool LueLisaysCsv(const QString& tiliCsv, const QString& kantaCsv, Lisayslahde& lahde)
{
    lahde = {};
    for (const QString& csv : {tiliCsv, kantaCsv})
        if (!csv.isEmpty() && !SaakoAvataYrityksenTiedoston(csv)) return false;
    if (!tiliCsv.isEmpty()) {
        for (const QString& rivi : LueRivit(tiliCsv)) {
            QString numero = fe_CsvKentta(rivi, 1), koodi = fe_CsvKentta(rivi, 2), nimi = fe_CsvKentta(rivi, 3);
            // A heading or an empty line is passed over before any question.
            bool ok = false;
            // The heading "Tilinumero" fails the conversion, and 0 and negative numbers are passed
            // over too. The test is written as !(n > 0) so that a NaN is also rejected.
            const double n = numero.trimmed().toDouble(&ok);
            if (!ok || !(n > 0)) continue;
            // All the excess lengths of a row are gathered into one question. The limits 8, 6 and
            // 30 are the same as the defaults in lisaa, which cuts again if the target's columns
            // are narrower.
            QString viesti;
            if (numero.size() > 8)
                viesti += QStringLiteral("Tilinumero ") + numero + QStringLiteral(" on liian pitkä (max 8 merkkiä).\n");
            if (koodi.size() > 6)
                viesti += QStringLiteral("Alv-koodi ") + koodi + QStringLiteral(" on liian pitkä (max 6 merkkiä).\n");
            if (nimi.size() > 30)
                viesti += QStringLiteral("Tilinnimi '") + nimi + QStringLiteral("' on liian pitkä (max 30 merkkiä).\n");
            if (!viesti.isEmpty() &&
                !kysy(viesti + QStringLiteral("Jatketaanko silti (katkaisten sallittuun merkkimäärään)?")))
                return false;
            numero = numero.left(8);
            koodi = koodi.left(6);
            nimi = nimi.left(30);
            // The length is tested, not the value: 153 brings the question, 1537 does not.
            if (numero.size() < 4 &&
                !kysy(QStringLiteral("Tilien csv:ssä ensimmäinen tilinumero on ") + numero +
                      QStringLiteral(", eli tiedostossa ei liene tilikartta-aineistoa. Jatketaanko silti?")))
                return false;
            lahde.tilit.append({numero, koodi, nimi});
        }
    }
    // A rate file that is not given or cannot be opened is no error: the accounts read above are
    // enough.
    if (kantaCsv.isEmpty() || !fe_VoikoAvata(kantaCsv)) return true;
    for (const QString& rivi : LueRivit(kantaCsv)) {
        QString koodi = fe_CsvKentta(rivi, 1);
        const QString prosentti = fe_CsvKentta(rivi, 2);
        // The limit here is 4 characters, not the 6 of the accounts' codes. A code "25500" is
        // asked about and cut to "2550", which then meets the second question below; "255" passes
        // both.
        if (koodi.size() > 4 &&
            !kysy(QStringLiteral("Alv-koodi ") + koodi + QStringLiteral(" on liian pitkä (max 4 merkkiä).\n") +
                  QStringLiteral("Jatketaanko silti (katkaisten sallittuun merkkimäärään)?")))
            return false;
        koodi = koodi.left(4);
        if (koodi.trimmed().isEmpty()) continue;
        // Rate codes of three characters ("255", "135") are in use, so only a
        // longer code suggests that the file holds something else.
        if (koodi.size() > 3 &&
            !kysy(QStringLiteral("Alv-kantojen csv:ssä ensimmäinen koodi on ") + koodi +
                  QStringLiteral(", eli tiedostossa ei liene alv-kanta-aineistoa. Jatketaanko silti?")))
            return false;
        // The number goes into the database, while the text as written in the CSV is kept for the
        // log lines.
        lahde.kannat.append({koodi, fe_yleisval(prosentti), prosentti});
    }
    return true;
}

// Drops the last four characters, so `polku` must end in an extension such as ".qop": "a.qop"
// becomes "a_qop_", fourteen digits of time and ".var". The new ending also keeps the copy out of
// KohdeTietokannat's results.
QString YksittaisvarmuuskopionNimi(const QString& polku, const QDateTime& aika)
{
    return polku.left(polku.size() - 4) + QStringLiteral("_qop_") + aika.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".var");
}

// Updates one database, after copying it beside the original when asked to. A failed copy stops
// the work before the database is opened, and `loki` grows only when the whole update was
// confirmed.
Lisaystulos LisaaPuuttuvatTilitJaVerokannat(const QString& polku, const Lisayslahde& lahde, Lisaysloki& loki,
                                            bool varmuuskopio, QString* kopioPolku)
{
    if (varmuuskopio) {
        const QString kopio = YksittaisvarmuuskopionNimi(polku, QDateTime::currentDateTime());
        try {
            KopioiTiedostoksi(polku, kopio, Olemassaoleva::Virhe);
        } catch (const Kielto&) {
            // Passed on to the caller instead of becoming a result. This handler stands before the
            // one for Virhe so that the wider one cannot take it first.
            throw;
        } catch (const Virhe&) {
            return Lisaystulos::VarmuuskopioEpaonnistui;
        }
        // Set before the update, so the caller learns of the copy even when the adding then fails.
        if (kopioPolku) *kopioPolku = kopio;
    }
    // Lines gather in a log of their own and join the caller's after the confirmation; otherwise a
    // failed update would leave claims of added accounts.
    Lisaysloki oma;
    try {
        auto db = Tietokanta::Avaa(polku);
        Tapahtuma t(*db);
        lisaa(*db, polku, lahde, oma);
        t.Vahvista();
    } catch (const Virhe& v) {
        // These two numbers tell that the file is not a period database. Any other Virhe comes
        // back as Kiireinen, whatever its number.
        if (v.numero == virhe::TauluaEiLoydy || v.numero == virhe::EiTietokanta) return Lisaystulos::EiTilikausi;
        return Lisaystulos::Kiireinen;
    }
    loki.eiLisatty << oma.eiLisatty;
    loki.lisatty << oma.lisatty;
    return Lisaystulos::Lisatty;
}

// True tells that the CSV files were read, not that rows were added: the result of the update is
// not passed on. When the reading stops, gPeruttu is set to -1 and the database is left alone.
bool LisaaTilitJaVerokannatCsvsta(const QString& polku, const QString& tiliCsv, const QString& kantaCsv,
                                  Lisaysloki& loki, bool varmuuskopio)
{
    Lisayslahde lahde;
    if (!LueLisaysCsv(tiliCsv, kantaCsv, lahde)) {
        gPeruttu = -1;
        return false;
    }
    LisaaPuuttuvatTilitJaVerokannat(polku, lahde, loki, varmuuskopio);
    return true;
}

QStringList KohdeTietokannat(const QString& kansio, const QString& teksti)
{
    QStringList tulos;
    QStringList jono{IlmanLoppuviivoja(kansio, true)};
    // Folders found on the way are appended to the same list, which grows during the loop; hence
    // the index, since iterators would not survive an append. The tree is walked level by level.
    for (int i = 0; i < jono.size(); ++i) {
        const QDir d(jono[i]);
        for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            // Links are skipped, as one pointing back up the tree could keep the walk going round
            // and bring the same database twice.
            if (f.isSymLink()) continue;
            if (f.isDir()) {
                // The backup folder is left out, because the copies in it keep their .qop names
                // and would be taken for targets.
                if (!onVarmuuskansio(f)) jono << f.absoluteFilePath();
            } else if (f.fileName().endsWith(QStringLiteral(".qop"), Qt::CaseInsensitive) &&
                       (teksti.isEmpty() || f.fileName().contains(teksti, Qt::CaseInsensitive))) {
                tulos << f.absoluteFilePath();
            }
        }
    }
    return tulos;
}

QString PuunVarmuuskopionKansio(const QString& kansio, const QDateTime& aika)
{
    QString nimi = IlmanLoppuviivoja(kansio, true);
    // The whole path is flattened into one folder name: D:/kirjat/oma becomes D__kirjat_oma,
    // followed by the time. Copies of different trees thus lie side by side under the root.
    nimi.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
    return gJuurenPolku + kPuunVarmuuskansio + QLatin1Char('/') + nimi + QLatin1Char('_') +
           aika.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString VarmuuskopioiTietokannat(const QString& kansio, const QStringList& tietokannat, const QDateTime& aika)
{
    const QString kohde = PuunVarmuuskopionKansio(kansio, aika);
    const QDir pohja(IlmanLoppuviivoja(kansio, true));
    YksityinenLuonti yksityinen;
    for (const QString& polku : tietokannat) {
        // The path below `kansio` is kept, so a/1.qop and b/1.qop do not meet in the same file.
        const QString uusi = kohde + QLatin1Char('/') + pohja.relativeFilePath(polku);
        LuoKansiot(QFileInfo(uusi).absolutePath(), true);
        try {
            KopioiYksiTiedosto(polku, uusi);
        } catch (const Virhe& v) {
            // The number is kept and the path is added to the message. The first failure ends the
            // copying, and the copies already made stay.
            throw Virhe(v.numero, QStringLiteral("Tiedostoa ei voi kopioida: ") + polku + QStringLiteral(" (") + v.viesti +
                                      QLatin1Char(')'));
        }
    }
    return kohde;
}

// Runs the whole addition. `aloitettu` stays false when there is nothing to add or the user
// answers No; it is true after a failed tree backup, though no database was touched.
Lisaysajo AjaTilienLisays(Lisayslaji laji, const Lisayslahde& lahde, const Lisayskohde& kohde, const QString& kuvaus)
{
    Lisaysajo ajo;
    const bool csv = laji == Lisayslaji::Csvsta;
    // The three names must differ, because the log loop at the end tells by name which field
    // receives the path.
    const QString eiNimi = csv ? QStringLiteral("~tilicsv.tmp") : QStringLiteral("~tilejdb.tmp");
    const QString onNimi = csv ? QStringLiteral("~tilics2.tmp") : QStringLiteral("~tiledb2.tmp");
    const QString yhdNimi = csv ? QStringLiteral("~tilics3.tmp") : QStringLiteral("~tilidb3.tmp");
    Lisaysloki loki;
    QStringList kohteet;
    // Nothing to add: told before any question or copy.
    if (lahde.tilit.isEmpty() && lahde.kannat.isEmpty()) {
        MsgBox(KielelleRuu(QStringLiteral("Lisättäviä tilejä ja alv-kantoja ei ole määritelty.")), vbOKOnly);
        return ajo;
    }
    // A single target is copied by LisaaPuuttuvatTilitJaVerokannat itself; a whole tree is copied
    // here, before its first database is changed.
    bool yksi = kohde.tapa == Kohdetapa::Yksi;
    if (yksi) {
        const QString kysymys =
            csv ? QStringLiteral("Lisätään tiedostossa ") + kuvaus + QStringLiteral(" luetellut tilit tietokannassa ") +
                      kohde.tietokanta + QStringLiteral(" olevaan tilikarttaan")
                : QStringLiteral("Lisätään ruudulla näkyvät tilit ja alv-kannat tietokantaan ") + kohde.tietokanta;
        if (MsgBox(KielelleRuu(kysymys), vbYesNo + vbDefaultButton2) != vbYes) return ajo;
        kohteet << kohde.tietokanta;
    } else {
        const QString kansio = IlmanLoppuviivoja(kohde.kansio, true);
        const QString suodatin = kohde.tapa == Kohdetapa::Teksti
                                     ? QStringLiteral(", jos qop-tiedoston nimessä on ") + kohde.teksti
                                     : QString();
        const QString kysymys =
            csv ? QStringLiteral("Lisätään tiedostossa ") + kuvaus + QStringLiteral(" luetellut tilit kaikkiin hakemiston ") +
                      kansio + QStringLiteral(" alla olevien tilikausitietokantojen tilikarttoihin") + suodatin
                : QStringLiteral("Lisätään ruudulla näkyvät tilit ja alv-kannat kaikkiin hakemiston ") + kansio +
                      QStringLiteral(" alla oleviin tilikausitietokantoihin") + suodatin;
        if (MsgBox(KielelleRuu(kysymys), vbYesNo + vbDefaultButton2) != vbYes) return ajo;
        Tiimalasi tiimalasi;
        kohteet = KohdeTietokannat(kansio, kohde.tapa == Kohdetapa::Teksti ? kohde.teksti : QString());
        // Only the databases the run may change are backed up: not the rest of
        // the tree, nor the books of companies the user has no right to.
        QStringList muutettavat;
        // `kohteet` itself keeps the forbidden paths, since the main loop needs them for its
        // count.
        for (const QString& polku : kohteet)
            if (sallittu(polku)) muutettavat << polku;
        QString varmuus;
        try {
            varmuus = VarmuuskopioiTietokannat(kansio, muutettavat, QDateTime::currentDateTime());
        } catch (const Virhe& v) {
            MsgBox(KielelleRuu(QStringLiteral("Kansion varmuuskopiointi epäonnistui, joten tilejä ei lisätty:")) +
                       QLatin1Char('\n') + v.viesti,
                   vbCritical);
            ajo.aloitettu = true;
            return ajo;
        }
        ajo.varmuuskopio = varmuus;
    }
    ajo.aloitettu = true;
    Tiimalasi tiimalasi;
    // Where each copy went heads the joined list.
    QStringList kopiot;
    if (!ajo.varmuuskopio.isEmpty()) kopiot << QStringLiteral("Varmuuskopio: ") + ajo.varmuuskopio;
    // The periods of companies the user may not open are counted, not named:
    // their names are no business of his.
    int kiellettyja = 0;
    for (const QString& polku : kohteet) {
        QString syy;
        if (!sallittu(polku)) {
            ++kiellettyja;
            continue;
        }
        QString kopio;
        // `yksi` serves as the backup flag: for a tree the copies exist already, and a second one
        // beside each database would be needless.
        const Lisaystulos tulos = LisaaPuuttuvatTilitJaVerokannat(polku, lahde, loki, yksi, &kopio);
        if (!kopio.isEmpty()) kopiot << QStringLiteral("Varmuuskopio: ") + kopio;
        switch (tulos) {
        case Lisaystulos::Lisatty: ajo.kasitellyt << polku; break;
        case Lisaystulos::Kiireinen: syy = QStringLiteral("tietokanta on käytössä tai lukittu"); break;
        case Lisaystulos::EiTilikausi: syy = QStringLiteral("ei ole tilikausitietokanta"); break;
        case Lisaystulos::VarmuuskopioEpaonnistui: syy = QStringLiteral("varmuuskopiointi epäonnistui"); break;
        }
        // A skipped database goes both to the result and to the log of what was not added, and the
        // loop goes on to the next.
        if (!syy.isEmpty()) {
            ajo.ohitetut << polku + QStringLiteral(":   Ei käsitelty, ") + syy;
            loki.eiLisatty << ajo.ohitetut.last();
        }
    }
    if (kiellettyja > 0) {
        ajo.ohitetut << QStringLiteral("Ei käsitelty ") + QString::number(kiellettyja) +
                            QStringLiteral(" tilikautta yrityksissä, joihin sinulla ei ole käyttöoikeutta.");
        loki.eiLisatty << ajo.ohitetut.last();
    }
    // The run's own logs, kept while the program runs.
    for (const auto& [laji, rivit] : {std::pair{eiNimi, loki.eiLisatty}, std::pair{onNimi, loki.lisatty},
                                      std::pair{yhdNimi, kopiot + loki.eiLisatty + loki.lisatty}}) {
        // Inside this loop `laji` is the file name from the pair and hides the parameter of the
        // same name. The path is taken before `tyo` is moved away, because the object is no longer
        // ours after that.
        OmaValiaikainen tyo = UusiTyotiedosto(gJuurenPolku, laji);
        KirjoitaRivit(tyo.Polku(), rivit);
        (laji == yhdNimi ? ajo.yhdistettyLoki : laji == eiNimi ? ajo.eiLisattyLoki : ajo.lisattyLoki) = tyo.Polku();
        PidaTyotiedosto(std::move(tyo));
    }
    // The joined log holds the backups first, then what was not added, then what was. It is opened
    // only when at least one of them has a line.
    if (!(kopiot.isEmpty() && loki.eiLisatty.isEmpty() && loki.lisatty.isEmpty())) se_AvaaMuistioon2(ajo.yhdistettyLoki);
    return ajo;
}
