#include "ledger/tapjakso.h"

#include "chart/runkorivi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "ledger/paakirja.h"
#include "journal/pvkpaloittain.h"
#include "ledger/tiliavain.h"
#include "ledger/tilinrivihaku.h"
#include "ledger/tilirivivarasto.h"
#include "ledger/vuodenpk.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "output/muuttuikesken.h"
#include "output/ruutuajo.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/system/lukukoodi.h"
#include "platform/system/luovutus.h"
#include "printouts/pvkotsikot.h"
#include "printouts/rivitulostimet.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <deque>
#include <limits>
#include <optional>
#include <string_view>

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

namespace {

QString PvkKentat()
{
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    return kentat.join(QLatin1Char(','));
}

// The rows of one account in one journal, in the table's order.
void KuunRivit(Tietokanta& db, const QString& kentat, const QString& taulu, const QString& tili, PvkRivi& luettu,
               const std::function<void(PvkRivi& rivi)>& rivi)
{
    Lukija r(db,
             QStringLiteral("SELECT %1 FROM %2 WHERE Debet = ?1 OR Kredit = ?1 ORDER BY %3")
                 .arg(kentat, Lainaa(taulu), Lainaa(kRivijarjestys)),
             {tili});
    while (r.Seuraava()) {
        for (int i = 0; i < kPvkKenttia; ++i) luettu[i] = r.Arvo(i);
        rivi(luettu);
    }
}

// The chosen accounts a side's text names: those equal to it in the Finnish
// collation, as "Debet = ?" finds them in a statement; worked out once per
// text, and the lists stay where they are while more are added.
class TilienOsumat {
public:
    explicit TilienOsumat(const QStringList& tilit) : tilit_(tilit) {}

    const std::vector<int>& Osumat(std::string_view utf8)
    {
        if (const size_t* loytyi = osumat_.Etsi(utf8))
            return listat_[*loytyi];
        std::vector<int>& l = listat_.emplace_back();
        const QString teksti = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        for (qsizetype i = 0; i < tilit_.size(); ++i)
            if (VertaaSuomi(teksti, tilit_[i]) == 0)
                l.push_back(int(i));
        osumat_.Lisaa(utf8, listat_.size() - 1);
        return l;
    }

private:
    const QStringList tilit_;
    TilienRyhmat osumat_;  // the text's place in listat_
    std::deque<std::vector<int>> listat_;
};

// The rows of many accounts with each journal read once: the keys of every
// chosen account's rows are gathered month by month (a key is 8 bytes, so a
// whole period of them fits), and an account's rows are then fetched by their
// keys. A row names an account on a side whose text equals the number in the
// Finnish collation, as "Debet = ?" does in a statement.
class TilienRiviavaimet {
public:
    TilienRiviavaimet(Tietokanta& db, const QStringList& tilit, int ensimmainen, int viimeinen)
        : db_(db), kentat_(PvkKentat()), tilit_(tilit), osumat_(tilit)
    {
        for (const VuodenPkKuukausi& k : VuodenPkJaksonKuukaudet(db, ensimmainen, viimeinen)) {
            Kuukausi kk;
            kk.taulu = k.taulu;
            kk.avaimet.resize(size_t(tilit.size()));
            Lukija r(db, QStringLiteral("SELECT %1, Debet, Kredit FROM %2 ORDER BY %1")
                             .arg(Lainaa(kRivijarjestys), Lainaa(k.taulu)));
            while (r.Seuraava()) {
                ++kk.riveja;
                const qint64 avain = r.Kokonaisluku(0);
                const std::vector<int>* debet = r.OnNull(1) ? nullptr : &osumat_.Osumat(r.Utf8(1));
                if (debet)
                    for (const int i : *debet) kk.avaimet[size_t(i)].push_back(avain);
                if (r.OnNull(2))
                    continue;
                // A row with the account on both sides comes once.
                for (const int i : osumat_.Osumat(r.Utf8(2)))
                    if (!debet || std::find(debet->begin(), debet->end(), i) == debet->end())
                        kk.avaimet[size_t(i)].push_back(avain);
            }
            kuut_.push_back(std::move(kk));
        }
    }

    // The rows of the account `tilit[i]`, month by month in each table's order.
    void Kay(int i, const std::function<void(PvkRivi& rivi)>& rivi)
    {
        PvkRivi luettu;
        for (const Kuukausi& kk : kuut_) {
            const std::vector<qint64>& avaimet = kk.avaimet[size_t(i)];
            if (avaimet.empty())
                continue;
            // An account on a large part of the month is read by scanning.
            if (avaimet.size() * 16 > kk.riveja) {
                KuunRivit(db_, kentat_, kk.taulu, tilit_[i], luettu, rivi);
                continue;
            }
            QByteArray lista("[");
            for (const qint64 a : avaimet) {
                if (lista.size() > 1)
                    lista += ',';
                lista += QByteArray::number(a);
            }
            lista += ']';
            Lukija r(db_,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (SELECT value FROM json_each(?)) ORDER BY %3")
                         .arg(kentat_, Lainaa(kk.taulu), Lainaa(kRivijarjestys)),
                     {QString::fromLatin1(lista)});
            while (r.Seuraava()) {
                for (int c = 0; c < kPvkKenttia; ++c) luettu[c] = r.Arvo(c);
                rivi(luettu);
            }
        }
    }

private:
    struct Kuukausi {
        QString taulu;
        size_t riveja = 0;
        std::vector<std::vector<qint64>> avaimet; // by account
    };

    Tietokanta& db_;
    const QString kentat_;
    const QStringList tilit_;
    std::vector<Kuukausi> kuut_;
    TilienOsumat osumat_;
};

} // namespace

void KayTilinRivit(Tietokanta& db, const QString& tili, int ensimmainen, int viimeinen,
                   const std::function<void(PvkRivi& rivi)>& rivi)
{
    const QString kentat = PvkKentat();
    PvkRivi luettu;
    for (const VuodenPkKuukausi& k : VuodenPkJaksonKuukaudet(db, ensimmainen, viimeinen))
        KuunRivit(db, kentat, k.taulu, tili.trimmed(), luettu, rivi);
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
    const qint64 sentit = SentitKaksDes(SoluEuroina(r[kSumma]));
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

namespace {

// The chart rows the ranges reach, in order (an account in two ranges
// twice), each with its opening and its place among the distinct trimmed
// numbers.
struct TapJaksonTilirivit {
    struct Tilirivi {
        QString numero, nimi;
        qint64 alkusaldo = 0;
        int indeksi = 0; // among the distinct numbers
    };
    std::vector<Tilirivi> tilirivit;
    QStringList erilaiset;
};

TapJaksonTilirivit LueTapJaksonTilit(Tietokanta& db, const TapJaksoValinta& v)
{
    // The opening sums the chart's pairs before the first chosen journal's own
    // pair, found by its name (a gap in the serials shifts nothing).
    const QStringList sarakkeet = SaldoSarakkeet(db, Sarja(v.ensimmainen) + QStringLiteral("_debet"),
                                                 Sarja(v.ensimmainen) + QStringLiteral("_kredit"));
    QStringList valinta{QStringLiteral("Tilinumero"), QStringLiteral("Tilinnimi")};
    for (const QString& s : sarakkeet) valinta << Lainaa(s);
    TapJaksonTilirivit tulos;
    QHash<QString, int> indeksit;
    std::vector<qint64> solut(sarakkeet.size());
    for (const Tapjaksovali& vali : LuoTilivaliTaulukko(v.tilinumerot)) {
        Lukija k(db, QStringLiteral("SELECT %1 FROM Tilikartta WHERE Tilinumero COLLATE BINARY BETWEEN ? AND ? "
                                    "ORDER BY Tilinumero")
                         .arg(valinta.join(QLatin1Char(','))),
                 {vali.alkutili, vali.lopputili});
        while (k.Seuraava()) {
            for (qsizetype i = 0; i < sarakkeet.size(); ++i) solut[i] = SentitKaksDes(SoluEuroina(k.Arvo(int(i) + 2)));
            TapJaksonTilirivit::Tilirivi t{k.Teksti(0), k.Teksti(1), LaskeTilinSaldot(solut).alkusaldo};
            const QString trimmattu = t.numero.trimmed();
            auto paikka = indeksit.constFind(trimmattu);
            if (paikka == indeksit.cend()) {
                paikka = indeksit.insert(trimmattu, int(tulos.erilaiset.size()));
                tulos.erilaiset << trimmattu;
            }
            t.indeksi = *paikka;
            tulos.tilirivit.push_back(std::move(t));
        }
    }
    return tulos;
}

// Whether an account without rows is listed with its balance.
bool ListataankoIlmanRiveja(const TapJaksoValinta& v, qint64 alkusaldo)
{
    return !v.merkinta && v.pelkatSaldotkin && (alkusaldo != 0 || v.nollasaldoiset);
}

} // namespace

void KayTapJakso(Tietokanta& db, const TapJaksoValinta& v, const TapJaksonKaynti& kaynti)
{
    const TapJaksonTilirivit luetut = LueTapJaksonTilit(db, v);
    const auto& tilirivit = luetut.tilirivit;
    const QStringList& erilaiset = luetut.erilaiset;
    // One account is read with its own statement month by month; more share
    // one reading of each month.
    std::optional<TilienRiviavaimet> avaimet;
    if (erilaiset.size() > 1)
        avaimet.emplace(db, erilaiset, v.ensimmainen, v.viimeinen);

    bool ensimmainen = true;
    for (const TapJaksonTilirivit::Tilirivi& tr : tilirivit) {
        TapJaksonTili t;
        t.numero = tr.numero;
        t.nimi = tr.nimi;
        const qint64 alkusaldo = tr.alkusaldo;
        // Marked rows are summed from zero.
        t.luvut.alkusaldo = v.merkinta ? 0 : alkusaldo;
        const QString trimmattu = t.numero.trimmed();
        const bool ensin = ensimmainen;
        ensimmainen = false;
        qint64 riveja = 0;
        const auto rivi = [&](PvkRivi& r) {
            if (v.merkinta && !Teksti(r[v.merkinta->kentta]).contains(v.merkinta->teksti, Qt::CaseInsensitive))
                return;
            if (riveja++ == 0)
                kaynti.alku(t, ensin);
            LisaaJaksoon(t.luvut, r, trimmattu);
            kaynti.rivi(r);
        };
        if (avaimet)
            avaimet->Kay(tr.indeksi, rivi);
        else
            KayTilinRivit(db, t.numero, v.ensimmainen, v.viimeinen, rivi);
        if (riveja == 0) {
            if (!ListataankoIlmanRiveja(v, alkusaldo))
                continue;
            kaynti.alku(t, ensin);
        }
        PaataJakso(t.luvut);
        kaynti.loppu(t, riveja);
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

// The kept rows' lines made on a helper thread while this thread hands
// them on in order: the writing of a listing's accounts, once its journals
// are read, takes two cores instead of one. The helper fills blocks of lines
// (a line as its bytes, or as text), a few blocks in flight; this thread
// hands every line on as it stands, in the order made. A failure of the
// helper comes here after the lines before it; a failure here (a stopped
// listing) stops the helper, and it is waited for before anything goes.
class RivitTaustalla {
public:
    // Runs `tee` on the helper; its lines (given to Teksti and Tavut
    // there) go to `teksti` and `tavut` here. Returns when all are handed on.
    static void Aja(const std::function<void(RivitTaustalla& jono)>& tee,
                    const std::function<void(const QString&)>& teksti, const std::function<void(QByteArrayView)>& tavut)
    {
        Tuotanto<Lohko> apu(kLohkoja, [&](Luovutus<Lohko>& jono) {
            RivitTaustalla rivit(jono);
            tee(rivit);
            rivit.laheta();
        });
        while (auto lohko = apu.Ota()) {
            for (const auto& [paikka, pituus] : lohko->rivit) {
                if (paikka < 0)
                    teksti(lohko->tekstit[size_t(-1 - paikka)]);
                else
                    tavut(QByteArrayView(lohko->tavut.data() + paikka, pituus));
            }
            apu.Palauta(std::move(*lohko));
        }
    }

    // On the helper: one line.
    void Teksti(const QString& rivi)
    {
        tekeilla_.rivit.push_back({-1 - qsizetype(tekeilla_.tekstit.size()), 0});
        tekeilla_.tekstit.push_back(rivi);
        taynna();
    }
    void Tavut(QByteArrayView rivi)
    {
        tekeilla_.rivit.push_back({qsizetype(tekeilla_.tavut.size()), rivi.size()});
        tekeilla_.tavut.append(rivi.data(), size_t(rivi.size()));
        taynna();
    }

private:
    struct Lohko {
        std::string tavut;
        std::vector<std::pair<qsizetype, qsizetype>> rivit; // place and length; a text as -1 - its index
        std::vector<QString> tekstit;
    };
    static constexpr size_t kLohkossa = size_t(128) << 10;
    static constexpr size_t kLohkoja = 4;

    explicit RivitTaustalla(Luovutus<Lohko>& jono) : jono_(jono) {}

    void taynna()
    {
        if (tekeilla_.tavut.size() >= kLohkossa || tekeilla_.rivit.size() >= 2048) laheta();
    }
    void laheta()
    {
        if (tekeilla_.rivit.empty()) return;
        jono_.Anna(std::move(tekeilla_));
        auto vapaa = jono_.Kierratetty();
        tekeilla_ = vapaa ? std::move(*vapaa) : Lohko{};
        tekeilla_.tavut.clear();
        tekeilla_.rivit.clear();
        tekeilla_.tekstit.clear();
    }

    Luovutus<Lohko>& jono_;
    Lohko tekeilla_;
};

// The listing's walk with each month's journal read once, in order: a row
// of the chosen accounts has its columns made once and kept under each of
// its accounts (TilienRivivarasto) with whether its debit and its credit are
// that account and its amount in cents; then the accounts are written in
// the ranges' order, each from its kept rows. Accounts, rows and figures are
// those of KayTapJakso with many accounts.
struct TapJaksonRivinKirjoitus {
    std::function<void(QString& rivi, const Lukija& l)> sarakkeet;
    std::function<void(const TapJaksonTili& t)> alku;
    std::function<void(QString& sarakkeet, bool debet, bool kredit, qint64 sentit)> rivi;
    std::function<void(const TapJaksonTili& t, qint64 riveja)> loppu;
    // Where set: the row's columns packed straight from its cells, false
    // where they are made as text (`sarakkeet`) ...
    std::function<bool(std::string& pakattu, const Lukija& l)> suoraan{};
    // ... and a kept row written from its packed columns, in place of `rivi`.
    std::function<void(std::string_view pakattu, bool debet, bool kredit, qint64 sentit)> pakattuna{};
    // The columns the rows are written from; the others (hidden ones) are
    // not read from the journals. The sides, the amount and a marked
    // column are read whatever this says.
    std::array<bool, kPvkKenttia> naytetaan = [] {
        std::array<bool, kPvkKenttia> a;
        a.fill(true);
        return a;
    }();
    // Where set, runs the writing of the kept rows (its argument) so that
    // its lines are made on a helper (RivitTaustalla); else it runs here.
    std::function<void(const std::function<void()>& kirjoita)> taustalla{};
};

void KayTapJaksoKerralla(Tietokanta& db, const TapJaksoValinta& v, const TapJaksonTilirivit& tilit,
                         const TapJaksonRivinKirjoitus& k, const std::function<bool()>& alkuKesken, bool edelle)
{
    TilienRivivarasto varasto(QFileInfo(db.Polku()).absolutePath());
    for (qsizetype i = 0; i < tilit.erilaiset.size(); ++i) varasto.UusiRyhma();
    TilienOsumat osumat(tilit.erilaiset);
    std::vector<std::string> tilitUtf8;
    for (const QString& t : tilit.erilaiset) tilitUtf8.push_back(t.toStdString());
    // The journal's columns, then its order column.
    const QString kentat = PvkKentat() + QLatin1Char(',') + Lainaa(kRivijarjestys);
    const std::vector<VuodenPkKuukausi> kuut = VuodenPkJaksonKuukaudet(db, v.ensimmainen, v.viimeinen);
    QString teksti;
    std::string pakattu, tietue, vara;
    // Whether a side names the account as "OnTrimmattuTili" tells.
    const auto onTili = [&](const Lukija& l, int puoli, int i) {
        switch (l.Tyyppi(puoli)) {
        case Lukija::Laji::Null:
            return tilit.erilaiset[i].isEmpty();
        case Lukija::Laji::Teksti:
            return TiliAvain(l.Utf8(puoli), vara) == tilitUtf8[size_t(i)];
        default:
            return l.Arvo(puoli).toString().trimmed() == tilit.erilaiset[i];
        }
    };
    const auto merkitty = [&](const Lukija& l) {
        return !v.merkinta || Teksti(l.Arvo(v.merkinta->kentta)).contains(v.merkinta->teksti, Qt::CaseInsensitive);
    };

    // An account written: its rows, each counted into its figures, then its
    // figures (or, without rows, its balance when it is listed so).
    struct Kirjoitettava {
        TapJaksonTili t;
        qint64 riveja = 0;
    } nyt;
    const auto tilinAlku = [&](const TapJaksonTilirivit::Tilirivi& tr) {
        nyt = {};
        nyt.t.numero = tr.numero;
        nyt.t.nimi = tr.nimi;
        // Marked rows are summed from zero.
        nyt.t.luvut.alkusaldo = v.merkinta ? 0 : tr.alkusaldo;
    };
    // A row of the account: its columns in `teksti`, or packed.
    const auto tilinRivi = [&](quint64 puolet, qint64 sentit, const std::string_view* pakattu = nullptr) {
        if (nyt.riveja++ == 0)
            k.alku(nyt.t);
        if (puolet & 1) nyt.t.luvut.kuunDebet += sentit;
        if (puolet & 2) nyt.t.luvut.kuunKredit += sentit;
        if (pakattu && k.pakattuna) {
            k.pakattuna(*pakattu, puolet & 1, puolet & 2, sentit);
            return;
        }
        if (pakattu) {
            teksti.resize(0);
            PuraRiviteksti(teksti, pakattu->data(), pakattu->data() + pakattu->size());
        }
        k.rivi(teksti, puolet & 1, puolet & 2, sentit);
    };
    const auto tilinLoppu = [&](const TapJaksonTilirivit::Tilirivi& tr) {
        if (nyt.riveja == 0) {
            if (!ListataankoIlmanRiveja(v, tr.alkusaldo))
                return;
            k.alku(nyt.t);
        }
        PaataJakso(nyt.t.luvut);
        k.loppu(nyt.t, nyt.riveja);
    };

    // The first page from the journals' account indexes: the first
    // accounts' rows read by account, month by month, until the page is
    // full; an account the ranges list twice ends it. Under each account,
    // the place (month, order key) up to which its rows are written: those
    // are not kept below.
    using Paikka = std::pair<size_t, qint64>;
    constexpr qint64 kEnsin = std::numeric_limits<qint64>::min();
    std::vector<Paikka> kirjoitettuAsti(size_t(tilit.erilaiset.size()), Paikka{0, kEnsin});
    size_t seuraava = 0;     // the first account not written whole
    bool aloitettu = false;  // its rows up to kirjoitettuAsti written
    bool indeksit = alkuKesken && alkuKesken();
    for (const VuodenPkKuukausi& kk : kuut)
        indeksit = indeksit && TilinRivihaku::Kaytettavissa(db, kk.taulu);
    if (indeksit) {
        std::vector<TilinRivihaku> haut;
        for (const VuodenPkKuukausi& kk : kuut) haut.emplace_back(db, kk.taulu, kentat, kDebet, kKredit, kPvkKenttia);
        std::vector<int> kertoja(size_t(tilit.erilaiset.size()), 0);
        for (const TapJaksonTilirivit::Tilirivi& tr : tilit.tilirivit) ++kertoja[size_t(tr.indeksi)];
        for (; seuraava < tilit.tilirivit.size() && alkuKesken(); ++seuraava) {
            const TapJaksonTilirivit::Tilirivi& tr = tilit.tilirivit[seuraava];
            const QString& numero = tilit.erilaiset[tr.indeksi];
            if (kertoja[size_t(tr.indeksi)] > 1 || numero.isEmpty())
                break;
            tilinAlku(tr);
            Paikka asti{0, kEnsin};
            bool kokonaan = true;
            for (size_t m = 0; m < haut.size() && kokonaan; ++m) {
                asti = {m, kEnsin};
                kokonaan = haut[m].Kay(numero, kEnsin, false, [&](const Lukija& l, bool) {
                    if (!alkuKesken())
                        return false;
                    asti.second = l.Kokonaisluku(kPvkKenttia);
                    if (!merkitty(l))
                        return true;
                    const qint64 sentit = SentitKaksDes(SoluEuroina(l, kSumma));
                    teksti.resize(0);
                    k.sarakkeet(teksti, l);
                    tilinRivi((onTili(l, kDebet, tr.indeksi) ? 1 : 0) | (onTili(l, kKredit, tr.indeksi) ? 2 : 0), sentit);
                    return true;
                });
            }
            kirjoitettuAsti[size_t(tr.indeksi)] =
                kokonaan ? Paikka{std::numeric_limits<size_t>::max(), std::numeric_limits<qint64>::max()} : asti;
            if (!kokonaan) {
                aloitettu = true;
                break;
            }
            tilinLoppu(tr);
        }
    }

    // The rest: each month's journal read once, in order (in slices, each a
    // short read of its own), a column no line shows read as Null (the same
    // places, nothing to decode or hand over).
    QStringList luettavat;
    const QStringList nimet = PvkKenttaNimet();
    for (int i = 0; i < kPvkKenttia; ++i) {
        const bool tarvitaan = k.naytetaan[size_t(i)] || i == kDebet || i == kKredit || i == kSumma ||
                               (v.merkinta && v.merkinta->kentta == i);
        luettavat << (tarvitaan ? Lainaa(nimet[i]) : QStringLiteral("NULL"));
    }
    luettavat << Lainaa(kRivijarjestys);
    for (size_t m = 0; m < kuut.size(); ++m) {
        PvkPaloittain palat(db, luettavat.join(QLatin1Char(',')), kuut[m].taulu, edelle);
        while (palat.Seuraava()) {
            const Lukija& l = palat.Rivi();
            const std::vector<int>* debet = l.OnNull(kDebet) ? nullptr : &osumat.Osumat(l.Utf8(kDebet));
            const std::vector<int>* kredit = l.OnNull(kKredit) ? nullptr : &osumat.Osumat(l.Utf8(kKredit));
            if ((!debet || debet->empty()) && (!kredit || kredit->empty()))
                continue;
            // Rows written from the indexes already are passed.
            const Paikka paikka{m, l.Kokonaisluku(kPvkKenttia)};
            const auto pidetaan = [&](int i) { return paikka > kirjoitettuAsti[size_t(i)]; };
            bool jokin = false;
            if (debet)
                for (const int i : *debet) jokin = jokin || pidetaan(i);
            if (kredit)
                for (const int i : *kredit) jokin = jokin || pidetaan(i);
            if (!jokin)
                continue;
            if (!merkitty(l))
                continue;
            pakattu.clear();
            if (!k.suoraan || !k.suoraan(pakattu, l)) {
                pakattu.clear();
                teksti.resize(0);
                k.sarakkeet(teksti, l);
                PakkaaRiviteksti(pakattu, teksti);
            }
            const qint64 sentit = SentitKaksDes(SoluEuroina(l, kSumma));
            const auto lisaa = [&](int i) {
                if (!pidetaan(i))
                    return;
                tietue.clear();
                KirjoitaPakattuLuku(tietue, (onTili(l, kDebet, i) ? 1 : 0) | (onTili(l, kKredit, i) ? 2 : 0));
                KirjoitaPakattuEtumerkillinen(tietue, sentit);
                tietue += pakattu;
                varasto.Lisaa(size_t(i), tietue);
            };
            if (debet)
                for (const int i : *debet) lisaa(i);
            // A row with the account on both sides comes once.
            if (kredit)
                for (const int i : *kredit)
                    if (!debet || std::find(debet->begin(), debet->end(), i) == debet->end())
                        lisaa(i);
        }
    }

    const auto kirjoita = [&] {
        for (size_t j = seuraava; j < tilit.tilirivit.size(); ++j) {
            const TapJaksonTilirivit::Tilirivi& tr = tilit.tilirivit[j];
            if (!(aloitettu && j == seuraava))
                tilinAlku(tr);
            varasto.Kay(size_t(tr.indeksi), [&](std::string_view kirjattu) {
                const char* p = kirjattu.data();
                const quint64 puolet = LuePakattuLuku(p);
                const qint64 sentit = LuePakattuEtumerkillinen(p);
                const std::string_view pakattu(p, size_t(kirjattu.data() + kirjattu.size() - p));
                tilinRivi(puolet, sentit, &pakattu);
                return true;
            });
            tilinLoppu(tr);
        }
    };
    if (k.taustalla)
        k.taustalla(kirjoita);
    else
        kirjoita();
}

QString Tayta(const QString& t, int l) { return t.size() >= l ? t.left(l) : t + QString(l - t.size(), QLatin1Char(' ')); }
QString Oikealle(const QString& t, int l) { return t.size() >= l ? t : QString(l - t.size(), QLatin1Char(' ')) + t; }
QString Tyhjia(int n) { return QString(std::max(n, 0), QLatin1Char(' ')); }

const char* const kOtsikot[] = {"TosNo", "Pvm", "TosLaji", "KustP", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
const char* const kLeikeOtsikot[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};

// The running balance after a row: plus the amount on the debit side, minus on
// the credit side; `tili` trimmed.
qint64 Kumulatiivinen(qint64 saldo, const PvkRivi& r, const QString& tili)
{
    const qint64 sentit = SentitKaksDes(SoluEuroina(r[kSumma]));
    if (OnTrimmattuTili(r, kDebet, tili)) saldo += sentit;
    if (OnTrimmattuTili(r, kKredit, tili)) saldo -= sentit;
    return saldo;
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
                        const std::function<void(const QString&)>& lisaa0, qint64 indekseilla, bool omaYhteys,
                        const std::function<void(QByteArrayView)>& tavut)
{
    // The file as the listing begins: a commit that reaches it before the
    // last row is read is told at the end.
    const TulosteenLahtotila lahtotila(db);
    qint64 kirjoitettu = 0;
    // While the kept rows are written on a helper, their lines go to it.
    RivitTaustalla* jono = nullptr;
    const auto lisaa = [&](const QString& r) {
        ++kirjoitettu;
        if (jono)
            jono->Teksti(r);
        else
            lisaa0(r);
    };
    // The line width: every visible column and its gap, the last column once more, a gap, the running balance.
    double l = 0;
    for (int i = 0; i <= kTunniste; ++i)
        if (s[i].nakyvissa)
            l = std::nearbyint(l + s[i].tekstikerroin * s[i].leveys / s[i].jakaja + 1);
    l = std::nearbyint(l + s[kTunniste].tekstikerroin * s[kTunniste].leveys / s[kTunniste].jakaja + 1);
    l += 1;
    if (x.kumulatiivinen)
        l = std::nearbyint(l + s[kSumma].tekstikerroin * s[kSumma].leveys / s[kSumma].jakaja + 1);
    const int L = int(l);
    const int wSumma = PvkTekstiLeveys(s[kSumma]);

    lisaa(Tayta(x.otsikko, L));
    lisaa(Tyhjia(L));
    lisaa(Tayta(x.yritys, L));
    lisaa(KielellePap(QStringLiteral("Tietokanta =")) + QStringLiteral(" ") + db.Polku());
    lisaa(KielellePap(QStringLiteral("Tilikausi =")) + QStringLiteral(" ") + x.tilikausi);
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
    // A visible cell of a row, the same under any account.
    const auto solu = [&](QString& rivi, int i, const QVariant& v) {
        const int w = leveydet[i];
        if (i == kSumma && PvkLukuSolu(v)) {
            LisaaTasavaliLuku(rivi, LeikeSummaTekstina(SentitSuoraan(SoluEuroina(v)), desi), w);
            rivi += QLatin1Char(' ');
            return;
        }
        // A text cell is read in place; other values as their text.
        QString muunnettu;
        const QString* teksti = VarianttiTeksti(v);
        if (!teksti) {
            muunnettu = Teksti(v);
            teksti = &muunnettu;
        }
        const QString& arvo = *teksti;
        if (arvo.isEmpty()) {
            rivi.resize(rivi.size() + w + 1, QLatin1Char(' '));
            return;
        }
        if (i == kTositenumero)
            // A number too wide shows ">" and its tail, never another figure.
            LisaaTasavaliLuku(rivi, arvo, w);
        else if (i == kSumma)
            LisaaTasavaliLuku(rivi, LeikeSummaTekstina(SentitSuoraan(SoluEuroina(v)), desi), w);
        else
            LisaaTasavaliTeksti(rivi, arvo, w);
        rivi += QLatin1Char(' ');
    };
    const auto sarakkeet = [&](QString& rivi, const PvkRivi& r) {
        for (int i = 0; i <= kSumma; ++i)
            if (s[i].nakyvissa)
                solu(rivi, i, r[i]);
    };
    // The same read in place, plain texts without a value made.
    const auto luetutSarakkeet = [&](QString& rivi, const Lukija& l) {
        for (int i = 0; i <= kSumma; ++i)
            if (s[i].nakyvissa && (i == kSumma || !LisaaAsciiSolu(rivi, l, i, leveydet[i], i == kTositenumero, 1)))
                solu(rivi, i, l.Arvo(i));
    };
    // The row under the account being written, its columns made: the
    // running balance after it and the padding.
    const auto ennenRivia = [&](bool debet, bool kredit, qint64 sentit) {
        if (ensimmainenRivi && x.kumulatiivinen) {
            const QString a = SentitRyhmiteltyna(saldo);
            lisaa(Tyhjia(L - 27) + KielellePap(QStringLiteral("alkusaldo")) + Tyhjia(16 - int(a.size())) + a);
        }
        ensimmainenRivi = false;
        if (debet) saldo += sentit;
        if (kredit) saldo -= sentit;
    };
    const auto rivinLoppu = [&](QString& rivi) {
        if (x.kumulatiivinen) {
            LisaaTasavaliLuku(rivi, SentitRyhmiteltyna(saldo), wSumma);
            rivi += QLatin1Char(' ');
        }
        TaytaLeveyteen(rivi, L);
        lisaa(rivi);
    };
    const auto tilinRivi = [&](QString& rivi, bool debet, bool kredit, qint64 sentit) {
        ennenRivia(debet, kredit, sentit);
        rivinLoppu(rivi);
    };
    // On screen a plain row is packed straight from its cells, and written
    // from them as bytes, its running balance and padding put in place on a
    // line of blanks; any other as text.
    const TasaAsettelu asettelu = PvkTasaAsettelu(s);
    const char desiTavu = desi == QLatin1Char(',') ? ',' : '.';
    std::string tavurivi(size_t(std::max(L, 0) + std::max(asettelu.pituus, 0) + std::max(wSumma, 0) + 2), ' ');
    const qsizetype tilaa = qsizetype(tavurivi.size());
    const auto pakattuna = [&](std::string_view pakattu, bool debet, bool kredit, qint64 sentit) {
        ennenRivia(debet, kredit, sentit);
        qsizetype n = PuraAsciiRiviteksti(tavurivi.data(), tilaa, pakattu.data(), pakattu.data() + pakattu.size());
        bool ok = n >= 0;
        if (ok && x.kumulatiivinen) {
            char luku[kSenttiTekstiTilaa];
            char* const loppu = luku + sizeof luku;
            const char* alku = SenttiTekstiTavuina(loppu, saldo);
            const qsizetype m = loppu - alku;
            // A balance too wide for its column shows ">" and its tail: as text.
            ok = m <= wSumma && n + wSumma + 1 <= tilaa;
            if (ok) {
                std::memcpy(tavurivi.data() + n + wSumma - m, alku, size_t(m));
                n += wSumma + 1;
            }
        }
        if (ok) {
            const qsizetype pituus = std::max<qsizetype>(n, L);
            ++kirjoitettu;
            if (jono)
                jono->Tavut(QByteArrayView(tavurivi.data(), pituus));
            else
                tavut(QByteArrayView(tavurivi.data(), pituus));
            std::memset(tavurivi.data(), ' ', size_t(pituus));
            return;
        }
        std::fill(tavurivi.begin(), tavurivi.end(), ' ');
        rivi.resize(0);
        PuraRiviteksti(rivi, pakattu.data(), pakattu.data() + pakattu.size());
        rivinLoppu(rivi);
    };
    const auto tapahtuma = [&](PvkRivi& r) {
        rivi.resize(0);
        sarakkeet(rivi, r);
        tilinRivi(rivi, OnTrimmattuTili(r, kDebet, tili), OnTrimmattuTili(r, kKredit, tili), SentitKaksDes(SoluEuroina(r[kSumma])));
    };
    const auto loppu = [&](const TapJaksonTili& t, qint64 riveja) {
        if (riveja == 0) {
            lisaa(Tyhjia(5) + KielellePap(QStringLiteral("Saldo")) + Tyhjia(4) + SentitRyhmiteltyna(t.luvut.alkusaldo));
            lisaa(QString());
            lisaa(QString());
            return;
        }
        lisaa(Tyhjia(L));
        const qint64 luvut[] = {t.luvut.alkusaldo, t.luvut.kuunDebet, t.luvut.kuunKredit, t.luvut.kuunSaldo,
                                t.luvut.loppusaldo};
        for (int i = 0; i < 5; ++i) {
            const QString a = SentitRyhmiteltyna(luvut[i]);
            lisaa(Tyhjia(20) + nimet[i] + Tyhjia(M - int(nimet[i].size()) - int(a.size()) + 20) + a);
        }
        lisaa(Tyhjia(20) + KielellePap(QStringLiteral("Rivejä")) + TasavaliLuku(QString::number(riveja), 27));
        lisaa(QString());
        lisaa(QString());
    };
    // Many accounts are written from one reading of each journal; one
    // account is read with its own statements.
    const TapJaksonTilirivit tilit = LueTapJaksonTilit(db, v);
    if (tilit.erilaiset.size() > 1)
    {
        TapJaksonRivinKirjoitus k{luetutSarakkeet, [&](const TapJaksonTili& t) { alku(t, false); }, tilinRivi, loppu};
        for (int i = 0; i < kPvkKenttia; ++i) k.naytetaan[size_t(i)] = i <= kSumma && s[i].nakyvissa;
        if (tavut) {
            k.suoraan = [&](std::string& pakattu, const Lukija& l) {
                return PakkaaTositerivi(pakattu, s, asettelu, l, 0, asettelu.pituus, true, desiTavu);
            };
            k.pakattuna = pakattuna;
        }
        // On a worker's own connection the journals are read on a helper
        // too; once they are read, that core makes the lines.
        if (omaYhteys)
            k.taustalla = [&](const std::function<void()>& kirjoita) {
                RivitTaustalla::Aja(
                    [&](RivitTaustalla& j) {
                        jono = &j;
                        kirjoita();
                        jono = nullptr;
                    },
                    lisaa0, tavut);
            };
        KayTapJaksoKerralla(db, v, tilit, k, [&] { return kirjoitettu < indekseilla; }, omaYhteys);
    }
    else
        KayTapJakso(db, v, {alku, tapahtuma, loppu});
    if (lahtotila.Muuttunut()) {
        lisaa(QString());
        lisaa(MuuttuiKeskenTeksti());
    }
}

void TapJaksoLeikerivit(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& x,
                        const std::function<bool(const QString&)>& lisaa)
{
    const TulosteenLahtotila lahtotila(db);
    const QString tab = QStringLiteral("\t");
    const QChar desi = LeikeDesimaalimerkki();
    bool jatka = true;
    const auto rivi = [&](const QString& r) {
        if (jatka)
            jatka = lisaa(r);
    };
    const bool merkityt = v.merkinta.has_value();
    rivi(merkityt ? KielellePap(QStringLiteral("Tase-erittely")) : x.otsikko);
    rivi(x.yritys);
    rivi(KielellePap(QStringLiteral("Tietokanta =")) + tab + db.Polku());
    rivi(KielellePap(QStringLiteral("Tilikausi =")) + tab + x.tilikausi);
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
                 SentitRyhmiteltyna(t.luvut.alkusaldo));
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
                l += LeikeSummaTekstina(SentitSuoraan(SoluEuroina(r[kSumma])), desi);
            if (kumulatiivinen)
                l += tab + SentitRyhmiteltyna(saldo);
            rivi(l);
        }
        rivi(QString());
        if (merkityt) {
            rivi(tab + KielellePap(QStringLiteral("Yhteensä")) + tab + SentitRyhmiteltyna(MerkittyjenSumma(t.numero, t.rivit)));
            rivi(QString());
            rivi(QString());
            rivi(QString());
            return;
        }
        const qint64 luvut[] = {t.luvut.alkusaldo, t.luvut.kuunDebet, t.luvut.kuunKredit, t.luvut.kuunSaldo,
                                t.luvut.loppusaldo};
        for (int i = 0; i < 5; ++i) rivi(tab + nimet[i] + tab + SentitRyhmiteltyna(luvut[i]));
        rivi(tab + KielellePap(QStringLiteral("Rivejä")) + tab + QString::number(t.rivit.size()));
        rivi(QString());
        rivi(QString());
        rivi(QString());
    });
    if (lahtotila.Muuttunut()) rivi(MuuttuiKeskenTeksti());
}

bool TapJaksoRuudulle(const QString& tietokanta, const PvkSarakkeet& s, const TapJaksoValinta& v,
                      const TapJaksoTeksti& t)
{
    return se_RuudulleTaustalla(
        tietokanta,
        RuudunTavukirjoittaja([s, v, t](Tietokanta& db, const Ruuturivi& rivi, const Ruututavut& tavut) {
            TapJaksoRuuturivit(
                db, s, v, t, [&](const QString& r) { rivi(r); }, Ruutuajo::kEnsimmainenSivu, true,
                [&](QByteArrayView r) { tavut(r); });
            return true;
        }),
        {639, QString(), QStringLiteral("cmndOK_Click")}, YritysKansioPolku(), QStringLiteral("~tapruu.tmp"));
}
