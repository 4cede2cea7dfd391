// The document preview drawn headless with the dialogs of its outputs over it, read as a user
// reads the screen: the preview's frame stays whole under the RTF name dialog and its notes,
// under the PDF folder question and the folder chooser, and after each of them closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/tablak_nyomtatasa.h"
#include "domain/infokezel.h"
#include "output/dok_nyomtatas.h"
#include "output/rtf_demo_fixture.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/frame_check.h"
#include "platform/term/keys.h"

namespace vemo {
namespace {

using namespace term;
using namespace frame_check;

class PreviewFrames : public RtfDemoTest {
protected:
    void SetUp() override {
        RtfDemoTest::SetUp();
        enterDemo();
        std::filesystem::create_directories(doc);
        std::filesystem::create_directories(path0 + "/pdf");
        INFOKEZEL("MS_PDF", path0 + "/pdf");
        term->snapshotOnWait = true;
    }
};

// The fixed assets' table previewed from its entry: written as RTF (its name asked, the file's
// notes shown) and printed to PDF (the stored folder offered, another one looked for and the
// chooser left).
TEST_F(PreviewFrames, TheOutputsDialogsLeaveThePreviewWhole) {
    StandIn toPdf("WDOKNYOMT", [](Args&) { return Value(WDOKNYOMT("PDF")); });
    term->keys({K_F2, K_ENTER, K_ESC});
    term->keys({K_F10, K_DOWN, K_ENTER, K_ESC, K_ESC});
    TABLANY("T", "D57");
    ASSERT_EQ(term->snapshots.size(), 8u);  // the preview, the name, the notes, the preview, the folder twice, the chooser, the preview
    for (const std::string& shot : term->snapshots) EXPECT_EQ(joined(frameFaults(shot)), "") << shot;
    // Under the name dialog and the folder chooser the preview's bottom line, blanked of its
    // buttons, is still its own double rule from corner to corner.
    for (const size_t under : {1u, 6u}) {
        const std::string& shot = term->snapshots[under];
        const std::u32string last = decoded(shot.substr(shot.rfind('\n', shot.size() - 2) + 1));
        EXPECT_EQ(last.substr(0, 100), U" ╚" + std::u32string(97, U'═') + U"╝") << shot;
    }
}

}  // namespace
}  // namespace vemo
