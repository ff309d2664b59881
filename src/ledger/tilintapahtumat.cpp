#include "ledger/tilintapahtumat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/tilinsaldot.h"
#include "ledger/paakirja.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostolukot.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <future>

TilinTapahtumat LueTilinTapahtumat(Kirjanpitoistunto& istunto, const QString& tili)
{
    TilinTapahtumat t;
    t.tili = tili;
    t.alkusaldo = std::llround(TilinAlkusaldo(istunto, tili) * 100.0);
    QStringList kentat;
    for (const QString& n : PvkKenttaNimet()) kentat << Lainaa(n);
    Lukija r(istunto.db(),
             QStringLiteral("SELECT %1, %2 FROM %3 WHERE Debet = ?1 OR Kredit = ?1 ORDER BY %1")
                 .arg(Lainaa(kRivijarjestys), kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu())),
             {tili});
    qint64 saldo = t.alkusaldo;
    while (r.Seuraava()) {
        TilinTapahtuma x;
        x.avain = r.Kokonaisluku(0);
        for (int i = 0; i < kPvkKenttia; ++i) x.rivi[i] = r.Arvo(i + 1);
        const qint64 sentit = SoluSentteina(x.rivi[kSumma]);
        const bool debet = x.rivi[kDebet].toString() == tili;
        const bool kredit = x.rivi[kKredit].toString() == tili;
        t.kaikki += sentit;
        if (debet) {
            t.debet += sentit;
            saldo += sentit;
        }
        if (kredit) {
            t.kredit += sentit;
            saldo -= sentit;
        }
        x.kumSaldo = saldo;
        t.rivit.push_back(std::move(x));
    }
    return t;
}

QString TilinTapahtumienOtsikko(const TilinTapahtumat& t)
{
    QString o = KielelleRuu(QStringLiteral("Tilin ")) + t.tili + KielelleRuu(QStringLiteral(" tapahtumat"));
    if (t.rivit.empty())
        return o;
    const QString raha = gRahayksikko.trimmed().compare(QStringLiteral("mk"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("mk")
                             : QStringLiteral("EUR");
    const auto summa = [&](qint64 c) { return SentitTekstina(c) + QStringLiteral(" ") + raha; };
    return o + QStringLiteral(" - ") + QString::number(t.rivit.size()) + QStringLiteral(" riviä / ") +
           QStringLiteral("Debet  ") + summa(t.debet) + QStringLiteral("  /  ") + QStringLiteral("Kredit ") +
           summa(t.kredit) + QStringLiteral("  /  ") + QStringLiteral("erotus ") + summa(t.debet - t.kredit) +
           QStringLiteral("  /  ") + QStringLiteral("Rivit yht ") + summa(t.kaikki);
}

std::vector<Kentta> TapahtumatiedostonKentat(Kirjanpitoistunto& istunto)
{
    std::vector<Kentta> kentat;
    for (const QString& n : PvkKenttaNimet()) {
        Kentta k = istunto.db().KentanTiedot(istunto.PvkTaulu(), n);
        k.laskuri = false;  // a copy: the values as they are
        kentat.push_back(k);
    }
    kentat.push_back({QStringLiteral("Kum saldo"), Kenttatyyppi::Teksti, 255});
    return kentat;
}

void KirjoitaTapahtumatiedosto(const std::vector<Kentta>& kentat, const TilinTapahtumat& t, const QString& polku)
{
    QStringList nimet, paikat;
    for (const Kentta& k : kentat) nimet << Lainaa(k.nimi);
    nimet << Lainaa(kRivijarjestys);
    for (int i = 1; i <= nimet.size(); ++i) paikat << QStringLiteral("?%1").arg(i);
    const QString lisays = QStringLiteral("INSERT INTO Tapahtumat (%1) VALUES (%2)")
                               .arg(nimet.join(QLatin1Char(',')), paikat.join(QLatin1Char(',')));

    auto db = Tietokanta::Muistiin();
    db->LuoTaulu(QStringLiteral("Tapahtumat"), kentat, true);
    {
        Tapahtuma tx(*db);
        QVariantList arvot;
        for (const TilinTapahtuma& r : t.rivit) {
            arvot.clear();
            for (const QVariant& v : r.rivi) arvot << v;
            arvot << SentitTekstina(r.kumSaldo) << r.avain;
            db->Suorita(lisays, arvot);
        }
        tx.Vahvista();
    }
    db->KopioiTiedostoon(polku);
}

namespace {
std::future<void>& taustakirjoitus()
{
    static std::future<void> f;
    return f;
}
}  // namespace

void KirjoitaTapahtumatiedostoTaustalla(Kirjanpitoistunto& istunto, std::shared_ptr<const TilinTapahtumat> t,
                                        const QString& polku)
{
    OdotaTapahtumatiedostoa();
    auto kentat = TapahtumatiedostonKentat(istunto);
    taustakirjoitus() = std::async(std::launch::async, [kentat = std::move(kentat), t = std::move(t), polku] {
        try {
            KirjoitaTapahtumatiedosto(kentat, *t, polku);
        } catch (...) {
            // Reported by the GUI thread, as the window's own failures are.
            const std::exception_ptr e = std::current_exception();
            if (QCoreApplication* sovellus = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    sovellus, [e] { se_KirjaaPoikkeus(e, 1070, QString(), QStringLiteral("Form_Load")); },
                    Qt::QueuedConnection);
        }
    });
}

void OdotaTapahtumatiedostoa()
{
    if (taustakirjoitus().valid()) taustakirjoitus().get();
}

Tapahtumatiedosto::Tapahtumatiedosto(const QString& yrityskansio)
{
    const QString kansio = IlmanLoppuviivoja(yrityskansio);
    SiivoaOrvotValiaikaiset(kansio);
    tiedosto_ = OmaValiaikainen(kansio, QStringLiteral("~tapahtu-"), QStringLiteral(".tmp"));
}

Tapahtumatiedosto::~Tapahtumatiedosto()
{
    OdotaTapahtumatiedostoa();
}
