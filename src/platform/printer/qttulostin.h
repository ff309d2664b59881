#pragma once
// The machine's printers through Qt printing: the printers of the print
// system (CUPS) and the PDF file printer "PDF-tiedosto", which stands in for
// a PDF printer of the operating system and writes its job into a file.
#include "platform/printer/tulostuslaite.h"

#include <QFont>

class QtLaitteisto : public Laitteisto {
public:
    // The print system's printers in its order, then the PDF file printer.
    QStringList Tulostimet() const override;
    // The print system's default printer; the PDF file printer when there is none.
    QString OletusTulostin() const override;
    std::unique_ptr<Tulostuslaite> Avaa(const QString& nimi) override;
};

// The PDF file printer on its own (A4, margins of 0.5 cm, 600 dots per inch).
std::unique_ptr<Tulostuslaite> LuoPdfTulostin();

// The Qt font of a print font. The common Windows fonts are drawn with their
// metric twins: "Times New Roman" with "Liberation Serif", "Arial" with
// "Liberation Sans", "Courier New" with "Liberation Mono"; a font that is not
// installed falls back to "DejaVu Sans".
QFont TulostusFontti(const Kirjasin& kirjasin);
