// Test fixture for screen flows: a fresh in-memory screen with the colour sets filled.
#pragma once

#include <gtest/gtest.h>

#include "platform/term/headless.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "ui/szinek.h"
#include "ui/uzenet.h"

namespace vemo {

class KepernyoTeszt : public ::testing::Test {
protected:
    void SetUp() override {
        term = &term::useHeadless();
        forgetToldMessages();
        SZINEK();
        term::screen().setColor("W/N,N/W,N/N,N/N,N/W");
        term::input().setEventMask(term::INKEY_KEYBOARD);
    }
    term::Headless* term = nullptr;

    // One row of a screen dump.
    static std::string sor(const std::string& dump, int row) {
        size_t at = 0;
        for (int r = 0; r < row && at != std::string::npos; ++r) at = dump.find('\n', at) + 1;
        return dump.substr(at, dump.find('\n', at) - at);
    }
};

}  // namespace vemo
