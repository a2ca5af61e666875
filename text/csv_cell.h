#pragma once

#include <string>

// One cell of a CSV file a spreadsheet will open: the Windows-1252 text as UTF-8, quoted when it
// holds a comma, quote or line break, and never starting as a formula the spreadsheet would run.
std::string CsvCell(const std::string& cp1252Text);
