#include <gtest/gtest.h>

#include <QApplication>

// Qt keeps some allocations until the process ends; leak reports would only
// show those.
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

// Every test program runs inside one QApplication (offscreen platform), so
// widget, printing and SQL tests can share it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MORVA_SOURCE_DIR"))
        qputenv("MORVA_SOURCE_DIR", MORVA_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("MORVA_BINARY_DIR"))
        qputenv("MORVA_BINARY_DIR", MORVA_BINARY_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
