// The system's print queues (CUPS, through its library only: never a command line built
// from names). A queue printer draws its pages into a temporary PDF and hands that file to
// the queue when the document is complete. Tests put a spool service of their own in place
// of the system's and see exactly what would have been handed to it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/page_device.h"
#include "platform/print/pdf_device.h"

namespace vemo::print {

struct QueueList {
    std::vector<std::string> names;  // the default queue first
    std::string reason;              // why no queue is listed (Hungarian), "" when queues were read
};

// One file handed to a queue: the arguments of the library's print call.
struct SpoolJob {
    std::string queue, file, title;
    std::vector<std::pair<std::string, std::string>> options;
    bool operator==(const SpoolJob&) const = default;
};

// The job for a document's file: media, copies, sides, quality and source tray from the
// paper request. The pages carry their own orientation, so none is asked of the queue.
SpoolJob spoolJobFor(const std::string& queue, const std::string& file, const std::string& title, const Paper& paper);

class SpoolService {
public:
    virtual ~SpoolService() = default;
    virtual QueueList queues() = 0;
    // Whether a queue of the name exists; the reason when it does not.
    virtual bool hasQueue(const std::string& name, std::string* reason) = 0;
    virtual std::vector<std::pair<std::string, std::string>> queueFacts(const std::string& name) = 0;
    virtual JobOutcome submit(const SpoolJob& job) = 0;
};

// The service in use: the system's CUPS unless a test installed another.
SpoolService& spoolService();
// Installs a service (nullptr: the system's again) and answers the one it replaces.
std::unique_ptr<SpoolService> installSpoolService(std::unique_ptr<SpoolService> service);

// A printer of a queue: pages into a temporary PDF, handed to the queue at the end.
class QueueDevice : public PdfDevice {
public:
    explicit QueueDevice(std::string queue) : queue_(std::move(queue)) {}
    ~QueueDevice() override;
    std::string driverName() const override;
    bool writesFiles() const override { return false; }
    std::vector<std::pair<std::string, std::string>> driverFacts() const override;
    JobOutcome startJob(const std::string& document, const std::string& file, const Paper& paper) override;
    JobOutcome endJob(bool abort) override;

private:
    std::string queue_, title_, temporary_;
    Paper paper_;
};

}  // namespace vemo::print
