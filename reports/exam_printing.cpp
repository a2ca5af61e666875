/*
 * Paints the lines one below another, breaking pages as it goes. The page break and
 * PlacePrintedLine use the same perPage, so y returns to the top margin exactly when a new page
 * starts.
 */
#include "exam_printing.h"

#include <QPainter>
#include <QPrinter>

#include "exam_text.h"
#include "message_box.h"

bool PrintExamLines(const QStringList& lines, QPrinter& printer) {
    printer.setDocName(QString());
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessageBox(QStringLiteral("No se ha podido iniciar la impresión"), mkError);
        return false;
    }
    // The printer's own default font: the viewer chooses none for paper.
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const int perPage = LinesPerPage(printer.height(), lineHeight);
    for (int i = 0; i < lines.size(); ++i) {
        const PrintedLine place = PlacePrintedLine(i, perPage, lineHeight);
        if (i > 0 && i % perPage == 0) printer.newPage();
        // drawText wants the baseline, hence the ascent added to the line's top.
        painter.drawText(QPoint(kPrintMargin, place.y + metrics.ascent()), lines[i]);
    }
    return painter.end();
}
