// The print queues through libcups: the destination list, one destination's facts, and a
// finished file handed to a queue with cupsPrintFile2. The queue printer draws through the
// PDF device into a temporary file and removes it once the queue has taken it.
#include "platform/print/spool.h"

#include <cups/cups.h>
#include <strings.h>

#include "platform/sys/paths.h"

namespace vemo::print {
namespace {

std::string lastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "ismeretlen hiba";
}

bool serviceFailed() { return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The library's own words for a service it cannot reach are the system's English error text
// ("Bad file descriptor", "No such file or directory"): the user hears what it means instead.
std::string unreachable() { return "A nyomtatási szolgáltatás (CUPS) nem érhető el: nem fut, vagy ez a gép nem kapcsolódhat hozzá."; }

// The built-in PDF printer has the name "PDF"; a queue of that name (a PDF queue of the
// system's) stays out of the list, the built-in one doing the same work.
bool takenByPdfPrinter(const char* name) { return strcasecmp(name, "PDF") == 0; }

class CupsService : public SpoolService {
public:
    QueueList queues() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QueueList list;
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& d = dests[i];
            if (d.instance || takenByPdfPrinter(d.name)) continue;
            list.names.insert(d.is_default ? list.names.begin() : list.names.end(), d.name);
        }
        if (list.names.empty()) list.reason = count == 0 && serviceFailed() ? unreachable() : "Nincs telepített nyomtató.";
        cupsFreeDests(count, dests);
        return list;
    }

    bool hasQueue(const std::string& name, std::string* reason) override {
        cups_dest_t* dest = takenByPdfPrinter(name.c_str()) ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
        if (dest) {
            cupsFreeDests(1, dest);
            return true;
        }
        // A missing queue and a missing service look alike here: the list tells them apart.
        if (reason) {
            const QueueList list = queues();
            *reason = list.names.empty() && list.reason != "Nincs telepített nyomtató." ? list.reason
                                                                                         : "Nincs ilyen nyomtató: " + name;
        }
        return false;
    }

    std::vector<std::pair<std::string, std::string>> queueFacts(const std::string& name) override {
        std::vector<std::pair<std::string, std::string>> facts{{"NAME", name}, {"ENVIRONMENT", "CUPS"}};
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
        if (!dest) return facts;
        static const std::pair<const char*, const char*> kFacts[] = {
            {"MFGNAME", "printer-make-and-model"}, {"DRIVERPATH", "device-uri"}, {"HARDWAREID", "printer-info"}};
        for (const auto& [key, option] : kFacts)
            if (const char* v = cupsGetOption(option, dest->num_options, dest->options)) facts.emplace_back(key, v);
        cupsFreeDests(1, dest);
        return facts;
    }

    JobOutcome submit(const SpoolJob& job) override {
        cups_option_t* options = nullptr;
        int count = 0;
        for (const auto& [name, value] : job.options) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
        const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.file.c_str(), job.title.c_str(), count, options);
        cupsFreeOptions(count, options);
        if (id <= 0) return {false, "A dokumentum nem került a(z) " + job.queue + " nyomtató sorába: " + lastCupsError(), {}};
        return {true, {}, job.queue + "-" + std::to_string(id)};
    }
};

std::unique_ptr<SpoolService>& installed() {
    static std::unique_ptr<SpoolService> service;
    return service;
}

const char* sidesOf(int duplex) {
    switch (duplex) {
    case 1: return "one-sided";
    case 2: return "two-sided-long-edge";
    case 3: return "two-sided-short-edge";
    default: return nullptr;
    }
}

// Draft, low, medium and high quality codes; a positive number is a resolution, left to the queue.
const char* qualityOf(int quality) {
    switch (quality) {
    case -1: case -2: return "3";
    case -3: return "4";
    case -4: return "5";
    default: return nullptr;
    }
}

const char* trayOf(int bin) {
    switch (bin) {
    case 1: return "tray-1";
    case 2: return "tray-2";
    case 3: return "tray-3";
    case 4: return "manual";
    case 7: return "auto";
    default: return nullptr;
    }
}

}  // namespace

SpoolJob spoolJobFor(const std::string& queue, const std::string& file, const std::string& title, const Paper& paper) {
    SpoolJob job{queue, file, title, {{"media", mediaOf(paper)}}};
    if (paper.copies > 1) job.options.emplace_back("copies", std::to_string(paper.copies));
    if (const char* sides = sidesOf(paper.duplex)) job.options.emplace_back("sides", sides);
    if (const char* quality = qualityOf(paper.quality)) job.options.emplace_back("print-quality", quality);
    if (const char* tray = trayOf(paper.bin)) job.options.emplace_back("media-source", tray);
    return job;
}

SpoolService& spoolService() {
    static CupsService cups;
    return installed() ? *installed() : cups;
}

std::unique_ptr<SpoolService> installSpoolService(std::unique_ptr<SpoolService> service) {
    std::swap(installed(), service);
    return service;
}

QueueDevice::~QueueDevice() {
    if (!temporary_.empty()) sys::removeFile(temporary_);
}

std::string QueueDevice::driverName() const {
    for (const auto& [key, value] : driverFacts())
        if (key == "MFGNAME") return value;
    return "CUPS";
}

std::vector<std::pair<std::string, std::string>> QueueDevice::driverFacts() const {
    return spoolService().queueFacts(queue_);
}

JobOutcome QueueDevice::startJob(const std::string& document, const std::string&, const Paper& paper) {
    if (!temporary_.empty()) sys::removeFile(temporary_);
    temporary_ = sys::newTempPath("vemo_nyomtatas", ".pdf") + ".pdf";
    title_ = document;
    paper_ = paper;
    JobOutcome started = PdfDevice::startJob(document, temporary_, paper);
    started.output.clear();
    return started;
}

JobOutcome QueueDevice::endJob(bool abort) {
    JobOutcome written = PdfDevice::endJob(abort);
    if (written.ok && !abort) written = spoolService().submit(spoolJobFor(queue_, temporary_, title_, paper_));
    sys::removeFile(temporary_);
    temporary_.clear();
    return written;
}

}  // namespace vemo::print
