// Journals, their balance pairs, names, dialogs and the lock.
#include "pvk_apu.h"

#include "common/asetukset.h"
#include "journal/formNimeaPvk.h"
#include "journal/formSyotaUusiPaivakirja.h"
#include "journal/formValitsePaivakirja.h"
#include "journal/saldokentat.h"
#include "journal/saldot.h"
#include "support/skripti.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Leaves out the eight fixed columns of the chart, the last two being the opening balances, so
// that only the monthly balance columns remain, in table order.
QStringList kenttaNimet(Tietokanta& db)
{
    QStringList n;
    for (const Kentta& k : db.Kentat(QStringLiteral("Tilikartta"))) n << k.nimi;
    return n.mid(8);
}

// The chart gets its accounts before any journal is made, because creating one is refused while
// the chart is empty.
class PaivakirjatTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1910", "3000"});
    }
};

TEST_F(PaivakirjatTesti, ParitSeuraavatPaivakirjoja)
{
    UusiPvk(QStringLiteral("tammikuu"));
    // Voucher 7 is here so that the next journal's first row has something to continue from: it
    // must get 8.
    LisaaRivi(istunto(), Rivi(7, "", "1910", "3000", 1.0));
    UusiPvk(QStringLiteral("helmikuu"));
    UusiPvk(QStringLiteral("maaliskuu"));
    EXPECT_EQ(PaivakirjaTaulut(db()), (QStringList{"pvk01_tammikuu", "pvk02_helmikuu", "pvk03_maaliskuu"}));
    EXPECT_EQ(kenttaNimet(db()),
              (QStringList{"01_debet", "01_kredit", "02_debet", "02_kredit", "03_debet", "03_kredit"}));
    EXPECT_EQ(istunto().PvkTaulu(), QStringLiteral("pvk03_maaliskuu"));
    // The global field name follows the open journal, here the third.
    EXPECT_EQ(gKkDebetKentta, QStringLiteral("03_debet"));
    // The first row continues the numbering of the previous journals.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT Tositenumero FROM pvk02_helmikuu")).toInt(), 8);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT Paivamaara FROM pvk03_maaliskuu")).toString(), QStringLiteral("P.K.VVVV"));
    EXPECT_EQ(Saldo("1910", "02_debet"), 0.0);

    // Removing the last journal also drops its pair of balance columns and, since it was the open
    // one, leaves the session without a journal.
    EXPECT_EQ(paivakirjat::PoistaViimeinen(istunto()), QStringLiteral("pvk03_maaliskuu"));
    EXPECT_FALSE(istunto().PvkAuki());
    EXPECT_EQ(PaivakirjaTaulut(db()).size(), 2);
    EXPECT_EQ(kenttaNimet(db()), (QStringList{"01_debet", "01_kredit", "02_debet", "02_kredit"}));
    EXPECT_EQ(Saldo("1910", "01_debet"), 1.0);

    // Too few pairs: the missing one is added and every pair recomputed.
    saldokentat::PoistaParitJalkeen(db(), 0);
    // Every pair is gone at this point, so the 1.0 expected below can only come from adding up
    // January's rows again.
    paivakirjat::KorjaaParit(istunto());
    EXPECT_EQ(kenttaNimet(db()), (QStringList{"01_debet", "01_kredit", "02_debet", "02_kredit"}));
    EXPECT_EQ(Saldo("1910", "01_debet"), 1.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 0.0);
    // Too many, and a half-added one: dropped.
    saldokentat::LisaaSeuraavaPari(db());
    // After the extra whole pair 03 this adds a debit column with no credit beside it.
    db().LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("04_debet"), Kenttatyyppi::Double, 0});
    // Only whole pairs are counted; the lone 04_debet is not.
    EXPECT_EQ(saldokentat::Pareja(db()), 3);
    // The number of journals decides: two of them, so the columns are cut back to two pairs.
    paivakirjat::KorjaaParit(istunto());
    EXPECT_EQ(kenttaNimet(db()), (QStringList{"01_debet", "01_kredit", "02_debet", "02_kredit"}));
}

// A work table renamed into a journal's place keeps its indexes (Tositenumero,
// Tunniste, Debet and Kredit) under their old names; the next work table of
// that name is still created, and no table gets a second index on a column.
TEST_F(PaivakirjatTesti, TyotaulunNimiVapaaUudelleenNimeamisenJalkeen)
{
    UusiPvk(QStringLiteral("tammikuu"));
    // The journal is closed first, as its table is dropped and replaced below.
    istunto().SuljePvk();
    // Counts the indexes by the table they belong to, since their names may still carry the old
    // table's name.
    auto indekseja = [&](const QString& taulu) {
        return db().Arvo(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?"),
                         {taulu}).toInt();
    };
    // Index names are unique in the whole SQLite database. In the second round the journal still
    // holds the names the work table gave in the first, so the new work table has to manage
    // without them.
    for (int kierros = 0; kierros < 2; ++kierros) {
        SCOPED_TRACE(kierros);
        paivakirjat::LuoTaulu(db(), QStringLiteral("pvkjarj"));
        // Dropping a table takes its indexes along, which makes four the right count after the
        // renaming.
        db().PoistaTaulu(QStringLiteral("pvk01_tammikuu"));
        db().NimeaTaulu(QStringLiteral("pvkjarj"), QStringLiteral("pvk01_tammikuu"));
        EXPECT_EQ(indekseja(QStringLiteral("pvk01_tammikuu")), 4);
        EXPECT_TRUE(paivakirjat::OnkoTiliIndeksit(db(), QStringLiteral("pvk01_tammikuu")));
    }
    // Renaming through the journal menu's function must not add a second set of indexes under the
    // new name either.
    NimeaPaivakirja(QStringLiteral("tammikuu"), QStringLiteral("tammi"));
    EXPECT_EQ(indekseja(QStringLiteral("pvk01_tammi")), 4);
    EXPECT_TRUE(paivakirjat::OnkoTiliIndeksit(db(), QStringLiteral("pvk01_tammi")));
}

// A journal of an older file, made without the index on Tunniste (or on an
// account side), gets it when it is opened, once; the marked-row look-ups
// then use it.
TEST_F(PaivakirjatTesti, VanhaPaivakirjaSaaTunnisteIndeksinAvattaessa)
{
    const QString taulu = UusiPvk(QStringLiteral("tammikuu"));
    istunto().SuljePvk();
    // Looks for the column in the index's stored CREATE text.
    const QString tunnisteIndeksi = QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND "
                                                   "tbl_name = ? AND instr(sql, 'Tunniste') > 0");
    // Indexes are named after the table and the column; two are dropped to imitate the older file.
    db().Suorita(QStringLiteral("DROP INDEX %1").arg(Lainaa(taulu + QStringLiteral("_Tunniste"))));
    db().Suorita(QStringLiteral("DROP INDEX %1").arg(Lainaa(taulu + QStringLiteral("_Kredit"))));
    ASSERT_EQ(db().Arvo(tunnisteIndeksi, {taulu}).toInt(), 0);
    ASSERT_FALSE(paivakirjat::OnkoTiliIndeksit(db(), taulu));
    // The first opening adds the missing indexes, and the second must find them and add nothing.
    for (int kerta = 0; kerta < 2; ++kerta) {
        paivakirjat::Avaa(istunto(), taulu);
        EXPECT_EQ(db().Arvo(tunnisteIndeksi, {taulu}).toInt(), 1);
        EXPECT_TRUE(paivakirjat::OnkoTiliIndeksit(db(), taulu));
    }
    // The last column of a query plan row is its readable description. SQLite uses an index for
    // this comparison only if the index has the same NOCASE collation, so the check covers more
    // than the index being there.
    const QString suunnitelma =
        db().Rivit(QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM %1 WHERE Tunniste = 'l' COLLATE NOCASE").arg(Lainaa(taulu)))
            .back()
            .back()
            .toString();
    EXPECT_TRUE(suunnitelma.contains(QStringLiteral("INDEX"))) << suunnitelma.toStdString();
}

TEST_F(PaivakirjatTesti, PuolikasPariTaydennetaanEikaSarjaaKayteta)
{
    db().LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("01_debet"), Kenttatyyppi::Double, 0});
    // The half pair is completed under its own number: the call returns 1 and no 02 columns
    // appear.
    EXPECT_EQ(saldokentat::LisaaSeuraavaPari(db()), 1);
    EXPECT_EQ(kenttaNimet(db()), (QStringList{"01_debet", "01_kredit"}));
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);
    // Asked separately, as a NULL turns into 0 when it is converted to a number.
    EXPECT_FALSE(db().Arvo(QStringLiteral("SELECT \"01_debet\" FROM Tilikartta LIMIT 1")).isNull());
}

// A new pair reads zero on every account, those added afterwards without
// figures too, without a chart row being rewritten.
TEST_F(PaivakirjatTesti, UusiPariOnNollaKaikilleTileille)
{
    EXPECT_EQ(saldokentat::LisaaSeuraavaPari(db()), 1);
    // The insert names no balance column, so the zeros expected here come from the columns'
    // default value.
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('4000', 'Myöhempi')"));
    for (const char* tili : {"1910", "4000"})
        for (const char* kentta : {"01_debet", "01_kredit"}) {
            const QVariant v = db().Arvo(QStringLiteral("SELECT %1 FROM Tilikartta WHERE Tilinumero = ?").arg(Lainaa(kentta)),
                                         {QString::fromLatin1(tili)});
            // A NULL variant also converts to 0.0, so the value check below would not notice it.
            EXPECT_FALSE(v.isNull()) << tili << " " << kentta;
            EXPECT_EQ(v.toDouble(), 0.0) << tili << " " << kentta;
        }
}

TEST_F(PaivakirjatTesti, SadattaPaivakirjaaEiLuoda)
{
    // One table is enough: the limit follows the highest serial in use, not how many journals
    // there are.
    paivakirjat::LuoTaulu(db(), QStringLiteral("pvk99_joulu"));
    SkriptatutVastaukset ui;
    // The user's path asks first and shows a message; the scripted answer matches it by a piece of
    // its text.
    ui->Vastaa(vbOK, QStringLiteral("enintään 99"));
    EXPECT_FALSE(SaaLuodaPaivakirjan());
    // The core refuses on its own with an exception, for callers that skipped the question.
    EXPECT_THROW(paivakirjat::Luo(istunto(), QStringLiteral("pvk100_x")), Virhe);
}

TEST_F(PaivakirjatTesti, IlmanTilikarttaaEiLuoda)
{
    // Takes away the two accounts the fixture put in.
    db().Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("En voi luoda päiväkirjaa, koska tilikarttaa ei ole. Määritä ensin tilikartta"));
    EXPECT_FALSE(SaaLuodaPaivakirjan());
}

TEST_F(PaivakirjatTesti, NimenSaannot)
{
    const QStringList vanhat = {"tammikuu"};
    // A name of blanks counts as empty, names in use are compared without regard to case, and a
    // trailing blank does not make a name unacceptable.
    struct Tapaus {
        QString nimi;
        QString viesti;  // "" = accepted
    } tapaukset[] = {
        {"", "Anna uudelle päiväkirjalle nimi"},
        {"   ", "Anna uudelle päiväkirjalle nimi"},
        {"1.1.2024", "erikoismerkkejä"},
        {"a!b", "erikoismerkkejä"},
        {"Tammikuu", "joka ei ole käytössä"},
        {"helmikuu ", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi.toStdString());
        const auto v = paivakirjat::TarkistaUusiNimi(t.nimi, vanhat);
        // A value means the name was refused and carries the message; no value means it was
        // accepted.
        EXPECT_EQ(v.has_value(), !t.viesti.isEmpty());
        if (v) {
            EXPECT_TRUE(v->viesti.contains(t.viesti));
        }
    }
    // Renaming follows the same rules: square brackets are special characters too, and another
    // case of a used name is still in use.
    EXPECT_TRUE(paivakirjat::TarkistaUudelleenNimi(true, QStringLiteral("a[1]"), vanhat).has_value());
    EXPECT_TRUE(paivakirjat::TarkistaUudelleenNimi(true, QStringLiteral("TAMMIKUU"), vanhat).has_value());
    EXPECT_FALSE(paivakirjat::TarkistaUudelleenNimi(true, QStringLiteral("tammi"), vanhat).has_value());
}

TEST_F(PaivakirjatTesti, AvoimenPaivakirjanNimeaminenAvaaSenUudelleen)
{
    UusiPvk(QStringLiteral("tammikuu"));
    UusiPvk(QStringLiteral("maalis"));
    // Only the name part changes. The serial 02 stays, and the session moves on to the renamed
    // table by itself.
    NimeaPaivakirja(QStringLiteral("maalis"), QStringLiteral("maaliskuu"));
    EXPECT_EQ(istunto().PvkTaulu(), QStringLiteral("pvk02_maaliskuu"));
    EXPECT_EQ(PaivakirjaIkkunanOtsikko(&istunto()), QStringLiteral("Päiväkirja: maaliskuu"));
    // Renaming a journal that is not open must leave the open one as it is.
    NimeaPaivakirja(QStringLiteral("tammikuu"), QStringLiteral("tammi"));
    EXPECT_EQ(PaivakirjaTaulut(db()), (QStringList{"pvk01_tammi", "pvk02_maaliskuu"}));
    EXPECT_EQ(istunto().PvkTaulu(), QStringLiteral("pvk02_maaliskuu"));
    // The renamed journal still takes rows and keeps its pair.
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 2.0));
    // The balance columns go by the serial, so the renamed second journal still adds to 02_debet.
    EXPECT_EQ(Saldo("1910", "02_debet"), 2.0);
}

TEST_F(PaivakirjatTesti, UudenNimenIkkunaHylkaaJaHyvaksyy)
{
    istunto();
    QString kysyttyNimi;
    {
        // The script lives only in this block; the cancelled dialog further down asks nothing.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("erikoismerkkejä"));
        // The question blocks until its dialog closes, so the clicks are queued beforehand and run
        // in the dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<formSyotaUusiPaivakirja*>(LadattuIkkuna(QStringLiteral("formSyotaUusiPaivakirja")));
            ASSERT_TRUE(w);
            w->textUusiPaivakirja->setText(QStringLiteral("1.1.2026"));
            // Refused for its dots: the message is answered from the script and the dialog stays
            // open for another try.
            w->cmndOK->click();
            EXPECT_TRUE(w->isVisible());
            w->textUusiPaivakirja->setText(QStringLiteral("tammikuu"));
            w->cmndOK->click();
        });
        kysyttyNimi = KysyUudenPaivakirjanNimi(kp.tietokantaPolku());
    }
    // The answer is the full table name with the next free serial in front, not the bare text that
    // was typed.
    EXPECT_EQ(kysyttyNimi, QStringLiteral("pvk01_tammikuu"));
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<formSyotaUusiPaivakirja*>(LadattuIkkuna(QStringLiteral("formSyotaUusiPaivakirja")));
        ASSERT_TRUE(w);
        w->cmndPeruuta->click();
    });
    // Cancel gives an empty string, which callers must take as no new journal.
    EXPECT_EQ(KysyUudenPaivakirjanNimi(kp.tietokantaPolku()), QString());
}

TEST_F(PaivakirjatTesti, VanhanAvausKysyyAiemmista)
{
    UusiPvk(QStringLiteral("tammikuu"));
    UusiPvk(QStringLiteral("helmikuu"));
    UusiPvk(QStringLiteral("maaliskuu"));
    SkriptatutVastaukset ui;
    // The answers are used in order, one for each press of OK in the dialog: the first returns to
    // the list, the second opens the journal.
    ui->Vastaa(vbNo, QStringLiteral("Avaatko vanhan päiväkirjan?"));
    ui->Vastaa(vbYes, QStringLiteral("Avaatko vanhan päiväkirjan?"));
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<formValitsePaivakirja*>(LadattuIkkuna(QStringLiteral("formValitsePaivakirja")));
        ASSERT_TRUE(w);
        // The list opens on the last of the three journals.
        EXPECT_EQ(w->listPaivakirjat->currentRow(), 2);
        w->listPaivakirjat->setCurrentRow(0);
        w->cmndOK->click();
        // The user answered no, so the choice is not final and the dialog remains.
        EXPECT_TRUE(w->isVisible());
        w->cmndOK->click();
    });
    AvaaVanhaPaivakirja();
    EXPECT_EQ(istunto().PvkTaulu(), QStringLiteral("pvk01_tammikuu"));
    EXPECT_EQ(gSeuraavaTosno, 1);
}

TEST_F(PaivakirjatTesti, LukitusAvainJaArvot)
{
    UusiPvk(QStringLiteral("tammikuu"));
    UusiPvk(QStringLiteral("helmikuu"));
    UusiPvk(QStringLiteral("maaliskuu"));
    EXPECT_FALSE(istunto().OnLukittu(istunto().PvkTaulu()));
    // The return value is the new state, so each call turns the lock over.
    EXPECT_TRUE(VaihdaPaivakirjanLukitus());
    // The key is the database file's name with the journal's serial after it, here 3 for
    // maaliskuu.
    EXPECT_EQ(fe_LueAsetus(LukitusTiedosto(), QString(), QStringLiteral("kausi2026.qop3")), QStringLiteral("lukittu"));
    EXPECT_FALSE(VaihdaPaivakirjanLukitus());
    // Unlocking writes another word over the old one; the key itself stays in the file.
    EXPECT_EQ(fe_LueAsetus(LukitusTiedosto(), QString(), QStringLiteral("kausi2026.qop3")), QStringLiteral("avattu"));
    // A locked journal is neither deleted nor renamed, through the core or the menus.
    VaihdaPaivakirjanLukitus();
    // The core throws on a locked journal, whoever calls it.
    EXPECT_THROW(paivakirjat::PoistaViimeinen(istunto()), Virhe);
    EXPECT_THROW(paivakirjat::Nimea(istunto(), QStringLiteral("maaliskuu"), QStringLiteral("maalis")), Virhe);
    {
        SkriptatutVastaukset ui;
        // One message for the deletion and one for the renaming; here the menu functions tell the
        // user instead of throwing.
        ui->Vastaa(vbOK, QStringLiteral("on lukittu"));
        ui->Vastaa(vbOK, QStringLiteral("on lukittu"));
        PoistaViimeinenPaivakirja();
        NimeaPaivakirja(QStringLiteral("maaliskuu"), QStringLiteral("maalis"));
    }
    EXPECT_EQ(PaivakirjaTaulut(db()).back(), QStringLiteral("pvk03_maaliskuu"));
    // A lock left behind by an earlier journal of the serial does not pass to a new one.
    se_IniKirjoita(LukitusTiedosto(), QString(), QStringLiteral("kausi2026.qop4"), QStringLiteral("lukittu"));
    // The new journal gets serial 4, the very key that was just written as locked. Keys know only
    // the serial, so creating a journal has to clear what an earlier one left there.
    UusiPvk(QStringLiteral("huhtikuu"));
    EXPECT_FALSE(istunto().OnLukittu(istunto().PvkTaulu()));
}

}  // namespace
