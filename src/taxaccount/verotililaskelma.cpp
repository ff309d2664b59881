/*
 * Builds the tax-account statement: VAT from the period databases and employer payments from the
 * payroll databases become dated rows with due dates, joined by own payments and charges.
 * VerotiliDb_Alusta checks the input, then runs the steps in one transaction, where each step
 * leaves its result in a table that a later one reads: `ALV` and `TAS_apu` feed
 * `Verotililaskelma`. Amounts are summed as whole cents and stored as text. The balance and the
 * payment slip figures are then computed from the finished statement alone.
 */
#include "taxaccount/verotililaskelma.h"

#include "common/sentit.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "company/oikeudet.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvvelka.h"
#include "taxaccount/palkkatiedot.h"
#include "taxaccount/verotilidb.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// When set, it is called inside the build's transaction, after the VAT rows and before the payroll
// is read.
void (*gPalkkaluvunTarkistus)() = nullptr;

const QString& paivays()
{
    static const QString n = Lainaa(QStringLiteral("Päiväys"));
    return n;
}
const QString& maara()
{
    static const QString n = Lainaa(QStringLiteral("Määrä"));
    return n;
}

// An empty folder stays empty: a slash added to it would make it the file system's root and defeat
// the callers' isEmpty tests.
QString kansioKenolla(QString k)
{
    if (!k.isEmpty() && !k.endsWith(QLatin1Char('/'))) k += QLatin1Char('/');
    return k;
}

QString sentitTekstina(qint64 s) { return RahaTeksti(double(s) / 100.0); }

// The bookkeeping folder must be a company folder under the data root that
// the logged-in user may open; "" when it is, else the refusal. The folders
// come from the window's settings in the shared folder, kept by whoever used
// it, so a refusal names no company.
QString kansionEsto(const QString& kansio)
{
    // canonicalFilePath follows links and is empty for a path that does not exist, so a missing
    // folder is refused as well. Only a direct child of the root passes.
    const QString juuri = QFileInfo(gJuurenPolku).canonicalFilePath();
    const QString k = QFileInfo(kansio).canonicalFilePath();
    if (juuri.isEmpty() || k.isEmpty() || QFileInfo(k).absolutePath() != juuri)
        return QStringLiteral("Kirjanpitokansion on oltava yrityksen kansio datakansion alla: ") + kansio;
    if (!YrityksenTiedostonEste(k, false).isEmpty())
        return QStringLiteral("Sinulla ei ole oikeutta laskelman kirjanpitokansioon: se kuuluu yritykselle, "
                              "jonka kirjanpitoon sinulla ei ole oikeutta.");
    return QString();
}

struct Pvk {
    QDate paiva;  // 1.1.1000 when the last row has no date
    QString tiedosto, taulukko;
};

// Step 2: the journals of every period database of the folder, then the
// VAT of those dated on or after the start into `ALV`.
void lueAlv(Tietokanta& vt, const QString& kansio, const QDate& alku)
{
    // Runs in the caller's transaction, so a failure further down brings the earlier rows back.
    vt.Suorita(QStringLiteral("DELETE FROM ALV"));
    std::vector<Pvk> lista;
    std::map<QString, std::unique_ptr<Tietokanta>> yhteydet;
    QDir d(kansio);
    QFileInfoList tiedostot;
    // Links are skipped, so a link in the folder cannot bring in a database from elsewhere.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (f.fileName().endsWith(QStringLiteral(".qop"), Qt::CaseInsensitive)) tiedostot << f;
    for (const QFileInfo& f : tiedostot) {
        const QString polku = f.filePath();
        try {
            auto db = Tietokanta::Avaa(polku, true);
            if (!db->OnkoTaulu(QStringLiteral("OmatTiedot"))) continue;
            const QString kausi = db->Arvo(QStringLiteral("SELECT TilikaudenNimi FROM OmatTiedot LIMIT 1")).toString();
            if (kausi.startsWith(QStringLiteral("kp:"))) continue;
            for (const QString& taulu : db->Taulut()) {
                if (!taulu.startsWith(QStringLiteral("pvk"))) continue;
                // The date of the last row speaks for the whole journal: with a start of 1.4., a
                // journal ending on 31.3. is left out entirely. A journal without a readable date
                // gets 1.1.1000, which sorts first and falls before any later start.
                const QDate p = alvvelka::PaivaysTekstista(alvvelka::ViimeisenRivinPaivays(*db, taulu));
                lista.push_back({p.isValid() ? p : QDate(1000, 1, 1), polku, taulu});
            }
            // The connections stay open because the VAT is computed only after the journals of all
            // files have been sorted together. Every file with an entry in `lista` has its
            // connection here, so the at() below finds it.
            yhteydet[polku] = std::move(db);
        } catch (const Virhe& v) {
            throw Virhe(v.numero, QStringLiteral("Tilikauden tiedosto %1: %2").arg(polku, v.viesti));
        }
    }
    // File and table names settle equal dates, so the rows enter `ALV` in the same order on every
    // build.
    std::stable_sort(lista.begin(), lista.end(), [](const Pvk& a, const Pvk& b) {
        if (a.paiva != b.paiva) return a.paiva < b.paiva;
        if (a.tiedosto != b.tiedosto) return a.tiedosto < b.tiedosto;
        return a.taulukko < b.taulukko;
    });
    const QString lisays = QStringLiteral("INSERT INTO ALV (Tiedosto, Taulukko, %1, ALV) VALUES (?, ?, ?, ?)").arg(paivays());
    for (const Pvk& p : lista) {
        if (p.paiva < alku) continue;
        qint64 s = 0;
        try {
            s = alvvelka::Laske(*yhteydet.at(p.tiedosto), p.taulukko).senttia;
        } catch (const Virhe& v) {
            throw Virhe(v.numero, QStringLiteral("Päiväkirjan %1 arvonlisäveroa tiedostossa %2 ei voitu laskea: %3")
                                      .arg(p.taulukko, p.tiedosto, v.viesti));
        }
        // A journal with zero VAT leaves no row, so it gives no statement line and plays no part
        // in the month check.
        if (s != 0) vt.Suorita(lisays, {p.tiedosto, p.taulukko, p.paiva, sentitTekstina(s)});
    }
}

// Step 4: the same year and month in two period databases, told once.
void tarkistaKuukaudet(Tietokanta& vt)
{
    const auto rivit = vt.Rivit(QStringLiteral("SELECT %1, Tiedosto FROM ALV ORDER BY %1").arg(paivays()));
    // Year and month as one number, 202403 for March 2024; the date order of the query puts equal
    // months side by side.
    const auto kuu = [](const QVariant& v) { const QDate d = v.toDate(); return d.year() * 100 + d.month(); };
    for (size_t i = 0; i < rivit.size(); ++i) {
        // Only the first row of a month starts a comparison. Comparing the others with it is
        // enough: if none differs from the first, all come from one file. The warning does not
        // stop the build.
        if (i > 0 && kuu(rivit[i - 1][0]) == kuu(rivit[i][0])) continue;
        for (size_t j = i + 1; j < rivit.size() && kuu(rivit[j][0]) == kuu(rivit[i][0]); ++j) {
            if (rivit[j][1].toString() != rivit[i][1].toString()) {
                const QDate d = rivit[i][0].toDate();
                MsgBox(QStringLiteral("Kirjanpitotietokannoissa esiintyy sama vuosi ja kuukausi %1 / %2 sekä tiedostossa %3 "
                                      "että tiedostossa %4")
                           .arg(d.year())
                           .arg(d.month())
                           .arg(rivit[i][1].toString(), rivit[j][1].toString()),
                       vbCritical, QStringLiteral("VAROITUS!"));
                return;
            }
        }
    }
}

// `q` must be 1 to 4; neither this nor the due date below checks it.
const char* neljanneksenNimi(int q)
{
    static const char* n[] = {"1-3/", "4-6/", "7-9/", "10-12/"};
    return n[q - 1];
}

// The 12th of the second month after the quarter: quarter 1 of 2024 gives 12.5.2024, quarter 4
// gives 12.2.2025.
QDate neljanneksenErapaiva(int vuosi, int q)
{
    static const int kk[] = {5, 8, 11, 2};
    return {q == 4 ? vuosi + 1 : vuosi, kk[q - 1], 12};
}

// One row on its way through the build. In the rows read from `TAS_apu` the cents keep their
// stored sign and `jarjestys` stays empty; in the output rows the sign is turned.
struct Rivi {
    QDate paiva;
    QString selite;
    qint64 senttia = 0;
    QVariant jarjestys;
};

// Groups rows in date order by year and quarter (or year): every group but
// the last is written whatever its sum, the last only when not zero.
template <class Avain, class Kirjoita>
void ryhmittain(const std::vector<std::pair<QDate, qint64>>& rivit, Avain avain, Kirjoita kirjoita)
{
    // The input must be in date order, or a quarter would be split into several groups. With 15.1.
    // 10000, 10.2. -10000 and 5.4. 5000 cents, quarter 1 is written as 0 because a later group
    // follows, and quarter 2 as 5000. Without the April row nothing would be written.
    for (size_t i = 0; i < rivit.size();) {
        const QDate eka = rivit[i].first;
        qint64 summa = 0;
        size_t j = i;
        for (; j < rivit.size() && avain(rivit[j].first) == avain(eka); ++j) summa += rivit[j].second;
        if (j < rivit.size() || summa != 0) kirjoita(eka, summa);
        i = j;
    }
}

void kirjoitaLaskelma(Tietokanta& vt, const VerotiliSyotteet& s)
{
    vt.Suorita(QStringLiteral("DELETE FROM Verotililaskelma"));
    std::vector<Rivi> ulos;
    // The quarter key holds the year too, so the same quarter of two years stays apart: May 2024
    // gives 20240 + 4 / 3 + 1 = 20242.
    const auto nelj = [](const QDate& d) { return d.year() * 10 + (d.month() - 1) / 3 + 1; };
    const auto vuosi = [](const QDate& d) { return d.year(); };

    // VAT.
    std::vector<std::pair<QDate, qint64>> alv;
    for (const QVariantList& r : vt.Rivit(QStringLiteral("SELECT %1, ALV FROM ALV ORDER BY %1").arg(paivays())))
        alv.push_back({r[0].toDate(), SentitSuoraan(fe_yleisval(r[1].toString()))});
    const QString av = QStringLiteral("Arvonlisävero ");
    if (s.alv == Ilmoitusjakso::Kuukausi) {
        // Monthly VAT is not merged: two journals of one month give two lines. The sign is turned
        // here and for the employer payments, while own payments are copied as they stand, so
        // positive amounts of the two kinds offset each other in the balance.
        for (const auto& [p, c] : alv)
            ulos.push_back({alvvelka::KuukaudenErapaiva(p), av + QStringLiteral("%1/%2").arg(p.month()).arg(p.year()), -c, 1});
    } else if (s.alv == Ilmoitusjakso::Neljannesvuosi) {
        ryhmittain(alv, nelj, [&](const QDate& p, qint64 c) {
            const int q = (p.month() - 1) / 3 + 1;
            ulos.push_back({neljanneksenErapaiva(p.year(), q), av + QString::fromLatin1(neljanneksenNimi(q)) + QString::number(p.year()), -c, 1});
        });
    } else {
        ryhmittain(alv, vuosi, [&](const QDate& p, qint64 c) {
            ulos.push_back({verotililaskelma::VuodenAlvErapaiva(p.year()), av + QString::number(p.year()), -c, 1});
        });
    }

    // Employer payments.
    std::vector<Rivi> tas;
    for (const QVariantList& r : vt.Rivit(QStringLiteral("SELECT %1, Selite, %2 FROM TAS_apu ORDER BY %1").arg(paivays(), maara())))
        tas.push_back({r[0].toDate(), r[1].toString(), SentitSuoraan(fe_yleisval(r[2].toString())), {}});
    if (s.tasKuukausi) {
        for (const Rivi& r : tas) {
            const QDate kk(r.paiva.year(), r.paiva.month(), 1);
            // Counting from the first of the month keeps addMonths from shortening a date such as
            // the 31st. March 2024 gives 1.4. plus 11 days, 12.4.2024; seafarer income gives
            // 12.5.2024.
            const QDate era = kk.addMonths(r.selite.contains(QStringLiteral("Merityötulo")) ? 2 : 1).addDays(11);
            // The first letter is left out of both patterns so that a capital and a small initial
            // both match.
            const bool sotu = r.selite.contains(QStringLiteral("otu")) || r.selite.contains(QStringLiteral("osiaaliturvamaksu"));
            ulos.push_back({era, r.selite, -r.senttia, sotu ? 2 : 3});
        }
    } else {
        struct Laji {
            const char* nimi;
            int jarjestys;
            bool (*kuuluu)(const QString&);
        };
        // The kinds are recognised by the row's text alone. A row is counted in each kind whose
        // test it passes and in none if it passes none, so a new text in `TAS_apu` needs a
        // matching test here. Seafarer source tax is joined with the ordinary source tax of the
        // quarter and gets the same due date.
        const Laji lajit[] = {
            {"Ennakonpidätys ", 3,
             [](const QString& t) { return t.startsWith(QStringLiteral("Ennakonpidätys")) || t.contains(QStringLiteral("lon ep")); }},
            {"Sosiaaliturvamaksu ", 2,
             [](const QString& t) { return t.startsWith(QStringLiteral("Sosiaaliturvamaksu")) || t.contains(QStringLiteral("otu")); }},
            {"Lähdevero ", 3,
             [](const QString& t) {
                 return t.startsWith(QStringLiteral("Lähdevero ")) || t.startsWith(QStringLiteral("Merityötulon lähdevero "));
             }},
        };
        for (const Laji& l : lajit) {
            std::vector<std::pair<QDate, qint64>> omat;
            for (const Rivi& r : tas)
                if (l.kuuluu(r.selite)) omat.push_back({r.paiva, r.senttia});
            // Grouping is done per kind, so the dropping of a zero last group also applies to each
            // kind separately.
            ryhmittain(omat, nelj, [&](const QDate& p, qint64 c) {
                const int q = (p.month() - 1) / 3 + 1;
                ulos.push_back({neljanneksenErapaiva(p.year(), q),
                                QString::fromUtf8(l.nimi) + QString::fromLatin1(neljanneksenNimi(q)) + QString::number(p.year()), -c,
                                l.jarjestys});
            });
        }
    }

    const QString lisays = QStringLiteral("INSERT INTO Verotililaskelma (%1, Selite, %2, %3) VALUES (?, ?, ?, ?)")
                               .arg(Lainaa(QStringLiteral("Kirjauspäivä")), maara(), Lainaa(QStringLiteral("Järjestys")));
    for (const Rivi& r : ulos) vt.Suorita(lisays, {r.paiva, r.selite, sentitTekstina(r.senttia), r.jarjestys});

    // Own payments and charges, as they are, in table order.
    for (const QVariantList& r : vt.Rivit(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid").arg(paivays(), maara(), Lainaa(QStringLiteral("Itse maksetut")))))
        vt.Suorita(lisays, {r[0], QStringLiteral("Oma maksu"), r[1], QVariant()});
    // The amount is copied as text, with no rounding or change of sign, and the order field is
    // left null as for own payments.
    for (const QVariantList& r : vt.Rivit(QStringLiteral("SELECT %1, Selite, %2 FROM %3 ORDER BY rowid")
                                              .arg(paivays(), maara(), Lainaa(QStringLiteral("Verohallinnon määräämät")))))
        vt.Suorita(lisays, {r[0], r[1], r[2], QVariant()});
}

}  // namespace

// A null pointer takes the check off again.
void verotililaskelma::AsetaPalkkaluvunTarkistus(void (*tarkistus)()) { gPalkkaluvunTarkistus = tarkistus; }

// The last day of February of the next year, leap years included: 2023 gives 29.2.2024 and 2024
// gives 28.2.2025.
QDate verotililaskelma::VuodenAlvErapaiva(int vuosi) { return QDate(vuosi + 1, 3, 1).addDays(-1); }

qint64 verotililaskelma::SaldoSentteina(Tietokanta& vt, const QDate& paiva)
{
    // The amounts are texts with a decimal comma, so they are converted and added here instead of
    // by SQL. A valid `paiva` counts rows up to and including that day; an invalid one means the
    // whole statement.
    const QString kp = Lainaa(QStringLiteral("Kirjauspäivä"));
    const QString sql = QStringLiteral("SELECT %1 FROM Verotililaskelma").arg(maara()) +
                        (paiva.isValid() ? QStringLiteral(" WHERE %1 <= ?").arg(kp) : QString());
    qint64 s = 0;
    for (const QVariantList& r : vt.Rivit(sql, paiva.isValid() ? QVariantList{paiva} : QVariantList{})) s += SentitSuoraan(fe_yleisval(r[0].toString()));
    return s;
}

VerotiliTulos VerotiliDb_Alusta(const QString& polku, const VerotiliSyotteet& syotteet)
{
    VerotiliTulos tulos;
    // The start date and both folders are judged before the database is created, so a refusal
    // leaves nothing written.
    const QDate alku = alvvelka::PaivaysTekstista(syotteet.alkupaiva);
    if (!alku.isValid()) {
        MsgBox(QStringLiteral("Laskelman aloituspäivä ei ole kelvollinen päivämäärä."), vbExclamation);
        tulos.alkupaivaVirheellinen = true;
        return tulos;
    }
    const QString kp = kansioKenolla(syotteet.kpKansio), pl = kansioKenolla(syotteet.plKansio);
    // An empty or missing folder is no refusal; the same test later skips its reading step.
    if (!kp.isEmpty() && QFileInfo(kp).isDir()) {
        const QString esto = kansionEsto(kp);
        if (!esto.isEmpty()) {
            MsgBox(esto, vbExclamation);
            tulos.estetty = true;
            return tulos;
        }
    }
    // The payroll databases are read only where the user may: a payroll
    // folder is judged as a company's file (palkkatiedot.h).
    if (const QString este = PalkkakansionEste(pl); !pl.isEmpty() && QFileInfo(pl).isDir() && !este.isEmpty()) {
        MsgBox(este, vbExclamation);
        tulos.estetty = true;
        return tulos;
    }
    if (!VerotiliDb_Luo(polku)) return tulos;
    tulos.ok = Suojaa(8436, QStringLiteral("frmVerotili"), QStringLiteral("VerotiliDb_Alusta"), [&] {
        auto vt = Tietokanta::Avaa(polku);
        {
            // One transaction covers all the steps, so an error in any of them keeps the previous
            // statement whole.
            Tapahtuma t(*vt);
            // Without a bookkeeping folder `ALV` is not emptied, and the statement is built from
            // the rows it already holds.
            if (!kp.isEmpty() && QFileInfo(kp).isDir()) lueAlv(*vt, kp, alku);
            if (gPalkkaluvunTarkistus) gPalkkaluvunTarkistus();
            if (!pl.isEmpty() && QFileInfo(pl).isDir()) palkkatiedot::LueTas(*vt, pl, alku);
            tarkistaKuukaudet(*vt);
            // Must come before the statement is written, which reads `TAS_apu` and not `TAS`.
            palkkatiedot::YhdistaTasApu(*vt);
            palkkatiedot::TarkistaVuodet(*vt);
            kirjoitaLaskelma(*vt, syotteet);
            t.Vahvista();
        }
        // Read after the commit, so the balances shown are those of the saved rows.
        tulos.loppusaldo = RahaTekstiRyhmiteltyna(double(verotililaskelma::SaldoSentteina(*vt)) / 100.0);
        const QDate paiva = alvvelka::PaivaysTekstista(syotteet.saldoPaiva);
        if (paiva.isValid())
            tulos.paivaSaldo = RahaTekstiRyhmiteltyna(double(verotililaskelma::SaldoSentteina(*vt, paiva)) / 100.0);
    });
    return tulos;
}

MaksulapunLuvut LaskeMaksulapunLuvut(Tietokanta& vt, const QDate& paiva)
{
    // Slot 0 gathers everything dated before the day, whatever its kind; slots 1 to 6 divide the
    // rows of the day itself. The optional keeps "no rows", shown as an empty text, apart from
    // rows that add up to zero.
    std::optional<qint64> s[7];
    const auto lisaa = [&](int i, qint64 c) { s[i] = s[i].value_or(0) + c; };
    for (const QVariantList& r : vt.Rivit(QStringLiteral("SELECT %1, Selite, %2 FROM Verotililaskelma WHERE %1 <= ?")
                                              .arg(Lainaa(QStringLiteral("Kirjauspäivä")), maara()),
                                          {paiva})) {
        const qint64 c = SentitSuoraan(fe_yleisval(r[2].toString()));
        if (r[0].toDate() < paiva) {
            lisaa(0, c);
            continue;
        }
        const QString t = r[1].toString();
        // The first match wins, and a text that no test knows goes to the last slot.
        if (t.startsWith(QStringLiteral("Arvonlisävero"))) lisaa(1, c);
        else if (t.startsWith(QStringLiteral("Ennakonpidätys"))) lisaa(2, c);
        else if (t.startsWith(QStringLiteral("Lähdevero"))) lisaa(3, c);
        else if (t.contains(QStringLiteral("osiaali"))) lisaa(4, c);
        else if (t == QStringLiteral("Oma maksu")) lisaa(5, c);
        else lisaa(6, c);
    }
    QString t[7];
    // The sign is turned back for the slip: VAT of -5000 cents becomes "50,00", and an own payment
    // of 5000 becomes "-50,00".
    for (int i = 0; i < 7; ++i)
        if (s[i]) t[i] = sentitTekstina(-*s[i]);
    return {t[0], t[1], t[2], t[3], t[4], t[5], t[6]};
}
