#include "printouts/tilinimipvk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "output/frmRuudulle.h"
#include "output/leikepoyta.h"
#include "output/rskirjoitin_viivarivit.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/valmislause.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/tiedostotoimet.h"
#include "printouts/pvkotsikot.h"
#include "printouts/pvksarakkeet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

namespace {
const QString kModuuli = QStringLiteral("VaihtoehtoisetPaivakirjat");
const QString kTaulu = QStringLiteral("Paivakirja");
const char* const kSarakkeet[] = {"Tositenumero", "Päiväys", "Laji", "KustP", "Lsno",
                                  "Tili", "Debet", "Kredit", "Selite", "Lisäselite"};

// The temporary database of the latest build.
std::unique_ptr<Tietokanta>& Apukanta()
{
    static std::unique_ptr<Tietokanta> db;
    return db;
}

QString ApukannanPolku() { return gYritysKansio + QStringLiteral("/~tilipvk.tmp"); }

QString Summa(qint64 sentit) { return RahaTeksti(double(sentit) / 100.0); }

// Closes the temporary database and removes its file: the layout of a
// million rows takes hundreds of megabytes, which stay nowhere once its
// printout or its window is done.
void PoistaApukanta()
{
    Apukanta().reset();
    PoistaPolku(ApukannanPolku());
}

// Closes the grid window that may show the previous table, lets it go, and
// creates the database anew. Tried again after a permission or access failure.
Tietokanta& UusiApukanta()
{
    const QString polku = ApukannanPolku();
    for (int kerta = 0;; ++kerta) {
        try {
            Unload(QStringLiteral("frmRuudulle"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            PoistaApukanta();
            Apukanta() = Tietokanta::Luo(polku);
            std::vector<Kentta> kentat;
            for (const char* s : kSarakkeet) kentat.push_back({QString::fromUtf8(s), Kenttatyyppi::Teksti, 255});
            Apukanta()->LuoTaulu(kTaulu, kentat, true);
            return *Apukanta();
        } catch (const Virhe& v) {
            if ((v.numero != virhe::LupaEvatty && v.numero != virhe::PolkuVirhe) || kerta >= 3)
                throw;
        }
    }
}

// The table for the life of one printout that reads it and lets it go.
struct ApukantaAjaksi {
    ApukantaAjaksi() = default;
    ApukantaAjaksi(const ApukantaAjaksi&) = delete;
    ApukantaAjaksi& operator=(const ApukantaAjaksi&) = delete;
    ~ApukantaAjaksi()
    {
        try {
            PoistaApukanta();
        } catch (...) {
        }
    }
};
} // namespace

std::unique_ptr<Tietue> RsPvkstaTilinnimetSummadkt(Kirjanpitoistunto& istunto)
{
    std::unique_ptr<Tietue> tulos;
    Suojaa(8333, kModuuli, QStringLiteral("RsPvkstaTilinnimetSummadkt"), [&] {
        Tietokanta& apu = UusiApukanta();
        Tietokanta& db = istunto.db();
        QHash<QString, QString> nimet;
        {
            Lukija k(db, QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta"));
            while (k.Seuraava()) nimet.insert(k.Teksti(0), k.Teksti(1));
        }
        QStringList kentat;
        for (int i = 0; i < 10; ++i) kentat << Lainaa(PvkKenttaNimet().at(i));
        QStringList sarakkeet;
        for (const char* s : kSarakkeet) sarakkeet << Lainaa(QString::fromUtf8(s));
        const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?,?,?)")
                                   .arg(Lainaa(kTaulu), sarakkeet.join(QLatin1Char(',')));
        // One statement prepared once for every line, all in one transaction.
        Tapahtuma tap(apu);
        ValmisLause lisaa(apu, lisays);
        const auto rivi = [&](const QVariantList& arvot) { lisaa.Suorita(arvot); };
        const QString t;
        const auto tyhja = [&] { rivi({t, t, t, t, t, t, t, t, t, t}); };
        const auto summarivi = [&](const QString& d, const QString& k) { rivi({t, t, t, t, t, t, d, k, t, t}); };
        const QString viiva = QStringLiteral("------------");

        Lukija l(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)));
        bool eka = true;
        QVariant nro, laji;
        qint64 tosDebet = 0, tosKredit = 0, kausiDebet = 0, kausiKredit = 0;
        long viennit = 0, tositteet = 1;
        while (l.Seuraava()) {
            if (l.OnNull(kTositenumero))
                throw Virhe(virhe::NullinVaaraKaytto, QStringLiteral("Tositenumero puuttuu."));
            const QVariant rNro = l.Kokonaisluku(kTositenumero);
            const QVariant rLaji = l.Arvo(kTositelaji);
            if (eka) {
                nro = rNro;
                laji = rLaji;
                eka = false;
            } else if (rLaji != laji || rNro != nro) {
                summarivi(viiva, viiva);
                summarivi(Summa(tosDebet), Summa(tosKredit));
                tyhja();
                tosDebet = tosKredit = 0;
                ++tositteet;
                nro = rNro;
                laji = rLaji;
            }
            const qint64 sentit = PvkSentit(l.Arvo(kSumma));
            const QString debet = l.Teksti(kDebet).trimmed();
            const QString kredit = l.Teksti(kKredit).trimmed();
            const auto vienti = [&](const QString& tili, bool debetPuoli) {
                rivi({QString::number(rNro.toLongLong()), l.Teksti(kPaivamaara), l.Teksti(kTositelaji),
                      l.Teksti(kKustannuspaikka), l.Teksti(kLaskunnumero),
                      tili + QStringLiteral("  ") + nimet.value(tili), debetPuoli ? Summa(sentit) : QStringLiteral("****"),
                      debetPuoli ? QStringLiteral("****") : Summa(sentit), l.Teksti(kSelite1), l.Teksti(kSelite2)});
                ++viennit;
            };
            if (!debet.isEmpty() && debet != QStringLiteral("****")) {
                vienti(debet, true);
                tosDebet += sentit;
                kausiDebet += sentit;
            }
            if (!kredit.isEmpty() && kredit != QStringLiteral("****")) {
                vienti(kredit, false);
                tosKredit += sentit;
                kausiKredit -= sentit; // shown negative, as the debit-positive convention has it
            }
        }
        if (!eka) {
            summarivi(viiva, viiva);
            summarivi(Summa(tosDebet), Summa(tosKredit));
            tyhja();
            tyhja();
            summarivi(QStringLiteral("Debet yht."), Summa(kausiDebet));
            summarivi(QStringLiteral("Kredit yht."), Summa(kausiKredit));
            summarivi(QStringLiteral("Tositteita"), QString::number(tositteet) + QStringLiteral(" kpl"));
            summarivi(QStringLiteral("Vientejä"), QString::number(viennit) + QStringLiteral(" kpl"));
            tyhja();
        }
        tap.Vahvista();
        tulos = std::make_unique<Tietue>(apu, kTaulu);
    });
    return tulos;
}

QString TilinimiPvkLeveydet(bool laji, bool kustannuspaikka, bool lasku)
{
    double tili = 5;
    QString r = QStringLiteral("1;2");
    for (bool n : {laji, kustannuspaikka, lasku}) {
        r += n ? QStringLiteral(";1") : QStringLiteral(";0");
        if (n)
            tili -= 0.3;
    }
    return r + QLatin1Char(';') + QString::number(tili, 'g', 3) + QStringLiteral(";2;2;4.5;0");
}

void TilinnimiPvkPaperille()
{
    Suojaa(7216, kModuuli, QStringLiteral("TilinnimiPvkPaperille"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        const PvkSarakkeet s = PvkSarakkeetNyt();
        QString leveydet = TilinimiPvkLeveydet(s[2].nakyvissa, s[3].nakyvissa, s[4].nakyvissa);
        QString koodit = QStringLiteral("v;o;v;v;v;v;o;o;v;v");
        const ApukantaAjaksi ajaksi;
        std::unique_ptr<Tietue> rs = RsPvkstaTilinnimetSummadkt(istunto);
        if (!rs)
            return;
        const QString pvk = KielellePap(QStringLiteral("Päiväkirja"));
        se_RsPaperilleQopEriPvk(*rs, pvk, KielellePap(QStringLiteral("Tilikausi")) + QStringLiteral(": ") + gTilikaudenNimi,
                                pvk + QStringLiteral(": ") + PvkNimiOtsikkoon(istunto.PvkTaulu()), QString(), QString(),
                                QString(), QString(), leveydet, koodit, QString(), 0, QString());
    });
}

void mnuPvkTilinniminRuudulle()
{
    Suojaa(7214, QStringLiteral("formKirjaus"), QStringLiteral("mnuPvkTilinniminRuudulle"), [] {
        std::unique_ptr<Tietue> rs = RsPvkstaTilinnimetSummadkt(Istunto());
        if (!rs)
            return;
        se_RsRuudulle(*rs);
        rs.reset();
        auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
        if (!f) {
            PoistaApukanta();
            return;
        }
        // The window shows the table as long as it is open; when it closes
        // the database goes with it (unless a later build already took its place).
        const Tietokanta* naytetty = Apukanta().get();
        QObject::connect(f, &QObject::destroyed, [naytetty] {
            if (Apukanta().get() == naytetty) {
                try {
                    PoistaApukanta();
                } catch (...) {
                }
            }
        });
        if (!f->grdRuudulle)
            return;
        DataGrid* g = f->grdRuudulle;
        for (int i : {0, 2, 3, 4}) g->Columns(i).SetWidth(g->Columns(i).Width() / 2);
        for (int i : {5, 8}) g->Columns(i).SetWidth(g->Columns(i).Width() * 2);
        const PvkSarakkeet s = PvkSarakkeetNyt();
        for (int i : {2, 3, 4})
            if (!s[i].nakyvissa)
                g->Columns(i).SetVisible(false);
    });
}

void mnuPvkTilinniminLeikeTab()
{
    Suojaa(7215, QStringLiteral("formKirjaus"), QStringLiteral("mnuPvkTilinniminLeikeTab"), [] {
        const ApukantaAjaksi ajaksi;
        std::unique_ptr<Tietue> rs = RsPvkstaTilinnimetSummadkt(Istunto());
        if (rs)
            se_RsLeikepoydalle(*rs);
    });
}

void mnuPvkTilinniminPaperille() { TilinnimiPvkPaperille(); }
