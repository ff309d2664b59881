#pragma once
// The stop of a screen listing that a window follows while its worker writes
// it. The window's "Keskeytä" shows while the listing is written and stops
// it when pressed, as the window's Esc does (Keskeyta); when the listing has
// ended, whole or stopped, the view is given all that was written, the
// button hides and Loppui says which. The windows that follow listings (the
// program's notepad, the text printout window) share it, so a listing stops
// and reports alike in each.
#include <QObject>
#include <QString>
#include <memory>

class QAbstractButton;
class Ruutuajo;
class Tekstinakyma;

class RuutuajonKeskeytys : public QObject {
    Q_OBJECT
public:
    // The status messages while the listing is written and once it was stopped.
    static QString Tulostetaan();
    static QString Keskeytetty();

    // `nakyma` follows `ajo` from here on (Ruutuajo::Seuraa); `nappi` is the
    // window's stop button.
    RuutuajonKeskeytys(std::shared_ptr<Ruutuajo> ajo, Tekstinakyma& nakyma, QAbstractButton& nappi,
                       QObject* parent = nullptr);
    // Stops the listing if it is still written.
    ~RuutuajonKeskeytys() override;

    // Stops the listing while it is written (the button, Esc); false when
    // it had ended already.
    bool Keskeyta();
    // The listing is still being written.
    bool Kesken() const;
    // Lines handed over so far.
    qint64 Riveja() const;
    Ruutuajo* Ajo() const { return ajo_.get(); }

signals:
    // Lines came.
    void Kasvoi();
    // Once: the listing ended whole (`kokonaan`) or stopped, and the view
    // has all that was written.
    void Loppui(bool kokonaan);

private:
    void loppui(bool kokonaan);

    std::shared_ptr<Ruutuajo> ajo_;
    Tekstinakyma& nakyma_;
    QAbstractButton& nappi_;
    bool loppunut_ = false;
};
