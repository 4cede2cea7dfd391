// A report table's columns with some taken out and the rest moved to new letters (the
// one-column print of a table drops its previous-year columns this way): the pairs of old
// and new letters, and the per-column fields of a table head rewritten by them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemo::tools {

class ColumnShift {
public:
    // from[i] moves to to[i]; nullopt unless both are lists of distinct letters A..O of the
    // same length.
    static std::optional<ColumnShift> between(std::string_view from, std::string_view to);
    // The columns of a table of `count` columns without the letters in `removed`, moved left
    // to close the gaps; nullopt when a removed letter is not a column or nothing would stay.
    static std::optional<ColumnShift> without(size_t count, std::string_view removed);

    const std::string& from() const { return from_; }
    const std::string& to() const { return to_; }
    // The new letter of an old column; 0 when it is taken out.
    char moved(char old) const;
    // A list of column letters (OSZLOP, SZAMOLT, a group field) with the kept ones renamed.
    std::string letters(std::string_view list) const;
    // A field holding `width` characters per column from column A (TIPUS 1, HOSSZ 3): the
    // kept columns' characters at their new places, blank where no column moved.
    std::string perColumn(std::string_view field, size_t width) const;

private:
    std::string from_, to_;
};

}  // namespace vemo::tools
