/*
 * Shows a text listing in a fixed-pitch view with a status line and a stop button beneath it. The
 * window is filled in one of two ways: Tayta loads a finished listing, while Seuraa follows a
 * worker that is still writing and keeps a share in it through ajo_. RuutuajonKeskeytys reports
 * growth and end, which tilarivi turns into the status text together with viesti_. The font size
 * goes through the same range check whether it is typed or read from the file.
 */
#include "output/formTabTuloste.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "output/mahtuen.h"
#include "output/ruutuajo.h"
#include "output/ruutuajonkeskeytys.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tasalevea.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

QString RuutufonttiTiedosto() { return OhjelmanTiedosto(QStringLiteral("ruutfont.oma")); }

std::optional<double> TabTulosteenFonttikoko(const QString& vastaus)
{
    if (vastaus.trimmed().isEmpty()) return std::nullopt;
    const double koko = fe_yleisval(vastaus);
    // The limits lie just outside 1 and 20 so that both ends pass: 1 and 20 are taken, 0 and 25
    // give nullopt.
    if (koko > 0.9 && koko < 20.1) return koko;
    return std::nullopt;
}

double TallennettuRuutufontti()
{
    const QString rivi = fe_LueEkaRivi(RuutufonttiTiedosto()).trimmed();
    if (rivi.isEmpty()) return 0;
    const auto koko = TabTulosteenFonttikoko(rivi);
    // A stored size out of range counts as none, and fontti then keeps the size set in the
    // constructor.
    return koko ? *koko : 0;
}

formTabTuloste::formTabTuloste(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formTabTuloste"));
    listTuloste = LuoKontrolli<Tekstinakyma>(this, QStringLiteral("listTuloste"));
    listTuloste->setFont(TasaleveaFontti());
    listTuloste->AsetaRiviIlmanValintaa(true);
    lblTiedot = LuoKontrolli<QLabel>(this, QStringLiteral("lblTiedot"));
    // A long status line is cut at the window's edge: it never widens the window.
    lblTiedot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdKeskeyta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKeskeyta"));
    cmdKeskeyta->setText(QStringLiteral("Keskeytä"));
    cmdKeskeyta->setAutoDefault(false);
    cmdKeskeyta->setVisible(false);
    connect(listTuloste, &Tekstinakyma::KursoriSiirtyi, this, &formTabTuloste::tilarivi);
    QMenuBar* mb = Valikkorivi();
    QMenu* t = mb->addMenu(QStringLiteral("&Tiedosto"));
    QAction* sulje = t->addAction(QStringLiteral("&Sulje"));
    sulje->setObjectName(QStringLiteral("mnSulje"));
    connect(sulje, &QAction::triggered, this, &formTabTuloste::mnSulje_Click);
    QMenu* m = mb->addMenu(QStringLiteral("&Määritä"));
    QAction* fontti = m->addAction(QStringLiteral("&Kirjasinkoko..."));
    fontti->setObjectName(QStringLiteral("mnuFontti"));
    connect(fontti, &QAction::triggered, this, &formTabTuloste::mnuFontti_Click);
    if (!Suojaa(9997, QStringLiteral("tulostab"), QStringLiteral("Form_Load"), [&] {
            KielelleFormi(this);
            if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formTabTuloste"));
            if (PaaikkunaRunko* p = Paaikkuna())
                setGeometry(0, y(), TwipeistaPikseleiksi(p->ScaleWidth()), height());
        }))
        PalautaOsoitin();
}

void formTabTuloste::Tayta()
{
    AlustaTabTulosteFormi(*listTuloste);
    // Called after the fill, as is tilarivi, because new lines need not move the caret and so need
    // not send KursoriSiirtyi.
    fontti();
    tilarivi();
}

void formTabTuloste::Seuraa(std::shared_ptr<Ruutuajo> ajo)
{
    // The order matters: the old watcher goes first, so stopping its run can no longer send
    // signals to this window. Only then is the run replaced and a new watcher made for it. On the
    // first call both members are null and nothing is stopped.
    delete keskeytys_;
    if (ajo_) ajo_->Pysayta();
    ajo_ = std::move(ajo);
    keskeytys_ = new RuutuajonKeskeytys(ajo_, *listTuloste, *cmdKeskeyta, this);
    viesti_ = RuutuajonKeskeytys::Tulostetaan();
    connect(keskeytys_, &RuutuajonKeskeytys::Kasvoi, this, &formTabTuloste::tilarivi);
    // A complete listing clears the message; one cut short leaves the interrupted text on the
    // status line.
    connect(keskeytys_, &RuutuajonKeskeytys::Loppui, this, [this](bool kokonaan) {
        viesti_ = kokonaan ? QString() : RuutuajonKeskeytys::Keskeytetty();
        tilarivi();
    });
    fontti();
    tilarivi();
}

// After Tayta there is no watcher, and the answer is false.
bool formTabTuloste::Kesken() const { return keskeytys_ && keskeytys_->Kesken(); }

void formTabTuloste::tilarivi()
{
    const qint64 riveja = listTuloste->Riveja();
    const qint64 rivi = riveja > 0 ? listTuloste->Kursori().rivi + 1 : 0;
    QString teksti = QStringLiteral("Rivi %1/%2").arg(rivi).arg(riveja);
    if (!viesti_.isEmpty()) teksti += QStringLiteral("   ") + viesti_;
    lblTiedot->setText(teksti);
}

void formTabTuloste::keyPressEvent(QKeyEvent* e)
{
    // Esc stops a listing still being written, as "Keskeytä" does.
    if (e->key() == Qt::Key_Escape && keskeytys_ && keskeytys_->Keskeyta()) return;
    Tyoikkuna::keyPressEvent(e);
}

void formTabTuloste::fontti()
{
    const double koko = TallennettuRuutufontti();
    if (koko > 0) {
        // Copies the current font and changes its size only, so the view stays fixed-pitch.
        QFont f = listTuloste->font();
        f.setPointSizeF(koko);
        listTuloste->setFont(f);
    }
}

void formTabTuloste::mnSulje_Click() { close(); }

void formTabTuloste::mnuFontti_Click()
{
    const QString vastaus = InputBox(QStringLiteral("Syötä kirjasinkoko (1 - 20)"),
                                     QStringLiteral("Ruututulosteen kirjasinkoko"),
                                     QString::number(listTuloste->font().pointSizeF()));
    const auto koko = TabTulosteenFonttikoko(vastaus);
    // An empty or unfit answer changes neither the view nor the stored size.
    if (!koko) return;
    QFont f = listTuloste->font();
    f.setPointSizeF(*koko);
    listTuloste->setFont(f);
    se_KirjoitaTiedosto(RuutufonttiTiedosto(), QString::number(*koko));
}

void formTabTuloste::closeEvent(QCloseEvent* e)
{
    // A listing still being written stops; its temporary goes.
    if (ajo_) ajo_->Pysayta();
    Tyoikkuna::closeEvent(e);
}

void NaytaTabTuloste(const QString& otsikko, std::shared_ptr<Ruutuajo> ajo)
{
    // The window already open goes before the new one is made, so the two never stand side by
    // side.
    Unload(QStringLiteral("formTabTuloste"));
    auto* w = new formTabTuloste;
    // Set after the constructor, so a given caption replaces the translated one together with any
    // debug suffix.
    if (!otsikko.isEmpty()) w->setWindowTitle(otsikko);
    if (ajo)
        w->Seuraa(std::move(ajo));
    else
        w->Tayta();
    w->Show();
}

void formTabTuloste::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    // The status line and the stop button in a strip under the list.
    const int korkeus = std::max(lblTiedot->sizeHint().height(), cmdKeskeyta->sizeHint().height()) + 4;
    const int ala = std::max(height() - korkeus, 0);
    listTuloste->setGeometry(0, 0, width(), ala);
    const int nappi = cmdKeskeyta->sizeHint().width();
    // The button sits 2 pixels from the right edge and the label ends 4 pixels before it. In a
    // window 600 wide with a button of 80, the button starts at 518 and the label runs from 4 to
    // 514. The room is kept even while the button is hidden, and the lower bounds of 0 keep a tiny
    // window from giving negative sizes.
    cmdKeskeyta->setGeometry(std::max(width() - nappi - 2, 0), ala + 2, nappi, korkeus - 4);
    lblTiedot->setGeometry(4, ala + 2, std::max(width() - nappi - 10, 0), korkeus - 4);
}
