/*
 * Lists the journals found in a company folder's period databases and keeps track of which of them
 * the user has marked. The list is read and sorted once, and a selection holds plain indexes into
 * it, so the two belong together: after a new read, the old indexes may point at other journals.
 * Between runs the selection is therefore stored by file and table name and looked up again in the
 * new list.
 */
#include "vatreturn/kausivalinta.h"

#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A real date, so undated journals can be compared like the others. It sorts last in the
// newest-first list and falls below the year range of VanhatValinnat.
const QDate kEiPaivaa(1000, 1, 1);

// Accepts day, month and year only: "5.3.2009" is read, while "2009-03-05" or an empty value gives
// the no-date mark.
QDate paivays(const QVariant& v)
{
    const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("d.M.yyyy"));
    return d.isValid() ? d : kEiPaivaa;
}

void lueTiedosto(const QString& polku, std::vector<KausiPvkRivi>& rivit)
{
    auto db = Tietokanta::Avaa(polku, true);
    if (!db->OnkoTaulu(QStringLiteral("OmatTiedot"))) return;
    const QString nimi = db->Arvo(QStringLiteral("SELECT TilikaudenNimi FROM OmatTiedot LIMIT 1")).toString();
    if (nimi.startsWith(QStringLiteral("kp:"))) return;
    const QString tiedosto = QFileInfo(polku).fileName();
    // Table and column names cannot be bound as SQL parameters, so they are quoted into the text.
    for (const QString& taulu : db->Taulut()) {
        if (!taulu.startsWith(QStringLiteral("pvk"))) continue;
        // The last row is the one with the largest order key.
        const QVariant p = db->Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 DESC LIMIT 1")
                                        .arg(Lainaa(taulu), Lainaa(kRivijarjestys)));
        // Cuts six characters, "pvk" and the three after it: "pvk12_maalis" would give "maalis".
        rivit.push_back({paivays(p), taulu.mid(6), nimi, tiedosto, taulu});
    }
}

}  // namespace

std::vector<KausiPvkRivi> LueKausiPaivakirjat(const QString& kansio, QStringList* ohitetut)
{
    std::vector<KausiPvkRivi> rivit;
    const QStringList tiedostot = QDir(kansio).entryList({QStringLiteral("*.qop")}, QDir::Files, QDir::Name);
    for (const QString& t : tiedostot) {
        const QString polku = QDir(kansio).filePath(t);
        // Rows are gathered per file first, so a database that fails halfway adds none of its
        // journals.
        std::vector<KausiPvkRivi> omat;
        if (Suojaa(8440, QStringLiteral("frmKausiveroPvkt"), QStringLiteral("Form_Load"), [&] { lueTiedosto(polku, omat); },
                   &polku))
            rivit.insert(rivit.end(), omat.begin(), omat.end());
        else if (ohitetut)
            *ohitetut << t;
    }
    std::stable_sort(rivit.begin(), rivit.end(), [](const KausiPvkRivi& a, const KausiPvkRivi& b) {
        if (a.paivays != b.paivays) return a.paivays > b.paivays;
        if (a.tiedosto != b.tiedosto) return a.tiedosto > b.tiedosto;
        return a.taulukko > b.taulukko;
    });
    return rivit;
}

OmaValiaikainen KirjoitaKauspvk(const QString& kansio, const std::vector<KausiPvkRivi>& rivit)
{
    OmaValiaikainen tiedosto = UusiTyotiedosto(kansio, QStringLiteral("~kauspvk.tmp"));
    auto db = Tietokanta::Luo(tiedosto.Polku());
    db->Suorita(QStringLiteral("CREATE TABLE \"Päiväkirjat\" (\"Päiväys\" DATETIME, Kuukausi TEXT(255), Tilikausi TEXT(255), "
                               "Tiedosto TEXT(255), Taulukko TEXT(255))"));
    // One transaction covers all the inserts. The values go in by position, so their order has to
    // match the columns above.
    Tapahtuma t(*db);
    for (const KausiPvkRivi& r : rivit)
        db->Suorita(QStringLiteral("INSERT INTO \"Päiväkirjat\" VALUES (?, ?, ?, ?, ?)"),
                    {r.paivays, r.kuukausi, r.tilikausi, r.tiedosto, r.taulukko});
    t.Vahvista();
    return tiedosto;
}

// Negative rows are ignored, so the -1 of a failed search can be passed straight in. The upper end
// is not checked here; the row has to come from the list in use.
void KausiValinta::Lisaa(int rivi)
{
    if (rivi >= 0 && std::find(valitut_.begin(), valitut_.end(), rivi) == valitut_.end()) valitut_.push_back(rivi);
}

// Walks from the anchor in either direction, and marking order follows: from 5 to 3 gives 5, 4, 3.
// Equal ends mark one row.
void KausiValinta::Vali(int ankkuri, int nykyinen)
{
    const int askel = ankkuri <= nykyinen ? 1 : -1;
    for (int i = ankkuri;; i += askel) {
        Lisaa(i);
        if (i == nykyinen) break;
    }
}

int EtsiKausiPaivakirja(const std::vector<KausiPvkRivi>& rivit, const QString& tiedosto, const QString& taulukko)
{
    for (size_t i = 0; i < rivit.size(); ++i)
        if (rivit[i].tiedosto == tiedosto && rivit[i].taulukko == taulukko) return int(i);
    return -1;
}

KausiValinta LueKausvali(const QString& kansio, const std::vector<KausiPvkRivi>& rivit)
{
    KausiValinta v;
    const QString polku = QDir(kansio).filePath(QStringLiteral("kausvali.oma"));
    // No saved file means an empty selection.
    if (!QFile::exists(polku)) return v;
    for (const QString& rivi : LueRivit(polku)) {
        const QStringList osat = rivi.split(QLatin1Char('/'));
        if (osat.size() >= 2) v.Lisaa(EtsiKausiPaivakirja(rivit, osat[0], osat[1]));
    }
    return v;
}

void TallennaKausvali(const QString& kansio, const std::vector<KausiPvkRivi>& rivit, const KausiValinta& valinta)
{
    QStringList l;
    for (int i : valinta.Valitut()) l << rivit[size_t(i)].tiedosto + QLatin1Char('/') + rivit[size_t(i)].taulukko;
    KirjoitaRivit(QDir(kansio).filePath(QStringLiteral("kausvali.oma")), l);
}

std::vector<KausiveroPvk> ValitutPaivakirjat(const std::vector<KausiPvkRivi>& rivit, const KausiValinta& valinta)
{
    std::vector<KausiveroPvk> l;
    for (int i : valinta.Valitut()) l.push_back({rivit[size_t(i)].tiedosto, rivit[size_t(i)].taulukko, rivit[size_t(i)].kuukausi});
    return l;
}

std::vector<int> VanhatValinnat(const std::vector<KausiPvkRivi>& rivit, const KausiValinta& valinta)
{
    std::vector<int> l;
    for (int i : valinta.Valitut()) {
        const int y = rivit[size_t(i)].paivays.year();
        // 1001 leaves out the no-date mark of year 1000; 2009 is included, 2010 is not.
        if (y >= 1001 && y <= 2009) l.push_back(i);
    }
    return l;
}
