#pragma once
// Creates a station database file from db/schema.sql with Firebird's isql.
#include <QString>

namespace tavro::db {

// The schema file of the tree (TAVRO_SCHEMA_FILE at build time, or TAVRO_SOURCE_DIR/db/schema.sql).
QString schemaFile();
// Creates `path` (which must not exist) and runs the schema on it. Returns false and fills
// `error` with isql's output on failure.
bool createDatabase(const QString& path, QString* error = nullptr, const QString& schema = schemaFile());

} // namespace tavro::db
