// Controls of the design-parameter store for the host program and tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ruvspara {

using Value = std::variant<int, float, std::vector<int>, std::vector<float>>;
using Values = std::map<int, Value>;

// A parameter as a file writes it: its numbers as read (each the double the
// decimal written reads as), whether it is a list, whether any number was
// written with a fraction or an exponent.
struct Written {
    std::vector<double> values;  // one value for a scalar
    bool isArray = false;
    bool isFloat = false;
};
using WrittenValues = std::map<int, Written>;

// The file in the project folder that keeps the saved design parameters.
inline constexpr const char* kParameterFileName = "design-parameters.json";

// The store a new project gets.
const Values& Defaults();

// Opens a project's store: the defaults, overlaid with the values of the
// building model, overlaid with what was saved in `file` (when it exists).
// Saving and reloading use `file` from then on. A damaged file, or a value of
// either outside its parameter's range (Ranges), leaves the store as it was
// and returns false with a message in `error`.
bool Open(const std::filesystem::path& file, const Values& modelValues, std::string* error);
// The same with the building model's parameters as its file writes them,
// so that their ranges are checked on the numbers as written.
bool OpenWritten(const std::filesystem::path& file, const WrittenValues& modelValues, std::string* error);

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
// How often the records have changed (a value set, the store cleared or
// loaded): while it stays the same, every record holds what it held. The
// records are changed only through the store (readers get them const).
std::uint64_t Changes();

// Called after every successful ruvSParaSave with the file written (the
// module data state keeps the fingerprint of the parameters it belongs to).
void SetSaveHook(std::function<void(const std::filesystem::path& file)> hook);

// The parameter dialog: the host program or a test answers it.
void SetDialogHook(std::function<void(int structType)> hook);
// How many times the dialog was shown.
int DialogCount();

// Longest array the store accepts.
constexpr int kMaxArrayLength = 4096;
// The largest parameter file read: some 70 parameters, two lists of at most
// 4096 numbers among them, take well under 1 MiB as the store writes them.
constexpr std::uintmax_t kMaxParameterFileBytes = std::uintmax_t{16} << 20;
// Parameter numbers run from 1 to this, as in the building model.
constexpr int kMaxParameterNumber = 999999;

// The range of a design parameter that the calculations read (src/ranges.cpp
// holds the one table, docs/host-model.md lists it).
struct Range {
    enum class Kind { kInt, kFloat, kIntList, kFloatList };
    int no = 0;
    Kind kind = Kind::kInt;
    const char* meaning = "";
    // [low, high], or (low, high] when lowOpen; unused when codes are listed.
    double low = 0.0;
    double high = 0.0;
    bool lowOpen = false;
    // The values an enumeration takes.
    std::vector<int> codes;
    // The code clause of the limits, or what the codes stand for; may be empty.
    const char* clause = "";
    // Of a list: the most elements it holds, count word included; the range
    // holds for every element after the count word.
    int maxLength = 0;
};
const std::vector<Range>& Ranges();
// The range of a parameter number, or null for a parameter the calculations
// do not read (carried as it is, as long as it is a finite number).
const Range* RangeOf(int no);
// A range as the messages give it: "(0, 1.4] (clause)", "{30201, ..., 30206}".
std::string RangeText(const Range& range);
// A value checked against its parameter's range and converted to the
// parameter's kind (an integral float for an integer parameter, integers for
// a float list). False with a message naming the parameter (number and
// meaning), the value and the range when it is outside it or of another kind.
bool Checked(int no, const Value& in, Value& out, std::string& message);
// Checked on the numbers as written, not on the floats the store would keep
// (0.8999999999 is below a lower limit of 0.9 although its float, 0.9f, is
// not), and converted as Checked converts: the one check of both files and
// of the store's own values (Checked takes each float as the decimal it is
// saved as). The messages name each number as written.
bool CheckedWritten(int no, const Written& in, Value& out, std::string& message);
// The same, with the texts of the numbers as the file writes them where a
// double cannot show them (a number below the double range, 1e-400, reads as
// 0): `texts[i]`, when there and not empty, names value i in the messages.
bool CheckedWritten(int no, const Written& in, Value& out, std::string& message,
                    const std::vector<std::string>& texts);
// The message of Checked, empty when the value is within the range.
std::string CheckRange(int no, const Value& value);
// A parameter of the building model (its numbers as read, whether a list,
// whether written with a fraction) as a store value: integers where every
// number is an integer within the int range, floats otherwise (infinite
// beyond the float range, so that no range takes them).
Value ModelValue(const std::vector<double>& values, bool isArray, bool isFloat);

// A float as the decimal it was written as: the shortest decimal that reads
// back as the same float (0.9f is 0.9, 0.16f is 0.16, not the double the
// float holds, 0.1599999964237213). Ranges are checked on it, with their
// ends inclusive where they say so, and the file is saved with it.
double Decimal(float value);

// The message of the last Open, save or reload that failed.
const std::string& LastError();
// Where the messages of a failed save or reload go (the command window of the
// host); without a hook they are printed on stderr.
void SetMessageHook(std::function<void(const std::string& message)> hook);

}  // namespace ruvspara
