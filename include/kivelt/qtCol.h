// A column of a storey of the masonry model, standing at a joint: the host
// column it mirrors with its section, material and concrete grade, the
// constructional-column flag and the rebar group it uses (by ID, from the
// global model object's list).
#pragma once
#include <afx.h>
#include <GoxGeo.h>

#include <vector>

#include "qtColBarGroup.h"
#include "qtObject.h"

class goxColSeg;
class goxModelFloor;
class qtFloor;
class qtNode;

class qtCol : public qtObject {
public:
    qtCol() = default;
    qtCol(const qtCol&) = default;
    qtCol& operator=(const qtCol&) = default;
    ~qtCol() override = default;

    // An old form kept for the record layout: shows a message, stores nothing.
    int Serialize(CArchive& ar) override;
    using qtObject::SerializeForCreate;

    // (output/qtColDraw.cpp) Drawing on the storey plan by drawing type.
    void Draw(int drawType) const override;
    // The column record. Loading binds the host column of the stored index in
    // `floor` and the joint of the stored ID in the storey of that host
    // storey's number, which then points back to this column. Storing needs a
    // bound host column and joint: without either nothing is written and the
    // result is 0.
    int SerializeForCreate(CArchive& ar, const goxModelFloor* floor);

    // ID, rebar group and joint, then binds the host column (SetGoxCol).
    void SetData(int id, goxColSeg* col, qtNode* joint, int barID);
    // Binds the host column and takes its material, constructional flag,
    // concrete grade, rotation and section (B x H, or the square of equal
    // area for a section that is not a rectangle). Null clears B, H and the
    // rotation.
    void SetGoxCol(goxColSeg* col);
    void SetGoxColOnlyPtr(goxColSeg* col) { m_pGoxCol = col; }
    goxColSeg* GetGoxCol() const { return m_pGoxCol; }
    // A column keeps its host binding.
    void ResetGoxModelPtr(goxModelFloor*) {}

    void SetNode(qtNode* joint) { m_pNode = joint; }
    qtNode* GetNode() const { return m_pNode; }
    void SetBarID(int id) { m_nBarID = id; }
    int GetBarID() const { return m_nBarID; }
    // 1 when the user gave the column a rebar group (ID above 0).
    int IsHaveUserSet() const { return m_nBarID > 0 ? 1 : 0; }

    // The joint's tower; -1 without joint.
    int GetTowerID() const;
    // Index of the storey of the joint; -1 without joint or storey.
    int GetFlrIndex() const;
    qtFloor* GetOwnerFloor() const;

    // The record's material code (6 concrete).
    int Material() const { return m_nMaterial; }
    int IsConcrete() const { return m_nMaterial == 6 ? 1 : 0; }
    // The host column's material code; 6 without host column.
    int GetMaterial() const;
    // The host column's concrete grade (30 for C30); 0.0 without host column.
    double GradeConcrete() const;
    // Material code and, for a bound concrete column, its grade (else 0.0).
    void GetMat(int& type, double& grade) const;
    int IsGouZao() const { return m_nGouZao; }
    int IsJGAdd() const { return m_nJGAdd; }
    void SetJGAdd(int on) { m_nJGAdd = on; }
    double GetB() const { return m_dB; }
    double GetH() const { return m_dH; }
    double GetRotation() const { return m_dRotation; }

    // 1 without host column, else whether its section is a rectangle.
    int IsRect() const;
    // Section area (mm^2): the host section's, else B x H.
    double GetAc() const;
    double GetArea() const { return GetAc(); }
    // Area times the modulus ratio: `ratio` for a concrete host column, the
    // project's ratio for a steel one (5), 1 for any other.
    double GetEArea(double ratio) const;
    // The host column's anchor point; the origin without host column.
    gePoint2d GetColCenterPt() const;
    // The joint's point; the origin without joint.
    const gePoint2d& GetJointPt() const;

    // The rebar group of the column (the default group when its ID names
    // none), with the storey's bar grades where the group takes them.
    qtColBarGroup BarGroup() const;
    double GetAs() const;
    double GetFyAs() const;
    double GetFy() const;
    // The record's concrete grade (30 for C30), from which ft and fc come.
    double GetGrade() const { return m_dGrade; }
    // Design tensile and compressive strength of the concrete (N/mm^2).
    double GetFt() const;
    double GetFc() const;
    // Ac = B x H, ft, the rebar group's As, fy and fy As, and ft Ac.
    void GetMidColAsfyAcft(double& As, double& fy, double& Ac, double& ft, double& fyAs, double& ftAc) const;

    // 1 when a non-null entry of the list has the ID of `col`.
    static int BHaveCol(const std::vector<qtCol*>& cols, const qtCol& col);

private:
    int m_nGouZao = 0;
    goxColSeg* m_pGoxCol = nullptr;
    int m_nBarID = -1;
    qtNode* m_pNode = nullptr;
    int m_nMaterial = 6;
    double m_dGrade = 30.0;
    double m_dB = 0.0;
    double m_dH = 0.0;
    double m_dRotation = 0.0;
    int m_nJGAdd = 0;
};
