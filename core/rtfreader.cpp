/*
 * Loads a help file into a text document as Latin-1 plain text, with no markup interpreted.
 */
#include "core/rtfreader.h"

#include <QFile>
#include <QTextDocument>

namespace Rtf {

void read(const QByteArray& data, QTextDocument* document)
{
    document->setPlainText(QString::fromLatin1(data));
}

bool readFile(const QString& path, QTextDocument* document, QString* error)
{
    QFile f(path);
    // The error text is optional, and a failed read leaves the document as it was.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    read(f.readAll(), document);
    return true;
}

}  // namespace Rtf
