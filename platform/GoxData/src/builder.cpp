// The model builder for tests and fixtures.
#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>

#include "project.h"

#include <unistd.h>

#include <cmath>

namespace GoxData {

// ---------------------------------------------------------------- member references

WallData& WallRef::Data() const { return m_b->Standard(m_storey).walls[static_cast<size_t>(m_index)]; }
int WallRef::Grid() const { return Data().grid; }

WallRef& WallRef::Opening(double offset, double width, double height, double sill, int kind)
{
    OpeningData o;
    o.offset = offset;
    o.width = width;
    o.height = height;
    o.sill = sill;
    o.kind = kind;
    Data().opening = o;
    return *this;
}

WallRef& WallRef::Window(double offset, double width, double height, double sill)
{
    return Opening(offset, width, height, sill, 0);
}

WallRef& WallRef::Door(double offset, double width, double height) { return Opening(offset, width, height, 0.0, 1); }
WallRef& WallRef::Eccentricity(double e) { Data().eccentricity = e; return *this; }
WallRef& WallRef::Material(int code) { Data().material = code; return *this; }

WallRef& WallRef::Concrete(int grade)
{
    Data().material = 6;
    Data().concrete = grade;
    return *this;
}

WallRef& WallRef::Masonry(double mortar, double block)
{
    Data().mortar = mortar;
    Data().block = block;
    return *this;
}

WallRef& WallRef::Mortar(double mortar)
{
    Data().mortar = mortar;
    return *this;
}

WallRef& WallRef::ShearReduction(double factor)
{
    Data().shearReduction = factor;
    return *this;
}

WallRef& WallRef::TopOffsets(double atJoint1, double atJoint2)
{
    Data().topOffset1 = atJoint1;
    Data().topOffset2 = atJoint2;
    return *this;
}

WallRef& WallRef::Id(int id) { Data().id = id; return *this; }
WallRef& WallRef::New(bool on) { Data().isNew = on; return *this; }

ColumnData& ColumnRef::Data() const { return m_b->Standard(m_storey).columns[static_cast<size_t>(m_index)]; }
ColumnRef& ColumnRef::Constructional(bool on) { Data().constructional = on; return *this; }
ColumnRef& ColumnRef::Material(int code) { Data().material = code; return *this; }
ColumnRef& ColumnRef::Concrete(int grade) { Data().concrete = grade; return *this; }
ColumnRef& ColumnRef::Rotation(double degrees) { Data().rotation = degrees; return *this; }

ColumnRef& ColumnRef::Offset(double dx, double dy)
{
    Data().offsetX = dx;
    Data().offsetY = dy;
    return *this;
}

ColumnRef& ColumnRef::Id(int id) { Data().id = id; return *this; }
ColumnRef& ColumnRef::New(bool on) { Data().isNew = on; return *this; }

BeamData& BeamRef::Data() const { return m_b->Standard(m_storey).beams[static_cast<size_t>(m_index)]; }
int BeamRef::Grid() const { return Data().grid; }
BeamRef& BeamRef::Concrete(int grade) { Data().concrete = grade; return *this; }
BeamRef& BeamRef::Eccentricity(double e) { Data().eccentricity = e; return *this; }

BeamRef& BeamRef::TopOffsets(double atJoint1, double atJoint2)
{
    Data().topOffset1 = atJoint1;
    Data().topOffset2 = atJoint2;
    return *this;
}

BeamRef& BeamRef::Virtual(bool on) { Data().isVirtual = on; return *this; }
BeamRef& BeamRef::Id(int id) { Data().id = id; return *this; }

// ---------------------------------------------------------------- builder

ModelBuilder::ModelBuilder(std::wstring projectName)
{
    m_doc.name = std::move(projectName);
}

StandardStoreyData& ModelBuilder::Standard(int index)
{
    if (m_doc.standardStoreys.empty()) m_doc.standardStoreys.emplace_back();
    if (index < 0 || index >= static_cast<int>(m_doc.standardStoreys.size())) index = 0;
    return m_doc.standardStoreys[static_cast<size_t>(index)];
}

StandardStoreyData& ModelBuilder::Cur() { return Standard(m_current); }

int ModelBuilder::StandardStorey(std::wstring name)
{
    StandardStoreyData s;
    s.name = std::move(name);
    m_doc.standardStoreys.push_back(std::move(s));
    m_current = static_cast<int>(m_doc.standardStoreys.size()) - 1;
    return m_current;
}

ModelBuilder& ModelBuilder::Use(int standard)
{
    Standard(standard);
    if (standard >= 0 && standard < static_cast<int>(m_doc.standardStoreys.size())) m_current = standard;
    return *this;
}

int ModelBuilder::Joint(double x, double y)
{
    StandardStoreyData& s = Cur();
    const gePoint2d p(x, y);
    for (size_t i = 0; i < s.joints.size(); ++i) {
        if (s.joints[i].DistanceTo(p) < 0.1) return static_cast<int>(i);
    }
    s.joints.push_back(p);
    if (!s.jointTowers.empty()) s.jointTowers.push_back(1);
    return static_cast<int>(s.joints.size()) - 1;
}

ModelBuilder& ModelBuilder::JointTower(int joint, int tower)
{
    StandardStoreyData& s = Cur();
    if (s.jointTowers.size() != s.joints.size()) s.jointTowers.assign(s.joints.size(), 1);
    if (joint >= 0 && joint < static_cast<int>(s.jointTowers.size())) s.jointTowers[static_cast<size_t>(joint)] = tower;
    return *this;
}

ModelBuilder& ModelBuilder::Tower(int number, std::wstring name)
{
    m_doc.towers.push_back(TowerData{number, std::move(name)});
    return *this;
}

int ModelBuilder::Axis(std::wstring name, double x1, double y1, double x2, double y2)
{
    AxisData a;
    a.name = std::move(name);
    a.from = gePoint2d(x1, y1);
    a.to = gePoint2d(x2, y2);
    Cur().axes.push_back(a);
    return static_cast<int>(Cur().axes.size()) - 1;
}

int ModelBuilder::AddGrid(int j1, int j2, bool arc, double cx, double cy, bool clockwise)
{
    StandardStoreyData& s = Cur();
    for (size_t i = 0; i < s.grids.size(); ++i) {
        const GridData& g = s.grids[i];
        if ((g.joint1 == j1 && g.joint2 == j2) || (g.joint1 == j2 && g.joint2 == j1)) return static_cast<int>(i);
    }
    GridData g;
    g.joint1 = j1;
    g.joint2 = j2;
    g.arc = arc;
    g.centre = gePoint2d(cx, cy);
    g.clockwise = clockwise;
    // A named straight axis that the grid lies on takes it.
    if (!arc && j1 >= 0 && j2 >= 0 && j1 < static_cast<int>(s.joints.size()) && j2 < static_cast<int>(s.joints.size())) {
        for (size_t k = 0; k < s.axes.size(); ++k) {
            const AxisData& a = s.axes[k];
            if (a.arc) continue;
            geVector2d u = a.to - a.from;
            u.Normalize();
            if (std::fabs(u.Cross(s.joints[static_cast<size_t>(j1)] - a.from)) < detail::kPlanTol &&
                std::fabs(u.Cross(s.joints[static_cast<size_t>(j2)] - a.from)) < detail::kPlanTol) {
                g.axis = static_cast<int>(k);
                break;
            }
        }
    }
    s.grids.push_back(g);
    return static_cast<int>(s.grids.size()) - 1;
}

int ModelBuilder::Grid(int j1, int j2) { return AddGrid(j1, j2, false, 0.0, 0.0, false); }

int ModelBuilder::ArcGrid(int j1, int j2, double cx, double cy, bool clockwise)
{
    return AddGrid(j1, j2, true, cx, cy, clockwise);
}

WallRef ModelBuilder::WallOnGrid(int grid, double thickness)
{
    WallData w;
    w.grid = grid;
    w.thickness = thickness;
    Cur().walls.push_back(w);
    return WallRef(*this, m_current, static_cast<int>(Cur().walls.size()) - 1);
}

WallRef ModelBuilder::Wall(int j1, int j2, double thickness) { return WallOnGrid(Grid(j1, j2), thickness); }

WallRef ModelBuilder::ArcWall(int j1, int j2, double cx, double cy, double thickness, bool clockwise)
{
    return WallOnGrid(ArcGrid(j1, j2, cx, cy, clockwise), thickness);
}

ColumnRef ModelBuilder::Column(int joint, double b, double h)
{
    int sect = -1;
    for (size_t k = 0; k < m_doc.columnSections.size(); ++k) {
        const auto& c = m_doc.columnSections[k];
        if (c.shape == 0 && c.b == b && c.h == h) sect = static_cast<int>(k);
    }
    if (sect < 0) {
        m_doc.columnSections.push_back(ColumnSectionData{0, b, h});
        sect = static_cast<int>(m_doc.columnSections.size()) - 1;
    }
    ColumnData c;
    c.joint = joint;
    c.section = sect;
    Cur().columns.push_back(c);
    return ColumnRef(*this, m_current, static_cast<int>(Cur().columns.size()) - 1);
}

ColumnRef ModelBuilder::CircleColumn(int joint, double d)
{
    int sect = -1;
    for (size_t k = 0; k < m_doc.columnSections.size(); ++k) {
        const auto& c = m_doc.columnSections[k];
        if (c.shape == 1 && c.b == d) sect = static_cast<int>(k);
    }
    if (sect < 0) {
        m_doc.columnSections.push_back(ColumnSectionData{1, d, d});
        sect = static_cast<int>(m_doc.columnSections.size()) - 1;
    }
    ColumnData c;
    c.joint = joint;
    c.section = sect;
    Cur().columns.push_back(c);
    return ColumnRef(*this, m_current, static_cast<int>(Cur().columns.size()) - 1);
}

BeamRef ModelBuilder::BeamOnGrid(int grid, double b, double h)
{
    BeamData d;
    d.grid = grid;
    d.b = b;
    d.h = h;
    Cur().beams.push_back(d);
    return BeamRef(*this, m_current, static_cast<int>(Cur().beams.size()) - 1);
}

BeamRef ModelBuilder::Beam(int j1, int j2, double b, double h) { return BeamOnGrid(Grid(j1, j2), b, h); }

int ModelBuilder::Room(std::initializer_list<int> corners, double dead, double live, std::wstring name)
{
    return Room(std::vector<int>(corners), dead, live, std::move(name));
}

int ModelBuilder::Room(const std::vector<int>& corners, double dead, double live, std::wstring name)
{
    RoomData r;
    r.name = std::move(name);
    r.joints = corners;
    r.dead = dead;
    r.live = live;
    Cur().rooms.push_back(r);
    return static_cast<int>(Cur().rooms.size()) - 1;
}

ModelBuilder& ModelBuilder::JointLoad(int joint, int loadCase, double fz, double mx, double my)
{
    Cur().jointLoads.push_back(JointLoadData{joint, loadCase, fz, mx, my});
    return *this;
}

ModelBuilder& ModelBuilder::MemberLoad(int target, int member, int loadCase, int kind, double p1, double p2, double p3, double p4)
{
    MemberLoadData d;
    d.target = target;
    d.member = member;
    d.loadCase = loadCase;
    d.kind = kind;
    d.p[0] = p1;
    d.p[1] = p2;
    d.p[2] = p3;
    d.p[3] = p4;
    Cur().memberLoads.push_back(d);
    return *this;
}

ModelBuilder& ModelBuilder::Grades(const StoreyGrades& grades)
{
    Cur().grades = grades;
    return *this;
}

ModelBuilder& ModelBuilder::StoreyConcreteGrades(int columns, int beams, int walls)
{
    Cur().concrete = StoreyConcrete{columns, beams, walls};
    return *this;
}

ModelBuilder& ModelBuilder::StoreyMasonryGrades(double mortar, double block, double grout, int mortarType)
{
    Cur().masonry = StoreyMasonry{mortar, block, grout, mortarType};
    return *this;
}

ModelBuilder& ModelBuilder::MasonryFlag(bool on)
{
    m_doc.masonry = on;
    return *this;
}

ModelBuilder& ModelBuilder::Storey(int standard, double height, std::optional<double> bottom)
{
    StoreyData s;
    s.standard = standard;
    s.height = height;
    s.bottom = bottom;
    m_doc.storeys.push_back(s);
    return *this;
}

ModelBuilder& ModelBuilder::Storeys(int count, int standard, double height)
{
    for (int i = 0; i < count; ++i) Storey(standard, height);
    return *this;
}

ModelBuilder& ModelBuilder::Param(int number, int value)
{
    m_doc.parameters[number] = ParamValue{false, false, {static_cast<double>(value)}};
    return *this;
}

ModelBuilder& ModelBuilder::Param(int number, double value)
{
    m_doc.parameters[number] = ParamValue{false, true, {value}};
    return *this;
}

ModelBuilder& ModelBuilder::ParamInts(int number, std::vector<int> values)
{
    ParamValue v{true, false, {}};
    for (int i : values) v.values.push_back(i);
    m_doc.parameters[number] = v;
    return *this;
}

ModelBuilder& ModelBuilder::ParamFloats(int number, std::vector<double> values)
{
    m_doc.parameters[number] = ParamValue{true, true, std::move(values)};
    return *this;
}

namespace {

ModelDocument Completed(const ModelDocument& doc)
{
    ModelDocument d = doc;
    if (d.standardStoreys.empty()) d.standardStoreys.emplace_back();
    if (d.storeys.empty()) {
        for (size_t i = 0; i < d.standardStoreys.size(); ++i) {
            StoreyData s;
            s.standard = static_cast<int>(i);
            s.height = 3000.0;
            d.storeys.push_back(s);
        }
    }
    return d;
}

}  // namespace

// Project folders made for models installed without one: one folder per
// process under the temporary folder, removed when the process ends.
class ScratchFolders {
public:
    ~ScratchFolders()
    {
        if (!m_root.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_root, ec);
        }
    }
    std::filesystem::path Next()
    {
        if (m_root.empty()) {
            m_root = std::filesystem::temp_directory_path() / ("goxdata-" + std::to_string(static_cast<long long>(::getpid())));
        }
        return m_root / ("project-" + std::to_string(++m_serial));
    }

private:
    std::filesystem::path m_root;
    int m_serial = 0;
};

int ModelBuilder::Install(std::string* error, const std::filesystem::path& folder)
{
    std::filesystem::path where = folder;
    if (where.empty()) {
        static ScratchFolders scratch;
        where = scratch.Next();
    }
    std::string err;
    const bool ok = InstallModel(Completed(m_doc), where, err);
    if (error) *error = err;
    return ok ? 0 : 1;
}

bool ModelBuilder::WriteProject(const std::filesystem::path& folder, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Only a model that passes the checks is written, with the IDs and
    // levels the checks filled in.
    ModelDocument doc = Completed(m_doc);
    std::string err;
    const bool ok = CheckModel(doc, "model \"" + detail::Utf8(doc.name) + "\"", err) &&
                    WriteModelFile(doc, folder / kModelFileName, err);
    if (error) *error = err;
    return ok;
}

}  // namespace GoxData
