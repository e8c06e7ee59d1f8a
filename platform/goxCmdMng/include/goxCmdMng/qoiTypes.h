#pragma once
// Basic types of the host's command and drawing services: the host's
// unsigned long, object ids, id lists and the result codes of interactive
// input.

#include <cstdint>
#include <vector>

// The host's "unsigned long" of the plug-in interface and the command
// flags: 64 bits here, one alias for the host and the plug-in.
using ruvULong = unsigned long long;

// Id of an object of the drawing database (entity, layer, line type, text
// style). 0 is "none"; as a layer id it names the default layer "0".
using qoiObjectID = std::uint64_t;
inline constexpr qoiObjectID kQoiNullID = 0;

// A list of object ids (size, [], resize, push_back as a vector).
class qoiObjectIDVector : public std::vector<qoiObjectID> {
public:
    using std::vector<qoiObjectID>::vector;
};

// Result codes of interactive input (integer prompts, point picks, drags,
// multiple selection). 0 means the input arrived; the negative codes end it.
// A code above 0 means "no input yet" (the caller asks again).
enum qoiInputResult : int {
    kQoiInputOk = 0,
    kQoiInputNone = -1,      // ended with nothing (Enter on an empty line)
    kQoiInputCancel = -2,    // cancelled (Escape, end of input, aborted command)
    kQoiInputError = -3,     // input failed
    kQoiInputFailed = -4,    // input failed (no input device)
    kQoiInputAgain = 1,      // nothing usable yet: ask again
};
