/*
 * Holds the rules for talking to the bank program: the kinds of material, the file names, the
 * parameter strings, the polling for a finished file, and the choice of bank from a BIC or a
 * payment file. The parameters are a list of fields told apart by position and joined by ";", so
 * values must be tested for that character before they are joined. Waiting goes through one
 * replaceable function shared by all callers, so the pauses can be swapped without changing the
 * polling.
 */
#include "imports/monipankki.h"

#include "common/tekstit.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

// Compared exactly with the first line of a fetched file, so it must match the program's wording
// to the letter.
const QString kMarvikkiEiLoytynyt = QStringLiteral("Ei löytynyt valitsemasi kaltaisia aineistoja");

namespace {

// `laji` is the key callers ask by, `koodi` goes into file names, and `aineisto` is the name
// passed to the program.
struct Lajirivi {
    const char* laji;
    const char* koodi;
    const char* aineisto;
    const char* otsikko;
};
const Lajirivi kNoudot[] = {
    {"TITO", "tito", "konekielinen_tiliote_TITO", "TITO-aineiston nouto Tamlor Marvikilla"},
    {"KTL", "ktl", "saapuneet_viitemaksut_KTL", "KTL-aineiston nouto Tamlor Marvikilla"},
    {"camt.054", "camt054", "saapuneet_viitemaksut_camt.054", "camt.054-aineiston nouto Tamlor Marvikilla"},
    {"Finvoice", "finv", "saapuneet_verkkolaskut_Finvoice", "Finvoice-aineiston nouto Tamlor Marvikilla"},
    {"HYLLASKUT", "hyl", "Finvoicen_virhepalaute", "Finvoicen virhepalautteiden nouto Tamlor Marvikilla"},
    {"RI", "ri", "e-laskun_vastaanottoilmoitukset", "e-laskun vastaanottoilmoitusten nouto Tamlor Marvikilla"},
};
const Lajirivi kLahetykset[] = {
    {"pain", "pain", "SEPA_xml_maksu", "SEPA XML-maksuaineiston lähetys Tamlor Marvikilla"},
    {"si", "si", "SI", "Laskuttajailmoituksen lähetys Tamlor Marvikilla"},
    {"finv", "finv", "finvoice", "Finvoice-verkkolaskun lähetys Tamlor Marvikilla"},
};

// Matches exactly, case included; an unknown kind gives nullopt, on which the callers stop without
// a message.
template <size_t N>
std::optional<MarvikkiLaji> etsi(const Lajirivi (&taulu)[N], const QString& laji)
{
    for (const Lajirivi& r : taulu)
        if (laji == QString::fromUtf8(r.laji))
            return MarvikkiLaji{QString::fromUtf8(r.koodi), QString::fromUtf8(r.aineisto), QString::fromUtf8(r.otsikko)};
    return std::nullopt;
}

// Empty until AsetaMarvikinOdotus sets it, and an empty function means a real pause.
MarvikinOdotus& odotus()
{
    static MarvikinOdotus o;
    return o;
}

// The first line of the file, as the system's code page or as UTF-8.
bool eiLoytynyt(const QString& tiedosto)
{
    const QByteArray tavut = LueTavut(tiedosto);
    // A file without a line feed is taken whole as its first line.
    QByteArray eka = tavut.left(tavut.indexOf('\n') < 0 ? tavut.size() : tavut.indexOf('\n'));
    if (eka.endsWith('\r')) eka.chop(1);
    // The "ö" of the message is one byte in a Western code page but two in UTF-8, so both readings
    // are tried.
    return PuraKoodisivulta(eka) == kMarvikkiEiLoytynyt || QString::fromUtf8(eka) == kMarvikkiEiLoytynyt;
}

}  // namespace

std::optional<MarvikkiLaji> MarvikinNoutolaji(const QString& laji) { return etsi(kNoudot, laji); }
std::optional<MarvikkiLaji> MarvikinLahetyslaji(const QString& laji) { return etsi(kLahetykset, laji); }

// Drops what stands before the first digit: "FI 1234567-8" gives "1234567-8". A text without
// digits gives an empty one.
QString MarvikinYtunnus(const QString& arvo)
{
    qsizetype i = 0;
    while (i < arvo.size() && !(arvo[i] >= QLatin1Char('0') && arvo[i] <= QLatin1Char('9'))) ++i;
    return arvo.mid(i);
}

// The folder must end in a separator, as the name is appended directly:
// "noudetut/~1234567-8_tito_20240305143000.txt".
QString MarvikinNoutotiedosto(const QString& vaihtokansio, const QString& ytunnus, const QString& koodi, const QDateTime& hetki)
{
    return vaihtokansio + QStringLiteral("noudetut/~") + ytunnus + QLatin1Char('_') + koodi + QLatin1Char('_') +
           hetki.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
}

// Empty values keep their place, so a fetch without a period ends in two bare ";" and the other
// fields do not move.
QString MarvikinParametrit(const MarvikinNouto& n)
{
    return QStringList{n.pankit.join(QLatin1Char('+')), n.aineisto, n.status, n.ytunnus, QStringLiteral("nouto"), n.tiedosto,
                       n.ohjelmakoodi, n.alkaen, n.paattyen}
        .join(QLatin1Char(';'));
}

// Control characters such as line breaks and tabs are refused along with the separator. An empty
// value passes.
bool KelpaaMarvikinParametriksi(const QString& arvo)
{
    for (QChar c : arvo)
        if (c == QLatin1Char(';') || c.category() == QChar::Other_Control) return false;
    return true;
}

// Gives back the former function so that the caller can restore it afterwards.
MarvikinOdotus AsetaMarvikinOdotus(MarvikinOdotus o)
{
    MarvikinOdotus vanha = std::move(odotus());
    odotus() = std::move(o);
    return vanha;
}

void OdotaMarvikkia(int sekuntia)
{
    if (odotus()) odotus()(sekuntia);
    else se_OdotaSekunnit(sekuntia);
}

// Looks for a mark beside the file, its name with ".valmis" added, and reads the file only once
// the mark is there.
MarvikinVastaus OdotaMarvikinTiedostoa(const QString& tiedosto, int maksimi)
{
    OdotaMarvikkia(5);
    int sekunnit = 5;
    // Looks at least once whatever the limit. With maksimi 7 it looks at seconds 5, 6 and 7, waits
    // one second more and then gives up.
    do {
        if (QFileInfo::exists(tiedosto + QStringLiteral(".valmis"))) {
            try {
                return eiLoytynyt(tiedosto) ? MarvikinVastaus::EiLoytynyt : MarvikinVastaus::Valmis;
            } catch (...) {
                // A failure while reading becomes an answer of its own, so the caller can tell it
                // from a timeout.
                return MarvikinVastaus::EiLuettavissa;
            }
        }
        OdotaMarvikkia(1);
        ++sekunnit;
    } while (maksimi >= sekunnit);
    return MarvikinVastaus::Aikakatkaisu;
}

// Compares the whole code, so an 11-character BIC with a branch part is not found and gives an
// empty name.
QString MarvikinPankkiBicista(const QString& bic)
{
    static const char* const taulu[][2] = {
        {"NDEAFIHH", "Nordea"},       {"HELSFIHH", "Aktia"},
        {"ITELFIHH", "Sp"},           {"POPFFI22", "POP"},
        {"OKOYFIHH", "OP"},           {"AABAFI22", "Ålandsbanken"},
        {"HANDFIHH", "Handelsbanken"}, {"ESSEFIHX", "Skandinaviska Enskilda Banken"},
        {"DABAFIHX", "DanskeBank"},   {"TAPIFI22", "S-Pankki"},
        {"SBANFIHH", "S-Pankki"},     {"DNBAFIHX", "DnB NOR Bank "},
        {"SWEDFIHH", "Swedbank"},
    };
    const QString b = bic.toUpper();
    for (const auto& r : taulu)
        if (b == QLatin1String(r[0])) return QString::fromUtf8(r[1]);
    return QString();
}

QString MarvikinPankkiMaksutiedostosta(const QString& polku, const QString& oletus, const QDate& tanaan)
{
    const QStringList rivit = LueRivit(polku);
    // The second search goes on from the payer's account tag, so accounts on earlier lines are
    // passed over. It may stop on the same line.
    qsizetype i = 0;
    while (i < rivit.size() && !rivit[i].contains(QStringLiteral("<DbtrAcct>"))) ++i;
    while (i < rivit.size() && !rivit[i].contains(QStringLiteral("<IBAN>"))) ++i;
    if (i >= rivit.size()) return oletus;
    // The three characters after "<IBAN>FIcc", wherever the tag stands on its line.
    const QString r = rivit[i];
    // The tag takes 6 characters and "FIcc" 4, hence 10: "<IBAN>FI2112345..." gives "123". When
    // nothing follows the tag on its line, `n` is empty and no digit test below matches, so
    // `oletus` is returned.
    const QString n = r.mid(r.indexOf(QStringLiteral("<IBAN>")) + 10, 3);
    const QChar eka = n.isEmpty() ? QChar() : n[0];
    if (eka == QLatin1Char('1') || eka == QLatin1Char('2')) return QStringLiteral("Nordea");
    // Numbers starting with 3 are shared by several banks, so the second digit decides.
    if (eka == QLatin1Char('3')) {
        static const char* const kolmoset[][2] = {{"31", "Handelsbanken"}, {"33", "Skandinaviska Enskilda Banken"},
                                                 {"34", "DanskeBank"},    {"36", "S-Pankki"},
                                                 {"39", "S-Pankki"},      {"37", "DnB NOR Bank "},
                                                 {"38", "Swedbank"}};
        for (const auto& k : kolmoset)
            if (n.startsWith(QLatin1String(k[0]))) return QString::fromUtf8(k[1]);
        return QString();
    }
    if (eka == QLatin1Char('5')) return QStringLiteral("OP");
    if (eka == QLatin1Char('6')) return QStringLiteral("Ålandsbanken");
    if (eka == QLatin1Char('8')) return QStringLiteral("DanskeBank");
    if (eka == QLatin1Char('4')) {
        const bool aktia = n.startsWith(QStringLiteral("405")) || n.startsWith(QStringLiteral("497"));
        const bool pop = n.startsWith(QStringLiteral("47"));
        // The date tests run in order, each relying on the earlier one having failed. Between the
        // two dates a number starting with 47 gets the same bank as 405 and 497; from the second
        // date on it has its own.
        if (tanaan < QDate(2014, 11, 2)) return QStringLiteral("Aktia");
        if (tanaan < QDate(2015, 2, 7)) return aktia || pop ? QStringLiteral("Aktia") : QStringLiteral("Sp");
        return aktia ? QStringLiteral("Aktia") : pop ? QStringLiteral("POP") : QStringLiteral("Sp");
    }
    return oletus;
}

QString fe_TaginArvoTiedostosta(const QString& polku, const QString& tagi)
{
    if (!QFileInfo(polku).isFile()) return QString();
    const QString haku = QLatin1Char('<') + tagi.toLower() + QLatin1Char('>');
    for (const QString& r : LueRivit(polku)) {
        if (!r.toLower().contains(haku)) continue;
        // Takes the text between the first ">" and the next "<" of the line, so the tag has to be
        // the first on its line: "<a>x</a>" gives "x". The value keeps its case, as only the
        // search is in lower case.
        return r.section(QLatin1Char('>'), 1, 1).section(QLatin1Char('<'), 0, 0);
    }
    return QString();
}

// The fifth field tells the direction and the sixth the file to be written, as in a fetch; the
// third is the file to send where a fetch has the status.
QString MarvikinLahetysparametrit(const QString& pankki, const QString& aineisto, const QString& lahetettava,
                                  const QString& ytunnus, const QString& tulos, const QString& ohjelmakoodi)
{
    return QStringList{pankki, aineisto, lahetettava, ytunnus, QStringLiteral("lähetys"), tulos, ohjelmakoodi}.join(QLatin1Char(';'));
}
