#pragma once
// "Korvaa vanhat alv-kannat tilikartassa": the replacement rows (kept in
// "alvkordb.oma"), the target period databases and "&Aloita !", which runs
// the replacement of alvkannankorvaus and unloads the window.
#include "chart/frmLisaaTilit.h"

class QTableWidget;

class frmKorvaaVanhatAlvKannat : public TilienLisaysIkkuna {
    Q_OBJECT
public:
    explicit frmKorvaaVanhatAlvKannat(QWidget* parent = nullptr);
    QTableWidget* grdKannat;

public slots:
    void cmdAloita_Click() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void naytaRivit();
    void tallennaRivit();
};
