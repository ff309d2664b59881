/*
 * Measures and draws print jobs with Qt, on a printer of the print system or into a PDF file,
 * taking positions in centimetres. QtLaite does the measuring and drawing, while its subclasses
 * supply the surface of the job (Pinta) and the device that texts are measured on (Mittalaite). A
 * job runs from Aloita through drawing calls and UusiSivu to Lopeta or Keskeyta; measuring needs
 * no open job. Fonts stay in QtLaite from job to job with their widths and glyphs, but their
 * metrics on the page are built again for each job.
 */
#include "platform/printer/qttulostin.h"

#include "platform/db/virhe.h"
#include "platform/printer/merkisto.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <optional>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <unordered_map>

namespace {

constexpr double CmTuumassa = 2.54;
constexpr int PdfTarkkuus = 600;               // dots per inch
constexpr double PdfReunusMm = 5.0;            // unprintable border of the PDF page

QPageLayout::Orientation QtSuunta(int suunta)
{
    return suunta == Vaaka ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The layout is taken by value, so turning it leaves the device's own layout as it was. Qt gives
// millimetres and the result is in centimetres: A4 with 5 mm margins has a paper of 21.0 x 29.7,
// an area of 20.0 x 28.7 and an offset of 0.5, and landscape swaps the widths with the heights.
Sivumitat MitatAsettelusta(QPageLayout asettelu, int suunta)
{
    asettelu.setOrientation(QtSuunta(suunta));
    const QRectF paperi = asettelu.fullRect(QPageLayout::Millimeter);
    const QRectF alue = asettelu.paintRect(QPageLayout::Millimeter);
    return Sivumitat{paperi.width() / 10, paperi.height() / 10, alue.width() / 10,
                     alue.height() / 10, alue.left() / 10, alue.top() / 10};
}

Qt::PenStyle Viivatyyli(int tyyli)
{
    switch (tyyli) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// A fill in the pen's colour is solid black whatever its style and colour say. Otherwise the
// lowest byte of the colour is red, the next green and the third blue, so 0x0000FF is red and
// 0xFF0000 is blue. Style 1 and unknown styles leave the inside unpainted.
QBrush Sivellin(const Tayte& tayte)
{
    if (tayte.kynanVarilla)
        return QBrush(Qt::black);
    const QColor vari(tayte.vari & 0xFF, (tayte.vari >> 8) & 0xFF, (tayte.vari >> 16) & 0xFF);
    switch (tayte.tyyli) {
    case 0: return QBrush(vari, Qt::SolidPattern);
    case 2: return QBrush(vari, Qt::HorPattern);
    case 3: return QBrush(vari, Qt::VerPattern);
    case 4: return QBrush(vari, Qt::BDiagPattern);
    case 5: return QBrush(vari, Qt::FDiagPattern);
    case 6: return QBrush(vari, Qt::CrossPattern);
    case 7: return QBrush(vari, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

// Drawing on a Qt paged device (a printer or a PDF writer). The device
// measures text before a job too: font metrics need only its resolution.
class QtLaite : public Tulostuslaite {
public:
    double Leveys(const Kirjasin& kirjasin, const QString& rivi) override
    {
        // Called before fontti_ is used, since it is what makes fontti_ point to this font's
        // entry.
        const QFontMetricsF& mitat = Mitat(kirjasin);
        double leveys = 0;
        // Pixels become centimetres through the resolution: 300 pixels at 600 dots per inch are
        // half an inch, 1.27 cm.
        if (fontti_->merkit.Leveys(rivi, leveys))
            return leveys / Mittalaite()->logicalDpiX() * CmTuumassa;
        // A printout measures the same few texts over and over (column
        // slots, dates, accounts): each other text is shaped once per font.
        Leveydet& leveydet = fontti_->leveydet;
        const auto loytyi = leveydet.find(rivi);
        if (loytyi != leveydet.end())
            return loytyi->second;
        leveys = mitat.horizontalAdvance(rivi) / Mittalaite()->logicalDpiX() * CmTuumassa;
        // The whole table is emptied when full, which bounds the memory without tracking which
        // text was used last.
        if (leveydet.size() >= kLeveyksia)
            leveydet.clear();
        leveydet.emplace(rivi, leveys);
        return leveys;
    }
    double Rivinkorkeus(const Kirjasin& kirjasin) override
    {
        return Mitat(kirjasin).lineSpacing() / Mittalaite()->logicalDpiY() * CmTuumassa;
    }
    double PisteitaSentilla() const override { return Mittalaite()->logicalDpiX() / CmTuumassa; }

    void UusiSivu(int suunta) override
    {
        // The orientation is set before newPage, because Qt applies a changed page layout to the
        // page that is started next.
        Pinta()->setPageOrientation(QtSuunta(suunta));
        if (!Pinta()->newPage())
            throw Virhe(virhe::TulostinVirhe, QStringLiteral("Tulostin '%1' ei aloita uutta sivua").arg(Nimi()));
    }

    // The given y is the top of the line, while Qt draws from the base line, so the font's ascent
    // on the page is added. PinnanMitat also selects the font, which both ways of drawing below
    // depend on.
    void Teksti(double x, double y, const Kirjasin& kirjasin, bool lapinakyva, const QString& rivi) override
    {
        const QFontMetricsF& mitat = PinnanMitat(kirjasin);
        const QPointF kohta(Px(x), Py(y) + mitat.ascent());
        // Set for each text, since Viiva and Laatikko leave their own pen in the painter, and
        // Laatikko may leave Qt::NoPen.
        maalari_->setPen(Qt::black);
        // A plain text in the measuring device's resolution is drawn from
        // its glyphs. A white background and lines under or through the
        // text are drawn by the painter with the text.
        if (lapinakyva && !kirjasin.alleviivattu && !kirjasin.yliviivattu && SamaTarkkuus()) {
            if (const QGlyphRun* glyfit = fontti_->merkit.Glyfit(rivi)) {
                maalari_->setBackgroundMode(Qt::TransparentMode);
                maalari_->drawGlyphRun(kohta, *glyfit);
                return;
            }
        }
        // The glyph run above carries its own font, so the painter's font is set only when
        // drawText needs it and the font has changed since the last time.
        if (!maalarinFontti_) {
            maalari_->setFont(fontti_->fontti);
            maalarinFontti_ = true;
        }
        if (lapinakyva) {
            maalari_->setBackgroundMode(Qt::TransparentMode);
        } else {
            maalari_->setBackgroundMode(Qt::OpaqueMode);
            maalari_->setBackground(Qt::white);
        }
        maalari_->drawText(kohta, rivi);
    }

    void Viiva(double x1, double y1, double x2, double y2, const Kyna& kyna) override
    {
        maalari_->setPen(Kynaksi(kyna));
        maalari_->drawLine(QPointF(Px(x1), Py(y1)), QPointF(Px(x2), Py(y2)));
    }

    void Laatikko(double x1, double y1, double x2, double y2, const Kyna& kyna, const Tayte& tayte) override
    {
        // The corners may come in any order; normalized turns a negative width or height into a
        // positive one.
        const QRectF alue = QRectF(QPointF(Px(x1), Py(y1)), QPointF(Px(x2), Py(y2))).normalized();
        // A box filled in the pen's colour gets no outline, so the black fill ends exactly at the
        // given corners.
        maalari_->setPen(tayte.kynanVarilla ? QPen(Qt::NoPen) : Kynaksi(kyna));
        maalari_->setBrush(Sivellin(tayte));
        maalari_->drawRect(alue);
        maalari_->setBrush(Qt::NoBrush);
    }

    void Kuva(const QImage& kuva, double x, double y, double w, double h) override
    {
        maalari_->drawImage(QRectF(QPointF(Px(x), Py(y)), QPointF(Px(x + w), Py(y + h))).normalized(), kuva);
    }

protected:
    virtual QPagedPaintDevice* Pinta() const = 0;
    virtual QPaintDevice* Mittalaite() const = 0;

    // The new job number makes the page metrics of each kept font out of date, and a new painter
    // has no font of ours yet. If begin fails, the painter is dropped before the throw, so no
    // half-opened job is left in maalari_.
    void AloitaMaalaus()
    {
        ++tyo_;
        maalarinFontti_ = false;
        maalari_ = std::make_unique<QPainter>();
        if (!maalari_->begin(Pinta())) {
            maalari_.reset();
            throw Virhe(virhe::TulostinVirhe, QStringLiteral("Tulostinta '%1' ei voi käyttää").arg(Nimi()));
        }
        maalari_->setRenderHint(QPainter::Antialiasing, true);
    }
    // The painter is gone after this call whether or not end succeeded. Without a painter the
    // answer is false.
    bool LopetaMaalaus()
    {
        const bool ok = maalari_ && maalari_->end();
        maalari_.reset();
        return ok;
    }

private:
    double Px(double cm) const { return cm / CmTuumassa * Pinta()->logicalDpiX(); }
    double Py(double cm) const { return cm / CmTuumassa * Pinta()->logicalDpiY(); }
    QPen Kynaksi(const Kyna& kyna) const
    {
        // A width of 0 or less becomes one pixel. The flat cap ends a line at its end point, where
        // Qt's default square cap would lengthen it by half the pen width at both ends.
        QPen tulos(QBrush(Qt::black), std::max(1, kyna.leveys), Viivatyyli(kyna.tyyli));
        tulos.setCapStyle(Qt::FlatCap);
        return tulos;
    }

    // Measured widths in cm of one font. The texts are short: a plain
    // FNV-1a hash over their code units costs less than the library's
    // seeded string hash.
    struct Tiiviste {
        size_t operator()(const QString& t) const noexcept
        {
            quint64 h = 14695981039346656037ULL;
            for (const QChar c : t) {
                h ^= c.unicode();
                h *= 1099511628211ULL;
            }
            return size_t(h);
        }
    };
    using Leveydet = std::unordered_map<QString, double, Tiiviste>;
    static constexpr size_t kLeveyksia = 8192;

    // A print font with its Qt font, metrics, glyphs and measured widths.
    // A page switches between a few fonts (headings, rows, totals), so the
    // latest fonts are kept: building a font and its metrics, or finding its
    // glyphs, for every text would dominate a long printout.
    struct Fontti {
        Fontti(const Kirjasin& k, const QFont& f, QPaintDevice* mittalaite)
            : kirjasin(k), fontti(f), mitat(f, mittalaite), merkit(QFont(f, mittalaite))
        {
        }
        Kirjasin kirjasin;
        QFont fontti;
        QFontMetricsF mitat;                     // on the measuring device
        std::optional<QFontMetricsF> pinnalla;   // on the page of job `tyo`
        // Job numbers start from 1 in AloitaMaalaus, so -1 matches none and the first use on a
        // page builds `pinnalla`.
        int tyo = -1;
        Merkisto merkit;                         // on the measuring device
        Leveydet leveydet;
    };
    static constexpr size_t kFontteja = 8;
    // A deque, because adding at the back and removing at the front do not move the other entries.
    // A vector would have to move them when it grows, and fontti_ points straight into the
    // container.
    std::deque<Fontti> fontit_;
    Fontti* fontti_ = nullptr;
    int tyo_ = 0;

    static bool SamaKirjasin(const Kirjasin& v, const Kirjasin& k)
    {
        return v.nimi == k.nimi && v.koko == k.koko && v.lihava == k.lihava && v.kursiivi == k.kursiivi &&
               v.alleviivattu == k.alleviivattu && v.yliviivattu == k.yliviivattu;
    }
    // Makes fontti_ the entry of the font, building it when it is not among the kept ones.
    // Measuring comes through here too: a Leveys call with another font between two texts changes
    // fontti_, so the painter's font is marked as not set and the next drawText sets it again.
    void Vaihda(const Kirjasin& k)
    {
        if (fontti_ && SamaKirjasin(fontti_->kirjasin, k))
            return;
        const auto oma = std::find_if(fontit_.begin(), fontit_.end(),
                                      [&](const Fontti& f) { return SamaKirjasin(f.kirjasin, k); });
        if (oma != fontit_.end()) {
            fontti_ = &*oma;
        } else {
            // The entry built first goes, not the one unused for longest. It may be the one
            // fontti_ points to, which is why fontti_ is set anew right after.
            if (fontit_.size() >= kFontteja)
                fontit_.pop_front();
            fontit_.emplace_back(k, TulostusFontti(k), Mittalaite());
            fontti_ = &fontit_.back();
        }
        maalarinFontti_ = false;
    }
    const QFontMetricsF& Mitat(const Kirjasin& k)
    {
        Vaihda(k);
        return fontti_->mitat;
    }
    const QFontMetricsF& PinnanMitat(const Kirjasin& k)
    {
        Vaihda(k);
        // Metrics on the page are tied to the surface of one job. The PDF printer makes a new
        // writer for each job, so metrics from an earlier job are not used again.
        if (fontti_->tyo != tyo_) {
            fontti_->pinnalla.emplace(fontti_->fontti, Pinta());
            fontti_->tyo = tyo_;
        }
        return *fontti_->pinnalla;
    }
    // The glyphs are found on the measuring device; the page takes them as
    // they are when it has the same resolution.
    bool SamaTarkkuus() const
    {
        return Pinta()->logicalDpiX() == Mittalaite()->logicalDpiX() &&
               Pinta()->logicalDpiY() == Mittalaite()->logicalDpiY();
    }

    std::unique_ptr<QPainter> maalari_;
    bool maalarinFontti_ = false;
};

// A printer of the print system.
class JarjestelmanTulostin : public QtLaite {
public:
    explicit JarjestelmanTulostin(const QPrinterInfo& tieto)
        : nimi_(tieto.printerName()), tulostin_(tieto, QPrinter::HighResolution)
    {
        // The painter's origin is then the corner of the printable area and not of the paper. With
        // the margins at the printer's minimum that area is as large as the printer allows, and
        // Mitat reports the same area.
        tulostin_.setFullPage(false);
        QPageLayout asettelu = tulostin_.pageLayout();
        asettelu.setMargins(asettelu.minimumMargins());
        tulostin_.setPageLayout(asettelu);
    }

    QString Nimi() const override { return nimi_; }
    Sivumitat Mitat(int suunta) const override { return MitatAsettelusta(tulostin_.pageLayout(), suunta); }

    // The number of copies is not limited here; only the printer itself is checked.
    void TarkistaKopiot(int) override { TarkistaKaytettavyys(); }

    void TarkistaKaytettavyys() override
    {
        // The printer is looked up again by name, so one that was removed or went into an error
        // state after this object was made is noticed.
        const QPrinterInfo tieto = QPrinterInfo::printerInfo(nimi_);
        if (tieto.isNull() || tieto.state() == QPrinter::Error || !tulostin_.isValid())
            throw Virhe(virhe::TulostinVirhe,
                        QStringLiteral("Tulostinta '%1' ei löydy tai sille ei voi tulostaa").arg(nimi_));
    }

    void Aloita(const Tyoasetukset& asetukset) override
    {
        // These settings come before AloitaMaalaus, since beginning to paint starts the print job
        // with them.
        tulostin_.setDocName(asetukset.asiakirja);
        tulostin_.setCopyCount(asetukset.kopiot);
        tulostin_.setPageOrientation(QtSuunta(asetukset.suunta));
        AloitaMaalaus();
    }
    void Lopeta() override
    {
        if (!LopetaMaalaus())
            throw Virhe(virhe::TulostinVirhe, QStringLiteral("Tulostus tulostimelle '%1' epäonnistui").arg(nimi_));
    }
    void Keskeyta() override
    {
        // The abort comes first, because ending the painter on a printer that is still active
        // would finish the job as an ordinary printout.
        tulostin_.abort();
        LopetaMaalaus();
    }

    QPrinter* QtTulostin() override { return &tulostin_; }

protected:
    QPagedPaintDevice* Pinta() const override { return const_cast<QPrinter*>(&tulostin_); }
    QPaintDevice* Mittalaite() const override { return const_cast<QPrinter*>(&tulostin_); }

private:
    QString nimi_;
    QPrinter tulostin_;
};

// The PDF file printer: each job is written into its own file, which is
// replaced only when the job ends well.
class PdfTulostin : public QtLaite {
public:
    // The measuring writer lives as long as the device, so texts can be measured before Aloita. It
    // gets the same layout and resolution as the writer of a job, which lets glyphs found on it be
    // drawn on the page unchanged.
    PdfTulostin() : mittari_(&tyhja_)
    {
        Asettele(mittari_);
    }

    QString Nimi() const override { return PdfTulostimenNimi; }
    bool KirjoittaaTiedoston() const override { return true; }
    Sivumitat Mitat(int suunta) const override { return MitatAsettelusta(mittari_.pageLayout(), suunta); }

    // A file holds one copy.
    void TarkistaKopiot(int kopiot) override
    {
        if (kopiot > 1)
            throw Virhe(virhe::VirheellinenProseduurinKutsu,
                        QStringLiteral("Tulostin '%1' tekee vain yhden kappaleen").arg(PdfTulostimenNimi));
    }

    void Aloita(const Tyoasetukset& asetukset) override
    {
        // The checked path is used for the file operations, while the messages name the file as
        // the job gave it.
        const QString kohde = TarkistettuKirjoituskohde(asetukset.tiedosto);
        // Only builds the error; the callers throw it.
        const auto eiVoi = [&](const QString& syy) {
            return Virhe(virhe::PolkuVirhe, QStringLiteral("PDF-tiedostoa %1 ei voi kirjoittaa (%2)")
                                                .arg(QDir::toNativeSeparators(asetukset.tiedosto), syy));
        };
        if (OnLinkki(kohde)) throw eiVoi(QStringLiteral("tiedosto on linkki"));
        // Written complete into an owned temporary beside the file, which
        // takes the name by one rename when the document ends.
        const QFileInfo paikka(kohde);
        try {
            valiaikainen_ = OmaValiaikainen(paikka.absolutePath(), QLatin1Char('~') + paikka.fileName() + QLatin1Char('.'),
                                            QStringLiteral(".tmp"));
        } catch (const Virhe& v) {
            if (v.numero == virhe::LevyTaynna) throw TaysiLevy(asetukset.tiedosto);
            throw eiVoi(v.viesti);
        }
        // The temporary takes the place of an existing file at the end, so it gets that file's
        // permissions, passed through IlmanSuoritusta, already here.
        if (paikka.isFile()) QFile::setPermissions(valiaikainen_.Polku(), IlmanSuoritusta(QFile::permissions(kohde)));
        tiedosto_ = std::make_unique<QFile>(valiaikainen_.Polku());
        if (!tiedosto_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The message is copied out first, since Siivoa destroys the file object that holds
            // it.
            const QString syy = tiedosto_->errorString();
            Siivoa();
            throw eiVoi(syy);
        }
        kohde_ = kohde;
        polku_ = asetukset.tiedosto;
        kirjoitin_ = std::make_unique<QPdfWriter>(tiedosto_.get());
        Asettele(*kirjoitin_);
        kirjoitin_->setTitle(asetukset.asiakirja);
        kirjoitin_->setCreator(asetukset.asiakirja);
        // Set before painting begins, so that it already holds for the first page.
        kirjoitin_->setPageOrientation(QtSuunta(asetukset.suunta));
        try {
            AloitaMaalaus();
        } catch (...) {
            // A job that fails to start leaves neither a writer nor a temporary behind.
            Siivoa();
            throw;
        }
    }
    // Ending the painter makes the writer complete the document, so this comes before the flush,
    // and the file is closed before the rename. The target is touched only by Korvaa at the end,
    // so a failure before it leaves an earlier file of that name as it was.
    void Lopeta() override
    {
        const bool ok = LopetaMaalaus();
        kirjoitin_.reset();
        const QString polku = polku_;
        // Cleared so that an error number left by some earlier call is not taken for the reason
        // the flush failed.
        errno = 0;
        const bool tallessa = ok && tiedosto_->flush();
        const int e = errno;
        // Read before the file object is destroyed.
        const QString syy = tiedosto_->errorString();
        tiedosto_->close();
        tiedosto_.reset();
        if (!tallessa) {
            Siivoa();
            if (e == ENOSPC || e == EDQUOT) throw TaysiLevy(polku);
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("PDF-tiedostoa %1 ei voi kirjoittaa (%2)")
                                               .arg(QDir::toNativeSeparators(polku), syy));
        }
        valiaikainen_.Korvaa(kohde_, OmaValiaikainen::Synkronointi::Kaikki,
                             QStringLiteral("PDF-tiedostoa ") + QDir::toNativeSeparators(polku) + QStringLiteral(" ei voi kirjoittaa"));
    }
    // Korvaa is not called, so a file already at the target stays as it is. The painter's result
    // does not matter, since what it wrote is thrown away.
    void Keskeyta() override
    {
        LopetaMaalaus();
        Siivoa();
    }

protected:
    // Null outside a job: drawing, page metrics and UusiSivu need Aloita first, while measuring
    // goes through mittari_.
    QPagedPaintDevice* Pinta() const override { return kirjoitin_.get(); }
    QPaintDevice* Mittalaite() const override { return const_cast<QPdfWriter*>(&mittari_); }

private:
    static void Asettele(QPdfWriter& kirjoitin)
    {
        kirjoitin.setResolution(PdfTarkkuus);
        kirjoitin.setPageSize(QPageSize(QPageSize::A4));
        kirjoitin.setPageMargins(QMarginsF(PdfReunusMm, PdfReunusMm, PdfReunusMm, PdfReunusMm),
                                 QPageLayout::Millimeter);
    }
    // The writer holds a plain pointer to the file, so it is destroyed first, then the file is
    // closed, and the temporary goes last. The painter must have ended before this, as it paints
    // on the writer; AloitaMaalaus drops it when it fails, and Lopeta and Keskeyta end it first.
    void Siivoa()
    {
        kirjoitin_.reset();
        tiedosto_.reset();
        valiaikainen_ = OmaValiaikainen();  // removed
    }

    QBuffer tyhja_;        // the measuring writer never writes here
    QPdfWriter mittari_;
    OmaValiaikainen valiaikainen_;
    std::unique_ptr<QFile> tiedosto_;
    QString kohde_;        // the judged landing place
    QString polku_;        // as the print job named it, for its messages
    std::unique_ptr<QPdfWriter> kirjoitin_;
};

QString EtsiPerhe(const QString& nimi)
{
    static const QHash<QString, QString> kaksoset = {
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // The table is searched without regard to case or outer spaces: " Arial " becomes "arial" and
    // gives "Liberation Sans". A name that is not in the table is kept as written, only trimmed,
    // and an empty one goes on to the fallbacks.
    const QString perhe = kaksoset.value(nimi.trimmed().toLower(), nimi.trimmed());
    if (!perhe.isEmpty() && QFontDatabase::hasFamily(perhe))
        return perhe;
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
        return QStringLiteral("DejaVu Sans");
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The family found once per name: the font database's lookup is slow.
QString KorvaavaPerhe(const QString& nimi)
{
    // Kept until the program ends and keyed by the name exactly as given, so "Arial" and "arial"
    // have an entry each. A font installed later is not noticed for a name already looked up.
    static QHash<QString, QString> loydetyt;
    const auto i = loydetyt.constFind(nimi);
    if (i != loydetyt.constEnd())
        return *i;
    const QString perhe = EtsiPerhe(nimi);
    loydetyt.insert(nimi, perhe);
    return perhe;
}

}  // namespace

QFont TulostusFontti(const Kirjasin& kirjasin)
{
    QFont fontti(KorvaavaPerhe(kirjasin.nimi));
    // Qt accepts only sizes above zero, so a size of 0 or less is raised to 1 point.
    fontti.setPointSizeF(std::max(kirjasin.koko, 1.0));
    fontti.setBold(kirjasin.lihava);
    fontti.setItalic(kirjasin.kursiivi);
    fontti.setUnderline(kirjasin.alleviivattu);
    fontti.setStrikeOut(kirjasin.yliviivattu);
    // With kerning, a pair whose gap changes would fail the pair check of Merkisto, and each text
    // containing it would have to be shaped.
    fontti.setKerning(false);
    return fontti;
}

QStringList QtLaitteisto::Tulostimet() const
{
    QStringList nimet = QPrinterInfo::availablePrinterNames();
    // A system printer of the same name would otherwise be listed twice. Avaa tests this name
    // first, so the name opens the PDF file printer in that case too.
    nimet.removeAll(PdfTulostimenNimi);
    nimet.append(PdfTulostimenNimi);
    return nimet;
}

QString QtLaitteisto::OletusTulostin() const
{
    const QString oletus = QPrinterInfo::defaultPrinterName();
    return oletus.isEmpty() ? PdfTulostimenNimi : oletus;
}

// Gives nullptr for an empty or unknown name, so the caller has to check the result.
std::unique_ptr<Tulostuslaite> QtLaitteisto::Avaa(const QString& nimi)
{
    if (nimi == PdfTulostimenNimi)
        return LuoPdfTulostin();
    const QPrinterInfo tieto = QPrinterInfo::printerInfo(nimi);
    if (nimi.isEmpty() || tieto.isNull())
        return nullptr;
    return std::make_unique<JarjestelmanTulostin>(tieto);
}

std::unique_ptr<Tulostuslaite> LuoPdfTulostin()
{
    return std::make_unique<PdfTulostin>();
}
