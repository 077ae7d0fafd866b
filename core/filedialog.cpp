/*
 * Returns a save-file path, either from the installed handler or, when none is set, from Qt's save
 * dialog parented to the active window, starting at folder/defaultName.
 */
#include "core/filedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace FileDialog {

namespace {
Handler handler;
}  // namespace

QString getSaveFileName(const SaveRequest& r)
{
    if (handler)
        return handler(r);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title,
                                        QDir(r.folder).filePath(r.defaultName), r.filter);
}

void setHandler(Handler h) { handler = std::move(h); }

}  // namespace FileDialog
