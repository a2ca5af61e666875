/*
 * Runs the test objects one after another in one process and under one QApplication, so they share
 * its name, fonts and translations, which are set up before the first test object is made. Each
 * factory hands over ownership, and the vector keeps the objects until main returns, when they go
 * before the QApplication.
 */
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "fonts.h"
#include "translations.h"

std::unique_ptr<QObject> MakeAccessibilityTest();
std::unique_ptr<QObject> MakeAdaptiveAppTest();
std::unique_ptr<QObject> MakeHelpMenuTest();
std::unique_ptr<QObject> MakeGamesMenuTest();
std::unique_ptr<QObject> MakeHistoryAppTest();
std::unique_ptr<QObject> MakeKeyboardChoiceAppTest();
std::unique_ptr<QObject> MakeExamAppTest();
std::unique_ptr<QObject> MakeTForm1Test();
std::unique_ptr<QObject> MakeUsersAppTest();
std::unique_ptr<QObject> MakeTitleBarTest();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    InstallDesignFonts();
    InstallSpanishTranslations();
    int failures = 0;
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(MakeAccessibilityTest());
    tests.push_back(MakeTForm1Test());
    tests.push_back(MakeUsersAppTest());
    tests.push_back(MakeHistoryAppTest());
    tests.push_back(MakeHelpMenuTest());
    tests.push_back(MakeExamAppTest());
    tests.push_back(MakeTitleBarTest());
    tests.push_back(MakeGamesMenuTest());
    tests.push_back(MakeAdaptiveAppTest());
    tests.push_back(MakeKeyboardChoiceAppTest());
    for (auto& test : tests) failures += QTest::qExec(test.get(), argc, argv);
    // The sum is reduced to 0 or 1, since a POSIX exit status keeps eight bits and 256 failures
    // would read as success.
    return failures == 0 ? 0 : 1;
}
