/*
 * Turns the public properties and the points into a Qt chart with one series, one category axis
 * and one value axis. DrawMode is the entry for clearing, drawing, copying and printing; drawing
 * clears first and then builds everything anew from the current values. Copying and printing both
 * start from a grab of the widget, so they give what is on it at that moment, not properties
 * changed since the last drawing.
 */
#include "statements/grafGraafi.h"

#include "platform/printer/tulostin.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

int gMaariteltavaGraafi = 0;

grafGraafi::grafGraafi(QWidget* parent) : QChartView(new QChart, parent)
{
    setObjectName(QStringLiteral("grafGraafi"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    // Axis numbers the Finnish way: a decimal comma, blanks between thousands.
    chart()->setLocalizeNumbers(true);
    chart()->setLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    AlustaUlkoasu();
}

void grafGraafi::AlustaUlkoasu()
{
    GraphType = Pylvas3D;
    GridStyle = 1;
    YAxisStyle = 0;
    YAxisMin = 0;
    YAxisMax = 0;
    YAxisTicks = 0;
    PrintStyle = 0;
}

void grafGraafi::DrawMode(int toiminto)
{
    switch (toiminto) {
    case Tyhjenna:
        chart()->removeAllSeries();
        // Removing an axis from a QChart hands its ownership back to the caller, hence the delete;
        // removeAllSeries above deletes the series itself.
        for (QAbstractAxis* a : chart()->axes()) {
            chart()->removeAxis(a);
            delete a;
        }
        chart()->setTitle(QString());
        break;
    case Piirra:
        Piirra_();
        break;
    case Leikepoydalle:
        QGuiApplication::clipboard()->setImage(Picture());
        break;
    case Tulosta:
        TulostaGraafinKuva(TulostettavaKuva(), width(), height());
        break;
    default:
        break;
    }
}

QImage grafGraafi::Picture() { return grab().toImage(); }

QImage grafGraafi::TulostettavaKuva()
{
    const QImage kuva = Picture();
    return PrintStyle == 1 ? kuva : kuva.convertToFormat(QImage::Format_Grayscale8);
}

void grafGraafi::Piirra_()
{
    DrawMode(Tyhjenna);
    QChart* kaavio = chart();
    kaavio->setTitle(GraphTitle);

    QStringList nimet;
    double pienin = 0, suurin = 0;
    for (size_t i = 0; i < Pisteet.size(); ++i) {
        nimet << Pisteet[i].nimi;
        const double arvo = Pisteet[i].arvo;
        // The first point sets both limits, so that values 40 and 90 give 40..90 and not 0..90.
        // Without points both stay 0.
        pienin = i == 0 ? arvo : std::min(pienin, arvo);
        suurin = i == 0 ? arvo : std::max(suurin, arvo);
    }

    QAbstractSeries* sarja = nullptr;
    if (GraphType == Viiva) {
        auto* viiva = new QLineSeries;
        // The x value is the point's index, which is where the category axis places the label of
        // the same index.
        for (size_t i = 0; i < Pisteet.size(); ++i) viiva->append(double(i), Pisteet[i].arvo);
        sarja = viiva;
    } else {
        auto* joukko = new QBarSet(QString());
        for (const GraafinPiste& p : Pisteet) *joukko << p.arvo;
        auto* palkit = new QBarSeries;
        palkit->append(joukko);
        sarja = palkit;
    }
    kaavio->addSeries(sarja);

    auto* vaaka = new QBarCategoryAxis;
    vaaka->append(nimet);
    vaaka->setTitleText(BottomTitle);
    vaaka->setGridLineVisible(GridStyle & 2);
    kaavio->addAxis(vaaka, Qt::AlignBottom);
    sarja->attachAxis(vaaka);

    double ala = pienin, yla = suurin;
    if (YAxisStyle == 2) {
        // A range typed the wrong way round is read from its smaller end.
        ala = std::min(YAxisMin, YAxisMax);
        yla = std::max(YAxisMin, YAxisMax);
    } else if (YAxisStyle != 1) {
        // Values 40..90 give an axis 0..90 here, and values -30..-10 give -30..0.
        ala = std::min(ala, 0.0);
        yla = std::max(yla, 0.0);
    }
    // An axis needs some height: when all values are 0 the range becomes 0..1.
    if (!(yla > ala)) yla = ala + 1;
    auto* pysty = new QValueAxis;
    pysty->setRange(ala, yla);
    // Qt counts both ends as ticks, hence the one added: 4 over 0..100 gives 0, 25, 50, 75 and
    // 100. Rounding to nice numbers is skipped for a typed range, which it could widen.
    if (YAxisTicks > 0) pysty->setTickCount(YAxisTicks + 1);
    else if (YAxisStyle != 2) pysty->applyNiceNumbers();
    // Whole units unless the axis spans only a few.
    pysty->setLabelFormat(pysty->max() - pysty->min() >= 20 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    pysty->setTitleText(LeftTitle);
    pysty->setGridLineVisible(GridStyle & 1);
    kaavio->addAxis(pysty, Qt::AlignLeft);
    sarja->attachAxis(pysty);
}

void TulostaGraafinKuva(const QImage& kuva, int leveys, int korkeus)
{
    Tulostin& p = Printer();
    const double w = p.ScaleWidth() * 3 / 4;
    // A picture 800 x 600 on a page 20 wide becomes 15 wide and 11.25 high. A width of zero or
    // less gives a square, which avoids the division.
    const double h = leveys > 0 ? w * korkeus / leveys : w;
    p.PaintPicture(kuva, p.ScaleWidth() / 8, p.ScaleHeight() / 8, w, h);
    p.EndDoc();
}
