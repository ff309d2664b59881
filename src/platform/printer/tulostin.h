#pragma once
// The printer object: the one current printer that every paper printout
// writes to, reached with Printer().
//
// The page is measured in centimetres from the top left corner of the
// printable area; (CurrentX, CurrentY) is the print position. Print places a
// text by its top edge at the position and leaves the position after the
// text; a line end (the `rivinvaihto` flag, or CR LF, LF or CR inside the
// text) sends x back to 0 and moves y down one line of the current font.
// Line and Box leave the position at their end point.
//
// A job has no explicit start: it opens with the first text, line or box and
// ends with EndDoc (handed to the device) or KillDoc (abandoned). Pages are
// begun only by output, so EndDoc right after NewPage adds no empty page and
// a job that drew nothing produces nothing. Measuring never starts a job.
// The font, the draw style and the device stay as they are between pages
// and jobs.
#include "platform/printer/tulostuslaite.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Tulostin {
public:
    explicit Tulostin(std::unique_ptr<Laitteisto> laitteisto);
    ~Tulostin();   // ends an open job (EndDoc)
    Tulostin(const Tulostin&) = delete;
    Tulostin& operator=(const Tulostin&) = delete;

    // Print position, cm.
    double CurrentX = 0;
    double CurrentY = 0;

    // Font of the next output.
    QString FontName = QStringLiteral("Times New Roman");
    double FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    bool FontTransparent = true;   // false: text is printed on a white background

    // Style of lines and boxes (see Kyna and Tayte).
    int DrawStyle = 0;
    int DrawWidth = 1;
    int DrawMode = 13;             // kept for callers; drawing always copies the pen
    int FillStyle = 1;
    qint32 FillColor = 0;

    // Output.
    void Print(const QString& teksti = QString(), bool rivinvaihto = true);
    double TextWidth(const QString& teksti);    // widest line of the text
    double TextHeight(const QString& teksti);   // all lines of the text
    void Line(double x1, double y1, double x2, double y2);
    // A box between two corners; `tayta` fills it with the line colour
    // (Basic's "BF"), otherwise FillStyle and FillColor fill it.
    void Box(double x1, double y1, double x2, double y2, bool tayta = false);
    // A picture into the box at x, y (cm), w wide and h high.
    void PaintPicture(const QImage& kuva, double x, double y, double w, double h);
    void NewPage();    // position back to 0, 0; Page grows by one
    void EndDoc();
    void KillDoc();
    int Page() const { return sivu_; }
    bool TyoAuki() const { return tyoAuki_; }
    // A printout that fails ends its job here: the job is ended (EndDoc,
    // whatever was drawn goes out to a printer; a job to a file is abandoned
    // as by KillDoc, so the file is not written) and every further output of the same
    // printout (texts, lines, boxes, new pages, EndDoc) is dropped, so the
    // rest of a failed report cannot open a second job without its header.
    // Measuring still works. The next job start lifts it (SalliTulostus).
    void LopetaVirheeseen();
    bool Hylkaa() const { return hylkaa_; }
    void SalliTulostus() { hylkaa_ = false; }

    // The unit is always centimetres (7); another ScaleMode throws Virhe 5.
    // Setting it outside a job prepares the printer: Virhe 482 when the
    // current printer cannot be used (as the start of a printout expects).
    int ScaleMode() const { return 7; }
    void AsetaScaleMode(int mode);

    // Paper (Width, Height) and printable area (ScaleWidth, ScaleHeight) in cm
    // for the current orientation.
    double Width() const;
    double Height() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Device dots per centimetre of the current printer.
    double PisteitaSentilla() const;

    int Orientation() const { return suunta_; }
    // Pysty 1 or Vaaka 2, from the next page begun. A page already drawn on
    // keeps its orientation: changing it there throws Virhe 396.
    void AsetaOrientation(int suunta);
    int Copies() const { return kopiot_; }
    // Throws Virhe 482 when the printer cannot be used and Virhe 5 when it
    // cannot make that many copies; the count is then not changed.
    void AsetaCopies(int kopiot);
    QString DocumentName() const { return asiakirja_; }
    void AsetaDocumentName(const QString& nimi) { asiakirja_ = nimi; }

    // The device.
    QString DeviceName() const;
    // Makes the printer with exactly that name current; false (and no change)
    // when there is none. Turns TrackDefault off. Not while a job is open.
    bool ValitseTulostin(const QString& nimi);
    // True: the current printer follows the default printer (now and at every job start).
    bool TrackDefault() const { return seuraaOletusta_; }
    void AsetaTrackDefault(bool seuraa);
    QStringList Tulostimet() const;
    QString OletusTulostin() const;
    // The file of the next job on a printer that writes a file (the PDF
    // printer); used by one job. Without it the job asks the file asker.
    void AsetaTulostustiedosto(const QString& polku) { tiedosto_ = polku; }
    QString Tulostustiedosto() const { return tiedosto_; }
    // The Qt printer behind a real printer, for its settings dialog; nullptr otherwise.
    QPrinter* QtTulostin();

private:
    Kirjasin NykyinenKirjasin() const;
    Tulostuslaite& Laite() const;
    void VarmistaSivu();
    void Rivinvaihto();
    void Nollaa();

    std::unique_ptr<Laitteisto> laitteisto_;
    std::unique_ptr<Tulostuslaite> laite_;
    bool seuraaOletusta_ = true;
    bool tyoAuki_ = false;
    bool hylkaa_ = false;
    int sivu_ = 1;           // Page
    int aloitettujaSivuja_ = 0;
    int suunta_ = Pysty;
    int kopiot_ = 1;
    QString asiakirja_;
    QString tiedosto_;
};

// The current printer.
Tulostin& Printer();
// Puts a printer over other printers in place of the current one (the old
// one ends its open job); nullptr brings back the machine's printers.
void AsetaTulostin(std::unique_ptr<Laitteisto> laitteisto);

// The printers installed and the default one (the PDF file printer included).
QStringList Tulostimet();
QString OletusTulostin();

// Asks the file of a job on the PDF printer; "" when the user cancelled.
// The forms layer installs one that shows the save dialog; without one, and
// when the answer is "", the job fails with Virhe 482.
using TulostustiedostonKysyja = std::function<QString(const QString& asiakirja)>;
void AsetaTulostustiedostonKysyja(TulostustiedostonKysyja kysyja);
