// The month ledger while another workstation saves: every account's month
// debit and credit are those of the rows listed under it, and the end says
// when the period changed while the ledger was made.
#include "journal/pvk_apu.h"

#include "common/globals.h"
#include "journal/saldot.h"
#include "ledger/paakirjaerotin.h"
#include "ledger/paakirjateksti.h"
#include "ledger/tapjaksopaperi.h"
#include "ledger/tilintapahtumattulosteet.h"
#include "ledger/vuodenpk.h"
#include "ledger/vuodenpkhtml.h"
#include "ledger/vuodenpkteksti.h"
#include "output/muuttuikesken.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

#include <QRegularExpression>
#include <map>
#include <memory>
#include <optional>

namespace {

PvkSarakkeet MuutosSarakkeet()
{
    PvkSarakkeet s;
    const int leveys[10] = {600, 1000, 500, 500, 500, 2000, 1500, 700, 700, 1200};
    for (int i = 0; i < 10; ++i) s[i] = {!(i == 2 || i == 3 || i == 4 || i == 6), leveys[i]};
    s[kTunniste] = {false, 800};
    return s;
}

// "1 234,50", "-7.00" as cents.
qint64 TekstiSentteina(QString t)
{
    t.remove(QLatin1Char(' '));
    const bool miinus = t.startsWith(QLatin1Char('-'));
    t.remove(QLatin1Char('-')).remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return miinus ? -t.toLongLong() : t.toLongLong();
}

// What one account of the listing shows: the sums of the rows listed under
// it (by their signs) and its printed month debit and credit.
struct ListattuTili {
    int riveja = 0;
    qint64 rivienDebet = 0, rivienKredit = 0;
    qint64 debet = -1, kredit = -1;
};

// Reads a fixed-width listing whose account figures stand on the line
// after the one naming "Kauden debet", the debit in the `leveys` characters
// from `debet`, the credit in those after.
std::map<QString, ListattuTili> ListatutTilit(const QStringList& rivit, int debet, int leveys)
{
    static const QRegularExpression otsikko(QStringLiteral("^(\\d{4})  Tili \\d{4}\\s*$"));
    static const QRegularExpression rivi(QStringLiteral("(-?\\d+[.,]\\d\\d)\\s*([+-])\\s*$"));
    std::map<QString, ListattuTili> tilit;
    QString tili;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QString& r = rivit[i];
        if (const auto m = otsikko.match(r); m.hasMatch()) {
            tili = m.captured(1);
            continue;
        }
        if (tili.isEmpty()) continue;
        if (r.contains(QStringLiteral("Kauden debet")) && i + 1 < rivit.size()) {
            const QString& luvut = rivit[i + 1];
            tilit[tili].debet = TekstiSentteina(luvut.mid(debet, leveys));
            tilit[tili].kredit = TekstiSentteina(luvut.mid(debet + leveys, leveys));
            tili.clear();
            continue;
        }
        if (const auto m = rivi.match(r); m.hasMatch()) {
            ListattuTili& t = tilit[tili];
            ++t.riveja;
            (m.captured(2) == QStringLiteral("+") ? t.rivienDebet : t.rivienKredit) += TekstiSentteina(m.captured(1));
        }
    }
    return tilit;
}

// The recording printer, running `teksti` on each text a printout gives it
// before recording it: a step between two accounts of a paper listing.
class KoukullinenTallennin : public Tallennin {
public:
    std::function<void(const QString&)> teksti;

    std::unique_ptr<Tulostuslaite> Avaa(const QString& nimi) override
    {
        std::unique_ptr<Tulostuslaite> laite = Tallennin::Avaa(nimi);
        return laite ? std::make_unique<Valittaja>(std::move(laite), teksti) : nullptr;
    }

private:
    class Valittaja : public Tulostuslaite {
    public:
        Valittaja(std::unique_ptr<Tulostuslaite> l, const std::function<void(const QString&)>& f)
            : l_(std::move(l)), f_(f)
        {
        }
        QString Nimi() const override { return l_->Nimi(); }
        bool KirjoittaaTiedoston() const override { return l_->KirjoittaaTiedoston(); }
        Sivumitat Mitat(int suunta) const override { return l_->Mitat(suunta); }
        double Leveys(const Kirjasin& k, const QString& r) override { return l_->Leveys(k, r); }
        double Rivinkorkeus(const Kirjasin& k) override { return l_->Rivinkorkeus(k); }
        void TarkistaKopiot(int kopiot) override { l_->TarkistaKopiot(kopiot); }
        void Aloita(const Tyoasetukset& a) override { l_->Aloita(a); }
        void UusiSivu(int suunta) override { l_->UusiSivu(suunta); }
        void Lopeta() override { l_->Lopeta(); }
        void Keskeyta() override { l_->Keskeyta(); }
        void Teksti(double x, double y, const Kirjasin& k, bool lapinakyva, const QString& r) override
        {
            if (f_) f_(r);
            l_->Teksti(x, y, k, lapinakyva, r);
        }
        void Viiva(double x1, double y1, double x2, double y2, const Kyna& k) override { l_->Viiva(x1, y1, x2, y2, k); }
        void Laatikko(double x1, double y1, double x2, double y2, const Kyna& k, const Tayte& t) override
        {
            l_->Laatikko(x1, y1, x2, y2, k, t);
        }
        void Kuva(const QImage& kuva, double x, double y, double w, double h) override { l_->Kuva(kuva, x, y, w, h); }

    private:
        std::unique_ptr<Tulostuslaite> l_;
        const std::function<void(const QString&)>& f_;
    };
};

// The printed pages as lines, the closing note's lines checked to end
// inside the printable width; the machine's printers again.
QStringList Tulostetut(Tallennin& t)
{
    QStringList r;
    for (const auto& sivu : t.Sivut()) {
        r += sivu.Rivit();
        for (const TallennettuTeksti& x : sivu.tekstit) {
            if (x.teksti.size() > 20 && MuuttuiKeskenTeksti().contains(x.teksti)) {
                EXPECT_LE(x.x + Tallennin::Leveys(x.kirjasin.koko, x.teksti), 20.0) << x.teksti.toStdString();
            }
        }
    }
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = 0;
    return r;
}

// Reads a listing whose accounts open with a line matched by `otsikko` (the
// account in its first group) and close with their figures on the line after
// the one naming `nimi`, the debit and credit the second and third amounts
// there; a row ends in its amount and its sign, a line matched by `rivi`.
std::map<QString, ListattuTili> TilitJaLuvut(const QStringList& rivit, const QRegularExpression& otsikko,
                                             const QRegularExpression& rivi, const QString& nimi)
{
    static const QRegularExpression summa(QStringLiteral("-?\\d+,\\d\\d"));
    std::map<QString, ListattuTili> tilit;
    QString tili;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QString& r = rivit[i];
        if (const auto m = otsikko.match(r); m.hasMatch()) {
            tili = m.captured(1);
            continue;
        }
        if (tili.isEmpty()) continue;
        if (r.contains(nimi) && i + 1 < rivit.size()) {
            QList<qint64> luvut;
            for (auto m = summa.globalMatch(rivit[i + 1]); m.hasNext();) luvut << TekstiSentteina(m.next().captured());
            if (luvut.size() >= 3) {
                tilit[tili].debet = luvut[1];
                tilit[tili].kredit = luvut[2];
            }
            tili.clear();
            continue;
        }
        if (const auto m = rivi.match(r); m.hasMatch()) {
            ListattuTili& t = tilit[tili];
            ++t.riveja;
            (m.captured(2) == QStringLiteral("+") ? t.rivienDebet : t.rivienKredit) += TekstiSentteina(m.captured(1));
        }
    }
    return tilit;
}

class PaakirjaMuutosTesti : public PvkTesti {
protected:
    // February open: twenty vouchers 1000 / 3000 of 10,00 and twenty
    // 4000 / 1000 of 5,00.
    void SetUp() override
    {
        PvkTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        Tilit({QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("4000"), QStringLiteral("5000")});
        UusiPvk(QStringLiteral("tammikuu"));
        UusiPvk(QStringLiteral("helmikuu"));
        for (int i = 0; i < 20; ++i) {
            LisaaRivi(istunto(), Rivi(1 + i, QString(), QStringLiteral("1000"), QStringLiteral("3000"), 10.0));
            LisaaRivi(istunto(), Rivi(21 + i, QString(), QStringLiteral("4000"), QStringLiteral("1000"), 5.0));
        }
    }
    // Another workstation doubles every sale in one save, the columns moved
    // with the rows as the row commit moves them.
    // `odotus`: how long its save waits for the file (ms) before it fails.
    void ToinenTuplaaMyynnit(int odotus = 2000)
    {
        auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        toinen->AsetaOdotus(odotus);
        Tapahtuma t(*toinen);
        toinen->Suorita(QStringLiteral("UPDATE %1 SET Summa = Summa * 2 WHERE Kredit = '3000'").arg(Lainaa(istunto().PvkTaulu())));
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 200 WHERE Tilinumero = '1000'")
                            .arg(Lainaa(istunto().DebetKentta())));
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 200 WHERE Tilinumero = '3000'")
                            .arg(Lainaa(istunto().KreditKentta())));
        t.Vahvista();
    }
    // Another workstation appends a sale 1000 / 3000 of 7,00 and deletes
    // voucher 21 (4000 / 1000 of 5,00), moving the columns with the rows.
    void ToinenLisaaJaPoistaa()
    {
        auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        toinen->AsetaOdotus(2000);
        Tapahtuma t(*toinen);
        const QString taulu = Lainaa(istunto().PvkTaulu());
        toinen->Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa, Rivijarjestys) "
                                       "VALUES (99, '2.2.2026', '1000', '3000', 7, (SELECT max(Rivijarjestys) + 1024 FROM %1))")
                            .arg(taulu));
        toinen->Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero = 21").arg(taulu));
        const QString d = Lainaa(istunto().DebetKentta()), k = Lainaa(istunto().KreditKentta());
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 7, %2 = %2 - 5 WHERE Tilinumero = '1000'").arg(d, k));
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 7 WHERE Tilinumero = '3000'").arg(k));
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 5 WHERE Tilinumero = '4000'").arg(d));
        t.Vahvista();
    }
};

// The listings to screen write their first page from the accounts' indexes
// and the rest from one walk of the journals in slices, each read a short
// statement of its own. Another workstation saves between two of those
// reads, once account 1000 is written whole from its index: 1000 shows its
// sales as they were, 3000 (read in the walk) all doubled. Each account's
// month debit and credit are the sums of its rows as listed, and the end
// says the period changed. Taken from the columns as the listing began,
// 3000's credit disagreed with the rows above it. The month's ledger and the
// ledger of the chosen months (February alone) alike.
TEST_F(PaakirjaMuutosTesti, TilinSummatOvatListattujenRivienKunToinenTallentaaKesken)
{
    const PvkSarakkeet s = MuutosSarakkeet();
    const PaakirjanLahde lahde = PaakirjanLahdeIstunnosta(istunto());
    const QString polku = istunto().Polku();
    using Listaus = std::function<void(Tietokanta&, const std::function<void(const QString&)>&)>;
    struct Tapaus {
        const char* nimi;
        Listaus listaus;
        int debet, leveys;  // where an account's month debit and credit stand
        int tallennus;      // the line after which the other workstation saves: 1000's last
    };
    // The first page: the header, account 1000 whole, 3000's heading.
    const auto sivu = [](int tallennus) { return qint64(tallennus) + 1; };
    const Tapaus tapaukset[] = {
        {"kuukauden pääkirja",
         [&](Tietokanta& db, const std::function<void(const QString&)>& lisaa) {
             PaakirjanTekstirivit(db, lahde, s, false, [&](const QString& r) {
                 lisaa(r);
                 return true;
             }, sivu(7 + 1 + 40 + 4));
         },
         PaakirjanRivinPituus(s) - 60, 15, 7 + 1 + 40 + 4},
        {"valittujen kuukausien pääkirja",
         [&](Tietokanta& db, const std::function<void(const QString&)>& lisaa) {
             VuodenPkTekstirivit(db, polku, s, {2, 2, false, QStringLiteral("Testi Oy")}, false, lisaa,
                                 sivu(7 + 1 + 40 + 3));
         },
         40, 20, 7 + 1 + 40 + 3},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        auto lukija = Tietokanta::Avaa(kp.tietokantaPolku());
        QStringList rivit;
        bool tallennettu = false;
        tapaus.listaus(*lukija, [&](const QString& r) {
            rivit << r;
            if (rivit.size() == tapaus.tallennus) {
                ToinenTuplaaMyynnit();
                tallennettu = true;
            }
        });
        ASSERT_TRUE(tallennettu);
        const std::map<QString, ListattuTili> tilit = ListatutTilit(rivit, tapaus.debet, tapaus.leveys);
        ASSERT_EQ(tilit.size(), 3u);
        // The save is seen in the rows read after it only.
        EXPECT_EQ(tilit.at(QStringLiteral("1000")).rivienDebet, 20 * 1000);
        EXPECT_EQ(tilit.at(QStringLiteral("3000")).rivienKredit, 20 * 2000);
        for (const auto& [numero, t] : tilit) {
            SCOPED_TRACE(numero.toStdString());
            EXPECT_EQ(t.riveja, numero == QStringLiteral("1000") ? 40 : 20);
            EXPECT_EQ(t.debet, t.rivienDebet);
            EXPECT_EQ(t.kredit, t.rivienKredit);
        }
        EXPECT_EQ(rivit.last().trimmed(), MuuttuiKeskenTeksti());

        // Printed again with nothing changing meanwhile: the figures the
        // columns give, and no such line.
        rivit.clear();
        tapaus.listaus(*lukija, [&](const QString& r) { rivit << r; });
        EXPECT_FALSE(rivit.join(QLatin1Char('\n')).contains(MuuttuiKeskenTeksti()));
        const std::map<QString, ListattuTili> uudet = ListatutTilit(rivit, tapaus.debet, tapaus.leveys);
        EXPECT_EQ(uudet.at(QStringLiteral("1000")).debet,
                  qRound64(Saldo(QStringLiteral("1000"), istunto().DebetKentta()) * 100));
        EXPECT_EQ(uudet.at(QStringLiteral("3000")).kredit,
                  qRound64(Saldo(QStringLiteral("3000"), istunto().KreditKentta()) * 100));

        // Back as it was for the next listing.
        db().Suorita(QStringLiteral("UPDATE %1 SET Summa = Summa / 2 WHERE Kredit = '3000'").arg(Lainaa(istunto().PvkTaulu())));
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 200 WHERE Tilinumero = '1000'")
                         .arg(Lainaa(istunto().DebetKentta())));
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 200 WHERE Tilinumero = '3000'")
                         .arg(Lainaa(istunto().KreditKentta())));
    }
}

// The delimited ledger reads the chart and the rows in two reads: a save
// between them (here the month's columns as another workstation left them
// between the two) no longer shows totals other than the rows'.
TEST_F(PaakirjaMuutosTesti, ErotinlistauksenSummatOvatRivienSummat)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 123.45 WHERE Tilinumero = '1000'")
                     .arg(Lainaa(istunto().DebetKentta())));
    const QString polku = kp.polku(QStringLiteral("paakirja.txt"));
    ASSERT_TRUE(TulostaPaakirjaLevylleErottimella(istunto(), MuutosSarakkeet(), false, polku, QStringLiteral(";")));
    const QString teksti = QString::fromLatin1(LueTavut(polku));
    // 1000's month debit is its twenty sales, not the column's 323,45.
    EXPECT_FALSE(teksti.contains(QStringLiteral("323,45"))) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(MuuttuiKeskenTeksti()));
}

// The month's ledger needs none of the month's columns, so the menu may
// refresh them after the listing has begun: rows stored past the row commit
// (the columns not moved: 5000 has none, 1000's credit misses them) and a
// column left wrong (3000) still give an account's rows and their sums, and
// an account with rows is listed though its columns are empty.
TEST_F(PaakirjaMuutosTesti, KuukaudenSarakkeitaEiTarvita)
{
    const QString taulu = istunto().PvkTaulu();
    for (int i = 0; i < 3; ++i)
        db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa, Rivijarjestys) "
                                    "VALUES (99, '2.2.2026', '5000', '1000', 7, (SELECT max(Rivijarjestys) + 1024 FROM %1))")
                         .arg(Lainaa(taulu)));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 1 WHERE Tilinumero = '3000'").arg(Lainaa(istunto().KreditKentta())));
    const PvkSarakkeet s = MuutosSarakkeet();
    const int l = PaakirjanRivinPituus(s);
    for (const qint64 ensimmainenSivu : {qint64(0), qint64(12), qint64(1000)}) {
        SCOPED_TRACE(ensimmainenSivu);
        QStringList rivit;
        PaakirjanTekstirivit(db(), PaakirjanLahdeIstunnosta(istunto()), s, false, [&](const QString& r) {
            rivit << r;
            return true;
        }, ensimmainenSivu);
        const std::map<QString, ListattuTili> tilit = ListatutTilit(rivit, l - 60, 15);
        ASSERT_EQ(tilit.size(), 4u);
        EXPECT_EQ(tilit.at(QStringLiteral("5000")).debet, 3 * 700);
        EXPECT_EQ(tilit.at(QStringLiteral("1000")).kredit, 20 * 500 + 3 * 700);
        EXPECT_EQ(tilit.at(QStringLiteral("3000")).kredit, 20 * 1000);
        for (const auto& [numero, t] : tilit) {
            SCOPED_TRACE(numero.toStdString());
            EXPECT_EQ(t.debet, t.rivienDebet);
            EXPECT_EQ(t.kredit, t.rivienKredit);
        }
    }
}

// The paper and delimited month ledgers read the row keys by account, then
// the rows. Another workstation deletes a voucher and moves a sale to another
// account between the two reads: the deleted row and the moved one are not
// listed under the accounts they left, and the figures are those of the rows
// listed. The figures failed with "Päiväkirjan riviä … ei löydy".
TEST_F(PaakirjaMuutosTesti, RiviPoistetaanAvaintenJaRivienValissa)
{
    std::vector<PaakirjanTili> tilit = PaakirjanTilit(istunto());
    {
        auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        const QString taulu = Lainaa(istunto().PvkTaulu());
        toinen->Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero = 21").arg(taulu));
        toinen->Suorita(QStringLiteral("UPDATE %1 SET Kredit = '5000' WHERE Tositenumero = 1").arg(taulu));
    }
    const PaakirjanRivit rivit = LuePaakirjanRivit(istunto());
    ASSERT_NO_THROW(SaldotRiveista(tilit, rivit));
    std::map<QString, const PaakirjanTili*> nimella;
    for (const PaakirjanTili& t : tilit) nimella[t.numero] = &t;
    ASSERT_TRUE(nimella.count(QStringLiteral("1000")) && nimella.count(QStringLiteral("3000")));
    const PaakirjanTili& kassa = *nimella[QStringLiteral("1000")];
    EXPECT_EQ(kassa.rivit.size(), 39u);
    EXPECT_EQ(kassa.saldot.kuunDebet, 20 * 1000);
    EXPECT_EQ(kassa.saldot.kuunKredit, 19 * 500);
    const PaakirjanTili& myynti = *nimella[QStringLiteral("3000")];
    EXPECT_EQ(myynti.rivit.size(), 19u);
    EXPECT_EQ(myynti.saldot.kuunKredit, 19 * 1000);
    for (const PaakirjanTili& t : tilit)
        for (qint64 avain : t.rivit) EXPECT_NE(rivit.Etsi(avain), nullptr) << t.numero.toStdString();
}

// The ledger of chosen months on paper and as a page reads the months' row
// keys, then the chart and each account's rows by key. Another workstation
// appends a sale and deletes a purchase in between: each account's range
// debit and credit are the sums of the rows listed under it (1000 without the
// appended sale, which it never listed), and the end says the period changed.
// Taken from the columns, 1000 and 3000 showed the appended sale's 7,00 that
// no listed row has.
TEST_F(PaakirjaMuutosTesti, ValittujenKuukausienPaakirjanSummatOvatRivienSummat)
{
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinPap = 1;
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 7 || i == 8 || i == 9, 1000};
    struct Tapaus {
        const char* nimi;
        std::function<QStringList()> listaus;
        QRegularExpression otsikko, rivi;
    };
    const Tapaus tapaukset[] = {
        {"paperille",
         [&] {
             gEiTulostinKysymysta = -1;
             Tallennin& t = AsetaTallennin();
             EXPECT_TRUE(VuodenPkPaperille(istunto(), s, {2, 2, true, QStringLiteral("Testi Oy")}));
             return Tulostetut(t);
         },
         QRegularExpression(QStringLiteral("^(\\d{4})  Tili \\d{4}$")),
         QRegularExpression(QStringLiteral("(\\d+,\\d\\d) ([+-])$"))},
        {"html",
         [&] {
             QStringList l;
             VuodenPkHtmlRivit(istunto(), s, {2, 2, true, QStringLiteral("Testi Oy")}, kp.polku(QStringLiteral("pk.htm")),
                               [&](const QString& r) { l << r; });
             return l;
         },
         QRegularExpression(QStringLiteral("^<TR><TD COLSPAN=7><B>(\\d{4}) Tili")),
         QRegularExpression(QStringLiteral("(\\d+,\\d\\d) ([+-])</TD></TR>$"))},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        const auto ennen = vuodenpk::AsetaValikohta([&] { ToinenLisaaJaPoistaa(); });
        const QStringList rivit = tapaus.listaus();
        vuodenpk::AsetaValikohta(ennen);
        const auto tilit = TilitJaLuvut(rivit, tapaus.otsikko, tapaus.rivi, QStringLiteral("Kauden debet"));
        ASSERT_EQ(tilit.size(), 3u) << rivit.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(tilit.at(QStringLiteral("1000")).riveja, 39);
        EXPECT_EQ(tilit.at(QStringLiteral("1000")).debet, 20 * 1000);
        EXPECT_EQ(tilit.at(QStringLiteral("3000")).kredit, 20 * 1000);
        for (const auto& [numero, t] : tilit) {
            SCOPED_TRACE(numero.toStdString());
            EXPECT_EQ(t.debet, t.rivienDebet);
            EXPECT_EQ(t.kredit, t.rivienKredit);
        }
        // On paper the note may take more than one line.
        EXPECT_TRUE(rivit.join(QLatin1Char(' ')).contains(MuuttuiKeskenTeksti()));

        // Printed again with nothing changing meanwhile: the appended sale
        // listed and counted, and no such line.
        const QStringList uudet = tapaus.listaus();
        EXPECT_FALSE(uudet.join(QLatin1Char(' ')).contains(MuuttuiKeskenTeksti()));
        EXPECT_EQ(TilitJaLuvut(uudet, tapaus.otsikko, tapaus.rivi, QStringLiteral("Kauden debet"))
                      .at(QStringLiteral("1000"))
                      .debet,
                  20 * 1000 + 700);
        // Back as it was for the next listing.
        db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero = 99").arg(Lainaa(istunto().PvkTaulu())));
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 7 WHERE Tilinumero = '1000'")
                         .arg(Lainaa(istunto().DebetKentta())));
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 7 WHERE Tilinumero = '3000'")
                         .arg(Lainaa(istunto().KreditKentta())));
        LisaaRivi(istunto(), Rivi(21, QString(), QStringLiteral("4000"), QStringLiteral("1000"), 5.0));
    }
}

// The account transactions of a range on paper read each account's rows
// apart. Another workstation doubles every sale once account 1000 is
// printed: 3000 is listed with its sales doubled and figures to match, and
// the end says the period changed (it said nothing).
TEST_F(PaakirjaMuutosTesti, TapahtumatJaksoltaPaperillaKertooMuutoksesta)
{
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinPap = 1;
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 7 || i == 8 || i == 9, 1000};
    const TapJaksoValinta v{QStringLiteral("1000-3000"), 2, 2};
    const TapJaksoTeksti x{QStringLiteral("Tilin tapahtumat"), QStringLiteral("helmikuu"), QStringLiteral("helmikuu")};
    for (const bool muutetaan : {true, false}) {
        SCOPED_TRACE(muutetaan);
        auto tallennin = std::make_unique<KoukullinenTallennin>();
        KoukullinenTallennin& t = *tallennin;
        AsetaTulostin(std::move(tallennin));
        bool tallennettu = false;
        t.teksti = [&](const QString& r) {
            if (muutetaan && !tallennettu && r.startsWith(QStringLiteral("1000 "))) {
                ToinenTuplaaMyynnit();
                tallennettu = true;
            }
        };
        gEiTulostinKysymysta = -1;
        ASSERT_TRUE(TapJaksoPaperille(db(), s, v, x, {}));
        const QStringList rivit = Tulostetut(t);
        const QString kaikki = rivit.join(QLatin1Char('\n'));
        EXPECT_EQ(tallennettu, muutetaan);
        EXPECT_TRUE(rivit.contains(QStringLiteral("Jakson debet 200,00"))) << kaikki.toStdString();
        EXPECT_TRUE(rivit.contains(muutetaan ? QStringLiteral("Jakson kredit 400,00") : QStringLiteral("Jakson kredit 200,00")))
            << kaikki.toStdString();
        EXPECT_EQ(rivit.join(QLatin1Char(' ')).contains(MuuttuiKeskenTeksti()), muutetaan);
        if (muutetaan) {
            db().Suorita(QStringLiteral("UPDATE %1 SET Summa = Summa / 2 WHERE Kredit = '3000'").arg(Lainaa(istunto().PvkTaulu())));
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 200 WHERE Tilinumero = '1000'")
                             .arg(Lainaa(istunto().DebetKentta())));
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 200 WHERE Tilinumero = '3000'")
                             .arg(Lainaa(istunto().KreditKentta())));
        }
    }
}

// The account transaction window prints the rows it shows. Another
// workstation doubles every sale after the window read them: the printed
// figures are those of the rows shown on paper and on the clipboard alike,
// not the columns' (which gave a debit of 400,00 under rows of 200,00).
TEST_F(PaakirjaMuutosTesti, TilinTapahtumienLuvutOvatIkkunanRivien)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    const TilinTapahtumat tapahtumat = LueTilinTapahtumat(istunto(), QStringLiteral("1000"));
    ToinenTuplaaMyynnit();
    TilinTapSarakkeet s;
    for (int i = 0; i < 11; ++i) s.s[i] = {i < 10, 600};
    struct Tapaus {
        const char* nimi;
        std::function<QStringList()> listaus;
        QString erotin;
    };
    const Tapaus tapaukset[] = {
        {"leikepöydälle",
         [&] {
             QStringList l;
             TilinTapahtumatLeikeRivit(istunto(), tapahtumat, s, [&](const QString& r) {
                 l << r.trimmed();
                 return true;
             });
             return l;
         },
         QStringLiteral("\t")},
        {"paperille",
         [&] {
             gEiTulostinKysymysta = -1;
             Tallennin& t = AsetaTallennin();
             EXPECT_TRUE(TilinTapahtumatPaperille(istunto(), tapahtumat, s));
             return Tulostetut(t);
         },
         QStringLiteral(" ")},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        const QStringList rivit = tapaus.listaus();
        const QString kaikki = rivit.join(QLatin1Char('\n'));
        const std::pair<const char*, const char*> odotukset[] = {{"Alkusaldo", "0,00"},
                                                                {"Kauden debet", "200,00"},
                                                                {"Kauden kredit", "100,00"},
                                                                {"Kauden saldo", "100,00"},
                                                                {"Loppusaldo", "100,00"}};
        for (const auto& [nimi, luku] : odotukset)
            EXPECT_TRUE(rivit.contains(QString::fromUtf8(nimi) + tapaus.erotin + QString::fromUtf8(luku)))
                << nimi << kaikki.toStdString();
    }
}

// The ledger of chosen months on paper and as a page walk the accounts one
// after another. Another workstation saves while the walk is between two
// accounts (at 3000's heading): its save goes through within its short wait,
// and the ledger is printed whole. The chart's statement stayed open for the
// whole walk, holding the file's shared lock, so the save waited for the
// printout and was refused.
TEST_F(PaakirjaMuutosTesti, ToisenTallennusMeneeLapiTilienValissa)
{
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinPap = 1;
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 7 || i == 8 || i == 9, 1000};
    const VuodenPkValinta valinta{2, 2, true, QStringLiteral("Testi Oy")};
    // Saves once, at the line that opens account 3000; true when it went through.
    std::optional<bool> tallennettu;
    const auto tallenna = [&](bool tilinAlku) {
        if (!tilinAlku || tallennettu) return;
        try {
            ToinenTuplaaMyynnit(300);
            tallennettu = true;
        } catch (const Virhe&) {
            tallennettu = false;
        }
    };
    struct Tapaus {
        const char* nimi;
        std::function<QStringList()> listaus;
    };
    const Tapaus tapaukset[] = {
        {"paperille",
         [&] {
             auto tallennin = std::make_unique<KoukullinenTallennin>();
             KoukullinenTallennin& t = *tallennin;
             AsetaTulostin(std::move(tallennin));
             t.teksti = [&](const QString& r) { tallenna(r == QStringLiteral("3000  Tili 3000")); };
             gEiTulostinKysymysta = -1;
             EXPECT_TRUE(VuodenPkPaperille(istunto(), s, valinta));
             return Tulostetut(t);
         }},
        {"html",
         [&] {
             QStringList l;
             VuodenPkHtmlRivit(istunto(), s, valinta, kp.polku(QStringLiteral("pk.htm")), [&](const QString& r) {
                 tallenna(r.startsWith(QStringLiteral("<TR><TD COLSPAN=7><B>3000 ")));
                 l << r;
             });
             return l;
         }},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        tallennettu.reset();
        const QStringList rivit = tapaus.listaus();
        ASSERT_TRUE(tallennettu.has_value());
        EXPECT_TRUE(*tallennettu);
        // Every account listed to its end.
        EXPECT_EQ(rivit.filter(QStringLiteral("Kauden debet")).size(), 3) << rivit.join(QLatin1Char('\n')).toStdString();
        if (*tallennettu) {
            db().Suorita(QStringLiteral("UPDATE %1 SET Summa = Summa / 2 WHERE Kredit = '3000'").arg(Lainaa(istunto().PvkTaulu())));
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 200 WHERE Tilinumero = '1000'")
                             .arg(Lainaa(istunto().DebetKentta())));
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 - 200 WHERE Tilinumero = '3000'")
                             .arg(Lainaa(istunto().KreditKentta())));
        }
    }
}

}  // namespace
