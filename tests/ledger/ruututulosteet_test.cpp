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
#include "ledger/paakirjatoiminnot.h"
#include "ledger/tapjakso.h"
#include "ledger/tilirivivarasto.h"
#include "ledger/vuodenpkteksti.h"
#include "output/formTabTuloste.h"
#include "output/ruutuajo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/forms/toiminnot.h"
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
#include <QScopeGuard>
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

// The menu's month ledger on screen starts from the rows: a row stored past
// the row commit (its account's month column not moved) is listed with its
// account, which has no other figures, and the month's balance refresh for
// printing runs only once the listing has begun, bringing the column right.
// Before, the refresh read the whole month on the window thread before the
// first page.
TEST_F(RuututulosteTesti, KuunPaakirjaValikostaSaldotPaivitetaanListauksenJalkeen)
{
    RekisteroiPaakirjanToiminnot(PvkSarakkeetNyt);
    db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Debet, Kredit, Summa, Rivijarjestys) "
                                "VALUES (9, '9.2.2026', '4000', '1910', 2.5, (SELECT max(Rivijarjestys) + 1024 FROM %1))")
                     .arg(Lainaa(helmi)));
    const QString sarake = istunto().DebetKentta();
    ASSERT_EQ(Saldo(QStringLiteral("4000"), sarake), 0.0);
    ASSERT_TRUE(SuoritaToiminto(QStringLiteral("TulostaPaakirjaRuudulle")));
    EXPECT_EQ(Saldo(QStringLiteral("4000"), sarake), 0.0) << "the refresh ran before the listing";
    ASSERT_NE(ajo_, nullptr);
    ASSERT_TRUE(Valmis(nakyma_));
    QCoreApplication::processEvents();
    EXPECT_EQ(Saldo(QStringLiteral("4000"), sarake), 2.5);
    const QByteArray listaus = LueTavut(ajo_->Polku());
    EXPECT_TRUE(listaus.contains("4000  Tili 4000")) << listaus.constData();
}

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
// rows beyond ASCII and a Null amount (these two as text); with every
// column shown, and with columns hidden (the listing of marked rows marking
// by a hidden column).
TEST_F(RuututulosteTesti, TavuinaKirjoitetutRivitKuinTekstina)
{
    istunto().AsetaPvk(helmi);
    LisaaRivi(istunto(), Rivi(9, QStringLiteral("M"), QStringLiteral("1910"), QStringLiteral("4000"), 12.5,
                             QStringLiteral("Ri\nvi\tx")));
    LisaaRivi(istunto(), Rivi(10, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 1234567.89,
                              QStringLiteral("Äyräs")));
    istunto().AsetaPvk(helmi);
    PvkSarakkeet s = PvkSarakkeetNyt();
    const VuodenPkValinta kuukaudet{1, 3, true};
    const TapJaksoValinta tilit{QStringLiteral("1000-9999"), 1, 3};
    TapJaksoValinta merkityt = tilit;
    merkityt.merkinta = TapMerkinta{kSelite1, QStringLiteral("vi")};
    const TapJaksoTeksti otsikot{QStringLiteral("Tilin tapahtumat"), QStringLiteral("tammikuu"),
                                 QStringLiteral("maaliskuu"), true};
    using Tavut = std::function<void(QByteArrayView)>;
    const struct {
        const char* nimi;
        std::function<void(const std::function<void(const QString&)>&, const Tavut&, qint64 indekseilla)> rivit;
        bool vahanRiveja = false;  // too few rows for many to go as bytes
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
        {"merkityt tilin tapahtumat",
         [&](const auto& lisaa, const Tavut& tavut, qint64 indekseilla) {
             TapJaksoRuuturivit(db(), s, merkityt, otsikot, lisaa, indekseilla, false, tavut);
         },
         true},
    };
    for (const bool piilossa : {false, true})
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SCOPED_TRACE(piilossa ? "columns hidden" : "every column shown");
        s = PvkSarakkeetNyt();
        if (piilossa)
            for (const int i : {int(kTositelaji), int(kSelite1), int(kTunniste)}) s[size_t(i)].nakyvissa = false;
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
        if (!t.vahanRiveja) {
            EXPECT_GT(tavuina, 5);
        }
        EXPECT_EQ(tekstina, indekseista);
        EXPECT_EQ(sekaisin, indekseista);
        // The same with the kept rows gone to the work file, as a large
        // period's rows go past the store's memory.
        QStringList tiedostosta;
        {
            const size_t muisti = TilienRivivarasto::OletusMuisti();
            const auto palauta = qScopeGuard([muisti] { TilienRivivarasto::AsetaOletusMuisti(muisti); });
            TilienRivivarasto::AsetaOletusMuisti(1);
            t.rivit([&](const QString& r) { tiedostosta << r; },
                    [&](QByteArrayView r) { tiedostosta << QString::fromLatin1(r); }, 0);
        }
        EXPECT_EQ(tiedostosta, indekseista);
    }
}

// On a worker's own connection the accounts' kept rows are made into lines
// on a helper and handed on here: over many blocks of lines, text lines
// (beyond ASCII) among byte lines, they come in the same order as written
// on one thread; a listing stopped midway ends at once, the helper with it,
// and the connection serves the next listing.
TEST_F(RuututulosteTesti, TaustallaTehdytRivitJarjestyksessaJaPysahtyvat)
{
    db().Suorita(QStringLiteral(
        "INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa) "
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 6000) "
        "SELECT 100 + n, '1.3.2026', '', CASE WHEN n % 5 = 0 THEN 'Äyräs ' ELSE 'Selite ' END || n, "
        "CASE n % 3 WHEN 0 THEN '1910' WHEN 1 THEN '3000' ELSE '4000' END, "
        "CASE n % 2 WHEN 0 THEN '5000' ELSE '2000' END, n * 0.37 FROM r")
                     .arg(Lainaa(maalis)));
    const PvkSarakkeet s = PvkSarakkeetNyt();
    const TapJaksoValinta tilit{QStringLiteral("1000-9999"), 1, 3};
    const TapJaksoTeksti otsikot{QStringLiteral("Tilin tapahtumat"), QStringLiteral("tammikuu"),
                                 QStringLiteral("maaliskuu"), true};
    struct Seis {};
    constexpr qsizetype kaikki = std::numeric_limits<qsizetype>::max();
    // The lines of a run, text and bytes alike, into `rivit`; the line
    // after the first `asti` stops it.
    int tavuina = 0, tekstina = 0;
    const auto aja = [&](bool taustalla, qsizetype asti, QStringList& rivit) {
        const auto rivi = [&](const QString& r) {
            if (rivit.size() >= asti) throw Seis{};
            rivit << r;
        };
        TapJaksoRuuturivit(
            db(), s, tilit, otsikot,
            [&](const QString& r) {
                ++tekstina;
                rivi(r);
            },
            0, taustalla,
            [&](QByteArrayView r) {
                ++tavuina;
                rivi(QString::fromLatin1(r));
            });
    };
    QStringList odotettu, taustalla;
    aja(false, kaikki, odotettu);
    ASSERT_GT(odotettu.size(), 12000);
    tavuina = tekstina = 0;
    aja(true, kaikki, taustalla);
    EXPECT_GT(tavuina, 8000);
    EXPECT_GT(tekstina, 2000);
    EXPECT_EQ(taustalla, odotettu);
    for (const qsizetype asti : {qsizetype(0), qsizetype(20), qsizetype(3000)}) {
        SCOPED_TRACE(asti);
        QStringList saatu;
        EXPECT_THROW(aja(true, asti, saatu), Seis);
        EXPECT_EQ(saatu, odotettu.mid(0, asti));
    }
    taustalla.clear();
    aja(true, kaikki, taustalla);
    EXPECT_EQ(taustalla, odotettu);
}

}  // namespace
