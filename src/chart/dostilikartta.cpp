/*
 * Moves a chart of accounts with its VAT rates between the database and a line-based .tka file.
 * Reading goes from bytes to a parsed chart, then through a duplicate check, and last into the
 * tables inside one transaction; the parse is complete before a table is touched, so an unreadable
 * file changes nothing. Writing loads the chart, lists what the file format would lose, asks the
 * user, and then encodes and saves. Account names use the DOS code page, all other text
 * Windows-1252, and the reader and the writer must agree on this.
 */
#include "chart/dostilikartta.h"

#include "chart/alvkoodi.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QSet>

namespace {
constexpr char kErotin = char(0xA8);
// Counts bytes when reading and characters when writing; the two agree because the DOS code pages
// have one byte per character.
constexpr int kNimenLeveys = 30;
// The writer fills exactly this many rate slots in the header; TkaMenetykset reports the rates
// beyond them.
constexpr int kKirjoitettavatKannat = 5;

// Splits on LF and drops one CR from the end of a line. Just the piece after the final line break
// is removed, so a blank last line survives: an account whose VAT code is empty still has its
// three lines. Empty input gives an empty list.
QList<QByteArray> tavurivit(const QByteArray& tavut)
{
    QList<QByteArray> rivit = tavut.split('\n');
    if (!rivit.isEmpty() && rivit.last().isEmpty()) rivit.removeLast();
    for (QByteArray& r : rivit)
        if (r.endsWith('\r')) r.chop(1);
    return rivit;
}

// Text that does not parse counts as 0, which lets the header loop treat it like an empty slot
// instead of failing.
double luku(const QString& teksti)
{
    try {
        return YleisvalTaiVirhe(teksti);
    } catch (...) {
        return 0;
    }
}

// `rivi` is the line number as the user counts it, from 1. The Virhe ends the parse before the
// database has been changed.
[[noreturn]] void liianPitka(int rivi, const QString& mika, const QString& arvo, int leveys)
{
    throw Virhe(virhe::KenttaLiianPieni, QStringLiteral("Rivillä %1 %2 \"%3\" on pidempi kuin %4 merkkiä.")
                                             .arg(rivi)
                                             .arg(mika, arvo)
                                             .arg(leveys));
}

// Progress of a long run in panlEdistys, one step per whole percent.
class Edistys {
public:
    Edistys(const QString& teksti, qint64 kaikki) : kaikki_(kaikki)
    {
        se_Edistyminen(KielelleRuu(teksti));
        AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
    }
    // Runs on an exception too, so a failed import does not leave a half-filled bar on the panel.
    ~Edistys()
    {
        AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
        AsetaTilapaneeli(panlEdistys, QString());
    }
    void Askel(qint64 tehty)
    {
        // Whole percents, rounded down: 7 of 400 is 1. An empty run counts as 100, which also
        // avoids dividing by zero.
        const int p = kaikki_ > 0 ? int(tehty * 100 / kaikki_) : 100;
        // The panel is redrawn when the percent changes, so 4000 accounts cause at most 101
        // updates. The start value -1 lets the first step draw even 0.
        if (p != prosentti_) {
            prosentti_ = p;
            AsetaTilapaneelinTaytto(panlEdistys, 1, p);
        }
    }

private:
    qint64 kaikki_;
    int prosentti_ = -1;
};

QString lukuvirheenViesti(const QString& polku, const Virhe& v)
{
    return KielelleRuu(QStringLiteral("Tilikarttatiedostoa ei voi lukea:")) + QLatin1Char('\n') + polku +
           QLatin1Char('\n') + v.viesti + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Tilikarttaa ei muutettu."));
}

// The numeric columns of the chart: every field from the seventh on.
QStringList numeerisetKentat(Tietokanta& db)
{
    QStringList kentat;
    // Relies on the column order of Tilikartta: indexes 0 to 5 are skipped and the rest are taken
    // as numeric without looking at their type. A text column added at the end would be filled
    // with 0 by KorvaaTilikartta.
    const std::vector<Kentta> k = db.Kentat(QStringLiteral("Tilikartta"));
    for (size_t i = 6; i < k.size(); ++i) kentat << k[i].nimi;
    return kentat;
}
}  // namespace

// The reader's failure for a file that ends inside an account's group: the
// model chart editor names how far the group got.
struct TkaKesken : Virhe {
    TkaKesken(int rivi, int ryhma, QString numero, QString nimi, QString koodi)
        : Virhe(virhe::LukuTiedostonLopunYli, QStringLiteral("Rivillä %1 tiedosto loppuu kesken tilin tietojen: tilin tiedot eivät ole "
                                   "kolmella rivillä.")
                        .arg(rivi)),
          ryhma(ryhma), numero(std::move(numero)), nimi(std::move(nimi)), koodi(std::move(koodi))
    {
    }
    // Counted from 1, and it names the unfinished account: after two whole accounts it is 3.
    int ryhma;
    QString numero, nimi, koodi;
};

Koodisivu TkaOemKoodisivu()
{
    // Just "437", blanks around it ignored, selects that page; other text, an empty setting
    // included, means 850.
    const QString s = fe_LueAsetus(gJuurenPolku + QStringLiteral("velmo.oma"), QString(), QStringLiteral("OEMkoodisivu"));
    return s.trimmed() == QStringLiteral("437") ? Koodisivu::Dos437 : Koodisivu::Dos850;
}

Tilikarttatiedosto JasennaTilikarttatiedosto(const QByteArray& tavut, Koodisivu oem)
{
    Tilikarttatiedosto tka;
    const QList<QByteArray> rivit = tavurivit(tavut);
    // An empty file is not an error here: the result has no rates and no accounts.
    if (rivit.isEmpty()) return tka;

    // The rate header.
    int tokeni = 0;
    QByteArray kertyma;
    QString koodi;
    for (char c : rivit[0]) {
        if (c != kErotin) {
            kertyma += c;
            continue;
        }
        // A field ends at its separator, so text after the last separator is ignored. Field 1 is
        // skipped, even fields are rate codes and odd ones their percents: in a line with the
        // fields 24%, 255 and 25.5%, field 2 sets `koodi` to 255 and field 3 completes the pair.
        ++tokeni;
        const QString teksti = PuraKoodisivulta(kertyma, Koodisivu::Windows1252);
        kertyma.clear();
        if (tokeni == 1) continue;
        if (tokeni % 2 == 0) {
            koodi = teksti;
            continue;
        }
        QString kanta = teksti;
        // The last character goes whatever it is, since a percent sign is expected there: "25.5%"
        // becomes "25.5".
        if (!kanta.isEmpty()) kanta.chop(1);
        // Drops the unused slots. Both halves must read as zero, so a zero rate with a code such
        // as 5 is kept.
        if (luku(koodi) == 0 && luku(kanta) == 0) continue;
        if (koodi.size() > 4) liianPitka(1, QStringLiteral("verokannan koodi"), koodi, 4);
        tka.kannat.append({koodi, BasicVal(kanta), false});
    }

    // The accounts, three lines each.
    const int ryhmia = int((rivit.size() - 1) / 3);
    for (int g = 0; g < ryhmia; ++g) {
        const int r = 1 + 3 * g;
        TkaTili t;
        t.numero = PuraKoodisivulta(rivit[r], Koodisivu::Windows1252);
        if (t.numero.size() > 8) liianPitka(r + 1, QStringLiteral("tilinumero"), t.numero, 8);
        // The name is cut in bytes before decoding and loses its padding blanks. A longer name is
        // shortened without a message, whereas a number or VAT code that is too long stops the
        // read.
        t.nimi = PuraKoodisivulta(rivit[r + 1].left(kNimenLeveys), oem).trimmed();
        t.alvtunnus = PuraKoodisivulta(rivit[r + 2], Koodisivu::Windows1252);
        if (t.alvtunnus.size() > 6) liianPitka(r + 3, QStringLiteral("ALV-koodi"), t.alvtunnus, 6);
        tka.tilit.append(t);
    }
    const int yli = int((rivit.size() - 1) % 3);
    if (yli != 0) {
        const int r = 1 + 3 * ryhmia;
        const QString numero = PuraKoodisivulta(rivit[r], Koodisivu::Windows1252);
        const QString nimi = yli > 1 ? PuraKoodisivulta(rivit[r + 1].left(kNimenLeveys), oem)
                                     : QStringLiteral("(ei saatu luettua, tässä tuli virhe)").left(kNimenLeveys);
        throw TkaKesken(int(rivit.size()) + 1, ryhmia + 1, numero, nimi,
                        QStringLiteral("(ei saatu luettua, tässä tuli virhe)"));
    }
    return tka;
}

// Fixed decimals are trimmed from the end: 25.5 goes through "25.5000000000" to "25.5", and 24
// loses its point too. A leading zero is dropped, so 0.5 becomes ".5" and -0.5 "-.5", while plain
// 0 stays "0" because its point is already gone.
QString TkaProsenttiTekstiksi(double prosentti)
{
    QString s = QString::number(prosentti, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
    return s;
}

QByteArray TilikarttatiedostonTavut(const Tilikarttatiedosto& tka, Koodisivu oem)
{
    // A constant first field, which the reader skips. The rate codes must therefore start from
    // field 2.
    QByteArray b("24%");
    b += kErotin;
    // Five pairs are written however many rates there are; missing ones become two bare
    // separators, so the header has 11 separators in all.
    for (int i = 0; i < kKirjoitettavatKannat; ++i) {
        if (i < tka.kannat.size()) {
            const TkaKanta& k = tka.kannat[i];
            b += Koodaa(k.koodi, Koodisivu::Windows1252);
            b += kErotin;
            // A rate without a value leaves the field empty, without even the percent sign, which
            // keeps it apart from a real 0 written as "0%".
            if (!k.prosenttiNull) b += Koodaa(TkaProsenttiTekstiksi(k.prosentti) + QLatin1Char('%'), Koodisivu::Windows1252);
            b += kErotin;
        } else {
            b += kErotin;
            b += kErotin;
        }
    }
    b += "\r\n";
    // Room for about one full account of 50 bytes each; a wrong estimate costs a reallocation, not
    // data.
    b.reserve(b.size() + tka.tilit.size() * 50);
    for (const TkaTili& t : tka.tilit) {
        b += Koodaa(t.numero.left(6), Koodisivu::Windows1252);
        b += "\r\n";
        // A missing name still gets its line break below, because the reader finds accounts purely
        // by counting three lines.
        if (!t.nimi.isNull()) b += Koodaa(va(t.nimi, kNimenLeveys), oem);
        b += "\r\n";
        b += Koodaa(t.alvtunnus.left(9), Koodisivu::Windows1252);
        b += "\r\n";
    }
    return b;
}

// Lists a repeated number once, at its second appearance: 1000, 1200, 1000, 1000 gives just 1000.
// The comparison is exact, so case and blanks count.
QStringList TkaTuplanumerot(const Tilikarttatiedosto& tka)
{
    QSet<QString> nahdyt, tuplat;
    QStringList lista;
    for (const TkaTili& t : tka.tilit) {
        if (nahdyt.contains(t.numero)) {
            if (!tuplat.contains(t.numero)) lista << t.numero;
            tuplat.insert(t.numero);
        }
        nahdyt.insert(t.numero);
    }
    return lista;
}

QStringList TkaMenetykset(const Tilikarttatiedosto& tka)
{
    QStringList rivit;
    // Maps the six-character form to the first full number that produced it.
    QHash<QString, QString> lyhyet;
    for (const TkaTili& t : tka.tilit) {
        const QString lyhyt = t.numero.left(6);
        if (t.numero.size() > 6)
            rivit << QStringLiteral("Tilinumero %1 tallentuu muodossa %2").arg(t.numero, lyhyt);
        // 1234567 and 1234568 both shorten to 123456, which adds a line for each shortening and
        // one for the clash. The same full number twice is no clash here; TkaTuplanumerot looks
        // for that.
        auto it = lyhyet.constFind(lyhyt);
        if (it != lyhyet.constEnd() && it.value() != t.numero)
            rivit << QStringLiteral("Tilinumerot %1 ja %2 tallentuvat samaksi numeroksi %3").arg(it.value(), t.numero, lyhyt);
        else if (it == lyhyet.constEnd())
            lyhyet.insert(lyhyt, t.numero);
    }
    // Starts from the sixth rate, so the order of the rates decides which of them are lost.
    for (int i = kKirjoitettavatKannat; i < tka.kannat.size(); ++i)
        rivit << QStringLiteral("Verokanta %1 (%2 %) jää pois, tiedostoon mahtuu viisi verokantaa")
                     .arg(tka.kannat[i].koodi, TkaProsenttiTekstiksi(tka.kannat[i].prosentti));
    return rivit;
}

Tilikarttatiedosto LueTilikarttaTietokannasta(Tietokanta& db)
{
    Tilikarttatiedosto tka;
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT Tilinumero, Tilinnimi, ALVtunnus FROM Tilikartta ORDER BY Tilinumero")))
        tka.tilit.append({r[0].toString(), r[1].toString(), r[2].toString()});
    // A database without the rate table gives a chart with no rates instead of an error.
    if (db.OnkoTaulu(QStringLiteral("ALVkannat"))) {
        const QString jarjestys =
            db.OnkoRivijarjestys(QStringLiteral("ALVkannat")) ? QStringLiteral(" ORDER BY ") + kRivijarjestys : QString();
        for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat") + jarjestys))
            tka.kannat.append({r[0].toString(), r[1].toDouble(), r[1].isNull()});
    }
    return tka;
}

// Empties both tables before filling them, so the caller must hold a transaction; otherwise a
// failure midway would leave part of a chart. Accounts and rates are replaced, not merged.
void KorvaaTilikartta(Tietokanta& db, const Tilikarttatiedosto& tka)
{
    const QStringList numeeriset = numeerisetKentat(db);
    QString sarakkeet = QStringLiteral("Tilinumero, ALVtunnus, Tilinnimi");
    QString arvot = QStringLiteral("?, ?, ?");
    // Numeric columns start from 0 instead of NULL. Columns that the statement does not name take
    // their defaults.
    for (const QString& k : numeeriset) {
        sarakkeet += QStringLiteral(", ") + Lainaa(k);
        arvot += QStringLiteral(", 0");
    }
    const QString lisays = QStringLiteral("INSERT INTO Tilikartta (%1) VALUES (%2)").arg(sarakkeet, arvot);

    db.Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    Edistys edistys(QStringLiteral(" Luen mallitilikarttaa"), tka.tilit.size());
    qint64 n = 0;
    for (const TkaTili& t : tka.tilit) {
        db.Suorita(lisays, {t.numero, t.alvtunnus, t.nimi});
        edistys.Askel(++n);
    }

    if (!db.OnkoTaulu(QStringLiteral("ALVkannat"))) db.LuoTaulu(QStringLiteral("ALVkannat"),
                                                                  {{QStringLiteral("Koodi"), Kenttatyyppi::Teksti, 4},
                                                                   {QStringLiteral("Prosentti"), Kenttatyyppi::Double, 0}},
                                                                  true);
    // Runs even when the file brought no rates, so rates of the old chart do not linger beside the
    // new accounts.
    db.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    for (const TkaKanta& k : tka.kannat)
        db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"),
                   {k.koodi, k.prosenttiNull ? QVariant() : QVariant(k.prosentti)});
}

bool LueDOSistaWiniin(Kirjanpitoistunto& istunto, const QString& polku)
{
    // Set after the confirmation, so a refusal, a bad file or an exception inside the guard all
    // return false.
    bool luettu = false;
    Suojaa(214, QString(), QStringLiteral("LueDOSistaWiniin"), [&] {
        if (!SaakoAvataYrityksenTiedoston(polku)) return;
        const QByteArray tavut = LueTavut(polku);
        Tilikarttatiedosto tka;
        try {
            tka = JasennaTilikarttatiedosto(tavut, TkaOemKoodisivu());
        } catch (const Virhe& v) {
            MsgBox(lukuvirheenViesti(polku, v), vbExclamation);
            return;
        }
        // Repeated numbers stop the import here, before the transaction begins; LueDOSistaWiniin2
        // just warns about them and goes on.
        const QStringList tuplat = TkaTuplanumerot(tka);
        if (!tuplat.isEmpty()) {
            MsgBox(KielelleRuu(QStringLiteral("Tilikarttatiedostossa on sama tilinumero useammin kuin kerran:")) +
                       QLatin1Char('\n') + tuplat.join(QStringLiteral(", ")) + QLatin1Char('\n') +
                       KielelleRuu(QStringLiteral("Tilikarttaa ei muutettu.")),
                   vbExclamation);
            return;
        }
        Tiimalasi tiimalasi;
        IstunnonTapahtuma t(istunto);
        KorvaaTilikartta(istunto.db(), tka);
        // The auxiliary chart is rebuilt when the period has one, inside the same transaction, so
        // that both are confirmed together.
        if (aputilikartta::Olemassa(istunto)) aputilikartta::Luo(istunto);
        t.Ilmoita({Muutos::Tilikartta, QString(), {}});
        // The rates came with the chart: the rate window reads them again.
        t.Ilmoita({Muutos::Rivit, QStringLiteral("ALVkannat"), {}});
        t.Vahvista();
        luettu = true;
    });
    return luettu;
}

bool LueDOSistaWiniin2(Tietokanta& db, const QString& polku)
{
    bool luettu = false;
    Suojaa(214, QString(), QStringLiteral("LueDOSistaWiniin2"), [&] {
        if (!SaakoAvataYrityksenTiedoston(polku)) return;
        const QByteArray tavut = LueTavut(polku);
        Tilikarttatiedosto tka;
        try {
            // Must stand before the handler for Virhe, its base class, which would otherwise catch
            // it first and hide the account details.
            tka = JasennaTilikarttatiedosto(tavut, TkaOemKoodisivu());
        } catch (const TkaKesken& v) {
            MsgBox(QStringLiteral("Input past end of file \nTilin tiedot eivät ole kolmella rivillä.\n\n"
                                  "Tarkista, että tilikartassa viimeisellä tilillä on alv-koodi tai tyhjä rivi JA "
                                  "rivinvaihto\n\nViimeksi luettu tili, juoksunumero: ") +
                       QString::number(v.ryhma) + QStringLiteral("\nTilinumero: ") + v.numero +
                       QStringLiteral("\nTilin nimi: ") + v.nimi + QStringLiteral("\nALVTunnus: ") + v.koodi +
                       QStringLiteral("\n\n\n"),
                   vbOKOnly, QStringLiteral("Virhe luettaessa - Tilikartan tilin tiedot eivät ole kolmella rivillä"));
            return;
        } catch (const Virhe& v) {
            MsgBox(lukuvirheenViesti(polku, v), vbExclamation);
            return;
        }
        const QStringList tuplat = TkaTuplanumerot(tka);
        // A warning without a return: the chart is loaded with its repeated numbers, and the user
        // is told to correct them before saving.
        if (!tuplat.isEmpty())
            MsgBox(QStringLiteral("Tilikarttatiedostossa on sama tilinumero useammin kuin kerran:\n") +
                       tuplat.join(QStringLiteral(", ")) +
                       QStringLiteral("\nKorjaa tilinumerot ennen kuin tallennat tilikartan."),
                   vbExclamation);
        Tiimalasi tiimalasi;
        Tapahtuma t(db);
        KorvaaTilikartta(db, tka);
        t.Vahvista();
        luettu = true;
    });
    return luettu;
}

bool KirjoitaDOStilikartta(Tietokanta& db, const QString& polku)
{
    const Tilikarttatiedosto tka = LueTilikarttaTietokannasta(db);
    const QStringList menetykset = TkaMenetykset(tka);
    if (!menetykset.isEmpty()) {
        // The hourglass is paused while the question is open and resumed before the answer is
        // examined, so both answers leave it as it was.
        se_TiimalasiTauolle(true);
        const int v = MsgBox(KielelleRuu(QStringLiteral("Tilikarttatiedostoon ei mahdu kaikki tiedot:")) +
                                 QLatin1Char('\n') + menetykset.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                                 KielelleRuu(QStringLiteral("Tallennetaanko silti?")),
                             vbYesNo + vbDefaultButton2 + vbQuestion);
        se_TiimalasiTauolle(false);
        // The file has not been opened yet, so declining leaves an existing one untouched. No is
        // the default button.
        if (v != vbYes) return false;
    }
    // The bytes are complete before KirjoitaTavut is called, so a failure in encoding does not
    // reach the file.
    KirjoitaTavut(polku, TilikarttatiedostonTavut(tka, TkaOemKoodisivu()));
    return true;
}

void TallennaDOStilikartaksi(Kirjanpitoistunto& istunto)
{
    Suojaa(219, QString(), QStringLiteral("TallennaDOStilikartaksi"), [&] {
        const QString polku =
            fe_TallennaNimella(gTyoKansio.isEmpty() ? gYritysKansio : gTyoKansio,
                               KielelleRuu(QStringLiteral("Tallenna DOS-tilikartaksi")),
                               KielelleRuu(QStringLiteral("DOS-tilikartat")), QStringLiteral("tka"));
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
        Tiimalasi tiimalasi;
        se_Edistyminen(KielelleRuu(QStringLiteral(" Tallennan DOS-tilikartaksi")));
        // Clears the progress text at the end of the block, also when the user declines or the
        // write throws.
        struct Pois {
            ~Pois() { AsetaTilapaneeli(panlEdistys, QString()); }
        } pois;
        KirjoitaDOStilikartta(istunto.db(), polku);
    });
}

QString TallennaDOStilikartaksi2(Tietokanta& db, const QString& nykyinen)
{
    // Stays empty when the user cancels, declines or the save fails; otherwise it returns the path
    // that was written.
    QString kirjoitettu;
    Suojaa(219, QString(), QStringLiteral("TallennaDOStilikartaksi2"), [&] {
        QString polku = nykyinen;
        // A chart without a name of its own asks for a path; a named one is saved over its current
        // file without asking for a path.
        if (polku.isEmpty() || polku == QStringLiteral("Nimetön"))
            polku = fe_TallennaNimella(gJuurenPolku, KielelleRuu(QStringLiteral("Tallenna mallitilikartaksi")),
                                       KielelleRuu(QStringLiteral("Mallitilikartat")), QStringLiteral("tka"));
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
        const Tilikarttatiedosto tka = LueTilikarttaTietokannasta(db);
        if (tka.kannat.isEmpty() &&
            MsgBox(QStringLiteral("Alv-kantojen taulukossa ei ole lainkaan alv-kantoja. Tallennanko tilikartan silti?"),
                   vbYesNo + vbDefaultButton2) != vbYes)
            return;
        // Wrong VAT codes are shown one message per account but do not stop the save. Codes with a
        // rate are checked against the rates of this same database.
        for (const TkaTili& t : tka.tilit) {
            const QString v = ALVkoodinVirheet(db, t.alvtunnus);
            if (!v.isEmpty())
                MsgBox(QStringLiteral("Tili ") + t.numero + QStringLiteral("  ") + t.nimi + QStringLiteral(":\n") + v);
        }
        Tiimalasi tiimalasi;
        se_Edistyminen(KielelleRuu(QStringLiteral(" Tallennan mallitilikartaksi")));
        struct Pois {
            ~Pois() { AsetaTilapaneeli(panlEdistys, QString()); }
        } pois;
        if (KirjoitaDOStilikartta(db, polku)) kirjoitettu = polku;
    });
    return kirjoitettu;
}
