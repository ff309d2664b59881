/*
 * Lets the user key the opening debit and credit of the accounts in a grid bound straight to the
 * chart table, with totals beneath it. A typed cell is checked in ennenPaivitysta, the grid then
 * writes the row, and AfterUpdate announces the new balances through the session and recomputes
 * the totals. Changes announced from elsewhere arrive in muuttui, which reads the chart again
 * unless an edit is under way. Many menu items run actions by name, so the code here needs their
 * names and not the layers behind them. RekisteroiTilinavaus has to run before the two
 * balance-list actions can be found.
 */
#include "entry/formTilinavaus.h"
#include "entry/tilinavaustulosteet.h"

#include "chart/tilikarttatied.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/tilinavaus.h"
#include "journal/tilinavaustoiminnot.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFont>
#include <QPalette>
#include <utility>

namespace {

// Grid column indexes, counted from 0: they must match the order of the LisaaSarake calls in the
// constructor, where three descriptive columns come first.
constexpr int kDebet = 3;
constexpr int kKredit = 4;
const QString kLahde = QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero");

QAction* kohta(QMenu* m, const QString& nimi, const QString& otsikko)
{
    QAction* a = m->addAction(otsikko);
    a->setObjectName(nimi);
    return a;
}

// With a parent menu in yla the new menu goes under it and mb is not used; a null yla puts it on
// the menu bar.
QMenu* valikko(QMenuBar* mb, QMenu* yla, const QString& nimi, const QString& otsikko)
{
    QMenu* m = yla ? yla->addMenu(otsikko) : mb->addMenu(otsikko);
    m->setObjectName(nimi);
    return m;
}

QLabel* paneeli(QWidget* w, const QString& nimi)
{
    auto* l = new QLabel(w);
    l->setObjectName(nimi);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    // Without this the label would not paint its own background, and the colour Varita sets for
    // the Window role would not show.
    l->setAutoFillBackground(true);
    return l;
}

// Changes two roles in a copy of the label's palette and sets the copy back, so the other roles
// keep their values.
void Varita(QLabel* l, const QColor& tausta, const QColor& edusta)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, tausta);
    p.setColor(QPalette::WindowText, edusta);
    l->setPalette(p);
}

}  // namespace

// Delegates with the shared session and no parent, so a window made by name gets the same set-up
// as one given its session.
formTilinavaus::formTilinavaus() : formTilinavaus(Istunto()) {}

// Builds the widgets and menus first, connects the signals next and loads the data last, because
// loading uses the grid, the panels and the session together.
formTilinavaus::formTilinavaus(Kirjanpitoistunto& istunto, QWidget* parent) : Tyoikkuna(parent), istunto_(istunto)
{
    setObjectName(QStringLiteral("formTilinavaus"));
    setWindowTitle(QStringLiteral("Tilinavaus"));
    lablTilikausi = new QLabel(QStringLiteral("Firma: tilikausi"), this);
    lablTilikausi->setObjectName(QStringLiteral("lablTilikausi"));
    cmndJatka = new QPushButton(QStringLiteral("Jatka!"), this);
    cmndJatka->setObjectName(QStringLiteral("cmndJatka"));
    // Starts hidden, like the menu item menuJatka; both lead to menuJatka_Click.
    cmndJatka->setVisible(false);
    panlDebetYht = paneeli(this, QStringLiteral("panlDebetYht"));
    panlKreditYht = paneeli(this, QStringLiteral("panlKreditYht"));
    panlDKero = paneeli(this, QStringLiteral("panlDKero"));

    gridTilinavaus = new DataGrid(this);
    gridTilinavaus->setObjectName(QStringLiteral("gridTilinavaus"));
    // The order of these five calls fixes the column indexes: the debit amount lands at 3 and the
    // credit amount at 4. A column added before them means changing kDebet and kKredit too.
    gridTilinavaus->LisaaSarake(QStringLiteral("Tilinumero"), QStringLiteral("Tilinumero"), 1100);
    gridTilinavaus->LisaaSarake(QStringLiteral("ALV-koodi"), QStringLiteral("ALVtunnus"), 1000);
    gridTilinavaus->LisaaSarake(QStringLiteral("Tilin nimi"), QStringLiteral("Tilinnimi"), 3600);
    gridTilinavaus->LisaaSarake(QStringLiteral("Tilinavausdebet"), QStringLiteral("Tilinavausdebet"), 1800);
    gridTilinavaus->LisaaSarake(QStringLiteral("Tilinavauskredit"), QStringLiteral("Tilinavauskredit"), 1800);
    for (int c : {kDebet, kKredit}) {
        gridTilinavaus->Columns(c).SetAlignment(1);
        gridTilinavaus->Columns(c).SetNumberFormat(QStringLiteral("### ### ##0.00"));
    }
    // Rows stand for accounts of the chart, so this grid may change them but neither add nor
    // delete one.
    gridTilinavaus->SetAllowAddNew(false);
    gridTilinavaus->SetAllowDelete(false);
    gridTilinavaus->SetAllowUpdate(true);

    auto* ylarivi = new QHBoxLayout;
    ylarivi->addWidget(lablTilikausi);
    ylarivi->addStretch();
    ylarivi->addWidget(cmndJatka);
    auto* alarivi = new QHBoxLayout;
    alarivi->addStretch();
    for (auto [teksti, p] : {std::pair{"Debet yht.", panlDebetYht}, std::pair{"Kredit yht.", panlKreditYht},
                             std::pair{"D-K -ero", panlDKero}}) {
        alarivi->addWidget(new QLabel(QString::fromUtf8(teksti), this));
        alarivi->addWidget(p);
    }
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ylarivi);
    // The stretch factor gives the grid the spare height, while the rows above and below keep
    // their own.
    asettelu->addWidget(gridTilinavaus, 1);
    asettelu->addLayout(alarivi);

    // Sets menuJatka and menuMuokkaaLihavointi, which hold no valid pointer before this call.
    rakennaValikot();
    connect(cmndJatka, &QPushButton::clicked, this, &formTilinavaus::menuJatka_Click);
    // peru travels by reference: ennenPaivitysta sets it to 1 to make the grid refuse the typed
    // value.
    connect(gridTilinavaus, &DataGrid::BeforeColUpdate, this,
            [this](int c, const QVariant& v, int& peru) { ennenPaivitysta(c, v, peru); });
    connect(gridTilinavaus, &DataGrid::KeyDown, this, [this](int& k, int s) { nappain(k, s); });
    // Pushes the cursor out of columns 0 to 2 into the debit column. The move may raise the signal
    // again, but then the column is 3 and the test fails, so it ends there. A column of -1 is left
    // alone.
    connect(gridTilinavaus, &DataGrid::RowColChange, this, [this](const QVariant&, int) {
        if (gridTilinavaus->Col() >= 0 && gridTilinavaus->Col() < kDebet) gridTilinavaus->SetCol(kDebet);
    });
    // The announcement comes back to this window through muuttui. The flag makes muuttui return at
    // once; otherwise the grid would be bound anew in the middle of its own row write. As muuttui
    // then skips the totals as well, they are recomputed here.
    connect(gridTilinavaus, &DataGrid::AfterUpdate, this, [this] {
        omaKirjoitus_ = true;
        istunto_.Ilmoita({Muutos::Saldot, QStringLiteral("Tilikartta"), {}});
        omaKirjoitus_ = false;
        PaivitaDKyhteensa();
    });
    connect(&istunto_, &Kirjanpitoistunto::muuttui, this, [this](const Muutos& m) { muuttui(m); });

    KielelleFormi(this);
    Suojaa(1119, QString(), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formTilinavaus"));
        lablTilikausi->setText(IlmoitaFirmaJaTilikausi(istunto_.Polku()));
        // The rows must be bound before the cursor is placed and the totals are shown. The cursor
        // starts in the credit column, which is also the fallback in muuttui.
        sido();
        gridTilinavaus->SetCol(kKredit);
        PaivitaDKyhteensa();
    });
}

// The grid is a child widget and is deleted by the base class after rs_ has gone, so it has to let
// go of the record set first.
formTilinavaus::~formTilinavaus() { gridTilinavaus->AsetaTietue(nullptr); }

// Reads the chart anew. The grid is detached first because the assignment to rs_ destroys the set
// it was showing. The count is tested so that an empty chart is bound without a move to a first
// row.
void formTilinavaus::sido()
{
    gridTilinavaus->AsetaTietue(nullptr);
    rs_ = std::make_unique<Tietue>(istunto_.db(), kLahde);
    if (rs_->RecordCount() > 0) rs_->MoveFirst();
    gridTilinavaus->AsetaTietue(rs_.get());
}

// Decides whether a change concerns the opening balances. Row changes count when they are in
// Tilikartta, whatever the case of the name; journal list changes do not count; the remaining
// kinds lead to a new read. During an open cell edit nothing is read, so the typed text stays, and
// the totals wait for the next row write or announcement.
void formTilinavaus::muuttui(const Muutos& m)
{
    if (m.laji == Muutos::Rivit && m.taulu.compare(QStringLiteral("Tilikartta"), Qt::CaseInsensitive) != 0) return;
    if (m.laji == Muutos::Paivakirjat) return;
    if (omaKirjoitus_ || gridTilinavaus->EditActive()) return;  // the grid's own row write
    // Taken before sido, which binds the grid anew. A cursor in column 3 or 4 returns to its
    // column, while 0 or -1 gives column 4.
    const int sarake = gridTilinavaus->Col();
    sido();
    gridTilinavaus->SetCol(sarake >= kDebet ? sarake : kKredit);
    PaivitaDKyhteensa();
}

void formTilinavaus::PaivitaDKyhteensa()
{
    Suojaa(106, QString(), QStringLiteral("PaivitaDKyhteensa"), [&] {
        // The sums come in cents and are divided just for display: 123456 shows as 1234.56.
        // Balance is tested on ero() before the division, so rounding of decimals cannot colour
        // the panel.
        const Tilinavaussummat s = TilinavausYhteensa(istunto_.db());
        panlDebetYht->setText(RahaTekstiRyhmiteltyna(s.debet / 100.0));
        panlKreditYht->setText(RahaTekstiRyhmiteltyna(s.kredit / 100.0));
        panlDKero->setText(RahaTekstiRyhmiteltyna(s.ero() / 100.0));
        if (s.ero() == 0)
            Varita(panlDKero, QColor(192, 192, 192), Qt::black);
        else
            Varita(panlDKero, Qt::red, Qt::white);
    });
}

// Runs before a typed amount is accepted. It either replaces the text with a number or refuses it
// through peru; edits in other columns pass through untouched.
void formTilinavaus::ennenPaivitysta(int sarake, const QVariant& vanha, int& peru)
{
    if (sarake != kDebet && sarake != kKredit) return;
    DataGrid& g = *gridTilinavaus;
    const QString teksti = g.Text().trimmed();
    if (teksti == QLatin1String("*")) {
        // The difference is debit minus credit as stored in the database, so 20000 cents go on as
        // 200.0. The cell's earlier value comes from vanha, since its text is now the asterisk.
        const double ero = TilinavausYhteensa(istunto_.db()).ero() / 100.0;
        const Tasaus t = TasaaErotus(fe_yleisvalVariant(vanha), ero, sarake == kKredit);
        // The other amount of the row is written just when the balancing changed it; the cell
        // being edited gets its new value in either case.
        if (t.toinenMuuttuu) g.Columns(sarake == kDebet ? kKredit : kDebet).SetValue(t.toinen);
        g.Columns(sarake).SetValue(t.tama);
        // The row has not been saved yet, so the panel is set to zero by hand. PaivitaDKyhteensa
        // replaces this with a computed figure after the row write.
        panlDKero->setText(RahaTekstiRyhmiteltyna(0));
        Varita(panlDKero, QColor(192, 192, 192), Qt::black);
        return;
    }
    const double luku = fe_yleisval(teksti);
    if (luku < 0) {
        MsgBox(KielelleRuu(QStringLiteral("Älä syötä miinusmerkkisiä lukuja. Syötä etumerkittömiä lukuja joko debet- "
                                          "tai kredit-sarakkeeseen.")));
        // Leaves before SetValue, so a negative number never reaches the cell. Zero is accepted.
        peru = 1;
        return;
    }
    // The cell receives the converted and rounded number in place of the raw text the user typed.
    g.Columns(sarake).SetValue(fe_KaksDes(luku));
}

// Turns the grid into a two-column keying path: debit, credit, then debit of the next row. koodi
// is passed by reference, and setting it to 0 takes the key away from the grid.
void formTilinavaus::nappain(int& koodi, int vaihto)
{
    Suojaa(1122, QString(), QStringLiteral("gridTilinavaus_KeyDown"), [&] {
        DataGrid& g = *gridTilinavaus;
        const int col = g.Col();
        const bool shift = vaihto & vbShiftMask;
        // The decimal key and the two other codes all enter a comma, whichever of them the
        // keyboard sends.
        if ((koodi == vbKeyDecimal || koodi == 188 || koodi == 190) && (col == kDebet || col == kKredit)) {
            koodi = 0;
            // Outside an edit the comma starts a new amount from empty text, so a cell showing
            // 12,50 becomes just a comma. Within an edit it goes in at the cursor or over the
            // selected text.
            if (!g.EditActive()) {
                g.SetEditActive(true);
                g.SetText(QString());
            }
            g.SetSelText(QStringLiteral(","));
            return;
        }
        // Enter behaves as Tab, but Shift+Enter stays as it is and is left to the grid, as are the
        // other keys.
        if (koodi == vbKeyReturn && !shift) koodi = vbKeyTab;
        if (koodi != vbKeyTab) return;
        koodi = 0;
        if (!shift) {
            // From the credit column the path goes on to the debit of the next row; from elsewhere
            // it goes to the credit of the same row.
            if (col == kKredit)
                g.SiirryRiville(g.RiviIndeksi() + 1, kDebet);
            else
                g.SetCol(kKredit);
        } else if (col == kDebet) {
            // Row() is the place on the screen and RiviIndeksi() the place in the whole list. When
            // the cursor is on the top visible row and rows remain above, the view scrolls up one
            // so that the target is in sight. On the very first row neither step runs and the key
            // has no effect.
            if (g.Row() == 0 && g.RiviIndeksi() > 0) g.Scroll(0, -1);
            if (g.RiviIndeksi() > 0) g.SiirryRiville(g.RiviIndeksi() - 1, kKredit);
        } else {
            g.SetCol(kDebet);
        }
    });
}

// The statement by account of the opening balances; the journal-phase
// windows it may have loaded for its figures are unloaded after it, as this
// phase shows none of them.
void formTilinavaus::mnuTilikohtainenTase_Click()
{
    SuoritaToiminto(QStringLiteral("formPitkaTaseTsl"));
    for (const char* nimi : {"formKirjaus", "formDebet", "formKredit", "formTilirunko"})
        Unload(QString::fromLatin1(nimi));
}

void formTilinavaus::menuJatka_Click()
{
    Suojaa(1127, QString(), QStringLiteral("menuJatka_Click"), [&] {
        // Both globals are set before the phase change, so code run by the change already sees the
        // new values.
        gTyovaihe = QStringLiteral("ava");
        gVelhoAvaus = QStringLiteral("pvkeka");
        SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("pvk"));
    });
}

// The grid's font is itself the state, so no separate flag is kept. The caption names what the
// next click does: bold text offers removing the bold.
void formTilinavaus::menuMuokkaaLihavointi_Click()
{
    QFont f = gridTilinavaus->font();
    f.setBold(!f.bold());
    gridTilinavaus->setFont(f);
    menuMuokkaaLihavointi->setText(KielelleRuu(f.bold() ? QStringLiteral("Poista l&ihavointi")
                                                        : QStringLiteral("L&ihavoi teksti")));
}

// Builds the menu bar in the order the menus appear. Items that need this window have slots or
// lambdas of their own; the others are bound to an action name through the local helper nimetty.
void formTilinavaus::rakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    const QString eiOle = QStringLiteral("EiOle");
    auto nimetty = [](QMenu* m, const char* nimi, const char* otsikko, const QString& toiminto,
                      const QString& argumentti = QString()) {
        // The texts are plain char strings decoded as UTF-8, which keeps letters such as ä and ö
        // intact. With no argument given, the action receives an empty string.
        SidoToimintoon(kohta(m, QString::fromUtf8(nimi), QString::fromUtf8(otsikko)), toiminto, argumentti);
    };

    QMenu* t = valikko(mb, nullptr, QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"));
    nimetty(t, "menuTiedDosTase", "Avaus &DOS-saldoista (tasetilit)...", QStringLiteral("LueTilinavausDosTase"));
    nimetty(t, "menuTiedDosKaikki", "Avaus DOS-saldoista (k&aikki tilit)...", QStringLiteral("LueTilinavausDosKaikki"));
    nimetty(t, "menuTiedWinTase", "Avaus &ed. tilikaudesta (tasetilit)...", QStringLiteral("LueTilinavausWinTase"));
    nimetty(t, "menuTiedWinKaikki", "Avaus ed. tilikaudesta (&kaikki tilit)..", QStringLiteral("LueTilinavausWinKaikki"));
    nimetty(t, "menuTiedTallennaDOS", "&Tallenna DOS-saldoiksi...", QStringLiteral("TilinavausDOSsaldoiksi"));
    t->addSeparator();
    nimetty(t, "menuTiedAsetaKirjoitin", "Aseta &kirjoitin...", QStringLiteral("NaytaKirjoitinasetukset"));
    nimetty(t, "menuTiedLopeta", "&Lopeta", QStringLiteral("Lopeta"));

    QMenu* m = valikko(mb, nullptr, QStringLiteral("menuMuokkaa"), QStringLiteral("&Muokkaa"));
    menuMuokkaaLihavointi = kohta(m, QStringLiteral("menuMuokkaaLihavointi"), QStringLiteral("L&ihavoi teksti"));
    connect(menuMuokkaaLihavointi, &QAction::triggered, this, &formTilinavaus::menuMuokkaaLihavointi_Click);

    // The printouts and the opening statement are offered by their own
    // layers by name; until then their items stay greyed.
    QMenu* tul = valikko(mb, nullptr, QStringLiteral("menuTulosta"), QStringLiteral("&Tulosta"));
    QMenu* sl = valikko(mb, tul, QStringLiteral("menuTulSaldoluettelo"), QStringLiteral("&Saldoluettelo"));
    nimetty(sl, "menuTulSlRuudulle", "&Ruudulle", eiOle);
    nimetty(sl, "menuTulSlPaperille", "&Paperille", QStringLiteral("TulostaTavaSaldotPaperille"));
    nimetty(sl, "menuTulSlLeikeTab", "L&eikepöydälle (tab)", QStringLiteral("TulostaTavaSaldotLeikeTab"));
    nimetty(sl, "menuTulSlLeikeTasa", "&Leikepöydälle (tasaväl.)", eiOle);
    nimetty(sl, "menuTulSlLevyTasa", "Le&vylle (tasaväl.)", eiOle);
    nimetty(sl, "menuTulSlLevyTab", "Lev&ylle (tab)", eiOle);
    nimetty(sl, "menuTulSlLevyErotin", "Levylle (er&otin)", eiOle);
    QMenu* ts = valikko(mb, tul, QStringLiteral("menuTulTsl"), QStringLiteral("&Tuloslaskelma ja tase"));
    // The next three items share one action, and the argument picks the target: paperi, ruutu or
    // leikeTab.
    nimetty(ts, "menuTulTslPaperille", "&Paperille", QStringLiteral("TpTilinavaus"), QStringLiteral("paperi"));
    nimetty(ts, "menuTulTslRuudulle", "&Ruudulle", QStringLiteral("TpTilinavaus"), QStringLiteral("ruutu"));
    nimetty(ts, "menuTulTslLeikeTab", "L&eikepöydälle (tab)", QStringLiteral("TpTilinavaus"), QStringLiteral("leikeTab"));
    nimetty(ts, "menuTulTslLeikeTasa", "&Leikepöydälle (tasaväl.)", eiOle);
    nimetty(ts, "menuTulTslLevyTasa", "Le&vylle (tasaväl.)", eiOle);
    nimetty(ts, "menuTulTslLevyTab", "Lev&ylle (tab)", eiOle);
    nimetty(ts, "menuTulTslLevyErotin", "Levylle (er&otin)", eiOle);
    QMenu* tase = valikko(mb, tul, QStringLiteral("menuTulTase"), QStringLiteral("T&ase"));
    nimetty(tase, "menuTulTasePaperi", "&Paperille", QStringLiteral("TpTilinavausTase"));
    QAction* pitka = kohta(tul, QStringLiteral("mnuTilikohtainenTase"), QStringLiteral("T&ilikohtainen tase..."));
    // The click needs a slot here because windows are unloaded after the statement; the
    // availability still follows the action that the slot runs.
    SidoKaytettavyys(pitka, QStringLiteral("formPitkaTaseTsl"));
    connect(pitka, &QAction::triggered, this, &formTilinavaus::mnuTilikohtainenTase_Click);
    nimetty(tul, "menuTulNollarivit", "&Määritä nollarivit...", QStringLiteral("formNollarivit"));
    QMenu* kt = valikko(mb, tul, QStringLiteral("menuTulKirjasin"), QStringLiteral("Aseta kir&jasintyyppi"));
    nimetty(kt, "menuTulKirjOtsikko", "&Otsikko...", QStringLiteral("FonttiKysyOtsikko"));
    nimetty(kt, "menuTulKirjNormaali", "&Normaaliteksti...", QStringLiteral("FonttiKysyNormaali"));
    nimetty(kt, "menuTulKirjPikku", "&Pikkuteksti...", QStringLiteral("FonttiKysyPikku"));
    nimetty(kt, "menuTulKirjTsl", "&Tuloslaskelma ja tase...", QStringLiteral("formTsltaseFontti"));

    menuJatka = mb->addAction(QStringLiteral("&Jatka!"));
    menuJatka->setObjectName(QStringLiteral("menuJatka"));
    menuJatka->setVisible(false);
    connect(menuJatka, &QAction::triggered, this, &formTilinavaus::menuJatka_Click);

    QMenu* vaihe = valikko(mb, nullptr, QStringLiteral("menuTyovaihe"), QStringLiteral("Työ&vaihe"));
    const QString vaihda = QStringLiteral("VaihdaTyovaihe");
    nimetty(vaihe, "menuTyovaiheOma", "&Omien tietojen määritys", vaihda, QStringLiteral("oma"));
    nimetty(vaihe, "menuTyovaiheTpr", "Tilinpäätös&rungon muokkaus", vaihda, QStringLiteral("tpr"));
    nimetty(vaihe, "menuTyovaiheTka", "&Tilikartan muokkaus", vaihda, QStringLiteral("tka"));
    QAction* ava = kohta(vaihe, QStringLiteral("menuTyovaiheAva"), QStringLiteral("Tämän kauden tilin&avaus"));
    ava->setCheckable(true);
    ava->setChecked(true);
    // A click toggles a checkable item, so the tick is put back to keep the current phase marked.
    // setChecked does not emit triggered, so this cannot call itself.
    connect(ava, &QAction::triggered, ava, [ava] { ava->setChecked(true); });
    nimetty(vaihe, "menuTyovaihePvk", "&Päiväkirjan kirjaus", vaihda, QStringLiteral("pvk"));

    QMenu* yritys = valikko(mb, nullptr, QStringLiteral("menuYritys"), QStringLiteral("&Yritys"));
    nimetty(yritys, "menuYritysVaihdaTilikausi", "Vaihda &tilikausi", QStringLiteral("VaihdaTilikausi"));
    nimetty(yritys, "menuYritysVaihda", "Vaihda &yritys", QStringLiteral("PalaaYritysluetteloon"));

    QMenu* ikkuna = valikko(mb, nullptr, QStringLiteral("menuIkkuna"), QStringLiteral("&Ikkuna"));
    // Climbs from the parent to the enclosing MDI area at the moment of the click, since the
    // window may get its parent after this menu is built. Outside such an area the result is null
    // and the click does nothing.
    auto alue = [this]() -> QMdiArea* {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* a = qobject_cast<QMdiArea*>(w)) return a;
        return nullptr;
    };
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaLimittain"), QStringLiteral("&Limittäin")), &QAction::triggered,
            [] { if (PaaikkunaRunko* p = Paaikkuna()) p->Arrange(0); });
    connect(kohta(ikkuna, QStringLiteral("menuIkkunaVierekkain"), QStringLiteral("&Vierekkäin")), &QAction::triggered,
            [alue] { if (QMdiArea* a = alue()) a->tileSubWindows(); });
    kohta(ikkuna, QStringLiteral("menuIkkunaJarjesta"), QStringLiteral("&Järjestä kuvakkeet"));

    QMenu* ohje = valikko(mb, nullptr, QStringLiteral("menuOhje"), QStringLiteral("&Ohje"));
    nimetty(ohje, "mnuOhjeEtatuki", "&Etätuki", QStringLiteral("Etatuki"), QStringLiteral("1"));
    nimetty(ohje, "mnuAvaaOhjekirja", "Avaa &ohjekirja", QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("3"));
    nimetty(ohje, "mnuTukisivut", "Tukisivut &netissä", QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("0"));
    nimetty(ohje, "mnuPaivitaOhjelma", "&Päivitä ohjelma netistä", QStringLiteral("se_AvaaNettipalvelu"),
            QStringLiteral("1"));
    nimetty(ohje, "menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta ...", QStringLiteral("formTietoja"));
}

// Makes the routines callable by name. The lambdas ask for Istunto() when they run, so they print
// from the database open then, not from one held since registration.
void RekisteroiTilinavaus()
{
    RekisteroiTilinavauksenToiminnot();
    AsetaToiminto(QStringLiteral("TulostaTavaSaldotPaperille"),
                  [](const QString&) { TulostaTavaSaldotPaperille(Istunto().db()); });
    AsetaToiminto(QStringLiteral("TulostaTavaSaldotLeikeTab"),
                  [](const QString&) { TulostaTavaSaldotLeikeTab(Istunto().db()); });
}
