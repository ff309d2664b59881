#pragma once
// What the paper and text returns of a periodic VAT calculation share: the
// journal choice of the running calculation, the amount texts, and the
// figures of the return with the period, the due date, the relief and
// cash-basis marks, the correction reason and the payment data.
#include "vatreturn/kausiveroluvut.h"
#include "vatreturn/maksutiedot.h"
#include "vatreturn/tyviajo.h"

#include <QString>
#include <QStringList>
#include <vector>

// The journal choice of the calculation in progress, as the run's choice
// left it: the period type ('K', 'Q', 'V') and the chosen journals in the
// order the list shows them (newest first). The journals in the order
// chosen are gKausiveroPvkt.
struct KausiveroAjonValinta {
    QChar tyyppi = QLatin1Char('K');
    std::vector<KausiveroPvk> listanJarjestyksessa;
};
KausiveroAjonValinta& KausiveroAjo();

// The rate label of the return's lines 301 and 302 in the tax year
// `vuosi`: 301 names the general rate and the one it replaced ("(24) 25,5");
// 302 the reduced rate 13,5 % in force from 2026 likewise ("(14) 13,5"),
// "14" before it.
QString Kohdan301Kanta();
QString Kohdan302Kanta(int vuosi);

// "### ### ##0.00"; in a markka period (gRahayksikko neither "EURO" nor
// empty) the value truncated toward zero, "### ### ##0".
QString AlvSumma(double arvo);
// Always "### ### ##0.00".
QString AlvSummaDes(double arvo);
// The window choice of the correction reason, 1..4, in the return's words.
QString AlvKorjauksenSyy(int korjaus);

struct KausiveroTiedot {
    KausiveroKausi kausi;
    int vuosi = 0;
    QString erapaiva;   // d.m.yyyy, "" when the period has none
    bool rakennus = false;  // the construction reverse charge by the due date
    KausiveroLuvut luvut;   // 315-317 zero unless the relief is reported
    bool huojennus = false; // one of 315-317 not zero
    QString huojennusSyy;   // the chosen reason entry, "" none
    bool maksuperuste = false;
    QString korjausSyy;     // "" for a first return
    AlvMaksutiedot maksu;
    // The warnings in the order the returns show them (import tax, the
    // construction tax, import purchases, construction sales and purchases),
    // then any notice of the figures.
    QStringList varoitukset;
};
// The figures over gKausiveroPvkt with the options `v`; `kansio` is the
// company folder with its closing "/". Throws Virhe.
KausiveroTiedot LaskeKausiveroTiedot(Tietokanta& avoin, const KausiveroKausi& kausi, const KausiveroValinnat& v,
                                     const QString& kansio);
// The contact phone (042) is reported from the due date's year 2011 on.
bool PuhelinIlmoitukseen(const KausiveroTiedot& t);
// The reference number of the return's year from the company's "viiteal.oma".
QString KausiveronViitenumero(const KausiveroTiedot& t, const QString& kansio);
// The period of the calculation in progress (asked when no journal has a
// date); nullopt when the user cancels.
std::optional<KausiveroKausi> AjonKausi();
// The chosen journals named in the heading, in list order.
QStringList AjonPaivakirjaNimet();
