#include "platform/forms/komentonappaimet.h"

#include "platform/forms/datagrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QTimer>

namespace {

bool poistuminenEvatty = false;

enum class Muokkaus { Ei, Ruudukko, Solu, Teksti };

// What kind of an edit the focused widget holds: the bound grid keeps its
// typed text itself (its readers see it) and only needs its leave-check; a
// table's cell editor and a text box end their edit by losing the focus.
Muokkaus MuokkauksenLaji(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<DataGrid*>(p))
            return Muokkaus::Ruudukko;
        if (auto* v = qobject_cast<QAbstractItemView*>(p))
            return p != w && v->viewport()->isAncestorOf(w) ? Muokkaus::Solu : Muokkaus::Ei;
        if (p->isWindow())
            break;
    }
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->isReadOnly() ? Muokkaus::Ei : Muokkaus::Teksti;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->isReadOnly() ? Muokkaus::Ei : Muokkaus::Teksti;
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->isReadOnly() ? Muokkaus::Ei : Muokkaus::Teksti;
    if (qobject_cast<QAbstractSpinBox*>(w))
        return Muokkaus::Teksti;
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? Muokkaus::Teksti : Muokkaus::Ei;
    return Muokkaus::Ei;
}

bool OttaaKohdistuksen(QWidget* kohde, QWidget* kentta)
{
    return kohde && kohde->window() == kentta->window() && (kohde->focusPolicy() & Qt::ClickFocus) &&
           kohde->isVisible() && kohde->isEnabled();
}

class Komentonappaimet : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Shortcut: {
            if (static_cast<QShortcutEvent*>(e)->isAmbiguous())
                break;  // an ambiguous key only moves the focus
            if (auto* b = qobject_cast<QAbstractButton*>(o)) {
                if (b->isEnabled() && !PaataAvoinMuokkaus(b))
                    return true;
            } else if (auto* a = qobject_cast<QAction*>(o)) {
                if (a->isEnabled() && !PaataAvoinMuokkaus(nullptr))
                    return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // The press gave the button the focus; a field that refused to
            // let it go keeps the click from running.
            if (qobject_cast<QAbstractButton*>(o) && poistuminenEvatty)
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

bool PaataAvoinMuokkaus(QWidget* kohde)
{
    QWidget* kentta = QApplication::focusWidget();
    poistuminenEvatty = false;
    if (!kentta || kentta == kohde)
        return true;
    const Muokkaus laji = MuokkauksenLaji(kentta);
    if (laji == Muokkaus::Ei)
        return true;
    if (OttaaKohdistuksen(kohde, kentta)) {
        kohde->setFocus(Qt::MouseFocusReason);
        return !poistuminenEvatty;
    }
    if (laji == Muokkaus::Ruudukko)
        return true;
    // No control to move to (a menu command, a button that takes no focus):
    // the field lets go of the focus, which ends its edit, and gets it back.
    QPointer<QWidget> palautettava = kentta;
    kentta->clearFocus();
    if (!poistuminenEvatty) {
        QWidget* w = palautettava;
        // A closed cell editor gives the focus back to its table.
        while (w && !(w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) && !w->isWindow())
            w = w->parentWidget();
        if (w && !w->isWindow())
            w->setFocus(Qt::OtherFocusReason);
    }
    return !poistuminenEvatty;
}

void EvaaPoistuminen(QObject* konteksti, std::function<void()> palauta)
{
    poistuminenEvatty = true;
    QTimer::singleShot(0, qApp, [k = QPointer<QObject>(konteksti), palauta = std::move(palauta)] {
        poistuminenEvatty = false;
        if (k && palauta)
            palauta();
    });
}

void EvaaPoistuminen(QWidget* kentta)
{
    EvaaPoistuminen(kentta, [k = QPointer<QWidget>(kentta)] {
        if (k)
            k->setFocus();
    });
}

bool PoistuminenEvatty()
{
    return poistuminenEvatty;
}

void AsennaKomentonappaimet()
{
    static QPointer<QObject> asennettu;
    if (asennettu || !qApp)
        return;
    asennettu = new Komentonappaimet(qApp);
    qApp->installEventFilter(asennettu);
}
