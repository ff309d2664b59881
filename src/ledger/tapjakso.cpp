#include "ledger/tapjakso.h"

#include "chart/runkorivi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/tekstit.h"
#include "ledger/paakirja.h"
#include "ledger/vuodenpk.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "printouts/pvkotsikot.h"

#include <algorithm>
#include <cmath>

namespace {
QString Sarja(int kk) { return QStringLiteral("%1").arg(kk, 2, 10, QLatin1Char('0')); }
QString Teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Whether a side of the row names the account (given trimmed).
bool OnTrimmattuTili(const PvkRivi& r, int puoli, const QString& tili)
{
    if (const QString* t = VarianttiTeksti(r[puoli]))
        return QStringView(*t).trimmed() == tili;
    return Teksti(r[puoli]).trimmed() == tili;
}
} // namespace

bool OnkoTileissaVirheita(const QString& teksti)
{
    if (teksti.isEmpty())
        return true;
    for (const QChar c : teksti)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(',') && c != QLatin1Char('-'))
            return true;
    return false;
}

std::vector<Tapjaksovali> LuoTilivaliTaulukko(const QString& teksti)
{
    std::vector<Tapjaksovali> valit;
    qsizetype i = 0;
    // Digits up to the next other character, which is consumed too.
    const auto numerot = [&](QChar* loppu) {
        QString n;
        while (i < teksti.size() && teksti[i].isDigit()) n += teksti[i++];
        *loppu = i < teksti.size() ? teksti[i++] : QChar();
        return n;
    };
    while (i < teksti.size()) {
        Tapjaksovali v;
        QChar c;
        v.alkutili = numerot(&c);
        if (c == QLatin1Char(',') || i >= teksti.size()) {
            v.lopputili = v.alkutili;
        } else if (c == QLatin1Char('-')) {
            QChar ohi;
            v.lopputili = numerot(&ohi);
        }
        valit.push_back(v);
    }
    return valit;
}

QString TapJaksonTarkistus(const TapJaksoValinta& v)
{
    if (OnkoTileissaVirheita(v.tilinumerot))
        return QStringLiteral("Anna tilit vinkin neuvomassa muodossa.");
    if (v.viimeinen < v.ensimmainen)
        return QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa");
    return QString();
}

void KayTilinRivit(Tietokanta& db, const QString& tili, int ensimmainen, int viimeinen,
                   const std::function<void(PvkRivi& rivi)>& rivi)
{
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    const std::vector<VuodenPkKuukausi> kuut = VuodenPkKuukaudet(db);
    PvkRivi luettu;
    for (int kk = ensimmainen; kk <= viimeinen; ++kk) {
        const auto k = std::find_if(kuut.begin(), kuut.end(), [&](const VuodenPkKuukausi& x) { return x.numero == kk; });
        if (k == kuut.end())
            continue;
        Lukija r(db,
                 QStringLiteral("SELECT %1 FROM %2 WHERE Debet = ?1 OR Kredit = ?1 ORDER BY %3")
                     .arg(kentat.join(QLatin1Char(',')), Lainaa(k->taulu), Lainaa(kRivijarjestys)),
                 {tili.trimmed()});
        while (r.Seuraava()) {
            for (int i = 0; i < kPvkKenttia; ++i) luettu[i] = r.Arvo(i);
            rivi(luettu);
        }
    }
}

std::vector<PvkRivi> TaytaTableApuPvk(Tietokanta& db, const QString& tili, int ensimmainen, int viimeinen)
{
    std::vector<PvkRivi> rivit;
    KayTilinRivit(db, tili, ensimmainen, viimeinen, [&](PvkRivi& r) { rivit.push_back(std::move(r)); });
    return rivit;
}

QString TapTilikerroin(const QString& tili)
{
    for (int i = 1; i < gRunkoRivit.Ylaraja(); ++i) {
        const RunkoRivi& r = gRunkoRivit[i];
        if (r.pieninTili <= tili && r.suurinTili >= tili && !r.suurinTili.isEmpty())
            return r.Kerroin;
    }
    return tili < QStringLiteral("1999") ? QStringLiteral("1") : QStringLiteral("-1");
}

qint64 MerkittyjenSumma(const QString& tili, const std::vector<PvkRivi>& rivit)
{
    const TilinSaldot t = LaskeJaksonSaldot(0, tili, rivit);
    return TapTilikerroin(tili).trimmed() == QStringLiteral("-1") ? -t.kuunSaldo : t.kuunSaldo;
}

namespace {
// A row into the period's debit and credit; `tili` trimmed.
void LisaaJaksoon(TilinSaldot& t, const PvkRivi& r, const QString& tili)
{
    const qint64 sentit = SoluSentteina(r[kSumma]);
    if (OnTrimmattuTili(r, kDebet, tili)) t.kuunDebet += sentit;
    if (OnTrimmattuTili(r, kKredit, tili)) t.kuunKredit += sentit;
}

void PaataJakso(TilinSaldot& t)
{
    t.kuunSaldo = t.kuunDebet - t.kuunKredit;
    t.loppusaldo = t.alkusaldo + t.kuunSaldo;
}
} // namespace

TilinSaldot LaskeJaksonSaldot(qint64 alkusaldo, const QString& tili, const std::vector<PvkRivi>& rivit)
{
    TilinSaldot t;
    t.alkusaldo = alkusaldo;
    const QString trimmattu = tili.trimmed();
    for (const PvkRivi& r : rivit) LisaaJaksoon(t, r, trimmattu);
    PaataJakso(t);
    return t;
}

void KayTapJakso(Tietokanta& db, const TapJaksoValinta& v, const TapJaksonKaynti& kaynti)
{
    // The opening sums the chart's pairs before the first chosen journal's own
    // pair, found by its name (a gap in the serials shifts nothing).
    const QStringList sarakkeet = SaldoSarakkeet(db, Sarja(v.ensimmainen) + QStringLiteral("_debet"),
                                                 Sarja(v.ensimmainen) + QStringLiteral("_kredit"));
    QStringList valinta{QStringLiteral("Tilinumero"), QStringLiteral("Tilinnimi")};
    for (const QString& s : sarakkeet) valinta << Lainaa(s);
    bool ensimmainen = true;
    std::vector<qint64> solut(sarakkeet.size());
    for (const Tapjaksovali& vali : LuoTilivaliTaulukko(v.tilinumerot)) {
        Lukija k(db, QStringLiteral("SELECT %1 FROM Tilikartta WHERE Tilinumero COLLATE BINARY BETWEEN ? AND ? "
                                    "ORDER BY Tilinumero")
                         .arg(valinta.join(QLatin1Char(','))),
                 {vali.alkutili, vali.lopputili});
        while (k.Seuraava()) {
            for (qsizetype i = 0; i < sarakkeet.size(); ++i) solut[i] = SoluSentteina(k.Arvo(int(i) + 2));
            TapJaksonTili t;
            t.numero = k.Teksti(0);
            t.nimi = k.Teksti(1);
            const qint64 alkusaldo = LaskeTilinSaldot(solut).alkusaldo;
            // Marked rows are summed from zero.
            t.luvut.alkusaldo = v.merkinta ? 0 : alkusaldo;
            const QString trimmattu = t.numero.trimmed();
            const bool ensin = ensimmainen;
            ensimmainen = false;
            qint64 riveja = 0;
            KayTilinRivit(db, t.numero, v.ensimmainen, v.viimeinen, [&](PvkRivi& r) {
                if (v.merkinta && !Teksti(r[v.merkinta->kentta]).contains(v.merkinta->teksti, Qt::CaseInsensitive))
                    return;
                if (riveja++ == 0)
                    kaynti.alku(t, ensin);
                LisaaJaksoon(t.luvut, r, trimmattu);
                kaynti.rivi(r);
            });
            if (riveja == 0) {
                if (v.merkinta || !(v.pelkatSaldotkin && (alkusaldo != 0 || v.nollasaldoiset)))
                    continue;
                kaynti.alku(t, ensin);
            }
            PaataJakso(t.luvut);
            kaynti.loppu(t, riveja);
        }
    }
}

void AjaTapJakso(Tietokanta& db, const TapJaksoValinta& v,
                 const std::function<void(const TapJaksonTili& t, bool ensimmainenTili)>& tili)
{
    std::vector<PvkRivi> rivit;
    bool ensin = false;
    KayTapJakso(db, v,
                {[&](const TapJaksonTili&, bool ensimmainen) {
                     rivit.clear();
                     ensin = ensimmainen;
                 },
                 [&](PvkRivi& r) { rivit.push_back(std::move(r)); },
                 [&](const TapJaksonTili& t, qint64) {
                     TapJaksonTili kokonaan = t;
                     kokonaan.rivit = std::move(rivit);
                     rivit = {};
                     tili(kokonaan, ensin);
                 }});
}

namespace {

QString Tayta(const QString& t, int l) { return t.size() >= l ? t.left(l) : t + QString(l - t.size(), QLatin1Char(' ')); }
QString Oikealle(const QString& t, int l) { return t.size() >= l ? t : QString(l - t.size(), QLatin1Char(' ')) + t; }
QString Tyhjia(int n) { return QString(std::max(n, 0), QLatin1Char(' ')); }

const char* const kOtsikot[] = {"TosNo", "Pvm", "TosLaji", "KustP", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
const char* const kLeikeOtsikot[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};

// The running balance after a row: plus the amount on the debit side, minus on
// the credit side; `tili` trimmed.
qint64 Kumulatiivinen(qint64 saldo, const PvkRivi& r, const QString& tili)
{
    const qint64 sentit = SoluSentteina(r[kSumma]);
    if (OnTrimmattuTili(r, kDebet, tili)) saldo += sentit;
    if (OnTrimmattuTili(r, kKredit, tili)) saldo -= sentit;
    return saldo;
}

// A row amount as the clipboard and screen write it: no groups, the chosen
// decimal mark. Past 10^14 cents through the grouped text and back, as ever.
QString LeikeSumma(qint64 sentit, QChar desi)
{
    constexpr qint64 kSuurin = 100000000000000LL;
    if (sentit > -kSuurin && sentit < kSuurin)
        return SenttiTeksti(sentit, desi == QLatin1Char(',') ? desi : QLatin1Char('.'), false);
    return SummaLeikeTekstiksi(PvkSummaTeksti(sentit), desi);
}

QStringList Nimikkeet()
{
    QStringList l;
    for (const char* n : {"Alkusaldo", "Jakson debet", "Jakson kredit", "Jakson saldo", "Loppusaldo"})
        l << KielellePap(QString::fromUtf8(n));
    return l;
}

} // namespace

void TapJaksoRuuturivit(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& x,
                        const std::function<void(const QString&)>& lisaa)
{
    // The line width: every visible column and its gap, the last column once more, a gap, the running balance.
    double l = 0;
    for (int i = 0; i <= kTunniste; ++i)
        if (s[i].nakyvissa)
            l = std::nearbyint(l + gPvkSaraKerroinTeksti * s[i].leveys / gPvkSaraJakaja + 1);
    l = std::nearbyint(l + gPvkSaraKerroinTeksti * s[kTunniste].leveys / gPvkSaraJakaja + 1);
    l += 1;
    if (x.kumulatiivinen)
        l = std::nearbyint(l + gPvkSaraKerroinTeksti * s[kSumma].leveys / gPvkSaraJakaja + 1);
    const int L = int(l);
    gRivinPituus = L;
    const int wSumma = PvkTekstiLeveys(s[kSumma]);

    lisaa(Tayta(x.otsikko, L));
    lisaa(Tyhjia(L));
    lisaa(Tayta(gYrityksenNimi, L));
    lisaa(KielellePap(QStringLiteral("Tietokanta =")) + QStringLiteral(" ") + db.Polku());
    lisaa(KielellePap(QStringLiteral("Tilikausi =")) + QStringLiteral(" ") + gTilikaudenNimi);
    lisaa(KielellePap(QStringLiteral("Jakso =")) + QStringLiteral(" ") + x.kuusta + QStringLiteral(" - ") + x.kuuhun);
    lisaa(QString());
    lisaa(QString(L, QLatin1Char('-')));
    QString otsikot;
    for (int i = 0; i <= kSumma; ++i) {
        if (!s[i].nakyvissa)
            continue;
        const int w = PvkTekstiLeveys(s[i]);
        const QString o = KielellePap(QString::fromUtf8(kOtsikot[i]));
        otsikot += (i == kTositenumero || i == kSumma) ? Oikealle(o.right(w), w) : Tayta(o, w);
        otsikot += QLatin1Char(' ');
    }
    if (x.kumulatiivinen)
        otsikot += Oikealle(KielellePap(QStringLiteral("Kumul.saldo")).right(wSumma), wSumma) + QLatin1Char(' ');
    lisaa(Tayta(otsikot, L));
    lisaa(QString(L, QLatin1Char('-')));
    lisaa(QString());

    const QChar desi = LeikeDesimaalimerkki();
    int leveydet[kSumma + 1];
    for (int i = 0; i <= kSumma; ++i)
        leveydet[i] = PvkTekstiLeveys(s[i]);
    QString rivi;
    const QStringList nimet = Nimikkeet();
    int M = 0;
    for (const QString& n : nimet) M = std::max(M, int(n.size()));
    // The account being written: its running balance and its trimmed number.
    qint64 saldo = 0;
    QString tili;
    bool ensimmainenRivi = true;
    const auto alku = [&](const TapJaksonTili& t, bool) {
        lisaa(t.numero + QStringLiteral("  ") + t.nimi);
        lisaa(QString());
        saldo = t.luvut.alkusaldo;
        tili = t.numero.trimmed();
        ensimmainenRivi = true;
    };
    const auto tapahtuma = [&](PvkRivi& r) {
        if (ensimmainenRivi && x.kumulatiivinen) {
            const QString a = SentitTekstina(saldo);
            lisaa(Tyhjia(L - 27) + KielellePap(QStringLiteral("alkusaldo")) + Tyhjia(16 - int(a.size())) + a);
        }
        ensimmainenRivi = false;
        saldo = Kumulatiivinen(saldo, r, tili);
        rivi.resize(0);
        for (int i = 0; i <= kSumma; ++i) {
            if (!s[i].nakyvissa)
                continue;
            const int w = leveydet[i];
            if (i == kSumma && PvkLukuSolu(r[i])) {
                LisaaTasavaliLuku(rivi, LeikeSumma(PvkSentit(r[i]), desi), w);
                rivi += QLatin1Char(' ');
                continue;
            }
            // A text cell is read in place; other values as their text.
            QString muunnettu;
            const QString* teksti = VarianttiTeksti(r[i]);
            if (!teksti) {
                muunnettu = Teksti(r[i]);
                teksti = &muunnettu;
            }
            const QString& arvo = *teksti;
            if (arvo.isEmpty()) {
                rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
                continue;
            }
            if (i == kTositenumero)
                // A number too wide shows ">" and its tail, never another figure.
                LisaaTasavaliLuku(rivi, arvo, w);
            else if (i == kSumma)
                LisaaTasavaliLuku(rivi, LeikeSumma(PvkSentit(r[i]), desi), w);
            else
                LisaaTasavaliTeksti(rivi, arvo, w);
            rivi += QLatin1Char(' ');
        }
        if (x.kumulatiivinen) {
            LisaaTasavaliLuku(rivi, SentitTekstina(saldo), wSumma);
            rivi += QLatin1Char(' ');
        }
        TaytaLeveyteen(rivi, L);
        lisaa(rivi);
    };
    const auto loppu = [&](const TapJaksonTili& t, qint64 riveja) {
        if (riveja == 0) {
            lisaa(Tyhjia(5) + KielellePap(QStringLiteral("Saldo")) + Tyhjia(4) + SentitTekstina(t.luvut.alkusaldo));
            lisaa(QString());
            lisaa(QString());
            return;
        }
        lisaa(Tyhjia(L));
        const qint64 luvut[] = {t.luvut.alkusaldo, t.luvut.kuunDebet, t.luvut.kuunKredit, t.luvut.kuunSaldo,
                                t.luvut.loppusaldo};
        for (int i = 0; i < 5; ++i) {
            const QString a = SentitTekstina(luvut[i]);
            lisaa(Tyhjia(20) + nimet[i] + Tyhjia(M - int(nimet[i].size()) - int(a.size()) + 20) + a);
        }
        lisaa(Tyhjia(20) + KielellePap(QStringLiteral("Rivejä")) + TasavaliLuku(QString::number(riveja), 27));
        lisaa(QString());
        lisaa(QString());
    };
    KayTapJakso(db, v, {alku, tapahtuma, loppu});
}

void TapJaksoLeikerivit(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& x,
                        const std::function<bool(const QString&)>& lisaa)
{
    const QString tab = QStringLiteral("\t");
    const QChar desi = LeikeDesimaalimerkki();
    bool jatka = true;
    const auto rivi = [&](const QString& r) {
        if (jatka)
            jatka = lisaa(r);
    };
    const bool merkityt = v.merkinta.has_value();
    rivi(merkityt ? KielellePap(QStringLiteral("Tase-erittely")) : x.otsikko);
    rivi(gYrityksenNimi);
    rivi(KielellePap(QStringLiteral("Tietokanta =")) + tab + db.Polku());
    rivi(KielellePap(QStringLiteral("Tilikausi =")) + tab + gTilikaudenNimi);
    rivi(KielellePap(QStringLiteral("Jakso =")) + tab + x.kuusta + QStringLiteral(" - ") + x.kuuhun);
    rivi(QString());
    QString otsikot;
    for (int i = 0; i < kSumma; ++i)
        if (s[i].nakyvissa)
            otsikot += KielellePap(QString::fromUtf8(kLeikeOtsikot[i])) + tab;
    if (s[kSumma].nakyvissa)
        otsikot += KielellePap(QStringLiteral("Summa"));
    if (x.kumulatiivinen && !merkityt)
        otsikot += tab + KielellePap(QStringLiteral("Kumul.saldo"));
    rivi(otsikot);
    rivi(QString());
    int nakyvia = 0;
    for (int i = 0; i <= kTunniste; ++i) nakyvia += s[i].nakyvissa ? 1 : 0;
    const QStringList nimet = Nimikkeet();
    AjaTapJakso(db, v, [&](const TapJaksonTili& t, bool) {
        if (!jatka)
            return;
        rivi(t.numero + tab + t.nimi);
        rivi(QString());
        if (t.rivit.empty()) {
            // The balance of an account without rows as a plain number.
            rivi(tab + KielellePap(QStringLiteral("Saldo")) + tab +
                 YleinenLukumuoto(double(t.luvut.alkusaldo) / 100.0));
            rivi(QString());
            rivi(QString());
            return;
        }
        const bool kumulatiivinen = x.kumulatiivinen && !merkityt;
        if (kumulatiivinen)
            rivi(tab.repeated(std::max(nakyvia - 1, 0)) + KielellePap(QStringLiteral("alkusaldo")) + tab +
                 SentitTekstina(t.luvut.alkusaldo));
        qint64 saldo = t.luvut.alkusaldo;
        for (const PvkRivi& r : t.rivit) {
            saldo = Kumulatiivinen(saldo, r, t.numero.trimmed());
            if (r[kSumma].isNull())
                continue;
            QString l;
            for (int i = 0; i < kSumma; ++i)
                if (s[i].nakyvissa)
                    l += ErotinKentta(r[i], tab) + tab;
            if (s[kSumma].nakyvissa)
                l += SummaLeikeTekstiksi(PvkSummaTeksti(PvkSentit(r[kSumma])), desi);
            if (kumulatiivinen)
                l += tab + SentitTekstina(saldo);
            rivi(l);
        }
        rivi(QString());
        if (merkityt) {
            rivi(tab + KielellePap(QStringLiteral("Yhteensä")) + tab + SentitTekstina(MerkittyjenSumma(t.numero, t.rivit)));
            rivi(QString());
            rivi(QString());
            rivi(QString());
            return;
        }
        const qint64 luvut[] = {t.luvut.alkusaldo, t.luvut.kuunDebet, t.luvut.kuunKredit, t.luvut.kuunSaldo,
                                t.luvut.loppusaldo};
        for (int i = 0; i < 5; ++i) rivi(tab + nimet[i] + tab + SentitTekstina(luvut[i]));
        rivi(tab + KielellePap(QStringLiteral("Rivejä")) + tab + QString::number(t.rivit.size()));
        rivi(QString());
        rivi(QString());
        rivi(QString());
    });
}
