// Pure rules of keying: the start column of the next row, the colouring
// parity kept from one changed row, and the gross split of a net entry.
#include "entry/aloitussarake.h"
#include "entry/nettovastatili.h"
#include "entry/varitys.h"

#include <gtest/gtest.h>

#include <random>

namespace {

AloitusSarakkeet sarakkeet()
{
    AloitusSarakkeet s;
    s.nakyvat.fill(true);
    s.suunnitellut = {QStringLiteral("Tosno"),   QStringLiteral("Päivämäärä"), QStringLiteral("Laji"),
                      QStringLiteral("KustP"),   QStringLiteral("Lsno"),       QStringLiteral("Selite 1"),
                      QStringLiteral("Selite 2"), QStringLiteral("Debet"),     QStringLiteral("Kredit"),
                      QStringLiteral("Summa")};
    s.otsikot = s.suunnitellut;
    return s;
}

TEST(AloitusSarake, TasapainoinenJaEpatasainen)
{
    AloitusSarakkeet s = sarakkeet();
    EXPECT_EQ(TokaNakyvaSara(s), 1);
    s.nakyvat[1] = false;
    EXPECT_EQ(TokaNakyvaSara(s), 2);
    s.nakyvat.fill(false);
    s.nakyvat[9] = true;
    EXPECT_EQ(TokaNakyvaSara(s), -1);

    const std::array<QString, 7> tyhja{};
    struct Tapaus {
        QString asetus;
        std::vector<int> piilossa;
        int odotettu;
    };
    const Tapaus tapaukset[] = {
        {QString(), {}, 3},                 // empty = cost centre
        {QStringLiteral("Selite 1"), {}, 5},
        {QStringLiteral("Debet"), {7}, 8},  // hidden: the next visible one
        {QStringLiteral("Summa"), {9}, -1}, // nothing visible from there on
        {QStringLiteral("Ei sellaista"), {}, 0},
    };
    for (const Tapaus& t : tapaukset) {
        AloitusSarakkeet a = sarakkeet();
        for (int p : t.piilossa) a.nakyvat[p] = false;
        EXPECT_EQ(EiTasanAloitusSara(t.asetus, a, tyhja), t.odotettu) << t.asetus.toStdString();
    }
    // A renamed column keeps its setting through its design caption.
    AloitusSarakkeet nimetty = sarakkeet();
    nimetty.otsikot[4] = QStringLiteral("Laskunro");
    EXPECT_EQ(EiTasanAloitusSara(QStringLiteral("Lsno"), nimetty, tyhja), 4);
    // "teksti": the first of columns 3..9 the previous row filled, else 9.
    std::array<QString, 7> edellinen{};
    edellinen[3] = QStringLiteral("selite");
    edellinen[4] = QStringLiteral("1910");
    EXPECT_EQ(EiTasanAloitusSara(QStringLiteral("teksti"), sarakkeet(), edellinen), 6);
    EXPECT_EQ(EiTasanAloitusSara(QStringLiteral("teksti"), sarakkeet(), tyhja), 9);
}

// The parity kept from a changed or appended row equals a full recompute.
TEST(Varitys, RivistaLaskettuVastaaKokonaista)
{
    std::mt19937 g(7);
    std::vector<TositeAvain> rivit;
    for (int i = 0; i < 200; ++i) rivit.push_back({QVariant(int(i / 3)), QString()});
    std::vector<char> parit, koko;
    PaivitaTositeparit(rivit, parit);
    for (int kierros = 0; kierros < 300; ++kierros) {
        size_t r;
        if (kierros % 5 == 0) {
            rivit.push_back({QVariant(int(g() % 100)), QString()});
            r = rivit.size() - 1;
        } else {
            r = g() % rivit.size();
            rivit[r] = {QVariant(int(g() % 4 == 0 ? g() % 100 : rivit[r].nro.toInt())),
                        g() % 7 == 0 ? QStringLiteral("M") : QString()};
        }
        PaivitaTositeparitRivista(rivit, parit, r);
        PaivitaTositeparit(rivit, koko);
        ASSERT_EQ(parit, koko) << "kierros " << kierros;
    }
}

TEST(NettoJako, BruttoJaetaanSentilleen)
{
    struct Tapaus {
        double brutto, prosentti, netto, vero;
    };
    for (const Tapaus& t : {Tapaus{124, 24, 100, 24}, Tapaus{100, 24, 80.65, 19.35}, Tapaus{0.01, 24, 0.01, 0},
                            Tapaus{-124, 24, -100, -24}, Tapaus{100, 25.5, 79.68, 20.32}}) {
        const NettoJako j = JaaBrutto(t.brutto, t.prosentti);
        EXPECT_DOUBLE_EQ(j.netto, t.netto) << t.brutto;
        EXPECT_DOUBLE_EQ(j.vero, t.vero) << t.brutto;
    }
}

}  // namespace
