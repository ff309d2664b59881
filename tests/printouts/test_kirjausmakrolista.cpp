// The entry-macro list on the recording printer.
#include "pvktuloste_apu.h"

#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/kirjausmakrolista.h"

namespace {
// Every test starts from an empty macro table, so the printed pages hold just the rows the test
// adds through Makro.
class MakroTesti : public PvkTulosteTesti {
protected:
    void SetUp() override
    {
        PvkTulosteTesti::SetUp();
        gEiTulostinKysymysta = -1;
        db().Suorita(QStringLiteral("DELETE FROM Kirjausmakrot"));
    }
    void TearDown() override
    {
        // The flag and the printer are process-wide, so both are reset here; a later test would
        // otherwise meet this test's recorder.
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
        PvkTulosteTesti::TearDown();
    }
    // The order key is the pre-incremented counter times 1024: the first macro gets 1024, the
    // second 2048. The page-break test depends on this to turn a count of rows into a key.
    void Makro(const QString& kutsu, const QString& kp, const QString& selite, QVariant summa)
    {
        db().Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Tositelaji, Kustannuspaikka, Selite1, Debet, "
                                    "Kredit, Summa, Rivijarjestys) VALUES (?, 'M', ?, ?, '1910', '3000', ?, ?)"),
                     {kutsu, kp, selite, summa, ++jarjestys * 1024});
    }
    qint64 jarjestys = 0;
};
} // namespace

TEST_F(MakroTesti, TyhjaTauluEiAloitaTyota)
{
    SkriptatutVastaukset ui;
    Tallennin& t = AsetaTallennin();
    EXPECT_FALSE(TulostaKirjausmakrot(istunto(), Kaikki()));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei tulostettavia rivejä.")));
    EXPECT_TRUE(t.Tyot().isEmpty());
}

TEST_F(MakroTesti, SarakkeetGridinMukaan)
{
    Makro(QStringLiteral("MMMMMMMMMMMMMMM"), QStringLiteral("KP1"), QStringLiteral("Vuokra"), 1234.5);
    // A null amount goes in as NULL, and the macro must still be printed; the text F2 M further
    // down looks for its key and type.
    Makro(QStringLiteral("F2"), QStringLiteral("KP2"), QStringLiteral("Ilman summaa"), QVariant());
    PvkSarakkeet s = Kaikki();
    s[3].nakyvissa = false; // cost centre hidden
    s[5].leveys = 2000;     // room for the description
    Tallennin& t = AsetaTallennin();
    ASSERT_TRUE(TulostaKirjausmakrot(istunto(), s));
    ASSERT_EQ(t.Sivut().size(), 1);
    const QString sivu = t.Sivut()[0].Rivit().join(QLatin1Char('\n'));
    SCOPED_TRACE(sivu.toStdString());
    for (const char* osa : {"Kirjausmakrot", "Kutsu", "TosL", "Selite", "Sum", "Vuokra", "1 234,50", "F2 M"})
        EXPECT_TRUE(sivu.contains(QString::fromUtf8(osa))) << osa;
    // The hidden column's heading and values are left out; a long key is cut.
    EXPECT_FALSE(sivu.contains(QStringLiteral("Kust.p.")));
    EXPECT_FALSE(sivu.contains(QStringLiteral("KP1")));
    // Fifteen letters are cut to nine, followed by a blank and the type M, so ten in a row may not
    // occur.
    EXPECT_TRUE(sivu.contains(QStringLiteral("MMMMMMMMM M ")));
    EXPECT_FALSE(sivu.contains(QStringLiteral("MMMMMMMMMM")));
}

TEST_F(MakroTesti, SivunvaihtoViimeisenMakronKohdalla)
{
    // As many macros as fill the first page: the last page holds only the footer.
    for (int i = 0; i < 200; ++i) Makro(QStringLiteral("K%1").arg(i), QString(), QStringLiteral("Rivi"), 1.0);
    int sivulla = 0;
    {
        Tallennin& t = AsetaTallennin();
        ASSERT_TRUE(TulostaKirjausmakrot(istunto(), Kaikki()));
        ASSERT_GT(t.Sivut().size(), 1);
        // The headings Kirjausmakrot and Kutsu also begin with K, so a line counts as a macro only
        // when it holds the description too.
        for (const QString& r : t.Sivut()[0].Rivit())
            if (r.startsWith(QLatin1Char('K')) && r.contains(QStringLiteral("Rivi"))) ++sivulla;
        AsetaTulostin(nullptr);
    }
    // Keys run in steps of 1024, so this keeps exactly as many macros as the first page held: with
    // 40 on the page, keys above 40960 go.
    db().Suorita(QStringLiteral("DELETE FROM Kirjausmakrot WHERE Rivijarjestys > ?"), {qint64(sivulla) * 1024});
    Tallennin& t = AsetaTallennin();
    ASSERT_TRUE(TulostaKirjausmakrot(istunto(), Kaikki()));
    const auto sivut = t.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    for (const QString& r : sivut[1].Rivit()) EXPECT_FALSE(r.contains(QStringLiteral("Rivi"))) << r.toStdString();
}
