// The debit and credit account panels follow the journal's current row
// however the row changes: at the journal's opening, by a key, by a click
// on another row, in another column, and where a routine places the cursor
// (the VAT postings, an import).
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/pvkrivi_apu.h"
#include "support/skripti.h"

#include "chart/formEtsiTilikartasta.h"
#include "chart/formLisaaTili.h"
#include "entry/formTilipaneeli.h"
#include "entry/tilipaneelit.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvglobaalit.h"
#include "vat/alvlaskelma.h"
#include "vat/bruttooikaisu.h"

#include <QWindow>
#include <functional>

namespace {

class TiliPaneelit : public KirjausvaiheTesti {
protected:
    void SetUp() override
    {
        for (const auto& [n, k] : {std::pair{"1700", ""}, std::pair{"1710", ""}, std::pair{"1760", "OA24"},
                                   std::pair{"2930", "MA24"}, std::pair{"2940", "AV"}})
            kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + QString::fromLatin1(n), QString::fromLatin1(k));
        KirjausvaiheTesti::SetUp();
        gRahayksikko = QStringLiteral("EURO");
        TyhjennaAlvRivit();
        db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('24', 24, 1)"));
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        // Each row with accounts of its own on both sides.
        LisaaRivitLoppuun(istunto(), {Rivi(1, QString(), QStringLiteral("1700"), QStringLiteral("3000"), 124),
                                      Rivi(2, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 50),
                                      Rivi(3, QString(), QStringLiteral("1710"), QStringLiteral("2930"), 24),
                                      Rivi(4, QString(), QStringLiteral("1760"), QStringLiteral("1700"), 10)});
        RekisteroiKirjauksenToiminnot();
        LataaIkkunat();
        grid = kirjaus->gridPaivakirja;
    }
    void TearDown() override
    {
        TyhjennaAlvRivit();
        KirjausvaiheTesti::TearDown();
    }
    int Viimeinen() { return static_cast<int>(grid->tietue()->RecordCount()) - 1; }
    // The grid stands on `rivi`, and each panel on that row's account of its
    // side, named in the journal window; a side without an account ("****")
    // names none.
    void PaneelitRivilla(int rivi)
    {
        ASSERT_EQ(grid->RiviIndeksi(), rivi);
        const PvkRivi r = LueRivi(istunto(), RivinAvain(istunto(), rivi));
        for (const bool puoli : {false, true}) {
            SCOPED_TRACE(puoli ? "kredit" : "debet");
            const QString tili = r[puoli ? kKredit : kDebet].toString().trimmed();
            const QString naytto = (puoli ? kirjaus->panlKredittili : kirjaus->panlDebettili)->Caption();
            if (EiTilia(tili)) {
                EXPECT_EQ(naytto.toStdString(), "");
                continue;
            }
            EXPECT_EQ((puoli ? kredit : debet)->NykyinenTili().toStdString(), tili.toStdString());
            EXPECT_EQ(naytto.toStdString(), TiliPaneelinTeksti(tili, QStringLiteral("Tili ") + tili).toStdString());
        }
    }
    DataGrid* grid = nullptr;
};

TEST_F(TiliPaneelit, PaneelitSeuraavatRiviaKaikillaSiirroilla)
{
    // The journal opens on its last row, the panels on its accounts.
    {
        SCOPED_TRACE("päiväkirjan avaus");
        PaneelitRivilla(Viimeinen());
    }
    Nappailija nappaile(grid);
    struct Siirto {
        const char* nimi;
        std::function<int()> siirra;  // makes the move, gives the row it ends on
    } siirrot[] = {
        {"nuoli alas", [&] {
             nappaile(QStringLiteral("{DOWN}"));
             return 1;
         }},
        {"napsautus toisen rivin Selite 1 -soluun", [&] {
             NapsautaSolua(grid, 2, kSelite1);
             return 2;
         }},
        {"napsautus toisen rivin Debet-soluun", [&] {
             NapsautaSolua(grid, 3, kDebet);
             return 3;
         }},
        {"ALV-laskelmakirjaus", [&] {
             SkriptatutVastaukset ui;
             TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
             return Viimeinen();
         }},
        {"bruttokirjattujen ALV:n kirjaus", [&] {
             BruttoOikaisut = {{QStringLiteral("24"), QStringLiteral("velka"), QStringLiteral("3000"), QStringLiteral("Tili 3000"),
                                124, 24, QStringLiteral("3000"), QStringLiteral("2930")}};
             SkriptatutVastaukset ui;
             KirjaaBruttoOikaisut(istunto(), QStringLiteral("9"), QStringLiteral("31.1.2026"), QString());
             return Viimeinen();
         }},
        {"tuonti", [&] {
             // An import posts its rows, then asks the window onto the last.
             const qint64 vika = LisaaRivitLoppuun(
                 istunto(), {Rivi(10, QString(), QStringLiteral("1910"), QStringLiteral("4000"), 5),
                             Rivi(10, QString(), QStringLiteral("1710"), QStringLiteral("1760"), 5)});
             SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), QString::number(vika));
             return Viimeinen();
         }},
    };
    for (const Siirto& s : siirrot) {
        SCOPED_TRACE(s.nimi);
        // From the first row, the panels on its accounts.
        grid->SiirryRiville(0, kSelite1);
        PaivitaDebetGridi();
        PaivitaKreditGridi();
        ASSERT_EQ(debet->NykyinenTili(), QStringLiteral("1700"));
        const int rivi = s.siirra();
        PaneelitRivilla(rivi);
    }
}

// "Etsi tili ..." of either panel moves that panel's list to the first
// account that meets the search, by number or by name (case-blind), and
// leaves the other panel where it was; a search that finds nothing says
// "Ei löytynyt" and the account stays.
TEST_F(TiliPaneelit, EtsiTiliLoytaaPaneelistaJaKertooJosEiLoydy)
{
    gTyovaihe = QStringLiteral("pvk");
    struct Haku {
        const char* teksti;
        bool nimesta;
        const char* tili;  // nullptr: none found
    } haut[] = {
        {"29", false, "2930"},
        {"171", false, "1710"},
        {"tili 176", true, "1760"},
        {"TILI 294", true, "2940"},
        {"8888", false, nullptr},
        {"ei tällaista", true, nullptr},
    };
    for (formTilipaneeli* p : {debet, kredit}) {
        formTilipaneeli* toinen = p == debet ? kredit : debet;
        for (const Haku& h : haut) {
            SCOPED_TRACE(p->objectName().toStdString() + " " + h.teksti);
            grid->SiirryRiville(0, kSelite1);
            PaivitaDebetGridi();
            PaivitaKreditGridi();
            const QString ennen = p->NykyinenTili(), toisen = toinen->NykyinenTili();
            ASSERT_FALSE(ennen.isEmpty());
            p->Valikko(QStringLiteral("menuMuokkaaEtsi"))->trigger();
            auto* d = qobject_cast<formEtsiTilikartasta*>(LadattuIkkuna(QStringLiteral("formEtsiTilikartasta")));
            ASSERT_NE(d, nullptr);
            d->textEtsittava->setText(QString::fromUtf8(h.teksti));
            (h.nimesta ? d->optTilinnimi : d->optTilinumero)->setChecked(true);
            SkriptatutVastaukset ui;
            d->cmndOK->click();
            if (h.tili) {
                EXPECT_EQ(p->NykyinenTili().toStdString(), h.tili);
                EXPECT_FALSE(ui->Naytettiin(QStringLiteral("Ei löytynyt")));
            } else {
                EXPECT_EQ(p->NykyinenTili(), ennen);
                EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei löytynyt")));
            }
            EXPECT_EQ(toinen->NykyinenTili(), toisen);
        }
    }
}

}  // namespace

// The add-account dialog stays in front of the main window while it is
// open, and the menu that opens it again keeps what the user typed.
TEST_F(TiliPaneelit, LisaaTiliDialogiPysyyEdessaJaSailyttaaSyotteen)
{
    LisaaTiliKirjaustilassa();
    auto* d = qobject_cast<formLisaaTili*>(LadattuIkkuna(QStringLiteral("formLisaaTili")));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(d->windowHandle());
    EXPECT_EQ(d->windowHandle()->transientParent(), Paaikkuna()->windowHandle());
    d->textTilinumero->setText(QStringLiteral("3010"));
    d->textTilinnimi->setText(QStringLiteral("Kahvilamyynti"));
    Paaikkuna()->activateWindow();
    LisaaTiliKirjaustilassa();
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formLisaaTili")), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->textTilinumero->text(), QStringLiteral("3010"));
    EXPECT_EQ(d->textTilinnimi->text(), QStringLiteral("Kahvilamyynti"));
    d->cmndPeruuta->setFocus();
    d->cmndPeruuta_Click();
    // Closed, the next opening starts empty, the keys going into the number
    // as at the first opening, not to the button that closed it.
    LisaaTiliKirjaustilassa();
    EXPECT_EQ(d->textTilinumero->text(), QString());
    EXPECT_EQ(d->focusWidget(), d->textTilinumero);
    d->cmndPeruuta_Click();
    Unload(d);
}
