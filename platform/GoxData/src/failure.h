// Internal: how the reader and the checks report a fault in a model.
#pragma once

#include <GoxData/standin.h>

#include <charconv>
#include <string>

namespace GoxData::detail {

// A fault in the model: the item (e.g. "standardStoreys[1].walls[4]") and
// what is wrong with it.
struct ModelFault {
    std::string item;
    std::string what;
};

[[noreturn]] inline void Fail(std::string item, std::string what)
{
    throw ModelFault{std::move(item), std::move(what)};
}

// "source: item: what", or "source: what" without an item.
inline std::string FaultMessage(const std::string& source, const ModelFault& f)
{
    return f.item.empty() ? source + ": " + f.what : source + ": " + f.item + ": " + f.what;
}

std::string Num(double v);
// "path[i]", put together in one string (the checks name every item they
// look at this way).
inline std::string Idx(const std::string& path, size_t i)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    std::string s;
    s.reserve(path.size() + static_cast<size_t>(end - digits) + 2);
    s += path;
    s += '[';
    s.append(digits, end);
    s += ']';
    return s;
}

// Limits on the counts a model may hold.
inline constexpr size_t kMaxStandardStoreys = 200;
inline constexpr size_t kMaxStoreys = 300;
inline constexpr size_t kMaxJoints = 50000;
inline constexpr size_t kMaxItems = 100000;   // grids, walls, beams, columns, loads
inline constexpr size_t kMaxAxes = 10000;
inline constexpr size_t kMaxRooms = 10000;
inline constexpr size_t kMaxRoomCorners = 1000;
inline constexpr size_t kMaxSections = 10000;
inline constexpr size_t kMaxParameters = 10000;
inline constexpr size_t kMaxParameterValues = 10000;
inline constexpr size_t kMaxTowers = 99;
inline constexpr double kMaxCoordinate = 1.0e7;  // mm
inline constexpr size_t kMaxFileBytes = kMaxModelFileBytes;
inline constexpr int kMaxNesting = 32;

}  // namespace GoxData::detail
