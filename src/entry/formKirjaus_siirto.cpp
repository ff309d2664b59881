// The journal grid's row and column changes: the account panels on the row
// entered, the month recompute after a zero amount or an open credit side
// was left and before a row in the middle of the journal is rewritten, the
// old values of the row entered, the amount's editing format, the voucher's
// difference on a real row change, the Alt range selection, the follow-up
// refresh; rows deleted through the journal layer, and the right-click menu.
#include "entry/formKirjaus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/yleisval.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "entry/kirjaustyokalut.h"
#include "entry/kirjausvalikot.h"
#include "entry/formTilipaneeli.h"
#include "entry/formVaritys.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "vat/alvglobaalit.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <utility>

namespace {
const QString kSummaMuokattaessa = QStringLiteral("0.00");
const QString kSummaNaytolla = QStringLiteral("### ### ### ##0.00");
}  // namespace

void formKirjaus::kytkeSiirrot()
{
    connect(gridPaivakirja, &DataGrid::RowColChange, this, &formKirjaus::gridPaivakirja_RowColChange);
    connect(gridPaivakirja, &DataGrid::BeforeUpdate, this, &formKirjaus::gridPaivakirja_BeforeUpdate);
    connect(gridPaivakirja, &DataGrid::BeforeInsert, this, [this](int&) {
        VanhatArvot = {};
        VanhatArvot[kDebet] = QString();
        VanhatArvot[kKredit] = QString();
        VanhatArvot[kSumma] = QStringLiteral("0");
        gSaldoseurantaTauolla = -1;
    });
    connect(gridPaivakirja, &DataGrid::AfterColEdit, this, [](int) { gSaldoseurantaTauolla = -1; });
    connect(gridPaivakirja, &DataGrid::MouseUp, this, &formKirjaus::gridPaivakirja_MouseUp);
    // A row leaves the journal only through the journal layer, its balance
    // change in the same transaction.
    gridPaivakirja->AsetaRivinPoistaja([this](Kirjanmerkki k) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
        Nosto kesken(gPvkKasittelyKesken);
        VanhatArvot = LueRivi(*istunto, k);
        PoistaRivi(*istunto, k);
    });
    connect(gridPaivakirja, &DataGrid::AfterDelete, this, [this] { Varita(); });
    // A new row written at the journal's end: the move that wrote it brings
    // the cursor back to a ready row there. The mark lasts only for the
    // event that wrote the row.
    connect(gridPaivakirja, &DataGrid::AfterInsert, this, [this] {
        if (!dataPaivakirja_) return;
        // The new row went with its values: the next one waits with the next number.
        PaivitaValmisRivi();
        const QVariant k = gridPaivakirja->Bookmark();
        if (k.isNull() || gridPaivakirja->RiviIndeksi() != dataPaivakirja_->RecordCount() - 1) return;
        lisattyLoppuun_ = k;
        QTimer::singleShot(0, this, [this] { lisattyLoppuun_ = QVariant(); });
    });
}

// The stored values of the current row (its old values for a commit made
// outside the grid).
void formKirjaus::TaytaVanhatArvot()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    const QVariant k = gridPaivakirja->Bookmark();
    VanhatArvot = {};
    if (istunto && istunto->PvkAuki() && !k.isNull()) VanhatArvot = LueRivi(*istunto, k.toLongLong());
}

void formKirjaus::gridPaivakirja_BeforeUpdate(int&)
{
    Suojaa(7445, QString(), QStringLiteral("gridPaivakirja_BeforeUpdate"), [&] {
        if (gPvkGridiAlustuu == -1 || !dataPaivakirja_ || dataPaivakirja_->RecordCount() == 0) return;
        // A new row holds nothing stored yet.
        const QVariant k = gridPaivakirja->Bookmark();
        if (gridPaivakirja->OllaanLisaysrivilla() || k.isNull()) return;
        const bool lopussa = gridPaivakirja->RiviIndeksi() >= dataPaivakirja_->RecordCount() - 1;
        if (lopussa) {
            // At the end only a row that had both sides and an amount.
            for (int s : {kDebet, kKredit, kSumma})
                if (gridPaivakirja->Columns(s).CellValue(k).isNull()) return;
        }
        PaivitaTamanKuunSaldot(QStringLiteral("korjaus"), 1, 1);
    });
}

void formKirjaus::gridPaivakirja_RowColChange(const QVariant& lahtoRivi, int lahtoSarake)
{
    Suojaa(1234, QStringLiteral("formKirjaus"), QStringLiteral("gridPaivakirja_RowColChange, paikka = 1"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto || !istunto->PvkAuki() || !dataPaivakirja_) return;
        const QVariant nyt = gridPaivakirja->Bookmark();
        const bool rivinVaihto = lahtoRivi != nyt || (lahtoRivi.isNull() != gridPaivakirja->OllaanLisaysrivilla());
        // The account panels follow the row entered, however the cursor came
        // there: a key, a click or a routine that placed it.
        if (rivinVaihto) {
            PaivitaDebetGridi(QString());
            PaivitaKreditGridi(QString());
        }
        // A zero amount or an open credit side left behind: the month is
        // recomputed. The untouched new row holds nothing to leave behind.
        if ((lahtoSarake == kKredit || lahtoSarake == kSumma) && gPvkAuki) {
            std::optional<QString> arvo;
            if (!rivinVaihto) {
                if (!gridPaivakirja->OllaanLisaysrivilla() || gridPaivakirja->DataChanged())
                    arvo = gridPaivakirja->Columns(lahtoSarake).Text();
            } else if (!lahtoRivi.isNull()) {
                arvo = gridPaivakirja->Columns(lahtoSarake).CellText(lahtoRivi);
            }
            if (arvo && yleisVal(*arvo) == 0) PaivitaTamanKuunSaldot(QStringLiteral("korjaus"), 1, 1);
        }
        if (gNettoRivitLisatty) {
            ++gNettoRiviLaskuri;
            return;
        }
        const int sarake = gridPaivakirja->Col();
        if (gNettoKirjausKesken) {
            Nosto kesken(gPvkKasittelyKesken);
            gNettoKirjausKesken = 0;
            const double ero = PaivitaDKero(*istunto, static_cast<long>(yleisVal(gridPaivakirja->Columns(kTositenumero).Text())),
                                            gridPaivakirja->Columns(kTositelaji).Text());
            const bool lopussa = gridPaivakirja->OllaanLisaysrivilla() ||
                                 gridPaivakirja->RiviIndeksi() >= dataPaivakirja_->RecordCount() - 1;
            gridPaivakirja->SetCol(std::max(0, AloitusSarake(std::abs(ero) < 0.005, lopussa)));
            return;
        }
        // A cell entered keeps its whole text selected (the grid's own
        // entry), so what is typed replaces it: a caret at the start with
        // overtype would keep the end of a longer old text ("=50x2" over
        // "120,00" gave "=50x20"). Only the start column of a ready row puts
        // the caret at the start (AlkuValinta).
        // The amount is shown without groups while the cursor is in it.
        DataGridSarake& summa = gridPaivakirja->Columns(kSumma);
        const QString muoto = sarake == kSumma ? kSummaMuokattaessa : kSummaNaytolla;
        if (summa.NumberFormat() != muoto) summa.SetNumberFormat(muoto);
        if (gTositePoistetaan) return;
        if (rivinVaihto) TaytaVanhatArvot();
        if (gPvkKasittelyKesken) return;
        // The move wrote the new row at the journal's end: a ready row there.
        if (const QVariant lisatty = std::exchange(lisattyLoppuun_, QVariant());
            rivinVaihto && !lisatty.isNull() && lahtoRivi == lisatty) {
            ValmisRiviLoppuun(*istunto, lisatty.toLongLong(), sarake);
            return;
        }
        // The difference of the voucher entered, only on a real row change.
        if (gPvkAuki && (rivinVaihto || !dkeroNaytetty_)) {
            dkeroNaytetty_ = true;
            const QString nro = gridPaivakirja->Columns(kTositenumero).Text().trimmed();
            if (nro.isEmpty()) {
                if (gDKeroNaytto) {
                    AsetaTilapaneelinVarit(panlEdistys, QColor(192, 192, 192), QColor(0, 0, 0));
                    AsetaTilapaneeli(panlEdistys, KielelleRuu(QStringLiteral("DK-ero = 0")));
                }
            } else {
                PaivitaDKero(*istunto, static_cast<long>(yleisVal(nro)), gridPaivakirja->Columns(kTositelaji).Text());
            }
        }
        // Alt-click: the rows from the row left to this one join the selection.
        if (gPvkAltValinta && gPvkAuki && !varitetaan_) {
            gPvkAltValinta = 0;
            ValitseValilta(lahtoRivi, nyt);
        }
        gSaldoseurantaTauolla = 0;
        if (lahtoSarake >= kDebet && lahtoSarake <= kTunniste && gSaldoseurantaPaivittyy != -1)
            SuoritaToiminto(QStringLiteral("PaivitaSaldoseuranta"));
    });
}

void formKirjaus::ValitseValilta(const QVariant& alku, const QVariant& loppu)
{
    if (alku.isNull() || loppu.isNull() || !dataPaivakirja_) return;
    auto klooni = dataPaivakirja_->Clone();
    try {
        klooni->SetBookmark(alku.toLongLong());
        const qint64 a = klooni->AbsolutePosition();
        klooni->SetBookmark(loppu.toLongLong());
        const qint64 b = klooni->AbsolutePosition();
        DataGridValinnat& valinnat = gridPaivakirja->SelBookmarks();
        klooni->SetAbsolutePosition(a);
        const int suunta = a <= b ? 1 : -1;
        for (qint64 p = a;; p += suunta) {
            klooni->SetAbsolutePosition(p);
            const qint64 k = klooni->Bookmark();
            if (!valinnat.Contains(k)) valinnat.Add(k);
            if (p == b) break;
        }
    } catch (const Virhe&) {
    }
}

void formKirjaus::gridPaivakirja_MouseUp(int nappi, int vaihto, double, double)
{
    Suojaa(1268, QString(), QStringLiteral("gridPaivakirja_MouseUp"), [&] {
        if (!gPvkAuki) return;
        if (nappi == 2 && PaikallisvalikkoKaytossa()) {
            if (QMenu* m = Alivalikko(QStringLiteral("menuMuokkaa"))) m->popup(QCursor::pos());
        }
        if (!varitetaan_ && (vaihto & vbAltMask)) gPvkAltValinta = -1;
    });
}
