// The qoi value objects: colours, extended data, entities, texts, filters,
// selections and the dynamic-drawing context.

#include "State.h"

#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/qoiInput.h>
#include <goxCmdMng/qoiSelection.h>
#include <goxCmdMng/qoiText.h>
#include <goxCmdMng/qoiXData.h>

#include <algorithm>
#include <stdexcept>
#include <string>

// ---------------------------------------------------------------- colours

qoiColorTable qoiColor::ColorCFG;

qoiColorTable::qoiColorTable() { ResetDefaults(); }

void qoiColorTable::ResetDefaults()
{
    static constexpr qoiColor kDefaults[kSize] = {
        qoiColor(0, 0, 0),        // 0 black
        qoiColor(255, 0, 0),      // 1 red
        qoiColor(255, 255, 0),    // 2 yellow
        qoiColor(0, 255, 0),      // 3 green
        qoiColor(0, 255, 255),    // 4 cyan
        qoiColor(0, 0, 255),      // 5 blue: host plan walls
        qoiColor(255, 0, 255),    // 6 magenta
        qoiColor(255, 255, 255),  // 7 white: the foreground (black on paper)
        qoiColor(128, 128, 128),  // 8 grey
        qoiColor(255, 128, 0),    // 9 orange: columns
        qoiColor(0, 128, 255),    // 10 azure: bottom-frame axial forces
        qoiColor(0, 176, 80),     // 11 green: a passed check
        qoiColor(255, 0, 0),      // 12 red: a failed check
        qoiColor(0, 160, 160),    // 13 teal: storey, wall and joint loads
        qoiColor(160, 82, 45),    // 14 brick: walls, towers, load labels
        qoiColor(255, 0, 255),    // 15 magenta: highlight
    };
    std::copy(std::begin(kDefaults), std::end(kDefaults), m_colors);
}

const qoiColor& qoiColorTable::operator[](int i) const
{
    if (i < 0 || i >= kSize)
        throw std::out_of_range("qoiColorTable: colour entry " + std::to_string(i) + " outside 0.." +
                                std::to_string(kSize - 1));
    return m_colors[i];
}

qoiColor& qoiColorTable::operator[](int i)
{
    return const_cast<qoiColor&>(static_cast<const qoiColorTable&>(*this)[i]);
}

// ---------------------------------------------------------------- extended data

void qoiXData::Int::SetSize(int count)
{
    if (count < 0)
        throw std::invalid_argument("qoiXData::Int: negative size " + std::to_string(count));
    m_values.resize(static_cast<size_t>(count), 0);
}

std::int32_t qoiXData::Int::operator[](int i) const
{
    if (i < 0 || i >= size())
        throw std::out_of_range("qoiXData::Int: index " + std::to_string(i) + " outside a set of " +
                                std::to_string(size()));
    return m_values[static_cast<size_t>(i)];
}

std::int32_t& qoiXData::Int::operator[](int i)
{
    if (i < 0 || i >= size())
        throw std::out_of_range("qoiXData::Int: index " + std::to_string(i) + " outside a set of " +
                                std::to_string(size()));
    return m_values[static_cast<size_t>(i)];
}

int qoiXData::Int::Add(std::int32_t v)
{
    m_values.push_back(v);
    return size() - 1;
}

const qoiXData::Int* qoiXDataDict::Find(const wchar_t* name) const
{
    if (!name || !*name)
        return nullptr;
    for (const auto& [n, set] : m_sets)
        if (n == name)
            return &set;
    return nullptr;
}

qoiXData::Int* qoiXDataDict::Find(const wchar_t* name)
{
    return const_cast<qoiXData::Int*>(static_cast<const qoiXDataDict&>(*this).Find(name));
}

qoiXData::Int& qoiXDataDict::Add(const wchar_t* name)
{
    if (!name || !*name)
        throw std::invalid_argument("qoiXDataDict: a set needs a name");
    if (qoiXData::Int* set = Find(name))
        return *set;
    m_sets.emplace_back(name, qoiXData::Int());
    return m_sets.back().second;
}

bool qoiXDataDict::Set(const wchar_t* name, const qoiXData::Int& values)
{
    if (!name || !*name)
        return false;
    if (qoiXData::Int* set = Find(name))
        *set = values;
    else
        m_sets.emplace_back(name, values);
    return true;
}

bool qoiXDataDict::Remove(const wchar_t* name)
{
    if (!name)
        return false;
    auto it = std::find_if(m_sets.begin(), m_sets.end(), [&](const auto& s) { return s.first == name; });
    if (it == m_sets.end())
        return false;
    m_sets.erase(it);
    return true;
}

const std::wstring& qoiXDataDict::NameAt(int i) const
{
    if (i < 0 || i >= size())
        throw std::out_of_range("qoiXDataDict: set " + std::to_string(i) + " outside " + std::to_string(size()));
    return m_sets[static_cast<size_t>(i)].first;
}

const qoiXData::Int& qoiXDataDict::SetAt(int i) const
{
    if (i < 0 || i >= size())
        throw std::out_of_range("qoiXDataDict: set " + std::to_string(i) + " outside " + std::to_string(size()));
    return m_sets[static_cast<size_t>(i)].second;
}

// ---------------------------------------------------------------- entities

int qoiPolyCurve::NumSegments() const
{
    const int n = m_curve.GetSize();
    if (n < 2)
        return 0;
    return m_curve.IsClosed() ? n : n - 1;
}

bool qoiPolyCurve::SetSegmentWidths(const std::vector<double>& startWidths, const std::vector<double>& endWidths)
{
    const size_t n = static_cast<size_t>(NumSegments());
    if ((!startWidths.empty() && startWidths.size() != n) || (!endWidths.empty() && endWidths.size() != n))
        return false;
    m_startWidths = startWidths;
    m_endWidths = endWidths;
    return true;
}

// ---------------------------------------------------------------- texts

bool qoiIsValidAlignMode(int mode)
{
    return mode >= 0 && mode <= 0x3F && (mode & 0xF) <= 2 && (mode >> 4) <= 3;
}

int qoiText::SetAlignMode(int mode)
{
    if (!qoiIsValidAlignMode(mode))
        return -1;
    m_align = mode;
    return 0;
}

int qoiMText::SetAlignMode(int mode)
{
    if (!qoiIsValidAlignMode(mode))
        return -1;
    m_align = mode;
    return 0;
}

CString qoiMText::ColorChangeTo(const qoiColor& color)
{
    if (color.IsByLayer())
        return ColorRestore();
    return CString(L"\\C" + std::to_wstring(color.Red()) + L"|" + std::to_wstring(color.Green()) + L"|" +
                   std::to_wstring(color.Blue()) + L";");
}

CString qoiMText::ColorRestore() { return CString(L"\\C*;"); }

std::vector<std::wstring> qoiMText::PlainLines(const wchar_t* text)
{
    std::vector<std::wstring> lines(1);
    const std::wstring_view s = cmdmng::detail::View(text);
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'{' || c == L'}')
            continue;
        if (c != L'\\' || i + 1 >= s.size()) {
            lines.back() += c;
            continue;
        }
        const wchar_t code = s[++i];
        switch (code) {
        case L'P':
            lines.emplace_back();
            break;
        case L'~':
            lines.back() += L' ';
            break;
        case L'\\':
        case L'{':
        case L'}':
            lines.back() += code;
            break;
        case L'L': case L'l': case L'O': case L'o': case L'K': case L'k':
            break;  // underline / overline / strike toggles
        case L'C': case L'c': case L'H': case L'h': case L'F': case L'f': case L'A': case L'a':
        case L'T': case L't': case L'Q': case L'q': case L'W': case L'w': {
            const size_t end = s.find(L';', i);
            i = (end == std::wstring_view::npos) ? s.size() : end;
            break;
        }
        default:
            lines.back() += L'\\';
            lines.back() += code;
            break;
        }
    }
    return lines;
}

// ---------------------------------------------------------------- filters and selections

qoiFilter::qoiFilter(const qoiFilter& other) : qoiCondition(other)
{
    for (const auto& c : other.m_conditions)
        And(*c);
}

qoiFilter& qoiFilter::operator=(const qoiFilter& other)
{
    if (this != &other) {
        qoiFilter copy(other);
        m_conditions = std::move(copy.m_conditions);
    }
    return *this;
}

qoiFilter& qoiFilter::And(const qoiCondition& c)
{
    std::unique_ptr<qoiCondition> copy(c.Clone());
    if (!copy)
        throw std::invalid_argument("qoiFilter: a condition's Clone returned null");
    m_conditions.push_back(std::move(copy));
    return *this;
}

int qoiFilter::Test(const qoiEntity& entity) const
{
    for (const auto& c : m_conditions)
        if (!c->Test(entity))
            return 0;
    return 1;
}

qocCompareXData::Op qocCompareXData::ParseOp(std::wstring_view op)
{
    if (op == L"==") return Op::Eq;
    if (op == L"!=") return Op::Ne;
    if (op == L"<") return Op::Lt;
    if (op == L"<=") return Op::Le;
    if (op == L">") return Op::Gt;
    if (op == L">=") return Op::Ge;
    return Op::Invalid;
}

qocCompareXData::qocCompareXData(const wchar_t* setName, int index, const wchar_t* op, std::int32_t value)
    : m_set(setName ? setName : L""), m_index(index), m_op(ParseOp(cmdmng::detail::View(op))), m_value(value)
{
}

qocCompareXData::qocCompareXData(const wchar_t* setName, int index, const char* op, std::int32_t value)
    : m_set(setName ? setName : L""), m_index(index), m_value(value)
{
    std::wstring wide;
    for (const char* p = op; p && *p; ++p)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    m_op = ParseOp(wide);
}

int qocCompareXData::Test(const qoiEntity& entity) const
{
    const qoiXData::Int* set = entity.XData().Find(m_set.c_str());
    if (!set || m_index < 0 || m_index >= set->size())
        return 0;
    const std::int32_t v = (*set)[m_index];
    switch (m_op) {
    case Op::Eq: return v == m_value;
    case Op::Ne: return v != m_value;
    case Op::Lt: return v < m_value;
    case Op::Le: return v <= m_value;
    case Op::Gt: return v > m_value;
    case Op::Ge: return v >= m_value;
    case Op::Invalid: break;
    }
    return 0;
}

void qoiSelection::SetFilter(const qoiCondition& filter)
{
    qoiFilter f;
    f.And(filter);
    m_filter = std::move(f);
}

qoiObjectID qoiSelection::operator[](int i) const
{
    if (i < 0 || i >= size())
        throw std::out_of_range("qoiSelection: index " + std::to_string(i) + " outside " + std::to_string(size()));
    return m_ids[static_cast<size_t>(i)];
}

bool qoiSelection::Add(qoiObjectID id)
{
    if (id == kQoiNullID || Contains(id))
        return false;
    m_ids.push_back(id);
    return true;
}

bool qoiSelection::Contains(qoiObjectID id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

// ---------------------------------------------------------------- dynamic drawing

int qoiDynamicDrawContext::AddEntitiesToModify(const qoiSelection& selection, int highlight)
{
    int added = 0;
    for (qoiObjectID id : selection.Entities()) {
        const bool present = std::any_of(m_copies.begin(), m_copies.end(),
                                         [id](const Copy& c) { return c.entity->Id() == id; });
        if (present)
            continue;
        const qoiEntity* e = cmdmng::detail::S().drawing.Find(id);
        if (!e)
            continue;
        m_copies.push_back(Copy{e->Clone(), highlight != 0});
        ++added;
    }
    return added;
}

qoiEntity* qoiDynamicDrawContext::GetEntityByIndex(int i)
{
    if (i < 0 || i >= CountToModify())
        return nullptr;
    return m_copies[static_cast<size_t>(i)].entity.get();
}

const qoiEntity* qoiDynamicDrawContext::GetEntityByIndex(int i) const
{
    return const_cast<qoiDynamicDrawContext*>(this)->GetEntityByIndex(i);
}

bool qoiDynamicDrawContext::IsHighlighted(int i) const
{
    return i >= 0 && i < CountToModify() && m_copies[static_cast<size_t>(i)].highlight;
}

int qoiDynamicDrawContext::RemoveAllFromModify(int /*flags*/)
{
    m_copies.clear();
    return 0;
}

int qoiDynamicDraw::OnInit(qoiDynamicDrawContext& /*ctx*/) { return 0; }
int qoiDynamicDraw::OnDraw(const qoiInputPoint& /*input*/, qoiDynamicDrawContext& /*ctx*/) { return 0; }
int qoiDynamicDraw::OnTerm(int /*code*/, qoiDynamicDrawContext& /*ctx*/) { return 0; }

// ---------------------------------------------------------------- cursor monitors

qoiInputPointMoniter::~qoiInputPointMoniter() { Disable(); }

int qoiInputPointMoniter::Enable(int /*flags*/)
{
    auto& monitors = cmdmng::detail::S().monitors;
    if (std::find(monitors.begin(), monitors.end(), this) == monitors.end())
        monitors.push_back(this);
    return 0;
}

int qoiInputPointMoniter::IsEnabled() const
{
    const auto& monitors = cmdmng::detail::S().monitors;
    return std::find(monitors.begin(), monitors.end(), this) != monitors.end() ? 1 : 0;
}

int qoiInputPointMoniter::Disable()
{
    auto& monitors = cmdmng::detail::S().monitors;
    monitors.erase(std::remove(monitors.begin(), monitors.end(), this), monitors.end());
    return 0;
}
