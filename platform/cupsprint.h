// The print system, spoken to directly: the default destination and its paper, and the
// submission of a finished PDF document. Each call opens a connection of its own, blocks the
// thread that makes it until the server has answered or `deadline` has passed, and is meant
// for a worker thread: a server that is up but does not answer must never hold the windows.
#pragma once

#include <chrono>
#include <string>

namespace CupsPrint {

using Clock = std::chrono::steady_clock;

// A sheet and its printable margins, in millimetres.
struct Paper {
    std::string media;  // the print system's name for it, e.g. "na_letter_8.5x11in"
    double width = 0, length = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Destination {
    bool found = false;
    std::string name, instance;
    Paper paper;
    std::string error;  // why none was found, for the log
};

// The default destination of the print server and the paper it prints on by default.
Destination defaultDestination(Clock::time_point deadline);

// Sends `pdf` as one job titled `title` to the destination; true only when the server has
// taken the whole document.
bool submitPdf(const Destination& destination, const std::string& title, const std::string& pdf,
               Clock::time_point deadline, std::string* error);

}  // namespace CupsPrint
