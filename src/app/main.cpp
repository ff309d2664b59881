// The program starts here. Until the application shell's start-up takes
// over: set up the data root, log in, and show the company list.
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/formYritykset.h"
#include "company/kirjautuminen.h"
#include "output/tietokannankorjaus.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(gOhjelmanNimi);
    AsennaTulostustiedostonKysyja();
    AsetaDatajuuri(fe_apppath());
    AlustaDatajuuri();
    KieliAlustaRuu();
    if (!SaaKaynnistaa())
        return 1;

    AsetaToiminto(QStringLiteral("Lopeta"), [](const QString&) { QApplication::quit(); });
    RekisteroiTietokannanKorjaus();
    auto* yritykset = new formYritykset;
    yritykset->show();
    return app.exec();
}
