// The month ledger while another workstation saves: every account's month
// debit and credit are those of the rows listed under it, and the end says
// when the period changed while the ledger was made.
#include "journal/pvk_apu.h"

#include "common/globals.h"
#include "journal/saldot.h"
#include "ledger/paakirjaerotin.h"
#include "ledger/paakirjateksti.h"
#include "ledger/vuodenpkteksti.h"
#include "output/muuttuikesken.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QRegularExpression>
#include <map>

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
    void ToinenTuplaaMyynnit()
    {
        auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        toinen->AsetaOdotus(2000);
        Tapahtuma t(*toinen);
        toinen->Suorita(QStringLiteral("UPDATE %1 SET Summa = Summa * 2 WHERE Kredit = '3000'").arg(Lainaa(istunto().PvkTaulu())));
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 200 WHERE Tilinumero = '1000'")
                            .arg(Lainaa(istunto().DebetKentta())));
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = %1 + 200 WHERE Tilinumero = '3000'")
                            .arg(Lainaa(istunto().KreditKentta())));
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

}  // namespace
