/*
 * Keeps the free-text notes of the open company in two kinds of window. MuistiinpanoIkkuna does
 * the shared work: it reads the notes when constructed, writes them back on request and on
 * closing, and moves text to and from the clipboard. The two derived classes only add buttons or a
 * menu that call those methods. Loading and saving both depend on gTyoKansio, the company folder.
 */
#include "shell/frmMuistio.h"

#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "company/perustiedot.h"
#include "company/ulkoasu.h"
#include "platform/forms/kontrollit.h"
#include "platform/system/jarjestelma.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Built anew on each call, so it follows gTyoKansio if that changes while the window is open.
QString tiedosto()
{
    return gTyoKansio + QStringLiteral("muistio.oma");
}
}  // namespace

MuistiinpanoIkkuna::MuistiinpanoIkkuna(const QString& nimi, QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(nimi);
    auto* v = new QVBoxLayout(this);
    txtMuistio = LuoKontrolli<QPlainTextEdit>(this, QStringLiteral("txtMuistio"));
    v->addWidget(txtMuistio);
    // Without a company folder there is nothing to read, and the window starts with empty notes.
    if (!gTyoKansio.isEmpty())
        se_LueFormi(tiedosto(), this);
    AsetaTekstikenttienUlkoasu(this);
    setWindowTitle(QStringLiteral("Muistiinpanot - ") + YrNimiRuudulla());
    se_DebugOtsikko(this);
}

// False when no company folder is set or the form state could not be saved. The folder is tested
// first, so that no file is written to a path without one.
bool MuistiinpanoIkkuna::Tallenna()
{
    return !gTyoKansio.isEmpty() && se_TallennaFormi(tiedosto(), this);
}

void MuistiinpanoIkkuna::Kopioi()
{
    TyhjennaLeikepoyta();
    AsetaLeikepoytaTeksti(txtMuistio->toPlainText());
}

// The text is joined on as it is, with no line break between. setPlainText also clears the undo
// history, so a paste cannot be undone in the box.
void MuistiinpanoIkkuna::Liita(bool lisaa)
{
    const QString teksti = LeikepoytaTeksti();
    if (lisaa)
        txtMuistio->setPlainText(txtMuistio->toPlainText() + teksti);
    else
        txtMuistio->setPlainText(teksti);
}

// The notes are saved before the base class handles the event, while the text box still holds
// them.
void MuistiinpanoIkkuna::closeEvent(QCloseEvent* e)
{
    Tallenna();
    Tyoikkuna::closeEvent(e);
}

frmMuistio::frmMuistio(QWidget* parent) : MuistiinpanoIkkuna(QStringLiteral("frmMuistio"), parent)
{
    AsetaMdiLapsi(false);
    auto* h = new QHBoxLayout;
    const auto nappi = [&](const char* nimi, const char* teksti) {
        auto* b = LuoKontrolli<QPushButton>(this, QString::fromLatin1(nimi));
        b->setText(QString::fromUtf8(teksti));
        h->addWidget(b);
        return b;
    };
    cmdTallenna = nappi("cmdTallenna", "Tallenna");
    cmdKopioi = nappi("cmdKopioi", "Kopioi");
    cmdLiita = nappi("cmdLiita", "Liitä");
    cmdSulje = nappi("cmdSulje", "Sulje");
    // The cast relies on the base constructor having installed a QVBoxLayout; the buttons go below
    // its text box.
    static_cast<QVBoxLayout*>(layout())->addLayout(h);
    connect(cmdTallenna, &QPushButton::clicked, this, &MuistiinpanoIkkuna::Tallenna);
    connect(cmdKopioi, &QPushButton::clicked, this, &MuistiinpanoIkkuna::Kopioi);
    // Here pasting replaces the whole text, whereas the menu command of frmMuistioMDIChild appends
    // to it.
    connect(cmdLiita, &QPushButton::clicked, this, [this] { Liita(false); });
    connect(cmdSulje, &QPushButton::clicked, this, &QWidget::close);
    resize(TwipeistaPikseleiksi(6000), TwipeistaPikseleiksi(4500));
}

frmMuistioMDIChild::frmMuistioMDIChild(QWidget* parent)
    : MuistiinpanoIkkuna(QStringLiteral("frmMuistioMDIChild"), parent)
{
    QMenu* m = Valikkorivi()->addMenu(QStringLiteral("Muokkaa"));
    m->setObjectName(QStringLiteral("mnuMuokkaa"));
    const auto kohta = [&](const char* nimi, const char* teksti) {
        QAction* a = m->addAction(QString::fromUtf8(teksti));
        a->setObjectName(QString::fromLatin1(nimi));
        return a;
    };
    connect(kohta("mnuTallenna", "Tallenna"), &QAction::triggered, this, &MuistiinpanoIkkuna::Tallenna);
    connect(kohta("mnuKopioi", "Kopioi"), &QAction::triggered, this, &MuistiinpanoIkkuna::Kopioi);
    // True makes this command append to the notes, unlike the button of frmMuistio.
    connect(kohta("mnuLiita", "Liitä"), &QAction::triggered, this, [this] { Liita(true); });
}
