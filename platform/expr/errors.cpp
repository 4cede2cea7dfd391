// Error objects of names, elements and members.
#include "platform/expr/errors.h"

namespace vemo::expr {
namespace {

Error substitutable(int genCode, int subCode, const char* description, std::string operation) {
    Error e;
    e.genCode = genCode;
    e.subCode = subCode;
    e.description = description;
    e.operation = std::move(operation);
    e.canSubstitute = true;
    return e;
}

}  // namespace

Error noVariable(std::string name) {
    return substitutable(EG_NOVAR, 1003, "Variable does not exist", std::move(name));
}

Error noAlias(std::string alias) { return substitutable(EG_NOALIAS, 1002, "Alias does not exist", std::move(alias)); }

Error noMethod(std::string name, const Value& object) {
    Error e = substitutable(EG_NOMETHOD, 1004, "No exported method", std::move(name));
    e.hasArgs = true;
    e.args = {object};
    return e;
}

Error noMember(std::string name, const Value& object) {
    Error e = substitutable(EG_NOVARMETHOD, 1005, "No exported variable", "_" + name);
    e.hasArgs = true;
    e.args = {object};
    return e;
}

Error badElement(const char* op, int subCode, const Value& base, const Value& index) {
    return Error::argument(op, {base, index}, subCode);
}

Error noElement(const char* op, int subCode, const Value& base, const Value& index) {
    Error e = Error::argument(op, {base, index}, subCode, "Bound error");
    e.genCode = EG_BOUND;
    return e;
}

}  // namespace vemo::expr
