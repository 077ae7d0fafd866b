// What the benchmarks that drive the real windows share.
#pragma once

#include <QApplication>
#include <memory>

namespace BenchSupport {

// The program as a user starts it, on the offscreen platform unless another is named: the
// application, every window registered and the start-up values set. The offscreen platform's
// remarks on grabs and raising are kept quiet.
std::unique_ptr<QApplication> startProgram(int& argc, char** argv);

// Lets the event loop delete the windows that were unloaded.
void flushDeletes();

}  // namespace BenchSupport
