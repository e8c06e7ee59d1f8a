#include <gtest/gtest.h>

#include <afx/standin.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/KiveltFun.h>

TEST(KiveltApp, CreatesAndDeletesTheGlobalModelObject) {
    EXPECT_EQ(qtGlobalData::Global(), nullptr);
    EXPECT_EQ(AfxInitApps(), 0);
    ASSERT_NE(qtGlobalData::Global(), nullptr);
    EXPECT_NE(qtGlobalData::GlobalOld(), nullptr);
    EXPECT_EQ(qtGlobalData::GetTestPara(1), 0);
    EXPECT_EQ(qtGlobalData::GetTestPara(2), 0);
    AfxTermApps();
    EXPECT_EQ(qtGlobalData::Global(), nullptr);
    EXPECT_EQ(qtGlobalData::GlobalOld(), nullptr);
}

TEST(KiveltFun, SharedTexts) {
    EXPECT_STREQ(KiveltFun::kQT3DFolder, L"$QT3D\\");
    EXPECT_EQ(std::wstring(KiveltFun::kOutputPre), std::wstring(8, L' '));
    EXPECT_STREQ(KiveltFun::kLocPressPadNames[1], L"砼刚性垫块");
}
