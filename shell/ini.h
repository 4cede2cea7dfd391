// The settings files of the program folder. PARAM.INI and RVDRUN.INI are read by section
// ("[global]" by default), every other file flat (keys outside any section). Key and section
// names are matched without regard to case. Reading a missing file means a broken
// installation: the program says so and stops. A file is rewritten only when a value really
// changes, through a temporary file and a rename, so a crash never leaves it cut short;
// every other line (comments included) stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// The key's value ("" when missing). Defaults: file PARAM.INI, folder PATH0, section "global".
std::string INIBOLKIVESZ(const std::string& key, const std::string& file = "PARAM.INI", const std::string& folder = {},
                         const std::string& section = "global");
// Sets the key; the file is rewritten only when the key was missing or held another value.
void INIMOD(const std::string& key, const std::string& value, const std::string& file = "PARAM.INI",
            const std::string& folder = {}, const std::string& section = "global");
// Removes the key; the file is rewritten only when the key was there.
void INIBOLTOROL(const std::string& key, const std::string& file = "PARAM.INI", const std::string& folder = {},
                 const std::string& section = "global");

// The text of an INI file as lines, with the edits the accessor makes. section empty: the
// keys before the first section line.
class IniText {
public:
    explicit IniText(std::string_view text);
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // Each returns true when the text changed.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool remove(std::string_view section, std::string_view key);
    std::string text() const;

private:
    // The line of the key in the section; npos when none. end: where the section ends.
    size_t find(std::string_view section, std::string_view key, size_t* end) const;

    std::vector<std::string> lines_;
    std::string newline_ = "\n";
    bool finalNewline_ = true;
};

}  // namespace vemo
