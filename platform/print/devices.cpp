// Printer names to page devices: installed test devices, the PDF printer, the queues.
#include "platform/print/devices.h"

#include <strings.h>

#include <map>

#include "platform/print/pdf_device.h"
#include "platform/print/spool.h"

namespace vemo::print {
namespace {

std::map<std::string, DeviceMaker>& installedDevices() {
    static std::map<std::string, DeviceMaker> devices;
    return devices;
}

bool isPdfPrinter(const std::string& name) { return strcasecmp(name.c_str(), kPdfPrinter) == 0; }

}  // namespace

PrinterList availablePrinters() {
    PrinterList list;
    for (const auto& [name, maker] : installedDevices()) list.names.push_back(name);
    QueueList queues = spoolService().queues();
    list.names.insert(list.names.end(), queues.names.begin(), queues.names.end());
    list.names.push_back(kPdfPrinter);
    list.reason = std::move(queues.reason);
    return list;
}

std::string defaultPrinter() {
    QueueList queues = spoolService().queues();
    return queues.names.empty() ? std::string(kPdfPrinter) : queues.names.front();
}

std::unique_ptr<PageDevice> openDevice(const std::string& name, std::string* reason) {
    if (const auto it = installedDevices().find(name); it != installedDevices().end()) return it->second();
    if (isPdfPrinter(name)) return std::make_unique<PdfDevice>();
    if (!spoolService().hasQueue(name, reason)) return nullptr;
    return std::make_unique<QueueDevice>(name);
}

void installDevice(const std::string& name, DeviceMaker maker) { installedDevices()[name] = std::move(maker); }

void removeDevice(const std::string& name) { installedDevices().erase(name); }

}  // namespace vemo::print
