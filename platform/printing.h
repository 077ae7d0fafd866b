// The one way the program reaches a printer: the default printer, or whatever a test puts
// in its place (a PDF file, say). A print job draws on the QPrinter it is given; for the
// default printer that is a PDF document, which goes to the printer once the job is done.
#pragma once

#include <QString>
#include <functional>

class QPrinter;

namespace Printing {

using Job = std::function<void(QPrinter& printer)>;
using Handler = std::function<bool(const QString& documentName, const Job& job)>;

// Runs the job on the default printer, on its default paper within its printable margins;
// false when the system has no printer or the print server does not answer in time (the job
// does not run), when the printer could not be started, or when the server did not take the
// job. Meanwhile the windows paint but take no input, under the hourglass.
bool print(const QString& documentName, const Job& job);

// Replaces the default printer; an empty handler brings it back.
void setHandler(Handler handler);

}  // namespace Printing
