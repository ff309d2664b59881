/*
 * Computes the monthly VAT control statement and puts it out on paper or into a text file. Both
 * TulostaALVlaskelma97 and ALVlaskelmaLevylle go through laske, which finds the target month from
 * the open journal, sums the account balances, settles the carried negative tax and gathers the
 * payment details. The two outputs then differ only in layout and in where the carried amount may
 * come from. Balances are added up as whole cents and turned into euros last. A run also stores
 * this month's payable amount when the carry is on, so producing a statement is not a pure read.
 */
#include "vatreturn/valvonta.h"

#include "common/asetukset.h"
#include "common/kaksdes.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvapu.h"
#include "vat/alvglobaalit.h"
#include "vat/alvsaldot.h"
#include "vat/kausivero2010.h"
#include "vat/kuunvaihdeajo.h"
#include "vat/negalv.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/alvtosite.h"
#include "vatreturn/kausiverotiedot.h"
#include "vatreturn/maksutiedot.h"
#include "vatreturn/verokausi.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The literals hold letters such as Ä and have to be decoded as UTF-8 before the text function
// gets them.
QString T(const char* teksti) { return ALVlaskelmaTeksti(QString::fromUtf8(teksti)); }

const char* const kKuut[] = {"TAMMIKUU", "HELMIKUU", "MAALISKUU", "HUHTIKUU", "TOUKOKUU", "KESÄKUU",
                             "HEINÄKUU", "ELOKUU",   "SYYSKUU",   "LOKAKUU",  "MARRASKUU", "JOULUKUU"};

// With 2024 as the current year, 24 becomes 2024 and 25 becomes 1925, so a two-digit year never
// lands in the future.
int kaksinumeroinenVuosi(int kaksi, int tamaVuosi) { return kaksi > tamaVuosi % 100 ? 1900 + kaksi : 2000 + kaksi; }

bool numeroita(const QString& t)
{
    // The empty text is ruled out separately because all_of is true for an empty range. Only 0 to
    // 9 pass, not the digits of other scripts.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The labels of 205-211: paper label, text label (45 characters with the code).
struct Kohta {
    const char* paperi;
    const char* koodi;
    const char* teksti;
};
// Tied by index to the list kohtienArvot returns and to the row advances `siirrot` in
// TulostaALVlaskelma97; a row added or moved here has to change in both.
const Kohta kKohdat[] = {
    {"Vero tavaraostoista muista EU-maista", "205 =", "Vero tavaraostoista muista EU-maista   205 = "},
    {"KOHDEKUUKAUDEN VÄHENNETTÄVÄ VERO", "206 =", "KOHDEKUUKAUDEN VÄHENNETTÄVÄ VERO       206 = "},
    {"Kohdekuukauden vero", "xxx =", "Kohdekuukauden vero                    xxx = "},
    {"Ed. kuun negatiivinen vero", "207 =", "Ed. kuun negatiivinen vero             207 = "},
    {"MAKSETTAVA VERO", "208 =", "MAKSETTAVA VERO                        208 = "},
    {"Veroton liikevaihto", "209 =", "Veroton liikevaihto                    209 = "},
    {"Tavaran myynti muihin EU-maihin", "210 =", "Tavaran myynti muihin EU-maihin        210 = "},
    {"Tavaraostot muista EU-maista", "211 =", "Tavaraostot muista EU-maista           211 = "},
};

// The values of 205-211 in the order above; with the carry off 207 and 208
// are blanks.
std::vector<std::optional<double>> kohtienArvot(const ValvontaLuvut& l, std::optional<double> ed)
{
    std::optional<double> k207, k208;
    if (ed) {
        k207 = *ed;
        // 500.00 with 120.00 carried gives 380.00. The value may be negative and keeps its cents,
        // unlike the amount ValvontaMaksettava returns for marks.
        k208 = KaksDes(l.xxx - *ed);
    }
    return {l.k205, l.k206, l.xxx, k207, k208, l.k209, l.k210, l.k211};
}

QString kantaTeksti(double pros)
{
    QString t = QString::number(pros, 'g', 15);
    // A nonnegative rate gets a leading space in the place of the sign, so 25.5 reads " 25.5".
    return pros >= 0 ? QLatin1Char(' ') + t : t;
}

// An empty currency unit counts as euro.
bool markkoja() { return !gRahayksikko.isEmpty() && gRahayksikko != QStringLiteral("EURO"); }

// Everything a statement shows, computed once per run: the carried amount is
// asked (or taken from the month-end run) and this month's part stored.
struct Valvontalaskelma {
    ValvontaKuukausi kk;
    ValvontaLuvut luvut;
    // Empty when the carry is switched off, which is different from a carried amount of 0.
    std::optional<double> ed;
    ValvontaMaksu maksu;
};

// Call it once per statement: with the carry on it may ask the user and it stores a result. The
// month comes first because its year decides how LaskeValvontaLuvut groups the rates. `paperi`
// affects only where the carried amount comes from.
Valvontalaskelma laske(Kirjanpitoistunto& istunto, bool paperi)
{
    Valvontalaskelma v;
    v.kk = AvoimenValvontaKuukausi(istunto);
    v.luvut = LaskeValvontaLuvut(istunto.db(), istunto.PvkTaulu(), v.kk.vuosi);
    if (ValvontaSiirtoPaalla()) {
        // The paper statement of the month-end run takes the run's box and asks nobody.
        v.ed = paperi && gKuunvaihdeajo != 0 ? fe_yleisval(KuunvaihdeajonEdNegAlv().trimmed()) : NegAlvLueKysy(istunto);
        // `v.ed` has just been given a value, so it can be dereferenced. The amount is stored
        // under the serial number of the open journal.
        NegAlvTallenna(istunto, PvkSarjaNumero(istunto.PvkTaulu()), ValvontaMaksettava(v.luvut, *v.ed));
    }
    QString kansio = YritysKansioPolku();
    // The payment details are read with the folder's closing slash removed, while the path of
    // "viiteal.oma" below is joined to `kansio` as it is.
    const AlvMaksutiedot m = LueAlvMaksutiedot(kansio.endsWith(QLatin1Char('/')) ? kansio.left(kansio.size() - 1) : kansio);
    v.maksu.pankkiyhteys = m.pankkiyhteys;
    v.maksu.iban = m.iban;
    v.maksu.bic = m.bic;
    v.maksu.saaja = m.saaja;
    v.maksu.erapaiva = v.kk.erapaiva;
    // The year comes from the due date, not from the target month: December 2024 falls due on
    // 15.2.2025.
    v.maksu.viite = fe_ViitenumeroVuodelle(ViitenumeronVuosi(v.kk.erapaiva), kansio + QStringLiteral("viiteal.oma"));
    // The sum to pay never goes below zero: tax of 100 against 150 carried gives 0. With the carry
    // off nothing is subtracted.
    v.maksu.summa = std::max(0.0, KaksDes(v.luvut.xxx - v.ed.value_or(0)));
    return v;
}

}  // namespace

ValvontaKuukausi ValvontaKohdekuukausi(const std::optional<QString>& pvm, int tamaVuosi)
{
    ValvontaKuukausi k;
    // No date at all returns the month as constructed, without the underscores an unreadable date
    // gets below.
    if (!pvm) return k;
    const QString t = pvm->trimmed();
    QDate d = PvmTekstista(t);
    if (!d.isValid()) {
        // Takes dates such as "5.3.24" that PvmTekstista did not accept. An impossible one such as
        // "31.2.24" stays invalid and ends in the underscores.
        static const QRegularExpression lyhyt(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2})$"));
        const QRegularExpressionMatch m = lyhyt.match(t);
        if (m.hasMatch())
            d = QDate(kaksinumeroinenVuosi(m.captured(3).toInt(), tamaVuosi), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (d.isValid()) {
        k.kuukausi = d.month();
        k.vuosi = d.year();
    } else if (numeroita(t) && (t.size() == 8 || t.size() == 6)) {
        // Reads the digits as ddmmyyyy or ddmmyy: both "05032024" and "050324" give month 3 of
        // 2024 when the current year is 2024. The day is not looked at.
        k.kuukausi = t.mid(2, 2).toInt();
        k.vuosi = t.size() == 8 ? t.right(4).toInt() : kaksinumeroinenVuosi(t.right(2).toInt(), tamaVuosi);
    }
    // Catches both a text no form matched and a month out of range, which would otherwise index
    // past kKuut. The year 0 set here later selects the combined 17 (12) row in
    // LaskeValvontaLuvut.
    if (k.kuukausi < 1 || k.kuukausi > 12 || k.vuosi < 1) {
        k.kuukausi = k.vuosi = 0;
        k.koodi = QString(6, QLatin1Char('_'));
        k.nimi = QString(17, QLatin1Char('_'));
        return k;
    }
    // Month and year as mmyyyy, "032024" for March 2024.
    k.koodi = QStringLiteral("%1%2").arg(k.kuukausi, 2, 10, QLatin1Char('0')).arg(k.vuosi, 4, 10, QLatin1Char('0'));
    k.nimi = QString::fromUtf8(kKuut[k.kuukausi - 1]);
    // The 15th of the second month after: March 2024 gives 15.5.2024. Every month has a 15th, so
    // adding months never shortens the day.
    const QDate era = QDate(k.vuosi, k.kuukausi, 15).addMonths(2);
    k.erapaiva = QStringLiteral("%1.%2.%3").arg(era.day()).arg(era.month()).arg(era.year());
    return k;
}

ValvontaKuukausi AvoimenValvontaKuukausi(Kirjanpitoistunto& istunto)
{
    // A journal without rows has no last date to read, so the month is then made from nullopt.
    const bool riveja =
        !istunto.db().Arvo(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Lainaa(istunto.PvkTaulu()))).isNull();
    // The current year serves only to complete two-digit years.
    const int tamaVuosi = (gAlvKello ? gAlvKello().date() : QDate::currentDate()).year();
    return ValvontaKohdekuukausi(riveja ? std::optional<QString>(VikanRivinPaivamaara(istunto)) : std::nullopt, tamaVuosi);
}

ValvontaLuvut LaskeValvontaLuvut(Tietokanta& db, const QString& taulu, int vuosi)
{
    // Two sets of balances are used: this one for the tax figures up to 206, the next one for 209
    // to 211.
    const auto ilmanLaskelmia = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanLaskelmia);
    const auto ilmanAutomaatteja = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanAutomaatteja);
    const alvsaldot::KoodatutTilit tilit(db);
    auto summa = [&](const QHash<QString, qint64>& saldot, const QStringList& koodit, bool alku) {
        return tilit.Summa(saldot, koodit, alku);
    };
    auto euroina = [](qint64 sentit) { return sentit / 100.0 + 0.0; };

    ValvontaLuvut l;
    // An unknown year, 0, is handled like the years after 2008.
    const bool yhdessa = vuosi == 0 || vuosi > 2008;
    const QStringList yhdistetyt = {QStringLiteral("17"), QStringLiteral("12")};
    bool yhdistettyTehty = false;
    qint64 kotimaa = 0;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys"))) {
        // The first row without a code ends the table; rows after it are not read.
        if (r[0].isNull()) break;
        const QString koodi = r[0].toString().trimmed().toUpper();
        ValvontaKanta k;
        QStringList tunnukset{QStringLiteral("MA") + koodi};
        if (yhdessa && yhdistetyt.contains(koodi)) {
            // The first of codes 17 and 12 has already summed both MA17 and MA12, so the second is
            // skipped; otherwise the same tax would count twice.
            if (yhdistettyTehty) continue;
            yhdistettyTehty = true;
            k.kanta = QStringLiteral("17 (12)");
            tunnukset = {QStringLiteral("MA17"), QStringLiteral("MA12")};
        } else {
            k.kanta = kantaTeksti(r[1].isNull() ? 0.0 : r[1].toDouble());
        }
        // The sign is turned so that a balance of -2400 cents shows as 24.00 of tax.
        const qint64 vero = -summa(ilmanLaskelmia, tunnukset, false);
        k.vero = euroina(vero);
        // The first four rows get the codes 201 to 204 and enter the month's tax. Further rows are
        // listed with code 0, shown as no code, and stay out of the total.
        if (l.kannat.size() < 4) {
            k.koodi = 201 + int(l.kannat.size());
            kotimaa += vero;
        }
        l.kannat.push_back(k);
    }
    const qint64 k205 = -summa(ilmanLaskelmia, {QStringLiteral("YS")}, false);
    // Keeps the sign of the balances, unlike 205, because it is subtracted in the total.
    const qint64 k206 = summa(ilmanLaskelmia, {QStringLiteral("OA")}, true) + summa(ilmanLaskelmia, {QStringLiteral("YV")}, false);
    l.k205 = euroina(k205);
    l.k206 = euroina(k206);
    // Still in cents: 24000 of domestic tax plus 1000 less 5000 gives 20000, that is 200.00.
    l.xxx = euroina(kotimaa + k205 - k206);
    l.k209 = euroina(-summa(ilmanAutomaatteja, {QStringLiteral("MU")}, false) - summa(ilmanAutomaatteja, {QStringLiteral("VM")}, false));
    l.k210 = euroina(-summa(ilmanAutomaatteja, {QStringLiteral("YM")}, false));
    l.k211 = euroina(summa(ilmanAutomaatteja, {QStringLiteral("YH")}, true));
    return l;
}

bool ValvontaSiirtoPaalla()
{
    // Only "ei" in small letters turns the carry off; any other first line, an empty one included,
    // leaves it on.
    return fe_LueEkaRivi(YritysKansioPolku() + QStringLiteral("alvneg.oma")).trimmed() != QStringLiteral("ei");
}

double ValvontaMaksettava(const ValvontaLuvut& l, double ed)
{
    const double k208 = KaksDes(l.xxx - ed);
    // In marks the cents are cut, not rounded: 380.75 gives 380. Adding 0.0 turns the negative
    // zero that -0.40 would leave into a plain zero.
    return markkoja() ? std::trunc(k208) + 0.0 : k208;
}

QStringList ValvontaTekstiRivit(const ValvontaKuukausi& kk, const ValvontaLuvut& l, std::optional<double> ed,
                                const ValvontaMaksu& maksu)
{
    QStringList r;
    const QString kuukausi = T("052 Kohdekuukausi kkvvvv") + QString(8, QLatin1Char(' ')) +
                             ALVlaskelmaTeksti(kk.nimi) + QStringLiteral("  ") + kk.koodi;
    // Fills the line to 61 characters from the left. A longer text loses its beginning, so the
    // month code at the end stays.
    r << (kuukausi.size() > 61 ? kuukausi.right(61) : kuukausi.rightJustified(61, QLatin1Char(' '))) << QString();
    r << T("VERO KOTIMAAN MYYNNISTÄ VEROKANNOITTAIN");
    auto summa = [](double arvo) { return AlvSumma(arvo).rightJustified(13, QLatin1Char(' ')); };
    for (const ValvontaKanta& k : l.kannat) {
        const QString kanta = k.kanta.size() < 7 ? k.kanta.rightJustified(7, QLatin1Char(' ')) : k.kanta;
        // The blanks are as wide as "201 = ", which keeps the amounts of rows without a code in
        // the same column.
        const QString koodi = k.koodi ? QString::number(k.koodi) + QStringLiteral(" = ") : QString(6, QLatin1Char(' '));
        r << kanta + T(" %:n vero") + QString(23, QLatin1Char(' ')) + koodi + summa(k.vero);
    }
    const auto arvot = kohtienArvot(l, ed);
    for (size_t i = 0; i < std::size(kKohdat); ++i) {
        if (arvot[i]) r << T(kKohdat[i].teksti) + summa(*arvot[i]);
        else r << ALVlaskelmaTeksti(QString::fromUtf8(kKohdat[i].teksti) + QString(14, QLatin1Char('_')));
    }
    r << QString() << QString(77, QLatin1Char('_')) << QString() << T("TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN") << QString();
    const std::pair<const char*, QString> maksut[] = {
        {"Saajan pankkiyhteys: ", maksu.pankkiyhteys}, {"Saajan IBAN: ", maksu.iban},   {"Saajan BIC: ", maksu.bic},
        {"Saajan nimi: ", maksu.saaja},               {"Viitenumero: ", maksu.viite}, {"Eräpäivä: ", maksu.erapaiva},
        {"Summa: ", AlvSummaDes(maksu.summa).trimmed()}};
    for (const auto& [otsikko, arvo] : maksut) r << va(T(otsikko), 30) + arvo;
    return r;
}

void TulostaALVlaskelma97(const QString& tositenumero)
{
    FonttiPikuksi();
    // Nothing has been started when this fails, so there is no job to end.
    if (!fe_AloitaTulostus()) return;
    const bool ok = Suojaa(280, QString(), QStringLiteral("TulostaALVlaskelma97"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        Tulostin& p = Printer();
        const float x[] = {0, 1.5f, 2.7f, 14.0f, 17.5f, 18.3f, 19.3f, 4.0f, 12.5f};
        // These positions are shared through the global array and set before the header is
        // printed. Here 1 and 2 hold the labels, 3 the codes and 4 the right edge of the amounts.
        std::copy(std::begin(x), std::end(x), gAlvSarakeX.begin());
        ALVlaskelmanOtsikkoPaperille(tositenumero, std::nullopt, true);
        ALVlaskelmanTositePaperille();
        const double koko = p.FontSize;
        p.FontSize = 12;
        // Measured after the size is set to 12, since the row advances and the page check below
        // build on it.
        const double rivi = p.TextHeight(QStringLiteral("dq"));
        auto teksti = [&](double xx, const QString& t) {
            // Restoring the height lets label, code and amount share one row; moving down is left
            // to `alas`.
            const double y = p.CurrentY;
            p.CurrentX = xx;
            p.Print(t, false);
            p.CurrentY = y;
        };
        auto oikealle = [&](const QString& t) { teksti(gAlvSarakeX[4] - p.TextWidth(t), t); };
        auto alas = [&](double kertaa) { p.CurrentY += kertaa * rivi; };
        auto rivinLoppu = [&](double xx, const QString& t) {
            p.CurrentX = xx;
            p.Print(t, true);
        };

        // Computed once and used for both the figures and the payment block, as a second call
        // could ask again.
        const Valvontalaskelma v = laske(*istunto, true);
        teksti(gAlvSarakeX[1] - (AlvRuotsiksi() ? 0.2 : 0.0), T("LUKEMAT VALVONTAILMOITUKSEN KOHTAAN 2 ARVONLISÄVERON TIEDOT"));
        alas(2.4);
        const QString kuukausi = T("052 Kohdekuukausi kkvvvv") + QString(8, QLatin1Char(' ')) + ALVlaskelmaTeksti(v.kk.nimi) +
                                 QStringLiteral("  ") + v.kk.koodi;
        rivinLoppu(gAlvSarakeX[4] - p.TextWidth(kuukausi), kuukausi);
        alas(1.2);
        rivinLoppu(gAlvSarakeX[1], T("VERO KOTIMAAN MYYNNISTÄ VEROKANNOITTAIN"));
        for (const ValvontaKanta& k : v.luvut.kannat) {
            teksti(gAlvSarakeX[2], k.kanta + T(" %:n vero"));
            if (k.koodi) teksti(gAlvSarakeX[3], QString::number(k.koodi) + QStringLiteral(" ="));
            oikealle(AlvSumma(k.vero));
            alas(1.2);
        }
        const auto arvot = kohtienArvot(v.luvut, v.ed);
        // Advances in row heights, one for each row of kKohdat; 2.4 leaves a gap after the row.
        const double siirrot[] = {1.2, 1.2, 2.4, 2.4, 1.2, 1.2, 1.2, 2.4};
        for (size_t i = 0; i < std::size(kKohdat); ++i) {
            teksti(gAlvSarakeX[1], T(kKohdat[i].paperi));
            teksti(gAlvSarakeX[3], QString::fromLatin1(kKohdat[i].koodi));
            oikealle(arvot[i] ? AlvSumma(*arvot[i]) : QString(11, QLatin1Char('_')));
            alas(siirrot[i]);
        }

        // With less than eight rows and 2.5 units left, the page gets its footer and the payment
        // block moves to a new page with its own header. Otherwise a rule separates it from the
        // figures.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - 8 * rivi) {
            TulostaFooterALVlaskelma();
            se_UusiSivuFonttiSailyttaen();
            ALVlaskelmanOtsikkoPaperille(tositenumero, std::nullopt, true);
        } else {
            p.Line(gAlvSarakeX[1], p.CurrentY, gAlvSarakeX[6], p.CurrentY);
            alas(1.2);
        }
        rivinLoppu(gAlvSarakeX[1], gYrityksenNimi);
        p.Print();
        rivinLoppu(gAlvSarakeX[1], T("TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN"));
        p.Print();
        const ValvontaMaksu& m = v.maksu;
        const std::pair<const char*, QString> maksut[] = {
            {"Saajan pankkiyhteys: ", m.pankkiyhteys}, {"Saajan IBAN: ", m.iban},   {"Saajan BIC: ", m.bic},
            {"Saajan nimi: ", m.saaja},               {"Viitenumero: ", m.viite}, {"Eräpäivä: ", m.erapaiva},
            {"Summa: ", AlvSummaDes(m.summa).trimmed()}};
        for (const auto& [otsikko, arvo] : maksut) {
            teksti(3.0, T(otsikko));
            rivinLoppu(8.0, arvo);
        }
        // The size saved at the start returns before the footer is printed.
        p.FontSize = koko;
        TulostaFooterALVlaskelma();
    });
    // A failure after the job was started ends it here, outside the guarded block.
    if (!ok) Printer().LopetaVirheeseen();
}

void ALVlaskelmaLevylle(const QString& tositenumero, const QString& polku)
{
    Suojaa(9114, QString(), QStringLiteral("ALVlaskelmaLevylle"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        // With false the carried amount comes from NegAlvLueKysy even during a month-end run.
        const Valvontalaskelma v = laske(*istunto, false);
        QStringList rivit = AlvOtsikkoRivit(tositenumero, AvoimenPaivakirjanNimi());
        rivit << AlvTositeRivit();
        rivit << QString() << T("LUKEMAT VALVONTAILMOITUKSEN KOHTAAN 2 ARVONLISÄVERON TIEDOT") << QString();
        rivit << ValvontaTekstiRivit(v.kk, v.luvut, v.ed, v.maksu);
        // Written only when all the lines are ready, so a failure while computing them leaves the
        // target file alone.
        KirjoitaRivit(polku, rivit);
    });
}
