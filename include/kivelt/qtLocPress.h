// One local-compression point: the end of a main beam of the host model
// bearing on the masonry walls at a joint of a storey (GB 50003-2011 clause
// 5.2). The record holds where the point is (joint, beam, storey), the pad
// chosen under the beam end, every intermediate value of the check and its
// result: the design load N on the bearing area against its capacity R.
//
// A storey owns its points by value, in the order the point search made
// them; the object ID is the point's position in that list. The point
// search and the bearing check fill the public fields directly and end with
// SetCheckResult or MarkUnchecked; the report and the drawing read the
// verdict through IsPassed only.
//
// Units: lengths mm, areas mm2, loads kN, sigma0 kN/mm2 (1 kN/mm2 = 1000 MPa),
// f MPa once the check has run.
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

#include "qtObject.h"

class goxModelFloor;
class qtFloor;
class qtStdioFileEx;

class qtLocPress : public qtObject {
public:
    // Pad types (m_nType).
    static constexpr int kPadNone = 0;       // the beam bears directly on the wall
    static constexpr int kPadBlock = 1;      // rigid concrete pad block
    static constexpr int kPadBeam = 2;       // pad beam or ring beam
    static constexpr int kPadBlockAlt = 3;   // checked and reported like kPadBlock

    qtLocPress() = default;
    qtLocPress(const qtLocPress&) = default;
    qtLocPress& operator=(const qtLocPress&) = default;
    ~qtLocPress() override = default;

    // The old archive form, no longer used: shows "To Del  qtLocPress::Serialize"
    // and returns 1 without storing or loading anything.
    int Serialize(CArchive& ar) override;
    // The record inside the storey record, 216 bytes: the object ID; the four
    // ints, the 23 doubles N .. sigma0 and psi .. the last reserved slot, the
    // pad type; then f. Loading reads the ints, doubles and pad type only
    // from files after (1,0,0,0,3) and f only from files after (1,0,0,0,9);
    // what is not read keeps the value of a new record. Returns 1; archive
    // errors raise the archive's exception.
    int SerializeForCreate(CArchive& ar) override;

    // Fields 7 to 13 and 17 to 28 (N0 .. h and h0 .. the reserved slots) back
    // to 0 and the point unchecked; N, R, the pad and the four ints stay.
    void ResetPara();
    // ResetPara, and the four ints, the pad type and the pad sizes to 0.
    void ResetData();

    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    void SetJointBeamWall(int joint, int beam, int wallNum);
    int GetJoint() const { return m_nJoint; }
    int GetBeam() const { return m_nBeam; }
    int GetWallNum() const { return m_nWallNum; }
    // The owning storey's ID and the point's position in its list.
    void SetFloorID(int floorID, int id);
    int GetFloorID() const { return m_nFloorID; }
    // The pad sizes ab, bb and tb (or hb).
    double GetPadA() const { return m_dPadA; }
    double GetPadB() const { return m_dPadB; }
    double GetPadT() const { return m_dPadT; }
    // The values of the check shown with the pad: N0 and Nl (kN), sigma0
    // (kN/mm2), the bearing length a0, beam width b and height h (mm).
    double GetN0() const { return m_dN0; }
    double GetSigma0() const { return m_dSigma0; }
    double GetNl() const { return m_dNl; }
    double GetEffLen() const { return m_dEffLen; }
    double GetBeamB() const { return m_dBeamB; }
    double GetBeamH() const { return m_dBeamH; }
    // The pad: a type outside 0 .. 2 counts as 0; type 0 has no sizes.
    void SetBlockData(int type, double ab, double bb, double t);
    // Copies the pad type and the three pad sizes of `other`.
    void SetBlockData(const qtLocPress& other);

    // The pad name of a type: 1 and 3 "砼刚性垫块", 2 "垫梁(或圈梁)", any
    // other "无梁垫".
    static const wchar_t* GetTypeString(int type);
    // Types 1 and 3: a rigid concrete pad block.
    static bool IsRigidPad(int type) { return type == kPadBlock || type == kPadBlockAlt; }

    // ---------------------------------------------------------------- verdict
    // The pass rule of the bearing check: R >= N, counting R below N by less
    // than the default length tolerance as equal. False when either is not
    // finite.
    static bool PassRule(double R, double N);
    // Stores N and R of a check that ran and marks the point checked (left
    // unchecked when either is not finite).
    void SetCheckResult(double N, double R);
    // The check could not be made (beam, masonry wall or wall host item
    // missing, no strength, no bearing area): N and R are no result.
    void MarkUnchecked() { m_nUnchecked = 1; }
    bool IsChecked() const { return m_nUnchecked == 0; }
    // Checked and passing: the one verdict of the report and the drawing.
    bool IsPassed() const { return IsChecked() && PassRule(m_dR, m_dN); }
    // The design load on the bearing area and its capacity (kN).
    double GetN() const { return m_dN; }
    double GetR() const { return m_dR; }

    // The storey of m_nFloorID in the model; null when there is none.
    qtFloor* GetOwnerFloor() const;

    // Drawing 8: "R/N" above the joint (in colour 12 when the point does not
    // pass; "未验算" for an unchecked point) and the point's mark at the
    // joint, both carrying the picking data (32, storey index, ID, 0).
    // Nothing for a null storey or a joint the storey does not have.
    void Draw(const qtFloor* floor) const;
    using qtObject::Draw;

    // Appends the point's report block; style 0 indents every line by eight
    // blanks (reports), any other style not at all (tool tips).
    void OutputDetail(CStringArray& lines, int style) const;
    // The style-0 block written line by line.
    void OutputQTDetail(qtStdioFileEx& file) const;

    // ---------------------------------------------------------------- bearing check (calc/qtLocPressCalc.cpp)
    // GB 50003-2011 5.2.1 to 5.2.6 on point k of a storey's points. The
    // beam-end and area steps read the storey's loads that the point search
    // holds while it runs (qtFloor::CalcLocPress); joint, beam and wall
    // indices are those of the host floor's main-joint, main-beam and
    // wall-segment lists. A k outside `points` does nothing.
    //
    // Beam end: b, h, eta, Nl, the bearing length a0 = 10 sqrt(h / f) and f
    // (kN/m2, of the first masonry wall at the joint).
    static void CalcLocPressBeamEnd(goxModelFloor* host, int joint, int beam, int k, std::vector<qtLocPress>& points);
    // Areas: sigma0 of the walls at the joint, the caps of the bearing sizes
    // by the wall thicknesses, Al, A0, gamma, N0, psi, and per pad type phi
    // (rigid pad) or h0 (pad beam).
    static void CalcLocPressArea(goxModelFloor* host, int joint, int beam, int k, std::vector<qtLocPress>& points);
    // Rigid pad: a0 = delta1 sqrt(h / f) by sigma0 / f (GB 50003-2011 Table
    // 5.2.5); storeyIndex is the host floor's index. a0 stays when the first
    // masonry wall's grades are below M2 or MU5.
    static void CalcLocPressPadLen(int k, int storeyIndex, std::vector<qtLocPress>& points);
    // Rigid pad: phi = 1 / (1 + 12 (e / ab)^2) of the eccentricity of N0 + Nl.
    static void CalcLocPressPadPhi(goxModelFloor* host, std::vector<qtLocPress>& points, int k, double& phi);
    // Every point of the storey: f (MPa) of the last masonry wall at its
    // joint, N and R by pad type; a point that cannot be checked is marked so.
    static void CheckLocPress(qtFloor* floor, std::vector<qtLocPress>& points);
    // What holds a pad size at a point: the thickness of the walls it bears
    // into, the length of wall it lies along, or the walls' height at the
    // joint.
    enum PadLimitKind { kLimitThickness = 1, kLimitLength = 2, kLimitHeight = 3 };
    struct PadLimit {
        double max = 0.0;  // mm
        int by = 0;        // PadLimitKind
    };
    struct PadLimits {
        PadLimit ab, bb, tb;
    };
    // The largest sizes a pad of `type` (1, 2 or 3) may have at the point of
    // main joint `joint` and main beam `beam`, the pad lying within the wall
    // (GB 50003-2011 5.2.5, 5.2.6). The size the area step caps at a wall's
    // thickness (a rigid pad's ab into a wall lying across the beam, a pad
    // beam's bb, which lies across the wall it runs along) is held at the
    // thinnest such wall; the size along the wall at the length of the
    // walls lying across the beam (the longest wall at the joint when none
    // does); tb at the lowest wall height at the joint. False without a
    // masonry wall or the beam.
    static bool GetPadLimits(const goxModelFloor* host, int joint, int beam, int type, PadLimits& out);

    // Design compressive strength f (kN/m2) of masonry of those grades,
    // with the construction-quality factor (1.05 grade A, 0.89 grade C); M0
    // (fresh mortar) takes the tables' zero column; 0 for a mortar grade
    // below 0.
    static void GetLocPressDesignF(double unitGrade, double mortarGrade, int material, int mortarFlag, int quality,
                                   double& f);

    int m_nJoint = 0;        // index in the host storey's main-joint list (= the storey's node list)
    int m_nFloorID = 0;      // ID of the owning storey
    int m_nBeam = 0;         // index in the host storey's main-beam list
    int m_nWallNum = 0;      // wall segments at the joint when the point was made
    double m_dN = 0.0;       // design load on the bearing area, kN
    double m_dR = 0.0;       // its design capacity, kN
    double m_dN0 = 0.0;      // load of the storeys above on the bearing area, kN
    double m_dNl = 0.0;      // design reaction of the beam end, kN
    double m_dAl = 0.0;      // local bearing area Al, mm2
    double m_dA0 = 0.0;      // influence area A0, mm2
    double m_dEffLen = 0.0;  // effective bearing length a0 (of the beam end or the pad), mm
    double m_dBeamB = 0.0;   // beam width b, mm (the check may reduce it to the wall thickness)
    double m_dBeamH = 0.0;   // beam height h, mm
    double m_dPadA = 0.0;    // pad size ab along the beam (types 1, 3), mm
    double m_dPadB = 0.0;    // pad width bb along the wall (types 1, 2, 3), mm
    double m_dPadT = 0.0;    // pad thickness tb (types 1, 3) or pad-beam height hb (type 2), mm
    double m_dH0 = 0.0;      // converted height h0 of a pad beam, mm
    double m_dReserved1 = 0.0;
    double m_dReserved2 = 0.0;
    double m_dSigma0 = 0.0;  // mean compressive stress of the storeys above, kN/mm2
    double m_dF = 0.0;       // masonry design compressive strength f, MPa after the check
    double m_dPsi = 0.0;     // reduction factor psi of the upper load
    double m_dGamma = 0.0;   // strength-increase factor gamma
    double m_dGamma1 = 0.0;  // gamma1 = 0.8 gamma of a rigid pad
    double m_dEta = 0.0;     // completeness factor eta of the stress diagram (0.7 or 1.0)
    double m_dPhi = 0.0;     // influence factor phi of the eccentric load on a rigid pad
    double m_dReserved3 = 0.0;
    // 1 while the point holds no valid check. Kept in the record's last
    // reserved double (0.0 checked, 1.0 unchecked), so a file keeps its 216
    // bytes and a file without the mark reads as checked.
    int m_nUnchecked = 1;
    int m_nType = kPadNone;  // pad type

protected:
    // The point's mark: a circle and the two diagonals of its inscribed square.
    static void DrawLocPressMark(const gePoint2d& centre, double radius);
};
