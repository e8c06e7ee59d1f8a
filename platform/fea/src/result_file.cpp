// The result file of the older library, "SFEA-RESULT.DAT" beside the model.
#include <fea/solver.h>
#include <win/standin.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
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

// A field read whole: strtol/strtod must end at the field's end.
bool WholeKey(const std::string& field, int& key) {
    char* stop = nullptr;
    errno = 0;
    const long v = std::strtol(field.c_str(), &stop, 10);
    if (stop == field.c_str() || *stop != '\0' || errno == ERANGE || v < -2147483647L || v > 2147483647L)
        return false;
    key = static_cast<int>(v);
    return true;
}

bool WholeValue(const std::string& field, double& value) {
    char* stop = nullptr;
    value = std::strtod(field.c_str(), &stop);
    return stop != field.c_str() && *stop == '\0' && std::isfinite(value);
}

// A stiffness (kN/m) of one frame and a share of its base shear: a frame's
// stiffness is positive and far below 1e15 kN/m, a member's share of the
// frame's shear lies well within +-1000 (a wall cut at its opening may
// carry more than the frame, a negative share is a wall pulled back).
constexpr double kMaxStiffness = 1.0e15;
constexpr double kMaxShare = 1.0e3;

}  // namespace

int ReadResultFile(const std::filesystem::path& path, std::vector<ModelResult>& results, int* badLine) {
    if (badLine)
        *badLine = 0;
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
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::istringstream fields(lines[i]);
        std::string tag, keyText, valueText, more;
        fields >> tag >> keyText >> valueText;
        int key = 0;
        double value = 0.0;
        const bool whole = !(fields >> more) && WholeKey(keyText, key) && WholeValue(valueText, value);
        bool ok = false;
        if (whole && tag == "MODEL" && value > 0.0 && value <= kMaxStiffness) {
            ModelResult r;
            r.id = key;
            r.K = value;
            r.solved = true;
            read.push_back(std::move(r));
            ok = true;
        } else if (whole && (tag == "W" || tag == "C") && !read.empty() && std::fabs(value) <= kMaxShare) {
            auto& map = tag == "W" ? read.back().wallShares : read.back().columnShares;
            ok = map.emplace(key, value).second;  // a key given twice is no result
        }
        if (!ok) {
            if (badLine)
                *badLine = static_cast<int>(i) + 1;
            return -1;
        }
    }
    results = std::move(read);
    return static_cast<int>(results.size());
}

}  // namespace ruvfea
