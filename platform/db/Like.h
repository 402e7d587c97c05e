#pragma once
// The search boxes' LIKE: "... LIKE " + likeParameter("T") + " ESCAPE '\'", bound to
// likeContains(text) (Database.h) or to likePattern of a pattern of one's own.
//
// The engine types a bare parameter as the column it is compared with, and a pattern longer than
// the column (a few letters fewer than the column holds, with its wildcards and escapes) fails
// with an engine error; this parameter holds any pattern of a text the columns can hold. A
// pattern longer than that is bound as null (likeContains and likePattern give an empty text):
// a text that long is in no column, and LIKE null selects no row.
#include <QString>

namespace tavro::db {

// The parameter ":name", typed as a text of its own room, in place of ":name" in the statement.
QString likeParameter(const QString& name);
// `pattern` when the parameter holds it; otherwise an empty text, which is bound as null.
QString likePattern(const QString& pattern);

} // namespace tavro::db
