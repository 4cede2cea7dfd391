// The ground of the maintenance tools' tests: a program folder with the company object, a
// tool run by name with UTF-8 arguments, its closing word as UTF-8, and the files and tables
// a test puts into the tools' folders or reads back from them.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "companies/company_fixture.h"
#include "foundation/ticonv.h"
#include "tools/maintenance_run.h"
#include "tools/table_text.h"

namespace vemo::tools {

class MaintenanceFolderTest : public CompanyFolderTest {
protected:
    std::unique_ptr<ToolRun> run(const char* name, std::vector<std::string> args = {}) {
        for (std::string& a : args) a = term::cp852(a);
        std::unique_ptr<ToolRun> r = runTool(name, args);
        EXPECT_TRUE(r) << name;
        return r;
    }
    static std::string closing(const ToolRun& r) { return term::toUtf8(r.closing()); }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A text file written in the Windows code page, as UTF-8 lines.
    static std::vector<std::string> windowsLines(const std::string& path) {
        std::vector<std::string> lines;
        std::istringstream text(ANSITOUTF8(readFile(path)));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // A table (with its memo file) copied under another name.
    static void copyTable(const std::string& from, const std::string& to) {
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        for (const char* ext : {".dbf", ".fpt"})
            if (std::filesystem::exists(from + ext))
                std::filesystem::copy(from + ext, to + ext, std::filesystem::copy_options::overwrite_existing);
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

// Working copies under PATH0/fejleszt made from a structure or a shipped table, and their
// columns read back.
// Fields of a fixture table: "NAME C 10", "NAME N 4", "NAME M 10", "NAME L 1".
inline table::FieldDesc fixtureField(const std::string& spec) {
    std::istringstream in(spec);
    table::FieldDesc f;
    int length = 0;
    in >> f.name >> f.type >> length;
    f.length = static_cast<uint16_t>(length);
    return f;
}

class WorkingCopyTest : public MaintenanceFolderTest {
protected:
    std::string work() const { return path0 + "/fejleszt"; }

    // A table of the fields with the records (values in field order; fewer values leave the
    // rest empty).
    void makeTable(const std::string& path, const std::vector<std::string>& fields, const std::vector<std::vector<Value>>& records) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        TableText t;
        for (const std::string& f : fields) t.fields.push_back(fixtureField(f));
        for (const std::vector<Value>& values : records) {
            TableText::Record r;
            for (size_t i = 0; i < t.fields.size(); ++i) {
                const char type = t.fields[i].type;
                const Value blank = type == 'N' ? Value(0) : type == 'L' ? Value(false) : Value(std::string());
                r.values.push_back(i < values.size() ? values[i] : blank);
            }
            t.records.push_back(std::move(r));
        }
        writeTable(t, path + ".dbf");
    }
    // A table with the structure of a shipped one (which the catalogue's index tags need),
    // holding only the records given (by field name).
    using Fields = std::vector<std::pair<std::string, Value>>;
    void makeTableLike(const std::string& path, const std::string& shipped, const std::vector<Fields>& records) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        TableText t = readTable(shipped + ".dbf");
        t.records.clear();
        for (const Fields& fields : records) {
            TableText::Record r;
            for (const table::FieldDesc& f : t.fields)
                r.values.push_back(f.type == 'N' ? Value(0) : f.type == 'L' ? Value(false) : Value(std::string()));
            for (const auto& [name, value] : fields) {
                size_t pos = 0;
                while (pos < t.fields.size() && t.fields[pos].name != name) ++pos;
                EXPECT_LT(pos, t.fields.size()) << name;
                if (pos < t.fields.size()) r.values[pos] = value;
            }
            t.records.push_back(std::move(r));
        }
        writeTable(t, path + ".dbf");
    }
    // A column of the live (not deleted) records, trimmed, as UTF-8.
    static std::vector<std::string> column(const std::string& path, const std::string& field) {
        const TableText t = readTable(path + ".dbf");
        size_t pos = t.fields.size();
        for (size_t i = 0; i < t.fields.size(); ++i)
            if (t.fields[i].name == field) pos = i;
        EXPECT_LT(pos, t.fields.size()) << field;
        std::vector<std::string> out;
        for (const TableText::Record& r : t.records) {
            if (r.deleted || pos >= t.fields.size()) continue;
            const Value& v = r.values[pos];
            std::string text = v.isNumber() ? std::to_string(v.asInt()) : v.isLogical() ? (v.asLogical() ? "T" : "F") : std::string(v.asText());
            while (!text.empty() && text.back() == ' ') text.pop_back();
            out.push_back(term::toUtf8(text));
        }
        return out;
    }
};

}  // namespace vemo::tools
