#pragma once
// A builder of small host models for tests and fixtures:
//
//   GoxData::ModelBuilder b(L"demo");
//   int a = b.Joint(0, 0), c = b.Joint(3600, 0), d = b.Joint(7200, 0);
//   b.Wall(a, c, 240).Window(900, 1500);
//   b.Wall(c, d, 240).Door(600, 900);
//   b.Column(a, 240, 240).Constructional();
//   b.Storeys(3, 0, 2900);
//   ASSERT_EQ(b.Install(&error), 0);   // now the current host project
//
// Joints, grids and column sections are found again when asked for twice;
// members go on the current standard storey (the first one unless
// StandardStorey or Use chose another). Indices returned are those of the
// standard storey's lists, which every storey built from it repeats.

#include <GoxData/standin.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace GoxData {

class ModelBuilder;

class WallRef {
public:
    WallRef(ModelBuilder& b, int storey, int index) : m_b(&b), m_storey(storey), m_index(index) {}
    // An opening: offset from the first joint, width, height, sill.
    WallRef& Opening(double offset, double width, double height, double sill = 0.0, int kind = 2);
    WallRef& Window(double offset, double width, double height = 1500.0, double sill = 900.0);
    WallRef& Door(double offset, double width, double height = 2100.0);
    WallRef& Eccentricity(double e);
    WallRef& Material(int code);
    // A concrete wall (material 6) of grade C<grade>.
    WallRef& Concrete(int grade);
    // The wall's own grades: mortar M and block MU (Masonry), or the mortar
    // alone (Mortar), which leaves the wall the storey's grades.
    WallRef& Masonry(double mortar, double block);
    WallRef& Mortar(double mortar);
    // The reduction factor of the masonry's shear strength, (0, 1].
    WallRef& ShearReduction(double factor);
    WallRef& TopOffsets(double atJoint1, double atJoint2);
    WallRef& Id(int id);
    // Marks the wall as added by a strengthening ("new"); walls are existing
    // unless marked.
    WallRef& New(bool on = true);
    int Index() const { return m_index; }
    int Grid() const;
    WallData& Data() const;

private:
    ModelBuilder* m_b;
    int m_storey;
    int m_index;
};

class ColumnRef {
public:
    ColumnRef(ModelBuilder& b, int storey, int index) : m_b(&b), m_storey(storey), m_index(index) {}
    ColumnRef& Constructional(bool on = true);
    ColumnRef& Material(int code);
    ColumnRef& Concrete(int grade);
    ColumnRef& Rotation(double degrees);
    ColumnRef& Offset(double dx, double dy);
    ColumnRef& Id(int id);
    ColumnRef& New(bool on = true);
    int Index() const { return m_index; }
    ColumnData& Data() const;

private:
    ModelBuilder* m_b;
    int m_storey;
    int m_index;
};

class BeamRef {
public:
    BeamRef(ModelBuilder& b, int storey, int index) : m_b(&b), m_storey(storey), m_index(index) {}
    BeamRef& Concrete(int grade);
    BeamRef& Eccentricity(double e);
    BeamRef& TopOffsets(double atJoint1, double atJoint2);
    BeamRef& Virtual(bool on = true);
    BeamRef& Id(int id);
    int Index() const { return m_index; }
    int Grid() const;
    BeamData& Data() const;

private:
    ModelBuilder* m_b;
    int m_storey;
    int m_index;
};

class ModelBuilder {
public:
    explicit ModelBuilder(std::wstring projectName = L"test");

    // Standard storeys. The first is made on first use (by a member or a
    // joint) when StandardStorey was not called before; StandardStorey adds
    // one more and makes it the current one.
    int StandardStorey(std::wstring name = L"");
    ModelBuilder& Use(int standard);
    int CurrentStandard() const { return m_current; }

    // A joint at (x, y): an existing one within 0.1 mm, else a new one.
    int Joint(double x, double y);
    // Tower of a joint (from 1).
    ModelBuilder& JointTower(int joint, int tower);
    ModelBuilder& Tower(int number, std::wstring name = L"");
    // A named straight axis through two points; grids made later that lie on
    // it join it.
    int Axis(std::wstring name, double x1, double y1, double x2, double y2);
    // The straight grid from j1 to j2 (an existing grid between them either
    // way round is reused).
    int Grid(int j1, int j2);
    // An arc grid about a centre, counter-clockwise from j1 to j2 unless
    // clockwise.
    int ArcGrid(int j1, int j2, double cx, double cy, bool clockwise = false);

    WallRef Wall(int j1, int j2, double thickness);
    WallRef ArcWall(int j1, int j2, double cx, double cy, double thickness, bool clockwise = false);
    WallRef WallOnGrid(int grid, double thickness);
    // A rectangular column b x h (a project column section is found or made).
    ColumnRef Column(int joint, double b, double h);
    ColumnRef CircleColumn(int joint, double d);
    BeamRef Beam(int j1, int j2, double b, double h);
    BeamRef BeamOnGrid(int grid, double b, double h);
    // A room by its corners in order; loads in kN/m^2. Returns its index.
    int Room(std::initializer_list<int> corners, double dead, double live, std::wstring name = L"");
    int Room(const std::vector<int>& corners, double dead, double live, std::wstring name = L"");
    ModelBuilder& JointLoad(int joint, int loadCase, double fz, double mx = 0.0, double my = 0.0);
    ModelBuilder& MemberLoad(int target, int member, int loadCase, int kind, double p1, double p2 = 0.0,
                             double p3 = 0.0, double p4 = 0.0);
    ModelBuilder& Grades(const StoreyGrades& grades);
    // The current standard storey's concrete grades (C..) of columns, beams
    // and walls, and its masonry grades (mortar M, units MU, grout Cb,
    // mortar type 1 cement / 0 mixed).
    ModelBuilder& StoreyConcreteGrades(int columns, int beams, int walls);
    ModelBuilder& StoreyMasonryGrades(double mortar, double block, double grout = 20.0, int mortarType = 0);
    // The model's masonry flag.
    ModelBuilder& MasonryFlag(bool on = true);

    // Storeys, bottom up; each starts where the one below ends unless bottom
    // is given. Without any, Install makes one 3000 mm storey per standard
    // storey.
    ModelBuilder& Storey(int standard, double height, std::optional<double> bottom = std::nullopt);
    ModelBuilder& Storeys(int count, int standard, double height);

    // Design parameters by number.
    ModelBuilder& Param(int number, int value);
    ModelBuilder& Param(int number, double value);
    ModelBuilder& ParamInts(int number, std::vector<int> values);
    ModelBuilder& ParamFloats(int number, std::vector<double> values);

    ModelDocument& Document() { return m_doc; }
    StandardStoreyData& Standard(int index);

    // Checks the model and makes it the current host project. The project
    // folder is `folder`, or when empty a fresh folder under the system's
    // temporary folder that is removed when the process ends. Returns 0 on success; otherwise the message goes to
    // *error and the project that was loaded stays.
    int Install(std::string* error = nullptr, const std::filesystem::path& folder = {});
    // Checks the model and writes it as the model file (building.json) of a
    // project folder (created when missing); false with the message when
    // the check or the write fails.
    bool WriteProject(const std::filesystem::path& folder, std::string* error = nullptr);

private:
    StandardStoreyData& Cur();
    int AddGrid(int j1, int j2, bool arc, double cx, double cy, bool clockwise);

    ModelDocument m_doc;
    int m_current = 0;
};

}  // namespace GoxData
