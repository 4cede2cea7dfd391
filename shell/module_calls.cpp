// Calls by name into the routines other modules register.
#include "shell/module_calls.h"

#include "platform/runtime/functions.h"
#include "platform/term/utf8.h"
#include "shell/uzenet.h"

namespace vemo {

bool registered(std::string_view name) { return functions().find(name) != nullptr; }

Value callRegistered(std::string_view name, std::vector<Value> args) {
    if (!registered(name)) throw NotAvailable();
    return callFunction(name, args);
}

void NEMELERHETO() {
    static const std::string text = term::cp852("Ez a menüpont ebben a programváltozatban még nem érhető el.");
    UzenetParam p;
    p.scheme = "zold";
    p.sound = "nincshang";
    W_UZENET(text, p);
}

}  // namespace vemo
