// Every way of changing a chart for new VAT rates, run on random period
// databases: whatever a method adds, moves, removes or re-codes, the journals
// stay as they were, the balance columns stay equal to a full recompute, the
// statement figures of every month stay, the VAT payable of every journal
// stays, and the automatic copy holds the database as it was before.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "common/pulmavahti.h"
#include "company/tilikausitietokanta.h"
#include "journal/paivakirjat.h"
#include "journal/saldokentat.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "statements/tpmoottori.h"
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"
#include "statements/tptilit.h"
#include "support/tiedostoapu.h"
#include "taxaccount/alv255.h"
#include "taxaccount/alvkannankorvaus.h"
#include "taxaccount/alvtilipoisto.h"
#include "taxaccount/alvtilit5.h"
#include "taxaccount/alvtilitvapaa.h"
#include "taxaccount/alvvelka.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// Every question gets Yes (or OK); notices are only counted.
class Myontyja : public VuorovaikutusSkripti {
public:
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        VuorovaikutusSkripti::MsgBox(teksti, tyyli, otsikko);
        switch (tyyli & 7) {
        case vbYesNo:
        case vbYesNoCancel: return vbYes;
        case vbRetryCancel: return vbCancel;
        default: return vbOK;
        }
    }
};

enum class Tapa { UusiKoodi, Pidempi, VanhaSiirto, Vapaa, Poisto, Korvaus };

const char* TapanNimi(Tapa t)
{
    switch (t) {
    case Tapa::UusiKoodi: return "uusi koodi";
    case Tapa::Pidempi: return "Tapa 2";
    case Tapa::VanhaSiirto: return "vanhempi Tapa 1";
    case Tapa::Vapaa: return "Tapa 3";
    case Tapa::Poisto: return "poisto";
    case Tapa::Korvaus: return "korvaus";
    }
    return "";
}

// The frame: one account row per first digit. A range's top starts with 9
// after its first digit, which no generated number (nor a number made
// longer by one digit) reaches, so every account stays inside its row.
const QList<RunkoRivi> kRunko = {
    {QStringLiteral("**Vastaavaa"), {}, {}, {}},
    {QStringLiteral("***Rahat ja saamiset"), QStringLiteral("1000"), QStringLiteral("1999"), QStringLiteral("1")},
    {QStringLiteral("**Vastattavaa"), {}, {}, {}},
    {QStringLiteral("***Velat"), QStringLiteral("2000"), QStringLiteral("2999"), QStringLiteral("-1")},
    {QStringLiteral("**Tulos"), {}, {}, {}},
    {QStringLiteral("***Liikevaihto"), QStringLiteral("3000"), QStringLiteral("3999"), QStringLiteral("-1")},
    {QStringLiteral("***Ostot"), QStringLiteral("4000"), QStringLiteral("4999"), QStringLiteral("1")},
    {QStringLiteral("***Tulos yhteensä"), {}, {}, QStringLiteral("summa")},
};
constexpr int kKuukausia = 3;
const QStringList kPaivakirjat = {QStringLiteral("pvk01_tammikuu"), QStringLiteral("pvk02_helmikuu"),
                                  QStringLiteral("pvk03_maaliskuu")};

class SatunnainenKausi {
public:
    SatunnainenKausi(const QString& polku, unsigned siemen, bool vanhatKannatKirjaamatta) : polku_(polku), g_(siemen)
    {
        LuoTilikaudenTietokanta(polku);
        auto db = Tietokanta::Avaa(polku);
        Tapahtuma t(*db);
        db->Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        for (const char* k : {"24", "14", "10", "22", "12", "8", "0"})
            db->Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"),
                        {QString::fromLatin1(k), QString::fromLatin1(k).toDouble()});
        for (int k = 1; k <= kKuukausia; ++k) saldokentat::LisaaSeuraavaPari(*db);
        LisaaTilit(*db);
        LisaaKirjaukset(*db, vanhatKannatKirjaamatta);
        saldopaivitys::LaskeKaikki(*db);
        t.Vahvista();
    }

private:
    int luku(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }
    template <class T>
    const T& valitse(const std::vector<T>& v) { return v[static_cast<size_t>(luku(0, int(v.size()) - 1))]; }

    // Four- to six-digit numbers; the second digit is never 9 (see kRunko).
    QString numero(int eka, int pituus)
    {
        QString n = QString::number(eka) + QString::number(luku(0, 8));
        while (n.size() < pituus) n += QString::number(luku(0, 9));
        return n;
    }
    void LisaaTilit(Tietokanta& db)
    {
        static const std::vector<std::vector<QString>> koodit = {
            {QString(), QString(), QStringLiteral("AMB0")},
            {QStringLiteral("MA24"), QStringLiteral("MA14"), QStringLiteral("MA10"), QStringLiteral("MA22"), QStringLiteral("MA12"),
             QStringLiteral("MA8"), QStringLiteral("OA24"), QStringLiteral("OA14"), QStringLiteral("OA10"), QStringLiteral("OA22"),
             QStringLiteral("YS"), QStringLiteral("YV"), QStringLiteral("RS"), QStringLiteral("RV"), QString()},
            {QStringLiteral("AMB24"), QStringLiteral("AMB24"), QStringLiteral("AMB14"), QStringLiteral("AMB10"),
             QStringLiteral("AMB22"), QStringLiteral("AMB12"), QStringLiteral("AMB8"), QStringLiteral("AMB0"), QString()},
            {QStringLiteral("AOB24"), QStringLiteral("AOB14"), QStringLiteral("AOB10"), QStringLiteral("AOB22"),
             QStringLiteral("YV"), QString()},
        };
        std::set<QString> kaytetyt;
        const int maara = luku(15, 40);
        while (int(kaytetyt.size()) < maara) {
            const int eka = luku(1, 4);
            const int p = luku(0, 8);
            const int pituus = p < 6 ? 4 : p < 8 ? 5 : 6;
            const QString n = numero(eka, pituus);
            if (!kaytetyt.insert(n).second) continue;
            QString koodi = valitse(koodit[static_cast<size_t>(eka - 1)]);
            // Six-digit accounts of the rate 24 make the re-coding refuse
            // the whole chart; they are tested on their own.
            if (pituus == 6 && koodi.endsWith(QStringLiteral("24"))) koodi.clear();
            const QString nimi = (koodi.isEmpty() ? QStringLiteral("Tili ") : QStringLiteral("Tili %1% ").arg(koodi.right(2))) + n;
            QVariant avausD = 0.0, avausK = 0.0;
            if (luku(0, 3) == 0) (luku(0, 1) ? avausD : avausK) = luku(1, 500000) / 100.0;
            db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus, Tilinavausdebet, Tilinavauskredit) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {n, nimi, koodi.isEmpty() ? QVariant() : QVariant(koodi), avausD, avausK});
            tilit_.push_back({n, koodi});
        }
    }
    void LisaaKirjaukset(Tietokanta& db, bool vanhatKannatKirjaamatta)
    {
        std::vector<QString> kirjattavat;
        for (const auto& [n, koodi] : tilit_) {
            const bool vanha = koodi.contains(QStringLiteral("22")) || koodi.contains(QStringLiteral("12")) ||
                               koodi.contains(QLatin1Char('8'));
            // About a third of the accounts stay without postings.
            if (!(vanhatKannatKirjaamatta && vanha) && luku(0, 2) > 0) kirjattavat.push_back(n);
        }
        for (int k = 0; k < kPaivakirjat.size(); ++k) {
            const QString& taulu = kPaivakirjat[k];
            paivakirjat::LuoTaulu(db, taulu);
            const int riveja = luku(10, 40);
            for (int r = 0; r < riveja; ++r) {
                const QString d = valitse(kirjattavat);
                QString c = valitse(kirjattavat);
                if (luku(0, 5) == 0) c.clear();  // one side only
                db.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, Tunniste, "
                                          "Rivijarjestys) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(Lainaa(taulu)),
                           {r + 1, QStringLiteral("%1.%2.2026").arg(luku(1, 28)).arg(k + 1), QStringLiteral("Rivi %1").arg(r), d,
                            c, luku(1, 1000000) / 100.0, luku(0, 9) == 0 ? QStringLiteral("l") : QString(),
                            db.SeuraavaAvain(taulu)});
            }
        }
    }

    QString polku_;
    std::mt19937 g_;
    std::vector<std::pair<QString, QString>> tilit_;
};

// Every row of a table as text, in stored order. `tyhjaNollana`: an empty
// field from the seventh on (the chart's balances) reads as 0.
QStringList Taulu(Tietokanta& db, const QString& taulu, bool tyhjaNollana = false)
{
    QStringList l;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Lainaa(taulu)))) {
        QStringList s;
        for (qsizetype i = 0; i < r.size(); ++i)
            s << (!r[i].isNull() ? r[i].toString() : tyhjaNollana && i >= 6 ? QStringLiteral("0") : QStringLiteral("<null>"));
        l << s.join(QLatin1Char('|'));
    }
    return l;
}

// The statement's grid for the opening and every month, and for the whole span.
QStringList Laskelmat(Tietokanta& db)
{
    TpTilit tilit = TpTilit::Lataa(db);
    QStringList l;
    std::vector<std::pair<int, int>> jaksot = {{0, kKuukausia}};
    for (int m = 0; m <= kKuukausia; ++m) jaksot.emplace_back(m, m);
    for (const auto& [m1, m2] : jaksot) {
        TpRunko r;
        r.Aseta(kRunko);
        TpTaulukko t(r.R, r.L - 1);
        EXPECT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, m1, m2));
        QStringList rivit;
        for (int i = 1; i <= t.Riveja(); ++i) {
            QStringList solut;
            for (int c = 1; c <= t.Sarakkeita(); ++c) solut << t(i, c);
            rivit << solut.join(QLatin1Char('|'));
        }
        l << QStringLiteral("%1-%2: ").arg(m1).arg(m2) + rivit.join(QStringLiteral(" / "));
    }
    return l;
}

std::string Teksti(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

struct Kuva {
    QStringList kaikki;      // every table
    QStringList paivakirjat; // the journals' rows
    QStringList laskelmat;   // the statement figures
    QStringList alvvelat;    // the VAT payable of each journal
};

Kuva Kuvaa(const QString& polku, bool alvvelat = true)
{
    Kuva k;
    {
        auto db = Tietokanta::Avaa(polku, true);
        for (const QString& t : db->Taulut()) {
            const QStringList rivit = Taulu(*db, t);
            k.kaikki << t << rivit;
            if (kPaivakirjat.contains(t)) k.paivakirjat << t << rivit;
        }
        k.laskelmat = Laskelmat(*db);
    }
    if (alvvelat)
        for (const QString& t : kPaivakirjat) k.alvvelat << QString::number(PaivakirjanAlvVelka(polku, t), 'f', 2);
    return k;
}

// The chart as it stands and as a full recompute of the balances leaves it;
// a new account's balances are left empty, which counts as 0.
std::pair<QStringList, QStringList> KarttaJaUudelleenlaskettu(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku);
    const QStringList nyt = Taulu(*db, QStringLiteral("Tilikartta"), true);
    Tapahtuma t(*db);  // rolled back
    saldopaivitys::LaskeKaikki(*db);
    return {nyt, Taulu(*db, QStringLiteral("Tilikartta"), true)};
}

// The automatic copies of the database named so under "rividororodir".
QStringList Kopiot(const QString& juuri, const QString& nimi)
{
    QStringList l;
    QDirIterator i(juuri + QStringLiteral("rividororodir"), {nimi}, QDir::Files, QDirIterator::Subdirectories);
    while (i.hasNext()) l << i.next();
    return l;
}

class AlvTilimuutostenOminaisuudet : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        edellinen_ = AsetaVuorovaikutus(&ui_);
        runko_ = kp.yritysKansio() + QStringLiteral("runko.tpr");
        QByteArray r;
        const auto kentta = [](const QString& s) { return (s.isEmpty() ? QStringLiteral("null") : s).toUtf8() + "\r\n"; };
        for (const RunkoRivi& rivi : kRunko) r += kentta(rivi.Teksti) + kentta(rivi.pieninTili) + kentta(rivi.suurinTili) + kentta(rivi.Kerroin);
        Kirjoita(runko_, r);
    }
    void TearDown() override
    {
        AsetaVuorovaikutus(edellinen_);
    }

    // Runs the method on the database, every question answered Yes.
    // `vikaa`: a write is made to fail, so the replacement is not done.
    void Aja(Tapa tapa, const QString& polku, unsigned siemen, bool vikaa = false)
    {
        std::mt19937 g(siemen * 7919u + 13u);
        const QString digit = QString::number(std::uniform_int_distribution<int>(1, 9)(g));
        switch (tapa) {
        case Tapa::UusiKoodi:
            LisaaALV255tilit(polku, {{QStringLiteral("24"), QStringLiteral("25,5")}, {QStringLiteral("14"), QString()}},
                             Alv255Valinnat{digit, false, false, std::uniform_int_distribution<int>(0, 1)(g) == 1});
            break;
        case Tapa::Pidempi:
        case Tapa::VanhaSiirto:
            LisaaQopALVtilit5(polku, {{QStringLiteral("24"), QStringLiteral("25,5")}, {QStringLiteral("14"), QStringLiteral("15")}},
                              AlvTilit5Valinnat{digit, tapa == Tapa::VanhaSiirto, {}});
            break;
        case Tapa::Vapaa:
            LisaaQopALVtilit(polku, runko_, {{QStringLiteral("24"), QStringLiteral("25,5")}},
                             [](std::vector<VapaaAlvTili>&, const QString&) { return true; });
            break;
        case Tapa::Poisto:
            PoistaQopALVtileja(polku, {QStringLiteral("22"), QStringLiteral("12"), QStringLiteral("8")},
                               [](std::vector<KarttaTili>&, const QString&, bool) { return true; });
            break;
        case Tapa::Korvaus: {
            QStringList loki;
            const KorvauksenTulos t = KorvaaVanhatAlvKannat(polku,
                                                            {{QStringLiteral("22"), QStringLiteral("24")},
                                                             {QStringLiteral("12"), QStringLiteral("14")},
                                                             {QStringLiteral("8"), QStringLiteral("10")}},
                                                            loki);
            if (!vikaa) { EXPECT_EQ(t, KorvauksenTulos::Kasitelty) << loki.join('\n').toStdString(); }
            break;
        }
        }
    }

    TestiKirjanpito kp;
    QString runko_;
    Myontyja ui_;
    Vuorovaikutus* edellinen_ = nullptr;
};

TEST_F(AlvTilimuutostenOminaisuudet, LuvutEivatMuutu)
{
    constexpr unsigned kSiemenia = 12;
    for (Tapa tapa : {Tapa::UusiKoodi, Tapa::Pidempi, Tapa::VanhaSiirto, Tapa::Vapaa, Tapa::Poisto, Tapa::Korvaus}) {
        int muuttuneita = 0;
        for (unsigned s = 1; s <= kSiemenia; ++s) {
            SCOPED_TRACE(std::string(TapanNimi(tapa)) + ", siemen " + std::to_string(s));
            const QString nimi = QStringLiteral("kp%1_%2.qop").arg(int(tapa)).arg(s);
            const QString polku = kp.yritysKansio() + nimi;
            SatunnainenKausi(polku, s, tapa == Tapa::Korvaus);
            const Kuva ennen = Kuvaa(polku);

            Aja(tapa, polku, s);

            const Kuva jalkeen = Kuvaa(polku);
            EXPECT_EQ(Teksti(jalkeen.paivakirjat), Teksti(ennen.paivakirjat));
            EXPECT_EQ(Teksti(jalkeen.laskelmat), Teksti(ennen.laskelmat));
            EXPECT_EQ(Teksti(jalkeen.alvvelat), Teksti(ennen.alvvelat));
            const auto [kartta, laskettu] = KarttaJaUudelleenlaskettu(polku);
            EXPECT_EQ(Teksti(kartta), Teksti(laskettu));
            if (jalkeen.kaikki == ennen.kaikki) continue;
            ++muuttuneita;
            // A change was made only after a copy that holds the database as it was.
            const QStringList kopiot = Kopiot(kp.juuri(), nimi);
            ASSERT_EQ(kopiot.size(), 1);
            EXPECT_EQ(Teksti(Kuvaa(kopiot[0], false).kaikki), Teksti(ennen.kaikki));
        }
        // Most random charts are changed, or the test proves little.
        EXPECT_GE(muuttuneita, int(kSiemenia) * 2 / 3) << TapanNimi(tapa);
    }
}

// A write of the chart or the rates that fails at a random point of the change leaves the
// database as it was, with the automatic copy taken and the failure logged
// with the stage reached.
TEST_F(AlvTilimuutostenOminaisuudet, KeskeytettyMuutosEiJataMitaan)
{
    int keskeytyneita = 0;
    std::mt19937 g(2024);
    constexpr unsigned kAjoja = 24;
    for (unsigned s = 1; s <= kAjoja; ++s) {
        const Tapa tapa = static_cast<Tapa>(s % 6);
        const int n = std::uniform_int_distribution<int>(1, 3)(g);
        SCOPED_TRACE(std::string(TapanNimi(tapa)) + ", siemen " + std::to_string(s) + ", kirjoitus " + std::to_string(n));
        const QString nimi = QStringLiteral("vika%1.qop").arg(s);
        const QString polku = kp.yritysKansio() + nimi;
        SatunnainenKausi(polku, s + 100, tapa == Tapa::Korvaus);
        {
            // Counts every insert, update and delete of the chart and the
            // rate table; the n-th fails.
            auto db = Tietokanta::Avaa(polku);
            db->Suorita(QStringLiteral("CREATE TABLE Laskuri (n INTEGER)"));
            db->Suorita(QStringLiteral("INSERT INTO Laskuri VALUES (0)"));
            for (const char* taulu : {"Tilikartta", "ALVkannat"})
                for (const char* laji : {"INSERT", "UPDATE", "DELETE"})
                    db->Suorita(QStringLiteral("CREATE TRIGGER vika_%1_%2 BEFORE %2 ON %1 BEGIN "
                                               "UPDATE Laskuri SET n = n + 1; "
                                               "SELECT RAISE(ABORT, 'kirjoitus estetty') WHERE (SELECT n FROM Laskuri) >= %3; END")
                                    .arg(QString::fromLatin1(taulu), QString::fromLatin1(laji))
                                    .arg(n));
        }
        const Kuva ennen = Kuvaa(polku, false);
        PulmaVahti vahti;
        Aja(tapa, polku, s, true);
        if (vahti.naytot.isEmpty()) continue;  // the change wrote fewer rows
        ++keskeytyneita;
        EXPECT_EQ(Teksti(Kuvaa(polku, false).kaikki), Teksti(ennen.kaikki));
        const QString& vaihe = vahti.naytot[0].vaihe;
        EXPECT_TRUE(vaihe.startsWith(QStringLiteral("Vaihe: ")) && vaihe.size() > 7) << vaihe.toStdString();
        EXPECT_EQ(Kopiot(kp.juuri(), nimi).size(), 1);
    }
    EXPECT_GE(keskeytyneita, int(kAjoja) / 2);
}

}  // namespace
