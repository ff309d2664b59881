/*
 * Shows the account list beside the journal, once for the debit and once for the credit side, from
 * one class steered by kredit_. The list follows the account of the current journal row through
 * PaivitaDebetGridi and PaivitaKreditGridi, and a double click carries an account the other way,
 * into the row. Sido binds the grid to the session's helper list and keeps a chart copy for the
 * details; session signals decide between repainting, rereading and binding anew. Column layouts
 * live in globals shared with the rest of the program. Account changes made here are announced, so
 * both panels catch up by the same route.
 */
#include "entry/formTilipaneeli.h"

#include "chart/formEtsiTilikartasta.h"
#include "chart/formLisaaTili.h"
#include "chart/formLisaaUseampiTili.h"
#include "chart/tilikarttakohde.h"
#include "chart/tkaglobaalit.h"
#include "chart/tkatulosteet.h"
#include "common/ulkoisetohjelmat.h"
#include "company/formOmatTiedot.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/ulkoasu.h"
#include "entry/formKirjaus.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/kirjausglobaalit.h"
#include "entry/tilipaneelit.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "output/fontit.h"
#include "output/leikepoyta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QLabel>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>

namespace {
// kNakyma fills the visible grid. kKartta feeds the chart copy, from which MuutaTili takes fields
// such as Oletusdebet and Selitepakko.
const QString kNakyma = QStringLiteral("SELECT * FROM temp.ApuTilikartta ORDER BY rowid");
const QString kKartta = QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero");

// Yields null when the cast finds no such panel, so callers test the result before use.
formTilipaneeli* paneeli(bool kredit)
{
    return dynamic_cast<formTilipaneeli*>(LadattuIkkuna(kredit ? QStringLiteral("formKredit") : QStringLiteral("formDebet")));
}

// The name is joined with no separator added, so gJuurenPolku has to bring its own.
QString asetteluTiedosto(bool kredit)
{
    return gJuurenPolku + (kredit ? QStringLiteral("kredit.oma") : QStringLiteral("debet.oma"));
}

// Account on the current journal row: column 7 of the journal grid holds the debit account and
// column 8 the credit account, the same cells gridi_DblClick fills. With no journal window, no
// data or no current row the result is empty.
QString rivinTili(bool kredit)
{
    auto* k = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
    if (!k || !k->dataPaivakirja()) return QString();
    Tietue* rs = k->dataPaivakirja();
    if (rs->Eof() || rs->Bof()) return QString();
    return k->gridPaivakirja->Columns(kredit ? 8 : 7).Text();
}

// The positioning of one panel and its display in the journal window.
void paivitaGridi(bool kredit, const QString& tili)
{
    // These flags use -1 for true: the panel stays put during a run through the journal, and when
    // no journal is open.
    if (gPvkLapikaynti == -1 || gPvkAuki != -1) return;
    auto* k = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
    if (!k || !k->dataPaivakirja() || k->dataPaivakirja()->RecordCount() == 0) return;
    formTilipaneeli* p = paneeli(kredit);
    // A caller without an account to name gets the one on the current row; a given account wins
    // over the row.
    const QString y = EiTilia(tili) ? rivinTili(kredit) : tili;
    SSPanel* naytto = kredit ? k->panlKredittili : k->panlDebettili;
    if (p && p->Naytto() && !EiTilia(y) && p->Naytto()->RecordCount() > 0) {
        // Remembered because a failed search may leave the list elsewhere; the failing branch
        // returns to it.
        const QString x = p->NykyinenTili();
        if (p->Etsi(y.trimmed())) {
            // Finding the account clears the message panel to its neutral grey, so an earlier
            // warning does not linger.
            AsetaTilapaneeli(panlOhje, QString(), QColor(192, 192, 192), QColor(0, 0, 0));
            p->grid->setVisible(true);
            naytto->setCaption(TiliPaneelinTeksti(p->Naytto()->Arvo(QStringLiteral("Tilinumero")).toString(),
                                                  p->Naytto()->Arvo(QStringLiteral("Tilinnimi")).toString()));
        } else {
            // Debit and credit share this message panel, so the new text is built from what
            // already stands there together with the missing account and its side.
            AsetaTilapaneeli(panlOhje, PuuttuvanTilinTeksti(Tilapaneeli(panlOhje), y, kredit), VbVari(255),
                             QColor(255, 255, 255));
            p->Etsi(x);
            naytto->setCaption(QString());
        }
    } else if (!EiTilia(y)) {
        // No account list (an empty chart): the account is missing all the same.
        AsetaTilapaneeli(panlOhje, PuuttuvanTilinTeksti(Tilapaneeli(panlOhje), y, kredit), VbVari(255),
                         QColor(255, 255, 255));
        naytto->setCaption(QString());
    } else {
        // No account on the row ("****" or empty): the list stays where it
        // was, but the panel names no account the row does not have.
        naytto->setCaption(QString());
    }
}
}  // namespace

// Builds one side's panel. The menus come first because the right-click handler uses menuMuokkaa
// and AsetaKirjaustila looks items up in valikot_. The grid takes no edits: accounts are changed
// through dialogs and the chart table.
formTilipaneeli::formTilipaneeli(bool kredit, QWidget* parent) : Tyoikkuna(parent), kredit_(kredit)
{
    setObjectName(kredit ? QStringLiteral("formKredit") : QStringLiteral("formDebet"));
    setWindowTitle(kredit ? QStringLiteral("Kredittili") : QStringLiteral("Debettili"));
    Paneeli = new QFrame(this);
    Paneeli->setObjectName(kredit ? QStringLiteral("Panel3D3") : QStringLiteral("Panel3D2"));
    grid = new DataGrid(Paneeli);
    grid->setObjectName(kredit ? QStringLiteral("gridKredittili") : QStringLiteral("gridDebettili"));
    grid->SetAllowAddNew(false);
    grid->SetAllowUpdate(false);
    grid->SetAllowDelete(false);
    rakennaValikot();
    // The numbers passed on the credit side lie 794 below those of the debit side, here 1187 and
    // 393. The menu code applies the same offset through ero.
    Suojaa(kredit ? 1187 - 794 : 1187, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
        AsetaRuudukkojenUlkoasu(this);
        // The stored widths are read before Sido, because Sido ends in AlustaGridi, which applies
        // them to the new columns.
        if (kredit) GridLeveydetLueTiedostostaKredit(); else GridLeveydetLueTiedostostaDebet();
        Sido();
    });
    connect(grid, &DataGrid::DblClick, this, &formTilipaneeli::gridi_DblClick);
    // The edit menu opens at the pointer, and just while a journal is open.
    connect(grid, &DataGrid::MouseUp, this, [this](int nappi, int, double, double) {
        if (nappi == 2 && gPvkAuki == -1) menuMuokkaa->popup(QCursor::pos());
    });
    // Stores the layout after the user drags a column edge. While latautuu() is -1 the widths are
    // being set by code, and saving then would store a half-applied layout.
    connect(grid, &DataGrid::ColResize, this, [this](int, int&) {
        if (grid->ColumnCount() > 2 && latautuu() != -1) TallennaAsettelu();
    });
    AsetaKirjaustila(gPvkAuki == -1);
    // The panel follows the session that is open when it is built; without one no signals are
    // connected.
    if (Kirjanpitoistunto* ist = AvoinIstunto()) {
        connect(ist, &Kirjanpitoistunto::pvkVaihtui, this, [this](const QString&) { Sido(); });
        connect(ist, &Kirjanpitoistunto::muuttui, this, [this, ist](const Muutos& m) {
            // A journal's rows reach the panel as the balance change that
            // follows them; new balances are read again in place.
            const bool kartta = m.taulu.compare(QStringLiteral("Tilikartta"), Qt::CaseInsensitive) == 0;
            if (m.laji == Muutos::Rivit && !kartta) return;
            if (m.laji == Muutos::Saldot && naytto_ && tilikartta_) {
                // Only the account view shows balances (the chart copy is
                // read again when an account's details are shown). The live
                // view reads new values by itself while its accounts stay;
                // else it is read again and goes back to its row.
                const qint64 maara = naytto_->RecordCount();
                const bool uusittu = dk_ApuTilikarttaAjantasalle(*ist);
                // A repaint is enough when the helper list was not rebuilt, the record set is live
                // and the number of accounts is unchanged. With 250 accounts before and after, the
                // grid just repaints; with 251 it goes on to a new read.
                if (!uusittu && naytto_->Paivitettava() &&
                    ist->db().Arvo(QStringLiteral("SELECT count(*) FROM temp.ApuTilikartta")).toLongLong() == maara) {
                    grid->Refresh();
                    return;
                }
                const QString tili = NykyinenTili();
                // With an equal count the old row number is restored. After an insertion, row 40
                // could hold another account, so then the account number is searched for instead.
                const qint64 paikka = naytto_->AbsolutePosition();
                naytto_->Requery();
                if (paikka >= 0 && naytto_->RecordCount() == maara) {
                    naytto_->SetAbsolutePosition(paikka);
                    grid->Refresh();
                    return;
                }
                grid->Refresh();
                if (!tili.isEmpty()) Etsi(tili);
            } else if (m.laji == Muutos::Tilikartta || m.laji == Muutos::Saldot || m.laji == Muutos::Rivit) {
                const QString tili = NykyinenTili();
                Sido();
                if (!tili.isEmpty()) Etsi(tili);
            }
        });
    }
    // The chart search of the journal phase finds in the panel that opened it.
    AsetaPaneelinEtsinta([](const QString& puoli, const QString& kentta, const QString& kuvio) {
        // The function captures nothing and looks the panel up by side on each call. It therefore
        // serves both panels, whichever of them was built last, and copes with one that has
        // closed.
        formTilipaneeli* p = paneeli(puoli == QStringLiteral("Kredit"));
        if (!p || !p->Naytto()) return false;
        const QString tili = p->NykyinenTili();
        // The field in brackets: a quoted name would be a text of its own.
        const QString ehto = QLatin1Char('[') + kentta + QStringLiteral("] LIKE '") +
                             QString(kuvio).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'");
        // Apostrophes in the pattern are doubled above, so they stay part of the text and do not
        // end it.
        p->Naytto()->FindFirst(ehto);
        if (p->Naytto()->NoMatch()) {
            // A search without a hit puts the list back on the account it stood on and reports
            // false.
            p->Etsi(tili);
            return false;
        }
        p->grid->Refresh();
        return true;
    });
}

formTilipaneeli::~formTilipaneeli()
{
    // The column layout is not written to file when the program has moved to the opening-balance
    // phase.
    if (gTyovaihe != QStringLiteral("ava")) {
        // An exception leaving a destructor would end the program, so a failed save is dropped and
        // the file keeps whatever it holds.
        try {
            se_TallennaGridLeveydet(this, asetteluTiedosto(kredit_));
        } catch (...) {
        }
    }
    // The grid outlives the members of this class, being deleted with the child widgets, so it is
    // detached before naytto_ is destroyed.
    grid->AsetaTietue(nullptr);
}

// Both accessors return references to globals of the chosen side. Writes through them therefore
// reach the shared layout, which outlives the window.
GridinAsettelu& formTilipaneeli::asettelu() const { return kredit_ ? gKreditAsettelu : gDebetAsettelu; }
// Holds -1 while code sets up the columns and 0 otherwise; the ColResize handler reads it.
int& formTilipaneeli::latautuu() const { return kredit_ ? gKreditGridiLatautuu : gDebetGridiLatautuu; }

// Binds the panel from scratch and loses the current row, so callers that care note the account
// first and call Etsi afterwards. With no session both record sets stay null; with no helper list
// just the chart copy exists. The other methods therefore test the pointers.
void formTilipaneeli::Sido()
{
    grid->AsetaTietue(nullptr);
    naytto_.reset();
    tilikartta_.reset();
    Kirjanpitoistunto* ist = AvoinIstunto();
    if (!ist) return;
    // A snapshot does not follow later changes to the chart, which is why MuutaTili queries it
    // again before showing details.
    tilikartta_ = std::make_unique<Tietue>(ist->db(), kKartta, TietueTyyppi::Snapshot);
    if (!aputilikartta::Olemassa(*ist)) return;
    // Brought up to date before the view is opened, so the first read already has the current
    // accounts and balances.
    dk_ApuTilikarttaAjantasalle(*ist);
    // Live over the account view: changed balances show on the next read.
    naytto_ = std::make_unique<Tietue>(ist->db(), kNakyma, TietueTyyppi::Dynaset);
    // Guards the creation of the columns: a resize signal during it must not overwrite the stored
    // layout.
    latautuu() = -1;
    grid->PoistaSarakkeet();
    grid->AsetaTietue(naytto_.get());
    latautuu() = 0;
    AlustaGridi();
}

// Formats the columns and applies the stored or default layout. With fewer than 14 columns, as
// before the data is bound, it returns, because the loops below index up to 13.
void formTilipaneeli::AlustaGridi()
{
    if (grid->ColumnCount() < 14) return;
    // Columns 3 to 13 hold amounts and get the number format and right alignment; 0 to 2 are left
    // as they are.
    for (int i = 3; i < 14; ++i) {
        grid->Columns(i).SetNumberFormat(kAputilikarttaLukumuoto);
        grid->Columns(i).SetAlignment(dbgRight);
    }
    latautuu() = -1;
    // Three cases follow. A usable stored layout gives widths and visibility. An existing file
    // with an unusable layout gives the defaults with all columns shown, and stores them at once.
    // With no file just the default widths are set.
    if (QFileInfo::exists(asetteluTiedosto(kredit_))) {
        if (OnkoAsetteluKaytettava(asettelu())) {
            for (int i = 0; i < 14; ++i) {
                grid->Columns(i).SetWidth(asettelu().leveys[i]);
                grid->Columns(i).SetVisible(asettelu().nakyy[i]);
            }
        } else {
            const GridinAsettelu o = OletusAsettelu();
            for (int i = 0; i < 14; ++i) {
                grid->Columns(i).SetWidth(o.leveys[i]);
                grid->Columns(i).SetVisible(true);
            }
            TallennaAsettelu();
        }
    } else {
        const GridinAsettelu o = OletusAsettelu();
        for (int i = 0; i < 14; ++i) grid->Columns(i).SetWidth(o.leveys[i]);
    }
    latautuu() = 0;
}

// Copies widths and visibility into the global layout, not into the file; the destructor writes
// the file. The limit of 14 matches the size the other layout loops use.
void formTilipaneeli::TallennaAsettelu()
{
    Suojaa(kredit_ ? 763 : 762, QStringLiteral("tiligrid"),
           kredit_ ? QStringLiteral("GridLeveydetTallennaKredit") : QStringLiteral("GridLeveydetTallennaDebet"), [&] {
               for (int i = 0; i < grid->ColumnCount() && i < 14; ++i) {
                   asettelu().leveys[i] = grid->Columns(i).Width();
                   asettelu().nakyy[i] = grid->Columns(i).Visible();
               }
           });
}

// Moves the visible list to an account and lets the chart copy follow. False means the visible
// list lacks the account or is empty, and the old position is not restored here. Apostrophes in
// the number are doubled: A'1 is searched for as 'A''1'.
bool formTilipaneeli::Etsi(const QString& tili)
{
    if (!naytto_ || naytto_->RecordCount() == 0) return false;
    const QString ehto = QStringLiteral("Tilinumero = '") + QString(tili).replace(QLatin1Char('\''), QStringLiteral("''")) +
                         QStringLiteral("'");
    naytto_->FindFirst(ehto);
    if (naytto_->NoMatch()) return false;
    grid->Refresh();
    if (tilikartta_ && tilikartta_->RecordCount() > 0) {
        tilikartta_->FindFirst(ehto);
        // The account can be missing from the chart copy although the list has it; the copy then
        // rests on its first row so that it has a current one.
        if (tilikartta_->NoMatch()) tilikartta_->MoveFirst();
    }
    return true;
}

// Empty when there is no current row, which is why callers check the result before searching for
// it again.
QString formTilipaneeli::NykyinenTili() const
{
    if (!naytto_ || naytto_->Eof() || naytto_->Bof()) return QString();
    return naytto_->Arvo(QStringLiteral("Tilinumero")).toString();
}

// Greys or enables whole menus by name when a journal opens or closes. A name not found in
// valikot_ gives a null action and is skipped.
void formTilipaneeli::AsetaKirjaustila(bool paalla)
{
    for (const char* n : {"menuTiedostoTallennaDOS", "menuTiedTul", "menuMuokkaa", "menuTapahtumat"})
        if (QAction* a = valikot_.value(QString::fromLatin1(n))) a->setEnabled(paalla);
}

// Builds the menu bar and records its entries in valikot_ by name. A new item needs a name of its
// own there, since a repeated name would replace the earlier entry.
void formTilipaneeli::rakennaValikot()
{
    QMenuBar* mb = Valikkorivi();
    // Offset between the debit and credit numbers: 1219 stays 1219 for debit and becomes 425 for
    // credit.
    const int ero = kredit_ ? 794 : 0;
    auto menu = [&](QMenu* isa, const QString& nimi, const QString& otsikko) {
        QMenu* m = isa ? isa->addMenu(otsikko) : mb->addMenu(otsikko);
        m->setObjectName(nimi);
        // The menu's own action carries the same name, so AsetaKirjaustila can switch a whole menu
        // the way it would a single item.
        m->menuAction()->setObjectName(nimi);
        valikot_.insert(nimi, m->menuAction());
        return m;
    };
    // An item with a handler of its own, or bound to a named action.
    auto kohta = [&](QMenu* m, const QString& nimi, const QString& otsikko, std::function<void()> f, long vaihe = 0) {
        QAction* a = m->addAction(otsikko);
        a->setObjectName(nimi);
        valikot_.insert(nimi, a);
        // The handler is copied into the connection, since f does not outlive this call. It runs
        // inside Suojaa under the item's name with _Click added.
        connect(a, &QAction::triggered, this, [f, vaihe, nimi] {
            Suojaa(vaihe, QString(), nimi + QStringLiteral("_Click"), f);
        });
        return a;
    };
    auto nimetty = [&](QMenu* m, const QString& nimi, const QString& otsikko, const QString& toiminto,
                       const QString& arg = QString()) {
        QAction* a = m->addAction(otsikko);
        a->setObjectName(nimi);
        valikot_.insert(nimi, a);
        // Binds the item to an action name instead of a handler, so the action itself may live in
        // another layer.
        SidoToimintoon(a, toiminto, arg);
        return a;
    };
    const QString puoli = kredit_ ? QStringLiteral("Kredit") : QStringLiteral("Debet");
    const QString oma = objectName();
    auto eiOle = [] {
        UI().MsgBox(KielelleRuu(QStringLiteral("Toimintoa ei ole")) + QLatin1Char('\n') +
                        KielelleRuu(QStringLiteral("sisällytetty tähän versioon.")),
                    vbInformation);
    };

    QMenu* t = menu(nullptr, QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"));
    nimetty(t, QStringLiteral("menuTiedostoTallennaDOS"), QStringLiteral("&Tallenna DOS-tilikartaksi..."),
            QStringLiteral("TallennaDOStilikartaksi"), oma);
    nimetty(t, QStringLiteral("menuTiedostoTallennaDOSsaldot"), QStringLiteral("Tallenna DOS-&saldoiksi..."),
            QStringLiteral("TallennaDOSsaldoiksi"), oma);
    QMenu* tul = menu(t, QStringLiteral("menuTiedTul"), QStringLiteral("T&ulosta tilikartta"));
    kohta(tul, QStringLiteral("menuTiedTulRuudulle"), QStringLiteral("&Ruudulle"), eiOle, 1219 - ero);
    kohta(tul, QStringLiteral("menuTiedTulPaperille"), QStringLiteral("&Paperille kaikki tilit"), [] { TulTkaPap(Istunto().db()); },
          1218 - ero);
    kohta(tul, QStringLiteral("menuTiedTulKaytetyt"), QStringLiteral("Paperille &käytetyt tilit"),
          [] { TulTkaPapKaytetyt(Istunto().db()); });
    kohta(tul, QStringLiteral("menuTiedTulLeikeTasa"), QStringLiteral("&Leikepöydälle (tasaväl.)"), eiOle, 1214 - ero);
    auto leikeTab = [this] {
        if (!tilikartta_) return;
        // Works on a clone, so walking through the rows leaves the position of tilikartta_ where
        // it was.
        auto k = tilikartta_->Clone();
        se_RsLeikepoydalle(*k);
    };
    kohta(tul, QStringLiteral("menuTiedTulLeikeTab"), QStringLiteral("L&eikepöydälle (tab)"), leikeTab, 1213 - ero);
    kohta(tul, QStringLiteral("menuTiedTulLevyTasa"), QStringLiteral("Le&vylle (tasaväl.)"), eiOle, 1217 - ero);
    kohta(tul, QStringLiteral("menuTiedTulLevyTab"), QStringLiteral("Lev&ylle (tab)"), eiOle, 1216 - ero);
    kohta(tul, QStringLiteral("menuTiedTulLevyErotin"), QStringLiteral("Levylle (er&otin)"), eiOle, 1215 - ero);
    nimetty(t, QStringLiteral("menuTiedostoKirjoitin"), QStringLiteral("Aseta &kirjoitin..."),
            QStringLiteral("NaytaKirjoitinasetukset"));
    QMenu* f = menu(t, QStringLiteral("menuTiedostoFontti"), QStringLiteral("Aseta kir&jasintyyppi"));
    kohta(f, QStringLiteral("menuTiedostoFonttiOtsikko"), QStringLiteral("&Otsikko..."), [] { FonttiKysyOtsikko(); },
          1209 - ero);
    kohta(f, QStringLiteral("menuTiedostoFonttiNormaali"), QStringLiteral("&Normaaliteksti..."),
          [] { FonttiKysyNormaali(); }, 1208 - ero);
    t->addSeparator();
    kohta(t, QStringLiteral("menuTiedostoLopeta"), QStringLiteral("&Lopeta"), [] {
        // The backup offer runs before the program is told to quit.
        SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("2"));
        SuoritaToiminto(QStringLiteral("Lopeta"));
    }, 1211 - ero);

    // Kept in a member because the right-click handler opens the same menu as a popup.
    menuMuokkaa = menu(nullptr, QStringLiteral("menuMuokkaa"), QStringLiteral("&Muokkaa"));
    QMenu* m = menuMuokkaa;
    kohta(m, QStringLiteral("mnuEtsiSeuraavaALV10"), QStringLiteral("Etsi seuraava ALV &10% tili"), [this] { EtsiAlv10(true); });
    kohta(m, QStringLiteral("mnuEtsiEdellinenALV10"), QStringLiteral("Etsi edellinen ALV 1&0% tili"),
          [this] { EtsiAlv10(false); });
    kohta(m, QStringLiteral("menuMuokkaaEtsi"), QStringLiteral("&Etsi tili ..."), [puoli] {
        // Set before the dialog opens, so the search knows which side asked for it.
        gEtsintaPuoli = puoli;
        Lataa<formEtsiTilikartasta>()->Show();
    }, 1199 - ero);
    nimetty(m, QStringLiteral("mnuRaportoiALV1014"),
            kredit_ ? QStringLiteral("Raportoi Muistioon ALV 10% -> 1&4% tilit")
                    : QStringLiteral("Raportoi Muistioon ALV &10% -> 14% tilit"),
            QStringLiteral("mnuRaportoiALV1014"));
    kohta(m, QStringLiteral("menuMuokkaaMuuta"), QStringLiteral("&Muuta nimi, ALV-tunnus, tase-er..."),
          [this] { MuutaTili(); }, 1201 - ero);
    kohta(m, QStringLiteral("menuMuokkaaLisaa"), QStringLiteral("&Lisää tili ..."), [] { LisaaTiliKirjaustilassa(); },
          1200 - ero);
    QAction* useita = kohta(m, QStringLiteral("menuMuokkaaLisaaUseita"),
                            QStringLiteral("Lisää &useampi tili (rak.palv.alv) ..."),
                            [] { LisaaUseampiTiliKirjaustilassa({}); }, 7025);
    if (kredit_) useita->setVisible(false);  // the construction-service accounts are a debit panel's tool
    kohta(m, QStringLiteral("menuMuokkaaPoista"), QStringLiteral("&Poista tili"), [this] { PoistaTili(); }, 1203 - ero);
    kohta(m, QStringLiteral("mnuKopioi"), QStringLiteral("&Kopioi leikepöydälle"), leikeTab);
    kohta(m, QStringLiteral("mnuKopioiLeikepALV10"), QStringLiteral("K&opioi leikepöydälle ALV 10% tilit"),
          [this] { KopioiAlv10(); }, kredit_ ? 20241128 : 20241127);
    kohta(m, QStringLiteral("mnuPoistaHaamuenterit"), QStringLiteral("Poista haamuenterit tilikartasta"),
          [this] { PoistaHaamuenterit(); });
    kohta(m, QStringLiteral("menuMuokkaaAlkuasetelmaan"), QStringLiteral("&Sarakkeet alkuasetelmaan"),
          [this] { SarakkeetAlkuasetelmaan(); }, 1202 - ero);

    QMenu* tap = menu(nullptr, QStringLiteral("menuTapahtumat"), QStringLiteral("Ta&pahtumat"));
    kohta(tap, QStringLiteral("menuTapahtumatKuukausi"), QStringLiteral("Tältä &kuukaudelta"),
          [this] { NaytaTapahtumakysely(NykyinenTili()); }, 1207 - ero);
    QAction* jakso = kohta(tap, QStringLiteral("menuTapahtumatJakso"), QStringLiteral("Valitulta &jaksolta..."), [this, oma] {
        // Names the panel that asked before the period dialog opens. The account goes along as the
        // argument, read at the moment of the click.
        gTapahtumaPaneeli = oma;
        SuoritaToiminto(QStringLiteral("formTapJakso"), NykyinenTili());
    }, 1206 - ero);
    SidoKaytettavyys(jakso, QStringLiteral("formTapJakso"));

    QMenu* v = menu(nullptr, QStringLiteral("menuTyovaihe"), QStringLiteral("Työ&vaihe"));
    kohta(v, QStringLiteral("menuTyovaiheOma"), QStringLiteral("&Omien tietojen määritys"),
          [] {
              MaaritaOmatTiedot();
              SuoritaToiminto(QStringLiteral("HyppaaTilirunkoon"));
          }, 1221 - ero);
    nimetty(v, QStringLiteral("mnuYrityksenPerustiedot"), QStringLiteral("&Yrityksen perustiedot"),
            QStringLiteral("frmYrityksenPerustiedot"));
    nimetty(v, QStringLiteral("menuTyovaiheTpr"), QStringLiteral("Tilinpäätös&rungon muokkaus"),
            QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tpr"));
    nimetty(v, QStringLiteral("menuTyovaiheTka"), QStringLiteral("&Tilikartan muokkaus"), QStringLiteral("VaihdaTyovaihe"),
            QStringLiteral("tka"));
    nimetty(v, QStringLiteral("menuTyovaiheAva"), QStringLiteral("Tämän kauden tilin&avaus"),
            QStringLiteral("VaihdaTyovaihe"), QStringLiteral("ava"));
    kohta(v, QStringLiteral("menuTyovaihePvk"), QStringLiteral("&Päiväkirjan kirjaus"),
          [this] { AsetaIkkunanTila(this, vbNormal); });
    QMenu* y = menu(nullptr, QStringLiteral("menuYritys"), QStringLiteral("&Yritys"));
    nimetty(y, QStringLiteral("menuYritysVaihdaTilikausi"), QStringLiteral("Vaihda &tilikausi"),
            QStringLiteral("VaihdaTilikausi"));
    nimetty(y, QStringLiteral("menuYritysVaihda"), QStringLiteral("Vaihda &yritys"), QStringLiteral("PalaaYritysluetteloon"));
    QMenu* ik = menu(nullptr, QStringLiteral("menuIkkuna"), QStringLiteral("&Ikkuna"));
    kohta(ik, QStringLiteral("menuIkkunaSuositus1"), QStringLiteral("Vain &päiväkirja"),
          [] { KirjausIkkunatEkaanSuositusasetelmaan(); }, 1196 - ero);
    kohta(ik, QStringLiteral("menuIkkunaSuositus2"), QStringLiteral("Päiväkirja ja &tilikartat"), [this] {
        // The panel may be minimised, as its close box does that, so it is restored before the
        // windows are arranged.
        AsetaIkkunanTila(this, vbNormal);
        KirjausIkkunatTokaanSuositusasetelmaan();
    }, 1197 - ero);
    kohta(ik, QStringLiteral("mnuIkkunaSuositus3"), QStringLiteral("...myös saldoseuranta"),
          [] { KirjausIkkunatKolmanteenSuositusasetelmaan(); });
    ik->addSeparator();
    kohta(ik, QStringLiteral("menuIkkunaLimittain"), QStringLiteral("&Limittäin"),
          [] { if (auto* p = Paaikkuna()) p->Arrange(0); }, 1195 - ero);
    kohta(ik, QStringLiteral("menuIkkunaVierekkain"), QStringLiteral("&Vierekkäin"),
          [] { if (auto* p = Paaikkuna()) p->Arrange(1); }, 1198 - ero);
    kohta(ik, QStringLiteral("menuIkkunaJarjesta"), QStringLiteral("&Järjestä kuvakkeet"),
          [] { if (auto* p = Paaikkuna()) p->Arrange(3); }, 1194 - ero);
    ik->addSeparator();
    kohta(ik, QStringLiteral("mnuIkkunatTallenna"), QStringLiteral("Tallenna ikkunoiden paikat"),
          [] { TallennaKirjausIkkunoidenPaikat(QStringLiteral("kpmdikk.oma")); });
    kohta(ik, QStringLiteral("mnuIkkunatLue"), QStringLiteral("Lue ikkunoiden paikat"),
          [] { se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma")); });
    kohta(ik, QStringLiteral("mnuPalautaTaulukkoNakyviin"), QStringLiteral("Palauta taulukko näkyviin"), [] {
        // Hands the click to the item of the same name in the journal window, so the work is done
        // in one place. Nothing happens when that window is not loaded.
        if (auto* k = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")))) {
            if (QAction* a = k->Valikko(QStringLiteral("mnuPalautaTaulukkoNakyviin"))) a->trigger();
        }
    });
    QMenu* o = menu(nullptr, QStringLiteral("menuOhje"), QStringLiteral("&Ohje"));
    nimetty(o, QStringLiteral("mnuOhjeEtatuki"), QStringLiteral("&Etätuki"), QStringLiteral("Etatuki"), QStringLiteral("1"));
    nimetty(o, QStringLiteral("mnuOhjeOhjekirja"), QStringLiteral("Avaa &ohjekirja"), QStringLiteral("se_AvaaNettipalvelu"),
            QStringLiteral("3"));
    nimetty(o, QStringLiteral("mnuOhjeTukisivut"), QStringLiteral("Tukisivut &netissä"),
            QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("0"));
    nimetty(o, QStringLiteral("mnuOhjePaivita"), QStringLiteral("&Päivitä ohjelma netistä"),
            QStringLiteral("se_AvaaNettipalvelu"), QStringLiteral("1"));
    o->addSeparator();
    nimetty(o, QStringLiteral("menuOhjeTietoja"), QStringLiteral("&Tietoja Tamlor Kirjanpidosta ..."),
            QStringLiteral("formTietoja"));
}

// Deletes the current account after a check and a confirmation, then places both panels on
// sensible rows. The accounts to return to are noted as numbers before the deletion, because
// rebinding discards the row positions.
void formTilipaneeli::PoistaTili()
{
    if (!naytto_ || naytto_->Eof() || naytto_->Bof()) return;
    Kirjanpitoistunto& ist = Istunto();
    const QString tili = NykyinenTili();
    const QString nimi = naytto_->Arvo(QStringLiteral("Tilinnimi")).toString();
    // A non-empty text is the reason for refusing and is shown as it is; an empty one lets the
    // deletion go on.
    const QString este = TilinPoistonEsteKirjaustilassa(ist, tili, nimi);
    if (!este.isEmpty()) {
        UI().MsgBox(este, kredit_ ? vbInformation : vbExclamation);
        return;
    }
    if (UI().MsgBox(KielelleRuu(QStringLiteral("Poistanko tilin")) + QLatin1Char('\n') + tili + QStringLiteral("  ") + nimi,
                    vbYesNo | vbExclamation) != vbYes)
        return;
    // The list moves to the row to stay on while the old rows still exist, and that row's account
    // number is read. A negative result means there is no such row, and tama stays empty.
    const int seuraava = TilinPoistonJalkeinenRivi(int(naytto_->AbsolutePosition()), int(naytto_->RecordCount()));
    naytto_->SetAbsolutePosition(seuraava < 0 ? 0 : seuraava);
    const QString tama = seuraava < 0 ? QString() : NykyinenTili();
    formTilipaneeli* toinen = paneeli(!kredit_);
    const QString toisen = toinen ? toinen->NykyinenTili() : QString();
    PoistaTiliKirjaustilassa(ist, tili);  // the announcement rebinds both panels
    Etsi(tama);
    // If the other panel stood on the deleted account it takes the same new account as this one;
    // otherwise it returns to its own.
    if (toinen) toinen->Etsi(toisen == tili ? tama : toisen);
}

// Opens the details dialog for the current account. The chart copy is queried anew first, since a
// snapshot would show the details as they were when it was read.
void formTilipaneeli::MuutaTili()
{
    const QString tili = NykyinenTili();
    if (!tilikartta_) return;
    tilikartta_->Requery();
    tilikartta_->FindFirst(QStringLiteral("Tilinumero = '") + QString(tili).replace(QLatin1Char('\''), QStringLiteral("''")) +
                           QStringLiteral("'"));
    // An account that is shown in the list but not found in the chart cannot be edited, so the
    // user is told to restart and no dialog opens.
    if (tili.isEmpty() || tilikartta_->NoMatch()) {
        UI().MsgBox(QStringLiteral("Tilien näyttämisessä pulma. Sammuta kirjanpito-ohjelma ja käynnistä se uudelleen."));
        return;
    }
    auto* d = Lataa<formVaihdaTilinNimi>();
    Tietue* lahde = kredit_ ? tilikartta_.get() : naytto_.get();
    d->lablTilinumero->setText(tilikartta_->Arvo(QStringLiteral("Tilinumero")).toString());
    d->textTilinNimi->setText(lahde->Arvo(QStringLiteral("Tilinnimi")).toString());
    d->textALVtunnus->setText(lahde->Arvo(QStringLiteral("ALVtunnus")).toString());
    d->AsetaTila(tilikartta_->Arvo(QStringLiteral("Oletusdebet")).toString());
    // Any non-blank text in Selitepakko ticks the box; null, empty and spaces leave it clear.
    d->chkSelitepakko->setChecked(!tilikartta_->Arvo(QStringLiteral("Selitepakko")).toString().trimmed().isEmpty());
    if (kredit_) d->textTilinNimi->setMaxLength(30);
    gEtsintaPuoli = kredit_ ? QStringLiteral("Kredit") : QStringLiteral("Debet");
    d->Show();
}

// Besides restoring the default widths this shows hidden columns again, and the result is stored
// as the current layout.
void formTilipaneeli::SarakkeetAlkuasetelmaan()
{
    const GridinAsettelu o = OletusAsettelu();
    for (int i = 0; i < grid->ColumnCount() && i < 14; ++i) {
        grid->Columns(i).SetVisible(true);
        grid->Columns(i).SetWidth(o.leveys[i]);
    }
    TallennaAsettelu();
}

// Searches from the current row and wraps round at the end. With hits on rows 3 and 8, going
// forward from 8 leads to 3 and going back from 3 leads to 8. A single hit is found again each
// time.
void formTilipaneeli::EtsiAlv10(bool seuraava)
{
    if (!naytto_ || naytto_->RecordCount() == 0) return;
    const QString ehto = QStringLiteral("ALVtunnus like '*10*'");
    // Searching onward needs a current row to start from, so a list standing past either end is
    // first moved to its start.
    if (naytto_->Eof() || naytto_->Bof()) naytto_->MoveFirst();
    if (seuraava) {
        naytto_->FindNext(ehto);
        if (naytto_->NoMatch()) naytto_->FindFirst(ehto);
    } else {
        naytto_->FindPrevious(ehto);
        if (naytto_->NoMatch()) naytto_->FindLast(ehto);
    }
    grid->Refresh();
}

void formTilipaneeli::KopioiAlv10()
{
    Kirjanpitoistunto& ist = Istunto();
    const QStringList rivit = Alv10Tiedostorivit(ist, gTilikausiTietokanta);
    // With nothing to report the method leaves before the clipboard is touched.
    if (rivit.isEmpty()) return;
    Tietue rs(ist.db(),
              QStringLiteral("SELECT Tilinumero,ALVtunnus,Tilinnimi FROM Tilikartta WHERE ALVtunnus LIKE '*10*' "
                             "ORDER BY Tilinumero"),
              TietueTyyppi::Snapshot);
    se_RsLeikepoydalle(rs, true);
    // tyo owns the work file. The rows are written first, then the ownership moves on to the
    // viewer, so the file does not end with this function and tyo must not be used after the last
    // line.
    OmaValiaikainen tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~ALV10tilit.txt"));
    KirjoitaRivit(tyo.Polku(), rivit);
    se_NaytaTyotiedostoMuistiossa(std::move(tyo));
}

// Cleans six text columns of the whole chart, not just the current account, once the user has
// agreed.
void formTilipaneeli::PoistaHaamuenterit()
{
    if (UI().MsgBox(QStringLiteral("Poistetaanko haamuenterit, eli rivinvaihdot, sarkaimet ja alku- loppuvälilyönnit?"),
                    vbYesNo | vbQuestion, QStringLiteral("POISTETAANKO HAAMUMERKIT")) != vbYes)
        return;
    Kirjanpitoistunto& ist = Istunto();
    // One session transaction covers the six updates; it is confirmed at the end, after the change
    // has been announced.
    IstunnonTapahtuma t(ist);
    for (const char* k : {"Tilinumero", "ALVtunnus", "Tilinnimi", "Oletusdebet", "Oletuskredit", "Selitepakko"}) {
        const QString c = Lainaa(QString::fromLatin1(k));
        // Removes carriage returns, line feeds, vertical tabs and tabs wherever they stand, then
        // trims outer spaces. Trimming comes last so that spaces hidden behind a tab go too: a
        // space, 1910, a tab and a space end as 1910. Inner spaces stay, and a null becomes an
        // empty string. Both %1 marks take the same quoted column name.
        ist.db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = TRIM(REPLACE(REPLACE(REPLACE(REPLACE(IFNULL(%1, ''), "
                                        "char(13), ''), char(10), ''), char(11), ''), char(9), ''))")
                             .arg(c));
    }
    t.Ilmoita({Muutos::Tilikartta, QString(), {}});
    t.Vahvista();
}

// Puts the current account into the journal row on this panel's side. It does nothing unless a
// journal is open and not locked and its window is loaded.
void formTilipaneeli::gridi_DblClick()
{
    Suojaa(kredit_ ? 1189 - 794 : 1189, QString(), QStringLiteral("grid_DblClick"), [&] {
        Kirjanpitoistunto* ist = AvoinIstunto();
        if (gPvkAuki != -1 || !ist || !ist->PvkAuki() || ist->OnLukittu(ist->PvkTaulu())) return;
        auto* k = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
        if (!k) return;
        // A maximised panel would cover the journal that receives the account, so it goes back to
        // normal size first.
        if (IkkunanTila(this) == vbMaximized) AsetaIkkunanTila(this, vbNormal);
        k->gridPaivakirja->setFocus();
        // Read before the cell is written, and the same text is then passed on to the net entry,
        // so both use one account even if the panel moves in between.
        const QString tili = NykyinenTili();
        k->gridPaivakirja->Columns(kredit_ ? 8 : 7).SetValue(tili);
        // The net entry of the keying layer follows the account put in.
        SuoritaToiminto(kredit_ ? QStringLiteral("HoidaNettokirjausKredit") : QStringLiteral("HoidaNettokirjausDebet"), tili);
    });
}

// Panel and grid fill the window, but their width stops at 32768 twips, about 2184 pixels at 15
// twips to the pixel. The grid is a child of Paneeli, so its position is counted from that frame's
// corner.
void formTilipaneeli::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    const int w = std::min(width(), TwipeistaPikseleiksi(32768));
    Paneeli->setGeometry(0, 0, w, height());
    grid->setGeometry(0, 0, w, height());
}

// Refusing the event keeps the window loaded, so lookups by name still find it; it just shrinks to
// its minimised form.
void formTilipaneeli::closeEvent(QCloseEvent* e)
{
    e->ignore();
    AsetaIkkunanTila(this, vbMinimized);
}

// ---- positioning ------------------------------------------------------

void PaivitaDebetGridi(const QString& tili)
{
    Suojaa(164, QString(), QStringLiteral("PaivitaDebetGridi"), [&] { paivitaGridi(false, tili); });
}

void PaivitaKreditGridi(const QString& tili)
{
    Suojaa(186, QString(), QStringLiteral("PaivitaKreditGridi"), [&] { paivitaGridi(true, tili); });
}

// Applies the layout again to a loaded panel without rereading its accounts; with no panel loaded
// it does nothing.
void AlustaDebetGridi()
{
    if (formTilipaneeli* p = paneeli(false)) p->AlustaGridi();
}

void AlustaKreditGridi()
{
    if (formTilipaneeli* p = paneeli(true)) p->AlustaGridi();
}

// ---- accounts added while keying ----------------------------------------

void LisaaTiliKirjaustilassa()
{
    Suojaa(183, QString(), QStringLiteral("LisaaTiliKirjaustilassa"), [] {
        // Cleared before the dialog is fetched, so a value left from an earlier round is not taken
        // for this one.
        gTilejaLisatty = 0;
        auto* d = Lataa<formLisaaTili>();
        // Still open (behind a window the user went to): brought to the
        // front with what the user has typed.
        if (d->isVisible()) {
            d->Show();
            return;
        }
        // The dialog may still hold what was typed last time, so its fields are emptied before it
        // is shown again.
        d->textTilinumero->clear();
        d->textALVkoodi->clear();
        d->textTilinnimi->clear();
        d->AsetaTila(QString());
        d->chkSelitepakko->setChecked(false);
        d->Show();
        // A fresh opening starts in the number, as the first one did, not
        // on the button that closed the dialog last time.
        d->textTilinumero->setFocus(Qt::OtherFocusReason);
    });
}

// Fills the dialog, waits for the user and passes the accepted accounts on to the panels. Rows
// beyond kRiveja do not fit the dialog and are left out.
void LisaaUseampiTiliKirjaustilassa(const std::vector<LisattavaTili>& rivit)
{
    // The dialog, filled with the caller's rows, shows the accounts for checking.
    gTilejaLisatty = 0;
    auto* d = new formLisaaUseampiTili;
    for (int k = 0; k < int(rivit.size()) && k < formLisaaUseampiTili::kRiveja; ++k) {
        d->textTilinumero[k]->setText(rivit[k].numero);
        d->textALVkoodi[k]->setText(rivit[k].alvkoodi);
        d->textTilinNimi[k]->setText(rivit[k].nimi);
    }
    // The modal call returns when the dialog is done, so gTilejaLisatty is read after it: -1 means
    // the accounts were accepted, anything else leaves the list empty.
    d->Show(vbModal);
    std::vector<LisattavaTili> hyvaksytyt;
    if (gTilejaLisatty == -1)
        for (const TilinTiedot& t : d->LisattavatTilit())
            hyvaksytyt.push_back({t.numero, t.alvtunnus, t.nimi, t.oletusdebet, !t.selitepakko.isEmpty()});
    // Unloaded after the rows have been copied out, since they are read from the dialog's own
    // fields.
    Unload(d);
    LisaaTilitPaneeleihin(hyvaksytyt);
}

// Stores the accounts and shows them in both loaded panels, each placed on the account returned by
// the store. An empty return, as after a cancelled dialog, leaves the panels untouched.
void LisaaTilitPaneeleihin(const std::vector<LisattavaTili>& rivit)
{
    Suojaa(7026, QString(), QStringLiteral("LisaaUseampiTiliKirjaustilassa"), [&] {
        // Lives to the end of the block, so the wait cursor also ends on the early return.
        Tiimalasi t;
        const QString eka = LisaaHyvaksytytTilit(Istunto(), rivit);
        if (eka.isEmpty()) return;
        for (bool kredit : {false, true})
            if (formTilipaneeli* p = paneeli(kredit)) {
                p->Sido();
                p->Etsi(eka);
            }
    });
}
