// The program starts here and hands over to the start-up of the application shell.
#include "common/globals.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(gOhjelmanNimi);
    QMainWindow ikkuna;
    ikkuna.setWindowTitle(gOhjelmanNimi);
    ikkuna.resize(1024, 700);
    ikkuna.show();
    return app.exec();
}
