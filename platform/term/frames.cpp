// Frame strings for both character tables.
#include "platform/term/frames.h"

#include "platform/values/codepage.h"

namespace vemo::term {

std::string singleFrame() {
    return cp::current() == cp::Table::HUWIN ? "\x83\x81\x84\x82\x8B\x81\x88\x82" : "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
}

std::string doubleFrame() {
    return cp::current() == cp::Table::HUWIN ? "\x98\x96\x9B\x97\xA2\x96\xA1\x97" : "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";
}

}  // namespace vemo::term
