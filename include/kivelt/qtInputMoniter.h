// The tool-tip monitor on the host's drawing view: it follows the cursor
// over the result drawings.
#pragma once
#include <goxCmdMng/qoiInput.h>

class qtInputMoniter : public qoiInputPointMoniter {
public:
    qtInputMoniter() = default;
    ~qtInputMoniter() override = default;

    // The cursor rests: the report lines of the member under it, if any.
    std::int64_t Monitor(const qoiInputPoint& input, qoiInputPointMonitorResult& result) override;
};
