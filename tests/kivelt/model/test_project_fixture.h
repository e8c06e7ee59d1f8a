// A small host for the project-record tests: a model object, a host project
// built in a fresh folder, its design-parameter store and a console that
// records every line and question and answers from a queue.
#pragma once
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <ruvSPara.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostProject.h"
#include "TempDir.h"

namespace projecttest {

class ProjectHost : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetAll();
        m_scope = std::make_unique<cmdmng::ConsoleScope>(console);
        ruvspara::Close();
        qtGlobalData::InitInstance();
    }

    void TearDown() override {
        m_scope.reset();
        cmdmng::ResetAll();
        ruvspara::Close();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        qtGlobalData::ExitInstance();
    }

    // A project of `storeys` storeys of 3000 mm on one standard storey with
    // one wall, installed as the host project in the temporary folder, with an
    // empty saved store (the defaults) in that folder.
    void OpenHostProject(int storeys = 3, bool masonryFlag = true, const std::wstring& name = L"demo") {
        GoxData::ModelBuilder b(name);
        const int a = b.Joint(0, 0), c = b.Joint(3600, 0);
        b.Wall(a, c, 240);
        b.Storeys(storeys, 0, 3000);
        b.MasonryFlag(masonryFlag);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(OpenFreshStore());
    }

    // The builder's model installed as the host project in the temporary
    // folder and opened as the host program opens it: the saved store in
    // that folder (holding the model's parameters when `modelParameters`,
    // else empty: the defaults), the building model and the tower
    // information.
    void InstallAndOpen(GoxData::ModelBuilder& b, bool modelParameters = false) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(modelParameters));
    }

    // The host model in hand opened as the host program opens it: the saved
    // store in the temporary folder (holding the model's parameters when
    // `modelParameters`, else empty: the defaults), the building model and
    // the tower information.
    void OpenProjectAndStore(bool modelParameters) {
        ASSERT_NO_FATAL_FAILURE(
            OpenFreshStore(modelParameters ? testsupport::ModelParameterValues() : ruvspara::Values{}));
        std::string error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    }

    // The saved store "Spara.par" of the temporary folder opened with
    // `values`; a store saved by an earlier case is removed first.
    void OpenFreshStore(const ruvspara::Values& values = {}) {
        std::filesystem::remove(dir / "Spara.par");
        std::string error;
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", values, &error)) << error;
    }

    // The example project `name` (a folder of examples/) copied into the
    // temporary folder (the exchange saves the store into the project
    // folder) and opened as the host program opens it: the building model,
    // the store filled from the model's parameters, the module state and the
    // tower information.
    void OpenExample(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadExample(name, dir));
        ASSERT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
    }

    // The opened host model converted as the calculation driver converts
    // it: the project's settings, the storeys with their members, and the
    // towers' storey areas.
    void ConvertOpenedModel() {
        ASSERT_EQ(Global().SetProjectInfo(0), 1);
        Global().CoverDataFromGox();
        ASSERT_GT(Global().GetFloorNum(), 0);
        Global().AfterCoverDataFromGox();
        Global().ResetFloorAreaByTower();
    }

    // The builder's model installed with its parameters, opened and
    // converted.
    void InstallAndConvert(GoxData::ModelBuilder& b) {
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b, true));
        ASSERT_NO_FATAL_FAILURE(ConvertOpenedModel());
    }

    // The walls' stiffness step, by finite elements (byFea) or by formula.
    static void StiffnessStep(bool byFea = true) {
        Global().GetProject().SetCalcWallStiffByFinite(byFea ? 1 : 0);
        Global().CalcWallStiffness();
    }

    // The model object's storeys bound to the host storeys.
    void MakeModelStoreys() {
        std::vector<qtFloor> floors;
        for (int i = 0; i < goxProjectInfo::NumFloor(); ++i) {
            qtFloor f;
            f.SetIndex(i);
            f.ResetGoxModelPtr();
            floors.push_back(f);
        }
        Global().SetFloorVector(floors);
    }

    // A value written to the store and saved, as the host dialog leaves it
    // (the exchange reloads the store from its file first).
    static void Put(int no, const ruvspara::Value& v) {
        ruvspara::Set(no, v);
        ruvSParaSave();
    }

    static int IntOf(int no) {
        const ruvSParaRecord* r = ruvGetSPara(no);
        return r && r->type == ruvSParaRecord::kInt ? r->iVal : -999999;
    }
    static float FloatOf(int no) {
        const ruvSParaRecord* r = ruvGetSPara(no);
        return r && r->type == ruvSParaRecord::kFloat ? r->fVal : -999999.0f;
    }
    static std::vector<int> IntsOf(int no) {
        const auto v = ruvspara::Snapshot()[no];
        const auto* p = std::get_if<std::vector<int>>(&v);
        return p ? *p : std::vector<int>{};
    }
    static std::vector<float> FloatsOf(int no) {
        const auto v = ruvspara::Snapshot()[no];
        const auto* p = std::get_if<std::vector<float>>(&v);
        return p ? *p : std::vector<float>{};
    }

    static qtGlobalData& Global() { return *qtGlobalData::Global(); }
    static qtProject& Project() { return Global().GetProject(); }

    // A command-window line, a question, that holds the text.
    bool Printed(const std::wstring& text) const {
        for (const auto& p : console.Prints())
            if (p.find(text) != std::wstring::npos)
                return true;
        return false;
    }
    bool Asked(const std::wstring& text) const {
        for (const auto& q : console.Questions())
            if (q.text.find(text) != std::wstring::npos)
                return true;
        return false;
    }

    std::vector<std::wstring> QuestionTexts() const {
        std::vector<std::wstring> out;
        for (const auto& q : console.Questions())
            out.push_back(q.text);
        return out;
    }

    testsupport::TempDir dir;
    cmdmng::ScriptedConsole console;

private:
    std::unique_ptr<cmdmng::ConsoleScope> m_scope;
};

}  // namespace projecttest
