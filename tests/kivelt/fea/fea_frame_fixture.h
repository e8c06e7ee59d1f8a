// A host storey built with the model builder, installed as the host project
// and converted into the masonry model, for the frame and axis-run tests.
#pragma once
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <string>

#include "../model/test_project_fixture.h"

namespace featest {

class FeaStorey : public projecttest::ProjectHost {
protected:
    void TearDown() override {
        qtProcShow::TotalEnd();
        ProjectHost::TearDown();
    }

    // Installs the builder's model with an empty parameter store and
    // converts it; the first storey's host storey and masonry storey.
    void Convert(GoxData::ModelBuilder& b) {
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        Global().CoverDataFromGox();
        ASSERT_GE(Global().GetFloorNum(), 1);
        storey = Global().GetFloor(0);
        ASSERT_NE(storey, nullptr);
        mf = storey->GetGoxModelFloor();
        ASSERT_NE(mf, nullptr);
    }

    qtFloor* storey = nullptr;
    goxModelFloor* mf = nullptr;
};

}  // namespace featest
