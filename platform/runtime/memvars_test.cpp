#include "platform/runtime/memvars.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Memvars, PrivatesHideAndAreReleasedWithTheirFrame) {
    Memvars& m = memvars();
    m.declarePublic("mt_x", Value("public"));
    {
        PrivateFrame outer;
        m.declarePrivate("MT_X", Value("outer"));
        {
            PrivateFrame inner;
            EXPECT_EQ(m.find("mt_x")->text(), "outer");  // dynamic scope: callers' privates visible
            m.declarePrivate("mt_x", Value("inner"));
            m.assign("mt_y", Value(1));                   // undeclared: private of this frame
            EXPECT_EQ(m.find("Mt_X")->text(), "inner");
        }
        EXPECT_EQ(m.find("mt_x")->text(), "outer");
        EXPECT_EQ(m.find("mt_y"), nullptr);
        m.assign("mt_x", Value("changed"));
    }
    EXPECT_EQ(m.find("mt_x")->text(), "public");
}

TEST(Memvars, PublicDeclarationKeepsAnExistingPublic) {
    Memvars& m = memvars();
    m.declarePublic("mt_p");
    EXPECT_TRUE(m.find("mt_p")->isLogical());  // a new public starts as .F.
    m.assign("mt_p", Value(5));
    m.declarePublic("mt_p");
    EXPECT_EQ(m.find("mt_p")->num(), 5);
    MemvarSymbol& s = m.symbol("MT_P");
    EXPECT_TRUE(s.isPublic());
    m.release("mt_p");
    EXPECT_TRUE(m.find("mt_p")->isNil());
}

TEST(Memvars, ReleaseOfAPrivateUncoversTheOuterOne) {
    Memvars& m = memvars();
    m.declarePublic("mt_r", Value("pub"));
    PrivateFrame f;
    m.declarePrivate("mt_r", Value("priv"));
    m.release("mt_r");
    EXPECT_EQ(m.find("mt_r")->text(), "pub");
}

}  // namespace
}  // namespace vemo
