// DOS journal files: the export byte for byte, the reader's picking,
// numbering and conversions, its errors, and a round trip into a journal.
#include "tuonti_apu.h"
#include "sumea.h"

#include "imports/dospvk.h"
#include "imports/tuontiera.h"
#include "platform/system/koodisivu.h"

#include <QFile>

namespace {

// The overload for a file name: it reads the whole file, its name relative to the working
// directory, while the QByteArray overload below parses bytes. A bare string literal would convert
// to both, so callers spell out QStringLiteral or QByteArray.
QByteArray Lue(const QString& nimi)
{
    QFile f(nimi);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nimi.toStdString();
    return f.readAll();
}

// Row a fills cost centre and invoice number, b has an umlaut and cents, and c has a six-digit
// voucher and credit account, both too long for the format, with null sum, date and description.
// KolmeRiviaTavuTavulta compares their export with kolme_rivia.pvk, which the reader tests then
// take as input.
std::vector<PvkRivi> KolmeRivia()
{
    PvkRivi a = Rivi(7, "", "4000", "1910", 500.0, "Vuokra");
    a[kKustannuspaikka] = QStringLiteral("12");
    a[kLaskunnumero] = QStringLiteral("5001");
    a[kPaivamaara] = QStringLiteral("1.1.2026");
    PvkRivi b = Rivi(8, "", "7800", "1910", 1234.5, "Päivärahat");
    b[kPaivamaara] = QStringLiteral("2.1.2026");
    PvkRivi c = Rivi(123456, "", "1910", "300000", QVariant());
    c[kPaivamaara] = QVariant();
    c[kSelite1] = QVariant();
    return {a, b, c};
}

// A read error is reported as a test failure and gives an empty batch. On success Purettu unpacks
// the batch, so that the tests can index its rows through rivit.
Tuontiera Lue(const QByteArray& tavut, const DosPvkValinnat& v = {})
{
    Lukutulos t = LueDosPvk(tavut, QStringLiteral("a.pvk"), v);
    if (auto* v = std::get_if<TuontiVirhe>(&t)) ADD_FAILURE() << v->Viesti().toStdString();
    return std::holds_alternative<Tuontiera>(t) ? Purettu(std::get<Tuontiera>(t)) : Tuontiera{};
}

TEST(DosPvk, KolmeRiviaTavuTavulta)
{
    QStringList katkaistut;
    const QByteArray tiedosto = KirjoitaDosPvk(KolmeRivia(), 4, 4, &katkaistut);
    EXPECT_EQ(tiedosto, Lue(QStringLiteral("kolme_rivia.pvk")));
    EXPECT_EQ(tiedosto.count("\r\n"), 19);
    EXPECT_EQ(katkaistut, QStringList({"Tosite 123456: tositenumero katkaistu", "Tosite 123456: tili 300000 katkaistu"}));

    // Nothing reserved: the description is Selite1 in DOS 850, cut to 27.
    PvkRivi pitka = Rivi(1, "", "1910", "3000", 1.0, "Äänekosken kaupungin vesimaksu 2026");
    const QList<QByteArray> l = KirjoitaDosPvk({pitka}, 0, 0).split('\n');
    // Splitting at "\n" leaves the "\r" on the line. The 26 characters here and the "a" make 27,
    // and the "\r" makes 28 bytes, since DOS 850 takes one byte for each letter, Ä included.
    EXPECT_EQ(l[3], Koodaa(QStringLiteral("Äänekosken kaupungin vesim"), Koodisivu::Dos850).append("a\r"));
    EXPECT_EQ(l[3].size(), 28);
}

TEST(DosPvk, PoiminnatJaSiirrot)
{
    const QByteArray tiedosto = Lue(QStringLiteral("kolme_rivia.pvk"));
    DosPvkValinnat v;
    // Positions count from 1 within the description: the cost centre takes characters 1-4 and the
    // invoice number 5-8, which leaves 22 of the 30 to Selite1. The picked parts keep their
    // padding, hence "12  ".
    v.kpAlku = 1;
    v.kpPituus = 4;
    v.laskuAlku = 5;
    v.laskuPituus = 4;
    const Tuontiera e = Lue(tiedosto, v);
    ASSERT_EQ(e.rivit.size(), 3u);
    const PvkRivi& a = e.rivit[0].rivi;
    EXPECT_EQ(a[kKustannuspaikka].toString(), "12  ");
    EXPECT_EQ(a[kLaskunnumero].toString(), "5001");
    EXPECT_EQ(a[kSelite1].toString(), QStringLiteral("Vuokra").leftJustified(22));
    EXPECT_EQ(a[kSumma].toDouble(), 500.0);
    EXPECT_EQ(e.rivit[1].rivi[kSelite1].toString(), QStringLiteral("Päivärahat").leftJustified(22));
    EXPECT_EQ(e.rivit[1].lahdeRivi, 8);
    // The export cut account 300000 to five characters, so the round trip gives back 30000.
    EXPECT_EQ(e.rivit[2].rivi[kKredit].toString(), "30000");
    v.leveydet = {0, 0, 4, 0, 2, 0, 10};  // date 4, cost centre 2, Selite1 10
    const Tuontiera kapea = Lue(tiedosto, v);
    EXPECT_EQ(kapea.rivit[0].rivi[kPaivamaara].toString(), "1.1.");
    EXPECT_EQ(kapea.rivit[0].rivi[kKustannuspaikka].toString(), "12");
    // Width 0 means no limit: the invoice number has no width set and comes through whole.
    EXPECT_EQ(kapea.rivit[0].rivi[kLaskunnumero].toString(), "5001");
    EXPECT_EQ(kapea.rivit[0].rivi[kSelite1].toString(), "Vuokra    ");

    // Not picked: the whole 30-character description is Selite1.
    const Tuontiera ei = Lue(tiedosto);
    // A field that isn't picked stays null, which differs from an empty string.
    EXPECT_TRUE(ei.rivit[0].rivi[kKustannuspaikka].isNull());
    EXPECT_EQ(ei.rivit[0].rivi[kSelite1].toString(), QStringLiteral("12  5001Vuokra").leftJustified(30));

    DosPvkValinnat siirto;
    siirto.tosnoMuutetaan = true;
    // The first voucher becomes 101 and the rest move by the same amount: 7 to 101, 8 to 102, and
    // 12345, as cut by the export, to 12439.
    siirto.tosnoAlkaa = 101;
    siirto.rahaMuunnos = 1;
    const Tuontiera s = Lue(tiedosto, siirto);
    EXPECT_EQ(s.rivit[0].rivi[kTositenumero].toLongLong(), 101);
    EXPECT_EQ(s.rivit[1].rivi[kTositenumero].toLongLong(), 102);
    EXPECT_EQ(s.rivit[2].rivi[kTositenumero].toLongLong(), 12345 - 7 + 101);
    EXPECT_EQ(s.rivit[0].rivi[kSelite2].toString(), "500,00 mk");
    // 500 marks at 5.94573 marks to the euro is 84.09; the amount in marks stays readable in
    // Selite2.
    EXPECT_NEAR(s.rivit[0].rivi[kSumma].toDouble(), 84.09, 0.005);
}

TEST(DosPvk, VirheetNimeavatRivin)
{
    const QByteArray hyva = Lue(QStringLiteral("kolme_rivia.pvk"));
    QList<QByteArray> l = hyva.split('\n');
    auto liita = [](QList<QByteArray> r) { return r.join('\n'); };
    QList<QByteArray> kesken = l.mid(0, 17);          // ends inside the last group
    QList<QByteArray> numero = l;
    numero[7] = "kahdeksan\r";
    QList<QByteArray> summa = l;
    summa[12] = "12x\r";
    const struct { const char* nimi; QByteArray tavut; qint64 rivi; } tapaukset[] = {
        {"kesken", liita(kesken) + "\n", 17},
        {"numero", liita(numero), 8},
        {"summa", liita(summa), 13},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Lukutulos r = LueDosPvk(t.tavut, QStringLiteral("a.pvk"), {});
        ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(r));
        EXPECT_EQ(std::get<TuontiVirhe>(r).rivi, t.rivi);
    }
    // Lue fails the test on a read error, so these two also check that an empty file and a file of
    // no rows are accepted.
    EXPECT_TRUE(Lue(QByteArray()).rivit.empty());
    EXPECT_EQ(Lue(QByteArray(" 0\r\n")).rivit.size(), 0u);
}

// A suite of its own, because GoogleTest doesn't let TEST and TEST_F share a suite name.
class DosPvkPaivakirjaan : public TuontiTesti {};

// Export, then import with a type given: the first voucher gets the type's
// next number and the others keep their distances.
TEST_F(DosPvkPaivakirjaan, LajinNumerointiSailyttaaValit)
{
    // Voucher 4 of type M makes 5 the next number of that type, so the file's 10, 10 and 12 become
    // 5, 5 and 7.
    LisaaRivi(istunto(), Rivi(4, "M", "1910", "3000", 1.0, "m4"));
    std::vector<PvkRivi> rivit = {Rivi(10, "", "4000", "1910", 2.0, "a"), Rivi(10, "", "1910", "3000", 3.0, "b"),
                                  Rivi(12, "", "4000", "", 4.0, "c")};
    DosPvkValinnat v;
    v.lajiAnnettu = true;
    v.laji = QStringLiteral("M");
    Tuontiera e = Lue(KirjoitaDosPvk(rivit, 0, 0), v);
    e.siivous = Loppusiivous::PoistaTyhjat;
    e.tahdet = true;
    e.syy = QStringLiteral("yhdistä dos-päiväkirja");
    KirjaaTuontiera(istunto(), e);
    QStringList n;
    // Numerot gives the number and the description; only the number before the first space is
    // compared.
    for (const QString& s : Numerot()) n << s.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(n, QStringList({"4", "5", "5", "7"}));
    EXPECT_EQ(Rivit()[3][kKredit].toString(), "****");
    EXPECT_EQ(Rivit()[3][kTositelaji].toString(), "M");
    SaldotTasmaavat();
}

TEST(DosPvk, Sumea)
{
    const QByteArray malli = Lue(QStringLiteral("kolme_rivia.pvk"));
    // The seeds are a full file and an export without rows. The callback returns the line an error
    // names, or 0 when the bytes were read as a batch.
    Sumenna({malli, KirjoitaDosPvk({}, 0, 0)}, [](const QByteArray& b) -> qint64 {
        const Lukutulos r = LueDosPvk(b, QStringLiteral("s.pvk"), {1, 4, 5, 4});
        return std::holds_alternative<TuontiVirhe>(r) ? std::get<TuontiVirhe>(r).rivi : 0;
    });
}

}  // namespace
