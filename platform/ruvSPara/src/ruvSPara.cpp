#include "ruvSPara.h"
#include "ruvSPara/standin.h"

#include <nlohmann/json.hpp>

#include <win/standin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace ruvspara {
namespace {

struct Slot {
    ruvSParaRecord rec{};
    std::vector<int32_t> ints;
    std::vector<float> floats;
};

struct Store {
    std::map<int, Slot> slots;
    std::vector<Override> overrides;
    std::filesystem::path file;
    std::function<void(int)> dialogHook;
    std::function<void(const std::filesystem::path&)> saveHook;
    std::function<void(const std::string&)> messageHook;
    std::string lastError;
    int dialogCount = 0;
    // The values as the file gave them (with the defaults and the model's
    // values beneath) at the last open, save or reload.
    Values held;
    // Counts the changes of the records (every Put, every clearing).
    std::uint64_t changes = 0;
};

Store& S() {
    static Store s;
    return s;
}

void Put(int no, const Value& value) {
    ++S().changes;
    Slot& slot = S().slots[no];
    slot.rec.no = no;
    slot.ints.clear();
    slot.floats.clear();
    if (const int* i = std::get_if<int>(&value)) {
        slot.rec.type = ruvSParaRecord::kInt;
        slot.rec.pInt = nullptr;
        slot.rec.iVal = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
        slot.rec.type = ruvSParaRecord::kFloat;
        slot.rec.pInt = nullptr;
        slot.rec.fVal = *f;
    } else if (const auto* ia = std::get_if<std::vector<int>>(&value)) {
        slot.rec.type = ruvSParaRecord::kIntArray;
        slot.ints.assign(ia->begin(), ia->end());
        // Readers trust the count word behind the raw pointer: it never
        // claims more elements than the array holds (itself included).
        if (!slot.ints.empty()) {
            const int held = static_cast<int>(slot.ints.size());
            if (!(slot.ints[0] >= 0 && slot.ints[0] <= held)) slot.ints[0] = held;
        }
        slot.rec.pInt = slot.ints.empty() ? nullptr : slot.ints.data();
    } else {
        const auto& fa = std::get<std::vector<float>>(value);
        slot.rec.type = ruvSParaRecord::kFloatArray;
        slot.floats = fa;
        // The count word of a float array counts the values after it.
        if (!slot.floats.empty()) {
            const float held = static_cast<float>(slot.floats.size() - 1);
            if (!(slot.floats[0] >= 0.0f && slot.floats[0] <= held)) slot.floats[0] = held;
        }
        slot.rec.pFloat = slot.floats.empty() ? nullptr : slot.floats.data();
    }
}

Value Get(const Slot& slot) {
    switch (slot.rec.type) {
    case ruvSParaRecord::kInt:
        return slot.rec.iVal;
    case ruvSParaRecord::kFloat:
        return slot.rec.fVal;
    case ruvSParaRecord::kIntArray:
        return std::vector<int>(slot.ints.begin(), slot.ints.end());
    default:
        return slot.floats;
    }
}

void LoadValues(const Values& values) {
    ++S().changes;
    S().slots.clear();
    for (const auto& [no, v] : values)
        Put(no, v);
}

// A value converted to the type of the store's own parameter of that number;
// false when it cannot be (an array for a scalar, a fraction for an integer).
bool CoerceTo(const Value& like, const Value& in, Value& out) {
    auto asDouble = [](const Value& v, double& d) {
        if (const int* i = std::get_if<int>(&v))
            d = *i;
        else if (const float* f = std::get_if<float>(&v))
            d = static_cast<double>(*f);
        else
            return false;
        return true;
    };
    double d = 0.0;
    switch (like.index()) {
    case 0:
        if (!asDouble(in, d) || d != std::floor(d) || std::fabs(d) > 2.0e9)
            return false;
        out = static_cast<int>(d);
        return true;
    case 1:
        if (!asDouble(in, d) || !std::isfinite(d))
            return false;
        out = static_cast<float>(d);
        return true;
    case 2: {
        if (const auto* ia = std::get_if<std::vector<int>>(&in)) {
            out = *ia;
            return true;
        }
        return false;
    }
    default: {
        if (const auto* fa = std::get_if<std::vector<float>>(&in)) {
            out = *fa;
            return true;
        }
        if (const auto* ia = std::get_if<std::vector<int>>(&in)) {
            out = std::vector<float>(ia->begin(), ia->end());
            return true;
        }
        return false;
    }
    }
}

bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 1.0e-6f * std::max(1.0f, std::fabs(a)); }

// Whether two values of a parameter are the same setting: the same numbers
// once the first is taken as the kind of the second.
bool SameValue(const Value& a, const Value& b) {
    Value as;
    if (!CoerceTo(b, a, as))
        return false;
    if (const auto* fa = std::get_if<std::vector<float>>(&as)) {
        const auto& fb = std::get<std::vector<float>>(b);
        return fa->size() == fb.size() && std::equal(fa->begin(), fa->end(), fb.begin(), NearlyEqual);
    }
    if (const float* f = std::get_if<float>(&as))
        return NearlyEqual(*f, std::get<float>(b));
    return as == b;
}

constexpr double kFloatMax = static_cast<double>(std::numeric_limits<float>::max());

// A JSON integer within the int range.
bool IntOf(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!j.is_number_integer())
        return false;
    const auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(i);
    return true;
}

// A JSON number within the float range, as written (the double it reads
// as, not yet the float the store keeps: the range is checked on it).
bool FloatOf(const nlohmann::json& j, double& out) {
    if (!j.is_number())
        return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kFloatMax)
        return false;
    out = d;
    return true;
}

template <class T, class F>
bool ListOf(const nlohmann::json& j, std::vector<T>& out, F one) {
    if (!j.is_array() || j.size() > static_cast<size_t>(kMaxArrayLength))
        return false;
    out.clear();
    for (const auto& e : j) {
        T v{};
        if (!one(e, v))
            return false;
        out.push_back(v);
    }
    return true;
}

// The texts of the "float" values that a double cannot show (a number below
// the double range, 1e-400, reads as 0, and one just above 0 as the nearest
// subnormal), by the entry's place in "values": the messages name them as
// written. (No list parameter's range excludes 0.)
class UnderflowTexts : public nlohmann::json_sax<nlohmann::json> {
public:
    std::map<size_t, std::string> texts;

    bool null() override { return Place(); }
    bool boolean(bool) override { return Place(); }
    bool number_integer(number_integer_t) override { return Place(); }
    bool number_unsigned(number_unsigned_t) override { return Place(); }
    bool number_float(number_float_t value, const string_t& text) override {
        Place();
        if (!(std::fabs(value) < std::numeric_limits<double>::min()) || !NonzeroMantissa(text))
            return true;
        // values[i].float
        if (m_stack.size() == 3 && !m_stack[0].array && m_stack[0].key == "values" && m_stack[1].array &&
            !m_stack[2].array && m_stack[2].key == "float")
            texts[m_stack[1].count - 1] = text;
        return true;
    }
    bool string(string_t&) override { return Place(); }
    bool binary(binary_t&) override { return Place(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        if (!m_stack.empty())
            m_stack.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool array = false;
        size_t count = 0;  // elements of an array begun so far
        std::string key;   // the key of an object's value being read
    };
    bool Place() {
        if (!m_stack.empty() && m_stack.back().array)
            ++m_stack.back().count;
        return true;
    }
    bool Open(bool array) {
        Place();
        m_stack.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        if (!m_stack.empty())
            m_stack.pop_back();
        return true;
    }
    static bool NonzeroMantissa(const std::string& text) {
        for (char c : text) {
            if (c == 'e' || c == 'E')
                break;
            if (c >= '1' && c <= '9')
                return true;
        }
        return false;
    }
    std::vector<Frame> m_stack;
};

// The parameters of a saved file, each within its range and of its
// parameter's kind (Checked); false with a message naming the file.
bool ReadFile(const std::filesystem::path& file, Values& values, std::string& error) {
    std::string text;
    if (!win::ReadRegularFile(file, kMaxParameterFileBytes, "the design-parameter file", text, error))
        return false;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": not a valid parameter file (" + e.what() + ")";
        return false;
    }
    const auto it = doc.is_object() ? doc.find("values") : doc.end();
    if (!doc.is_object() || it == doc.end() || !it->is_array()) {
        error = file.string() + ": \"values\" must be a list of parameters";
        return false;
    }
    UnderflowTexts underflow;
    nlohmann::json::sax_parse(text, &underflow);
    int index = 0;
    for (const auto& entry : *it) {
        const std::string where = file.string() + ": values[" + std::to_string(index++) + "]";
        int no = 0;
        const auto noAt = entry.is_object() ? entry.find("no") : entry.end();
        if (!entry.is_object() || noAt == entry.end() || !IntOf(*noAt, no) || no < 1 || no > kMaxParameterNumber) {
            error = where + ": needs a parameter number \"no\" (1 .. " + std::to_string(kMaxParameterNumber) + ")";
            return false;
        }
        const std::string which = where + ": parameter " + std::to_string(no);
        Written v;
        bool ok = false;
        if (entry.contains("int")) {
            int i = 0;
            ok = IntOf(entry["int"], i);
            v.values = {static_cast<double>(i)};
        } else if (entry.contains("float")) {
            double f = 0.0;
            ok = FloatOf(entry["float"], f);
            v.values = {f};
            v.isFloat = true;
        } else if (entry.contains("ints")) {
            std::vector<int> ia;
            ok = ListOf(entry["ints"], ia, IntOf);
            v.values.assign(ia.begin(), ia.end());
            v.isArray = true;
        } else if (entry.contains("floats")) {
            ok = ListOf(entry["floats"], v.values, FloatOf);
            v.isArray = true;
            v.isFloat = true;
        } else {
            error = which + " has no \"int\", \"float\", \"ints\" or \"floats\" value";
            return false;
        }
        if (!ok) {
            error = which + " has a value of the wrong kind (an integer, a number within the float range, or a list "
                            "of at most " + std::to_string(kMaxArrayLength) + " of them)";
            return false;
        }
        std::string message;
        const auto written = underflow.texts.find(static_cast<size_t>(index - 1));
        if (!CheckedWritten(no, v, values[no], message,
                            written == underflow.texts.end() || !entry.contains("float")
                                ? std::vector<std::string>{}
                                : std::vector{written->second})) {
            error = file.string() + ": " + message;
            return false;
        }
    }
    return true;
}

void Report(const std::string& message) {
    S().lastError = message;
    if (S().messageHook)
        S().messageHook(message);
    else
        std::fprintf(stderr, "ruvSPara: %s\n", message.c_str());
}

// The highest storey of the default wind segment: above every storey of a
// model (at most 300 storeys), so the one segment covers the whole building.
constexpr int kAllStoreys = 300;

}  // namespace

const Values& Defaults() {
    static const Values defaults = {
        {101, 10111},         // structure type: masonry
        {103, 10301},         // structure kind for the wind load
        {106, 0},             // basement storeys
        {201, 20102},         // ground roughness B
        {202, 0.35f},         // basic wind pressure, kN/m2
        {203, 0.2f},          // T1 in X, s
        {204, 0.2f},          // T1 in Y, s
        {205, 5.0f},          // damping ratio for wind, percent
        {206, 1},             // wind-vibration switch
        {207, 0},             // cross-wind vibration switch
        {212, 1},             // shape-coefficient segments
        {213, std::vector<int>{4, kAllStoreys, 0, 0}},  // one wind segment over every storey
        {214, std::vector<float>{12.0f, 1.0f, 0.8f, -0.5f, -0.7f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {215, 0.5f},          // leeward shape coefficient of towers separated by joints
        {218, 0},
        {221, 22102},         // load code edition 2012
        {302, 30202},         // seismic intensity 7 (0.10 g)
        {303, 30302},         // site category II
        {313, 0.08f},         // alpha max for intensity 7 (0.10 g), frequent earthquake
        {606, 0},
        {626, 1},
        {634, 1},
        {801, 25.0f},         // concrete unit weight, kN/m3
        {803, 78.5f},         // unit weight of material 5 (steel)
        {804, 22.0f},         // masonry unit weight (brick wall with plaster)
        {805, 14.0f},         // block masonry unit weight
        {901, 1.0f},          // structure importance factor
        {1005, 0.0f},
        {1101, 3.0f},         // concrete wall to masonry modulus ratio
        {1102, 110202},       // construction quality B
        {1103, 50.0f},        // hole ratio of hollow blocks, percent
        {1104, 0},            // wall-beam load by code
        {1105, 1.0f},
        {1106, 1.0f},
        {1107, 0.0f},         // height added under a sloping roof, mm
        {1108, 1},            // boundary-column stiffness
        {1109, 110901},       // rigid floors
        {1110, 0},            // bottom-frame storeys
        {1111, 0.0f},         // embedding height, mm
        {1112, 111202},       // wall stiffness by formula
        {1113, 0},
        {1115, 0},
        {1116, 1},            // seismic check
        {1117, 1},            // wind check
        {1118, 1},            // calculate by tower
        {1119, std::vector<float>{}},
        {1120, 1},            // top-storey amplification
        {1801, 0},            // appraisal and strengthening
        {1802, 160201},
        {1803, 1.0f},
        {1805, 1.0f},
        {1808, std::vector<float>{}},
        {1812, 0},
        {1813, 1},
        {1814, 1},
        {1815, 0},
        {1816, 0},
        {1817, 0},
        {1818, 0},
    };
    return defaults;
}

namespace {

// Opens the store with the building model's values, each checked by `check`
// (Checked for the store's own values, CheckedWritten for the numbers as
// the model file writes them: the one check either way).
template <class Model, class Check>
bool OpenChecked(const std::filesystem::path& file, const Model& modelValues, Check check, std::string* error) {
    Values values = Defaults();
    std::string message;
    auto fail = [&](const std::string& text) {
        S().lastError = text;
        if (error)
            *error = text;
        return false;
    };
    for (const auto& [no, v] : modelValues) {
        Value checked;
        if (!check(no, v, checked, message))
            return fail("the building model's " + message);
        const auto def = values.find(no);
        if (def == values.end() || RangeOf(no)) {
            values[no] = checked;
            continue;
        }
        Value coerced;
        if (!CoerceTo(def->second, checked, coerced))
            return fail("design parameter " + std::to_string(no) + ": the value is not of the parameter's kind");
        values[no] = coerced;
    }
    std::vector<Override> overrides;
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        Values saved;
        if (!ReadFile(file, saved, message))
            return fail(message);
        for (auto& [no, v] : saved) {
            if (modelValues.count(no) && !SameValue(values[no], v))
                overrides.push_back({no, values[no], v});
            values[no] = v;
        }
    }
    LoadValues(values);
    S().held = Snapshot();
    S().overrides = std::move(overrides);
    S().file = file;
    return true;
}

}  // namespace

bool Open(const std::filesystem::path& file, const Values& modelValues, std::string* error) {
    return OpenChecked(file, modelValues, Checked, error);
}

bool OpenWritten(const std::filesystem::path& file, const WrittenValues& modelValues, std::string* error) {
    return OpenChecked(
        file, modelValues,
        [](int no, const Written& in, Value& out, std::string& message) { return CheckedWritten(no, in, out, message); },
        error);
}

const std::vector<Override>& Overrides() { return S().overrides; }

void Close() {
    LoadValues(Defaults());
    S().held.clear();
    S().overrides.clear();
    S().file.clear();
}

Values Snapshot() {
    Values out;
    for (const auto& [no, slot] : S().slots)
        out[no] = Get(slot);
    return out;
}

void Set(int no, const Value& value) { Put(no, value); }

std::uint64_t Changes() { return S().changes; }

void SetDialogHook(std::function<void(int)> hook) { S().dialogHook = std::move(hook); }

void SetSaveHook(std::function<void(const std::filesystem::path&)> hook) { S().saveHook = std::move(hook); }

int DialogCount() { return S().dialogCount; }

const std::string& LastError() { return S().lastError; }

void SetMessageHook(std::function<void(const std::string&)> hook) { S().messageHook = std::move(hook); }

}  // namespace ruvspara

using namespace ruvspara;

ruvSParaRecord* ruvGetSPara(int no) {
    if (S().slots.empty())
        LoadValues(Defaults());
    auto it = S().slots.find(no);
    return it == S().slots.end() ? nullptr : &it->second.rec;
}

void ruvSetSPara(int no, const int& value) { Put(no, value); }

void ruvSetSPara(int no, const float& value) { Put(no, value); }

void ruvSetSPara(int no, int* const& values) {
    if (!values) {
        Put(no, std::vector<int>{});
        return;
    }
    const int n = std::clamp(values[0], 1, kMaxArrayLength);
    Put(no, std::vector<int>(values, values + n));
}

void ruvSetSPara(int no, float* const& values) {
    if (!values) {
        Put(no, std::vector<float>{});
        return;
    }
    const float count = values[0];
    const int n = std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0f, static_cast<float>(kMaxArrayLength - 1))) : 0;
    Put(no, std::vector<float>(values, values + n + 1));
}

int ruvSParaSave() {
    const auto& file = S().file;
    if (file.empty()) {
        S().lastError = "no project is open: the design parameters have nowhere to be saved";
        return 0;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [no, slot] : S().slots) {
        nlohmann::json entry = {{"no", no}};
        switch (slot.rec.type) {
        case ruvSParaRecord::kInt:
            entry["int"] = slot.rec.iVal;
            break;
        case ruvSParaRecord::kFloat:
            entry["float"] = Decimal(slot.rec.fVal);
            break;
        case ruvSParaRecord::kIntArray:
            entry["ints"] = slot.ints;
            break;
        default: {
            nlohmann::json floats = nlohmann::json::array();
            for (float f : slot.floats)
                floats.push_back(Decimal(f));
            entry["floats"] = std::move(floats);
            break;
        }
        }
        list.push_back(std::move(entry));
    }
    const nlohmann::json doc = {{"values", std::move(list)}};
    const std::string text = doc.dump(1) + '\n';
    // A save that changes nothing leaves the file as it is (its time too):
    // opening a project saves the parameters it has just read. Nothing
    // changed when the store holds what the file gave it, or when the file
    // reads as the values the store holds, however the user wrote them.
    {
        std::string held, unread;
        const bool in = win::ReadRegularFile(file, kMaxParameterFileBytes, "the design-parameter file", held, unread);
        if (in && held == text)
            return 1;
        if (in) {
            const Values now = Snapshot();
            if (now == S().held)
                return 1;
            Values saved;
            std::string ignored;
            if (ReadFile(file, saved, ignored) && saved == now)
                return 1;
        }
    }
    // A read-only file stays as the user left it (the rename would replace
    // it); one that already holds these values is no failure.
    if (const std::string folder = win::FolderNotWritable(file); !folder.empty()) {
        Report(file.string() + ": " + folder + "; the design parameters were not saved");
        return 0;
    }
    if (win::IsReadOnlyFile(file)) {
        Report(file.string() + " is read-only: the design parameters were not saved");
        return 0;
    }
    // Written beside the target and renamed into place, so a failed save keeps the old file.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    // Checked to the last byte and the close: a full disk fails the save.
    if (std::string why; !win::WriteWholeFile(tmp, text, &why)) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        Report(file.string() + " cannot be written (" + why + "): the design parameters were not saved");
        return 0;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Report(file.string() + " cannot be replaced (" + ec.message() + "): the design parameters were not saved");
        return 0;
    }
    S().held = Snapshot();
    if (S().saveHook)
        S().saveHook(file);
    return 1;
}

int ruvSParaReload() {
    const auto& file = S().file;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec))
        return 0;
    Values saved;
    std::string error;
    if (!ReadFile(file, saved, error)) {
        Report(error + "; the design parameters in force are kept");
        return 0;
    }
    Values values = Snapshot();
    for (auto& [no, v] : saved)
        values[no] = v;
    LoadValues(values);
    S().held = Snapshot();
    return 1;
}

void ruvShowParaDlg(int structType) {
    ++S().dialogCount;
    if (S().dialogHook)
        S().dialogHook(structType);
}

const wchar_t* ruvGetParaName(int code) {
    static const std::map<int, const wchar_t*> names = {
        {30201, L"6度(0.05g)"},   {30202, L"7度(0.10g)"},  {30203, L"7度(0.15g)"},
        {30204, L"8度(0.20g)"},   {30205, L"8度(0.30g)"},  {30206, L"9度(0.40g)"},
        {30301, L"Ⅰ类"},          {30302, L"Ⅱ类"},         {30303, L"Ⅲ类"},          {30304, L"Ⅳ类"},
        {20101, L"A类"},          {20102, L"B类"},         {20103, L"C类"},          {20104, L"D类"},
        {10110, L"砌块砌体结构"}, {10111, L"砌体结构"},    {10112, L"底框-抗震墙结构"},
        {110201, L"A级"},         {110202, L"B级"},        {110203, L"C级"},
        {110901, L"刚性"},        {110902, L"刚柔性"},     {110903, L"柔性"},
        {111201, L"有限元"},      {111202, L"公式"},
    };
    const auto it = names.find(code);
    return it == names.end() ? L"" : it->second;
}
