// Line reading over low-level handles, FEVAL / FILE2ARRAY, and file names.
#include "foundation/textfile.h"

#include "platform/runtime/functions.h"
#include "platform/sys/lowfile.h"

namespace vemo {
namespace {

int lengthArg(const Value& v) { return v.isNumber() && v.num() >= 1 ? v.asInt() : kDefaultLineLength; }

// Closes a handle on every way out of a scope.
class OpenFile {
public:
    explicit OpenFile(std::string_view name) : handle_(sys::fileOpen(name, sys::kFileRead)) {}
    ~OpenFile() {
        if (handle_ >= 0) sys::fileClose(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int handle() const { return handle_; }

private:
    int handle_;
};

}  // namespace

std::optional<std::string> FGETLINE(int handle, int maxLength) {
    const size_t max = maxLength >= 1 ? static_cast<size_t>(maxLength) : kDefaultLineLength;
    const int64_t start = sys::fileSeek(handle, 0, sys::kSeekCurrent);
    if (start < 0) return std::nullopt;
    std::string buf;
    // Two bytes more than a line may hold, so that its end is seen even after a full line.
    if (sys::fileRead(handle, buf, max + 2) <= 0) return std::nullopt;
    const size_t end = buf.find_first_of("\r\n");
    size_t length = std::min(buf.size(), max), consumed = length;
    if (end != std::string::npos && end <= max) {
        length = end;
        consumed = end + (buf.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    sys::fileSeek(handle, start + static_cast<int64_t>(consumed), sys::kSeekSet);
    buf.resize(length);
    return buf;
}

std::optional<std::string> FNEXTLINE(int handle, int maxLength) {
    const int64_t pos = sys::fileSeek(handle, 0, sys::kSeekCurrent);
    auto line = FGETLINE(handle, maxLength);
    if (pos >= 0) sys::fileSeek(handle, pos, sys::kSeekSet);
    return line;
}

int64_t FILEPOS(int handle) { return sys::fileSeek(handle, 0, sys::kSeekCurrent); }

int64_t FILESIZE(int handle) {
    const int64_t pos = FILEPOS(handle);
    if (pos < 0) return -1;
    const int64_t size = sys::fileSeek(handle, 0, sys::kSeekEnd);
    sys::fileSeek(handle, pos, sys::kSeekSet);
    return size;
}

bool FEOF(int handle) {
    const int64_t pos = FILEPOS(handle);
    return pos >= 0 && pos == FILESIZE(handle);
}

Value FEVAL(std::string_view fileName, const Value& block, int maxLength) {
    OpenFile f(fileName);
    if (f.handle() < 0) return Value();
    int64_t count = 0;
    while (auto line = FGETLINE(f.handle(), maxLength)) {
        ++count;
        const Value r = evalBlock(block, {Value(std::move(*line)), Value(count), Value(f.handle())});
        if (r.isNumber() && r.num() == 0) break;
    }
    return Value(count);
}

Value FILE2ARRAY(std::string_view fileName, int maxLength) {
    OpenFile f(fileName);
    if (f.handle() < 0) return Value();
    Array lines;
    while (auto line = FGETLINE(f.handle(), maxLength)) lines.emplace_back(std::move(*line));
    return Value::array(std::move(lines));
}

std::string GETFULLPATHNAME(std::string_view path) {
    std::string full = sys::absolutePath(path);
    return full.size() > 1023 ? std::string() : full;
}

std::string BASENAME(std::string_view path, std::string_view ext) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (!ext.empty() && dot != std::string_view::npos && name.substr(dot) == ext) name = name.substr(0, dot);
    return std::string(name);
}

namespace {

Value lineOrNil(std::optional<std::string> line) { return line ? Value(std::move(*line)) : Value(); }

Value fnFgetline(Args& a) { return lineOrNil(FGETLINE(a[0].asInt(-1), lengthArg(a[1]))); }
Value fnFnextline(Args& a) { return lineOrNil(FNEXTLINE(a[0].asInt(-1), lengthArg(a[1]))); }
Value fnFeof(Args& a) { return Value(FEOF(a[0].asInt(-1))); }
Value fnFilesize(Args& a) { return Value(FILESIZE(a[0].asInt(-1))); }
Value fnFilepos(Args& a) { return Value(FILEPOS(a[0].asInt(-1))); }

Value fnFeval(Args& a) {
    if (!a[0].isText() || !a[1].isBlock()) return argumentError(a);
    return FEVAL(a[0].text(), a[1], lengthArg(a[2]));
}

Value fnFile2array(Args& a) { return a[0].isText() ? FILE2ARRAY(a[0].text(), lengthArg(a[1])) : Value(); }
Value fnGetfullpathname(Args& a) { return Value(a[0].isText() ? GETFULLPATHNAME(a[0].text()) : std::string()); }
Value fnBasename(Args& a) { return Value(BASENAME(a[0].asText(), a[1].asText())); }

VEMO_FUNCTIONS({
    {"FGETLINE", fnFgetline, 1, 2, "handle, maximum length"},
    {"FNEXTLINE", fnFnextline, 1, 2, "handle, maximum length"},
    {"FEOF", fnFeof, 1, 1, "handle"},
    {"FILESIZE", fnFilesize, 1, 1, "handle"},
    {"FILEPOS", fnFilepos, 1, 1, "handle"},
    {"FEVAL", fnFeval, 2, 3, "file name, block, maximum length"},
    {"FILE2ARRAY", fnFile2array, 1, 2, "file name, maximum length"},
    {"GETFULLPATHNAME", fnGetfullpathname, 1, 1, "path"},
    {"BASENAME", fnBasename, 1, 2, "path, extension"},
});

}  // namespace
}  // namespace vemo
