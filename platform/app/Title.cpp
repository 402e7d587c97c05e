/*
 * Holds the program's title in a function-local static, created on first use; the getter returns a
 * copy.
 */
#include "platform/app/Title.h"

namespace tavro::app {

namespace {
QString& titleStorage()
{
    static QString title;
    return title;
}
} // namespace

QString applicationTitle() { return titleStorage(); }

void setApplicationTitle(const QString& title) { titleStorage() = title; }

} // namespace tavro::app
