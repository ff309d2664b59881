// Work-time stamps: the table made at the first stamp, start, break and end,
// two workstations on one company, and the worker name at start-up.
#include "kayttajaapu.h"
#include "support/skripti.h"

#include "common/aikaleima.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the work-time stamp functions against a temporary home and data root, then opens
// aikleima.oma as a database to check the rows they left behind. A start stamp adds a row, an end
// stamp fills in its end time, and a break does both: it ends the current row and opens a new one.
// KayttajaYmparisto is built first in each test, so the worker-name files under tamlorts and the
// company folder land in temporary folders. The company folder string must end with a slash,
// because the file name is joined to it as it stands.
struct Rivi {
    QString yritys, tekija;
    bool alkoi, paattyi;
};

// Sorting by rowid gives the order of insertion, so index 0 is the earliest stamp. The times
// depend on the clock and are therefore reduced to set or null.
QList<Rivi> Rivit(const QString& kansio)
{
    auto db = Tietokanta::Avaa(kansio + QStringLiteral("aikleima.oma"));
    QList<Rivi> tulos;
    for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT Yritys, \"Tekijä\", Alkoi, \"Päättyi\" FROM Aikaleima ORDER BY rowid")))
        tulos.append({r[0].toString(), r[1].toString(), !r[2].isNull(), !r[3].isNull()});
    return tulos;
}

TEST(Aikaleima, EnsimmainenLeimaTekeeTaulunJaTekijaXx)
{
    KayttajaYmparisto y;
    // With no ttnimi.oma in the fresh home, this call asks nothing here and writes the stand-by
    // name xx, which the stamp below then picks up.
    se_AikaleimaKysyTyontekijamaaritys();
    EXPECT_EQ(fe_LueEkaRivi(y.koti() + QStringLiteral("/tamlorts/ttnimi.oma")), QStringLiteral("xx"));
    const QString kansio = y.juuri() + QStringLiteral("/FIRMA/");
    QDir().mkpath(kansio);
    se_LeimaaAikaleima(QStringLiteral("Firma Oy"), kansio, QStringLiteral("alkoi"));
    se_SuljeAikaleima();
    auto db = Tietokanta::Avaa(kansio + QStringLiteral("aikleima.oma"));
    QStringList kentat;
    for (const Kentta& k : db->Kentat(QStringLiteral("Aikaleima")))
        kentat << k.nimi;
    EXPECT_EQ(kentat, (QStringList{QStringLiteral("Ohjelma"), QStringLiteral("Yritys"), QStringLiteral("Hakemisto"),
                                   QStringLiteral("Tekijä"), QStringLiteral("Alkoi"), QStringLiteral("Päättyi")}));
    // SELECT * follows the column order checked above, so r[3] is Tekijä and r[5] is Päättyi. The
    // latter is null because only the start has been stamped.
    const QVariantList r = db->Rivit(QStringLiteral("SELECT * FROM Aikaleima")).at(0);
    EXPECT_EQ(r[0].toString(), QStringLiteral("QO"));
    EXPECT_EQ(r[1].toString(), QStringLiteral("Firma Oy"));
    EXPECT_EQ(r[2].toString(), kansio);
    EXPECT_EQ(r[3].toString(), QStringLiteral("xx"));
    EXPECT_TRUE(r[5].isNull());
}

TEST(Aikaleima, AlkuTaukoJaLoppuAntavatKaksiRivia)
{
    KayttajaYmparisto y;
    const QString kansio = y.juuri() + QStringLiteral("/FIRMA/");
    QDir().mkpath(kansio);
    // se_TaukoLeima takes no arguments; the company it stamps and names in the caption comes from
    // these globals.
    gYrityksenNimi = QStringLiteral("Firma Oy");
    gTyoKansio = kansio;
    se_LeimaaAikaleima(gYrityksenNimi, kansio, QStringLiteral("alkoi"));

    QString otsikko;
    int taukoAikana = 0;
    // The replacement runs while the break is on, so it can catch gTaukoLeimattu at -1 before it
    // returns to 0. It holds references to locals of this test, hence the old one is put back
    // further down.
    const TaukoIkkunanNayttaja vanha = AsetaTaukoIkkunanNayttaja([&](const QString& o) {
        otsikko = o;
        taukoAikana = gTaukoLeimattu;
    });
    {
        SkriptatutVastaukset ui;
        // The No must leave the table alone. Had it stamped too, the final count would be three
        // rows instead of two.
        ui->Vastaa(vbNo, QStringLiteral("Leimaanko tauon alkaneeksi?"));
        se_TaukoLeima();
        ui->Vastaa(vbYes, QStringLiteral("Leimaanko tauon alkaneeksi?"));
        se_TaukoLeima();
    }
    AsetaTaukoIkkunanNayttaja(vanha);
    EXPECT_EQ(taukoAikana, -1);
    EXPECT_EQ(gTaukoLeimattu, 0);
    EXPECT_EQ(otsikko, gOhjelmanNimi + QStringLiteral(" - Firma Oy - Tauko"));
    se_LeimaaAikaleima(gYrityksenNimi, kansio, QStringLiteral("päättyi"));
    se_SuljeAikaleima();
    const QList<Rivi> rivit = Rivit(kansio);
    // Row 0 runs from the start to the break, row 1 from the end of the break to the final end
    // stamp.
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_TRUE(rivit[0].paattyi);
    EXPECT_TRUE(rivit[1].alkoi);
    EXPECT_TRUE(rivit[1].paattyi);
}

TEST(Aikaleima, LoppuleimaOsuuOmaanRiviinEiToisenTyoaseman)
{
    KayttajaYmparisto y;
    const QString kansio = y.juuri() + QStringLiteral("/FIRMA/");
    QDir().mkpath(kansio);
    se_LeimaaAikaleima(QStringLiteral("Tämä"), kansio, QStringLiteral("alkoi"));
    {
        // Another workstation starts on the same company meanwhile.
        auto toinen = Tietokanta::Avaa(kansio + QStringLiteral("aikleima.oma"));
        // The foreign row has no end time and is the newest in the table, so an end stamp that
        // simply took the last open row would hit it.
        toinen->Suorita(QStringLiteral("INSERT INTO Aikaleima (Yritys, Alkoi) VALUES ('Toinen', '2026-01-01T08:00:00')"));
    }
    // Name and folder are empty: the end stamp relies on what was remembered from the start stamp.
    se_LeimaaAikaleima(QString(), QString(), QStringLiteral("päättyi"));
    se_SuljeAikaleima();
    const QList<Rivi> rivit = Rivit(kansio);
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_EQ(rivit[0].yritys, QStringLiteral("Tämä"));
    EXPECT_TRUE(rivit[0].paattyi);
    EXPECT_FALSE(rivit[1].paattyi);

    // Failures stay silent: an end without a start, a folder that cannot hold the file.
    SkriptatutVastaukset ui;
    PulmaVahti vahti;
    se_LeimaaAikaleima(QString(), QString(), QStringLiteral("päättyi"));
    se_LeimaaAikaleima(QStringLiteral("x"), QStringLiteral("/ei/ole/kansio/"), QStringLiteral("alkoi"));
    EXPECT_TRUE(vahti.naytot.isEmpty());
}

TEST(Aikaleima, TyhjaNimiKyllallaJaKysyminen)
{
    KayttajaYmparisto y;
    QDir().mkpath(y.koti() + QStringLiteral("/tamlorts"));
    KirjoitaRivit(y.koti() + QStringLiteral("/tamlorts/ttnimi.oma"), {QStringLiteral("AB")});
    // Not asked unless the choice is saved.
    {
        SkriptatutVastaukset ui;
        se_AikaleimaKysyTyontekijamaaritys();
    }
    KirjoitaRivit(y.koti() + QStringLiteral("/tamlorts/ttkysymi.oma"), {QStringLiteral("chkKysyAinaUudelleen = 1")});
    {
        SkriptatutVastaukset ui;
        // The script goes through the loop once: cancelling the input leads to the empty-name
        // question, No brings the input back, an empty input leads to the same question, and Yes
        // accepts it.
        ui->PeruSyote(QStringLiteral("työntekijän nimenä"));
        ui->Vastaa(vbNo, QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"));
        ui->Syota(QString(), QStringLiteral("työntekijän nimenä"));
        ui->Vastaa(vbYes, QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"));
        se_AikaleimaKysyTyontekijamaaritys();
    }
    // An accepted empty name is stored as one empty line, which replaces AB; a list with one empty
    // string is not the same as an empty list.
    EXPECT_EQ(LueRivit(y.koti() + QStringLiteral("/tamlorts/ttnimi.oma")), QStringList{QString()});
}

}  // namespace
