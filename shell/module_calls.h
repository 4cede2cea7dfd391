// Calls from the menus and the dispatcher into modules that register their routines by name
// (the company register, the statements, the documents, the filing...). A routine that is
// not registered belongs to a module this build does not have yet: the call raises
// NotAvailable, and the command that made it answers with NEMELERHETO's message and has
// changed nothing, because every command calls its routines only after its refusals.
#pragma once

#include <exception>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

class NotAvailable : public std::exception {
public:
    const char* what() const noexcept override { return "routine not available in this build"; }
};

bool registered(std::string_view name);
// Calls a registered routine; NotAvailable when none is registered under the name.
Value callRegistered(std::string_view name, std::vector<Value> args = {});
// "Not available in this version", in the notice colours.
void NEMELERHETO();

}  // namespace vemo
