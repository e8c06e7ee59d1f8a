// The tool tip of a picked member: the member the entity's picking data
// names, its report block for the current drawing type, without indentation.
#include <GoxData/builder.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/GraphicFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <string>

#include "../model/test_project_fixture.h"

namespace {

class ToolTip : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        // One storey: a wall run (0,0) - (3600,0) - (7200,0) with a window,
        // a cross wall at its start.
        GoxData::ModelBuilder b(L"tip");
        const int a = b.Joint(0, 0), c = b.Joint(3600, 0), d = b.Joint(7200, 0), e = b.Joint(0, 4000);
        b.Wall(a, c, 240).Window(1200, 1200);
        b.Wall(c, d, 240);
        b.Wall(a, e, 240);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 1);
    }

    static qtFloor& Storey() { return (*Global().GetFloorVector())[0]; }

    // A line carrying the picking set "qtXData" with the four numbers.
    static qoiObjectID Entity(int kind, int storey, int member, int sub) {
        qoiXDataDict& over = GraphicFunc::GetOverrideXDataDict();
        over.Clear();
        KiveltFun::SetQTXDataDict(over, kind, storey, member, sub);
        qoiObjectID id = 0;
        GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &id);
        over.Clear();
        return id;
    }

    static std::wstring Joined(const CStringArray& lines) {
        std::wstring s;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            s += lines[i].GetString();
        return s;
    }
};

TEST_F(ToolTip, BlockOfThePickedMemberByDrawingType) {
    ASSERT_FALSE(Storey().GetBigWallVector()->empty());
    ASSERT_FALSE(Storey().GetSmallWallVector()->empty());
    qtBigWall& big = Storey().GetBigWallVector()->front();
    qtSmallWall& small = Storey().GetSmallWallVector()->front();
    big.SetShearV(12.5);
    small.SetShearV(6.0);
    const qoiObjectID onBig = Entity(4, 0, big.GetID(), 0);
    const qoiObjectID onSmall = Entity(8, 0, small.GetID(), 0);

    struct Case {
        int drawType;
        const wchar_t* bigStart;    // null: empty text
        const wchar_t* smallStart;
    };
    const Case cases[] = {
        {3, L"   --------------------抗震计算结果", L"   --------------------抗震计算结果"},
        {0x1004, L"   --------------------抗震计算结果", L"   --------------------抗震计算结果"},  // test flag ignored
        {5, nullptr, L"   --------------------受压计算结果"},
        {7, nullptr, nullptr},
        {1, L"BW=", L"SW="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawType);
        Global().SetDrawFlag(c.drawType);
        CString text = L"old";
        ASSERT_EQ(KiveltFun::GetToolTipByXData(onBig, gePoint3d(0, 0, 0), text), 1);
        CStringArray want;
        big.OutputQTDetail(c.drawType & 0xFFF, want);
        EXPECT_EQ(std::wstring(text.GetString()), Joined(want));
        if (c.bigStart)
            EXPECT_EQ(std::wstring(text.GetString()).rfind(c.bigStart, 0), 0u);
        else
            EXPECT_TRUE(text.IsEmpty());

        ASSERT_EQ(KiveltFun::GetToolTipByXData(onSmall, gePoint3d(0, 0, 0), text), 1);
        CStringArray wantSmall;
        small.OutputQTDetail(c.drawType & 0xFFF, wantSmall);
        EXPECT_EQ(std::wstring(text.GetString()), Joined(wantSmall));
        if (c.smallStart)
            EXPECT_EQ(std::wstring(text.GetString()).rfind(c.smallStart, 0), 0u);
        else
            EXPECT_TRUE(text.IsEmpty());
    }
}

// Kinds without a tool tip, members that are missing, entities without
// picking data.
TEST_F(ToolTip, KindsAndMissingMembers) {
    Global().SetDrawFlag(1);
    struct Case {
        int kind, storey, member;
        int result;
    };
    const Case cases[] = {
        {2, 0, 0, 1},      // storey caption: a tip without text
        {4, 0, 999, 1},    // a big wall that is not there: no lines
        {32, 0, 999, 1},   // no such local-compression point
        {3, 0, 0, 0},      // not a member kind
        {64, 0, 0, 0},     // columns have no tip
        {128, 0, 0, 0},
        {8, 7, 0, 0},      // no such storey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " storey " << c.storey << " member " << c.member);
        CString text = L"old";
        EXPECT_EQ(KiveltFun::GetToolTipByXData(Entity(c.kind, c.storey, c.member, 0), gePoint3d(0, 0, 0), text),
                  c.result);
        EXPECT_TRUE(text.IsEmpty());
    }
    qoiObjectID bare = 0;
    GraphicFunc::GetOverrideXDataDict().Clear();
    GraphicFunc::AddLine2d(gePoint2d(0, 0), gePoint2d(1, 0), &bare);
    CString text = L"old";
    EXPECT_EQ(KiveltFun::GetToolTipByXData(bare, gePoint3d(0, 0, 0), text), 0);
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
