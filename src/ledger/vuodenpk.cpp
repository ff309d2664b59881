/*
 * Walks a range of monthly journals account by account and prints them as a ledger. KayTilit
 * groups row keys by account, prepares one row statement a month, reads the chart into memory, and
 * after closing that read hands the accounts to the callback. During the callback an account's
 * months fetch their rows through those shared statements, and VuodenPkRivienLuvut adds the rows
 * up as they pass. VuodenPkPaperille checks the range before a job starts, lets CurrentY == 0 mean
 * a page without a header, and takes its debits and credits from the rows, not from the chart.
 */
#include "ledger/vuodenpk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "ledger/paakirjapaperi.h"
#include "ledger/tiliavain.h"
#include "output/fontit.h"
#include "output/muuttuikesken.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valimuisti.h"
#include "platform/db/virhe.h"
#include "platform/printer/tulostin.h"
#include "printouts/rivitulostimet.h"
#include "vat/alvapu.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// Pads the month number to two digits for the chart's column names: 3 gives "03", so the debit
// column asked for is "03_debet".
QString Sarja(int kk) { return QStringLiteral("%1").arg(kk, 2, 10, QLatin1Char('0')); }

using AvaimetTileittain = std::unordered_map<std::string, std::vector<qint64>, TiliAvaimenTiiviste, std::equal_to<>>;

// Row keys of a journal grouped by the trimmed account of either side.
AvaimetTileittain LueAvaimetTileittain(Tietokanta& db, const QString& taulu)
{
    AvaimetTileittain tileittain;
    Lukija r(db, QStringLiteral("SELECT %1, Debet, Kredit FROM %2 ORDER BY %1").arg(Lainaa(kRivijarjestys), Lainaa(taulu)));
    // One buffer for each side, because the debit view is still compared with the credit view
    // after the second TiliAvain call.
    std::string varaD, varaK;
    auto lisaa = [&](std::string_view tili, qint64 avain) {
        // The lookup takes the view as it is; a std::string is made only when an account is met
        // for the first time.
        auto p = tileittain.find(tili);
        if (p == tileittain.end()) p = tileittain.emplace(std::string(tili), std::vector<qint64>()).first;
        p->second.push_back(avain);
    };
    while (r.Seuraava()) {
        const qint64 avain = r.Kokonaisluku(0);
        const std::string_view debet = TiliAvain(r.Utf8(1), varaD);
        const std::string_view kredit = TiliAvain(r.Utf8(2), varaK);
        if (!debet.empty()) lisaa(debet, avain);
        // A row with the same account on both sides gets its key stored once. Storing it twice
        // would count the row twice in `riveja`; KayKuu is what adds its amount to both debit and
        // credit.
        if (!kredit.empty() && kredit != debet) lisaa(kredit, avain);
    }
    return tileittain;
}

// How many keys one run of a journal's row statement asks for.
constexpr int kErassa = 64;

// The statement that reads a journal's rows of up to kErassa keys, prepared
// once per journal and run again for each set of keys.
std::unique_ptr<Lukija> RivienLukija(Tietokanta& db, const QString& taulu)
{
    QStringList kentat;
    // The columns are selected in the order of PvkKenttaNimet, and KayRivitAvaimilla copies column
    // i straight into field i of the row, so the two orders have to stay the same.
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    QStringList paikat;
    for (int i = 1; i <= kErassa; ++i) paikat << QLatin1Char('?') + QString::number(i);
    return std::make_unique<Lukija>(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %3")
                                            .arg(kentat.join(QLatin1Char(',')), Lainaa(taulu), Lainaa(kRivijarjestys),
                                                 paikat.join(QLatin1Char(','))),
                                    Lukija::SidotaanMyohemmin{});
}

// The rows of the keys (in stored order), one at a time. The keys come in
// ascending order; a last set short of kErassa repeats its last key, which
// the IN list reads once.
void KayRivitAvaimilla(Lukija& r, const std::vector<qint64>& avaimet, const std::function<void(const PvkRivi&)>& f)
{
    // One row object is filled again for each row, so a callback that wants to keep a row must
    // copy it.
    PvkRivi rivi;
    // With 70 keys the first run binds keys 0 to 63. The second starts at 64, binds 64 to 69 and
    // then repeats key 69 for the other 58 places. Since the sets ascend and each is sorted, the
    // rows come out in key order overall. An empty key list never enters the loop, so size() - 1
    // is not taken of zero.
    for (size_t alku = 0; alku < avaimet.size(); alku += kErassa) {
        // The statement still stands where the previous set left it, so it is restarted before new
        // keys are bound.
        r.AloitaAlusta();
        for (int i = 0; i < kErassa; ++i) r.Sido(i + 1, avaimet[std::min(alku + size_t(i), avaimet.size() - 1)]);
        while (r.Seuraava()) {
            for (int i = 0; i < kPvkKenttia; ++i) rivi[i] = r.Arvo(i);
            f(rivi);
        }
    }
}

} // namespace

void VuodenPkTilinKuukausi::KayRivit(const std::function<void(const PvkRivi&)>& rivi) const
{
    // Both pointers stay null for a month without rows and in a walk made without rows; then
    // nothing is handed on.
    if (lukija && avaimet) KayRivitAvaimilla(*lukija, *avaimet, rivi);
}

std::vector<VuodenPkKuukausi> VuodenPkKuukaudet(Tietokanta& db)
{
    std::vector<VuodenPkKuukausi> kuut;
    for (const QString& t : db.Taulut()) {
        // A name needs at least five characters, the prefix and two more, for the serial to be cut
        // out of it.
        if (!t.startsWith(QStringLiteral("pvk"), Qt::CaseInsensitive) || t.size() < 5)
            continue;
        // "pvk07" gives 7. If the two characters are no number toInt gives 0, which a range
        // starting from 1 does not pick up.
        kuut.push_back({t.mid(3, 2).toInt(), t, PvkNayttonimi(t)});
    }
    return kuut;
}

std::vector<VuodenPkKuukausi> VuodenPkJaksonKuukaudet(Tietokanta& db, int ensimmainen, int viimeinen)
{
    const std::vector<VuodenPkKuukausi> kaikki = VuodenPkKuukaudet(db);
    std::vector<VuodenPkKuukausi> jakso;
    for (int kk = ensimmainen; kk <= viimeinen; ++kk) {
        // The first table with the serial wins, in the database's listing order. VuodenPkPaperille
        // picks its header names by the same rule, so the header names the journals that are
        // walked.
        const auto k = std::find_if(kaikki.begin(), kaikki.end(), [&](const VuodenPkKuukausi& x) { return x.numero == kk; });
        if (k != kaikki.end())
            jakso.push_back(*k);
    }
    return jakso;
}

namespace vuodenpk {
namespace {
std::function<void()>& Valikohta()
{
    static std::function<void()> askel;
    return askel;
}
}  // namespace

std::function<void()> AsetaValikohta(std::function<void()> askel)
{
    // Handing back the previous step lets the one who set a new step put the old one back
    // afterwards.
    return std::exchange(Valikohta(), std::move(askel));
}
}  // namespace vuodenpk

// Only the opening balance is taken from the account's chart figures; debits and credits start at
// zero and grow from the rows. The number is trimmed because KayKuu compares it with trimmed
// cells.
VuodenPkRivienLuvut::VuodenPkRivienLuvut(const VuodenPkTili& t)
    : numero_(t.numero.trimmed()), alkusaldo_(t.jakso.alkusaldo)
{
}

VuodenPkRivienLuvut::VuodenPkRivienLuvut(qint64 alkusaldo) : alkusaldo_(alkusaldo) {}

TilinSaldot VuodenPkRivienLuvut::Kuukausi(qint64 debet, qint64 kredit)
{
    TilinSaldot t;
    // The opening is taken before this month's sums are added; the other order would count the
    // month in its own opening. With an opening of 10000 and a first month of 5000 debit and 2000
    // credit, the second month opens at 13000.
    t.alkusaldo = alkusaldo_ + debet_ - kredit_;
    AsetaKuunLuvut(t, debet, kredit);
    debet_ += debet;
    kredit_ += kredit;
    return t;
}

VuodenPkRivienLuvut::Kuu VuodenPkRivienLuvut::KayKuu(const VuodenPkTilinKuukausi& kk,
                                                   const std::function<void(const PvkRivi&)>& rivi)
{
    Kuu kuu;
    qint64 debet = 0, kredit = 0;
    // The account is checked again on each row, since the keys were read earlier and the row may
    // have changed since. Skipped rows reach neither the sums nor the callback, which keeps the
    // figures equal to what is listed.
    kk.KayRivit([&](const PvkRivi& r) {
        const bool d = r[kDebet].toString().trimmed() == numero_;
        const bool k = r[kKredit].toString().trimmed() == numero_;
        if (!d && !k) return;
        // Each row is turned into cents before adding, so the sums are whole numbers. A row of
        // 25.00 with the account on both sides adds 2500 to debit and 2500 to credit, leaves the
        // balance as it was and counts as one row.
        const qint64 sentit = SentitKaksDes(SoluEuroina(r[kSumma]));
        if (d) debet += sentit;
        if (k) kredit += sentit;
        ++kuu.riveja;
        rivi(r);
    });
    // Runs also for a month without rows, giving zero debit and credit and an opening carried on
    // from the months before.
    kuu.saldot = Kuukausi(debet, kredit);
    return kuu;
}

TilinSaldot VuodenPkRivienLuvut::Jakso() const
{
    TilinSaldot t;
    t.alkusaldo = alkusaldo_;
    AsetaKuunLuvut(t, debet_, kredit_);
    return t;
}

namespace {

// The accounts of the range; with `rivit` each month's row keys are gathered
// for KayRivit.
void KayTilit(Tietokanta& db, int ensimmainen, int viimeinen, bool rivit,
              const std::function<void(const VuodenPkTili&)>& tili)
{
    // Checked before anything is read, so a reversed range reaches no callback.
    if (viimeinen < ensimmainen)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa"));
    // Each account's rows are read by key, month after month: with the
    // period's pages in the cache each is read from the file once.
    std::optional<KaudenValimuisti> valimuisti;
    // The cache object lives until the function returns, so it also covers the callbacks at the
    // end, where the rows are read.
    if (rivit)
        valimuisti.emplace(db);
    const std::vector<VuodenPkKuukausi> jakso = VuodenPkJaksonKuukaudet(db, ensimmainen, viimeinen);
    std::vector<const VuodenPkKuukausi*> kuut;
    // These pointers go into the accounts' months. They hold because `jakso` is neither changed
    // nor destroyed before the last callback is done; a caller must not keep them beyond the walk.
    for (const VuodenPkKuukausi& k : jakso) kuut.push_back(&k);
    const QStringList sarakkeet =
        SaldoSarakkeet(db, Sarja(viimeinen) + QStringLiteral("_debet"), Sarja(viimeinen) + QStringLiteral("_kredit"));
    // Each month reads the prefix of the chart's columns up to its own pair.
    std::vector<int> pituudet;
    // If a month's own column list has 8 names, its figures are worked out from the first 8 cells
    // of the account and the later months' cells are left out. This relies on the shorter list
    // being the beginning of the longer one.
    for (const VuodenPkKuukausi* k : kuut)
        pituudet.push_back(int(SaldoSarakkeet(db, Sarja(k->numero) + QStringLiteral("_debet"),
                                              Sarja(k->numero) + QStringLiteral("_kredit"))
                                   .size()));
    // Without the rows every month finds no keys.
    std::vector<AvaimetTileittain> avaimet(kuut.size());
    // One statement a month serves all accounts, so one account's walk of a month has to finish
    // before another walk of that month starts: the second would restart the same statement.
    std::vector<std::unique_ptr<Lukija>> rivienLukijat(kuut.size());
    for (size_t m = 0; rivit && m < kuut.size(); ++m) {
        avaimet[m] = LueAvaimetTileittain(db, kuut[m]->taulu);
        rivienLukijat[m] = RivienLukija(db, kuut[m]->taulu);
    }
    if (rivit && vuodenpk::Valikohta()) vuodenpk::Valikohta()();

    // The number and name take columns 0 and 1, so the balance columns start at 2; the reading
    // loop adds that 2.
    QStringList valinta{QStringLiteral("Tilinumero"), QStringLiteral("Tilinnimi")};
    for (const QString& s : sarakkeet) valinta << Lainaa(s);
    std::vector<qint64> solut(sarakkeet.size());
    // The chart is read whole before the first account is handed over: a
    // statement left open would hold the file's shared lock for the whole
    // printout, and another workstation's save would wait for it to end.
    std::vector<VuodenPkTili> tilit;
    {
        Lukija k(db, QStringLiteral("SELECT %1 FROM Tilikartta ORDER BY Tilinumero").arg(valinta.join(QLatin1Char(','))));
        while (k.Seuraava()) {
            for (qsizetype i = 0; i < sarakkeet.size(); ++i) solut[i] = SentitKaksDes(SoluEuroina(k.Arvo(int(i) + 2)));
            // The test covers the columns up to the last chosen month, so an account whose
            // balances begin later is left out of the list.
            if (!OnkoTilillaSaldoja(solut))
                continue;
            VuodenPkTili t;
            t.numero = k.Teksti(0);
            t.nimi = k.Teksti(1);
            std::string vara;
            // The key is made by the same TiliAvain as the journals' keys, so padding in either
            // table does not break the match; t.numero keeps the text as stored.
            const std::string avain(TiliAvain(k.Utf8(0), vara));
            for (size_t m = 0; m < kuut.size(); ++m) {
                VuodenPkTilinKuukausi kk;
                kk.kuukausi = kuut[m];
                kk.saldot = LaskeTilinSaldot(std::vector<qint64>(solut.begin(), solut.begin() + pituudet[m]));
                const auto loytyi = avaimet[m].find(avain);
                if (loytyi != avaimet[m].end()) {
                    kk.lukija = rivienLukijat[m].get();
                    // Points into the month's map, which is not changed once it has been filled,
                    // so the address holds through the callbacks.
                    kk.avaimet = &loytyi->second;
                    kk.riveja = loytyi->second.size();
                }
                // The range opens where its first month opens. Debits, credits and balances are
                // summed over the months, while the closing is overwritten each time, so the last
                // month's remains.
                if (m == 0)
                    t.jakso.alkusaldo = kk.saldot.alkusaldo;
                t.jakso.kuunDebet += kk.saldot.kuunDebet;
                t.jakso.kuunKredit += kk.saldot.kuunKredit;
                t.jakso.kuunSaldo += kk.saldot.kuunSaldo;
                t.jakso.loppusaldo = kk.saldot.loppusaldo;
                t.kuukaudet.push_back(std::move(kk));
            }
            if (kuut.empty())
                t.jakso.loppusaldo = t.jakso.alkusaldo;
            tilit.push_back(std::move(t));
        }
    }
    // The chart's reader has gone out of scope here, so the callbacks run with that statement
    // closed.
    for (const VuodenPkTili& t : tilit) tili(t);
}

} // namespace

void VuodenPkKayTilit(Tietokanta& db, int ensimmainen, int viimeinen,
                      const std::function<void(const VuodenPkTili&)>& tili)
{
    KayTilit(db, ensimmainen, viimeinen, true, tili);
}

void VuodenPkKayTilienLuvut(Tietokanta& db, int ensimmainen, int viimeinen,
                            const std::function<void(const VuodenPkTili&)>& tili)
{
    KayTilit(db, ensimmainen, viimeinen, false, tili);
}

namespace {

// Measured in the font set at the moment, so the same count of lines takes more room while a
// larger font is on.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }
// True when fewer than k lines fit above the lower limit. With a page height of 29, a margin of 1
// and lines of 0.5, four lines give a limit of 26, and a cursor at 26.2 calls for a new page.
bool Alempana(Tulostin& p, double k) { return p.CurrentY > p.ScaleHeight() - gYlaReuna - k * Viiva(p); }

// Prints the text so that it ends at x. The height is put back afterwards, which lets several
// columns be set on one line in turn.
void Oikealle(Tulostin& p, const QString& t, double x)
{
    const double y = p.CurrentY;
    p.CurrentX = x - p.TextWidth(t);
    p.Print(t, false);
    p.CurrentY = y;
}

void VuodenPkHeaderPaperille(const QString& kuusta, const QString& kuuhun, const QString& tietokanta)
{
    Tulostin& p = Printer();
    TulostaRahayksikko();
    // The fonts chosen below change the size; it is put back at the end, so the rows after a page
    // break go on in the size they had.
    const double koko = p.FontSize;
    FonttiOtsikoksi();
    p.CurrentX = gVasenReuna;
    p.Print(KielellePap(QStringLiteral("Pääkirja ")) + QStringLiteral(" ") + kuusta + QStringLiteral(" - ") + kuuhun);
    p.Print();
    p.FontBold = false;
    p.CurrentX = gVasenReuna;
    p.Print(gYrityksenNimi);
    p.CurrentY += 1.2 * Viiva(p);
    FonttiNormaaliksi();
    const QString tk = KielellePap(QStringLiteral("Tietokanta"));
    p.CurrentX = gVasenReuna;
    p.Print(tk, false);
    p.CurrentX = gVasenReuna + 1.3 * p.TextWidth(tk);
    p.Print(QStringLiteral("= ") + tietokanta);
    p.Line(gVasenReuna, p.CurrentY, p.ScaleWidth() - gOikeaReuna, p.CurrentY);
    FonttiNormaaliksi();
    p.FontSize = koko;
    p.Print();
}

// Two lines: a name at 2.5 cm with five labels, then the five figures.
void ViisiLukua(Tulostin& p, const QString& nimi1, const QString& nimi2, const QStringList& nimet, const TilinSaldot& t)
{
    AsetaPaakirjanPaikat();
    // Right edges shared by the labels and the figures, so each figure ends under its label.
    // `nimet` has to hold five labels in the order of `luvut` below.
    const double x[] = {gPkSarake3, gPkSarake4, gPkSarake5, gPkSarake6, gPkSarake7};
    p.CurrentX = gPkSarake2;
    const double y = p.CurrentY;
    p.Print(nimi1, false);
    p.CurrentY = y;
    for (int i = 0; i < 5; ++i) Oikealle(p, KielellePap(nimet[i]), x[i]);
    p.CurrentY += Viiva(p);
    // The month block has no second name; the range block puts its last month's name here, beside
    // the figures.
    if (!nimi2.isEmpty()) {
        p.CurrentX = gPkSarake2;
        const double y2 = p.CurrentY;
        p.Print(nimi2, false);
        p.CurrentY = y2;
    }
    const qint64 luvut[] = {t.alkusaldo, t.kuunDebet, t.kuunKredit, t.kuunSaldo, t.loppusaldo};
    for (int i = 0; i < 5; ++i) Oikealle(p, SentitRyhmiteltyna(luvut[i]), x[i]);
    p.Print();
}

} // namespace

bool VuodenPkPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta)
{
    // The figures are checked before a job begins: a reversed range or
    // missing month columns end the run with their report.
    QString kuusta, kuuhun;
    if (!Suojaa(50, QString(), QStringLiteral("VuodenPkPaperille"), [&] {
            if (valinta.viimeinen < valinta.ensimmainen)
                throw Virhe(virhe::VirheellinenProseduurinKutsu,
                            QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa"));
            for (const VuodenPkKuukausi& k : VuodenPkKuukaudet(istunto.db())) {
                // isEmpty keeps the first match when several tables share a serial. A serial
                // without a table leaves its name empty and does not stop the run.
                if (k.numero == valinta.ensimmainen && kuusta.isEmpty()) kuusta = k.nimi;
                if (k.numero == valinta.viimeinen && kuuhun.isEmpty()) kuuhun = k.nimi;
            }
            // Called for its exception alone: missing columns end the run here, before a print job
            // exists.
            SaldoSarakkeet(istunto.db(), Sarja(valinta.viimeinen) + QStringLiteral("_debet"),
                           Sarja(valinta.viimeinen) + QStringLiteral("_kredit"));
        }))
        return false;

    FonttiNormaaliksi();
    if (!fe_AloitaTulostus())
        return false;
    FonttiNormaaliksi();

    const bool ok = Suojaa(50, QString(), QStringLiteral("VuodenPkPaperille"), [&] {
        Tulostin& p = Printer();
        PvkLapikayntiVahti vahti;
        gVpkSivu = 1;
        AsetaReunukset2();
        // n is the row's width in units of u: 5 to start with, each visible column's width plus 1,
        // and 2 at the end. Two columns of 12 and 7 units give 5 + 13 + 8 + 2 = 28, and a
        // printable width of 18.2 makes u 0.65.
        double n = 4 + 1;
        for (int i = 1; i < kTunniste; ++i)
            if (s[i].nakyvissa)
                n = std::nearbyint(n + s[i].leveys / gPvkSaraJakaja + 1);
        n += 2;
        const double u = (p.ScaleWidth() - gVasenReuna - gOikeaReuna) / n;
        ValitseFonttiKoko(u);
        const double riviKoko = p.FontSize;
        const bool dk = PaakirjaDKValittu();
        int otsikkoKoko = FonttiMuuKoko(QStringLiteral("txtPaakirjanTiliotsikot"));
        if (otsikkoKoko == 0)
            otsikkoKoko = 12;
        const QString tietokanta = istunto.Polku();
        const auto otsikko = [&] {
            p.CurrentY = 1.0;
            VuodenPkHeaderPaperille(kuusta, kuuhun, tietokanta);
        };
        // The footer goes on the page being left, so it comes before both the page change and the
        // increment. No header is written here: the callers add it, or leave CurrentY at 0 for the
        // next account to do so.
        const auto uusiSivu = [&] {
            TulostaFooterVpk();
            se_UusiSivuFonttiSailyttaen();
            ++gVpkSivu;
            p.FontSize = riviKoko;
        };
        const auto yksiRivi = [&] {
            if (Alempana(p, 1)) {
                p.Print();
                uusiSivu();
                otsikko();
            }
        };
        // Keeps a two-line block of labels and figures from being split over two pages.
        const auto neljaRivia = [&] {
            if (Alempana(p, 4)) {
                uusiSivu();
                otsikko();
            }
        };

        // The file as the walk begins: a commit that reaches it before the
        // last row is read is told at the end.
        const TulosteenLahtotila lahtotila(istunto.db());
        PaakirjanSummat summat;
        p.CurrentX = 0;
        // Marks the first page as having no header, so the first account writes it.
        p.CurrentY = 0;
        VuodenPkKayTilit(istunto.db(), valinta.ensimmainen, valinta.viimeinen, [&](const VuodenPkTili& t) {
            if (p.CurrentY == 0) {
                otsikko();
                p.Print();
            }
            p.FontSize = otsikkoKoko;
            p.FontBold = true;
            p.CurrentX = gVasenReuna;
            p.Print(t.numero + QStringLiteral("  ") + (gKaannaTilikartta ? KielellePap(t.nimi) : t.nimi));
            yksiRivi();
            p.FontSize = riviKoko;
            p.FontBold = false;
            if (dk)
                DKTulostaTositerivinOtsikko(s, u);
            VuodenPkRivienLuvut luvut(t);
            for (const VuodenPkTilinKuukausi& kk : t.kuukaudet) {
                const VuodenPkRivienLuvut::Kuu kuu = luvut.KayKuu(kk, [&](const PvkRivi& rivi) {
                    if (dk) {
                        DKVuodenPkTulostaTositeriviPaperille(s, u, &rivi, t.numero);
                        p.Print();
                    } else {
                        VuodenPkTulostaTositeriviPaperille(s, u, &rivi);
                        // The sign tells the side the account is on; a row with it on both sides
                        // gets "+".
                        const bool debet = rivi[kDebet].toString().trimmed() == t.numero.trimmed();
                        p.Print(debet ? QStringLiteral("+") : QStringLiteral("-"));
                    }
                    yksiRivi();
                });
                // A month without rows prints no block, yet KayKuu has been called for it, so the
                // carried sums stay in step.
                if (kuu.riveja > 0) {
                    neljaRivia();
                    if (valinta.kuukausisaldot)
                        ViisiLukua(p, kk.kuukausi->nimi, QString(),
                                   {QStringLiteral("Alkusaldo"), QStringLiteral("Debet"), QStringLiteral("Kredit"),
                                    QStringLiteral("Saldo"), QStringLiteral("Loppusaldo")},
                                   kuu.saldot);
                }
            }
            const TilinSaldot jakso = luvut.Jakso();
            // The grand totals are built from the same figures as the account's own block, so the
            // two agree.
            summat.Lisaa(jakso);
            neljaRivia();
            p.Print();
            ViisiLukua(p, kuusta + QStringLiteral(" - "), kuuhun,
                       {QStringLiteral("Alkusaldo"), QStringLiteral("Kauden debet"), QStringLiteral("Kauden kredit"),
                        QStringLiteral("Kauden saldo"), QStringLiteral("Loppusaldo")},
                       jakso);
            p.Print();
            // Breaks the page without a header. If another account follows, it sees CurrentY == 0
            // and writes one; if none does, the check after the walk writes it.
            if (Alempana(p, 1)) {
                p.Print();
                uusiSivu();
            }
        });
        if (p.CurrentY == 0) {
            // A page break after the last account: the totals under a full header.
            otsikko();
            p.Print();
            p.Print();
        }
        if (Alempana(p, 4)) {
            // The grand totals on a page of their own, under the page header.
            uusiSivu();
            otsikko();
            p.Print();
            p.Print();
        }
        TulostaPaakirjanYhteenveto(summat);
        // Asked after the last row has been read, so a change made at any point of the walk is
        // included.
        if (lahtotila.Muuttunut()) {
            p.Print();
            TulostaMuuttuiKesken(p, gVasenReuna, p.ScaleWidth() - gOikeaReuna);
        }
        TulostaFooterVpk();
        ++gVpkSivu;
        p.EndDoc();
    });
    // A run that failed midway never reached EndDoc, so its job is ended here.
    if (!ok)
        Printer().LopetaVirheeseen();
    return ok;
}
