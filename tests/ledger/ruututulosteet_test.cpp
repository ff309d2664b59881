// Every printout to screen over a period, written by a worker on its own
// connection while its window shows it: when the window has followed it to
// the end, the listing's file and the text shown are byte for byte the file
// the same printout writes at once.
#include "ledger/paakirja_apu.h"

#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "ledger/formTapJakso.h"
#include "ledger/paakirjateksti.h"
#include "ledger/tapjakso.h"
#include "ledger/vuodenpkteksti.h"
#include "output/formTabTuloste.h"
#include "output/ruutuajo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvksarakkeet.h"
#include "printouts/pvktab.h"
#include "printouts/pvkteksti.h"
#include "printouts/vuodenpvkteksti.h"
#include "support/tiedostoapu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <limits>

namespace {

class RuututulosteTesti : public PaakirjaTesti {
protected:
    void SetUp() override
    {
        PaakirjaTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        // The user's viewer is the program's own window: the listing follows in it.
        KirjoitaLomaketila(KayttajaasetustenTiedosto(), {QStringLiteral("optTamlorVidivazevud = True")});
        UnohdaKayttajaasetukset();
        edellinen_ = AsetaRuutuajonNayttaja([this](std::shared_ptr<Ruutuajo> ajo) {
            ajo_ = ajo;
            ajo->Seuraa(nakyma_);
        });
    }
    void TearDown() override
    {
        AsetaRuutuajonNayttaja(edellinen_);
        ajo_.reset();
        PaakirjaTesti::TearDown();
    }
    // Lets the window thread run until the view has the whole listing.
    static bool Valmis(const Tekstinakyma& n)
    {
        QElapsedTimer t;
        t.start();
        while ((!n.Auki() || n.Kesken()) && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return n.Auki() && !n.Kesken();
    }
    QString Viite() const { return kp.polku(QStringLiteral("viite.txt")); }

    Tekstinakyma nakyma_;
    std::shared_ptr<Ruutuajo> ajo_;
    RuutuajonNayttaja edellinen_;
};

TEST_F(RuututulosteTesti, SamatTavutKuinKerrallaKirjoitettuna)
{
    const PvkSarakkeet s = PvkSarakkeetNyt();
    const VuodenPkValinta kuukaudet{1, 3, true};
    // The account transactions as chosen in their window.
    formTapJakso tap(istunto(), false);
    tap.textTilinumerot->setText(QStringLiteral("1910,3000-5000"));
    tap.listKuusta->setCurrentIndex(0);
    tap.listKuuhun->setCurrentIndex(2);
    tap.optRuutu->setChecked(true);
    const TapJaksoValinta tilit = tap.Valinta();
    const TapJaksoTeksti tapOtsikot{tap.textOtsikko->text(), tap.listKuusta->currentText(),
                                    tap.listKuuhun->currentText(), tap.chkKumulatiivinenSaldo->isChecked()};
    const auto riveittain = [&](const std::function<void(const std::function<void(const QString&)>&)>& rivit) {
        Tekstikirjoittaja f(Viite());
        rivit([&](const QString& r) { f.Rivi(r); });
        f.Valmis();
        return true;
    };
    const struct {
        const char* nimi;
        std::function<bool()> ruudulle;  // the menu's routine
        std::function<bool()> kerralla;  // the same listing written into Viite() at once
        QString kansio, laji;            // where the screen listing lands: the run's own file of the kind
        bool tabIkkuna;                  // shown in the text printout window
    } tapaukset[] = {
        {"avoin päiväkirja", [] { return TulostaPaivakirjaRuudulle(); },
         [&] { return TulostaPaivakirjaLevylle(istunto(), s, Viite()); }, gYritysKansio, QStringLiteral("ruutu.tmp"),
         false},
        {"koko tilikauden päiväkirja", [] { return KokoVuodenPvkRuudulle(); },
         [&] { return KokoVuodenPvkLevylle(istunto(), s, Viite()); }, gYritysKansio, QStringLiteral("ruutu.tmp"),
         false},
        {"kuukauden pääkirja", [&] { return TulostaPaakirjaRuudulle(istunto(), s); },
         [&] { return TulostaPaakirjaLevylle(istunto(), s, Viite()); }, gYritysKansio, QStringLiteral("ruutu.tmp"),
         false},
        {"valittujen kuukausien pääkirja", [&] { return VuodenPkRuudulle(istunto(), s, kuukaudet); },
         [&] {
             return riveittain([&](const auto& lisaa) { VuodenPkTekstirivit(istunto(), s, kuukaudet, false, lisaa); });
         },
         YritysKansioPolku(), QStringLiteral("~ruutu.tmp"), true},
        {"tilin tapahtumat kuukausittain",
         [&] {
             tap.cmndOK_Click();
             return true;
         },
         [&] { return riveittain([&](const auto& lisaa) { TapJaksoRuuturivit(db(), s, tilit, tapOtsikot, lisaa); }); },
         YritysKansioPolku(), QStringLiteral("~tapruu.tmp"), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ASSERT_TRUE(t.kerralla());
        const QByteArray odotettu = LueTavut(Viite());
        ASSERT_FALSE(odotettu.isEmpty());
        ajo_.reset();
        nakyma_.Tyhjenna();
        ASSERT_TRUE(t.ruudulle());
        const Tekstinakyma* n = &nakyma_;
        if (t.tabIkkuna) {
            auto* w = qobject_cast<formTabTuloste*>(LadattuIkkuna(QStringLiteral("formTabTuloste")));
            ASSERT_NE(w, nullptr);
            n = w->listTuloste;
        } else {
            ASSERT_NE(ajo_, nullptr) << "the listing opened in the window that follows it";
        }
        ASSERT_TRUE(Valmis(*n));
        const QString tiedosto = UusinTyotiedosto(t.kansio, t.laji);
        ASSERT_FALSE(tiedosto.isEmpty());
        EXPECT_EQ(LueTavut(tiedosto), odotettu);
        EXPECT_EQ(n->Teksti(), PuraKoodisivulta(odotettu).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        Unload(QStringLiteral("formTabTuloste"));
        // The file goes with the window that kept it.
        ajo_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(QFileInfo::exists(tiedosto));
    }
}

// Every row kept, packed straight from its cells and written as ready bytes
// (the screen listings' own path, with no first page written before), or
// unpacked as text, gives the same lines as every row written from the
// account indexes as text: plain rows, rows with a line break or a tab,
// rows beyond ASCII and a Null amount (these two as text).
TEST_F(RuututulosteTesti, TavuinaKirjoitetutRivitKuinTekstina)
{
    istunto().AsetaPvk(helmi);
    LisaaRivi(istunto(), Rivi(9, QStringLiteral("M"), QStringLiteral("1910"), QStringLiteral("4000"), 12.5,
                             QStringLiteral("Ri\nvi\tx")));
    LisaaRivi(istunto(), Rivi(10, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 1234567.89,
                              QStringLiteral("Äyräs")));
    istunto().AsetaPvk(helmi);
    const PvkSarakkeet s = PvkSarakkeetNyt();
    const VuodenPkValinta kuukaudet{1, 3, true};
    const TapJaksoValinta tilit{QStringLiteral("1000-9999"), 1, 3};
    const TapJaksoTeksti otsikot{QStringLiteral("Tilin tapahtumat"), QStringLiteral("tammikuu"),
                                 QStringLiteral("maaliskuu"), true};
    using Tavut = std::function<void(QByteArrayView)>;
    const struct {
        const char* nimi;
        std::function<void(const std::function<void(const QString&)>&, const Tavut&, qint64 indekseilla)> rivit;
    } tapaukset[] = {
        {"kuukauden pääkirja",
         [&](const auto& lisaa, const Tavut& tavut, qint64 indekseilla) {
             PaakirjanTekstirivit(
                 db(), PaakirjanLahdeIstunnosta(istunto()), s, false,
                 [&](const QString& r) {
                     lisaa(r);
                     return true;
                 },
                 indekseilla, false,
                 tavut ? std::function<bool(QByteArrayView)>([&](QByteArrayView r) {
                     tavut(r);
                     return true;
                 })
                       : std::function<bool(QByteArrayView)>());
         }},
        {"valittujen kuukausien pääkirja",
         [&](const auto& lisaa, const Tavut& tavut, qint64 indekseilla) {
             VuodenPkTekstirivit(db(), istunto().Polku(), s, kuukaudet, false, lisaa, indekseilla, false, tavut);
         }},
        {"tilin tapahtumat kuukausittain",
         [&](const auto& lisaa, const Tavut& tavut, qint64 indekseilla) {
             TapJaksoRuuturivit(db(), s, tilit, otsikot, lisaa, indekseilla, false, tavut);
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QStringList indekseista, tekstina, sekaisin;
        t.rivit([&](const QString& r) { indekseista << r; }, {}, std::numeric_limits<qint64>::max());
        t.rivit([&](const QString& r) { tekstina << r; }, {}, 0);
        int tavuina = 0;
        t.rivit([&](const QString& r) { sekaisin << r; },
                [&](QByteArrayView r) {
                    ++tavuina;
                    sekaisin << QString::fromLatin1(r);
                },
                0);
        EXPECT_GT(tavuina, 5);
        EXPECT_EQ(tekstina, indekseista);
        EXPECT_EQ(sekaisin, indekseista);
    }
}

}  // namespace
