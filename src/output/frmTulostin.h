#pragma once
// "Valitse tulostin": the printer and the copies of a paper job, shown by
// the job start. The list holds the machine's printers (or those of the
// filter file "tulostimet.oma"); choosing one probes it without changing
// the printer; "&Tulosta!" makes the chosen printer current and sets its copies.
#include "platform/forms/lomake.h"

#include <QLabel>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

// A label that answers a click.
class Napsautettava : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void napsautettu();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class frmTulostin : public Lomake {
    Q_OBJECT
public:
    explicit frmTulostin(QWidget* parent = nullptr);

    QComboBox* lst = nullptr;
    QComboBox* txtKpl = nullptr;
    QLabel* lblKpl = nullptr;
    QLabel* lblVainYksiKopio = nullptr;
    Napsautettava* lblRajattu = nullptr;
    QCheckBox* chkPiilotaRedirectPrinters = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;
    QPushButton* cmdOminaisuudet = nullptr;
    QPushButton* cmdTulostimienNimetLeikeP = nullptr;

public slots:
    void Form_Load();
    void lst_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdOminaisuudet_Click();
    void chkPiilotaRedirectPrinters_Click();
    void cmdTulostimienNimetLeikeP_Click();
    void lblRajattu_Click();

private:
    // The installed printers, without the redirected ones when the box is ticked.
    QStringList Asennetut() const;
    void ValitseNykyinen();
};

// A printer brought along by a remote-desktop connection.
bool OnUudelleenohjattu(const QString& nimi);
// The names of the print system's printers (the printer object's list).
QStringList HaeTulostimetApilla();
// The filter file of the printer list, in the data root.
QString TulostinrajausTiedosto();
// The installed printer names, each followed by CR LF.
QString TulostinnimetTekstina(bool ilmanUudelleenohjattuja = false);
// The print-setup dialog of the current printer (nothing for the PDF file printer).
void MaaritaKirjoitin(QWidget* ikkuna = nullptr);
