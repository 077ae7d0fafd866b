#include "platform/filedialog.h"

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
    // A dialog object rather than the static call, which knows no default suffix.
    QFileDialog dialog(QApplication::activeWindow(), r.title, r.folder, r.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(r.defaultSuffix);
    dialog.selectFile(QDir(r.folder).filePath(r.defaultName));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void setHandler(Handler h) { handler = std::move(h); }

}  // namespace FileDialog
