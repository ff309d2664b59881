#include "ledger/vuodenpkteksti.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "journal/pvkpaloittain.h"
#include "ledger/tiliavain.h"
#include "ledger/tilinrivihaku.h"
#include "ledger/tilirivivarasto.h"
#include "output/kohteet.h"
#include "output/formTabTuloste.h"
#include "output/leikepoyta.h"
#include "output/muuttuikesken.h"
#include "output/ruutuajo.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/lukukoodi.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"
#include "printouts/pvkotsikot.h"
#include "printouts/rivitulostimet.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

QString Oikealle(const QString& t, int l) { return t.size() >= l ? t : QString(l - t.size(), QLatin1Char(' ')) + t; }
const QString kGap = QStringLiteral("  ");

// A cell of a row on screen appended to `t`, its value not Null: in its
// width, then a two-blank gap.
void LisaaSoluRuudulle(QString& t, int i, int w, const QVariant& arvo, QChar desi)
{
    if (i == kTositenumero)
        // A number too wide shows ">" and its tail, never another figure.
        t += TasavaliLuku(arvo.toString(), w);
    else if (i == kSumma)
        t += TasavaliLuku(LeikeSummaTekstina(SentitSuoraan(SoluEuroina(arvo)), desi), w);
    else
        t += TasavaliTeksti(arvo.toString(), w);
    t += kGap;
}

// A row on screen appended to `t`: each visible column in its width and a
// two-blank gap, a Null cell as blanks. Plain texts are read in place.
void LisaaRiviRuudulle(QString& t, const PvkSarakkeet& s, const Lukija& r, QChar desi)
{
    for (int i = 0; i <= kSumma; ++i) {
        if (!s[i].nakyvissa)
            continue;
        const int w = PvkTekstiLeveys(s[i]);
        if (r.Tyyppi(i) == Lukija::Laji::Null)
            t.resize(t.size() + w + 2, QLatin1Char(' '));
        else if (i == kSumma || !LisaaAsciiSolu(t, r, i, w, i == kTositenumero, 2))
            LisaaSoluRuudulle(t, i, w, r.Arvo(i), desi);
    }
}

// A row in the TAB file: an empty first field, each visible field and its
// TAB, then the amount without a TAB after it.
QString RiviErottimella(const PvkSarakkeet& s, const PvkRivi& r, QChar desi)
{
    const QString tab = QStringLiteral("\t");
    QString t = tab;
    for (int i = 0; i < kSumma; ++i)
        if (s[i].nakyvissa)
            t += ErotinKentta(r[i], tab) + tab;
    if (s[kSumma].nakyvissa && !r[kSumma].isNull())
        t += LeikeSummaTekstina(SentitSuoraan(SoluEuroina(r[kSumma])), desi);
    return t;
}

QStringList Luvut(const TilinSaldot& t)
{
    return {SentitRyhmiteltyna(t.alkusaldo), SentitRyhmiteltyna(t.kuunDebet), SentitRyhmiteltyna(t.kuunKredit),
            SentitRyhmiteltyna(t.kuunSaldo), SentitRyhmiteltyna(t.loppusaldo)};
}

QStringList Kaanna(std::initializer_list<const char*> t)
{
    QStringList l;
    for (const char* x : t) l << KielellePap(QString::fromUtf8(x));
    return l;
}

// The rows of the chosen months under the chart's accounts, each row's line
// made once: a kept row is its month's place in the range, doubled, plus one
// for the sign "-", then its line packed without the sign.
struct JaksonRivit {
    TilienRivivarasto varasto;
    TilienRyhmat ryhmat;
    std::vector<QString> avaimet;  // each group's key as text
    // Under each group, the place (month, order key) up to which its rows
    // were written before the journals were read: those are not kept.
    std::vector<std::pair<size_t, qint64>> kirjoitettuAsti;

    // Under each group, month by month, the debit and credit of the rows
    // kept or written under it (cents): the account's figures are those of
    // the rows it lists, also when another workstation saves between the
    // reads of the journals.
    struct Summa {
        qint64 debet = 0, kredit = 0;
    };
    std::vector<std::vector<Summa>> summat;

    explicit JaksonRivit(Tietokanta& db) : varasto(QFileInfo(db.Polku()).absolutePath()) {}

    void Summaa(size_t ryhma, size_t kuu, const Lukija& r, bool debetPuoli, bool kreditPuoli)
    {
        const qint64 sentit = SentitKaksDes(SoluEuroina(r, kSumma));
        Summa& s = summat[ryhma][kuu];
        if (debetPuoli) s.debet += sentit;
        if (kreditPuoli) s.kredit += sentit;
    }

    // The group of an account key, or none.
    const size_t* Ryhma(std::string_view avain) const { return ryhmat.Etsi(avain); }
};

constexpr std::pair<size_t, qint64> kEiKirjoitettu{0, std::numeric_limits<qint64>::min()};
constexpr std::pair<size_t, qint64> kKaikkiKirjoitettu{std::numeric_limits<size_t>::max(),
                                                       std::numeric_limits<qint64>::max()};

// Every chart account gets a group: those listed are among them.
void LuoJaksonRyhmat(Tietokanta& db, JaksonRivit& j)
{
    Lukija k(db, QStringLiteral("SELECT Tilinumero FROM Tilikartta"));
    std::string vara;
    while (k.Seuraava()) {
        const std::string_view avain = TiliAvain(k.Utf8(0), vara);
        if (j.Ryhma(avain))
            continue;
        j.ryhmat.Lisaa(avain, j.varasto.UusiRyhma());
        j.avaimet.push_back(QString::fromUtf8(avain.data(), qsizetype(avain.size())));
        j.kirjoitettuAsti.push_back(kEiKirjoitettu);
    }
}

// The journal's columns, then its order column.
QString JaksonValinta()
{
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    return kentat.join(QLatin1Char(',')) + QLatin1Char(',') + Lainaa(kRivijarjestys);
}

// The sign of a row under an account is "+" where the row's debit, as its
// text, is the account: a stored text is the debit's own key; any other
// value is compared as the text it shows.
bool Plussalla(const Lukija& r, bool debetPuoli, const QString& avain)
{
    const Lukija::Laji debetLaji = r.Tyyppi(kDebet);
    if (debetLaji == Lukija::Laji::Null || debetLaji == Lukija::Laji::Teksti)
        return debetPuoli;
    return r.Arvo(kDebet).toString().trimmed() == avain;
}

// `suoraan` packs a row straight from its cells where it can
// (PakkaaTositerivi); `teksti` makes any other row as text.
void LueJaksonRivit(Tietokanta& db, JaksonRivit& j, const std::vector<VuodenPkKuukausi>& kuut,
                    const std::function<void(QString&, const Lukija&)>& teksti,
                    const std::function<bool(std::string&, const Lukija&)>& suoraan, bool edelle)
{
    QString t;
    std::string pakattu, tietue, varaD, varaK;
    for (size_t m = 0; m < kuut.size(); ++m) {
        PvkPaloittain palat(db, JaksonValinta(), kuut[m].taulu, edelle);
        while (palat.Seuraava()) {
            const Lukija& r = palat.Rivi();
            const std::string_view debet = TiliAvain(r.Utf8(kDebet), varaD);
            const std::string_view kredit = TiliAvain(r.Utf8(kKredit), varaK);
            const size_t* d = debet.empty() ? nullptr : j.Ryhma(debet);
            // A row with the account on both sides comes once.
            const size_t* k = kredit.empty() || kredit == debet ? nullptr : j.Ryhma(kredit);
            // Rows written from the indexes already are passed.
            const std::pair<size_t, qint64> paikka{m, r.Kokonaisluku(kPvkKenttia)};
            if (d && paikka <= j.kirjoitettuAsti[*d]) d = nullptr;
            if (k && paikka <= j.kirjoitettuAsti[*k]) k = nullptr;
            if (!d && !k)
                continue;
            pakattu.clear();
            if (!suoraan || !suoraan(pakattu, r)) {
                pakattu.clear();
                t.resize(0);
                teksti(t, r);
                PakkaaRiviteksti(pakattu, t);
            }
            const auto lisaa = [&](size_t ryhma, bool debetPuoli) {
                const bool plus = Plussalla(r, debetPuoli, j.avaimet[ryhma]);
                tietue.clear();
                KirjoitaPakattuLuku(tietue, m * 2 + (plus ? 0 : 1));
                tietue += pakattu;
                j.varasto.Lisaa(ryhma, tietue);
            };
            if (d) {
                lisaa(*d, true);
                j.Summaa(*d, m, r, true, kredit == debet);
            }
            if (k) {
                lisaa(*k, false);
                j.Summaa(*k, m, r, false, true);
            }
        }
    }
}

} // namespace

void VuodenPkTekstirivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta, bool tab,
                         const std::function<void(const QString&)>& lisaa)
{
    VuodenPkTekstirivit(istunto.db(), istunto.Polku(), s, valinta, tab, lisaa);
}

void VuodenPkTekstirivit(Tietokanta& db, const QString& tietokanta, const PvkSarakkeet& s,
                         const VuodenPkValinta& valinta, bool tab, const std::function<void(const QString&)>& lisaa0,
                         qint64 indekseilla, bool omaYhteys, const std::function<void(QByteArrayView)>& tavut)
{
    // The file as the listing begins: a commit that reaches it before the
    // last row is read is told at the end.
    const TulosteenLahtotila lahtotila(db);
    qint64 kirjoitettu = 0;
    const auto lisaa = [&](const QString& r) {
        ++kirjoitettu;
        lisaa0(r);
    };
    const QString e = tab ? QStringLiteral("\t") : QString();
    const QChar desi = LeikeDesimaalimerkki();
    const int n = std::max(PvkNakyvia(s), 6);
    const auto erottimet = [&](int k) { return e.repeated(std::max(k, 0)); };
    const auto kentat = [&](const QStringList& t, int leveys) {
        QString r;
        for (const QString& x : t) r += tab ? e + x : Oikealle(x, leveys);
        return r;
    };

    QString kuusta, kuuhun;
    for (const VuodenPkKuukausi& k : VuodenPkKuukaudet(db)) {
        if (k.numero == valinta.ensimmainen && kuusta.isEmpty()) kuusta = k.nimi;
        if (k.numero == valinta.viimeinen && kuuhun.isEmpty()) kuuhun = k.nimi;
    }
    lisaa(KielellePap(QStringLiteral("Pääkirja ")) + QStringLiteral(" ") + kuusta + QStringLiteral(" - ") + kuuhun);
    lisaa(QString());
    lisaa(valinta.yritys);
    lisaa(QString());
    lisaa(tab ? QStringLiteral("Tietokanta = ") + e + tietokanta : QStringLiteral("Tietokanta =     ") + tietokanta);
    lisaa(QString());
    lisaa(QString());

    const QStringList kuuOtsikot = Kaanna({"Alkusaldo", "Debet", "Kredit", "Saldo", "Loppusaldo"});
    const QStringList jaksoOtsikot = Kaanna({"Alkusaldo", "Kauden debet", "Kauden kredit", "Kauden saldo", "Loppusaldo"});
    // The accounts and their figures, kept for the listing: each month's
    // figures point to a copy of the month the walk handed over.
    std::vector<VuodenPkTili> tilit;
    std::deque<VuodenPkKuukausi> tilienKuut;
    VuodenPkKayTilienLuvut(db, valinta.ensimmainen, valinta.viimeinen, [&](const VuodenPkTili& t) {
        VuodenPkTili& oma = tilit.emplace_back(t);
        for (size_t i = 0; i < oma.kuukaudet.size(); ++i) {
            VuodenPkTilinKuukausi& kk = oma.kuukaudet[i];
            if (i >= tilienKuut.size()) tilienKuut.push_back(kk.kuukausi ? *kk.kuukausi : VuodenPkKuukausi{});
            if (kk.kuukausi) kk.kuukausi = &tilienKuut[i];
            kk.lukija = nullptr;
            kk.avaimet = nullptr;
        }
    });
    const std::vector<VuodenPkKuukausi> kuut = valinta.ensimmainen <= valinta.viimeinen
                                                   ? VuodenPkJaksonKuukaudet(db, valinta.ensimmainen, valinta.viimeinen)
                                                   : std::vector<VuodenPkKuukausi>{};
    JaksonRivit jakso(db);
    LuoJaksonRyhmat(db, jakso);
    jakso.summat.assign(jakso.avaimet.size(), std::vector<JaksonRivit::Summa>(kuut.size()));
    PvkRivi rivi;
    const auto rivinTeksti = [&](QString& t, const Lukija& r) {
        if (!tab) {
            LisaaRiviRuudulle(t, s, r, desi);
            return;
        }
        for (int i = 0; i < kPvkKenttia; ++i) rivi[i] = r.Arvo(i);
        t = RiviErottimella(s, rivi, desi);
    };

    // An account written: its name, its rows month by month (each month with
    // rows closing with its figures), its period's figures.
    PaakirjanSummat summat;
    const VuodenPkTili* tili = nullptr;
    std::optional<size_t> tilinRyhma;  // the written account's group of rows
    std::string varaAlku;
    size_t m = 0;
    bool rivejaKuussa = false;
    // The figures of the written account for its month `kuu` (or, with
    // none, the whole range) from the rows listed under it; the opening of
    // the range is that of the columns before its first month.
    const auto riveista = [&](std::optional<size_t> kuu) {
        TilinSaldot t;
        t.alkusaldo = tili->jakso.alkusaldo;
        qint64 debet = 0, kredit = 0;
        if (tilinRyhma) {
            const std::vector<JaksonRivit::Summa>& kuittain = jakso.summat[*tilinRyhma];
            for (size_t i = 0; i < kuittain.size() && (!kuu || i <= *kuu); ++i) {
                if (kuu && i < *kuu) {
                    t.alkusaldo += kuittain[i].debet - kuittain[i].kredit;
                    continue;
                }
                debet += kuittain[i].debet;
                kredit += kuittain[i].kredit;
            }
        }
        AsetaKuunLuvut(t, debet, kredit);
        return t;
    };
    const auto paataKuu = [&] {
        if (rivejaKuussa && valinta.kuukausisaldot) {
            VuodenPkTilinKuukausi kk = tili->kuukaudet[m];
            kk.saldot = riveista(m);
            if (tab) {
                lisaa(erottimet(n - 5) + kk.kuukausi->nimi + kentat(kuuOtsikot, 0));
                const QStringList l = Luvut(kk.saldot);
                lisaa(erottimet(n - 4) + l.first() + kentat(l.mid(1), 0));
            } else {
                lisaa(QString(11, QLatin1Char(' ')) + kentat(kuuOtsikot, 20));
                lisaa(QString(11, QLatin1Char(' ')) + kentat(Luvut(kk.saldot), 20));
            }
            lisaa(QString());
        }
        rivejaKuussa = false;
    };
    const auto tilinAlku = [&](const VuodenPkTili& t) {
        tili = &t;
        const size_t* r = jakso.Ryhma(TiliAvain(t.numero.toStdString(), varaAlku));
        tilinRyhma = r ? std::optional<size_t>(*r) : std::nullopt;
        m = 0;
        rivejaKuussa = false;
        lisaa(tab ? t.numero + e + t.nimi : t.numero + QStringLiteral("  ") + t.nimi);
    };
    const auto kuunRivi = [&](size_t kuu) {
        for (; m < kuu; ++m) paataKuu();
        rivejaKuussa = true;
    };
    const auto tilinRivi = [&](size_t kuu, const QString& teksti) {
        kuunRivi(kuu);
        lisaa(teksti);
    };
    const auto tilinLoppu = [&] {
        const VuodenPkTili& t = *tili;
        for (; m < t.kuukaudet.size(); ++m) paataKuu();
        const TilinSaldot luvut = riveista(std::nullopt);
        summat.Lisaa(luvut);
        if (tab) {
            lisaa(erottimet(n - 5) + kuusta + QStringLiteral(" -") + kentat(jaksoOtsikot, 0));
            lisaa(erottimet(n - 5) + kuuhun + kentat(Luvut(luvut), 0));
        } else {
            lisaa(Oikealle(kuusta + QStringLiteral(" -"), 20) + kentat(jaksoOtsikot, 20));
            lisaa(Oikealle(kuuhun, 20) + kentat(Luvut(luvut), 20));
        }
        lisaa(QString());
    };

    // The first page from the journals' account indexes: the first accounts'
    // rows read by account, month by month, until the page is full. An
    // account listed twice, or one a journal stores otherwise than trimmed,
    // ends it.
    std::string vara;
    size_t seuraava = 0;     // the first account not written whole
    bool aloitettu = false;  // its name and rows up to kirjoitettuAsti written
    bool indeksit = kirjoitettu < indekseilla;
    for (const VuodenPkKuukausi& k : kuut)
        indeksit = indeksit && TilinRivihaku::Kaytettavissa(db, k.taulu);
    if (indeksit) {
        std::vector<TilinRivihaku> haut;
        for (const VuodenPkKuukausi& k : kuut)
            haut.emplace_back(db, k.taulu, JaksonValinta(), kDebet, kKredit, kPvkKenttia);
        std::unordered_map<std::string, int> kertoja;
        for (const VuodenPkTili& t : tilit) ++kertoja[std::string(TiliAvain(t.numero.toStdString(), vara))];
        QString teksti;
        for (; seuraava < tilit.size() && kirjoitettu < indekseilla; ++seuraava) {
            const VuodenPkTili& t = tilit[seuraava];
            const std::string avain(TiliAvain(t.numero.toStdString(), vara));
            const size_t* ryhma = jakso.Ryhma(avain);
            if (ryhma) {
                if (kertoja[avain] > 1)
                    break;
                const QString a = jakso.avaimet[*ryhma];
                bool suorat = true;
                for (TilinRivihaku& h : haut) suorat = suorat && h.Suorat(a);
                if (!suorat)
                    break;
            }
            tilinAlku(t);
            if (ryhma) {
                std::pair<size_t, qint64> asti = kEiKirjoitettu;
                bool kokonaan = true;
                for (size_t kk = 0; kk < haut.size() && kokonaan; ++kk) {
                    asti = {kk, std::numeric_limits<qint64>::min()};
                    kokonaan = haut[kk].Kay(jakso.avaimet[*ryhma], std::numeric_limits<qint64>::min(), true,
                                            [&](const Lukija& r, bool debetPuoli) {
                                                if (kirjoitettu >= indekseilla) return false;
                                                teksti.resize(0);
                                                rivinTeksti(teksti, r);
                                                teksti += QLatin1Char(
                                                    Plussalla(r, debetPuoli, jakso.avaimet[*ryhma]) ? '+' : '-');
                                                tilinRivi(kk, teksti);
                                                asti.second = r.Kokonaisluku(kPvkKenttia);
                                                // A row with the account on
                                                // both sides comes once.
                                                const QString& a = jakso.avaimet[*ryhma];
                                                const bool molemmat =
                                                    r.Teksti(kDebet).trimmed() == a && r.Teksti(kKredit).trimmed() == a;
                                                jakso.Summaa(*ryhma, kk, r, debetPuoli || molemmat,
                                                             !debetPuoli || molemmat);
                                                return true;
                                            });
                }
                jakso.kirjoitettuAsti[*ryhma] = kokonaan ? kKaikkiKirjoitettu : asti;
                if (!kokonaan) {
                    aloitettu = true;
                    break;
                }
            }
            tilinLoppu();
        }
    }

    // The rest: the months' journals read once, in order (in slices, each a
    // short read of its own), before the accounts are written in the chart's
    // order.
    // On screen a plain row is packed straight from its cells, each with its
    // two-blank gap.
    const TasaAsettelu asettelu = PvkTasaAsettelu(s, 2);
    const char desiTavu = desi == QLatin1Char(',') ? ',' : '.';
    std::function<bool(std::string&, const Lukija&)> suoraan;
    if (!tab)
        suoraan = [&](std::string& k, const Lukija& r) {
            return PakkaaTositerivi(k, s, asettelu, r, 0, asettelu.pituus, true, desiTavu);
        };
    LueJaksonRivit(db, jakso, kuut, rivinTeksti, suoraan, omaYhteys);
    QString teksti;
    // A kept row of plain ASCII is handed on as its bytes, with its sign.
    std::string tavurivi(size_t(std::max(asettelu.pituus, 0)) + 1, ' ');
    for (size_t i = seuraava; i < tilit.size(); ++i) {
        const VuodenPkTili& t = tilit[i];
        if (!(aloitettu && i == seuraava)) tilinAlku(t);
        if (const size_t* ryhma = jakso.Ryhma(TiliAvain(t.numero.toStdString(), vara)))
            jakso.varasto.Kay(*ryhma, [&](std::string_view tietue) {
                const char* p = tietue.data();
                const quint64 otsikko = LuePakattuLuku(p);
                const char merkki = otsikko & 1 ? '-' : '+';
                const qsizetype n = tavut ? PuraAsciiRiviteksti(tavurivi.data(), qsizetype(tavurivi.size()) - 1, p,
                                                               tietue.data() + tietue.size())
                                          : -1;
                if (n >= 0) {
                    kuunRivi(otsikko >> 1);
                    tavurivi[size_t(n)] = merkki;
                    ++kirjoitettu;
                    tavut(QByteArrayView(tavurivi.data(), n + 1));
                    std::memset(tavurivi.data(), ' ', size_t(n) + 1);
                    return true;
                }
                std::fill(tavurivi.begin(), tavurivi.end(), ' ');
                teksti.resize(0);
                PuraRiviteksti(teksti, p, tietue.data() + tietue.size());
                teksti += QLatin1Char(merkki);
                tilinRivi(otsikko >> 1, teksti);
                return true;
            });
        tilinLoppu();
    }

    lisaa(QString());
    const QStringList isot = Kaanna({"ALKUSALDO", "KAUDEN DEBET", "KAUDEN KREDIT", "KAUDEN SALDO", "LOPPUSALDO"});
    const QString debet = KielellePap(QStringLiteral("Debet yhteensä:"));
    const QString kredit = KielellePap(QStringLiteral("Kredit yhteensä:"));
    if (tab) {
        lisaa(erottimet(n - 4) + isot.first() + kentat(isot.mid(1), 0));
        lisaa(erottimet(n - 5) + debet + e + SentitRyhmiteltyna(summat.alkuDebet) + e + SentitRyhmiteltyna(summat.kuunDebet) +
              e + e + SentitRyhmiteltyna(summat.saldoDebet) + e + SentitRyhmiteltyna(summat.loppuDebet));
        lisaa(erottimet(n - 5) + kredit + e + SentitRyhmiteltyna(-summat.alkuKredit) + e + e +
              SentitRyhmiteltyna(-summat.kuunKredit) + e + SentitRyhmiteltyna(-summat.saldoKredit) + e +
              SentitRyhmiteltyna(-summat.loppuKredit));
    } else {
        lisaa(Oikealle(isot.first(), 40) + kentat(isot.mid(1), 20));
        lisaa(Oikealle(debet, 20) + Oikealle(SentitRyhmiteltyna(summat.alkuDebet), 20) +
              Oikealle(SentitRyhmiteltyna(summat.kuunDebet), 20) + Oikealle(SentitRyhmiteltyna(summat.saldoDebet), 40) +
              Oikealle(SentitRyhmiteltyna(summat.loppuDebet), 20));
        lisaa(Oikealle(kredit, 20) + Oikealle(SentitRyhmiteltyna(-summat.alkuKredit), 20) +
              Oikealle(SentitRyhmiteltyna(-summat.kuunKredit), 40) + Oikealle(SentitRyhmiteltyna(-summat.saldoKredit), 20) +
              Oikealle(SentitRyhmiteltyna(-summat.loppuKredit), 20));
    }
    if (lahtotila.Muuttunut()) {
        lisaa(QString());
        lisaa(MuuttuiKeskenTeksti());
    }
}

namespace {
bool Kirjoita(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta, bool tab,
              const QString& polku)
{
    return Suojaa(45, QString(), tab ? QStringLiteral("VuodenPkLevylleErottimella") : QStringLiteral("VuodenPkRuudulle"),
                  [&] {
                      Tekstikirjoittaja tiedosto(polku);
                      VuodenPkTekstirivit(istunto, s, valinta, tab, [&](const QString& r) { tiedosto.Rivi(r); });
                      tiedosto.Valmis();
                  });
}
} // namespace

bool VuodenPkRuudulle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta)
{
    const QString tietokanta = istunto.Polku();
    const auto kirjoita = [tietokanta, s, valinta](Tietokanta& db, const Ruuturivi& rivi, const Ruututavut& tavut) {
        VuodenPkTekstirivit(
            db, tietokanta, s, valinta, false, [&](const QString& r) { rivi(r); }, Ruutuajo::kEnsimmainenSivu, true,
            [&](QByteArrayView r) { tavut(r); });
        return true;
    };
    const QString otsikko = KielellePap(QStringLiteral("Ruututuloste - pääkirja koko tilikaudelta"));
    return se_RuudulleTaustalla(istunto.db().Polku(), RuudunTavukirjoittaja(kirjoita),
                                {45, QString(), QStringLiteral("VuodenPkRuudulle")}, YritysKansioPolku(),
                                QStringLiteral("~ruutu.tmp"),
                                [otsikko](std::shared_ptr<Ruutuajo> ajo) {
                                    gRuutuTiedosto = ajo->Polku();
                                    NaytaTabTuloste(otsikko, std::move(ajo));
                                });
}

bool VuodenPkLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const VuodenPkValinta& valinta,
                                const QString& polku)
{
    return Kirjoita(istunto, s, valinta, true, polku);
}
