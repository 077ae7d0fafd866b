#include "platform/cupsprint.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace CupsPrint {

namespace {

// libcups asks this each time a read or write has waited one timeout period: go on waiting
// until the deadline, then give up.
int beforeDeadline(http_t*, void* data) {
    return Clock::now() < *static_cast<const Clock::time_point*>(data) ? 1 : 0;
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestsFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
using Dest = std::unique_ptr<cups_dest_t, DestsFree>;
using Info = std::unique_ptr<cups_dinfo_t, InfoFree>;

// A connection to the print server that gives up at the deadline, or none (with `error`).
// `deadline` must outlive the connection: the timeout callback reads it.
Http connect(const Clock::time_point* deadline, std::string* error) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    if (left <= 0) {
        *error = "no time left to reach the print server";
        return nullptr;
    }
    // cupsServer() names the server as the user configured it: a host, or a local socket.
    Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           int(std::min<long long>(left, 60000)), nullptr));
    if (!http) {
        *error = std::string("the print server could not be reached: ") + cupsLastErrorString();
        return nullptr;
    }
    httpSetTimeout(http.get(), 0.25, beforeDeadline, const_cast<Clock::time_point*>(deadline));
    return http;
}

std::string lastError(const char* what) {
    return std::string(what) + ": " + cupsLastErrorString();
}

bool ippOk(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The sheet the printer lists under `media`, with its margins. The printer's own list comes
// first: a lookup by name alone can answer with another sheet for a name it does not know.
bool findMedia(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* media,
               cups_size_t* size) {
    const int count = cupsGetDestMediaCount(http, dest, info, 0);
    for (int i = 0; i < count; ++i) {
        if (cupsGetDestMediaByIndex(http, dest, info, i, 0, size) && !strcmp(size->media, media))
            return true;
    }
    // Not listed under that name: the listed sheet of the same size, else the size alone.
    if (const pwg_media_t* pwg = pwgMediaForPWG(media)) {
        for (int i = 0; i < count; ++i) {
            if (cupsGetDestMediaByIndex(http, dest, info, i, 0, size) &&
                abs(size->width - pwg->width) < 100 && abs(size->length - pwg->length) < 100)
                return true;
        }
        *size = cups_size_t{};
        snprintf(size->media, sizeof size->media, "%s", media);
        size->width = pwg->width;
        size->length = pwg->length;
        return true;
    }
    return false;
}

}  // namespace

Destination defaultDestination(Clock::time_point deadline) {
    Destination out;
    Http http = connect(&deadline, &out.error);
    if (!http)
        return out;
    Dest dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest) {
        out.error = lastError("no default printer");
        return out;
    }
    out.name = dest->name;
    if (dest->instance)
        out.instance = dest->instance;
    Info info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) {
        out.error = lastError("the printer does not describe itself");
        return out;
    }
    // The user's own choice of paper for this printer, else the printer's default; libcups's
    // own default lookup reads only the first and otherwise takes Letter.
    const char* media = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    if (!media) {
        ipp_attribute_t* byDefault =
            cupsFindDestDefault(http.get(), dest.get(), info.get(), CUPS_MEDIA);
        media = byDefault ? ippGetString(byDefault, 0, nullptr) : nullptr;
    }
    cups_size_t size{};
    const bool known = media
                           ? findMedia(http.get(), dest.get(), info.get(), media, &size)
                           : cupsGetDestMediaDefault(http.get(), dest.get(), info.get(), 0, &size);
    if (!known || size.width <= 0 || size.length <= 0) {
        out.error = lastError("the printer's paper is unknown");
        return out;
    }
    // The print system gives sizes and margins in hundredths of a millimetre.
    out.paper.media = size.media;
    out.paper.width = size.width / 100.0;
    out.paper.length = size.length / 100.0;
    out.paper.left = size.left / 100.0;
    out.paper.top = size.top / 100.0;
    out.paper.right = size.right / 100.0;
    out.paper.bottom = size.bottom / 100.0;
    out.found = true;
    return out;
}

bool submitPdf(const Destination& destination, const std::string& title, const std::string& pdf,
               Clock::time_point deadline, std::string* error) {
    Http http = connect(&deadline, error);
    if (!http)
        return false;
    Dest dest(
        cupsGetNamedDest(http.get(), destination.name.c_str(),
                         destination.instance.empty() ? nullptr : destination.instance.c_str()));
    if (!dest) {
        *error = lastError("the printer has gone");
        return false;
    }
    Info info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) {
        *error = lastError("the printer does not describe itself");
        return false;
    }
    // The pages are drawn on this paper: the printer must not take another from its options.
    cups_option_t* options = nullptr;
    int numOptions = 0;
    if (!destination.paper.media.empty())
        numOptions = cupsAddOption(CUPS_MEDIA, destination.paper.media.c_str(), 0, &options);
    struct OptionsFree {
        int& n;
        cups_option_t*& o;
        ~OptionsFree() { cupsFreeOptions(n, o); }
    } optionsFree{numOptions, options};

    int job = 0;
    if (!ippOk(cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, title.c_str(),
                                 numOptions, options)) ||
        job <= 0) {
        *error = lastError("the printer refused the job");
        return false;
    }
    bool sent = cupsStartDestDocument(http.get(), dest.get(), info.get(), job, title.c_str(),
                                      CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    constexpr size_t Chunk = 65536;
    for (size_t at = 0; sent && at < pdf.size(); at += Chunk) {
        sent = cupsWriteRequestData(http.get(), pdf.data() + at,
                                    std::min(Chunk, pdf.size() - at)) == HTTP_STATUS_CONTINUE;
    }
    if (!sent || !ippOk(cupsFinishDestDocument(http.get(), dest.get(), info.get()))) {
        *error = lastError("the document was not taken");
        // A job left half-sent would wait on the server; it is withdrawn while time is left.
        cupsCancelDestJob(http.get(), dest.get(), job);
        return false;
    }
    return true;
}

}  // namespace CupsPrint
