// One QApplication for every unit test: widgets-free logic still needs QtGui
// (images, fonts), and the dialogs' owner windows need QtWidgets.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    // The tests make web views also where they run as root (CI does), where
    // the program makes them only when the user says so; the end-to-end
    // tests' viewers inherit it. A test of the refusal takes it out.
    qputenv("LUMIVEX_ALLOW_WEB_ENGINE_AS_ROOT", "1");
    // The desktop's shared thumbnails of the tests (and of the viewers they
    // start) go to a folder of the test program's own, never to the user's.
    QTemporaryDir cache;
    if (cache.isValid())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
