#include "journal/saldot.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/tositenumerot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

QString kenttaLista()
{
    QStringList k;
    for (const QString& n : PvkKenttaNimet()) k << Lainaa(n);
    return k.join(QLatin1Char(','));
}

QVariantList arvot(const PvkRivi& r)
{
    QVariantList a;
    a.reserve(kPvkKenttia);
    for (const QVariant& v : r) a << v;
    return a;
}

// Adds `maara` to the open month's column of the account on one side;
// true when the chart has the account. A side the chart lacks is told to the
// session, whose row write then leaves the balance marks behind.
bool muutaSaldoa(Kirjanpitoistunto& istunto, const QString& kentta, const QString& tili, double maara)
{
    const bool loytyi = istunto.db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = KAKSDES(IFNULL(%1, 0) + ?) "
                                                            "WHERE Tilinumero = ? COLLATE BINARY")
                                                 .arg(Lainaa(kentta)),
                                             {maara, tili}) > 0;
    if (!loytyi) istunto.SaldoltaPuuttuiTili();
    return loytyi;
}

QStringList paivitaPuolet(Kirjanpitoistunto& istunto, const PvkRivi& rivi, double etumerkki)
{
    QStringList muuttuneet;
    if (rivi[kSumma].isNull()) return muuttuneet;
    const double s = etumerkki * KaksDes(SummaArvo(rivi[kSumma]));
    const QString d = rivi[kDebet].toString().trimmed();
    const QString k = rivi[kKredit].toString().trimmed();
    if (OnTiliPuoli(d) && muutaSaldoa(istunto, istunto.DebetKentta(), d, s)) muuttuneet << d;
    if (OnTiliPuoli(k) && muutaSaldoa(istunto, istunto.KreditKentta(), k, s) && !muuttuneet.contains(k))
        muuttuneet << k;
    return muuttuneet;
}

// An account side as the upkeep matches it (OnTiliPuoli): the text trimmed,
// empty when it names no account. A view into the value's own text, or into
// `varasto` when the value is not a text, so a row's sides cost no copy.
QStringView tiliPuoli(const QVariant& v, QString& varasto)
{
    if (v.isNull()) return {};
    const QString* t = static_cast<const QString*>(v.constData());
    if (v.typeId() != QMetaType::QString) {
        varasto = v.toString();
        t = &varasto;
    }
    QStringView n(*t);
    if (!n.isEmpty() && (n.front().isSpace() || n.back().isSpace())) n = n.trimmed();
    if (n.isEmpty() || n == u"****" || n == u"????") return {};
    return n;
}

// Account texts hashed without Qt's vectorised string hash, whose AVX state
// would slow the engine's next statement (see dbapu::PuhdistaVektorit).
struct TiliHash {
    using is_transparent = void;
    size_t operator()(QStringView t) const
    {
        size_t h = 1469598103934665603ull;
        for (const QChar c : t) h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }
    size_t operator()(const QString& t) const { return (*this)(QStringView(t)); }
};
struct TiliSama {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

// The balance change of a batch of rows: whole cents per account and side,
// summed in memory while the rows are written and moved onto the chart
// afterwards in one pass, whatever the number of rows.
struct Saldomuutokset {
    struct Puolet {
        qint64 debet = 0, kredit = 0;
        bool onDebet = false, onKredit = false;  // a row put an amount on that side
    };
    QStringList tilit;  // in the order the accounts first appear
    std::unordered_map<QString, Puolet, TiliHash, TiliSama> summat;

    void Lisaa(const PvkRivi& r, int etumerkki) { Lisaa(r[kDebet], r[kKredit], r[kSumma], etumerkki); }
    // A row by its sides and amount.
    void Lisaa(const QVariant& debet, const QVariant& kredit, const QVariant& summa, int etumerkki)
    {
        if (summa.isNull()) return;
        const qint64 s = etumerkki * SentitKaksDes(SummaArvo(summa));
        QString v1, v2;
        const QStringView d = tiliPuoli(debet, v1);
        const QStringView k = tiliPuoli(kredit, v2);
        if (!d.isEmpty()) {
            Puolet& p = puolet(d);
            p.debet += s;
            p.onDebet = true;
        }
        if (!k.isEmpty()) {
            Puolet& p = puolet(k);
            p.kredit += s;
            p.onKredit = true;
        }
    }

    // The change of one row from `vanha` to `uusi`: an account that stays on
    // its side is looked up once for the difference (the order in which the
    // accounts first appear is the same as Lisaa(vanha, -1), Lisaa(uusi, 1)).
    void Siirra(const PvkRivi& vanha, const PvkRivi& uusi)
    {
        if (vanha[kSumma].isNull() || uusi[kSumma].isNull()) {
            Lisaa(vanha, -1);
            Lisaa(uusi, 1);
            return;
        }
        const qint64 sv = SentitKaksDes(SummaArvo(vanha[kSumma]));
        const qint64 su = SentitKaksDes(SummaArvo(uusi[kSumma]));
        // The texts as the comparison sees them: trimmed, sides that name no
        // account included (an empty side equals "****" only as itself).
        const QString vd = vanha[kDebet].toString().trimmed(), vk = vanha[kKredit].toString().trimmed();
        const QString ud = uusi[kDebet].toString().trimmed(), uk = uusi[kKredit].toString().trimmed();
        const bool dSama = vd == ud, kSama = vk == uk;
        if (OnTiliPuoli(vd)) {
            Puolet& p = puolet(vd);
            p.debet += dSama ? su - sv : -sv;
            p.onDebet = true;
        }
        if (OnTiliPuoli(vk)) {
            Puolet& p = puolet(vk);
            p.kredit += kSama ? su - sv : -sv;
            p.onKredit = true;
        }
        if (!dSama && OnTiliPuoli(ud)) {
            Puolet& p = puolet(ud);
            p.debet += su;
            p.onDebet = true;
        }
        if (!kSama && OnTiliPuoli(uk)) {
            Puolet& p = puolet(uk);
            p.kredit += su;
            p.onKredit = true;
        }
    }

private:
    Puolet& puolet(QStringView tili)
    {
        auto i = summat.find(tili);
        if (i == summat.end()) {
            tilit << tili.toString();
            i = summat.try_emplace(tilit.back()).first;
        }
        return i->second;
    }
};

// The same summing over typed rows (pvkarvot.h): the sides as UTF-8, so a
// row costs no text conversion; handed over as a Saldomuutokset at the end.
struct Utf8Hash {
    using is_transparent = void;
    size_t operator()(std::string_view t) const
    {
        size_t h = 1469598103934665603ull;
        for (const char c : t) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
};
struct Utf8Sama {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};
class Utf8Saldomuutokset {
public:
    // A row by its sides and its amount as SummaSentteinaArvo leaves it.
    void Lisaa(const PvkArvo& debet, const PvkArvo& kredit, const PvkArvo& summa)
    {
        qint64 s = 0;
        switch (summa.laji) {
        case PvkArvo::Laji::Null: return;
        case PvkArvo::Laji::Sentit: s = summa.kokonais; break;
        case PvkArvo::Laji::Muu:
            if (summa.muu->isNull()) return;
            s = SentitKaksDes(SummaArvo(*summa.muu));
            break;
        default: s = SentitKaksDes(SummaArvo(PvkArvoVarianttina(summa))); break;
        }
        const std::string_view d = TiliPuoliUtf8(debet, v1_);
        const std::string_view k = TiliPuoliUtf8(kredit, v2_);
        if (!d.empty()) {
            Saldomuutokset::Puolet& p = puolet(d);
            p.debet += s;
            p.onDebet = true;
        }
        if (!k.empty()) {
            Saldomuutokset::Puolet& p = puolet(k);
            p.kredit += s;
            p.onKredit = true;
        }
    }
    Saldomuutokset Muutokset() const
    {
        Saldomuutokset m;
        for (const std::string& tili : jarjestys_) {
            m.tilit << QString::fromUtf8(tili.data(), qsizetype(tili.size()));
            m.summat.try_emplace(m.tilit.back(), summat_.find(tili)->second);
        }
        return m;
    }

private:
    Saldomuutokset::Puolet& puolet(std::string_view tili)
    {
        auto i = summat_.find(tili);
        if (i == summat_.end()) {
            jarjestys_.emplace_back(tili);
            i = summat_.try_emplace(jarjestys_.back()).first;
        }
        return i->second;
    }
    std::unordered_map<std::string, Saldomuutokset::Puolet, Utf8Hash, Utf8Sama> summat_;
    std::vector<std::string> jarjestys_;  // in the order the accounts first appear
    std::string v1_, v2_;
};

// Binds a typed value as Sido binds the QVariant it stands for.
void sidoArvo(ValmisLause& l, int i, const PvkArvo& a)
{
    switch (a.laji) {
    case PvkArvo::Laji::Null: l.SidoNull(i); return;
    case PvkArvo::Laji::Kokonaisluku: l.SidoKokonaisluku(i, a.kokonais); return;
    case PvkArvo::Laji::Sentit: l.SidoLuku(i, double(a.kokonais) / 100.0); return;
    case PvkArvo::Laji::Luku: l.SidoLuku(i, a.luku); return;
    case PvkArvo::Laji::Teksti: l.SidoUtf8Sellaisenaan(i, a.teksti); return;
    case PvkArvo::Laji::Muu: l.Sido(i, *a.muu); return;
    }
}

// Moves the open month's columns of the chart by the batch's totals: the
// chart is read once and each of its rows whose number has a change is
// written by rowid, so the cost does not grow with the chart per account.
// A side is written when a row put an amount on it (`nollatkin`), or only
// when its total is not zero. Every chart row of the number moves, as an
// update by number would move them. Returns the accounts whose columns
// changed, in the order they first appeared in the batch.
// A number the chart lacks is told to the session.
QStringList siirraKarttaan(Kirjanpitoistunto& istunto, const Saldomuutokset& m, bool nollatkin)
{
    if (m.tilit.isEmpty()) return {};
    const auto kirjoitetaan = [&](const Saldomuutokset::Puolet& p, bool debet) {
        return nollatkin ? (debet ? p.onDebet : p.onKredit) : (debet ? p.debet : p.kredit) != 0;
    };
    Tietokanta& db = istunto.db();
    ValmisLause debet(db, QStringLiteral("UPDATE Tilikartta SET %1 = KAKSDES(IFNULL(%1, 0) + ?) WHERE rowid = ?")
                              .arg(Lainaa(istunto.DebetKentta())));
    ValmisLause kredit(db, QStringLiteral("UPDATE Tilikartta SET %1 = KAKSDES(IFNULL(%1, 0) + ?) WHERE rowid = ?")
                               .arg(Lainaa(istunto.KreditKentta())));
    // The rows to write are gathered first: the chart is not changed under its own walk.
    struct Kirjoitus {
        qint64 rowid;
        const Saldomuutokset::Puolet* p;
    };
    std::vector<Kirjoitus> kirjoitukset;
    QSet<QString> muuttuneet, loydetyt;
    {
        // Only the rows of the batch's accounts come out of the engine.
        ValmisLause kartta(db, QStringLiteral("SELECT rowid, Tilinumero FROM Tilikartta "
                                              "WHERE (Tilinumero COLLATE BINARY) IN (SELECT value FROM json_each(?))"));
        kartta.Sido(1, ListaArvona(m.tilit));
        while (kartta.Seuraava()) {
            if (kartta.OnNull(1)) continue;
            const std::string_view u = kartta.Utf8(1);
            const auto i = m.summat.find(QStringView(QString::fromUtf8(u.data(), qsizetype(u.size()))));
            if (i == m.summat.cend()) continue;
            loydetyt.insert(i->first);
            const bool d = kirjoitetaan(i->second, true), k = kirjoitetaan(i->second, false);
            if (!d && !k) continue;
            kirjoitukset.push_back({kartta.Kokonaisluku(0), &i->second});
            muuttuneet.insert(i->first);
        }
    }
    for (const Kirjoitus& w : kirjoitukset) {
        if (kirjoitetaan(*w.p, true)) {
            debet.SidoLuku(1, double(w.p->debet) / 100.0);
            debet.SidoKokonaisluku(2, w.rowid);
            debet.Aja();
        }
        if (kirjoitetaan(*w.p, false)) {
            kredit.SidoLuku(1, double(w.p->kredit) / 100.0);
            kredit.SidoKokonaisluku(2, w.rowid);
            kredit.Aja();
        }
    }
    if (loydetyt.size() < m.tilit.size()) istunto.SaldoltaPuuttuiTili();
    QStringList tulos;
    for (const QString& tili : m.tilit)
        if (muuttuneet.contains(tili)) tulos << tili;
    return tulos;
}

// The open journal's rows by key, with one prepared statement.
class RivinLukija {
public:
    RivinLukija(Kirjanpitoistunto& istunto, const QString& taulu)
        : l_(istunto.db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(kenttaLista(), Lainaa(taulu), Lainaa(kRivijarjestys)))
    {
    }
    PvkRivi Lue(qint64 avain)
    {
        l_.SidoKokonaisluku(1, avain);
        if (!l_.Seuraava()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Riviä ei ole"));
        PvkRivi r;
        for (int i = 0; i < kPvkKenttia; ++i) r[i] = l_.Arvo(i);
        l_.Nollaa();
        return r;
    }

private:
    ValmisLause l_;
};

// True when the two values are stored alike: the same type, both Null or
// equal (a number bit for bit).
bool samaArvo(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

// Writes rows over stored ones field by field: only the fields that differ
// from the stored row are set, with one prepared statement for each set of
// fields (a bulk edit changes the same field on every row); a row that does
// not differ is not written.
class RivinKirjoittaja {
public:
    RivinKirjoittaja(Kirjanpitoistunto& istunto, const QString& taulu) : db_(istunto.db()), taulu_(taulu) {}
    void Kirjoita(qint64 avain, const PvkRivi& vanha, const PvkRivi& uusi)
    {
        unsigned maski = 0;
        for (int i = 0; i < kPvkKenttia; ++i)
            if (!samaArvo(vanha[i], uusi[i])) maski |= 1u << i;
        if (!maski) return;
        auto& l = lauseet_[maski];
        if (!l) {
            QStringList asetukset;
            for (int i = 0; i < kPvkKenttia; ++i)
                if (maski & (1u << i)) asetukset << Lainaa(PvkKenttaNimet()[i]) + QStringLiteral(" = ?");
            l = std::make_unique<ValmisLause>(db_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                                       .arg(Lainaa(taulu_), asetukset.join(QLatin1Char(',')),
                                                            Lainaa(kRivijarjestys)));
        }
        int n = 0;
        for (int i = 0; i < kPvkKenttia; ++i)
            if (maski & (1u << i)) l->Sido(++n, uusi[i]);
        l->SidoKokonaisluku(n + 1, avain);
        l->Aja();
    }

private:
    Tietokanta& db_;
    QString taulu_;
    std::unordered_map<unsigned, std::unique_ptr<ValmisLause>> lauseet_;
};

QString paivitysLause(const QString& taulu)
{
    QStringList asetukset;
    for (const QString& n : PvkKenttaNimet()) asetukset << Lainaa(n) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(Lainaa(taulu), asetukset.join(QLatin1Char(',')), Lainaa(kRivijarjestys));
}

// Writes every field of the row with that order key.
void kirjoitaRivi(Kirjanpitoistunto& istunto, const QString& taulu, qint64 avain, const PvkRivi& uusi)
{
    QVariantList a = arvot(uusi);
    a << avain;
    istunto.db().Suorita(paivitysLause(taulu), a);
}

PvkRivi riviListasta(const QVariantList& l)
{
    PvkRivi r;
    for (int i = 0; i < kPvkKenttia && i < l.size(); ++i) r[i] = l[i];
    return r;
}

// The account view rows of the changed accounts, and the announcements.
void valmista(Kirjanpitoistunto& istunto, IstunnonTapahtuma& t, const QString& taulu, QStringList tilit)
{
    tilit.removeDuplicates();
    aputilikartta::PaivitaTilit(istunto, tilit);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    if (!tilit.isEmpty()) t.Ilmoita({Muutos::Saldot, taulu, tilit});
}

// After an entry macro has written rows, and when a row's accounts were
// swapped, the whole month is recomputed as well (as far as the automatic
// update settings allow).
// The macro recompute reports the accounts the chart lacks, after the commit.
struct Jalkilaskenta {
    bool makrot = false;
    std::vector<saldopaivitys::PuuttuvaTili> puuttuvat;
    void Valmis()
    {
        if (!makrot) return;
        gSaldoLisaysOdottaa = 0;
        if (gVerkkotilioteLiitetaan == 0) saldopaivitys::RaportoiPuuttuvat(puuttuvat);
    }
};
Jalkilaskenta jalkilaskenta(Kirjanpitoistunto& istunto, const PvkRivi* vanhat, const PvkRivi& uudet)
{
    Jalkilaskenta j;
    if (gSaldoLisaysOdottaa) {
        j.puuttuvat = saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("kirjausmakrot"));
        j.makrot = true;
    }
    if (vanhat) {
        const QString vd = (*vanhat)[kDebet].toString().trimmed(), vk = (*vanhat)[kKredit].toString().trimmed();
        const QString ud = uudet[kDebet].toString().trimmed(), uk = uudet[kKredit].toString().trimmed();
        if (ud == vk && uk == vd && ud != uk) saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("korjaus"));
    }
    return j;
}

}  // namespace

double SummaArvo(const QVariant& summa)
{
    if (summa.isNull()) return 0;
    switch (summa.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
        return summa.toDouble();
    default:
        return fe_yleisvalVariant(summa);
    }
}

QVariant SummaSentteina(const QVariant& summa)
{
    if (summa.isNull()) return summa;
    if (summa.typeId() == QMetaType::QString && summa.toString().trimmed().isEmpty()) return summa;
    return KaksDes(SummaArvo(summa));
}

PvkRivi SentteinaRivi(PvkRivi rivi)
{
    rivi[kSumma] = SummaSentteina(rivi[kSumma]);
    return rivi;
}

PvkRivi LueRivi(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    const auto rivit = istunto.db().Rivit(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kenttaLista(), Lainaa(taulu), Lainaa(kRivijarjestys)),
        {avain});
    if (rivit.empty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Riviä ei ole"));
    return riviListasta(rivit.front());
}

qint64 RivinAvain(Kirjanpitoistunto& istunto, qint64 paikka)
{
    const QVariant v = istunto.db().Arvo(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?")
                                             .arg(Lainaa(kRivijarjestys), Lainaa(avoinTaulu(istunto))),
                                         {paikka});
    return v.isNull() ? -1 : v.toLongLong();
}

QStringList SaldoistaVahennaVanhatArvot(Kirjanpitoistunto& istunto, const PvkRivi& vanhat)
{
    const QStringList tilit = paivitaPuolet(istunto, vanhat, -1.0);
    aputilikartta::PaivitaTilit(istunto, tilit);
    return tilit;
}

QStringList SaldoihinLisaaUudetArvot(Kirjanpitoistunto& istunto, const PvkRivi& uudet)
{
    const QStringList tilit = paivitaPuolet(istunto, uudet, 1.0);
    aputilikartta::PaivitaTilit(istunto, tilit);
    return tilit;
}

void TallennaRivi(Kirjanpitoistunto& istunto, qint64 avain, const PvkRivi& annettu)
{
    const PvkRivi uusi = SentteinaRivi(annettu);
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto, IstunnonTapahtuma::Rivikirjoitus{});
    const PvkRivi vanha = LueRivi(istunto, avain);
    kirjoitaRivi(istunto, taulu, avain, uusi);
    QStringList tilit = paivitaPuolet(istunto, vanha, -1.0);
    tilit += paivitaPuolet(istunto, uusi, 1.0);
    Jalkilaskenta j = jalkilaskenta(istunto, &vanha, uusi);
    valmista(istunto, t, taulu, tilit);
    t.Vahvista();
    istunto.OmaMuutos(taulu, avain);
    j.Valmis();
}

void TallennaRivit(Kirjanpitoistunto& istunto, const std::vector<std::pair<qint64, PvkRivi>>& rivit,
                   const std::vector<PvkRivi>* vanhat)
{
    if (rivit.empty()) return;
    if (vanhat && vanhat->size() != rivit.size())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Vanhoja rivejä on eri määrä kuin uusia."));
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto, IstunnonTapahtuma::Rivikirjoitus{});
    std::optional<RivinLukija> lukija;
    if (!vanhat) lukija.emplace(istunto, taulu);
    RivinKirjoittaja kirjoitus(istunto, taulu);
    Saldomuutokset m;
    bool vaihdettu = false;
    for (size_t i = 0; i < rivit.size(); ++i) {
        const auto& [avain, annettu] = rivit[i];
        const PvkRivi uusi = SentteinaRivi(annettu);
        const PvkRivi vanha = vanhat ? (*vanhat)[i] : lukija->Lue(avain);
        kirjoitus.Kirjoita(avain, vanha, uusi);
        m.Siirra(vanha, uusi);
        const QString vd = vanha[kDebet].toString().trimmed(), vk = vanha[kKredit].toString().trimmed();
        const QString ud = uusi[kDebet].toString().trimmed(), uk = uusi[kKredit].toString().trimmed();
        vaihdettu |= ud == vk && uk == vd && ud != uk;
    }
    const QStringList muuttuneet = siirraKarttaan(istunto, m, false);
    Jalkilaskenta j = jalkilaskenta(istunto, nullptr, rivit.back().second);
    if (vaihdettu) saldopaivitys::LaskeKuukausi(istunto, QStringLiteral("korjaus"));
    valmista(istunto, t, taulu, muuttuneet);
    t.Vahvista();
    istunto.OmaMuutos(taulu, rivit.back().first);
    j.Valmis();
}

qint64 LisaaRivi(Kirjanpitoistunto& istunto, const PvkRivi& annettu, std::optional<qint64> sijainti)
{
    PvkRivi uusi = SentteinaRivi(annettu);
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto, IstunnonTapahtuma::Rivikirjoitus{});
    qint64 avain = -1;
    if (sijainti) {
        avain = istunto.db().LisaaRivit(taulu, *sijainti, 1).front();
        kirjoitaRivi(istunto, taulu, avain, uusi);
    } else {
        // The voucher number is taken here, inside the write transaction:
        // the file as it stands now, whatever another workstation stored
        // since the number was shown.
        if (!uusi[kTositenumero].isNull()) {
            const long nro = static_cast<long>(uusi[kTositenumero].toLongLong());
            const long vapaa = tositenumerot::VapaaNumero(istunto, nro, uusi[kTositelaji].toString());
            if (vapaa != nro) uusi[kTositenumero] = qlonglong(vapaa);
        }
        // Appended rows leave room for rows inserted between them later.
        avain = istunto.db().SeuraavaAvain(taulu);
        QVariantList a = arvot(uusi);
        a << avain;
        istunto.db().Suorita(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                 .arg(Lainaa(taulu), kenttaLista(), Lainaa(kRivijarjestys)),
                             a);
    }
    const QStringList tilit = paivitaPuolet(istunto, uusi, 1.0);
    Jalkilaskenta j = jalkilaskenta(istunto, nullptr, uusi);
    valmista(istunto, t, taulu, tilit);
    t.Vahvista();
    istunto.OmatRivit(taulu, avain, avain);
    j.Valmis();
    return avain;
}

qint64 LisaaRivitLoppuun(Kirjanpitoistunto& istunto, const std::vector<PvkRivi>& rivit)
{
    return LisaaRivitLoppuun(istunto, rivit.size(), [&](size_t i) {
        PvkKentat k;
        for (int j = 0; j < kPvkKenttia; ++j) k[j] = &rivit[i][j];
        return k;
    });
}

qint64 LisaaRivitLoppuun(Kirjanpitoistunto& istunto, size_t maara, const std::function<PvkKentat(size_t)>& rivi)
{
    std::array<std::string, kPvkKenttia> tekstit;
    PvkArvot arvot;
    return LisaaArvorivitLoppuun(istunto, maara, [&](size_t n) -> const PvkArvot& {
        const PvkKentat k = rivi(n);
        for (int i = 0; i < kPvkKenttia; ++i) arvot[i] = PvkArvoVariantista(*k[i], tekstit[i]);
        return arvot;
    });
}

qint64 LisaaArvorivitLoppuun(Kirjanpitoistunto& istunto, size_t maara,
                             const std::function<const PvkArvot&(size_t)>& rivi)
{
    if (maara == 0) return -1;
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto, IstunnonTapahtuma::Rivikirjoitus{});
    ValmisLause lisays(istunto.db(), QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                         .arg(Lainaa(taulu), kenttaLista(), Lainaa(kRivijarjestys)));
    // Each row is the new last one: the keys follow the largest by the
    // append step, so the largest is read once.
    qint64 avain = istunto.db().SeuraavaAvain(taulu) - Tietokanta::kAvainvali;
    const qint64 ensimmainen = avain + Tietokanta::kAvainvali;
    Utf8Saldomuutokset m;
    QVariant summaVarasto;
    for (size_t n = 0; n < maara; ++n) {
        const PvkArvot& r = rivi(n);
        // The amount goes in cents (SummaSentteina) without the row being copied.
        const PvkArvo summa = SummaSentteinaArvo(r[kSumma], summaVarasto);
        avain += Tietokanta::kAvainvali;
        for (int i = 0; i < kPvkKenttia; ++i) sidoArvo(lisays, i + 1, i == kSumma ? summa : r[i]);
        lisays.SidoKokonaisluku(kPvkKenttia + 1, avain);
        lisays.Aja();
        m.Lisaa(r[kDebet], r[kKredit], summa);
    }
    const QStringList muuttuneet = siirraKarttaan(istunto, m.Muutokset(), true);
    // The new values matter only beside old ones, which an append has none of.
    Jalkilaskenta j = jalkilaskenta(istunto, nullptr, PvkRivi{});
    valmista(istunto, t, taulu, muuttuneet);
    t.Vahvista();
    istunto.OmatRivit(taulu, ensimmainen, avain);
    j.Valmis();
    return avain;
}

void PoistaRivi(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto, IstunnonTapahtuma::Rivikirjoitus{});
    const PvkRivi vanha = LueRivi(istunto, avain);
    istunto.db().Suorita(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(kRivijarjestys)), {avain});
    const QStringList tilit = paivitaPuolet(istunto, vanha, -1.0);
    valmista(istunto, t, taulu, tilit);
    t.Vahvista();
}
