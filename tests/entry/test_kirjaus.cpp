// The journal window, its menu states, the account panels, the follow-up
// window, the column customisation, the layouts and the accounts added while keying.
#include "support/kirjausvaihe.h"
#include "support/skripti.h"

#include "entry/kirjausasettelu.h"
#include "entry/kirjausmukautus.h"
#include "entry/kirjausvalikot.h"
#include "entry/saldoseuranta.h"
#include "entry/tilipaneelit.h"
#include "journal/pvkrivi.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/toiminnot.h"

#include "chart/formLisaaUseampiTili.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QMenu>

namespace {

// Exercises the journal window and the windows around it against a ledger supplied by the fixture.
// Most tests post rows built by Rivi, call LataaIkkunat to create the windows, trigger a command
// or update, and then read captions, grid columns or database tables. Rows posted before loading
// are there when the windows open; for later ones a test moves the cursor and refreshes the grid
// itself. Prompts are answered by a SkriptatutVastaukset object that must exist before the command
// runs. The layout test is plain arithmetic and needs no fixture.
PvkRivi Rivi(int nro, const QString& debet, const QString& kredit, double summa)
{
    PvkRivi r;
    r[kTositenumero] = nro;
    r[kPaivamaara] = QStringLiteral("1.1.2026");
    r[kDebet] = debet;
    r[kKredit] = kredit;
    r[kSumma] = summa;
    return r;
}

using KirjausTesti = KirjausvaiheTesti;

// A locked journal disables exactly the lock list and the grid takes no edits;
// unlocking brings back every item that has a handler; an item without one
// stays disabled in every state.
TEST_F(KirjausTesti, LukitusPoistaaKaytostaLukkolistanJaPalauttaa)
{
    LataaIkkunat();
    // With the online-bank statement item and the other commands that write rows.
    ASSERT_EQ(LukitutValikot().size(), 36);
    for (const char* n : {"mnuMuutaTietoa", "mnuKonserniYhdistely"})
        EXPECT_TRUE(LukitutValikot().contains(QString::fromLatin1(n))) << n;
    // Takes a snapshot of the enabled state of the menu items by name. Names without an action in
    // the window are left out, so snapshots can be compared as whole tables.
    auto tilat = [&] {
        QHash<QString, bool> t;
        for (const KirjausValikko& v : KirjausValikot())
            if (QAction* a = kirjaus->Valikko(v.nimi)) t.insert(v.nimi, a->isEnabled());
        return t;
    };
    const auto auki = tilat();
    EXPECT_TRUE(auki.value(QStringLiteral("menuTiedostoNimea")));
    EXPECT_TRUE(auki.value(QStringLiteral("menuALV")));
    EXPECT_FALSE(auki.value(QStringLiteral("menuTulostaAjo")));  // no handler yet
    EXPECT_TRUE(kirjaus->gridPaivakirja->AllowUpdate());

    // The toggle returns the new state: true when the journal has just been locked, false when it
    // is open again.
    EXPECT_TRUE(VaihdaPaivakirjanLukitus());
    const auto lukossa = tilat();
    for (const QString& n : LukitutValikot()) EXPECT_FALSE(lukossa.value(n)) << n.toStdString();
    // Items outside the lock list must keep the state they had, whether enabled or disabled.
    for (auto it = auki.begin(); it != auki.end(); ++it)
        if (!LukitutValikot().contains(it.key())) {
            EXPECT_EQ(lukossa.value(it.key()), it.value()) << it.key().toStdString();
        }
    EXPECT_FALSE(kirjaus->gridPaivakirja->AllowUpdate());
    EXPECT_TRUE(kirjaus->Valikko(QStringLiteral("menuLukitse"))->isChecked());

    EXPECT_FALSE(VaihdaPaivakirjanLukitus());
    // Comparing the whole table proves that unlocking restores each item and does not enable one
    // that was disabled before.
    EXPECT_EQ(tilat(), auki);
    EXPECT_TRUE(kirjaus->gridPaivakirja->AllowUpdate());

    // Registering a handler enables its item; entry mode off disables the entry-mode menus.
    AsetaToiminto(QStringLiteral("formKuunvaihdeajo"), [](const QString&) {});
    // Registering alone does not touch the menus; the states have to be worked out again.
    kirjaus->PaivitaValikkotilat();
    EXPECT_TRUE(kirjaus->Valikko(QStringLiteral("menuTulostaAjo"))->isEnabled());
    // The handler is registered outside the window, so it is taken out again and does not carry
    // over to later tests.
    PoistaToiminto(QStringLiteral("formKuunvaihdeajo"));
    KirjausMenutLukkotilaan();
    EXPECT_FALSE(kirjaus->Valikko(QStringLiteral("menuMuokkaa"))->isEnabled());
    EXPECT_TRUE(kirjaus->Valikko(QStringLiteral("menuTiedostoNimea"))->isEnabled());
    EXPECT_EQ(gPvkAuki, 0);
}

TEST_F(KirjausTesti, PaneelitSeuraavatRivinTileja)
{
    LataaIkkunat();
    // Each side is checked by its own call, and the notice joins the two missing accounts into one
    // sentence, debit first.
    PaivitaDebetGridi(QStringLiteral("9999"));
    PaivitaKreditGridi(QStringLiteral("8888"));
    EXPECT_EQ(Tilapaneeli(panlOhje), QStringLiteral(" Tilikartasta puuttuu tili '9999' ja tili 8888"));
    // A Visual Basic colour keeps red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(TilapaneelinTiedot(panlOhje).tausta, VbVari(255));

    // A known debit account clears the notice and its colour, although 8888 on the credit side is
    // still missing from the chart.
    PaivitaDebetGridi(QStringLiteral("3000"));
    EXPECT_EQ(Tilapaneeli(panlOhje), QString());
    EXPECT_EQ(TilapaneelinTiedot(panlOhje).tausta, QColor(192, 192, 192));
    EXPECT_EQ(kirjaus->panlDebettili->Caption(), QStringLiteral(" 3000  Tili 3000"));
    EXPECT_EQ(debet->NykyinenTili(), QStringLiteral("3000"));

    // "****" on the row: the list stays where it was, the panel names no
    // account; on either side.
    LisaaRivi(istunto(), Rivi(1, QStringLiteral("****"), QStringLiteral("1910"), 5));
    // Without an argument the panel update takes the account from the current row. The cursor must
    // therefore be on the new row and the grid read again first.
    kirjaus->dataPaivakirja()->MoveLast();
    kirjaus->gridPaivakirja->Refresh();
    PaivitaDebetGridi();
    EXPECT_EQ(debet->NykyinenTili(), QStringLiteral("3000"));
    EXPECT_EQ(kirjaus->panlDebettili->Caption(), QString());
    PaivitaKreditGridi();
    EXPECT_EQ(kredit->NykyinenTili(), QStringLiteral("1910"));
    EXPECT_EQ(kirjaus->panlKredittili->Caption(), QStringLiteral(" 1910  Tili 1910"));
    // The same case mirrored: the credit list keeps 1910 from the previous row while its caption
    // is emptied.
    LisaaRivi(istunto(), Rivi(2, QStringLiteral("3000"), QStringLiteral("****"), 5));
    kirjaus->dataPaivakirja()->MoveLast();
    kirjaus->gridPaivakirja->Refresh();
    PaivitaKreditGridi();
    EXPECT_EQ(kredit->NykyinenTili(), QStringLiteral("1910"));
    EXPECT_EQ(kirjaus->panlKredittili->Caption(), QString());
}

TEST_F(KirjausTesti, TilinPoistoEstyyJaSiirtyyEdelliseen)
{
    LisaaRivi(istunto(), Rivi(1, QStringLiteral("1910"), QStringLiteral("4000"), 10));
    paivakirjat::Luo(istunto(), QStringLiteral("pvk02_helmikuu"));  // the row stands in another journal
    // The helper chart is built again for the new current journal before the checks use it.
    dk_LuoApuTilikartta(istunto());
    EXPECT_TRUE(OnkoTilillaKirjauksia(istunto(), QStringLiteral("4000")));
    EXPECT_TRUE(TilinPoistonEsteKirjaustilassa(istunto(), QStringLiteral("4000"), QString())
                    .contains(QStringLiteral("Sille on kirjattu tapahtumia.")));
    // Account 3000 has no rows here, so the opening credit alone must be enough to prevent its
    // deletion.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 1 WHERE Tilinumero = '3000'"));
    EXPECT_FALSE(TilinPoistonEsteKirjaustilassa(istunto(), QStringLiteral("3000"), QString()).isEmpty());

    // Neighbours after a delete: the next row, the one before for the last, none for the only one.
    EXPECT_EQ(TilinPoistonJalkeinenRivi(0, 3), 1);
    EXPECT_EQ(TilinPoistonJalkeinenRivi(2, 3), 1);
    EXPECT_EQ(TilinPoistonJalkeinenRivi(0, 1), -1);

    kp.LisaaTili(QStringLiteral("9000"), QStringLiteral("Tili 9000"));
    // The account was added to the chart directly, so the helper chart is rebuilt before the
    // windows load. Otherwise the list might not find 9000.
    dk_LuoApuTilikartta(istunto());
    LataaIkkunat();
    ASSERT_TRUE(debet->Etsi(QStringLiteral("9000")));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Poistanko tilin"));
        debet->PoistaTili();
    }
    // The account has to go from both the permanent chart and the temporary helper chart.
    EXPECT_TRUE(db().Rivit(QStringLiteral("SELECT 1 FROM Tilikartta WHERE Tilinumero = '9000'")).empty());
    EXPECT_TRUE(db().Rivit(QStringLiteral("SELECT 1 FROM temp.ApuTilikartta WHERE Tilinumero = '9000'")).empty());
    // 9000 was the last account in the list, so the selection falls back to the one before it.
    EXPECT_EQ(debet->NykyinenTili(), QStringLiteral("4000"));
}

TEST(KirjausAsettelu, Asettelut)
{
    // At height 8000 the journal takes the upper half, 0 to 4000, and the credit panel the last
    // quarter, from 6000 down.
    const Asettelu2 a2 = LaskeAsettelu2(12000, 8000);
    EXPECT_EQ(a2.kirjaus, (Suorakulmio{0, 0, 12000, 4000}));
    EXPECT_EQ(a2.kredit, (Suorakulmio{0, 6000, 12000, 2000}));
    // The right-hand column is 7000 wide, so 20000 leaves 13000 for the journal. A notes child
    // takes another 7000: 15000 leaves 1000, while 14000 leaves nothing and the journal is not
    // moved. The search window needs H / 2 - 1260 to be above 2000, so 6520 falls just short and
    // 6522 gives 2001.
    struct Tapaus {
        double W, H;
        bool muistio, haku, kirjausSiirretaan;
        double kirjausLeveys;
    } tapaukset[] = {
        {20000, 6520, false, false, true, 13000},  // H / 2 - 1260 = 2000: no search window
        {20000, 6522, false, true, true, 13000},
        {15000, 8000, true, true, true, 1000},     // notes child beside the journal
        {14000, 8000, true, true, false, 0},       // no room for the notes child: the journal stays
    };
    for (const Tapaus& t : tapaukset) {
        // The four sums differ, so the sum is enough to tell which case failed.
        SCOPED_TRACE(t.W + t.H);
        const Asettelu3 a = LaskeAsettelu3(t.W, t.H, t.muistio);
        EXPECT_EQ(a.haku.has_value(), t.haku);
        EXPECT_EQ(a.kirjaus.has_value(), t.kirjausSiirretaan);
        if (a.kirjaus) { EXPECT_EQ(a.kirjaus->leveys, t.kirjausLeveys); }
        EXPECT_EQ(a.muistio.has_value(), t.muistio && t.W > 14000);
        EXPECT_EQ(a.saldoseuranta.vasen, t.W - 7000);
        // The follow-up window starts below the search window, which is 1260 high, or at the top
        // when there is none.
        EXPECT_EQ(a.saldoseuranta.yla, t.haku ? 1260 : 0);
    }
    const KirjausIkkunanMitat m = LaskeKirjausIkkunanMitat(40000, 3000, true);
    // The grid's width is capped at 32768 even in a window 40000 wide. The credit panel is not
    // held back by the cap and still ends 50 short of the window's edge.
    EXPECT_EQ(m.grid.leveys, 32768);
    EXPECT_EQ(m.panlKredittili.vasen + m.panlKredittili.leveys, 40000 - 50);
    // A window only 650 wide leaves no usable room, so nothing is to be moved.
    EXPECT_FALSE(LaskeKirjausIkkunanMitat(650, 3000, true).siirretaan);
}

TEST_F(KirjausTesti, KirjausMukautus)
{
    KirjausSarakkeet suunnittelu;
    // Ten design columns, S0 to S9, with widths 900 to 909, so a value taken from the wrong column
    // shows.
    for (int i = 0; i < 10; ++i) suunnittelu[i] = {QStringLiteral("S%1").arg(i), 900 + i, true};
    KirjausSarakkeet s = suunnittelu;
    // An empty table is filled from the columns passed in, and the result says so.
    EXPECT_EQ(LueKirjausMukautus(db(), s), MukautusTulos::Alustettu);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM KirjausMukautus")).toInt(), 10);
    KirjausSarakkeet muutettu = suunnittelu;
    muutettu[5] = {QStringLiteral("Selitys"), 3000, false};
    TallennaKirjausMukautus(db(), muutettu, suunnittelu);
    // The read writes into its argument, so s is set back to the design before each call.
    // Otherwise an earlier result could pass for a new one.
    s = suunnittelu;
    EXPECT_EQ(LueKirjausMukautus(db(), s), MukautusTulos::Sovellettu);
    EXPECT_EQ(s, muutettu);
    // All widths 100 or less: ignored.
    db().Suorita(QStringLiteral("UPDATE KirjausMukautus SET leveys = 100"));
    s = suunnittelu;
    EXPECT_EQ(LueKirjausMukautus(db(), s), MukautusTulos::Ohitettu);
    EXPECT_EQ(s, suunnittelu);
    // A nine-row table is completed from the design.
    db().Suorita(QStringLiteral("UPDATE KirjausMukautus SET leveys = 2000"));
    db().Suorita(QStringLiteral("DELETE FROM KirjausMukautus WHERE Rivijarjestys = (SELECT max(Rivijarjestys) FROM KirjausMukautus)"));
    s = suunnittelu;
    EXPECT_EQ(LueKirjausMukautus(db(), s), MukautusTulos::Sovellettu);
    // The missing tenth column keeps its design width of 909, while the ninth takes the stored
    // 2000.
    EXPECT_EQ(s[9], suunnittelu[9]);
    EXPECT_EQ(s[8].leveys, 2000);

    // The window: the Tunniste column shown by its menu is hidden again at the next load.
    db().Suorita(QStringLiteral("DELETE FROM KirjausMukautus"));
    LataaIkkunat();
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM KirjausMukautus")).toInt(), 10);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tuodaan Tunniste-sarake näkyviin"));
        kirjaus->Valikko(QStringLiteral("mnuNaytaTunnisteSarake"))->trigger();
    }
    EXPECT_TRUE(kirjaus->gridPaivakirja->Columns(10).Visible());
    // Column 10 lies beyond the ten stored columns, so its visibility is not saved. A second
    // window, which loads its settings anew, shows this.
    auto* toinen = new formKirjaus;
    EXPECT_FALSE(toinen->gridPaivakirja->Columns(10).Visible());
    Unload(toinen);
}

TEST_F(KirjausTesti, Saldoseuranta)
{
    LisaaRivi(istunto(), Rivi(1, QStringLiteral("1910"), QStringLiteral("3000"), 12.5));
    {
        auto s = AvaaSaldoseuranta();
        // The insertion order sets Rivijarjestys and with it the row indexes below. 7777 is not in
        // the chart of accounts.
        for (const char* t : {"3000", "7777", "1910"})
            s->Suorita(QStringLiteral("INSERT INTO Saldoseuranta (Tilinumero) VALUES (?)"), {QString::fromLatin1(t)});
        ASSERT_TRUE(PaivitaSaldoseurantaTiedot(*s, istunto()));
        const auto r = s->Rivit(QStringLiteral("SELECT Tilinumero, Tilinnimi, Saldo FROM Saldoseuranta ORDER BY Rivijarjestys"));
        // A balance is debit minus credit, so 12,50 on the credit side gives -12.5.
        EXPECT_EQ(r[0][2].toDouble(), -12.5);
        // An unknown account is kept in the list with an empty name and a zero balance.
        EXPECT_EQ(r[1][1].toString(), QString());
        EXPECT_EQ(r[1][2].toDouble(), 0.0);
        EXPECT_EQ(r[2][1].toString(), QStringLiteral("Tili 1910"));
        // A paused follow-up writes nothing.
        gSaldoseurantaTauolla = -1;
        EXPECT_FALSE(PaivitaSaldoseurantaTiedot(*s, istunto()));
        gSaldoseurantaTauolla = 0;
    }
    // Another journal: the closing balance after its month.
    paivakirjat::Luo(istunto(), QStringLiteral("pvk02_helmikuu"));
    // The January row gives account 1910 a balance of 12.5 and this one adds 7.5, hence the 20.0
    // expected below.
    LisaaRivi(istunto(), Rivi(2, QStringLiteral("1910"), QStringLiteral("3000"), 7.5));
    dk_LuoApuTilikartta(istunto());
    LataaIkkunat();
    EXPECT_EQ(seuranta->datSaldoseuranta()->RecordCount(), 3);
    // The last row is 1910, the account inserted last.
    seuranta->datSaldoseuranta()->MoveLast();
    EXPECT_DOUBLE_EQ(seuranta->datSaldoseuranta()->Arvo(QStringLiteral("Saldo")).toDouble(), 20.0);

    EXPECT_EQ(SaldoseurannanLajittelu(QStringLiteral("Saldoseuranta"), QStringLiteral("Saldo")),
              QStringLiteral("SELECT * from Saldoseuranta Order by saldo ASC"));
    // Sorting by the same column again reverses the direction: ascending first, then descending.
    // After the second call the highest number, 7777, is on top.
    seuranta->Lajittele(0);
    EXPECT_TRUE(seuranta->Lahde().endsWith(QStringLiteral("ASC")));
    seuranta->Lajittele(0);
    EXPECT_TRUE(seuranta->Lahde().endsWith(QStringLiteral("DESC")));
    seuranta->datSaldoseuranta()->MoveFirst();
    EXPECT_EQ(seuranta->datSaldoseuranta()->Arvo(QStringLiteral("Tilinumero")).toString(), QStringLiteral("7777"));
    EXPECT_EQ(SaldoseurannanTilinumeroVirhe(QStringLiteral("19'10")),
              QStringLiteral("Tilinumero-kenttään ei saa syöttää heittomerkkiä"));
    // An empty string means the number is accepted.
    EXPECT_EQ(SaldoseurannanTilinumeroVirhe(QStringLiteral("1910")), QString());
}

// With both panels shown, a new month opened and rows posted into it as an
// import does: the panels show the new month's figures, read again when the
// view was made anew, in place when only its figures changed.
TEST_F(KirjausTesti, PaneelitNayttavatAvatunKuunLuvut)
{
    LisaaRivi(istunto(), Rivi(1, QStringLiteral("1910"), QStringLiteral("3000"), 12.5));
    LataaIkkunat();
    // The view is fetched on each call, because opening a month may replace it and an older
    // pointer would then be stale. Without a view the result is -1, which matches none of the
    // expected figures.
    const auto luku = [&](formTilipaneeli* p, const char* tili, const char* kentta) {
        Tietue* n = p->Naytto();
        EXPECT_NE(n, nullptr);
        if (!n) return -1.0;
        n->FindFirst(QStringLiteral("Tilinumero = '%1'").arg(QLatin1String(tili)));
        EXPECT_FALSE(n->NoMatch()) << tili;
        return n->Arvo(QString::fromLatin1(kentta)).toDouble();
    };
    EXPECT_DOUBLE_EQ(luku(debet, "1910", "Kuun debet"), 12.5);
    paivakirjat::Luo(istunto(), QStringLiteral("pvk02_helmikuu"));
    LisaaRivitLoppuun(istunto(), {Rivi(2, QStringLiteral("1910"), QStringLiteral("4000"), 7.5)});
    saldopaivitys::LaskeKuukausi(istunto(), QStringLiteral("tuonti"));
    // Pending events are run before the panels are read, so a refresh waiting in the queue has
    // been carried out.
    QApplication::processEvents();
    for (formTilipaneeli* p : {debet, kredit}) {
        // January's 12.5 becomes February's opening balance, and with the new debit of 7.5 the
        // closing balance is 20. Account 3000 has no February rows and carries its -12.5 over
        // unchanged.
        EXPECT_DOUBLE_EQ(luku(p, "1910", "Kuun alkusaldo"), 12.5);
        EXPECT_DOUBLE_EQ(luku(p, "1910", "Kuun debet"), 7.5);
        EXPECT_DOUBLE_EQ(luku(p, "1910", "Loppusaldo"), 20.0);
        EXPECT_DOUBLE_EQ(luku(p, "4000", "Kuun kredit"), 7.5);
        EXPECT_DOUBLE_EQ(luku(p, "3000", "Loppusaldo"), -12.5);
    }
}

TEST_F(KirjausTesti, UseanTilinLisays)
{
    LataaIkkunat();
    // Row 1 is left empty on purpose: an empty row between two filled ones is skipped, and two
    // accounts are added.
    std::vector<LisattavaTili> rivit(3);
    // The values are tidied on the way in: the tax code goes to upper case, the TAB is trimmed
    // from the name, "S - saldo" is reduced to "S" and the flag is stored as "X".
    rivit[0] = {QStringLiteral("5000"), QStringLiteral("ma24"), QStringLiteral("Ostot\t"), QStringLiteral("S - saldo"), true};
    rivit[2] = {QStringLiteral("5010"), QString(), QStringLiteral("Muut ostot"), QStringLiteral(" ei"), false};
    LisaaTilitPaneeleihin(rivit);
    const auto r = db().Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Selitepakko, "
                                             "Tilinavausdebet, \"01_debet\" FROM Tilikartta WHERE Tilinumero >= '5000' "
                                             "ORDER BY Tilinumero"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("MA24"));
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("Ostot"));
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("S"));
    EXPECT_EQ(r[0][4].toString(), QStringLiteral("X"));
    // " ei" is stored as an empty default.
    EXPECT_EQ(r[1][3].toString(), QString());
    EXPECT_EQ(r[1][6].toDouble(), 0.0);
    // Both panels move to the first of the added accounts.
    EXPECT_EQ(debet->NykyinenTili(), QStringLiteral("5000"));
    EXPECT_EQ(kredit->NykyinenTili(), QStringLiteral("5000"));

    // A duplicate in row 2 adds nothing.
    rivit[0].numero = QStringLiteral("6000");
    rivit[2].numero = QStringLiteral("1910");
    // 6000 would be acceptable by itself. Its absence afterwards shows that the rows are added all
    // together or not at all.
    EXPECT_THROW(LisaaHyvaksytytTilit(istunto(), rivit), Virhe);
    EXPECT_TRUE(db().Rivit(QStringLiteral("SELECT 1 FROM Tilikartta WHERE Tilinumero = '6000'")).empty());

    // The offer of missing accounts: the first 22 only.
    QString tilit, nimet;
    // Makes accounts 7000 to 7022, one more than fits. Numbers are separated by a comma and a
    // blank, and each name ends with character 7.
    for (int i = 0; i < 23; ++i) {
        tilit += QStringLiteral("%1, ").arg(7000 + i);
        nimet += QStringLiteral("N%1").arg(i) + QChar(7);
    }
    gPuuttuvatTilit = tilit;
    gPuuttuvatTilitNimet = nimet;
    // The flag is kept as text, and the call must set it back to "False" once the offer has been
    // made.
    gPuuttuvatKerataan = QStringLiteral("True");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätäänkö puuttuvat tilit"));
        ui->Vastaa(vbOK, QStringLiteral("Lisättäviä tilejä on yli 22"));
        // The dialog shows the rows; its "Lisää" accepts them.
        QTimer::singleShot(0, [] {
            if (auto* d = dynamic_cast<formLisaaUseampiTili*>(LadattuIkkuna(QStringLiteral("formLisaaUseampiTili"))))
                d->cmdLisaa->click();
        });
        KysyPuuttuvienTilienLisays();
    }
    EXPECT_EQ(gPuuttuvatKerataan, QStringLiteral("False"));
    // 7000 to 7021 are added and 7022 is cut off. The last one must still carry its own name, N21,
    // so numbers and names have stayed in step.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinumero >= '7000'")).toInt(), 22);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = '7021'")).toString(),
              QStringLiteral("N21"));
}

TEST_F(KirjausTesti, AlvNippuTyhjallaPaivakirjalla)
{
    // With no rows there is no bottom row to take a date from, and that must give the same message
    // as a missing date.
    db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
    EXPECT_TRUE(TarkistaAlvNipunPaivamaara(istunto()).viesti.startsWith(
        QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää.")));
    PvkRivi r = Rivi(1, QStringLiteral("1910"), QStringLiteral("3000"), 1);
    // There is no month 13. The row still keeps the text as it was keyed, and the message repeats
    // it so the user can see what is wrong.
    r[kPaivamaara] = QStringLiteral("1.13.2026");
    LisaaRivi(istunto(), r);
    EXPECT_TRUE(TarkistaAlvNipunPaivamaara(istunto()).viesti.contains(QStringLiteral("   1.13.2026")));
}

}  // namespace
