#pragma once
// What the printer object asks of a printing device: the page, measuring
// text, drawing text, lines and boxes, and the course of a job. The printer
// object (tulostin.h) keeps the position, the font and the page count; a
// device only draws where it is told. Every length is in centimetres from
// the top left corner of the printable area.
//
// Devices: a real printer and the PDF file printer through Qt printing
// (qttulostin.h), and the recorder for tests (tallennin.h).
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

// The name under which the PDF file printer is listed among the printers.
inline const QString PdfTulostimenNimi = QStringLiteral("PDF-tiedosto");

struct Kirjasin {
    QString nimi;
    double koko = 10;   // points
    bool lihava = false;
    bool kursiivi = false;
    bool alleviivattu = false;
    bool yliviivattu = false;
};

// Style of lines and box edges.
struct Kyna {
    int tyyli = 0;    // DrawStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 solid
    int leveys = 1;   // DrawWidth in dots of the device
};

// Filling of a box.
struct Tayte {
    bool kynanVarilla = false;  // filled with the line colour (black), as a box drawn "BF"
    int tyyli = 1;              // FillStyle: 0 solid, 1 none, 2 horizontal, 3 vertical, 4 up diagonal,
                                // 5 down diagonal, 6 cross, 7 diagonal cross
    qint32 vari = 0;            // FillColor as 0x00BBGGRR
};

// Paper and printable area of one orientation, in centimetres.
struct Sivumitat {
    double paperinLeveys = 0;
    double paperinKorkeus = 0;
    double leveys = 0;     // printable area
    double korkeus = 0;
    double vasen = 0;      // printable area's top left on the paper
    double yla = 0;
};

enum : int { Pysty = 1, Vaaka = 2 };   // Orientation

struct Tyoasetukset {
    QString asiakirja;   // title of the job
    int kopiot = 1;
    int suunta = Pysty;  // of the first page
    QString tiedosto;    // output file of a device that writes one
};

class Tulostuslaite {
public:
    virtual ~Tulostuslaite() = default;
    virtual QString Nimi() const = 0;
    // True for a device that writes a file: its job needs a file path.
    virtual bool KirjoittaaTiedoston() const { return false; }
    virtual Sivumitat Mitat(int suunta) const = 0;
    // Throws Virhe 482 when the printer cannot be used (gone from the print
    // system, in an error state); asked before a job, never during one.
    virtual void TarkistaKaytettavyys() {}

    // Measuring works with no job open and starts no page.
    virtual double Leveys(const Kirjasin& kirjasin, const QString& rivi) = 0;   // one line
    virtual double Rivinkorkeus(const Kirjasin& kirjasin) = 0;
    // Device dots per centimetre (horizontal); 600 dpi unless the device says otherwise.
    virtual double PisteitaSentilla() const { return 600 / 2.54; }
    // Throws Virhe 482 when the device cannot be used at all, and Virhe 5
    // when it cannot make that many copies.
    virtual void TarkistaKopiot(int kopiot) = 0;

    // The job: Aloita begins it with its first page; Lopeta hands it over
    // (spooler or file), Keskeyta abandons it. Failures throw Virhe.
    virtual void Aloita(const Tyoasetukset& asetukset) = 0;
    virtual void UusiSivu(int suunta) = 0;
    virtual void Lopeta() = 0;
    virtual void Keskeyta() = 0;

    // The text's top edge at y; `lapinakyva` false paints the background white.
    virtual void Teksti(double x, double y, const Kirjasin& kirjasin, bool lapinakyva, const QString& rivi) = 0;
    virtual void Viiva(double x1, double y1, double x2, double y2, const Kyna& kyna) = 0;
    virtual void Laatikko(double x1, double y1, double x2, double y2, const Kyna& kyna, const Tayte& tayte) = 0;
    // A picture scaled into the box at x, y of width w and height h.
    virtual void Kuva(const QImage& kuva, double x, double y, double w, double h) = 0;

    // The Qt printer behind a real printer (for its settings dialog); none for others.
    virtual QPrinter* QtTulostin() { return nullptr; }
};

// The printers installed on the machine.
class Laitteisto {
public:
    virtual ~Laitteisto() = default;
    virtual QStringList Tulostimet() const = 0;
    virtual QString OletusTulostin() const = 0;
    // The device of the printer with exactly that name; nullptr when none.
    virtual std::unique_ptr<Tulostuslaite> Avaa(const QString& nimi) = 0;
};
