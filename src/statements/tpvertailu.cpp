/*
 * Builds a statement that sets up to five periods and three comparison columns side by side. The
 * folder's period databases are listed first, the user's definition is checked as a whole, and
 * TpVertailuAja then turns it into columns, computes them and sends them to paper, screen,
 * clipboard or file. Slots (0-4 periods, 5-7 comparisons) are where the user fills in a column,
 * while order numbers from 1 up decide where it is printed and are what comparisons refer to. The
 * run does not repeat the input check, so TpVertailunSyotevirheet should have returned an empty
 * text before it.
 */
#include "statements/tpvertailu.h"

#include "company/yritysovi.h"
#include "chart/runkorivi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "statements/formGraafi.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tppaperi.h"
#include "statements/tpruutu.h"
#include "statements/tpsivu.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"
#include "statements/tpvertailuajo.h"
#include "statements/tpyksisar.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

std::vector<VertailuKausi> gVertailuKaudet;

QString TpVertailuKaudenTeksti(const QString& tiedosto, const QString& tilikaudenNimi)
{
    const QString nimi = QFileInfo(tiedosto).fileName();
    // Drops the last four characters, the length of ".qop", and lower-cases the rest:
    // "Firma24.QOP" with the name "2024" becomes "(firma24) 2024". A name shorter than that leaves
    // the brackets empty.
    return QStringLiteral("(") + nimi.left(std::max<qsizetype>(0, nimi.size() - 4)).toLower() + QStringLiteral(") ") +
           tilikaudenNimi;
}

std::vector<VertailuKausi> TpVertailunKaudet(const QString& kansio)
{
    std::vector<VertailuKausi> kaudet;
    // A refused folder gives an empty list, and no database in it is opened.
    if (!SaakoAvataYrityksenTiedoston(kansio)) return kaudet;
    QDir d(kansio);
    d.setNameFilters({QStringLiteral("*.qop")});
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : d.entryInfoList()) {
        // One unreadable period is skipped; the ones after it are still offered.
        Suojaa(767, QString(), QStringLiteral("PoimiYritystenTiedotTpVert"), [&] {
            auto db = Tietokanta::Avaa(f.filePath(), true);
            const auto rivit = db->Rivit(QStringLiteral("SELECT TilikaudenNimi FROM OmatTiedot LIMIT 1"));
            // Throwing here ends only this file's guarded block, so a database without its period
            // row is skipped like an unreadable one.
            if (rivit.empty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Tilikauden tiedot puuttuvat: ") + f.filePath());
            // The company key is the same for every period, so it is the text in the middle that
            // tells them apart. Kokoa later looks a column's period up by exactly these two
            // values.
            kaudet.push_back({QStringLiteral("ainoa"), TpVertailuKaudenTeksti(f.fileName(), rivit[0][0].toString()),
                              f.filePath()});
        });
    }
    return kaudet;
}

void PoimiYritystenTiedotTpVert()
{
    gVertailuKaudet = TpVertailunKaudet(gYritysKansio);
    // The action that opens the comparison window stops when this flag is non-zero right after the
    // call, so it is cleared here.
    gPeruttu = 0;
}

QString TpEdellisenKaudenNimi(const QString& nimi)
{
    static const QRegularExpression loppu(QStringLiteral("[0-9]+$"));
    const QRegularExpressionMatch m = loppu.match(nimi);
    // Only digits at the very end count as the period's number: "Tilikausi 2024" gives "Tilikausi
    // 2023", while "2024 budjetti" comes back unchanged.
    if (!m.hasMatch()) return nimi;
    const QString luku = m.captured(0);
    const QString edellinen = QString::number(luku.toLongLong() - 1);
    QString tulos = nimi;
    tulos.replace(luku, edellinen);
    return tulos;
}

// ---- The input check ----

QString TpVertailunSyotevirheet(const TpVertailuMaaritys& m)
{
    auto t = [](const QString& s) { return s.trimmed(); };
    QStringList viestit;
    auto lisaa = [&](const QString& viesti, bool kaannetaan = true) {
        viestit << (kaannetaan ? KielelleRuu(viesti) : viesti);
    };

    // 1. Order numbers 1, 2, 3 ... without gaps.
    {
        // With n filled fields, finding each of 1..n among them rules out both gaps and
        // duplicates: "1" and "3" make n = 2, and "2" is missing. The comparison is on text, so
        // "01" does not pass for "1".
        int n = 0;
        for (const QString& j : m.jarjestys)
            if (!t(j).isEmpty()) ++n;
        if (n == 0) {
            lisaa(QStringLiteral("Mitään tulostettavaa ei ole valittu."));
        } else {
            for (int k = 1; k <= n; ++k) {
                const QString haettava = QString::number(k);
                if (std::none_of(m.jarjestys.begin(), m.jarjestys.end(),
                                 [&](const QString& j) { return t(j) == haettava; })) {
                    lisaa(QStringLiteral("Järjestyslukujen tulee olla peräkkäisiä kokonaislukuja 1:stä alkaen, eli 1, 2, 3 .."),
                          false);
                    break;
                }
            }
        }
    }
    // 2. Month ranges.
    for (const TpVertailuMaaritys::Kausi& k : m.kaudet)
        if (k.kuuhun < k.kuusta) {
            lisaa(QStringLiteral("Jakson alku ei voi olla myöhemmin kuin jakson loppu."));
            break;
        }
    // The operands that count for comparison j. A B left over from another type is ignored when
    // the present type does not use it, and blanks are dropped, so a blank order number can never
    // match an operand below.
    auto operandit = [&](int j) {
        const TpVertailuMaaritys::Vertailu& v = m.vertailut[size_t(j)];
        QStringList o;
        if (!t(v.A).isEmpty()) o << t(v.A);
        if (TpVertailuMaaritys::KayttaaB(v.tyyppi) && !t(v.B).isEmpty()) o << t(v.B);
        return o;
    };
    // 3. A comparison does not read itself.
    for (int j = 0; j < 3; ++j)
        if (operandit(j).contains(t(m.jarjestys[size_t(5 + j)]))) {
            lisaa(QStringLiteral("Vertailusaraketta ei voi laskea sarakkeen itsensä perusteella."));
            break;
        }
    // 4. Operands name a period in use or an earlier comparison in use. The
    // other-currency column needs a period's own currency: its A is a period.
    for (int j = 0; j < 3; ++j) {
        QStringList sallitut;
        for (int i = 0; i < 5; ++i)
            if (m.KausiKaytossa(i) && !t(m.jarjestys[size_t(i)]).isEmpty()) sallitut << t(m.jarjestys[size_t(i)]);
        // Copied before the comparisons are added, because type 4 must be tested against the
        // periods alone.
        const QStringList kaudet = sallitut;
        // Only comparisons in earlier slots are allowed, which rules out circular references: the
        // third may build on the first, but the first may not build on the third.
        for (int e = 0; e < j; ++e)
            if (m.VertailuKaytossa(e) && !t(m.jarjestys[size_t(5 + e)]).isEmpty())
                sallitut << t(m.jarjestys[size_t(5 + e)]);
        bool virhe = false;
        for (const QString& o : operandit(j))
            if (!sallitut.contains(o)) virhe = true;
        const TpVertailuMaaritys::Vertailu& v = m.vertailut[size_t(j)];
        if (v.tyyppi == 4 && !t(v.A).isEmpty() && !kaudet.contains(t(v.A))) virhe = true;
        if (virhe) {
            lisaa(QStringLiteral("Vertailusarakkeessa on viitattava jonkin ylempänä ilmoitetun käytössä olevan sarakkeen järjestyslukuun."));
            break;
        }
    }
    // 5. The operands the type needs.
    for (const TpVertailuMaaritys::Vertailu& v : m.vertailut) {
        const bool puuttuu = v.tyyppi != 0 && (t(v.A).isEmpty() || (TpVertailuMaaritys::KayttaaB(v.tyyppi) && t(v.B).isEmpty()));
        if (puuttuu) {
            lisaa(QStringLiteral("Vertailusarakkeisiin on annettava sarakkeet, joiden perusteella lasketaan."));
            break;
        }
    }
    // 6. Every column in use has an order number; 7. no other column has one.
    bool puuttuu = false, ylimaarainen = false;
    // Slots 5-7 map to comparisons 0-2, so k = 6 looks at the second one.
    for (int k = 0; k < 8; ++k) {
        const bool kaytossa = k < 5 ? m.KausiKaytossa(k) : m.VertailuKaytossa(k - 5);
        const bool numero = !t(m.jarjestys[size_t(k)]).isEmpty();
        if (kaytossa && !numero) puuttuu = true;
        if (!kaytossa && numero) ylimaarainen = true;
    }
    if (puuttuu) lisaa(QStringLiteral("Kaikille käytössä oleville sarakkeille on ilmoitettava järjestysnumero."));
    if (ylimaarainen) lisaa(QStringLiteral("Järjestysnumero tarvitaan vain käytössä oleville sarakkeille."));

    // One message per line. An empty result means that every check passed.
    QString tulos;
    for (const QString& v : viestit) tulos += v + QLatin1Char('\n');
    return tulos;
}

// ---- Date headings ----

TpPvmOtsikko TpVertailuPvmOtsikko(const QString& polku, int kuusta, int kuuhun)
{
    TpPvmOtsikko o;
    auto db = Tietokanta::Avaa(polku, true);
    const QStringList pvkt = PaivakirjaTaulut(*db);
    // Month 0 takes the journal of serial 1, and months from 1 up take the period's journals by
    // position. A month beyond the list gives an empty name, and the caller then gets a result
    // with loytyi false.
    auto taulu = [&](int k) -> QString {
        if (k == 0) return PaivakirjaSarjalla(*db, 1);
        return k >= 1 && k <= pvkt.size() ? pvkt.at(k - 1) : QString();
    };
    const QString eka = taulu(kuusta), vika = taulu(kuuhun);
    if (eka.isEmpty() || vika.isEmpty()) return o;
    o.loytyi = true;
    // Reads the first or last row in rowid order, not the smallest or largest date. The raw text
    // is handed back as well so that an unreadable date can be shown to the user; an empty journal
    // leaves it empty.
    auto pvm = [&](const QString& t, bool ensimmainen, QString& teksti) {
        Lukija l(*db, QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY rowid %2 LIMIT 1")
                          .arg(Lainaa(t), ensimmainen ? QStringLiteral("ASC") : QStringLiteral("DESC")));
        if (!l.Seuraava()) return QDate();
        teksti = l.Teksti(0);
        return PvmTekstista(teksti.trimmed());
    };
    QString teksti;
    const QDate a = pvm(eka, true, teksti);
    if (!a.isValid()) {
        o.virhePvm = teksti;
        // Tells the caller that the start of the range failed; for the end below it is left as it
        // was, and virheTaulu names the journal in both cases.
        o.virheKuusta = true;
        o.virheTaulu = eka;
        return o;
    }
    teksti.clear();
    const QDate b = pvm(vika, false, teksti);
    if (!b.isValid()) {
        o.virhePvm = teksti;
        o.virheTaulu = vika;
        return o;
    }
    // The range is widened to whole months: rows dated 5.3.2024 and 28.4.2024 give 1.3.2024 to
    // 30.4.2024.
    o.alku = QDate(a.year(), a.month(), 1);
    o.loppu = QDate(b.year(), b.month(), b.daysInMonth());
    // A budget's journals are copies of its first one and carry its dates:
    // when the period's last journal is dated in its first journal's month,
    // the journals stand for the months in their order from that month.
    if (pvkt.size() > 1) {
        QString t;
        const QDate ensimmainen = pvm(pvkt.first(), true, t), viimeinen = pvm(pvkt.last(), false, t);
        if (ensimmainen.isValid() && viimeinen.isValid() && ensimmainen.year() == viimeinen.year()
            && ensimmainen.month() == viimeinen.month()) {
            const QDate kuu(ensimmainen.year(), ensimmainen.month(), 1);
            // Twelve journals all dated January 2024 with months 2 to 3 chosen: positions 1 and 2
            // give 1.2.2024 to 31.3.2024. A journal that is not in the list has index -1, which is
            // raised to 0 and so means the first month.
            o.alku = kuu.addMonths(std::max(0, int(pvkt.indexOf(eka))));
            const QDate vika1 = kuu.addMonths(std::max(0, int(pvkt.indexOf(vika))));
            o.loppu = QDate(vika1.year(), vika1.month(), vika1.daysInMonth());
        }
    }
    auto dmy = [](const QDate& d) { return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year()); };
    o.loppuTeksti = dmy(o.loppu);
    // Parts shared by both ends are written once: "1.11.2023 - 31.1.2024" across years, "1.2. -
    // 31.3.2024" within a year and "1 - 31.3.2024" within a month.
    if (o.alku.year() != o.loppu.year())
        o.otsikko = dmy(o.alku) + QStringLiteral(" - ") + o.loppuTeksti;
    else if (o.alku.month() != o.loppu.month())
        o.otsikko = QStringLiteral("%1.%2. - ").arg(o.alku.day()).arg(o.alku.month()) + o.loppuTeksti;
    else
        o.otsikko = QString::number(o.alku.day()) + QStringLiteral(" - ") + o.loppuTeksti;
    return o;
}

// ---- The run ----

namespace {

struct Sarakkeet {
    std::vector<TpVertailuKausi> kaudet;
    std::vector<TpVertailuSarake> vertailut;
    std::vector<int> kausiSlotit;  // slot of each period column in `kaudet`
    // Number of columns in the output, periods and comparisons together.
    int B = 0;
};

// The slots in use in slot order. A period column that matches no listed
// period (deleted since the dialog was filled) is named in `virhe`.
Sarakkeet Kokoa(const TpVertailuMaaritys& m, const std::vector<VertailuKausi>& luettelo, QString& virhe)
{
    Sarakkeet s;
    for (int k = 0; k < 8; ++k) {
        const int n = m.jarjestys[size_t(k)].trimmed().toInt();
        // A blank order number is what leaves a slot out; the in-use tests of the input check are
        // not repeated here.
        if (m.jarjestys[size_t(k)].trimmed().isEmpty()) continue;
        ++s.B;
        if (k < 5) {
            const TpVertailuMaaritys::Kausi& ka = m.kaudet[size_t(k)];
            auto l = std::find_if(luettelo.begin(), luettelo.end(), [&](const VertailuKausi& v) {
                return v.yritys == ka.yritys && v.nimi == ka.tilikausi;
            });
            // The columns gathered so far are returned incomplete, so the caller has to look at
            // `virhe` before using them.
            if (l == luettelo.end()) {
                virhe = KielelleRuu(QStringLiteral("Sarakkeen %1 tilikautta ei löydy:")).arg(k + 1) +
                        QStringLiteral(" ") + ka.tilikausi;
                return s;
            }
            // A negative month becomes 0, the opening balance.
            s.kaudet.push_back({l->polku, std::max(0, ka.kuusta), std::max(0, ka.kuuhun), n});
            s.kausiSlotit.push_back(k);
        } else {
            const TpVertailuMaaritys::Vertailu& v = m.vertailut[size_t(k - 5)];
            // A and B are order numbers of other columns, not slots, and B is passed as 0 when the
            // type does not use it.
            s.vertailut.push_back({static_cast<TpVertailuTyyppi>(v.tyyppi), v.A.trimmed().toInt(),
                                   TpVertailuMaaritys::KayttaaB(v.tyyppi) ? v.B.trimmed().toInt() : 0, n});
        }
    }
    return s;
}

TpSarakeotsikot Otsikot(const TpVertailuMaaritys& m, int B)
{
    TpSarakeotsikot o;
    o.laji = 1;
    o.paikat.resize(size_t(B));
    for (int k = 0; k < 8; ++k) {
        const int n = m.jarjestys[size_t(k)].trimmed().toInt();
        // Headings are stored by order number, not by slot: a slot numbered 3 fills place 2 of the
        // vector. Numbers outside 1..B are skipped so that the index stays valid, and if two slots
        // share a number the first one keeps the place.
        if (n < 1 || n > B || o.paikat[size_t(n - 1)].kaytossa) continue;
        o.paikat[size_t(n - 1)] = {true, m.tslOtsikot[size_t(k)], m.taseOtsikot[size_t(k)]};
    }
    o.vainTsl = m.vainTsl;
    o.vainTase = m.vainTase;
    o.yksisarainen = m.yksisarainen;
    o.taseEnsin = TaseEnsin();
    return o;
}

}  // namespace

// Runs the whole statement for one destination. Returns true only when nothing failed and the
// destination reported output; each early return inside the guarded block leaves `tulostettu`
// false, so those cases return false as well.
bool TpVertailuAja(const TpVertailuMaaritys& m, const std::vector<VertailuKausi>& kaudet, const QString& runkoPolku,
                   TpVertailuKohde kohde, const QString& tiedosto)
{
    const bool tileittain = m.tileittain != 0;
    // Step number given to Suojaa, which depends on the destination and on whether accounts are
    // itemised. Clipboard and file output share a pair.
    const long vaihe = kohde == TpVertailuKohde::Paperi ? (tileittain ? 378 : 375)
                       : kohde == TpVertailuKohde::Ruutu ? (tileittain ? 379 : 376)
                                                          : (tileittain ? 377 : 374);
    bool tulostettu = false;
    TpEdistysVahti edistys;
    // The output options travel to other code through these globals. gVainTslVertailu is put back
    // to 0 after the guarded block and so also after a failure; the other two keep their values.
    gVainTsl = m.vainTsl ? -1 : 0;
    gVainTase = m.vainTase ? -1 : 0;
    gVainTslVertailu = m.vainTsl ? -1 : 0;
    gTpGridiJako = -1;
    const bool ok = Suojaa(vaihe, QString(), QStringLiteral("TpVertailuAja"), [&] {
        Tiimalasi tiimalasi;
        QString puuttuu;
        const Sarakkeet s = Kokoa(m, kaudet, puuttuu);
        if (!puuttuu.isEmpty()) {
            // The pointer is restored before the message, since the hourglass object lives on
            // until the block is left.
            PalautaOsoitin();
            MsgBox(puuttuu, vbExclamation);
            return;
        }
        TpRunko runko = LueTpRunko(runkoPolku);
        if (tileittain) {
            // The accounts of all the chosen periods are merged before the frame is expanded, so
            // one that exists in a single period is in the list too.
            TpTiliLuettelo tilit;
            for (const TpVertailuKausi& k : s.kaudet) tilit.Lisaa(k.polku);
            runko = TpLaajennaTileittain(runko, tilit);
            TpTarkistaRungonKopio(runko, QStringLiteral("tileittäin"));
        } else {
            TpTarkistaRungonKopio(runko);
        }
        // Taken from the frame after any expansion by account, because the layout and the output
        // routines below work with this depth.
        const int L = runko.L;
        if (L <= 1) {
            PalautaOsoitin();
            MsgBox(KielelleRuu(QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!")), vbExclamation);
            return;
        }
        std::optional<TpAsettelu> asettelu;
        bool moni = !m.yksisarainen;
        if (kohde == TpVertailuKohde::Paperi) {
            // Only the paper branch uses `moni`. The choice made here picks the printer setup, but
            // the layout that comes back has the last word, and no layout at all ends the run
            // before anything is calculated.
            moni = ValitseSaraisuus(s.B, L, m.yksisarainen, gProsVertailuValittu != 0);
            asettelu = moni ? AsetaKirjoitinTpVertailuun(s.B, L) : AsetaKirjoitinYksisarTpVertailuun(s.B, L);
            if (!asettelu) return;
            moni = asettelu->monisarakkeinen;
        }
        TpTaulukko t;
        AlustaEdistyspalkki(s.B, runko.R);
        // A false result ends the run with nothing output and without recording it as the latest
        // run.
        if (!LaskeTpVertailuLohkot(runko, s.kaudet, s.vertailut, t)) return;
        int R = runko.R;
        if (m.grafiikka) {
            QStringList nimet;
            std::vector<int> lohkot;
            // Graphs take the period columns only. Names and order numbers are added in the same
            // loop, so entry i of both lists means the same column; the name is found through the
            // slot, as headings are stored by slot in the definition.
            for (size_t i = 0; i < s.kaudet.size(); ++i) {
                nimet << m.tslOtsikot[size_t(s.kausiSlotit[i])];
                lohkot.push_back(s.kaudet[i].jarjestys);
            }
            TpVertailuGraafit(runko, t, R, L, nimet, lohkot, false);
        }
        const TpSarakeotsikot o = Otsikot(m, s.B);
        switch (kohde) {
        case TpVertailuKohde::Paperi: {
            TpSivukehys kehys;
            kehys.L = L;
            kehys.B = s.B;
            kehys.asettelu = *asettelu;
            kehys.otsikot = o;
            // Any non-zero value itemises the accounts, but only the value 1 selects the printing
            // routines of the balance variant.
            const bool saldolliset = m.tileittain == 1;
            if (moni)
                saldolliset ? TpLukSaldPaperille(runko, t, R, kehys) : TpLukuineenPaperille(runko, t, R, kehys);
            else
                saldolliset ? TpLukSaldYksisarPap(runko, t, R, kehys) : TpLukuineenYksisarPaperille(runko, t, R, kehys);
            // Read before EndDoc closes the job; if it is set, the run returns false.
            const bool hylatty = Printer().Hylkaa();
            Printer().EndDoc();
            if (Printer().ScaleWidth() >= 23) AsetaTulostusPystysuuntaan();
            tulostettu = !hylatty;
            break;
        }
        case TpVertailuKohde::Ruutu: {
            TpOtsikot ruutu;
            ruutu.taseEnsin = o.taseEnsin;
            // The headings are captured by copy, so the callback does not depend on this
            // function's locals. Blocks are numbered from 1: block 2 reads place 1, and a block
            // without a place gets an empty heading.
            ruutu.lohkonOtsikko = [o](int lohko, bool tase) {
                return o.OnPaikka(lohko) ? (tase ? o.paikat[size_t(lohko - 1)].tase : o.paikat[size_t(lohko - 1)].tsl)
                                         : QString();
            };
            tulostettu = TpLukuineenRuudulle(runko, t, R, L, s.B, runkoPolku, &ruutu);
            break;
        }
        case TpVertailuKohde::LeikeTab:
            tulostettu = m.yksisarainen ? TpLukuineenYksisarLeikeTab(runko, t, R, L, s.B, o)
                                        : TpLukuineenLeikeTab(runko, t, R, L, s.B, o);
            break;
        case TpVertailuKohde::LevyTasa:
            tulostettu = m.yksisarainen ? TpLukuineenYksisarLevyTasa(tiedosto, runko, t, R, L, s.B, o)
                                        : TpLukuineenLevyTasa(tiedosto, runko, t, R, L, s.B, o);
            break;
        // Goes through the same file routine as single-column LevyTasa and so needs `tiedosto`;
        // the single-column flag is forced on in a copy, whatever the definition says.
        case TpVertailuKohde::YksisarRuutu: {
            TpSarakeotsikot yksi = o;
            yksi.yksisarainen = true;
            tulostettu = TpLukuineenYksisarLevyTasa(tiedosto, runko, t, R, L, s.B, yksi);
            break;
        }
        }
        // Reached for every destination once the figures are calculated, even when the output
        // itself reported false.
        TpAsetaViimeisinAjo(runko, t, R, L);
    });
    gVainTslVertailu = 0;
    if (!ok) PalautaOsoitin();
    return ok && tulostettu;
}
