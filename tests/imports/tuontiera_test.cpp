// The one posting path of every import: whole or nothing, columns exact.
#include "tuonti_apu.h"

#include "imports/dospvk.h"
#include "imports/ktl.h"
#include "imports/muunpvk.h"
#include "imports/tito.h"
#include "imports/tuontiapu.h"
#include "imports/tuontiera.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "platform/db/virhe.h"

#include <QFile>
#include <functional>

namespace {

TuontiRivi Kiintea(const PvkRivi& r)
{
    TuontiRivi t;
    t.rivi = r;
    return t;
}

// The rows with their own numbers, held as rows or packed as a reader of
// long files keeps them; both post the same.
Tuontiera Era(std::vector<PvkRivi> rivit, bool pakattu = false)
{
    Tuontiera e;
    for (size_t i = 0; i < rivit.size(); ++i) {
        if (pakattu) e.pakatut.Lisaa(rivit[i], qint64(i) + 1);
        else e.rivit.push_back(Kiintea(rivit[i]));
    }
    return e;
}

class TuontieraTesti : public TuontiTesti {
protected:
    // A, B, C committed through the row routine.
    std::vector<qint64> abc;
    void SetUp() override
    {
        TuontiTesti::SetUp();
        for (const char* s : {"A", "B", "C"})
            abc.push_back(LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 10.0, QString::fromLatin1(s))));
    }
};

TEST_F(TuontieraTesti, LoppuunJaValiinJarjestyksessaJaSaldotTasmaavat)
{
    Tuontiera loppuun = Era({Rivi(5, "", "4000", "", 1.25, "D"), Rivi(5, "", "", "1910", 1.25, "E")});
    loppuun.tahdet = true;
    const Kirjaustulos a = KirjaaTuontiera(istunto(), loppuun);
    EXPECT_EQ(istunto().NykyinenRivi(), -1);
    EXPECT_EQ(LueRivi(istunto(), a.ensimmainen)[kSelite1].toString(), "D");
    EXPECT_EQ(LueRivi(istunto(), a.viimeinen)[kSelite1].toString(), "E");
    EXPECT_EQ(LueRivi(istunto(), a.viimeinen)[kDebet].toString(), "****");  // star completion ran

    Tuontiera valiin = Era({Rivi(2, "", "4000", "3000", 2.0, "X"), Rivi(2, "", "1910", "3000", 0.5, "Y")});
    valiin.ennenAvainta = abc[1];
    const Kirjaustulos b = KirjaaTuontiera(istunto(), valiin);
    EXPECT_EQ(Numerot(), QStringList({"1 A", "2 X", "2 Y", "1 B", "1 C", "5 D", "5 E"}));
    EXPECT_EQ(istunto().NykyinenRivi(), b.ensimmainen);
    EXPECT_EQ(LueRivi(istunto(), b.ensimmainen)[kSelite1].toString(), "X");

    Tuontiera alkuun = Era({Rivi(0, "", "1910", "4000", 3.0, "W")});
    alkuun.ennenAvainta = abc[0];
    KirjaaTuontiera(istunto(), alkuun);
    EXPECT_EQ(Numerot().front(), "0 W");
    SaldotTasmaavat();
}

// A batch writes what the row routine writes one row at a time, held as rows
// or packed: every kind of value a reader gives (texts beyond Latin-1, a null
// and an empty text, blanks around an account, also blanks beyond ASCII, a
// number as an account, amounts past the cent, as text, blank or missing),
// the rows stored alike and the month columns moved alike.
TEST_F(TuontieraTesti, EraKirjoittaaKuinRiviKerrallaan)
{
    std::vector<PvkRivi> rivit = {
        Rivi(1, "", "1910", "3000", 12.345, QStringLiteral("Äijälä € 😀")),
        Rivi(2, "", QStringLiteral(" 1910\t"), QStringLiteral("\u00a03000\u00a0"), -2.675, QString()),
        Rivi(qint64(3), QStringLiteral("M"), "4000", "", 0.005, QStringLiteral("")),
        Rivi(4, "", "1910", "????", QStringLiteral("12,50")),
        Rivi(5, "", "****", "4000", QStringLiteral(" ")),
        Rivi(6, "", "1910", "3000", QVariant()),
        Rivi(7, "", "1910", "3000", 9999999999999.99, QString(QChar(0xD800))),
        Rivi(8, "", "1910", "3000", 0.1 + 0.2, QStringLiteral("\xef\xbb\xbf" "merkki")),
    };
    rivit[2][kKredit] = qint64(4000);
    rivit[3][kTunniste] = QStringLiteral("b");
    rivit[4][kSelite2] = QVariant(true);
    // The reference: the row routine, row by row, rolled back.
    std::vector<QVariantList> odotetut, odotetutSaldot;
    {
        IstunnonTapahtuma t(istunto());
        for (const PvkRivi& r : rivit) LisaaRivi(istunto(), r);
        odotetut = Rivit();
        odotetutSaldot = Saldot();
    }
    ASSERT_NE(Rivit(), odotetut);
    for (const bool pakattu : {false, true}) {
        SCOPED_TRACE(pakattu);
        IstunnonTapahtuma t(istunto());
        KirjaaTuontiera(istunto(), Era(rivit, pakattu));
        EXPECT_EQ(Rivit(), odotetut);
        EXPECT_EQ(Saldot(), odotetutSaldot);
    }
}

// Row 3 of 5 fails (its text is too long for the field): the journal and
// every column are as before.
TEST_F(TuontieraTesti, EpaonnistuminenKeskenJattaaKaikenEnnalleen)
{
    std::vector<PvkRivi> rivit;
    for (int i = 0; i < 5; ++i)
        rivit.push_back(Rivi(9, "", "4000", "1910", 7.0 + i, i == 2 ? QString(31, QLatin1Char('x')) : QStringLiteral("ok")));
    const auto rivitEnnen = Rivit();
    const auto saldotEnnen = Saldot();
    for (const auto& [valiin, pakattu] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << valiin << pakattu);
        Tuontiera e = Era(rivit, pakattu);
        e.tahdet = true;
        e.siivous = Loppusiivous::PoistaTyhjat;
        if (valiin) e.ennenAvainta = abc[1];
        istunto().AsetaNykyinenRivi(abc[2]);
        EXPECT_THROW(KirjaaTuontiera(istunto(), e), Virhe);
        EXPECT_EQ(Rivit(), rivitEnnen);
        EXPECT_EQ(Saldot(), saldotEnnen);
        EXPECT_EQ(istunto().NykyinenRivi(), abc[2]);
    }
    AsetaPaivakirjanLukitus(istunto().Polku(), istunto().PvkTaulu(), true);
    EXPECT_THROW(KirjaaTuontiera(istunto(), Era({Rivi(9, "", "4000", "1910", 1.0)})), Virhe);
    EXPECT_EQ(Rivit(), rivitEnnen);
}

// The star completion of an appended batch leaves every row as one run of
// the journal's completion after the rows would: old rows completed (a
// missing side becomes "" and only the next run stars it), the batch's rows
// once, also when a row in the middle has a blank at a side's end or a side
// that is no text; the month columns equal a recompute.
TEST_F(TuontieraTesti, TahdetKuinYksiAjoRivienJalkeen)
{
    LisaaRivi(istunto(), Rivi(2, "", " 4000 ", "", 1.0, "V"));
    PvkRivi vailla = Rivi(2, "", "1910", "", 1.0, "W");
    vailla[kKredit] = QVariant();
    vailla[kTositelaji] = QVariant();
    LisaaRivi(istunto(), vailla);
    std::vector<PvkRivi> rivit;
    for (int i = 0; i < 6; ++i) {
        PvkRivi r = Rivi(7, "M", "4000", i % 2 ? "abc" : "????", 1.5 + i, QStringLiteral("r%1").arg(i));
        if (i == 1) r[kKredit] = QVariant();
        if (i == 4) r[kTositelaji] = QVariant();
        rivit.push_back(r);
    }
    std::vector<PvkRivi> reunalla = rivit, lukuna = rivit;
    reunalla[3][kDebet] = QStringLiteral("4000 ");
    lukuna[2][kKredit] = qint64(3000);
    for (const auto& era : {rivit, reunalla, lukuna}) {
        for (const bool pakattu : {false, true}) {
            SCOPED_TRACE(pakattu);
            // The reference: the rows written as they are, then one run over the journal.
            std::vector<QVariantList> odotetut;
            {
                IstunnonTapahtuma t(istunto());
                LisaaRivitLoppuun(istunto(), era);
                TaydennaTahdetTahanPaivakirjaan(istunto());
                odotetut = Rivit();
            }
            Tuontiera e = Era(era, pakattu);
            e.tahdet = true;
            KirjaaTuontiera(istunto(), e);
            EXPECT_EQ(Rivit(), odotetut);
            SaldotTasmaavat();
        }
    }
}

// Numbers found by the type's numbering see the rows posted before them,
// as if the rows had been written one by one.
// After a posting with a recompute reason the accounts the chart lacks are
// reported once, named in the order the rows first name them (the journal's
// earlier rows first), whether the month was recomputed inside the posting
// (star completion) or after it; the month columns equal a recompute, also
// where they were off before the posting.
TEST_F(TuontieraTesti, PuuttuvatTilitRaportoidaanKerran)
{
    LisaaRivi(istunto(), Rivi(5, "", "9999", "1910", 4.0, "P"));
    for (const bool tahdet : {true, false})
        for (const bool pakattu : {false, true}) {
            SCOPED_TRACE(testing::Message() << tahdet << pakattu);
            gPuuttuvatTilit.clear();
            gPuuttuvatTilitNimet.clear();
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 123 WHERE Tilinumero = '3000'")
                             .arg(Lainaa(istunto().DebetKentta())));
            Tuontiera e = Era({Rivi(6, "", "8888", "1910", 2.0, "F"), Rivi(6, "", "4000", "7777", 3.0, "G"),
                               Rivi(6, "", "8888", "3000", 1.0, "H"), Rivi(6, "", "9999", "1910", 0.5, "I")},
                              pakattu);
            e.tahdet = tahdet;
            e.syy = QStringLiteral("tito");
            KirjaaTuontiera(istunto(), e);
            EXPECT_EQ(gPuuttuvatTilit, QStringLiteral("9999, 8888, 7777, "));
            EXPECT_EQ(gPuuttuvatTilitNimet, QStringLiteral("P\aF\aG\a"));
            SaldotTasmaavat();
        }
}

TEST_F(TuontieraTesti, LajinNumerointiKuinRiviRivilta)
{
    LisaaRivi(istunto(), Rivi(1, "M", "1910", "3000", 1.0, "m1"));
    LisaaRivi(istunto(), Rivi(2, "M", "1910", "3000", 1.0, "m2"));
    Tuontiera e;
    for (int i = 0; i < 3; ++i) {
        TuontiRivi t = Kiintea(Rivi(QVariant(), "M", "1910", "3000", 1.0, QStringLiteral("r%1").arg(i)));
        t.saanto = NumeroSaanto::Lajille;
        t.laji = QStringLiteral("M");
        t.loppuun = true;
        e.rivit.push_back(t);
    }
    for (long k : {0L, 4L}) {
        TuontiRivi t = Kiintea(Rivi(QVariant(), "M", "1910", "3000", 1.0, QStringLiteral("k%1").arg(k)));
        t.saanto = NumeroSaanto::EnsimmainenPlus;
        t.k = k;
        e.rivit.push_back(t);
    }
    TuontiRivi t = Kiintea(Rivi(QVariant(), "M", "1910", "3000", 1.0, "e"));
    t.saanto = NumeroSaanto::EdellinenPlus;
    t.k = 1;
    e.rivit.push_back(t);
    KirjaaTuontiera(istunto(), e);
    EXPECT_EQ(Numerot().mid(5), QStringList({"3 r0", "4 r1", "5 r2", "3 k0", "7 k4", "8 e"}));
    SaldotTasmaavat();
}

// The balance voucher's number: an empty only row is overwritten and gives
// its number; else the last row's number + 1, or the untyped numbering when
// the last row has a type.
TEST_F(TuontiTesti, SaldotositteenNumero)
{
    auto saldoera = [] {
        Tuontiera e;
        for (const char* s : {"P", "Q"}) {
            TuontiRivi t;
            t.rivi = Rivi(QVariant(), QString(), "1910", "****", 5.0, QString::fromLatin1(s));
            t.rivi[kTositelaji] = QVariant();
            t.saanto = NumeroSaanto::Saldotosite;
            e.rivit.push_back(t);
        }
        e.siivous = Loppusiivous::YlikirjoitaTyhjaVika;
        return e;
    };
    PvkRivi tyhja;
    tyhja[kTositenumero] = 6;
    const qint64 avain = LisaaRivi(istunto(), tyhja);
    const Kirjaustulos k = KirjaaTuontiera(istunto(), saldoera());
    EXPECT_EQ(k.ensimmainen, avain);
    EXPECT_EQ(Numerot(), QStringList({"6 P", "6 Q"}));

    PvkRivi ilmanLajia = Rivi(14, "", "1910", "3000", 1.0, "R");
    ilmanLajia[kTositelaji] = QVariant();
    LisaaRivi(istunto(), ilmanLajia);
    LisaaRivi(istunto(), PvkRivi{});  // an empty row at the end goes first
    KirjaaTuontiera(istunto(), saldoera());
    EXPECT_EQ(Numerot().mid(2), QStringList({"14 R", "15 P", "15 Q"}));

    LisaaRivi(istunto(), Rivi(20, "", "1910", "3000", 1.0, "S"));
    KirjaaTuontiera(istunto(), saldoera());
    EXPECT_EQ(Numerot().mid(5), QStringList({"20 S", "21 P", "21 Q"}));
    SaldotTasmaavat();
}

// A file of each fixed-position format read as its command reads it, a
// piece at a time from the disk: a malformed record near the end is refused
// naming the file and the record, and the journal keeps what it had; the
// same file mended posts its rows, the same rows as its bytes read whole
// give, with the month columns of a recompute.
TEST_F(TuontiTesti, VirheellinenTietueLopussaNimetaanEikaMitaanKirjoiteta)
{
    const auto tietue = [](const QByteArray& koodi, std::initializer_list<std::pair<int, QByteArray>> kentat) {
        QByteArray b = koodi.leftJustified(188, ' ');
        for (const auto& [p, t] : kentat) b.replace(p - 1, t.size(), t);
        return b;
    };
    const auto t10 = [&](const QByteArray& summa) {
        return tietue("T10", {{31, "260105"}, {50, "710"}, {53, "TILISIIRTO"}, {88, "+"}, {89, summa.rightJustified(18, '0')},
                              {109, "Maksaja \x84y"}});
    };
    const auto ktl = [](const QByteArray& summa) {
        return "312345600000785260105260104" + QByteArray(16, ' ') + QByteArray("123").rightJustified(20, '0') +
               QByteArray("S[HK\\ OY").leftJustified(12, ' ') + "  " + summa.rightJustified(10, '0') + "0 0";
    };
    const auto muu = [](const QByteArray& summa) { return QByteArray("     1 5.1.2026 Myynti \xe4  4000  1910  ") + summa.rightJustified(12, ' '); };
    std::vector<PvkRivi> dos;
    for (int i = 0; i < 4; ++i)
        dos.push_back(Rivi(1 + i / 2, "", i % 2 ? "" : "4000", i % 2 ? "1910" : "", 12.5 + i, QStringLiteral("Myynti Ä")));
    QList<QByteArray> dosRivit = KirjoitaDosPvk(dos, 0, 0).split('\n');
    dosRivit.removeLast();
    for (QByteArray& r : dosRivit) r.chop(1);

    MuunPvkAsettelu asettelu;
    const int alku[kPvkKenttia] = {1, 8, 0, 0, 0, 17, 0, 27, 33, 39, 0};
    const int pituus[kPvkKenttia] = {6, 8, 0, 0, 0, 10, 0, 6, 6, 12, 0};
    for (int i = 0; i < kPvkKenttia; ++i) {
        asettelu.alku[size_t(i)] = alku[i];
        asettelu.pituus[size_t(i)] = pituus[i];
    }
    const std::vector<TitoPankkitili> pankit{{QStringLiteral("123456-785"), QStringLiteral("1910")}};
    const std::vector<TitoSelite> selitteet{{QStringLiteral("710"), QString(), QString(), QString(), QStringLiteral("M"), QStringLiteral("3000")}};
    const KtlPankkitilit tilit{[](const QString&) { return QStringLiteral("1910"); }, [](const QString&, const QString&) { return true; }};
    // Reads the file streamed (or its bytes whole) as the format's command does.
    using Lukija = std::function<std::variant<Tuontiera, TuontiVirhe>(const QString& polku, const QByteArray* tavut)>;
    const auto tito = [&](const QString& polku, const QByteArray* tavut) -> std::variant<Tuontiera, TuontiVirhe> {
        TitoTulos r;
        if (tavut) {
            r = LueTito(*tavut, polku, {}, TitoLahto{7, QString()}, pankit, selitteet, {});
        } else {
            Tuontitiedosto f(polku);
            r = LueTito(f.Rivit(), f.Koodaus(), polku, {}, TitoLahto{7, QString()}, pankit, selitteet, {});
        }
        if (auto* v = std::get_if<TuontiVirhe>(&r)) return *v;
        return std::get<TitoLuku>(r).era;
    };
    const auto ktlLuku = [&](const QString& polku, const QByteArray* tavut) -> std::variant<Tuontiera, TuontiVirhe> {
        if (tavut) return LueKtl(*tavut, polku, {}, tilit);
        Tuontitiedosto f(polku);
        return LueKtl(f.Rivit(), f.Koodaus(), polku, {}, tilit);
    };
    const auto dosLuku = [&](const QString& polku, const QByteArray* tavut) -> std::variant<Tuontiera, TuontiVirhe> {
        if (tavut) return LueDosPvk(*tavut, polku, {});
        Tuontitiedosto f(polku);
        return LueDosPvk(f.Rivit(), polku, {});
    };
    const auto muuLuku = [&](const QString& polku, const QByteArray* tavut) -> std::variant<Tuontiera, TuontiVirhe> {
        if (tavut) return LueMuunPvk(*tavut, polku, asettelu);
        Tuontitiedosto f(polku);
        return LueMuunPvk(f.Rivit(), polku, asettelu);
    };
    QList<QByteArray> dosHuono = dosRivit;
    dosHuono[13] = "12a";  // the number of the third row, its group from line 14
    const struct Tapaus {
        const char* nimi;
        QList<QByteArray> hyva, huono;
        Lukija lue;
        qint64 rivi;
        QString syy;
    } tapaukset[] = {
        {"tiliote.nda",
         {tietue("T00", {{10, "12345600000785"}, {24, "001"}, {97, "EUR"}}), t10("100"), t10("200"), t10("300"), t10("400")},
         {tietue("T00", {{10, "12345600000785"}, {24, "001"}, {97, "EUR"}}), t10("100"), t10("200"), t10("3x0"), t10("400")},
         tito, 4, "rahamäärä ei ole numeroita"},
        {"maksut.ktl",
         {"0260105" + QByteArray(6, ' ') + "VALITTAJA OMISTAJA1" + QByteArray(58, ' '), ktl("100"), ktl("200"), ktl("300"), "9" + QByteArray(89, '0')},
         {"0260105" + QByteArray(6, ' ') + "VALITTAJA OMISTAJA1" + QByteArray(58, ' '), ktl("100"), ktl("200"), ktl("3 0"), "9" + QByteArray(89, '0')},
         ktlLuku, 4, "summa ei ole numeroita"},
        {"vanha.pvk", dosRivit, dosHuono, dosLuku, 14, "tositenumero ei ole kokonaisluku"},
        {"muu.txt", {muu("1,00"), muu("2,00"), muu("3,00"), muu("4,00")}, {muu("1,00"), muu("2,00"), muu("3 euroa"), muu("4,00")},
         muuLuku, 3, "summa \"3 euroa\" ei ole luku"},
    };
    LisaaRivi(istunto(), Rivi(1, "1.1.2026", "1910", "3000", 5.0, "Ennen"));
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        const QString polku = gTyoKansio + QString::fromLatin1(c.nimi);
        const auto kirjoita = [&](const QList<QByteArray>& rivit) {
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(rivit.join("\r\n") + "\r\n");
        };
        kirjoita(c.huono);
        const auto ennen = Rivit();
        const auto v = c.lue(polku, nullptr);
        ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(v));
        EXPECT_EQ(std::get<TuontiVirhe>(v).tiedosto, polku);
        EXPECT_EQ(std::get<TuontiVirhe>(v).rivi, c.rivi);
        EXPECT_EQ(std::get<TuontiVirhe>(v).syy, c.syy);
        EXPECT_THROW(EraTaiVirhe(std::get<TuontiVirhe>(v)), Virhe);
        EXPECT_EQ(Rivit(), ennen);

        kirjoita(c.hyva);
        const auto luettu = c.lue(polku, nullptr);
        ASSERT_TRUE(std::holds_alternative<Tuontiera>(luettu));
        const QByteArray tavut = c.hyva.join("\r\n") + "\r\n";
        const auto koko = c.lue(polku, &tavut);
        ASSERT_TRUE(std::holds_alternative<Tuontiera>(koko));
        const Tuontiera a = Purettu(std::get<Tuontiera>(luettu)), b = Purettu(std::get<Tuontiera>(koko));
        ASSERT_EQ(a.rivit.size(), b.rivit.size());
        ASSERT_GE(a.rivit.size(), 4u);
        for (size_t i = 0; i < a.rivit.size(); ++i) EXPECT_EQ(a.rivit[i].rivi, b.rivit[i].rivi) << i;
        KirjaaTuontiera(istunto(), std::get<Tuontiera>(luettu));
        EXPECT_EQ(Rivit().size(), ennen.size() + a.rivit.size());
        SaldotTasmaavat();
    }
}

TEST(TuontiVirhe, Viesti)
{
    EXPECT_EQ((TuontiVirhe{"/a/b.pvk", 7, "summa ei ole luku"}).Viesti(),
              "Tiedostoa /a/b.pvk ei tuotu: rivi 7: summa ei ole luku. Päiväkirjaan ei kirjoitettu mitään.");
}

}  // namespace
