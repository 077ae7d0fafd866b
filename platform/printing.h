// The one way the program reaches a printer: the default printer, or whatever a test puts
// in its place (a PDF file, say). A print job draws on the QPrinter it is given.
#pragma once

#include <QString>
#include <functional>

class QPrinter;

namespace Printing {

using Job = std::function<void(QPrinter& printer)>;
using Handler = std::function<bool(const QString& documentName, const Job& job)>;

// Runs the job on the default printer; false when the system has no printer (the job does
// not run) or the printer could not be started.
bool print(const QString& documentName, const Job& job);

// Replaces the default printer; an empty handler brings it back.
void setHandler(Handler handler);

}  // namespace Printing
