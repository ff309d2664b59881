/*
 * Drives the chart window and its dialogs by calling their click handlers and grid methods
 * directly, then checks what reached the Tilikartta table or which row is current. A test stores
 * its accounts first, opens the window with Avaa() where it needs one, and scripts the answers to
 * the message boxes before the step that asks. The dialogs fetched with Lataa act on the open
 * window without being handed it. The last tests look at menus instead: the window list, and the
 * VAT-code menus built for four places, whose choices write a code into a text box.
 */
#include "tka_apu.h"

#include "chart/alvkoodivalikko.h"
#include "chart/formEtsiTilikartasta.h"
#include "chart/formLisaaTili.h"
#include "chart/formTilikartta.h"
#include "journal/saldokentat.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include "chart/tkaglobaalit.h"
#include <QRadioButton>

// Owns the chart window through a plain pointer. A test that deletes the window itself must set
// `ikkuna` back to nullptr, or TearDown deletes it a second time.
class TkaIkkuna : public TkaTesti {
protected:
    void TearDown() override
    {
        // Null when the test never called Avaa() or has already closed the window; delete accepts
        // that.
        delete ikkuna;
        // Dialogs loaded by name outlive the test body, so whatever it loaded is unloaded here and
        // the next test starts with fresh ones. IsLoaded skips those this test did not use.
        for (const char* n : {"formEtsiTilikartasta", "formLajitteleTilikartta", "formVinkkiTaseErittelyyn"})
            if (IsLoaded(QString::fromUtf8(n))) Unload(QString::fromUtf8(n));
        // A global set by Avaa(); left as "tka" it would carry over into the next test.
        gTyovaihe.clear();
        // Last, because the window was built on the base fixture's istunto().
        TkaTesti::TearDown();
    }
    // Sets the global work phase before the window is constructed. Call it once per test: a second
    // call would overwrite the pointer, and TearDown would no longer delete the first window.
    formTilikartta& Avaa()
    {
        gTyovaihe = QStringLiteral("tka");
        ikkuna = new formTilikartta(istunto());
        return *ikkuna;
    }
    // Counts stored rows, so the grid's empty add row is not included.
    int Tileja() { return db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toInt(); }
    formTilikartta* ikkuna = nullptr;
};

// The window opens on the add row, in column 1. Neither an explicit Update() nor closing the
// window may turn that untouched row into an account.
TEST_F(TkaIkkuna, KoskematonUusiRiviEiTallennu)
{
    Tilit({QStringLiteral("1000"), QStringLiteral("2000")});
    formTilikartta& f = Avaa();
    EXPECT_TRUE(f.gridTilikartta->OllaanLisaysrivilla());
    EXPECT_EQ(f.gridTilikartta->Col(), 1);
    f.gridTilikartta->Update();
    // Closed here and not in TearDown, so that the count below also covers anything written while
    // closing.
    delete ikkuna;
    ikkuna = nullptr;
    EXPECT_EQ(Tileja(), 2);
}

// The menu and the Delete key refuse an opening balance and a month total;
// an account without either goes.
TEST_F(TkaIkkuna, PoistoEstyyAvaussaldollaJaKuukausisummalla)
{
    Tilit({QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("3000")});
    // The update of "01_debet" below relies on the month columns added here. That name needs
    // double quotes in SQL because it begins with a digit.
    saldokentat::LisaaSeuraavaPari(db());
    // One cent, and on the credit side: the smallest balance must block the deletion, whichever of
    // the two columns holds it.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 0.01 WHERE Tilinumero = '1000'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = 5 WHERE Tilinumero = '2000'"));
    formTilikartta& f = Avaa();
    DataGrid& g = *f.gridTilikartta;
    {
        SkriptatutVastaukset ui;
        // One answer per refusal, in order: the menu on row 0, Delete() on row 0, then Delete() on
        // row 1.
        ui->Vastaa(vbOK, QStringLiteral("Tilillä on tilinavaussaldoa, en voi poistaa!"));
        ui->Vastaa(vbOK, QStringLiteral("Tilillä on tilinavaussaldoa, en voi poistaa!"));
        ui->Vastaa(vbOK, QStringLiteral("Tilillä on kirjauksia, en voi poistaa!"));
        ASSERT_TRUE(g.SiirryRiville(0, 0));
        f.menuMuokkaaPoista_Click();
        g.Delete();
        // Runs whatever the deletion left in the event queue before the current row changes.
        QApplication::processEvents();
        ASSERT_TRUE(g.SiirryRiville(1, 0));
        g.Delete();
        QApplication::processEvents();
    }
    EXPECT_EQ(Tileja(), 3);
    // Row 2 is account 3000, which has neither an opening balance nor a month total.
    ASSERT_TRUE(g.SiirryRiville(2, 0));
    g.Delete();
    QApplication::processEvents();
    EXPECT_EQ(Kartta(), (QStringList{"1000||Tili 1000", "2000||Tili 2000"}));
}

// Sorted by name, two accounts 4000 stand apart; the check finds the pair,
// stops on the second one and leaves the grid in number order.
TEST_F(TkaIkkuna, TuplanumeroLoytyyNimijarjestyksesta)
{
    kp.LisaaTili(QStringLiteral("4000"), QStringLiteral("Aaa"));
    kp.LisaaTili(QStringLiteral("100"), QStringLiteral("Mmm"));
    kp.LisaaTili(QStringLiteral("4000"), QStringLiteral("Zzz"));
    kp.LisaaTili(QStringLiteral("1000"), QStringLiteral("Bbb"));
    formTilikartta& f = Avaa();
    auto* lajittele = Lataa<formLajitteleTilikartta>();
    // By name the order is Aaa 4000, Bbb 1000, Mmm 100, Zzz 4000, so comparing neighbours in this
    // order would miss the pair.
    lajittele->optiTilinnimi->setChecked(true);
    lajittele->cmndOK_Click();
    EXPECT_EQ(f.dataTilikartta().Lahde(), QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinnimi"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Löytyi virhe. Korjaa ja vertaa uudelleen."));
    f.menuMuokkaaVertaa_Click();
    EXPECT_EQ(f.RecordSource(), QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"));
    // In number order the rows are 100, 1000, 4000, 4000, so index 3 is the second of the pair.
    EXPECT_EQ(f.gridTilikartta->RiviIndeksi(), 3);
    EXPECT_EQ(f.dataTilikartta().Arvo(2).toString(), QStringLiteral("Zzz"));
}

// A model chart replaces an existing chart only after OK; Cancel keeps it.
TEST_F(TkaIkkuna, MallikarttaVastaOkJalkeen)
{
    Tilit({QStringLiteral("1000"), QStringLiteral("2000")});
    const QString tiedosto = kp.polku(QStringLiteral("malli.tka"));
    // One rate, then one account as three lines: number, name, code. The literals are split after
    // \xa8 because a hex escape takes in every hex digit that follows it, so "\xa824" would be
    // read as a single escape.
    KirjoitaTavut(tiedosto, QByteArray("24%\xa8" "24\xa8" "24%\xa8\r\n3000\r\nMyynti\r\nMA24\r\n"));
    formTilikartta& f = Avaa();
    {
        SkriptatutVastaukset ui;
        // No file is scripted in this block: the question comes before the file choice, and Cancel
        // ends the command there.
        ui->Vastaa(vbCancel, QStringLiteral("Tilikartta on jo olemassa. Korvataanko uudella?"));
        f.menuTiedostoLueMallitilikartta_Click();
    }
    EXPECT_EQ(Kartta(), (QStringList{"1000||Tili 1000", "2000||Tili 2000"}));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tilikartta on jo olemassa. Korvataanko uudella?"));
        ui->ValitseAvattava(tiedosto, QStringLiteral("Lue mallitilikartta"));
        f.menuTiedostoLueMallitilikartta_Click();
    }
    EXPECT_EQ(Kartta(), QStringList{"3000|MA24|Myynti"});
    // The open window must show the new chart too, not just the table.
    EXPECT_EQ(f.dataTilikartta().RecordCount(), 1);
}

// Cell checks: the breakdown mode (tase-erittely) is tested before trimming and kept as
// typed, the VAT code is upper-cased and checked, a duplicate number keeps
// the cell in editing.
TEST_F(TkaIkkuna, SolujenTarkistukset)
{
    Tilit({QStringLiteral("1000"), QStringLiteral("2000")});
    formTilikartta& f = Avaa();
    DataGrid& g = *f.gridTilikartta;
    // One edit in row 0. `viesti` is null for accepted text and `tallennettu` is null for refused
    // text. Columns 0, 1 and 3 are Tilinumero, ALVtunnus and Oletusdebet.
    struct Tapaus {
        int sarake;
        const char* teksti;
        bool kelpaa;
        const char* viesti;
        const char* tallennettu;
    };
    // The cases share one row and run in order, so an accepted value stays for the next case. The
    // stored value is looked up by the name "Tili 1000", which no case edits, so the lookup still
    // works after the number has become 1500. "0123" shows that digits alone do not make a valid
    // number.
    const Tapaus tapaukset[] = {
        {3, "s", true, nullptr, "s"},
        {3, " S", false, "Syötä Tase-erittely-sarakkeeseen", nullptr},
        {3, "E", false, "Syötä Tase-erittely-sarakkeeseen", nullptr},
        {1, "av", true, nullptr, "AV"},
        {1, "xx1", false, "Tuntematon alv-koodi XX1", nullptr},
        {0, "2000", false, "Kyseinen tilinumero on jo käytössä.", nullptr},
        {0, "0123", false, "Tilinumero voi koostua vain merkeistä 0-9", nullptr},
        {0, "1500", true, nullptr, "1500"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        SkriptatutVastaukset ui;
        if (t.viesti) ui->Vastaa(vbOK, QString::fromUtf8(t.viesti));
        ASSERT_TRUE(g.SiirryRiville(0, t.sarake));
        g.SetEditActive(true);
        g.SetText(QString::fromUtf8(t.teksti));
        // Leaving the row is what runs the check and saves the edit; a refusal makes the move
        // return false.
        const bool siirtyi = g.SiirryRiville(1, t.sarake);
        EXPECT_EQ(siirtyi, t.kelpaa);
        // The refused text is still being edited and would block the move that starts the next
        // case.
        if (!t.kelpaa) g.CancelEdit();
        else
            EXPECT_EQ(db().Arvo(QStringLiteral("SELECT %1 FROM Tilikartta WHERE Tilinnimi = 'Tili 1000'")
                                    .arg(t.sarake == 0 ? "Tilinumero" : t.sarake == 1 ? "ALVtunnus" : "Oletusdebet"))
                          .toString(),
                      QString::fromUtf8(t.tallennettu));
    }
}

// The search finds the first match in the window's order and "Ei löytynyt"
// keeps the row; an apostrophe is only text.
TEST_F(TkaIkkuna, EtsintaIkkunanJarjestyksessa)
{
    kp.LisaaTili(QStringLiteral("4010"), QStringLiteral("Pankkitili"));
    kp.LisaaTili(QStringLiteral("400"), QStringLiteral("Kassa"));
    formTilikartta& f = Avaa();
    auto* etsi = Lataa<formEtsiTilikartasta>();
    etsi->textEtsittava->setText(QStringLiteral("40"));
    etsi->cmndOK_Click();
    // Both numbers contain "40". 400 was stored second but comes first in number order, so storage
    // order does not decide.
    EXPECT_EQ(f.dataTilikartta().Arvo(0).toString(), QStringLiteral("400"));
    etsi->optTilinnimi->setChecked(true);
    // Matches inside "Pankkitili": the name search ignores case and accepts a match in the middle.
    etsi->textEtsittava->setText(QStringLiteral("ANK"));
    etsi->cmndOK_Click();
    EXPECT_EQ(f.dataTilikartta().Arvo(0).toString(), QStringLiteral("4010"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Ei löytynyt"));
    // Put unescaped into an SQL condition, the apostrophe would end the string and cause an error
    // instead of "Ei löytynyt".
    etsi->textEtsittava->setText(QStringLiteral("O'Brien"));
    etsi->cmndOK_Click();
    EXPECT_EQ(f.dataTilikartta().Arvo(0).toString(), QStringLiteral("4010"));
}

// Opened again, the search waits in its text box with the last search
// selected: digits typed at once are the new search.
TEST_F(TkaIkkuna, EtsintaAvautuuUudelleenTekstiin)
{
    Avaa();
    auto* etsi = Lataa<formEtsiTilikartasta>();
    etsi->Show();
    etsi->textEtsittava->setText(QStringLiteral("40"));
    // Takes the focus away from the text box, so finding it there later proves that the second
    // Show() put it back.
    etsi->cmndOK->setFocus();
    // Cancel must leave the dialog object alive, since the same pointer is shown again below.
    etsi->cmndPeruuta_Click();
    etsi->Show();
    EXPECT_EQ(etsi->focusWidget(), etsi->textEtsittava);
    EXPECT_EQ(etsi->textEtsittava->selectedText(), QStringLiteral("40"));
}

// The add-account dialog appends the account with zeros and a checked code;
// the change dialog writes the fields of one account.
TEST_F(TkaIkkuna, LisaysJaMuutosIkkunat)
{
    Tilit({QStringLiteral("1000")});
    saldokentat::LisaaSeuraavaPari(db());
    istunto();
    formLisaaTili f;
    f.textTilinumero->setText(QStringLiteral("1500"));
    f.textALVkoodi->setText(QStringLiteral("av"));
    // Fifty characters with a tab among them; the stored name must be cut to 30.
    f.textTilinnimi->setText(QStringLiteral("Uusi\ttili ") + QString(40, QLatin1Char('x')));
    f.optT->setChecked(true);
    f.cmndOK_Click();
    // Reads -1 after one account was added, so it is not a count of accounts.
    EXPECT_EQ(gTilejaLisatty, -1);
    const auto r = db().Rivit(QStringLiteral("SELECT * FROM Tilikartta WHERE Tilinumero = '1500'"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("AV"));
    EXPECT_EQ(r[0][2].toString().size(), 30);
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("T"));
    EXPECT_EQ(r[0][8].toDouble(), 0);
    EXPECT_FALSE(r[0][8].isNull());
    {
        SkriptatutVastaukset ui;
        // The dialog still holds the same fields, so a second OK tries to add 1500 again.
        ui->Vastaa(vbOK, QStringLiteral("Tili numero 1500 on jo olemassa."));
        f.cmndOK_Click();
    }
    formVaihdaTilinNimi v;
    // The label's number tells the dialog which account to write.
    v.lablTilinumero->setText(QStringLiteral("1000"));
    v.textTilinNimi->setText(QStringLiteral("Kassa"));
    v.textALVtunnus->setText(QStringLiteral("no"));
    v.AsetaTila(QStringLiteral("t"));
    v.cmndOK_Click();
    EXPECT_EQ(Kartta().first(), QStringLiteral("1000|NO|Kassa"));
}

// Pasted rows become accounts with 0 in the numeric columns the text left
// empty; the last one is current. No to the question changes nothing.
TEST_F(TkaIkkuna, LiitosLeikepoydaltaLisaaTilit)
{
    Tilit({QStringLiteral("1000")});
    saldokentat::LisaaSeuraavaPari(db());
    formTilikartta& f = Avaa();
    // Tab-separated number, code and name. The second row has an empty code, and neither row
    // reaches the numeric columns.
    AsetaLeikepoytaTeksti(QStringLiteral("5000\tav\tMyynti\r\n6000\t\tOstot\r\n"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("kortiston jatkeeksi"));
        f.mnuMuokkaaLiita_Click();
    }
    EXPECT_EQ(Tileja(), 1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("kortiston jatkeeksi"));
        f.mnuMuokkaaLiita_Click();
    }
    // Pasted codes are kept as they came: "av" stays in lower case here, while the same text typed
    // into a cell becomes "AV".
    EXPECT_EQ(Kartta(), (QStringList{"1000||Tili 1000", "5000|av|Myynti", "6000||Ostot"}));
    // NULL = 0 is not true in SQL, so a row left with NULL in either column would drop out of the
    // count of three.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinavausdebet = 0 AND \"01_kredit\" = 0"))
                  .toInt(),
              3);
    EXPECT_EQ(f.dataTilikartta().Arvo(0).toString(), QStringLiteral("6000"));
}

// The simple ledger program's chart: codes from the names, rows without a
// number dropped (also on No), and a number now held twice named.
TEST_F(TkaIkkuna, KolvarinLiitosAntaaKoodit)
{
    Tilit({QStringLiteral("3000")});
    formTilikartta& f = Avaa();
    // Added behind the open window: an account row without a number, which the command must remove
    // even when the answer is No.
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('', 'Otsikko')"));
    AsetaLeikepoytaTeksti(QStringLiteral("3000\t\tMyynti (alv 24%)\r\n4000\t\tOstot 14%\r\n3100\t\tVienti 0%\r\n\t\tVälisumma\r\n"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("kortiston jatkeeksi"));
        f.mnuLiitaLeikepoydaltaKolvari_Click();
    }
    EXPECT_EQ(Kartta(), (QStringList{"3000||Tili 3000"}));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("kortiston jatkeeksi"));
    f.mnuLiitaLeikepoydaltaKolvari_Click();
    // Sorted so that the row order does not matter; "3000|A" comes before "3000||" because A sorts
    // before the bar.
    QStringList k = Kartta();
    k.sort();
    // "Myynti (alv 24%)" gives AMB24 and "Ostot 14%" gives AOB14, while "Vienti 0%" gets no code.
    // The pasted 3000 is added beside the old one, and the duplicate is only reported.
    EXPECT_EQ(k, (QStringList{"3000|AMB24|Myynti (alv 24%)", "3000||Tili 3000", "3100||Vienti 0%", "4000|AOB14|Ostot 14%"}));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("sama tilinumero useammin kuin kerran:\n3000")));
}

// The chart window's window menu lists the open windows and arranges the icons.
TEST_F(TkaIkkuna, IkkunavalikossaAvoimetIkkunat)
{
    Tilit({QStringLiteral("1000")});
    PaaikkunaRunko runko;
    runko.resize(800, 600);
    runko.show();
    formTilikartta& f = Avaa();
    f.Show();
    QMenu* m = f.findChild<QMenu*>(QStringLiteral("menuIkkuna"));
    ASSERT_NE(m, nullptr);
    // The menu is never popped up here, so the signal that fills its window list is sent by hand.
    emit m->aboutToShow();
    QStringList tekstit;
    for (QAction* a : m->actions())
        tekstit << a->text();
    EXPECT_TRUE(tekstit.contains(QStringLiteral("&1 ") + f.windowTitle())) << tekstit.join(QLatin1Char('|')).toStdString();
    auto* jarjesta = f.findChild<QAction*>(QStringLiteral("menuIkkunaJarjesta"));
    ASSERT_NE(jarjesta, nullptr);
    AsetaIkkunanTila(&f, vbMinimized);
    // Moved off the left edge first, so that the 0 checked below can only come from arranging.
    Kehysikkuna(&f)->move(40, 10);
    jarjesta->trigger();
    EXPECT_EQ(Kehysikkuna(&f)->geometry().left(), 0);
    // `runko` is destroyed when this body ends, before TearDown runs, so the window has to go
    // first.
    delete ikkuna;
    ikkuna = nullptr;
}

// Every rate group of every VAT-code menu offers the reduced rate in force
// from 2026, "kanta 13,5", just before the "kanta 14" that earlier periods
// keep, writing the group's prefix with 135.
TEST(AlvKoodiValikko, JokaisessaKantaryhmassaKanta135)
{
    for (const AlvValikonMuoto muoto :
         {AlvValikonMuoto::Tilikartta, AlvValikonMuoto::LisaaTili, AlvValikonMuoto::VaihdaTilinNimi, AlvValikonMuoto::Mallikartta}) {
        SCOPED_TRACE(int(muoto));
        QMenu juuri;
        // The callback stays empty because only the texts, codes and object names are examined.
        RakennaALVkoodiValikko(&juuri, muoto, [](const QString&) {});
        int ryhmia = 0;
        for (QMenu* m : juuri.findChildren<QMenu*>()) {
            const QList<QAction*> kohdat = m->actions();
            for (int i = 0; i < kohdat.size(); ++i) {
                const QString koodi = kohdat[i]->data().toString();
                // Without its first letter the text matches both "kanta 14" and "Kanta 14".
                if (!kohdat[i]->text().endsWith(QStringLiteral("anta 14"))) continue;
                SCOPED_TRACE(koodi.toStdString());
                ++ryhmia;
                // Stops the test before kohdat[i - 1] could reach index -1.
                ASSERT_GT(i, 0);
                const QAction* uusi = kohdat[i - 1];
                // The last two characters are replaced: AMB14 gives AMB135, and below "kanta 14"
                // gives "kanta 13,5".
                EXPECT_EQ(uusi->data().toString(), koodi.chopped(2) + QStringLiteral("135"));
                EXPECT_EQ(uusi->text(), kohdat[i]->text().chopped(2) + QStringLiteral("13,5"));
                // Items are looked up by object name, as the next test does, so a name used twice
                // could return the wrong one.
                EXPECT_EQ(juuri.findChildren<QAction*>(uusi->objectName()).size(), 1);
            }
        }
        // Without this count the test would pass even if no "kanta 14" item were found.
        EXPECT_EQ(ryhmia, muoto == AlvValikonMuoto::Tilikartta ? 10 : 12);
    }
}

// A newcomer in a 2026 period picks Myynti > Bruttokirjaus > kanta 13,5 in
// the add-account dialog and the account is added with that code.
TEST_F(TkaIkkuna, LisattavaTiliSaaKannan135Valikosta)
{
    // The rate code is the percentage without its decimal mark: 13.5 is stored as 135, which is
    // also the ending of AMB135.
    Kannat(db(), {{QStringLiteral("255"), 25.5}, {QStringLiteral("135"), 13.5}, {QStringLiteral("10"), 10}});
    formLisaaTili f;
    f.textTilinumero->setText(QStringLiteral("3010"));
    f.textTilinnimi->setText(QStringLiteral("Myynti 13,5 %"));
    QAction* kohta = f.menuALVkoodit->findChild<QAction*>(QStringLiteral("menuALVmyyntiBrutto135"));
    ASSERT_NE(kohta, nullptr);
    // Goes through the menu's own callback, which writes the code into the dialog's text box.
    kohta->trigger();
    EXPECT_EQ(f.textALVkoodi->text(), QStringLiteral("AMB135"));
    f.cmndOK_Click();
    EXPECT_EQ(gTilejaLisatty, -1);
    EXPECT_TRUE(Kartta().contains(QStringLiteral("3010|AMB135|Myynti 13,5 %")));
}
