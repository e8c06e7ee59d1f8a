// The ranges of the design parameters that the calculations read: the one
// table, with the clause of the design code beside each limit that comes from
// a code. A limit without a clause is one of physical sense (a quantity that
// cannot be negative, a unit weight no building material has, more storeys
// than a model holds).
#include "ruvSPara/standin.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ruvspara {
namespace {

using K = Range::Kind;
constexpr double kFloatMax = static_cast<double>(std::numeric_limits<float>::max());

// A model holds at most 300 storeys; storey counts and storey positions stay within them.
constexpr double kMaxStoreys = 300.0;

const std::vector<Range>& Table() {
    // clang-format off
    static const std::vector<Range> table = {
        // no.  kind        meaning                                                  low      high   low open  codes                             clause
        {101,  K::kInt,   "structure type",                                          10101,  10199,  false, {},                                 "a structure-type code 101xx: 10110 block masonry, 10111 masonry, 10112 masonry on a bottom frame; the other codes are other structure systems, calculated as masonry only when the user agrees"},
        {103,  K::kInt,   "structure kind for the wind load",                        0, 0,           false, {10301, 10302, 10303, 10304},       ""},
        {106,  K::kInt,   "number of basement storeys",                              0,      kMaxStoreys, false, {},                            ""},
        {201,  K::kInt,   "terrain roughness",                                       0, 0,           false, {20101, 20102, 20103, 20104},       "A .. D, GB 50009-2012 8.2.1"},
        {202,  K::kFloat, "basic wind pressure w0, kN/m2",                           0.3,    3.0,    false, {},                                 "at least 0.3, GB 50009-2012 8.1.2"},
        {203,  K::kFloat, "fundamental period T1 in X, s",                           0,      10.0,   true,  {},                                 ""},
        {204,  K::kFloat, "fundamental period T1 in Y, s",                           0,      10.0,   true,  {},                                 ""},
        {205,  K::kFloat, "damping ratio for wind, percent",                         0,      20.0,   true,  {},                                 ""},
        {206,  K::kInt,   "wind-vibration switch",                                   0, 0,           false, {0, 1},                             ""},
        {207,  K::kInt,   "cross-wind vibration switch",                             0, 0,           false, {0, 1},                             ""},
        {212,  K::kInt,   "number of shape-coefficient segments",                    0,      3,      false, {},                                 ""},
        {213,  K::kIntList, "highest storey of each wind segment",                   0,      kMaxStoreys, false, {},                            "", 4},
        {214,  K::kFloatList, "shape coefficients of the wind segments",             -5.0,   5.0,    false, {},                                 "", 13},
        {215,  K::kFloat, "leeward shape coefficient of towers separated by joints", -5.0,   5.0,    false, {},                                 ""},
        {218,  K::kInt,   "wind switch",                                             0, 0,           false, {0, 1},                             ""},
        {221,  K::kInt,   "load code edition",                                       0, 0,           false, {22101, 22102},                     "GB 50009-2001, GB 50009-2012"},
        {302,  K::kInt,   "seismic intensity",                                       0, 0,           false, {30201, 30202, 30203, 30204, 30205, 30206}, "6, 7 (0.10 g), 7 (0.15 g), 8 (0.20 g), 8 (0.30 g), 9, GB 50011-2010 Table 3.2.2"},
        {303,  K::kInt,   "site category",                                           0, 0,           false, {30301, 30302, 30303, 30304},       "I .. IV, GB 50011-2010 4.1.6"},
        {313,  K::kFloat, "alpha max, the maximum horizontal seismic influence coefficient", 0, 1.40, true, {},                              "at most 1.40, rare earthquake of intensity 9, GB 50011-2010 Table 5.1.4-1"},
        {606,  K::kInt,   "parameter dialog shown",                                  0, 0,           false, {0, 1},                             ""},
        {626,  K::kInt,   "calculate by tower (second copy)",                        0, 0,           false, {0, 1},                             ""},
        {634,  K::kInt,   "storeys below the towers",                                0,      kMaxStoreys, false, {},                            ""},
        {801,  K::kFloat, "unit weight of concrete, kN/m3",                          10.0,   30.0,   false, {},                                 "reinforced concrete 24 .. 25, GB 50009-2012 Appendix A"},
        {803,  K::kFloat, "unit weight of steel, kN/m3",                             70.0,   80.0,   false, {},                                 "steel 78.5, GB 50009-2012 Appendix A"},
        {804,  K::kFloat, "unit weight of brick masonry, kN/m3",                     5.0,    30.0,   false, {},                                 "brick masonry 18 .. 19 without plaster, GB 50009-2012 Appendix A"},
        {805,  K::kFloat, "unit weight of block masonry, kN/m3",                     3.0,    30.0,   false, {},                                 "autoclaved and concrete blocks 5.5 .. 14, GB 50009-2012 Appendix A"},
        {901,  K::kFloat, "structure importance factor",                             0.9,    1.5,    false, {},                                 "at least 0.9, GB 50003-2011 4.1.5"},
        {1101, K::kFloat, "elastic-modulus ratio of concrete walls to masonry",      0,      100.0,  true,  {},                                 ""},
        {1102, K::kInt,   "construction quality",                                    0, 0,           false, {110201, 110202, 110203},           "grades A .. C, GB 50203-2011 3.0.15"},
        {1103, K::kFloat, "hole ratio of hollow blocks, percent",                    0,      90.0,   false, {},                                 ""},
        {1104, K::kInt,   "wall-beam load by code",                                  0, 0,           false, {0, 1},                             ""},
        {1105, K::kFloat, "wall-beam load factor, wall with an opening",             0,      1.0,    true,  {},                                 ""},
        {1106, K::kFloat, "wall-beam load factor, wall without an opening",          0,      1.0,    true,  {},                                 ""},
        {1107, K::kFloat, "height added under a sloping roof, mm",                   0,      10000.0, false, {},                                ""},
        {1108, K::kInt,   "boundary-column stiffness switch",                        0, 0,           false, {0, 1},                             ""},
        {1109, K::kInt,   "floor stiffness",                                         0, 0,           false, {110901, 110902, 110903},           "rigid, rigid-flexible, flexible"},
        {1110, K::kInt,   "number of bottom-frame storeys",                          0,      kMaxStoreys, false, {},                            ""},
        {1111, K::kFloat, "embedding height above the basement, mm",                 0,      100000.0, false, {},                               ""},
        {1112, K::kInt,   "wall-stiffness method",                                   0, 0,           false, {111201, 111202},                   "finite elements, formula"},
        {1113, K::kInt,   "SeisZXC switch",                                          0, 0,           false, {0, 1},                             ""},
        {1115, K::kInt,   "wall-beam load reduced by experience",                    0, 0,           false, {0, 1},                             ""},
        {1116, K::kInt,   "seismic check switch",                                    0, 0,           false, {0, 1},                             ""},
        {1117, K::kInt,   "wind check switch",                                       0, 0,           false, {0, 1},                             ""},
        {1118, K::kInt,   "calculate by tower",                                      0, 0,           false, {0, 1},                             ""},
        {1119, K::kFloatList, "masonry grades per storey and tower",                 0,      10000.0, false, {},                                "", kMaxArrayLength},
        {1120, K::kInt,   "top-storey amplification switch",                         0, 0,           false, {0, 1},                             ""},
        {1801, K::kInt,   "appraisal and strengthening switch",                      0, 0,           false, {0, 1},                             ""},
        {1802, K::kInt,   "appraisal category",                                      0, 0,           false, {160201, 160202, 160203},           "A, B, C buildings, GB 50023-2009 1.0.4"},
        {1803, K::kFloat, "appraisal reduction of the seismic adjusting factor",     0,      1.0,    true,  {},                                 ""},
        {1805, K::kFloat, "appraisal factor of the calculated bars",                 0,      2.0,    true,  {},                                 ""},
        {1808, K::kFloatList, "appraisal coefficient table",                         0,      10000.0, false, {},                                "", kMaxArrayLength},
        {1812, K::kInt,   "valid-floor switch",                                      0, 0,           false, {0, 1},                             ""},
        {1814, K::kInt,   "appraisal switch JDBZUseGe",                              0, 0,           false, {0, 1},                             ""},
        {1815, K::kInt,   "appraisal switch JD5216",                                 0, 0,           false, {0, 1},                             ""},
        {1816, K::kInt,   "new walls take a share of the shear",                     0, 0,           false, {0, 1},                             ""},
        {1817, K::kInt,   "appraisal switch JD5383",                                 0, 0,           false, {0, 1},                             ""},
        {1818, K::kInt,   "strengthening model",                                     0, 0,           false, {0, 1},                             ""},
    };
    // clang-format on
    return table;
}

// A value as the messages show it: the shortest decimal that reads back as
// it (the decimal a float of the file was written as, Decimal), so that a
// value just beyond a limit never shows as the limit ("1.5000001", not
// "1.5"); whole numbers in full.
std::string Number(double v) {
    char buf[64];
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1.0e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    if (written.ec != std::errc())
        std::snprintf(buf, sizeof buf, "%.17g", v);
    else
        *written.ptr = '\0';
    return buf;
}

const char* KindName(Range::Kind kind) {
    switch (kind) {
    case K::kInt:
        return "an integer";
    case K::kFloat:
        return "a number";
    case K::kIntList:
        return "a list of integers";
    default:
        return "a list of numbers";
    }
}

bool Within(const Range& r, double v) {
    if (!std::isfinite(v))
        return false;
    if (!r.codes.empty()) {
        for (int c : r.codes)
            if (v == c)
                return true;
        return false;
    }
    return (r.lowOpen ? v > r.low : v >= r.low) && v <= r.high;
}

std::string Head(const Range& r) { return "design parameter " + std::to_string(r.no) + " (" + r.meaning + ")"; }

std::string Refusal(const Range& r, const std::string& value) {
    return Head(r) + " = " + value + " is outside its range " + RangeText(r);
}

bool AsDouble(const Value& v, double& d) {
    if (const int* i = std::get_if<int>(&v)) {
        d = *i;
        return true;
    }
    if (const float* f = std::get_if<float>(&v)) {
        d = Decimal(*f);
        return true;
    }
    return false;
}

bool AsDoubles(const Value& v, std::vector<double>& out) {
    if (const auto* ia = std::get_if<std::vector<int>>(&v)) {
        out.assign(ia->begin(), ia->end());
        return true;
    }
    if (const auto* fa = std::get_if<std::vector<float>>(&v)) {
        out.clear();
        for (float f : *fa)
            out.push_back(Decimal(f));
        return true;
    }
    return false;
}

// Parameter 1119, the masonry grades per storey and tower: after its header
// (count, storeys, towers, values a record) each record holds storey,
// tower, M, MU, Cb and the mortar type. A unit grade below MU5, the lowest
// row of every masonry strength table (concrete small hollow block, GB
// 50003-2011 Table 3.2.1-4; the brick tables start at MU10), has no
// strength for any wall and is refused here; a record whose grades are all
// 0 gives its storey none. Against the material of the walls that take it
// the grade is checked when the calculation reads the parameter, and the
// header with it.
constexpr int kGradeParameter = 1119;
constexpr double kLowestUnitGrade = 5.0;

std::string GradeRecordFault(const std::vector<double>& values) {
    constexpr size_t kHeader = 4;
    if (values.size() < kHeader)
        return {};
    auto count = [](double d) {
        return d >= 1.0 && d <= 100000.0 && d == std::floor(d) ? static_cast<size_t>(d) : size_t{0};
    };
    const size_t storeys = count(values[1]), towers = count(values[2]), k = count(values[3]);
    if (storeys == 0 || towers == 0 || k < 5 || k > 6)
        return {};
    for (size_t f = 0; f < storeys; ++f) {
        for (size_t t = 0; t < towers; ++t) {
            const size_t base = kHeader + (f * towers + t) * k;
            if (base + k > values.size())
                return {};
            const double mu = values[base + 3];
            if (values[base + 2] == 0.0 && mu == 0.0 && values[base + 4] == 0.0)
                continue;
            if (mu < kLowestUnitGrade)
                return "the record of storey " + std::to_string(f + 1) + ", tower " + std::to_string(t + 1) +
                       " has block grade MU" + Number(mu) + ", below MU5, the lowest grade of the masonry strength "
                       "tables (concrete block, GB 50003-2011 Table 3.2.1-4; bricks start at MU10)";
        }
    }
    return {};
}

bool IsInt(double d) {
    return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
           d <= std::numeric_limits<int>::max();
}

}  // namespace

double Decimal(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    if (written.ec == std::errc())
        std::from_chars(buf, written.ptr, d);
    return d;
}

const std::vector<Range>& Ranges() { return Table(); }

const Range* RangeOf(int no) {
    for (const Range& r : Table())
        if (r.no == no)
            return &r;
    return nullptr;
}

std::string RangeText(const Range& r) {
    // Built by appending to the one string, not from (literal + string)
    // temporaries or assigned literals: GCC 12 at -O2 reports a false
    // overlap (-Wrestrict) for those.
    std::string s;
    if (!r.codes.empty()) {
        s.push_back('{');
        for (size_t i = 0; i < r.codes.size(); ++i) {
            if (i)
                s.append(", ");
            s.append(std::to_string(r.codes[i]));
        }
        s.push_back('}');
    } else {
        s.push_back(r.lowOpen ? '(' : '[');
        s.append(Number(r.low));
        s.append(", ");
        s.append(Number(r.high));
        s.push_back(']');
    }
    if (r.kind == K::kIntList || r.kind == K::kFloatList) {
        s.append(" for every value after the count word, at most ");
        s.append(std::to_string(r.maxLength));
        s.append(" elements");
    }
    if (r.clause && *r.clause) {
        s.append(" (");
        s.append(r.clause);
        s.push_back(')');
    }
    return s;
}

bool CheckedWritten(int no, const Written& in, Value& out, std::string& message) {
    return CheckedWritten(no, in, out, message, {});
}

bool CheckedWritten(int no, const Written& in, Value& out, std::string& message,
                    const std::vector<std::string>& texts) {
    // Value i as the messages name it: as the file writes it where its
    // double cannot show it.
    auto shown = [&](size_t i, double v) {
        return i < texts.size() && !texts[i].empty() ? texts[i] : Number(v);
    };
    const Range* r = RangeOf(no);
    if (!r) {
        // A parameter the calculations do not read is carried as it is, when it is a finite number.
        for (size_t i = 0; i < in.values.size(); ++i) {
            const double v = in.values[i];
            if (!std::isfinite(v) || std::fabs(v) > kFloatMax) {
                message = "design parameter " + std::to_string(no) + " holds " + shown(i, v) + ", not a finite number";
                return false;
            }
        }
        out = ModelValue(in.values, in.isArray, in.isFloat);
        return true;
    }
    // Every limit is checked on the number as written (the double it reads
    // as: its own decimal for any number of up to 15 significant digits),
    // not on the float the store keeps: 0.8999999999 is below 0.9 although
    // its float, 0.9f, is not. A number that is exactly a float's value is
    // that float, as the decimal it is saved as: older saves wrote a float's
    // value in full (0.8999999761581421 for 0.9f). The float must lie within
    // the range too (a positive number below the float range is 0 in the
    // store).
    const bool list = r->kind == K::kIntList || r->kind == K::kFloatList;
    const bool floats = r->kind == K::kFloat || r->kind == K::kFloatList;
    std::vector<double> values;
    values.reserve(in.values.size());
    for (double v : in.values) {
        const float f = static_cast<float>(v);
        values.push_back(floats && std::isfinite(f) && static_cast<double>(f) == v ? Decimal(f) : v);
    }
    auto within = [&](double v) {
        if (!Within(*r, v))
            return false;
        if (!floats || std::fabs(v) > kFloatMax)
            return true;
        return Within(*r, Decimal(static_cast<float>(v)));
    };
    if (!list) {
        if (in.isArray || values.size() != 1) {
            message = Head(*r) + " must be " + KindName(r->kind) + ", not a list";
            return false;
        }
        const double d = values[0];
        if (!within(d)) {
            message = Refusal(*r, shown(0, d));
            return false;
        }
        if (r->kind == K::kInt) {
            if (!IsInt(d)) {
                message = Head(*r) + " = " + shown(0, d) + " must be an integer";
                return false;
            }
            out = static_cast<int>(d);
        } else {
            out = static_cast<float>(d);
        }
        return true;
    }
    if (!in.isArray) {
        message = Head(*r) + " must be " + KindName(r->kind) + ", not a single number";
        return false;
    }
    if (values.size() > static_cast<size_t>(r->maxLength)) {
        message = Head(*r) + " has " + std::to_string(values.size()) + " elements, more than its " +
                  std::to_string(r->maxLength);
        return false;
    }
    for (size_t i = 1; i < values.size(); ++i) {
        if (!within(values[i])) {
            message = Refusal(*r, "a list whose element " + std::to_string(i) + " is " + shown(i, values[i]));
            return false;
        }
    }
    // The count word is checked against what the list holds before the store
    // sees it (the store fits a count that claims too much to the list, which
    // would hide the damage): an int list counts every element, itself
    // included; a float list the values after its count word.
    if (!values.empty()) {
        const bool ints = r->kind == K::kIntList;
        const size_t held = ints ? values.size() : values.size() - 1;
        if (values[0] != static_cast<double>(held)) {
            message = Head(*r) + ": its count word (element 0) is " + Number(values[0]) + ", but the list " +
                      (ints ? "has " + std::to_string(held) + " elements (the count word included)"
                            : "holds " + std::to_string(held) + " values after it") +
                      "; the count word must be " + std::to_string(held);
            return false;
        }
    }
    if (no == kGradeParameter) {
        const std::string fault = GradeRecordFault(values);
        if (!fault.empty()) {
            message = Head(*r) + ": " + fault;
            return false;
        }
    }
    if (r->kind == K::kIntList) {
        std::vector<int> ints;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!IsInt(values[i])) {
                message = Head(*r) + ": element " + std::to_string(i) + " = " + Number(values[i]) +
                          " must be an integer";
                return false;
            }
            ints.push_back(static_cast<int>(values[i]));
        }
        out = std::move(ints);
    } else {
        std::vector<float> fs;
        for (double d : values) {
            if (!std::isfinite(d) || std::fabs(d) > kFloatMax) {
                message = Head(*r) + ": a value is not a finite number";
                return false;
            }
            fs.push_back(static_cast<float>(d));
        }
        out = std::move(fs);
    }
    return true;
}

namespace {

// A value of the store as written: each float the decimal it was saved as.
Written AsWritten(const Value& in) {
    Written w;
    w.isArray = std::holds_alternative<std::vector<int>>(in) || std::holds_alternative<std::vector<float>>(in);
    w.isFloat = std::holds_alternative<float>(in) || std::holds_alternative<std::vector<float>>(in);
    double d = 0.0;
    if (AsDouble(in, d))
        w.values.push_back(d);
    else
        AsDoubles(in, w.values);
    return w;
}

}  // namespace

bool Checked(int no, const Value& in, Value& out, std::string& message) {
    Value checked;
    if (!CheckedWritten(no, AsWritten(in), checked, message))
        return false;
    // A parameter the calculations do not read keeps its kind.
    out = RangeOf(no) ? std::move(checked) : in;
    return true;
}

std::string CheckRange(int no, const Value& value) {
    Value out;
    std::string message;
    if (Checked(no, value, out, message))
        return {};
    return message;
}

Value ModelValue(const std::vector<double>& values, bool isArray, bool isFloat) {
    bool ints = !isFloat;
    for (double d : values)
        ints = ints && IsInt(d);
    auto toFloat = [](double d) {
        // Beyond the float range the value stays out of any range as an infinity.
        if (!std::isfinite(d) || std::fabs(d) > kFloatMax)
            return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return static_cast<float>(d);
    };
    if (isArray) {
        if (ints) {
            std::vector<int> out;
            for (double d : values)
                out.push_back(static_cast<int>(d));
            return out;
        }
        std::vector<float> out;
        for (double d : values)
            out.push_back(toFloat(d));
        return out;
    }
    const double d = values.empty() ? 0.0 : values[0];
    if (ints)
        return static_cast<int>(d);
    return toFloat(d);
}

}  // namespace ruvspara
