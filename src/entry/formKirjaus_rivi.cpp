// The journal grid's row handlers: a row leaves the grid only through the
// journal layer's commit (rivikirjaus.h); after it the voucher's difference
// panel, the account panels and the follow-up are brought up to date, and
// Enter in the amount column ends the row with a ready row for the next one.
#include "entry/formKirjaus.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/yleisval.h"
#include "common/pulma.h"
#include "entry/aloitussarake.h"
#include "entry/formTilipaneeli.h"
#include "entry/frmSaldoseuranta.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "entry/nettovastatili.h"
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
        if (!istunto) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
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
        if (sarake == kTositelaji && t != gVanhaTositelaji) {
            // Another type: the row gets that type's next number, except on
            // the new row of an unbalanced voucher or one already keyed.
            bool uusiNumero = !gridPaivakirja->OllaanLisaysrivilla();
            if (!uusiNumero && KaksDes(gDKero) == 0) {
                uusiNumero = true;
                for (int s = kKustannuspaikka; s <= kSumma; ++s)
                    if (!gridPaivakirja->Columns(s).Text().trimmed().isEmpty()) uusiNumero = false;
            }
            if (uusiNumero) {
                const long nro = TosnoLajille(IlmanLoppuTyhjia(t));
                gridPaivakirja->Columns(kTositenumero).SetValue(static_cast<qlonglong>(nro));
                Kirjanpitoistunto* istunto = AvoinIstunto();
                if (istunto && gridPaivakirja->OllaanLisaysrivilla()) MuistaAnnettuTositenumero(*istunto, nro);
            }
        }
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
            VaritaRivista(gridPaivakirja->RiviIndeksi(), rivi[kTositenumero], tekstina(rivi[kTositelaji]));
        } else {
            Varita();
        }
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
        const quint64 muutokset = istunto.db().Muutoslaskuri();
        const qint64 ennen = dataPaivakirja_->RecordCount();
        if (gAlvRiviOdottaa) {
            LisaaALVriviSummasta(istunto);
        } else {
            const PvkRivi r = LueRivi(istunto, avain);
            const QString debet = tekstina(r[kDebet]).trimmed(), kredit = tekstina(r[kKredit]).trimmed();
            if (gSarakeJalkikasittely) {
                gSarakeJalkikasittely = 0;
                HoidaNettokirjausKorjattaessa(istunto, debet, kredit, tekstina(r[kSumma]));
            } else if (OnTiliPuoli(debet) && !OnTiliPuoli(kredit)) {
                HoidaNettokirjausDebet(istunto, debet, kSumma);
            } else if (OnTiliPuoli(kredit) && !OnTiliPuoli(debet)) {
                HoidaNettokirjausKredit(istunto, kredit, kSumma);
            } else if (OnTiliPuoli(debet) && OnTiliPuoli(kredit)) {
                NettoVastatilinKanssa(istunto, avain);
            }
        }
        // The keys are read again only when the VAT layer wrote something.
        if (istunto.db().Muutoslaskuri() == muutokset) return;
        dataPaivakirja_->Requery();
        lisatty = dataPaivakirja_->RecordCount() != ennen;
        if (lisatty) Varita();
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
    if (!KirjoitaKeskenOleva()) return;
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
                                          std::max(0, AloitusSarake(uusiTosite, true)));
            AlkuValinta();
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
        gridPaivakirja->SiirryRiville(gridPaivakirja->RiviIndeksi() + 1, std::max(0, AloitusSarake(tasan, false)));
        AlkuValinta();
        return;
    }
    dataPaivakirja_->AddNew();
    dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kTositenumero), static_cast<qint64>(gSeuraavaTosno));
    MuistaAnnettuTositenumero(*istunto, gSeuraavaTosno);
    dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kPaivamaara), paiva);
    dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kTositelaji), laji);
    gridPaivakirja->Refresh();
    gridPaivakirja->SetCol(std::max(0, AloitusSarake(tasan, true)));
    AlkuValinta();
}

// The ready row at the journal's end starts from the number, date and type
// the journal's end gives (ValmiinRivinArvot): after the journal is bound and
// after the grid wrote its new row. After a routine changed the rows (the VAT
// postings among them) a waiting ready row moves its number on past theirs
// and keeps its date and type. The values wait on the grid's new row wherever
// the cursor is. A ready row the user has started keying is left as it is.
void formKirjaus::PaivitaValmisRivi()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki() || !dataPaivakirja_) return;
    if (gridPaivakirja->OllaanLisaysrivilla() && gridPaivakirja->DataChanged()) return;
    Suojaa(172, QString(), QStringLiteral("PaivitaValmisRivi"), [&] {
        const ValmisRivi v = ValmiinRivinArvot(*istunto);
        gSeuraavaTosno = v.nro;
        // A ready row already waiting keeps the date and type of the last
        // keyed voucher; only its number moves.
        const bool odottaa = !gridPaivakirja->LisaysrivinArvo(kTositenumero).isNull();
        gridPaivakirja->AsetaLisaysrivinArvo(kTositenumero, static_cast<qint64>(v.nro));
        if (odottaa) return;
        gridPaivakirja->AsetaLisaysrivinArvo(kPaivamaara, v.pvm);
        gridPaivakirja->AsetaLisaysrivinArvo(kTositelaji, v.laji.isEmpty() ? QVariant() : QVariant(v.laji));
    });
}

bool formKirjaus::KirjoitaKeskenOleva(bool lahdetaan)
{
    const bool ok = lahdetaan ? gridPaivakirja->PaataEnnenSulkemista() : gridPaivakirja->Update();
    lisattyLoppuun_ = QVariant();
    return ok;
}

// The new row was left by the mouse or the arrows and written at the
// journal's end: the cursor comes back to the end, into the column it was
// moved to. A ready row waits there with the next number (by the numbering
// rule), the date and the type of the last keyed row, unless the last row is
// itself an empty voucher row. A completely empty row that was written goes,
// and the row before it gives the values.
void formKirjaus::ValmisRiviLoppuun(Kirjanpitoistunto& istunto, qint64 kirjoitettu, int sarake)
{
    Suojaa(1234, QStringLiteral("formKirjaus"), QStringLiteral("gridPaivakirja_RowColChange, paikka = 9"), [&] {
        PvkRivi lahde = LueRivi(istunto, kirjoitettu);
        const bool aivanTyhja = OnkoVikaRiviAivanTyhja(istunto);
        if (aivanTyhja) {
            const qint64 edellinen = pvkloppu::EdellinenAvain(istunto, kirjoitettu);
            if (edellinen >= 0) lahde = LueRivi(istunto, edellinen);
        }
        bool valmisRivi = false;
        if (aivanTyhja || !OnkoVikaTositeriviTyhja(istunto)) {
            const long nro = static_cast<long>(lahde[kTositenumero].toLongLong());
            const QString laji = tekstina(lahde[kTositelaji]);
            const double ero = PaivitaDKero(istunto, nro, laji);
            gSeuraavaTosno = SeuraavaTositenumero(nro, ero);
            if (aivanTyhja) {
                Nosto kesken(gPvkKasittelyKesken);
                PoistaRivi(istunto, kirjoitettu);
                dataPaivakirja_->Requery();
            }
            if (!OnkoVikaTositeriviTyhja(istunto)) {
                dataPaivakirja_->MoveLast();
                dataPaivakirja_->AddNew();
                dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kTositenumero), static_cast<qint64>(gSeuraavaTosno));
                MuistaAnnettuTositenumero(istunto, gSeuraavaTosno);
                dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kPaivamaara), lahde[kPaivamaara]);
                dataPaivakirja_->AsetaArvo(PvkKenttaNimet().at(kTositelaji), laji);
                valmisRivi = true;
            }
        }
        if (!valmisRivi) dataPaivakirja_->MoveLast();
        gridPaivakirja->Refresh();
        const qint64 maara = dataPaivakirja_->RecordCount();
        gridPaivakirja->SiirryRiville(static_cast<int>(valmisRivi ? maara : std::max<qint64>(0, maara - 1)), sarake);
        if (aivanTyhja) Varita();
    });
}

// The first key typed into the start column: in overtype mode it replaces
// the first character of the carried text, in insert mode it goes before it.
// The carried date is the exception: what is typed replaces it whole, so a
// shorter date leaves no tail of the old one behind, and a day or a day and
// month typed alone takes the rest from it (TaydennaPaivamaara).
void formKirjaus::AlkuValinta()
{
    gridPaivakirja->SetSelStart(0);
    if (gridPaivakirja->Col() == kPaivamaara)
        gridPaivakirja->SetSelLength(static_cast<int>(gridPaivakirja->Text().size()));
    else
        gridPaivakirja->SetSelLength(gValiinTila ? 0 : 1);
}

// The start column of the next row: the second visible column when the
// voucher balances, else the column of "eitasara.oma" (0 mid-journal).
int formKirjaus::AloitusSarake(bool tasan, bool lopussa) const
{
    AloitusSarakkeet s;
    for (int i = 0; i < 10; ++i) {
        s.nakyvat[i] = gridPaivakirja->Columns(i).Visible();
        s.suunnitellut << suunnittelu_[i].otsikko;
        s.otsikot << gridPaivakirja->Columns(i).Caption();
    }
    if (tasan) return TokaNakyvaSara(s);
    if (!lopussa || !dataPaivakirja_) return 0;
    const QString asetus = EiTasanAsetus();
    std::array<QString, 7> tekstit;
    if (asetus.trimmed() == QStringLiteral("teksti")) {
        // The last keyed row: the last stored row, or the one before a fresh
        // voucher row left at the end.
        auto klooni = dataPaivakirja_->Clone();
        klooni->MoveLast();
        const auto tyhja = [&] {
            for (int i : {kDebet, kKredit, kSumma})
                if (!tekstina(klooni->Arvo(PvkKenttaNimet().at(i))).trimmed().isEmpty()) return false;
            return true;
        };
        if (!klooni->Eof() && tyhja()) klooni->MovePrevious();
        if (!klooni->Bof() && !klooni->Eof())
            for (int i = 0; i < 7; ++i) tekstit[i] = tekstina(klooni->Arvo(PvkKenttaNimet().at(kKustannuspaikka + i)));
    }
    return EiTasanAloitusSara(asetus, s, tekstit);
}

void formKirjaus::Varita()
{
    Suojaa(9753, QStringLiteral("TositteidenErottelu"), QStringLiteral("JokaToinenTosite"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        varitetaan_ = istunto && istunto->PvkAuki() && VaritysPaalla();
        if (!varitetaan_) {
            parit_.clear();
        } else {
            tositteet_.clear();
            for (const QVariantList& r : istunto->db().Rivit(
                     QStringLiteral("SELECT Tositenumero, Tositelaji FROM %1 ORDER BY Rivijarjestys")
                         .arg(Lainaa(istunto->PvkTaulu()))))
                tositteet_.push_back({r.value(0), tekstina(r.value(1))});
            PaivitaTositeparit(tositteet_, parit_);
        }
        if (!varitetaan_) tositteet_.clear();
        gridPaivakirja->viewport()->update();
    });
}

void formKirjaus::VaritaRivista(int rivi, const QVariant& nro, const QString& laji)
{
    if (!varitetaan_ || !dataPaivakirja_) return Varita();
    const qint64 maara = dataPaivakirja_->RecordCount();
    const size_t r = static_cast<size_t>(rivi);
    const bool lisatty = rivi >= 0 && r == tositteet_.size() && maara == rivi + 1;
    const bool muutettu = rivi >= 0 && r < tositteet_.size() && maara == static_cast<qint64>(tositteet_.size());
    if (!lisatty && !muutettu) return Varita();
    Suojaa(9753, QStringLiteral("TositteidenErottelu"), QStringLiteral("JokaToinenTosite"), [&] {
        const TositeAvain avain{nro, laji};
        if (lisatty) tositteet_.push_back(avain);
        else tositteet_[r] = avain;
        PaivitaTositeparitRivista(tositteet_, parit_, r);
        gridPaivakirja->viewport()->update();
    });
}
