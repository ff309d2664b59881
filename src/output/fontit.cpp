/*
 * Keeps the print fonts in global records, which FontitAlusta fills from small text files, the
 * font dialogs change and write back, and AsetaFontti puts on the printer. gYritysKansio must be
 * set before FontitAlusta runs, since every company path is built from it. The voucher-row sizes
 * do not use the records: they are read as a forced size or found by measuring the letter "M" on
 * the printer.
 */
#include "output/fontit.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

#include <QAction>
#include <cmath>

FonttiTiedot gFonttiNormaali{QStringLiteral("Times New Roman"), 12, 0, 0};
FonttiTiedot gFonttiOtsikko{QStringLiteral("Times New Roman"), 14, -1, 0};
FonttiTiedot gFonttiPikku{QStringLiteral("Times New Roman"), 10, 0, 0};
int gTslTaseFonttiMuutos = 0;

namespace {

QString YritysTiedosto(const QString& nimi)
{
    return gYritysKansio + QLatin1Char('/') + nimi;
}

// Reads one font file into the record; a short file throws before the
// record is touched.
void LueFonttitiedosto(const QString& polku, FonttiTiedot& f)
{
    const QStringList rivit = LueRivit(polku);
    if (rivit.size() < 4)
        throw Virhe(virhe::LukuTiedostonLopunYli, QStringLiteral("Kirjasintiedostossa %1 on vain %2 riviä, pitäisi olla neljä")
                            .arg(polku)
                            .arg(rivit.size()));
    // Filled apart and assigned as a whole at the end, so an exception on the way leaves the
    // caller's record as it was.
    FonttiTiedot uusi;
    uusi.FontName = rivit.at(0);
    uusi.FontSize = Val(rivit.at(1));
    // Only an exact "F" gives 0; "T", "f" or an empty line all give -1.
    uusi.FontBold = rivit.at(2) == QStringLiteral("F") ? 0 : -1;
    uusi.FontItalic = rivit.at(3) == QStringLiteral("F") ? 0 : -1;
    f = uusi;
}

void FonttiKysy(FonttiTiedot& f, const QString& tiedosto, const QString& rutiini)
{
    // The record changes before the file is written, so a choice stays in use in memory even when
    // the write fails.
    Suojaa(0, QString(), rutiini, [&] {
        FonttiValinta v;
        v.nimi = f.FontName;
        v.koko = f.FontSize;
        v.lihavoitu = f.FontBold != 0;
        v.kursivoitu = f.FontItalic != 0;
        if (UI().ValitseFontti(v)) {
            f.FontName = v.nimi;
            f.FontSize = v.koko;
            f.FontBold = v.lihavoitu ? -1 : 0;
            f.FontItalic = v.kursivoitu ? -1 : 0;
        }
        // The order of the lines must match LueFonttitiedosto: bold -1 goes out as "T" on the
        // third line and comes back as -1.
        KirjoitaRivit(YritysTiedosto(tiedosto),
                      {f.FontName, LukuTekstina(f.FontSize), f.FontBold ? QStringLiteral("T") : QStringLiteral("F"),
                       f.FontItalic ? QStringLiteral("T") : QStringLiteral("F")});
    });
}

QString Lippu(int arvo)
{
    return arvo ? QStringLiteral("True") : QStringLiteral("False");
}

// Sets the printer's font, the step text telling how far it got.
void AsetaFontti(const FonttiTiedot& f, const QString& rutiini, bool vaiheet)
{
    // Declared outside the try so that the handler can still read it. Each step text is set before
    // its assignment, so the logged one names the assignment that failed; an empty one means that
    // Printer() itself threw.
    QString vaihe;
    try {
        Tulostin& p = Printer();
        if (vaiheet) vaihe = QStringLiteral("1 / Name = ") + f.FontName;
        p.FontName = f.FontName;
        if (vaiheet) vaihe = QStringLiteral("2 / Size = ") + QString::number(f.FontSize);
        p.FontSize = f.FontSize;
        if (vaiheet) vaihe = QStringLiteral("3 / Bold = ") + Lippu(f.FontBold);
        p.FontBold = f.FontBold != 0;
        if (vaiheet) vaihe = QStringLiteral("4 / Italic = ") + Lippu(f.FontItalic);
        p.FontItalic = f.FontItalic != 0;
        if (vaiheet) vaihe = QStringLiteral("5");
    } catch (...) {
        // The exception ends here and the caller goes on printing. A failure at the size can leave
        // the new name with the earlier size, bold and italic.
        se_KirjaaPoikkeus(std::current_exception(), 0, QString(),
                          vaiheet ? rutiini + QStringLiteral(", paikka = ") + vaihe : rutiini);
    }
}

}  // namespace

// These values repeat the initial values of the globals above; change both together.
void FonttiAlustaNormaali() { gFonttiNormaali = {QStringLiteral("Times New Roman"), 12, 0, 0}; }
void FonttiAlustaOtsikko() { gFonttiOtsikko = {QStringLiteral("Times New Roman"), 14, -1, 0}; }
void FonttiAlustaPikku() { gFonttiPikku = {QStringLiteral("Times New Roman"), 10, 0, 0}; }
void FonttiAlustaTslTase() { gTslTaseFonttiMuutos = 0; }

void FontitAlusta()
{
    struct Fontti {
        const char* tiedosto;
        FonttiTiedot* tiedot;
        void (*oletus)();
    };
    const Fontti fontit[] = {{"fontnorm.oma", &gFonttiNormaali, FonttiAlustaNormaali},
                             {"fontots.oma", &gFonttiOtsikko, FonttiAlustaOtsikko},
                             {"fontpikk.oma", &gFonttiPikku, FonttiAlustaPikku}};
    for (const Fontti& f : fontit) {
        const QString polku = YritysTiedosto(QString::fromLatin1(f.tiedosto));
        // The default comes first, so a missing or unreadable file leaves it standing. Each file
        // has its own Suojaa, and one bad file does not keep the others from loading.
        f.oletus();
        if (!fe_OnkoTiedosto(polku))
            continue;
        Suojaa(0, QString(), QStringLiteral("FontitAlusta"), [&] { LueFonttitiedosto(polku, *f.tiedot); });
    }
    FonttiAlustaTslTase();
    const QString tsl = YritysTiedosto(QStringLiteral("fonttsl.oma"));
    // Rounded to the nearest whole number, halves away from zero: 1.5 gives 2.
    if (fe_OnkoTiedosto(tsl))
        Suojaa(0, QString(), QStringLiteral("FontitAlusta"),
               [&] { gTslTaseFonttiMuutos = int(std::lround(Val(fe_LueEkaRivi(tsl)))); });
}

void FonttiKysyNormaali() { FonttiKysy(gFonttiNormaali, QStringLiteral("fontnorm.oma"), QStringLiteral("FonttiKysyNormaali")); }
void FonttiKysyOtsikko() { FonttiKysy(gFonttiOtsikko, QStringLiteral("fontots.oma"), QStringLiteral("FonttiKysyOtsikko")); }
void FonttiKysyPikku() { FonttiKysy(gFonttiPikku, QStringLiteral("fontpikk.oma"), QStringLiteral("FonttiKysyPikku")); }

void FonttiNormaaliksi() { AsetaFontti(gFonttiNormaali, QStringLiteral("FonttiNormaaliksi"), true); }
void FonttiOtsikoksi() { AsetaFontti(gFonttiOtsikko, QStringLiteral("FonttiOtsikoksi"), false); }
void FonttiPikuksi() { AsetaFontti(gFonttiPikku, QStringLiteral("FonttiPikuksi"), true); }

int FonttiMuuKoko(const QString& avain)
{
    int koko = 0;
    try {
        // The fraction is cut, not rounded: 9.8 gives 9. Any exception on the way ends as 0.
        koko = int(std::trunc(Val(fe_LueAsetus(YritysTiedosto(QStringLiteral("fontmuu.oma")), QString(), avain))));
    } catch (...) {
        koko = 0;
    }
    return koko;
}

// A forced size is taken without measuring. Otherwise the size only goes down from 12: if "M"
// first fits at 9, three steps are taken, and if it does not fit even at 5, the size stays 5.
void ValitseFonttiKoko(double yksikko)
{
    Tulostin& p = Printer();
    const QString rivifont = YritysTiedosto(QStringLiteral("rivifont.oma"));
    if (fe_LueAsetus(rivifont, QString(), QStringLiteral("chk")) == QStringLiteral("1")) {
        p.FontSize = fe_yleisval(fe_LueAsetus(rivifont, QString(), QStringLiteral("lst")));
        return;
    }
    p.FontSize = 12;
    while (p.TextWidth(QStringLiteral("M")) > yksikko && p.FontSize > kPieninFonttikoko)
        p.FontSize -= 1;
}

void AsetaSopivaFonttiKoko(double yksikko)
{
    // Grows from 12 while "M" fits and shrinks while it does not; the
    // first step down after growing ends the search.
    constexpr double kSuurin = 400;
    Tulostin& p = Printer();
    p.FontSize = 12;
    // Without this flag the loop would swing for ever between the last size that fits and the next
    // one. If "M" fits at 9 but not at 10, the size falls from 12 to 9, grows to 10, steps back to
    // 9 and stops. The upper limit ends the growth when the unit is so wide that "M" always fits.
    bool kasvoi = false;
    for (;;) {
        if (p.TextWidth(QStringLiteral("M")) > yksikko) {
            if (p.FontSize <= kPieninFonttikoko)
                break;
            p.FontSize -= 1;
            if (kasvoi)
                break;
        } else {
            if (p.FontSize >= kSuurin)
                break;
            p.FontSize += 1;
            kasvoi = true;
        }
    }
}

QString TositerivinFonttikoonPolku()
{
    // gTyoKansio is joined without a separator, so it must end in "/". Only "rivifont.oma"
    // decides: the caller reads "rivilist.oma" from the same folder even if that file is not
    // there.
    if (!gTyoKansio.isEmpty() && fe_OnkoTiedosto(gTyoKansio + QStringLiteral("rivifont.oma")))
        return gTyoKansio;
    return gJuurenPolku;
}

void PoistaFonttiPukit(QObject* ikkuna)
{
    if (!ikkuna)
        return;
    for (int koko = 6; koko <= 14; ++koko)
        if (auto* a = qobject_cast<QAction*>(KontrolliOlio(ikkuna, QStringLiteral("menuMuokkaaFont%1").arg(koko))))
            a->setChecked(false);
}
