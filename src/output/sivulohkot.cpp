/*
 * Draws the blocks that printouts share on the current page and works out the date headings of the
 * statements. The drawing functions work straight on the one printer object, whose position and
 * font are shared state, so the corner blocks note these first and put them back last. Settings
 * are looked up in files at each call, while the print date, currency unit and margins come from
 * globals. The headings are made from the first row of one journal and the last row of another,
 * widened to whole months and then shortened to a range.
 */
#include "output/sivulohkot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/kontrollit.h"
#include "platform/printer/tulostin.h"

#include <QDate>
#include <QRegularExpression>

int gVpkSivu = 0;

namespace {

// Prints a text with a line end so that it ends `oikealta` cm from the right edge.
void OikealleTasattu(const QString& teksti, double oikealta = 1.5)
{
    Tulostin& p = Printer();
    // With a page width of 21, a text 3 wide and the default 1.5, printing starts at 21 - 1.5 - 3
    // = 16.5.
    p.CurrentX = p.ScaleWidth() - oikealta - p.TextWidth(teksti);
    p.Print(teksti);
}

QString Ytunnus()
{
    return ArvoTiedostossa(YrityksenTiedosto(QStringLiteral("perus.oma")), QStringLiteral("txtTieto(3)"));
}

bool YtunnusPaalla()
{
    return ArvoTiedostossa(YrityksenTiedosto(QStringLiteral("perus.oma")), QStringLiteral("chkTulostaYtunnus")) ==
           QStringLiteral("1");
}

// The remembered position and font of a block.
struct Muisti {
    // Holds only position, size and boldness: a block that changes another font property must
    // restore it itself. Restoring happens where Palauta is called, not when the object goes out
    // of scope.
    double x, y, koko;
    bool lihava;
    Muisti()
    {
        Tulostin& p = Printer();
        x = p.CurrentX;
        y = p.CurrentY;
        koko = p.FontSize;
        lihava = p.FontBold;
    }
    void Palauta() const
    {
        Tulostin& p = Printer();
        p.CurrentX = x;
        p.CurrentY = y;
        p.FontSize = koko;
        p.FontBold = lihava;
    }
};

// The VAT twins: three lines at fixed heights, 10 points.
void RahayksikkoKorkeuksilla(const std::function<QString(const QString&)>& kaanna, double pvmY, double rahaY,
                             double ytunnusY, const QString& rutiini)
{
    // Names the step reached, for the error report: if printing the date throws, the routine's
    // name is followed by ", paikka = 8". Keep the numbers in step with the code when lines are
    // added.
    int vaihe = 0;
    try {
        const Muisti muisti;
        Tulostin& p = Printer();
        vaihe = 1;
        p.FontBold = false;
        p.FontSize = 10;
        vaihe = 5;
        if (KyllaTiedostossa(YrityksenTiedosto(QStringLiteral("tulpvm.oma")))) {
            // Each line sets its own height, so one that is switched off leaves its place empty
            // and the others do not move.
            p.CurrentY = pvmY;
            vaihe = 8;
            OikealleTasattu(gTulostuspaiva);
        }
        vaihe = 10;
        if (KyllaTiedostossa(YrityksenTiedosto(QStringLiteral("rahaots.oma")))) {
            p.CurrentY = rahaY;
            vaihe = 13;
            OikealleTasattu(kaanna(QStringLiteral("Rahayksikkö = ")) + gRahayksikko);
        }
        vaihe = 15;
        if (YtunnusPaalla()) {
            p.CurrentY = ytunnusY;
            vaihe = 18;
            OikealleTasattu(kaanna(QStringLiteral("Y-tunnus")) + QLatin1Char(' ') + Ytunnus());
        }
        vaihe = 20;
        muisti.Palauta();
        vaihe = 23;
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 0, QString(),
                          rutiini + QStringLiteral(", paikka = ") + QString::number(vaihe));
    }
}

void Footer(int sivu, const QString& rutiini)
{
    Suojaa(0, QString(), rutiini, [&] {
        Tulostin& p = Printer();
        // Only the size is put back at the end. Bold, underline, strike-through and italic stay
        // off for whatever is printed next.
        const double koko = p.FontSize;
        const int sivunumeronKoko = FonttiMuuKoko(QStringLiteral("txtSivunumero"));
        // A size of 0 from the font settings counts as not set and gives 14 points.
        p.FontSize = sivunumeronKoko != 0 ? sivunumeronKoko : 14;
        p.FontBold = false;
        p.FontUnderline = false;
        p.FontStrikethru = false;
        p.CurrentY = p.ScaleHeight() - gYlaReuna;
        p.Line(gVasenReuna, p.CurrentY, p.ScaleWidth() - gOikeaReuna, p.CurrentY);
        p.Print();
        QString teksti = QStringLiteral("- ") + QString::number(sivu) + QStringLiteral(" -");
        if (ValintaruutuTiedostossa(gTyoKansio + QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa")))
            teksti.clear();
        // Centres between the margins, not on the sheet: with width 21, left margin 2, right
        // margin 1 and a text 1 wide, (21 - 1 + 2 - 1) / 2 = 10.5, so the text's middle is at 11,
        // halfway between 2 and 20.
        p.CurrentX = (p.ScaleWidth() - gOikeaReuna + gVasenReuna - p.TextWidth(teksti)) / 2;
        p.Print(teksti);
        p.FontItalic = false;
        p.FontSize = koko;
    });
}

QString PvmTekstiksi(const QDate& d)
{
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

// The date of the first or last row of a journal (`taulu` as stored) in
// the journal's order; false when it has no rows. Only that row is read,
// however long the journal.
bool RivinPvm(Tietokanta& db, const QString& taulu, bool viimeinen, QString& pvm)
{
    // A table with the row order column is sorted by it, and others by SQLite's own row number;
    // the direction then decides whether the single row read is the first or the last.
    const QString avain = db.OnkoRivijarjestys(taulu) ? Lainaa(kRivijarjestys) : QStringLiteral("_rowid_");
    Tietue rs(db,
              QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 %3 LIMIT 1")
                  .arg(Lainaa(taulu), avain, viimeinen ? QStringLiteral("DESC") : QStringLiteral("ASC")),
              TietueTyyppi::Snapshot);
    // `pvm` is left untouched here, so callers must look at the result before using it.
    if (rs.Eof())
        return false;
    pvm = rs.Arvo(QStringLiteral("Paivamaara")).toString();
    return true;
}

}  // namespace

QDate PvmTekstista(const QString& teksti)
{
    static const QRegularExpression suomi(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    // Unlike the pattern above, this one is open at the end, so a date followed by a time, as in
    // "2024-03-31 00:00:00", is also accepted.
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})"));
    QRegularExpressionMatch m = suomi.match(teksti);
    // A match proves only the form: "31.2.2024" matches, yet QDate makes an invalid date of it.
    // Callers therefore test isValid.
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    m = iso.match(teksti);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return QDate();
}

void TulostaRahayksikko()
{
    Suojaa(0, QString(), QStringLiteral("TulostaRahayksikko"), [] {
        const Muisti muisti;
        Tulostin& p = Printer();
        p.FontBold = false;
        // Only the starting height is set. The lines follow one another from there, so a line that
        // is switched off leaves no gap.
        p.CurrentY = 0;
        p.FontSize = 8;
        if (KyllaTiedostossa(YrityksenTiedosto(QStringLiteral("tulpvm.oma")))) {
            p.CurrentY += 0.1;
            OikealleTasattu(gTulostuspaiva);
        }
        if (KyllaTiedostossa(YrityksenTiedosto(QStringLiteral("rahaots.oma"))))
            OikealleTasattu(KielellePap(QStringLiteral("Rahayksikkö = ")) + gRahayksikko);
        if (YtunnusPaalla())
            OikealleTasattu(KielellePap(QStringLiteral("Y-tunnus")) + QLatin1Char(' ') + Ytunnus());
        muisti.Palauta();
    });
}

void TulostaRahayksikkoALV()
{
    RahayksikkoKorkeuksilla(KielellePap, 2.1, 2.5, 2.9, QStringLiteral("TulostaRahayksikkoALV"));
}

void TulostaRahayksikkoALVlaskelma(const std::function<QString(const QString&)>& kaanna, bool toinen)
{
    // The heights are passed as date, unit, business ID. The unit is printed before the ID but
    // lands below it: here the date is at 2.1, the ID at 2.5 and the unit at 2.9.
    if (toinen)
        RahayksikkoKorkeuksilla(kaanna, 2.1, 2.9, 2.5, QStringLiteral("TulostaRahayksikkoALVlaskelma"));
    else
        RahayksikkoKorkeuksilla(kaanna, 1.0, 1.8, 1.4, QStringLiteral("TulostaRahayksikkoALVlaskelma"));
}

void TulostaFooter() { Footer(Printer().Page(), QStringLiteral("TulostaFooter")); }
void TulostaFooter2() { Footer(Printer().Page(), QStringLiteral("TulostaFooter2")); }
void TulostaFooterVpk() { Footer(gVpkSivu, QStringLiteral("TulostaFooterVpk")); }

// Compares the ends of the texts, first the year and then month and year, so both dates must be
// written as d.m.yyyy for the cuts to fall right.
QString LyhennettyPvmVali(const QString& alku, const QString& loppu)
{
    if (alku.right(4) != loppu.right(4))
        return alku + QStringLiteral(" - ") + loppu;
    // Seven characters cover the year, its dot and a month of two digits, or of one digit with the
    // dot before it: "12.2024" or ".1.2024".
    if (alku.right(7) != loppu.right(7))
        return alku.left(alku.size() - 4) + QStringLiteral(" - ") + loppu;
    if (alku.contains(QLatin1Char('.')))
        return alku.left(alku.indexOf(QLatin1Char('.'))) + QStringLiteral(" - ") + loppu;
    return alku + QStringLiteral(" - ") + loppu;
}

bool AsetaPvmOtsikotTslTase(const QString& avoinPaivakirja, QString& tslOtsikko, QString& taseOtsikko)
{
    // Becomes true only after both texts have been assigned; an early return or an exception
    // leaves the caller's texts as they were.
    bool asetettu = false;
    Suojaa(0, QString(), QStringLiteral("AsetaPvmOtsikotTslTase"), [&] {
        std::unique_ptr<Tietokanta> db = Tietokanta::Avaa(gTilikausiTietokanta, true);
        QString ensimmainen;
        for (const QString& t : db->Taulut()) {
            if (t.startsWith(QStringLiteral("pvk01"), Qt::CaseInsensitive)) {
                ensimmainen = t;
                break;
            }
        }
        // In this phase both headings get the same text, and a missing or empty journal is no
        // error: the text just goes without a date. A first row dated 15.3.2024 adds "1.3.2024".
        if (gTyovaihe == QStringLiteral("ava")) {
            QString teksti = KielellePap(QStringLiteral("tilinavaus"));
            QString pvm;
            if (!ensimmainen.isEmpty() && RivinPvm(*db, ensimmainen, false, pvm)) {
                const QDate d = PvmTekstista(pvm);
                if (d.isValid())
                    teksti += QLatin1Char(' ') + PvmTekstiksi(QDate(d.year(), d.month(), 1));
            }
            tslOtsikko = taseOtsikko = teksti;
            asetettu = true;
            return;
        }
        if (ensimmainen.isEmpty())
            throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Tilikaudella ei ole päiväkirjaa pvk01"));
        const QString avoin = db->TaulunNimi(avoinPaivakirja);
        if (avoin.isEmpty())
            throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa '%1' ei löydy").arg(avoinPaivakirja));
        QString alku, loppu, pvm;
        // If either journal has no rows, both headings end up empty and the result is still true,
        // so old heading texts are cleared.
        if (RivinPvm(*db, ensimmainen, false, pvm)) {
            const QDate d = PvmTekstista(pvm);
            if (!d.isValid())
                return;
            alku = PvmTekstiksi(QDate(d.year(), d.month(), 1));
            if (RivinPvm(*db, avoin, true, pvm)) {
                const QDate v = PvmTekstista(pvm);
                if (!v.isValid())
                    return;
                // Whole months are shown whatever the rows' days: rows dated 15.1.2024 and
                // 20.2.2024 give 1.1.2024 and 29.2.2024, shortened to "1.1. - 29.2.2024".
                loppu = PvmTekstiksi(QDate(v.year(), v.month(), v.daysInMonth()));
            }
        }
        tslOtsikko = !alku.isEmpty() && !loppu.isEmpty() ? LyhennettyPvmVali(alku, loppu) : QString();
        taseOtsikko = loppu;
        asetettu = true;
    });
    return asetettu;
}

void AsetaPvmOtsikotTslTase(QObject* ikkuna, const QString& avoinPaivakirja)
{
    QString tsl, tase;
    if (!AsetaPvmOtsikotTslTase(avoinPaivakirja, tsl, tase))
        return;
    // A window may have just one of the two boxes; the one not found is skipped.
    if (QObject* k = KontrolliOlio(ikkuna, QStringLiteral("textTslOtsikko")))
        AsetaTeksti(k, tsl);
    if (QObject* k = KontrolliOlio(ikkuna, QStringLiteral("textTaseOtsikko")))
        AsetaTeksti(k, tase);
}

void se_TulostaPvmJaRaha()
{
    Suojaa(0, QStringLiteral("euro"), QStringLiteral("se_TulostaPvmJaRaha"), [] {
        const Muisti muisti;
        Tulostin& p = Printer();
        p.CurrentX = 10;
        p.CurrentY = 1.0;
        const QString tulpvm = OhjelmanTiedosto(QStringLiteral("tulpvm.oma"));
        if (ArvoTiedostossa(tulpvm, QStringLiteral("optKylla")) == QStringLiteral("True")) {
            const QString t = QStringLiteral("Tulostettu ") + ArvoTiedostossa(tulpvm, QStringLiteral("txtTulostuspaiva"));
            // Ends the text at 19 from the left whatever the page width: a text 4 wide starts at
            // 15.
            p.CurrentX = 19 - p.TextWidth(t);
            p.Print(t);
        }
        if (ArvoTiedostossa(OhjelmanTiedosto(QStringLiteral("tulraha.oma")), QStringLiteral("optKylla")) ==
            QStringLiteral("True")) {
            const QString t = gRahayksikko == QStringLiteral("mk") ? QStringLiteral("Rahayksikkö = mk")
                                                                    : QStringLiteral("Rahayksikkö = euro");
            p.CurrentX = 19 - p.TextWidth(t);
            p.Print(t);
        }
        muisti.Palauta();
    });
}

void se_PaperilleOtsikko(const QString& otsikko, const QString& rivi2, const QString& rivi3)
{
    Suojaa(2031, QStringLiteral("euro"), QStringLiteral("se_PaperilleOtsikko"), [&] {
        Tulostin& p = Printer();
        try {
            // These globals keep their values after the header is done, so they also hold for
            // later printing that reads them.
            gRsAlaReuna = 2.5;
            gRsVasenReuna = 1.5;
            gRsSarakevali = 0.1;
            gRsRivikerroin = 1.1;
            const QString tulpvm = gTyoKansio + QStringLiteral("tulpvm.oma");
            if (ArvoTiedostossa(tulpvm, QStringLiteral("chkTulostetaan")) != QStringLiteral("0")) {
                // The one-line file holds no such key: the text is empty.
                const QString t = ArvoTiedostossa(tulpvm, QStringLiteral("txtTulostuspaiva"));
                p.CurrentX = 19 - p.TextWidth(t);
                p.Print(t);
            }
            // Set after the date, so the title starts at the same height whether or not a date was
            // printed.
            p.CurrentY = 1.0;
            p.CurrentX = 1.5;
            const double koko = p.FontSize;
            const bool lihava = p.FontBold;
            p.FontBold = true;
            p.FontSize = 14;
            p.Print(otsikko);
            // Put back before the company name, so that only the title is large and bold.
            p.FontSize = koko;
            p.FontBold = lihava;
            p.Print();
            se_Print(gYrityksenNimi);
            if (!rivi2.isEmpty())
                se_Print(rivi2);
            if (!rivi3.isEmpty())
                se_Print(rivi3);
            p.Print();
            PaperilleViiva(1.5);
        } catch (...) {
            // The print job is ended first, and the exception then goes on to Suojaa, which has
            // the step number and routine name for the report.
            p.LopetaVirheeseen();
            throw;
        }
    });
}
