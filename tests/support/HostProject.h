// What the tests share to stand a model up as the host project: an example
// building copied into a project folder and loaded, and the loaded model's
// design parameters in the form the parameter store takes them.
#pragma once
#include <gtest/gtest.h>

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <ruvSPara/standin.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

// The design parameters of the host model in hand, each as the store holds
// it: a scalar as one int or float, an array as a list of them. A parameter
// without values is left out.
inline ruvspara::Values ModelParameterValues() {
    ruvspara::Values values;
    for (const auto& [no, p] : GoxData::CurrentModel()->parameters) {
        if (p.values.empty())
            continue;
        if (p.isArray && p.isFloat)
            values[no] = std::vector<float>(p.values.begin(), p.values.end());
        else if (p.isArray)
            values[no] = std::vector<int>(p.values.begin(), p.values.end());
        else if (p.isFloat)
            values[no] = static_cast<float>(p.values[0]);
        else
            values[no] = static_cast<int>(p.values[0]);
    }
    return values;
}

// The model file at `relative` in the source tree copied into `folder` as
// its building.json and loaded as the host project.
inline void LoadModel(const std::filesystem::path& relative, const TempDir& folder) {
    const char* source = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::copy_file(std::filesystem::path(source) / relative, folder / "building.json",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.WinFolder().c_str()), 0) << GoxData::LastError();
}

// The model file of the example `name` (a folder of examples/) copied into
// `folder` and loaded as the host project.
inline void LoadExample(const std::string& name, const TempDir& folder) {
    LoadModel(std::filesystem::path("examples") / name / "building.json", folder);
}

}  // namespace testsupport
