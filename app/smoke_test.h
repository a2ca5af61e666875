#pragma once

#include <QStringList>

class TForm1;

// `tecleon --smoke-test` lets package checks start the real program where no one is at the
// keyboard: it starts as usual, waits until the main window and both guide windows are on
// screen, checks that lesson 1 is loaded and that the progress file can be written where the
// program keeps it, prints what it found and closes the main window (exit code 0), or prints
// what is missing and exits with 1.
bool SmokeTestRequested(const QStringList& arguments);
void StartSmokeTest(TForm1& form);
