// The printers a document can go to: the built-in "PDF" printer, always there, and the
// system's print queues. Opening a printer by name gives its page device. Tests install
// devices of their own under a name (a fake printer with offsets, a recording device).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/page_device.h"

namespace vemo::print {

inline constexpr const char* kPdfPrinter = "PDF";

struct PrinterList {
    std::vector<std::string> names;  // the system's queues (its default first), then "PDF"
    std::string reason;              // why no queue of the system is listed (Hungarian), or ""
};
PrinterList availablePrinters();

// The system's default queue, else "PDF".
std::string defaultPrinter();

// The device of a printer; nullptr with the reason when there is no such printer.
std::unique_ptr<PageDevice> openDevice(const std::string& name, std::string* reason = nullptr);

// For tests: a printer of the given name made by the function, listed before the others.
using DeviceMaker = std::function<std::unique_ptr<PageDevice>()>;
void installDevice(const std::string& name, DeviceMaker maker);
void removeDevice(const std::string& name);

}  // namespace vemo::print
