// The result file of the older library, "SFEA-RESULT.DAT" beside the model.
#include <fea/solver.h>
#include <win/plain_number.h>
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
// numbers' grammar (win/plain_number.h).
bool WholeKey(std::string_view field, int& key) {
    return plainnum::Integer(field, key) == plainnum::Scan::kNumber && key != -2147483647 - 1;
}

bool WholeValue(std::string_view field, double& value) {
    return plainnum::Real(field, value) == plainnum::Scan::kNumber;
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
        std::string_view fields[3];
        int key = 0;
        double value = 0.0;
        const bool whole = Fields(lines[i], fields) && WholeKey(fields[1], key) && WholeValue(fields[2], value);
        const std::string_view tag = fields[0];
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
