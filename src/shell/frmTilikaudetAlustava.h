#pragma once
// The least period list of a company, until the periods layer brings its own:
// the company's period files newest first, opening one for bookkeeping,
// creating the first period, the company's basic information and notes.
// Registered as "formYritysluettelo".
#include <QList>
#include <QString>
#include <QWidget>

class QTableWidget;
class QPushButton;
class muistiolaatikko;

struct TilikausiRivi {
    QString tiedosto;  // file name in the company folder
    QString yritys;
    QString kausi;
};
// The period files ("*.qop") of a company folder, newest first.
QList<TilikausiRivi> ListaaTilikaudet(const QString& kansio);
// Why a new period file cannot be made at `polku` ("" when it can): it must
// lie in the company folder, be new, and be named with letters, digits and ".".
QString UudenTilikaudenVirhe(const QString& polku, const QString& kansio);
// Creates the period database with its fixed tables and one OmatTiedot row
// (company, period, currency "EURO", no frame).
void LuoUusiTilikausi(const QString& polku, const QString& yritys, const QString& kausi);
// Enters the period at `polku` as the period list does: recompute, the last
// period file, the names and the list of opened periods. Throws Virhe.
void SiirryTilikauteen(const QString& polku);

class frmTilikaudetAlustava : public QWidget {
    Q_OBJECT
public:
    explicit frmTilikaudetAlustava(QWidget* parent = nullptr);
    QTableWidget* gridYritysluettelo;
    QPushButton* cmndKirjaaYritysta;
    QPushButton* cmndLuoUusi;
    QPushButton* cmdPerustiedot;
    muistiolaatikko* muistio;
    void Lataa();

public slots:
    void cmndKirjaaYritysta_Click();
    void cmndLuoUusi_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QList<TilikausiRivi> rivit_;
};
