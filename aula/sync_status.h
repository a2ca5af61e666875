#pragma once

#include <string>

// Where the class server stands, as the results panel and "Aula..." tell it.
struct SyncStatus {
    int pending = 0;
    std::string problem;  // Windows-1252; empty while the server answers
    friend bool operator==(const SyncStatus&, const SyncStatus&) = default;
};

// "Aula: al día", "Aula: 12 lecciones pendientes", "Aula: no se puede conectar con el servidor
// (3 lecciones pendientes)".
std::string SyncStatusText(const SyncStatus& status);
