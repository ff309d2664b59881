#pragma once
// Frames for the frame tests: rows written as a table, frame files written
// as lines, and the files the text viewer was asked to show.
#include "tka_apu.h"

#include "chart/runkorivi.h"
#include "chart/tilirunko.h"
#include "common/globals.h"
#include "platform/system/tekstitiedosto.h"

#include "common/kayttajakohtainen.h"
#include "platform/system/jarjestelma.h"

// A readable failure message for a frame row.
inline void PrintTo(const RunkoRivi& r, std::ostream* os)
{
    *os << "{" << r.Teksti.toStdString() << "|" << r.pieninTili.toStdString() << "|" << r.suurinTili.toStdString()
        << "|" << r.Kerroin.toStdString() << "}";
}

// Records the files shown in the text viewer (the desktop's default program
// while no user options are set) instead of showing them.
struct Naytetyt {
    Naytetyt()
    {
        UnohdaKayttajaasetukset();
        edellinen_ = AsetaJarjestelmanTallennin(&tallennin_);
    }
    ~Naytetyt() { AsetaJarjestelmanTallennin(edellinen_); }
    QStringList tiedostot() const
    {
        QStringList l;
        for (const JarjestelmaKutsu& k : tallennin_.kutsut) l << k.kohde;
        return l;
    }
    void tyhjenna() { tallennin_.kutsut.clear(); }

private:
    JarjestelmanTallennin tallennin_;
    JarjestelmanTallennin* edellinen_ = nullptr;
};

inline RunkoRivi R(const char* teksti, const char* pienin = "", const char* suurin = "", const char* kerroin = "")
{
    return {QString::fromUtf8(teksti), QString::fromUtf8(pienin), QString::fromUtf8(suurin), QString::fromUtf8(kerroin)};
}

// The rows into gRunkoRivit from index 1 (the rest emptied).
inline void Runkoon(const QList<RunkoRivi>& rivit)
{
    gRunkoRivit.Mitoita(kRunkotiedostonRivit);
    for (int i = 0; i < rivit.size(); ++i) gRunkoRivit[i + 1] = rivit[i];
}

// A frame file of the rows, four lines each, with no padding.
inline void KirjoitaRunko(const QString& polku, const QList<RunkoRivi>& rivit)
{
    QStringList l;
    for (const RunkoRivi& r : rivit) l << r.Teksti << r.pieninTili << r.suurinTili << r.Kerroin;
    KirjoitaRivit(polku, l);
}

class RunkoTesti : public TkaTesti {
protected:
    void SetUp() override
    {
        KaudenTilirunko().Korvaa({});
        KaudenTilirunko().AsetaNimi(QString());
        gRunkoRivit.Mitoita(kRunkotiedostonRivit);
        gYrityksenNimi = QStringLiteral("Oy Testi Ab");
    }
    void TearDown() override
    {
        KaudenTilirunko().Korvaa({});
        gYrityksenNimi.clear();
        gTyovaihe.clear();
        TkaTesti::TearDown();
    }
    QString kansio() const { return kp.yritysKansio(); }
    Naytetyt naytetyt;
};
