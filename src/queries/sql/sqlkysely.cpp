/*
 * Keeps the stored query files and fills the marks in a query's text. The files are named by
 * number under gTyoKansio, which is joined without a separator and so must end in one. The text
 * functions return a changed copy: KorvaaJarjestelmaMerkit puts in the system values that
 * NykyisetJarjestelmaMerkit collects, and KorvaaVastaukset puts in the user's answers, both
 * through KorvaaMerkki.
 */
#include "queries/sql/sqlkysely.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

QString SqlKyselyTiedosto(int n) { return gTyoKansio + QStringLiteral("sqlkysely%1.oma").arg(n); }

// An existing file is left alone, so a user's own query 1 survives. The cboKysely value keeps a
// leading blank, as KyselynListarivi builds its rows that way. Val over '' & [Kustannuspaikka]
// sorts by number, 2 before 10, and takes a Null as an empty text.
void AlustaSQLkysely1()
{
    Suojaa(7390, QStringLiteral("Globalit"), QStringLiteral("AlustaSQLkysely1"), [] {
        const QString polku = SqlKyselyTiedosto(1);
        if (gTyoKansio.isEmpty() || QFileInfo::exists(polku)) return;
        KirjoitaRivit(polku, {QStringLiteral("optTallenna = True"), QStringLiteral("optSijoita = False"),
                              QStringLiteral("optSailyta = False"),
                              QStringLiteral("txtOtsikko = Kustannuspaikkojen myynti"),
                              QStringLiteral("txtVastaus(2) = "), QStringLiteral("txtVastaus(1) = "),
                              QStringLiteral("txtKysymys(2) = "), QStringLiteral("txtKysymys(1) = "),
                              QStringLiteral("txtKysely = SELECT Kustannuspaikka, SUM([Summa]) AS Myynti FROM [%93] "
                                             "WHERE Kredit = '3000' GROUP BY Kustannuspaikka ORDER BY Val('' & "
                                             "[Kustannuspaikka])"),
                              QStringLiteral("cboKysely =  1 - Kustannuspaikkojen myynti"),
                              QStringLiteral("txtVastaus(0) = "), QStringLiteral("txtKysymys(0) = ")});
    });
}

QString KyselynListarivi(int n)
{
    const QString polku = SqlKyselyTiedosto(n);
    const QString otsikko =
        QFileInfo::exists(polku) ? fe_LueIni(polku, QString(), QStringLiteral("txtOtsikko")) : QStringLiteral("(määrittämättä)");
    return QStringLiteral(" %1 - ").arg(n) + otsikko;
}

QString KorvaaMerkki(const QString& teksti, const QString& merkki, const QString& arvo)
{
    QString t = teksti;
    return t.replace(merkki, arvo);
}

JarjestelmaMerkit NykyisetJarjestelmaMerkit(const QString& pvkTaulu)
{
    JarjestelmaMerkit m;
    m.tyokansio = gTyoKansio;
    const QString perus = gTyoKansio + QStringLiteral("perus.oma");
    m.asiakkaat = fe_LueAsetus(perus, QString(), QStringLiteral("ASIAKKAAT"));
    m.tuotteet = fe_LueAsetus(perus, QString(), QStringLiteral("TUOTTEET"));
    m.pvkTaulu = pvkTaulu;
    return m;
}

// Each replacement works on the result of the one before. puuttuu93 is only ever set to true, so
// the caller must clear it first.
QString KorvaaJarjestelmaMerkit(const QString& teksti, const JarjestelmaMerkit& m, bool kausi, bool* puuttuu93)
{
    QString t = teksti;
    t = KorvaaMerkki(t, QStringLiteral("%90"), m.tyokansio);
    t = KorvaaMerkki(t, QStringLiteral("%91"), m.asiakkaat);
    t = KorvaaMerkki(t, QStringLiteral("%92"), m.tuotteet);
    if (kausi)
        t = KorvaaMerkki(t, QStringLiteral("%93"), m.pvkTaulu);
    else if (puuttuu93 && t.contains(QLatin1String("%93")))
        *puuttuu93 = true;
    // These two values bring their own brackets, unlike "%93", which the default query writes as
    // "[%93]".
    t = KorvaaMerkki(t, QStringLiteral("%94"), QStringLiteral("[pmk_summa_]"));
    t = KorvaaMerkki(t, QStringLiteral("%95"), QStringLiteral("[pmk_rivit_]"));
    t = KorvaaMerkki(t, QStringLiteral("%96"), QStringLiteral("0"));
    return t;
}

std::optional<QString> KorvaaVastaukset(const QString& teksti, std::array<QString, 3>& vastaukset, bool aina,
                                        const std::function<QString(int, const QString&)>& kysy)
{
    QString t = teksti;
    for (int i = 0; i < 3; ++i) {
        // The first "%" is plain text and "%1" is the place for arg, so the marks come out as
        // "%1", "%2" and "%3".
        const QString merkki = QStringLiteral("%%1").arg(i + 1);
        if (!t.contains(merkki)) continue;
        QString vastaus = vastaukset[size_t(i)];
        // With aina the stored answer is offered as the default of the question.
        if (aina || vastaus.isEmpty()) vastaus = kysy(i, vastaus);
        // Answers accepted before this point stay in vastaukset, although the run ends.
        if (vastaus.isEmpty()) return std::nullopt;
        t = KorvaaMerkki(t, merkki, vastaus);
        vastaukset[size_t(i)] = vastaus;
    }
    return t;
}
