#pragma once

#include <QDateTime>
#include <string>
#include <vector>

// The texts of the main window's labels at the end of a lesson (Windows-1252).
struct LessonReportInput {
    std::string archivo;   // LabelArchivo
    std::string ppm;       // LabelPPM
    std::string tiempo;    // LabelTiempo
    std::string errores;   // LabelNErrores
    std::string aciertos;  // LabelNAciertos
    std::string nota;      // LabelNota
    std::string usuario;   // LabelUsuario: "Usuario: " and the name, or empty
};

struct LessonReport {
    std::string caption;
    std::vector<std::string> lines;  // always eleven
};

// The judgement sentence for a grade from 0 to 100.
std::string JudgementFor(int grade);

// "dddd, d de mmmm de yyyy a las hh:mm AM/PM", the names of day and month in Spanish whatever
// the system's language: the rest of the report is Spanish too.
std::string ReportDate(const QDateTime& when);

LessonReport BuildLessonReport(const LessonReportInput& input, int grade, const QDateTime& when);

// The report as a text file: every line followed by CR LF.
std::string ReportFileText(const LessonReport& report);
