// Controls of the design-parameter store for the host program and tests.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ruvspara {

using Value = std::variant<int, float, std::vector<int>, std::vector<float>>;
using Values = std::map<int, Value>;

// The file in the project folder that keeps the saved design parameters.
inline constexpr const char* kParameterFileName = "design-parameters.json";

// The store a new project gets.
const Values& Defaults();

// Opens a project's store: the defaults, overlaid with the values of the
// building model, overlaid with what was saved in `file` (when it exists).
// Saving and reloading use `file` from then on. A damaged file leaves the store
// as it was and returns false with a message in `error`.
bool Open(const std::filesystem::path& file, const Values& modelValues, std::string* error);

// A parameter that both the building model and the saved file set, to
// different values; the saved value is the one the store holds.
struct Override {
    int no = 0;
    Value model;   // the model's value, as the store would have held it
    Value saved;
};
// The overrides of the last successful Open, by parameter number; empty after Close.
const std::vector<Override>& Overrides();
// Forgets the project: defaults only, no file.
void Close();

// The current values.
Values Snapshot();
// Sets a value without going through a record (the host's own writes).
void Set(int no, const Value& value);

// Called after every successful ruvSParaSave with the file written (the
// module data state keeps the fingerprint of the parameters it belongs to).
void SetSaveHook(std::function<void(const std::filesystem::path& file)> hook);

// The parameter dialog: the host program or a test answers it.
void SetDialogHook(std::function<void(int structType)> hook);
// How many times the dialog was shown.
int DialogCount();

// Longest array the store accepts.
constexpr int kMaxArrayLength = 4096;

}  // namespace ruvspara
