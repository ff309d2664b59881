// The journal window's bulk tools: inserting and deleting rows, sorting,
// the clipboard, renumbering and going to a voucher, the recompute menus,
// entry macros run by key or drop, and texts dropped on the grid. The work
// is done by the routines of kirjaustyokalut.h, kirjausmakrot.h and
// raahaus.h; this file only asks the dialogs and moves the cursor.
#include "entry/formKirjaus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "entry/formTilipaneeli.h"
#include "entry/formVaritys.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "entry/kirjausmakrot.h"
#include "entry/kirjaustyokalut.h"
#include "entry/raahaus.h"
#include "entry/tilipaneelit.h"
#include "journal/dkero.h"
#include "journal/formAakkosKentta.h"
#include "journal/formNumeroi.h"
#include "journal/formTositenumerointi.h"
#include "journal/frmClipiltaMinne.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "output/pikapalvelut.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "common/suosikit.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/nappainlahetys.h"

#include <QApplication>
#include <QMenu>
#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The renumbering and go-to dialogs keep their fields between uses.
// Unloading all dialogs (a phase change) deletes them; QPointer notices.
QPointer<formNumeroi> numeroiIkkuna;
QPointer<formSiirryTositteeseen> siirryIkkuna;

// Hands back the dialog kept in w and builds a new one when the old has been deleted or is no
// longer loaded. The null test has to come first, because objectName() is read through the same
// pointer.
template <class T>
T* pysyva(QPointer<T>& w)
{
    if (!w || !IsLoaded(w->objectName())) w = new T;
    return w;
}

// Shift-drags from the grid and drops onto it.
class Raahaaja : public QObject {
public:
    // The window is passed as QObject parent, so it owns the filter and deletes it along with its
    // other children.
    Raahaaja(formKirjaus* ikkuna) : QObject(ikkuna), ikkuna_(ikkuna) {}

protected:
    // Returning true ends the event here and the viewport does not see it; returning false lets
    // the grid handle it as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Other events (also those of the window's destruction) pass untouched.
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            DataGrid* g = ikkuna_->gridPaivakirja;
            auto* m = static_cast<QMouseEvent*>(e);
            // The modifiers are compared as a whole, so Ctrl+Shift with a click does not start a
            // drag and goes on to the grid like a plain click.
            if (m->button() != Qt::LeftButton || m->modifiers() != Qt::ShiftModifier) return false;
            const QModelIndex i = g->indexAt(m->position().toPoint());
            if (!i.isValid()) return false;
            // The cursor moves to the pressed cell first, because Columns().Text() is read without
            // naming a row and so depends on the current one.
            g->SiirryRiville(i.row(), i.column());
            gRaahattuTeksti = g->Columns(i.column()).Text();
            // Marks the drag as plain text. A value left from an earlier macro drag would send the
            // drop down the macro branch of gridPaivakirja_DragDrop.
            gMakroRaahataan = 0;
            AloitaRaahaus(g, gRaahattuTeksti);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasText()) d->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            // Text from another program is plain text, never a macro.
            if (!d->source()) {
                // source() is null only when the drag began outside this program. Both globals are
                // then replaced, since they may still describe an earlier drag; for a drag from
                // within, whoever started it has already set them.
                gRaahattuTeksti = d->mimeData()->text();
                gMakroRaahataan = 0;
            }
            // The position is in viewport coordinates, as the filter sits on the viewport, and
            // that is what indexAt expects in the handler.
            ikkuna_->gridPaivakirja_DragDrop(d->position().toPoint());
            d->acceptProposedAction();
            return true;
        }
        default:
            return QObject::eventFilter(o, e);
        }
    }

private:
    formKirjaus* ikkuna_;
};

}  // namespace

// Offers teksti as a copy-only text drag and returns when the drag has ended. The drop is handled
// while exec() is still running, so gRaahattuTeksti and gMakroRaahataan must be set before the
// call. The drag takes ownership of the mime data, and lahde becomes the source() that the drop
// handler tests.
void AloitaRaahaus(QWidget* lahde, const QString& teksti)
{
    auto* drag = new QDrag(lahde);
    auto* m = new QMimeData;
    m->setText(teksti);
    drag->setMimeData(m);
    drag->exec(Qt::CopyAction);
}

// Reloads the journal and puts the cursor on the row with key avain. A negative avain or sarake
// means that the row or column is not set here, so callers can pass on a tool's -1 unchecked.
void formKirjaus::SiirryAvaimeen(qint64 avain, int sarake)
{
    if (!dataPaivakirja_) return;
    // The reload comes before SetBookmark, because a row a tool has just added is not in the old
    // record set.
    dataPaivakirja_->Requery();
    gridPaivakirja->Refresh();
    if (avain >= 0) gridPaivakirja->SetBookmark(avain);
    if (sarake >= 0) gridPaivakirja->SetCol(sarake);
    PaivitaDebetGridi(QString());
    PaivitaKreditGridi(QString());
}

// The session's current row follows the grid's before a tool reads it.
Kirjanpitoistunto* formKirjaus::tyokalunIstunto()
{
    // Callers must test for null: it means there is no session, no open journal or no record set
    // behind the grid, and the tool should then do nothing.
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki() || !dataPaivakirja_) return nullptr;
    KirjoitaKeskenOleva();
    const QVariant k = gridPaivakirja->Bookmark();
    // A missing bookmark is stored as -1, the same "no row" that the tools test for with
    // NykyinenRivi() < 0.
    istunto->AsetaNykyinenRivi(k.isNull() ? -1 : k.toLongLong());
    return istunto;
}

// Runs the macro of one character on the current row and moves the cursor to the key and column it
// returns. A locked journal is passed over silently here, while a drop tells the user about it
// before getting this far.
void formKirjaus::AjaMakro(QChar merkki)
{
    Kirjanpitoistunto* istunto = tyokalunIstunto();
    if (!istunto || istunto->OnLukittu(istunto->PvkTaulu())) return;
    MakronTulos t;
    Suojaa(1266, QString(), QStringLiteral("gridPaivakirja_KeyUp"), [&] { t = AjaKirjausmakro(*istunto, merkki); });
    // A negative key means there is no row to go to, so the grid, the focus and the colouring stay
    // as they are.
    if (t.avain < 0) return;
    SiirryAvaimeen(t.avain, t.sarake);
    gridPaivakirja->setFocus();
    Varita();
}

// Takes a drop in one of two ways, chosen by gMakroRaahataan: a macro is run by its character
// through AjaMakro, and other text is checked for its column and written into one cell.
void formKirjaus::gridPaivakirja_DragDrop(const QPoint& kohta)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki()) return;
    // A locked journal takes no dropped text or macro.
    if (istunto->OnLukittu(istunto->PvkTaulu())) {
        MsgBox(KielelleRuu(QStringLiteral("Päiväkirja on lukittu, eikä sitä voi muuttaa: ")) +
                   PvkNayttonimi(istunto->PvkTaulu()),
               vbExclamation);
        return;
    }
    // The object lives until the function returns, so it spans both the macro and the text branch.
    Nosto kesken(gPvkKasittelyKesken);
    if (gMakroRaahataan) {
        // Cleared before the macro runs, so the next drop counts as text again whatever the macro
        // does.
        gMakroRaahataan = 0;
        const QChar m = MakronMerkki(gRaahattuTeksti);
        // A null character means that the dragged text names no macro, and the drop then has no
        // effect.
        if (!m.isNull()) AjaMakro(m);
        return;
    }
    Suojaa(1258, QString(), QStringLiteral("gridPaivakirja_DragDrop"), [&] {
        // Stays 0 while the text is being checked and written, and is set to -1 once SetText has
        // returned.
        gPvkRaahaus = 0;
        const QModelIndex i = gridPaivakirja->indexAt(kohta);
        int sarake = gridPaivakirja->Col();
        // A drop on a cell up to kSumma goes to that cell. Anywhere else the cursor's own row and
        // column are used, except that a cursor at kPaivamaara or left of it moves to kSelite1, so
        // a stray drop does not overwrite the date.
        if (i.isValid() && i.column() <= kSumma) {
            gridPaivakirja->SiirryRiville(i.row(), i.column());
            sarake = i.column();
        } else if (sarake <= kPaivamaara) {
            sarake = kSelite1;
            gridPaivakirja->SetCol(sarake);
        }
        // Read only after SiirryRiville, so that the session points at the row dropped on when
        // ValidoituDragTeksti uses it.
        const QVariant k = gridPaivakirja->Bookmark();
        istunto->AsetaNykyinenRivi(k.isNull() ? -1 : k.toLongLong());
        bool piippaa = false;
        const QString teksti = ValidoituDragTeksti(*istunto, sarake, gRaahattuTeksti, &piippaa);
        if (piippaa) QApplication::beep();
        // The checked text is written, not the dragged one, and this happens even when the check
        // asked for a beep.
        gridPaivakirja->Columns(sarake).SetText(teksti);
        gPvkRaahaus = -1;
        // The account panels follow a dropped account.
        if (sarake == kDebet) PaivitaDebetGridi(teksti);
        if (sarake == kKredit) PaivitaKreditGridi(teksti);
    });
}

// Fills omat_ with one handler for each menu name and hooks up the drag filter and the submenus.
// It is meant to run once per window, as a second run would install another filter and connect the
// menu signals again.
void formKirjaus::rivityokalut()
{
    gridPaivakirja->viewport()->setAcceptDrops(true);
    raahaaja_ = new Raahaaja(this);
    // Mouse and drop events of a scrolling view arrive at its viewport, so a filter on the grid
    // itself would miss them.
    gridPaivakirja->viewport()->installEventFilter(raahaaja_);

    auto& o = omat_;
    // Shared body of the four insert commands: taakse picks inserting after or before the current
    // row, and monta asks for the number of rows instead of using 1.
    const auto lisays = [this](bool taakse, bool monta) {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        const int n = monta ? KysyLisattavienMaara(taakse) : 1;
        qint64 alku = -1;
        const qint64 eka = taakse ? LisaaTositeriviTaakseUusi2012(*istunto, n, &alku)
                                  : LisaaTositeriviEteenUusi2012(*istunto, n, &alku);
        if (eka < 0) return;
        // The insert routine gives two keys. The reload goes to alku first, and the cursor then
        // comes to rest on eka, the returned key; a negative eka has already ended the command
        // above.
        SiirryAvaimeen(alku);
        gridPaivakirja->SetBookmark(eka);
    };
    // lisays is captured by value, since the local variable is gone by the time the menu is used.
    o.insert(QStringLiteral("menuMuokkaaEteenlisaa"), [lisays] { lisays(false, false); });
    o.insert(QStringLiteral("mnuLisaaEteenMonta"), [lisays] { lisays(false, true); });
    o.insert(QStringLiteral("mnuLisaaTaakseTositerivi"), [lisays] { lisays(true, false); });
    o.insert(QStringLiteral("mnuLisaaTaakseMonta"), [lisays] { lisays(true, true); });

    const auto poisto = [this](qint64 (*rutiini)(Kirjanpitoistunto&)) {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        // An open cell edit is dropped before the rows go, so the grid has nothing left to write
        // into a deleted row.
        gridPaivakirja->CancelEdit();
        const qint64 k = rutiini(*istunto);
        // When the routine returns no key, the cursor goes to the session's current row; if that
        // is -1 too, SiirryAvaimeen leaves the row alone.
        SiirryAvaimeen(k >= 0 ? k : istunto->NykyinenRivi());
    };
    o.insert(QStringLiteral("menuMuokkaaPoistaRivi"), [poisto] { poisto(&PoistaTositerivi); });
    o.insert(QStringLiteral("menuMuokkaaPoistaTosite"), [poisto] { poisto(&PoistaTosite); });
    o.insert(QStringLiteral("mnuPoistaLoputTositteet"), [poisto] { poisto(&PoistaLoputTositteet); });
    o.insert(QStringLiteral("menuMuokkaaTyhjPvk"), [this, poisto] {
        poisto(&TyhjennaPaivakirja);
        gridPaivakirja->SetCol(0);
    });
    o.insert(QStringLiteral("mnuMuokkaaPoistaValitut"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        QList<qint64> valitut;
        for (int i = 0; i < gridPaivakirja->SelBookmarks().Count(); ++i)
            valitut << gridPaivakirja->SelBookmarks().Item(i).toLongLong();
        const qint64 k = PoistaValitut(*istunto, valitut, VaritysPaalla());
        // With rows selected and a negative result the selection is kept, so the user can try
        // again without picking the rows anew.
        if (k >= 0 || valitut.isEmpty()) gridPaivakirja->SelBookmarks().Clear();
        SiirryAvaimeen(k);
    });
    o.insert(QStringLiteral("mnuPyoristaKaksDes"), [this] {
        if (Kirjanpitoistunto* istunto = tyokalunIstunto()) {
            PyoristaKaksDes(*istunto);
            SiirryAvaimeen(istunto->NykyinenRivi());
        }
    });
    o.insert(QStringLiteral("menuJarjesta"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        auto* d = new formAakkosKentta(PvkKenttaNimet());
        d->Show(vbModal);
        Unload(d);
        // The dialog answers through globals, which is why its choices can still be read after
        // Unload. Cancelling leaves the journal in its old order.
        if (gPeruttu) return;
        std::optional<pvkmuokkaus::Jarjestysavain> toka;
        // The second key is passed only when a field was chosen for it. Just the exact text DESC
        // sets the flag; any other direction text leaves it false.
        if (!gJarjestysKentta2.isEmpty()) toka = pvkmuokkaus::Jarjestysavain{gJarjestysKentta2, gJarjestys2 == QStringLiteral("DESC")};
        if (JarjestaPaivakirja(*istunto, {gJarjestysKentta1, gJarjestys1 == QStringLiteral("DESC")}, toka)) {
            dataPaivakirja_->Requery();
            dataPaivakirja_->MoveFirst();
            gridPaivakirja->Refresh();
            Varita();
        }
    });

    // Clipboard.
    if (QMenu* kopio = Alivalikko(QStringLiteral("mnuKopioiLeikeP")))
        connect(kopio, &QMenu::aboutToShow, this, [this] {
        // The label is chosen each time the submenu opens, with the same test that mnuLeikeP uses
        // for copying. The two tests must stay alike, or the menu would promise something other
        // than what is copied.
        if (QAction* a = Valikko(QStringLiteral("mnuLeikeP")))
            a->setText(gridPaivakirja->SelBookmarks().Count() == 0 || VaritysPaalla() ? QStringLiteral("yksi &rivi")
                                                                                       : QStringLiteral("valitut &rivit"));
    });
    o.insert(QStringLiteral("mnuLeikeP"), [this] {
        Suojaa(20220212, QStringLiteral("formKirjaus"), QStringLiteral("mnuLeikeP_Click_Click"), [&] {
            QList<QVariant> rivit;
            // While colouring is on, the grid's selection is not taken as the user's own choice,
            // so only the current row is copied.
            if (gridPaivakirja->SelBookmarks().Count() == 0 || VaritysPaalla())
                rivit << gridPaivakirja->Bookmark();
            else
                for (int i = 0; i < gridPaivakirja->SelBookmarks().Count(); ++i) rivit << gridPaivakirja->SelBookmarks().Item(i);
            QString teksti;
            for (const QVariant& k : rivit) {
                // Each row becomes one line of the columns 0 to kSumma, with tabs between the
                // cells and a line end after the last one.
                for (int s = 0; s <= kSumma; ++s) {
                    // A row without a bookmark cannot be looked up by key, so its text is taken
                    // from the grid's current row.
                    teksti += k.isNull() ? gridPaivakirja->Columns(s).Text() : gridPaivakirja->Columns(s).CellText(k);
                    teksti += s == kSumma ? QStringLiteral("\r\n") : QStringLiteral("\t");
                }
            }
            TyhjennaLeikepoyta();
            AsetaLeikepoytaTeksti(teksti);
        });
    });
    o.insert(QStringLiteral("menuMuokkaaClipille"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        Suojaa(1315, QString(), QStringLiteral("menuMuokkaaClipille_Click"), [&] {
            const QString t = pvkmuokkaus::KokoPaivakirjaTekstina(*istunto);
            // Tested before the clipboard is emptied, so an empty journal leaves the user's
            // earlier clipboard contents in place.
            if (t.isEmpty()) {
                MsgBox(KielelleRuu(QStringLiteral("Ei tulostettavia rivejä.")), vbInformation,
                       KielelleRuu(QStringLiteral("Tulostus ruudulle")));
                return;
            }
            TyhjennaLeikepoyta();
            AsetaLeikepoytaTeksti(t);
        });
    });
    o.insert(QStringLiteral("menuMuokkaaClipilta"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        auto* d = new frmClipiltaMinne;
        d->Show(vbModal);
        Unload(d);
        if (gPeruttu) return;
        // gLiitaValiin comes from the dialog just closed. The question about missing accounts is
        // handed over as a function, so the paste routine decides when to ask it.
        const qint64 k = LiitaLeikepoydalta(*istunto, LeikepoytaTeksti(), gLiitaValiin != 0, &KysyPuuttuvienTilienLisays);
        SiirryAvaimeen(k);
    });
    o.insert(QStringLiteral("mnuPoimiSelite2een"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto || istunto->NykyinenRivi() < 0) return;
        const QString polku = UI().AvaaTiedosto(QStringLiteral("Poimi tositteen kuvan tiedostonimi"), gTyoKansio,
                                                QStringLiteral("Tositekuvat (*.pdf)"));
        int leveys = 0;
        for (const Kentta& k : istunto->db().Kentat(istunto->PvkTaulu()))
            if (k.nimi.compare(QStringLiteral("Selite2"), Qt::CaseInsensitive) == 0) leveys = k.koko;
        // The width comes from the table's own definition. With a width of 50, a path of 50
        // characters is accepted and one of 51 refused; if no width was found, leveys is 0 and the
        // length is not checked.
        if (leveys > 0 && polku.size() > leveys) {
            MsgBox(QStringLiteral("Selite2-kenttään mahtuu enintään ") + QString::number(leveys) + QStringLiteral(" merkkiä.") +
                       QChar(10) + QStringLiteral("Valitsemasi tiedostopolku ") + polku + QStringLiteral(" on ") +
                       QString::number(polku.size()) + QStringLiteral("-merkkinen eli liian pitkä.") + QChar(10) +
                       QStringLiteral("Nimeä tositekuva lyhyemmin ja/tai siirrä se lyhyempään polkuun."),
                   vbOKOnly);
            return;
        }
        gridPaivakirja->SetCol(kSelite2);
        gridPaivakirja->Columns(kSelite2).SetText(polku);
    });
    o.insert(QStringLiteral("mnuTosKuva"), [this] {
        if (!tyokalunIstunto()) return;
        const QVariant k = gridPaivakirja->Bookmark();
        if (k.isNull()) return;
        Suojaa(1316, QString(), QStringLiteral("mnuTosKuva_Click"), [&] {
            // The record set is moved to the grid's row first, because AvaaTositekuva is given the
            // record set and not a key.
            dataPaivakirja_->SetBookmark(k.toLongLong());
            QString tyo;
            AvaaTositekuva(*dataPaivakirja_, tyo);
        });
    });
    o.insert(QStringLiteral("mnuMuokkaaEnterPois"), [this] {
        if (Kirjanpitoistunto* istunto = tyokalunIstunto()) {
            PoistaHaamuenteritKysyen(*istunto);
            SiirryAvaimeen(istunto->NykyinenRivi());
        }
    });
    o.insert(QStringLiteral("menuMuokkaaTyhjennaSolu"), [this] {
        Suojaa(1310, QString(), QStringLiteral("menuMuokkaaTyhjennaSolu_Click"), [&] {
            const int s = gridPaivakirja->Col();
            // The sum column is cleared to a written zero, while other columns become empty text.
            gridPaivakirja->Columns(s).SetText(s == kSumma ? QStringLiteral("0,00") : QString());
        });
    });

    // Numbering and going to a voucher.
    o.insert(QStringLiteral("mnuMaaritaTositenumerointi"), [] {
        auto* d = new formTositenumerointi;
        d->Show(vbModal);
        Unload(d);
    });
    o.insert(QStringLiteral("menuMuokkaaNumeroi"), [this] {
        if (!tyokalunIstunto()) return;
        // This dialog is not unloaded after use, unlike the ones made with new in the handlers,
        // and that is how its fields survive to the next time.
        pysyva(numeroiIkkuna)->Show(vbModal);
        if (gPeruttu == 0) {
            dataPaivakirja_->Requery();
            dataPaivakirja_->MoveLast();
            gridPaivakirja->Refresh();
        }
    });
    o.insert(QStringLiteral("menuNumeroiYksi"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        auto* d = new formNumeroiYksi;
        // The old number and voucher type are filled in from the cursor's row before Show, which
        // does not return until the dialog closes.
        d->textVanha->setText(gridPaivakirja->Columns(kTositenumero).Text());
        d->textTositelaji->setText(gridPaivakirja->Columns(kTositelaji).Text());
        d->Show(vbModal);
        // The answer is saved before Unload, so that closing the dialog cannot change it.
        const bool ok = gPeruttu == 0;
        Unload(d);
        if (ok) {
            dataPaivakirja_->Requery();
            dataPaivakirja_->MoveLast();
            gridPaivakirja->Refresh();
        }
    });
    o.insert(QStringLiteral("menuMuokkaaSiirry"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        const qint64 ennen = istunto->NykyinenRivi();
        pysyva(siirryIkkuna)->Show(vbModal);
        // The dialog moves the session's current row, not the grid. A changed key therefore means
        // the user went somewhere, and the grid follows; otherwise the cursor stays put.
        if (istunto->NykyinenRivi() != ennen) gridPaivakirja->SetBookmark(istunto->NykyinenRivi());
    });

    // Favourites: the menu from the favourites file, a key text played back
    // segment by segment, and the macro made of the selected rows.
    se_suosikit(this, -2);
    se_suosikit(this, 0);
    if (QMenu* suosikit = Alivalikko(QStringLiteral("mnuSuosikit"))) {
        connect(suosikit, &QMenu::aboutToShow, this, [this, suosikit] {
            const QList<QAction*> kohdat = suosikit->actions();
            // With fewer than three favourites the macro entry's state is not touched; otherwise
            // it can be chosen only while rows are selected.
            for (QAction* a : kohdat)
                if (KontrollinTag(a) == kMuodostaMakro && gSuosikkienMaara >= 3)
                    a->setEnabled(gridPaivakirja->SelBookmarks().Count() > 0);
        });
        // Connected to the menu and not to single entries, so entries added later work as well.
        // The name test leaves out the menu's other commands.
        connect(suosikit, &QMenu::triggered, this, [this](QAction* a) {
            if (a->objectName() != QStringLiteral("mnuSuosikki")) return;
            const QString tag = KontrollinTag(a);
            if (tag == kMuodostaMakro) {
                MuodostaSuosikkiMakro();
                return;
            }
            // The played keys go to whatever has the focus, so the grid must have it before the
            // first segment.
            gridPaivakirja->setFocus();
            SoitaSuosikki(tag, [](const QString& pala) { return LahetaNappainjono(pala); });
        });
    }
    o.insert(QStringLiteral("mnuMuokkaaSuosikkeja"), [this] { se_MuokkaaSuosikkeja(this); });

    // The recompute menus.
    o.insert(QStringLiteral("menuMuokkaaSaldotTamaKuu"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        gPuuttuvatKerataan = QStringLiteral("True");
        // The lists are emptied before the recompute, so that the question at the end covers only
        // accounts missing in this run.
        gPuuttuvatTilit.clear();
        gPuuttuvatTilitNimet.clear();
        PaivitaTamanKuunSaldot(*istunto, pvkmuokkaus::kValikosta);
        Suojaa(1308, QString(), QStringLiteral("menuMuokkaaSaldotTamaKuu_Click"), [&] { TaydennaTahdetKokoTilikauteen(*istunto); });
        SiirryAvaimeen(istunto->NykyinenRivi());
        // Asked last, when the balances are done and the grid already shows the result.
        KysyPuuttuvienTilienLisays();
    });
    o.insert(QStringLiteral("menuMuokkaaSaldotKaikki"), [this] {
        Kirjanpitoistunto* istunto = tyokalunIstunto();
        if (!istunto) return;
        // The table name is taken before the recompute and used to reopen the same journal
        // afterwards.
        const QString taulu = istunto->PvkTaulu();
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"));
        Suojaa(1307, QString(), QStringLiteral("menuMuokkaaSaldotKaikki_Click"), [&] { TaydennaTahdetKokoTilikauteen(*istunto); });
        OtaVanhaPaivakirjaKayttoon(istunto->Polku(), taulu, -1);
    });
}

// Turns the selected rows into macro text on the clipboard and offers to edit the favourites menu,
// where the user pastes it. It needs a real selection, so it stops when no rows are selected or
// colouring is on.
void formKirjaus::MuodostaSuosikkiMakro()
{
    Suojaa(20230930, QStringLiteral("formKirjaus"), QStringLiteral("MuodostaSuosikkiMakro"), [&] {
        if (gridPaivakirja->SelBookmarks().Count() == 0 || VaritysPaalla()) {
            MsgBox(QStringLiteral("Jos väritä joka toinen tosite on valittuna, ei tätä toimintoa voi käyttää. Poista "
                                  "siksi ajaksi väritä joka toinen tosite käytöstä"),
                   vbOKOnly);
            return;
        }
        std::vector<QStringList> rivit;
        for (int i = 0; i < gridPaivakirja->SelBookmarks().Count(); ++i) {
            const QVariant k = gridPaivakirja->SelBookmarks().Item(i);
            QStringList r;
            // The cells are read by key, so the cursor does not move. Columns before kTositelaji
            // are left out of the macro.
            for (int s = kTositelaji; s <= kSumma; ++s) r << gridPaivakirja->Columns(s).CellText(k);
            rivit.push_back(r);
        }
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(SuosikkiMakronTeksti(rivit));
        if (MsgBox(QStringLiteral("Valituista kirjausiveistä muodostettiin kirjausmakro leikepöydälle.") + QChar(10) +
                       QStringLiteral("Muokkaa valikkoa lisäämällä sinne ao. rivit.") + QChar(10) +
                       QStringLiteral("Muokataanko valikkoa nyt?"),
                   vbQuestion + vbYesNo, QStringLiteral("KIRJAUSMAKRO KOPIOITU LEIKEPÖYDÄLLE")) == vbYes)
            se_suosikit(this, -1);
    });
}
