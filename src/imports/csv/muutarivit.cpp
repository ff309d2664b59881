/*
 * Changes one field in the selected rows of the open journal by one of a fixed set of methods.
 * valinta turns the condition into a SELECT, kayValitut walks its rows in stored order, UusiArvo
 * works out the new text and KentanArvoksi fits it to the column's type. Muokkaa either shows the
 * results through a callback or gathers them and writes them in one transaction. The Parametrit
 * object carries running numbers from row to row, so the order of the walk decides which row gets
 * which number. VarmuuskopioiKausi is separate: Muokkaa does not call it.
 */
#include "imports/csv/muutarivit.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "payments/identifiers/ean.h"
#include "payments/identifiers/viite.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/valmislause.h"
#include "platform/db/virhe.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace muutarivit {

namespace {

// A whole count from a parameter box; below zero counts as zero.
int Maara(const QString& teksti)
{
    const double v = fe_yleisval(teksti);
    // Written as a negation so that a value that is not a number also ends up as zero.
    if (!(v > 0)) return 0;
    // Large numbers are capped before the cast, since converting a double beyond int's range is
    // undefined. Decimals are cut: 2.9 counts as 2.
    return v > 1e9 ? std::numeric_limits<int>::max() : int(v);
}

QString Kentasta(const PvkRivi& rivi, int kentta)
{
    // A field index outside the row, such as an unset choice, reads as empty text instead of
    // reaching past the array.
    return kentta >= 0 && kentta < kPvkKenttia ? ArvoTekstina(rivi[kentta]) : QString();
}

// The box's number plus one, as the counter's next value.
QString Seuraava(const QString& teksti)
{
    return QString::number(qint64(std::trunc(fe_yleisval(teksti))) + 1);
}

// To the nearest 5 cents by the last digit: 1, 2 down to 0; 3, 4, 6, 7 to 5;
// 8, 9 away from zero to the next 0.
QString ViidenSentinTarkkuuteen(double arvo)
{
    const qint64 c = SentitRahatekstina(arvo);
    // Works on the absolute amount and puts the sign back at the end, so both signs round alike:
    // 21.76 is 2176 cents, digit 6 adds 5 - 6 = -1 and gives 2175, while -21.78 becomes -21.80.
    // Digits 0 and 5 pass unchanged.
    qint64 a = c < 0 ? -c : c;
    const qint64 d = a % 10;
    if (d == 1 || d == 2) a -= d;
    else if (d == 3 || d == 4 || d == 6 || d == 7) a += 5 - d;
    else if (d == 8 || d == 9) a += 10 - d;
    return SenttiTeksti(c < 0 ? -a : a, QLatin1Char(','), false);
}

// Rounded to `desimaalit` decimals, halves away from zero, as money text.
QString Pyoristaen(double arvo, int desimaalit)
{
    // The rounded number passes through text with a decimal point, the form Val reads, and is then
    // written as money: 21.76 with no decimals is first 22.
    return RahaTeksti(Val(LukuDesimaalein(arvo, desimaalit, desimaalit, QLatin1Char('.'))));
}

}  // namespace

// The position of a heading is the tapa number that UusiArvo switches on, so the list and the
// cases must be changed together. Entries 12 and 13 read the same, but 13 adds a reference check
// digit. Entry 11 leaves the value as it is.
const QStringList& Tapaotsikot()
{
    static const QStringList t = {
        QStringLiteral("Erisnimeksi (Isot alkukirjaimet)"),
        QStringLiteral("ISOIKSI KIRJAIMIKSI"),
        QStringLiteral("pieniksi kirjaimiksi"),
        QStringLiteral("Paikkakunnaksi (isoiksi kirjaimiksi, 2 väliä postinumeron jälkeen)"),
        QStringLiteral("poistetaan välilyönnit tiedon alusta ja lopusta"),
        QStringLiteral("Laskien viitteen tarkisteen "),
        QStringLiteral("Pyöristäen 2 desimaalin tarkkuuteen (lisää tarvittaessa desimaalit, 21,76)"),
        QStringLiteral("Pyöristäen 5 sentin tarkkuuteen (21,75)"),
        QStringLiteral("Pyöristäen 10 sentin tarkkuuteen (21,70)"),
        QStringLiteral("Pyöristäen lähimpään euroon (22,00)"),
        QStringLiteral("Leikaten sentit pois (21.00)"),
        QStringLiteral("(varalla)"),
        QStringLiteral("Numeroiden juoksevasti alkaen numerosta"),
        QStringLiteral("Numeroiden juoksevasti alkaen numerosta"),
        QStringLiteral("Kopioidaan tieto kentästä"),
        QStringLiteral("Sijoitetaan teksti"),
        QStringLiteral("Poistetaan tiedon alusta"),
        QStringLiteral("Säilytetään tiedon alusta "),
        QStringLiteral("Poistetaan lopusta "),
        QStringLiteral("Poistetaan merkit tiedon alusta merkkiin "),
        QStringLiteral("Katkaistaan tieto merkin "),
        QStringLiteral("Kerrotaan tieto luvulla"),
        QStringLiteral("Kerrotaan tieto tiedolla"),
        QStringLiteral("Yhdistetään kenttä"),
        QStringLiteral("Sijoitetaan alkuun teksti"),
        QStringLiteral("Sijoitetaan loppuun teksti"),
        QStringLiteral("Korvataan merkkijono"),
        QStringLiteral("Laske EAN tarkiste (kentässä oltava 12 tai 7 numeroinen tuotenumero)"),
        QStringLiteral("Numeroi juoksevasti alkaen numerosta "),
        QStringLiteral("Vähennetään kentästä"),
        QStringLiteral("Lasketaan yhteen kenttä"),
    };
    return t;
}

// A null gives empty text. Floating values go through YleinenLukumuoto, the form in which the
// calculating methods of UusiArvo also write their results.
QString ArvoTekstina(const QVariant& arvo)
{
    if (arvo.isNull()) return QString();
    if (arvo.typeId() == QMetaType::Double || arvo.typeId() == QMetaType::Float)
        return YleinenLukumuoto(arvo.toDouble());
    return arvo.toString();
}

// Computes the new text of one field from its old text v, the whole row as it was before the
// change, and the parameters. Methods 12, 13 and 28 also move their counter in p forward, so a
// call has a side effect and must be made once per row, in order. An unknown method returns v.
QString UusiArvo(int tapa, const QString& v, const PvkRivi& rivi, Parametrit& p)
{
    switch (tapa) {
    case 0: return fe_IsotAlkukirjaimet(v);
    case 1: return v.toUpper();
    case 2: return v.toLower();
    case 3:
        // Leaves exactly two spaces after a five-character postcode however many there were:
        // "00100 Helsinki" becomes "00100  Helsinki". Text with no space in the sixth place is not
        // touched.
        if (v.size() >= 6 && v[5] == QLatin1Char(' ')) return v.left(5) + QStringLiteral("  ") + v.mid(5).trimmed();
        return v;
    case 4: return v.trimmed();
    case 5: {
        const QString t = v.trimmed();
        return t + fe_ViitteenTarkiste(t);
    }
    case 6: return RahaTeksti(fe_yleisval(v));
    case 7: return ViidenSentinTarkkuuteen(fe_yleisval(v));
    case 8: return Pyoristaen(fe_yleisval(v), 1);
    case 9: return Pyoristaen(fe_yleisval(v), 0);
    case 10: return RahaTeksti(std::trunc(fe_yleisval(v)));
    case 11: return v;
    case 12: {
        // The current number is used and the next stored: a box of 100 gives 100 to this row and
        // 101 to the following one.
        const QString t = p.numerosta;
        p.numerosta = Seuraava(t);
        return t;
    }
    case 13: {
        // The counter holds the number without its check digit, so the digit is worked out afresh
        // for each row and never counted into the next number.
        const QString t = p.numerostaViitteeksi.trimmed();
        p.numerostaViitteeksi = Seuraava(t);
        return t + fe_ViitteenTarkiste(t);
    }
    case 14: return Kentasta(rivi, p.kopioKentta);
    case 15: return p.vakioTeksti;
    case 16: return v.mid(Maara(p.alustaPois));
    case 17: return v.left(Maara(p.alussaSailytetaan));
    case 18: {
        const int n = Maara(p.lopustaPois);
        // Cutting as many characters as there are, or more, gives empty text; the test also keeps
        // a negative length from left(), which would return the whole value.
        return v.size() <= n ? QString() : v.left(v.size() - n);
    }
    case 19: {
        // An empty box occurs nowhere: the value stays as it is.
        const qsizetype i = p.merkkiinPois.isEmpty() ? -1 : v.indexOf(p.merkkiinPois);
        // Cuts up to and including the first occurrence: "12/345" with "/" gives "345". Method 20
        // keeps the other side, "12", and drops the mark as well.
        return i < 0 ? v : v.mid(i + 1);
    }
    case 20: {
        const qsizetype i = p.merkistaPois.isEmpty() ? -1 : v.indexOf(p.merkistaPois);
        return i < 0 ? v : v.left(i);
    }
    case 21: return YleinenLukumuoto(fe_yleisval(v) * fe_yleisval(p.kerroin));
    case 22: return YleinenLukumuoto(fe_yleisval(v) * fe_yleisval(Kentasta(rivi, p.kerrotaanKentta)));
    case 23: return Kentasta(rivi, p.yhdista1) + QLatin1Char(' ') + Kentasta(rivi, p.yhdista2);
    // The space is put in even when one of the two fields is empty.
    case 24: return p.alkuunTeksti + v;
    case 25: return v + QLatin1Char(' ') + p.loppuunTeksti;
    case 26: return p.korvattava.isEmpty() ? v : fe_KorvaaKaikki(v, p.korvattava, p.korvaava);
    case 27: {
        const QString t = v.trimmed();
        return t + fe_EANtarkiste(t);
    }
    case 28: {
        const QString t = p.eanNumerosta.trimmed();
        // The counter moves on before the check digit is tested, so a number that yields no digit
        // gives empty text and is still used up.
        p.eanNumerosta = Seuraava(t);
        const QString d = fe_EANtarkiste(t);
        return d.isEmpty() ? QString() : t + d;
    }
    case 29:
        return YleinenLukumuoto(fe_yleisval(Kentasta(rivi, p.laske1)) - fe_yleisval(Kentasta(rivi, p.laske2)));
    case 30:
        return YleinenLukumuoto(fe_yleisval(Kentasta(rivi, p.laskeY1)) + fe_yleisval(Kentasta(rivi, p.laskeY2)));
    default: return v;
    }
}

// Fits the text to the column's type before it is stored. Whole-number columns drop decimals and
// throw when the value is out of range; text is cut to the column's size when one is set.
QVariant KentanArvoksi(const Kentta& k, const QString& teksti)
{
    switch (k.tyyppi) {
    case Kenttatyyppi::Integer:
    case Kenttatyyppi::Long: {
        const double n = std::trunc(BasicVal(teksti));
        const double raja = k.tyyppi == Kenttatyyppi::Integer ? 32767.0 : 2147483647.0;
        // The lower limit is one further from zero, as in two's complement: -32768 to 32767 for
        // Integer. The negated test also rejects a value that is not a number.
        if (!(n <= raja && n >= -raja - 1))
            throw Virhe(virhe::Ylivuoto, QStringLiteral("luku %1 ei mahdu kenttään %2").arg(teksti.trimmed(), k.nimi));
        return qlonglong(n);
    }
    case Kenttatyyppi::Double: return YleisvalTaiVirhe(teksti);
    case Kenttatyyppi::Teksti: return k.koko > 0 ? teksti.left(k.koko) : teksti;
    default: return teksti;
    }
}

namespace {

// The statement that picks the rows of the open journal the condition
// selects, in stored order: their keys, followed by `sarakkeet` when given.
QString valinta(Kirjanpitoistunto& istunto, const std::optional<Ehto>& ehto, const QString& sarakkeet,
                QVariantList& arvot)
{
    const QString taulu = istunto.PvkTaulu();
    QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                      .arg(Lainaa(kRivijarjestys), sarakkeet.isEmpty() ? QString() : QStringLiteral(", ") + sarakkeet,
                           Lainaa(taulu));
    if (ehto) {
        static const QStringList operaattorit = {QStringLiteral("="),  QStringLiteral("sisältää"), QStringLiteral(">"),
                                                 QStringLiteral(">="), QStringLiteral("<"),         QStringLiteral("<="),
                                                 QStringLiteral("<>")};
        // The operator is pasted into the SQL text, so it must be one of the listed ones; the
        // compared value is bound as a parameter instead. The field index is checked before it is
        // used to look up the name.
        if (ehto->kentta < 0 || ehto->kentta >= kPvkKenttia || !operaattorit.contains(ehto->operaattori))
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Rajausehto ei kelpaa."));
        const Kentta k = istunto.db().KentanTiedot(taulu, PvkKenttaNimet()[ehto->kentta]);
        const QString kentta = Lainaa(k.nimi);
        // Null is turned into empty text, so that "<>" also finds rows whose text field is null;
        // SQL would otherwise leave them out. Numeric comparisons use the bare column, where a
        // null matches none of the operators.
        const QString tekstina = QStringLiteral("IFNULL(%1 || '', '')").arg(kentta);
        const bool luku = k.tyyppi == Kenttatyyppi::Integer || k.tyyppi == Kenttatyyppi::Long ||
                          k.tyyppi == Kenttatyyppi::Double;
        if (ehto->operaattori == QStringLiteral("sisältää")) {
            sql += QStringLiteral(" WHERE %1 LIKE '*' || ? || '*'").arg(tekstina);
            arvot << ehto->arvo;
        } else if (luku) {
            sql += QStringLiteral(" WHERE %1 %2 ?").arg(kentta, ehto->operaattori);
            arvot << fe_yleisval(ehto->arvo);
        } else {
            sql += QStringLiteral(" WHERE %1 COLLATE SUOMI %2 ?").arg(tekstina, ehto->operaattori);
            arvot << ehto->arvo;
        }
    }
    sql += QStringLiteral(" ORDER BY %1").arg(Lainaa(kRivijarjestys));
    return sql;
}

// The number of rows the condition selects.
qsizetype valittujenMaara(Kirjanpitoistunto& istunto, const std::optional<Ehto>& ehto)
{
    QVariantList arvot;
    const QString sql = valinta(istunto, ehto, QString(), arvot);
    // Wraps the same statement, with the same bound values, so the count follows the very
    // condition that the walk uses.
    return qsizetype(istunto.db().Arvo(QStringLiteral("SELECT count(*) FROM (%1)").arg(sql), arvot).toLongLong());
}

// Walks the selected rows once: fn(key, row); the row is the caller's to keep.
template <typename F>
void kayValitut(Kirjanpitoistunto& istunto, const std::optional<Ehto>& ehto, F&& fn)
{
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    QVariantList arvot;
    ValmisLause l(istunto.db(), valinta(istunto, ehto, kentat.join(QLatin1Char(',')), arvot));
    // Parameters are numbered from 1, the list from 0. In the results, column 0 is the key and the
    // journal fields start at column 1.
    for (int i = 0; i < arvot.size(); ++i) l.Sido(i + 1, arvot[i]);
    while (l.Seuraava()) {
        PvkRivi r;
        for (int i = 0; i < kPvkKenttia; ++i) r[i] = l.Arvo(i + 1);
        // fn returning false ends the walk early; the statement is then reset rather than left
        // halfway through its rows.
        if (!fn(l.Kokonaisluku(0), r)) {
            l.Nollaa();
            return;
        }
    }
}

}  // namespace

std::vector<qint64> ValitutRivit(Kirjanpitoistunto& istunto, const std::optional<Ehto>& ehto)
{
    QVariantList arvot;
    const QString sql = valinta(istunto, ehto, QString(), arvot);
    std::vector<qint64> avaimet;
    for (const QVariantList& r : istunto.db().Rivit(sql, arvot)) avaimet.push_back(r[0].toLongLong());
    return avaimet;
}

// With nayta set, nothing is written: old and new texts are shown until the callback returns
// false, and the row it stopped at is included in the returned count. Running numbers in p advance
// during such a preview too, so pass a copy if the real change should start from the same number.
// Without nayta, the return value is the number of rows handled.
int Muokkaa(Kirjanpitoistunto& istunto, int kentta, int tapa, const std::optional<Ehto>& ehto, Parametrit& p,
            const Naytto& nayta)
{
    if (kentta < 0 || kentta >= kPvkKenttia || tapa < 0 || tapa >= kTapoja)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Muutettava kenttä tai muokkaustapa puuttuu."));
    const QString taulu = istunto.PvkTaulu();
    const Kentta k = istunto.db().KentanTiedot(taulu, PvkKenttaNimet()[kentta]);
    if (nayta) {
        int n = 0;
        kayValitut(istunto, ehto, [&](qint64, const PvkRivi& rivi) {
            const QString vanha = ArvoTekstina(rivi[kentta]);
            ++n;
            return nayta(vanha, UusiArvo(tapa, vanha, rivi, p));
        });
        return n;
    }
    istunto.VaadiKirjoitettava(taulu);
    const Parametrit alussa = p;
    int n = 0;
    try {
        // The rows are read in one walk and the new rows made first, then
        // written as one change with each account's balance moved once; the
        // stored rows read here are the old ones of the write.
        // The lists are sized before the walk, so no row is moved as they grow.
        IstunnonTapahtuma t(istunto);
        std::vector<std::pair<qint64, PvkRivi>> uudet;
        std::vector<PvkRivi> vanhat;
        const qsizetype maara = valittujenMaara(istunto, ehto);
        uudet.reserve(size_t(maara));
        vanhat.reserve(size_t(maara));
        kayValitut(istunto, ehto, [&](qint64 avain, PvkRivi& vanha) {
            // Counted before the conversion, so a value that does not fit is reported with its own
            // row: a failure on the third row says 3.
            ++n;
            PvkRivi rivi = vanha;
            rivi[kentta] = KentanArvoksi(k, UusiArvo(tapa, ArvoTekstina(rivi[kentta]), rivi, p));
            uudet.emplace_back(avain, std::move(rivi));
            vanhat.push_back(std::move(vanha));
            return true;
        });
        TallennaRivit(istunto, uudet, &vanhat);
        t.Vahvista();
    } catch (const Virhe& v) {
        // Puts the running numbers back to where they started, so a new attempt after the error
        // numbers the rows from the same point.
        p = alussa;
        throw Virhe(v.numero, QStringLiteral("Muutettavan rivin %1 kohdalla: %2. Mitään ei muutettu.").arg(n).arg(v.viesti));
    }
    return n;
}

// Copies the period's database beside the original and returns the path of the copy. The name is
// the original's without its last extension, then "-ennen-muutosta-" and the time to the second,
// so two copies made within one second would get the same name.
QString VarmuuskopioiKausi(Kirjanpitoistunto& istunto, const QDateTime& nyt)
{
    const QFileInfo kausi(istunto.db().Polku());
    const QString kohde = kausi.absolutePath() + QLatin1Char('/') + kausi.completeBaseName() +
                          QStringLiteral("-ennen-muutosta-") + nyt.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                          QStringLiteral(".qop");
    istunto.db().KopioiTiedostoon(kohde);
    return kohde;
}

}  // namespace muutarivit
