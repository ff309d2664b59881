// The line index of a text file: every line, its length and position come
// out as the text box gives them for the whole text read at once.
#include "platform/db/virhe.h"
#include "platform/system/rivihakemisto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Kirjoitettu(const QTemporaryDir& d, const QByteArray& tavut)
{
    const QString polku = d.filePath(QStringLiteral("t.txt"));
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
    return polku;
}

// The text the notepad's text box holds for the file: decoded whole, CR LF made LF.
QString TekstiKokonaan(const QByteArray& tavut)
{
    QString t = tavut.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(tavut.mid(3)) : PuraKoodisivulta(tavut);
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Lines of many lengths (empty, short, over a hundred and over sixteen
// thousand bytes), far more than one block of the packed index, with CR LF
// or LF ends; in UTF-8 with characters of two, three and four bytes.
QByteArray MontaRivia(bool utf8)
{
    QByteArray t = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (int i = 0; i < 300; ++i) {
        const int pituus = i % 37 == 0 ? 20000 + i : (i * 13) % 200;
        for (int j = 0; j < pituus; ++j) t += utf8 && j % 5 == 0 ? QByteArray(j % 3 ? "\xc3\xa4" : "\xf0\x9f\x98\x80") : QByteArray(1, char('a' + j % 26));
        t += i % 3 ? "\r\n" : "\n";
    }
    return t + "loppu";
}

TEST(Rivihakemisto, RivitPituudetJaPaikatKuinKokoTekstista)
{
    const struct {
        const char* nimi;
        QByteArray tavut;
    } tapaukset[] = {
        {"CR LF ja loppu", QByteArray("eka \xe4\r\ntoka\r\n\r\nviimeinen\r\n")},
        {"LF, ei loppua", QByteArray("a\nbb\nccc")},
        {"sekaisin, irrallinen CR", QByteArray("a\rb\r\nc\nd\r")},
        {"tyhjä", QByteArray()},
        {"pelkkä rivinvaihto", QByteArray("\r\n")},
        {"UTF-8 merkillä", QByteArray("\xEF\xBB\xBF" "\xc3\xa4\xe2\x82\xac x\r\n\xf0\x9f\x98\x80!\r\n")},
        {"monta lohkoa", MontaRivia(false)},
        {"monta lohkoa UTF-8", MontaRivia(true)},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QTemporaryDir d;
        const Rivihakemisto h(Kirjoitettu(d, t.tavut));
        const QString teksti = TekstiKokonaan(t.tavut);
        const QStringList rivit = teksti.split(QLatin1Char('\n'));
        ASSERT_EQ(h.Riveja(), rivit.size());
        EXPECT_EQ(h.Merkkeja(), teksti.size());
        EXPECT_EQ(h.Teksti(0, h.Riveja()), teksti);
        EXPECT_EQ(h.Rivit(0, h.Riveja() + 5), rivit);
        qint64 alku = 0, pisin = 0;
        for (qint64 i = 0; i < rivit.size(); ++i) {
            EXPECT_EQ(h.Rivi(i), rivit[i]) << i;
            EXPECT_EQ(h.RivinAlku(i), alku) << i;
            EXPECT_EQ(h.RivinPituus(i), rivit[i].size()) << i;
            // The line's first character and its line end both lie on it.
            EXPECT_EQ(h.RiviPaikassa(alku), i);
            EXPECT_EQ(h.RiviPaikassa(alku + rivit[i].size()), i);
            pisin = std::max<qint64>(pisin, rivit[i].size());
            alku += rivit[i].size() + 1;
        }
        EXPECT_EQ(h.Pisin(), pisin);
        if (h.Riveja() > 2) {
            EXPECT_EQ(h.Teksti(1, 2), rivit[1] + QLatin1Char('\n'));
        }
    }
}

// A file another thread is writing, indexed as it grows: after each piece
// (cut anywhere, also between a CR and its LF or inside a line) the index
// holds the whole lines so far and an empty line after them; once the writer
// is done it is the index of the whole file.
TEST(Rivihakemisto, KasvavaTiedostoRiviKerrallaan)
{
    const QByteArray tavut("eka \xe4\r\ntoka\r\n\r\nviimeinen rivi\r\nloppu ilman vaihtoa");
    for (const int pala : {1, 3, 7, 1000}) {
        SCOPED_TRACE(pala);
        QTemporaryDir d;
        const QString polku = Kirjoitettu(d, QByteArray());
        Rivihakemisto h(polku, Koodisivu::Windows1252, true);
        EXPECT_TRUE(h.Kesken());
        EXPECT_EQ(h.Riveja(), 1);
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::Append | QIODevice::Unbuffered));
        for (qsizetype i = 0; i < tavut.size(); i += pala) {
            f.write(tavut.mid(i, pala));
            h.Jatka();
            const QByteArray kirjoitettu = tavut.left(i + pala);
            const QString kokonaiset = TekstiKokonaan(kirjoitettu.left(kirjoitettu.lastIndexOf('\n') + 1));
            ASSERT_EQ(h.Teksti(0, h.Riveja()), kokonaiset) << i;
            ASSERT_EQ(h.Riveja(), kokonaiset.count(QLatin1Char('\n')) + 1) << i;
            ASSERT_EQ(h.Merkkeja(), kokonaiset.size()) << i;
        }
        h.Jatka(true);
        EXPECT_FALSE(h.Kesken());
        const Rivihakemisto koko(polku);
        ASSERT_EQ(h.Riveja(), koko.Riveja());
        EXPECT_EQ(h.Teksti(0, h.Riveja()), koko.Teksti(0, koko.Riveja()));
        EXPECT_EQ(h.Pisin(), koko.Pisin());
        for (qint64 r = 0; r < koko.Riveja(); ++r) {
            EXPECT_EQ(h.RivinAlku(r), koko.RivinAlku(r));
            EXPECT_EQ(h.Rivi(r), koko.Rivi(r));
        }
        // Nothing more is taken after the end.
        f.write("lisää\r\n");
        EXPECT_FALSE(h.Jatka());
        EXPECT_EQ(h.Riveja(), koko.Riveja());
    }
}

qint64 ResidenttiKt()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("VmRSS:")) return r.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// A listing of a million lines held open (a ledger left on screen) keeps a
// few megabytes, not sixteen bytes a line.
TEST(Rivihakemisto, MiljoonaRiviaPienessaMuistissa)
{
    QTemporaryDir d;
    const QString polku = d.filePath(QStringLiteral("iso.txt"));
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray pala;
        for (int i = 0; i < 1000000; ++i) {
            pala += QByteArray::number(i) + "  1910  Pankkitili                 12.3.2026  1 234,56 \r\n";
            if (pala.size() > (1 << 20)) {
                f.write(pala);
                pala.clear();
            }
        }
        f.write(pala);
    }
    // The reading buffer taken and given back once before the figure.
    { const Rivihakemisto lammitys(polku); }
    const qint64 ennen = ResidenttiKt();
    const Rivihakemisto h(polku);
    const qint64 kt = ResidenttiKt() - ennen;
    ASSERT_EQ(h.Riveja(), 1000001);
    EXPECT_EQ(h.Rivi(999999).left(8), QStringLiteral("999999  "));
    EXPECT_EQ(h.RiviPaikassa(h.RivinAlku(777777) + 3), 777777);
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // A sanitizer's shadow of every page touched is in the figure: only the
    // program's own build says what the index keeps.
    (void)kt;
#else
    EXPECT_LT(kt, 8 * 1024) << kt << " kt";
#endif
}

// The file is read in pieces of some megabytes: a CR LF split between two
// pieces is still one line end.
TEST(Rivihakemisto, RivinvaihtoPalojenRajalla)
{
    for (const qint64 ennen : {(qint64(4) << 20) - 1, qint64(4) << 20}) {
        SCOPED_TRACE(ennen);
        QTemporaryDir d;
        const QByteArray tavut = QByteArray(ennen, 'x') + "\r\nloppu";
        const Rivihakemisto h(Kirjoitettu(d, tavut));
        ASSERT_EQ(h.Riveja(), 2);
        EXPECT_EQ(h.RivinPituus(0), ennen);
        EXPECT_EQ(h.Rivi(1), QStringLiteral("loppu"));
        EXPECT_EQ(h.Merkkeja(), ennen + 6);
    }
}

// A file replaced under its name (the next listing) leaves the index on the
// file it opened; a missing file is a read error.
TEST(Rivihakemisto, KorvattuTiedostoJaPuuttuva)
{
    QTemporaryDir d;
    const QString polku = Kirjoitettu(d, "vanha\r\nrivi\r\n");
    const Rivihakemisto h(polku);
    const QString uusi = d.filePath(QStringLiteral("uusi.txt"));
    QFile f(uusi);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("toinen listaus\r\n");
    f.close();
    ASSERT_TRUE(QFile::remove(polku));
    ASSERT_TRUE(QFile::rename(uusi, polku));
    EXPECT_EQ(h.Rivit(0, 2), (QStringList{"vanha", "rivi"}));
    try {
        Rivihakemisto puuttuva(d.filePath(QStringLiteral("ei.txt")));
        FAIL();
    } catch (const Virhe& v) {
        EXPECT_EQ(v.numero, virhe::TiedostoaEiLoydy);
    }
}

}  // namespace
