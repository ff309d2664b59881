#pragma once
// "Muuta tilikausien selitteet keskenään erilaisiksi": before a comparison
// of several periods, the user makes equal period labels distinct. The
// caller gives the rows, shows the dialog modally and reads gPeruttu and
// gSamojaKausiaValmis.
#include "platform/forms/lomake.h"

#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

struct SamaKausiRivi {
    QString yritys, tilikausi, tietokanta;
};

class formSamojaTilikausia : public Lomake {
    Q_OBJECT
public:
    explicit formSamojaTilikausia(QWidget* parent = nullptr);
    QTableWidget* grid;
    QPushButton *cmndValmis, *cmdPeruuta;
    void AsetaRivit(const QList<SamaKausiRivi>& rivit);
public slots:
    void cmndValmis_Click();
    void cmdPeruuta_Click();
private:
    QList<SamaKausiRivi> rivit_;
};
