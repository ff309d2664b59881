/*
 * Shows the progress of a long run that holds the window thread, and carries the user's wish to
 * stop back to it. The run calls Askel with its counts; the window appears once the delay has
 * passed, redraws at intervals, and serves events only during those redraws. A stop is just a flag
 * that Askel returns as false, so the run itself must check the result and unwind. The same
 * window, without a stop button, also serves as the notice shown while a save waits.
 */
#include "platform/forms/odotusikkuna.h"

#include "platform/forms/lomake.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/db/tietokanta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

class Odotusikkuna::frmOdotus : public Lomake {
public:
    frmOdotus(const QString& otsikko, const QString& teksti, const QString& yksikko, bool keskeytettava)
        : teksti_(teksti), yksikko_(yksikko)
    {
        setObjectName(QStringLiteral("frmOdotus"));
        setWindowTitle(otsikko);
        setWindowModality(Qt::ApplicationModal);
        lblEdistys = new QLabel(teksti + QStringLiteral("..."), this);
        lblEdistys->setObjectName(QStringLiteral("lblEdistys"));
        // Room for seven-digit counts is reserved at once, so the window does not change width as
        // the numbers grow.
        lblEdistys->setMinimumWidth(
            lblEdistys->fontMetrics().horizontalAdvance(teksti + QStringLiteral(": 0 000 000 / 0 000 000 ") + yksikko));
        auto* v = new QVBoxLayout(this);
        v->addWidget(lblEdistys);
        if (keskeytettava) {
            cmdKeskeyta = new QPushButton(QStringLiteral("&Keskeytä"), this);
            cmdKeskeyta->setObjectName(QStringLiteral("cmdKeskeyta"));
            connect(cmdKeskeyta, &QPushButton::clicked, this, &frmOdotus::cmdKeskeyta_Click);
            v->addWidget(cmdKeskeyta, 0, Qt::AlignHCenter);
        }
        alusta_.start();
    }

    QString Teksti() const
    {
        // With 12 done of 40 and the unit "kpl" the text ends ": 12 / 40 kpl"; a negative total
        // means unknown and leaves out the "/ 40".
        QString t = teksti_ + QStringLiteral(": ") + Ryhmiteltyna(tehty_);
        if (kaikki_ >= 0) t += QStringLiteral(" / ") + Ryhmiteltyna(kaikki_);
        if (!yksikko_.isEmpty()) t += QLatin1Char(' ') + yksikko_;
        return t;
    }

    bool Askel(qint64 tehty, qint64 kaikki)
    {
        // The counts are stored before the early returns, so Teksti() is up to date even when
        // nothing is drawn. Those returns still report an earlier stop.
        tehty_ = tehty;
        kaikki_ = kaikki;
        if (alusta_.elapsed() < viive_) return !pysaytetty_;
        if (isVisible() && piirretty_.isValid() && piirretty_.elapsed() < kValiMs) return !pysaytetty_;
        lblEdistys->setText(Teksti());
        if (!isVisible()) Show(vbModeless);
        // The window is modal, so the user's input reaches only its button.
        QCoreApplication::processEvents();
        piirretty_.restart();
        return !pysaytetty_;
    }

    // The label changes at the next drawn step; invalidating the timer spares that step the wait
    // between redraws. A stop already asked for stays in force.
    void AsetaTeksti(const QString& teksti, const QString& yksikko)
    {
        teksti_ = teksti;
        yksikko_ = yksikko;
        tehty_ = 0;
        kaikki_ = -1;
        piirretty_.invalidate();
    }

    // Without a button the window can't be stopped, so Esc and the close box, which come here
    // through reject(), do nothing. Lomake::reject is not called, so gPeruttu keeps its value.
    void cmdKeskeyta_Click()
    {
        if (!cmdKeskeyta) return;
        pysaytetty_ = true;
        cmdKeskeyta->setEnabled(false);
    }
    // Esc and the close box: a stop, and the window stays up until the run
    // has unwound.
    void reject() override { cmdKeskeyta_Click(); }

    void NaytaHeti()
    {
        // With no delay left, later steps are held back only by the redraw interval.
        viive_ = 0;
        lblEdistys->setText(teksti_ + QStringLiteral("..."));
        if (!isVisible()) Show(vbModeless);
        // Painted before the run goes on: the run holds the window thread.
        QCoreApplication::processEvents();
        repaint();
        piirretty_.restart();
    }

    // The row is made on first use, between the progress text and the button; an empty text hides
    // it.
    void AsetaLisarivi(const QString& teksti)
    {
        if (!lblLisa) {
            lblLisa = new QLabel(this);
            lblLisa->setObjectName(QStringLiteral("lblLisa"));
            static_cast<QVBoxLayout*>(layout())->insertWidget(1, lblLisa);
        }
        lblLisa->setText(teksti);
        lblLisa->setVisible(!teksti.isEmpty());
    }

    QLabel* lblEdistys = nullptr;
    QLabel* lblLisa = nullptr;
    QPushButton* cmdKeskeyta = nullptr;
    QString teksti_, yksikko_;
    qint64 tehty_ = 0, kaikki_ = -1;
    bool pysaytetty_ = false;
    int viive_ = kViiveMs;
    QElapsedTimer alusta_, piirretty_;
};

Odotusikkuna::Odotusikkuna(const QString& otsikko, const QString& teksti, const QString& yksikko, bool keskeytettava)
    : w_(std::make_unique<frmOdotus>(otsikko, teksti, yksikko, keskeytettava))
{
}

// Defined here because unique_ptr needs the complete frmOdotus to delete it.
Odotusikkuna::~Odotusikkuna() = default;

bool Odotusikkuna::Askel(qint64 tehty, qint64 kaikki) { return w_->Askel(tehty, kaikki); }

AjonEdistys Odotusikkuna::Seuraa()
{
    // The callback holds a bare pointer to this object, which must outlive the run that uses it.
    return [this](qint64 tehty, qint64 kaikki) { return Askel(tehty, kaikki); };
}

bool Odotusikkuna::Pysaytetty() const { return w_->pysaytetty_; }
void Odotusikkuna::AsetaTeksti(const QString& teksti, const QString& yksikko) { w_->AsetaTeksti(teksti, yksikko); }
QString Odotusikkuna::Teksti() const { return w_->Teksti(); }
QWidget* Odotusikkuna::Ikkuna() const { return w_.get(); }
// The delay counts from the window's construction, not from this call.
void Odotusikkuna::AsetaViive(int ms) { w_->viive_ = ms; }
void Odotusikkuna::NaytaHeti() { w_->NaytaHeti(); }
void Odotusikkuna::AsetaLisarivi(const QString& teksti) { w_->AsetaLisarivi(teksti); }

namespace {

// A save's wait for readers: the window shows at once (the database layer
// has already waited its moment), says what the save waits for, and
// between the save's tries (each waits a moment in the engine) the window thread
// serves its events for as long, leaving the user's input for after
// the save.
class TallennuksenOdotus : public Tallennusodotus {
public:
    TallennuksenOdotus() : w_(QStringLiteral("Tallennus"), QStringLiteral("Tallennan"), QString(), false) {}

    void Odota(const QString& teksti) override
    {
        if (teksti != teksti_) {
            teksti_ = teksti;
            w_.AsetaLisarivi(teksti);
        }
        // The extra row is set before this, so the first painting already tells what is waited
        // for.
        if (!w_.Ikkuna()->isVisible()) w_.NaytaHeti();
        QEventLoop silmukka;
        QTimer::singleShot(kTapahtumilleMs, &silmukka, &QEventLoop::quit);
        silmukka.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    static constexpr int kTapahtumilleMs = 50;
    Odotusikkuna w_;
    QString teksti_;
};

std::unique_ptr<Tallennusodotus> TeeTallennuksenOdotus()
{
    return std::make_unique<TallennuksenOdotus>();
}

}  // namespace

void AsennaTallennusodotus()
{
    // Only the function is handed over; the window is built when it is called.
    AsetaTallennusodotus(&TeeTallennuksenOdotus);
}
