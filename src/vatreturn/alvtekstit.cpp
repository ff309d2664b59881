/*
 * Translates the fixed labels of the VAT outputs by looking up the complete Finnish string,
 * padding and field code included, in a hash built once. The settings are read at each call: the
 * printout language wins over Swedish, and Finnish remains when neither is chosen. The coded keys
 * are put together here by padding, so a single blank changed here or in a caller's text makes the
 * lookup miss and the Finnish text come out. The hint for a negative amount comes from the saved
 * settings and bypasses the table.
 */
#include "vatreturn/alvtekstit.h"

#include "common/asetukset.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/istunto.h"

#include <QStringList>

namespace {

// Compared exactly, so "true" or "1" counts as not chosen.
const QString kTosi = QStringLiteral("True");

// The labels hold letters such as ä and å as UTF-8 bytes; reading them as Latin-1 would give keys
// that match no caller's text.
QString S(const char* s) { return QString::fromUtf8(s); }

// A return line: the label padded to `leveys`, the code and " = ".
QString Rivi(const QString& nimi, int leveys, const QString& koodi)
{
    // "Rakentamispalvelun myynti" has 25 characters, so at width 39 there are 14 blanks before
    // "319 = ". Padding never cuts: a label longer than the width pushes the code to the right.
    return nimi.leftJustified(leveys, QLatin1Char(' ')) + koodi + QStringLiteral(" = ");
}

// Built in passes: coded lines of the return, coded monthly lines, month names, bare labels, then
// the rest. The order of the passes has no effect on lookups as long as each Finnish key is added
// once.
QHash<QString, QString> RakennaTaulu()
{
    QHash<QString, QString> t;
    // Finnish keys must be unique. A debug build stops at a repeated key; with asserts off, the
    // later Swedish text would silently replace the earlier one. Several Finnish keys may share
    // one Swedish text.
    auto lisaa = [&t](const QString& fi, const QString& sv) {
        Q_ASSERT(!t.contains(fi));
        t.insert(fi, sv);
    };

    // Return lines with a field code: Finnish 39 + code, Swedish 65 + code
    // (336 and 337 keep the Finnish width).
    struct Koodirivi {
        const char* koodi;
        const char* fi;
        const char* sv;
    };
    // Used twice: with the codes just below, and further down without them for the codes in
    // `omatRuotsiksi`. A wording changed here changes both kinds of key.
    const Koodirivi ilmoitus[] = {
        {"305", "Vero tavaraostoista muista EU-maista", "Moms på varuinköp från andra EU-länder"},
        {"306", "Vero palveluostoista muista EU-maista", "Moms på inköp av tjänster från andra EU-länder"},
        {"307", "Kohdekauden vähennettävä vero", "Moms som ska dras av för skatteperioden"},
        {"308", "Maksettava vero / Negatiivinen vero", "Moms att betala / Moms som berättigar till återbäring (-)"},
        {"309", "0-verokannan alainen liikevaihto", "Omsättning enligt 0-skattesats"},
        {"310", "Muu arvonlisäveroton liikevaihto", "Annan momsfri omsättning"},
        {"311", "Tavaran myynti muihin EU-maihin", "Varuförsäljning till andra EU-länder"},
        {"312", "Palveluiden myynti muihin EU-maihin", "Försäljning av tjänster till andra EU-länder"},
        {"313", "Tavaraostot muista EU-maista", "Varuinköp från andra EU-länder"},
        {"314", "Palveluostot muista EU-maista", "Inköp av tjänster från andra EU-länder"},
        {"315", "Alarajahuoj. oikeuttava liikevaihto", "Omsättningen som berättigar till lättnad vid den nedre gränsen"},
        {"316", "Alarajahuojennukseen oikeuttava vero", "Skatt som berättigar till lättnad vid den nedre gränsen"},
        {"317", "Alarajahuojennuksen määrä", "Beloppet av lättnad vid den nedre gränsen"},
        {"318", "Vero rakentamispalvelun ostoista", "Moms på inköp av byggtjänster och metallskrot"},
        {"319", "Rakentamispalvelun myynti", "Försäljning av byggtjänster"},
        {"320", "Rakentamispalvelun ostot", "Inköp av byggtjänster och metallskrot"},
        {"336", "Alarajahuojennuksen hakemisen peruste", "Lättnad vid den nedre gränsen p.g.a."},
        {"337", "Maksuperusteinen ALV", "Momsbeskattning enligt kontantprincipen"},
        {"042", "Yhteyshenkilön puhelinnumero", "Kontaktpersonens telefonnummer"},
    };
    for (const auto& r : ilmoitus) {
        const QString koodi = QString::fromLatin1(r.koodi);
        const int svLeveys = (koodi == QLatin1String("336") || koodi == QLatin1String("337")) ? 39 : 65;
        lisaa(Rivi(S(r.fi), 39, koodi), Rivi(S(r.sv), svLeveys, koodi));
    }
    // The plural wording of 311 and 312 has Finnish widths of its own, 43 and 40, so it cannot go
    // through the loop above. The Swedish results are the same strings as for the singular labels.
    lisaa(Rivi(S("Tavaroiden myynnit muihin EU-maihin"), 43, QStringLiteral("311")),
          Rivi(S("Varuförsäljning till andra EU-länder"), 65, QStringLiteral("311")));
    lisaa(Rivi(S("Palveluiden myynnit muihin EU-maihin"), 40, QStringLiteral("312")),
          Rivi(S("Försäljning av tjänster till andra EU-länder"), 65, QStringLiteral("312")));

    // Lines of the monthly statements: Finnish 39 + code, Swedish 46 + code;
    // 207 and 208 also with the 14 underscores of the blank to fill in.
    const Koodirivi kuukausi[] = {
        {"205", "Vero tavaraostoista muista EU-maista", "Skatt på varuinköp från andra EU-länder"},
        {"206", "KOHDEKUUKAUDEN VÄHENNETTÄVÄ VERO", "REDOVISNINGSMÅNADENS SKATT SOM SKALL AVDRAS"},
        {"xxx", "Kohdekuukauden vero", "Redovisningsmånadens skatt"},
        {"207", "Ed. kuun negatiivinen vero", "Negativ skatt från föregående månad"},
        {"208", "MAKSETTAVA VERO", "SKATT SOM SKALL BETALAS"},
        {"209", "Veroton liikevaihto", "Skattefri omsättning"},
        {"210", "Tavaran myynti muihin EU-maihin", "Varuförsäljning till andra EU-länder"},
        {"211", "Tavaraostot muista EU-maista", "Varuinköp från andra EU-länder"},
    };
    const QString viiva(14, QLatin1Char('_'));
    for (const auto& r : kuukausi) {
        // "xxx" goes through like any other code, so that key ends in "xxx = ".
        const QString koodi = QString::fromLatin1(r.koodi);
        const QString fi = Rivi(S(r.fi), 39, koodi);
        const QString sv = Rivi(S(r.sv), 46, koodi);
        lisaa(fi, sv);
        // The lookup compares the whole string, so a line that already carries its underscores
        // needs an entry of its own.
        if (koodi == QLatin1String("207") || koodi == QLatin1String("208")) lisaa(fi + viiva, sv + viiva);
    }

    // Month names in capitals.
    const char* kuut[][2] = {{"TAMMIKUU", "JANUARI"}, {"HELMIKUU", "FEBRUARI"}, {"MAALISKUU", "MARS"},
                             {"HUHTIKUU", "APRIL"},   {"TOUKOKUU", "MAJ"},       {"KESÄKUU", "JUNI"},
                             {"HEINÄKUU", "JULI"},    {"ELOKUU", "AUGUSTI"},     {"SYYSKUU", "SEPTEMBER"},
                             {"LOKAKUU", "OKTOBER"},  {"MARRASKUU", "NOVEMBER"}, {"JOULUKUU", "DECEMBER"}};
    // Only the capital forms are keys; "Tammikuu" would come back in Finnish.
    for (const auto& k : kuut) lisaa(S(k[0]), S(k[1]));

    // Labels without a code that repeat a coded label. Without a code the
    // 305 label keeps the wording of the periodic return.
    auto toista = [&](const char* fi, const char* sv) { lisaa(S(fi), S(sv)); };
    // The codes whose label is also a key without its code. 313 is left out because its bare label
    // is added below, and listing it here too would repeat the key. 315 is left out because its
    // bare label below is spelled out in full instead of the shortened "Alarajahuoj.".
    const QStringList omatRuotsiksi = {QStringLiteral("305"), QStringLiteral("306"), QStringLiteral("307"),
                                       QStringLiteral("309"), QStringLiteral("310"), QStringLiteral("311"),
                                       QStringLiteral("312"), QStringLiteral("314"), QStringLiteral("316"),
                                       QStringLiteral("317"), QStringLiteral("318"), QStringLiteral("042")};
    for (const auto& r : ilmoitus)
        if (omatRuotsiksi.contains(QString::fromLatin1(r.koodi))) toista(r.fi, r.sv);
    // Of the monthly labels, those of 205 and 210 are not repeated here, because the same Finnish
    // words already came in with 305 and 311.
    toista("Tavaroiden myynnit muihin EU-maihin", "Varuförsäljning till andra EU-länder");
    toista("Tavaraostot muista EU-maista", "Varuinköp från andra EU-länder");
    toista("KOHDEKUUKAUDEN VÄHENNETTÄVÄ VERO", "REDOVISNINGSMÅNADENS SKATT SOM SKALL AVDRAS");
    toista("Kohdekuukauden vero", "Redovisningsmånadens skatt");
    toista("Ed. kuun negatiivinen vero", "Negativ skatt från föregående månad");
    toista("MAKSETTAVA VERO", "SKATT SOM SKALL BETALAS");
    toista("Veroton liikevaihto", "Skattefri omsättning");
    toista("Alarajahuojennukseen oikeuttava liikevaihto",
           "Omsättningen som berättigar till lättnad vid den nedre gränsen");

    // Headings, period words, correction reasons, payment data and the rest.
    const char* muut[][2] = {
        {"LUKEMAT KAUSIVEROILMOITUKSEN KOHTAAN ARVONLISÄVERON TIEDOT",
         "SUMMORNA TILL PERIODSKATTEDEKLARATIONENS UPPGIFTER OM MERVÄRDESSKATT"},
        {"LUKEMAT VEROILMOITUKSELLE OMA-ALOITTEISISTA VEROISTA / ARVONLISÄVERON TIEDOT",
         "SIFFRORNA TILL DEKLARATION AV SKATTER PÅ EGET INITIATIV / UPPGIFTER OM MERVÄRDESSKATT"},
        {"LUKEMAT VALVONTAILMOITUKSEN KOHTAAN 2 ARVONLISÄVERON TIEDOT",
         "SUMMORNA TILL ÖVERVAKNINGSANMÄLANS PUNKT 2 UPPGIFTER OM MERVÄRDESSKATT"},
        {"ARVONLISÄVEROLASKELMA", "MERVÄRDESSKATTEBERÄKNING"},
        {"Vero kotimaan myynnistä verokannoittain", "Skatt på inhemsk försäljning enligt skattesatserna"},
        {"VERO KOTIMAAN MYYNNISTÄ VEROKANNOITTAIN", "SKATT PÅ INHEMSK FÖRSÄLJNING ENLIGT SKATTESATSERNA"},
        {"TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN", "UPPGIFTER FÖR BETALNING AV MERVÄRDESSKATT"},
        {"050 Ilmoitusjakso", "050 Deklarationsperiod"},
        {"052 Kohdekausi", "052 Redovisn.period"},
        {"053 Vuosi", "053 År"},
        {"052 Kohdekuukausi kkvvvv", "052 Redovisningsmånad mmåååå"},
        {"Verokauden pituus", "Skatteperiodens längd"},
        {"Verokausi", "Skatteperiod"},
        {"Kuukausi", "Månad"},
        {"Neljännesvuosi", "Kvartal"},
        {"Vuosi", "År"},
        {" %:n vero", " %:s moms       "},
        {"KORJAUKSEN SYY:  ", "ORSAK TILL KORRIGERINGEN:  "},
        {"Laskuvirhe/Täyttövirhe", "Räknefel/Ifyllningsfel"},
        {"Verotarkastuksessa saatu ohjaus", "Handledning i samband med skatterevision"},
        {"Oikeuskäytännön muutos", "Ändrad rättspraxis"},
        {"Laintulkintavirhe", "Felaktig lagtolkning"},
        {"Maksettava vero (+) / Negatiivinen vero (-)", "Moms att betala / Moms som berättigar till återbäring (-)"},
        {"Maksettava vero (+) / Palautukseen oikeuttava vero (-)",
         "Moms att betala / Moms som berättigar till återbäring (-)"},
        {"Verokauden vähennettävä vero", "Moms som ska dras av för skatteperioden"},
        {"Vero rakentamispalvelun ja metalliromun ostoista", "Moms på inköp av byggtjänster och metallskrot"},
        {"Rakentamispalvelun myynnit", "Försäljningar av byggtjänster"},
        {"Rakentamispalvelun ostot", "Inköp av byggtjänster"},
        {"Rakentamispalvelun ja metalliromun myynnit", "Försäljningar av byggtjänster och metallskrot"},
        {"Rakentamispalvelun ja metalliromun ostot", "Inköp av byggtjänster och metallskrot"},
        {"Palveluiden myynnit muihin EU-maihin", "Försäljningar av tjänster till andra EU-länder"},
        {"Saajan pankkiyhteys: ", "Mottagarens kontonummer: "},
        {"Saajan IBAN: ", "Mottagarens IBAN: "},
        {"Saajan BIC: ", "Mottagarens BIC: "},
        {"Saajan nimi: ", "Mottagare: "},
        {"Viitenumero: ", "Referensnummer: "},
        {"Eräpäivä: ", "Förfallodag: "},
        {"Summa: ", "Belopp: "},
        {"Tosite no ", "Verifikat nr "},
        {"Tositelaji ", "art "},
        {"Päiväkirja    = ", "Dagbok        = "},
        {"Päiväkirja", "Dagbok"},
        {"Rahayksikkö = ", "Myntenhet = "},
        {"Y-tunnus", "FO-nummer"},
    };
    // Blanks at either end belong to the key: "Päiväkirja" and "Päiväkirja    = " are separate
    // entries, and "Tosite no " is found only with its last blank.
    for (const auto& m : muut) lisaa(S(m[0]), S(m[1]));
    return t;
}

QString Asetus(const QString& avain) { return fe_LueAsetus(AlvKieliTiedosto(), QStringLiteral("alvruots"), avain); }

}  // namespace

// No separator is put in between, so the company folder path has to end with one.
QString AlvKieliTiedosto() { return YritysKansioPolku() + QStringLiteral("alvruots.oma"); }

const QHash<QString, QString>& AlvRuotsiTaulu()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid; C++ guarantees a single initialisation even with several threads.
    static const QHash<QString, QString> taulu = RakennaTaulu();
    return taulu;
}

// Looks at the Swedish switch alone. With both switches "True" this still says yes, although
// ALVlaskelmaTeksti then takes the printout language.
bool AlvRuotsiksi() { return Asetus(QStringLiteral("optRuotsiksi")) == kTosi; }

QString ALVlaskelmaTeksti(const QString& teksti)
{
    // Starts as the Finnish text, so a failure while the settings are read leaves a usable label.
    QString tulos = teksti;
    Suojaa(7901, QStringLiteral("ALV"), QStringLiteral("ALVlaskelmaTeksti"), [&] {
        if (Asetus(QStringLiteral("optPaperikielella")) == kTosi) {
            tulos = KielellePap(teksti);
            return;
        }
        if (!AlvRuotsiksi()) return;
        // The second argument is the fallback: "Vuosi" gives "År", while a text that is not in the
        // table returns itself.
        tulos = AlvRuotsiTaulu().value(teksti, teksti);
    });
    return tulos;
}

QString AlvNegTeksti()
{
    // Serves as the default and as the result: the saved value replaces it only once the read has
    // succeeded.
    QString t = QString::fromUtf8(kAlvNegTekstiOletus);
    Suojaa(7901, QStringLiteral("ALV"), QStringLiteral("AlvNegTeksti"),
           [&] { t = LomakkeenArvo(AlvKieliTiedosto(), QStringLiteral("txtNegTeksti"), t); });
    return t;
}
