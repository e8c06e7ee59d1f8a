// The result file of the older library, "SFEA-RESULT.DAT" beside the model.
#include <fea/solver.h>
#include <win/plain_number.h>

#include "shown_text.h"
#include <win/standin.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace ruvfea {

namespace {
constexpr const char* kMagic = "SFEA-RESULT 1";
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(st))
        return false;
    using std::filesystem::perms;
    return (st.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

bool WriteResultFile(const std::filesystem::path& path, const std::vector<ModelResult>& results, std::string* why) {
    // A rename would replace a file that its owner made read-only.
    if (IsReadOnlyFile(path)) {
        if (why)
            *why = "read-only";
        return false;
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    std::string text = std::string(kMagic) + "\r\n";
    char buf[128];
    for (const auto& r : results) {
        if (!r.solved)
            continue;
        std::snprintf(buf, sizeof buf, "MODEL %d %.17g\r\n", r.id, r.K);
        text += buf;
        for (const auto& [k, v] : r.wallShares) {
            std::snprintf(buf, sizeof buf, "W %d %.17g\r\n", k, v);
            text += buf;
        }
        for (const auto& [k, v] : r.columnShares) {
            std::snprintf(buf, sizeof buf, "C %d %.17g\r\n", k, v);
            text += buf;
        }
    }
    text += "END\r\n";
    // Checked to the last byte and the close: a full disk fails the run.
    if (!win::WriteWholeFile(tmp, text)) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        if (why)
            *why = "cannot write";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        if (why)
            *why = "cannot replace";
        return false;
    }
    return true;
}

namespace {

std::wstring Number(double v) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.6g", v);
    return buf;
}

// The fields of a line as the writer writes them: "TAG key value", one
// space between fields and nothing else (no other blank, no control
// character); false for a line not so.
bool Fields(const std::string& line, std::string_view (&fields)[3]) {
    std::string_view rest(line);
    for (int i = 0; i < 3; ++i) {
        const size_t sp = i < 2 ? rest.find(' ') : std::string_view::npos;
        if (i < 2 && sp == std::string_view::npos)
            return false;
        fields[i] = rest.substr(0, sp);
        if (fields[i].empty())
            return false;
        rest.remove_prefix(i < 2 ? sp + 1 : rest.size());
    }
    return fields[2].find(' ') == std::string_view::npos;
}

// A key within +-2147483647 and a finite value, each read whole by the
// numbers' grammar (win/plain_number.h); the cause in `why` when not.
bool WholeKey(std::string_view field, int& key, std::wstring& why) {
    const plainnum::Scan scan = plainnum::Integer(field, key);
    if (scan == plainnum::Scan::kNumber && key != -2147483647 - 1)
        return true;
    why = L"编号“" + Shown(field) + (scan == plainnum::Scan::kNoNumber ? L"”不是完整的整数" : L"”超出范围");
    return false;
}

bool WholeValue(std::string_view field, double& value, std::wstring& why) {
    const plainnum::Scan scan = plainnum::Real(field, value);
    if (scan == plainnum::Scan::kNumber)
        return true;
    why = L"数值“" + Shown(field) + (scan == plainnum::Scan::kNoNumber ? L"”不是完整的数值" : L"”超出范围");
    return false;
}

// A stiffness (kN/m) of one frame and a share of its base shear: a frame's
// stiffness is positive and far below 1e15 kN/m, a member's share of the
// frame's shear lies well within +-1000 (a wall cut at its opening may
// carry more than the frame, a negative share is a wall pulled back).
constexpr double kMaxStiffness = 1.0e15;
constexpr double kMaxShare = 1.0e3;
// The shares of a model's walls and columns are its base shear: they add up
// to 1 (the library's own on the examples within 3.1 %, 0.969 to 1.006:
// each wall is measured at its own section).
constexpr double kShareSumTolerance = 0.05;

// The model of the run with that ID, when the run solved it.
const ModelResult* SolvedModel(const std::vector<ModelResult>& run, int id) {
    for (const ModelResult& r : run)
        if (r.id == id)
            return r.solved ? &r : nullptr;
    return nullptr;
}

}  // namespace

int ReadResultFile(const std::filesystem::path& path, std::vector<ModelResult>& results, int* badLine,
                   std::wstring* why, const std::vector<ModelResult>* run) {
    if (badLine)
        *badLine = 0;
    if (why)
        why->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    std::vector<std::string> lines;
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (line == "END") {
            ended = true;
            break;
        }
    }
    // No magic line, or no END: not such a file, or a truncated one.
    if (lines.empty() || lines.front() != kMagic || !ended)
        return -1;
    std::vector<ModelResult> read;
    // The line (from 1) of each model read and, against the run, the
    // model of the run it answers for.
    std::vector<int> modelLines;
    std::vector<const ModelResult*> ofRun;
    std::wstring cause;
    int refused = 0;
    const auto model = [&] { return L"模型MODEL " + std::to_wstring(read.back().id); };
    // The shares of the last model read add up to 1, where the run gave it
    // shares (refused at its MODEL line).
    const auto sharesAddUp = [&] {
        if (read.empty() || !ofRun.back() ||
            (ofRun.back()->wallShares.empty() && ofRun.back()->columnShares.empty()))
            return true;
        double sum = 0.0;
        for (const auto& [k, v] : read.back().wallShares) sum += v;
        for (const auto& [k, v] : read.back().columnShares) sum += v;
        if (std::fabs(sum - 1.0) <= kShareSumTolerance)
            return true;
        cause = model() + L"的墙和柱份额之和为" + Number(sum) + L"，与1相差超过5%";
        refused = modelLines.back();
        return false;
    };
    for (size_t i = 1; i < lines.size() && refused == 0; ++i) {
        const int number = static_cast<int>(i) + 1;
        if (i + 1 == lines.size()) {  // END
            if (!sharesAddUp())
                break;
            continue;
        }
        if (lines[i].empty())
            continue;
        std::string_view fields[3];
        int key = 0;
        double value = 0.0;
        bool ok = false;
        if (!Fields(lines[i], fields)) {
            cause = L"“" + Shown(lines[i]) + L"”不是以一个空格分隔的三项：标记、编号、数值";
        } else if (fields[0] != "MODEL" && fields[0] != "W" && fields[0] != "C") {
            cause = L"无法识别“" + Shown(fields[0]) + L"”";
        } else if (!WholeKey(fields[1], key, cause) || !WholeValue(fields[2], value, cause)) {
            // the cause is said
        } else if (fields[0] == "MODEL") {
            const ModelResult* solved = run ? SolvedModel(*run, key) : nullptr;
            bool repeated = false;
            for (const ModelResult& r : read) repeated = repeated || r.id == key;
            if (!sharesAddUp())
                break;
            if (!(value > 0.0 && value <= kMaxStiffness))
                cause = L"刚度" + Number(value) + L"不在0到1e15 kN/m之间";
            else if (repeated)
                cause = L"模型编号" + std::to_wstring(key) + L"重复";
            else if (run && !solved)
                cause = L"模型MODEL " + std::to_wstring(key) + L"不是本次计算求解的模型";
            else {
                ModelResult r;
                r.id = key;
                r.K = value;
                r.solved = true;
                read.push_back(std::move(r));
                modelLines.push_back(number);
                ofRun.push_back(solved);
                ok = true;
            }
        } else {
            const bool wall = fields[0] == "W";
            const wchar_t* const member = wall ? L"墙号" : L"柱号";
            if (read.empty()) {
                cause = L"份额行不在任何模型之内";
            } else if (!(std::fabs(value) <= kMaxShare)) {
                cause = L"份额" + Number(value) + L"超出±1000";
            } else if (const ModelResult* of = ofRun.back();
                       of && !(wall ? of->wallShares : of->columnShares).count(key)) {
                cause = member + std::to_wstring(key) + L"不是" + model() + (wall ? L"的墙" : L"的柱");
            } else if (!(wall ? read.back().wallShares : read.back().columnShares).emplace(key, value).second) {
                cause = member + std::to_wstring(key) + L"重复";
            } else {
                ok = true;
            }
        }
        if (!ok && refused == 0)
            refused = number;
    }
    if (refused > 0) {
        if (badLine)
            *badLine = refused;
        if (why)
            *why = cause;
        return -1;
    }
    results = std::move(read);
    return static_cast<int>(results.size());
}

}  // namespace ruvfea
