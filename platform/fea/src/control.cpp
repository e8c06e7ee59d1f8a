// The shared state of the finite-element library's test controls.
#include <fea/standin.h>

#include <atomic>
#include <mutex>

namespace ruvfea::standin {
namespace {
std::atomic<unsigned> g_faults{0};
std::atomic<int> g_interfaces{0};
std::atomic<int> g_results{0};
std::atomic<int> g_runs{0};
std::atomic<int> g_closes{0};
std::mutex g_editLock;
std::function<void(std::string&)> g_edit;
std::function<void(std::string&)> g_resultEdit;
}  // namespace

void SetModelTextEdit(std::function<void(std::string&)> edit) {
    std::lock_guard<std::mutex> hold(g_editLock);
    g_edit = std::move(edit);
}

void EditModelText(std::string& text) {
    std::lock_guard<std::mutex> hold(g_editLock);
    if (g_edit)
        g_edit(text);
}

bool HasModelTextEdit() {
    std::lock_guard<std::mutex> hold(g_editLock);
    return static_cast<bool>(g_edit);
}

void SetResultTextEdit(std::function<void(std::string&)> edit) {
    std::lock_guard<std::mutex> hold(g_editLock);
    g_resultEdit = std::move(edit);
}

void EditResultText(std::string& text) {
    std::lock_guard<std::mutex> hold(g_editLock);
    if (g_resultEdit)
        g_resultEdit(text);
}

bool HasResultTextEdit() {
    std::lock_guard<std::mutex> hold(g_editLock);
    return static_cast<bool>(g_resultEdit);
}

void SetFaults(unsigned faults) { g_faults = faults; }
unsigned Faults() { return g_faults; }
int LiveInterfaces() { return g_interfaces; }
int LiveResults() { return g_results; }
int RunCalls() { return g_runs; }
int CloseCalls() { return g_closes; }
void ResetCounts() {
    g_runs = 0;
    g_closes = 0;
}
void NoteInterface(int delta) { g_interfaces += delta; }
void NoteResult(int delta) { g_results += delta; }
void NoteRun() { ++g_runs; }
void NoteClose() { ++g_closes; }

}  // namespace ruvfea::standin
