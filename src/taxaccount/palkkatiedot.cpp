/*
 * Brings the employer payments of the payroll databases into the tax-account statement, and holds
 * the source-tax helpers that use the same databases. The path is LueTas, then YhdistaTasApu, then
 * TarkistaVuodet: the first fills TAS with rows per pay run, the second merges them by month into
 * TAS_apu and deducts the low-pay support, and the third checks the years in TAS_apu. One code
 * list behind a pair of SQL conditions separates source tax from ordinary withholding. Sums are
 * kept as integers in hundredths of a cent until they are written out.
 */
#include "taxaccount/palkkatiedot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "company/yritysovi.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "taxaccount/alvvelka.h"
#include "taxaccount/verotilidb.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// The list is built on the first call and then shared. Each code has two characters, because the
// SQL condition compares the first two characters of Suorituslaji; a longer code would never match
// there. The B codes leave out B6.
const QStringList& lahdeKoodit()
{
    static const QStringList k = [] {
        QStringList l{QStringLiteral("14"), QStringLiteral("22")};
        for (int i = 1; i <= 9; ++i) l << QStringLiteral("A%1").arg(i);
        l << QStringLiteral("AS") << QStringLiteral("AD");
        for (const char* b : {"B1", "B2", "B3", "B4", "B5", "B7", "B8", "B9", "B0"}) l << QString::fromLatin1(b);
        for (int i = 2; i <= 7; ++i) l << QStringLiteral("C%1").arg(i);
        l << QStringLiteral("D1") << QStringLiteral("D2");
        for (int i = 1; i <= 6; ++i) l << QStringLiteral("E%1").arg(i);
        for (int i = 4; i <= 7; ++i) l << QStringLiteral("P%1").arg(i);
        for (int i = 1; i <= 4; ++i) l << QStringLiteral("S%1").arg(i);
        l << QStringLiteral("AM") << QStringLiteral("AE");
        return l;
    }();
    return k;
}

QString sentitTekstina(qint64 s) { return RahaTeksti(double(s) / 100.0); }

// Table names are read by position: the run number in characters 3 to 6 and the kind in characters
// 8 to 12, counted from zero. In a name shaped like "abc0012_summa_x" these are "0012", so run 12,
// and "summa".
bool onSummataulu(const QString& nimi) { return nimi.mid(8, 5).compare(QStringLiteral("summa"), Qt::CaseInsensitive) == 0; }
int ajonNumero(const QString& taulu) { return int(Val(taulu.mid(3, 4))); }

// The blank after the 2 matters: without it the source-tax code "22" would count as sea income.
bool onMerityotulo(const QString& laji) { return laji.startsWith(QStringLiteral("2 ")) || laji.startsWith(QStringLiteral("2Y ")); }

// Accepts a date, a date with time, or text. Text is tried as a Finnish date first and then by its
// first ten characters as ISO, so "2024-05-12 00:00:00" gives 12 May 2024. Null or unreadable
// values give an invalid date, which makes lueTietokanta skip the run.
QDate paivaArvosta(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDate d = alvvelka::PaivaysTekstista(t);
    if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QString kuukausiJaVuosi(const QDate& d) { return QStringLiteral("%1/%2").arg(d.month()).arg(d.year()); }

// The run table of a payroll database: the "_100" one where present.
QString ajotaulu(Tietokanta& pl)
{
    const QString sata = pl.TaulunNimi(QStringLiteral("Palkanmaksukerrat_100"));
    return sata.isEmpty() ? pl.TaulunNimi(QStringLiteral("Palkanmaksukerrat")) : sata;
}

// Writes up to three rows to TAS for each summary table: withholding, source tax and social
// security contribution. The rows carry the run's due date, not the day of payment.
void lueTietokanta(Tietokanta& vt, Tietokanta& pl, const QString& polku, const QDate& alku)
{
    const QString kerrat = ajotaulu(pl);
    if (kerrat.isEmpty())
        throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua Palkanmaksukerrat ei löydy tiedostosta ") + polku);
    // With four fields or fewer the run table isn't queried; the due date then stays invalid and
    // no run of this database is taken.
    const bool kerratLuetaan = pl.Kentat(kerrat).size() > 4;
    const QString lisays = QStringLiteral("INSERT INTO TAS (Tiedosto, Taulukko, %1, Selite, %2) VALUES (?, ?, ?, ?, ?)")
                               .arg(Lainaa(QStringLiteral("Päiväys")), Lainaa(QStringLiteral("Määrä")));
    for (const QString& taulu : pl.Taulut()) {
        if (!onSummataulu(taulu)) continue;
        const int ajo = ajonNumero(taulu);
        qint64 sotu = 0;
        QDate erapaiva;
        if (kerratLuetaan) {
            const auto r = pl.Rivit(QStringLiteral("SELECT %1, %2, liikasotu, %3 FROM %4 WHERE %5 = ? LIMIT 1")
                                        .arg(Lainaa(QStringLiteral("SotuProsentti")), Lainaa(QStringLiteral("Sotunalainenpalkka")),
                                             Lainaa(QStringLiteral("Eräpäivä")), Lainaa(kerrat),
                                             Lainaa(QStringLiteral("Järjestysnumero"))),
                                    {ajo});
            if (!r.empty()) {
                const QVariantList& k = r.front();
                // Salary times percentage, less the excess, in hundredths of a cent. For example
                // 10000.00 at 1.5 percent less 0.50 is 150.00 - 0.50 = 149.50, held as 1495000.
                sotu = OsasentitSuoraan(fe_yleisvalVariant(k[0]) * fe_yleisvalVariant(k[1]) / 100.0) - OsasentitSuoraan(fe_yleisvalVariant(k[2]));
                erapaiva = paivaArvosta(k[3]);
            }
        }
        // A run due on `alku` itself is included; one without a due date is left out.
        if (!erapaiva.isValid() || erapaiva < alku) continue;
        const QString summa = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE ").arg(Lainaa(QStringLiteral("Ennakonpidätys")), Lainaa(taulu));
        // Both sums share the same SELECT and use opposite conditions, so a row with a payment
        // code lands in exactly one of them.
        const qint64 ep = OsasentitSuoraan(fe_yleisvalVariant(pl.Arvo(summa + EiLahdeverollisEhto())));
        const qint64 lahde = OsasentitSuoraan(fe_yleisvalVariant(pl.Arvo(summa + OnLahdeverollisEhto())));
        // A mixed or empty run gives -1 and is labelled like an ordinary one.
        const bool meri = palkkatiedot::Ilmoitustunnus(pl, ajo) == 6;
        const QString kk = kuukausiJaVuosi(erapaiva);
        const auto lisaa = [&](const QString& selite, const QString& maara) {
            vt.Suorita(lisays, {polku, taulu, erapaiva, selite, maara});
        };
        // The texts are more than labels: YhdistaTasApu groups by them and deducts support where
        // it finds "Ennakonpidätys" or "Lähdevero" with that capital. The sea-income texts contain
        // neither, so they get no deduction. Change both places together.
        if (ep != 0)
            lisaa((meri ? QStringLiteral("Merityötulon ep ") : QStringLiteral("Ennakonpidätys ")) + kk,
                  sentitTekstina(SentitOsasenteista(ep)));
        if (lahde != 0)
            lisaa((meri ? QStringLiteral("Merityötulon lähdevero ") : QStringLiteral("Lähdevero ")) + kk,
                  sentitTekstina(SentitOsasenteista(lahde)));
        // Written with as many as four decimals, unlike the two taxes above, so that the monthly
        // sum is rounded once and not run by run.
        if (sotu != 0)
            lisaa((meri ? QStringLiteral("Merityötulon sotu ") : QStringLiteral("Sosiaaliturvamaksu ")) + kk,
                  LukuDesimaalein(double(sotu) / 10000.0, 2, 4));
    }
}

}  // namespace

PalkkaohjelmanAsetukset LuePalkkaohjelmanAsetukset()
{
    PalkkaohjelmanAsetukset a;
    const QString polku = gJuurenPolku + QStringLiteral("palkkaohjelma.oma");
    try {
        se_AsennaToimitettuTiedosto(QStringLiteral("palkkaohjelma.oma"));
    } catch (const Virhe&) {
        // The defaults below serve.
    }
    // A missing or blank setting leaves the default of the structure in place.
    const auto lue = [&](const char* avain, QString& arvo) {
        const QString v = fe_LueAsetus(polku, QStringLiteral("palkkaohjelma"), QString::fromLatin1(avain)).trimmed();
        if (!v.isEmpty()) arvo = v;
    };
    lue("Tietokannat", a.tietokannat);
    lue("Kirjanpitokansio", a.kirjanpitokansio);
    lue("Palkkakansio", a.palkkakansio);
    return a;
}

// Swaps the bookkeeping part of the path for the payroll part. With settings "/kirja/" and
// "/palkka/", for example, "/x/kirja/yritys" becomes "/x/palkka/yritys". A path without the
// bookkeeping part comes back unchanged.
QString OletusPalkkakansio(const QString& kirjanpitokansio)
{
    const PalkkaohjelmanAsetukset a = LuePalkkaohjelmanAsetukset();
    return fe_KorvaaKaikki(kirjanpitokansio, a.kirjanpitokansio, a.palkkakansio);
}

// Returns an empty text when the folder may be used, otherwise the refusal to show. The folder is
// judged by where it lies: under the program root, in the payroll tree that mirrors the root, or
// elsewhere. When `yritysKansio` is given, the first two cases also demand that the folder belongs
// to that company.
QString PalkkakansionEste(const QString& kansio, const QString& yritysKansio)
{
    const QString kielto = QStringLiteral("Sinulla ei ole oikeutta laskelman palkkakansioon.");
    if (kansio.trimmed().isEmpty()) return QString();
    const bool tallennettu = !yritysKansio.trimmed().isEmpty();
    // The main user skips the checks just when no company folder is given; with one, the ownership
    // rules below bind the main user too.
    if (gPaakayttaja && !tallennettu) return QString();
    // Paths are compared by their resolved write target, so two spellings of one place are equal.
    // A path that can't be resolved becomes empty, and an empty `p` is refused.
    const auto paikka = [](const QString& p) -> QString {
        try {
            return KirjoituksenKohde(QDir::cleanPath(p));
        } catch (const Virhe&) {
            return QString();
        }
    };
    // The added slash keeps "/a/firma2" from counting as part of "/a/firma". An empty `k` contains
    // nothing; without that test an unresolved folder would match every absolute path.
    const auto sisalla = [](const QString& p, const QString& k) {
        return !k.isEmpty() && (p == k || p.startsWith(k + QLatin1Char('/')));
    };
    const QString p = paikka(kansio);
    if (p.isEmpty()) return kielto;
    const QString juuri = gJuurenPolku.isEmpty() ? QString() : paikka(gJuurenPolku);
    const QString oma = tallennettu ? paikka(yritysKansio) : QString();
    if (sisalla(p, juuri)) {
        if (!YrityksenTiedostonEste(p).isEmpty()) return kielto;
        return !tallennettu || sisalla(p, oma) ? QString() : kielto;
    }
    const QString puu = juuri.isEmpty() ? QString() : paikka(OletusPalkkakansio(juuri + QLatin1Char('/')));
    // When the settings leave the root path unchanged there is no separate payroll tree, and the
    // root case above has already been decided.
    if (!puu.isEmpty() && puu != juuri && sisalla(p, puu)) {
        if (p == puu) return kielto;
        // The first folder below the payroll tree names the company: with the tree "/palkka",
        // "/palkka/firma/2024" gives "firma". The access right is then asked for the company
        // folder of that name under the root.
        const QString nimi = p.mid(puu.size() + 1).section(QLatin1Char('/'), 0, 0);
        if (OnJuurenOhjelmakansio(nimi)) return kielto;
        const QString yritys = paikka(juuri + QLatin1Char('/') + nimi);
        // Maps the company folder back to its payroll folder and requires `p` to be inside it, so
        // the name alone isn't enough.
        if (!sisalla(p, paikka(OletusPalkkakansio(yritys + QLatin1Char('/'))))) return kielto;
        if (!YrityksenTiedostonEste(yritys).isEmpty()) return kielto;
        return !tallennettu || yritys == oma ? QString() : kielto;
    }
    return YrityksenTiedostonEste(p).isEmpty() ? QString() : kielto;
}

QString LahdeverollisLista()
{
    QStringList l;
    for (const QString& k : lahdeKoodit()) l << QLatin1Char('\'') + k + QLatin1Char('\'');
    return l.join(QLatin1Char(','));
}

// The parentheses let callers join the condition with AND or put NOT before it, as
// EiLahdeverollisEhto does.
QString OnLahdeverollisEhto()
{
    return QStringLiteral("(substr(%1, 1, 2) IN (%2))").arg(Lainaa(QStringLiteral("Suorituslaji")), LahdeverollisLista());
}

// By SQL's null logic a row whose Suorituslaji is NULL meets neither this condition nor its
// opposite.
QString EiLahdeverollisEhto() { return QStringLiteral("(NOT %1)").arg(OnLahdeverollisEhto()); }

// Differs from the SQL condition in two ways: AM and AE don't count here while AR does, and the
// whole code is compared, not its first two characters. The changes are made to a copy, so the
// shared list stays as it was.
bool OnkoLahdeverollinen(const QString& koodi)
{
    QStringList l = lahdeKoodit();
    l.removeAll(QStringLiteral("AM"));
    l.removeAll(QStringLiteral("AE"));
    l << QStringLiteral("AR");
    return l.contains(koodi);
}

// Returns 6 when the run has sea income alone, 5 when it has other income alone, and -1 when it
// has both or no rows. The mixed case is also told to the user, so a caller that loops over runs
// can bring up a message for each.
int palkkatiedot::Ilmoitustunnus(Tietokanta& pl, int ajo)
{
    for (const QString& taulu : pl.Taulut()) {
        if (!onSummataulu(taulu) || ajonNumero(taulu) != ajo) continue;
        bool meri = false, tavallinen = false;
        // Reads to the last row even after a hit, since a mix shows up only when both flags are
        // set.
        for (const QVariantList& r : pl.Rivit(QStringLiteral("SELECT %1 FROM %2").arg(Lainaa(QStringLiteral("Suorituslaji")), Lainaa(taulu))))
            (onMerityotulo(r[0].toString()) ? meri : tavallinen) = true;
        if (meri && tavallinen) {
            MsgBox(QStringLiteral("Palkanmaksukerrassa ") + taulu.mid(14) +
                       QStringLiteral(" on sekä merityötuloa että tavallista työtuloa.\n"
                                      "Korjaa aineisto siten, että laitat merityötulot eri palkanmaksukertaan kuin "
                                      "tavalliset työtulot."),
                   vbOKOnly);
            return -1;
        }
        if (meri) return 6;
        if (tavallinen) return 5;
    }
    return -1;
}

// Opens the database itself for callers that have just a path. The result stays 0 if the reading
// fails, which differs from the -1 of a run without one clear kind.
int IlmoitustunnusTavallinenVaiMerityotulo(int ajo, const QString& polku)
{
    int tulos = 0;
    Suojaa(4077, QStringLiteral("TulostaPaperille"), QStringLiteral("IlmoitustunnusTavallinenVaiMerityotulo"), [&] {
        auto pl = Tietokanta::Avaa(polku, true);
        tulos = palkkatiedot::Ilmoitustunnus(*pl, ajo);
    });
    return tulos;
}

// `kuukausi` must start with the month in two digits: "05" leads to the table Matala_05. A month
// without a table has no support, so 0. A `laji` starting with "ennakon" picks the rows marked e,
// and any other text the rows marked l.
qint64 palkkatiedot::KuunTukiSentteina(Tietokanta& pl, const QString& kuukausi, const QString& laji)
{
    const QString taulu = pl.TaulunNimi(QStringLiteral("Matala_") + kuukausi.left(2));
    if (taulu.isEmpty()) return 0;
    const QString kirjain = laji.startsWith(QStringLiteral("ennakon")) ? QStringLiteral("e") : QStringLiteral("l");
    const QVariant s = pl.Arvo(QStringLiteral("SELECT SUM(Tuki) FROM %1 WHERE lower(substr(VeronTunnus, 1, 1)) = ?").arg(Lainaa(taulu)),
                               {kirjain});
    return SentitSuoraan(fe_yleisvalVariant(s));
}

double mpt_KuunSumma(const QString& kuukausi, const QString& laji, const QString& polku)
{
    qint64 s = 0;
    Suojaa(5049, QStringLiteral("Matalapalkkatuki"), QStringLiteral("mpt_KuunSumma"), [&] {
        auto pl = Tietokanta::Avaa(polku, true);
        s = palkkatiedot::KuunTukiSentteina(*pl, kuukausi, laji);
    });
    return double(s) / 100.0;
}

QStringList palkkatiedot::Tietokannat(const QString& kansio, const QString& malli)
{
    QDir d(kansio);
    QStringList polut;
    // Sorted by name, which fixes the order in which the files are read. Symbolic links are left
    // out.
    for (const QFileInfo& f : d.entryInfoList({malli}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        // One matching file that isn't a database stops the whole list, so that a year isn't
        // silently missing from the statement.
        if (!OnkoTietokantatiedosto(f.filePath()))
            throw Virhe(virhe::EiTietokanta, QStringLiteral("Palkkatiedosto %1 ei ole palkanmaksun tietokanta.").arg(f.filePath()));
        polut << f.filePath();
    }
    return polut;
}

void palkkatiedot::LueTas(Tietokanta& vt, const QString& kansio, const QDate& alku)
{
    // Comes before the DELETE, so an error thrown here leaves the earlier rows of TAS in place.
    TarkistaYrityksenTiedosto(kansio);
    // TAS is rebuilt from nothing, so reading the same folder twice doesn't double the amounts.
    vt.Suorita(QStringLiteral("DELETE FROM TAS"));
    for (const QString& polku : Tietokannat(kansio, LuePalkkaohjelmanAsetukset().tietokannat)) {
        try {
            auto pl = Tietokanta::Avaa(polku, true);
            lueTietokanta(vt, *pl, polku, alku);
        } catch (const Virhe& v) {
            // Keeps the error number and adds the file's path, since the original message need not
            // tell which of several files failed.
            throw Virhe(v.numero, QStringLiteral("Palkkatiedosto %1: %2").arg(polku, v.viesti));
        }
    }
}

void palkkatiedot::YhdistaTasApu(Tietokanta& vt)
{
    // Dropped and created anew, so nothing from an earlier build is left among the merged rows.
    if (vt.OnkoTaulu(QStringLiteral("TAS_apu"))) vt.PoistaTaulu(vt.TaulunNimi(QStringLiteral("TAS_apu")));
    verotilidb::LuoTasApu(vt);
    struct Rivi {
        QVariant tiedosto, taulukko;
        QDate paiva;
        QString selite;
        qint64 osat = 0;
    };
    // One pass over the rows in date order: each month's rows of one text
    // collapse into the earliest, which keeps its date, file and table.
    std::vector<Rivi> rivit;
    // Maps a group's key to its index in `rivit`. An index stays valid when the vector grows,
    // where a pointer to an element would not.
    QHash<QString, size_t> ryhmat;
    for (const QVariantList& r : vt.Rivit(QStringLiteral("SELECT Tiedosto, Taulukko, %1, Selite, %2 FROM TAS ORDER BY %1, Selite")
                                              .arg(Lainaa(QStringLiteral("Päiväys")), Lainaa(QStringLiteral("Määrä"))))) {
        const QDate p = r[2].toDate();
        const QString selite = r[3].toString();
        const qint64 maara = OsasentitSuoraan(fe_yleisval(r[4].toString()));
        // Year, month and text, as in "2024-5-Lähdevero 5/2024". Rows without a date get year 0
        // and month 0 and so form groups of their own; their date is written back as null below.
        const QString avain = QStringLiteral("%1-%2-").arg(p.year()).arg(p.month()) + selite;
        const auto i = ryhmat.constFind(avain);
        if (i != ryhmat.cend()) {
            rivit[*i].osat += maara;
        } else {
            ryhmat.insert(avain, rivit.size());
            rivit.push_back({r[0], r[1], p, selite, maara});
        }
    }
    // One connection per payroll file, opened when a row first needs its support and reused for
    // the later months.
    std::map<QString, std::unique_ptr<Tietokanta>> yhteydet;
    // Takes the support from the file of the group's earliest row, for the month of its date in
    // two digits. The times 100 turns cents into the hundredths of a cent that `osat` uses.
    const auto tuki = [&](const Rivi& r, const char* laji) -> qint64 {
        const QString polku = r.tiedosto.toString();
        auto& y = yhteydet[polku];
        if (!y) y = Tietokanta::Avaa(polku, true);
        return KuunTukiSentteina(*y, QStringLiteral("%1").arg(r.paiva.month(), 2, 10, QLatin1Char('0')), QString::fromUtf8(laji)) * 100;
    };
    const QString lisays = QStringLiteral("INSERT INTO TAS_apu (Tiedosto, Taulukko, %1, Selite, %2) VALUES (?, ?, ?, ?, ?)")
                               .arg(Lainaa(QStringLiteral("Päiväys")), Lainaa(QStringLiteral("Määrä")));
    for (Rivi& r : rivit) {
        // The deduction is made once per monthly group, after the runs are merged; done run by run
        // it would take the month's support several times. 1000.00 with a support of 200.00 leaves
        // 800.00.
        if (r.selite.contains(QStringLiteral("Ennakonpidätys"))) r.osat -= tuki(r, "ennakonpidätys");
        if (r.selite.contains(QStringLiteral("Lähdevero"))) r.osat -= tuki(r, "lähdevero");
        // Rounded to cents here, after the adding: two contributions of 33.335 give 66.67, while
        // rounding each first would give 66.68.
        vt.Suorita(lisays, {r.tiedosto, r.taulukko, r.paiva.isValid() ? QVariant(r.paiva) : QVariant(), r.selite,
                            sentitTekstina(SentitOsasenteista(r.osat))});
    }
}

// A warning and nothing more: no row is changed, and the first clash found ends the check. It
// relies on the date order, which puts the rows of one year next to each other.
void palkkatiedot::TarkistaVuodet(Tietokanta& vt)
{
    const auto rivit = vt.Rivit(QStringLiteral("SELECT %1, Tiedosto FROM TAS_apu ORDER BY %1").arg(Lainaa(QStringLiteral("Päiväys"))));
    for (size_t i = 0; i < rivit.size(); ++i) {
        const int vuosi = rivit[i][0].toDate().year();
        // Passes over all but the first row of each year. Comparing the others with that first row
        // is enough, because two differing files can't both equal it.
        if (i > 0 && rivit[i - 1][0].toDate().year() == vuosi) continue;
        for (size_t j = i + 1; j < rivit.size() && rivit[j][0].toDate().year() == vuosi; ++j) {
            if (rivit[j][1].toString() != rivit[i][1].toString()) {
                MsgBox(QStringLiteral("Palkkatiedostoissa esiintyy sama palkanmaksuvuosi %1 sekä tiedostossa %2 että tiedostossa %3")
                           .arg(vuosi)
                           .arg(rivit[i][1].toString(), rivit[j][1].toString()),
                       vbCritical, QStringLiteral("VAROITUS!"));
                return;
            }
        }
    }
}

// Sums `kentta` over the source-tax rows of every summary table in the file. `sotunalainen` picks
// the rows where LähdeveroSotunalainen is filled in, false those where it is blank. The result
// stays an empty text if the reading fails.
QString LahdeverollistenVuodenSumma(const QString& polku, const QString& kentta, bool sotunalainen)
{
    QString tulos;
    Suojaa(9664, QStringLiteral("Lähdevero"), QStringLiteral("LahdeverollistenVuodenSumma"), [&] {
        auto pl = Tietokanta::Avaa(polku, true);
        double summa = 0;
        const QString tyhja = QStringLiteral("TRIM(IFNULL(%1, '')) = ''").arg(Lainaa(QStringLiteral("LähdeveroSotunalainen")));
        for (const QString& taulu : pl->Taulut()) {
            if (!onSummataulu(taulu)) continue;
            // In SQL, NOT binds more loosely than =, so it negates the whole comparison with ''
            // and not the trimmed text.
            const QString ehto = OnLahdeverollisEhto() + (sotunalainen ? QStringLiteral(" AND NOT ") : QStringLiteral(" AND ")) + tyhja;
            // The matching line table has the same name with "rivit" in place of "summa":
            // "abc0012_summa_x" gives "abc0012_rivit_x".
            const QString rivitaulu = taulu.left(8) + QStringLiteral("rivit") + taulu.mid(13);
            for (const QVariantList& r : pl->Rivit(QStringLiteral("SELECT %1, id FROM %2 WHERE %3").arg(Lainaa(pl->KentanTiedot(taulu, kentta).nimi), Lainaa(taulu), ehto))) {
                summa += fe_yleisvalVariant(r[0]);
                // For liable rows the lines coded eisotu or eisava are taken off again, found
                // through the row's id; the other group keeps its full amount.
                if (sotunalainen)
                    summa -= fe_yleisvalVariant(pl->Arvo(
                        QStringLiteral("SELECT SUM(%1) FROM %2 WHERE ID = ? AND Laji IN ('raha', 'luon') AND "
                                       "(lower(substr(Koodi, 1, 6)) IN ('eisotu', 'eisava'))")
                            .arg(Lainaa(QStringLiteral("Yhteensä")), Lainaa(rivitaulu)),
                        {r[1]}));
            }
        }
        tulos = RahaTekstiRyhmiteltyna(summa);
    });
    return tulos;
}

std::pair<QString, QString> RajEriNimet(const QString& nimi, const QString& jarjestys)
{
    std::pair<QString, QString> tulos;
    Suojaa(3661, QStringLiteral("Lähdevero"), QStringLiteral("RajEriNimet"), [&] {
        // A surname prefix joins the word after it: the blank after the
        // prefix becomes "_". A blank already joined still separates words
        // for the match, so "van der" joins after "van" has.
        QString n = nimi;
        // "van der Suku Etu" becomes "van_der Suku Etu" at "van" and "van_der_Suku Etu" at "van
        // der", so the first remaining blank parts the surname from the first name.
        for (const char* e : {"von", "af", "av", "mc", "mac", "van", "van der", "vander"}) {
            const QString etu = QString::fromLatin1(e) + QLatin1Char(' ');
            QString vertailu = n.toLower();
            vertailu.replace(QLatin1Char('_'), QLatin1Char(' '));
            for (int i = vertailu.indexOf(etu); i >= 0; i = vertailu.indexOf(etu, i + 1)) {
                // The prefix must begin a word: the "van " inside "Ivan Suku" follows an i and is
                // left alone.
                if (i == 0 || vertailu[i - 1] == QLatin1Char(' ')) n[i + etu.size() - 1] = QLatin1Char('_');
            }
        }
        const bool sukuEnsin = jarjestys == QStringLiteral("sukunimi oli alussa");
        // With the surname first the name is cut at the first blank, otherwise at the last one, so
        // "Etu Toinen Suku" keeps both first names together.
        const int kohta = sukuEnsin ? n.indexOf(QLatin1Char(' ')) : n.lastIndexOf(QLatin1Char(' '));
        // A name without a blank goes whole to the part that comes first in the given order, and
        // the other part stays empty.
        QString eka = kohta < 0 ? n : n.left(kohta);
        QString toka = kohta < 0 ? QString() : n.mid(kohta + 1);
        // Handles the form "Suku, Etu", where the comma stays attached to the first part after the
        // cut.
        if (eka.endsWith(QLatin1Char(','))) eka.chop(1);
        eka.replace(QLatin1Char('_'), QLatin1Char(' '));
        toka.replace(QLatin1Char('_'), QLatin1Char(' '));
        // The pair is (surname, first names) whichever order the name was written in.
        tulos = sukuEnsin ? std::make_pair(eka, toka) : std::make_pair(toka, eka);
    });
    return tulos;
}

void PsKortistoonSukunimiEtunimet(const QString& polku)
{
    Suojaa(9663, QStringLiteral("Lähdevero"), QStringLiteral("PsKortistoonSukunimiEtunimet"), [&] {
        auto pl = Tietokanta::Avaa(polku);
        const QString puuttuu = QStringLiteral("TRIM(IFNULL(Nimi, '')) <> '' AND (TRIM(IFNULL(Sukunimi, '')) = '' OR "
                                               "TRIM(IFNULL(Etunimet, '')) = '')");
        const auto rivit = pl->Rivit(QStringLiteral("SELECT rowid, Nimi FROM Palkansaajat WHERE ") + puuttuu);
        // Leaves before the question, so a card file with nothing to fill in doesn't disturb the
        // user.
        if (rivit.empty()) return;
        const QString eka = pl->Arvo(QStringLiteral("SELECT Nimi FROM Palkansaajat")).toString();
        const int v = MsgBox(QStringLiteral("Täydennetään palkansaajakortiston tyhjät Sukunimi- ja Etunimet-kentät.\n"
                                            "Palkansaajakortistossa käyttämäsi nimet ovat esimerkiksi muotoa: ") +
                                 eka + QStringLiteral("\nOnko siinä sukunimi ensin?\nKyllä = sukunimi on ensin\nEi = etunimi on ensin"),
                             vbYesNo, QStringLiteral("Sukunimen ja etunimien täyttäminen"));
        // RajEriNimet compares with the first of these texts letter by letter, and any other text
        // means first names first. Keep the wording the same in both places.
        const QString jarjestys = v == vbYes ? QStringLiteral("sukunimi oli alussa") : QStringLiteral("etunimet olivat alussa");
        // Begun after the user has answered, so no transaction is held open while the message
        // waits. The updates are confirmed together after the last row.
        Tapahtuma t(*pl);
        for (const QVariantList& r : rivit) {
            const auto [suku, etu] = RajEriNimet(r[1].toString(), jarjestys);
            // The row is found by rowid, because two employees may have the same name.
            pl->Suorita(QStringLiteral("UPDATE Palkansaajat SET Sukunimi = ?, Etunimet = ? WHERE rowid = ?"), {suku, etu, r[0]});
        }
        t.Vahvista();
    });
}
