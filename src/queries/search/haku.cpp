#include "queries/search/haku.h"

#include "common/sentit.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tyotiedostot.h"
#include "printouts/pvkotsikot.h"

#include <QDir>
#include <cmath>
#include <functional>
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


QStringList lahteenPaivakirjat(Tietokanta& haku)
{
    QStringList t;
    for (const QVariantList& r :
         haku.Rivit(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(kAlias)))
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

qint64 lisaa(Tietokanta& haku, const QString& kohde, const QString& lahde, const QString& taulu, const SqlEhto& ehto)
{
    TarkistaYrityksenTiedosto(lahde);
    Liitos l(haku, kAlias, lahde);
    const QString s = journalinSarakkeet();
    const QString lahdeTaulu = kAlias + QLatin1Char('.') + Lainaa(taulu);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) SELECT %2, ?, ?, %6 FROM %7 WHERE %8 ORDER BY %6")
                            .arg(Lainaa(kohde), s, Lainaa(kLahdeTietokanta), Lainaa(kLahdeTaulu),
                                 Lainaa(kLahdeRivi), Lainaa(kRivijarjestys), lahdeTaulu, ehto.ehto);
    QVariantList arvot{lahde, taulu};
    arvot += ehto.arvot;
    return haku.Suorita(sql, arvot);
}

// Appends the rows of every journal of `lahde` that `valitse` keeps.
qint64 lisaaKaikista(Tietokanta& haku, const QString& lahde, const SqlEhto& e,
                     const std::function<bool(const QString&)>& valitse = {},
                     const QString& kohde = kHakutulos)
{
    QStringList taulut;
    {
        TarkistaYrityksenTiedosto(lahde);
        Liitos l(haku, kAlias, lahde);
        taulut = lahteenPaivakirjat(haku);
    }
    qint64 n = 0;
    for (const QString& t : taulut)
        if (!valitse || valitse(t)) n += lisaa(haku, kohde, lahde, t, e);
    return n;
}

} // namespace

OmaValiaikainen UusiHakutiedosto() { return UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~haku.tmp")); }

std::unique_ptr<Tietokanta> LuoHakutiedosto(const QString& polku)
{
    auto db = Tietokanta::Luo(polku);
    // A scratch file rebuilt by every search: no need to wait for the disk.
    db->Suorita(QStringLiteral("PRAGMA synchronous = OFF"));
    luoTulostaulu(*db, kHakutulos);
    return db;
}

qint64 LisaaLoydot(Tietokanta& haku, const QString& lahde, const QString& taulu, const SqlEhto& ehto)
{
    return lisaa(haku, kHakutulos, lahde, taulu, ehto);
}

QStringList YrityksenTilikaudet()
{
    QStringList t;
    for (const QFileInfo& f :
         QDir(YritysKansioPolku()).entryInfoList({QStringLiteral("*.qop")}, QDir::Files, QDir::Name))
        t << f.absoluteFilePath();
    return t;
}

qint64 HaeRivit(Kirjanpitoistunto& istunto, Hakualue alue, const Hakuehto& h, const QString& polku)
{
    const SqlEhto e = RiviEhto(h);
    auto haku = LuoHakutiedosto(polku);
    switch (alue) {
    case Hakualue::AvoinPaivakirja:
        return LisaaLoydot(*haku, istunto.Polku(), istunto.PvkTaulu(), e);
    case Hakualue::KokoTilikausi:
        return lisaaKaikista(*haku, istunto.Polku(), e);
    case Hakualue::KaikkiTilikaudet: {
        // Gathered first, then written again sorted by date (a text that is
        // no date after every date) and voucher number, so the window pages
        // the table in its stored order.
        const QString raaka = QStringLiteral("hakuraaka");
        luoTulostaulu(*haku, raaka);
        qint64 n = 0;
        std::exception_ptr vika;
        try {
            for (const QString& kausi : YrityksenTilikaudet()) n += lisaaKaikista(*haku, kausi, e, {}, raaka);
        } catch (...) {
            vika = std::current_exception();
        }
        const QString s = journalinSarakkeet() + QStringLiteral(", ") + Lainaa(kLahdeTietokanta) +
                          QStringLiteral(", ") + Lainaa(kLahdeTaulu) + QStringLiteral(", ") + Lainaa(kLahdeRivi);
        haku->Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY "
                                     "coalesce(datevalue(Paivamaara), 2958465), Tositenumero, %4")
                          .arg(Lainaa(kHakutulos), s, Lainaa(raaka), Lainaa(kRivijarjestys)));
        haku->PoistaTaulu(raaka);
        if (vika) std::rethrow_exception(vika);
        return n;
    }
    }
    return 0;
}

qint64 HaeTilinRivit(Kirjanpitoistunto& istunto, const QString& tili, const TilinHakualue& alue,
                     const QString& polku)
{
    const SqlEhto e{QStringLiteral("(Debet = ? OR Kredit = ?)"), {tili, tili}};
    auto haku = LuoHakutiedosto(polku);
    if (alue.kokoTilikausi) return lisaaKaikista(*haku, istunto.Polku(), e);
    if (alue.tamaPaivakirja) return LisaaLoydot(*haku, istunto.Polku(), istunto.PvkTaulu(), e);
    if (alue.edellinenPaivakirja) {
        const QString alku =
            QStringLiteral("pvk%1").arg(PvkSarjaNumero(istunto.PvkTaulu()) - 1, 2, 10, QLatin1Char('0'));
        return lisaaKaikista(*haku, istunto.Polku(), e, [&](const QString& t) { return t.left(5) == alku; });
    }
    if (alue.viimeTilikausi) return lisaaKaikista(*haku, alue.viimeTilikausiPolku, e);
    if (alue.kaikkiTilikaudet) {
        qint64 n = 0;
        for (const QString& kausi : YrityksenTilikaudet()) n += lisaaKaikista(*haku, kausi, e);
        return n;
    }
    return 0;
}

TilinHakusummat LaskeTilinHakusummat(Tietokanta& haku, const QString& tili)
{
    TilinHakusummat s;
    const QVariantList r =
        haku.Rivit(QStringLiteral("SELECT count(*), "
                                  "sum(CAST(round(coalesce(Summa, 0) * 100) AS INTEGER)), "
                                  "sum(CASE WHEN Debet = ? THEN CAST(round(coalesce(Summa, 0) * 100) AS INTEGER) ELSE 0 END), "
                                  "sum(CASE WHEN Kredit = ? THEN CAST(round(coalesce(Summa, 0) * 100) AS INTEGER) ELSE 0 END) "
                                  "FROM %1")
                       .arg(Lainaa(kHakutulos)),
                   {tili, tili})
            .front();
    s.rivit = r.value(0).toLongLong();
    s.kaikkiSentit = r.value(1).toLongLong();
    s.debetSentit = r.value(2).toLongLong();
    s.kreditSentit = r.value(3).toLongLong();
    return s;
}

QString TilinHaunOtsikkolisa(const TilinHakusummat& s)
{
    if (s.rivit == 0) return KielelleRuu(QStringLiteral(" (ei löydetty)"));
    return QStringLiteral(" - %1").arg(s.rivit) + KielelleRuu(QStringLiteral(" riviä / ")) +
           QStringLiteral("Debet  ") + PvkSummaTeksti(s.debetSentit) + QStringLiteral(" EUR  /  ") +
           QStringLiteral("Kredit ") + PvkSummaTeksti(s.kreditSentit) + QStringLiteral(" EUR  /  ") +
           KielelleRuu(QStringLiteral("erotus ")) + PvkSummaTeksti(s.debetSentit - s.kreditSentit) +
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
            ehto << QStringLiteral("CAST(round(Summa * 100) AS INTEGER) IS ?");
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
