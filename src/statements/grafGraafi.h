#pragma once
// The graph control of the graph windows: a bar or line graph over Qt Charts.
// The owner sets the properties and the points, then draws with DrawMode(2);
// nothing is drawn before that. The look properties stay as set until the
// owner changes them.
#include <QChartView>
#include <QImage>
#include <QString>
#include <vector>

struct GraafinPiste {
    QString nimi;   // the label under the point
    double arvo = 0;
};

class grafGraafi : public QChartView {
    Q_OBJECT
public:
    // GraphType values.
    enum { Pylvas2D = 3, Pylvas3D = 4, Viiva = 6 };
    // DrawMode actions.
    enum { Tyhjenna = 1, Piirra = 2, Leikepoydalle = 4, Tulosta = 5 };

    explicit grafGraafi(QWidget* parent = nullptr);

    QString GraphTitle;
    QString LeftTitle;
    QString BottomTitle;
    // 3 flat bars, 4 three-dimensional bars (drawn as flat bars), 6 a line.
    int GraphType;
    // Bit 1: horizontal grid lines, bit 2: vertical grid lines.
    int GridStyle;
    // 0 the vertical axis always includes 0, 1 from the smallest to the
    // largest value, 2 from YAxisMin to YAxisMax.
    int YAxisStyle;
    double YAxisMin;
    double YAxisMax;
    // Tick marks on the vertical axis above its lowest one; 0 leaves the
    // count to the chart.
    int YAxisTicks;
    // 1 prints in colour, anything else in grey tones.
    int PrintStyle;
    std::vector<GraafinPiste> Pisteet;

    // The look as a new control has it: three-dimensional bars, horizontal
    // grid lines, the vertical axis including 0, ticks left to the chart,
    // grey-tone printing.
    void AlustaUlkoasu();

    // 1 clears the drawing, 2 draws it from the properties, 4 copies the drawn
    // graph to the clipboard as a picture, 5 prints it on the current printer
    // and ends the job. Other values do nothing.
    void DrawMode(int toiminto);
    // The drawn graph as a picture.
    QImage Picture();
    // The picture as DrawMode 5 prints it: in grey tones unless PrintStyle is 1.
    QImage TulostettavaKuva();

private:
    void Piirra_();
};

// A graph's picture on the current printer, an eighth of the page in from
// the left and the top, three quarters of the page wide and as high as the
// proportions leveys x korkeus give; the job is ended. No printer dialog.
void TulostaGraafinKuva(const QImage& kuva, int leveys, int korkeus);

// The window whose graph the look dialog edits: 1 "formGraafi1", 2 "formGraafi2".
extern int gMaariteltavaGraafi;
