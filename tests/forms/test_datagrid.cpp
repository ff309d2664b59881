// The bound data grid over a journal-like ordered table: events and their
// order, the row commit, the pending new row, keys, formats and widths.
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/vuorovaikutusskripti.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QPalette>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/paivakirjankentat.h"

namespace {

// Shared by the table and the grid: SetUp binds grid column i to field i, so the first 11 fields
// must stand in the same order as the headings there.
const std::vector<Kentta> kPaivakirja = PaivakirjanKentat();

class DataGridTesti : public ::testing::Test {
protected:
    // Builds from the bottom up: folder, database, three rows, recordset, grid. The recordset is
    // bound last, when the columns exist and the grid is shown, so each test starts with the
    // cursor on row 0 and an empty log.
    void SetUp() override
    {
        ASSERT_TRUE(kansio.isValid());
        // The previous interaction handler is kept because TearDown must put it back before the
        // member ui is destroyed.
        vanhaUI = AsetaVuorovaikutus(&ui);
        db = Tietokanta::Luo(kansio.filePath(QStringLiteral("kausi.qop")));
        db->LuoTaulu(QStringLiteral("Paivakirja"), kPaivakirja, true);
        LisaaRiveja(3);
        rs = std::make_unique<Tietue>(*db, QStringLiteral("Paivakirja"));
        grid = std::make_unique<DataGrid>();
        const QStringList otsikot = {"Tosno", "Päivämäärä", "Laji", "KustP", "Lsno", "Selite 1",
                                     "Selite 2", "Debet", "Kredit", "Summa", "Tunniste"};
        // Widths are in twips, 1440 to the inch; the grid converts them to pixels by the screen's
        // resolution.
        const int leveydet[] = {900, 1380, 540, 780, 660, 1980, 1020, 900, 900, 1140, 960};
        for (int i = 0; i < 11; ++i) grid->LisaaSarake(otsikot[i], kPaivakirja[i].nimi, leveydet[i]);
        grid->Columns(9).SetAlignment(dbgRight);
        grid->Columns(9).SetNumberFormat(QStringLiteral("### ### ##0.00"));
        // The last column is hidden but stays bound, so its values can still be read through
        // Columns(10).
        grid->Columns(10).SetVisible(false);
        grid->resize(900, 300);
        grid->show();
        grid->AsetaTietue(rs.get());
    }
    void TearDown() override
    {
        // The grid goes while its recordset and the scripted interaction are still in place, as it
        // may need either when it closes.
        grid.reset();
        AsetaVuorovaikutus(vanhaUI);
    }

    // Adds rows numbered from alku in one transaction, past any open recordset. Summa is 1234.5
    // times the number, so row 2 holds 2469. Fields not named here, such as Kustannuspaikka and
    // Laskunnumero, are left unset, which some tests depend on.
    void LisaaRiveja(int n, int alku = 1)
    {
        db->Aloita();
        for (int i = 0; i < n; ++i)
            db->Suorita(QStringLiteral("INSERT INTO Paivakirja (Tositenumero, Paivamaara, Tositelaji, Selite1, "
                                       "Debet, Kredit, Summa) VALUES (?, '1.2.2024', 'M', ?, '1910', '3000', ?)"),
                        {alku + i, QStringLiteral("rivi %1").arg(alku + i), 1234.5 * (alku + i)});
        db->Vahvista();
    }
    // Asks the database itself, so a test can tell a stored value from one still pending in the
    // grid. The field name is pasted into the SQL because a column name cannot be a bound
    // parameter.
    QVariant Kanta(const QString& kentta, int tosite)
    {
        return db->Arvo(QStringLiteral("SELECT %1 FROM Paivakirja WHERE Tositenumero = ?").arg(kentta), {tosite});
    }
    int Riveja() { return db->Arvo(QStringLiteral("SELECT COUNT(*) FROM Paivakirja")).toInt(); }

    // Records the grid's events by name.
    void Kirjaa()
    {
        // The handlers only log and leave the cancel arguments alone, so recording does not change
        // what the grid does. Tests call this after their own positioning when those moves should
        // stay out of the log.
        DataGrid* g = grid.get();
        // Makes a handler that logs a fixed name. The inner lambda copies nimi, since the call
        // that made it has returned long before the signal fires.
        auto k = [this](const char* nimi) { return [this, nimi] { loki << QString::fromLatin1(nimi); }; };
        QObject::connect(g, &DataGrid::BeforeColEdit, g, [this](int, int, int&) { loki << "BeforeColEdit"; });
        QObject::connect(g, &DataGrid::Change, g, k("Change"));
        QObject::connect(g, &DataGrid::BeforeColUpdate, g,
                         [this](int, const QVariant&, int&) { loki << "BeforeColUpdate"; });
        QObject::connect(g, &DataGrid::AfterColUpdate, g, [this](int) { loki << "AfterColUpdate"; });
        QObject::connect(g, &DataGrid::AfterColEdit, g, [this](int) { loki << "AfterColEdit"; });
        QObject::connect(g, &DataGrid::BeforeInsert, g, [this](int&) { loki << "BeforeInsert"; });
        QObject::connect(g, &DataGrid::BeforeUpdate, g, [this](int&) { loki << "BeforeUpdate"; });
        QObject::connect(g, &DataGrid::DataValidate, g, [this](int&) { loki << "DataValidate"; });
        QObject::connect(g, &DataGrid::AfterUpdate, g, k("AfterUpdate"));
        QObject::connect(g, &DataGrid::AfterInsert, g, k("AfterInsert"));
        QObject::connect(g, &DataGrid::BeforeDelete, g, [this](int&) { loki << "BeforeDelete"; });
        QObject::connect(g, &DataGrid::AfterDelete, g, k("AfterDelete"));
        QObject::connect(g, &DataGrid::Reposition, g, k("Reposition"));
        QObject::connect(g, &DataGrid::RowColChange, g, [this](const QVariant&, int) { loki << "RowColChange"; });
        QObject::connect(g, &DataGrid::KeyDown, g, [this](int&, int) { loki << "KeyDown"; });
        QObject::connect(g, &DataGrid::KeyPress, g, [this](int&) { loki << "KeyPress"; });
        QObject::connect(g, &DataGrid::KeyUp, g, [this](int&, int) { loki << "KeyUp"; });
        QObject::connect(g, &DataGrid::Error, g, [this](int n, const QString&, int&) {
            loki << QStringLiteral("Error %1").arg(n);
        });
    }
    // Keys go to the grid even while a cell editor is open, so these helpers also rely on the grid
    // passing them on to the editor.
    void Nappain(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid.get(), k, m); }
    void Kirjoita(const QString& s) { QTest::keyClicks(grid.get(), s); }
    // Reads the model's display text, which has the column's number format applied, unlike the raw
    // value from Kanta.
    QString Nakyy(int rivi, int sarake) { return grid->model()->index(rivi, sarake).data().toString(); }

    // Members are destroyed in reverse order: grid, recordset, database, then the folder, so each
    // goes before what it stands on.
    QTemporaryDir kansio;
    VuorovaikutusSkripti ui;
    Vuorovaikutus* vanhaUI = nullptr;
    std::unique_ptr<Tietokanta> db;
    std::unique_ptr<Tietue> rs;
    std::unique_ptr<DataGrid> grid;
    QStringList loki;
};

TEST_F(DataGridTesti, SolunKirjoitusLaukaiseeTapahtumatJarjestyksessaJaRivinVaihtoKirjoittaaRivin)
{
    ASSERT_EQ(grid->RiviIndeksi(), 0);
    ASSERT_TRUE(grid->SetCol(5));
    Kirjaa();
    Kirjoita(QStringLiteral("x"));
    // The edit opens between KeyPress and Change: BeforeColEdit comes once the character is known
    // but before the text changes. The database still holds the old text at this point.
    EXPECT_EQ(loki, QStringList({"KeyDown", "KeyPress", "BeforeColEdit", "Change", "KeyUp"}));
    EXPECT_TRUE(grid->EditActive());
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(Kanta("Selite1", 1).toString(), QStringLiteral("rivi 1"));

    loki.clear();
    Nappain(Qt::Key_Down);
    // Three stages in a fixed order: the cell is taken, the row is written, and only then does the
    // cursor move. A handler of Reposition can therefore count on the old row being stored.
    EXPECT_EQ(loki, QStringList({"KeyDown", "BeforeColUpdate", "AfterColUpdate", "AfterColEdit", "BeforeUpdate",
                                 "DataValidate", "AfterUpdate", "Reposition", "RowColChange", "KeyUp"}));
    EXPECT_EQ(Kanta("Selite1", 1).toString(), QStringLiteral("x"));
    EXPECT_EQ(grid->RiviIndeksi(), 1);
    // The recordset follows the grid's cursor, and its position counts from zero like the row
    // index.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_FALSE(grid->DataChanged());
    // The other fields of the row are untouched.
    EXPECT_DOUBLE_EQ(Kanta("Summa", 1).toDouble(), 1234.5);
}

TEST_F(DataGridTesti, BeforeUpdatenPeruutusJattaaRivinKirjoittamattaJaKursorinRiville)
{
    int peru = 1;
    // The handler reads peru by reference, so setting it to 0 later lets the same pending row
    // through without typing it again.
    QObject::connect(grid.get(), &DataGrid::BeforeUpdate, grid.get(), [&](int& cancel) { cancel = peru; });
    grid->SetCol(5);
    Kirjoita(QStringLiteral("uusi"));
    Nappain(Qt::Key_Down);
    EXPECT_EQ(grid->RiviIndeksi(), 0);
    EXPECT_TRUE(grid->DataChanged());
    // The refusal concerns the row, not the cell: the typed text stays in the row's pending values
    // while the table keeps the old one.
    EXPECT_EQ(grid->Columns(5).Text(), QStringLiteral("uusi"));
    EXPECT_EQ(Kanta("Selite1", 1).toString(), QStringLiteral("rivi 1"));
    // A click on another row is refused the same way.
    EXPECT_FALSE(grid->SiirryRiville(2));
    EXPECT_EQ(grid->RiviIndeksi(), 0);

    peru = 0;
    Nappain(Qt::Key_Down);
    EXPECT_EQ(grid->RiviIndeksi(), 1);
    EXPECT_EQ(Kanta("Selite1", 1).toString(), QStringLiteral("uusi"));
}

TEST_F(DataGridTesti, BeforeColUpdateVoiKirjoittaaTekstinUudelleenTaiPitaaEditorinAuki)
{
    // During this event Text() is the newly typed text and vanha the value before the edit, NULL
    // here because the rows are added without a Kustannuspaikka. Text set by the handler is what
    // the cell takes, so "ab" is stored as "AB".
    QObject::connect(grid.get(), &DataGrid::BeforeColUpdate, grid.get(), [&](int sarake, const QVariant& vanha, int& cancel) {
        EXPECT_EQ(sarake, 3);
        EXPECT_TRUE(vanha.isNull());
        const QString t = grid->Text();
        if (t == QLatin1String("huono")) cancel = 1;
        else grid->SetText(t.toUpper());
    });
    grid->SetCol(3);
    Kirjoita(QStringLiteral("huono"));
    Nappain(Qt::Key_Tab);
    EXPECT_TRUE(grid->EditActive());
    EXPECT_EQ(grid->Col(), 3);
    ASSERT_NE(grid->Editori(), nullptr);
    EXPECT_EQ(grid->Editori()->text(), QStringLiteral("huono"));

    // The editor still holds the refused "huono"; without the selection "ab" could be added to it
    // instead of replacing it.
    grid->Editori()->selectAll();
    Kirjoita(QStringLiteral("ab"));
    Nappain(Qt::Key_Tab);
    EXPECT_FALSE(grid->EditActive());
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->Columns(3).Value().toString(), QStringLiteral("AB"));
    // Writes the row without moving the cursor; until now "AB" was only a pending value of the
    // row.
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(Kanta("Kustannuspaikka", 1).toString(), QStringLiteral("AB"));
}

// A click on the current cell opens it with its whole text selected, as a
// click that moves to a cell does, also after a handler put the caret inside
// the text: what is typed replaces the text.
TEST_F(DataGridTesti, NykyisenSolunNapsautusValitseeKokoTekstin)
{
    const auto napsauta = [this](int rivi, int sarake) {
        // Item views get their mouse events through the viewport, and visualRect is given in its
        // coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(rivi, sarake)).center());
    };
    for (const bool kohdistin : {false, true}) {
        SCOPED_TRACE(kohdistin ? "kohdistin tekstin keskellä" : "solu juuri valittu");
        ASSERT_TRUE(grid->SiirryRiville(0, 5));
        if (kohdistin) {
            // Sets a bare caret after "ri". Were it kept through the click, typing "uusi" would
            // give "riuusivi 1" instead of "uusi".
            grid->SetSelStart(2);
            grid->SetSelLength(0);
        }
        napsauta(0, 5);
        ASSERT_TRUE(grid->EditActive());
        EXPECT_EQ(grid->SelText(), QStringLiteral("rivi 1"));
        QTest::keyClicks(grid->Editori(), QStringLiteral("uusi"));
        EXPECT_EQ(grid->Text(), QStringLiteral("uusi"));
        // Restores "rivi 1" for the second round, which expects that text again.
        grid->CancelEdit();
    }
}

// Before the window goes, a cell value the handler refused is dropped without
// asking it again and the rest of the row is written; a cell changed since
// the refusal is checked and taken as usual.
TEST_F(DataGridTesti, SulkeminenPudottaaHylatynSolunJaKirjoittaaRivin)
{
    int kysytty = 0;
    QObject::connect(grid.get(), &DataGrid::BeforeColUpdate, grid.get(), [&](int, const QVariant&, int& cancel) {
        ++kysytty;
        if (grid->Text() == QLatin1String("huono")) cancel = 1;
    });
    grid->SetCol(3);
    Kirjoita(QStringLiteral("K1"));
    Nappain(Qt::Key_Tab);
    Kirjoita(QStringLiteral("huono"));
    Nappain(Qt::Key_Tab);
    ASSERT_TRUE(grid->EditActive());
    // The count is one for the accepted "K1" and one for the refused "huono", which now sits in
    // the next column, Laskunnumero.
    ASSERT_EQ(kysytty, 2);
    EXPECT_TRUE(grid->PaataEnnenSulkemista());
    // The count has not moved, so the refused text was dropped without another BeforeColUpdate,
    // while "K1" from the same row was written.
    EXPECT_EQ(kysytty, 2);
    EXPECT_FALSE(grid->EditActive());
    EXPECT_EQ(Kanta("Kustannuspaikka", 1).toString(), QStringLiteral("K1"));
    EXPECT_EQ(Kanta("Laskunnumero", 1).toString(), QString());

    Kirjoita(QStringLiteral("huono"));
    Nappain(Qt::Key_Tab);
    ASSERT_TRUE(grid->EditActive());
    grid->Editori()->selectAll();
    Kirjoita(QStringLiteral("L7"));
    EXPECT_TRUE(grid->PaataEnnenSulkemista());
    // Two more questions: the new refusal of "huono" and the check of "L7" while closing. The
    // second is asked because the text changed after the refusal.
    EXPECT_EQ(kysytty, 4);
    EXPECT_EQ(Kanta("Laskunnumero", 1).toString(), QStringLiteral("L7"));
}

TEST_F(DataGridTesti, LisaysriviMuuttuuRiviksiVastaKunSeKirjoitetaan)
{
    Kirjaa();
    // Three stored rows and the pending new row, which is always counted last while adding is
    // allowed.
    EXPECT_EQ(grid->model()->rowCount(), 4);
    ASSERT_TRUE(grid->SiirryRiville(3, 5));
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
    // The new row has no record behind it, so its bookmark is null and the recordset stands past
    // its end.
    EXPECT_TRUE(grid->Bookmark().isNull());
    EXPECT_TRUE(rs->Eof());

    // Keyed and forgotten with Esc twice: nothing is stored.
    Kirjoita(QStringLiteral("abc"));
    EXPECT_TRUE(loki.contains("BeforeInsert"));
    Nappain(Qt::Key_Escape);
    Nappain(Qt::Key_Escape);
    EXPECT_FALSE(grid->DataChanged());
    ASSERT_TRUE(grid->SiirryRiville(0));
    EXPECT_EQ(Riveja(), 3);

    // Keyed into two cells: still no row until the row is written (Tab at
    // the last column would write it; Shift+Tab only ends the cell).
    loki.clear();
    ASSERT_TRUE(grid->SiirryRiville(3, 5));
    Kirjoita(QStringLiteral("uusi"));
    // Changing the column closes the first cell and keeps its text among the pending values of the
    // same new row.
    grid->SetCol(9);
    Kirjoita(QStringLiteral("1 234,50"));
    Nappain(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Riveja(), 3);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    // BeforeInsert comes once for the row, at the first key, and not again for the second cell.
    EXPECT_EQ(loki.count("BeforeInsert"), 1);

    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(Riveja(), 4);
    // The written row keeps index 3 and a fresh pending row appears after it, so the count goes
    // from 4 to 5.
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(loki.mid(loki.size() - 2), QStringList({"AfterUpdate", "AfterInsert"}));
    EXPECT_FALSE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(grid->RiviIndeksi(), 3);
    EXPECT_EQ(grid->Bookmark().toLongLong(), rs->Bookmark());
    const auto rivi = db->Rivit(QStringLiteral("SELECT Selite1, Summa, Tositenumero FROM Paivakirja ORDER BY Rivijarjestys DESC LIMIT 1"));
    ASSERT_EQ(rivi.size(), 1u);
    EXPECT_EQ(rivi[0][0].toString(), QStringLiteral("uusi"));
    EXPECT_DOUBLE_EQ(rivi[0][1].toDouble(), 1234.5);
    // A field that was not keyed is stored as NULL, not as zero or empty text.
    EXPECT_TRUE(rivi[0][2].isNull());
    EXPECT_EQ(Nakyy(3, 9), QStringLiteral("1 234,50"));
}

TEST_F(DataGridTesti, KeyDownillaNiellytNappainEiPaaseEditoriin)
{
    // The three handlers stop a key at different stages. "a" is zeroed in KeyDown, "c" as a
    // character in KeyPress and "d" already in the preview, so only "b" of "abcd" reaches the
    // editor.
    QObject::connect(grid.get(), &DataGrid::KeyDown, grid.get(), [](int& koodi, int) {
        if (koodi == vbKeyA) koodi = 0;
    });
    QObject::connect(grid.get(), &DataGrid::KeyPress, grid.get(), [](int& merkki) {
        if (merkki == 'c') merkki = 0;
    });
    // The window's own preview sees the key before the grid's handler.
    QStringList jarjestys;
    QObject::connect(grid.get(), &DataGrid::PreviewKeyDown, grid.get(), [&](int& koodi, int) {
        jarjestys << "esikatselu";
        if (koodi == vbKeyA + 3) koodi = 0;  // D
    });
    QObject::connect(grid.get(), &DataGrid::KeyDown, grid.get(), [&](int&, int) { jarjestys << "grid"; });
    grid->SetCol(5);
    Kirjoita(QStringLiteral("abcd"));
    ASSERT_NE(grid->Editori(), nullptr);
    EXPECT_EQ(grid->Editori()->text(), QStringLiteral("b"));
    EXPECT_EQ(jarjestys.mid(0, 2), QStringList({"esikatselu", "grid"}));
    // A key zeroed in the preview raises no KeyDown, so the final "d" leaves just the preview's
    // mark in the log.
    EXPECT_EQ(jarjestys.last(), QStringLiteral("esikatselu"));

    // Enter swallowed by the window: the cursor stays in the cell.
    QObject::connect(grid.get(), &DataGrid::KeyDown, grid.get(), [](int& koodi, int) {
        if (koodi == vbKeyReturn) koodi = 0;
    });
    Nappain(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 5);
    EXPECT_TRUE(grid->EditActive());
}

TEST_F(DataGridTesti, KirjoitusvirheLaukaiseeErrorinJaPitaaRivinMuokattavana)
{
    Kirjaa();
    grid->SetCol(2);
    Kirjoita(QStringLiteral("123456789"));  // Tositelaji holds 8 characters
    Nappain(Qt::Key_Down);
    EXPECT_TRUE(loki.contains(QStringLiteral("Error %1").arg(virhe::KenttaLiianPieni)));
    EXPECT_FALSE(loki.contains("AfterUpdate"));
    // No handler has answered the error yet, so the grid shows the message itself.
    EXPECT_EQ(ui.Naytetyt().size(), 1);
    EXPECT_EQ(grid->RiviIndeksi(), 0);
    EXPECT_TRUE(grid->DataChanged());
    // The failed write must not leave the recordset in an open edit; the pending values live on in
    // the grid alone.
    EXPECT_EQ(rs->EditMode(), MuokkausTila::Ei);
    EXPECT_EQ(Kanta("Tositelaji", 1).toString(), QStringLiteral("M"));

    // A number the field cannot take is refused the same way; Esc forgets the row.
    QObject::connect(grid.get(), &DataGrid::Error, grid.get(), [](int, const QString&, int& vastaus) { vastaus = 0; });
    Nappain(Qt::Key_Escape);
    EXPECT_FALSE(grid->DataChanged());
    grid->SetCol(9);
    Kirjoita(QStringLiteral("abc"));
    // Update first has to take the open cell, and "abc" cannot be converted for Summa, so nothing
    // is written and the row stays pending.
    EXPECT_FALSE(grid->Update());
    EXPECT_TRUE(loki.contains(QStringLiteral("Error %1").arg(virhe::TyyppimuunnosVirhe)));
    EXPECT_EQ(ui.Naytetyt().size(), 1);
    EXPECT_TRUE(grid->DataChanged());
    Nappain(Qt::Key_Escape);
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_TRUE(grid->SiirryRiville(1));
    EXPECT_DOUBLE_EQ(Kanta("Summa", 1).toDouble(), 1234.5);
}

TEST_F(DataGridTesti, PoistoKysyyBeforeDeletenJaSeuraavaRiviTuleeNykyiseksi)
{
    Kirjaa();
    // Both are read by the handler through references: peru decides the answer, and poistettava is
    // the Tositenumero expected under the recordset at each deletion.
    int peru = 1, poistettava = 2;
    QObject::connect(grid.get(), &DataGrid::BeforeDelete, grid.get(), [&](int& cancel) {
        // The recordset stands on the row being deleted.
        EXPECT_EQ(rs->Arvo(QStringLiteral("Tositenumero")).toInt(), poistettava);
        cancel = peru;
    });
    ASSERT_TRUE(grid->SiirryRiville(1));
    EXPECT_FALSE(grid->Delete());
    EXPECT_EQ(Riveja(), 3);
    peru = 0;
    loki.clear();
    EXPECT_TRUE(grid->Delete());
    EXPECT_EQ(Riveja(), 2);
    EXPECT_EQ(loki, QStringList({"BeforeDelete", "AfterDelete", "Reposition", "RowColChange"}));
    // The index stays at 1 but the row under it is now the one numbered 3, the row that followed
    // the deleted one.
    EXPECT_EQ(grid->RiviIndeksi(), 1);
    EXPECT_EQ(grid->Columns(0).Value().toInt(), 3);

    // Delete on selected rows deletes them.
    poistettava = 3;
    grid->SelBookmarks().Add(grid->Bookmark());
    Nappain(Qt::Key_Delete);
    EXPECT_EQ(Riveja(), 1);
    EXPECT_EQ(grid->SelBookmarks().Count(), 0);
    // The deleted row was the last stored one, so what moves up into its place is the pending new
    // row.
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
}

TEST_F(DataGridTesti, LukumuotoNayttaaSuomalaisinErottimin)
{
    // The groups of # give thousands separators and "0.00" has none; both round to two decimals,
    // 0.005 up to 0,01. Without a format the number keeps its own decimals, text passes through
    // unchanged, and NULL shows as empty even under "0.00".
    const struct {
        QVariant arvo;
        const char* muoto;
        const char* odotettu;
    } tapaukset[] = {
        {1234.5, "### ### ##0.00", "1 234,50"},
        {-1234567.891, "### ### ##0.00", "-1 234 567,89"},
        {0.0, "### ### ##0.00", "0,00"},
        {0.005, "0.00", "0,01"},
        {1234.5, "0.00", "1234,50"},
        {1234.5, "", "1234,5"},
        {12, "", "12"},
        {QString("abc"), "0.00", "abc"},
        {QVariant(), "0.00", ""},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.muoto);
        EXPECT_EQ(MuotoileGridArvo(c.arvo, QString::fromLatin1(c.muoto)), QString::fromUtf8(c.odotettu));
    }
    EXPECT_EQ(Nakyy(0, 9), QStringLiteral("1 234,50"));
    grid->Columns(9).SetNumberFormat(QStringLiteral("0.00"));
    // Row 1 holds 2 × 1234.5 = 2469. The new format applies at once to the cells and to Text(),
    // which reads the current row 0.
    EXPECT_EQ(Nakyy(1, 9), QStringLiteral("2469,00"));
    EXPECT_EQ(grid->Columns(9).Text(), QStringLiteral("1234,50"));
}

TEST_F(DataGridTesti, SarakkeenLeveysTwipeissaSailyyJaKayttajanMuutosLuetaan)
{
    DataGridSarake& s = grid->Columns(QStringLiteral("Selite1"));
    EXPECT_EQ(s.ColIndex(), 5);
    EXPECT_DOUBLE_EQ(s.Width(), 1980);
    s.SetWidth(1000);
    EXPECT_DOUBLE_EQ(s.Width(), 1000);
    // At 96 dpi 1000 twips are 66.7 pixels, shown as 67. Read back from the pixels that would be
    // 1005, so Width() must return the value that was set.
    EXPECT_EQ(grid->columnWidth(5), qRound(1000.0 * grid->logicalDpiX() / 1440));

    // The user's resize: the handler reads the new width; a cancel puts the old one back.
    int muutettu = -1, peru = 0;
    double luettu = 0;
    QObject::connect(grid.get(), &DataGrid::ColResize, grid.get(), [&](int sarake, int& cancel) {
        muutettu = sarake;
        luettu = grid->Columns(sarake).Width();
        cancel = peru;
    });
    // Resizing the header section stands for the user's drag. From here on the width comes from
    // the pixels: 150 pixels are 2250 twips at 96 dpi.
    grid->horizontalHeader()->resizeSection(5, 150);
    EXPECT_EQ(muutettu, 5);
    EXPECT_DOUBLE_EQ(luettu, 150 * 1440.0 / grid->logicalDpiX());
    EXPECT_DOUBLE_EQ(s.Width(), luettu);
    const double ennen = s.Width();
    peru = 1;
    grid->horizontalHeader()->resizeSection(5, 200);
    EXPECT_DOUBLE_EQ(luettu, 200 * 1440.0 / grid->logicalDpiX());
    // The handler saw 200 pixels before it cancelled; afterwards both the column and its width in
    // twips are back at the former size.
    EXPECT_EQ(grid->columnWidth(5), 150);
    EXPECT_DOUBLE_EQ(s.Width(), ennen);

    // A hidden column keeps its width and comes back with it.
    grid->Columns(10).SetVisible(true);
    EXPECT_DOUBLE_EQ(grid->Columns(10).Width(), 960);
    EXPECT_FALSE(grid->isColumnHidden(10));
    EXPECT_THROW(grid->Columns(QStringLiteral("Puuttuu")), Virhe);
}

TEST_F(DataGridTesti, NakyvatRivitJaVieritysKirjanmerkkiin)
{
    // Adds numbers 4 to 200, so the grid has 200 stored rows and the new row. The rows bypass the
    // recordset, which has to be requeried before the grid is refreshed.
    LisaaRiveja(197, 4);
    rs->Requery();
    grid->Refresh();
    ASSERT_EQ(grid->model()->rowCount(), 201);
    ASSERT_GT(grid->VisibleRows(), 2);

    // Scrolling moves the view and not the cursor: the top row is now index 10, number 11, and the
    // cursor is left above it.
    grid->Scroll(0, 10);
    EXPECT_EQ(grid->FirstRow(), grid->RowBookmark(0));
    EXPECT_EQ(grid->Columns(0).CellValue(grid->FirstRow()).toInt(), 11);
    // Row() counts from the top visible row, so the cursor at index 0 gives 0 - 10 = -10. In the
    // same way SetRow(2) lands on index 10 + 2 = 12, number 13.
    EXPECT_EQ(grid->Row(), -10);
    ASSERT_TRUE(grid->SetRow(2));
    EXPECT_EQ(grid->RiviIndeksi(), 12);
    EXPECT_EQ(rs->Arvo(0).toInt(), 13);

    // Moving the recordset and refreshing brings the grid to its record.
    QVariant lahto;
    QObject::connect(grid.get(), &DataGrid::RowColChange, grid.get(), [&](const QVariant& rivi, int) { lahto = rivi; });
    const QVariant vanha = grid->Bookmark();
    rs->MoveLast();
    grid->Refresh();
    EXPECT_EQ(grid->RiviIndeksi(), 199);
    // RowColChange hands over the bookmark of the row that was left, not of the one arrived at.
    EXPECT_EQ(lahto, vanha);
    EXPECT_LT(grid->Row(), grid->VisibleRows());
    EXPECT_GE(grid->Row(), 0);

    ASSERT_TRUE(grid->SetBookmark(vanha));
    EXPECT_EQ(grid->RiviIndeksi(), 12);
    Nappain(Qt::Key_PageDown);
    EXPECT_GT(grid->RiviIndeksi(), 13);
}

TEST_F(DataGridTesti, LukittuRuudukkoEiOtaMuutoksiaEikaNaytaLisaysrivia)
{
    grid->SetAllowUpdate(false);
    grid->SetAllowAddNew(false);
    // With adding off the pending new row is gone from the model, so Down on the last stored row
    // has nowhere to go.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    grid->SetCol(5);
    Kirjoita(QStringLiteral("x"));
    Nappain(Qt::Key_Delete);
    EXPECT_FALSE(grid->EditActive());
    EXPECT_FALSE(grid->DataChanged());
    ASSERT_TRUE(grid->SiirryRiville(2));
    Nappain(Qt::Key_Down);
    EXPECT_EQ(grid->RiviIndeksi(), 2);
    EXPECT_EQ(Kanta("Selite1", 1).toString(), QStringLiteral("rivi 1"));

    // Back open: the new row is there again.
    grid->SetAllowUpdate(true);
    grid->SetAllowAddNew(true);
    Nappain(Qt::Key_Down);
    EXPECT_TRUE(grid->OllaanLisaysrivilla());

    // A read-only query: a column for each field, no new row, no editor.
    Tietue kysely(*db, QStringLiteral("SELECT Selite1, Summa FROM Paivakirja"), TietueTyyppi::Snapshot);
    DataGrid lukugrid;
    // No columns were added to this grid, so binding creates one for each field of the query, with
    // the field name as its caption.
    lukugrid.AsetaTietue(&kysely);
    EXPECT_EQ(lukugrid.ColumnCount(), 2);
    EXPECT_EQ(lukugrid.Columns(1).Caption(), QStringLiteral("Summa"));
    EXPECT_EQ(lukugrid.model()->rowCount(), 3);
    QTest::keyClick(&lukugrid, Qt::Key_X);
    EXPECT_FALSE(lukugrid.EditActive());
}

TEST_F(DataGridTesti, ValitutRivitJaRivinVariMaalataan)
{
    // An invalid QColor means the row has no colour of its own, and the model then returns no
    // background at all.
    grid->AsetaRivinVari([](int rivi, const QVariant&) { return rivi == 2 ? QColor(Qt::yellow) : QColor(); });
    grid->SelBookmarks().Add(grid->RowBookmark(0));
    const auto tausta = [&](int rivi) { return grid->model()->index(rivi, 1).data(Qt::BackgroundRole); };
    EXPECT_EQ(tausta(0).value<QBrush>().color(), QApplication::palette().color(QPalette::Highlight));
    EXPECT_FALSE(tausta(1).isValid());
    EXPECT_EQ(tausta(2).value<QColor>(), QColor(Qt::yellow));
    // The cursor is on row 0, so its bookmark and RowBookmark(0) of the unscrolled view name the
    // same row.
    EXPECT_TRUE(grid->SelBookmarks().Contains(grid->Bookmark()));
    grid->SelBookmarks().Clear();
    EXPECT_FALSE(tausta(0).isValid());
}

TEST_F(DataGridTesti, NappiSarakkeenNapinPainallusJaOtsikonNapsautus)
{
    int nappi = -1, otsikko = -1;
    QObject::connect(grid.get(), &DataGrid::ButtonClick, grid.get(), [&](int s) { nappi = s; });
    QObject::connect(grid.get(), &DataGrid::HeadClick, grid.get(), [&](int s) { otsikko = s; });
    grid->Columns(7).SetButton(true);
    // The button exists only while the cursor is in a column that has one, and the cursor is still
    // in another column here.
    EXPECT_EQ(grid->SarakeNappi(), nullptr);
    grid->SetCol(7);
    ASSERT_NE(grid->SarakeNappi(), nullptr);
    QTest::mouseClick(grid->SarakeNappi(), Qt::LeftButton);
    EXPECT_EQ(nappi, 7);
    QHeaderView* h = grid->horizontalHeader();
    // Clicks 5 pixels in from the left edge of section 2, inside the heading.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(otsikko, 2);
}

}  // namespace

TEST_F(DataGridTesti, IkkunanAloittamaUusiTietueOnLisaysriviJokaTallentuuVainKirjoitettaessa)
{
    // The window starts a new record with a field set and hands it to the grid.
    const auto aloita = [&] {
        rs->AddNew();
        rs->AsetaArvo(QStringLiteral("Summa"), 0.0);
        rs->AsetaArvo(QStringLiteral("Tunniste"), QStringLiteral("x"));
        // Refresh takes the values of the open record over to the grid's new row and ends the
        // recordset's own AddNew, so EditMode is back to Ei and nothing is stored yet.
        grid->Refresh();
    };
    aloita();
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(rs->EditMode(), MuokkausTila::Ei);
    EXPECT_FALSE(grid->DataChanged());
    // The new row shows and reads the values it starts from.
    const int tunniste = rs->KentanIndeksi(QStringLiteral("Tunniste"));
    // The column is looked up by its field, ignoring case, because a recordset field index and a
    // grid column index are separate numberings.
    int sarake = -1;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (grid->Columns(i).DataField().compare(QStringLiteral("Tunniste"), Qt::CaseInsensitive) == 0) sarake = i;
    ASSERT_GE(sarake, 0);
    ASSERT_GE(tunniste, 0);
    EXPECT_EQ(grid->Columns(sarake).Value().toString(), QStringLiteral("x"));
    EXPECT_EQ(grid->model()->index(grid->RiviIndeksi(), sarake).data().toString(), QStringLiteral("x"));

    // Left untouched, and keyed and cancelled: nothing is stored, and the
    // values wait on the new row for the cursor to come back.
    ASSERT_TRUE(grid->SiirryRiville(0));
    EXPECT_EQ(Riveja(), 3);
    ASSERT_TRUE(grid->SiirryRiville(3, 5));
    Kirjoita(QStringLiteral("peruttu"));
    Nappain(Qt::Key_Tab);
    // Tab has already taken the cell into the row, so this cancels the row's pending values. The
    // starting values are kept apart from them and survive.
    grid->CancelEdit();
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(grid->Columns(sarake).Value().toString(), QStringLiteral("x"));
    ASSERT_TRUE(grid->SiirryRiville(3, 5));
    EXPECT_EQ(Riveja(), 3);

    // Keyed into: the row starts from the window's values, which then go.
    Kirjoita(QStringLiteral("uusi"));
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(Riveja(), 4);
    const auto rivi = db->Rivit(QStringLiteral("SELECT Summa, Tunniste FROM Paivakirja WHERE Selite1 = 'uusi'"));
    ASSERT_EQ(rivi.size(), 1u);
    EXPECT_DOUBLE_EQ(rivi[0][0].toDouble(), 0.0);
    EXPECT_FALSE(rivi[0][0].isNull());
    EXPECT_EQ(rivi[0][1].toString(), QStringLiteral("x"));
    ASSERT_TRUE(grid->SiirryRiville(4, 5));
    // The starting values served one row; the next new row begins empty.
    EXPECT_TRUE(grid->LisaysrivinArvo(sarake).isNull());

    // Given directly, the cursor elsewhere: shown on the new row, the cursor stays.
    ASSERT_TRUE(grid->SiirryRiville(1, 5));
    // Sets a starting value without AddNew on the recordset. It does not move the cursor or store
    // anything until the new row is keyed into.
    grid->AsetaLisaysrivinArvo(sarake, QStringLiteral("y"));
    EXPECT_EQ(grid->RiviIndeksi(), 1);
    EXPECT_EQ(grid->model()->index(4, sarake).data().toString(), QStringLiteral("y"));
    ASSERT_TRUE(grid->SiirryRiville(4, 5));
    Kirjoita(QStringLiteral("suora"));
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT Tunniste FROM Paivakirja WHERE Selite1 = 'suora'")).toString(),
              QStringLiteral("y"));

    // Bound while the record is open: the grid opens on it too.
    rs->AddNew();
    rs->AsetaArvo(QStringLiteral("Summa"), 0.0);
    grid->AsetaTietue(rs.get());
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(rs->EditMode(), MuokkausTila::Ei);
    // The three original rows, "uusi" and "suora"; the record just opened is only the pending new
    // row.
    EXPECT_EQ(Riveja(), 5);
}

TEST_F(DataGridTesti, RefreshSeuraaTietuettaKunAvoinSoluEiOleMuuttunut)
{
    struct Tapaus {
        QString kirjoitus;
        int rivi;
        bool muokataan;
    };
    // An editor that was merely opened gives way, and the grid follows the recordset to row 2.
    // Once "z" is typed the cell has changed, so Refresh leaves the cursor and the edit on row 0.
    for (const Tapaus& t : {Tapaus{QString(), 2, false}, Tapaus{QStringLiteral("z"), 0, true}}) {
        SCOPED_TRACE(t.kirjoitus.toStdString());
        ASSERT_TRUE(grid->SiirryRiville(0, 5));
        Nappain(Qt::Key_F2);
        ASSERT_TRUE(grid->EditActive());
        Kirjoita(t.kirjoitus);
        rs->MoveLast();
        grid->Refresh();
        EXPECT_EQ(grid->RiviIndeksi(), t.rivi);
        EXPECT_EQ(grid->EditActive(), t.muokataan);
        grid->CancelEdit();
        grid->CancelEdit();
    }
}

TEST_F(DataGridTesti, RivinLoppuKasittelijastaKirjoittaaJaLisaaValmiinRivin)
{
    // The journal's row end: Enter in Summa is taken by KeyDown, which writes
    // the row, appends the next row through the recordset and moves to it.
    QObject::connect(grid.get(), &DataGrid::KeyDown, grid.get(), [&](int& koodi, int vaihto) {
        if (koodi != vbKeyReturn || vaihto || grid->Col() != 9) return;
        // Zeroing the key keeps the grid's own Enter move from running after the handler has
        // placed the cursor.
        koodi = 0;
        // The texts are read while the grid is still on the finished row; after MoveLast and
        // Refresh the columns would show the new one.
        const QString tosite = grid->Columns(0).Text(), pvm = grid->Columns(1).Text();
        // On failure this leaves only the handler, not the test, so the next row is not appended
        // after a failed write.
        ASSERT_TRUE(grid->Update());
        rs->AddNew();
        rs->AsetaArvo(0, tosite.toInt() + 1);
        rs->AsetaArvo(1, pvm);
        rs->Update();
        // The row was added through the recordset, so the recordset is placed on it and Refresh
        // brings the grid there.
        rs->MoveLast();
        grid->Refresh();
        grid->SetCol(5);
        grid->SetSelLength(0);
    });
    QStringList siirrot;
    QObject::connect(grid.get(), &DataGrid::RowColChange, grid.get(), [&](const QVariant& rivi, int sarake) {
        // Logs what was left: "k" for a row with a bookmark, "-" for the unsaved new row, then the
        // column.
        siirrot << QStringLiteral("%1/%2").arg(rivi.isNull() ? QStringLiteral("-") : QStringLiteral("k")).arg(sarake);
    });
    ASSERT_TRUE(grid->SiirryRiville(3, 0));
    Kirjoita(QStringLiteral("7"));
    grid->SetCol(1);
    Kirjoita(QStringLiteral("3.2.2024"));
    grid->SetCol(9);
    Kirjoita(QStringLiteral("10"));
    Nappain(Qt::Key_Return);
    EXPECT_EQ(Riveja(), 5);
    EXPECT_DOUBLE_EQ(Kanta("Summa", 7).toDouble(), 10.0);
    EXPECT_EQ(Kanta("Paivamaara", 8).toString(), QStringLiteral("3.2.2024"));
    EXPECT_EQ(grid->RiviIndeksi(), 4);
    EXPECT_EQ(grid->Col(), 5);
    EXPECT_FALSE(grid->EditActive());
    EXPECT_EQ(grid->Columns(0).Text(), QStringLiteral("8"));
    // Left in turn: stored row 0 in column 0, the new row in columns 0 and 1, and then, by Enter,
    // the same row in column 9, now "k" because it has been written. The last entry is SetCol(5)
    // leaving column 9 on the appended row.
    EXPECT_EQ(siirrot, QStringList({"k/0", "-/0", "-/1", "k/9", "k/9"}));
}
