// Linked into every suite: a suite that CTest runs under a system locale fails at once when
// that locale is not installed, rather than running quietly under the C locale.
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

const bool localeChecked = [] {
    const char* wanted = std::getenv("LC_ALL");
    if (wanted && *wanted && !std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "The locale %s is not installed (scripts/setup makes it).\n", wanted);
        std::exit(EXIT_FAILURE);
    }
    return true;
}();

}  // namespace
