#include "csv_cell.h"

#include <string_view>

#include "cp1252.h"

std::string CsvCell(const std::string& cp1252Text) {
    std::string utf8 = cp1252::ToQString(cp1252Text).toUtf8().toStdString();
    // A spreadsheet runs a cell that starts so as a formula.
    if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8.front()) != std::string_view::npos)
        utf8.insert(0, 1, '\'');
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
