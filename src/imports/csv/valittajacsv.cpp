/*
 * Turns a broker's transaction report into tab-separated rows for import. Tietueet splits the text
 * into lines and tells from the header which of two column layouts applies; Kentta and Luku then
 * pick and parse single columns. Muunna chooses debit and credit accounts for each line by its
 * transaction kind, looking them up in Tilit by currency and role, and sometimes reads the
 * neighbouring lines too. Osinkolistaus instead lists foreign dividends with their withheld tax.
 * Both stop at the first blank line, write their result in reverse file order, and return a
 * TuontiVirhe with the line number instead of a partial result when a needed number cannot be
 * read.
 */
#include "imports/csv/valittajacsv.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "common/tekstit.h"

#include <QDate>
#include <cmath>
#include <optional>
#include <vector>

namespace valittajacsv {

namespace {

// Column numbers of one report layout, in the order the two constants below fill them; 0 means the
// layout has no such column.
struct Sarakkeet {
    int pvm, laji, paperi, isin, maara, hinta, palkkio, summa, valuutta, kurssi, teksti;
};
constexpr Sarakkeet kIlman{2, 5, 6, 0, 9, 10, 12, 13, 14, 19, 20};
// The layout with a "Salkku" header column is not a plain shift of the other: laji to palkkio move
// by one (5 to 6, 12 to 13), but summa and the columns after it by two (13 to 15, 20 to 22), while
// the date stays at 2.
constexpr Sarakkeet kSalkulla{2, 6, 7, 9, 10, 11, 13, 15, 16, 21, 22};

QString Kentta(const QString& rivi, int n)
{
    // Column 0 must not reach fe_Kentta; it yields an empty string, as for isin in kIlman.
    return n > 0 ? fe_Kentta(rivi, n, QStringLiteral(";")) : QString();
}

// A number in the regional format ("1 234,56", "-0,5"); an empty column is 0.
std::optional<double> Luku(const QString& teksti)
{
    QString t = teksti.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty()) return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // No value means unreadable or outside what MahtuuSenttitarkasti accepts. Callers must test
    // for it, since 0 is a valid result that also stands for an empty column.
    if (!ok || !MahtuuSenttitarkasti(v)) return std::nullopt;
    return v;
}

// Rounds to whole cents by way of an integer, so a product of rate and amount carries no further
// decimals into the row.
double Senteiksi(double x) { return double(SentitIntPyoristys(x)) / 100.0; }

// Replaces negative zero with plain zero before formatting, so that no minus sign can appear in
// front of 0.
QString Numero(double x) { return YleinenLukumuoto(x == 0 ? 0.0 : x); }

// The report as records: record 0 is the header.
QStringList Tietueet(const QString& sisalto, bool& salkku)
{
    // The header ends at the first CR, or at the first LF when the text has no CR.
    const qsizetype cr = sisalto.indexOf(QLatin1Char('\r'));
    const QString eka = cr >= 0 ? sisalto.left(cr) : sisalto.section(QLatin1Char('\n'), 0, 0);
    salkku = eka.contains(QLatin1String("Salkku"));
    QString t = sisalto;
    // A tab-separated report is brought to the semicolon form so that one set of column numbers
    // serves both. This has to happen before callers trim the lines, because trimming would eat
    // leading tabs and shift the columns of a line whose first ones are empty.
    if (eka.contains(QLatin1Char('\t'))) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\t'), QLatin1Char(';'));
    }
    // In a semicolon report with CRLF line ends each record still carries its CR here; callers
    // trim it off.
    return t.split(QLatin1Char('\n'));
}

// One output row before formatting. The amount is already text, because a euro fee is copied from
// the report as it stands.
struct Rivi {
    QString pvm, selite1, selite2, debet, kredit, summa;
};

QString Paiva(const QString& teksti)
{
    // "2024-03-05" becomes "5.3.2024", without leading zeros. Text that is not such a date passes
    // through trimmed and raises no error.
    const QDate d = QDate::fromString(teksti.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year()) : teksti.trimmed();
}

// Tells which kinds the jatto option drops. The match is on part of the text, so the one JÄTTÖ
// kind to keep must be tested first. "MERKINTÄ AP JÄTTÖ" is dropped, and reaches its account
// branch in Muunna only with the option off.
bool Jatetaan(const QString& laji)
{
    if (laji.contains(QStringLiteral("EMISSIO AP JÄTTÖ"))) return false;
    return laji.contains(QStringLiteral("JÄTTÖ")) || laji.contains(QStringLiteral("OTTO")) ||
           laji.contains(QStringLiteral("VAIHTO"));
}

}  // namespace

// The order matters: Tilit::Oletukset pairs its account columns with the first four entries by
// index, so a new currency belongs at the end.
const QStringList& Valuutat()
{
    static const QStringList v = {QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("SEK"),
                                  QStringLiteral("NOK"), QStringLiteral("DKK"), QStringLiteral("CAD")};
    return v;
}

// The role names that Tilit::Tili appends to a currency code. The empty role is the currency's own
// money account, keyed by the code alone.
const QStringList& Roolit()
{
    static const QStringList r = {QString(),
                                  QStringLiteral("osto"),
                                  QStringLiteral("myynti"),
                                  QStringLiteral("osinko"),
                                  QStringLiteral("ep"),
                                  QStringLiteral("pop"),
                                  QStringLiteral("vp"),
                                  QStringLiteral("korko"),
                                  QStringLiteral("Aputili"),
                                  QStringLiteral("lajimaksu"),
                                  QStringLiteral("alv"),
                                  QStringLiteral("adrfee"),
                                  QStringLiteral("lainakorko"),
                                  QStringLiteral("kuponkivero"),
                                  QStringLiteral("Lahdevero")};
    return r;
}

// The key is currency and role joined, for example "USDosto". An unlisted currency or a pair
// without an account gives an empty string, which leaves that side of the row blank.
QString Tilit::Tili(const QString& valuutta, const QString& rooli) const
{
    if (!Valuutat().contains(valuutta)) return QString();
    return tili.value(valuutta + rooli);
}

Tilit Tilit::Oletukset()
{
    Tilit t;
    // Each line holds a role and its accounts for EUR, USD, SEK and NOK, so "USDosto" becomes
    // 4032. DKK and CAD get no defaults, nor do the roles adrfee, lainakorko, kuponkivero and
    // Lahdevero.
    const char* oletus[][5] = {
        {"", "1760", "1761", "1762", "1763"},       {"osto", "4031", "4032", "4033", "4034"},
        {"myynti", "3031", "3032", "3033", "3034"}, {"osinko", "7100", "7100", "7100", "7100"},
        {"ep", "7101", "7101", "7101", "7101"},     {"pop", "4031", "4032", "4033", "4034"},
        {"vp", "6990", "6992", "6993", "6994"},     {"korko", "7300", "7300", "7300", "7300"},
        {"Aputili", "1792", "1792", "1792", "1792"}, {"lajimaksu", "6991", "6991", "6991", "6991"},
        {"alv", "6991", "6991", "6991", "6991"},
    };
    for (const auto& r : oletus)
        for (int v = 0; v < 4; ++v) t.tili.insert(Valuutat()[v] + QString::fromLatin1(r[0]), QString::fromLatin1(r[v + 1]));
    return t;
}

// Converts the report line by line into groups of rows, then writes the groups out backwards. If
// jalki is given, it is overwritten for each line, so after an error it shows the line that
// failed.
Muunnostulos Muunna(const QString& sisalto, const QString& polku, const Tilit& tilit, const Valinnat& valinnat,
                    QString* jalki)
{
    bool salkku = false;
    const QStringList tt = Tietueet(sisalto, salkku);
    const Sarakkeet s = salkku ? kSalkulla : kIlman;
    // The rows of each converted line, in file order; a sale's fee row follows it.
    std::vector<std::vector<Rivi>> rivit;
    // Record 0 is the header, so the line number shown to the user is i + 1.
    for (qsizetype i = 1; i < tt.size(); ++i) {
        const QString r = tt[i].trimmed();
        if (r.isEmpty()) break;
        if (jalki) *jalki = QString::number(i + 1) + QStringLiteral(" *") + r + QLatin1Char('*');
        const QString edellinen = tt[i - 1].trimmed();
        const QString seuraava = i + 1 < tt.size() ? tt[i + 1].trimmed() : QString();
        const QString laji = Kentta(r, s.laji), paperi = Kentta(r, s.paperi), maara = Kentta(r, s.maara),
                      hinta = Kentta(r, s.hinta), valuutta = Kentta(r, s.valuutta), kurssiTeksti = Kentta(r, s.kurssi),
                      teksti = Kentta(r, s.teksti);
        const auto summaL = Luku(Kentta(r, s.summa)), palkkioL = Luku(Kentta(r, s.palkkio)), kurssiL = Luku(kurssiTeksti);
        // Checked before the options can drop the line, so a bad number stops the run even on a
        // line that would be skipped.
        if (!summaL || !palkkioL || !kurssiL) {
            const QString sarake = !summaL ? QStringLiteral("summa") : !palkkioL ? QStringLiteral("palkkio") : QStringLiteral("kurssi");
            return TuontiVirhe{polku, i + 1, QStringLiteral("sarakkeen %1 arvo ei ole luku").arg(sarake)};
        }
        // etumerkki keeps the sign of the sum, which later picks the debit or credit side for some
        // kinds; the amounts themselves are built from its absolute value.
        const double etumerkki = *summaL, palkkio = *palkkioL, kurssi = *kurssiL;
        const bool eur = valuutta == QLatin1String("EUR");

        Rivi rv;
        rv.pvm = Paiva(Kentta(r, s.pvm));
        // This default text stays for the kinds whose branch below sets no selite1 of its own.
        rv.selite1 = ((laji + QLatin1Char(' ') + paperi).trimmed() + QLatin1Char(' ') + teksti).trimmed();
        rv.selite2 = teksti.trimmed().toLower();
        if (rv.selite2.startsWith(QLatin1String("osinko")) || rv.selite2.startsWith(QLatin1String("talletus")) ||
            rv.selite2.startsWith(QLatin1String("nosto")))
            rv.selite2.clear();
        double a = std::fabs(etumerkki);
        std::optional<Rivi> palkkiorivi;
        // The report's sum for a sale is net of the fee. The sale is booked gross and the fee as a
        // second row: net 990 and fee 10 give a sale of 1000 and a fee row of 10, leaving 990 on
        // the money account.
        if (laji == QLatin1String("MYYNTI") && palkkio != 0) {
            Rivi p;
            p.pvm = rv.pvm;
            p.selite1 = QStringLiteral("Välityspalkkio ") + paperi;
            if (eur) {
                p.summa = Kentta(r, s.palkkio).trimmed();
            } else {
                p.selite2 = Kentta(r, s.palkkio).trimmed() + QLatin1Char(' ') + valuutta + QStringLiteral(" *") + kurssiTeksti;
                p.summa = Numero(Senteiksi(kurssi * palkkio));
            }
            p.debet = tilit.Tili(valuutta, QStringLiteral("vp"));
            p.kredit = tilit.Tili(valuutta, QString());
            palkkiorivi = p;
            a += palkkio;
        }
        // Euros are rate times amount. An empty rate reads as 0 and makes this 0. Several branches
        // below use this product for EUR lines as well, so the rate column counts there too.
        const double pp = Senteiksi(kurssi * a);
        double summa = a;
        if (!eur) {
            summa = pp;
            // A foreign line shows its original amount and rate here in place of the report's
            // text, for example "100 USD *0,92".
            rv.selite2 = Numero(a) + QLatin1Char(' ') + valuutta + QStringLiteral(" *") + kurssiTeksti;
        }
        if (valinnat.jatto && Jatetaan(laji)) continue;
        // Tests the line's own amount, before a currency exchange may take its pair's. Skipping
        // here also drops a prepared fee row.
        if (valinnat.eiNollariveja && summa == 0) continue;

        const auto tili = [&](const char* rooli) { return tilit.Tili(valuutta, QString::fromLatin1(rooli)); };
        // Deposits, withdrawals and LAJIMAKSU go to the EUR accounts whatever the line's currency;
        // the other branches use the line's own.
        const auto euro = [&](const char* rooli) { return tilit.Tili(QStringLiteral("EUR"), QString::fromLatin1(rooli)); };
        const auto aseta = [&](const QString& d, const QString& k) {
            rv.debet = d;
            rv.kredit = k;
        };
        // The whole kind must match, unlike in Jatetaan. The literals hold Ä and Ö, hence
        // fromUtf8, while the role names are plain ASCII.
        const auto onLaji = [&](std::initializer_list<const char*> l) {
            for (const char* x : l)
                if (laji == QString::fromUtf8(x)) return true;
            return false;
        };
        const QString kpl = QStringLiteral(" kpl ");
        if (onLaji({"TALLETUSKORKO"})) {
            rv.selite1 = laji;
            aseta(tili(""), tili("korko"));
        } else if (onLaji({"TALLETUS"})) {
            rv.selite1 = laji;
            aseta(euro(""), euro("Aputili"));
        } else if (onLaji({"NOSTO"})) {
            rv.selite1 = laji;
            aseta(euro("Aputili"), euro(""));
        } else if (onLaji({"OSTO"})) {
            rv.selite1 = QStringLiteral("osto ") + paperi + QLatin1Char(' ') + maara + kpl + hinta;
            aseta(tili("osto"), tili(""));
        } else if (onLaji({"EMISSIO AP JÄTTÖ", "MERKINTÄ AP JÄTTÖ"})) {
            // The subscription is credited to the clearing account Aputili, and MERKINNÄN MAKSU
            // later debits that account when the money leaves.
            aseta(tili("osto"), tili("Aputili"));
        } else if (onLaji({"MERKINNÄN MAKSU"})) {
            aseta(tili("Aputili"), tili(""));
        } else if (onLaji({"MYYNTI"})) {
            rv.selite1 = QStringLiteral("Myynti ") + maara + kpl + paperi + QLatin1Char(' ') + hinta;
            aseta(tili(""), tili("myynti"));
        } else if (onLaji({"LUNASTUS AP KÄT.", "DESIM. ULOSKIRJ. KÄT"})) {
            aseta(tili(""), tili("myynti"));
        } else if (onLaji({"VALUUTAN MYYNTI", "VALUUTAN OSTO"})) {
            const bool myynti = laji == QLatin1String("VALUUTAN MYYNTI");
            rv.selite1 = laji + QLatin1Char(' ') + valuutta;
            if (myynti) aseta(tili("Aputili"), tili(""));
            else aseta(tili(""), tili("Aputili"));
            if (eur) {
                summa = a;
            } else {
                // The euros of the exchange: the pair's EUR line beside it.
                const QString& pari = myynti ? seuraava : edellinen;
                const QString pariLaji = myynti ? QStringLiteral("VALUUTAN OSTO") : QStringLiteral("VALUUTAN MYYNTI");
                summa = pp;
                if (Kentta(pari, s.laji) == pariLaji && Kentta(pari, s.valuutta) == QLatin1String("EUR")) {
                    const auto pariSumma = Luku(Kentta(pari, s.summa));
                    // The error must name the pair's line: the next record is line i + 2, the
                    // previous one line i.
                    if (!pariSumma)
                        return TuontiVirhe{polku, myynti ? i + 2 : i, QStringLiteral("sarakkeen summa arvo ei ole luku")};
                    summa = std::fabs(*pariSumma);
                }
            }
        } else if (onLaji({"LAINAKORKO"})) {
            rv.selite1 = QStringLiteral("Lainakorko ") + paperi + QLatin1Char(' ') + Numero(a) + QLatin1Char(' ') + valuutta;
            aseta(tili("lainakorko"), tili(""));
            summa = pp;
        } else if (onLaji({"ENNAKKOPIDÄTYS"})) {
            rv.selite1 = QStringLiteral("Ennakonpidätys ") + paperi + QLatin1Char(' ') + Numero(a) + QLatin1Char(' ') + valuutta;
            aseta(tili("ep"), tili(""));
            summa = pp;
        } else if (onLaji({"LÄHDEVERO", "LÄHDEVERO KORJ."})) {
            // The sign decides the direction: a positive sum is tax coming back to the money
            // account, otherwise it is tax paid.
            if (etumerkki > 0) aseta(tili(""), tili("Lahdevero"));
            else aseta(tili("Lahdevero"), tili(""));
            summa = pp;
        } else if (onLaji({"GERMAN SOL TAX DIV"})) {
            aseta(tili("ep"), tili(""));
            summa = pp;
        } else if (onLaji({"ULKOM. KUPONKIVERO", "PER ULK KUPONKIVERO"})) {
            if (etumerkki < 0) aseta(tili("kuponkivero"), tili(""));
            else aseta(tili(""), tili("kuponkivero"));
            summa = pp;
        } else if (onLaji({"OSINKO", "OSINGON PERUUTUS"})) {
            rv.selite1 = QStringLiteral("Osinko ") + paperi + QLatin1Char(' ') + maara + kpl + hinta;
            if (laji == QLatin1String("OSINKO")) aseta(tili(""), tili("osinko"));
            else aseta(tili("osinko"), tili(""));
            summa = pp;
        } else if (onLaji({"PÄÄOMAN PALAUTUS"})) {
            rv.selite1 = QStringLiteral("Pääom.pal. ") + paperi + QLatin1Char(' ') + maara + kpl + hinta;
            aseta(tili(""), tili("pop"));
            summa = pp;
        } else if (onLaji({"LAJIMAKSU"})) {
            const bool alv = teksti.contains(QLatin1String(" ALV "));
            // The fee line names the security of a later line: the next one, or the one after that
            // for a fee's ALV line. An ALV line directly before its fee line thus names the same
            // security as the fee. Past the end of the report the name is empty.
            const QString kohde = alv ? (i + 2 < tt.size() ? tt[i + 2].trimmed() : QString()) : seuraava;
            rv.selite1 = ((QStringLiteral("LAJIMAKSU ") + Kentta(kohde, s.paperi) + QLatin1Char(' ') + paperi).trimmed() +
                          QLatin1Char(' ') + teksti)
                             .trimmed();
            aseta(alv ? euro("alv") : euro("lajimaksu"), euro(""));
        } else if (onLaji({"ALV"})) {
            aseta(tili("alv"), tili(""));
            summa = pp;
        } else if (onLaji({"MAKSU"})) {
            // The same kind serves two purposes, told apart only by the line before: directly
            // after an ALV line it is booked as alv, otherwise as adrfee.
            aseta(Kentta(edellinen, s.laji).trimmed() == QLatin1String("ALV") ? tili("alv") : tili("adrfee"), tili(""));
            summa = pp;
        } else if (etumerkki >= 0) {
            aseta(tili(""), QString());
        } else {
            aseta(QString(), tili(""));
        }
        rv.summa = Numero(summa);
        // The trace shows the main row only, before the final lower-casing, and not a sale's fee
        // row.
        if (jalki)
            *jalki += QStringLiteral("\npvm: ") + rv.pvm + QStringLiteral("\nselite1: ") + rv.selite1 +
                      QStringLiteral("\nselite2: ") + rv.selite2 + QStringLiteral("\ndebet: ") + rv.debet +
                      QStringLiteral("\nkredit: ") + rv.kredit + QStringLiteral("\nsumma: ") + rv.summa;
        std::vector<Rivi> tama{rv};
        // GCC 12 follows the inlined growth of a one-element vector and
        // reports a copy past its old end (a known false alarm of -Warray-bounds).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
        if (palkkiorivi) tama.push_back(*palkkiorivi);
#pragma GCC diagnostic pop
        rivit.push_back(std::move(tama));
    }

    Tulos tulos;
    // Only the order of the groups is reversed; inside a group the sale stays ahead of its fee.
    for (auto it = rivit.rbegin(); it != rivit.rend(); ++it) {
        for (Rivi r : *it) {
            if (r.selite1.startsWith(QLatin1String("VALUUTAN OSTO")) || r.selite1.startsWith(QLatin1String("VALUUTAN MYYNTI"))) {
                // Lower-cases just the kind, 13 or 15 characters long, so the currency code keeps
                // its capitals: "VALUUTAN OSTO USD" becomes "valuutan osto USD".
                const qsizetype n = r.selite1.startsWith(QLatin1String("VALUUTAN OSTO")) ? 13 : 15;
                r.selite1 = r.selite1.left(n).toLower() + r.selite1.mid(n);
            } else if (r.selite1 == QLatin1String("NOSTO")) {
                r.selite1 = QStringLiteral("nosto");
            }
            // Ten tab-separated columns; the empty ones hold the places of fields this conversion
            // does not fill and must stay for the rest to line up.
            tulos.teksti += QStringList{QString(), r.pvm, QString(), QString(), QString(), r.selite1, r.selite2,
                                        r.debet, r.kredit, r.summa}
                                .join(QLatin1Char('\t')) +
                            QStringLiteral("\r\n");
            // Counts written rows, so a sale with a fee counts as two.
            ++tulos.rivit;
        }
    }
    return tulos;
}

// Lists each ENNAKKOPIDÄTYS line that is directly followed by an OSINKO line for the same
// security, and passes over other lines without checking their numbers.
Muunnostulos Osinkolistaus(const QString& sisalto, const QString& polku, int indeksi)
{
    bool salkku = false;
    const QStringList tt = Tietueet(sisalto, salkku);
    // The column set is fixed whatever the header says, so the input has to be in the layout with
    // the portfolio column.
    const Sarakkeet s = kSalkulla;
    QStringList rivit;
    for (qsizetype i = 1; i < tt.size(); ++i) {
        const QString r = tt[i].trimmed();
        if (r.isEmpty()) break;
        const QString seuraava = i + 1 < tt.size() ? tt[i + 1].trimmed() : QString();
        if (Kentta(r, s.laji) != QStringLiteral("ENNAKKOPIDÄTYS") || Kentta(seuraava, s.laji) != QLatin1String("OSINKO") ||
            Kentta(seuraava, s.paperi) != Kentta(r, s.paperi))
            continue;
        const auto kurssi = Luku(Kentta(r, s.kurssi)), vero = Luku(Kentta(r, s.summa));
        if (!kurssi || !vero) return TuontiVirhe{polku, i + 1, QStringLiteral("summa tai kurssi ei ole luku")};
        const auto osinko = Luku(Kentta(seuraava, s.summa));
        if (!osinko) return TuontiVirhe{polku, i + 2, QStringLiteral("summa ei ole luku")};
        const double g = *kurssi * *osinko;
        const double t = std::fabs(*kurssi * *vero);
        // The credited tax is capped at 15 % of the gross dividend, but only once the tax exceeds
        // 16 %. With a gross of 100, a tax of 25 gives 15, while 15.50 is kept whole.
        const double c = t > g * 16.0 / 100.0 ? g * 15.0 / 100.0 : t;
        // The country is the two-letter prefix of the ISIN. Without an ISIN it is guessed from the
        // currency as a Finnish country name, and is empty for currencies not in the table, EUR
        // among them.
        QString maa = Kentta(r, s.isin).left(2);
        if (Kentta(r, s.isin).isEmpty()) {
            static const QHash<QString, QString> nimet = {{QStringLiteral("USD"), QStringLiteral("Yhdysvallat")},
                                                          {QStringLiteral("NOK"), QStringLiteral("Norja")},
                                                          {QStringLiteral("SEK"), QStringLiteral("Ruotsi")},
                                                          {QStringLiteral("CAD"), QStringLiteral("Kanada")},
                                                          {QStringLiteral("DKK"), QStringLiteral("Tanska")}};
            maa = nimet.value(Kentta(r, s.valuutta));
        }
        // Domestic dividends are left out; this needs the ISIN, since the currency table never
        // gives "FI".
        if (maa == QLatin1String("FI")) continue;
        const QString pvm = Kentta(r, s.pvm);
        QString eka = maa;
        if (indeksi == 1) {
            // The date is cut by position and relies on the form yyyy-MM-dd: "2024-03-05" gives
            // "05-03-2024" here and "05032024" in the second column.
            eka += QStringLiteral("  ") + pvm.mid(8, 2) + QLatin1Char('-') + pvm.mid(5, 2) + QLatin1Char('-') + pvm.left(4);
            for (const int n : {s.paperi, s.maara, s.hinta, s.summa, s.valuutta}) eka += QLatin1Char(' ') + Kentta(seuraava, n);
        }
        const QString gt = fe_RahamaaraLuvusta(g);
        rivit << QStringList{eka, pvm.mid(8, 2) + pvm.mid(5, 2) + pvm.left(4), QStringLiteral("Lähdevero"), QStringLiteral("1"),
                             QStringLiteral("15"), Kentta(r, s.kurssi) + QStringLiteral("00"), gt, QString(), gt,
                             fe_RahamaaraLuvusta(t), fe_RahamaaraLuvusta(c), QStringLiteral("1")}
                     .join(QLatin1Char('\t'));
    }
    Tulos tulos;
    for (auto it = rivit.rbegin(); it != rivit.rend(); ++it) {
        tulos.teksti += *it + QStringLiteral("\r\n");
        ++tulos.rivit;
    }
    return tulos;
}

}  // namespace valittajacsv
