/*
 * Implements a text editor window that doubles as a viewer for listings. Two views share one
 * place: an editable text box, and a read-only view for the screen listing and very large files;
 * vainLuku_ tells which is in use, and saving, searching, copying and printing all branch on it.
 * levylta loads a file and picks the view, Kirjoita saves, and jatketaanko guards unsaved text
 * before it is dropped. polku_ and viesti_ hold the path and last message that alaohje and
 * otsikkorivi put on the screen. The free functions at the end create and show the windows.
 */
#include "shell/frmTamlorMuistio.h"

#include "output/ruutuajo.h"
#include "output/ruutuajonkeskeytys.h"

#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/lomakeapu.h"
#include "common/merkistot.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "common/tukityokalut.h"
#include "company/yritysovi.h"
#include "output/tulostustyo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tasalevea.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"
#include "platform/system/rivihakemisto.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

const QString kModuuli = QStringLiteral("frmTamlorMuistio");
const QString kOtsikko = QStringLiteral("Vidivazevud");
// The UTF-8 byte order mark. Kirjoita puts it before a text saved in UTF-8, and it is how such a
// file is told from a code page one on reading.
const QByteArray kUtf8Alku("\xEF\xBB\xBF");
// A file this large is shown read-only: the text box would hold and lay out
// all of it.
constexpr qint64 kMuokattavanRaja = qint64(2) << 20;
// Lines read at a time when the whole shown file is walked (printing, saving).
constexpr qint64 kRivipala = 4096;

// A printout to screen is shown, not edited: the screen-listing file, or
// any file too large for the text box.
bool Tulosteena(const QString& polku)
{
    const QFileInfo tieto(polku);
    // The limit itself counts as too large: a file of 2097152 bytes is read-only, one byte less
    // can be edited. A missing file has size 0 and passes on.
    if (tieto.size() >= kMuokattavanRaja) return true;
    if (gRuutuTiedosto.isEmpty()) return false;
    const QFileInfo ruutu(gRuutuTiedosto);
    // Canonical paths make a relative path or a link match the same file. They are empty for files
    // that do not exist, so exists() keeps two empty paths from counting as equal.
    return ruutu.exists() && tieto.canonicalFilePath() == ruutu.canonicalFilePath();
}

// Every line of the shown file in order, a piece at a time.
template <class F>
void KayRivit(const Rivihakemisto& h, F&& f)
{
    // With 10000 lines the pieces start at 0, 4096 and 8192, so only one piece of the text is held
    // at a time.
    for (qint64 i = 0; i < h.Riveja(); i += kRivipala)
        for (const QString& rivi : h.Rivit(i, kRivipala)) f(rivi);
}

// One file for all windows of this class, so the position stored last is the one that stays.
QString paikkatiedosto()
{
    return gJuurenPolku + QStringLiteral("muisikk.oma");
}

// Adds the module name to Suojaa and drops its result. A return inside f leaves only f, not the
// calling method, so methods that must answer something set a variable outside the lambda.
template <class F>
void suojaa(long vaihe, const char* rutiini, F&& f)
{
    Suojaa(vaihe, kModuuli, QString::fromLatin1(rutiini), std::forward<F>(f));
}

}  // namespace

frmTamlorMuistio::frmTamlorMuistio(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTamlorMuistio"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* mb = new QMenuBar(this);
    v->setMenuBar(mb);
    // With a null f the action is left unconnected and the caller connects the returned action
    // itself, as mnuSulje does with close().
    const auto kohta = [this](QMenu* m, const char* nimi, const char* teksti, void (frmTamlorMuistio::*f)()) {
        QAction* a = m->addAction(QString::fromUtf8(teksti));
        a->setObjectName(QString::fromLatin1(nimi));
        if (f)
            connect(a, &QAction::triggered, this, f);
        return a;
    };
    QMenu* t = mb->addMenu(QStringLiteral("Tiedosto"));
    t->setObjectName(QStringLiteral("mnuTiedosto"));
    kohta(t, "mnuMonista", "Monista (uusi ikkuna samalla sisällöllä)", &frmTamlorMuistio::mnuMonista_Click);
    kohta(t, "mnuUusiIkkuna", "Uusi ikkuna", &frmTamlorMuistio::mnuUusiIkkuna_Click);
    kohta(t, "mnuUusi", "Tyhjennä", &frmTamlorMuistio::mnuTyhjenna_Click);
    kohta(t, "mnuAvaa", "Avaa", &frmTamlorMuistio::mnuAvaa_Click);
    kohta(t, "mnuTallenna", "Tallenna", &frmTamlorMuistio::mnuTallenna_Click);
    kohta(t, "mnuTallennaNimella", "Tallenna nimellä ..", &frmTamlorMuistio::mnuTallennaNimella_Click);
    mnuTulostaOletustulostimelle = kohta(t, "mnuTulostaOletustulostimelle", "Tulosta oletustulostimelle",
                                         &frmTamlorMuistio::mnuTulostaOletustulostimelle_Click);
    kohta(t, "mnuTulosta", "Tulosta", &frmTamlorMuistio::mnuTulosta_Click);
    connect(kohta(t, "mnuSulje", "Sulje", nullptr), &QAction::triggered, this, &QWidget::close);
    mnuSuljeKaikki = kohta(t, "mnuSuljeKaikki", "Sulje kaikki", nullptr);
    mnuSuljeKaikki->setVisible(false);
    // The printer name is fetched each time the menu opens, so the text follows a change of
    // printer.
    connect(t, &QMenu::aboutToShow, this, [this] {
        suojaa(2024032027, "mnuTiedosto_Click", [&] {
            mnuTulostaOletustulostimelle->setText(QStringLiteral("Tulosta oletustulostimelle (") +
                                                  Printer().DeviceName() + QLatin1Char(')'));
        });
    });
    QMenu* m = mb->addMenu(QStringLiteral("Muokkaa"));
    m->setObjectName(QStringLiteral("mnuMuokkaa"));
    kohta(m, "mnuUTF8toANSI", "Korvaa UTF-8 merkit ANSI merkeillä", &frmTamlorMuistio::mnuUTF8toANSI_Click);
    kohta(m, "mnuKopioi", "Kopioi leikepöydälle", &frmTamlorMuistio::mnuKopioi_Click);
    kohta(m, "mnuLiita", "Liitä leikepöydältä", &frmTamlorMuistio::mnuLiita_Click);
    QMenu* o = mb->addMenu(QStringLiteral("Ohje"));
    o->setObjectName(QStringLiteral("mnuOhje"));
    connect(o->addAction(QStringLiteral("&Etätuki")), &QAction::triggered, this, [] { sremo_KaynnistaAsenna(1); });
    connect(o->addAction(QStringLiteral("Ohjesivu netissä")), &QAction::triggered, this,
            [] { se_AvaaUrl(fe_NettiOsoite(nettiosoite::MuistioSivu)); });
    connect(o->addAction(QStringLiteral("Näytä maa -asetuksia ja ympäristötietoja")), &QAction::triggered, this,
            [] { se_NaytaMaaAsetukset(); });
    o->addSeparator();
    connect(o->addAction(QStringLiteral("&Tietoja Tamlor Muistiosta ...")), &QAction::triggered, this, [] {
        suojaa(2024032028, "mnuTietojaTamlorMuistiosta_Click",
               [] { MsgBox(QStringLiteral("Tamlor Muistio\n\n"), vbOKOnly, QStringLiteral("Tamlor Muistio")); });
    });

    auto* haku = new QGridLayout;
    txtEtsi = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtEtsi"));
    cmdEtsi[0] = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdEtsi"), 0);
    cmdEtsi[0]->setText(QStringLiteral("Etsi Seuraava >>"));
    cmdEtsi[1] = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdEtsi"), 1);
    cmdEtsi[1]->setText(QStringLiteral("<< Etsi edellinen"));
    chkSamaKirjasinkoko = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkSamaKirjasinkoko"));
    chkSamaKirjasinkoko->setText(QStringLiteral("sama kirjasinkoko"));
    txtKorvaa = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtKorvaa"));
    cmdKorvaa = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKorvaa"));
    cmdKorvaa->setText(QStringLiteral("Korvaa"));
    haku->addWidget(txtEtsi, 0, 0);
    haku->addWidget(cmdEtsi[1], 0, 1);
    haku->addWidget(cmdEtsi[0], 0, 2);
    haku->addWidget(chkSamaKirjasinkoko, 0, 3);
    haku->addWidget(new QLabel(QStringLiteral("Korvaava:"), this), 1, 0);
    haku->addWidget(txtKorvaa, 1, 1);
    haku->addWidget(cmdKorvaa, 1, 2);
    v->addLayout(haku);
    txtTamlorMuistio = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtTamlorMuistio"));
    txtTamlorMuistio->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Listings and printouts come here with their columns padded by blanks:
    // they line up only when every character takes the same width.
    txtTamlorMuistio->setFont(TasaleveaFontti(txtTamlorMuistio->font().pointSizeF()));
    v->addWidget(txtTamlorMuistio, 1);
    txtTuloste = LuoKontrolli<Tekstinakyma>(this, QStringLiteral("txtTuloste"));
    // Both views keep the same font: the size buttons change them together, and printing reads it
    // from the text box even when the listing is shown.
    txtTuloste->setFont(txtTamlorMuistio->font());
    txtTuloste->setVisible(false);
    v->addWidget(txtTuloste, 1);
    lblTiedot = LuoKontrolli<QLabel>(this, QStringLiteral("lblTiedot"));
    // A long status line is cut at the window's edge: it never widens the window.
    lblTiedot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(lblTiedot);
    auto* napit = new QHBoxLayout;
    const auto nappi = [&](const char* nimi, const char* teksti) {
        auto* b = LuoKontrolli<QPushButton>(this, QString::fromLatin1(nimi));
        b->setText(QString::fromUtf8(teksti));
        // Push buttons in a Qt dialog are auto-default, and Enter in the search or replace field
        // would press one of them. The three search buttons, made without this helper, are handled
        // after the row is built.
        b->setAutoDefault(false);
        napit->addWidget(b);
        return b;
    };
    cmdTallenna = nappi("cmdTallenna", "Tallenna");
    cmdTallennaNimella = nappi("cmdTallennaNimella", "Tallenna nimellä");
    cmdPienennaFontti = nappi("cmdPienennaFontti", "-");
    cmdSuurennaFontti = nappi("cmdSuurennaFontti", "+");
    cmdKeskitaIkkuna = nappi("cmdKeskitaIkkuna", "Keskitä ikkuna");
    cmdPoistu = nappi("cmdPoistu", "Poistu");
    cmdKeskeyta = nappi("cmdKeskeyta", "Keskeytä");
    cmdKeskeyta->setVisible(false);
    cmdEnd = nappi("cmdEnd", "End");
    cmdEnd->setVisible(gKehittajaTila == -1);
    v->addLayout(napit);
    for (QPushButton* b : {cmdEtsi[0], cmdEtsi[1], cmdKorvaa})
        b->setAutoDefault(false);

    connect(cmdEtsi[0], &QPushButton::clicked, this, [this] { suojaa(202403203, "cmdEtsi_Click", [&] { Etsi(0); }); });
    connect(cmdEtsi[1], &QPushButton::clicked, this, [this] { suojaa(202403203, "cmdEtsi_Click", [&] { Etsi(1); }); });
    connect(cmdKorvaa, &QPushButton::clicked, this, &frmTamlorMuistio::cmdKorvaa_Click);
    connect(cmdTallenna, &QPushButton::clicked, this, &frmTamlorMuistio::mnuTallenna_Click);
    connect(cmdTallennaNimella, &QPushButton::clicked, this, &frmTamlorMuistio::mnuTallennaNimella_Click);
    connect(cmdPienennaFontti, &QPushButton::clicked, this, &frmTamlorMuistio::cmdPienennaFontti_Click);
    connect(cmdSuurennaFontti, &QPushButton::clicked, this, &frmTamlorMuistio::cmdSuurennaFontti_Click);
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, &frmTamlorMuistio::cmdKeskitaIkkuna_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, &QWidget::close);
    // _Exit ends the process at once: no closeEvent, no question about unsaved text and no
    // destructors. The button shows only when gKehittajaTila is -1.
    connect(cmdEnd, &QPushButton::clicked, this, [] { std::_Exit(0); });
    connect(txtTamlorMuistio, &QPlainTextEdit::textChanged, this, &frmTamlorMuistio::alaohje);
    connect(txtTamlorMuistio, &QPlainTextEdit::cursorPositionChanged, this, &frmTamlorMuistio::alaohje);
    connect(txtTuloste, &Tekstinakyma::KursoriSiirtyi, this, &frmTamlorMuistio::alaohje);
    // Ctrl+F and F3: search again, or go to the search box.
    const auto uudelleen = [this] {
        // All four keys repeat the direction used last, so Shift+F3 does not turn the search
        // round.
        suojaa(2024032010, "Form_KeyDown", [&] {
            if (txtEtsi->text().isEmpty())
                txtEtsi->setFocus();
            else
                Etsi(suunta_);
        });
    };
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3),
                                  QKeySequence(Qt::SHIFT | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F3)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, uudelleen);

    resize(TwipeistaPikseleiksi(9000), TwipeistaPikseleiksi(7000));
    suojaa(2024032011, "Form_Load", [&] {
        otsikkorivi();
        se_DebugOtsikko(this);
        alaohje();
    });
}

// A read-only view never counts as changed, so jatketaanko lets it go without a question.
bool frmTamlorMuistio::Muutettu() const
{
    // The document knows whether it changed since it was loaded or saved.
    return !vainLuku_ && txtTamlorMuistio->document()->isModified();
}

// Builds the whole text as one string, which the clipboard needs. Saving and printing walk a shown
// file with KayRivit instead.
QString frmTamlorMuistio::Teksti() const
{
    return vainLuku_ ? txtTuloste->Teksti() : txtTamlorMuistio->toPlainText();
}

// Switches the flag, the visible view and the commands, but loads nothing: the caller fills the
// view that is to be shown and empties the other.
void frmTamlorMuistio::NaytaVainLuku(bool vainLuku)
{
    vainLuku_ = vainLuku;
    txtTamlorMuistio->setVisible(!vainLuku);
    txtTuloste->setVisible(vainLuku);
    // What would change the text has nothing to change.
    cmdKorvaa->setEnabled(!vainLuku);
    // The actions are found by the object names given in the constructor. A name that no longer
    // matches is skipped silently and its action stays as it was.
    for (const char* n : {"mnuUTF8toANSI", "mnuLiita"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(n))) a->setEnabled(!vainLuku);
}

// An empty path or a missing file is passed over and the window stays as it is. It does not ask
// about unsaved text; mnuAvaa_Click does that before it calls levylta.
void frmTamlorMuistio::AvaaTiedosto(const QString& polku)
{
    suojaa(2024032015, "lblExecute_Change", [&] {
        if (!polku.isEmpty() && QFileInfo(polku).isFile())
            levylta(polku);
    });
}

// Shows a listing while it is still being written. ajo must not be null, since its path is read at
// once; a run followed earlier is stopped first.
void frmTamlorMuistio::SeuraaAjoa(std::shared_ptr<Ruutuajo> ajo)
{
    suojaa(2024032061, "SeuraaAjoa", [&] {
        // The old object goes before its run is stopped, so its signals can no longer change the
        // status line of the new run.
        delete keskeytys_;
        keskeytys_ = nullptr;
        if (ajo_) ajo_->Pysayta();
        ajo_ = std::move(ajo);
        // Uses ajo_ and not the parameter, which was emptied by the move above.
        keskeytys_ = new RuutuajonKeskeytys(ajo_, *txtTuloste, *cmdKeskeyta, this);
        txtTamlorMuistio->clear();
        NaytaVainLuku(true);
        polku_ = ajo_->Polku();
        viesti_ = RuutuajonKeskeytys::Tulostetaan();
        connect(keskeytys_, &RuutuajonKeskeytys::Kasvoi, this, &frmTamlorMuistio::alaohje);
        // The flag tells a finished run from an interrupted one. polku_ is read when the signal
        // arrives, not when the connection is made.
        connect(keskeytys_, &RuutuajonKeskeytys::Loppui, this, [this](bool kokonaan) {
            ajoLoppui(kokonaan ? QStringLiteral("Luettu tiedosto ") + polku_ : RuutuajonKeskeytys::Keskeytetty());
        });
        alaohje();
        otsikkorivi();
    });
}

void frmTamlorMuistio::ajoLoppui(const QString& viesti)
{
    viesti_ = viesti;
    alaohje();
}

// Marks the text as a fresh copy that counts as unchanged until edited. With an empty path polku_
// is left alone; if that is empty too, the first save asks for a name.
void frmTamlorMuistio::Monistettu(const QString& aika, const QString& polku)
{
    suojaa(2024032017, "lblMonistettu_Change", [&] {
        if (!polku.isEmpty())
            polku_ = polku;
        txtTamlorMuistio->document()->setModified(false);
        viesti_ = QStringLiteral("Kopioitu toisen ikkunan sisältö tähän Tamlor Muistioon ") + aika;
        alaohje();
    });
}

// Sets the extension and the description that the file dialogs use. The comparison ignores case,
// but the extension is kept as given: "csv" becomes "csv-tiedostot" and "TXT" becomes
// "TXT-tiedostot". An empty or one-character extension, like "*", means all files.
void frmTamlorMuistio::AsetaTarkenne(const QString& tarkenne)
{
    suojaa(2024032016, "lblExt_Change", [&] {
        tarkenne_ = tarkenne;
        const QString t = tarkenne.toLower();
        if (t == QLatin1String("oma"))
            suodatin_ = QStringLiteral("Määrittelytiedosto");
        else if (t == QLatin1String("exe"))
            suodatin_ = QStringLiteral("Ohjelmat");
        else if (t == QLatin1String("lom"))
            suodatin_ = QStringLiteral("Lomakesovitus");
        else if (t == QLatin1String("*") || tarkenne.size() < 2)
            suodatin_ = QStringLiteral("Kaikki tiedostot");
        else
            suodatin_ = tarkenne + QStringLiteral("-tiedostot");
    });
}

// Loads a file into the view that suits it. If access is refused, the method returns before
// anything changes, so the earlier text, path and title stay together.
void frmTamlorMuistio::levylta(const QString& polku)
{
    suojaa(2024032036, "levylta", [&] {
        if (!SaakoAvataYrityksenTiedoston(polku)) return;
        // muokattava_ overrides the test, so a window opened for editing uses the text box
        // whatever the file's size.
        if (!muokattava_ && Tulosteena(polku)) {
            txtTuloste->Avaa(polku);
            txtTamlorMuistio->clear();
            NaytaVainLuku(true);
        } else {
            // The Windows code page; a file this editor saved in UTF-8 carries its mark.
            const Rivihakemisto tiedosto(polku);
            txtTamlorMuistio->setPlainText(tiedosto.Teksti(0, tiedosto.Riveja()));
            // The text just read is the saved state; from here on only an edit makes Muutettu
            // true.
            txtTamlorMuistio->document()->setModified(false);
            txtTuloste->Tyhjenna();
            NaytaVainLuku(false);
        }
        polku_ = polku;
        viesti_ = QStringLiteral("Luettu tiedosto ") + polku;
        // Filling the text box has already run alaohje through its signals, with the old path and
        // perhaps the old view, so the line is made again once everything is set.
        alaohje();
        otsikkorivi();
    });
}

// Answers whether the current text may be dropped, and saves it first if the user wants that. A
// text of blanks alone counts as empty and goes without a question.
bool frmTamlorMuistio::jatketaanko()
{
    // Starts as no, so Cancel or a block that ends early keeps the text.
    bool saa = false;
    suojaa(2024032035, "jatketaanko", [&] {
        // An unchanged text, or an empty one, may always go.
        if (!Muutettu() || txtTamlorMuistio->toPlainText().trimmed().isEmpty()) {
            saa = true;
            return;
        }
        const int v = MsgBox(QStringLiteral("Tekstiä on muutettu. Tallennetaanko?"), vbYesNoCancel | vbQuestion,
                             QStringLiteral("TALLENNETAANKO?"));
        if (v == vbNo)
            saa = true;
        else if (v == vbYes) {
            mnuTallenna_Click();
            // Saving can fall through, for example when the user cancels the dialog for a new
            // name. The document is then still marked as changed, and the answer stays no.
            saa = !Muutettu();
        }
    });
    return saa;
}

void frmTamlorMuistio::otsikkorivi()
{
    suojaa(2024032037, "otsikkorivi", [&] {
        // A path ending in "luettelo.txt" gives "luettelo.txt - Vidivazevud"; without a path only
        // kOtsikko is shown.
        setWindowTitle(polku_.isEmpty() ? kOtsikko : QFileInfo(polku_).fileName() + QStringLiteral(" - ") + kOtsikko);
    });
}

// Runs on every caret move and text change, so whatever is added here must stay cheap.
void frmTamlorMuistio::alaohje()
{
    suojaa(2024032029, "alaohje", [&] {
        // Everything here is known without walking the text: its length,
        // the caret's line, column and position, the line count.
        qint64 merkkeja = 0, paikka = 0, rivi = 0, riveja = 0, sarake = 0;
        if (vainLuku_) {
            const Tekstinakyma::Kohta k = txtTuloste->Kursori();
            merkkeja = txtTuloste->Merkkeja();
            paikka = txtTuloste->Merkkipaikka(k);
            rivi = k.rivi;
            riveja = txtTuloste->Riveja();
            sarake = k.sarake;
        } else {
            const QTextCursor c = txtTamlorMuistio->textCursor();
            // characterCount includes the paragraph end that a document has even when empty, so an
            // empty text gives 1 - 1 = 0.
            merkkeja = txtTamlorMuistio->document()->characterCount() - 1;
            paikka = c.position();
            rivi = c.blockNumber();
            riveja = txtTamlorMuistio->document()->blockCount();
            sarake = c.positionInBlock();
        }
        QString teksti;
        // Up to 65533 characters the line shows row and column and a note of unsaved changes; from
        // 65534 on only the position. Positions count from 0 inside and from 1 on the screen,
        // hence the added ones.
        if (merkkeja < 65534) {
            teksti = va(QStringLiteral("Rivi %1/%2, Sarake %3").arg(rivi + 1).arg(riveja).arg(sarake + 1), 24) +
                     QStringLiteral(" Tiedosto:") + polku_;
            if (Muutettu())
                teksti += QStringLiteral(" (tallettamattomia muutoksia)");
        } else {
            teksti = va(QStringLiteral("pos: %1").arg(paikka + 1), 24) + QStringLiteral(" Tiedosto:") + polku_;
        }
        lblTiedot->setText(teksti + QStringLiteral("   ") + viesti_);
    });
}

// Direction 0 searches forward and 1 backward. The direction is stored before the empty test, so
// the keys and cmdKorvaa_Click later repeat it. A search that finds nothing leaves the caret and
// selection where they were.
void frmTamlorMuistio::Etsi(int suunta)
{
    suunta_ = suunta;
    const QString haettava = txtEtsi->text();
    if (haettava.isEmpty())
        return;
    const Qt::CaseSensitivity tapa = chkSamaKirjasinkoko->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (vainLuku_) {
        const bool loytyi = txtTuloste->Etsi(haettava, suunta == 1, tapa);
        // A listing still being written was searched as far as it has come:
        // the status line says when the text may yet come.
        const bool kesken = ajo_ && !ajo_->Loppunut();
        if (loytyi) {
            txtTuloste->setFocus();
            if (kesken) viesti_ = RuutuajonKeskeytys::Tulostetaan();
        } else if (kesken) {
            viesti_ = QStringLiteral("\"%1\" ei löytynyt tähän asti tulostetusta tekstistä, tulostus on vielä kesken")
                          .arg(haettava);
        }
        alaohje();
        return;
    }
    const QString teksti = txtTamlorMuistio->toPlainText();
    const QTextCursor c = txtTamlorMuistio->textCursor();
    qsizetype kohta = -1;
    if (suunta == 0) {
        // Starting at the end of the selection steps past the match already selected. In "aba aba"
        // with the first "aba" selected the search starts at 3 and finds 4; from there it starts
        // at 7, finds nothing and begins again from 0.
        kohta = teksti.indexOf(haettava, c.selectionEnd(), tapa);
        if (kohta < 0)
            kohta = teksti.indexOf(haettava, 0, tapa);
    } else {
        // The match must end at or before the selection. In "aba aba" with the second "aba"
        // selected the start is 4 - 3 = 1, which finds 0.
        const qsizetype alku = c.selectionStart() - haettava.size();
        // A negative start would be counted from the end of the text by lastIndexOf, so it is
        // skipped here and the wrap below searches from the end on purpose.
        if (alku >= 0)
            kohta = teksti.lastIndexOf(haettava, alku, tapa);
        if (kohta < 0)
            kohta = teksti.lastIndexOf(haettava, -1, tapa);
    }
    if (kohta < 0)
        return;
    QTextCursor uusi(txtTamlorMuistio->document());
    uusi.setPosition(int(kohta));
    // The match is left as the selection, which is both what cmdKorvaa_Click replaces and where
    // the next search starts.
    uusi.setPosition(int(kohta + haettava.size()), QTextCursor::KeepAnchor);
    txtTamlorMuistio->setTextCursor(uusi);
    txtTamlorMuistio->setFocus();
}

// Writes the shown content to polku and returns false if access is refused. It does not touch
// polku_ or the status text; the callers set those after true.
bool frmTamlorMuistio::Kirjoita(const QString& polku)
{
    if (!SaakoAvataYrityksenTiedoston(polku)) return false;
    if (const Rivihakemisto* h = txtTuloste->Hakemisto(); vainLuku_ && h) {
        // The shown file is copied line by line, never held whole: the
        // lines in its own code page (UTF-8 with its mark), each ended by
        // CR LF, an empty last line (the file's own last line end) left out.
        Tekstikirjoittaja kirjoittaja(polku, h->Utf8() ? Koodisivu::Utf8 : h->Sivu());
        // U+FEFF written in UTF-8 is the mark by which the file is recognised when read again.
        if (h->Utf8()) kirjoittaja.Kirjoita(QString(QChar(0xFEFF)));
        qint64 i = 0;
        KayRivit(*h, [&](const QString& rivi) {
            // Of the lines "a", "b" and "" the first two are written and the last is left out. An
            // empty line in the middle stays, since its number is still below Riveja().
            if (++i < h->Riveja() || !rivi.isEmpty()) kirjoittaja.Rivi(rivi);
        });
        kirjoittaja.Valmis();
        emit Tallennettu(polku);
        return true;
    }
    QString teksti = txtTamlorMuistio->toPlainText();
    // One line end after the text, not one more on every save.
    if (!teksti.endsWith(QLatin1Char('\n')))
        teksti += QLatin1Char('\n');
    // Comes after the final line end is added, so that one is converted too: "abc" is saved as
    // "abc" and CR LF. toPlainText separates lines by LF alone, so no CR is doubled.
    teksti.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A text the Windows code page cannot hold is kept whole in UTF-8.
    QByteArray tavut = Koodaa(teksti);
    // Encoding and decoding again shows whether anything was lost: a character missing from the
    // code page comes back different, and the text is then encoded in UTF-8 with the mark in
    // front.
    if (PuraKoodisivulta(tavut) != teksti)
        tavut = kUtf8Alku + teksti.toUtf8();
    KirjoitaTavut(polku, tavut);
    // Set only after the bytes are written, because jatketaanko reads this mark as proof that the
    // save went through.
    txtTamlorMuistio->document()->setModified(false);
    emit Tallennettu(polku);
    return true;
}

void frmTamlorMuistio::mnuTyhjenna_Click()
{
    suojaa(2024032033, "mnuUusi_Click", [&] {
        if (!jatketaanko())
            return;
        // Forgetting the path makes the next save ask for a name instead of writing over the file
        // that was open.
        polku_.clear();
        viesti_ = QStringLiteral("Tyhjennetty");
        txtTamlorMuistio->clear();
        txtTamlorMuistio->document()->setModified(false);
        txtTuloste->Tyhjenna();
        NaytaVainLuku(false);
        otsikkorivi();
        alaohje();
    });
}

void frmTamlorMuistio::mnuAvaa_Click()
{
    suojaa(2024032018, "mnuAvaa_Click", [&] {
        // Unsaved text is not dropped without asking.
        if (!jatketaanko())
            return;
        const QString valittu = fe_AvaaTiedosto(hakemisto_, QStringLiteral("Avaa"), suodatin_, tarkenne_);
        if (!valittu.isEmpty())
            levylta(valittu);
    });
}

// Without a path the work passes to mnuTallennaNimella_Click. A refused write leaves the status
// text as it was.
void frmTamlorMuistio::mnuTallenna_Click()
{
    suojaa(2024032025, "mnuTallenna_Click", [&] {
        if (polku_.isEmpty()) {
            mnuTallennaNimella_Click();
            return;
        }
        if (!Kirjoita(polku_)) return;
        viesti_ = QStringLiteral("Tallennettu tiedoston ") + polku_;
        alaohje();
    });
}

void frmTamlorMuistio::mnuTallennaNimella_Click()
{
    suojaa(2024032026, "mnuTallennaNimella_Click", [&] {
        const QString polku = fe_TallennaTiedosto(polku_, QString(), QStringLiteral("Tallenna"), suodatin_, tarkenne_);
        if (polku.isEmpty())
            return;
        if (!Kirjoita(polku)) return;
        // The new path is taken only after the write, so a cancelled or refused save leaves the
        // window tied to its earlier file.
        polku_ = polku;
        viesti_ = QStringLiteral("Tallennettu nimelle ") + polku;
        otsikkorivi();
        alaohje();
    });
}

// Opens a second window with the same content. It gets the folder and extension of this one for
// its dialogs, but is not handed the path itself.
void frmTamlorMuistio::mnuMonista_Click()
{
    suojaa(2024032022, "mnuMonista_Click", [&] {
        auto* uusi = new frmTamlorMuistio;
        if (vainLuku_) {
            // The copy shows the same opened file: nothing is read again.
            uusi->txtTuloste->Jaa(*txtTuloste);
            uusi->NaytaVainLuku(true);
        } else {
            uusi->txtTamlorMuistio->setPlainText(txtTamlorMuistio->toPlainText());
        }
        if (!polku_.isEmpty()) {
            uusi->AsetaHakemisto(QFileInfo(polku_).absolutePath());
            const qsizetype piste = polku_.lastIndexOf(QLatin1Char('.'));
            if (piste >= 0)
                uusi->AsetaTarkenne(polku_.mid(piste + 1));
        }
        // Called after the text is in place, since it also clears the changed mark of the copy.
        uusi->Monistettu(QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss")));
        uusi->Show();
    });
}

void frmTamlorMuistio::mnuUusiIkkuna_Click()
{
    suojaa(2024032034, "mnuUusiIkkuna_Click", [&] { (new frmTamlorMuistio)->Show(); });
}

// Prints to the current Printer() without asking, in the font of the text box. mnuTulosta_Click
// calls this too, once its own question is answered.
void frmTamlorMuistio::mnuTulostaOletustulostimelle_Click()
{
    suojaa(2024032031, "mnuTulostaOletustulostimelle_Click", [&] {
        Tulostin& p = Printer();
        const QFont f = txtTamlorMuistio->font();
        p.FontName = f.family();
        // A font whose size is set in pixels reports a point size of -1; 10 is used then.
        p.FontSize = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
        p.FontBold = f.bold();
        p.FontItalic = f.italic();
        p.FontUnderline = f.underline();
        p.FontStrikethru = f.strikeOut();
        const auto tulosta = [&p](const QString& rivi) {
            // The page is changed before a line that would not fit. On a page 100 high with lines
            // of 12, a line at 88 is still printed, while one at 90 would reach 102 and starts a
            // new page.
            if (p.CurrentY + p.TextHeight(QStringLiteral("Ag")) > p.ScaleHeight())
                p.NewPage();
            p.Print(rivi);
        };
        // A shown file is printed piece by piece from its line index; only the text box is taken
        // as one string.
        if (const Rivihakemisto* h = txtTuloste->Hakemisto(); vainLuku_ && h)
            KayRivit(*h, tulosta);
        else
            for (const QString& rivi : txtTamlorMuistio->toPlainText().split(QLatin1Char('\n'))) tulosta(rivi);
        p.EndDoc();
    });
}

// Asks through fe_AloitaTulostus first; on false nothing is printed.
void frmTamlorMuistio::mnuTulosta_Click()
{
    suojaa(2024032030, "mnuTulosta_Click", [&] {
        if (fe_AloitaTulostus())
            mnuTulostaOletustulostimelle_Click();
    });
}

void frmTamlorMuistio::mnuUTF8toANSI_Click()
{
    suojaa(2024032032, "mnuUTF8toANSI_Click", [&] {
        if (vainLuku_) return;
        Tiimalasi odota;
        const QString teksti = fe_PuraUtf8JosOn(txtTamlorMuistio->toPlainText());
        // The text is replaced through the selection rather than setPlainText, which would clear
        // the undo history and the changed mark. This way the conversion can be undone and counts
        // as an unsaved change.
        txtTamlorMuistio->selectAll();
        txtTamlorMuistio->insertPlainText(teksti);
    });
}

void frmTamlorMuistio::mnuKopioi_Click()
{
    suojaa(2024032019, "mnuKopioi_Click", [&] {
        Tiimalasi odota;
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(Teksti());
    });
}

void frmTamlorMuistio::mnuLiita_Click()
{
    suojaa(2024032023, "mnuLiita_Click", [&] {
        const QString teksti = LeikepoytaTeksti();
        // Goes in at the caret and replaces a selection. An empty clipboard is passed over, so
        // that it cannot wipe the selected text.
        if (!teksti.isEmpty() && !vainLuku_)
            txtTamlorMuistio->insertPlainText(teksti);
    });
}

// Replaces whatever is selected, without comparing it with the search text, and moves to the next
// match in the last direction. An empty replacement deletes the selection.
void frmTamlorMuistio::cmdKorvaa_Click()
{
    suojaa(202403205, "cmdKorvaa_Click", [&] {
        if (vainLuku_) return;
        QTextCursor c = txtTamlorMuistio->textCursor();
        if (!c.hasSelection()) {
            MsgBox(QStringLiteral("Valitse teksti, joka korvataan"), vbOKOnly, QStringLiteral("Tamlor Muistio"));
            return;
        }
        c.insertText(txtKorvaa->text());
        // textCursor returned a copy, so the caret is moved only by setting it back. It then
        // stands after the new text, and a forward search does not find the word again inside its
        // own replacement.
        txtTamlorMuistio->setTextCursor(c);
        Etsi(suunta_);
    });
}

void frmTamlorMuistio::cmdKeskitaIkkuna_Click()
{
    suojaa(202403204, "cmdKeskitaIkkuna_Click", [&] {
        // The window leaves the maximized state first, so that the move applies to its normal
        // position.
        showNormal();
        move(TwipeistaPikseleiksi(10), TwipeistaPikseleiksi(10));
        // keskitys_ changes between 0 and 1 on each press, so the position is stored on every
        // second one, after the move.
        if (keskitys_ == 1)
            se_TallennaIkkunanPaikka(this, paikkatiedosto());
        keskitys_ = 1 - keskitys_;
    });
}

void frmTamlorMuistio::cmdPienennaFontti_Click()
{
    suojaa(202403206, "cmdPienennaFontti_Click", [&] {
        QFont f = txtTamlorMuistio->font();
        // The smallest size is 4: from 5 the button goes to 4, and at 4 it does nothing.
        if (f.pointSize() > 4) {
            f.setPointSize(f.pointSize() - 1);
            txtTamlorMuistio->setFont(f);
            txtTuloste->setFont(f);
        }
    });
}

void frmTamlorMuistio::cmdSuurennaFontti_Click()
{
    suojaa(202403207, "cmdSuurennaFontti_Click", [&] {
        QFont f = txtTamlorMuistio->font();
        f.setPointSize(f.pointSize() + 1);
        txtTamlorMuistio->setFont(f);
        txtTuloste->setFont(f);
    });
}

// Esc in a Qt dialog calls reject, which would hide the window without a closeEvent. Going through
// close() brings up the question about unsaved text.
void frmTamlorMuistio::reject()
{
    close();
}

// Closes only if jatketaanko allows it; otherwise the event is ignored and the window stays open
// with its text. The base class handler is not called, so reject and close do not call each other
// in turn.
void frmTamlorMuistio::closeEvent(QCloseEvent* e)
{
    // If the block ends early the answer stays no, and the window remains open.
    bool saa = false;
    suojaa(2024032012, "Form_QueryUnload", [&] {
        saa = jatketaanko();
        if (saa)
            se_TallennaIkkunanPaikka(this, paikkatiedosto());
    });
    if (!saa) {
        e->ignore();
        return;
    }
    e->accept();
    // A listing still being written stops; its temporary goes.
    if (ajo_) ajo_->Pysayta();
    // Sent before Unload, so the receivers hear of the closing while the window is still there.
    emit Suljettu();
    Unload(this);
}

// Opens a file for editing and reports to the caller through two optional callbacks: tallennettu
// runs after each successful save, suljettu when the window closes. Either may be empty.
void MuokkaaTamlorMuistiossa(const QString& polku, bool modaali, std::function<void()> tallennettu,
                             std::function<void()> suljettu)
{
    auto* w = new frmTamlorMuistio;
    // Must come before AvaaTiedosto, because levylta chooses between the text box and the
    // read-only view while loading.
    w->AsetaMuokattavaksi();
    w->AvaaTiedosto(polku);
    if (tallennettu)
        QObject::connect(w, &frmTamlorMuistio::Tallennettu, w, [tallennettu](const QString&) { tallennettu(); });
    if (modaali) {
        // A modal window blocks the others, so a copy or a new window opened from it could not be
        // used; both commands are hidden.
        for (const char* n : {"mnuMonista", "mnuUusiIkkuna"})
            if (auto* a = w->findChild<QAction*>(QString::fromLatin1(n)))
                a->setVisible(false);
        if (suljettu)
            QObject::connect(w, &frmTamlorMuistio::Suljettu, w, [suljettu] { suljettu(); });
        w->Show(vbModal);
        return;
    }
    if (suljettu)
        QObject::connect(w, &frmTamlorMuistio::Suljettu, w, [suljettu] { suljettu(); });
    w->Show();
}

void NaytaRuutuajo(std::shared_ptr<Ruutuajo> ajo)
{
    auto* w = new frmTamlorMuistio;
    // The run is attached before the window is shown, so it appears with the listing view, path
    // and status already in place. ajo must not be null.
    w->SeuraaAjoa(std::move(ajo));
    // A modal window is open: this one must then be modal too.
    if (QGuiApplication::modalWindow() != nullptr) {
        for (const char* n : {"mnuMonista", "mnuUusiIkkuna"})
            if (auto* a = w->findChild<QAction*>(QString::fromLatin1(n)))
                a->setVisible(false);
        w->Show(vbModal);
        return;
    }
    w->Show();
}

// Returns the window only when it is not modal; for a modal one the result is null and there is
// nothing to keep hold of. An empty path, or one that is not a file, gives an empty editor.
frmTamlorMuistio* NaytaTamlorMuistio(const QString& polku, bool modaali)
{
    auto* w = new frmTamlorMuistio;
    if (!polku.isEmpty())
        w->AvaaTiedosto(polku);
    if (modaali) {
        for (const char* n : {"mnuMonista", "mnuUusiIkkuna"})
            if (auto* a = w->findChild<QAction*>(QString::fromLatin1(n)))
                a->setVisible(false);
        w->Show(vbModal);
        return nullptr;
    }
    w->Show();
    return w;
}
