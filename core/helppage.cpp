/*
 * Keeps a single help Source for the whole program in a function-local static. setSource replaces
 * it, and show and closed forward to its callbacks only when they are set.
 */
#include "core/helppage.h"

#include <utility>

namespace HelpPage {

namespace {
Source& source() {
    static Source s;
    return s;
}
}  // namespace

void setSource(Source s) {
    source() = std::move(s);
}

void show(const QString& viewer, TitleStrip* caption, QTextEdit* text) {
    if (source().show)
        source().show(viewer, caption, text);
}

void closed(const QString& viewer) {
    if (source().closed)
        source().closed(viewer);
}

}  // namespace HelpPage
