/*
 * Builds the journal window and moves it between entry mode and the closed state. The constructor
 * creates the grid, panels and menus, runs Form_Load, and then follows the bookkeeping session's
 * signals: when the journal changes, the grid is bound anew and the menus are switched. The free
 * functions at the end reach the loaded window by its name and do nothing to it when it is absent.
 * They share gPvkAuki (-1 in entry mode, 0 otherwise) with PaivitaValikkotilat, so the flag has to
 * be set before the menus are updated.
 */
#include "entry/formKirjaus.h"

#include "printouts/pvksarakkeet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/asetukset.h"
#include "common/pulma.h"
#include "company/ulkoasu.h"
#include "entry/formTilipaneeli.h"
#include "entry/kirjausasettelu.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausvalikot.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace {
struct Sarake {
    const char* otsikko;
    const char* kentta;
    double leveys;
};
// The journal grid's design: caption, field and width in twips of columns 0..10.
constexpr Sarake kSarakkeet[] = {
    {"Tosno", "Tositenumero", 900},       {"Päivämäärä", "Paivamaara", 1380}, {"Laji", "Tositelaji", 540},
    {"KustP", "Kustannuspaikka", 780},    {"Lsno", "Laskunnumero", 660},      {"Selite 1", "Selite1", 1980},
    {"Selite 2", "Selite2", 1020},        {"Debet", "Debet", 900},            {"Kredit", "Kredit", 900},
    {"Summa", "Summa", 1140},             {"Tunniste", "Tunniste", 960},
};

// Widths and heights are converted separately, as the number of twips to a pixel may differ
// between the two directions.
void sijoitaTwipein(DataGrid* g, QWidget* w, const Suorakulmio& r)
{
    w->setGeometry(g->TwipitPikseleiksi(r.vasen), g->TwipitPikseleiksi(r.yla, Qt::Vertical),
                   g->TwipitPikseleiksi(r.leveys), g->TwipitPikseleiksi(r.korkeus, Qt::Vertical));
}
}  // namespace

formKirjaus::formKirjaus(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formKirjaus"));
    setWindowTitle(QStringLiteral("Päiväkirja"));
    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    gridPaivakirja = new DataGrid(Panel3D1);
    gridPaivakirja->setObjectName(QStringLiteral("gridPaivakirja"));
    // The order of the table gives the columns their numbers, and those numbers are used directly
    // elsewhere, as in Columns(9) for the sum below.
    for (const Sarake& s : kSarakkeet)
        gridPaivakirja->LisaaSarake(QString::fromUtf8(s.otsikko), QString::fromLatin1(s.kentta), s.leveys);
    gridPaivakirja->Columns(9).SetAlignment(dbgRight);
    gridPaivakirja->Columns(9).SetNumberFormat(QStringLiteral("### ### ##0.00"));
    // The Tunniste column stays hidden, and the loops over ten columns further down leave it out,
    // so customising the columns cannot bring it into view.
    gridPaivakirja->Columns(10).SetVisible(false);
    lablD = new QLabel(QStringLiteral("D"), this);
    lablD->setObjectName(QStringLiteral("lablD"));
    lablK = new QLabel(QStringLiteral("K"), this);
    lablK->setObjectName(QStringLiteral("lablK"));
    panlDebettili = new SSPanel(this);
    panlDebettili->setObjectName(QStringLiteral("panlDebettili"));
    panlKredittili = new SSPanel(this);
    panlKredittili->setObjectName(QStringLiteral("panlKredittili"));
    // Hidden until sijoita decides from the window's size whether there is room for them.
    for (QWidget* w : {static_cast<QWidget*>(lablD), static_cast<QWidget*>(lablK), static_cast<QWidget*>(panlDebettili),
                       static_cast<QWidget*>(panlKredittili)})
        w->hide();
    cmdKeskitaIkkuna = new QPushButton(QStringLiteral("Keskitä"), this);
    cmdKeskitaIkkuna->setObjectName(QStringLiteral("cmdKeskitaIkkuna"));
    cmdKeskitaIkkuna->setGeometry(-100, -100, 10, 10);  // off the visible area: Esc presses it
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, &formKirjaus::cmdKeskitaIkkuna_Click);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        // Form_Load sets the property from the user's option; until then, or with the option
        // turned the other way, Esc does nothing here.
        if (cmdKeskitaIkkuna->property("Cancel").toBool()) cmdKeskitaIkkuna_Click();
    });
    gridPaivakirja->AsetaTietue(nullptr);
    // Saves the layout whenever a column is resized, so no separate save is needed when the window
    // goes away.
    connect(gridPaivakirja, &DataGrid::ColResize, this, [](int, int&) { TallennaKirjausMukautus(); });
    kytkeSolut();
    kytkeRivit();
    kytkeNappaimet();
    kytkeSiirrot();
    rakennaValikot();
    kasittelijat();
    rivityokalut();
    // Runs after the menus are built, because it looks items up by name to set their texts and
    // visibility.
    Form_Load();

    if (Kirjanpitoistunto* ist = AvoinIstunto()) {
        // The grid is bound first: KirjausMenutAukitilaan moves to the last row of the record set
        // that SidoPaivakirja has just made.
        connect(ist, &Kirjanpitoistunto::pvkVaihtui, this, [this](const QString& taulu) {
            SidoPaivakirja();
            if (taulu.isEmpty())
                KirjausMenutLukkotilaan();
            else
                KirjausMenutAukitilaan();
        });
        connect(ist, &Kirjanpitoistunto::lukitusVaihtui, this, [](const QString&, bool) {
            // A change of lock matters only in entry mode; without the test it would switch entry
            // mode on with no journal open.
            if (gPvkAuki == -1) KirjausMenutAukitilaan();
        });
        connect(ist, &Kirjanpitoistunto::muuttui, this, [this, ist](const Muutos& m) {
            // Reads the rows again only for the journal on show, and not while a row is being
            // typed, since a requery in the middle of an edit would pull the row from under the
            // user.
            if (m.laji == Muutos::Rivit && dataPaivakirja_ &&
                m.taulu.compare(ist->PvkTaulu(), Qt::CaseInsensitive) == 0 && !gridPaivakirja->DataChanged()) {
                dataPaivakirja_->Requery();
                PaivitaValmisRivi();
                gridPaivakirja->Refresh();
                if (varitetaan_) Varita();
            } else if (m.laji == Muutos::Paivakirjat) {
                setWindowTitle(PaivakirjaIkkunanOtsikko(ist));
            }
        });
        // A journal opened before this window existed sends no pvkVaihtui to it, so the same two
        // steps are taken here.
        if (ist->PvkAuki()) {
            SidoPaivakirja();
            KirjausMenutAukitilaan();
        }
    }
}

formKirjaus::~formKirjaus()
{
    // The grid's viewport still gets events while the children are deleted
    // after this body; its filter reads this window, so it goes first.
    if (raahaaja_) {
        gridPaivakirja->viewport()->removeEventFilter(raahaaja_);
        delete raahaaja_;
        raahaaja_ = nullptr;
    }
    // The function set in Form_Load captures this window and must not outlive it.
    AsetaPvkSarakkeidenLahde({});
    // The record set is a member and is destroyed before the child widgets are, so the grid has to
    // let go of it now.
    gridPaivakirja->AsetaTietue(nullptr);
    gPvkAuki = 0;
}

void formKirjaus::Form_Load()
{
    Suojaa(1252, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
        // The favourites menu is built by the favourites routine when it exists.
        SuoritaToiminto(QStringLiteral("se_suosikit"), QStringLiteral("-2"));
        SuoritaToiminto(QStringLiteral("se_suosikit"), QStringLiteral("0"));
        gSeuraavaTosno = 0;
        gPvkLapikaynti = 0;
        // Dragging rows shows the desktop's own drag pointer; an icon file
        // "drag1pg.ico" in the data root is taken when the user put one there.
        const QString ikoni = gJuurenPolku + QStringLiteral("drag1pg.ico");
        if (QFileInfo::exists(ikoni)) gridPaivakirja->setProperty("DragIcon", ikoni);
        // The design is recorded before AsetaKirjausMukautus changes the grid below. Taken later,
        // it would hold the user's own widths, and there would be nothing original to start from
        // or compare with.
        for (int i = 0; i < 10; ++i) {
            const DataGridSarake& s = gridPaivakirja->Columns(i);
            suunnittelu_[i] = {s.Caption(), qRound(s.Width()), s.Visible()};
        }
        KirjausMenutLukkotilaan();
        gValiinTila = 0;
        // The journal printouts lay their columns out as the grid shows them.
        AsetaPvkSarakkeidenLahde([this] {
            // Read when a printout asks and not when the function is set, so the current widths
            // and visibility count.
            PvkSarakkeet s;
            for (int i = 0; i < static_cast<int>(s.size()) && i < gridPaivakirja->ColumnCount(); ++i)
                s[i] = {gridPaivakirja->Columns(i).Visible(), qRound(gridPaivakirja->Columns(i).Width())};
            return s;
        });
        // The customisation is kept in the session's database, so without a session the design
        // stays as it is.
        if (AvoinIstunto()) AsetaKirjausMukautus();
        if (QAction* a = Valikko(QStringLiteral("menuTitoDOSmerkit"))) a->setText(TitoDosOtsikko());
        if (QAction* a = Valikko(QStringLiteral("mnuTosKuva"))) {
            auto paalla = [](const QString& k) {
                const QString v = LuePerustieto(QStringLiteral("tilikauden"), k);
                // The setting may be stored in either spelling of true; anything else, an empty
                // value included, counts as off. The item shows when at least one of the two
                // options is on.
                return v == QStringLiteral("-1") || v == QStringLiteral("True");
            };
            a->setVisible(paalla(QStringLiteral("optkuvatosno")) || paalla(QStringLiteral("optkuvaselite2")));
        }
        AsetaRuudukkojenUlkoasu(this);
        if (QAction* a = Valikko(QStringLiteral("menuMuokkaaLihavointi")))
            a->setText(gridPaivakirja->font().bold() ? KielelleRuu(QStringLiteral("Poista l&ihavointi"))
                                                     : KielelleRuu(QStringLiteral("L&ihavoi teksti")));
        for (int n = 1; n <= 40; ++n)
            if (QAction* a = Valikko(QStringLiteral("mnuSQLkysely(%1)").arg(n))) a->setText(SqlKyselynOtsikko(n));
        const std::pair<const char*, const char*> omaAloitteiset[] = {
            {"menuALVlaskelma2010paa", "ALV-veroilmoitus"},
            {"mnuALVtyvi2010", "Sähköinen ALV-veroilmoitus"},
            {"mnuMaksulappuVerotilille", "Maksulappu oma-aloitteisista veroista..."},
            {"mnuVerotili", "Oma-aloitteisten verojen tilanne (testikäytössä)..."}};
        for (const auto& [nimi, teksti] : omaAloitteiset)
            if (QAction* a = Valikko(QString::fromLatin1(nimi))) a->setText(QString::fromUtf8(teksti));
        const bool escPeruuttaa = LomakkeenValintaruutu(gJuurenPolku + QStringLiteral("leikedes.oma"),
                                                        QStringLiteral("chkEscPeruuttaa"), false);
        // The option is turned round: when the user has Esc cancel, this window's Esc shortcut is
        // switched off. With no stored choice the default false leaves the shortcut on.
        cmdKeskitaIkkuna->setProperty("Cancel", !escPeruuttaa);
    });
}

// A submenu is found through the action that opens it, so callers handle items and submenus alike.
// An unknown name gives nullptr, which is why every caller tests the result.
QAction* formKirjaus::Valikko(const QString& nimi) const
{
    if (QMenu* m = alivalikot_.value(nimi)) return m->menuAction();
    return valikot_.value(nimi);
}

QMenu* formKirjaus::Alivalikko(const QString& nimi) const { return alivalikot_.value(nimi); }

void formKirjaus::SidoPaivakirja()
{
    // The grid holds a bare pointer to the record set, so it is detached before reset deletes the
    // object.
    gridPaivakirja->AsetaTietue(nullptr);
    dataPaivakirja_.reset();
    Kirjanpitoistunto* ist = AvoinIstunto();
    if (!ist || !ist->PvkAuki()) {
        setWindowTitle(PaivakirjaIkkunanOtsikko(nullptr));
        return;
    }
    dataPaivakirja_ = std::make_unique<Tietue>(ist->db(), ist->PvkTaulu());
    gridPaivakirja->AsetaTietue(dataPaivakirja_.get());
    PaivitaValmisRivi();
    setWindowTitle(PaivakirjaIkkunanOtsikko(ist));
}

// The current state in the same form as the design, so that the two can be compared when the
// layout is saved.
KirjausSarakkeet formKirjaus::Sarakkeet() const
{
    KirjausSarakkeet s;
    for (int i = 0; i < 10; ++i) {
        const DataGridSarake& c = gridPaivakirja->Columns(i);
        s[i] = {c.Caption(), qRound(c.Width()), c.Visible()};
    }
    return s;
}

void formKirjaus::AsetaSarakkeet(const KirjausSarakkeet& s)
{
    for (int i = 0; i < 10; ++i) {
        DataGridSarake& c = gridPaivakirja->Columns(i);
        c.SetCaption(s[i].otsikko);
        c.SetWidth(s[i].leveys);
        c.SetVisible(s[i].nakyvissa);
    }
}

void formKirjaus::sijoita()
{
    const bool maks = IkkunanTila(this) == vbMaximized;
    const KirjausIkkunanMitat m =
        LaskeKirjausIkkunanMitat(gridPaivakirja->PikselitTwipeiksi(width()),
                                 gridPaivakirja->PikselitTwipeiksi(height(), Qt::Vertical), maks);
    // The panels' visibility is set even when nothing is moved, so it is right after every resize.
    for (QWidget* w : {static_cast<QWidget*>(lablD), static_cast<QWidget*>(lablK), static_cast<QWidget*>(panlDebettili),
                       static_cast<QWidget*>(panlKredittili)})
        w->setVisible(m.paneelit);
    // Without a move the earlier positions are left as they were.
    if (!m.siirretaan) return;
    sijoitaTwipein(gridPaivakirja, Panel3D1, m.grid);
    // The grid lies inside the frame, so its position is 0, 0 and its size is the frame's, already
    // in pixels.
    gridPaivakirja->setGeometry(0, 0, Panel3D1->width(), Panel3D1->height());
    if (m.paneelit) {
        sijoitaTwipein(gridPaivakirja, lablD, m.lablD);
        sijoitaTwipein(gridPaivakirja, panlDebettili, m.panlDebettili);
        sijoitaTwipein(gridPaivakirja, lablK, m.lablK);
        sijoitaTwipein(gridPaivakirja, panlKredittili, m.panlKredittili);
    }
}

void formKirjaus::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    Suojaa(1253, QString(), QStringLiteral("Form_Resize"), [&] { sijoita(); });
}

void formKirjaus::closeEvent(QCloseEvent* e)
{
    // The close box only minimises; the program unloads the window with Unload.
    e->ignore();
    AsetaIkkunanTila(this, vbMinimized);
}

void formKirjaus::cmdKeskitaIkkuna_Click()
{
    if (PaaikkunaRunko* p = Paaikkuna()) {
        AsetaIkkunanTila(p, vbNormal);
        p->move(TwipeistaPikseleiksi(10), TwipeistaPikseleiksi(10));
    }
    // The first press only moves the main window and raises escVaihe_ from 0 to 1; the second
    // press also asks about resetting the windows. After a "no" the last line puts the stage back
    // to 0, so the third press is again a plain move.
    if (escVaihe_ == 1) {
        const int v = UI().MsgBox(QStringLiteral("Palautetaanko ikkunoiden sijainnit perusasetuksiin?\r\n\r\n"
                                                 "Jos kyllä, käynnistä ohjelma sammutetaan, jotta ikkunat saadaan "
                                                 "kutsuttua esille"),
                                  vbYesNo | vbQuestion, QStringLiteral("IKKUNOIDEN PALAUTTAMINEN NÄKYVÄLLE ALUEELLE"));
        if (v == vbYes) {
            // With the stored positions gone, the next start has nothing to restore from these
            // files.
            for (const char* n : {"mdipaikk.oma", "ikkkaude.oma", "ikkyrlu.oma", "ikverovu.oma"})
                QFile::remove(gJuurenPolku + QString::fromLatin1(n));
            // Without a work folder the bare name would point into the current directory.
            if (!gTyoKansio.isEmpty()) QFile::remove(gTyoKansio + QStringLiteral("kpmdikk.oma"));
            escVaihe_ = 0;
            // The normal exit: the pending row is written and the period closed.
            SuoritaToiminto(QStringLiteral("Lopeta"));
            return;
        }
    }
    escVaihe_ = escVaihe_ == 0 ? 1 : 0;
}

// ---- entry mode --------------------------------------------------------

namespace {
// Gives nullptr both when no such window is loaded and when the window is of another type, so one
// test by the caller covers both.
formKirjaus* kirjaus() { return dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus"))); }

void paneelienKirjaustila(bool paalla)
{
    for (const char* n : {"formDebet", "formKredit"})
        if (auto* p = dynamic_cast<formTilipaneeli*>(LadattuIkkuna(QString::fromLatin1(n)))) p->AsetaKirjaustila(paalla);
}
}  // namespace

// The one place that decides which menu items can be used. It reads everything afresh from
// gPvkAuki and the session, so it can be called after any change, in any number.
void formKirjaus::PaivitaValikkotilat()
{
    Kirjanpitoistunto* ist = AvoinIstunto();
    const bool lukittu = gPvkAuki == -1 && ist && ist->PvkAuki() && ist->OnLukittu(ist->PvkTaulu());
    for (const KirjausValikko& v : KirjausValikot()) {
        if (v.nimi == QStringLiteral("-")) continue;
        QAction* a = Valikko(v.nimi);
        if (!a) continue;
        bool kasittelija = true;
        if (!v.alivalikko) {
            // The named action the item waits for, kept on the item as the
            // bound controls keep theirs.
            const QString nimi = omat_.contains(v.nimi) ? v.toiminto : (v.toiminto.isEmpty() ? v.nimi : v.toiminto);
            if (!nimi.isEmpty()) {
                a->setProperty("toiminto", nimi);
                kasittelija = OnToiminto(nimi);
            }
        }
        a->setEnabled(ValikkoKaytossa(v, gPvkAuki == -1, lukittu, kasittelija));
    }
    if (QAction* a = Valikko(QStringLiteral("menuLukitse"))) a->setChecked(lukittu);
    // A locked journal can be read but not changed, so the grid itself refuses edits, new rows and
    // deletions as well as the menus.
    gridPaivakirja->SetAllowUpdate(!lukittu);
    gridPaivakirja->SetAllowAddNew(!lukittu);
    gridPaivakirja->SetAllowDelete(!lukittu);
}

void KirjausMenutAukitilaan()
{
    Suojaa(158, QString(), QStringLiteral("KirjausMenutAukitilaan"), [] {
        AsetaTilapaneeli(panlPaalle, gValiinTila == -1 ? KielelleRuu(QStringLiteral("VÄLIIN"))
                                                       : KielelleRuu(QStringLiteral("PÄÄLLE")));
        // Set before the menus are updated at the end, since PaivitaValikkotilat would otherwise
        // still see the journal as closed.
        gPvkAuki = -1;
        paneelienKirjaustila(true);
        formKirjaus* k = kirjaus();
        if (k && k->dataPaivakirja() && k->dataPaivakirja()->RecordCount() > 0) {
            // Entry goes on from the end of the journal, so the last row becomes the current one.
            k->dataPaivakirja()->MoveLast();
            k->gridPaivakirja->Refresh();
            // A new journal's first row holds its voucher number and the date
            // hint, which the user overwrites: however the journal was made
            // (with its period or from the menu), the cursor waits on the hint.
            if (!k->gridPaivakirja->DataChanged() &&
                k->gridPaivakirja->Columns(kPaivamaara).Text() == KielelleRuu(QStringLiteral("P.K.VVVV")))
                k->gridPaivakirja->SetCol(kPaivamaara);
        }
        // The row stood before entry mode began: the account panels take it now.
        PaivitaDebetGridi(QString());
        PaivitaKreditGridi(QString());
        Kirjanpitoistunto* ist = AvoinIstunto();
        if (ist && ist->PvkAuki() && ist->OnLukittu(ist->PvkTaulu()))
            KirjausMenutPvkLukittu();
        else
            KirjausMenutPvkAvattu();
    });
}

void KirjausMenutLukkotilaan()
{
    Suojaa(159, QString(), QStringLiteral("KirjausMenutLukkotilaan"), [] {
        AsetaTilapaneeli(panlPaalle, QString());
        AsetaTilapaneeli(panlOhje, QString(), QColor(192, 192, 192), QColor(0, 0, 0));
        AsetaTilapaneeli(panlEdistys, QString(), QColor(192, 192, 192));
        // Cleared first, so that the menu update below works out the states for a closed journal.
        gPvkAuki = 0;
        paneelienKirjaustila(false);
        if (formKirjaus* k = kirjaus()) k->PaivitaValikkotilat();
    });
}

// This and KirjausMenutPvkAvattu do the same work: the lock is read from the session, not inferred
// from which of the two was called.
void KirjausMenutPvkLukittu()
{
    if (formKirjaus* k = kirjaus()) k->PaivitaValikkotilat();
}

void KirjausMenutPvkAvattu()
{
    if (formKirjaus* k = kirjaus()) k->PaivitaValikkotilat();
}

// ---- column customisation ---------------------------------------------

void AsetaKirjausMukautus()
{
    Suojaa(1249, QString(), QStringLiteral("AsetaKirjausMukautus"), [] {
        formKirjaus* k = kirjaus();
        if (!k) return;
        // The reading starts from a copy of the design and goes to the grid only when a
        // customisation was applied; with any other outcome the grid keeps the columns it has.
        KirjausSarakkeet s = k->Suunnittelu();
        if (LueKirjausMukautus(Istunto().db(), s) == MukautusTulos::Sovellettu) k->AsetaSarakkeet(s);
    });
}

void AsetaAlkuarvotKirjausMukautukseen()
{
    Suojaa(1248, QString(), QStringLiteral("AsetaAlkuarvotKirjausMukautukseen"), [] {
        // The three-argument call is a different function, which writes to the database; the
        // design goes along with the current columns.
        if (formKirjaus* k = kirjaus()) TallennaKirjausMukautus(Istunto().db(), k->Sarakkeet(), k->Suunnittelu());
    });
}

void TallennaKirjausMukautus()
{
    Suojaa(1383, QString(), QStringLiteral("TallennaKirjausMukautus"), [] {
        formKirjaus* k = kirjaus();
        // Columns can be resized with no session open, and then there is no database to save to,
        // so the call is passed over.
        if (k && AvoinIstunto()) TallennaKirjausMukautus(Istunto().db(), k->Sarakkeet(), k->Suunnittelu());
    });
}
