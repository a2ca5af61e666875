#pragma once

#include <QStringList>

class QPrinter;

// Printing the exam viewer's lines, kept out of the viewer in the module tecleon_print.so so
// that Qt PrintSupport is mapped only once the learner prints.

// Prints lines on the default printer; the learner is told when there is none or the job
// cannot start.
extern "C" void TecleonPrintExam(const QStringList& lines);
using PrintExamFunction = decltype(TecleonPrintExam);
inline constexpr char kPrintModule[] = "tecleon_print";
inline constexpr char kPrintModuleFactory[] = "TecleonPrintExam";

// Prints lines on printer in its own default font, whole lines a page between the margins;
// when the job cannot start the learner is told and false returned.
bool PrintExamLines(const QStringList& lines, QPrinter& printer);
