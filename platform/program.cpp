/*
 * Answers the program folder, which is an override when one is set, and ends the program: every
 * form unloads first, then a set handler runs instead of leaving the Qt event loop.
 */
#include "platform/program.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/forms.h"

namespace Program {

namespace {
QString overrideFolder;
std::function<void()> endHandler;
}  // namespace

QString folder()
{
    // An empty path given to setFolder() leaves this empty again.
    if (!overrideFolder.isEmpty())
        return overrideFolder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void setFolder(const QString& path) { overrideFolder = QDir::cleanPath(path); }

void end()
{
    Forms::unloadAll();
    if (endHandler)
        endHandler();
    else
        QCoreApplication::quit();
}

void setEndHandler(std::function<void()> handler) { endHandler = std::move(handler); }

}  // namespace Program
