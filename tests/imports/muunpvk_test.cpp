// Fixed-width journal files: byte positions, decoding per option, the
// tolerant amount, empty and short lines, bad numbers, and a posting.
#include "tuonti_apu.h"
#include "sumea.h"

#include "imports/muunpvk.h"
#include "imports/tuontiapu.h"
#include "imports/tuontiera.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// nro 1-4, pvm 5-14, selite 15-34, debet 35-38, kredit 39-42, summa 43-54, tunniste 55
MuunPvkAsettelu Asettelu()
{
    MuunPvkAsettelu a;
    const int alku[kPvkKenttia] = {1, 5, 0, 0, 0, 15, 0, 35, 39, 43, 55};
    const int pituus[kPvkKenttia] = {4, 10, 0, 0, 0, 20, 0, 4, 4, 12, 1};
    for (int k = 0; k < kPvkKenttia; ++k) {
        a.alku[k] = alku[k];
        a.pituus[k] = pituus[k];
    }
    return a;
}

// A line of that layout.
QByteArray Tee(const QByteArray& nro, const QByteArray& pvm, const QByteArray& selite, const QByteArray& debet,
               const QByteArray& kredit, const QByteArray& summa, const QByteArray& tunniste = "")
{
    return nro.rightJustified(4, ' ') + pvm.leftJustified(10, ' ') + selite.leftJustified(20, ' ') +
           debet.leftJustified(4, ' ') + kredit.leftJustified(4, ' ') + summa.rightJustified(12, ' ') + tunniste;
}

PvkRivi Rivi1(const QByteArray& rivi, const MuunPvkAsettelu& a = Asettelu())
{
    auto r = MuunPvkRivi(rivi, a);
    if (auto* s = std::get_if<QString>(&r)) ADD_FAILURE() << s->toStdString();
    return std::holds_alternative<PvkRivi>(r) ? std::get<PvkRivi>(r) : PvkRivi{};
}

TEST(MuunPvk, KentatPaikoiltaan)
{
    const QByteArray r = Tee("12", "1.1.2026", "  Vuokra tammikuu", "4000", "191", " 1 234,50 ", "x");
    const PvkRivi p = Rivi1(r);
    EXPECT_EQ(p[kTositenumero].toLongLong(), 12);
    EXPECT_EQ(p[kPaivamaara].toString(), "1.1.2026");
    EXPECT_EQ(p[kSelite1].toString(), "Vuokra tammikuu");
    EXPECT_EQ(p[kDebet].toString(), "4000");
    EXPECT_EQ(p[kKredit].toString(), "191");
    EXPECT_DOUBLE_EQ(p[kSumma].toDouble(), 1234.5);
    EXPECT_EQ(p[kTunniste].toString(), "x");
    // Fields without a layout stay missing.
    EXPECT_TRUE(p[kTositelaji].isNull());
    EXPECT_TRUE(p[kSelite2].isNull());

    // A short line: the fields past its end are empty texts and zeros.
    const PvkRivi s = Rivi1("   7 2.1.2026");
    EXPECT_EQ(s[kTositenumero].toLongLong(), 7);
    EXPECT_EQ(s[kPaivamaara].toString(), "2.1.2026");
    EXPECT_EQ(s[kSelite1].toString(), "");
    EXPECT_FALSE(s[kSelite1].isNull());
    EXPECT_DOUBLE_EQ(s[kSumma].toDouble(), 0);
    EXPECT_EQ(s[kTunniste].toString(), "");

    // Selite1 is cut to the journal's field size.
    MuunPvkAsettelu a = Asettelu();
    a.leveydet = QList<int>(12, 0);
    a.leveydet[kSelite1 + 1] = 6;
    EXPECT_EQ(Rivi1(r, a)[kSelite1].toString(), "Vuokra");
}

TEST(MuunPvk, Merkistot)
{
    // DOS 850 "Ä" is 0x8E, UTF-8 "ä" is C3 A4, Windows-1252 "ä" is E4.
    QByteArray dos = Tee("1", "", "\x8ELY", "4000", "1910", "10,00");
    MuunPvkAsettelu a = Asettelu();
    EXPECT_EQ(Rivi1(dos, a)[kSelite1].toString(), QStringLiteral("\u017DLY"));  // read as Windows-1252
    a.dos = true;
    EXPECT_EQ(Rivi1(dos, a)[kSelite1].toString(), QStringLiteral("ÄLY"));
    EXPECT_DOUBLE_EQ(Rivi1(dos, a)[kSumma].toDouble(), 10);

    // UTF-8 at byte positions: "Pääte" takes 7 bytes of the 20.
    QByteArray u = Tee("1", "", "P\xC3\xA4\xC3\xA4te", "4000", "1910", "");
    a = Asettelu();
    EXPECT_EQ(Rivi1(u, a)[kSelite1].toString(), QStringLiteral("PÃ¤Ã¤te"));
    a.utf8 = true;
    EXPECT_EQ(Rivi1(u, a)[kSelite1].toString(), QStringLiteral("Pääte"));
    EXPECT_EQ(Rivi1(u, a)[kDebet].toString(), "4000");
    // Windows-1252 text stays as it is with the UTF-8 option on.
    QByteArray w = QByteArray("   1          ") + "P\xE4\xE4te";
    EXPECT_EQ(Rivi1(w, a)[kSelite1].toString(), QStringLiteral("Pääte"));
}

TEST(MuunPvk, TiedostoJaVirheet)
{
    const QByteArray tiedosto = Tee("1", "1.1.2026", "Eka", "4000", "1910", "100,00") + "\r\n\r\n" +
                                Tee("2", "2.1.2026", "Toka", "1910", "3000", "50.5") + "\n";
    Lukutulos t = LueMuunPvk(tiedosto, QStringLiteral("m.txt"), Asettelu());
    ASSERT_TRUE(std::holds_alternative<Tuontiera>(t));
    const Tuontiera e = Purettu(std::get<Tuontiera>(t));
    ASSERT_EQ(e.rivit.size(), 3u);
    EXPECT_TRUE(e.tahdet);
    EXPECT_FALSE(e.ennenAvainta);
    // The empty line is a row of empty texts and zeros.
    EXPECT_EQ(e.rivit[1].rivi[kSelite1].toString(), "");
    EXPECT_DOUBLE_EQ(e.rivit[1].rivi[kSumma].toDouble(), 0);
    EXPECT_DOUBLE_EQ(e.rivit[2].rivi[kSumma].toDouble(), 50.5);
    EXPECT_EQ(e.rivit[2].lahdeRivi, 3);

    struct Tapaus {
        QByteArray toinen;
        QString syy;
    } tapaukset[] = {
        {Tee("2", "2.1.2026", "Toka", "1910", "3000", "50 euroa"), "summa \"50 euroa\" ei ole luku"},
        {Tee("x2", "2.1.2026", "Toka", "", "", ""), "tositenumero \"x2\" ei ole kokonaisluku"},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.syy.toStdString());
        t = LueMuunPvk(Tee("1", "1.1.2026", "Eka", "", "", "") + "\r\n" + c.toinen + "\r\n", QStringLiteral("m.txt"),
                       Asettelu());
        ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(t));
        EXPECT_EQ(std::get<TuontiVirhe>(t).rivi, 2);
        EXPECT_EQ(std::get<TuontiVirhe>(t).syy, c.syy);
    }
}

class MuunPvkKirjaus : public TuontiTesti {};

TEST(MuunPvk, TavujarjestysmerkkiEiSiirraEnsimmaisenRivinKenttia)
{
    // A UTF-8 byte-order mark before the first line is no part of it, read
    // from bytes or from the file a piece at a time.
    const QByteArray rivi = Tee("1", "1.1.2026", "Eka", "4000", "1910", "100,00");
    TestiDatajuuri juuri;
    // The user's own file, outside the data root.
    QTemporaryDir muu;
    const QString polku = muu.filePath(QStringLiteral("merkki.txt"));
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" + rivi + "\r\n");
    }
    const Tuontiera ilman = Purettu(std::get<Tuontiera>(LueMuunPvk(rivi, QStringLiteral("m.txt"), Asettelu())));
    const Tuontiera tavuista =
        Purettu(std::get<Tuontiera>(LueMuunPvk("\xEF\xBB\xBF" + rivi, QStringLiteral("m.txt"), Asettelu())));
    Tuontitiedosto tiedosto(polku);
    const Tuontiera tiedostosta = Purettu(std::get<Tuontiera>(LueMuunPvk(tiedosto.Rivit(), polku, Asettelu())));
    ASSERT_EQ(tavuista.rivit.size(), 1u);
    ASSERT_EQ(tiedostosta.rivit.size(), 1u);
    EXPECT_EQ(tavuista.rivit[0].rivi, ilman.rivit[0].rivi);
    EXPECT_EQ(tiedostosta.rivit[0].rivi, ilman.rivit[0].rivi);
    EXPECT_EQ(ilman.rivit[0].rivi[kTositenumero].toLongLong(), 1);
}

TEST_F(MuunPvkKirjaus, LoppuunTahdinJaSaldoin)
{
    const QByteArray tiedosto = Tee("1", "1.1.2026", "Eka", "4000", "1910", "100,00") + "\r\n" +
                                Tee("2", "2.1.2026", "Toka", "1910", "", "50,00") + "\r\n";
    Lukutulos t = LueMuunPvk(tiedosto, QStringLiteral("m.txt"), Asettelu());
    KirjaaTuontiera(istunto(), std::get<Tuontiera>(t));
    EXPECT_EQ(Numerot(), QStringList({"1 Eka", "2 Toka"}));
    EXPECT_EQ(Rivit()[1][kKredit].toString(), "****");
    SaldotTasmaavat();
}

TEST(MuunPvk, Sumea)
{
    const QByteArray malli = Tee("1", "1.1.2026", "Eka", "4000", "1910", "100,00", "x") + "\r\n" +
                             Tee("2", "2.1.2026", "T\xC3\xA4ka", "1910", "3000", "50.5") + "\n";
    Sumenna({malli}, [](const QByteArray& b) -> qint64 {
        const Lukutulos r = LueMuunPvk(b, QStringLiteral("s.txt"), Asettelu());
        return std::holds_alternative<TuontiVirhe>(r) ? std::get<TuontiVirhe>(r).rivi : 0;
    });
}

}  // namespace
