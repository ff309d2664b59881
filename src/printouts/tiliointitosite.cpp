/*
 * Puts the journal rows of one voucher type and number range on paper, in columns scaled to the
 * page width. The menu item fills the dialog from the current row, OnkoSyoteOK judges the typed
 * values, and TulostaTiliointitosite runs the print job. One unit u, the paper width of a
 * character, is worked out per job; it picks the font and is handed to both the heading and the
 * rows, so the two line up. The printer's CurrentY is the shared page state: 0 means a fresh page
 * that still needs its header.
 */
#include "printouts/tiliointitosite.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/yleisval.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/formTiliointitosite.h"
#include "printouts/pvkotsikot.h"
#include "vat/alvapu.h"

#include <QLineEdit>

#include <cmath>
#include <limits>

namespace {
// Measured in the font set at the moment of the call, so the same expression gives another height
// after a font change.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }
double Oikea(Tulostin& p) { return p.ScaleWidth() - gOikeaReuna; }
// The right edge of the voucher number column, four M widths in from the left margin; numbers end
// here.
double X0(Tulostin& p) { return gVasenReuna + p.TextWidth(QStringLiteral("MMMM")); }
// Characters of a column: the number's and the amount heading's without, fields 1..8 with the + 1.
int Leveys(const PvkSarake& s, bool plusYksi)
{
    // The + 1 is added before rounding, so a scaled width of 7.4 gives 7 without it and 8 with it.
    return int(std::nearbyint(gPvkSaraKerroinPap * s.leveys / gPvkSaraJakaja + (plusYksi ? 1 : 0)));
}
// The order must match the first ten grid columns, since Rivi pairs texts and columns by index.
const char* const kOtsikot[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku",
                                "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};

// One line in the grid layout; texts[0..9], empty prints nothing.
void Rivi(Tulostin& p, const PvkSarakkeet& s, double u, const std::array<QString, 10>& t)
{
    // Kept because printing can move the position. Each column starts from this y and it is put
    // back at the end, so the caller alone decides how far to move down.
    const double y = p.CurrentY;
    const double x0 = X0(p);
    if (s[0].nakyvissa && !t[0].isEmpty()) {
        p.CurrentX = x0 - p.TextWidth(t[0]);
        TulostaSaraanMahtuen(t[0], Leveys(s[0], false));
    }
    double x = x0 + p.TextWidth(QStringLiteral("MM"));
    for (int i = 1; i <= 8; ++i) {
        // A hidden column takes no room, and the ones after it move left.
        if (!s[i].nakyvissa)
            continue;
        const int w = Leveys(s[i], true);
        p.CurrentX = x;
        p.CurrentY = y;
        if (!t[i].isEmpty())
            TulostaSaraanMahtuen(t[i], w);
        // Advances for an empty text too; otherwise the cells after a blank one would slide out
        // from under their headings.
        x += u * w;
    }
    // Set against the right margin instead of following x, so amounts end at the same edge
    // whatever columns are hidden.
    if (s[9].nakyvissa && !t[9].isEmpty()) {
        p.CurrentX = Oikea(p) - p.TextWidth(t[9]);
        p.CurrentY = y;
        p.Print(t[9], false);
    }
    p.CurrentY = y;
}

// Takes the plain table name and quotes it here; passing a name already run through Lainaa would
// quote it twice.
bool ToslajiKaytossa(Tietokanta& db, const QString& taulu)
{
    return db.Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE TRIM(IFNULL(Tositelaji, '')) <> '')")
                       .arg(Lainaa(taulu)))
        .toBool();
}
} // namespace

bool OnTositenumeroTeksti(const QString& teksti)
{
    // Ten digits are enough for 2147483647, the largest number accepted, and keep the conversion
    // below from overflowing.
    if (teksti.isEmpty() || teksti.size() > 10)
        return false;
    for (QChar c : teksti)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // The text must be the number's own form: no leading zeros.
    const qint64 n = teksti.toLongLong();
    // "012" converts to 12, whose text "12" differs, so it is refused. "2147483648" keeps its form
    // but exceeds the 32-bit limit.
    return QString::number(n) == teksti && n <= std::numeric_limits<qint32>::max();
}

bool OnkoSyoteOK(Kirjanpitoistunto& istunto, const QString& tositteesta, const QString& tositteeseen,
                 const QString& tositelaji)
{
    // Turns true only at the end of the guarded block, so a warning or an error leaves it false.
    bool ok = false;
    Suojaa(752, QString(), QStringLiteral("OnkoSyoteOK"), [&] {
        if (!OnTositenumeroTeksti(tositteesta) || !OnTositenumeroTeksti(tositteeseen)) {
            MsgBox(KielelleRuu(QStringLiteral("Tositenumeroiden on oltava kokonaislukuja.")), vbExclamation);
            return;
        }
        Tietokanta& db = istunto.db();
        const QString taulu = Lainaa(istunto.PvkTaulu());
        if (ToslajiKaytossa(db, istunto.PvkTaulu())) {
            const QString laji = IlmanLoppuTyhjia(tositelaji);
            // A blank type stands for rows whose type is null or blanks. Both forms use the same
            // conditions as the print query, so a type accepted here is one that query can find.
            const bool loytyy =
                laji.isEmpty()
                    ? db.Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE TRIM(IFNULL(Tositelaji, '')) = '')")
                                  .arg(taulu))
                          .toBool()
                    : db.Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE Tositelaji = ? COLLATE BINARY)").arg(taulu),
                              {laji})
                          .toBool();
            if (!loytyy) {
                MsgBox(KielelleRuu(QStringLiteral("Tositelajia '")) + laji +
                           KielelleRuu(QStringLiteral("' ei esiinny päiväkirjassa.")),
                       vbExclamation);
                return;
            }
        } else if (tositteesta.toLongLong() > tositteeseen.toLongLong()) {
            MsgBox(KielelleRuu(QStringLiteral("'Tositteesta' ei voi olla suurempi kuin 'Tositteeseen'")), vbExclamation);
            return;
        }
        ok = true;
    });
    return ok;
}

int TiliointitositteenMerkit(const PvkSarakkeet& s)
{
    // Rounds after each column, not once at the end. Two visible columns of 7.4 characters go 4,
    // 12.4 to 12, 20.4 to 20, and give 22; a single rounding of 20.8 would give 23. The value
    // divides the page width, so a change here alters the font and the column positions.
    double n = 4;
    for (int i = 1; i < 11; ++i)
        if (s[i].nakyvissa)
            n = std::nearbyint(n + s[i].leveys / gPvkSaraJakaja + 1);
    return int(n) + 2;
}

void TulostaTiliointitosHeader(const PvkSarakkeet& s, double u, const TiliointitositteenTiedot& t)
{
    Suojaa(77, QString(), QStringLiteral("TulostaTiliointitosHeader"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikko();
        // The title changes the font; this size is put back before the column headings so that
        // they and the rows share it.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gVasenReuna;
        p.Print(t.otsikko);
        p.Print();
        p.FontBold = false;
        p.CurrentX = gVasenReuna;
        p.Print(gYrityksenNimi);
        p.Print();
        p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
        FonttiNormaaliksi();
        p.FontSize = koko;
        // Must come after the size is restored, because the half line is measured in the row font.
        p.CurrentY += 0.5 * Viiva(p);
        std::array<QString, 10> o;
        for (int i = 0; i < 10; ++i) o[i] = KielellePap(QString::fromUtf8(kOtsikot[i]));
        // The amount heading is fitted to its column too.
        o[9] = MahtuvaTeksti(o[9], Leveys(s[9], false) * p.TextWidth(QStringLiteral("M")));
        const double y = p.CurrentY;
        Rivi(p, s, u, o);
        p.CurrentY = y + 1.2 * Viiva(p);
        p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
        p.CurrentX = 0;
    });
}

bool TulostaTiliointitosite(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const TiliointitositteenTiedot& t)
{
    // Tells a cancelled printer choice from a failure. Cancelling leaves the block normally, so ok
    // is true while this stays false, and the result is false with no job to abort.
    bool aloitettu = false;
    const bool ok = Suojaa(78, QString(), QStringLiteral("TulostaTiliointitosite"), [&] {
        FonttiNormaaliksi();
        if (!fe_AloitaTulostus())
            return;
        aloitettu = true;
        Tulostin& p = Printer();
        PvkLapikayntiVahti vahti;
        AsetaReunukset2();
        // With 18 units between the margins and 90 characters, u is 0.2.
        const double u = (p.ScaleWidth() - gVasenReuna - gOikeaReuna) / TiliointitositteenMerkit(s);
        ValitseFonttiKoko(u);
        p.CurrentX = 0;
        p.CurrentY = 0;
        QStringList kentat;
        // The select list follows the grid's field order, so the field constants serve both as
        // column numbers in the reader and as indexes in the row array.
        for (int i = 0; i < 10; ++i) kentat << Lainaa(PvkKenttaNimet().at(i));
        // ?3 appears only when a type is given, and the third value is bound under the same
        // condition; the two must change together.
        const QString ehto = t.laji.isEmpty() ? QStringLiteral("TRIM(IFNULL(Tositelaji, '')) = ''")
                                              : QStringLiteral("Tositelaji = ?3 COLLATE BINARY");
        QVariantList arvot{t.alku, t.loppu};
        if (!t.laji.isEmpty())
            arvot << t.laji;
        Lukija l(istunto.db(),
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND Tositenumero BETWEEN ?1 AND ?2 ORDER BY %4")
                     .arg(kentat.join(QLatin1Char(',')), Lainaa(istunto.PvkTaulu()), ehto, Lainaa(kRivijarjestys)),
                 arvot);
        while (l.Seuraava()) {
            // The header waits until there is a row to print, so a page break after the last row
            // does not bring out another header.
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                TulostaTiliointitosHeader(s, u, t);
                p.Print();
            }
            std::array<QString, 10> r;
            for (int i = 0; i < 9; ++i) r[i] = l.Teksti(i);
            // A null amount leaves the cell empty instead of printing a zero.
            if (!l.OnNull(kSumma))
                r[9] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(l.Arvo(kSumma))));
            Rivi(p, s, u, r);
            p.CurrentY += 1.1 * Viiva(p);
            // Checked after the row: once less than one line is left above the bottom reserve, the
            // page gets its footer and the next row starts a new one.
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - Viiva(p)) {
                p.Print();
                TulostaFooter2();
                se_UusiSivuFonttiSailyttaen();
            }
        }
        if (p.CurrentY <= p.ScaleHeight() - gYlaReuna - 5 * Viiva(p))
            TulostaFooter2();
        p.EndDoc();
    });
    if (!ok && aloitettu)
        Printer().LopetaVirheeseen();
    return ok && aloitettu;
}

void menuTulostaTiliontitosite()
{
    Suojaa(1364, QString(), QStringLiteral("menuTulostaTiliontitosite_Click"), [] {
        auto* f = Lataa<formTiliointitosite>();
        // The proposal is a convenience. If the session or the row can't be read, the exception
        // stops here and the dialog still opens.
        try {
            Kirjanpitoistunto& istunto = Istunto();
            // A negative key means there is no current row, and the fields are left as they are.
            const qint64 avain = istunto.NykyinenRivi();
            if (avain >= 0) {
                const PvkRivi r = LueRivi(istunto, avain);
                const QString nro = r[kTositenumero].isNull() ? QString() : r[kTositenumero].toString();
                f->textTositteesta->setText(nro);
                f->textTositteeseen->setText(nro);
                f->textTositelaji->setText(r[kTositelaji].isNull() ? QString() : r[kTositelaji].toString());
            }
        } catch (...) {
        }
        f->Show(vbModal);
    });
}
