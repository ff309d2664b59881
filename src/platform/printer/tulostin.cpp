/*
 * Turns calls that rely on a current position, font and pen into explicit drawing orders for one
 * device, and opens the job as late as it can. Print, Line, Box and PaintPicture go through
 * VarmistaSivu, which starts the job and catches up on pages that NewPage only counted. EndDoc,
 * KillDoc and LopetaVirheeseen close the job, and Nollaa brings the page count and position back
 * to the start. After LopetaVirheeseen a flag drops further output until SalliTulostus clears it.
 * The current printer is shared state, built on the first call to Printer() and replaced by
 * AsetaTulostin.
 */
#include "platform/printer/tulostin.h"

#include "platform/db/virhe.h"
#include "platform/printer/qttulostin.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The file asker sits beside the printer, not inside it, so replacing the printer keeps the asker
// installed.
struct Tila {
    std::unique_ptr<Tulostin> tulostin;
    TulostustiedostonKysyja kysyja;
} tila;

// The lines of a text: CR LF, LF and a lone CR each end a line.
QStringList Rivit(const QString& teksti)
{
    // Nearly every text is one line: hand it on shared, uncopied.
    if (!teksti.contains(QLatin1Char('\r')) && !teksti.contains(QLatin1Char('\n')))
        return {teksti};
    QStringList rivit;
    QString rivi;
    const qsizetype n = teksti.size();
    // A break at the very end leaves an empty last line: "a", CR LF, "b", CR gives "a", "b" and
    // "". Print relies on that empty entry to move down for the final break.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = teksti.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            rivit.append(rivi);
            rivi.clear();
            if (c == QLatin1Char('\r') && i + 1 < n && teksti.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            rivi.append(c);
        }
    }
    rivit.append(rivi);
    return rivit;
}

// The printer goes (ending its job) before the application object does, as
// Qt's printers need it.
void KirjaaSiivous()
{
    // The initialiser of a static local runs once, so the routine is registered once however often
    // printers are replaced. It resets whichever printer is current when it runs.
    static const bool kirjattu = [] {
        qAddPostRoutine([] { tila.tulostin.reset(); });
        return true;
    }();
    (void)kirjattu;
}

}  // namespace

Tulostin::Tulostin(std::unique_ptr<Laitteisto> laitteisto)
    : laitteisto_(std::move(laitteisto)), asiakirja_(QCoreApplication::applicationName())
{
    // Avaa may return nullptr, and construction still succeeds; the missing device is reported by
    // Laite() when something first needs it.
    laite_ = laitteisto_->Avaa(laitteisto_->OletusTulostin());
}

Tulostin::~Tulostin()
{
    // An exception leaving a destructor would terminate the program, so a failure to end the job
    // is swallowed here.
    try {
        EndDoc();
    } catch (...) {
    }
}

Kirjasin Tulostin::NykyinenKirjasin() const
{
    // A size of nothing or less cannot be drawn; one point is the smallest.
    return Kirjasin{FontName, std::max(FontSize, 1.0), FontBold, FontItalic, FontUnderline, FontStrikethru};
}

Tulostuslaite& Tulostin::Laite() const
{
    if (!laite_)
        throw Virhe(virhe::TulostinVirhe, QStringLiteral("Tulostinta ei ole valittu"));
    return *laite_;
}

void Tulostin::AsetaScaleMode(int mode)
{
    if (mode != 7)
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Tulostimen mittayksikkö voi olla vain senttimetri (ScaleMode 7)"));
    // Skipped during a job, because the device's check is meant to be asked before one and never
    // in the middle.
    if (!tyoAuki_)
        Laite().TarkistaKaytettavyys();
}

double Tulostin::Width() const { return Laite().Mitat(suunta_).paperinLeveys; }
double Tulostin::Height() const { return Laite().Mitat(suunta_).paperinKorkeus; }
double Tulostin::ScaleWidth() const { return Laite().Mitat(suunta_).leveys; }
double Tulostin::ScaleHeight() const { return Laite().Mitat(suunta_).korkeus; }
double Tulostin::PisteitaSentilla() const { return Laite().PisteitaSentilla(); }

void Tulostin::AsetaOrientation(int suunta)
{
    if (suunta != Pysty && suunta != Vaaka)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tuntematon paperin suunta %1").arg(suunta));
    // The page being drawn has its size already: its texts and the
    // printable area read from ScaleWidth and ScaleHeight must agree.
    if (suunta != suunta_ && tyoAuki_ && aloitettujaSivuja_ == sivu_)
        throw Virhe(virhe::OminaisuusSivunSisalla,
                    QStringLiteral("Paperin suuntaa ei voi vaihtaa kesken sivun"));
    // Takes effect when a page is begun. After NewPage, sivu_ is 2 while aloitettujaSivuja_ is
    // still 1, so the change is allowed and page 2 starts with the new orientation.
    suunta_ = suunta;
}

void Tulostin::AsetaCopies(int kopiot)
{
    if (kopiot < 1)
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tulosteita on oltava vähintään yksi"));
    // Must come before the assignment: when it throws, the old count stands. The count reaches the
    // device in Aloita, so a change during an open job applies to the next one.
    Laite().TarkistaKopiot(kopiot);
    kopiot_ = kopiot;
}

QString Tulostin::DeviceName() const
{
    return laite_ ? laite_->Nimi() : QString();
}

bool Tulostin::ValitseTulostin(const QString& nimi)
{
    if (tyoAuki_)
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Tulostinta ei voi vaihtaa kesken tulostuksen"));
    if (!laitteisto_->Tulostimet().contains(nimi))
        return false;
    std::unique_ptr<Tulostuslaite> uusi = laitteisto_->Avaa(nimi);
    if (!uusi)
        return false;
    laite_ = std::move(uusi);
    // Without this the next job start would switch back to the default printer.
    seuraaOletusta_ = false;
    return true;
}

void Tulostin::AsetaTrackDefault(bool seuraa)
{
    // The flag is stored even while a job is open; the device then changes when the next job
    // starts. If the default printer cannot be opened, the present device stays.
    seuraaOletusta_ = seuraa;
    if (seuraa && !tyoAuki_) {
        const QString oletus = laitteisto_->OletusTulostin();
        if (!laite_ || laite_->Nimi() != oletus) {
            if (std::unique_ptr<Tulostuslaite> uusi = laitteisto_->Avaa(oletus))
                laite_ = std::move(uusi);
        }
    }
}

QStringList Tulostin::Tulostimet() const { return laitteisto_->Tulostimet(); }
QString Tulostin::OletusTulostin() const { return laitteisto_->OletusTulostin(); }

QPrinter* Tulostin::QtTulostin()
{
    return laite_ ? laite_->QtTulostin() : nullptr;
}

void Tulostin::VarmistaSivu()
{
    if (!tyoAuki_) {
        // Has to precede Laite(): following the default may destroy the present device, and a
        // reference taken earlier would dangle.
        if (seuraaOletusta_)
            AsetaTrackDefault(true);
        Tulostuslaite& laite = Laite();
        Tyoasetukset asetukset{asiakirja_, kopiot_, suunta_, QString()};
        if (laite.KirjoittaaTiedoston()) {
            asetukset.tiedosto = tiedosto_;
            // Cleared before Aloita, so a job that fails to start uses up the path too and the
            // next job cannot write to it by accident.
            tiedosto_.clear();
            if (asetukset.tiedosto.isEmpty() && tila.kysyja)
                asetukset.tiedosto = tila.kysyja(asiakirja_);
            if (asetukset.tiedosto.isEmpty())
                throw Virhe(virhe::TulostinVirhe,
                            QStringLiteral("Tulostinta '%1' ei voi käyttää: tiedoston nimeä ei annettu")
                                .arg(laite.Nimi()));
        }
        laite.Aloita(asetukset);
        // Set only after Aloita has returned. If it throws, no job counts as open and the next
        // output tries to start one again.
        tyoAuki_ = true;
        aloitettujaSivuja_ = 1;
    }
    // Pages passed with NewPage and nothing drawn on them come out empty.
    while (aloitettujaSivuja_ < sivu_) {
        // With two NewPage calls before the first text, sivu_ is 3: Aloita begins page 1, this
        // loop begins 2 and 3, and the text lands on page 3. Skipped pages get the orientation in
        // force now, not the one set when NewPage was called.
        laite_->UusiSivu(suunta_);
        ++aloitettujaSivuja_;
    }
}

void Tulostin::Rivinvaihto()
{
    CurrentX = 0;
    CurrentY += Laite().Rivinkorkeus(NykyinenKirjasin());
}

void Tulostin::Print(const QString& teksti, bool rivinvaihto)
{
    if (hylkaa_)
        return;
    // Empty lines only move the position, so Print() without text opens no job. Nothing here
    // checks the bottom of the page; the caller decides when to call NewPage.
    const QStringList rivit = Rivit(teksti);
    const Kirjasin kirjasin = NykyinenKirjasin();
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        if (i > 0)
            Rivinvaihto();
        const QString& rivi = rivit.at(i);
        if (rivi.isEmpty())
            continue;
        VarmistaSivu();
        // The width must come from laite_ after VarmistaSivu, which may have changed the device.
        laite_->Teksti(CurrentX, CurrentY, kirjasin, FontTransparent, rivi);
        CurrentX += laite_->Leveys(kirjasin, rivi);
    }
    if (rivinvaihto)
        Rivinvaihto();
}

double Tulostin::TextWidth(const QString& teksti)
{
    const Kirjasin kirjasin = NykyinenKirjasin();
    double leveys = 0;
    for (const QString& rivi : Rivit(teksti))
        leveys = std::max(leveys, Laite().Leveys(kirjasin, rivi));
    return leveys;
}

double Tulostin::TextHeight(const QString& teksti)
{
    // An empty text counts as one line, and a final break adds one. With a line height of 0.508
    // cm, "a" followed by LF measures 1.016 cm.
    return double(Rivit(teksti).size()) * Laite().Rivinkorkeus(NykyinenKirjasin());
}

void Tulostin::Line(double x1, double y1, double x2, double y2)
{
    if (hylkaa_)
        return;
    VarmistaSivu();
    laite_->Viiva(x1, y1, x2, y2, Kyna{DrawStyle, DrawWidth});
    CurrentX = x2;
    CurrentY = y2;
}

void Tulostin::Box(double x1, double y1, double x2, double y2, bool tayta)
{
    if (hylkaa_)
        return;
    VarmistaSivu();
    laite_->Laatikko(x1, y1, x2, y2, Kyna{DrawStyle, DrawWidth}, Tayte{tayta, FillStyle, FillColor});
    CurrentX = x2;
    CurrentY = y2;
}

void Tulostin::PaintPicture(const QImage& kuva, double x, double y, double w, double h)
{
    if (hylkaa_)
        return;
    VarmistaSivu();
    // Unlike Line and Box, a picture leaves the print position where it was.
    laite_->Kuva(kuva, x, y, w, h);
}

void Tulostin::NewPage()
{
    if (hylkaa_)
        return;
    ++sivu_;
    CurrentX = 0;
    CurrentY = 0;
}

void Tulostin::Nollaa()
{
    // Orientation, copies, title and hylkaa_ are left alone; clearing hylkaa_ here would let the
    // rest of a failed printout open a new job.
    tyoAuki_ = false;
    aloitettujaSivuja_ = 0;
    sivu_ = 1;
    CurrentX = 0;
    CurrentY = 0;
}

void Tulostin::EndDoc()
{
    if (!tyoAuki_) {
        // Pages counted by NewPage without any output are forgotten here, so the next job starts
        // from page 1.
        Nollaa();
        return;
    }
    try {
        laite_->Lopeta();
    } catch (...) {
        // The state is reset even on failure, so later output opens a new job instead of drawing
        // into the one that failed.
        Nollaa();
        throw;
    }
    Nollaa();
}

void Tulostin::LopetaVirheeseen()
{
    // Set even when no job is open, since a printout may fail before its first output.
    hylkaa_ = true;
    if (!tyoAuki_) {
        Nollaa();
        return;
    }
    try {
        // A file takes its name only when complete: a failed printout to a
        // file is abandoned, so nothing half-written stands under the chosen
        // name and an older file of that name stays as it was.
        if (laite_->KirjoittaaTiedoston())
            laite_->Keskeyta();
        else
            laite_->Lopeta();
    } catch (...) {
        // The job fails anyway; the failure that ended it is the one reported.
    }
    Nollaa();
}

void Tulostin::KillDoc()
{
    if (tyoAuki_)
        laite_->Keskeyta();
    Nollaa();
}

Tulostin& Printer()
{
    if (!tila.tulostin) {
        KirjaaSiivous();
        tila.tulostin = std::make_unique<Tulostin>(std::make_unique<QtLaitteisto>());
    }
    return *tila.tulostin;
}

void AsetaTulostin(std::unique_ptr<Laitteisto> laitteisto)
{
    // The old printer goes first, which ends its open job before the new one opens a device.
    // References obtained from Printer() are invalid after this. With nullptr the slot stays empty
    // until Printer() fills it.
    tila.tulostin.reset();
    if (laitteisto) {
        KirjaaSiivous();
        tila.tulostin = std::make_unique<Tulostin>(std::move(laitteisto));
    }
}

QStringList Tulostimet() { return Printer().Tulostimet(); }
QString OletusTulostin() { return Printer().OletusTulostin(); }

void AsetaTulostustiedostonKysyja(TulostustiedostonKysyja kysyja)
{
    tila.kysyja = std::move(kysyja);
}
