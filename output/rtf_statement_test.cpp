// Statements written as RTF files.
#include <gtest/gtest.h>

#include <iostream>

#include "output/rtf_demo_fixture.h"

namespace vemo {
namespace {

class RtfStatement : public RtfDemoTest {};

TEST_F(RtfStatement, Dump) {
    enterDemo();
    statement("MA");
    std::filesystem::copy_file(doc + "/TESZT.RTF", "/tmp/rtfs/MA.RTF", std::filesystem::copy_options::overwrite_existing);
    statement("E1");
    std::filesystem::copy_file(doc + "/TESZT.RTF", "/tmp/rtfs/E1.RTF", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace vemo
