// A path kept in a company's own settings files is outside input: anyone
// with rights to the company may have written it with his notepad. When the
// main user opens a window whose state is restored from such a file, a path
// that names another company's file (directly, through a link or through
// "..") comes back empty, so nothing of the other company is read or
// written; a path inside the company's own folder comes back unchanged.
#include "support/kirjausvaihe.h"
#include "support/skripti.h"

#include "chart/frmLisaaTilit.h"
#include "common/globals.h"
#include "common/lomaketila.h"
#include "documents/frmTilikausituloste.h"
#include "imports/csv/frmYhdistaCSV.h"
#include "imports/formMuunPvk.h"
#include "imports/frmKtl.h"
#include "imports/frmTitoPoisto.h"
#include "journal/frmTilitarkistus.h"
#include "ledger/formEtsiTilinTapahtumat.h"
#include "output/csvyhdistys.h"
#include "payments/subledger/formReskontra.h"
#include "platform/system/jarjestelma.h"
#include "periods/formLuoTilikausi.h"
#include "periods/frmKolvariKopioiTilikausi.h"
#include "queries/project/formPoiminta.h"
#include "statements/frmKustpVertailu.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/frmNiputaSahkoiset.h"
#include "vatreturn/tyvialv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

class TallennetutPolut : public KirjausvaiheTesti {};

// Plants a file as a user's notepad would.
void IstutaTiedosto(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
}

// The text of the window's field after the window is made (and its saved
// state put back); the window is gone when the text is returned.
template <typename Ikkuna>
QString IkkunanKentta(std::function<Ikkuna*()> luo, std::function<QString(Ikkuna&)> lue)
{
    std::unique_ptr<Ikkuna> w(luo());
    return lue(*w);
}

TEST_F(TallennetutPolut, AsetuksenVierastaPolkuaEiSeurataIkkunoissa)
{
    gPaakayttaja = true;
    const QString oma = kp.yritysKansio();  // with "/"
    ASSERT_TRUE(QDir().mkpath(kp.polku(QStringLiteral("BETA"))));

    // One row per window and field: the settings file, the key, and how the
    // field is read once the window has put its state back ("" for a file
    // that holds the path alone).
    using Lue = std::function<QString()>;
    const struct {
        const char* nimi;
        QString tiedosto, avain, paate;
        Lue lue;
    } ikkunat[] = {
        {"formALVminne textTiedosto", oma + "alvmninne.oma", "textTiedosto", ".txt",
         [] { return IkkunanKentta<formALVminne>([] { return new formALVminne; }, [](auto& w) { return w.textTiedosto->text(); }); }},
        {"formReskontra textTiedostonnimi", oma + "myres.oma", "textTiedostonnimi", ".res",
         [] {
             return IkkunanKentta<formReskontra>([] { return new formReskontra(QStringLiteral("myynti")); },
                                          [](auto& w) { return w.textTiedostonnimi->text(); });
         }},
        {"formMuunPvk textTiedosto", oma + "muunpvk.oma", "textTiedosto", ".txt",
         [] { return IkkunanKentta<formMuunPvk>([] { return new formMuunPvk; }, [](auto& w) { return w.textTiedosto->text(); }); }},
        {"frmYhdistaCSV txtTiedosto", oma + "csvmuu.oma", "txtTiedosto", ".csv",
         [] {
             return IkkunanKentta<frmYhdistaCSV>(
                 [] { return new frmYhdistaCSV(CsvOletusKuvaus(QStringList{"Tositenumero", "Paivamaara", "Summa"})); },
                 [](auto& w) {
                     w.Command1->click();
                     return w.txtTiedosto->text();
                 });
         }},
        {"frmTitoPoisto txtUusiNimi", oma + "titopois.oma", "txtUusiNimi", ".tito",
         [] { return IkkunanKentta<frmTitoPoisto>([] { return new frmTitoPoisto(QString()); }, [](auto& w) { return w.txtUusiNimi->text(); }); }},
        {"frmKtl txtKtlTd", oma + "ktl-tuo.oma", "txtKtlTd", ".ktl",
         [] { return IkkunanKentta<frmKtl>([] { return new frmKtl; }, [](auto& w) { return w.txtKtlTd->text(); }); }},
        {"frmTilitarkistus textViimeTilikausi", oma + "tilitark.oma", "textViimeTilikausi", ".qop",
         [] { return IkkunanKentta<frmTilitarkistus>([] { return new frmTilitarkistus; }, [](auto& w) { return w.textViimeTilikausi->text(); }); }},
        {"formEtsiTilinTapahtumat textViimeTilikausi", oma + "etstilta.oma", "textViimeTilikausi", ".qop",
         [] {
             return IkkunanKentta<formEtsiTilinTapahtumat>([] { return new formEtsiTilinTapahtumat(QStringLiteral("pvk01_tammikuu")); },
                                                    [](auto& w) { return w.textViimeTilikausi->text(); });
         }},
        {"formLuoTilikausi textVanhaRunko", oma + "tavatili.oma", "textVanhaRunko", ".wtr",
         [] { return IkkunanKentta<formLuoTilikausi>([] { return new formLuoTilikausi; }, [](auto& w) { return w.textVanhaRunko->text(); }); }},
        {"formLuoTilikausi textUusiRunko", oma + "tavatili.oma", "textUusiRunko", ".wtr",
         [] { return IkkunanKentta<formLuoTilikausi>([] { return new formLuoTilikausi; }, [](auto& w) { return w.textUusiRunko->text(); }); }},
        {"frmKolvariKopioiTilikausi txtAlkuperainen", oma + "qz-muunto.oma", "txtAlkuperainen", ".qop",
         [] {
             return IkkunanKentta<frmKolvariKopioiTilikausi>([] { return new frmKolvariKopioiTilikausi; },
                                                      [](auto& w) { return w.txtAlkuperainen->text(); });
         }},
        {"frmKolvariKopioiTilikausi txtUusi", oma + "qz-muunto.oma", "txtUusi", ".qop",
         [] { return IkkunanKentta<frmKolvariKopioiTilikausi>([] { return new frmKolvariKopioiTilikausi; }, [](auto& w) { return w.txtUusi->text(); }); }},
        {"formPoiminta txt(0)", oma + "poiminta.oma", "txt(0)", ".qop",
         [] { return IkkunanKentta<formPoiminta>([] { return new formPoiminta; }, [](auto& w) { return w.txt[0]->text(); }); }},
        {"frmKustpVertailu txtTilirunko", oma + "kustpver.oma", "txtTilirunko", ".wtr",
         [] {
             return IkkunanKentta<frmKustpVertailu>([] { return new frmKustpVertailu({QStringLiteral("Myymälä")}); },
                                             [](auto& w) { return w.txtTilirunko->text(); });
         }},
        {"frmTilikausituloste textTilirunko", oma + "tilihtml.oma", "textTilirunko", ".wtr",
         [] {
             return IkkunanKentta<frmTilikausituloste>([] { return new frmTilikausituloste; },
                                                       [](auto& w) { return w.textTilirunko->text(); });
         }},
        {"frmTilikausituloste textViimeTilikausi", oma + "tilihtml.oma", "textViimeTilikausi", ".qop",
         [] {
             return IkkunanKentta<frmTilikausituloste>([] { return new frmTilikausituloste; },
                                                       [](auto& w) { return w.textViimeTilikausi->text(); });
         }},
        // The electronic VAT return's last sending file, the place the next
        // one is suggested beside (the return, the batch and the control
        // return ask for it).
        {"tyvialv.oma", oma + "tyvialv.oma", QString(), ".100", [&oma] { return MuistettuTyviPolku(oma); }},
    };

    int n = 0;
    for (const auto& ikkuna : ikkunat) {
        ++n;
        // The other company's file, with something in it.
        const QString nimi = QStringLiteral("kohde%1").arg(n) + ikkuna.paate;
        const QString beta = kp.polku(QStringLiteral("BETA/")) + nimi;
        IstutaTiedosto(beta, "BETAN TIEDOSTO");
        const QString linkki = oma + QStringLiteral("linkki%1").arg(n) + ikkuna.paate;
        ASSERT_TRUE(QFile::link(beta, linkki));
        const struct {
            const char* tapaus;
            QString polku;
            bool palautuu;
        } tapaukset[] = {
            {"toisen yrityksen tiedosto", beta, false},
            {"linkki toisen yrityksen tiedostoon", linkki, false},
            {"ylös toisen yrityksen kansioon", oma + QStringLiteral("../BETA/") + nimi, false},
            {"oman yrityksen tiedosto", oma + QStringLiteral("oma%1").arg(n) + ikkuna.paate, true},
        };
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(std::string(ikkuna.nimi) + ": " + t.tapaus);
            if (ikkuna.avain.isEmpty())
                IstutaTiedosto(ikkuna.tiedosto, t.polku.toUtf8() + "\r\n");
            else
                KirjoitaLomaketila(ikkuna.tiedosto, {Lomakerivi(ikkuna.avain, t.polku)});
            QString teksti;
            {
                SkriptatutVastaukset ui;
                teksti = ikkuna.lue();
            }
            if (t.palautuu) {
                EXPECT_EQ(teksti, t.polku);
            } else {
                EXPECT_NE(teksti, t.polku);
                EXPECT_FALSE(teksti.contains(QStringLiteral("BETA"))) << teksti.toStdString();
            }
        }
        QFile f(beta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("BETAN TIEDOSTO"));
    }
}

// The bulk account windows and the filing bundle window keep their choices
// in the runner's own per-user folder. A settings file of the same name at
// the data root's top (left by an earlier version, or written there by
// anyone) is not read: its folders and databases of another company come
// to nothing, so the main user's run neither adds accounts there nor reads
// and moves files out of it. The window's own choice is saved to the
// per-user folder and comes back from there; the root's file is left as it
// lies.
TEST_F(TallennetutPolut, JuurenValintatiedostoaEiSeurataVaanAjajanOmaa)
{
    gPaakayttaja = true;
    struct Koti {
        QTemporaryDir kansio;
        QByteArray ennen = qgetenv("HOME");
        Koti() { qputenv("HOME", QFile::encodeName(kansio.path())); }
        ~Koti() { qputenv("HOME", ennen); }
    } koti;
    JarjestelmanTallennin tyopoyta;
    struct Palauta {
        JarjestelmanTallennin* ennen;
        ~Palauta() { AsetaJarjestelmanTallennin(ennen); }
    } palauta{AsetaJarjestelmanTallennin(&tyopoyta)};

    const QString oma = kp.yritysKansio();  // with "/"
    const QString beta = kp.polku(QStringLiteral("BETA/"));
    ASSERT_TRUE(QDir().mkpath(beta + QStringLiteral("ilmoitin")));
    IstutaTiedosto(beta + QStringLiteral("ilmoitin/alv.txt"), "001:1\r\n999:1\r\n");
    IstutaTiedosto(beta + QStringLiteral("kausi.qop"), "BETAN TIEDOSTO");
    ASSERT_TRUE(QDir().mkpath(oma + QStringLiteral("ilmoitin")));

    // The window's fields shown as one text, to be checked for the other
    // company's folder.
    using Luo = std::function<Lomake*()>;
    using Kentat = std::function<QString(Lomake&)>;
    using Tallenna = std::function<void(Lomake&, SkriptatutVastaukset&)>;
    const auto kohdekentat = [](Lomake& l) {
        auto& w = static_cast<TilienLisaysIkkuna&>(l);
        return QStringList{w.txtYhteenQop->text(), w.txtKaikkiinHakemisto->text(), w.txtTekstiHakemisto->text(),
                           w.optYhteen->isChecked() ? QStringLiteral("yksi") : QStringLiteral("kansio")}
            .join(QLatin1Char('|'));
    };
    // The own choice: this period alone; the run is answered No, so the
    // choice is saved and nothing is added.
    const auto omaKohde = [&kp = kp](Lomake& l, SkriptatutVastaukset& ui) {
        auto& w = static_cast<TilienLisaysIkkuna&>(l);
        w.optYhteen->setChecked(true);
        w.txtYhteenQop->setText(kp.tietokantaPolku());
        // No to the question; a source with nothing to add (the empty CSV
        // files) is told instead of asked.
        ui->Vastaa(vbNo, QStringLiteral("Lisät"));
        w.cmdAloita_Click();
    };
    const QStringList vierasKohde = {Lomakerivi(QStringLiteral("optYhteen"), QStringLiteral("False")),
                                     Lomakerivi(QStringLiteral("optKaikkiin"), QStringLiteral("True")),
                                     Lomakerivi(QStringLiteral("txtYhteenQop"), beta + QStringLiteral("kausi.qop")),
                                     Lomakerivi(QStringLiteral("txtKaikkiinHakemisto"), beta),
                                     Lomakerivi(QStringLiteral("txtTekstiHakemisto"), beta)};
    const struct {
        const char* nimi;
        QString tiedosto;
        QStringList vieras;  // the lines planted at the root's top
        Luo luo;
        Kentat kentat;
        Tallenna tallenna;
        QString omaValinta;  // the fields once the own choice is read back
    } ikkunat[] = {
        {"frmLisaaTilitTietokannasta", QStringLiteral("tilejadb.oma"), vierasKohde,
         [] { return new frmLisaaTilitTietokannasta; }, kohdekentat, omaKohde,
         kp.tietokantaPolku() + "|" + gJuurenPolku + "|" + gJuurenPolku + "|yksi"},
        {"frmLisaaTilitCsvToQop", QStringLiteral("tilejcsv.oma"), vierasKohde, [] { return new frmLisaaTilitCsvToQop; },
         kohdekentat, omaKohde, kp.tietokantaPolku() + "|" + gJuurenPolku + "|" + gJuurenPolku + "|yksi"},
        {"frmNiputaSahkoiset", QStringLiteral("nipilm.oma"),
         {Lomakerivi(QStringLiteral("txtKansio"), beta + QStringLiteral("ilmoitin")),
          Lomakerivi(QStringLiteral("txtNipputiedosto"), beta + QStringLiteral("nippu.nip")),
          Lomakerivi(QStringLiteral("txtPoistoKansio"), beta + QStringLiteral("osaset/"))},
         [] { return new frmNiputaSahkoiset; },
         [](Lomake& l) {
             auto& w = static_cast<frmNiputaSahkoiset&>(l);
             QStringList t{w.txtKansio->text(), w.txtNipputiedosto->text(), w.txtPoistoKansio->text()};
             for (int i = 0; i < w.lstTiedostot->count(); ++i) t << w.lstTiedostot->item(i)->text();
             return t.join(QLatin1Char('|'));
         },
         [&oma](Lomake& l, SkriptatutVastaukset&) {
             auto& w = static_cast<frmNiputaSahkoiset&>(l);
             w.txtKansio->setText(oma + QStringLiteral("ilmoitin"));
             w.txtNipputiedosto->setText(oma + QStringLiteral("lahetys/nippu.nip"));
             w.txtPoistoKansio->setText(oma + QStringLiteral("osaset/"));
             w.chkTiedostonimiLeikepoydalle->setChecked(false);
             w.chkKaynnistaIlmoitin->setChecked(false);
             w.cmdOK_Click();
         },
         oma + "ilmoitin|" + oma + "lahetys/nippu.nip|" + oma + "osaset/"},
    };

    for (const auto& ikkuna : ikkunat) {
        SCOPED_TRACE(ikkuna.nimi);
        const QString juurenTiedosto = kp.juuri() + ikkuna.tiedosto;
        KirjoitaLomaketila(juurenTiedosto, ikkuna.vieras);
        QFile juuresta(juurenTiedosto);
        ASSERT_TRUE(juuresta.open(QIODevice::ReadOnly));
        const QString istutettu = QString::fromUtf8(juuresta.readAll());
        juuresta.close();
        {
            SkriptatutVastaukset ui;
            std::unique_ptr<Lomake> w(ikkuna.luo());
            const QString kentat = ikkuna.kentat(*w);
            EXPECT_FALSE(kentat.contains(QStringLiteral("BETA"))) << kentat.toStdString();
            ikkuna.tallenna(*w, ui);
        }
        // Saved in the runner's own folder; the root's file as it lay.
        EXPECT_TRUE(QFile::exists(koti.kansio.path() + QStringLiteral("/tamlorts/") + ikkuna.tiedosto));
        ASSERT_TRUE(juuresta.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(juuresta.readAll()), istutettu);
        juuresta.close();
        SkriptatutVastaukset ui;
        std::unique_ptr<Lomake> w(ikkuna.luo());
        EXPECT_EQ(ikkuna.kentat(*w), ikkuna.omaValinta);
    }
    // Nothing of the other company was added to or moved away.
    EXPECT_TRUE(QFile::exists(beta + QStringLiteral("ilmoitin/alv.txt")));
    QFile kausi(beta + QStringLiteral("kausi.qop"));
    ASSERT_TRUE(kausi.open(QIODevice::ReadOnly));
    EXPECT_EQ(kausi.readAll(), QByteArray("BETAN TIEDOSTO"));
}

}  // namespace
