#include "output/frmRuudulle.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "output/leikepoyta.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/ikkunat.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <QCoreApplication>
#include <QTimer>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <algorithm>
#include <cmath>

namespace {
const QString Moduuli = QStringLiteral("euro");
const QString Ikkuna = QStringLiteral("frmRuudulle");

// The strip under the grid that holds the boxes and the button, and the
// boxes' distance from the bottom, in twips.
constexpr double kAlaosa = 400;
constexpr double kLaatikonEtaisyys = 350;
constexpr double kLaatikonKorkeus = 300;
constexpr double kSuurinLeveys = 32768;

int Px(double twipit)
{
    return TwipeistaPikseleiksi(twipit);
}

double Tw(int pikselit)
{
    return PikseleistaTwipeiksi(pikselit);
}

SSPanel* UusiLaatikko(QWidget* ikkuna, int i)
{
    auto* p = LuoKontrolli<SSPanel>(ikkuna, QStringLiteral("lblSumma"), i);
    p->setBevelOuter(SSPanel::Upotettu);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p->hide();
    return p;
}

// Moves a window that is in its normal state to the given share of the main
// window's inner area (left and top margins both a share of the width).
void Sijoita(frmRuudulle* f, double reuna, double osuus)
{
    PaaikkunaRunko* p = Paaikkuna();
    if (!p || IkkunanTila(f) != vbNormal)
        return;
    const double w = p->ScaleWidth(), h = p->ScaleHeight();
    Kehysikkuna(f)->setGeometry(Px(reuna * w), Px(reuna * w), Px(osuus * w), Px(osuus * h));
}

// The recordset to its last and first record, so the grid starts at the top.
void AlkuunJaLoppuun(frmRuudulle* f)
{
    if (!f->datRuudulle || f->datRuudulle->RecordCount() == 0)
        return;
    f->datRuudulle->MoveLast();
    f->datRuudulle->MoveFirst();
    f->grdRuudulle->Refresh();
}

bool Tyhja(Tietue& rs)
{
    return rs.RecordCount() == 0;
}

void IlmoitaTyhjasta()
{
    MsgBox(KielelleRuu(QStringLiteral("Ei tulostettavia rivejä.")), vbInformation,
           KielelleRuu(QStringLiteral("Tulostus ruudulle")));
}
}  // namespace

frmRuudulle::frmRuudulle(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(Ikkuna);
    setWindowTitle(QStringLiteral("Tuloste ruudulle"));
    resize(Px(9000), Px(6000));
    SSPanel1 = LuoKontrolli<SSPanel>(this, QStringLiteral("SSPanel1"));
    auto* a = new QVBoxLayout(SSPanel1);
    a->setContentsMargins(0, 0, 0, 0);
    grdRuudulle = LuoKontrolli<DataGrid>(SSPanel1, QStringLiteral("grdRuudulle"));
    grdRuudulle->SetAllowAddNew(false);
    grdRuudulle->SetAllowUpdate(false);
    grdRuudulle->SetAllowDelete(false);
    a->addWidget(grdRuudulle);
    lblSumma << UusiLaatikko(this, 0);
    cmdLeikepoydalle = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdLeikepoydalle"));
    cmdLeikepoydalle->setText(QStringLiteral("&Leikepöydälle"));
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, &frmRuudulle::cmdLeikepoydalle_Click);
    lblTila = LuoKontrolli<QLabel>(this, QStringLiteral("lblTila"));
    lblTila->hide();
    cmdKeskeyta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKeskeyta"));
    cmdKeskeyta->setText(QStringLiteral("&Keskeytä"));
    cmdKeskeyta->setAutoDefault(false);
    cmdKeskeyta->hide();
    connect(cmdKeskeyta, &QPushButton::clicked, this, &frmRuudulle::cmdKeskeyta_Click);
    // Esc in the grid stops a run too (the grid would take it as the end of
    // an edit, which this read-only grid never has).
    connect(grdRuudulle, &DataGrid::PreviewKeyDown, this, [this](int& koodi, int vaihto) {
        if (koodi != vbKeyEscape || vaihto != 0 || !ajo_ || ajo_->Loppunut()) return;
        koodi = 0;
        cmdKeskeyta_Click();
    });
    connect(grdRuudulle, &DataGrid::ColResize, this, &frmRuudulle::grdRuudulle_ColResize);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    try {
        Asettele(true);
    } catch (...) {
        // Boxes not built yet: the layout waits for the recordset.
    }
}

frmRuudulle::~frmRuudulle()
{
    grdRuudulle->AsetaTietue(nullptr);
    // A table still being filled: the run stops before its file goes.
    if (ajo_) ajo_->Pysayta();
    datRuudulle.reset();
    ajo_.reset();
    tyokanta_.reset();
    tiedosto_ = OmaValiaikainen();
}

void frmRuudulle::Seuraa(std::shared_ptr<Taulukkoajo> ajo, std::unique_ptr<Tietokanta> tyokanta,
                         OmaValiaikainen tiedosto, std::shared_ptr<const QList<qint64>> summat)
{
    ajo_ = std::move(ajo);
    tyokanta_ = std::move(tyokanta);
    tiedosto_ = std::move(tiedosto);
    ajonSummat_ = std::move(summat);
    // A run that has ended has committed every row: a recordset opened from
    // now on holds them all, and no more signals are needed.
    ajoLoppui_ = ajo_->Loppunut();
    connect(ajo_.get(), &Taulukkoajo::Kasvoi, this, &frmRuudulle::Kasva);
    connect(ajo_.get(), &Taulukkoajo::Loppui, this, &frmRuudulle::AjoLoppui);
    NaytaTila();
}

void frmRuudulle::Kasva()
{
    if (!datRuudulle || !ajo_) return;
    try {
        datRuudulle->RivejaLisatty(ajo_->Riveja());
    } catch (const Virhe&) {
        // The file was busy past the wait: the rows come with the next growth.
        return;
    }
    grdRuudulle->RivejaLisatty();
    NaytaTila();
}

bool frmRuudulle::TilaNakyy() const
{
    return ajo_ && (!ajo_->Loppunut() || ajo_->Pysaytetty());
}

void frmRuudulle::NaytaTila()
{
    const bool nakyy = TilaNakyy();
    const bool ajossa = nakyy && !ajo_->Loppunut();
    if (nakyy) {
        // The rows the grid has taken in, which the user can reach.
        const qint64 n = datRuudulle ? datRuudulle->RecordCount() : 0;
        lblTila->setText(ajossa ? KielelleRuu(QStringLiteral("Tulostetaan... rivejä ")) + Ryhmiteltyna(n) +
                                      KielelleRuu(QStringLiteral(". Esc tai Keskeytä pysäyttää tulostuksen."))
                                : KielelleRuu(QStringLiteral("Tulostus keskeytetty, rivejä ")) + Ryhmiteltyna(n) +
                                      QLatin1Char('.'));
    }
    const bool muuttui = lblTila->isHidden() == nakyy || cmdKeskeyta->isHidden() == ajossa;
    lblTila->setVisible(nakyy);
    cmdKeskeyta->setVisible(ajossa);
    if (!muuttui) return;
    try {
        Asettele(true);
    } catch (const Virhe& v) {
        if (v.numero != virhe::OhjaintaEiOle) throw;
    }
}

void frmRuudulle::cmdKeskeyta_Click()
{
    if (!ajo_ || ajo_->Loppunut()) return;
    // Waits for the worker: what it had committed stays in the table.
    ajo_->Pysayta();
    Kasva();
    NaytaTila();
}

void frmRuudulle::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && ajo_ && !ajo_->Loppunut()) {
        cmdKeskeyta_Click();
        e->accept();
        return;
    }
    Tyoikkuna::keyPressEvent(e);
}

bool frmRuudulle::Kesken() const
{
    return ajo_ && !ajoLoppui_;
}

void frmRuudulle::AjoLoppui(bool kokonaan)
{
    ajoLoppui_ = true;
    if (kokonaan) {
        Kasva();
        NaytaTila();
        NaytaSummat();
        return;
    }
    // A run that failed was reported; its half table is not shown. A run the
    // user stopped keeps what it had written.
    if (!ajo_->Pysaytetty()) {
        QTimer::singleShot(0, this, [this] { Unload(this); });
        return;
    }
    Kasva();
    NaytaTila();
}

void frmRuudulle::Sido(std::unique_ptr<Tietue> rs, bool summia)
{
    const int n = rs->KenttienMaara();
    summat = QList<qint64>(n, 0);
    summaSarake_ = QList<bool>(n, false);
    for (int i = 0; i < n; ++i)
        summaSarake_[i] = summia && rs->KentanTiedot(i).tyyppi == Kenttatyyppi::Double;
    // A table being filled is summed by its run.
    if (summia && summaSarake_.contains(true) && !ajo_) {
        // A clone of its own, so the bound recordset does not move.
        auto klooni = rs->Clone();
        for (klooni->MoveFirst(); !klooni->Eof(); klooni->MoveNext())
            for (int i = 0; i < n; ++i)
                if (summaSarake_[i]) {
                    const QVariant v = klooni->Arvo(i);
                    if (!v.isNull())
                        summat[i] += Sentit_fe_KaksDes(v.toDouble());
                }
    }
    datRuudulle = std::move(rs);
    grdRuudulle->PoistaSarakkeet();
    grdRuudulle->AsetaTietue(datRuudulle.get());
    for (int i = lblSumma.size(); i < grdRuudulle->ColumnCount(); ++i)
        lblSumma << UusiLaatikko(this, i);
    for (int i = 0; i < grdRuudulle->ColumnCount(); ++i) {
        lblSumma[i]->hide();
        if (i < n && summaSarake_[i]) {
            grdRuudulle->Columns(i).SetNumberFormat(QStringLiteral("0.00"));
            lblSumma[i]->setVisible(!TilaNakyy());
        }
    }
    NaytaSummat();
    // The rows a table being filled has when it is bound: the run may have
    // told of them before the window listened.
    if (ajo_) NaytaTila();
}

void frmRuudulle::NaytaSummat()
{
    const bool valmis = !Kesken();
    // A whole table's sums are its run's.
    if (valmis && ajo_ && ajo_->Kokonaan() && ajonSummat_ && ajonSummat_->size() == summat.size())
        summat = *ajonSummat_;
    for (int i = 0; i < summaSarake_.size() && i < lblSumma.size(); ++i)
        if (summaSarake_[i])
            lblSumma[i]->setCaption(valmis ? RahaTekstiRyhmiteltyna(double(summat[i]) / 100.0) : QString());
}

void frmRuudulle::Asettele(bool nappi)
{
    const double leveys = Tw(width());
    const double korkeus = Tw(height());
    if (korkeus > kAlaosa)
        SSPanel1->setGeometry(0, 0, Px(std::min(leveys, kSuurinLeveys)), Px(korkeus - kAlaosa));
    const int napinVasen = std::max(0, width() - cmdLeikepoydalle->sizeHint().width() - Px(120));
    if (nappi)
        cmdLeikepoydalle->setGeometry(napinVasen, Px(korkeus - kLaatikonEtaisyys), cmdLeikepoydalle->sizeHint().width(),
                                      Px(kLaatikonKorkeus));
    // The status line and the stop take the boxes' place while they show.
    const bool tila = TilaNakyy();
    if (tila) {
        const int keskeytaLeveys = cmdKeskeyta->sizeHint().width();
        const int keskeytaVasen = std::max(0, napinVasen - keskeytaLeveys - Px(120));
        cmdKeskeyta->setGeometry(keskeytaVasen, Px(korkeus - kLaatikonEtaisyys), keskeytaLeveys, Px(kLaatikonKorkeus));
        const int vasen = Px(120);
        const int oikea = cmdKeskeyta->isHidden() ? napinVasen : keskeytaVasen;
        lblTila->setGeometry(vasen, Px(korkeus - kLaatikonEtaisyys), std::max(0, oikea - vasen - Px(120)),
                             Px(kLaatikonKorkeus));
    }
    // The first column starts after the grid's row selectors.
    double x = Tw(SSPanel1->x() + grdRuudulle->x() + grdRuudulle->frameWidth() + grdRuudulle->verticalHeader()->width());
    for (int i = 0; i < grdRuudulle->ColumnCount(); ++i) {
        if (i >= lblSumma.size())
            throw Virhe(virhe::OhjaintaEiOle, QStringLiteral("lblSumma(%1)").arg(i));
        const DataGridSarake& s = grdRuudulle->Columns(i);
        if (!s.Visible()) {
            lblSumma[i]->hide();
            continue;
        }
        lblSumma[i]->setGeometry(Px(x), Px(korkeus - kLaatikonEtaisyys), Px(s.Width()), Px(kLaatikonKorkeus));
        lblSumma[i]->setVisible(!tila && i < summaSarake_.size() && summaSarake_[i]);
        x += s.Width();
    }
}

void frmRuudulle::JaaSarakeleveydet(double marginaali)
{
    const double ulkoleveys = Tw(Kehysikkuna(this)->width());
    const int n = grdRuudulle->ColumnCount();
    if (ulkoleveys <= marginaali || n == 0)
        return;
    for (int i = 0; i < n; ++i)
        grdRuudulle->Columns(i).SetWidth((ulkoleveys - marginaali) / n);
    grdRuudulle->Refresh();
}

void frmRuudulle::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    Suojaa(8203, Ikkuna, QStringLiteral("Form_Resize"), [&] {
        if (!datRuudulle)
            return;
        JaaSarakeleveydet(1500);
        try {
            Asettele(true);
        } catch (const Virhe& v) {
            if (v.numero != virhe::OhjaintaEiOle)
                throw;
        }
    });
}

void frmRuudulle::changeEvent(QEvent* e)
{
    Tyoikkuna::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    Suojaa(8293, Ikkuna, QStringLiteral("Form_Activate"), [&] {
        try {
            Asettele(true);
        } catch (const Virhe& v) {
            if (v.numero != virhe::OhjaintaEiOle)
                throw;
        }
    });
}

void frmRuudulle::grdRuudulle_ColResize(int, int&)
{
    Suojaa(8204, Ikkuna, QStringLiteral("grdRuudulle_ColResize"), [&] { Asettele(true); });
}

void frmRuudulle::cmdLeikepoydalle_Click()
{
    // The clipboard gets the whole table: a table still being filled is
    // waited for.
    if (ajo_) {
        ajo_->OdotaLoppua();
        if (!ajo_->Kokonaan()) return;
    }
    if (datRuudulle)
        se_RsLeikepoydalle(*datRuudulle->Clone());
}

void se_RsRuudulleAsetaSummaluukut(QWidget* ikkuna)
{
    Suojaa(82032, Moduuli, QStringLiteral("se_RsRuudulleAsetaSummaluukut"), [&] {
        auto* f = qobject_cast<frmRuudulle*>(ikkuna ? ikkuna : LadattuIkkuna(Ikkuna));
        if (!f)
            return;
        try {
            f->Asettele(false);
        } catch (const Virhe& v) {
            if (v.numero != virhe::OhjaintaEiOle)
                throw;
        }
    });
}

namespace {
// Shows the bound window modeless in the main window with its caption, and
// lays it out.
void Nayta(frmRuudulle* f, const QString& otsikko)
{
    // The window's Load gave the design title its debug caption.
    if (!otsikko.isEmpty()) {
        f->setWindowTitle(otsikko);
        se_DebugOtsikko(f);
    }
    f->Show();
    Sijoita(f, 0.05, 0.9);
    f->JaaSarakeleveydet(1500);
    se_RsRuudulleAsetaSummaluukut(f);
}

// The window over `rs` itself; `tyhja` and the caller's recordset are the
// one the caller handed.
void NaytaRuudulle(Tietue& kysytty, const std::function<std::unique_ptr<Tietue>()>& naytettava, bool hiljaa,
                   const QString& otsikko)
{
    if (Tyhja(kysytty)) {
        if (!hiljaa)
            IlmoitaTyhjasta();
        return;
    }
    Unload(Ikkuna);
    auto* f = new frmRuudulle();
    f->Sido(naytettava());
    Nayta(f, otsikko);
    AlkuunJaLoppuun(f);
}
// The sum of each double column of the table in cents, Null skipped, as
// frmRuudulle::Sido sums a recordset; 0 for the other columns. Only the
// double columns are read, and nothing when there are none.
QList<qint64> TaulunSummat(Tietokanta& db, const QString& taulu)
{
    const std::vector<Kentta> kentat = db.Kentat(taulu);
    QList<qint64> summat(qsizetype(kentat.size()), 0);
    QStringList sarakkeet;
    std::vector<int> paikat;
    for (int i = 0; i < int(kentat.size()); ++i)
        if (kentat[size_t(i)].tyyppi == Kenttatyyppi::Double) {
            sarakkeet << Lainaa(kentat[size_t(i)].nimi);
            paikat.push_back(i);
        }
    if (paikat.empty()) return summat;
    Lukija l(db, QStringLiteral("SELECT %1 FROM %2").arg(sarakkeet.join(QLatin1Char(',')), Lainaa(taulu)));
    while (l.Seuraava())
        for (int j = 0; j < int(paikat.size()); ++j)
            if (!l.OnNull(j)) summat[paikat[size_t(j)]] += Sentit_fe_KaksDes(l.Luku(j));
    return summat;
}
}  // namespace

frmRuudulle* se_RsRuudulleTaustalla(const QString& lahde, OmaValiaikainen tiedosto, std::unique_ptr<Tietokanta> tyo,
                                    const QString& taulu, Taulukkoajo::Kirjoittaja kirjoita, const Ruutuvaihe& vaihe,
                                    bool hiljaa, const QString& otsikko)
{
    frmRuudulle* tulos = nullptr;
    Suojaa(2038, Moduuli, QStringLiteral("se_RsRuudulle"), [&] {
        // The previous window, its run and its file go first.
        Unload(Ikkuna);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto summat = std::make_shared<QList<qint64>>();
        auto ajo = std::make_shared<Taulukkoajo>(
            lahde, std::move(tyo),
            [kirjoita = std::move(kirjoita), summat, taulu](Tietokanta& l, Tietokanta& t,
                                                            const Taulukkoajo::Kirjoitettu& k) {
                const qint64 n = kirjoita(l, t, k);
                *summat = TaulunSummat(t, taulu);
                return n;
            },
            vaihe);
        {
            Tiimalasi lasi;
            ajo->OdotaAlkua();
        }
        if (ajo->Loppunut() && (!ajo->Kokonaan() || ajo->Riveja() == 0)) {
            if (ajo->Kokonaan() && !hiljaa) IlmoitaTyhjasta();
            return;
        }
        auto* f = new frmRuudulle();
        try {
            const QString polku = tiedosto.Polku();
            f->Seuraa(ajo, Tietokanta::Avaa(polku), std::move(tiedosto), summat);
            f->Sido(std::make_unique<Tietue>(f->Tyokanta(), taulu, TietueTyyppi::Dynaset));
        } catch (...) {
            Unload(f);
            throw;
        }
        Nayta(f, otsikko);
        tulos = f;
    });
    return tulos;
}

void se_RsRuudulle(Tietue& rs, bool hiljaa, const QString& otsikko)
{
    Suojaa(2038, Moduuli, QStringLiteral("se_RsRuudulle"),
           [&] { NaytaRuudulle(rs, [&] { return rs.Clone(); }, hiljaa, otsikko); });
}

void se_RsRuudulle(std::unique_ptr<Tietue> rs, bool hiljaa, const QString& otsikko)
{
    Suojaa(2038, Moduuli, QStringLiteral("se_RsRuudulle"), [&] {
        Tietue& kysytty = *rs;
        NaytaRuudulle(kysytty, [&] { return std::move(rs); }, hiljaa, otsikko);
    });
}

void se_RsRuudulleModaalinen(Tietue& rs, bool hiljaa, const QString& otsikko)
{
    frmRuudulle* f = nullptr;
    Suojaa(2038, Moduuli, QStringLiteral("se_RsRuudulle"), [&] {
        if (Tyhja(rs)) {
            if (!hiljaa)
                IlmoitaTyhjasta();
            return;
        }
        f = new frmRuudulle();
        f->setObjectName(QStringLiteral("frmRuudulleModaalinen"));
        f->AsetaMdiLapsi(false);
        f->Sido(rs.Clone());
        if (!otsikko.isEmpty()) {
            f->setWindowTitle(otsikko);
            se_DebugOtsikko(f);
        }
        f->JaaSarakeleveydet(700);
        se_RsRuudulleAsetaSummaluukut(f);
        AlkuunJaLoppuun(f);
        f->Show(vbModal);
    });
    if (f)
        Unload(f);
}

void se_RsRuudulleMaksulista(Tietue& rs)
{
    Suojaa(20381, Moduuli, QStringLiteral("se_RsRuudulleMaksulista"), [&] {
        if (Tyhja(rs)) {
            IlmoitaTyhjasta();
            return;
        }
        Unload(Ikkuna);
        auto* f = new frmRuudulle();
        f->Sido(rs.Clone());
        DataGrid* g = f->grdRuudulle;
        const int n = g->ColumnCount();
        for (int i : {4, 5})
            if (i < n)
                g->Columns(i).SetWidth(2 * g->Columns(i).Width());
        for (int i : {0, 1, 3, 7, 8})
            if (i < n)
                g->Columns(i).SetWidth(50);
        for (int i = 0; i < n; ++i)
            if (f->datRuudulle->KentanTiedot(i).tyyppi == Kenttatyyppi::Double)
                g->Columns(i).SetWidth(1000);
        f->Show();
        AsetaIkkunanTila(f, vbNormal);
        Sijoita(f, 0.01, 0.98);
        se_RsRuudulleAsetaSummaluukut(f);
        AlkuunJaLoppuun(f);
    });
}

void se_RsRuudullePvk(Tietue& rs, bool hiljaa)
{
    frmRuudulle* f = nullptr;
    Suojaa(9938, Moduuli, QStringLiteral("se_RsRuudullePvk"), [&] {
        if (Tyhja(rs)) {
            if (!hiljaa)
                IlmoitaTyhjasta();
            return;
        }
        f = new frmRuudulle();
        f->setObjectName(QStringLiteral("frmRuudullePvk"));
        f->AsetaMdiLapsi(false);
        f->Sido(rs.Clone(), false);
        DataGrid* g = f->grdRuudulle;
        const int n = g->ColumnCount();
        if (n > 10)
            g->Columns(10).SetVisible(false);
        if (n > 2)
            g->Columns(2).SetWidth(g->Columns(2).Width() / 2);
        if (n > 9)
            g->Columns(9).SetNumberFormat(QStringLiteral("### ### ### ##0.00"));
        AlkuunJaLoppuun(f);
        gPeruttu = -1;
        f->Show(vbModal);
    });
    if (f)
        Unload(f);
}
