// Shared by the expression compiler's tests: a fixture with in-memory work areas and a
// handler that answers like the program's (division by zero gives 0, everything else
// unwinds), and a compact text form of values for tables of expected results.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "platform/expr/expression.h"
#include "platform/expr/memory_areas.h"
#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/values/codepage.h"
#include "platform/values/hash.h"
#include "platform/values/object.h"
#include "platform/values/settings.h"

namespace vemo::expr::testing {

// ".T.", "12", "2.5", "\"text\"", "NIL", "{1, \"a\"}", "{\"K\"=>1}", "B{|x| x}", "O:CLASS", "D2025-01-31".
inline std::string show(const Value& v) {
    switch (v.type()) {
        case Type::Nil: return "NIL";
        case Type::Logical: return v.logical() ? ".T." : ".F.";
        case Type::Number: {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, v.num());
            return std::string(buf, r.ptr);
        }
        case Type::Text: return "\"" + v.text() + "\"";
        case Type::Date: {
            const Ymd d = toYmd(v.date());
            char buf[16];
            std::snprintf(buf, sizeof buf, "D%04d-%02d-%02d", d.year, d.month, d.day);
            return buf;
        }
        case Type::Timestamp: return "T" + std::to_string(v.timestamp().date.jd) + "+" + std::to_string(v.timestamp().ms);
        case Type::Array: {
            std::string s = "{";
            for (size_t i = 0; i < v.arr().size(); ++i) s += (i ? ", " : "") + show(v.arr()[i]);
            return s + "}";
        }
        case Type::Hash: {
            std::string s = "{";
            for (const auto& p : v.hashValue()) s += (s.size() > 1 ? ", " : "") + show(p.key) + "=>" + show(p.value);
            return s + (s.size() > 1 ? "}" : "=>}");
        }
        case Type::Block: return "B" + std::string(v.block().source());
        case Type::Object: return "O:" + std::string(v.object().className());
    }
    return "?";
}

// Sets a public variable, whether or not an earlier test declared it.
inline void setPublic(std::string_view name, Value v) { memvars().declarePublic(name) = std::move(v); }

// Fixture: work areas installed, the program-like handler.
class ExprTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousAreas_ = setWorkAreas(&areas);
        previousHandler_ = setErrorHandler([](Error& e) -> ErrorReply {
            if (e.genCode == EG_ZERODIV) return ErrorReply::substitute(Value(0));
            throw ErrorException(e);
        });
        settings().exact = false;
    }
    void TearDown() override {
        setWorkAreas(previousAreas_);
        setErrorHandler(previousHandler_);
        settings().exact = false;
    }

    static Value eval(std::string_view text) { return compile(text)->eval(); }
    static std::string shown(std::string_view text) { return show(eval(text)); }

    // The error that evaluating the text raises (a default Error when none).
    static Error failure(std::string_view text) {
        try {
            eval(text);
        } catch (const ErrorException& e) {
            return e.error();
        }
        return Error{};
    }

    MemoryAreas areas;

private:
    WorkAreas* previousAreas_ = nullptr;
    ErrorHandler previousHandler_;
};

}  // namespace vemo::expr::testing
