// Drawing files read back: the groups and records of a DXF file, and the
// inflated page contents of a PDF file.
#pragma once

#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// ---------------------------------------------------------------- DXF reading

using Group = std::pair<int, std::string>;
// One record: the groups from its "0" group to the next.
using Record = std::vector<Group>;

inline std::vector<Group> DxfGroups(const std::string& text)
{
    std::vector<Group> out;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        out.emplace_back(std::stoi(lines[i]), lines[i + 1]);
    return out;
}

// The records of a section ("ENTITIES", "TABLES", ...).
inline std::vector<Record> DxfSection(const std::vector<Group>& groups, const std::string& name)
{
    std::vector<Record> out;
    bool inside = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (g.first == 0 && g.second == "SECTION" && i + 1 < groups.size() && groups[i + 1].second == name) {
            inside = true;
            ++i;
            continue;
        }
        if (!inside)
            continue;
        if (g.first == 0 && g.second == "ENDSEC")
            break;
        if (g.first == 0)
            out.emplace_back();
        if (!out.empty())
            out.back().push_back(g);
    }
    return out;
}

inline std::string Value(const Record& r, int code)
{
    for (const Group& g : r)
        if (g.first == code)
            return g.second;
    return "<none>";
}

inline int Count(const std::vector<Record>& records, const std::string& type)
{
    int n = 0;
    for (const Record& r : records)
        n += r.front().second == type;
    return n;
}

inline std::vector<Record> OfType(const std::vector<Record>& records, const std::string& type)
{
    std::vector<Record> out;
    for (const Record& r : records)
        if (r.front().second == type)
            out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- PDF reading

// The page contents: every compressed stream of the file, inflated.
inline std::string PdfStreams(const std::string& pdf)
{
    std::string out;
    for (size_t at = 0; (at = pdf.find("stream\n", at)) != std::string::npos;) {
        const size_t begin = at + 7;
        const size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        at = end + 9;
        z_stream z{};
        if (inflateInit(&z) != Z_OK)
            continue;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + begin));
        z.avail_in = static_cast<uInt>(end - begin);
        std::string text;
        char buf[16384];
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            rc = inflate(&z, Z_NO_FLUSH);
            text.append(buf, sizeof buf - z.avail_out);
        } while (rc == Z_OK);
        inflateEnd(&z);
        if (rc == Z_STREAM_END)
            out += text + "\n";
    }
    return out;
}

}  // namespace testsupport
