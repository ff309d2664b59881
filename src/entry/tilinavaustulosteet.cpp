/*
 * Lists the accounts with a non-zero opening debit or credit, either drawn on the shared printer
 * page by page or as TAB-separated text for the clipboard. Both ways run the same query and add up
 * whole cents. On paper the list routine owns the paging: it watches CurrentY, has the header
 * drawn at the top of a page and the footer before a page change, and ends with the totals. The
 * drawing helpers pass nothing between them, so each one starts from the position and font the one
 * before left on the printer.
 */
#include "entry/tilinavaustulosteet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "output/fontit.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// A NULL compared with 0 is not true in SQL, so an account with both balances NULL stays out,
// while one with NULL and 50 is listed. The rows are read by position, so the order of the columns
// matters.
const QString kKysely = QStringLiteral(
    "SELECT Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit FROM Tilikartta "
    "WHERE Tilinavausdebet <> 0 OR Tilinavauskredit <> 0 ORDER BY Tilinumero");
// kDebet and kKredit are the right edges of their columns, the others left edges or line ends;
// kAla is measured up from the bottom of the page.
constexpr double kVasen = 2.0, kNimi = 4.0, kDebet = 13.0, kKredit = 17.0, kViivaLoppu = 17.1, kAla = 1.5;

// Measured afresh at each call, since the height follows the font in force; a value kept over a
// font change would give wrong steps.
double th() { return Printer().TextHeight(QStringLiteral("dq")); }

// `x` is the right edge: a text 2.5 wide at 13 starts at 10.5. The print stays on the same line so
// that the next column can follow.
void Oikealle(double x, const QString& teksti)
{
    Tulostin& p = Printer();
    p.CurrentX = x - p.TextWidth(teksti);
    p.Print(teksti, false);
}

void Viiva()
{
    Tulostin& p = Printer();
    p.Line(kVasen, p.CurrentY, kViivaLoppu, p.CurrentY);
}

QString Summa(qint64 sentit) { return RahaTekstiRyhmiteltyna(sentit / 100.0); }

// The plain number form of the clipboard: no grouping, decimal comma, no
// trailing zeros.
QString Pelkka(qint64 sentit) { return YleinenLukumuoto(sentit / 100.0); }

void EiTulostettavaa()
{
    // The callers still hold their hourglass here, so the pointer is put back before the message
    // waits for the user.
    PalautaOsoitin();
    MsgBox(KielelleRuu(QStringLiteral("Vain nollasaldoja. En tulosta.")), vbInformation);
}

}  // namespace

void TulostaTavaSaldoHeader(const QString& tietokanta)
{
    Suojaa(110, QString(), QStringLiteral("TulostaTavaSaldoHeader"), [&] {
        Tulostin& p = Printer();
        // The heading fonts below change the size; the size on entry is put back for the column
        // titles and for the rows that follow the header.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = kVasen;
        p.Print(KielellePap(QStringLiteral("Tilinavaussaldot")));
        p.Print();
        p.FontBold = false;
        p.CurrentX = kVasen;
        p.Print(gYrityksenNimi, false);
        p.CurrentY += 1.2 * th();
        FonttiNormaaliksi();
        // Measured after the normal font is set, since the width depends on it. The longer of the
        // two labels decides, so both "=" signs stand in one column.
        const double arvoX = kVasen + 1.3 * p.TextWidth(KielellePap(QStringLiteral("Tietokanta")));
        p.CurrentX = kVasen;
        p.Print(KielellePap(QStringLiteral("Tietokanta")), false);
        p.CurrentX = arvoX;
        p.Print(QStringLiteral("= ") + tietokanta, false);
        p.CurrentY += 1.2 * th();
        p.CurrentX = kVasen;
        p.Print(KielellePap(QStringLiteral("Taulu")), false);
        p.CurrentX = arvoX;
        p.Print(QStringLiteral("= Tilikartta"));
        p.Print();
        Viiva();
        FonttiPikuksi();
        p.FontSize = koko;
        p.CurrentY += 0.5 * th();
        p.CurrentX = kVasen;
        p.Print(KielellePap(QStringLiteral("TiliNo")), false);
        p.CurrentX = kNimi;
        p.Print(KielellePap(QStringLiteral("Tilin nimi")), false);
        Oikealle(kDebet, KielellePap(QStringLiteral("Debet")));
        Oikealle(kKredit, KielellePap(QStringLiteral("Kredit")));
        p.Print();
        p.CurrentY += 0.4 * th();
        Viiva();
    });
}

void TulostaFooterTavaSld()
{
    Suojaa(108, QString(), QStringLiteral("TulostaFooterTavaSld"), [&] {
        Tulostin& p = Printer();
        const double koko = p.FontSize;
        const int muu = FonttiMuuKoko(QStringLiteral("txtSivunumero"));
        // A size of 0 counts as no setting, and 14 is used.
        p.FontSize = muu == 0 ? 14 : muu;
        p.FontBold = false;
        p.FontUnderline = false;
        p.FontStrikethru = false;
        // The footer has a fixed place, whatever row the list had reached.
        p.CurrentY = p.ScaleHeight() - kAla;
        Viiva();
        p.Print();
        const QString teksti =
            ValintaruutuTiedostossa(gTyoKansio + QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa"))
                ? QString()
                : QStringLiteral("- %1 -").arg(p.Page());
        // Centred between the left edge and the credit edge: a text 1 wide starts at (2 + 17 - 1)
        // / 2 = 9.
        p.CurrentX = (kVasen + kKredit - p.TextWidth(teksti)) / 2;
        p.Print(teksti, false);
        p.FontItalic = false;
        // The next page's header takes the size it finds as the size of the rows, so the footer's
        // own size must not remain.
        p.FontSize = koko;
    });
}

void TulostaTavaSaldotPaperille(Tietokanta& db)
{
    Suojaa(109, QString(), QStringLiteral("TulostaTavaSaldotPaperille"), [&] {
        Tiimalasi tiimalasi;
        const auto rivit = db.Rivit(kKysely);
        // Tested before the print job is started, so an empty list leaves no job behind.
        if (rivit.empty()) {
            EiTulostettavaa();
            return;
        }
        FonttiPikuksi();
        if (!fe_AloitaTulostus()) return;
        Tulostin& p = Printer();
        qint64 debet = 0, kredit = 0;
        p.CurrentX = 0;
        p.CurrentY = 0;
        for (const QVariantList& r : rivit) {
            // CurrentY 0 marks a page that has no header yet; it is set before the first row and
            // after each page change.
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                TulostaTavaSaldoHeader(db.Polku());
                p.Print();
            }
            if (!r[0].isNull()) {
                p.CurrentX = kVasen;
                p.Print(r[0].toString(), false);
            }
            if (!r[1].isNull()) {
                p.CurrentX = kNimi;
                p.Print(r[1].toString(), false);
            }
            if (!r[2].isNull()) {
                // Each balance is turned to cents before it is added, so the total is the exact
                // sum of the printed figures. A NULL prints nothing and adds nothing.
                debet += Sentit_fe_KaksDes(fe_yleisvalVariant(r[2]));
                Oikealle(kDebet, Summa(Sentit_fe_KaksDes(fe_yleisvalVariant(r[2]))));
            }
            if (!r[3].isNull()) {
                kredit += Sentit_fe_KaksDes(fe_yleisvalVariant(r[3]));
                Oikealle(kKredit, Summa(Sentit_fe_KaksDes(fe_yleisvalVariant(r[3]))));
            }
            p.CurrentY += 1.2 * th();
            // Two line heights are kept free above the footer. The new page gets its header only
            // when a further row or the totals need it.
            if (p.CurrentY > p.ScaleHeight() - kAla - 2 * th()) {
                p.Print();
                TulostaFooterTavaSld();
                se_UusiSivuFonttiSailyttaen();
                p.CurrentY = 0;
            }
        }
        // The totals need about four lines. At CurrentY 0 the last row has already turned the
        // page, so only the header is due; otherwise the crowded page is closed with its footer
        // first.
        if (p.CurrentY == 0 || p.CurrentY > p.ScaleHeight() - kAla - 4 * th()) {
            if (p.CurrentY != 0) {
                p.Print();
                TulostaFooterTavaSld();
                se_UusiSivuFonttiSailyttaen();
            }
            p.CurrentY = 1.0;
            TulostaTavaSaldoHeader(db.Polku());
            p.Print();
        }
        p.Print();
        const QString yht = KielellePap(QStringLiteral("YHTEENSÄ"));
        // The label starts left of the debit total, leaving room for fifteen digits and half the
        // label's own width between them.
        p.CurrentX = kDebet - p.TextWidth(QStringLiteral("123456789012345")) - 1.5 * p.TextWidth(yht);
        p.Print(yht, false);
        Oikealle(kDebet, Summa(debet));
        Oikealle(kKredit, Summa(kredit));
        p.Print();
        if (p.CurrentY < p.ScaleHeight() - kAla) TulostaFooterTavaSld();
        p.EndDoc();
    });
}

QString TavaSaldotLeikeTeksti(Tietokanta& db)
{
    const auto rivit = db.Rivit(kKysely);
    if (rivit.empty()) return {};
    const QString tab = QStringLiteral("\t"), crlf = QStringLiteral("\r\n");
    // The two leading TABs leave the account number and name columns without a heading.
    QString t = tab + tab + KielellePap(QStringLiteral("Tilinavausdebet")) + tab +
                KielellePap(QStringLiteral("Tilinavauskredit")) + crlf;
    qint64 debet = 0, kredit = 0;
    for (const QVariantList& r : rivit) {
        // A NULL balance becomes an empty cell, so it can be told from a stored 0.
        auto luku = [](const QVariant& v) { return v.isNull() ? QString() : Pelkka(Sentit_fe_KaksDes(fe_yleisvalVariant(v))); };
        t += r[0].toString() + tab + r[1].toString() + tab + luku(r[2]) + tab + luku(r[3]) + tab + crlf;
        debet += Sentit_fe_KaksDes(fe_yleisvalVariant(r[2]));
        kredit += Sentit_fe_KaksDes(fe_yleisvalVariant(r[3]));
    }
    // One TAB puts the label under the account names, and the totals fall under their own columns.
    t += crlf + tab + KielellePap(QStringLiteral("YHTEENSÄ")) + tab + Pelkka(debet) + tab + Pelkka(kredit);
    return t;
}

void TulostaTavaSaldotLeikeTab(Tietokanta& db)
{
    Suojaa(109, QString(), QStringLiteral("TulostaTavaSaldotLeikeTab"), [&] {
        Tiimalasi tiimalasi;
        const QString t = TavaSaldotLeikeTeksti(db);
        if (t.isEmpty()) {
            EiTulostettavaa();
            return;
        }
        // The text is ready before the clipboard is emptied, so an empty list leaves the user's
        // old contents alone.
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        AsetaLeikepoytaTeksti(t);
    });
}
