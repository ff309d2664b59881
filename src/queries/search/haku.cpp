#include "queries/search/haku.h"

#include "common/sentit.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "platform/db/avainviipaleet.h"
#include "platform/db/rivifunktio.h"
#include "platform/db/synkronoimaton.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tyotiedostot.h"
#include "printouts/pvkotsikot.h"

#include <QDir>
#include <cmath>
#include <functional>
#include <span>
#include <vector>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAlias = QStringLiteral("lahde");

// The journal columns of `hakutulos` in their order.
QString journalinSarakkeet()
{
    QStringList s;
    for (const QString& k : HaettavatKentat()) s << Lainaa(k);
    s << Lainaa(QStringLiteral("Tunniste"));
    return s.join(QStringLiteral(", "));
}


QStringList lahteenPaivakirjat(Tietokanta& haku, const QString& alias = kAlias)
{
    QStringList t;
    for (const QVariantList& r :
         haku.Rivit(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(alias)))
        if (OnkoPaivakirja(r.value(0).toString())) t << r.value(0).toString();
    std::stable_sort(t.begin(), t.end(), [](const QString& a, const QString& b) {
        const int sa = PvkSarjaNumero(a), sb = PvkSarjaNumero(b);
        return sa != sb ? sa < sb : a < b;
    });
    return t;
}

// A table of the journal layout with the hidden source columns.
void luoTulostaulu(Tietokanta& db, const QString& nimi)
{
    paivakirjat::LuoTaulu(db, nimi);
    db.LisaaKentta(nimi, {kLahdeTietokanta, Kenttatyyppi::Muistio, 0});
    db.LisaaKentta(nimi, {kLahdeTaulu, Kenttatyyppi::Teksti, 64});
    db.LisaaKentta(nimi, {kLahdeRivi, Kenttatyyppi::Long, 0});
}

// The names of the counting functions on the search file's connection.
constexpr const char* kKayty = "haku_kayty";
constexpr const char* kLoydetty = "haku_loydetty";

// The rows of `taulu` in the attached file that meet the condition, all
// columns of `hakutulos` in its order (the source file and table bound),
// each row counted as it is gone through (as a row of source `haara`) and as
// it is kept; with `haarana` the source's number is a column too, to sort
// the rows of many sources by.
QString loydot(const QString& alias, const QString& taulu, const SqlEhto& ehto, int haara, bool haarana = false)
{
    return QStringLiteral("SELECT %1, ? AS lt, ? AS ltaulu, %2(%3) AS lrivi%9 FROM %4.%5 WHERE %6(%8) AND (%7)")
        .arg(journalinSarakkeet(), QLatin1String(kLoydetty), Lainaa(kRivijarjestys), alias, Lainaa(taulu),
             QLatin1String(kKayty), ehto.ehto)
        .arg(haara)
        .arg(haarana ? QStringLiteral(", %1 AS haara").arg(haara) : QString());
}

QString kaikkiSarakkeet()
{
    return journalinSarakkeet() + QStringLiteral(", ") + Lainaa(kLahdeTietokanta) + QStringLiteral(", ") +
           Lainaa(kLahdeTaulu) + QStringLiteral(", ") + Lainaa(kLahdeRivi);
}

// The search file's connection with its counters and the stop. The
// counters run inside the statements: the rows gone through, told by the
// source (journal) they come from, and the rows found.
class Hakuyhteys {
public:
    Hakuyhteys(const QString& polku, Hakuseuranta* seuranta)
        : db_(LuoHakutiedosto(polku)), seuranta_(seuranta ? seuranta : &oma_),
          kayty_(*db_, kKayty, 1,
                 [this](std::span<const std::optional<qint64>> v) -> std::optional<qint64> {
                     const qint64 h = v[0].value_or(-1);
                     if (h != haara_ && h >= 0 && h < qint64(haarat_.size())) {
                         haara_ = h;
                         seuranta_->AsetaLahde(haarat_[size_t(h)]);
                     }
                     seuranta_->KaytyLaskuri().fetch_add(1, std::memory_order_relaxed);
                     return 1;
                 }),
          loydetty_(*db_, kLoydetty, 1, [this](std::span<const std::optional<qint64>> v) {
              seuranta_->LoydettyLaskuri().fetch_add(1, std::memory_order_relaxed);
              return v[0];
          })
    {
        seuranta_->AsetaYhteys(db_.get());
    }
    ~Hakuyhteys() { seuranta_->AsetaYhteys(nullptr); }
    Tietokanta& db() { return *db_; }
    // Before each statement: a stop asked between two ends the search here.
    void Jatka(const QString& lahde)
    {
        if (seuranta_->Keskeytetty()) throw Virhe(virhe::Keskeytetty, QStringLiteral("Haku keskeytettiin."));
        seuranta_->AsetaLahde(lahde);
    }
    // A source of the statements' rows, by the name the window shows.
    int Haara(const QString& lahde)
    {
        haarat_.push_back(lahde);
        return int(haarat_.size()) - 1;
    }
    Hakuseuranta& seuranta() { return *seuranta_; }

private:
    std::unique_ptr<Tietokanta> db_;
    Hakuseuranta oma_;
    Hakuseuranta* seuranta_;
    std::vector<QString> haarat_;
    qint64 haara_ = -1;
    Rivifunktio kayty_, loydetty_;
};

// The statement interrupted by a stop fails with the engine's interrupt:
// told as the stop it is.
template <class F>
auto keskeytettavissa(Hakuyhteys& y, F&& f)
{
    try {
        return f();
    } catch (const Virhe&) {
        if (y.seuranta().Keskeytetty()) throw Virhe(virhe::Keskeytetty, QStringLiteral("Haku keskeytettiin."));
        throw;
    }
}

QString lahdeTeksti(const QString& lahde, const QString& taulu)
{
    return QFileInfo(lahde).fileName() + QStringLiteral(" / ") + taulu;
}

// Appends the rows of journal `taulu` of the attached file that meet the
// condition, in the journal's order, up to its key `suurin` (taken when the
// file was attached). The journal is read in slices of its key, each its own
// short read of the period (Avainviipaleet), so a save on this or another
// workstation never waits for the whole search; the rows land in the same
// order as one statement over the whole journal would write them.
qint64 lisaaTaulusta(Hakuyhteys& y, const QString& kohde, const QString& lahde, const QString& taulu,
                     const SqlEhto& ehto, std::optional<qint64> suurin)
{
    const QString teksti = lahdeTeksti(lahde, taulu);
    y.Jatka(teksti);
    Tietokanta& haku = y.db();
    Avainviipaleet viipaleet(haku, kAlias + QLatin1Char('.') + Lainaa(taulu), Lainaa(kRivijarjestys), suurin);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) %3 AND %4 ORDER BY %5")
                            .arg(Lainaa(kohde), kaikkiSarakkeet(), loydot(kAlias, taulu, ehto, y.Haara(teksti)),
                                 viipaleet.Ehto(), Lainaa(kRivijarjestys));
    QVariantList arvot{lahde, taulu};
    arvot += ehto.arvot;
    return keskeytettavissa(y, [&] { return viipaleet.Suorita(sql, arvot, [&] { y.Jatka(teksti); }); });
}

// Appends the rows of the journals of `lahde` that `valitse` keeps (every
// journal without it), journal by journal; the rows read are those each
// journal held at one moment, when the file was attached.
qint64 lisaaKaikista(Hakuyhteys& y, const QString& lahde, const SqlEhto& e,
                     const std::function<bool(const QString&)>& valitse = {},
                     const QString& kohde = kHakutulos)
{
    Liitos l(y.db(), kAlias, lahde);
    QStringList taulut;
    for (const QString& t : lahteenPaivakirjat(y.db()))
        if (!valitse || valitse(t)) taulut << t;
    QStringList nimet;
    for (const QString& t : taulut) nimet << kAlias + QLatin1Char('.') + Lainaa(t);
    const auto suurimmat = keskeytettavissa(
        y, [&] { return Avainviipaleet::SuurimmatAvaimet(y.db(), nimet, Lainaa(kRivijarjestys)); });
    qint64 n = 0;
    for (qsizetype i = 0; i < taulut.size(); ++i)
        n += lisaaTaulusta(y, kohde, lahde, taulut[i], e, suurimmat[size_t(i)]);
    return n;
}

// Appends the rows of the one journal `taulu` of `lahde`.
qint64 lisaa(Hakuyhteys& y, const QString& lahde, const QString& taulu, const SqlEhto& e)
{
    Liitos l(y.db(), kAlias, lahde);
    const auto suurin = keskeytettavissa(y, [&] {
        return Avainviipaleet::SuurimmatAvaimet(y.db(), {kAlias + QLatin1Char('.') + Lainaa(taulu)},
                                                Lainaa(kRivijarjestys));
    });
    return lisaaTaulusta(y, kHakutulos, lahde, taulu, e, suurin.front());
}

} // namespace

OmaValiaikainen UusiHakutiedosto() { return UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~haku.tmp")); }

std::unique_ptr<Tietokanta> LuoHakutiedosto(const QString& polku)
{
    // A scratch file rebuilt by every search, committed once for every
    // slice of a journal read: its journal kept in memory, nothing waits
    // for the disk.
    auto db = LuoSynkronoimatonKanta(polku);
    luoTulostaulu(*db, kHakutulos);
    return db;
}

qint64 LisaaLoydot(Tietokanta& haku, const QString& lahde, const QString& taulu, const SqlEhto& ehto)
{
    TarkistaYrityksenTiedosto(lahde);
    const auto sama = [](std::span<const std::optional<qint64>> v) { return v[0]; };
    Rivifunktio k(haku, kKayty, 1, sama), l(haku, kLoydetty, 1, sama);
    Liitos liitos(haku, kAlias, lahde);
    QVariantList arvot{lahde, taulu};
    arvot += ehto.arvot;
    return haku.Suorita(QStringLiteral("INSERT INTO %1 (%2) %3 ORDER BY %4")
                            .arg(Lainaa(kHakutulos), kaikkiSarakkeet(), loydot(kAlias, taulu, ehto, 0),
                                 Lainaa(kRivijarjestys)),
                        arvot);
}

QStringList YrityksenTilikaudet()
{
    QStringList t;
    for (const QFileInfo& f :
         QDir(YritysKansioPolku()).entryInfoList({QStringLiteral("*.qop")}, QDir::Files, QDir::Name))
        t << f.absoluteFilePath();
    return t;
}

QString Hakuseuranta::Lahde() const
{
    // The window gets a text of its own: a buffer shared with the search's
    // would be freed by whichever thread lets go of it last, by a count kept
    // inside Qt that ThreadSanitizer cannot see.
    std::lock_guard<std::mutex> l(lukko_);
    return QString(lahde_.constData(), lahde_.size());
}

void Hakuseuranta::Keskeyta()
{
    std::lock_guard<std::mutex> l(lukko_);
    seis_ = true;
    if (db_) db_->Keskeyta();
}

void Hakuseuranta::AsetaLahde(const QString& lahde)
{
    std::lock_guard<std::mutex> l(lukko_);
    lahde_ = lahde;
}

void Hakuseuranta::AsetaYhteys(Tietokanta* db)
{
    std::lock_guard<std::mutex> l(lukko_);
    db_ = db;
}

Hakusuunnitelma SuunnitteleHaku(Kirjanpitoistunto& istunto, Hakualue alue, const Hakuehto& h)
{
    Hakusuunnitelma s;
    s.alue = alue;
    s.ehto = RiviEhto(h);
    if (alue == Hakualue::KaikkiTilikaudet)
        s.tiedostot = YrityksenTilikaudet();
    else
        s.tiedostot = {istunto.Polku()};
    if (alue == Hakualue::AvoinPaivakirja) s.taulu = istunto.PvkTaulu();
    for (const QString& t : s.tiedostot) TarkistaYrityksenTiedosto(t);
    return s;
}

namespace {

const QString kPaivajarjestys = QStringLiteral("coalesce(datevalue(Paivamaara), 2958465), Tositenumero");

qint64 ajaHaku(Hakuyhteys& y, const Hakusuunnitelma& s)
{
    Tietokanta& haku = y.db();
    switch (s.alue) {
    case Hakualue::AvoinPaivakirja:
        return lisaa(y, s.tiedostot.value(0), s.taulu, s.ehto);
    case Hakualue::KokoTilikausi:
        return lisaaKaikista(y, s.tiedostot.value(0), s.ehto);
    case Hakualue::KaikkiTilikaudet: {
        // Sorted by date (a text that is no date after every date) and
        // voucher number, rows equal in both in the order of the files, of
        // their journals and of the rows, so the window pages the table in
        // its stored order. The periods are read in slices into a table of
        // the search file in that order, then written again sorted: the sort
        // reads the search file alone, which no other workstation waits for.
        const QString raaka = QStringLiteral("hakuraaka");
        luoTulostaulu(haku, raaka);
        qint64 n = 0;
        for (const QString& kausi : s.tiedostot) n += lisaaKaikista(y, kausi, s.ehto, {}, raaka);
        y.Jatka(KielelleRuu(QStringLiteral("järjestän löydetyt rivit")));
        const QString c = kaikkiSarakkeet();
        keskeytettavissa(y, [&] {
            return haku.Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %5, %4")
                                    .arg(Lainaa(kHakutulos), c, Lainaa(raaka), Lainaa(kRivijarjestys), kPaivajarjestys));
        });
        haku.PoistaTaulu(raaka);
        return n;
    }
    }
    return 0;
}

} // namespace

qint64 AjaHaku(const Hakusuunnitelma& s, const QString& polku, Hakuseuranta* seuranta)
{
    Hakuyhteys y(polku, seuranta);
    // Whatever failed after a stop (a read that waited for a lock) is the stop.
    return keskeytettavissa(y, [&] { return ajaHaku(y, s); });
}

qint64 HaeRivit(Kirjanpitoistunto& istunto, Hakualue alue, const Hakuehto& h, const QString& polku,
                Hakuseuranta* seuranta)
{
    return AjaHaku(SuunnitteleHaku(istunto, alue, h), polku, seuranta);
}

qint64 HaeTilinRivit(Kirjanpitoistunto& istunto, const QString& tili, const TilinHakualue& alue,
                     const QString& polku)
{
    const SqlEhto e{QStringLiteral("(Debet = ? OR Kredit = ?)"), {tili, tili}};
    const auto kaikista = [&](Hakuyhteys& y, const QString& kausi, const std::function<bool(const QString&)>& valitse = {}) {
        TarkistaYrityksenTiedosto(kausi);
        return lisaaKaikista(y, kausi, e, valitse);
    };
    Hakuyhteys y(polku, nullptr);
    if (alue.kokoTilikausi) return kaikista(y, istunto.Polku());
    if (alue.tamaPaivakirja) {
        TarkistaYrityksenTiedosto(istunto.Polku());
        return lisaa(y, istunto.Polku(), istunto.PvkTaulu(), e);
    }
    if (alue.edellinenPaivakirja) {
        const QString alku =
            QStringLiteral("pvk%1").arg(PvkSarjaNumero(istunto.PvkTaulu()) - 1, 2, 10, QLatin1Char('0'));
        return kaikista(y, istunto.Polku(), [&](const QString& t) { return t.left(5) == alku; });
    }
    if (alue.viimeTilikausi) return kaikista(y, alue.viimeTilikausiPolku);
    if (alue.kaikkiTilikaudet) {
        qint64 n = 0;
        for (const QString& kausi : YrityksenTilikaudet()) n += kaikista(y, kausi);
        return n;
    }
    return 0;
}

TilinHakusummat LaskeTilinHakusummat(Tietokanta& haku, const QString& tili)
{
    // The stored euros are summed and each total rounded once (common/sentit.h).
    TilinHakusummat s;
    const QVariantList r =
        haku.Rivit(QStringLiteral("SELECT count(*), "
                                  "total(coalesce(Summa, 0)), "
                                  "total(CASE WHEN Debet = ? THEN coalesce(Summa, 0) ELSE 0 END), "
                                  "total(CASE WHEN Kredit = ? THEN coalesce(Summa, 0) ELSE 0 END) "
                                  "FROM %1")
                       .arg(Lainaa(kHakutulos)),
                   {tili, tili})
            .front();
    const double kaikki = SoluEuroina(r.value(1)), debet = SoluEuroina(r.value(2)), kredit = SoluEuroina(r.value(3));
    s.rivit = r.value(0).toLongLong();
    s.kaikkiSentit = Sentit_fe_KaksDes(kaikki);
    s.debetSentit = Sentit_fe_KaksDes(debet);
    s.kreditSentit = Sentit_fe_KaksDes(kredit);
    s.erotusSentit = Sentit_fe_KaksDes(debet - kredit);
    return s;
}

QString TilinHaunOtsikkolisa(const TilinHakusummat& s)
{
    if (s.rivit == 0) return KielelleRuu(QStringLiteral(" (ei löydetty)"));
    return QStringLiteral(" - %1").arg(s.rivit) + KielelleRuu(QStringLiteral(" riviä / ")) +
           QStringLiteral("Debet  ") + PvkSummaTeksti(s.debetSentit) + QStringLiteral(" EUR  /  ") +
           QStringLiteral("Kredit ") + PvkSummaTeksti(s.kreditSentit) + QStringLiteral(" EUR  /  ") +
           KielelleRuu(QStringLiteral("erotus ")) + PvkSummaTeksti(s.erotusSentit) +
           QStringLiteral(" EUR  /  ") + KielelleRuu(QStringLiteral("Rivit yht ")) +
           PvkSummaTeksti(s.kaikkiSentit) + QStringLiteral(" EUR");
}

std::optional<qint64> LoydonPaivakirjanRivi(Kirjanpitoistunto& istunto, Tietokanta& haku, qint64 hakuRivi)
{
    if (!istunto.PvkAuki()) return std::nullopt;
    const QStringList& k = HaettavatKentat();
    QStringList s;
    for (const QString& n : k) s << Lainaa(n);
    const auto rivit = haku.Rivit(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                      .arg(s.join(QLatin1Char(',')), Lainaa(kLahdeTietokanta), Lainaa(kLahdeTaulu),
                                           Lainaa(kHakutulos), Lainaa(kRivijarjestys)),
                                  {hakuRivi});
    if (rivit.empty()) return std::nullopt;
    const QVariantList& r = rivit.front();
    if (QFileInfo(r.value(10).toString()) != QFileInfo(istunto.Polku()) ||
        r.value(11).toString().compare(istunto.PvkTaulu(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringList ehto;
    QVariantList arvot;
    for (int i = 0; i < k.size(); ++i) {
        if (k[i] == QLatin1String("Summa")) {
            ehto << QStringLiteral("SentitSuoraan(Summa) IS ?");
            arvot << (r.value(i).isNull() ? QVariant() : QVariant(SentitSuoraan(r.value(i).toDouble())));
        } else {
            ehto << Lainaa(k[i]) + QStringLiteral(" IS ?");
            arvot << r.value(i);
        }
    }
    const QVariant a = istunto.db().Arvo(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
                                             .arg(Lainaa(kRivijarjestys), Lainaa(istunto.PvkTaulu()),
                                                  ehto.join(QStringLiteral(" AND "))),
                                         arvot);
    if (a.isNull()) return std::nullopt;
    return a.toLongLong();
}
