#include "output/printer_handle.h"

namespace vemo {
namespace {

class PrinterHandle final : public Object {
public:
    explicit PrinterHandle(TPrinterBase& p) : printer(&p) {}
    std::string_view className() const override { return "TPRINTER"; }
    bool getMember(std::string_view, Value&) const override { return false; }
    bool setMember(std::string_view, const Value&) override { return false; }
    std::vector<std::string> memberNames() const override { return {}; }

    TPrinterBase* printer;
};

}  // namespace

Value printerValue(TPrinterBase& printer) { return Value(ObjectRef(std::make_shared<PrinterHandle>(printer))); }

TPrinterBase* printerOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    const auto* handle = dynamic_cast<const PrinterHandle*>(&v.object());
    return handle ? handle->printer : nullptr;
}

}  // namespace vemo
