// The open journal on paper through the recording printer.
#include "pvktuloste_apu.h"

#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkpaperille.h"

namespace {
// The destructor takes the recorder out even when an ASSERT leaves the test early, so the next
// test does not print into it.
struct Tallentimella {
    Tallennin& t = AsetaTallennin();
    ~Tallentimella() { AsetaTulostin(nullptr); }
};
} // namespace

TEST_F(PvkTulosteTesti, MerkkimaaraEsimerkista)
{
    // Date 1000, type 400, description 2000, debit 600, credit 600, amount 1200:
    // N = 4 + 6 + 3 + 11 + 4 + 4 + 7 + 2 = 41.
    PvkSarakkeet s;
    // Hidden columns get a width other than zero, so counting one by mistake would push the result
    // off 41.
    for (auto& c : s) c = {false, 500};
    s[0] = {true, 600};
    s[1] = {true, 1000};
    s[2] = {true, 400};
    s[5] = {true, 2000};
    s[7] = {true, 600};
    s[8] = {true, 600};
    s[9] = {true, 1200};
    EXPECT_EQ(PvkMerkkimaaraPaperilla(s), 41);
}

TEST_F(PvkTulosteTesti, PaperillaRivitJaYhteenveto)
{
    Kiinnike();
    Tallentimella rec;
    ASSERT_TRUE(TulostaPaivakirjaPaperille(istunto(), Esimerkki()));
    // The test ends the job itself before it reads the recorded text.
    Printer().EndDoc();
    const QString v = rec.t.Vedos();
    for (const char* osa : {"Päiväkirja", "Testi Oy - tammikuu", "Myynti", "1 234 567,89", "Debet yht.",
                            "Kredit yht.", "-1 234 705,39", " 7 kpl", " 11 kpl", " 4 kpl"})
        EXPECT_TRUE(v.contains(QString::fromUtf8(osa))) << osa;
}

TEST_F(PvkTulosteTesti, TyhjaPaivakirjaEiAloitaTyota)
{
    SkriptatutVastaukset ui;
    Tallentimella rec;
    EXPECT_FALSE(TulostaPaivakirjaPaperille());
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei tulostettavia rivejä.")));
    // A false return alone would not show that the printer was left alone; no job may be open
    // either.
    EXPECT_FALSE(Printer().TyoAuki());
}
