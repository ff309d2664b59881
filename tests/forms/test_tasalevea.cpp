// The font for listings laid out in characters: whatever fonts the machine
// has, the characters a listing shows take one width, at any size asked for.
#include "platform/forms/tasalevea.h"
#include "support/merkkileveys.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

const QStringList kListaus = {
    QStringLiteral("TiliNo Tilin nimi                          Alkusaldo   Kauden debet"),
    QStringLiteral("  4000 Ostot, tarvikkeet ja pitkät ku           0,00         150,00"),
    QStringLiteral("Vero kotimaan myynnistä verokannoittain   301 =   255,00  ÅÄÖåäö"),
    QStringLiteral("iiiiiiiiii|WWWWWWWWWW|MMMM 1111 ---- ==== **** #### ;:,."),
};

TEST(TasaleveaFontti, MerkitYhtaLeveitaJokaisessaKoossa)
{
    EXPECT_TRUE(YhtaLeveatMerkit(TasaleveaFontti(), kListaus));
    for (const qreal koko : {6.0, 8.0, 10.0, 14.0}) {
        SCOPED_TRACE(koko);
        const QFont f = TasaleveaFontti(koko);
        EXPECT_EQ(f.pointSizeF(), koko);
        EXPECT_TRUE(YhtaLeveatMerkit(f, kListaus));
    }
}

// A font whose letters differ in width is passed over, and so is a family the
// machine lacks (it resolves to whatever the desktop gives): the first one
// that really has one width is taken.
TEST(TasaleveaFontti, SuhteellinenJaPuuttuvaOhitetaan)
{
    const QFont teksti = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont puuttuva(QStringLiteral("Olematon Kirjasin Xyz"));
    puuttuva.setStyleHint(QFont::SansSerif);
    const QFont valittu = EnsimmainenTasalevea({teksti, puuttuva, TasaleveaFontti()});
    EXPECT_TRUE(YhtaLeveatMerkit(valittu, kListaus));
}

}  // namespace
