/*
 * Compares the two balance-sheet totals of a computed statement and tells the user of a
 * difference, and separately reads the path of the frame offered by default. The comparison walks
 * frame and grid side by side, so their row numbers must agree. Both functions work inside Suojaa;
 * after a failure the caller gets the boxes counted so far, or an empty path.
 */
#include "statements/tptarkistus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tptila.h"

#include <QFileInfo>
#include <vector>

namespace {
QString Rahasana()
{
    const QString sana = fe_RahayksikkoSanana();
    return sana.isEmpty() ? QStringLiteral("euroa") : sana;
}
}  // namespace

int VertaaVastaavaaJaVastattavaa(const TpRunko& runko, const TpTaulukko& t, bool taseEnsin)
{
    int laatikoita = 0;
    if (!Suojaa(9966, QString(), QStringLiteral("VertaaVastaavaaJaVastattavaa"), [&] {
            if (gVainTslVertailu) return;
            const int C = t.Sarakkeita();
            std::vector<qint64> viimeinen(size_t(C) + 1, 0), vastaavaa(size_t(C) + 1, 0),
                vastattavaa(size_t(C) + 1, 0);
            // Counts the sections closed so far. With the income statement first, the "nollaus"
            // rows give 1, 2 and 3, and totals are taken at 2 and 3; with the balance sheet first,
            // the first such row already gives 2.
            int n = taseEnsin ? 1 : 0;
            for (int i = 1; i <= t.Riveja(); ++i) {
                const QString tyyppi = runko[i].Kerroin.trimmed();
                if (tyyppi == QLatin1String("summa")) {
                    for (int c = 1; c <= C; ++c) viimeinen[size_t(c)] = t.Sentit(i, c);
                } else if (tyyppi == QLatin1String("nollaus")) {
                    ++n;
                    if (n == 2) vastaavaa = viimeinen;
                    if (n == 3) vastattavaa = viimeinen;
                }
            }
            // A frame may end without a "nollaus" after the liabilities; the last "summa" row read
            // then stands as their total.
            if (n < 3) vastattavaa = viimeinen;
            for (int c = 1; c <= C; ++c) {
                // The comparison is in whole cents, so rounding cannot create a difference: 12345
                // against 12340 leaves 5, passed on as 0.05.
                const qint64 ero = vastaavaa[size_t(c)] - vastattavaa[size_t(c)];
                if (ero == 0) continue;
                PalautaOsoitin();
                MsgBox(KielelleRuu(QStringLiteral("Vastaavan ja vastattavan summat eivät täsmää!"))
                           + QStringLiteral(" Erotus:") + YleinenLukumuoto(double(ero) / 100.0)
                           + QLatin1Char(' ') + Rahasana(),
                       vbCritical);
                ++laatikoita;
            }
        }))
        PalautaOsoitin();
    return laatikoita;
}

QString OletusTilirunko()
{
    QString polku;
    if (!Suojaa(350, QString(), QStringLiteral("OletusTilirunko"), [&] {
            auto db = Tietokanta::Avaa(gTilikausiTietokanta, true);
            Lukija l(*db, QStringLiteral("SELECT Tilirunko FROM OmatTiedot"));
            if (!l.Seuraava() || l.OnNull(0)) return;
            const QString arvo = l.Teksti(0);
            // A value equal to its own file name part has no folder: "a.wtr" gets gTyoKansio in
            // front, "x/a.wtr" stays as it is.
            polku = QFileInfo(arvo).fileName() == arvo ? gTyoKansio + arvo : arvo;
        })) {
        PalautaOsoitin();
        polku.clear();
    }
    return polku;
}
