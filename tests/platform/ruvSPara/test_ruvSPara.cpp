#include <gtest/gtest.h>

#include <ruvSPara.h>
#include <ruvSPara/standin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"

using testsupport::TempDir;

namespace {

// Reads the value the way the callers do: the 32-bit word at byte offset 8.
int IntAt8(const ruvSParaRecord* rec) {
    int v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(rec) + 8, sizeof v);
    return v;
}

class ParameterStore : public ::testing::Test {
protected:
    void TearDown() override { ruvspara::Close(); }
    TempDir dir;
};

}  // namespace

TEST_F(ParameterStore, NewProjectHasTheDefaultsAndTheModelValues) {
    std::string error;
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{302, 30204}, {1101, 2}, {9999, 1.5f}}, &error)) << error;
    EXPECT_EQ(IntAt8(ruvGetSPara(101)), 10111);
    EXPECT_EQ(ruvGetSPara(302)->iVal, 30204);
    EXPECT_EQ(ruvGetSPara(1101)->type, ruvSParaRecord::kFloat);  // an int given for a float parameter
    EXPECT_FLOAT_EQ(ruvGetSPara(1101)->fVal, 2.0f);
    EXPECT_FLOAT_EQ(ruvGetSPara(9999)->fVal, 1.5f);
    EXPECT_EQ(ruvGetSPara(4242), nullptr);
    // Every number read unconditionally when the project takes the host's parameters.
    for (int no : {302, 303, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 801, 803, 804, 805, 1113, 1112, 1812,
                   901, 106, 1111, 101, 1109, 1813, 1110, 212, 213, 214})
        EXPECT_NE(ruvGetSPara(no), nullptr) << no;
    const ruvSParaRecord* w = ruvGetSPara(214);
    ASSERT_EQ(w->type, ruvSParaRecord::kFloatArray);
    EXPECT_FLOAT_EQ(w->pFloat[0], 12.0f);
    EXPECT_FLOAT_EQ(w->pFloat[3], -0.5f);
    EXPECT_EQ(ruvGetSPara(1119)->pFloat, nullptr);
}

TEST_F(ParameterStore, ModelValuesOfTheWrongKindAreRefused) {
    std::string error;
    EXPECT_FALSE(ruvspara::Open(dir / "para.json", {{302, 30204.5f}}, &error));
    EXPECT_NE(error.find("302"), std::string::npos);
    EXPECT_FALSE(ruvspara::Open(dir / "para.json", {{214, 1}}, &error));
    EXPECT_NE(error.find("214"), std::string::npos);
}

TEST_F(ParameterStore, ArraysTakeTheirLengthFromElementZero) {
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {}, nullptr));
    int segs[] = {4, 3, 6, 0, 99};  // 99 lies beyond the count word
    ruvSetSPara(213, segs);
    float grades[] = {4.0f, 1, 1, 6, 7.5f, 99.0f};
    ruvSetSPara(1119, grades);
    const auto snap = ruvspara::Snapshot();
    EXPECT_EQ(std::get<std::vector<int>>(snap.at(213)), (std::vector<int>{4, 3, 6, 0}));
    EXPECT_EQ(std::get<std::vector<float>>(snap.at(1119)), (std::vector<float>{4.0f, 1, 1, 6, 7.5f}));
}

// A count word that claims more elements than an array holds (a direct set
// of the host's own) is cut to what is held, so a reader that trusts it
// behind the raw pointer never reads past the array.
TEST_F(ParameterStore, ACountWordNeverClaimsMoreThanTheArrayHolds) {
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {}, nullptr));
    struct Case {
        std::vector<int> ints;
        int count;
    };
    for (const Case& c : {Case{{9, 1, 2}, 3}, Case{{-1, 5}, 2}, Case{{2, 7, 8}, 2}}) {
        ruvspara::Set(213, c.ints);
        EXPECT_EQ(ruvGetSPara(213)->pInt[0], c.count);
    }
    ruvspara::Set(1119, std::vector<float>{40.0f, 1, 2});
    EXPECT_EQ(ruvGetSPara(1119)->pFloat[0], 2.0f);
}

// A list of either file whose count word does not say what the list holds
// is refused before the store could fit the count to it: the masonry grades
// of 1119 with a count above or below the values held (a record lost or one
// too many), and the other lists with a count word.
TEST_F(ParameterStore, AListWhoseCountWordDoesNotMatchItIsRefusedFromEitherFile) {
    struct Case {
        int no;
        ruvspara::Value model;
        const char* saved;
        const char* said;
    };
    const Case cases[] = {
        // Six storeys' records announced (39), five held (33 values).
        {1119, std::vector<float>{39, 5, 1, 6, 1, 1, 10, 10, 20, 0, 2, 1, 10, 10, 20, 0, 3, 1, 7.5f, 10, 20, 0,
                                  4, 1, 7.5f, 10, 20, 0, 5, 1, 5, 10, 20, 0},
         R"("floats": [39, 5, 1, 6, 1, 1, 10, 10, 20, 0, 2, 1, 10, 10, 20, 0, 3, 1, 7.5, 10, 20, 0,)"
         R"( 4, 1, 7.5, 10, 20, 0, 5, 1, 5, 10, 20, 0])",
         "count word (element 0) is 39, but the list holds 33 values after it"},
        // One storey announced (9), a second record left behind it.
        {1119, std::vector<float>{9, 1, 1, 6, 1, 1, 10, 10, 20, 0, 2, 1, 10, 10, 20, 0},
         R"("floats": [9, 1, 1, 6, 1, 1, 10, 10, 20, 0, 2, 1, 10, 10, 20, 0])",
         "count word (element 0) is 9, but the list holds 15 values after it"},
        {213, std::vector<int>{3, 6, 0, 0}, R"("ints": [3, 6, 0, 0])",
         "count word (element 0) is 3, but the list has 4 elements"},
        {214, std::vector<float>{12, 1, 0.8f, -0.5f, -0.7f}, R"("floats": [12, 1, 0.8, -0.5, -0.7])",
         "count word (element 0) is 12, but the list holds 4 values after it"},
        {1808, std::vector<float>{2, 1}, R"("floats": [2, 1])",
         "count word (element 0) is 2, but the list holds 1 values after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        ruvspara::Close();
        const auto before = ruvspara::Snapshot();
        std::string error;
        EXPECT_FALSE(ruvspara::Open(dir / "none.json", {{c.no, c.model}}, &error));
        EXPECT_NE(error.find("building model's design parameter " + std::to_string(c.no) + " ("), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(ruvspara::Snapshot(), before);

        std::ofstream(dir / "para.json", std::ios::trunc) << R"({"values": [{"no": )" << c.no << ", " << c.saved << "}]}";
        error.clear();
        EXPECT_FALSE(ruvspara::Open(dir / "para.json", {}, &error));
        EXPECT_NE(error.find("para.json: design parameter " + std::to_string(c.no) + " ("), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(ruvspara::Snapshot(), before);
    }
    // Counts that say what their lists hold, and an empty list, are taken.
    const ruvspara::Values fitting = {{1119, std::vector<float>{}}, {213, std::vector<int>{4, 6, 0, 0}},
                                      {1808, std::vector<float>{1, 0.9f}}};
    std::string error;
    EXPECT_TRUE(ruvspara::Open(dir / "none.json", fitting, &error)) << error;
}

TEST_F(ParameterStore, SaveAndReloadKeepKindsAndValues) {
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{302, 30203}}, nullptr));
    ruvSetSPara(1112, 111201);
    ruvSetSPara(202, 0.45f);
    ASSERT_EQ(ruvSParaSave(), 1);
    ruvSetSPara(1112, 111202);
    ASSERT_EQ(ruvSParaReload(), 1);
    EXPECT_EQ(ruvGetSPara(1112)->iVal, 111201);

    // A new session: the model says 30204 but the saved store wins.
    ruvspara::Close();
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{302, 30204}}, nullptr));
    EXPECT_EQ(ruvGetSPara(302)->iVal, 30203);
    EXPECT_FLOAT_EQ(ruvGetSPara(202)->fVal, 0.45f);
    EXPECT_EQ(ruvGetSPara(214)->type, ruvSParaRecord::kFloatArray);
}

TEST_F(ParameterStore, TheSavedFileHoldsAndItsDifferencesFromTheModelAreListed) {
    std::ofstream(dir / "para.json") << R"({"values": [
        {"no": 302, "int": 30202}, {"no": 202, "float": 0.45}, {"no": 1101, "float": 2.5},
        {"no": 213, "ints": [4, 2, 0, 0]}, {"no": 214, "floats": [12, 1, 0.8, -0.5, -0.7, 0, 0, 0, 0, 0, 0, 0, 0]},
        {"no": 606, "int": 1}]})";
    const ruvspara::Values model = {
        {302, 30203},                                        // differs
        {202, 0.45f},                                        // the same
        {1101, 3},                                           // an int for a float parameter, differs
        {213, std::vector<int>{4, 4, 0, 0}},                 // differs
        {214, std::vector<int>{12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // ints for a float list, differs
        {801, 25.0f},                                        // not saved
    };
    std::string error;
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", model, &error)) << error;
    const auto& o = ruvspara::Overrides();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].no, 213);
    EXPECT_EQ(std::get<std::vector<int>>(o[0].model), (std::vector<int>{4, 4, 0, 0}));
    EXPECT_EQ(std::get<std::vector<int>>(o[0].saved), (std::vector<int>{4, 2, 0, 0}));
    EXPECT_EQ(o[1].no, 214);
    EXPECT_EQ(o[2].no, 302);
    EXPECT_EQ(std::get<int>(o[2].model), 30203);
    EXPECT_EQ(std::get<int>(o[2].saved), 30202);
    EXPECT_EQ(o[3].no, 1101);
    EXPECT_FLOAT_EQ(std::get<float>(o[3].model), 3.0f);
    EXPECT_FLOAT_EQ(std::get<float>(o[3].saved), 2.5f);
    // The saved values are the ones in force.
    EXPECT_EQ(ruvGetSPara(302)->iVal, 30202);
    EXPECT_FLOAT_EQ(ruvGetSPara(1101)->fVal, 2.5f);
    EXPECT_EQ(ruvGetSPara(213)->pInt[1], 2);
    EXPECT_EQ(ruvGetSPara(606)->iVal, 1);

    ruvspara::Close();
    EXPECT_TRUE(ruvspara::Overrides().empty());
    // Without a saved file nothing is overridden.
    ASSERT_TRUE(ruvspara::Open(dir / "none.json", model, &error)) << error;
    EXPECT_TRUE(ruvspara::Overrides().empty());
    EXPECT_EQ(ruvGetSPara(302)->iVal, 30203);
}

TEST_F(ParameterStore, TheDefaultWindSegmentCoversEveryStorey) {
    // A storey at position k (from 0) gets the shape coefficients of the first
    // of the 212 segments whose highest storey (213, element i + 1) is at
    // least k, and no wind without one. Models hold up to 300 storeys.
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {}, nullptr));
    const ruvSParaRecord* count = ruvGetSPara(212);
    const ruvSParaRecord* tops = ruvGetSPara(213);
    ASSERT_EQ(count->type, ruvSParaRecord::kInt);
    ASSERT_EQ(tops->type, ruvSParaRecord::kIntArray);
    ASSERT_EQ(tops->pInt[0], 4);
    ASSERT_GE(count->iVal, 1);
    for (int k = 0; k < 300; ++k) {
        bool windy = false;
        for (int i = 0; i < std::min(count->iVal, 3) && !windy; ++i) windy = tops->pInt[i + 1] >= k;
        ASSERT_TRUE(windy) << "storey position " << k;
    }
    // A model's own segments replace the default.
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{213, std::vector<int>{4, 6, 0, 0}}}, nullptr));
    EXPECT_EQ(ruvGetSPara(213)->pInt[1], 6);
}

TEST_F(ParameterStore, ADamagedFileLeavesTheStoreAsItWas) {
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{302, 30203}}, nullptr));
    const auto before = ruvspara::Snapshot();
    const char* damaged[] = {
        "{\"values\": [ {\"no\": 302, \"int\": 30205} ",                  // cut short
        "{\"values\": {\"302\": 30205}}",                                 // not a list
        "{\"values\": [ {\"no\": \"302\", \"int\": 30205} ]}",            // number is not an integer
        "{\"values\": [ {\"no\": 302, \"ints\": 30205} ]}",               // wrong kind
        "{\"values\": [ {\"no\": 302} ]}",                                // no value
    };
    for (const char* text : damaged) {
        std::ofstream(dir / "para.json", std::ios::trunc) << text;
        EXPECT_EQ(ruvSParaReload(), 0) << text;
        EXPECT_EQ(ruvspara::Snapshot(), before) << text;
        std::string error;
        EXPECT_FALSE(ruvspara::Open(dir / "para.json", {}, &error)) << text;
        EXPECT_NE(error.find("para.json"), std::string::npos) << error;
        EXPECT_EQ(ruvspara::Snapshot(), before) << text;
    }
}

TEST_F(ParameterStore, DialogHookAndNames) {
    int seen = 0;
    ruvspara::SetDialogHook([&](int type) { seen = type; });
    const int before = ruvspara::DialogCount();
    ruvShowParaDlg(10112);
    EXPECT_EQ(seen, 10112);
    EXPECT_EQ(ruvspara::DialogCount(), before + 1);
    ruvspara::SetDialogHook(nullptr);
    EXPECT_STREQ(ruvGetParaName(30202), L"7度(0.10g)");
    EXPECT_STREQ(ruvGetParaName(12345), L"");
}

// ---------------------------------------------------------------- ranges

namespace {

// A value outside its parameter's range, as the building model gives it and
// as the saved file writes it, with what the message must show.
struct OutOfRange {
    int no;
    ruvspara::Value model;
    const char* saved;    // the value member of the file's entry
    const char* meaning;  // part of the parameter's meaning
    const char* value;    // the value as shown
    const char* range;
};

const OutOfRange kOutOfRange[] = {
    // A seismic force of the wrong sign, a negative gravity load, no intensity.
    {313, -1.0f, R"("float": -1)", "alpha max", "= -1 ", "(0, 1.4]"},
    {804, -19.0f, R"("float": -19)", "unit weight of brick masonry", "= -19 ", "[5, 30]"},
    {302, 99999, R"("int": 99999)", "seismic intensity", "= 99999 ", "{30201, 30202, 30203, 30204, 30205, 30206}"},
    // Either side of a few limits.
    {313, 0.0f, R"("float": 0)", "alpha max", "= 0 ", "(0, 1.4]"},
    {313, 1.41f, R"("float": 1.41)", "alpha max", "= 1.41 ", "Table 5.1.4-1"},
    {302, 30200, R"("int": 30200)", "seismic intensity", "= 30200 ", "{30201,"},
    {302, 30207, R"("int": 30207)", "seismic intensity", "= 30207 ", "{30201,"},
    {202, 0.29f, R"("float": 0.29)", "basic wind pressure", "= 0.29 ", "[0.3, 3] (at least 0.3, GB 50009-2012 8.1.2)"},
    {801, 30.5f, R"("float": 30.5)", "unit weight of concrete", "= 30.5 ", "[10, 30]"},
    {1110, -1, R"("int": -1)", "bottom-frame storeys", "= -1 ", "[0, 300]"},
    {1110, 301, R"("int": 301)", "bottom-frame storeys", "= 301 ", "[0, 300]"},
    {1102, 110204, R"("int": 110204)", "construction quality", "= 110204 ", "{110201, 110202, 110203}"},
    {901, 0.89f, R"("float": 0.89)", "importance factor", "= 0.89 ", "GB 50003-2011 4.1.5"},
    {1116, 2, R"("int": 2)", "seismic check switch", "= 2 ", "{0, 1}"},
    {213, std::vector<int>{4, 301, 0, 0}, R"("ints": [4, 301, 0, 0])", "highest storey", "element 1 is 301", "[0, 300]"},
    {214, std::vector<float>{12, 1, 0.8f, -0.5f, -9}, R"("floats": [12, 1, 0.8, -0.5, -9])", "shape coefficients",
     "element 4 is -9", "[-5, 5]"},
};

void ExpectNamed(const std::string& message, const OutOfRange& c) {
    EXPECT_NE(message.find("design parameter " + std::to_string(c.no) + " ("), std::string::npos) << message;
    EXPECT_NE(message.find(c.meaning), std::string::npos) << message;
    EXPECT_NE(message.find(c.value), std::string::npos) << message;
    EXPECT_NE(message.find(c.range), std::string::npos) << message;
}

}  // namespace

TEST_F(ParameterStore, AValueOutsideItsRangeIsRefusedFromTheModelAndFromTheSavedFile) {
    for (const OutOfRange& c : kOutOfRange) {
        SCOPED_TRACE(c.no);
        ruvspara::Close();
        const auto before = ruvspara::Snapshot();
        std::string error;
        // From the building model: nothing opened, the store as it was.
        EXPECT_FALSE(ruvspara::Open(dir / "none.json", {{c.no, c.model}}, &error));
        ExpectNamed(error, c);
        EXPECT_NE(error.find("building model"), std::string::npos) << error;
        EXPECT_EQ(ruvspara::Snapshot(), before);

        // From the saved file, on open.
        std::ofstream(dir / "para.json", std::ios::trunc)
            << R"({"values": [{"no": 101, "int": 10111}, {"no": )" << c.no << ", " << c.saved << "}]}";
        error.clear();
        EXPECT_FALSE(ruvspara::Open(dir / "para.json", {}, &error));
        ExpectNamed(error, c);
        EXPECT_NE(error.find("para.json"), std::string::npos) << error;
        EXPECT_EQ(ruvspara::Snapshot(), before);
    }
}

TEST_F(ParameterStore, AReloadOfAnOutOfRangeFileKeepsTheValuesInForceAndSaysWhy) {
    std::vector<std::string> said;
    ruvspara::SetMessageHook([&](const std::string& m) { said.push_back(m); });
    for (const OutOfRange& c : kOutOfRange) {
        SCOPED_TRACE(c.no);
        said.clear();
        std::filesystem::remove(dir / "para.json");
        ASSERT_TRUE(ruvspara::Open(dir / "para.json", {}, nullptr));
        ASSERT_EQ(ruvSParaSave(), 1);
        const auto before = ruvspara::Snapshot();
        std::ofstream(dir / "para.json", std::ios::trunc)
            << R"({"values": [{"no": 302, "int": 30204}, {"no": )" << c.no << ", " << c.saved << "}]}";
        EXPECT_EQ(ruvSParaReload(), 0);
        EXPECT_EQ(ruvspara::Snapshot(), before);  // not even the valid 302 of the file
        ASSERT_EQ(said.size(), 1u);
        ExpectNamed(said[0], c);
        EXPECT_NE(said[0].find("para.json"), std::string::npos) << said[0];
        EXPECT_EQ(ruvspara::LastError(), said[0]);
    }
    ruvspara::SetMessageHook(nullptr);
}

TEST_F(ParameterStore, ValuesOnTheLimitsAndThoseOfTheExamplesAreTaken) {
    // On the limits, and the examples' own values of the three parameters.
    const ruvspara::Values model = {{313, 1.40f}, {804, 5.0f}, {302, 30206}, {202, 0.3f}, {1110, 300},
                                    {213, std::vector<int>{4, 300, 0, 0}}};
    std::string error;
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", model, &error)) << error;
    EXPECT_FLOAT_EQ(ruvGetSPara(313)->fVal, 1.40f);
    EXPECT_EQ(ruvGetSPara(302)->iVal, 30206);
    for (const char* entries : {R"({"no": 313, "float": 0.08}, {"no": 804, "float": 19}, {"no": 302, "int": 30202})",
                                R"({"no": 313, "float": 0.12}, {"no": 804, "float": 19.0}, {"no": 302, "int": 30203})"}) {
        std::ofstream(dir / "para.json", std::ios::trunc) << R"({"values": [)" << entries << "]}";
        ASSERT_TRUE(ruvspara::Open(dir / "para.json", model, &error)) << error;
        EXPECT_FLOAT_EQ(ruvGetSPara(804)->fVal, 19.0f);
        ASSERT_EQ(ruvSParaReload(), 1);
    }
    // The store's own defaults are within their ranges.
    for (const auto& [no, value] : ruvspara::Defaults())
        EXPECT_EQ(ruvspara::CheckRange(no, value), "") << no;
}

TEST_F(ParameterStore, RangesHoldForTheDecimalAsWrittenWithTheirEndsIncluded) {
    // The float nearest 0.9 lies below 0.9, the one nearest 1.4 above it:
    // both ends are taken, from the model and from the saved file, as the
    // decimals they were written as; just beyond them is refused.
    struct Case {
        int no;
        const char* written;
        bool taken;
    };
    const Case cases[] = {
        {901, "0.9", true},   {901, "1.5", true},   {901, "0.8999999", false}, {901, "1.5000001", false},
        {313, "1.4", true},   {313, "1.40", true},  {313, "1.4000001", false}, {202, "0.3", true},
        {202, "3.0", true},   {202, "0.2999999", false}, {1105, "1.0", true}, {1105, "1.0000001", false},
        {214, "[2, 5, -5]", true}, {214, "[1, 5.000001]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.no) + " = " + c.written);
        const bool list = c.written[0] == '[';
        std::vector<double> numbers;
        for (const char* at = c.written + (list ? 1 : 0); *at && *at != ']';) {
            char* end = nullptr;
            numbers.push_back(std::strtod(at, &end));
            at = end;
            while (*at == ',' || *at == ' ')
                ++at;
        }
        std::string error;
        ruvspara::Close();
        EXPECT_EQ(ruvspara::Open(dir / "none.json", {{c.no, ruvspara::ModelValue(numbers, list, true)}}, &error),
                  c.taken)
            << error;
        ruvspara::Close();
        std::ofstream(dir / "para.json", std::ios::trunc)
            << R"({"values": [{"no": )" << c.no << (list ? R"(, "floats": )" : R"(, "float": )") << c.written
            << "}]}";
        EXPECT_EQ(ruvspara::Open(dir / "para.json", {}, &error), c.taken) << error;
        // A value just beyond a limit shows as written, never as the limit.
        if (!c.taken) {
            EXPECT_NE(error.find((list ? " is " : " = ") + std::string(list ? "5.000001" : c.written) + " is outside"),
                      std::string::npos)
                << error;
        }
    }
}

// A number below the double range reads as 0 (or the nearest subnormal):
// the message names it as the file writes it, not as "= 0". Where 0 lies
// within the range it is taken as 0.
TEST_F(ParameterStore, ANumberBelowTheDoubleRangeIsNamedAsWritten) {
    struct Case {
        const char* entry;
        const char* said;  // null: taken as 0
    };
    const Case cases[] = {
        {R"("no": 313, "float": 1e-400)", "design parameter 313 (alpha max, the maximum horizontal seismic influence "
                                          "coefficient) = 1e-400 is outside its range (0, 1.4]"},
        {R"("float": -2.5E-400, "no": 901)", " = -2.5E-400 is outside its range [0.9, 1.5]"},
        {R"("no": 1105, "float": 4e-320)", " = 4e-320 is outside its range (0, 1]"},
        {R"("no": 1107, "float": 1e-400)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ruvspara::Close();
        std::ofstream(dir / "para.json", std::ios::trunc)
            << R"({"values": [{"no": 302, "int": 30202}, {)" << c.entry << "}]}";
        std::string error;
        EXPECT_EQ(ruvspara::Open(dir / "para.json", {}, &error), c.said == nullptr) << error;
        if (c.said) {
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            EXPECT_NE(error.find("para.json: design parameter"), std::string::npos) << error;
        } else {
            EXPECT_EQ(ruvGetSPara(1107)->fVal, 0.0f);
        }
    }
}

TEST_F(ParameterStore, AFloatIsSavedAsTheShortestDecimalThatReadsBackAsIt) {
    // The file of an older save wrote the double the float holds; it is read
    // as before, and a save writes the decimals back.
    std::ofstream(dir / "para.json") << R"({"values": [{"no": 901, "float": 0.8999999761581421},
        {"no": 313, "float": 0.1599999964237213}, {"no": 214, "floats": [2, 0.800000011920929, -0.5]}]})";
    std::string error;
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{202, 0.35f}}, &error)) << error;
    EXPECT_EQ(ruvGetSPara(901)->fVal, 0.9f);
    EXPECT_EQ(ruvGetSPara(313)->fVal, 0.16f);
    ruvSetSPara(1105, 0.7f);
    ASSERT_EQ(ruvSParaSave(), 1);
    std::ifstream in(dir / "para.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* written :
         {"\"float\": 0.9,", "\"float\": 0.16,", "\"float\": 0.35,", "\"float\": 0.7,", " 0.8,\n", " -0.5\n"})
        EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
    EXPECT_EQ(text.find("0.1599999"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.899999"), std::string::npos) << text;

    // Read again and saved again: the same file, value for value.
    const auto saved = ruvspara::Snapshot();
    ruvspara::Close();
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {}, &error)) << error;
    EXPECT_EQ(ruvspara::Snapshot(), saved);
    ASSERT_EQ(ruvSParaSave(), 1);
    std::ifstream again(dir / "para.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), text);
}

TEST_F(ParameterStore, TheDecimalOfAFloat) {
    EXPECT_EQ(ruvspara::Decimal(0.9f), 0.9);
    EXPECT_EQ(ruvspara::Decimal(0.16f), 0.16);
    EXPECT_EQ(ruvspara::Decimal(1.4f), 1.4);
    EXPECT_EQ(ruvspara::Decimal(-0.5f), -0.5);
    EXPECT_EQ(ruvspara::Decimal(3.0e38f), 3.0e38);
    EXPECT_EQ(ruvspara::Decimal(0.0f), 0.0);
    EXPECT_EQ(static_cast<float>(ruvspara::Decimal(0.8999999f)), 0.8999999f);
}

TEST_F(ParameterStore, AnIntegerParameterWrittenWithAFractionOrBeyondTheIntRangeIsRefused) {
    std::string error;
    // Integral floats of an integer parameter are its integers.
    ASSERT_TRUE(ruvspara::Open(dir / "para.json", {{302, 30204.0f}, {1110, 2.0f}}, &error)) << error;
    EXPECT_EQ(ruvGetSPara(302)->type, ruvSParaRecord::kInt);
    EXPECT_EQ(ruvGetSPara(1110)->iVal, 2);
    EXPECT_FALSE(ruvspara::Open(dir / "para.json", {{1110, 1.5f}}, &error));
    EXPECT_NE(error.find("design parameter 1110"), std::string::npos) << error;
    EXPECT_NE(error.find("must be an integer"), std::string::npos) << error;
    // A model number beyond the int range stays out of range instead of wrapping.
    EXPECT_EQ(std::get<float>(ruvspara::ModelValue({4294967298.0 + 30202.0}, false, false)), 4294997500.0f);
    EXPECT_FALSE(ruvspara::Open(dir / "para.json", {{302, ruvspara::ModelValue({4294967298.0 + 30202.0}, false, false)}},
                                &error));
    EXPECT_NE(error.find("design parameter 302"), std::string::npos) << error;
    // In the saved file: an "int" with a fraction, beyond the int range, a
    // number beyond the float range, a parameter number that wraps to 302.
    const char* damaged[] = {
        R"({"values": [{"no": 302, "int": 30202.5}]})",
        R"({"values": [{"no": 302, "int": 4294997498}]})",
        R"({"values": [{"no": 9999, "float": 1e39}]})",
        R"({"values": [{"no": 4294967598, "int": 30202}]})",
        R"({"values": [{"no": 213, "ints": [4, 1e12, 0, 0]}]})",
    };
    for (const char* text : damaged) {
        std::ofstream(dir / "para.json", std::ios::trunc) << text;
        EXPECT_FALSE(ruvspara::Open(dir / "para.json", {}, &error)) << text;
        EXPECT_NE(error.find("para.json: values[0]"), std::string::npos) << error;
    }
}

TEST_F(ParameterStore, AReadOnlyFileIsNotReplacedByASave) {
    std::vector<std::string> said;
    ruvspara::SetMessageHook([&](const std::string& m) { said.push_back(m); });
    const auto file = dir / "para.json";
    std::ofstream(file) << R"({"values": [{"no": 302, "int": 30203}]})";
    std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const auto bytes = testsupport::ReadBytes(file);
    ASSERT_TRUE(ruvspara::Open(file, {}, nullptr));
    ruvSetSPara(302, 30204);
    EXPECT_EQ(ruvSParaSave(), 0);
    EXPECT_EQ(testsupport::ReadBytes(file), bytes);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_FALSE(std::filesystem::exists(dir / "para.json.tmp"));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("read-only"), std::string::npos) << said[0];
    ruvspara::SetMessageHook(nullptr);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// A range is checked on the number as either file writes it, not on the
// float the store keeps: 0.8999999999 reads as the float 0.9f but lies below
// 0.9, so it is refused, named as written. A float's value written in full
// (as older saves wrote 0.9f) is that float; a positive number the float
// range holds only as 0 is below a range that starts above 0.
TEST_F(ParameterStore, RangesHoldForTheNumberAsWrittenNotForItsFloat) {
    struct Case {
        int no;
        const char* written;
        bool taken;
        float held;  // the value the store holds when taken
    };
    const Case cases[] = {
        {901, "0.8999999999", false, 0.0f},       {901, "0.9000000001", true, 0.9f},
        {313, "1.4000000001", false, 0.0f},       {202, "0.2999999999999", false, 0.0f},
        {901, "0.8999999761581421", true, 0.9f},  {1105, "1e-50", false, 0.0f},
        {214, "[1, 5.0000000001]", false, 0.0f},  {214, "[1, -4.9999999999]", true, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.no) + " = " + c.written);
        const bool list = c.written[0] == '[';
        std::vector<double> numbers;
        for (const char* at = c.written + (list ? 1 : 0); *at && *at != ']';) {
            char* end = nullptr;
            numbers.push_back(std::strtod(at, &end));
            at = end;
            while (*at == ',' || *at == ' ')
                ++at;
        }
        const std::string shown = list ? std::string(c.written).substr(4, std::strlen(c.written) - 5) : c.written;
        // From the building model, as its file writes the number.
        std::string error;
        ruvspara::Close();
        EXPECT_EQ(ruvspara::OpenWritten(dir / "none.json", {{c.no, ruvspara::Written{numbers, list, true}}}, &error),
                  c.taken)
            << error;
        if (c.taken) {
            const ruvSParaRecord* r = ruvGetSPara(c.no);
            EXPECT_EQ(list ? r->pFloat[1] : r->fVal, c.held);
        } else {
            EXPECT_NE(error.find("the building model's design parameter " + std::to_string(c.no) + " ("),
                      std::string::npos)
                << error;
            EXPECT_NE(error.find(shown + " is outside its range"), std::string::npos) << error;
        }
        // From the saved file.
        ruvspara::Close();
        std::ofstream(dir / "para.json", std::ios::trunc)
            << R"({"values": [{"no": )" << c.no << (list ? R"(, "floats": )" : R"(, "float": )") << c.written
            << "}]}";
        error.clear();
        EXPECT_EQ(ruvspara::Open(dir / "para.json", {}, &error), c.taken) << error;
        if (!c.taken) {
            EXPECT_NE(error.find("para.json: design parameter " + std::to_string(c.no) + " ("), std::string::npos)
                << error;
            EXPECT_NE(error.find(shown + " is outside its range"), std::string::npos) << error;
        }
    }
}
