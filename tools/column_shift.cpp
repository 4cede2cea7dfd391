#include "tools/column_shift.h"

#include <algorithm>

#include "tables/report_model.h"

namespace vemo::tools {
namespace {

bool distinctColumns(std::string_view list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (kColumnLetters.find(list[i]) == std::string_view::npos || list.find(list[i], i + 1) != std::string_view::npos) return false;
    return true;
}

}  // namespace

std::optional<ColumnShift> ColumnShift::between(std::string_view from, std::string_view to) {
    if (from.empty() || from.size() != to.size() || !distinctColumns(from) || !distinctColumns(to)) return std::nullopt;
    ColumnShift s;
    s.from_ = std::string(from);
    s.to_ = std::string(to);
    return s;
}

std::optional<ColumnShift> ColumnShift::without(size_t count, std::string_view removed) {
    const std::string_view all = kColumnLetters.substr(0, std::min(count, kColumnLetters.size()));
    if (!distinctColumns(removed)) return std::nullopt;
    std::string kept;
    for (char c : removed)
        if (all.find(c) == std::string_view::npos) return std::nullopt;
    for (char c : all)
        if (removed.find(c) == std::string_view::npos) kept += c;
    return between(kept, all.substr(0, kept.size()));
}

char ColumnShift::moved(char old) const {
    const size_t at = from_.find(old);
    return at == std::string::npos ? 0 : to_[at];
}

std::string ColumnShift::letters(std::string_view list) const {
    std::string out;
    for (char c : list)
        if (const char m = moved(c)) out += m;
    std::sort(out.begin(), out.end());
    return out;
}

std::string ColumnShift::perColumn(std::string_view field, size_t width) const {
    size_t columns = 0;
    for (char c : to_) columns = std::max(columns, static_cast<size_t>(c - 'A') + 1);
    std::string out(columns * width, ' ');
    for (size_t i = 0; i < from_.size(); ++i) {
        const size_t source = static_cast<size_t>(from_[i] - 'A') * width, target = static_cast<size_t>(to_[i] - 'A') * width;
        for (size_t k = 0; k < width && source + k < field.size(); ++k) out[target + k] = field[source + k];
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace vemo::tools
