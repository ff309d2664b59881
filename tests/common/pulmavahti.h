#pragma once
// Test helpers of the common services: a temporary data root, and a watcher
// that sees every problem dialog the logger shows and closes it at once.
#include "common/frmPulma.h"
#include "common/globals.h"
#include "common/tiedostot.h"

#include <QLabel>
#include <QPushButton>
#include <QList>
#include <QTemporaryDir>
#include <functional>

// The data root is a new temporary folder for the test's scope.
class TilapainenJuuri {
public:
    TilapainenJuuri()
    {
        AsetaDatajuuri(dir_.path());
    }
    ~TilapainenJuuri()
    {
        UnohdaDatajuuri();
    }
    QString juuri() const { return dir_.path(); }
    QString polku(const QString& nimi) const { return dir_.path() + QLatin1Char('/') + nimi; }

private:
    QTemporaryDir dir_;
};

// Records what each problem dialog showed; `toiminto` may press its buttons
// before it counts as closed with OK.
class PulmaVahti {
public:
    struct Naytto {
        QString pulma, vaihe, url, otsikko;
    };

    PulmaVahti()
    {
        edellinen_ = AsetaPulmaIkkunanNayttaja([this](frmPulma& f) {
            naytot.append({f.lblPulma->text(), f.lblVaihe->text(), f.lblurl->text(), f.windowTitle()});
            if (toiminto)
                toiminto(f);
        });
    }
    ~PulmaVahti() { AsetaPulmaIkkunanNayttaja(edellinen_); }
    PulmaVahti(const PulmaVahti&) = delete;
    PulmaVahti& operator=(const PulmaVahti&) = delete;

    QList<Naytto> naytot;
    std::function<void(frmPulma&)> toiminto;

private:
    PulmaIkkunanNayttaja edellinen_;
};
