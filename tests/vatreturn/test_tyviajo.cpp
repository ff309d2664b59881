// A whole run of the electronic return with scripted windows.
#include "tyvi_apu.h"

#include "common/asetukset.h"
#include "common/pulmavahti.h"
#include "platform/system/tekstitiedosto.h"
#include "support/skripti.h"
#include "vatreturn/tyviajo.h"

#include <QDir>
#include <QFile>

namespace {

// The fixture replaces the windows of the run with callbacks. Each time the targets are asked for,
// the suggestion is recorded in ehdotukset and the next answer is taken from vastaukset; shown
// files collect in naytetyt. A test fills vastaukset before it calls Aja.
class TyviAjoTesti : public TyviTesti {
protected:
    void SetUp() override
    {
        TyviTesti::SetUp();
        // The clock is fixed because the files are compared byte for byte with a stored one.
        gTyviKello = [] { return QDateTime(QDate(2025, 4, 15), QTime(10, 30, 0)); };
        se_IniKirjoita(kp.yritysKansio() + "perus.oma", QString(), "txtTieto(3)", "9999999-2");
        // This is the VAT contact phone; a later test empties or drops it to bring in the general
        // phone, txtTieto(5).
        se_IniKirjoita(kp.yritysKansio() + "perus.oma", QString(), "txtTieto(19)", "040 1234567");
        lahetysKansio = kp.yritysKansio() + "lahetys/";
        kutsut.valitsePaivakirjat = [this] {
            return std::optional<std::pair<std::vector<KausiveroPvk>, QChar>>({gKausiveroPvkt, QLatin1Char('K')});
        };
        kutsut.kysyKohteet = [this](const TyviEhdotus& e) -> std::optional<TyviKohteet> {
            ehdotukset << e.lahetys + "|" + e.kopio;
            // An empty queue acts as a cancelled dialog and ends the run with an empty result, so
            // a test that supplies too few answers stops instead of asking for ever.
            if (vastaukset.isEmpty()) return std::nullopt;
            return vastaukset.takeFirst();
        };
        kutsut.kysyKorjaus = [] { return 0; };
        kutsut.nayta = [this](const QString& p) { naytetyt << p; };
    }
    void TearDown() override
    {
        // The clock is a global, so it is cleared here to keep the fixed time out of other tests.
        gTyviKello = nullptr;
        TyviTesti::TearDown();
    }
    QString Aja() { return AjaSahkoinenKausiveroilmoitus(db(), kp.yritysKansio(), kutsut); }
    QByteArray Lue(const QString& polku)
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TyviKutsut kutsut;
    QList<TyviKohteet> vastaukset;
    QStringList ehdotukset, naytetyt;
    QString lahetysKansio;
};

TEST_F(TyviAjoTesti, KohteetTarkistetaanJaKirjoitetaanMolemmat)
{
    Maaliskuu();
    const QString lahetys = lahetysKansio + "firm2503.100";
    // Each of the three answers is refused with a message and the targets are asked for again. The
    // fourth question finds the queue empty and cancels, which is why four suggestions are
    // recorded.
    vastaukset = {{lahetys, "alv2503.oma", {}},           // the folder is missing
                  {kp.yritysKansio() + "x.QOP", "", {}},  // a period database's extension
                  {lahetys, "../alv2503.oma", {}}};       // not a bare name
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, "ei ole olemassa").Vastaa(vbOK, "qop on kirjanpitotietokannan tarkenne").Vastaa(vbOK, "pelkkä tiedoston nimi");
    EXPECT_TRUE(Aja().isEmpty());
    EXPECT_EQ(ehdotukset.size(), 4);
    // The suggested name is the first four characters of the company folder's name, then year and
    // month: 2503 for March 2025.
    EXPECT_TRUE(ehdotukset[0].endsWith("/ilmoitin/" + QDir(kp.yritysKansio()).dirName().left(4) + "2503.100|alv2503.oma"))
        << ehdotukset[0].toStdString();
    // The first answer had a valid copy name, but with the sending folder missing the copy must
    // not be written either.
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + "alv2503.oma"));

    QDir().mkpath(lahetysKansio);
    vastaukset = {{lahetys, "alv2503.oma", {}}};
    EXPECT_EQ(Aja(), lahetys);
    EXPECT_EQ(Lue(lahetys), Lue("odotetut/maaliskuu2025.txt"));
    EXPECT_EQ(Lue(kp.yritysKansio() + "alv2503.oma"), Lue("odotetut/maaliskuu2025.txt"));
    // The sending path is kept in tyvialv.oma, and the next run takes its suggested folder from
    // there.
    EXPECT_EQ(fe_LueEkaRivi(kp.yritysKansio() + "tyvialv.oma"), lahetys);
    EXPECT_EQ(naytetyt, QStringList{lahetys});

    // Again: the sending file is appended to, the copy overwritten; a "No"
    // to both questions shows the dialog again first.
    ehdotukset.clear();
    vastaukset = {{lahetys, "", {}}, {lahetys, "alv2503.oma", {}}};
    // The first answer gets No to overwriting and No to appending, so the dialog returns. The
    // second gets No and then Yes, which appends; the last Yes overwrites the company copy.
    ui->Vastaa(vbNo, "on jo levyllä").Vastaa(vbNo, "jatkeeksi")
        .Vastaa(vbNo, "on jo levyllä").Vastaa(vbYes, "jatkeeksi").Vastaa(vbYes, "on jo levyllä");
    EXPECT_EQ(Aja(), lahetys);
    EXPECT_EQ(ehdotukset.size(), 2);
    EXPECT_TRUE(ehdotukset[0].startsWith(lahetysKansio)) << ehdotukset[0].toStdString();
    const QByteArray kaksi = Lue(lahetys);
    EXPECT_TRUE(kaksi.startsWith(Lue("odotetut/maaliskuu2025.txt")));
    // The appended return is numbered on from the first, so it closes with 999:2.
    EXPECT_TRUE(kaksi.endsWith("999:2\r\n"));
    EXPECT_EQ(Lue(kp.yritysKansio() + "alv2503.oma"), Lue("odotetut/maaliskuu2025.txt"));

    // Only the company copy: "tyvialv.oma" empties and the copy is shown.
    vastaukset = {{"", "alv2503b.oma", {}}};
    EXPECT_EQ(Aja(), kp.yritysKansio() + "alv2503b.oma");
    EXPECT_EQ(fe_LueEkaRivi(kp.yritysKansio() + "tyvialv.oma"), "");
}

TEST_F(TyviAjoTesti, IlmanAlvPuhelintaYhteyspuhelimeksiYrityksenPuhelin)
{
    // The VAT contact phone empty or missing: the company's general phone.
    Maaliskuu();
    QDir().mkpath(lahetysKansio);
    // The two contents cover a txtTieto(19) line with no value and no such line at all.
    for (const QByteArray& perus : {QByteArray("txtTieto(3) = 9999999-2\r\ntxtTieto(5) = 09 123 4567\r\ntxtTieto(19) = \r\n"),
                                    QByteArray("txtTieto(3) = 9999999-2\r\ntxtTieto(5) = 09 123 4567\r\n")}) {
        KirjoitaTavut(kp.yritysKansio() + "perus.oma", perus);
        // Without the removal the second round would find the file on disk and raise the overwrite
        // question, for which this test scripts no answer.
        QFile::remove(lahetysKansio + "firm2503.100");
        vastaukset = {{lahetysKansio + "firm2503.100", "", {}}};
        ASSERT_EQ(Aja(), lahetysKansio + "firm2503.100");
        const QByteArray tiedosto = Lue(lahetysKansio + "firm2503.100");
        EXPECT_TRUE(tiedosto.endsWith("042:09 123 4567\r\n999:1\r\n")) << tiedosto.toStdString();
    }
}

TEST_F(TyviAjoTesti, IlmanLaskelmakirjauksiaKysytaanKerran)
{
    // A sale alone, with no settlement entry, brings up the question. No ends the run before any
    // target is asked for.
    Kirjaa("3010", false, 100);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, "ei ole ohjelmalla tehtyjä ALV-laskelmakirjauksia");
    EXPECT_TRUE(Aja().isEmpty());
    EXPECT_TRUE(ehdotukset.isEmpty());
}

TEST_F(TyviAjoTesti, LukukelvotonPaivakirjaEiKirjoitaMitaan)
{
    Maaliskuu();
    QDir().mkpath(lahetysKansio);
    const QString lahetys = lahetysKansio + "firm2503.100";
    // An earlier return is already in the sending file, so the run goes through the append path
    // and there is something to lose if it fails.
    KirjoitaTavut(lahetys, "000:VSRALVKV\r\n999:1\r\n");
    // The settlement row is there, then the journal goes away before the figures.
    kutsut.kysyKorjaus = [this] {
        db().Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(taulu)));
        return 0;
    };
    vastaukset = {{lahetys, "alv2503.oma", {}}};
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, "on jo levyllä").Vastaa(vbYes, "jatkeeksi");
    PulmaVahti vahti;
    EXPECT_TRUE(Aja().isEmpty());
    // The failure is shown once. The sending file must keep its old bytes although appending was
    // agreed to, and no company copy may appear.
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_EQ(Lue(lahetys), QByteArray("000:VSRALVKV\r\n999:1\r\n"));
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + "alv2503.oma"));
}

}  // namespace
