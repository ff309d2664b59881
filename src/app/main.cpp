// The program starts here. Until the start-up routine of the application
// shell takes over, it finds the data root and shows the empty main frame.
#include "common/globals.h"
#include "common/tiedostot.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(gOhjelmanNimi);
    AsennaTulostustiedostonKysyja();
    AsetaDatajuuri(fe_apppath());

    PaaikkunaRunko ikkuna;
    ikkuna.setObjectName(QStringLiteral("frmPaaikkuna"));
    ikkuna.setWindowTitle(gOhjelmanNimi);
    ikkuna.resize(1024, 700);
    ikkuna.show();
    return app.exec();
}
