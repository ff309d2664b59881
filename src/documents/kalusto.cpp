/*
 * Builds the fixed-asset schedule from the chart and the journal tables and lays it out as
 * fixed-width text. The typed range text is parsed into a Tilikentta first; with it
 * EtsiKalustonPoistot offers candidate rows, and the rows marked among them go to
 * KalustoTaseErittely, whose KalustoLuvut is what KalustoRuututeksti writes out. Both database
 * steps need the same ranges and the same tavaPaivakirjana, since a marked row is looked up again
 * among the rows the second step reads. Amounts are summed as whole cents and become decimals only
 * when written as text.
 */
#include "documents/kalusto.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "common/tilivalit.h"
#include "journal/istunto.h"
#include "journal/saldokentat.h"
#include "journal/tilinsaldot.h"
#include "output/leikepoyta.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"

#include <QSet>
#include <map>

namespace {

// The rows of one journal in stored order.
std::vector<KalustoRivi> PaivakirjanRivit(Tietokanta& db, const QString& taulu, int pvk)
{
    // The order key is selected first, so field i of the row is result column i + 1. The ORDER BY
    // matters to the callers: both the candidate search and PoistaViimeinen walk the rows
    // backwards and rely on the last one being the latest in stored order.
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    Lukija l(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                     .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(taulu)));
    std::vector<KalustoRivi> rivit;
    while (l.Seuraava()) {
        KalustoRivi r;
        r.pvk = pvk;
        r.jarj = l.Kokonaisluku(0);
        for (int i = 0; i < kPvkKenttia; ++i) r.rivi[size_t(i)] = l.Arvo(i + 1);
        rivit.push_back(std::move(r));
    }
    return rivit;
}

// The chart's accounts in the ranges, range by range in the order the ranges
// are listed, inside a range in chart order; an account that lies in two
// ranges is listed once, under the first.
QStringList ValienTilit(Tietokanta& db, const Tilikentta& valit)
{
    // The chart is read once into memory because it is walked again for each range. With
    // "1125,1120-1129" the account 1125 comes first, and the second range then adds the others
    // without it.
    QStringList kartta;
    Lukija l(db, QStringLiteral("SELECT Tilinumero FROM Tilikartta WHERE Tilinumero IS NOT NULL"));
    while (l.Seuraava()) kartta << l.Teksti(0);
    QStringList tilit;
    QSet<QString> listattu;
    for (const Runkotilivali& v : valit.valit) {
        Tilikentta vali;
        vali.valit = {v};
        for (const QString& t : kartta)
            if (!listattu.contains(t) && TiliKuuluuKalustoon(t, vali)) {
                listattu.insert(t);
                tilit << t;
            }
    }
    return tilit;
}

// Text of a field as the comparison of rows takes it: Null as empty.
QString KentanTeksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Compares every field of two rows, the sum as cents and the rest as text, so that sums stored in
// different forms still match when they give the same cents. Journal and stored order are not part
// of a PvkRivi: two rows with identical fields count as equal wherever they stand.
bool Samat(const PvkRivi& a, const PvkRivi& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == size_t(kSumma)) {
            if (SentitKaksDes(SoluEuroina(a[i])) != SentitKaksDes(SoluEuroina(b[i]))) return false;
        } else if (KentanTeksti(a[i]) != KentanTeksti(b[i])) {
            return false;
        }
    }
    return true;
}

// A marked depreciation row whose debit lies in the ranges, compared as
// texts, added to the assets: it lowers the depreciation.
bool PoistoLisasiKalustoon(const PvkRivi& r, const Tilikentta& valit)
{
    return KuuluuTilivaleilleKalusto(KentanTeksti(r[kDebet]), valit);
}

// Removes the last row equal to `r`; true when one was found.
bool PoistaViimeinen(std::vector<PvkRivi>& rivit, const PvkRivi& r)
{
    for (auto i = rivit.rbegin(); i != rivit.rend(); ++i)
        if (Samat(*i, r)) {
            // The base of a reverse iterator points one element past the one it denotes, hence
            // std::next before base(). The erase invalidates the iterators, so the function
            // returns at once; of several equal rows one is removed per call.
            rivit.erase(std::next(i).base());
            return true;
        }
    return false;
}

}  // namespace

std::optional<Tilikentta> LuoTilivaliTaulukkoKalusto(const QString& teksti)
{
    // Blanks go first, so "1120 - 1122" reads as "1120-1122". A text with nothing else in it gives
    // a field without ranges, which is a valid result that matches no account, not an error.
    const QString t = QString(teksti).remove(QLatin1Char(' '));
    if (t.isEmpty()) return Tilikentta();
    // split keeps empty parts, and that is how "1120,,1125", "1120-" and a trailing comma are
    // caught by the isEmpty test below. "1-2-3" fails on its three ends.
    for (const QString& osa : t.split(QLatin1Char(','))) {
        const QStringList paat = osa.split(QLatin1Char('-'));
        if (paat.size() > 2) return std::nullopt;
        for (const QString& p : paat) {
            if (p.isEmpty()) return std::nullopt;
            for (const QChar c : p)
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        }
    }
    Tilikentta k = JasennaTilikentta(t, QString());
    if (k.virheellinen) return std::nullopt;
    return k;
}

QString KalustoVaalivirhe(const QString& teksti)
{
    return KielelleRuu(QStringLiteral("Tilinumerot-kohdassa on virhe: ")) + teksti;
}

bool TiliKuuluuKalustoon(const QString& tili, const Tilikentta& valit)
{
    // Both ends and the account are compared as numbers, so a range whose first end is the larger
    // matches nothing, and a field without ranges gives false.
    const double n = BasicVal(tili);
    for (const Runkotilivali& v : valit.valit)
        if (n >= BasicVal(v.eka) && n <= BasicVal(v.vika)) return true;
    return false;
}

bool KuuluuTilivaleilleKalusto(const QString& tili, const Tilikentta& valit)
{
    for (const Runkotilivali& v : valit.valit)
        if (OnTilivalillaTekstina(tili, v.eka, v.vika)) return true;
    return false;
}

std::vector<int> KalustonPaivakirjat(const QStringList& paivakirjat, bool tavaPaivakirjana)
{
    std::vector<int> j;
    // The result holds indexes into the list, not serials. Serials 1, 2, 3 with the opening
    // entered as a journal give indexes 1 and 2; a list with serial 1 alone gives index 0.
    const int eka = tavaPaivakirjana && paivakirjat.size() > 1 ? 2 : 1;
    for (int i = 0; i < paivakirjat.size(); ++i)
        if (PvkSarjaNumero(paivakirjat[i]) >= eka) j.push_back(i);
    return j;
}

std::vector<KalustoRivi> EtsiKalustonPoistot(Tietokanta& db, const Tilikentta& valit,
                                            bool tavaPaivakirjana, int* tileja)
{
    const QStringList tilit = ValienTilit(db, valit);
    // Counts accounts, not rows, so a caller can tell ranges without accounts from accounts
    // without rows.
    if (tileja) *tileja = int(tilit.size());
    std::vector<KalustoRivi> kaikki;
    const QStringList pvkt = PaivakirjaTaulut(db);
    for (int j : KalustonPaivakirjat(pvkt, tavaPaivakirjana)) {
        std::vector<KalustoRivi> r = PaivakirjanRivit(db, pvkt[j], j);
        std::move(r.begin(), r.end(), std::back_inserter(kaikki));
    }
    std::vector<KalustoRivi> ehdokkaat;
    QSet<QPair<int, qint64>> otettu;
    // The rows were collected journal by journal, so walking them from the end starts at the last
    // row of the last journal. Accounts are matched here by exact text, since they come from the
    // chart itself. A row from 1120 to 1125 with both in the ranges is taken under whichever
    // account is listed first; the key of journal and stored order stops the second.
    for (const QString& tili : tilit)
        for (auto i = kaikki.rbegin(); i != kaikki.rend(); ++i) {
            if (KentanTeksti(i->rivi[kDebet]) != tili && KentanTeksti(i->rivi[kKredit]) != tili) continue;
            if (otettu.contains({i->pvk, i->jarj})) continue;
            otettu.insert({i->pvk, i->jarj});
            ehdokkaat.push_back(*i);
        }
    return ehdokkaat;
}

KalustoLuvut KalustoTaseErittely(Tietokanta& db, const Tilikentta& valit, bool tavaPaivakirjana,
                                 const std::vector<KalustoRivi>& merkityt)
{
    KalustoLuvut l;
    const QStringList pvkt = PaivakirjaTaulut(db);
    // The first journal's pair holds the opening rows when they were entered
    // as a journal (and that journal is not listed among the rows).
    const bool ekaAvauksena = tavaPaivakirjana && pvkt.size() > 1;
    const QString sarakkeet = ekaAvauksena ? QStringLiteral(", %1, %2").arg(Lainaa(saldokentat::DebetNimi(1)),
                                                                           Lainaa(saldokentat::KreditNimi(1)))
                                           : QString();
    // Ranges may overlap ("1120-1129,1125"): every account, and below every
    // row, counts once however many of the ranges it falls in, so the
    // overlap never doubles a figure.
    QSet<QString> nahty;
    Lukija k(db, QStringLiteral("SELECT Tilinumero, Tilinavausdebet, Tilinavauskredit%1 FROM Tilikartta "
                                "WHERE Tilinumero IS NOT NULL")
                     .arg(sarakkeet));
    while (k.Seuraava()) {
        const QString t = k.Teksti(0);
        if (!TiliKuuluuKalustoon(t, valit) || nahty.contains(t)) continue;
        nahty.insert(t);
        // Debit less credit, each turned into cents before subtracting. Columns 3 and 4 exist in
        // the query only under ekaAvauksena, so the same condition must guard reading them.
        l.S += SentitKaksDes(SoluEuroina(k.Arvo(1))) - SentitKaksDes(SoluEuroina(k.Arvo(2)));
        if (ekaAvauksena) l.S += SentitKaksDes(SoluEuroina(k.Arvo(3))) - SentitKaksDes(SoluEuroina(k.Arvo(4)));
    }
    for (int j : KalustonPaivakirjat(pvkt, tavaPaivakirjana))
        for (const KalustoRivi& r : PaivakirjanRivit(db, pvkt[j], j)) {
            // The two tests are independent: a transfer between two accounts of the ranges lands
            // in both lists and cancels out in H.
            if (TiliKuuluuKalustoon(KentanTeksti(r.rivi[kDebet]), valit)) l.lisaykset.push_back(r.rivi);
            if (TiliKuuluuKalustoon(KentanTeksti(r.rivi[kKredit]), valit)) l.vahennykset.push_back(r.rivi);
        }
    // Marked rows must leave the lists before L and V are summed, or they would count twice. With
    // S 1000000, an addition of 200000, a disposal of 50000 and a marked credit row of 240000, H
    // is 1150000 and M 910000; were the marked row still in V, H would fall to 910000 and M to
    // 670000.
    for (const KalustoRivi& m : merkityt) {
        const qint64 s = SentitKaksDes(SoluEuroina(m.rivi[kSumma]));
        l.P += PoistoLisasiKalustoon(m.rivi, valit) ? -s : s;
        // Both removals run in their own statements, so a row that stands in both lists leaves
        // both; joining them with || would skip the second.
        const bool lisays = PoistaViimeinen(l.lisaykset, m.rivi);
        const bool vahennys = PoistaViimeinen(l.vahennykset, m.rivi);
        if (!lisays && !vahennys) l.loytymaton = true;
    }
    for (const PvkRivi& r : l.lisaykset) l.L += SentitKaksDes(SoluEuroina(r[kSumma]));
    for (const PvkRivi& r : l.vahennykset) l.V += SentitKaksDes(SoluEuroina(r[kSumma]));
    l.H = l.S + l.L - l.V;
    l.M = l.H - l.P;
    return l;
}

namespace {

QString Summa(qint64 s) { return oi(RahaTekstiRyhmiteltyna(double(s) / 100.0), 20); }

QString Rivi(const PvkRivi& r, const PvkSarakkeet& nak, QChar desimaali)
{
    QString t;
    for (int i = 0; i < kTunniste; ++i) {
        const PvkSarake& s = nak[size_t(i)];
        if (!s.nakyvissa) continue;
        const int w = PvkTekstiLeveys(s);
        const QVariant& v = r[size_t(i)];
        if (v.isNull()) {
            // An empty field takes its width and the separator blank at once: width 8 gives 9
            // blanks, which keeps the following columns in line.
            t += QString(w + 1, QLatin1Char(' '));
            continue;
        }
        if (i == kTositenumero)
            t += oit(ArvoTekstiksi(v).left(w), w);
        else if (i == kSumma)
            t += oit(SummaLeikeTekstiksi(RahaTeksti(double(SentitKaksDes(SoluEuroina(v))) / 100.0), desimaali), w);
        else
            t += va(ArvoTekstiksi(v), w);
        t += QLatin1Char(' ');
    }
    return t;
}

}  // namespace

QString KalustoRuututeksti(const KalustoLuvut& l, const QString& otsikko, const QString& tilinumerot,
                           const std::optional<QString>& tilinNimi, const PvkSarakkeet& nak, QChar desimaali)
{
    QStringList r;
    r << gYrityksenNimi << KielellePap(QStringLiteral("Tilikausi:")) + QStringLiteral("  ") + gTilikaudenNimi
      << otsikko;
    if (tilinNimi)
        r << KielellePap(QStringLiteral("Tili:")) + QStringLiteral("  ") + tilinumerot + QStringLiteral("  ") + *tilinNimi;
    else
        r << KielellePap(QStringLiteral("Tilit:")) + QStringLiteral("  ") + tilinumerot;
    r << QString() << QString(80, QLatin1Char('_')) << QString();
    auto summa = [&](const QString& nimi, qint64 s) { r << va(nimi, 40) + Summa(s); };
    // The parameter otsikko hides the function's own title here; inside this lambda it is the
    // heading of the list.
    auto rivit = [&](const QString& otsikko, const std::vector<PvkRivi>& rr) {
        r << QString() << otsikko << QString();
        for (const PvkRivi& x : rr) r << Rivi(x, nak, desimaali);
        r << QString(PvkRivinPituus(nak), QLatin1Char(' '));
    };
    r << QString();
    summa(QStringLiteral("Alkusaldo"), l.S);
    r << QString();
    // The rows are listed whenever there are some, whatever their total.
    if (!l.lisaykset.empty()) rivit(QStringLiteral("Lisäykset"), l.lisaykset);
    r << QString() << QString();
    summa(QStringLiteral("Lisäykset yhteensä"), l.L);
    r << QString();
    if (!l.vahennykset.empty()) rivit(QStringLiteral("Vähennykset"), l.vahennykset);
    r << QString() << QString();
    summa(QStringLiteral("Vähennykset yhteensä"), l.V);
    r << QString() << QString();
    summa(QStringLiteral("Poistamaton hankintameno"), l.H);
    r << QString() << QString();
    summa(QStringLiteral("Poisto"), l.P);
    r << QString() << QString();
    summa(QStringLiteral("Menojäännös"), l.M);
    r << QString();
    // join puts line ends only between the items, so the last one is added here.
    return r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
