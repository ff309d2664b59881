/*
 * Reads and writes a company's basic details as keyed rows of "perus.oma" and turns the same
 * record into text or a printed page. A save first checks that the user may store the business
 * identity code, then writes the rows, and last records the code's digits in a separate file,
 * which later checks compare against. Multi-line fields are folded into single-line values on the
 * way out and unfolded on the way in. Printing and the IBAN and BIC fill-in work through hooks
 * kept in function-local statics, so they do nothing until the hooks have been set.
 */
#include "company/perustiedot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "company/yhteisomistajat.h"
#include "company/yritysovi.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

namespace {

// The position here is the field number used in the file keys, in `tieto` and in the bare indexes
// below: 3 is the business identity code, 5 the phone, 10 the bank account, 12 the reference
// number, 13 the name on screen. Moving a title detaches it from the data already stored.
const char* const kOtsikot[kPerusKenttia] = {
    "Yrityksen nimi", "Katuosoite", "Postinumero ja -toimipaikka", "Y-tunnus", "Kotipaikka", "Puh", "Fax", "Gsm",
    "Sähköposti", "Kotisivut", "ALV-saajan pankkiyhteys", "ALV-saajan (veroviraston) nimi", "ALV-maksun viitenumero",
    "Yrityksen nimi kuvaruudulla", "Yr. nimi kuunvaihdeajon kansilehdessä", "Lisätieto 1", "Lisätieto 2",
    "ALV-saajan IBAN", "ALV-saajan BIC", "ALV-yhteyshenkilön puhelinnumero"};
const char* const kMultiOtsikot[kPerusMonirivisia] = {"Toimiala", "Omistuspohja", "Hallitus", "Tilintarkastajat",
                                                      "Lisätieto 3"};

const QChar kCr(254);
const QChar kLf(255);

// Avain("txtTieto", 3) gives "txtTieto(3)". Reading and saving both build their keys here, so a
// change of form would leave existing files unread.
QString Avain(const char* nimi, int i)
{
    return QString::fromLatin1(nimi) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

Tulostuskoukut& Koukut()
{
    static Tulostuskoukut k;
    return k;
}

// The lines of a multi-line text (split at CR LF; a text without one is one line).
QStringList Rivit(const QString& teksti)
{
    // An empty text gives one empty line, not none, so an empty field still gets its heading in
    // the text output.
    return teksti.split(QStringLiteral("\r\n"));
}

}  // namespace

QString PerusOtsikko(int i)
{
    return QString::fromUtf8(kOtsikot[i]);
}

QString PerusMultiOtsikko(int i)
{
    return QString::fromUtf8(kMultiOtsikot[i]);
}

QString PerusTiedosto(const QString& kansio)
{
    return kansio + QStringLiteral("/perus.oma");
}

QString KoodaaMonirivi(const QString& teksti)
{
    QString t = teksti;
    return t.replace(QLatin1Char('\n'), kLf).replace(QLatin1Char('\r'), kCr);
}

QString PuraMonirivi(const QString& arvo)
{
    QString t = arvo;
    return t.replace(kLf, QLatin1Char('\n')).replace(kCr, QLatin1Char('\r'));
}

// Rows are matched by key, so their order does not matter: an unknown key is skipped, the last of
// a repeated key wins, and a field without a row keeps its default.
Perustiedot LuePerustiedot(const QString& kansio)
{
    Perustiedot p;
    for (const LomakeRivi& r : LueLomaketila(PerusTiedosto(kansio))) {
        for (int i = 0; i < kPerusKenttia; ++i)
            if (r.avain == Avain("txtTieto", i))
                p.tieto[i] = r.arvo;
        for (int i = 0; i < kPerusMonirivisia; ++i)
            if (r.avain == Avain("txtMultiTieto", i))
                p.multi[i] = PuraMonirivi(MonirivinenArvo(r.arvo));
        if (r.avain == QLatin1String("chkTulostaYtunnus"))
            p.tulostaYtunnus = ValintaruutuTosi(r.arvo);
    }
    // The VAT contact's phone falls back to the company's phone. The copy is part of the returned
    // record, so saving that record stores it as a value of its own.
    if (p.tieto[19].isEmpty())
        p.tieto[19] = p.tieto[5];
    return p;
}

namespace {

QString TarkistuksenPolku(const QString& kansio)
{
    return kansio + QLatin1Char('/') + kYtunnuksenTarkistusNimi;
}

// A named user stores no business identity code that a company closed to
// him carries already: the code names the folder shared with the sibling
// programs, and his company would then claim that company's folder. The
// company's own checked code may stay (not merely the code "perus.oma"
// holds now: that may have been written past this check); the main user
// may store any.
void TarkistaYtunnuksenTallennus(const QString& kansio, const QString& ytunnus)
{
    if (gPaakayttaja) return;
    const QString numerot = fe_PelkinNumeroin(ytunnus);
    if (numerot.isEmpty()) return;
    if (YtunnuksenTarkistusTila(kansio, numerot) == YtunnuksenTarkistus::Tarkistettu) return;
    QStringList kantajat, lukemattomat;
    YtunnuksenKantajat(numerot, kantajat, lukemattomat);
    const QString oma = QFileInfo(kansio).absoluteFilePath();
    for (const QString& k : kantajat) {
        // Absolute paths are compared, so a relative spelling of the same folder still counts as
        // the company itself.
        if (QFileInfo(k).absoluteFilePath() == oma) continue;
        if (!YrityksenTiedostonEste(k).isEmpty())
            throw Kielto(virhe::LupaEvatty, QStringLiteral("Y-tunnus %1 on jo toisen yrityksen perustiedoissa, eikä sinulla "
                                                           "ole oikeutta sen yrityksen kirjanpitoon. Saman Y-tunnuksen voi "
                                                           "antaa toiselle yritykselle vain pääkäyttäjä.")
                                                .arg(ytunnus.trimmed()));
    }
}

}  // namespace

// Tells a company with no record of a code (Kirjaamaton) from one whose record matches `numerot`
// (Tarkistettu). A record that differs or cannot be read gives Tarkistamaton.
YtunnuksenTarkistus YtunnuksenTarkistusTila(const QString& kansio, const QString& numerot)
{
    const QString polku = TarkistuksenPolku(kansio);
    const QFileInfo tieto(polku);
    // exists() follows a link and is false for one whose target is gone; the link test keeps such
    // a link from passing as "no record".
    if (!tieto.exists() && !tieto.isSymLink()) return YtunnuksenTarkistus::Kirjaamaton;
    try {
        const QString kirjattu = QString::fromLatin1(LueTavut(polku).left(64)).trimmed();
        // Empty digits do not count as checked, even though saving a cleared code leaves a record
        // holding only a line end, which trims to empty.
        if (!numerot.isEmpty() && kirjattu == numerot) return YtunnuksenTarkistus::Tarkistettu;
    } catch (const Virhe&) {
    }
    return YtunnuksenTarkistus::Tarkistamaton;
}

void KirjaaTarkistettuYtunnus(const QString& kansio, const QString& numerot)
{
    const QString polku = TarkistuksenPolku(kansio);
    // Named so that it lives until the write below has ended.
    const OmanTiedostonKirjoitus oma(polku);
    KirjoitaTavut(polku, numerot.toLatin1() + "\r\n");
}

// The order matters: a refused code throws before anything is written, and the code is recorded
// only after the details are saved, so a failed save leaves the earlier record standing.
void TallennaPerustiedot(const QString& kansio, const Perustiedot& tiedot)
{
    TarkistaYtunnuksenTallennus(kansio, tiedot.tieto[3]);
    QStringList rivit;
    for (int i = 0; i < kPerusKenttia; ++i)
        rivit << YksirivinenLomakerivi(Avain("txtTieto", i), tiedot.tieto[i]);
    for (int i = 0; i < kPerusMonirivisia; ++i) {
        // Line breaks in their stored form; a lone LF is made CR LF first.
        QString t = tiedot.multi[i];
        // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc". Without the first step an existing
        // CR LF would end up as CR CR LF.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        rivit << Lomakerivi(Avain("txtMultiTieto", i), KoodaaMonirivi(t));
    }
    rivit << Lomakerivi(QStringLiteral("chkTulostaYtunnus"), tiedot.tulostaYtunnus ? QStringLiteral("1")
                                                                                   : QStringLiteral("0"));
    KirjoitaLomaketila(PerusTiedosto(kansio), rivit);
    // Runs for the main user too, so a named user can later save the company again with a code
    // that only the main user could give it.
    KirjaaTarkistettuYtunnus(kansio, fe_PelkinNumeroin(tiedot.tieto[3]));
}

// Reads just the one key, "txtTieto(13)", instead of the whole record. An empty value, no open
// company or a failed read all lead to gYrityksenNimi.
QString YrNimiRuudulla()
{
    QString nimi;
    const bool ok = Suojaa(7202, QString(), QStringLiteral("YrNimiRuudulla"), [&] {
        if (!gYritysKansio.isEmpty())
            nimi = fe_LueAsetus(PerusTiedosto(gYritysKansio), QStringLiteral("perus"), QStringLiteral("txtTieto(13)"));
        if (nimi.isEmpty())
            nimi = gYrityksenNimi;
    });
    return ok ? nimi : gYrityksenNimi;
}

QString ViiteTiedosto(const QString& kansio)
{
    return kansio + QStringLiteral("/viiteal.oma");
}

void se_LuoViitetietokanta(const QString& polku)
{
    Suojaa(0, QString(), QStringLiteral("se_LuoViitetietokanta"), [&] {
        auto db = Tietokanta::Luo(polku);
        db->LuoTaulu(QStringLiteral("Viitteet"),
                     {{QStringLiteral("Vuosi"), Kenttatyyppi::Teksti, 255},
                      {QStringLiteral("Viitenumero"), Kenttatyyppi::Teksti, 255}},
                     true);
        db->Sulje();
    });
}

// One "heading, tab, value" line per field. Fields 17 to 19 are left out, and 12 comes from the
// last row of `viitteet`, not from `tieto`, so the caller's order decides which year shows; with
// no rows the line is dropped.
QString PerustiedotTekstina(const Perustiedot& tiedot, const QList<ViiteRivi>& viitteet)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString tab = QStringLiteral("\t");
    QString t;
    for (int i = 0; i <= 16; ++i) {
        const QString otsikko = KielelleRuu(PerusOtsikko(i));
        if (i == 12) {
            if (!viitteet.isEmpty())
                t += otsikko + QStringLiteral(" vuodelle ") + viitteet.last().vuosi + tab + viitteet.last().viitenumero +
                     crlf;
            continue;
        }
        t += otsikko + tab + tiedot.tieto[i] + crlf;
    }
    for (int i = 0; i < kPerusMonirivisia; ++i) {
        const QStringList rivit = Rivit(tiedot.multi[i]);
        // Only the first line carries the heading: "A\r\nB" under "Toimiala" gives "Toimiala",
        // tab, "A" and then tab, "B".
        for (int r = 0; r < rivit.size(); ++r)
            t += (r == 0 ? KielelleRuu(PerusMultiOtsikko(i)) : QString()) + tab + rivit[r] + crlf;
    }
    return t;
}

void AsetaTulostuskoukut(Tulostuskoukut koukut)
{
    Koukut() = std::move(koukut);
}

bool OnTulostuskoukut()
{
    return Koukut().aloitaTulostus && Koukut().tulostaMahtuen;
}

namespace {
IbanKoukut& Iban()
{
    static IbanKoukut k;
    return k;
}
}  // namespace

void AsetaIbanKoukut(IbanKoukut koukut)
{
    Iban() = std::move(koukut);
}

bool OnIbanKoukut()
{
    return Iban().iban && Iban().bic;
}

// Fills both fields from the bank account, or neither: one value already entered blocks both, so
// an entered IBAN is not paired with a derived BIC. Only the record in memory changes.
void TaytaIbanJaBic(Perustiedot& tiedot)
{
    if (!OnIbanKoukut() || !tiedot.tieto[17].trimmed().isEmpty() || !tiedot.tieto[18].trimmed().isEmpty())
        return;
    tiedot.tieto[17] = Iban().iban(tiedot.tieto[10]);
    tiedot.tieto[18] = Iban().bic(tiedot.tieto[10]);
}

bool TulostaPerustiedot(const Perustiedot& tiedot, const QList<ViiteRivi>& viitteet)
{
    if (!OnTulostuskoukut())
        return false;
    Tulostin& p = Printer();
    p.FontName = QStringLiteral("Times New Roman");
    p.FontSize = 10;
    // A false from the start hook ends the job here, before anything is printed and without
    // EndDoc.
    if (!Koukut().aloitaTulostus())
        return false;
    p.CurrentY = 1;
    // Puts the heading at 1.5 and the value at 8; the height is saved and set back so that both
    // start on the same line.
    const auto rivi = [&](const QString& otsikko, const QString& arvo) {
        const double y = p.CurrentY;
        p.CurrentX = 1.5;
        p.Print(otsikko, false);
        p.CurrentX = 8;
        p.CurrentY = y;
        p.Print(arvo);
    };
    for (int i = 0; i <= 16; ++i) {
        const QString otsikko = KielellePap(PerusOtsikko(i));
        if (i == 12) {
            if (!viitteet.isEmpty())
                rivi(otsikko + QStringLiteral(" vuodelle ") + viitteet.last().vuosi, viitteet.last().viitenumero);
            continue;
        }
        rivi(otsikko, tiedot.tieto[i]);
    }
    for (int i = 0; i < kPerusMonirivisia; ++i) {
        p.CurrentX = 1.5;
        p.Print(KielellePap(PerusMultiOtsikko(i)));
        for (const QString& r : Rivit(tiedot.multi[i])) {
            Koukut().tulostaMahtuen(r, 2);
            // The step is measured from a fixed text, not from the line itself, so an empty line
            // takes the same space as a full one.
            p.CurrentY += 1.1 * p.TextHeight(QStringLiteral("dq"));
        }
    }
    p.EndDoc();
    return true;
}
