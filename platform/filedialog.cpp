#include "platform/filedialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QImage>
#include <QPixmap>

#include "platform/forms.h"

namespace FileDialog {

namespace {
Handler handler;

// The file list as the dialog's own model gives it, but for the picture that its header
// shows beside "Name": the model makes that picture anew at every paint, and every new
// picture leaves an entry in Qt's picture cache that is never used again. The header gets
// one icon, made from the first and kept while the picture stays the same.
class KeptHeaderPicture : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        QVariant v = QIdentityProxyModel::headerData(section, orientation, role);
        if (role != Qt::DecorationRole || v.typeId() != QMetaType::QImage)
            return v;
        const QImage picture = v.value<QImage>();
        if (icon_.isNull() || picture != picture_) {
            picture_ = picture;
            icon_ = QIcon(QPixmap::fromImage(picture));
        }
        return icon_;
    }

private:
    mutable QImage picture_;
    mutable QIcon icon_;
};

// The one save dialog, made at the first Save and kept to the end of the program: a dialog
// built afresh for every Save brings its icons (files, folders, its tool buttons) anew each
// time, and Qt keeps a picture of each in its picture cache, under keys that are never used
// again, for the rest of the session. It belongs to no window, so that no window can delete
// it while it is up, and it goes while the application still stands.
QFileDialog* kept = nullptr;

QFileDialog* saveDialog() {
    if (!kept) {
        kept = new QFileDialog;
        kept->setObjectName(QStringLiteral("saveDialog"));
        kept->setAcceptMode(QFileDialog::AcceptSave);
        kept->setFileMode(QFileDialog::AnyFile);
        kept->setWindowModality(Qt::ApplicationModal);
        kept->setProxyModel(new KeptHeaderPicture(kept));
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    return kept;
}

// Everything the request gives, and nothing of an earlier Save that would change what this
// one does: the request's folder, file type and suffix, and its proposed name alone in the
// name box with nothing selected in the list. (The dialog puts the focus in the name box
// each time it shows.)
void reset(QFileDialog* d, const SaveRequest& r) {
    d->setWindowTitle(r.title);
    d->setNameFilter(r.filter);
    d->setDefaultSuffix(r.defaultSuffix);
    d->setDirectory(r.folder);
    d->selectFile(QDir(r.folder).filePath(r.defaultName));
}
}  // namespace

QString getSaveFileName(const SaveRequest& r) {
    if (handler)
        return handler(r);
    QFileDialog* d = saveDialog();
    reset(d, r);
    Forms::showOver(d, Forms::dialogOwner());
    bool accepted = false;
    {
        // A window unloaded while the dialog is up (a quit from outside the program unloads
        // them all) stays until its loop has ended.
        Forms::ModalLoop loop;
        accepted = d->exec() == QDialog::Accepted;
    }
    // Kept past this Save, it must not hold on to a window that may go.
    Forms::showOver(d, nullptr);
    const QStringList files = accepted ? d->selectedFiles() : QStringList();
    return files.isEmpty() ? QString() : files.first();
}

void setHandler(Handler h) {
    handler = std::move(h);
}

}  // namespace FileDialog
