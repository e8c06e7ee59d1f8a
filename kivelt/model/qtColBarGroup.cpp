#include "kivelt/qtColBarGroup.h"

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"

#include <windows.h>

#include <string>

namespace {

// An empty group keeps its grade: no diameter, no bars.
void SideFromText(goxBarGroup& bars, const CString& text) {
    bars.CreateFromString(text, 0, nullptr);
    if (text.IsEmpty()) {
        bars.SetDiameter(0.0);
        bars.SetCount(0);
    }
}

}  // namespace

namespace {

// A stored bar text: the text, the text as a message shows it (a byte that
// is no character of the code page as \xNN) and whether it was decoded
// whole. The archive's own string read would give an empty text, that is
// no bars, for a text holding such a byte.
void ReadBarText(CArchive& ar, CString& text, CString& shown, bool& decoded) {
    CStringA bytes;
    ar >> bytes;
    const int n = bytes.GetLength();
    text.Empty();
    shown.Empty();
    decoded = true;
    if (n == 0)
        return;
    const int wide = MultiByteToWideChar(CP_THREAD_ACP, MB_ERR_INVALID_CHARS, bytes.GetString(), n, nullptr, 0);
    if (wide > 0) {
        std::wstring out(static_cast<size_t>(wide), L'\0');
        MultiByteToWideChar(CP_THREAD_ACP, MB_ERR_INVALID_CHARS, bytes.GetString(), n, out.data(), wide);
        text = CString(out.c_str());
        shown = text;
        return;
    }
    decoded = false;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.GetString()[i]);
        CString one;
        if (c >= 0x20 && c < 0x7F)
            one = CString(std::wstring(1, static_cast<wchar_t>(c)).c_str());
        else
            one.Format(L"\\x%02X", static_cast<unsigned>(c));
        shown += one;
    }
}

}  // namespace

qtColBarGroup::qtColBarGroup()
    : m_bSide(goxRebarGrade(2), 0.0, 0),
      m_hSide(goxRebarGrade(2), 0.0, 0),
      m_angle(goxRebarGrade(2), 0.0, 0),
      m_hoop(goxRebarGrade(1), 0.0, 0.0) {}

void qtColBarGroup::SetBSideBarByString(const CString& text) { SideFromText(m_bSide, text); }
void qtColBarGroup::SetHSideBarByString(const CString& text) { SideFromText(m_hSide, text); }
void qtColBarGroup::SetAngBarByString(const CString& text) { m_angle.CreateFromString(text, 0, nullptr); }
void qtColBarGroup::SetHoopBarByString(const CString& text) { m_hoop.CreateFromString(text, 0, nullptr); }

void qtColBarGroup::SetBarGrade(const goxRebarGrade& grade, int which) {
    switch (which) {
        case 0: m_bSide.SetGrade(grade); break;
        case 1: m_hSide.SetGrade(grade); break;
        case 2: m_angle.SetGrade(grade); break;
        case 3: m_hoop.SetGrade(grade); break;
        default:
            m_bSide.SetGrade(grade);
            m_hSide.SetGrade(grade);
            m_angle.SetGrade(grade);
            m_hoop.SetGrade(grade);
            break;
    }
}

double qtColBarGroup::Area() const {
    // Summed in single precision, H-side first, as the reports print it.
    float sum = static_cast<float>(m_hSide.Area());
    sum += static_cast<float>(m_bSide.Area());
    sum += static_cast<float>(m_angle.Area());
    return static_cast<double>(sum);
}

namespace {

double FyOf(const goxBarSpec& bars) { return KiveltFun::GetFyOfGrade(static_cast<std::int16_t>(bars.Grade())); }

}  // namespace

double qtColBarGroup::GetFyAs(double* fy, double* As) const {
    double fyAs = 0.0, area = 0.0, last = 0.0;
    if (!m_angle.goxBarSpec::IsEmpty() && m_angle.Count() > 0) {
        last = FyOf(m_angle);
        area += m_angle.Area();
        fyAs += last * m_angle.Area();
    }
    // Side bars stand on two faces.
    for (const goxBarGroup* side : {&m_bSide, &m_hSide}) {
        if (side->IsEmpty())
            continue;
        last = FyOf(*side);
        const double twice = static_cast<double>(static_cast<float>(side->Area()) * 2.0f);
        area += twice;
        fyAs += last * twice;
    }
    if (fy)
        *fy = last;
    if (As)
        *As = area;
    return fyAs;
}

double qtColBarGroup::GetFy() const {
    double fy = 0.0;
    if (!m_angle.goxBarSpec::IsEmpty() && m_angle.Count() > 0) {
        fy = FyOf(m_angle);
        if (fy > 0.0)
            return fy;
    }
    if (!m_bSide.IsEmpty())
        fy = FyOf(m_bSide);
    if (fy > 0.0 || m_hSide.IsEmpty())
        return fy;
    return FyOf(m_hSide);
}

CString qtColBarGroup::ListID() const {
    CString s;
    s.Format(L"%d", ID + 1);
    return s;
}

int qtColBarGroup::Serialize(CArchive& ar) {
    if (!qtObject::SerializeForCreate(ar))
        return 0;
    if (ar.IsStoring()) {
        CString b = m_bSide.Format(0), h = m_hSide.Format(0), a = m_angle.Format(0), hoop = m_hoop.Format(0, 1);
        SerializeString(ar, b);
        SerializeString(ar, h);
        SerializeString(ar, a);
        SerializeString(ar, hoop);
        ar << m_nBarGradeByFlr;
        return 1;
    }
    CString b, h, a, hoop;
    CString shown[4];
    bool decoded[4] = {};
    ReadBarText(ar, b, shown[0], decoded[0]);
    ReadBarText(ar, h, shown[1], decoded[1]);
    ReadBarText(ar, a, shown[2], decoded[2]);
    ReadBarText(ar, hoop, shown[3], decoded[3]);
    m_strUnread.Empty();
    m_unreadPart = L"";
    auto unread = [&](int read, int i, const wchar_t* part) {
        if ((!read || !decoded[i]) && m_unreadPart[0] == L'\0') {
            m_strUnread = shown[i];
            m_unreadPart = part;
        }
    };
    unread(m_bSide.CreateFromString(b, 0, nullptr), 0, L"B边纵筋");
    unread(m_hSide.CreateFromString(h, 0, nullptr), 1, L"H边纵筋");
    unread(m_angle.CreateFromString(a, 0, nullptr), 2, L"角筋");
    unread(m_hoop.CreateFromString(hoop, 0, nullptr), 3, L"箍筋");
    if (qtGlobalData::FileVersionFrom(qtVersion(2016, 220, 0, 0, 0)))
        ar >> m_nBarGradeByFlr;
    return 1;
}

CString qtColBarGroup::GetListString() const {
    CString s;
    if (!m_angle.IsEmpty())
        s += m_angle.Format(1);
    if (!m_bSide.IsEmpty())
        s += L" B:" + m_bSide.Format(1);
    if (!m_hSide.IsEmpty())
        s += L" H:" + m_hSide.Format(1);
    if (!m_hoop.IsEmpty())
        s += L" " + m_hoop.Format(1, 1);
    return s;
}

CString qtColBarGroup::DrawString() const {
    CString s = ListID();
    if (!m_angle.IsEmpty())
        s += L"\\P" + m_angle.Format(1);
    if (!m_bSide.IsEmpty())
        s += L"\\PB:" + m_bSide.Format(1);
    if (!m_hSide.IsEmpty())
        s += L"\\PH:" + m_hSide.Format(1);
    if (!m_hoop.IsEmpty())
        s += L"\\P" + m_hoop.Format(1, 1);
    return s;
}
