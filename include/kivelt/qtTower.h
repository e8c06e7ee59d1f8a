// A tower of the building: its parameters from the project, its storeys from
// bottom to top and the totals that the tower calculations write into it
// (loads, stiffness, seismic and wind actions, the overturning shares of a
// bottom frame at the points of its outline). The tower's ID is its position
// in the global tower list. The tower does not own its storeys or joints.
#pragma once
#include <GoxGeo.h>

#include <vector>

#include "WallAngArea.h"
#include "qtObject.h"

class qtFloor;
class qtNode;
class qtStdioFileEx;

class qtTower : public qtObject {
public:
    qtTower() { ID = -1; }
    // Copies every field; the storey and joint pointers are shared.
    qtTower(const qtTower&) = default;
    qtTower& operator=(const qtTower&) = default;
    ~qtTower() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    // The tower record. On load the storeys come back as IDs, bound to the
    // storeys by ResetFloorPtr; until then the storey list is empty.
    int SerializeForCreate(CArchive& ar) override;

    // (output/qtTowerDraw.cpp) Drawing on the storey plan by drawing type.
    // Types 21 to 24: the overturning joint forces of the top frame storey and
    // the tower's caption.
    void Draw(int drawType) const override;

    // Basement storeys, embedding height, structure type, floor stiffness,
    // fifth tower-information value and frame storeys, in that order.
    void GetInfo(int& base, double& restrictH, int& structType, int& floorType, int& fifth, int& frames) const;
    void SetInfo(int base, double restrictH, int structType, int floorType, int fifth, int frames);
    int GetBaseFloorNum() const { return m_nBaseFloorNum; }
    void SetBaseFloorNum(int n) { m_nBaseFloorNum = n; }
    double GetRestrictH() const { return m_dRestrictH; }
    void SetRestrictH(double h) { m_dRestrictH = h; }
    int GetFrameFloorNum() const { return m_nFrameFloorNum; }
    void SetFrameFloorNum(int n) { m_nFrameFloorNum = n; }
    int GetStructType() const { return m_nStructType; }
    void SetStructType(int type) { m_nStructType = type; }
    int GetFloorType() const { return m_nFloorType; }
    void SetFloorType(int type) { m_nFloorType = type; }
    int GetValidfloor() const { return m_nValidfloor; }
    void SetValidfloor(int v) { m_nValidfloor = v; }
    double GetLevelBottom() const { return m_dLevelBottom; }

    // The bottom level, mm: from the host's tower information when the
    // building is calculated by tower, else from the bottom storey's host
    // storey; 0 without storeys.
    void SetLevelBottom();
    // For a bottom-frame model: bottom level, frame storeys and structure
    // type of the tower from its bottom storey.
    void ResetTowerDKData();

    // Totals: gravity representative load, wall self weight, floor dead and
    // live load (kN).
    void SetLoad(double ge, double wallWeight, double dead, double live) {
        m_dGe = ge;
        m_dWallWeight = wallWeight;
        m_dDeadLoad = dead;
        m_dLiveLoad = live;
    }
    // Horizontal seismic action of the tower (kN).
    void SetShear(double v) { m_dShear = v; }
    double GetTopSeismFactor() const { return m_dTopSeismFactor; }
    void SetTopSeismFactor(double f) { m_dTopSeismFactor = f; }

    // Bottom frame: seismic overturning moment and shears, wind overturning
    // moments and shears.
    double GetSeismOverturnM() const { return m_dSeismOverturnM; }
    double GetSeismFX() const { return m_dSeismFX; }
    double GetSeismFY() const { return m_dSeismFY; }
    double GetWindOverturnMX() const { return m_dWindOverturnMX; }
    double GetWindOverturnMY() const { return m_dWindOverturnMY; }
    double GetWindFX() const { return m_dWindFX; }
    double GetWindFY() const { return m_dWindFY; }
    // ID; seismic shears X, Y; amplified seismic forces of the frame storey
    // below the top frame storey X, Y; wind shears X, Y; wind shears of that
    // lower storey X, Y.
    void GetDKLoad(int& id, double& seisX, double& seisY, double& lowerSeisX, double& lowerSeisY, double& windX,
                   double& windY, double& lowerWindX, double& lowerWindY) const;
    // The joints of the overturning distribution and the per-outline-point
    // values (parallel to the outline).
    const std::vector<qtNode*>& GetNodePtrVec() const { return m_vNodes; }
    const gePoint2dArray& GetOutline() const { return m_outline; }
    const std::vector<double>& GetSeismFXVec() const { return m_vSeismFX; }
    const std::vector<double>& GetSeismFYVec() const { return m_vSeismFY; }
    const std::vector<double>& GetWindFXVec() const { return m_vWindFX; }
    const std::vector<double>& GetWindFYVec() const { return m_vWindFY; }

    // Total lateral stiffness in X and Y.
    double GetStiffX() const { return m_dStiffX; }
    double GetStiffY() const { return m_dStiffY; }

    // The long axis of the tower's plan, radians in [0, pi) from the
    // drawing's x axis: its walls within 45 degrees of it are longitudinal,
    // the others transverse (KiveltFun::GetPlanLongAxis). Worked out from
    // the walls after each conversion and each reading of the model
    // (qtGlobalData::CalcLongAxisOfTowers), not stored; 0 before.
    double GetLongAxis() const { return m_dLongAxis; }
    void SetLongAxis(double axis) { m_dLongAxis = axis; }

    // The wall area and stiffness by direction.
    void GetWallAreaVector(std::vector<__WallAngArea>& out) const { out = m_vWallAreas; }
    void SetWallAreaVector(const std::vector<__WallAngArea>& table) { m_vWallAreas = table; }
    // Stiffness of row i; 0.0 for a row the table does not have.
    double GetStiffByIndex(int i) const;
    // Stiffness of the first row whose angle lies within the default length
    // tolerance of angle; 0.0 when none.
    double GetStiffByAngle(double angle) const;

    // Storeys, bottom to top.
    void ClearFloor() {
        m_vFloors.clear();
        m_vFloorIDs.clear();
    }
    // A null storey is ignored.
    void AddFloor(qtFloor* floor) {
        if (floor)
            m_vFloors.push_back(floor);
    }
    const std::vector<qtFloor*>& GetFloors() const { return m_vFloors; }
    qtFloor* GetBottomFloor() const { return m_vFloors.empty() ? nullptr : m_vFloors.front(); }
    qtFloor* GetTopFloor() const { return m_vFloors.empty() ? nullptr : m_vFloors.back(); }
    // The ID of that storey; 0 when there is none.
    int GetBottomFloorID() const;
    int GetTopFloorID() const;
    // Binds the storey IDs read from a record to the storeys of the owner
    // (else of the global model); an ID no storey has gives a null entry.
    void ResetFloorPtr();

    int BHaveMember() const { return m_nHaveMember; }
    void SetHaveMember(int on) { m_nHaveMember = on; }

    // 1 for a tower standing on the bottom frame of a bottom-frame model.
    int IsFrame() const;

    // Storey stiffness ratio (upper over lower) at the transition from the
    // bottom frame to the masonry above, and the shear amplification of the
    // bottom frame that follows from it (1 + 0.17 ratio within 1.2 to 1.5).
    double GetGDBX() const;
    double GetGDBY() const;
    // The check of that ratio in direction dir (0 x, 1 y) against GB
    // 50011-2010 7.1.8: at least 1.0 and at most KiveltFun::GetGDBMax(),
    // on the ratio as calculated (not as printed). 0 with a ratio of 0 when
    // the frame storey has no stiffness. The report and the drawings both
    // give this verdict.
    int GDBPasses(int dir, double& ratio) const;
    // Whether the tower's report gives that check: a tower with members
    // standing on a bottom frame with a storey above the frame.
    int IsGDBChecked() const;
    // The same with the two storeys' stiffnesses in that direction: kUp the
    // first masonry storey's, kDown the top frame storey's (kN/m).
    int GDBPasses(int dir, double& ratio, double& kUp, double& kDown) const;
    // The same check on the two storeys' stiffness by the formula route
    // (qtFloor::GetFormulaStiffXY), whatever route the run took: kUp the
    // first masonry storey's, kDown the top frame storey's (kN/m).
    int GDBPassesByFormula(int dir, double& ratio, double& kUp, double& kDown) const;
    double GetGDBByIndex(int i) const;
    double GetGDBByAngle(double angle) const;
    double GetDKShearRatioByIndex(int i) const;
    double GetDKShearRatioByAngle(double angle) const;

    // The lowest bottom level of the host storeys (mm).
    double GetStuctBottom() const;

    // Tower calculations and reports; their bodies come with the storey
    // calculations and the results output.
    void CalcWallAreaVector();
    double GetEModularRatio() const;
    void ResetTopFloorShearByFactor();
    void CalcTotalLoad();
    void CalcTotalLoadNew();
    CString TestTotalLoad() const;
    void CalcOverturnM();
    void CalcTotalStiffness();
    void GetDKWindOfFloor(int storeyPos, double& x, double& y, const std::vector<int>& towerIDs) const;
    void GetDKWindOfFloorNew(int storeyPos, double& x, double& y, const std::vector<int>& towerIDs) const;
    void CalcDKWind(std::vector<double>& x, std::vector<double>& y, const std::vector<int>& towerIDs) const;
    void ResetHaveMember();
    double GetTowH() const;
    void OutputQTTotal(qtStdioFileEx& file) const;

    // A record with more outline points or storeys than this is refused.
    static constexpr unsigned kMaxRecordCount = 10000000;

protected:
    int IsOfFrameFloor(const qtFloor* storey) const;
    int IsOfFrameFloor(int storeyID) const;
    int IsFrameUpFloor(const qtFloor* storey) const;
    int IsFrameUpFloor(int storeyID) const;

    void CalcTopSeismFactor();
    // The bottom-frame overturning step for the joints of the top frame
    // storey (kivelt/calc/qtTowerCalcOverturn.cpp): the totals, then the
    // joints with their points and their seismic and wind joint forces.
    void DistributeOverturnM(std::vector<qtNode*>& nodes, gePoint2dArray& outline, std::vector<double>& seisX,
                             std::vector<double>& seisY, std::vector<double>& windX, std::vector<double>& windY);
    // The older form: the seismic moment of the tower's own storey forces
    // alone, shared over the joints that carry an area (at the host joints'
    // points) in X and Y.
    void DistributeOverturnM(std::vector<qtNode*>& nodes, std::vector<double>& seisX, std::vector<double>& seisY);

private:
    // The storey at position k of the list; null outside it.
    const qtFloor* FloorAt(int k) const;
    // The check of GDBPasses on the storeys' stiffness as the run left it,
    // or by the formula route.
    int CheckGDB(int dir, bool byFormula, double& ratio, double& kUp, double& kDown) const;

    int m_nBaseFloorNum = 0;
    double m_dRestrictH = 0.0;
    int m_nFrameFloorNum = 0;
    int m_nStructType = 0;
    int m_nFloorType = 0;
    int m_nValidfloor = 0;
    double m_dLevelBottom = 0.0;
    double m_dReserve = 0.0;  // carried by copies and the record only
    std::vector<__WallAngArea> m_vWallAreas;
    double m_dTopSeismFactor = 1.0;
    double m_dGe = 0.0;
    double m_dWallWeight = 0.0;
    double m_dDeadLoad = 0.0;
    double m_dLiveLoad = 0.0;
    double m_dShear = 0.0;
    double m_dSeismOverturnM = 0.0;
    double m_dSeismFX = 0.0;
    double m_dSeismFY = 0.0;
    double m_dLowerSeismFX = 0.0;
    double m_dLowerSeismFY = 0.0;
    double m_dStiffX = 0.0;
    double m_dStiffY = 0.0;
    double m_dLongAxis = 0.0;       // not persistent
    std::vector<qtNode*> m_vNodes;  // not owned, not persistent
    gePoint2dArray m_outline;
    std::vector<double> m_vSeismFX;
    std::vector<double> m_vSeismFY;
    std::vector<double> m_vWindFX;
    std::vector<double> m_vWindFY;
    double m_dWindOverturnMX = 0.0;
    double m_dWindOverturnMY = 0.0;
    double m_dWindFX = 0.0;
    double m_dWindFY = 0.0;
    double m_dLowerWindFX = 0.0;
    double m_dLowerWindFY = 0.0;
    double m_dReserve2 = 1.2;  // carried by copies and the record only
    std::vector<qtFloor*> m_vFloors;  // bottom to top, not owned
    std::vector<int> m_vFloorIDs;     // storey IDs read from a record, until ResetFloorPtr
    int m_nHaveMember = 1;
};
