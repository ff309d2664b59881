// The journal grid's row handlers: a row leaves the grid only through the
// journal layer's commit (rivikirjaus.h); after it the voucher's difference
// panel, the account panels and the follow-up are brought up to date, and
// Enter in the amount column ends the row with a ready row for the next one.
#include "entry/formKirjaus.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "entry/formTilipaneeli.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "entry/formVaritys.h"
#include "entry/rivikirjaus.h"
#include "entry/varitys.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "vat/alvglobaalit.h"
#include "vat/nettokirjaus.h"
#include "vat/pvkloppu.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"

#include <QPalette>

namespace {
QString tekstina(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

void formKirjaus::kytkeRivit()
{
    gridPaivakirja->AsetaRivinKirjoittaja([](Tietue& rs, bool uusi) -> Kirjanmerkki {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(3021, QStringLiteral("Päiväkirja ei ole auki"));
        PvkRivi rivi;
        for (int i = 0; i < kPvkKenttia; ++i) rivi[i] = rs.Arvo(PvkKenttaNimet().at(i));
        std::optional<qint64> avain;
        if (!uusi) avain = rs.Bookmark();
        rs.CancelUpdate();
        return KirjaaPvkRivi(*istunto, avain, rivi);
    });
    connect(gridPaivakirja, &DataGrid::AfterColUpdate, this, &formKirjaus::gridPaivakirja_AfterColUpdate);
    connect(gridPaivakirja, &DataGrid::AfterUpdate, this, &formKirjaus::gridPaivakirja_AfterUpdate);
    // While the colouring is on the selection is the colouring's.
    connect(gridPaivakirja, &DataGrid::SelChange, this, [this](int& peru) {
        if (varitetaan_) peru = 1;
    });
    gridPaivakirja->AsetaRivinVari([this](int rivi, const QVariant&) {
        if (!varitetaan_ || rivi < 0 || static_cast<size_t>(rivi) >= parit_.size() || !parit_[rivi]) return QColor();
        return gridPaivakirja->palette().color(QPalette::Highlight);
    });
}

void formKirjaus::gridPaivakirja_AfterColUpdate(int sarake)
{
    Suojaa(7406, QStringLiteral("formKirjaus"), QStringLiteral("gridPaivakirja_AfterColUpdate"), [&] {
        const QString t = gridPaivakirja->Columns(sarake).Text();
        if (sarake == kDebet && !t.isEmpty()) PaivitaDebetGridi(t);
        if (sarake == kKredit && !t.isEmpty()) PaivitaKreditGridi(t);
    });
}

void formKirjaus::gridPaivakirja_AfterUpdate()
{
    Suojaa(7407, QStringLiteral("formKirjaus"), QStringLiteral("gridPaivakirja_AfterUpdate"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        const QVariant k = gridPaivakirja->Bookmark();
        if (!k.isNull()) {
            const PvkRivi rivi = LueRivi(*istunto, k.toLongLong());
            PaivitaDKero(*istunto, static_cast<long>(rivi[kTositenumero].toLongLong()), tekstina(rivi[kTositelaji]));
        }
        Varita();
        if (gSaldoseurantaPaivittyy != -1) SuoritaToiminto(QStringLiteral("PaivitaSaldoseuranta"));
    });
}

// After the amount row is stored: the VAT row of an "alv"/"alp" amount, or
// the net split of a one-sided row on a net-coded account. True when rows
// were added.
bool formKirjaus::VerorivinJaNetonKasittely(Kirjanpitoistunto& istunto, qint64 avain)
{
    bool lisatty = false;
    Suojaa(7408, QStringLiteral("formKirjaus"), QStringLiteral("VerorivinJaNetonKasittely"), [&] {
        istunto.AsetaNykyinenRivi(avain);
        const qint64 ennen = dataPaivakirja_->RecordCount();
        if (gAlvRiviOdottaa) {
            LisaaALVriviSummasta(istunto);
        } else {
            const PvkRivi r = LueRivi(istunto, avain);
            const QString debet = tekstina(r[kDebet]).trimmed(), kredit = tekstina(r[kKredit]).trimmed();
            if (OnTiliPuoli(debet) && !OnTiliPuoli(kredit))
                HoidaNettokirjausDebet(istunto, debet, kSumma);
            else if (OnTiliPuoli(kredit) && !OnTiliPuoli(debet))
                HoidaNettokirjausKredit(istunto, kredit, kSumma);
        }
        dataPaivakirja_->Requery();
        lisatty = dataPaivakirja_->RecordCount() != ennen;
    });
    return lisatty;
}

void formKirjaus::SeuraavaSarake()
{
    int s = gridPaivakirja->Col() + 1;
    while (s < kSumma && !gridPaivakirja->Columns(s).Visible()) ++s;
    gridPaivakirja->SetCol(std::min<int>(s, kSumma));
}

// Enter in the amount column: the row is committed, and the cursor goes to a
// ready row at the journal's end with the next number, the same date and type:
// to the second visible column when the voucher balances, else to the cost
// centre.
void formKirjaus::RivinLoppu()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !dataPaivakirja_) return;
    if (!gridPaivakirja->Update()) return;
    QVariant k = gridPaivakirja->Bookmark();
    if (k.isNull()) return;
    if (VerorivinJaNetonKasittely(*istunto, k.toLongLong())) {
        // The VAT layer added rows after this one: the row end goes on from
        // the last, or stays on the fresh voucher row the split left there.
        const long ennen = static_cast<long>(LueRivi(*istunto, k.toLongLong())[kTositenumero].toLongLong());
        dataPaivakirja_->MoveLast();
        k = dataPaivakirja_->Bookmark();
        gridPaivakirja->Refresh();
        if (OnkoVikaTositeriviTyhja(*istunto, true)) {
            const PvkRivi tuore = LueRivi(*istunto, k.toLongLong());
            const bool uusiTosite = tuore[kTositenumero].toLongLong() != ennen;
            gridPaivakirja->SiirryRiville(static_cast<int>(dataPaivakirja_->RecordCount() - 1),
                                          uusiTosite ? 1 : kKustannuspaikka);
            return;
        }
    }
    const PvkRivi rivi = LueRivi(*istunto, k.toLongLong());
    const long nro = static_cast<long>(rivi[kTositenumero].toLongLong());
    const QString laji = tekstina(rivi[kTositelaji]);
    const QVariant paiva = rivi[kPaivamaara];
    const double ero = PaivitaDKero(*istunto, nro, laji);
    gSeuraavaTosno = SeuraavaTositenumero(nro, ero);
    const bool tasan = gSeuraavaTosno != nro || std::abs(ero) < 0.005;
    dataPaivakirja_->MoveLast();
    if (dataPaivakirja_->Bookmark() != k.toLongLong()) {
        // Mid-journal: the next row down.
        gridPaivakirja->SiirryRiville(gridPaivakirja->RiviIndeksi() + 1, tasan ? 1 : kKustannuspaikka);
        return;
    }
    dataPaivakirja_->AddNew();
    dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kTositenumero), static_cast<qint64>(gSeuraavaTosno));
    dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kPaivamaara), paiva);
    dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kTositelaji), laji);
    gridPaivakirja->Refresh();
    int sarake = tasan ? 0 : kKustannuspaikka - 1;
    int nakyvia = 0;
    for (int s = 0; s <= kSumma; ++s) {
        if (!gridPaivakirja->Columns(s).Visible()) continue;
        if (tasan ? ++nakyvia == 2 : s >= kKustannuspaikka) {
            sarake = s;
            break;
        }
    }
    gridPaivakirja->SetCol(sarake);
}

void formKirjaus::Varita()
{
    Suojaa(9753, QStringLiteral("TositteidenErottelu"), QStringLiteral("JokaToinenTosite"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        varitetaan_ = istunto && istunto->PvkAuki() && VaritysPaalla();
        if (!varitetaan_) {
            parit_.clear();
        } else {
            std::vector<TositeAvain> rivit;
            for (const QVariantList& r : istunto->db().Rivit(
                     QStringLiteral("SELECT Tositenumero, Tositelaji FROM %1 ORDER BY Rivijarjestys")
                         .arg(Lainaa(istunto->PvkTaulu()))))
                rivit.push_back({r.value(0), tekstina(r.value(1))});
            PaivitaTositeparit(rivit, parit_);
        }
        gridPaivakirja->viewport()->update();
    });
}
