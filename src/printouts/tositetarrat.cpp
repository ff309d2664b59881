/*
 * Prints journal rows as labels on A4 sheets, one label per row. The rows and the account names
 * are read into memory first, then the printer is chosen, and last each row is placed by its
 * running number on the sheet. Positions are in centimetres from the sheet's corner, worked out
 * from the margins and the label counts.
 */
#include "printouts/tositetarrat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/formTositetarrat.h"
#include "printouts/pvkotsikot.h"

#include <QHash>

#include <algorithm>
#include <vector>

bool TositetarratPaperille(Kirjanpitoistunto& istunto, const TarraValinta& v)
{
    bool aloitettu = false;
    const bool ok = Suojaa(34, QString(), QStringLiteral("TositetarratPaperille"), [&] {
        // Both counts are divisors below, and the number across is also used for the remainder, so
        // zero must not get past this point.
        if (v.vierekkain < 1 || v.allekkain < 1) {
            MsgBox(KielelleRuu(QStringLiteral("Tarroja vierekkäin ja allekkain on oltava vähintään 1.")));
            return;
        }
        Tietokanta& db = istunto.db();
        QStringList kentat;
        for (int i = 0; i < 10; ++i) kentat << Lainaa(PvkKenttaNimet().at(i));
        // The placeholders are positional: first number, last number, then the type if there is
        // one. A new condition must add its value in the same place.
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE Tositenumero BETWEEN ? AND ?")
                          .arg(kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu()));
        QVariantList arvot{v.alku, v.loppu};
        if (!v.laji.isEmpty()) {
            sql += QStringLiteral(" AND Tositelaji = ? COLLATE BINARY");
            arvot << v.laji;
        }
        sql += QStringLiteral(" ORDER BY ") + Lainaa(kRivijarjestys);
        // Collected before the job starts, so an empty selection can end with a message and no
        // printer choice. The inner block closes the reader as soon as the rows are in.
        std::vector<std::array<QString, 10>> rivit;
        {
            Lukija l(db, sql, arvot);
            while (l.Seuraava()) {
                std::array<QString, 10> r;
                for (int i = 0; i < 9; ++i) r[i] = l.Teksti(i);
                if (!l.OnNull(kSumma))
                    r[9] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(l.Arvo(kSumma))));
                rivit.push_back(r);
            }
        }
        if (rivit.empty()) {
            MsgBox(KielelleRuu(QStringLiteral("Ei tulostettavia rivejä.")));
            return;
        }
        // Looked up by trimmed account number; an account not in the chart gets an empty name and
        // prints as its number alone.
        QHash<QString, QString> nimet;
        {
            Lukija k(db, QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta"));
            while (k.Seuraava()) nimet.insert(k.Teksti(0), k.Teksti(1));
        }
        if (!fe_AloitaTulostus())
            return;
        aloitettu = true;
        Tulostin& p = Printer();
        p.FontName = QStringLiteral("Times New Roman");
        p.FontSize = 10;
        FonttiPikuksi();
        // With no margins, 8 labels down are 29.7 / 8 = 3.7125 cm high and 3 across are 21 / 3 = 7
        // cm wide.
        const double korkeus = (29.7 - v.yla - v.ala) / v.allekkain;
        const double w = (21.0 - v.vasen - v.oikea) / v.vierekkain;
        // Pass false for a text that is already translated or is to be printed as it stands.
        const auto otsikko = [&](const QString& t, bool kaanna = true) {
            p.FontBold = true;
            p.Print(kaanna ? KielellePap(t) : t, false);
            p.FontBold = false;
        };
        // Narrow labels can make the remaining width negative: w = 2.5 gives 2.5 - 2.6 = -0.1,
        // which becomes 0.
        const auto sovitettu = [&](const QString& t, double leveys) { TulostaSaraanMahtuen2(t, std::max(leveys, 0.0)); };
        const auto tili = [&](const QString& t) { return t + QStringLiteral("  ") + nimet.value(t.trimmed()); };
        int n = 0;
        for (const auto& r : rivit) {
            // The page changes only when a further row needs it, so 24 rows on a 3 by 8 sheet
            // leave no blank page behind; row 25 starts the next one with n = 1.
            if (++n > v.vierekkain * v.allekkain) {
                se_UusiSivuFonttiSailyttaen();
                n = 1;
            }
            // Filled across, then down. On a 3 by 8 sheet n = 5 gives column 4 % 3 = 1 and row 4 /
            // 3 = 1, the middle label of the second row. The row must stay an integer division.
            const double x = v.vasen + ((n - 1) % v.vierekkain) * w;
            double y = v.yla + ((n - 1) / v.vierekkain) * korkeus;
            const double h = p.TextHeight(QStringLiteral("dq"));
            // Captures y by reference, so each y += h followed by a call moves to the start of the
            // next line of the label.
            const auto rivi = [&] {
                p.CurrentX = x;
                p.CurrentY = y;
            };
            rivi();
            otsikko(QStringLiteral("NRO: "));
            p.Print(r[kTositenumero], false);
            p.CurrentX = x + 2;
            // The text starts 2 cm in and stops 0.6 cm before the label's right edge, hence 2.6.
            // The other widths keep the same 0.6: 3 + 0.6, 3.8 + 0.6 and 1.5 + 0.6. Move a start
            // and its width must follow.
            sovitettu(r[kSelite1], w - 2.6);
            y += h;
            rivi();
            otsikko(QStringLiteral("PVM: "));
            p.Print(r[kPaivamaara], false);
            p.CurrentX = x + 3;
            sovitettu(r[kSelite2], w - 3.6);
            y += h;
            rivi();
            otsikko(QStringLiteral("LAJI: "));
            p.Print(r[kTositelaji], false);
            p.CurrentX = x + 1.9;
            otsikko(QStringLiteral("KP: "), false);
            p.Print(r[kKustannuspaikka], false);
            p.CurrentX = x + 3.8;
            const QString lsno = KielellePap(QStringLiteral("LSNO: "));
            otsikko(lsno, false);
            p.FontBold = true;
            // Measured in bold because the heading was printed in bold; the normal font would give
            // another width.
            const double lsnoLeveys = p.TextWidth(lsno);
            p.FontBold = false;
            sovitettu(r[kLaskunnumero], w - 4.4 - lsnoLeveys);
            y += h;
            rivi();
            otsikko(QStringLiteral("DEBET: "));
            p.CurrentX = x + 1.5;
            sovitettu(tili(r[kDebet]), w - 2.1);
            y += h;
            rivi();
            otsikko(QStringLiteral("KREDIT: "));
            p.CurrentX = x + 1.5;
            sovitettu(tili(r[kKredit]), w - 2.1);
            y += h;
            rivi();
            otsikko(QStringLiteral("SUMMA: "));
            p.Print(r[kSumma], false);
        }
        p.EndDoc();
    });
    // A cancelled printer choice has no job to end, so only a started one is aborted.
    if (!ok && aloitettu)
        Printer().LopetaVirheeseen();
    return ok && aloitettu;
}

void menuTositetarrat()
{
    Suojaa(1330, QString(), QStringLiteral("menuTositetarrat_Click"), [] { Lataa<formTositetarrat>()->Show(vbModal); });
}
