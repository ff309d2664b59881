// Every test program runs inside one QApplication on the offscreen platform,
// so windows, clipboard and printing work without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlor Kirjanpito"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
