// The run-time errors that expressions raise about names, elements and members, built in
// one place so that their codes and descriptions stay the platform's.
#pragma once

#include <string>

#include "platform/runtime/error.h"

namespace vemo::expr {

Error noVariable(std::string name);                       // EG_NOVAR 1003
Error noAlias(std::string alias);                         // EG_NOALIAS 1002
Error noMethod(std::string name, const Value& object);    // EG_NOMETHOD 1004
Error noMember(std::string name, const Value& object);    // EG_NOVARMETHOD 1005 (assignment)
Error badElement(const char* op, int subCode, const Value& base, const Value& index);  // EG_ARG
Error noElement(const char* op, int subCode, const Value& base, const Value& index);   // EG_BOUND

}  // namespace vemo::expr
