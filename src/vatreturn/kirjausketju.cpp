/*
 * Builds the text that shows which chart accounts make up each figure of a periodic VAT return,
 * and appends it to a file. KirjausketjunRivit reads the accounts that carry a VAT code, fetches
 * two sets of balances for them and walks the return's items in order, writing a heading with the
 * value, the accounts behind it and a blank line. The tax items also run into a total that ends in
 * item 308, so their signs matter. ALVlaskelmaLevylleErittely supplies the period, relief and
 * phone of the running calculation, shows the warnings and then writes the lines.
 */
#include "vatreturn/kirjausketju.h"
#include "common/sentit.h"
#include "vatreturn/alvnippu.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "common/kaksdes.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvsaldot.h"
#include "vat/negalv.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/kausiveroluvut.h"
#include "vatreturn/kausiverotiedot.h"

#include <QDate>
#include <cmath>

namespace {

QString T(const char* teksti) { return ALVlaskelmaTeksti(QString::fromUtf8(teksti)); }
// Lines the values up at 13 characters; a longer text is not cut but pushes past the column.
QString R13(const QString& s) { return s.rightJustified(13, QLatin1Char(' ')); }

// koodi stays as the chart stores it, because the account rows print it so; it is trimmed and
// upper-cased only for matching.
struct Tili {
    QString numero, koodi, nimi;
};

// Picks the balances a figure is added up from: Vero for the tax items, Pohja for turnover and
// purchases.
enum class Saldo { Vero, Pohja };

}  // namespace

Kirjausketju KirjausketjunRivit(Tietokanta& avoin, const KausiveroKausi& kausi, const std::array<double, 3>& huojennus,
                                const QString& puhelin)
{
    Kirjausketju k;
    QStringList& r = k.rivit;
    // A year that is not a number becomes 0 and so takes the branches of the years up to 2010.
    const int vuosi = kausi.vuosi.trimmed().toInt();
    const QString erapaiva = KausiveronErapaiva(kausi.tyyppi, kausi.numero, kausi.vuosi);
    const bool rakennus = OnkoRakPalvKaannAlvErapaiva(erapaiva);

    std::vector<Tili> tilit;
    QStringList numerot;
    for (const QVariantList& t : avoin.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta "
                                                           "WHERE TRIM(IFNULL(ALVtunnus, '')) <> '' ORDER BY Tilinumero"))) {
        tilit.push_back({t[0].toString(), t[1].toString(), t[2].toString()});
        numerot << t[0].toString();
    }
    // Both sets cover the same accounts under different restrictions, so moving a figure from one
    // Saldo to the other can change its value.
    const auto vero = alvsaldot::KausiveroSaldot(numerot, alvsaldot::Rajaus::IlmanLaskelmia);
    const auto pohja = alvsaldot::KausiveroSaldot(numerot, alvsaldot::Rajaus::IlmanAutomaatteja);

    // The accounts of the criteria in their order, each criterion in account
    // order; a criterion ending in "*" matches every code it begins.
    auto tilirivit = [&](const QStringList& ehdot, Saldo saldo, bool vastaluku, QString& tekstit) {
        // Adding in whole cents makes the sum agree exactly with the rows under it. With vastaluku
        // a balance of -255.00 becomes -25500 * -1 = 25500 cents, is listed as 255.00 and returned
        // as 255.0.
        qint64 sentit = 0;
        // The criteria of one list must not overlap: an account matching two of them would be
        // listed and added twice.
        for (const QString& ehto : ehdot) {
            const bool alku = ehto.endsWith(QLatin1Char('*'));
            const QString e = alku ? ehto.chopped(1) : ehto;
            for (const Tili& t : tilit) {
                const QString koodi = t.koodi.trimmed().toUpper();
                // The account's code is upper-cased but the criterion is not, so criteria must be
                // given in capitals. "OA*" takes each code that begins with OA, "YV" that code
                // alone.
                if (alku ? !koodi.startsWith(e) : koodi != e) continue;
                const qint64 s = SentitSuoraan((saldo == Saldo::Vero ? vero : pohja).at(t.numero)) * (vastaluku ? -1 : 1);
                // Accounts at zero get no row; a figure of zero may still list accounts that
                // cancel each other out.
                if (s == 0) continue;
                sentit += s;
                tekstit += QString(9, QLatin1Char(' ')) + va(t.numero, 6) + QLatin1Char(' ') + t.koodi + QStringLiteral("   ") +
                           va(t.nimi, 35) + QStringLiteral("   ") + oi(RahaTekstiRyhmiteltyna(s / 100.0), 16) + QStringLiteral("\n");
            }
        }
        return sentit / 100.0;
    };
    auto lohko = [&](const QString& otsikko, double arvo, const QString& tekstit, bool kirjoitaLuku = true) {
        if (kirjoitaLuku) r << otsikko + R13(AlvSumma(arvo));
        // The rows come as one string with a line end after each. Cutting the last one keeps the
        // split from giving an extra empty row.
        if (!tekstit.isEmpty()) r << tekstit.chopped(1).split(QLatin1Char('\n'));
        r << QString();
    };
    // The value is returned for the running total; the turnover and purchase items are called for
    // their block alone and drop it.
    auto luku = [&](const char* otsikko, const QStringList& ehdot, Saldo saldo, bool vastaluku, bool pyorista) {
        QString tekstit;
        double arvo = tilirivit(ehdot, saldo, vastaluku, tekstit);
        if (pyorista) arvo = KaksDes(arvo);
        lohko(T(otsikko), arvo, tekstit);
        return arvo;
    };
    // A construction figure: a warning instead of its line before the reverse charge.
    auto rakennusLuku = [&](const char* otsikko, const QStringList& ehdot, Saldo saldo, bool vastaluku, bool pyorista) {
        QString tekstit;
        double arvo = tilirivit(ehdot, saldo, vastaluku, tekstit);
        if (pyorista) arvo = KaksDes(arvo);
        bool kirjoita = rakennus;
        // The values are whole cents, so the limit 0.009 lets 0.01 raise the warning and ignores a
        // mere rounding residue. The account rows are written even when the value line is left
        // out, which shows where the postings are.
        if (std::fabs(arvo) > 0.009 && !rakennus)
            k.varoitukset << QStringLiteral("VAROITUS!\nRakentamispalvelun käännetty alv-velvollisuus tulee voimaan 1.4.2011.\n"
                                            "Silti Sinulla on kirjauksia R-tileille.\n"
                                            "Korjaa viimeisen tositerivin päivämäärä tai muuta tiliöintejä.");
        lohko(T(otsikko), arvo, tekstit, kirjoita);
        return arvo;
    };
    auto jakso = [&](const char* otsikko, const QString& arvo) { r << oi(T(otsikko), 30) + QStringLiteral("  ") + arvo; };

    r << QString()
      << T("KIRJAUSKETJU: NÄISTÄ TILEISTÄ KOOSTUVAT LUKEMAT KAUSIVEROILMOITUKSEN KOHDASSA ARVONLISÄVERON TIEDOT:") << QString();
    // Any type other than 'K' and 'Q' is named as a year.
    const QString laji = kausi.tyyppi == QLatin1Char('K')   ? QStringLiteral("Kuukausi")
                         : kausi.tyyppi == QLatin1Char('Q') ? QStringLiteral("Neljännesvuosi")
                                                            : QStringLiteral("Vuosi");
    jakso("050 Ilmoitusjakso", ALVlaskelmaTeksti(laji));
    jakso("052 Kohdekausi", kausi.numero);
    jakso("053 Vuosi", kausi.vuosi);
    r << QString() << T("Vero kotimaan myynnistä verokannoittain");

    // Rate groups: a group missing from the rate table stays 0 and lists nothing.
    std::map<int, QStringList> ryhmat;
    for (const auto& [g, koodit] : KausiveroKantaryhmat(avoin)) ryhmat[g] = koodit;
    // Keeps the item number in one column. The rate label and its blanks fill 17 places, so "10"
    // gets 15 blanks and "(24) 25,5" gets 8; with the 9 characters of " %:n vero" and these 13
    // blanks the number starts after 39 characters, as in the Finnish headings below.
    const QString vali(AlvRuotsiksi() ? 32 : 13, QLatin1Char(' '));
    const std::pair<QString, int> kannat[] = {
        {Kohdan301Kanta(), 301}, {Kohdan302Kanta(vuosi), 302}, {QStringLiteral("10"), 303}};
    double kotimaa = 0;
    for (const auto& [kanta, koodi] : kannat) {
        QString tekstit;
        const double arvo = ryhmat.count(koodi) ? tilirivit(ryhmat[koodi], Saldo::Vero, true, tekstit) : 0.0;
        kotimaa += arvo;
        lohko(kanta + T(" %:n vero") + QString(17 - kanta.size(), QLatin1Char(' ')) + vali + QString::number(koodi) +
                  QStringLiteral(" = "),
              arvo, tekstit);
    }

    const QStringList ys{QStringLiteral("YS")}, ps{QStringLiteral("PS")}, ts{QStringLiteral("TS")}, rs{QStringLiteral("RS")};
    // Taxes to pay are added, the deductible tax and the relief subtracted. With 2550.00 in 301,
    // 1000.00 in 307, 300.00 in 317 and nothing else, item 308 becomes 1250.00.
    double summa = kotimaa;
    summa += luku("Vero tavaraostoista muista EU-maista   305 = ", ys, Saldo::Vero, true, true);
    summa += luku("Vero palveluostoista muista EU-maista  306 = ", ps, Saldo::Vero, true, true);
    if (vuosi >= 2018) summa += luku("Vero tavaroiden maahantuonneista       304 = ", ts, Saldo::Vero, true, true);
    summa += rakennusLuku("Vero rakentamispalvelun ostoista       318 = ", rs, Saldo::Vero, true, true);
    summa -= luku("Kohdekauden vähennettävä vero          307 = ",
                  {QStringLiteral("OA*"), QStringLiteral("YV"), QStringLiteral("PV"), QStringLiteral("TV"), QStringLiteral("RV")},
                  Saldo::Vero, false, true);
    if (huojennus[0] != 0 || huojennus[1] != 0 || huojennus[2] != 0) {
        // The relief amounts keep their decimals in a markka period too, where AlvSumma would cut
        // them.
        r << T("Alarajahuoj. oikeuttava liikevaihto    315 = ") + R13(AlvSummaDes(huojennus[0]))
          << T("Alarajahuojennukseen oikeuttava vero   316 = ") + R13(AlvSummaDes(huojennus[1]))
          << T("Alarajahuojennuksen määrä              317 = ") + R13(AlvSummaDes(huojennus[2]));
        summa -= huojennus[2];
    }
    // Rounded once more because adding and subtracting doubles can leave a residue below a cent.
    lohko(T("Maksettava vero / Negatiivinen vero    308 = "), KaksDes(summa), QString());

    luku("0-verokannan alainen liikevaihto       309 = ", {QStringLiteral("NO"), QStringLiteral("MU")}, Saldo::Pohja, true, false);
    // Item 310 has two uses: other VAT-free turnover up to 2010 and, further down, imports of
    // goods from 2018. The years between have no such row.
    if (vuosi <= 2010) luku("Muu arvonlisäveroton liikevaihto       310 = ", {QStringLiteral("VM")}, Saldo::Pohja, true, false);
    luku("Tavaran myynti muihin EU-maihin        311 = ", {QStringLiteral("YM")}, Saldo::Pohja, true, false);
    luku("Palveluiden myynti muihin EU-maihin    312 = ", {QStringLiteral("PM")}, Saldo::Pohja, true, false);
    luku("Tavaraostot muista EU-maista           313 = ", {QStringLiteral("YH*")}, Saldo::Pohja, false, false);
    luku("Palveluostot muista EU-maista          314 = ", {QStringLiteral("PH*")}, Saldo::Pohja, false, false);
    if (vuosi >= 2018) luku("Tavaroiden maahantuonnit EU:n ulkop.   310 = ", {QStringLiteral("TU*")}, Saldo::Pohja, false, false);
    rakennusLuku("Rakentamispalvelun myynti              319 = ", {QStringLiteral("RM")}, Saldo::Pohja, true, false);
    rakennusLuku("Rakentamispalvelun ostot               320 = ", {QStringLiteral("RH*")}, Saldo::Pohja, false, false);

    const QDate era = QDate::fromString(erapaiva, QStringLiteral("d.M.yyyy"));
    // The year of the due date decides, not that of the period, so a period of 2010 that falls due
    // in 2011 gets the phone row. A period without a due date gives an invalid date and no row.
    if (era.isValid() && era.year() >= 2011 && !puhelin.trimmed().isEmpty())
        r << T("Yhteyshenkilön puhelinnumero           042 = ") + R13(puhelin);
    return k;
}

void ALVlaskelmaLevylleErittely(const QString&, const QString& polku)
{
    // The whole chain is built before the file is touched, so an error or a cancelled period
    // question leaves the file as it was. The warnings come before the text is written and do not
    // stop it.
    Suojaa(8803, QString(), QStringLiteral("ALVlaskelmaLevylleErittely"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        const auto kausi = AjonKausi();
        if (!kausi) return;
        // Three zeros make the chain leave out items 315-317 and the subtraction of 317.
        const std::array<double, 3> huojennus =
            KaytettavatKausiveroValinnat().huojennus ? alv_ALValarajahuojennustieto(kausi->vuosi) : std::array<double, 3>{};
        const Kirjausketju k = KirjausketjunRivit(istunto->db(), *kausi, huojennus, AlvYhteyspuhelin(YritysKansioPolku()));
        for (const QString& v : k.varoitukset) MsgBox(v, vbOKOnly);
        LisaaTekstia(polku, k.rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        fe_AvaaOletusohjelmalla(polku);
    });
}
