// The account transaction window: cumulative balances, caption totals, the
// jump to the journal row by its key.
#include "journal/pvk_apu.h"

#include "common/frmPulma.h"
#include "common/globals.h"
#include "journal/saldot.h"
#include "ledger/formEtsiTilinTapahtumat.h"
#include "ledger/formTilinTapahtumat.h"
#include "ledger/tilintapahtumat.h"
#include "ledger/tilintapahtumattulosteet.h"
#include "output/formTuloste.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <thread>
#include <vector>

#include "support/skripti.h"
#include "support/toinenprosessi.h"

namespace {

class TilinTapahtumatTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({QStringLiteral("1910"), QStringLiteral("3000")});
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100 WHERE Tilinumero = '1910'"));
        UusiPvk(QStringLiteral("tammikuu"));
        avaimet << LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 50.0));
        avaimet << LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("3000"), QStringLiteral("1910"), 20.0));
        avaimet << LisaaRivi(istunto(), Rivi(2, QString(), QStringLiteral("1910"), QStringLiteral("1910"), 5.0));
        avaimet << LisaaRivi(istunto(), Rivi(3, QString(), QStringLiteral("1910"), QStringLiteral("3000"), QVariant()));
        // The twin of the first row, later in the journal.
        avaimet << LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 50.0));
    }
    QList<qint64> avaimet;
};

} // namespace

TEST_F(TilinTapahtumatTesti, KumulatiivinenSaldoJaOtsikko)
{
    const TilinTapahtumat t = LueTilinTapahtumat(istunto(), QStringLiteral("1910"));
    ASSERT_EQ(t.rivit.size(), 5u);
    const qint64 odotus[] = {15000, 13000, 13000, 13000, 18000};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(t.rivit[i].kumSaldo, odotus[i]) << i;
    gRahayksikko = QStringLiteral("EURO");
    EXPECT_EQ(TilinTapahtumienOtsikko(t),
              QStringLiteral("Tilin 1910 tapahtumat - 5 riviä / Debet  105,00 EUR  /  Kredit 25,00 EUR  /  erotus "
                             "80,00 EUR  /  Rivit yht 125,00 EUR"));
    gRahayksikko = QStringLiteral("mk");
    EXPECT_TRUE(TilinTapahtumienOtsikko(t).endsWith(QStringLiteral("Rivit yht 125,00 mk")));
    gRahayksikko.clear();
    EXPECT_EQ(TilinTapahtumienOtsikko(LueTilinTapahtumat(istunto(), QStringLiteral("2000"))),
              QStringLiteral("Tilin 2000 tapahtumat"));
}

TEST_F(TilinTapahtumatTesti, KaksoisnapsautusLoytaaOmanRivinsa)
{
    QString saatu;
    AsetaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), [&](const QString& a) { saatu = a; });
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i < 10, 600};
    formTilinTapahtumat w(istunto(), QStringLiteral("1910"), s);
    const QAbstractItemModel* m = w.gridTapahtumat->model();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->index(4, 10).data().toString(), QStringLiteral("180,00"));
    EXPECT_EQ(m->index(3, 9).data().toString(), QString());
    EXPECT_EQ(m->index(0, 9).data().toString(), QStringLiteral("50,00"));
    // The twin of the first row: the clicked one is found, not the earlier one.
    w.gridTapahtumat_DblClick(4);
    EXPECT_EQ(saatu, QString::number(avaimet[4]));
    PoistaToiminto(QStringLiteral("SiirryPaivakirjanRiville"));
}

TEST_F(TilinTapahtumatTesti, TulosteetLeikepoydalleJaPaperille)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    const TilinTapahtumat t = LueTilinTapahtumat(istunto(), QStringLiteral("1910"));
    TilinTapSarakkeet s;
    for (int i = 0; i < 11; ++i) s.s[i] = {i < 10, 600};
    QStringList l;
    TilinTapahtumatLeikeRivit(istunto(), t, s, [&](const QString& r) {
        l << r;
        return true;
    });
    // The Null-amount row is missing; with all eleven columns the summary stands after eight TABs.
    EXPECT_EQ(l.filter(QStringLiteral("\t1910\t")).size(), 4);
    EXPECT_TRUE(l.contains(QStringLiteral("\t").repeated(8) + QStringLiteral("Alkusaldo\t100,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("\t").repeated(8) + QStringLiteral("Loppusaldo\t180,00")));
    EXPECT_EQ(l.last(), QStringLiteral("Rivejä 4 kpl"));
    // An account the chart does not have gives zeros.
    EXPECT_EQ(TilinTapahtumienLuvut(LueTilinTapahtumat(istunto(), QStringLiteral("9999"))), TilinSaldot{});

    gEiTulostinKysymysta = -1;
    Tallennin& rec = AsetaTallennin();
    ASSERT_TRUE(TilinTapahtumatPaperille(istunto(), t, s));
    QStringList r;
    for (const auto& sivu : rec.Sivut()) r += sivu.Rivit();
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = 0;
    EXPECT_TRUE(r.contains(QStringLiteral("Rivejä  4 kpl")));
    EXPECT_TRUE(r.contains(QStringLiteral("Kauden debet 105,00")));
    EXPECT_EQ(r.filter(QStringLiteral(" 180,00")).size(), 2); // the last row's balance and the closing balance
}

TEST_F(TilinTapahtumatTesti, EtsintaIkkunanTarkistukset)
{
    SkriptatutVastaukset ui;
    gHakuehto = QStringLiteral("vanha");
    formEtsiTilinTapahtumat w(istunto().PvkTaulu());
    w.optEdellisestaPaivakirjasta->setChecked(true);
    w.textTilinumero->setText(QStringLiteral("1910"));
    w.cmndEtsi_Click();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tämä on tilikauden ensimmäinen päiväkirja.\nEdellistä päiväkirjaa ei "
                                              "ole.\nKokeile valintaa 'edellisestä tilikaudesta'.")));
    EXPECT_TRUE(w.optViimeTilikaudesta->isChecked());
    w.cmndEtsi_Click();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Valitse viime tilikauden tietokanta.")));
    EXPECT_EQ(gHakuehto, QStringLiteral("vanha"));
    w.optKokoTilikaudesta->setChecked(true);
    w.textTilinumero->clear();
    w.cmndEtsi_Click();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Syötä etsittävän tilin numero")));
    w.textTilinumero->setText(QStringLiteral(" 1910 "));
    w.cmndEtsi_Click();
    EXPECT_EQ(gHakuehto, QStringLiteral("1910"));
    // The choice comes back with the next window.
    formEtsiTilinTapahtumat toinen(istunto().PvkTaulu());
    EXPECT_TRUE(toinen.optKokoTilikaudesta->isChecked());
}

// Each opening writes the rows to its own "~tapahtu-….tmp" in the company
// folder (beside the window, so the test waits for it): the journal's
// fields, the order keys and the balances as shown. Nothing goes into the
// machine's temporary folder; a file a killed run left is removed, another
// running copy's own is kept; the file goes when its window does.
TEST_F(TilinTapahtumatTesti, TapahtumatiedostoYrityksenKansiossaJaPoistuuIkkunanMukana)
{
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i < 10, 600};
    QTemporaryDir oma;
    const QByteArray vanhaTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(oma.path()));
    const QDir yritys(gYritysKansio);
    const QStringList kuvio{QStringLiteral("~tapahtu*")};
    const auto tiedostot = [&] { return yritys.entryList(kuvio, QDir::Files | QDir::Hidden, QDir::Name); };

    // A killed run's file, and the one another running copy holds.
    QFile jaanne(yritys.filePath(QStringLiteral("~tapahtu-kuollut.tmp")));
    ASSERT_TRUE(jaanne.open(QIODevice::WriteOnly));
    jaanne.close();
    const QString kansio = gYritysKansio;
    ToinenProsessi toinen([kansio] { new Tapahtumatiedosto(kansio); });
    ASSERT_TRUE(toinen.ok());
    QStringList toisen = tiedostot();
    toisen.removeAll(QStringLiteral("~tapahtu-kuollut.tmp"));
    ASSERT_EQ(toisen.size(), 1);

    QString polku;
    {
        formTilinTapahtumat w(istunto(), QStringLiteral("1910"), s);
        OdotaTapahtumatiedostoa();
        polku = w.TapahtumatiedostonPolku();
        EXPECT_EQ(QFileInfo(polku).absolutePath(), QFileInfo(gYritysKansio).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(polku).fileName().startsWith(QStringLiteral("~tapahtu")));
        EXPECT_TRUE(QFileInfo(polku).fileName().endsWith(QStringLiteral(".tmp")));
        QStringList odotetut{QFileInfo(polku).fileName(), toisen[0]};
        odotetut.sort();
        EXPECT_EQ(tiedostot(), odotetut);
        EXPECT_EQ(QDir(oma.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        auto t = Tietokanta::Avaa(polku, true);
        QStringList nimet;
        for (const Kentta& k : t->Kentat(QStringLiteral("Tapahtumat"))) nimet << k.nimi;
        EXPECT_EQ(nimet, PvkKenttaNimet() + QStringList{QStringLiteral("Kum saldo")});
        const auto rivit = t->Rivit(QStringLiteral("SELECT Rivijarjestys, Summa, \"Kum saldo\" FROM Tapahtumat "
                                                   "ORDER BY Rivijarjestys"));
        ASSERT_EQ(rivit.size(), 5u);
        EXPECT_EQ(rivit[0][0].toLongLong(), avaimet[0]);
        EXPECT_EQ(rivit[0][2].toString(), QStringLiteral("150,00"));
        EXPECT_TRUE(rivit[3][1].isNull());
        EXPECT_EQ(rivit[3][2].toString(), QStringLiteral("130,00"));
        EXPECT_EQ(rivit[4][2].toString(), QStringLiteral("180,00"));
    }
    EXPECT_FALSE(QFileInfo::exists(polku));
    {
        formTilinTapahtumat w(istunto(), QStringLiteral("3000"), s);
        OdotaTapahtumatiedostoa();
        auto t = Tietokanta::Avaa(w.TapahtumatiedostonPolku(), true);
        EXPECT_EQ(t->Arvo(QStringLiteral("SELECT COUNT(*) FROM Tapahtumat")).toLongLong(), 4);
    }
    // The window closed before its write ended leaves nothing either.
    delete new formTilinTapahtumat(istunto(), QStringLiteral("1910"), s);
    EXPECT_EQ(tiedostot(), toisen);
    EXPECT_EQ(yritys.entryList({QStringLiteral("~kopio-*")}, QDir::Files | QDir::Hidden), QStringList());
    if (vanhaTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", vanhaTmp);
}

// The main window's items go by name to the doer the shell sets; the two
// phase items of this phase do nothing; the font items are there.
// A row file the writer beside the window cannot make is reported once, on
// the window thread, with the window's step, by the time it is waited for.
TEST_F(TilinTapahtumatTesti, TaustakirjoituksenVirheIkkunanSaikeessa)
{
    const auto t = std::make_shared<const TilinTapahtumat>(LueTilinTapahtumat(istunto(), QStringLiteral("1910")));
    QStringList raportit;
    std::vector<std::thread::id> saikeet;
    const auto edellinen = AsetaPulmaIkkunanNayttaja([&](frmPulma& f) {
        raportit << f.lblPulma->text();
        saikeet.push_back(std::this_thread::get_id());
    });
    KirjoitaTapahtumatiedostoTaustalla(istunto(), t, gYritysKansio + QStringLiteral("/eiole/~tapahtu-x.tmp"));
    OdotaTapahtumatiedostoa();
    AsetaPulmaIkkunanNayttaja(edellinen);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_TRUE(raportit[0].contains(QStringLiteral("Kutsurivi     1070"))) << raportit[0].toStdString();
    EXPECT_EQ(saikeet[0], std::this_thread::get_id());
}

TEST_F(TilinTapahtumatTesti, ValikotOhjeJaKirjasin)
{
    QStringList kutsutut;
    AsetaFormTulosteenToiminnot([&](const QString& nimi) { kutsutut << nimi; });
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i < 10, 600};
    formTilinTapahtumat w(istunto(), QStringLiteral("1910"), s);
    for (const char* nimi : {"mnuAvaaOhjekirjaNetista", "menuOhjeTietoja", "mnuYrityksenPerustiedot",
                             "menuTyovaiheAva", "menuTyovaihePvk"}) {
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(nimi));
        ASSERT_NE(a, nullptr) << nimi;
        a->trigger();
    }
    EXPECT_EQ(kutsutut, (QStringList{"mnuAvaaOhjekirjaNetista", "menuOhjeTietoja", "mnuYrityksenPerustiedot"}));
    EXPECT_NE(w.findChild<QAction*>(QStringLiteral("menuTulostaFonttiOtsikko")), nullptr);
    EXPECT_NE(w.findChild<QAction*>(QStringLiteral("menuTulostaFonttiNormaali")), nullptr);
    AsetaFormTulosteenToiminnot({});
}

// On a 1024 x 768 screen (naytto1024x768.json beside this file, as ctest
// runs this test) the window opens in the work area large enough to read:
// the journal's columns inside the grid, a screenful of rows, and the caption
// with its totals whole in the title bar.
TEST_F(TilinTapahtumatTesti, AvautuuLuettavanKokoisena)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768))
        << "QT_QPA_PLATFORM=offscreen:configfile=naytto1024x768.json, as ctest runs this test";
    for (int i = 0; i < 40; ++i)
        LisaaRivi(istunto(), Rivi(10 + i, QString(), i % 2 ? QStringLiteral("1910") : QStringLiteral("3000"),
                                  i % 2 ? QStringLiteral("3000") : QStringLiteral("1910"), 1234.56 * (i + 1),
                                  QStringLiteral("Myynti")));
    PaaikkunaRunko p;
    p.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    p.show();
    auto* w = new formTilinTapahtumat(istunto(), QStringLiteral("1910"), PvkSarakkeetTaulusta(db()));
    w->Show();
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(p.MdiAlue()->viewport()->rect().contains(sub->geometry()));
    const QTableView* g = w->gridTapahtumat;
    for (int c = 0; c < 11; ++c) {
        if (g->isColumnHidden(c)) continue;
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) << c << " " << sub->width();
    }
    EXPECT_GE(g->viewport()->height(), 15 * g->verticalHeader()->defaultSectionSize()) << sub->height();
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.text = w->windowTitle();
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = int(sub->windowState());
    o.subControls = QStyle::SC_All;
    o.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
    const QRect otsikko = sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, sub);
    ASSERT_TRUE(o.text.contains(QStringLiteral("Rivit yht"))) << o.text.toStdString();
    EXPECT_LE(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(o.text), otsikko.width())
        << sub->width() << " " << o.text.toStdString();
}

// The packed rows give back every value as the engine gave it, kind and all:
// Null apart from an empty text, whole numbers inside and beyond 32 bits,
// reals, texts beyond Latin-1 and bytes.
TEST(TilinTapahtumaRivitTesti, ArvotPalaavatSellaisinaan)
{
    auto db = Tietokanta::Muistiin();
    QStringList sarakkeet;
    for (int k = 0; k < kPvkKenttia; ++k) sarakkeet << QStringLiteral("k%1").arg(k);
    db->Suorita(QStringLiteral("CREATE TABLE t (%1)").arg(sarakkeet.join(QLatin1Char(','))));
    const QString lisays = QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    db->Suorita(lisays, {7, QStringLiteral("1.1.2026"), QVariant(), QString(""), QStringLiteral("äö€𝄞"),
                         qlonglong(5000000000LL), 12.5, QByteArray("\0a\xff", 3), -3, -0.01, QVariant()});
    db->Suorita(lisays, {QVariant(), QString(), QStringLiteral("M"), 0, 0.0, qlonglong(-5000000000LL),
                         QStringLiteral("****"), QStringLiteral("1910"), QString(""), 124.0, QStringLiteral("l")});
    TilinTapahtumaRivit rivit;
    std::vector<PvkRivi> odotetut;
    Lukija l(*db, QStringLiteral("SELECT rowid * 10, * FROM t ORDER BY rowid"));
    while (l.Seuraava()) {
        PvkRivi r;
        for (int k = 0; k < kPvkKenttia; ++k) r[size_t(k)] = l.Arvo(k + 1);
        odotetut.push_back(r);
        rivit.Lisaa(l.Kokonaisluku(0), l, 1, -qint64(odotetut.size()));
    }
    ASSERT_EQ(rivit.size(), 2u);
    for (size_t i = 0; i < rivit.size(); ++i) {
        SCOPED_TRACE(i);
        const TilinTapahtuma t = rivit[i];
        EXPECT_EQ(t.avain, qint64(i + 1) * 10);
        EXPECT_EQ(t.kumSaldo, -qint64(i + 1));
        for (int k = 0; k < kPvkKenttia; ++k) {
            SCOPED_TRACE(k);
            const QVariant& o = odotetut[i][size_t(k)];
            for (const QVariant& v : {t.rivi[size_t(k)], rivit.Arvo(i, k)}) {
                EXPECT_EQ(v.isNull(), o.isNull());
                EXPECT_EQ(v.typeId(), o.typeId());
                EXPECT_EQ(v, o);
            }
        }
    }
    size_t n = 0;
    for (const TilinTapahtuma& t : rivit) EXPECT_EQ(t.avain, qint64(++n) * 10);
    EXPECT_EQ(n, 2u);
}
