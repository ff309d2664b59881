/*
 * Turns the lines of a separated text file into typed field values by a column mapping, and merges
 * them into a recordset. Two readers share the rules: LueCsvRivit makes QVariants from QStrings
 * and feeds the merge, LueCsvRivitUtf8 makes CsvArvo values from bytes. Both resolve the mapping
 * once, split each line, convert it field by field and hand the values to a callback; a Virhe on
 * the way ends the reading as a CsvRivivirhe. A rule changed in KentanArvo must therefore change
 * in kentanArvoUtf8 too. se_RsYhdistaCsv is the outer path, which needs the window installed first
 * and wraps the merge in a transaction.
 */
#include "output/csvyhdistys.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/valmislause.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDate>
#include <algorithm>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// The static is built on the first call, so the window can be installed at any point of the
// start-up. Until then the function is empty and tests false.
CsvYhdistysIkkuna& Ikkuna()
{
    static CsvYhdistysIkkuna ikkuna;
    return ikkuna;
}

// Takes away the blank character alone; a tab at either end stays, unlike with QString::trimmed. A
// text of blanks gives an empty one, since the second loop stops where the first ended.
QString Trimmaa(const QString& t)
{
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == QLatin1Char(' ')) ++a;
    while (b > a && t[b - 1] == QLatin1Char(' ')) --b;
    return t.mid(a, b - a);
}

// Rounds halves away from zero and checks the range after that: for 0 to 255, 255.4 becomes 255
// and is taken, 255.5 becomes 256 and is refused.
qint64 Kokonaisluku(double arvo, qint64 ala, qint64 yla)
{
    const double r = std::round(arvo);
    // NaN compares false with both limits, so it needs the test of its own. The cast below is
    // defined only for a value that has passed these tests.
    if (!std::isfinite(r) || r < double(ala) || r > double(yla))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("luku %1 ei mahdu kenttään").arg(LukuTekstina(arvo)));
    return qint64(r);
}

// Column B counts for text and memo fields only; numbers, truth values and dates are read from
// column A alone.
QVariant KentanArvo(const Kentta& k, const QString& a, const QString& b)
{
    // The joining blank depends on B alone: an empty A with B "abcd" gives " abcd", and that blank
    // uses up one character of the field's size.
    const QString yhdessa = b.isEmpty() ? a : a + QLatin1Char(' ') + b;
    switch (k.tyyppi) {
    case Kenttatyyppi::Teksti:
        // The cut comes before the trimming, so leading blanks count against the size: "  abcd" in
        // a field of 4 is cut to "  ab" and stored as "ab".
        return Trimmaa(k.koko > 0 ? yhdessa.left(k.koko) : yhdessa);
    case Kenttatyyppi::Muistio:
        return Trimmaa(yhdessa);
    case Kenttatyyppi::Double: {
        // An amount past what is kept exactly to the cent is refused, not rounded.
        const double v = YleisvalTaiVirhe(a);
        if (!MahtuuSenttitarkasti(v))
            throw Virhe(virhe::Ylivuoto, QStringLiteral("kentän %1 arvo %2 on liian suuri").arg(k.nimi, a.trimmed()));
        return v;
    }
    case Kenttatyyppi::Integer:
        return Kokonaisluku(YleisvalTaiVirhe(a), -32768, 32767);
    case Kenttatyyppi::Long:
        return Kokonaisluku(YleisvalTaiVirhe(a), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case Kenttatyyppi::Byte:
        return Kokonaisluku(YleisvalTaiVirhe(a), 0, 255);
    case Kenttatyyppi::Boolean:
        return YleisvalTaiVirhe(a) != 0;
    case Kenttatyyppi::Paivays: {
        const auto p = PaivanNumero(a.trimmed());
        // Day 0 is 30.12.1899, so day 2 is 1.1.1900. When PaivanNumero gives no day the field
        // becomes Null and the line does not fail.
        return p ? QVariant(QDate(1899, 12, 30).addDays(*p)) : QVariant();
    }
    }
    return QVariant();
}

// Columns are numbered from 1, and 0 means that the field takes none. A list shorter than the
// fields gives an empty text here. The upper limit keeps the conversion to int defined and bounds
// the storage LueCsvRivitUtf8 sizes by the highest column.
int Sarake(const QStringList& l, int i)
{
    const double v = fe_yleisval(l.value(i));
    return v >= 1 && v < 1e6 ? int(v) : 0;
}

// A number of a field as YleisvalTaiVirhe reads it. The usual form (blanks,
// a sign, digits with at most one decimal mark, blanks) is read from the
// bytes as that routine would read it; any other goes the text way.
double lukuUtf8(std::string_view t)
{
    size_t i = 0;
    const size_t n = t.size();
    while (i < n && t[i] == ' ') ++i;
    bool miinus = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) miinus = t[i++] == '-';
    // Digits are taken only while m is below 20, so with the decimal mark at most 21 places are
    // used.
    char luku[32];
    size_t m = 0;
    // Returns how many digits it took. A longer run is left unfinished, so i stays short of n and
    // the check below sends the number the text way.
    const auto numerot = [&] {
        const size_t alku = i;
        while (i < n && t[i] >= '0' && t[i] <= '9' && m < 20) luku[m++] = t[i++];
        return i - alku;
    };
    // A digit is needed on both sides of a mark: ".5" and "5." go the text way, and so does an
    // empty column.
    bool tavallinen = numerot() > 0;
    if (tavallinen && i < n && (t[i] == '.' || t[i] == ',')) {
        ++i;
        // from_chars knows only the point, so a comma is written as one: "12,50" is read as 12.50.
        luku[m++] = '.';
        tavallinen = numerot() > 0;
    }
    while (i < n && t[i] == ' ') ++i;
    // m counts the mark as well, so the short way takes at most 18 digits, or 17 with a mark.
    if (!tavallinen || i != n || m > 18) return YleisvalTaiVirhe(QString::fromUtf8(t.data(), qsizetype(t.size())));
    double arvo = 0;
    std::from_chars(luku, luku + m, arvo, std::chars_format::general);
    return miinus ? -arvo : arvo;
}

// A text field's value as KentanArvo makes it, as UTF-8: the columns joined,
// cut to `koko` characters (UTF-16 units, as a QString counts them) and
// trimmed of blanks.
void tekstiUtf8(std::string_view a, std::string_view b, int koko, std::string& kohde)
{
    kohde.assign(a);
    if (!b.empty()) {
        kohde += ' ';
        kohde += b;
    }
    // A text never has more UTF-16 units than UTF-8 bytes, so one whose bytes fit needs no
    // counting.
    if (koko > 0 && kohde.size() > size_t(koko)) {
        size_t i = 0;
        int merkkeja = 0;
        while (i < kohde.size()) {
            const auto c = static_cast<unsigned char>(kohde[i]);
            const int leveys = c >= 0xF0 ? 2 : 1;  // a character beyond 16 bits is two units
            if (merkkeja + leveys > koko) break;
            merkkeja += leveys;
            ++i;
            while (i < kohde.size() && (static_cast<unsigned char>(kohde[i]) & 0xC0) == 0x80) ++i;
        }
        // Happens when one unit is left and the next character needs two: "ab" and an emoji with
        // koko 3 stops at merkkeja 2. QString::left then keeps half of the pair, as in KentanArvo.
        if (i < kohde.size() && merkkeja < koko) {
            // The cut falls inside a character of two units: as the text does it.
            const QString t = QString::fromUtf8(kohde.data(), qsizetype(kohde.size())).left(koko);
            TekstinUtf8(t, kohde);
        } else {
            kohde.resize(i);
        }
    }
    size_t alku = 0, loppu = kohde.size();
    while (alku < loppu && kohde[alku] == ' ') ++alku;
    while (loppu > alku && kohde[loppu - 1] == ' ') --loppu;
    // The tail goes first; removing the front first would shift the place loppu points to.
    kohde.erase(loppu);
    kohde.erase(0, alku);
}

// `arvo` is reused from line to line and only the member that goes with `laji` is set. The others
// may still hold an earlier line's value, so a reader must look at `laji` first.
void kentanArvoUtf8(const Kentta& k, std::string_view a, std::string_view b, CsvArvo& arvo)
{
    switch (k.tyyppi) {
    case Kenttatyyppi::Teksti:
    case Kenttatyyppi::Muistio:
        arvo.laji = CsvArvo::Laji::Teksti;
        // A memo passes 0, which means no cut.
        tekstiUtf8(a, b, k.tyyppi == Kenttatyyppi::Teksti ? k.koko : 0, arvo.teksti);
        return;
    case Kenttatyyppi::Double: {
        // An amount past what is kept exactly to the cent is refused, not rounded.
        const double v = lukuUtf8(a);
        if (!MahtuuSenttitarkasti(v))
            throw Virhe(virhe::Ylivuoto, QStringLiteral("kentän %1 arvo %2 on liian suuri")
                                             .arg(k.nimi, QString::fromUtf8(a.data(), qsizetype(a.size())).trimmed()));
        arvo.laji = CsvArvo::Laji::Luku;
        arvo.luku = v;
        return;
    }
    case Kenttatyyppi::Integer:
    case Kenttatyyppi::Long:
    case Kenttatyyppi::Byte: {
        const qint64 ala = k.tyyppi == Kenttatyyppi::Integer ? -32768
                           : k.tyyppi == Kenttatyyppi::Long  ? std::numeric_limits<qint32>::min()
                                                             : 0;
        const qint64 yla = k.tyyppi == Kenttatyyppi::Integer ? 32767
                           : k.tyyppi == Kenttatyyppi::Long  ? std::numeric_limits<qint32>::max()
                                                             : 255;
        arvo.laji = CsvArvo::Laji::Kokonaisluku;
        arvo.kokonais = Kokonaisluku(lukuUtf8(a), ala, yla);
        return;
    }
    case Kenttatyyppi::Boolean:
        arvo.laji = CsvArvo::Laji::Kokonaisluku;
        arvo.kokonais = lukuUtf8(a) != 0 ? 1 : 0;
        return;
    case Kenttatyyppi::Paivays: {
        const auto p = PaivanNumeroUtf8(a);
        if (!p) {
            arvo.laji = CsvArvo::Laji::Null;
            return;
        }
        arvo.laji = CsvArvo::Laji::Teksti;
        const QDate d = QDate(1899, 12, 30).addDays(*p);
        // Within these years the form is exactly ten characters, which with the closing zero fills
        // the buffer of 11. Day 2 gives "1900-01-01".
        if (d.year() >= 1000 && d.year() <= 9999) {
            // The ISO form as the date gives it, without a text between.
            char t[11];
            std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.year(), d.month(), d.day());
            arvo.teksti.assign(t, 10);
        } else {
            TekstinUtf8(d.toString(Qt::ISODate), arvo.teksti);
        }
        return;
    }
    }
    arvo.laji = CsvArvo::Laji::Null;
}

// CsvKentatEnintaan over a line of UTF-8 with an ASCII separator (quotes and
// separators are single bytes there, never inside a character): a field
// without quotes is a view into the line, any other is made in `varasto`
// (one text per field, sized before).
void csvKentatUtf8(std::string_view rivi, char erotin, size_t enintaan, std::vector<std::string_view>& kentat,
                   std::vector<std::string>& varasto)
{
    kentat.clear();
    const size_t pituus = rivi.size();
    size_t i = 0;
    // A separator at the end of the line leads to one more round with i at the end, which adds an
    // empty last field: "a;" gives "a" and "". An empty line gives one empty field.
    while (kentat.size() < enintaan) {
        const size_t alku = i;
        size_t j = i;
        while (j < pituus && rivi[j] != erotin && rivi[j] != '"') ++j;
        if (j >= pituus || rivi[j] == erotin) {
            kentat.push_back(rivi.substr(i, j - i));
            if (j >= pituus) return;
            i = j + 1;
            continue;
        }
        // Each field has its own slot, so views made of earlier slots stay valid. `varasto` must
        // hold at least `enintaan` texts before the call.
        std::string& arvo = varasto[kentat.size()];
        arvo.assign(rivi.substr(alku, j - alku));
        i = j;
        bool lainattu = j == alku;  // a quote opens a field only at its start
        if (lainattu) ++i;
        for (; i < pituus; ++i) {
            const char c = rivi[i];
            // The doubled quote is tested before the closing one, or it would end the field.
            // `"a;""b"` gives `a;"b`: the separator is kept within the quotes and the pair becomes
            // one quote.
            if (c == '"' && i + 1 < pituus && rivi[i + 1] == '"') {
                arvo += '"';
                ++i;
            } else if (lainattu && c == '"') {
                // Characters between the closing quote and the separator still join the field:
                // `"ab"c` gives `abc`. A quote that is not closed takes the rest of the line,
                // separators included.
                lainattu = false;
            } else if (!lainattu && c == erotin) {
                break;
            } else {
                arvo += c;
            }
        }
        kentat.push_back(arvo);
        if (i >= pituus) return;
        ++i;  // past the separator
    }
}

}  // namespace

void AsetaCsvYhdistysIkkuna(CsvYhdistysIkkuna ikkuna)
{
    Ikkuna() = std::move(ikkuna);
}

bool NaytaCsvYhdistysIkkuna(CsvYhdistysLomake& lomake)
{
    if (!Ikkuna()) return false;
    Ikkuna()(lomake);
    return true;
}

CsvYhdistysLomake CsvOletusKuvaus(const QStringList& kentat)
{
    CsvYhdistysLomake l;
    for (int i = 0; i < kentat.size(); ++i) {
        l.kentat << kentat[i];
        // The fields after the skipped one keep their own numbers: index 11 still takes column 12.
        l.liita << ((gPvkTuontiKaynnissa != 0 && i == 10) ? QString() : QString::number(i + 1));
        l.liita2 << QString();
    }
    return l;
}

CsvYhdistysLomake CsvOletusKuvaus(Tietue& rs)
{
    QStringList kentat;
    for (int i = 0; i < rs.KenttienMaara(); ++i) kentat << rs.KentanNimi(i);
    return CsvOletusKuvaus(kentat);
}

CsvRivilahde ListanRivit(const QStringList& rivit)
{
    // The list is held by reference and the position by value, so a copy of the source goes on
    // from its own place.
    return [&rivit, seuraava = qsizetype(0)](QString& r) mutable {
        if (seuraava >= rivit.size()) return false;
        r = rivit[seuraava++];
        return true;
    };
}

std::optional<CsvRivivirhe> LueCsvRivit(const std::vector<Kentta>& kentat, const CsvRivilahde& rivit,
                                        const QString& erotin, const QStringList& liita, const QStringList& liita2,
                                        const std::function<void(qint64, std::vector<QVariant>&)>& rivi)
{
    const int kenttia = int(kentat.size());
    std::vector<int> a, b;
    for (int j = 0; j < kenttia; ++j) {
        a.push_back(Sarake(liita, j));
        b.push_back(Sarake(liita2, j));
    }
    // Each line is split once, as far as its last mapped column.
    const QChar sep = CsvErotin(erotin);
    qsizetype sarakkeita = 0;
    // The highest column in use limits the splitting; it is 0 when no field takes a column.
    for (int j = 0; j < kenttia; ++j) sarakkeita = std::max<qsizetype>({sarakkeita, a[j], b[j]});
    std::vector<QString> sarakkeet;
    const QString tyhja;
    // A line with fewer columns than the mapping expects gives an empty value for the rest, not a
    // failure by itself.
    const auto sarake = [&](int n) -> const QString& {
        return n > 0 && size_t(n) <= sarakkeet.size() ? sarakkeet[size_t(n) - 1] : tyhja;
    };
    std::vector<QVariant> arvot(kentat.size());
    QString teksti;
    // The source is called outside the try, so a failure in reading the file passes to the caller
    // as an exception instead of being returned as a line's failure.
    for (qint64 r = 0; rivit(teksti); ++r) {
        try {
            CsvKentatEnintaan(teksti, sep, sarakkeita, sarakkeet);
            for (int j = 0; j < kenttia; ++j) {
                if (kentat[j].laskuri) {  // the engine numbers it
                    // Set again on each line, because `rivi` may have changed or moved the value.
                    arvot[j] = QVariant();
                    continue;
                }
                arvot[j] = KentanArvo(kentat[j], sarake(a[j]), sarake(b[j]));
            }
            // Called after all the fields are converted, so a line with a bad value does not reach
            // `rivi` even in part.
            rivi(r + 1, arvot);
        } catch (const Virhe& v) {
            return CsvRivivirhe{r + 1, v.viesti, v.numero};
        }
    }
    return std::nullopt;
}

std::optional<CsvRivivirhe> LueCsvRivitUtf8(const std::vector<Kentta>& kentat, const CsvUtf8Rivilahde& rivit,
                                            const QString& erotin, const QStringList& liita, const QStringList& liita2,
                                            const std::function<void(qint64, std::vector<CsvArvo>&)>& rivi)
{
    const int kenttia = int(kentat.size());
    std::vector<int> a, b;
    for (int j = 0; j < kenttia; ++j) {
        a.push_back(Sarake(liita, j));
        b.push_back(Sarake(liita2, j));
    }
    const QChar sep = CsvErotin(erotin);
    size_t sarakkeita = 0;
    for (int j = 0; j < kenttia; ++j) sarakkeita = std::max<size_t>({sarakkeita, size_t(a[j]), size_t(b[j])});
    std::vector<std::string_view> sarakkeet;
    // Sized once for all lines: `sarakkeet` holds views into these strings, and growing the vector
    // could move them.
    std::vector<std::string> varasto(sarakkeita);
    // A separator beyond ASCII: the line is split as a text.
    std::vector<QString> tekstina;
    std::string utf8;
    const auto sarake = [&](int n) -> std::string_view {
        return n > 0 && size_t(n) <= sarakkeet.size() ? sarakkeet[size_t(n) - 1] : std::string_view();
    };
    std::vector<CsvArvo> arvot(kentat.size());
    std::string_view teksti;
    for (qint64 r = 0; rivit(teksti); ++r) {
        try {
            // A separator below 0x80 is one byte and cannot occur inside a longer UTF-8 character,
            // so the bytes can be split directly.
            if (sep.unicode() < 0x80) {
                csvKentatUtf8(teksti, char(sep.unicode()), sarakkeita, sarakkeet, varasto);
            } else {
                CsvKentatEnintaan(QString::fromUtf8(teksti.data(), qsizetype(teksti.size())), sep, qsizetype(sarakkeita), tekstina);
                sarakkeet.clear();
                for (size_t i = 0; i < tekstina.size(); ++i) {
                    TekstinUtf8(tekstina[i], varasto[i]);
                    sarakkeet.push_back(varasto[i]);
                }
            }
            for (int j = 0; j < kenttia; ++j) {
                if (kentat[j].laskuri) {  // the engine numbers it
                    arvot[j].laji = CsvArvo::Laji::Null;
                    continue;
                }
                kentanArvoUtf8(kentat[j], sarake(a[j]), sarake(b[j]), arvot[j]);
            }
            rivi(r + 1, arvot);
        } catch (const Virhe& v) {
            return CsvRivivirhe{r + 1, v.viesti, v.numero};
        }
    }
    return std::nullopt;
}

qint64 YhdistaCsvTiedosto(Tietue& rs, const QString& tiedosto, const QString& erotin, const QStringList& liita,
                          const QStringList& liita2)
{
    std::vector<Kentta> kentat;
    // Taken in the recordset's order, so one index j serves the mapping, the value and AsetaArvo.
    for (int j = 0; j < rs.KenttienMaara(); ++j) kentat.push_back(rs.KentanTiedot(j));
    qint64 lisatty = 0;
    Rivilukija lukija(tiedosto);
    const auto virhe = LueCsvRivit(kentat, [&](QString& r) { return lukija.Seuraava(r); }, erotin, liita, liita2,
                                   [&](qint64, std::vector<QVariant>& arvot) {
                                       rs.AddNew();
                                       for (int j = 0; j < int(arvot.size()); ++j)
                                           if (!kentat[j].laskuri) rs.AsetaArvo(j, arvot[j]);
                                       rs.Update();
                                       ++lisatty;
                                   });
    if (virhe) {
        // A failure between AddNew and Update leaves the new record open; it is dropped before the
        // throw. Records already updated stay until the caller's transaction is rolled back.
        if (rs.EditMode() != MuokkausTila::Ei) rs.CancelUpdate();
        throw Virhe(virhe->numero, QStringLiteral("Tiedoston %1 rivillä %2: %3").arg(tiedosto).arg(virhe->rivi).arg(virhe->syy));
    }
    return lisatty;
}

bool se_RsYhdistaCsv(Tietue& rs)
{
    if (!Ikkuna()) {
        MsgBox(QStringLiteral("CSV-tiedoston yhdistämisikkuna ei ole käytettävissä."), vbExclamation);
        return false;
    }
    CsvYhdistysLomake lomake = CsvOletusKuvaus(rs);
    Ikkuna()(lomake);
    // Any answer but "aja", an empty file name or a missing file ends here without a message.
    if (lomake.tag != QLatin1String("aja") || lomake.tiedosto.isEmpty() || !QFileInfo(lomake.tiedosto).isFile())
        return false;
    Tiimalasi tiimalasi;
    // Held as an optional so that the handler can end the transaction before it reads the
    // recordset again.
    std::optional<Tapahtuma> tx;
    try {
        tx.emplace(rs.tietokanta());
        const qint64 n = YhdistaCsvTiedosto(rs, lomake.tiedosto, lomake.erotin, lomake.liita, lomake.liita2);
        tx->Vahvista();
        // A file without lines is committed and still gives false, as nothing was added.
        return n > 0;
    } catch (...) {
        // The transaction ends without Vahvista before Requery, so that the recordset is read
        // again without the merge's records.
        tx.reset();
        // A failure of Requery is swallowed here, so that the one reported is the failure that
        // stopped the merge.
        try {
            rs.Requery();
        } catch (...) {
        }
        // The inner handler has ended by now, so this is again the exception of the outer one.
        const std::exception_ptr e = std::current_exception();
        // The message box is shown only when se_KirjaaPoikkeus returns false.
        if (!se_KirjaaPoikkeus(e, 0, QStringLiteral("DedeZivYht2"), QStringLiteral("se_RsYhdistaCsv")))
            MsgBox(VirheKiinniOtetusta(e).viesti + QStringLiteral("\nYhdistäminen keskeytettiin, eikä tiedostosta lisätty yhtään riviä."),
                   vbExclamation, QStringLiteral("CSV-tiedoston yhdistäminen"));
        return false;
    }
}
