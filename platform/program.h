// Where the program lives, and how it ends.
#pragma once

#include <QString>
#include <functional>

namespace Program {

// The folder that holds the executable, without a trailing separator; DataFile/,
// HelpFile/ and Images/ lie in it.
QString folder();
// Tests put the program folder elsewhere; an empty text restores the executable's folder.
void setFolder(const QString& path);

// Ends the program at once: every window goes, nothing is saved. Tests replace the
// final step (leaving the event loop) to watch it happen.
void end();
void setEndHandler(std::function<void()> handler);

}  // namespace Program
