/*
 * Fits text, numbers, lines and bar codes into given places on the page of the shared Printer().
 * Fitting works by measuring with TextWidth in the font set at that moment, so the font must be
 * chosen before a width is asked for or a value printed. MahtuvaTeksti decides what is left of a
 * value, TulostaMahtuen prints it, and the column routines differ mainly in how they treat a
 * failure. Position and font live in the printer object and carry over from call to call, so
 * routines that change them for a moment put them back. Some routines close the job with EndDoc,
 * and the others leave the page open for more.
 */
#include "output/mahtuen.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "output/tulostustyo.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

#include <QDate>
#include <cmath>

namespace {

// The decision rests on the stored type and not on the content: a string "123" counts as text and
// is cut at its end without a mark.
bool OnLuku(const QVariant& arvo)
{
    switch (arvo.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString ArvoTekstina(const QVariant& arvo)
{
    if (arvo.metaType().id() == QMetaType::Double || arvo.metaType().id() == QMetaType::Float)
        return YleinenLukumuoto(arvo.toDouble());
    if (arvo.metaType().id() == QMetaType::QDate)
        return arvo.toDate().toString(QStringLiteral("d.M.yyyy"));
    return arvo.toString();
}

// The longest tail of the text that fits after ">".
int MahtuvaLoppu(const QString& teksti, const QString& alku, double leveys)
{
    Tulostin& p = Printer();
    int ala = 0, yla = int(teksti.size());
    while (ala < yla) {
        // The middle is rounded up. With ala 4 and yla 5, rounding down would give 4 again and the
        // loop would never end. The result is 0 when not even one character fits after the mark.
        const int k = (ala + yla + 1) / 2;
        if (p.TextWidth(alku + teksti.right(k)) <= leveys)
            ala = k;
        else
            yla = k - 1;
    }
    return ala;
}

void TulostaMahtuen(const QVariant& arvo, double leveys)
{
    // The flag separates a null value, for which the printer is not called, from an empty string,
    // which is still printed. Failures pass through to the caller, which chooses whether the job
    // ends.
    bool tulostuu = false;
    const QString t = MahtuvaTeksti(arvo, leveys, &tulostuu);
    if (tulostuu)
        Printer().Print(t, false);
}

// A fitted print whose failure ends the job.
void MahtuenTaiLopeta(const QVariant& arvo, double leveys, long vaihe, const QString& moduuli,
                      const std::function<QString()>& rutiini)
{
    try {
        TulostaMahtuen(arvo, leveys);
    } catch (...) {
        // The print job is ended before the error is logged. The text for the log comes from a
        // function, so it is put together only when something has failed.
        Printer().LopetaVirheeseen();
        PalautaOsoitin();
        se_KirjaaPoikkeus(std::current_exception(), vaihe, moduuli, rutiini());
    }
}

QString OletusIlmanTahtia(const QString& teksti)
{
    QString t = teksti;
    // Everything from the first "#" on is cut first, then the stars at the very beginning, then
    // the blanks at both ends. "**Myynti#b" becomes "Myynti". A star after a leading blank is not
    // counted and stays.
    const int risu = int(t.indexOf(QLatin1Char('#')));
    if (risu >= 0)
        t = t.left(risu);
    int i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char('*'))
        ++i;
    return t.mid(i).trimmed();
}

void Viiva(double x, double pituus, int tyyli)
{
    Tulostin& p = Printer();
    try {
        // The position moves down before the line is drawn and a little more after it, so the next
        // text does not touch the line.
        p.CurrentY += gRsRivikerroin * p.TextHeight(QStringLiteral("dq"));
        p.DrawStyle = tyyli;
        // A negative length means a line to the right edge of the page.
        const double loppu = pituus < 0 ? p.ScaleWidth() : x + pituus;
        p.Line(x, p.CurrentY, loppu, p.CurrentY);
        p.DrawStyle = 0;
        p.CurrentY += 0.2 * p.TextHeight(QStringLiteral("dq"));
    } catch (...) {
        // The style is put back on the failure path too, so a dashed line does not make later
        // lines dashed.
        p.DrawStyle = 0;
        p.LopetaVirheeseen();
        PalautaOsoitin();
        se_KirjaaPoikkeus(std::current_exception(), 2033, QStringLiteral("euro"),
                          QStringLiteral("PaperilleViiva"));
    }
}

void Listaan(Tekstinakyma& lista)
{
    Suojaa(88, QString(), QStringLiteral("AlustaTulosteFormi"), [&] { lista.Avaa(gRuutuTiedosto); });
}

void Viivakoodi(const QString& kuvio, double x, double y, double korkeus, double leveys, bool jatka)
{
    // Leaving early on an empty pattern also keeps the division by its length below from being a
    // division by zero.
    if (kuvio.isEmpty())
        return;
    Suojaa(0, QStringLiteral("euro"), QStringLiteral("se_TulostaViivakoodi"), [&] {
        Tulostin& p = Printer();
        const int drawWidth = p.DrawWidth;
        const bool lapinakyva = p.FontTransparent;
        // Zero stands for "use the default" in all four measures, so a bar code cannot be placed
        // at exactly 0. The values are centimetres, as set by scale mode 7.
        if (x == 0) x = 5;
        if (y == 0) y = 25;
        if (korkeus == 0) korkeus = 1.1;
        if (leveys == 0) leveys = 10;
        p.AsetaScaleMode(7);
        p.FontTransparent = false;
        p.DrawWidth = 1;
        // Each character gets an equal share of the width, and only "1" is drawn. With a width of
        // 10 and 100 characters a share is 0.1, so the character at index 3 covers x + 0.3 to x +
        // 0.4. Neighbouring ones share an edge and form one wide bar.
        const double osa = leveys / double(kuvio.size());
        for (qsizetype i = 0; i < kuvio.size(); ++i)
            if (kuvio.at(i) == QLatin1Char('1'))
                p.Box(x + double(i) * osa, y, x + double(i + 1) * osa, y + korkeus, true);
        // When printing goes on, the pen width and the text background are given back to the
        // caller's page. Otherwise the job is closed here and nothing more can be added to it.
        if (jatka) {
            p.DrawWidth = drawWidth;
            p.FontTransparent = lapinakyva;
        } else {
            p.EndDoc();
        }
    });
}

}  // namespace

// Returns a count of characters measured in the current font, or 0 when even the first one is too
// wide. Callers that must move forward have to handle 0 themselves.
int MahtuvaAlku(const QString& teksti, double leveys)
{
    Tulostin& p = Printer();
    // Widths grow with the beginning, so the longest one that fits is found by halving.
    int ala = 0, yla = int(teksti.size());
    while (ala < yla) {
        // Rounded up so that the range shrinks on each pass. With 10 characters of which 6 fit, k
        // goes 5 (fits), 8 (too wide), 6 (fits), 7 (too wide), and ala ends at 6.
        const int k = (ala + yla + 1) / 2;
        if (p.TextWidth(teksti.left(k)) <= leveys)
            ala = k;
        else
            yla = k - 1;
    }
    return ala;
}

QString MahtuvaTeksti(const QVariant& arvo, double leveys, bool* tulostuu)
{
    if (tulostuu)
        *tulostuu = !(arvo.isNull() || !arvo.isValid());
    if (arvo.isNull() || !arvo.isValid())
        return QString();
    const QString teksti = ArvoTekstina(arvo);
    Tulostin& p = Printer();
    // A number that fits gets a blank on both sides. The blanks are added after measuring and are
    // not part of the compared width.
    if (p.TextWidth(teksti) <= leveys)
        return OnLuku(arvo) ? QLatin1Char(' ') + teksti + QLatin1Char(' ') : teksti;
    // Numbers and text are cut at opposite ends. A number keeps its last digits behind a ">", such
    // as ">4567" for 1234567, so it cannot be mistaken for a smaller amount, while text keeps its
    // beginning.
    if (OnLuku(arvo))
        return MahtuvaLuku(teksti, leveys);
    return teksti.left(MahtuvaAlku(teksti, leveys));
}

QString MahtuvaLuku(const QString& luku, double leveys)
{
    Tulostin& p = Printer();
    if (p.TextWidth(luku) <= leveys)
        return luku;
    const QString merkki = QStringLiteral(">");
    // When there is no room even for the mark, nothing is returned, because bare digits would look
    // like a whole number.
    if (p.TextWidth(merkki) > leveys)
        return QString();
    return merkki + luku.right(MahtuvaLoppu(luku, merkki, leveys));
}

void TulostaSaraanMahtuen(const QVariant& arvo, int n)
{
    // The column width is n times the width of "M" in the current font, so the same n gives a
    // wider column in a larger font.
    Suojaa(72, QString(), QStringLiteral("TulostaSaraanMahtuen"),
           [&] { TulostaMahtuen(arvo, double(n) * Printer().TextWidth(QStringLiteral("M"))); });
}

void TulostaSaraanMahtuen2(const QVariant& arvo, double maksimileveys)
{
    MahtuenTaiLopeta(arvo, maksimileveys, 73, QStringLiteral("TulostaSaraanMahtuen2"), [&] {
        double lev = 0;
        // The width is only extra information for the log. Measuring may fail for the same reason
        // as the printing did, and an exception from here would escape the error handling, so it
        // is swallowed and 0 is logged.
        try {
            lev = Printer().TextWidth(arvo.toString());
        } catch (...) {
        }
        return QStringLiteral("aArvo = ") + arvo.toString() + QStringLiteral(", aLev = ") + QString::number(lev) +
               QStringLiteral(", maxLev = ") + QString::number(maksimileveys);
    });
}

void se_TulostaSaraanMahtuen(const QVariant& arvo, double leveys)
{
    // Carries the outcome of the first attempt: still valid after an overflow, made invalid after
    // any other failure. The code below picks the second attempt by it.
    QVariant a = arvo;
    try {
        // A failure of this first attempt is neither logged nor allowed to end the job.
        TulostaMahtuen(a, leveys);
        return;
    } catch (const Virhe& v) {
        if (v.numero != virhe::Ylivuoto)
            a = QVariant();
    } catch (...) {
        a = QVariant();
    }
    if (a.isValid()) {
        // An overflow: the first 200 characters once more.
        MahtuenTaiLopeta(a.toString().left(200), leveys, 304, QStringLiteral("KoRsTulosta:se_TulostaSaraanMahtuen"),
                         [&] { return QStringLiteral("arvo=") + arvo.toString() + QStringLiteral(",leveys=") +
                                      QString::number(leveys); });
        return;
    }
    // After other failures the unchanged value is tried once more, and now a failure ends the job
    // and is logged.
    MahtuenTaiLopeta(arvo, leveys, 304, QStringLiteral("KoRsTulosta:se_TulostaSaraanMahtuen"),
                     [&] { return QStringLiteral("arvo=") + arvo.toString() + QStringLiteral(",leveys=") +
                                  QString::number(leveys); });
}

void se_se_TulostaSaraanMahtuen(const QVariant& arvo, double leveys)
{
    QVariant a = arvo;
    // Only strings are changed, and only when the currency is not "mk". The text up to the first "
    // mk" is kept and " €" put after it, so "Summa 100 mk" prints as "Summa 100 €".
    if (gRahayksikko != QStringLiteral("mk") && !arvo.isNull() && arvo.metaType().id() == QMetaType::QString) {
        const QString t = arvo.toString();
        const int i = int(t.indexOf(QStringLiteral(" mk")));
        if (i >= 0)
            a = t.left(i) + QStringLiteral(" €");
    }
    MahtuenTaiLopeta(a, leveys, 304, QStringLiteral("euro:se_se_TulostaSaraanMahtuen"),
                     [&] { return QStringLiteral("arvo=") + a.toString() + QStringLiteral(",leveys=") +
                                  QString::number(leveys); });
}

void se_TulostaPaperilleMahtuen(const QString& teksti, double x)
{
    Suojaa(8270, QStringLiteral("DedeZivYht2"), QStringLiteral("se_TulostaPaperilleMahtuen"), [&] {
        Tulostin& p = Printer();
        // The room is measured once, from the current position to the right edge, while the lines
        // are started at x. The caller is therefore expected to stand at x when calling.
        const double tila = p.ScaleWidth() - p.CurrentX;
        if (tila < 0) {
            PalautaOsoitin();
            MsgBox(QStringLiteral("Sisäinen virhe: x ulkona paperilta!"));
            return;
        }
        QString loput = teksti.trimmed();
        bool ensimmainen = true;
        while (!loput.isEmpty()) {
            QString rivi = loput;
            QString jaannos;
            // The line is shortened one word at a time from its end until it fits. Because loput
            // is trimmed, rivi is always a beginning of it, so an index found in rivi is valid in
            // loput as well, and the remainder is taken afresh from loput on each pass.
            while (p.TextWidth(rivi) > tila) {
                const int tyhja = int(rivi.lastIndexOf(QLatin1Char(' ')));
                if (tyhja > 0) {
                    rivi = loput.left(tyhja).trimmed();
                    jaannos = loput.mid(tyhja).trimmed();
                } else {
                    // A word wider than the space: its longest beginning,
                    // at least one character, so every line makes progress.
                    const int n = std::max(1, MahtuvaAlku(rivi, tila));
                    rivi = loput.left(n);
                    jaannos = loput.mid(n).trimmed();
                    break;
                }
            }
            // The step down is made before each line but the first, so the position stays on the
            // last printed line afterwards.
            if (!ensimmainen)
                p.CurrentY += 1.2 * p.TextHeight(QStringLiteral("dq"));
            ensimmainen = false;
            p.CurrentX = x;
            p.Print(rivi, false);
            loput = jaannos;
        }
    });
}

void TulostaRunkorivinTeksti(const QString& teksti, double leveys,
                             const std::function<QString(const QString&)>& ilmanTahtia)
{
    const QString tulostettava = ilmanTahtia ? ilmanTahtia(teksti) : OletusIlmanTahtia(teksti);
    Tulostin& p = Printer();
    // The room ends where the row's amounts begin: the text keeps a blank's
    // width from them, so a cut text never touches an amount.
    const bool lihava = teksti.endsWith(QStringLiteral("#b"));
    // Bold is set before measuring, since bold letters are usually wider and the cut must match
    // what is printed. The mark "#b" is looked for in the original text because the cleaned text
    // no longer has it.
    if (lihava) p.FontBold = true;
    TulostaSaraanMahtuen2(tulostettava, leveys - p.TextWidth(QStringLiteral(" ")));
    if (lihava) p.FontBold = false;
}

int TulostaRunkorivinTekstiRivittaen(const QString& teksti, double leveys,
                                     const std::function<QString(const QString&)>& ilmanTahtia)
{
    const QString tulostettava = ilmanTahtia ? ilmanTahtia(teksti) : OletusIlmanTahtia(teksti);
    Tulostin& p = Printer();
    const bool lihava = teksti.endsWith(QStringLiteral("#b"));
    if (lihava) p.FontBold = true;
    // Two blanks' width is kept free before the amounts.
    const double tila = leveys - 2 * p.TextWidth(QStringLiteral(" "));
    // The starting point is kept because each line is placed from it and not from where the
    // previous print ended.
    const double x = p.CurrentX, y = p.CurrentY;
    QStringList rivit;
    if (p.TextWidth(tulostettava) <= tila) {
        rivit << tulostettava;
    } else {
        QString rivi;
        // Words are added as long as the line fits. The first word of a line is taken whatever its
        // width, which keeps an empty line from being stored. Runs of blanks shrink to one, but
        // only when the text has to be wrapped.
        for (const QString& sana : tulostettava.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString pidempi = rivi.isEmpty() ? sana : rivi + QLatin1Char(' ') + sana;
            if (rivi.isEmpty() || p.TextWidth(pidempi) <= tila) {
                rivi = pidempi;
                continue;
            }
            rivit << rivi;
            rivi = sana;
        }
        if (!rivi.isEmpty()) rivit << rivi;
        // A word wider than the room alone is cut to its beginning that fits.
        for (QString& r : rivit)
            if (p.TextWidth(r) > tila) r = r.left(std::max(0, MahtuvaAlku(r, tila)));
    }
    // At least one line is counted even for empty text, so a caller that moves down by the result
    // still moves past the row.
    if (rivit.isEmpty()) rivit << QString();
    const double askel = 1.2 * p.TextHeight(QStringLiteral("dq"));
    for (int i = 0; i < rivit.size(); ++i) {
        p.CurrentX = x;
        p.CurrentY = y + i * askel;
        if (!rivit[i].isEmpty()) p.Print(rivit[i], false);
    }
    // The height returns to the first line so that the amounts can be printed beside it. With y
    // 10, a step of 0.5 and three lines, the text goes to 10, 10.5 and 11, the position returns to
    // 10 and the result is 3.
    p.CurrentY = y;
    if (lihava) p.FontBold = false;
    return int(rivit.size());
}

void PaperilleViiva(double x, double pituus) { Viiva(x, pituus, 0); }
void PaperilleKatkoviiva(double x, double pituus) { Viiva(x, pituus, 1); }

void AlustaTabTulosteFormi(Tekstinakyma& lista) { Listaan(lista); }
void AlustaTulosteFormi(Tekstinakyma& lista) { Listaan(lista); }

void se_Print2(const QString& teksti1, double x1, const QString& teksti2, double x2)
{
    Suojaa(2039, QStringLiteral("euro"), QStringLiteral("se_Print2"), [&] {
        Tulostin& p = Printer();
        try {
            p.CurrentX = x1;
            // The height is kept and set again for the second text, so both stand on the same line
            // wherever the first print leaves the position.
            const double y = p.CurrentY;
            p.Print(teksti1, false);
            p.CurrentX = x2;
            p.CurrentY = y;
            p.Print(teksti2, false);
            p.CurrentY += gRsRivikerroin * p.TextWidth(QStringLiteral("dq"));
        } catch (...) {
            // The job is ended here and the exception passed on, which leaves the handling of the
            // error itself to Suojaa.
            p.LopetaVirheeseen();
            throw;
        }
    });
}

void se_PrintMonirivinen(const QString& teksti)
{
    QString loput = teksti;
    for (;;) {
        const int cr = int(loput.indexOf(QLatin1Char('\r')));
        if (cr < 0)
            break;
        se_Print(loput.left(cr));
        // Two characters are skipped, so a CR must be followed by LF. In "a\r\nb" the CR is at 1
        // and the rest starts at 3. Text after the last break is printed even when empty, so a
        // closing CR LF adds an empty line.
        loput = loput.mid(cr + 2);
    }
    se_Print(loput);
}

void se_TulostaSaraanMahtuenFonttiaPienentaen(const QVariant& arvo, double leveys)
{
    if (arvo.isNull() || !arvo.isValid())
        return;
    Suojaa(0, QStringLiteral("euro"), QStringLiteral("se_TulostaSaraanMahtuenFonttiaPienentaen"), [&] {
        Tulostin& p = Printer();
        const double koko = p.FontSize;
        const QString t = ArvoTekstina(arvo);
        // The font shrinks by one until the text fits, and 8 is the smallest size accepted for a
        // single line. Starting from 10, sizes 10, 9 and 8 are tried; if 8 is still too wide, the
        // size drops to 7 and the two-line form below is taken.
        while (p.TextWidth(t) > leveys && p.FontSize >= 8)
            p.FontSize -= 1;
        if (p.FontSize < 8) {
            // The break is sought at the last blank of the first half. "Myynti kotimaa" has 14
            // characters, the first 7 end in the blank, and the halves become "Myynti" and
            // "kotimaa". Without a blank the text is split in the middle of a word.
            QString eka = t.left(int(std::lround(t.size() / 2.0)));
            const int tyhja = int(eka.lastIndexOf(QLatin1Char(' ')));
            QString toka;
            if (tyhja >= 0) {
                toka = t.mid(tyhja + 1);
                eka = eka.left(tyhja);
            } else {
                toka = t.mid(eka.size());
            }
            // The search starts again from the original size, since half the text may fit in a
            // larger font than the whole did. The second half is printed in the size found for the
            // first.
            p.FontSize = koko;
            while (p.TextWidth(eka) > leveys && p.FontSize > 1)
                p.FontSize -= 1;
            // Kept so that both halves begin at the same place. The first is raised a little to
            // make room for two lines in one row.
            const double x = p.CurrentX;
            p.CurrentY -= 0.3 * p.TextHeight(QStringLiteral("dq"));
            p.Print(eka);
            p.CurrentX = x;
            p.Print(toka, false);
            p.CurrentY -= 0.2 * p.TextHeight(QStringLiteral("dq"));
        } else {
            p.Print(t, false);
        }
        p.FontSize = koko;
    });
}

void se_TulostaTekstiRivittaen(const QString& teksti)
{
    Suojaa(0, QStringLiteral("euro"), QStringLiteral("se_TulostaTekstiRivittaen"), [&] {
        Tulostin& p = Printer();
        p.AsetaScaleMode(7);
        p.FontTransparent = false;
        p.FontName = QStringLiteral("Courier New");
        p.Print(QStringLiteral(" "), false);
        p.FontName = QStringLiteral("Times New Roman");
        p.FontSize = 12;
        p.FontBold = p.FontItalic = p.FontUnderline = false;
        // The page is measured in centimetres here, with 1.5 kept free on the left and 1 on the
        // right. A page 21 wide leaves 18.5 for text.
        const double tila = p.ScaleWidth() - 1.5 - 1;
        const auto rivi = [&](const QString& t) {
            p.CurrentX = 1.5;
            p.Print(t, false);
            p.CurrentY += 1.2 * p.TextHeight(QStringLiteral("dq"));
        };
        for (QString r : teksti.split(QStringLiteral("\r\n"))) {
            // Blanks at the end are removed before measuring, so invisible characters cannot force
            // a line to be wrapped.
            while (r.endsWith(QLatin1Char(' ')))
                r.chop(1);
            if (p.TextWidth(r) <= tila) {
                rivi(r);
                continue;
            }
            int alkuTyhjat = 0;
            while (alkuTyhjat < r.size() && r.at(alkuTyhjat) == QLatin1Char(' '))
                ++alkuTyhjat;
            // The blanks at the start of a paragraph are repeated on its continuation lines, so
            // wrapped text stays indented.
            const QString sisennys = r.left(alkuTyhjat);
            QString osa;
            bool eka = true;
            // Empty parts are kept on purpose in the split: several blanks in a row give empty
            // words, and joining them again restores the spacing.
            for (const QString& sana : r.mid(alkuTyhjat).split(QLatin1Char(' '))) {
                const QString alku = eka ? sisennys : (osa.isEmpty() ? sisennys : QString());
                const QString koe = osa.isEmpty() ? alku + sana : osa + QLatin1Char(' ') + sana;
                // A line is closed only when it already holds something. A single word wider than
                // the page is therefore printed whole on its own line and not cut.
                if (!osa.isEmpty() && p.TextWidth(koe) > tila) {
                    rivi(osa);
                    eka = false;
                    osa = sisennys + sana;
                } else {
                    osa = koe;
                }
            }
            if (!osa.isEmpty())
                rivi(osa);
        }
        p.EndDoc();
    });
}

void se_PikatulostaTaulukko(const QStringList& taulukko, const QString& otsikko)
{
    // Asked before anything is sent to the printer; a refusal leaves without a page or an error.
    if (!fe_AloitaTulostus())
        return;
    Suojaa(0, QStringLiteral("euro"), QStringLiteral("se_PikatulostaTaulukko"), [&] {
        Tulostin& p = Printer();
        p.AsetaScaleMode(7);
        p.FontName = QStringLiteral("Times New Roman");
        p.FontSize = 12;
        p.Print(otsikko + QStringLiteral(" - ") + fe_TanaanPvm());
        p.Print();
        // The numbers printed before the items are list indexes and start from 0.
        for (qsizetype i = 0; i < taulukko.size(); ++i)
            p.Print(QString::number(i) + QStringLiteral(": ") + taulukko.at(i));
        p.EndDoc();
    });
}

void se_TulostaViivakoodi(const QString& kuvio, double x, double y, double korkeus, double leveys)
{
    // Ends the print job after the bar code, so it must be the last thing on the page; the Jatkaen
    // form leaves the page open.
    Viivakoodi(kuvio, x, y, korkeus, leveys, false);
}

void se_TulostaViivakoodiJatkaen(const QString& kuvio, double x, double y, double korkeus, double leveys)
{
    Viivakoodi(kuvio, x, y, korkeus, leveys, true);
}

void se_TulostaViivakoodiPikseleina(const QString& kuvio, double x, double y)
{
    Suojaa(0, QStringLiteral("euro"), QStringLiteral("se_TulostaViivakoodiPikseleina"), [&] {
        // The bar sizes are given in device dots; the printer object measures
        // in centimetres, so they are turned into centimetres at 600 dots an inch.
        constexpr double kPisteitaTuumalla = 600;
        constexpr double kTwipsPerPixel = 1440.0 / kPisteitaTuumalla;
        // Fractions of a dot are dropped. 5953.5 / 2.4 / 332 is about 7.47 and gives bars 7 dots
        // wide, and 623.7 / 2.4 is about 259.9 and gives a height of 259 dots, or about 1.1 cm.
        const int palkki = int(5953.5 / kTwipsPerPixel / 332);
        const int korkeus = int(623.7 / kTwipsPerPixel);
        const double cmPisteessa = 2.54 / kPisteitaTuumalla;
        if (x == 0) x = 5;
        if (y == 0) y = 25;
        Tulostin& p = Printer();
        p.CurrentX = x;
        p.CurrentY = y;
        // The pen is as wide as the step from one character to the next, so neighbouring "1"
        // characters join into one solid bar. Changing one without the other would open gaps or
        // make bars overlap.
        p.DrawWidth = palkki;
        p.DrawMode = 1;
        p.DrawStyle = 0;
        p.FontTransparent = false;
        p.FillStyle = 0;
        p.FillColor = 1;
        for (qsizetype i = 0; i < kuvio.size(); ++i) {
            if (kuvio.at(i) != QLatin1Char('1'))
                continue;
            // The place comes from the index in the pattern, so characters other than "1" leave a
            // gap of one bar's width. At 7 dots a step is about 0.03 cm.
            const double xi = x + double(i) * palkki * cmPisteessa;
            p.Line(xi, y, xi, y + korkeus * cmPisteessa);
        }
        p.EndDoc();
    });
}
