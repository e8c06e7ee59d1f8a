// The result file of the older library, "SFEA-RESULT.DAT" beside the model.
#include <fea/solver.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ruvfea {

namespace {
constexpr const char* kMagic = "SFEA-RESULT 1";
}

bool WriteResultFile(const std::filesystem::path& path, const std::vector<ModelResult>& results) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        char buf[128];
        out << kMagic << "\r\n";
        for (const auto& r : results) {
            if (!r.solved)
                continue;
            std::snprintf(buf, sizeof buf, "MODEL %d %.17g\r\n", r.id, r.K);
            out << buf;
            for (const auto& [k, v] : r.wallShares) {
                std::snprintf(buf, sizeof buf, "W %d %.17g\r\n", k, v);
                out << buf;
            }
            for (const auto& [k, v] : r.columnShares) {
                std::snprintf(buf, sizeof buf, "C %d %.17g\r\n", k, v);
                out << buf;
            }
        }
        out << "END\r\n";
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

int ReadResultFile(const std::filesystem::path& path, std::vector<ModelResult>& results) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    std::string line;
    if (!std::getline(in, line))
        return -1;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line != kMagic)
        return -1;
    std::vector<ModelResult> read;
    bool ended = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::istringstream fields(line);
        std::string tag;
        long key = 0;
        double value = 0.0;
        fields >> tag;
        if (tag == "END") {
            ended = true;
            break;
        }
        if (!(fields >> key >> value) || !std::isfinite(value) || key < -2147483647L || key > 2147483647L)
            return -1;
        if (tag == "MODEL") {
            ModelResult r;
            r.id = static_cast<int>(key);
            r.K = value;
            r.solved = true;
            read.push_back(std::move(r));
        } else if ((tag == "W" || tag == "C") && !read.empty()) {
            (tag == "W" ? read.back().wallShares : read.back().columnShares)[static_cast<int>(key)] = value;
        } else {
            return -1;
        }
    }
    if (!ended)
        return -1;  // truncated
    results = std::move(read);
    return static_cast<int>(results.size());
}

}  // namespace ruvfea
