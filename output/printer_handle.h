// A page printer passed by value through the routines called by name (the table printer
// W_TABLNY, the service sheet's WSZERVIZLAPNYOMT): an object that refers to the printer while
// the caller that made it keeps the printer alive.
#pragma once

#include "output/tprinter.h"
#include "platform/values/value.h"

namespace vemo {

Value printerValue(TPrinterBase& printer);
// The printer a value refers to; nullptr for any other value.
TPrinterBase* printerOf(const Value& v);

}  // namespace vemo
