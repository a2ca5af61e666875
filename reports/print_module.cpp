/*
 * Entry point of the printing module: it finds the default printer and hands the lines to
 * PrintExamLines, which tells the learner itself when the job cannot start.
 */
#include <QPrinter>
#include <QPrinterInfo>

#include "exam_printing.h"
#include "message_box.h"

extern "C" __attribute__((visibility("default"))) void TecleonPrintExam(const QStringList& lines) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        ShowMessageBox(QStringLiteral("No hay ninguna impresora instalada"), mkError);
        return;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    PrintExamLines(lines, printer);
}
