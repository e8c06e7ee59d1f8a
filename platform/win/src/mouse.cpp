// Mouse tracking: the requests for a mouse-leave notification, answered by
// the host's mouse-leave action (afx/standin.h).
#include <win/standin.h>

#include <set>

namespace {

std::set<HWND>& LeaveRequests() {
    static auto* requests = new std::set<HWND>;
    return *requests;
}

}  // namespace

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack) {
    if (!eventTrack || eventTrack->cbSize != sizeof(TRACKMOUSEEVENT) || !eventTrack->hwndTrack)
        return FALSE;
    if (eventTrack->dwFlags & TME_LEAVE) {
        if (eventTrack->dwFlags & TME_CANCEL)
            LeaveRequests().erase(eventTrack->hwndTrack);
        else
            LeaveRequests().insert(eventTrack->hwndTrack);
    }
    return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack) { return TrackMouseEvent(eventTrack); }

bool winIsMouseLeaveTracked(HWND window) { return LeaveRequests().count(window) != 0; }

bool winTakeMouseLeaveRequest(HWND window) { return LeaveRequests().erase(window) != 0; }

void winClearMouseTracking() { LeaveRequests().clear(); }
