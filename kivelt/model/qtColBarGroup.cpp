#include "kivelt/qtColBarGroup.h"

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"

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
    SerializeString(ar, b);
    SerializeString(ar, h);
    SerializeString(ar, a);
    SerializeString(ar, hoop);
    m_strUnread.Empty();
    m_unreadPart = L"";
    auto unread = [&](int read, const CString& text, const wchar_t* part) {
        if (!read && m_strUnread.IsEmpty()) {
            m_strUnread = text;
            m_unreadPart = part;
        }
    };
    unread(m_bSide.CreateFromString(b, 0, nullptr), b, L"B边纵筋");
    unread(m_hSide.CreateFromString(h, 0, nullptr), h, L"H边纵筋");
    unread(m_angle.CreateFromString(a, 0, nullptr), a, L"角筋");
    unread(m_hoop.CreateFromString(hoop, 0, nullptr), hoop, L"箍筋");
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
