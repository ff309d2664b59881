/*
 * Interprets the texts of frame rows: the level from the leading stars, the printed text from the
 * body and its trailing code, the accounts from the account field. The membership test, the
 * database condition and the search for faulty fields all start from JasennaTilikentta, so a
 * change to the syntax belongs there. The functions that take a row number, a row count or only an
 * account read gRunkoRivit, which has to hold the frame before they are called.
 */
#include "chart/runkosaannot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

namespace {
bool onNumerot(QStringView t)
{
    // An empty text is refused so that an item with a missing end, such as "2600-" or "-2699",
    // counts as faulty.
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString muunna(const QString& t, QChar koodi)
{
    switch (koodi.unicode()) {
    case 'u': return t.toUpper();
    case 'l': return t.toLower();
    case 'e': return fe_IsotAlkukirjaimet(t);
    case 'i': return t.toLower();
    }
    return t;
}
}  // namespace

int tahtienMaara(const QString& teksti)
{
    int n = 0;
    while (n < teksti.size() && teksti[n] == QLatin1Char('*')) ++n;
    return n;
}

QString ilmanTahtia(const QString& teksti, const QString& liite)
{
    QString tulos;
    Suojaa(115, QString(), QStringLiteral("ilmanTahtia"), [&] {
        const QString raaka = teksti.mid(tahtienMaara(teksti));
        QString runko = raaka;
        while (runko.endsWith(QLatin1Char(' '))) runko.chop(1);
        // The length is taken before a final "#" goes. In "Tase##" n is 6, position 5 is still a
        // "#" standing before a code, and both marks are dropped.
        int n = static_cast<int>(runko.size());
        if (runko.endsWith(QLatin1Char('#'))) runko.chop(1);
        QString loppu = liite;
        // 1-based position p of the body is runko[p - 1].
        auto merkki = [&](int p) { return p >= 1 && p <= runko.size() ? runko[p - 1] : QChar(); };
        if (n > 2 && merkki(n - 1) == QLatin1Char('#')) {
            // With "Tase#u#b" n is 8 and positions 7 and 5 are "#": the last two characters go, n
            // becomes 6, the code is "u" and the four characters before its mark print as "TASE".
            if (raaka.endsWith(QStringLiteral("#b")) && n > 4 && merkki(n - 3) == QLatin1Char('#')) {
                // "…#u#b": the bold code goes and the case code before it is applied.
                runko.chop(2);
                n -= 2;
            }
            const QChar koodi = merkki(n).toLower();
            runko = runko.left(n - 2);
            // Any other code, "b" included, has already been cut off and leaves the case as it
            // was.
            if (koodi == QLatin1Char('u') || koodi == QLatin1Char('l') || koodi == QLatin1Char('e') ||
                koodi == QLatin1Char('i')) {
                runko = muunna(runko, koodi);
                loppu = muunna(loppu, koodi);
                // Only the first letter of the body is raised, so "TASE#i" prints "Tase" while the
                // suffix stays in lower case.
                if (koodi == QLatin1Char('i') && !runko.isEmpty()) runko[0] = runko[0].toUpper();
            }
        }
        tulos = runko + loppu;
        // Three blanks separate number and name in a by-account row. Such a row has only its name
        // translated, under the chart's switch, and the number is put back in front; other texts
        // are translated whole under the frame's switch.
        const qsizetype kolme = tulos.indexOf(QStringLiteral("   "));
        if (kolme < 0) {
            if (gKaannaTilirunko == -1) tulos = KielellePap(tulos);
        } else if (gKaannaTilikartta == -1) {
            tulos = tulos.left(kolme).trimmed() + QStringLiteral("   ") + KielellePap(tulos.mid(kolme + 3).trimmed());
        }
    });
    return tulos;
}

Tilikentta JasennaTilikentta(const QString& pieninRaaka, const QString& suurin)
{
    Tilikentta k;
    const QString pienin = fe_IlmanValilyonteja(pieninRaaka);
    if (pienin.isEmpty()) return k;
    // A separator in the first field makes it a list whatever `suurin` holds: "2600-2699" with
    // "3000" beside it still ends at 2699.
    const bool lista = pienin.contains(QLatin1Char('-')) || pienin.contains(QLatin1Char(',')) || suurin.isEmpty();
    if (!lista) {
        // The plain pair is taken without the digit test, so only a list can turn out faulty.
        k.valit.append({pienin, suurin});
        return k;
    }
    for (QStringView osa : QStringView(pienin).split(QLatin1Char(','))) {
        // Stray commas are harmless: "2600,,2800," gives two ranges.
        if (osa.isEmpty()) continue;
        const qsizetype viiva = osa.indexOf(QLatin1Char('-'));
        QStringView eka = viiva < 0 ? osa : osa.left(viiva);
        // A single account becomes a range with equal ends, 2800 to 2800, so the readers of the
        // ranges need no special case.
        QStringView vika = viiva < 0 ? osa : osa.mid(viiva + 1);
        if (!onNumerot(eka) || !onNumerot(vika)) {
            // One bad item discards the ranges already collected; "2600-2699,28x0" must not go on
            // matching the 2600 accounts.
            k.valit.clear();
            k.virheellinen = true;
            return k;
        }
        k.valit.append({eka.toString(), vika.toString()});
    }
    return k;
}

bool OnTilikentassa(const QString& tili, const Tilikentta& kentta)
{
    // Both ends belong to the range, and a range whose first account sorts after its last holds
    // nothing.
    for (const Runkotilivali& v : kentta.valit)
        if (VertaaSuomi(v.eka, tili) <= 0 && VertaaSuomi(tili, v.vika) <= 0) return true;
    return false;
}

bool OnkoTilivalilla(const QString& tili, QString& pienin, const QString& suurin)
{
    pienin.remove(QLatin1Char(' '));
    return OnTilikentassa(tili, JasennaTilikentta(pienin, suurin));
}

Tiliehto TiliehtoKentasta(const Tilikentta& kentta)
{
    Tiliehto e;
    QStringList osat;
    for (const Runkotilivali& v : kentta.valit) {
        osat << QStringLiteral("(Tilinumero BETWEEN ? AND ?)");
        e.arvot << v.eka << v.vika;
    }
    // "2600-2699,2800" gives two terms and the values 2600, 2699, 2800, 2800, in the order of the
    // question marks. The joined terms have no brackets around them, so a caller adding an AND
    // must supply them.
    e.ehto = osat.isEmpty() ? QStringLiteral("(0=1)") : osat.join(QStringLiteral(" OR "));
    return e;
}

Tiliehto TiliehtoAlaTilista(QString& pienin, const QString& suurin)
{
    pienin.remove(QLatin1Char(' '));
    return TiliehtoKentasta(JasennaTilikentta(pienin, suurin));
}

bool OllaanTilienTasolla(int i)
{
    bool tulos = false;
    Suojaa(351, QString(), QStringLiteral("OllaanTilienTasolla"), [&] {
        tulos = OnTilienTasolla(i, gRunkoRivit.Ylaraja(), [](int j) { return tahtienMaara(gRunkoRivit[j].Teksti); });
    });
    return tulos;
}

int TarkistaTilirunko(int riveja, const QString& tileittain)
{
    const QString viiva106 = QString(106, QLatin1Char('-'));
    QStringList raportti;
    int virheita = 0;
    // Counts each fault but writes the heading only before the first one.
    auto otsikko = [&](int viivoja) {
        if (virheita++ == 0)
            raportti << QStringLiteral("Virheitä tilirungon määrittelyssä:") << QString(viivoja, QLatin1Char('-'));
    };
    riveja = qMin(riveja, gRunkoRivit.Ylaraja());
    // Stops one short of the last row because each step also reads row i + 1.
    for (int i = 1; i < riveja; ++i) {
        const RunkoRivi& a = gRunkoRivit[i];
        const RunkoRivi& b = gRunkoRivit[i + 1];
        const int la = tahtienMaara(a.Teksti), lb = tahtienMaara(b.Teksti);
        // In a by-account expansion the account rows stand below the row whose field produced
        // them, so that pair is accepted.
        if (lb > la && !a.pieninTili.trimmed().isEmpty() && !(!tileittain.isEmpty() && OllaanTilienTasolla(i + 1))) {
            otsikko(106);
            raportti << QStringLiteral("Tilirungossa on peräkkäin rivit") << a.Teksti << b.Teksti
                     << QStringLiteral("Niistä ylemmälle on määritelty pienin tili. Tiliväli saa olla määritelty vain "
                                       "alimmalle hierarkiatasolle.")
                     << viiva106;
        }
        // "*" followed by "***" is reported, while a row without stars may be followed by any
        // level. The same pair can count as two faults.
        if (la > 0 && lb > la + 1) {
            otsikko(35);
            raportti << QStringLiteral("Tilirungossa on peräkkäin rivit") << a.Teksti << b.Teksti
                     << QStringLiteral("Alemmalla rivillä voi olla tähtiä enintään yksi enemmän kuin ylemmällä.")
                     << viiva106;
        }
    }
    for (int i = 1; i <= riveja; ++i) {
        const RunkoRivi& r = gRunkoRivit[i];
        if (!JasennaTilikentta(r.pieninTili, r.suurinTili).virheellinen) continue;
        otsikko(106);
        raportti << QStringLiteral("Tilirungon rivillä %1 on tilikentässä tuntematon merkki:").arg(i) << r.Teksti
                 << r.pieninTili
                 << QStringLiteral("Tilit ja tilivälit erotetaan pilkulla ja välin päät viivalla, esim. 2600-2699,2800. "
                                   "Riville ei osu yhtään tiliä.")
                 << viiva106;
    }
    if (virheita > 0) {
        OmaValiaikainen tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~wtrtark.tmp"));
        KirjoitaRivit(tyo.Polku(), raportti);
        MsgBox(KielelleRuu(QStringLiteral("Virheitä tilirungon määrittelyssä. Paina OK, niin näet selostuksen pulmista.")),
               vbOKOnly);
        se_NaytaTyotiedostoMuistiossa(std::move(tyo));
    }
    return virheita;
}

QString TilinKerroinRungosta(const QString& tili)
{
    for (int i = 1; i <= gRunkoRivit.Ylaraja(); ++i) {
        const RunkoRivi& r = gRunkoRivit[i];
        if (r.pieninTili.isEmpty()) continue;
        // The test strips blanks from its argument, so it gets a copy and the frame row stays as
        // written.
        QString pienin = r.pieninTili;
        if (OnkoTilivalilla(tili, pienin, r.suurinTili)) return r.Kerroin;
    }
    return QStringLiteral("1");
}
