#pragma once
// The two bar-graph windows of a comparison: "formGraafi1" the turnover,
// "formGraafi2" the result; one bar per period or cost centre.
#include "platform/forms/lomake.h"
#include "statements/tpgraafit.h"

class QChart;
class grafGraafi;

class TpGraafiIkkuna : public Tyoikkuna {
    Q_OBJECT
public:
    explicit TpGraafiIkkuna(const QString& nimi, QWidget* parent = nullptr);
    // Fills the graph: titles, one point per entry, the look back to its
    // starting values (three-dimensional bars), and draws it.
    void Nayta(const std::vector<TpGraafiPiste>& pisteet, const QString& otsikko, const QString& pystyotsikko,
               const QString& vaakaotsikko);
    grafGraafi* Graafi() const { return graafi_; }
    QChart* Kaavio() const;
    // 1 for "formGraafi1", 2 for "formGraafi2".
    int Numero() const { return numero_; }
    // The graph redrawn and copied to the clipboard as a picture.
    void Kopioi();
    // The graph's picture on the current printer, an eighth of the page in
    // from the left and the top, three quarters of the page wide in the
    // window's proportions; the job is ended. No printer dialog.
    void Tulosta();
    // "Ulkonäkö": the look dialog on this window's graph.
    void MaaritaUlkonako();

    // Handlers no menu item of the window reaches.
    void menuOhjeAihe_Click();
    void menuOhjeEtsi_Click();
    void menuOhjeSisallys_Click();
    void menuOhjeOhje_Click();
    // Prints the graph in colour through the graph's own print.
    void mnuTulVarillisena_Click();

private:
    long Vaihe(long eka, long toka) const { return numero_ == 1 ? eka : toka; }
    void RakennaValikot();

    grafGraafi* graafi_;
    int numero_;
};

class formGraafi1 : public TpGraafiIkkuna {
    Q_OBJECT
public:
    explicit formGraafi1(QWidget* parent = nullptr) : TpGraafiIkkuna(QStringLiteral("formGraafi1"), parent) {}
};

class formGraafi2 : public TpGraafiIkkuna {
    Q_OBJECT
public:
    explicit formGraafi2(QWidget* parent = nullptr) : TpGraafiIkkuna(QStringLiteral("formGraafi2"), parent) {}
};

// Shows the graphs of a computed comparison when the program option to show
// them is on: turnover and result, the windows in the right quarters of the
// main window. One point or none closes both. `kustannuspaikat` titles the
// axis "Kustannuspaikka" instead of "Kausi". A failure is logged (step 373)
// and the statement goes on.
void TpVertailuGraafit(const TpRunko& runko, const TpTaulukko& t, int R, int L, const QStringList& nimet,
                       const std::vector<int>& lohkot, bool kustannuspaikat = false);

// The management graphs option of the clipboard settings ("Näytä johdon
// pylväsgraafit"), on when never saved.
bool TpGraafitValittu();
// Both graph windows loaded, filled, captioned and placed in the right
// quarters of the main window.
void TpNaytaGraafit(const TpGraafiSarjat& s, const QString& vaaka, const QString& kuvateksti1,
                    const QString& kuvateksti2);
