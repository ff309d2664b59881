/*
 * Prints the journal grouped by voucher type: a heading, the rows and a subtotal for each type,
 * and the totals of the whole journal last. ToslajiPvkPaperille prepares the job and the list of
 * types, then calls the heading and the row printing in turn while one totals record gathers the
 * sums. The printer's position carries the page state between them: CurrentY 0 means a fresh page,
 * and SivunAlkuTarvittaessa then prints the header. A null type stands for the rows without one
 * throughout.
 */
#include "printouts/toslajipvk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"
#include "vat/alvapu.h"

#include <cmath>

namespace {
double Oikea(Tulostin& p) { return p.ScaleWidth() - gOikeaReuna; }
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }

QString Taulu(Kirjanpitoistunto& istunto)
{
    // Throws when no journal is open, so call it inside a Suojaa block, which turns the error into
    // a failed step.
    const QString taulu = istunto.PvkTaulu();
    if (!OnkoPaivakirja(taulu))
        throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Päiväkirjaa ei ole avattu."));
    return taulu;
}

// A new page under the header, keeping the row font.
void UusiSivu(const PvkPaperiAsettelu& a, const QString& taulu)
{
    // The forced break, for a block that would not fit. It prints the header at once and leaves
    // CurrentY above 0, so a following SivunAlkuTarvittaessa does not print it again.
    Tulostin& p = Printer();
    TulostaFooter();
    se_UusiSivuFonttiSailyttaen();
    p.CurrentY = 1.0;
    ToslajiPvknHeaderPaperille(a, taulu);
}

void SivunAlkuTarvittaessa(const PvkPaperiAsettelu& a, const QString& taulu)
{
    // Does nothing in the middle of a page, so it can be called before each row.
    Tulostin& p = Printer();
    if (p.CurrentY == 0) {
        p.CurrentY = 1.0;
        ToslajiPvknHeaderPaperille(a, taulu);
        p.Print();
    }
}
} // namespace

bool OnkoToslajiKaytossa(Kirjanpitoistunto& istunto)
{
    // Stays false if the query fails, so an error reads as no types in use.
    bool tulos = false;
    Suojaa(18, QString(), QStringLiteral("OnkoToslajiKaytossa"), [&] {
        tulos = istunto.db()
                    .Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE TRIM(COALESCE(Tositelaji, '')) <> '')")
                              .arg(Lainaa(Taulu(istunto))))
                    .toBool();
    });
    return tulos;
}

bool OnkoToslajiKaytossa()
{
    // With no session open the answer is false, without an error.
    Kirjanpitoistunto* istunto = AvoinIstunto();
    return istunto && OnkoToslajiKaytossa(*istunto);
}

void ToslajiPvknHeaderPaperille(const PvkPaperiAsettelu& a, const QString& taulu)
{
    const bool ok = Suojaa(37, QString(), QStringLiteral("ToslajiPvknHeaderPaperille"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikko();
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gVasenReuna;
        p.Print(KielellePap(QStringLiteral("Päiväkirja")));
        p.Print();
        p.FontBold = false;
        p.CurrentX = gVasenReuna;
        p.Print(gYrityksenNimi + QStringLiteral(" - ") + PvkNimiOtsikkoon(taulu), false);
        p.CurrentY += 1.2 * Viiva(p);
        FonttiNormaaliksi();
        const QString tk = KielellePap(QStringLiteral("Tietokanta"));
        // Measured from the longer label in the normal font just set, so both "=" signs start at
        // the same x.
        const double x1 = gVasenReuna + 1.3 * p.TextWidth(tk);
        p.CurrentX = gVasenReuna;
        p.Print(tk, false);
        p.CurrentX = x1;
        p.Print(QStringLiteral("= ") + gTilikausiTietokanta, false);
        p.CurrentY += 1.2 * Viiva(p);
        p.CurrentX = gVasenReuna;
        p.Print(KielellePap(QStringLiteral("Taulu")), false);
        p.CurrentX = x1;
        p.Print(QStringLiteral("= ") + taulu);
        p.Print();
        PvkPaperiViiva();
        FonttiNormaaliksi();
        // The rows go on in the size the caller chose from the page width; without this the column
        // headings would not match them.
        p.FontSize = koko;
        p.CurrentY += 0.5 * Viiva(p);
        const double y = p.CurrentY;
        // Grid order without the multiplier, whatever the company's order.
        PvkPaperiAsettelu grid = a;
        grid.kerroin = 1;
        grid.omaJarjestys = false;
        static const char* const otsikot[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku",
                                              "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
        std::array<QString, 10> t;
        for (int i = 0; i < 10; ++i) t[i] = KielellePap(QString::fromUtf8(otsikot[i]));
        PvkPaperiRivi(grid, t);
        p.CurrentY = y + 1.2 * Viiva(p);
        PvkPaperiViiva();
        p.CurrentX = 0;
    });
    if (!ok)
        Printer().LopetaVirheeseen();
}

void ToslajinOtsikkoPaperille(const QVariant& laji, const PvkPaperiAsettelu& a, const QString& taulu)
{
    const bool ok = Suojaa(36, QString(), QStringLiteral("ToslajinOtsikkoPaperille"), [&] {
        Tulostin& p = Printer();
        // Both are put back at the end, because the rows that follow rely on the font they had.
        const double koko = p.FontSize;
        const bool lihava = p.FontBold;
        const int otsKoko = FonttiMuuKoko(QStringLiteral("txtToslajiOtsPvkssa"));
        // A size of 0 counts as not set, and 12 is used.
        p.FontSize = otsKoko == 0 ? 12 : otsKoko;
        p.FontBold = true;
        // Keeps the heading from being stranded at the foot of a page: with less than five lines
        // left, counted in the heading's own font, it moves to the next one.
        if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 5 * Viiva(p))
            UusiSivu(a, taulu);
        p.Print();
        p.Print();
        p.CurrentX = gVasenReuna;
        p.Print(laji.isNull() ? KielellePap(QStringLiteral("Tositelajeihin ryhmittelemättömät"))
                              : KielellePap(QStringLiteral("Tositelaji ")) + laji.toString());
        p.Print();
        p.FontSize = koko;
        p.FontBold = lihava;
    });
    if (!ok)
        Printer().LopetaVirheeseen();
}

bool ToslajinKirjauksetPaperille(Kirjanpitoistunto& istunto, const QVariant& laji, const PvkPaperiAsettelu& a,
                                 ToslajiKokonais& kokonais)
{
    const bool ok = Suojaa(35, QString(), QStringLiteral("ToslajinKirjauksetPaperille"), [&] {
        Tulostin& p = Printer();
        const QString taulu = Taulu(istunto);
        const PvkSarakkeet& s = a.s;
        const Tositevali vali = LueTositevali();
        // NULLIF makes an empty type equal to null, so the untyped group takes both, even when a
        // locked journal still holds empty strings.
        QString ehto = QStringLiteral("NULLIF(Tositelaji, '') IS NULL");
        QVariantList arvot;
        if (!laji.isNull()) {
            // Must be the collation that formed the groups. Spellings it treats as equal share one
            // entry in the list of types, and a stricter comparison would leave some of their rows
            // unprinted.
            ehto = QStringLiteral("NULLIF(Tositelaji, '') = ? COLLATE SUOMI");
            arvot << laji.toString();
        }
        // Rows with a null, blank or -1 voucher number are left out of both the print and the
        // sums. The order brings a voucher's rows together, which the change of voucher below
        // depends on.
        Lukija l(istunto.db(),
                 QStringLiteral("SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                                "Selite2, Debet, Kredit, Summa FROM %1 WHERE %2 AND Tositenumero IS NOT NULL "
                                "AND TRIM(Tositenumero) <> '' AND Tositenumero <> -1 "
                                "ORDER BY Tositenumero, Rivijarjestys")
                     .arg(Lainaa(taulu), ehto),
                 arvot);
        PvkSummat sum;
        bool tulostettu = false;
        bool ekaTositteessa = true;
        // The \x01 start values differ from ordinary texts, so the first row counts as a new
        // voucher even when its type is empty.
        QString nykyNro, edNro = QStringLiteral("\x01"), edLaji = QStringLiteral("\x01");
        while (l.Seuraava()) {
            const QString nro = l.Teksti(0).trimmed();
            // For numbers 5, 5, 7 the mark between vouchers is printed once, before 7.
            if (nro != nykyNro || ekaTositteessa) {
                // A voucher begins; only the first of the type goes without a mark.
                if (tulostettu)
                    PvkPaperiTositevali(vali);
                nykyNro = nro;
                ekaTositteessa = false;
            }
            SivunAlkuTarvittaessa(a, taulu);
            std::array<QString, 10> t;
            for (int i = 0; i < 9; ++i) t[i] = l.Teksti(i);
            t[0] = nro;
            const QVariant summa = l.Arvo(9);
            if (!summa.isNull())
                t[9] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(summa)));
            // The voucher count grows only while the number column is shown; with it hidden the
            // count stays 0. A voucher here is the pair of number and type, compared exactly, so
            // 5, 5, 7 of one type counts as 2.
            if (s[0].nakyvissa) {
                const QString tl = t[2].trimmed();
                if (nro != edNro || tl != edLaji) {
                    ++sum.tositteet;
                    edNro = nro;
                    edLaji = tl;
                }
            }
            PvkPaperiRivi(a, t);
            const qint64 sentit = SentitSuoraan(SoluEuroina(summa));
            // The two sides are tested apart. A row of 100.00 with both accounts adds 10000 cents
            // to debit and to credit, two entries and one row; with a debit account alone it adds
            // to debit, one entry and one row.
            if (PvkTiliSolu(t[7].trimmed())) {
                sum.debet += sentit;
                ++sum.viennit;
            }
            if (PvkTiliSolu(t[8].trimmed())) {
                sum.kredit += sentit;
                ++sum.viennit;
            }
            ++sum.rivit;
            tulostettu = true;
            p.CurrentY += Viiva(p);
            // Leaves the new page without a header; the next row or the subtotal brings it.
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - Viiva(p)) {
                p.Print();
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
            }
        }
        // The last row may have filled its page, and then the subtotal needs the header first.
        SivunAlkuTarvittaessa(a, taulu);
        const double x = Oikea(p) - 3 * p.TextWidth(KielellePap(QStringLiteral("Debet yht.")));
        // Eight lines are kept for the caption and the summary so that they stay on one page.
        if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 8 * Viiva(p))
            UusiSivu(a, taulu);
        p.Print();
        p.Print();
        p.FontBold = true;
        p.CurrentX = x;
        p.Print(KielellePap(QStringLiteral("Tositelaji ")) + (laji.isNull() ? QString() : laji.toString()) +
                QStringLiteral(":"));
        p.FontBold = false;
        TulostaPaivakirjanYhteenveto(x, sum.debet, sum.kredit, sum.rivit, sum.viennit, sum.tositteet);
        // Added last, so a type whose printing throws contributes nothing to the journal's totals.
        kokonais.debet += sum.debet;
        kokonais.kredit += sum.kredit;
        kokonais.rivit += sum.rivit;
        kokonais.viennit += sum.viennit;
        kokonais.tositteet += sum.tositteet;
    });
    if (!ok)
        Printer().LopetaVirheeseen();
    return ok;
}

bool ToslajiPvkPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s)
{
    // Updated as the work goes on and handed to Suojaa by address, so that a failure can be
    // reported with the stage it had reached.
    QString paikka = QStringLiteral("1");
    bool ok = false;
    Suojaa(
        38, QString(), QStringLiteral("ToslajiPvkPaperille, paikka = "),
        [&] {
            Tulostin& p = Printer();
            paikka = QStringLiteral("2");
            FonttiNormaaliksi();
            // Cancelling leaves ok false, and the open-job test at the end decides whether there
            // is anything to abort.
            if (!fe_AloitaTulostus())
                return;
            FonttiNormaaliksi();
            paikka = QStringLiteral("3");
            PvkLapikayntiVahti vahti;
            const QString taulu = Taulu(istunto);
            paikka = QStringLiteral("4");
            // Turns empty types into nulls, but leaves a locked journal untouched. The printout
            // does not depend on it, as the queries treat the two alike.
            if (!istunto.OnLukittu(taulu)) {
                IstunnonTapahtuma tx(istunto);
                // The change is announced only when at least one row was altered, and before the
                // transaction is confirmed.
                if (istunto.db().Suorita(
                        QStringLiteral("UPDATE %1 SET Tositelaji = NULL WHERE Tositelaji = ''").arg(Lainaa(taulu))) > 0)
                    tx.Ilmoita(Muutos{Muutos::Rivit, taulu, {}});
                tx.Vahvista();
            }
            paikka = QStringLiteral("5");
            QVariantList lajit;
            bool nullRyhma = false;
            for (const QVariantList& r :
                 istunto.db().Rivit(QStringLiteral("SELECT NULLIF(Tositelaji, '') AS laji FROM %1 "
                                                   "GROUP BY laji COLLATE SUOMI ORDER BY laji COLLATE SUOMI")
                                        .arg(Lainaa(taulu)))) {
                // SQLite sorts null first; setting it aside and appending it after the loop puts
                // the untyped rows last on paper.
                if (r[0].isNull())
                    nullRyhma = true;
                else
                    lajit << r[0];
            }
            if (nullRyhma)
                lajit << QVariant();
            paikka = QStringLiteral("7");
            AsetaReunukset();
            paikka = QStringLiteral("8");
            PvkPaperiAsettelu a;
            a.s = s;
            a.kerroin = 1;
            // The width of one character: 18 units over 120 characters give 0.15. The font follows
            // from it, so this must come after the margins are set.
            a.u = (p.ScaleWidth() - gVasenReuna - gOikeaReuna) / PvkMerkkimaaraPaperilla(s);
            ValitseFonttiKoko(a.u);
            paikka = QStringLiteral("9");
            p.CurrentX = 0;
            p.CurrentY = 0;
            ToslajiKokonais koko;
            bool kaikki = true;
            for (const QVariant& laji : lajit) {
                SivunAlkuTarvittaessa(a, taulu);
                ToslajinOtsikkoPaperille(laji, a, taulu);
                // The call stands to the left of && so that it runs for each type even after one
                // has failed, while kaikki stays false from then on.
                kaikki = ToslajinKirjauksetPaperille(istunto, laji, a, koko) && kaikki;
                // Starts a new page early when the next heading would not fit; the header comes
                // with whatever is printed next.
                if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 5 * Viiva(p)) {
                    TulostaFooter();
                    se_UusiSivuFonttiSailyttaen();
                }
            }
            paikka = QStringLiteral("10");
            // Needed when the last type ended with a page break, and also when the journal has no
            // rows and the loop never ran.
            SivunAlkuTarvittaessa(a, taulu);
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 8 * Viiva(p))
                UusiSivu(a, taulu);
            p.Print();
            p.Print();
            const double x = Oikea(p) - 3 * p.TextWidth(KielellePap(QStringLiteral("Debet yht.")));
            p.FontBold = true;
            p.CurrentX = x;
            p.Print(KielellePap(QStringLiteral("Koko päiväkirja:")));
            p.FontBold = false;
            TulostaPaivakirjanYhteenveto(x, koko.debet, koko.kredit, koko.rivit, koko.viennit, koko.tositteet);
            TulostaFooter();
            paikka = QStringLiteral("11");
            // Reached only if nothing threw, and true only if each type succeeded.
            ok = kaikki;
        },
        &paikka);
    // A failed inner step may already have ended the job, hence the test that one is still open.
    if (!ok && Printer().TyoAuki())
        Printer().LopetaVirheeseen();
    return ok;
}

// Prints the current session's journal with the grid columns as they are at the moment of the
// call.
bool ToslajiPvkPaperille() { return ToslajiPvkPaperille(Istunto(), PvkSarakkeetNyt()); }
