#pragma once

#include <QString>
#include <optional>

// Which class server this PC sends lessons to: a service name from libpq's pg_service.conf,
// chosen in "Aula..." and kept in Tecleon/Aula.conf under the user's configuration folder, or
// set for the whole PC in the system's (the user's file wins). Empty: no class server.
QString ClassServiceName();
// Keeps the user's choice; an empty name turns the class server off. False when it cannot be
// written.
bool SaveClassServiceName(const QString& name);

// Only names libpq takes as a plain word: the name goes into a connection string, where a space
// or a quote would let it set other connection options.
bool IsValidServiceName(const QString& name);
