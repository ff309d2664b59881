/*
 * Links one listing run to a window's view and stop button. Growth is passed on until the end; the
 * button, Keskeyta and the run's own end all lead to loppui, where the first arrival settles what
 * is reported.
 */
#include "output/ruutuajonkeskeytys.h"

#include "output/ruutuajo.h"
#include "platform/forms/tekstinakyma.h"

#include <QAbstractButton>

QString RuutuajonKeskeytys::Tulostetaan() { return QStringLiteral("Tulostetaan..."); }
QString RuutuajonKeskeytys::Keskeytetty() { return QStringLiteral("Tulostus keskeytetty"); }

RuutuajonKeskeytys::RuutuajonKeskeytys(std::shared_ptr<Ruutuajo> ajo, Tekstinakyma& nakyma, QAbstractButton& nappi,
                                       QObject* parent)
    : QObject(parent), ajo_(std::move(ajo)), nakyma_(nakyma), nappi_(nappi)
{
    ajo_->Seuraa(nakyma_);
    nappi_.setVisible(true);
    connect(&nappi_, &QAbstractButton::clicked, this, [this] { Keskeyta(); });
    connect(ajo_.get(), &Ruutuajo::Kasvoi, this, [this] {
        if (!loppunut_) emit Kasvoi();
    });
    connect(ajo_.get(), &Ruutuajo::Loppui, this, &RuutuajonKeskeytys::loppui);
}

RuutuajonKeskeytys::~RuutuajonKeskeytys()
{
    ajo_->Pysayta();
}

bool RuutuajonKeskeytys::Keskeyta()
{
    // A run that has ended but whose Loppui is not handled yet is not stopped, so its own result
    // gets reported.
    if (loppunut_ || ajo_->Loppunut()) return false;
    ajo_->Pysayta();
    loppui(false);
    return true;
}

bool RuutuajonKeskeytys::Kesken() const { return !loppunut_ && !ajo_->Loppunut(); }

qint64 RuutuajonKeskeytys::Riveja() const { return ajo_->Riveja(); }

void RuutuajonKeskeytys::loppui(bool kokonaan)
{
    if (loppunut_) return;
    // Set before the signal goes out, so a later end or a slot calling Keskeyta changes nothing.
    loppunut_ = true;
    // What was written is shown whole, also the last lines of a stopped listing.
    nakyma_.Jatka(true);
    nappi_.setVisible(false);
    emit Loppui(kokonaan);
}
