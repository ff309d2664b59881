#include "common/luvut.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tekstit.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A non-negative value's decimal form with 15 significant digits:
// digit i has the weight 10^(eksponentti - i).
struct Desimaalit {
    std::string numerot;  // 15 digits
    int eksponentti = 0;
};

Desimaalit DesimaaliMuoto15(double itseisarvo)
{
    if (!std::isfinite(itseisarvo))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Overflow"));
    char puskuri[64];
    const auto tulos = std::to_chars(puskuri, puskuri + sizeof puskuri, itseisarvo, std::chars_format::scientific, 14);
    const std::string s(puskuri, tulos.ptr);
    Desimaalit d;
    const auto e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            d.numerot.push_back(s[i]);
    d.eksponentti = std::stoi(s.substr(e + 1));
    return d;
}

// The text of rounded digits (value * 10^desimaaleja, no sign): leading zeros
// dropped, the decimal mark put in, a minus only before a figure other than zero.
QString PyoristetutNumerotTekstiksi(QVarLengthArray<char, 64>& numerot, bool negatiivinen, int desimaaleja,
                                    QChar erotin)
{
    if (numerot.size() <= desimaaleja)
        numerot.insert(numerot.begin(), desimaaleja + 1 - numerot.size(), '0');
    const qsizetype osatAlku = numerot.size() - desimaaleja;
    qsizetype kokonaisetAlku = 0;
    while (kokonaisetAlku < osatAlku - 1 && numerot[kokonaisetAlku] == '0')
        ++kokonaisetAlku;
    bool nolla = osatAlku - kokonaisetAlku == 1 && numerot[kokonaisetAlku] == '0';
    for (qsizetype i = osatAlku; nolla && i < numerot.size(); ++i)
        nolla = numerot[i] == '0';
    const bool miinus = negatiivinen && !nolla;

    QString t(qsizetype(miinus) + osatAlku - kokonaisetAlku + (desimaaleja > 0 ? 1 + desimaaleja : 0), Qt::Uninitialized);
    QChar* u = t.data();
    if (miinus)
        *u++ = QLatin1Char('-');
    for (qsizetype i = kokonaisetAlku; i < osatAlku; ++i)
        *u++ = QLatin1Char(numerot[i]);
    if (desimaaleja > 0) {
        *u++ = erotin;
        for (qsizetype i = osatAlku; i < numerot.size(); ++i)
            *u++ = QLatin1Char(numerot[i]);
    }
    return t;
}

// "1234.50"-style text (with the given decimal mark) of a value rounded to
// `desimaaleja` decimals; no negative zero. Built in a buffer on the stack:
// every amount of every printout passes here.
QString Pyoristettuna(double arvo, int desimaaleja, QChar erotin)
{
    const double itseisarvo = std::fabs(arvo);
    if (!std::isfinite(itseisarvo))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Overflow"));
    desimaaleja = std::max(desimaaleja, 0);
    QVarLengthArray<char, 64> numerot;
    // Digits of value * 10^desimaaleja rounded half away from zero, at least
    // desimaaleja + 1 of them (leading zeros where needed), on the value's
    // 15-digit decimal form. A value below 10^9 in the last unit that lies
    // within 10^-6 of a whole number of units (every amount kept in cents)
    // rounds to that number on its 15-digit form too: the form differs from
    // the value by less than 10^-5 units, so no half can lie between.
    static constexpr double kYksikot[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (desimaaleja < int(std::size(kYksikot))) {
        const double yksikkoina = itseisarvo * kYksikot[desimaaleja];
        const double kokonaisina = std::nearbyint(yksikkoina);
        if (yksikkoina < 1e9 && std::fabs(yksikkoina - kokonaisina) < 1e-6) {
            char puskuri[24];
            const char* l = std::to_chars(puskuri, puskuri + sizeof puskuri, qint64(kokonaisina)).ptr;
            numerot.append(puskuri, l - puskuri);
            return PyoristetutNumerotTekstiksi(numerot, arvo < 0, desimaaleja, erotin);
        }
    }
    // The 15 significant digits and the exponent, as DesimaaliMuoto15 gives them.
    char muoto[64];
    const char* loppu = std::to_chars(muoto, muoto + sizeof muoto, itseisarvo, std::chars_format::scientific, 14).ptr;
    char merkitsevat[16];
    int m = 0;
    const char* e = muoto;
    for (; e < loppu && *e != 'e'; ++e)
        if (*e >= '0' && *e <= '9')
            merkitsevat[m++] = *e;
    int eksponentti = 0;
    const char* ea = e + 1;
    if (ea < loppu && *ea == '+')
        ++ea;
    std::from_chars(ea, loppu, eksponentti);

    const int pidetaan = eksponentti + desimaaleja + 1;
    if (pidetaan >= m) {
        numerot.append(merkitsevat, m);
        numerot.resize(pidetaan, '0');
    } else if (pidetaan >= 0) {
        numerot.append(merkitsevat, pidetaan);
        if (merkitsevat[pidetaan] >= '5') {
            int i = pidetaan - 1;
            for (; i >= 0; --i) {
                if (numerot[i] == '9') {
                    numerot[i] = '0';
                } else {
                    ++numerot[i];
                    break;
                }
            }
            if (i < 0)
                numerot.insert(numerot.begin(), '1');
        }
    }
    return PyoristetutNumerotTekstiksi(numerot, arvo < 0, desimaaleja, erotin);
}

bool OnEuroKausi()
{
    return gRahayksikko.compare(QLatin1String("EURO"), Qt::CaseInsensitive) == 0;
}

bool OnMarkkaKausi()
{
    return gRahayksikko.compare(QLatin1String("mk"), Qt::CaseInsensitive) == 0;
}

// Blanks dropped; the last "." or "," typed becomes the decimal point and the
// earlier ones, group separators, vanish: 1.234,50 and 1 234,50 give 1234.50.
QString ErottimetLuettuina(const QString& teksti)
{
    int erottimia = 0;
    for (const QChar c : teksti)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++erottimia;
    QString uusi;
    uusi.reserve(teksti.size());
    for (const QChar c : teksti) {
        if (c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (--erottimia == 0)
                uusi += QLatin1Char('.');
        } else {
            uusi += c;
        }
    }
    return uusi;
}

// An amount typed with a suffix of the other currency ("100mk" in a euro
// period, "10e" in a marks period, "+" in either) is converted; the suffix
// itself stops the number reading.
QString VastaValuuttaMuunnettuna(const QString& teksti)
{
    auto paattyy = [&](const char* loppu) { return teksti.endsWith(QLatin1String(loppu), Qt::CaseInsensitive); };
    if (OnEuroKausi()) {
        if (paattyy("M") || paattyy("MK") || paattyy("+"))
            return LukuTekstina(Val(teksti) / gEuroKerroin);
    } else if (OnMarkkaKausi()) {
        if (paattyy("E") || paattyy("EUR") || paattyy("EURO") || paattyy("+"))
            return LukuTekstina(Val(teksti) * gEuroKerroin);
    }
    return teksti;
}

QString ArvonTeksti(const QVariant& arvo)
{
    if (arvo.isNull())
        return QString();
    switch (arvo.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return YleinenLukumuoto(arvo.toDouble());
    default:
        return arvo.toString();
    }
}

}  // namespace

double Val(const QString& teksti)
{
    std::string luku;
    int i = 0;
    const int n = teksti.size();
    auto ohita = [&] {
        while (i < n && (teksti[i] == QLatin1Char(' ') || teksti[i] == QLatin1Char('\t') ||
                         teksti[i] == QLatin1Char('\n')))
            ++i;
    };
    auto onNumero = [&] { return i < n && teksti[i] >= QLatin1Char('0') && teksti[i] <= QLatin1Char('9'); };
    ohita();
    bool negatiivinen = false;
    if (i < n && (teksti[i] == QLatin1Char('+') || teksti[i] == QLatin1Char('-'))) {
        negatiivinen = teksti[i] == QLatin1Char('-');
        ++i;
    }
    bool piste = false, numeroita = false;
    for (;;) {
        ohita();
        if (onNumero()) {
            luku.push_back(char(teksti[i].unicode()));
            numeroita = true;
            ++i;
        } else if (i < n && teksti[i] == QLatin1Char('.') && !piste) {
            luku.push_back('.');
            piste = true;
            ++i;
        } else {
            break;
        }
    }
    if (!numeroita)
        return 0;
    bool negatiivinenEksponentti = false;
    if (i < n && QStringLiteral("EeDd").contains(teksti[i])) {
        int j = i + 1;
        std::string eksponentti = "e";
        while (j < n && (teksti[j] == QLatin1Char(' ') || teksti[j] == QLatin1Char('\t') || teksti[j] == QLatin1Char('\n')))
            ++j;
        if (j < n && (teksti[j] == QLatin1Char('+') || teksti[j] == QLatin1Char('-'))) {
            negatiivinenEksponentti = teksti[j] == QLatin1Char('-');
            eksponentti.push_back(char(teksti[j].unicode()));
            ++j;
        }
        bool eksponenttiNumeroita = false;
        for (; j < n; ++j) {
            const QChar c = teksti[j];
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
                continue;
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            eksponentti.push_back(char(c.unicode()));
            eksponenttiNumeroita = true;
        }
        if (eksponenttiNumeroita)
            luku += eksponentti;
    }
    double arvo = 0;
    const auto tulos = std::from_chars(luku.data(), luku.data() + luku.size(), arvo, std::chars_format::general);
    if (tulos.ec == std::errc::result_out_of_range) {
        if (negatiivinenEksponentti)
            return 0;
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Overflow"));
    }
    if (!std::isfinite(arvo))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Overflow"));
    return negatiivinen ? -arvo : arvo;
}

QString LukuTekstina(double arvo)
{
    if (!std::isfinite(arvo))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Overflow"));
    char puskuri[64];
    const auto tulos = std::to_chars(puskuri, puskuri + sizeof puskuri, arvo, std::chars_format::general, 15);
    return QString::fromLatin1(puskuri, tulos.ptr - puskuri);
}

QString YleinenLukumuoto(double arvo)
{
    if (arvo == 0)
        return QStringLiteral("0");
    const Desimaalit d = DesimaaliMuoto15(std::fabs(arvo));
    std::string numerot = d.numerot;
    while (numerot.size() > 1 && numerot.back() == '0')
        numerot.pop_back();
    std::string t;
    if (d.eksponentti < 0) {
        t = "0." + std::string(-d.eksponentti - 1, '0') + numerot;
    } else if (d.eksponentti + 1 >= static_cast<int>(numerot.size())) {
        t = numerot + std::string(d.eksponentti + 1 - numerot.size(), '0');
    } else {
        t = numerot.substr(0, d.eksponentti + 1) + "." + numerot.substr(d.eksponentti + 1);
    }
    QString tulos = QString::fromLatin1(t.c_str()).replace(QLatin1Char('.'), QLatin1Char(','));
    if (arvo < 0)
        tulos.prepend(QLatin1Char('-'));
    return tulos;
}

QString LukuDesimaalein(double arvo, int vahintaan, int enintaan, QChar erotin)
{
    if (enintaan < vahintaan)
        enintaan = vahintaan;
    QString t = Pyoristettuna(arvo, enintaan, erotin);
    if (enintaan > 0) {
        const qsizetype pilkku = t.indexOf(erotin);
        qsizetype loppu = t.size();
        while (loppu - pilkku - 1 > vahintaan && t.at(loppu - 1) == QLatin1Char('0'))
            --loppu;
        if (loppu - pilkku - 1 == 0)
            --loppu;
        t.truncate(loppu);
        if (t == QStringLiteral("-0"))
            t = QStringLiteral("0");
    }
    return t;
}

QString RahaTeksti(double arvo)
{
    return Pyoristettuna(arvo, 2, QLatin1Char(','));
}

QString RahaTekstiRyhmiteltyna(double arvo)
{
    QString t = RahaTeksti(arvo);
    const bool negatiivinen = t.startsWith(QLatin1Char('-'));
    if (negatiivinen)
        t.remove(0, 1);
    for (int i = t.indexOf(QLatin1Char(',')) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(' '));
    return negatiivinen ? QLatin1Char('-') + t : t;
}

char* SenttiTekstiTavuina(char* loppu, qint64 sentit, char desimaalimerkki, bool ryhmitelty)
{
    const bool miinus = sentit < 0;
    quint64 m = miinus ? quint64(-(sentit + 1)) + 1 : quint64(sentit);
    // Built from the right: two decimals, the mark, the whole units.
    char* u = loppu;
    *--u = char('0' + m % 10);
    m /= 10;
    *--u = char('0' + m % 10);
    m /= 10;
    *--u = desimaalimerkki;
    int ryhmassa = 0;
    do {
        if (ryhmitelty && ryhmassa == 3) {
            *--u = ' ';
            ryhmassa = 0;
        }
        *--u = char('0' + m % 10);
        m /= 10;
        ++ryhmassa;
    } while (m > 0);
    if (miinus)
        *--u = '-';
    return u;
}

QString SenttiTeksti(qint64 sentit, QChar desimaalimerkki, bool ryhmitelty)
{
    if (desimaalimerkki.unicode() < 0x80) {
        char puskuri[kSenttiTekstiTilaa];
        char* const loppu = puskuri + sizeof puskuri;
        const char* u = SenttiTekstiTavuina(loppu, sentit, char(desimaalimerkki.unicode()), ryhmitelty);
        return QString::fromLatin1(u, loppu - u);
    }
    // Any other mark: the text with a stand-in, the mark put in its place.
    QString t = SenttiTeksti(sentit, QLatin1Char('.'), ryhmitelty);
    t[t.size() - 3] = desimaalimerkki;
    return t;
}

double YleisvalTaiVirhe(const QString& teksti)
{
    return Val(VastaValuuttaMuunnettuna(ErottimetLuettuina(teksti)));
}

bool MahtuuSenttitarkasti(double maara)
{
    return std::isfinite(maara) && std::fabs(maara) < 1e13;
}

bool SentitMahtuvat(QStringView sentit)
{
    qsizetype i = 0;
    while (i < sentit.size() && sentit[i] == QLatin1Char('0')) ++i;
    return sentit.size() - i <= 15;
}

double fe_yleisval(const QString& teksti)
{
    double tulos = 0;
    Suojaa(2000, QStringLiteral("euro"), QStringLiteral("fe_yleisval"), [&] { tulos = YleisvalTaiVirhe(teksti); });
    return tulos;
}

double fe_yleisvalVariant(const QVariant& arvo)
{
    if (arvo.isNull())
        return 0;
    // A value that is no number at all (an overflowed double) is reported as
    // fe_yleisval reports a number too large, and reads as 0.
    QString teksti;
    if (!Suojaa(2000, QStringLiteral("euro"), QStringLiteral("fe_yleisval"), [&] { teksti = ArvonTeksti(arvo); }))
        return 0;
    return fe_yleisval(teksti);
}

QString fe_yleisValString(const QString& teksti)
{
    QString tulos;
    Suojaa(334, QStringLiteral("euro"), QStringLiteral("fe_yleisValString"), [&] {
        QString t = teksti;
        t.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
        tulos = t.trimmed().isEmpty() ? QStringLiteral("0") : t;
    });
    return tulos;
}

QString fe_yleisValStringPilkku(const QString& teksti)
{
    QString tulos;
    Suojaa(334, QStringLiteral("euro"), QStringLiteral("fe_yleisValStringPilkku"), [&] {
        QString t = teksti;
        t.remove(QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(','));
        tulos = t.trimmed().isEmpty() ? QStringLiteral("0") : t;
    });
    return tulos;
}

// A typed amount is read exactly as fe_yleisval reads it, so "1.234,50"
// stays 1234,50 and never turns into another amount.
QString fe_RahamaaraTapa(const QString& teksti, bool pysy)
{
    QString tulos;
    Suojaa(692, QStringLiteral("Module1"), QStringLiteral("fe_RahamaaraTapa"), [&] {
        QString t = ErottimetLuettuina(teksti);
        if (!pysy)
            t = VastaValuuttaMuunnettuna(t);
        tulos = RahaTeksti(Val(t));
    });
    return tulos;
}

QString fe_rahamaara(const QString& teksti)
{
    QString tulos;
    Suojaa(7234, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_rahamaara"),
           [&] { tulos = fe_RahamaaraTapa(teksti, false); });
    return tulos;
}

QString fe_RahamaaraPysy(const QString& teksti)
{
    QString tulos;
    Suojaa(7235, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_RahamaaraPysy"),
           [&] { tulos = fe_RahamaaraTapa(teksti, true); });
    return tulos;
}

bool fe_SyotettyVastaArvo(const QString& teksti)
{
    bool tulos = false;
    Suojaa(7236, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_SyotettyVastaArvo"),
           [&] { tulos = fe_RahamaaraPysy(teksti) != fe_rahamaara(teksti); });
    return tulos;
}

QString fe_RahamaaraLuvusta(double arvo)
{
    if (!std::isfinite(arvo)) {
        // An overflowed amount is reported, never shown or stored as a number.
        se_KirjaaPulma(Virhe(virhe::Ylivuoto, QStringLiteral("Overflow")), 7234, QStringLiteral("DedeZivYht2"),
                       QStringLiteral("fe_rahamaara"));
        return QString();
    }
    return fe_rahamaara(LukuTekstina(arvo));
}

QString fe_RahamaaraMuotoiltuna(double arvo, int tapa)
{
    if (tapa == 2)
        return RahaTekstiRyhmiteltyna(fe_yleisval(fe_RahamaaraLuvusta(arvo)));
    return fe_RahamaaraLuvusta(arvo);
}

QString fe_VastaRahamaara(const QString& teksti)
{
    const double arvo = fe_yleisval(teksti);
    return fe_RahamaaraLuvusta(OnMarkkaKausi() ? arvo / gEuroKerroin : arvo * gEuroKerroin);
}

// An amount converted to the other currency, written as typed money text; a
// conversion that overflows is reported where the text would have been read.
namespace {
QString MuunnettuRahamaara(double arvo)
{
    QString luku;
    if (!Suojaa(7235, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_RahamaaraPysy"),
                [&] { luku = LukuTekstina(arvo); }))
        return QString();
    return fe_RahamaaraPysy(luku);
}
}  // namespace

QString fe_EuroistaMarkoiksi(const QString& teksti)
{
    return MuunnettuRahamaara(fe_yleisval(teksti) * gEuroKerroin);
}

QString fe_MarkoistaEuroiksi(const QString& teksti)
{
    return MuunnettuRahamaara(fe_yleisval(teksti) / gEuroKerroin);
}

QString fe_Rahayksikko()
{
    if (OnMarkkaKausi())
        return fe_MkSana();
    if (OnEuroKausi())
        return fe_EuroSana();
    return QString();
}

QString fe_MkSana()
{
    return QStringLiteral("mk");
}

QString fe_EuroSana()
{
    return QStringLiteral("euro");
}

QString fe_RahayksikkoSanana()
{
    if (OnEuroKausi())
        return QStringLiteral("euroa");
    if (gRahayksikko.isEmpty())
        return QString();
    return QStringLiteral("markkaa");
}

QString fe_LyhytVastaRahayksikko(int tapa)
{
    QString tulos;
    Suojaa(7233, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_LyhytVastaRahayksikko"), [&] {
        if (tapa == 2 || (tapa == 0 && OnMarkkaKausi()))
            tulos = fe_EuroSana();
        else if (tapa == 1 || OnEuroKausi())
            tulos = fe_MkSana();
    });
    return tulos;
}

double fe_KaksDes(double arvo)
{
    double tulos = 0;
    Suojaa(1232, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_KaksDes"),
           [&] { tulos = Val(Pyoristettuna(arvo, 2, QLatin1Char('.'))); });
    return tulos;
}

namespace {
// Rounds a "-1234.56" text to the nearest five cents on its digits, so the
// rule holds for every amount the money text can show, however large: cents
// ending 1-2 go down to 0, 3-4 up to 5, 6-7 down to 5, 8-9 up to the next
// ten. The result is money text ("-1234,55").
QString ViiteenSenttiin(const QString& raha)
{
    const bool negatiivinen = raha.startsWith(QLatin1Char('-'));
    std::string numerot = QString(raha).remove(QLatin1Char('-')).remove(QLatin1Char('.')).toStdString();
    char& viimeinen = numerot.back();
    switch (viimeinen) {
    case '1': case '2': viimeinen = '0'; break;
    case '3': case '4': case '6': case '7': viimeinen = '5'; break;
    case '8': case '9': {
        viimeinen = '0';
        int i = static_cast<int>(numerot.size()) - 2;
        for (; i >= 0 && numerot[i] == '9'; --i) numerot[i] = '0';
        if (i < 0)
            numerot.insert(numerot.begin(), '1');
        else
            ++numerot[i];
        break;
    }
    default: break;
    }
    const std::string kokonaiset = numerot.substr(0, numerot.size() - 2);
    const std::string osat = numerot.substr(numerot.size() - 2);
    const bool nolla = numerot.find_first_not_of('0') == std::string::npos;
    QString t = QString::fromLatin1(kokonaiset.c_str()) + QLatin1Char(',') + QString::fromLatin1(osat.c_str());
    return negatiivinen && !nolla ? QLatin1Char('-') + t : t;
}
}  // namespace

QString fe_PyoristaSaannolla(const QVariant& arvo, const QString& saanto, int)
{
    // The value is read as every typed amount is read: a text fe_yleisval
    // cannot read (a number past a double, "1e999") is reported there and
    // rounds as 0. A failure of the rule itself (a value that has no text, a
    // branch whose result is past a double) reports nothing and gives the
    // value's text as it stood. Each branch writes its result as money text
    // straight from the double, so a finite result is written whole, up to
    // the 309 digits of the largest double.
    QString arvonTeksti;
    try {
        arvonTeksti = ArvonTeksti(arvo);
        const double v = fe_yleisval(arvonTeksti);
        const QString koodi = fe_Kentta(saanto, 2, QStringLiteral("\\")).toLower();
        if (koodi == QLatin1String("m")) {
            // Rounded to cents on the decimal form, then the fraction dropped
            // from that form, which needs no reading back.
            const QString senteissa = Pyoristettuna(v < 0 ? v - 0.5 : v + 0.5, 2, QLatin1Char('.'));
            QString kokonaiset = senteissa.left(senteissa.indexOf(QLatin1Char('.')));
            if (kokonaiset == QLatin1String("-0"))
                kokonaiset = QStringLiteral("0");
            return kokonaiset + QStringLiteral(",00");
        }
        if (koodi == QLatin1String("l"))
            return RahaTeksti(std::trunc(v));
        if (koodi == QLatin1String("k")) {
            // Tenths on the decimal form, halves away from zero: 2.05 gives
            // 2,10. The tenths of the largest double lie past it: the rule
            // fails there.
            return RahaTeksti(Val(Pyoristettuna(v, 1, QLatin1Char('.'))));
        }
        if (koodi == QLatin1String("5"))
            return ViiteenSenttiin(Pyoristettuna(v, 2, QLatin1Char('.')));
        return arvonTeksti;
    } catch (...) {
        return arvonTeksti;
    }
}

QString fe_PelkinNumeroin(const QVariant& arvo)
{
    QString tulos;
    Suojaa(8431, QString(), QStringLiteral("fe_PelkinNumeroin"), [&] {
        for (const QChar c : ArvonTeksti(arvo))
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                tulos += c;
    });
    return tulos;
}

QString fe_PoistaEtunollat(const QString& teksti)
{
    int i = 0;
    while (i < teksti.size() && teksti[i] == QLatin1Char('0'))
        ++i;
    return teksti.mid(i);
}
