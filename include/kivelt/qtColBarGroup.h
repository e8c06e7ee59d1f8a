// A column rebar group: B-side, H-side and corner bars and hoops. Columns name
// a group by ID; the global model object keeps the list.
#pragma once
#include <GoxData/goxBar.h>

#include "qtBarGroup.h"

class qtColBarGroup : public qtBarGroup {
public:
    qtColBarGroup();
    qtColBarGroup(const qtColBarGroup&) = default;
    qtColBarGroup& operator=(const qtColBarGroup&) = default;
    ~qtColBarGroup() override = default;

    // The rebar-group record (ID, the four texts, the grade-by-storey flag).
    int Serialize(CArchive& ar) override;
    // Corner, B-side and H-side bars (hoops not counted), mm^2.
    double Area() const override;

    // From text ("4A12"); an empty text leaves no bars and keeps the grade.
    void SetBSideBarByString(const CString& text);
    void SetHSideBarByString(const CString& text);
    void SetAngBarByString(const CString& text);
    void SetHoopBarByString(const CString& text);  // "A6@200"
    void SetBSideBar(const goxBarGroup& bars) { m_bSide = bars; }
    void SetHSideBar(const goxBarGroup& bars) { m_hSide = bars; }
    void SetAngBar(const goxBarGroup& bars) { m_angle = bars; }
    void SetHoopBar(const goxHoopBar& bars) { m_hoop = bars; }
    const goxBarGroup& GetBSideBar() const { return m_bSide; }
    const goxBarGroup& GetHSideBar() const { return m_hSide; }
    const goxBarGroup& GetAngBar() const { return m_angle; }
    const goxHoopBar& GetHoopBar() const { return m_hoop; }

    int IsBarGradeByFlr() const { return m_nBarGradeByFlr; }
    void SetBarGradeByFlr(int on) { m_nBarGradeByFlr = on; }
    // Grade of one bar set: 0 B-side, 1 H-side, 2 corner, 3 hoops,
    // any other value all four.
    void SetBarGrade(const goxRebarGrade& grade, int which);

    // Yield force fy As (N) of the longitudinal bars: the corner bars once,
    // the B-side and H-side bars twice (two faces each). fy receives the
    // strength of the last bar set counted (H-side, else B-side, else
    // corner, else 0), As the total area; either may be null.
    double GetFyAs(double* fy, double* As) const;
    // Design strength of the group's bars (N/mm^2): the corner bars', else the
    // B-side bars', else the H-side bars'.
    double GetFy() const;

    // After a load: the first bar text of the record that does not read as
    // bars ("4A12", hoops "A6@200"), with the part it was for (B边, H边,
    // 角筋, 箍筋); empty when every text was read. Such a group does not
    // hold the bars the file meant: a reader refuses it.
    const CString& UnreadText() const { return m_strUnread; }
    const wchar_t* UnreadPart() const { return m_unreadPart; }

    // The group's number in lists: ID + 1.
    CString ListID() const;
    // One line for lists: "4A12 B:2A14 H:2A14 A6@200", each part only when
    // it has bars.
    CString GetListString() const;
    // The drawing text: the list number, then each bar set that has
    // bars in its own paragraph ("\P"), the side bars marked "B:" and "H:".
    CString DrawString() const;

private:
    goxBarGroup m_bSide;
    goxBarGroup m_hSide;
    goxBarGroup m_angle;
    goxHoopBar m_hoop;
    int m_nBarGradeByFlr = 0;
    CString m_strUnread;
    const wchar_t* m_unreadPart = L"";
};
