/*
 * Holds a table from names to functions and keeps bound controls enabled in step with it. Each
 * change to the table sends muuttui, and every bound control then looks its own name up again.
 * Controls and actions may therefore come in either order. Names are compared exactly, case
 * included.
 */
#include "platform/forms/toiminnot.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QObject>
#include <QPointer>

namespace {

// Tells bound controls that the set of registered names changed.
class Ilmoittaja : public QObject {
    Q_OBJECT
signals:
    void muuttui(const QString& nimi);
};

struct Tila {
    QHash<QString, Toiminto> toiminnot;
    Ilmoittaja ilmoittaja;
};

Tila& tila()
{
    static Tila t;
    return t;
}

template <class W>
void SidoTila(W* w, const QString& nimi)
{
    // The bound name stays on the control, so that a check can find every
    // item whose action was never registered.
    w->setProperty("toiminto", nimi);
    w->setEnabled(OnToiminto(nimi));
    QPointer<W> p(w);
    // The control is the connection's context, so Qt drops the connection when the control is
    // destroyed. The signal reaches all bound controls, hence the comparison of names.
    QObject::connect(&tila().ilmoittaja, &Ilmoittaja::muuttui, w, [p, nimi](const QString& muuttunut) {
        if (p && muuttunut == nimi)
            p->setEnabled(OnToiminto(nimi));
    });
}

}  // namespace

void AsetaToiminto(const QString& nimi, Toiminto toiminto)
{
    if (!toiminto) {
        PoistaToiminto(nimi);
        return;
    }
    tila().toiminnot.insert(nimi, std::move(toiminto));
    // Sent only after the insert, because the receivers read the table and not the signal for the
    // new state.
    emit tila().ilmoittaja.muuttui(nimi);
}

void PoistaToiminto(const QString& nimi)
{
    // Removing an unknown name changes nothing, so no signal is sent.
    if (tila().toiminnot.remove(nimi))
        emit tila().ilmoittaja.muuttui(nimi);
}

bool OnToiminto(const QString& nimi)
{
    return tila().toiminnot.contains(nimi);
}

bool SuoritaToiminto(const QString& nimi, const QString& argumentti)
{
    auto it = tila().toiminnot.constFind(nimi);
    if (it == tila().toiminnot.constEnd())
        return false;
    // Replacing or removing the entry during the call would otherwise destroy the function while
    // it runs.
    Toiminto t = it.value();  // a copy: the action may replace itself
    t(argumentti);
    return true;
}

void SidoToimintoon(QAction* toiminto, const QString& nimi, const QString& argumentti)
{
    SidoTila(toiminto, nimi);
    // The name is looked up at each trigger, so a replaced action takes effect without binding
    // again.
    QObject::connect(toiminto, &QAction::triggered, toiminto, [nimi, argumentti] { SuoritaToiminto(nimi, argumentti); });
}

void SidoToimintoon(QAbstractButton* nappi, const QString& nimi, const QString& argumentti)
{
    SidoTila(nappi, nimi);
    QObject::connect(nappi, &QAbstractButton::clicked, nappi, [nimi, argumentti] { SuoritaToiminto(nimi, argumentti); });
}

void SidoKaytettavyys(QAction* toiminto, const QString& nimi)
{
    SidoTila(toiminto, nimi);
}

void SidoKaytettavyys(QAbstractButton* nappi, const QString& nimi)
{
    SidoTila(nappi, nimi);
}

#include "toiminnot.moc"
