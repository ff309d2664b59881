#pragma once
// The recording printer for tests: printers that keep every page of every
// job as positioned texts, lines and boxes instead of printing them.
//
// Its font metrics do not depend on the fonts installed: a text is
// characters × size × 0.5 points wide and a line is size × 1.2 points high
// (so 12 points give 0.508 cm per line and 0.2117 cm per character). The
// paper is A4 with a printable area of 20 × 28.7 cm (margins of 0.5 cm);
// landscape turns it.
//
//   Tallennin& t = AsetaTallennin();     // the current printer records
//   ... the printout ...
//   t.Tyot()[0].sivut[1].tekstit ...
//   AsetaTulostin(nullptr);              // the machine's printers again
#include "platform/printer/tulostuslaite.h"

#include <QList>
#include <QSize>

struct TallennettuTeksti {
    QString teksti;
    double x = 0;
    double y = 0;   // top edge
    Kirjasin kirjasin;
    bool lapinakyva = true;
};

struct TallennettuViiva {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool laatikko = false;
    Kyna kyna;
    Tayte tayte;   // boxes only
};

struct TallennettuKuva {
    double x = 0, y = 0, leveys = 0, korkeus = 0;   // the box, cm
    QSize koko;                                     // the picture's own size, pixels
};

struct TallennettuSivu {
    int suunta = Pysty;
    QList<TallennettuKuva> kuvat;
    QList<TallennettuTeksti> tekstit;
    QList<TallennettuViiva> viivat;
    // The texts of the page from top to bottom, those on one line (the same
    // y) joined left to right with a blank between them.
    QStringList Rivit() const;
};

struct TallennettuTyo {
    QString tulostin;
    QString asiakirja;
    QString tiedosto;   // the file given for a printer that writes one
    int kopiot = 1;
    bool valmis = false;        // ended with EndDoc
    bool keskeytetty = false;   // abandoned with KillDoc
    QList<TallennettuSivu> sivut;
};

class Tallennin : public Laitteisto {
public:
    Tallennin();

    // The printers it shows, in order; "Tallennin" and the PDF file printer at first.
    QStringList tulostimet;
    QString oletus;
    // Printers that cannot be used: choosing works, but setting their copies
    // or starting a job on them fails with Virhe 482.
    QStringList kelvottomat;
    // Printers that make one copy only (setting more fails with Virhe 5).
    QStringList yhdenKopion;

    // Every job begun, in order, open ones included.
    const QList<TallennettuTyo>& Tyot() const { return tyot_; }
    // The pages of the jobs ended with EndDoc, in order.
    QList<TallennettuSivu> Sivut() const;
    // Those pages as text for comparing a printout with an expected file:
    // one line per text, then per line or box, of each page, with its page (counted
    // over the jobs), position to 0.01 cm, and font or draw style:
    //   1 T 1.50 1.00 Times New Roman 12 b "Otsikko"
    //   1 L 1.50 27.20 19.20 27.20 0 1
    //   1 B 5.00 25.00 5.10 26.10 0 1 F
    // Flags after the size: b bold, i italic, u underline, s strike-through,
    // o opaque background. Boxes end in F when filled with the line colour.
    QString Vedos() const;
    void Tyhjenna() { tyot_.clear(); }

    // The metrics, in cm.
    static double Leveys(double koko, const QString& rivi);
    static double Rivinkorkeus(double koko);

    QStringList Tulostimet() const override { return tulostimet; }
    QString OletusTulostin() const override { return oletus; }
    std::unique_ptr<Tulostuslaite> Avaa(const QString& nimi) override;

private:
    friend class TallentavaLaite;
    QList<TallennettuTyo> tyot_;
};

// Makes the current printer (Printer()) a new recorder and returns it; it
// lives until the next AsetaTulostin or AsetaTallennin.
Tallennin& AsetaTallennin();
