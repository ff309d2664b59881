/*
 * Writes a reversed copy of a frame file. The dialog routine asks for the source and the target
 * and turns the outcome into messages, while KaannaTilirunko reads the source, rearranges its rows
 * in memory and writes the target as its last step. Every refusal therefore returns before the
 * target is touched.
 */
#include "chart/tilirunkokaanto.h"

#include "chart/runkotiedosto.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

namespace {
const QString kNollaus = QStringLiteral("nollaus");

QList<QStringList> riveiksi(const QString& polku)
{
    TarkistaYrityksenTiedosto(polku);
    const QStringList l = LueRivit(polku);
    // A row is four consecutive lines, so 4000 lines give 1000 rows. One missing line would shift
    // every later field into the wrong column, so a remainder stops the read.
    if (l.size() % 4 != 0)
        throw Virhe(virhe::LukuTiedostonLopunYli, QStringLiteral("Tilinpäätösrungon rivimäärä ei ole neljällä jaollinen: ") + polku);
    QList<QStringList> rivit;
    for (qsizetype i = 0; i < l.size(); i += 4) rivit.append(l.mid(i, 4));
    return rivit;
}

bool tyhja(const QStringList& r)
{
    for (const QString& s : r)
        if (!s.isEmpty()) return false;
    return true;
}

// The value of the leading digits; 0 without any.
long long alkuluku(const QString& t)
{
    long long n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // The cap is applied at every digit, so a long run of digits cannot overflow. "3000-3999"
        // gives 3000, since reading stops at the first other character.
        n = qMin<long long>(n * 10 + (c.unicode() - '0'), 1'000'000'000'000LL);
    }
    return n;
}

bool taseAlussa(const QList<QStringList>& rivit)
{
    for (const QStringList& r : rivit) {
        const long long n = alkuluku(r[1]);
        // Empty fields count as 0 and are skipped like small numbers. The fields "", "500", "1000"
        // give true at the third; "3000" gives false even if "1000" comes later.
        if (n < 1000) continue;
        return n <= 2999;
    }
    return false;
}

bool samaTiedosto(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // Canonical paths see through links and relative forms. They are empty for missing files, so
    // without the exists() test two missing files would compare as the same.
    return fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

bool TaseRungonAlussa(const QString& lahde) { return taseAlussa(riveiksi(lahde)); }

Kaantotulos KaannaTilirunko(const QString& lahde, const QString& kohde)
{
    if (samaTiedosto(lahde, kohde)) return Kaantotulos::SamaTiedosto;
    const QList<QStringList> rivit = riveiksi(lahde);
    if (taseAlussa(rivit)) return Kaantotulos::TaseJoAlussa;
    // Without a "nollaus" row the last row stands in for it: the part to move is then empty and
    // the whole frame follows the two inserted rows.
    qsizetype nollaus = rivit.size() - 1;
    for (qsizetype i = 0; i < rivit.size(); ++i)
        if (rivit[i][3] == kNollaus) {
            nollaus = i;
            break;
        }
    // With "nollaus" at index 2 of six rows and row 5 empty, rows 3 and 4 move. The result is 3,
    // 4, "nollaus", "sivunvaihto", 0, 1, 2, and then padding.
    QList<QStringList> tase = rivit.mid(nollaus + 1);
    while (!tase.isEmpty() && tyhja(tase.last())) tase.removeLast();
    QList<QStringList> tulos = tase;
    tulos.append({QString(), QString(), QString(), kNollaus});
    tulos.append({QString(), QString(), QString(), QStringLiteral("sivunvaihto")});
    tulos += rivit.mid(0, nollaus + 1);
    while (!tulos.isEmpty() && tyhja(tulos.last())) tulos.removeLast();
    // Measured after the trailing empty rows are dropped; otherwise a padded 1000-row frame
    // without "nollaus" would count as 1002 rows and be refused.
    if (tulos.size() > kRunkotiedostonRivit) return Kaantotulos::LiianPitka;
    while (tulos.size() < kRunkotiedostonRivit) tulos.append({QString(), QString(), QString(), QString()});
    QStringList l;
    l.reserve(4 * kRunkotiedostonRivit);
    for (const QStringList& r : tulos) l += r;
    KirjoitaRivit(kohde, l);
    return Kaantotulos::Kaannetty;
}

void KaannaTilirunkoTaseEnsin()
{
    Suojaa(9299, QString(), QStringLiteral("KaannaTilirunkoTaseEnsin"), [] {
        const QString kuvaus = KielelleRuu(QStringLiteral("Tilinpäätösrungot"));
        const QString lahde =
            fe_AvaaTiedosto(gJuurenPolku, KielelleRuu(QStringLiteral("Mikä tilirunko käännetään?")), kuvaus, QStringLiteral("wtr"));
        if (lahde.isEmpty() || !SaakoAvataYrityksenTiedoston(lahde)) return;
        const QString viesti = KielelleRuu(QStringLiteral("Tase on jo tilirungon alussa. En voi kääntää."));
        // Tested before a target name is asked for, so the user does not choose one in vain.
        // KaannaTilirunko tests again on its own read.
        if (TaseRungonAlussa(lahde)) {
            MsgBox(viesti);
            return;
        }
        // Only SamaTiedosto reaches the end of the loop and asks for another name; every other
        // outcome, and an empty answer, returns.
        for (;;) {
            const QString kohde = fe_TallennaTiedosto(QString(), fe_PaljasHakemisto(lahde),
                                                      KielelleRuu(QStringLiteral("Mille nimelle käännetty tilirunko tallennetaan?")),
                                                      kuvaus, QStringLiteral("wtr"));
            if (kohde.isEmpty() || !SaakoAvataYrityksenTiedoston(kohde)) return;
            Tiimalasi t;
            switch (KaannaTilirunko(lahde, kohde)) {
            case Kaantotulos::Kaannetty:
            case Kaantotulos::TaseJoAlussa: return;
            case Kaantotulos::LiianPitka:
                MsgBox(KielelleRuu(QStringLiteral("Käännetty tilirunko olisi yli 1000 riviä. Mitään ei tallennettu.")),
                       vbExclamation);
                return;
            case Kaantotulos::SamaTiedosto:
                MsgBox(KielelleRuu(QStringLiteral("Käännettyä tilirunkoa ei voi tallentaa käännettävän rungon päälle. "
                                                  "Valitse toinen nimi.")),
                       vbExclamation);
                break;
            }
        }
    });
}
