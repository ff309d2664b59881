/*
 * Turns a string in key notation into key strokes and delivers them as Qt key events to the
 * program's own widgets. The whole string is parsed first, so a malformed one sends nothing. The
 * keys then go out one per zero-delay timer, and the target is looked up afresh for each, so a key
 * follows the focus wherever the one before it moved it. The sending call blocks in a local event
 * loop until the last key is delivered.
 */
#include "platform/forms/nappainlahetys.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace {

// The names are in capitals because the parser upper-cases a name before the lookup: "{down}"
// works like "{DOWN}".
const QHash<QString, int>& Nimet()
{
    static const QHash<QString, int> nimet = [] {
        QHash<QString, int> n{
            {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("BS"), Qt::Key_Backspace},
            {QStringLiteral("BKSP"), Qt::Key_Backspace},      {QStringLiteral("BREAK"), Qt::Key_Pause},
            {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock},   {QStringLiteral("DELETE"), Qt::Key_Delete},
            {QStringLiteral("DEL"), Qt::Key_Delete},          {QStringLiteral("DOWN"), Qt::Key_Down},
            {QStringLiteral("END"), Qt::Key_End},             {QStringLiteral("ENTER"), Qt::Key_Return},
            {QStringLiteral("ESC"), Qt::Key_Escape},          {QStringLiteral("HELP"), Qt::Key_Help},
            {QStringLiteral("HOME"), Qt::Key_Home},           {QStringLiteral("INSERT"), Qt::Key_Insert},
            {QStringLiteral("INS"), Qt::Key_Insert},          {QStringLiteral("LEFT"), Qt::Key_Left},
            {QStringLiteral("NUMLOCK"), Qt::Key_NumLock},     {QStringLiteral("PGDN"), Qt::Key_PageDown},
            {QStringLiteral("PGUP"), Qt::Key_PageUp},         {QStringLiteral("PRTSC"), Qt::Key_Print},
            {QStringLiteral("RIGHT"), Qt::Key_Right},         {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock},
            {QStringLiteral("TAB"), Qt::Key_Tab},             {QStringLiteral("UP"), Qt::Key_Up},
        };
        // Qt numbers the function keys consecutively: i = 4 gives Qt::Key_F1 + 3, which is
        // Qt::Key_F4.
        for (int i = 1; i <= 16; ++i)
            n.insert(QStringLiteral("F") + QString::number(i), Qt::Key_F1 + i - 1);
        return n;
    }();
    return nimet;
}

// The key of a typed character: letters by their capital, as the toolkit names them.
Nappain Merkki(QChar c, Qt::KeyboardModifiers muuntimet)
{
    Nappain n;
    // Only the code is capitalised; the text keeps its case, so "a" gives Qt::Key_A with the text
    // "a".
    n.koodi = int(c.toUpper().unicode());
    n.muuntimet = muuntimet;
    n.teksti = QString(c);
    return n;
}

// A popup comes first because Qt leaves the focus widget unchanged while a menu is open, and
// sendEvent bypasses the routing that would give the popup the keys.
QObject* Kohde()
{
    if (QWidget* w = QApplication::activePopupWidget())
        return w;
    if (QWidget* w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

// sendEvent runs the handler before it returns, so the events can live on the stack. Without a
// target the key is dropped and the sequence goes on.
void Laheta(const Nappain& n)
{
    QObject* kohde = Kohde();
    if (!kohde)
        return;
    // Control characters are not typed text ("\r" for Enter would be).
    const QString teksti = (n.muuntimet & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : n.teksti;
    QPointer<QObject> p(kohde);
    QKeyEvent painallus(QEvent::KeyPress, n.koodi, n.muuntimet, teksti);
    QCoreApplication::sendEvent(kohde, &painallus);
    // The press may have closed or replaced the target.
    QObject* vapautettava = p ? p.data() : Kohde();
    if (vapautettava) {
        QKeyEvent vapautus(QEvent::KeyRelease, n.koodi, n.muuntimet, teksti);
        QCoreApplication::sendEvent(vapautettava, &vapautus);
    }
}

}  // namespace

QList<Nappain> JasennaNappainjono(const QString& jono, bool* ok)
{
    QList<Nappain> tulos;
    bool kunnossa = true;
    Qt::KeyboardModifiers odottavat = Qt::NoModifier;  // for the next key
    Qt::KeyboardModifiers ryhma = Qt::NoModifier;      // for the keys of a group
    bool ryhmassa = false;

    // A pending modifier is used up by one key with its repeats, while a group's lasts to the
    // closing parenthesis: "+{TAB 2}a" gives Shift+Tab twice, then "a" without Shift.
    auto lisaa = [&](Nappain n, int kertaa = 1) {
        n.muuntimet |= odottavat | ryhma;
        for (int i = 0; i < kertaa; ++i)
            tulos.append(n);
        odottavat = Qt::NoModifier;
    };

    for (int i = 0; i < jono.size() && kunnossa; ++i) {
        const QChar c = jono[i];
        if (c == QLatin1Char('+')) {
            odottavat |= Qt::ShiftModifier;
        } else if (c == QLatin1Char('^')) {
            odottavat |= Qt::ControlModifier;
        } else if (c == QLatin1Char('%')) {
            odottavat |= Qt::AltModifier;
        } else if (c == QLatin1Char('~')) {
            lisaa(Nappain{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
        } else if (c == QLatin1Char('(')) {
            if (ryhmassa) {
                kunnossa = false;
                break;
            }
            ryhmassa = true;
            // The modifiers before the parenthesis move to the group: "%(ab)" gives Alt on both A
            // and B. Groups do not nest.
            ryhma = odottavat;
            odottavat = Qt::NoModifier;
        } else if (c == QLatin1Char(')')) {
            if (!ryhmassa) {
                kunnossa = false;
                break;
            }
            ryhmassa = false;
            ryhma = Qt::NoModifier;
        } else if (c == QLatin1Char('{')) {
            // "{}}" and "{{}" hold a brace; otherwise up to the first "}".
            int loppu = jono.indexOf(QLatin1Char('}'), i + 2);
            if (i + 2 < jono.size() && jono[i + 1] == QLatin1Char('}') && jono[i + 2] == QLatin1Char('}'))
                loppu = i + 2;
            // The search began two places on, so a brace right after the opening one counts as
            // content; "{}" alone has no end and is malformed.
            if (loppu < 0) {
                kunnossa = false;
                break;
            }
            QString sisalto = jono.mid(i + 1, loppu - i - 1);
            i = loppu;
            int kertaa = 1;
            // In "DOWN 7" the last space is at 4, which leaves the name "DOWN" and the count 7. A
            // space at 0 is no separator, so "{ }" is the space key. A negative count stays in the
            // name, which then fails the lookup.
            const int vali = sisalto.lastIndexOf(QLatin1Char(' '));
            if (vali > 0) {
                bool luku = false;
                const int n = sisalto.mid(vali + 1).toInt(&luku);
                if (luku && n >= 0) {
                    kertaa = n;
                    sisalto = sisalto.left(vali);
                }
            }
            if (sisalto.size() == 1) {
                lisaa(Merkki(sisalto[0], Qt::NoModifier), kertaa);
            } else {
                const auto it = Nimet().constFind(sisalto.toUpper());
                if (it == Nimet().constEnd()) {
                    kunnossa = false;
                    break;
                }
                const QString teksti = *it == Qt::Key_Return ? QStringLiteral("\r")
                                       : *it == Qt::Key_Tab  ? QStringLiteral("\t")
                                                             : QString();
                lisaa(Nappain{*it, Qt::NoModifier, teksti}, kertaa);
            }
        } else {
            lisaa(Merkki(c, Qt::NoModifier));
        }
    }
    if (ryhmassa)
        kunnossa = false;
    if (ok)
        *ok = kunnossa;
    return tulos;
}

bool LahetaNappainjono(const QString& jono)
{
    bool ok = false;
    const QList<Nappain> nappaimet = JasennaNappainjono(jono, &ok);
    if (!ok)
        return false;
    if (nappaimet.isEmpty())
        return true;
    // Each key from its own turn of the event loop: a key whose handler waits
    // in a loop of its own (a menu, a dialog) lets the next keys through.
    QEventLoop silmukka;
    int seuraava = 0;
    bool valmis = false;
    std::function<void()> askel = [&] {
        if (seuraava >= nappaimet.size()) {
            valmis = true;
            silmukka.quit();
            return;
        }
        const Nappain n = nappaimet[seuraava++];
        // Queued before the key is sent: a handler that opens a menu or dialog may return only
        // when that closes, and its inner loop then runs this step meanwhile.
        QTimer::singleShot(0, &silmukka, askel);
        Laheta(n);
    };
    QTimer::singleShot(0, &silmukka, askel);
    if (!valmis)
        silmukka.exec();
    // Lets events posted by the last key take effect before the caller goes on.
    QCoreApplication::processEvents();
    return true;
}
