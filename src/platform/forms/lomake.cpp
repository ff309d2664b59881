#include "platform/forms/lomake.h"

#include "platform/forms/kontrollit.h"

#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/komentonappaimet.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tiimalasi.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace {
struct Rekisteri {
    QList<QPointer<QWidget>> ikkunat;  // in load order
};
Rekisteri& rekisteri()
{
    static Rekisteri r;
    return r;
}
void Unohda(QWidget* w)
{
    rekisteri().ikkunat.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p.data() == w; });
}
}  // namespace

// ---- loaded windows

void RekisteroiIkkuna(QWidget* ikkuna)
{
    if (ikkuna && !rekisteri().ikkunat.contains(ikkuna))
        rekisteri().ikkunat.append(ikkuna);
}

QList<QWidget*> LadatutIkkunat()
{
    QList<QWidget*> t;
    for (const QPointer<QWidget>& p : rekisteri().ikkunat)
        if (p)
            t << p.data();
    return t;
}

QWidget* LadattuIkkuna(const QString& nimi)
{
    for (QWidget* w : LadatutIkkunat())
        if (w->objectName().compare(nimi, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool IsLoaded(const QString& nimi)
{
    return LadattuIkkuna(nimi) != nullptr;
}

namespace {
// A window is unloaded once, whatever closes it: the mark stays on it until
// it is deleted.
const char* const kPurettu = "tamlorPurettu";
bool Purettu(const QWidget* ikkuna)
{
    return ikkuna->property(kPurettu).toBool();
}
void MerkitsePuretuksi(QWidget* ikkuna)
{
    ikkuna->setProperty(kPurettu, true);
}
}  // namespace

void Unload(QWidget* ikkuna)
{
    if (!ikkuna || Purettu(ikkuna))
        return;
    MerkitsePuretuksi(ikkuna);
    KirjoitaIkkunanRuudukot(ikkuna);
    Unohda(ikkuna);
    if (auto* d = qobject_cast<QDialog*>(ikkuna))
        d->done(QDialog::Rejected);  // ends a modal wait; gPeruttu stays as it is
    QWidget* kehys = Kehysikkuna(ikkuna);
    kehys->hide();
    kehys->deleteLater();
}

void Unload(const QString& nimi)
{
    Unload(LadattuIkkuna(nimi));
}

void UnloadAllModal()
{
    for (QWidget* w : LadatutIkkunat())
        if (qobject_cast<QDialog*>(w))
            Unload(w);
}

// ---- dialogs

Lomake::Lomake(QWidget* parent) : QDialog(parent)
{
    RekisteroiIkkuna(this);
    AsennaKomentonappaimet();
}

Lomake::~Lomake()
{
    Unohda(this);
}

void Lomake::Show(int tapa)
{
    if (tapa == vbModal) {
        se_TiimalasiTauolle(true);
        exec();
        se_TiimalasiTauolle(false);
    } else {
        // A modeless dialog stays in front of the main window while it is
        // open: the main window is its transient parent (not its owner, so
        // the dialog's life stays its own).
        if (!parentWidget())
            if (PaaikkunaRunko* p = Paaikkuna(); p && p->windowHandle()) {
                winId();
                if (QWindow* w = windowHandle()) w->setTransientParent(p->windowHandle());
            }
        show();
        raise();
        activateWindow();
    }
}

void Lomake::Hyvaksy()
{
    gPeruttu = 0;
    accept();
}

void Lomake::Peru()
{
    reject();
}

void Lomake::reject()
{
    gPeruttu = -1;
    QDialog::reject();
}

void Lomake::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the default button: the field being edited is left
    // first, as a click on the button would leave it.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (!e->modifiers() || (e->modifiers() & Qt::KeypadModifier && e->key() == Qt::Key_Enter))) {
        for (QPushButton* p : findChildren<QPushButton*>()) {
            if (!p->isDefault() || !p->isVisible())
                continue;
            if (p->isEnabled() && !PaataAvoinMuokkaus(p)) {
                e->accept();
                return;
            }
            break;
        }
    }
    QDialog::keyPressEvent(e);
}

void Lomake::done(int tulos)
{
    // Unload has written the grids already.
    if (!Purettu(this))
        KirjoitaIkkunanRuudukot(this);
    QDialog::done(tulos);
}

// ---- working windows

Tyoikkuna::Tyoikkuna(QWidget* parent) : QWidget(parent)
{
    RekisteroiIkkuna(this);
    AsennaKomentonappaimet();
}

Tyoikkuna::~Tyoikkuna()
{
    Unohda(this);
}

void Tyoikkuna::Show(int tapa)
{
    if (tapa == vbModal) {
        setWindowModality(Qt::ApplicationModal);
        show();
        QEventLoop silmukka;
        connect(this, &Tyoikkuna::piilotettu, &silmukka, &QEventLoop::quit);
        se_TiimalasiTauolle(true);
        silmukka.exec();
        se_TiimalasiTauolle(false);
        return;
    }
    bool uusi = false;
    if (PaaikkunaRunko* p = Paaikkuna(); p && mdiLapsi_ && !qobject_cast<QMdiSubWindow*>(parentWidget())) {
        p->LisaaTyoikkuna(this);
        uusi = true;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        uusi = uusi || !sub->isVisible();
        sub->show();
        show();
        if (PaaikkunaRunko* p = Paaikkuna()) {
            if (uusi)
                p->MahdutaNakyviin(this);
            p->Aktivoi(this);
        }
    } else {
        show();
        raise();
    }
}

QMenuBar* Tyoikkuna::Valikkorivi()
{
    if (!valikko_) {
        valikko_ = new QMenuBar(this);
        valikko_->setVisible(false);
    }
    return valikko_;
}

void Tyoikkuna::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    emit piilotettu();
}

void Tyoikkuna::closeEvent(QCloseEvent* e)
{
    // Closing unloads: the MDI sub-window deletes itself and the window with
    // it; a window of its own is deleted here.
    if (Purettu(this)) {
        e->accept();
        return;
    }
    MerkitsePuretuksi(this);
    KirjoitaIkkunanRuudukot(this);
    e->accept();
    Unohda(this);
    if (!qobject_cast<QMdiSubWindow*>(parentWidget()))
        deleteLater();
}

// ---- place and state

QWidget* Kehysikkuna(QWidget* ikkuna)
{
    if (!ikkuna)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ikkuna->parentWidget()))
        return sub;
    return ikkuna;
}

int IkkunanTila(QWidget* ikkuna)
{
    QWidget* k = Kehysikkuna(ikkuna);
    if (!k)
        return vbNormal;
    if (k->isMinimized())
        return vbMinimized;
    if (k->isMaximized())
        return vbMaximized;
    return vbNormal;
}

namespace {
// Minimises a sub-window from any state. The area makes a window that is
// minimised the active one, and shows an activated window maximised when the
// one before it was: for the moment of the minimising it does not maximise.
// The activation passes on to the window used before it that is still in
// view, so the menu bar carries that window's menus.
void Pienenna(QMdiSubWindow* sub)
{
    QMdiArea* alue = sub->mdiArea();
    if (!alue) {
        sub->showMinimized();
        return;
    }
    const bool maksimoi = !alue->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    alue->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    if (sub->isMaximized())
        sub->showNormal();
    sub->showMinimized();
    alue->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !maksimoi);
    if (alue->activeSubWindow() != sub)
        return;
    const QList<QMdiSubWindow*> historia = alue->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto i = historia.size() - 1; i >= 0; --i) {
        QMdiSubWindow* s = historia.at(i);
        if (s != sub && s->isVisible() && !s->isMinimized()) {
            alue->setActiveSubWindow(s);
            return;
        }
    }
}
}  // namespace

void AsetaIkkunanTila(QWidget* ikkuna, int tila)
{
    QWidget* k = Kehysikkuna(ikkuna);
    if (!k)
        return;
    Qt::WindowStates s = k->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (tila == vbMinimized)
        s |= Qt::WindowMinimized;
    else if (tila == vbMaximized)
        s |= Qt::WindowMaximized;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(k)) {
        if (tila == vbMinimized)
            Pienenna(sub);
        else if (tila == vbMaximized)
            sub->showMaximized();
        else
            sub->showNormal();
        return;
    }
    k->setWindowState(s);
}

void NaytaNormaalina(Tyoikkuna* ikkuna)
{
    PaaikkunaRunko* p = Paaikkuna();
    QMdiArea* alue = p ? p->MdiAlue() : nullptr;
    const bool ennallaan = alue && alue->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    if (alue)
        alue->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    ikkuna->Show();
    AsetaIkkunanTila(ikkuna, vbNormal);
    // The focus comes with the showing, while the area still keeps a
    // maximised window in place: given later, it would activate this window
    // again and the area would maximise it over the one behind it.
    ikkuna->setFocus();
    if (alue) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(Kehysikkuna(ikkuna)); sub && sub->mdiArea() == alue)
            alue->setActiveSubWindow(sub);
        alue->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, ennallaan);
    }
}

namespace {
constexpr double TwipsPikselilla = 1440.0 / 96.0;  // at the logical 96 dots per inch
}

double PikseleistaTwipeiksi(int pikselit)
{
    return pikselit * TwipsPikselilla;
}

int TwipeistaPikseleiksi(double twipit)
{
    return qRound(twipit / TwipsPikselilla);
}

QPushButton* RivinNappi(QWidget* ikkuna, QBoxLayout* rivi, const QString& nimi, const QString& teksti)
{
    auto* p = LuoKontrolli<QPushButton>(ikkuna, nimi);
    p->setText(teksti);
    p->setAutoDefault(false);
    rivi->addWidget(p);
    return p;
}

QHBoxLayout* OkPeruutaRivi(QWidget* ikkuna, QPushButton*& ok, QPushButton*& peruuta, const QString& okNimi,
                           const QString& peruutaNimi)
{
    ok = new QPushButton(QStringLiteral("&OK"), ikkuna);
    ok->setObjectName(okNimi);
    ok->setDefault(true);
    peruuta = new QPushButton(QStringLiteral("&Peruuta"), ikkuna);
    peruuta->setObjectName(peruutaNimi);
    auto* rivi = new QHBoxLayout();
    rivi->addStretch();
    rivi->addWidget(ok);
    rivi->addWidget(peruuta);
    return rivi;
}
