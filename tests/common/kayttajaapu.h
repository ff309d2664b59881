#pragma once
// Test surroundings of the per-user services: a temporary data root, a
// temporary home folder (HOME), no remote-desktop variables, the user options
// forgotten, and a recorder in place of the desktop (nothing is opened or
// started for real).
#include "pulmavahti.h"

#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "platform/system/jarjestelma.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

class KayttajaYmparisto {
public:
    KayttajaYmparisto()
        : vanhaKoti_(qgetenv("HOME")), vanhaXrdp_(qgetenv("XRDP_SESSION")), vanhaX2go_(qgetenv("X2GO_SESSION"))
    {
        qputenv("HOME", koti_.path().toLocal8Bit());
        qunsetenv("XRDP_SESSION");
        qunsetenv("X2GO_SESSION");
        UnohdaKayttajaasetukset();
        edellinen_ = AsetaJarjestelmanTallennin(&tallennin);
    }
    ~KayttajaYmparisto()
    {
        AsetaJarjestelmanTallennin(edellinen_);
        Palauta("HOME", vanhaKoti_);
        Palauta("XRDP_SESSION", vanhaXrdp_);
        Palauta("X2GO_SESSION", vanhaX2go_);
        UnohdaKayttajaasetukset();
    }
    KayttajaYmparisto(const KayttajaYmparisto&) = delete;
    KayttajaYmparisto& operator=(const KayttajaYmparisto&) = delete;

    QString koti() const { return QDir(koti_.path()).canonicalPath(); }
    QString juuri() const { return juuri_.juuri(); }
    // Writes the user options file with these lines ("name = value").
    void Asetukset(const QStringList& rivit) const
    {
        QStringList kaikki;
        for (const QString& r : rivit)
            kaikki << r;
        KirjoitaLomaketila(KayttajaasetustenTiedosto(), kaikki);
        UnohdaKayttajaasetukset();
    }

    JarjestelmanTallennin tallennin;

private:
    static void Palauta(const char* nimi, const QByteArray& arvo)
    {
        if (arvo.isNull())
            qunsetenv(nimi);
        else
            qputenv(nimi, arvo);
    }
    QTemporaryDir koti_;
    TilapainenJuuri juuri_;
    QByteArray vanhaKoti_, vanhaXrdp_, vanhaX2go_;
    JarjestelmanTallennin* edellinen_ = nullptr;
};
