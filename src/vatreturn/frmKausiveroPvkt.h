#pragma once
// "Kausiveroilmoitukseen otettavat päiväkirjat": the journals that make up
// the tax period, marked in the list of every journal of the company.
// Ctrl-click keeps earlier marks, Shift-click marks a range; the marks are
// kept in marking order, each journal once.
#include "platform/forms/lomake.h"
#include "vat/kausivero2010.h"
#include "vatreturn/kausivalinta.h"

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmKausiveroPvkt : public Lomake {
    Q_OBJECT
public:
    explicit frmKausiveroPvkt(QWidget* parent = nullptr);

    // Builds the list afresh and restores the saved options and marks.
    void Lataa();
    // Marks only the journal (open-journal use) and sets the month option.
    void ValitseVain(const QString& tiedosto, const QString& taulukko);
    QChar Tyyppi() const;
    std::vector<KausiveroPvk> Valitut() const { return ValitutPaivakirjat(rivit_, valinta_); }
    const std::vector<KausiPvkRivi>& Rivit() const { return rivit_; }
    const KausiValinta& Valinta() const { return valinta_; }
    // 1 month, 3 quarter, 12 year.
    void AsetaJakso(int jakso);
    void Merkitse(int rivi, Qt::KeyboardModifiers napit);

    QTableWidget* grdPaivakirjat;
    QLabel* lablPaivakirjat;
    QRadioButton* optKuukausi;
    QRadioButton* optVuosineljannes;
    QRadioButton* optVuosi;
    QCheckBox* chkYhteenvetoMuistioon;
    QPushButton* cmdValkaiseKaikki;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
    QLabel* Label1;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();
    void cmdValkaiseKaikki_Click();

private:
    void naytaMerkinnat();
    std::vector<KausiPvkRivi> rivit_;
    KausiValinta valinta_;
    int ankkuri_ = -1;
};

// The journal choice for a return: shown (nullopt when cancelled), or the
// open journal only when `tasta`. The window stays loaded hidden. `jakso`
// (1, 3 or 12, from the VAT batch) sets the period option of the open-journal
// choice.
std::optional<std::pair<std::vector<KausiveroPvk>, QChar>> ValitseKausiveroPaivakirjat(bool tasta, bool yhteenveto = false,
                                                                                      std::optional<int> jakso = std::nullopt);
// The journal choice of the periodic VAT calculation: shown with the month
// summary box (`nayta`), or the open journal alone; `jakso` sets the period
// option. Also leaves the choice for the outputs (KausiveroAjo).
std::optional<KausiveroValinta> ValitseKausiveroLaskelmalle(bool nayta, std::optional<int> jakso);
