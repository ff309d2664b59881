/*
 * Prints the entry macros as a list in the columns of the journal grid. TulostaKirjausmakrot turns
 * the visible columns into a character cell, picks the font from it and then prints row by row,
 * calling the header whenever a page is still untouched. Header and rows both start from X0 and
 * step right in multiples of that cell, so a change to the column steps concerns both.
 */
#include "printouts/kirjausmakrolista.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"

#include <cmath>

namespace {
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }
double Oikea(Tulostin& p) { return p.ScaleWidth() - gOikeaReuna; }
// The right edge of the macro key, eight wide letters in from the margin. Keys end here and the
// other columns start two letters further on.
double X0(Tulostin& p) { return gVasenReuna + p.TextWidth(QStringLiteral("MMMMMMMM")); }
// A column's width in characters, with one added as a gap. A width five times the divisor and a
// kerroin of 1 give 6.
int Merkit(const PvkSarake& s, double kerroin) { return int(std::nearbyint(kerroin * s.leveys / gPvkSaraJakaja + 1)); }

const char* const kOtsikot[] = {"TosLaji", "Kust.p.", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit"};
} // namespace

double KirjausmakrojenYksikko(const PvkSarakkeet& s, double leveys)
{
    // Two visible columns, each five times the divisor wide, take n from 12 to 18 to 24. The width
    // is then divided by 26, so 26 cm gives a cell of 1 cm.
    double n = 12;
    for (int i = 2; i < 11; ++i)
        if (s[i].nakyvissa)
            n = std::nearbyint(n + s[i].leveys / gPvkSaraJakaja + 1);
    return leveys / (n + 2);
}

void TulostaKirjausmakroHeader(const PvkSarakkeet& s, double u)
{
    Suojaa(40, QString(), QStringLiteral("TulostaKirjausmakroHeader"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikko();
        // The heading fonts below change the size. It is kept here and put back before the column
        // titles, which are measured in the current font.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gVasenReuna;
        p.Print(KielellePap(QStringLiteral("Kirjausmakrot")));
        p.Print();
        p.FontBold = false;
        p.CurrentX = gVasenReuna;
        p.Print(gYrityksenNimi, false);
        p.CurrentY += 1.2 * Viiva(p);
        FonttiNormaaliksi();
        const QString tk = KielellePap(QStringLiteral("Tietokanta"));
        p.CurrentX = gVasenReuna;
        p.Print(tk, false);
        p.CurrentX = gVasenReuna + 1.3 * p.TextWidth(tk);
        p.Print(QStringLiteral("= ") + gTilikausiTietokanta, false);
        p.CurrentY += 1.2 * Viiva(p);
        p.Print();
        p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
        FonttiNormaaliksi();
        p.FontSize = koko;
        p.CurrentY += 0.5 * Viiva(p);
        // Printing can move CurrentY, so the line's height is kept and set again before each
        // title.
        const double y = p.CurrentY;
        const double x0 = X0(p);
        if (s[0].nakyvissa) {
            const QString k = MahtuvaTeksti(KielellePap(QStringLiteral("Kutsu")), 6 * p.TextWidth(QStringLiteral("M")));
            p.CurrentX = x0 - p.TextWidth(k);
            p.Print(k, false);
        }
        double x = x0 + p.TextWidth(QStringLiteral("MM"));
        for (int i = 2; i <= 8; ++i) {
            // A hidden column also leaves x where it is, so the next visible one takes its place.
            if (!s[i].nakyvissa)
                continue;
            const int n = Merkit(s[i], gPvkSaraKerroinPap);
            p.CurrentX = x;
            p.CurrentY = y;
            TulostaSaraanMahtuen(KielellePap(QString::fromUtf8(kOtsikot[i - 2])), n);
            x += u * n;
        }
        if (s[9].nakyvissa) {
            const int n = int(std::nearbyint(gPvkSaraKerroinPap * s[9].leveys / gPvkSaraJakaja));
            const QString t = MahtuvaTeksti(KielellePap(QStringLiteral("Summa")), n * p.TextWidth(QStringLiteral("M")));
            p.CurrentX = Oikea(p) - p.TextWidth(t);
            p.CurrentY = y;
            p.Print(t, false);
        }
        p.CurrentY = y + 1.2 * Viiva(p);
        p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
        p.CurrentX = 0;
    });
}

// Prints the macros as one job. Suojaa also reports success when the function leaves early on an
// empty table or a cancelled start, so aloitettu is needed to tell a real printout from those.
bool TulostaKirjausmakrot(Kirjanpitoistunto& istunto, const PvkSarakkeet& s)
{
    Tietokanta& db = istunto.db();
    bool aloitettu = false;
    const bool ok = Suojaa(41, QString(), QStringLiteral("TulostaKirjausmakrot"), [&] {
        if (!db.Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Kirjausmakrot)")).toBool()) {
            MsgBox(KielelleRuu(QStringLiteral("Ei tulostettavia rivejä.")));
            return;
        }
        FonttiNormaaliksi();
        if (!fe_AloitaTulostus())
            return;
        aloitettu = true;
        FonttiNormaaliksi();
        AsetaReunukset();
        Tulostin& p = Printer();
        const double u = KirjausmakrojenYksikko(s, p.ScaleWidth() - gVasenReuna - gOikeaReuna);
        // The font size must be settled before the loop, because X0 and the line height are
        // measured from the current font.
        ValitseFonttiKoko(u);
        p.CurrentX = 0;
        p.CurrentY = 0;
        Lukija l(db, QStringLiteral("SELECT Kutsu, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, "
                                    "Kredit, Summa FROM Kirjausmakrot ORDER BY %1")
                         .arg(Lainaa(kRivijarjestys)));
        while (l.Seuraava()) {
            // CurrentY 0 means nothing is on the page yet. The header therefore waits for a row to
            // print.
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                TulostaKirjausmakroHeader(s, u);
                p.Print();
            }
            const double y = p.CurrentY;
            const double x0 = X0(p);
            const QString kutsu = MahtuvaTeksti(l.Teksti(0), 9 * p.TextWidth(QStringLiteral("M")));
            p.CurrentX = x0 - p.TextWidth(kutsu);
            p.Print(kutsu, false);
            double x = x0 + p.TextWidth(QStringLiteral("MM"));
            for (int k = 1; k <= 7; ++k) {
                // Query field k belongs to grid column k + 1, because the query has no date:
                // Tositelaji is field 1 but column 2.
                const PvkSarake& sarake = s[k + 1];
                if (!sarake.nakyvissa)
                    continue;
                const int n = Merkit(sarake, 1);
                p.CurrentX = x;
                p.CurrentY = y;
                if (!l.OnNull(k))
                    TulostaSaraanMahtuen(l.Teksti(k), n);
                // Moves on even for a Null field, which keeps the later columns in line.
                x += u * n;
            }
            // Null and blank amounts print nothing; a stored 0 passes this test.
            if (s[9].nakyvissa && !l.OnNull(8) && !l.Teksti(8).trimmed().isEmpty()) {
                const QString t = PvkSummaTeksti(SentitSuoraan(SoluEuroina(l.Arvo(8))));
                p.CurrentX = Oikea(p) - p.TextWidth(t);
                p.CurrentY = y;
                p.Print(t, false);
            }
            p.CurrentY = y + Viiva(p);
            // Breaks when another row would not fit. With a height of 28, a margin of 1 and a line
            // of 0.4, the page ends once CurrentY passes 26.6.
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - Viiva(p)) {
                p.Print();
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
            }
        }
        if (p.CurrentY <= p.ScaleHeight() - gYlaReuna)
            TulostaFooter();
        p.EndDoc();
    });
    // A job that was begun has to be ended even after an error; without aloitettu there is none of
    // ours to end.
    if (!ok && aloitettu)
        Printer().LopetaVirheeseen();
    return ok && aloitettu;
}

bool TulostaKirjausmakrot()
{
    PvkSarakkeet s;
    // The column settings are read under a guard of their own, so a failure there returns false
    // before any printing starts.
    if (!Suojaa(41, QString(), QStringLiteral("TulostaKirjausmakrot"), [&] { s = PvkSarakkeetNyt(); }))
        return false;
    return TulostaKirjausmakrot(Istunto(), s);
}
