// In-memory work areas: tables of rows held as Values, with a record pointer. The tests,
// the benchmark and the fuzz target of the expression compiler evaluate against these;
// the real work areas are the table engine's.
#pragma once

#include <string>
#include <vector>

#include "platform/expr/context.h"
#include "platform/values/codepage.h"

namespace vemo::expr {

class MemoryTable final : public FieldArea {
public:
    MemoryTable(std::string alias, std::vector<std::string> fields)
        : alias_(cp::upper(alias)), fields_(std::move(fields)) {
        for (auto& f : fields_) f = cp::upper(f);
    }

    void addRow(std::vector<Value> row) {
        row.resize(fields_.size());
        rows_.push_back(std::move(row));
    }
    void go(size_t row) { row_ = row; }
    size_t rowCount() const { return rows_.size(); }
    const Value& at(size_t row, int pos) const { return rows_[row][pos]; }

    std::string_view alias() const override { return alias_; }
    int fieldPos(std::string_view name) const override {
        const std::string key = cp::upper(name);
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i] == key) return static_cast<int>(i);
        return -1;
    }
    void getField(int pos, Value& out) override {
        if (row_ >= rows_.size()) {
            out = Value();
            return;
        }
        const Value& v = rows_[row_][pos];
        if (v.isText() && out.isText())
            out.text().assign(v.text());  // keeps out's buffer
        else
            out = v;
    }
    void putField(int pos, const Value& v) override {
        if (row_ < rows_.size()) rows_[row_][pos] = v;
    }

private:
    std::string alias_;
    std::vector<std::string> fields_;
    std::vector<std::vector<Value>> rows_;
    size_t row_ = 0;
};

// Areas 1..n, each holding one table or nothing.
class MemoryAreas final : public WorkAreas {
public:
    // Opens the table in the first free area and selects it; returns the area number.
    int open(FieldArea& t) {
        tables_.push_back(&t);
        selected_ = static_cast<int>(tables_.size());
        return selected_;
    }

    FieldArea* current() override { return area(selected_); }
    int selected() const override { return selected_; }
    void select(int n) override { selected_ = n; }
    FieldArea* area(int n) override {
        return n >= 1 && static_cast<size_t>(n) <= tables_.size() ? tables_[n - 1] : nullptr;
    }
    int aliasArea(std::string_view alias) const override {
        const std::string key = cp::upper(alias);
        for (size_t i = 0; i < tables_.size(); ++i)
            if (tables_[i]->alias() == key) return static_cast<int>(i) + 1;
        return 0;
    }

private:
    std::vector<FieldArea*> tables_;
    int selected_ = 0;
};

}  // namespace vemo::expr
