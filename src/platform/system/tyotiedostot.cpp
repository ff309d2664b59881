#include "platform/system/tyotiedostot.h"

#include "platform/db/virhe.h"
#include "platform/system/tiedostolukot.h"

#include <QFileInfo>
#include <QMutex>
#include <QObject>
#include <QRegularExpression>
#include <deque>
#include <list>
#include <map>

namespace {

// Every work file a run writes, by the name the system gives it.
const QStringList kLajit = {
    // searches, queries and their found rows
    QStringLiteral("~haku.tmp"), QStringLiteral("~poimint.tmp"), QStringLiteral("~sql.tmp"),
    // printouts and listings to screen
    QStringLiteral("ruutu.tmp"), QStringLiteral("~ruutu.tmp"), QStringLiteral("~ruutu.txt"),
    QStringLiteral("~tilipvk.tmp"), QStringLiteral("~tapruu.tmp"), QStringLiteral("~tpruudu.tmp"),
    QStringLiteral("~tptuloste.tmp"), QStringLiteral("~tptuloste.rtf"), QStringLiteral("~kalruu.tmp"),
    QStringLiteral("~viennit.txt"), QStringLiteral("~leikep.txt"), QStringLiteral("~tilikartta.txt"),
    QStringLiteral("tpruutu.tmp"), QStringLiteral("tulostin.tmp"), QStringLiteral("fontit.tmp"),
    // the account transaction window's rows, a ledger listing's rows kept under their accounts
    QStringLiteral("~tapahtu.tmp"), QStringLiteral("~tiliriv.tmp"),
    // checks and their reports
    QStringLiteral("~tiltark.tmp"), QStringLiteral("~tilvir.tmp"), QStringLiteral("~tkatpr.tmp"),
    QStringLiteral("~wtrtark.tmp"), QStringLiteral("~ALV10tilit.txt"), QStringLiteral("~tulosjoukko.txt"),
    QStringLiteral("~5nroisettilit.txt"),
    // VAT
    QStringLiteral("~alvntar.tmp"), QStringLiteral("~alvbtar.tmp"), QStringLiteral("~alvtark.tmp"),
    QStringLiteral("~alvlask.txt"), QStringLiteral("~alvyhtl.tmp"), QStringLiteral("~kauspvk.tmp"),
    QStringLiteral("~ALV-viesti.tmp"), QStringLiteral("~alv255tilit.txt"), QStringLiteral("~eivoilisata.txt"), QStringLiteral("~testi255.txt"),
    QStringLiteral("~alvkorv.tmp"), QStringLiteral("~alvkor2.tmp"), QStringLiteral("~alvkor3.tmp"),
    // the tax account
    QStringLiteral("~vtalv.tmp"), QStringLiteral("~vttas.tmp"), QStringLiteral("~vt.tmp"),
    QStringLiteral("~vtitse.tmp"), QStringLiteral("~vtveroh.tmp"),
    // cost centres, sub-ledger, bank material
    QStringLiteral("~kpkayte.tmp"), QStringLiteral("~respaiv.tmp"), QStringLiteral("~isosaap.tmp"),
    QStringLiteral("~isoiban.tmp"), QStringLiteral("~titoloppusaldo.tmp"),
    // accounts added from files
    QStringLiteral("~tilicsv.tmp"), QStringLiteral("~tilejdb.tmp"), QStringLiteral("~tilics2.tmp"),
    QStringLiteral("~tiledb2.tmp"), QStringLiteral("~tilics3.tmp"), QStringLiteral("~tilidb3.tmp"),
};

struct Laji {
    QString etuliite;  // "~haku-"
    QString loppu;     // ".tmp"
};

Laji lajiNimesta(const QString& nimi)
{
    const qsizetype piste = nimi.lastIndexOf(QLatin1Char('.'));
    return {nimi.left(piste) + QLatin1Char('-'), nimi.mid(piste)};
}

// The tail LuoOmaValiaikainen gives a name: a 64-bit random number in hex.
const QString kHanta = QStringLiteral("[0-9a-f]{1,16}");

// Kept work files: by window, and those shown outside the program by
// folder and kind, the latest last.
struct Pidetyt {
    QMutex lukko;
    std::map<QObject*, std::list<OmaValiaikainen>> ikkunoilla;
    std::map<QString, std::deque<OmaValiaikainen>> ilmanIkkunaa;
};

Pidetyt& pidetyt()
{
    static Pidetyt p;
    return p;
}

// Only the newest of a kind: a listing of a million rows writes a file of
// some hundred megabytes, and the viewer has read the older one by the time
// the next of its kind is shown.
constexpr size_t kPidettaviaIlmanIkkunaa = 1;

} // namespace

const QStringList& TyotiedostojenLajit()
{
    return kLajit;
}

const QStringList& TyotiedostojenKuviot()
{
    static const QStringList kuviot = [] {
        QStringList l;
        for (const QString& n : kLajit) {
            const Laji laji = lajiNimesta(n);
            const QString kuvio = laji.etuliite + QLatin1Char('*') + laji.loppu;
            // A work database's journal goes with it; one a killed run left alone goes too.
            l << kuvio << kuvio + QStringLiteral("-journal");
        }
        return l;
    }();
    return kuviot;
}

QString TyotiedostonLaji(const QString& tiedostonNimi)
{
    static const QList<std::pair<QRegularExpression, QString>> lausekkeet = [] {
        QList<std::pair<QRegularExpression, QString>> l;
        for (const QString& n : kLajit) {
            const Laji laji = lajiNimesta(n);
            l.append({QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(laji.etuliite) + kHanta +
                                         QRegularExpression::escape(laji.loppu) + QLatin1Char('$')),
                      n});
        }
        return l;
    }();
    for (const auto& [lauseke, nimi] : lausekkeet)
        if (lauseke.match(tiedostonNimi).hasMatch()) return nimi;
    return {};
}

OmaValiaikainen UusiTyotiedosto(const QString& kansio, const QString& nimi)
{
    if (!kLajit.contains(nimi))
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tuntematon työtiedosto: ") + nimi);
    const Laji laji = lajiNimesta(nimi);
    SiivoaOrvot(kansio, {laji.etuliite + QLatin1Char('*') + laji.loppu});
    return OmaValiaikainen(kansio, laji.etuliite, laji.loppu);
}

void PidaTyotiedosto(OmaValiaikainen tiedosto, QObject* ikkuna)
{
    if (tiedosto.Polku().isEmpty()) return;
    Pidetyt& p = pidetyt();
    if (ikkuna) {
        const bool uusi = [&] {
            QMutexLocker l(&p.lukko);
            const bool oli = p.ikkunoilla.count(ikkuna) > 0;
            p.ikkunoilla[ikkuna].push_back(std::move(tiedosto));
            return !oli;
        }();
        if (uusi)
            QObject::connect(ikkuna, &QObject::destroyed, [ikkuna] {
                std::list<OmaValiaikainen> pois;
                {
                    Pidetyt& q = pidetyt();
                    QMutexLocker l(&q.lukko);
                    if (auto it = q.ikkunoilla.find(ikkuna); it != q.ikkunoilla.end()) {
                        pois = std::move(it->second);
                        q.ikkunoilla.erase(it);
                    }
                }
            });
        return;
    }
    const QFileInfo f(tiedosto.Polku());
    const QString avain = f.absolutePath() + QLatin1Char('/') + TyotiedostonLaji(f.fileName());
    std::deque<OmaValiaikainen> pois;
    QMutexLocker l(&p.lukko);
    std::deque<OmaValiaikainen>& jono = p.ilmanIkkunaa[avain];
    jono.push_back(std::move(tiedosto));
    while (jono.size() > kPidettaviaIlmanIkkunaa) {
        pois.push_back(std::move(jono.front()));
        jono.pop_front();
    }
}
