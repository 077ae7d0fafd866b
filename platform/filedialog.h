// The one way the program asks for a file name to save under; tests answer it.
#pragma once

#include <QString>
#include <functional>

namespace FileDialog {

struct SaveRequest {
    QString title;
    QString folder;       // where the dialog opens
    QString defaultName;  // the name it proposes
    QString filter;       // e.g. "Comma separated (*.csv)"
    // Added by the dialog to a typed name without one, before it asks about replacing a file.
    QString defaultSuffix;
};

// The chosen path, or an empty text when the user cancelled.
QString getSaveFileName(const SaveRequest& request);

using Handler = std::function<QString(const SaveRequest&)>;
void setHandler(Handler handler);

}  // namespace FileDialog
