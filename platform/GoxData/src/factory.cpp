// Building the host model objects from a checked model description: joints,
// grids, axes, members, and what a modeller derives from them (axes for
// grids that name none, the grids of each axis in order, continuous walls
// and beams, the joint and grid lookups).
#include "project.h"

#include <GoxGeo/xTol.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace GoxData::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double k2Pi = 2.0 * kPi;

// Angle of v in [0, 2 pi).
double Angle0(const geVector2d& v)
{
    double a = std::atan2(v.y, v.x);
    if (a < 0.0) a += k2Pi;
    if (a >= k2Pi) a -= k2Pi;
    return a;
}

// a - ref brought into [0, 2 pi).
double RelAngle(double a, double ref)
{
    double r = std::fmod(a - ref, k2Pi);
    if (r < 0.0) r += k2Pi;
    if (r >= k2Pi - 1.0e-12) r = 0.0;
    return r;
}

// What the axis assignment needs to know of an axis while it is built.
struct AxisGeom {
    bool arc = false;
    bool given = false;
    // straight
    gePoint2d origin;
    geVector2d u{1.0, 0.0};
    double tmin = 0.0, tmax = 0.0;
    // arc (always counter-clockwise from angle a0 over sweep)
    gePoint2d centre;
    double radius = 0.0;
    double a0 = 0.0;
    double sweep = 0.0;
    std::vector<int> grids;
};

double PerpDistance(const AxisGeom& a, const gePoint2d& p)
{
    const geVector2d d = p - a.origin;
    return std::fabs(a.u.Cross(d));
}

bool GridFits(const AxisGeom& a, const goxGrid& g)
{
    if (a.arc != g.IsArc()) return false;
    if (!a.arc) return PerpDistance(a, g.Point1()) < kPlanTol && PerpDistance(a, g.Point2()) < kPlanTol;
    const geArc2d& arc = g.AsArc();
    return arc.Center().DistanceTo(a.centre) < kPlanTol && std::fabs(arc.Radius() - a.radius) < kPlanTol;
}

// Counter-clockwise start angle and sweep of an arc grid.
void ArcSpan(const goxGrid& g, double& start, double& sweep)
{
    const geArc2d& arc = g.AsArc();
    sweep = arc.SweepAngle();
    const gePoint2d s = arc.IsClockwise() ? arc.Point2() : arc.Point1();
    start = Angle0(s - arc.Center());
}

// Position of a grid along its axis (the sort key) and whether it runs
// against the axis.
double GridKey(const AxisGeom& a, const goxGrid& g)
{
    if (!a.arc) {
        const double t1 = (g.Point1() - a.origin).Dot(a.u);
        const double t2 = (g.Point2() - a.origin).Dot(a.u);
        return 0.5 * (t1 + t2);
    }
    double start = 0.0, sweep = 0.0;
    ArcSpan(g, start, sweep);
    return RelAngle(start, a.a0) + 0.5 * sweep;
}

bool GridReversed(const AxisGeom& a, const goxGrid& g)
{
    if (!a.arc) return (g.Point2() - g.Point1()).Dot(a.u) < 0.0;
    return g.AsArc().IsClockwise();
}

}  // namespace

std::vector<std::unique_ptr<goxColSect>> FloorFactory::MakeSections(const ModelDocument& doc)
{
    std::vector<std::unique_ptr<goxColSect>> out;
    out.reserve(doc.columnSections.size());
    for (size_t k = 0; k < doc.columnSections.size(); ++k) {
        const auto& s = doc.columnSections[k];
        const geShape shape = s.shape == 1 ? geShape::Circle(s.b) : geShape::Rect(s.b, s.h);
        out.push_back(std::make_unique<goxColSect>(static_cast<int>(k), shape));
    }
    return out;
}

std::unique_ptr<goxModelFloor> FloorFactory::BuildFloor(const StandardStoreyData& sd,
                                                        const std::vector<std::unique_ptr<goxColSect>>& sects, int index,
                                                        int stdIndex, const std::wstring& name, double bottom,
                                                        double height)
{
    std::unique_ptr<goxModelFloor> f(new goxModelFloor());
    goxModelFloor* F = f.get();
    F->m_index = index;
    F->m_stdFlr = stdIndex;
    F->m_name = CString(name);
    F->m_bottom = bottom;
    F->m_height = height;
    F->m_barGrade = goxRebarGrade(sd.grades.bar, 0, 0);
    F->m_hoopGrade = goxRebarGrade(sd.grades.hoop, 0, 0);
    F->m_wallHoriGrade = goxRebarGrade(sd.grades.wallHori, 0, 0);
    F->m_wallVertGrade = goxRebarGrade(sd.grades.wallVert, 0, 0);
    F->m_wallBarGrade = goxRebarGrade(sd.grades.wall, 0, 0);

    // Joints.
    F->m_joints.reserve(sd.joints.size());
    for (size_t i = 0; i < sd.joints.size(); ++i) {
        std::unique_ptr<goxJoint> j(new goxJoint());
        j->m_index = static_cast<int>(i);
        j->m_point = sd.joints[i];
        j->m_tower = sd.jointTowers.empty() ? 1 : sd.jointTowers[i];
        j->m_floor = F;
        F->m_joints.push_back(std::move(j));
    }

    // Grids.
    F->m_grids.reserve(sd.grids.size());
    for (size_t i = 0; i < sd.grids.size(); ++i) {
        const GridData& gd = sd.grids[i];
        std::unique_ptr<goxGrid> g(new goxGrid());
        g->m_index = static_cast<int>(i);
        g->m_joint1 = F->m_joints[static_cast<size_t>(gd.joint1)].get();
        g->m_joint2 = F->m_joints[static_cast<size_t>(gd.joint2)].get();
        g->m_floor = F;
        g->m_isArc = gd.arc;
        if (gd.arc) {
            g->m_arc.SetC2P(gd.centre, g->m_joint1->Point(), g->m_joint2->Point(), gd.clockwise ? 1 : 0);
        } else {
            g->m_line.SetCoord(g->m_joint1->Point(), g->m_joint2->Point());
        }
        F->m_grids.push_back(std::move(g));
    }

    // Axes: those of the file first, then one for each line or circle that
    // grids naming no axis lie on, in the order of their first grid.
    std::vector<AxisGeom> geo;
    for (const AxisData& ad : sd.axes) {
        AxisGeom a;
        a.given = true;
        a.arc = ad.arc;
        if (!ad.arc) {
            a.origin = ad.from;
            a.u = (ad.to - ad.from);
            a.u.Normalize();
            a.tmin = 0.0;
            a.tmax = ad.from.DistanceTo(ad.to);
        } else {
            a.centre = ad.centre;
            const gePoint2d s = ad.clockwise ? ad.to : ad.from;
            const gePoint2d e = ad.clockwise ? ad.from : ad.to;
            a.radius = 0.5 * (s.DistanceTo(a.centre) + e.DistanceTo(a.centre));
            a.a0 = Angle0(s - a.centre);
            a.sweep = RelAngle(Angle0(e - a.centre), a.a0);
            if (a.sweep <= 0.0) a.sweep = k2Pi;
        }
        geo.push_back(a);
    }
    for (size_t i = 0; i < sd.grids.size(); ++i) {
        const goxGrid& g = *F->m_grids[i];
        int ax = sd.grids[i].axis;
        if (ax < 0) {
            for (size_t k = 0; k < geo.size(); ++k) {
                if (GridFits(geo[k], g)) {
                    ax = static_cast<int>(k);
                    break;
                }
            }
        }
        if (ax < 0) {
            AxisGeom a;
            a.arc = g.IsArc();
            if (!a.arc) {
                a.origin = g.Point1();
                a.u = g.Point2() - g.Point1();
                a.u.Normalize();
                // Derived axes run towards +x (towards +y when vertical).
                if (a.u.x < -1.0e-9 || (std::fabs(a.u.x) <= 1.0e-9 && a.u.y < 0.0)) a.u.Reverse();
            } else {
                a.centre = g.AsArc().Center();
                a.radius = g.AsArc().Radius();
                double start = 0.0, sweep = 0.0;
                ArcSpan(g, start, sweep);
                a.a0 = start;
            }
            geo.push_back(a);
            ax = static_cast<int>(geo.size()) - 1;
        }
        geo[static_cast<size_t>(ax)].grids.push_back(static_cast<int>(i));
    }
    for (size_t k = 0; k < geo.size(); ++k) {
        AxisGeom& a = geo[k];
        const AxisData* ad = k < sd.axes.size() ? &sd.axes[k] : nullptr;
        if (!a.arc) {
            for (int gi : a.grids) {
                const goxGrid& g = *F->m_grids[static_cast<size_t>(gi)];
                for (const gePoint2d& p : {g.Point1(), g.Point2()}) {
                    // A derived axis starts at its first grid's first point (t = 0).
                    const double t = (p - a.origin).Dot(a.u);
                    a.tmin = std::min(a.tmin, t);
                    a.tmax = std::max(a.tmax, t);
                }
            }
        } else if (!a.given && !a.grids.empty()) {
            // Start the derived arc axis after the widest stretch of the
            // circle that no grid covers.
            std::vector<std::pair<double, double>> spans;
            for (int gi : a.grids) {
                double start = 0.0, sweep = 0.0;
                ArcSpan(*F->m_grids[static_cast<size_t>(gi)], start, sweep);
                const double s = RelAngle(start, a.a0);
                spans.emplace_back(s, s + sweep);
            }
            std::sort(spans.begin(), spans.end());
            double reach = spans.front().second, bestGap = -1.0, bestStart = spans.front().first;
            for (size_t i = 1; i < spans.size(); ++i) {
                const double gap = spans[i].first - reach;
                if (gap > bestGap) {
                    bestGap = gap;
                    bestStart = spans[i].first;
                }
                reach = std::max(reach, spans[i].second);
            }
            const double wrapGap = k2Pi + spans.front().first - reach;
            if (wrapGap >= bestGap) bestStart = spans.front().first;
            a.a0 = RelAngle(a.a0 + bestStart, 0.0);
            double extent = 0.0;
            for (int gi : a.grids) {
                double start = 0.0, sweep = 0.0;
                ArcSpan(*F->m_grids[static_cast<size_t>(gi)], start, sweep);
                extent = std::max(extent, RelAngle(start, a.a0) + sweep);
            }
            a.sweep = std::min(extent, k2Pi);
        }
        std::stable_sort(a.grids.begin(), a.grids.end(), [&](int x, int y) {
            return GridKey(a, *F->m_grids[static_cast<size_t>(x)]) < GridKey(a, *F->m_grids[static_cast<size_t>(y)]);
        });

        std::unique_ptr<goxAxis> axis(new goxAxis());
        axis->m_index = static_cast<int>(k);
        axis->m_name = ad ? CString(ad->name) : CString();
        axis->m_arc = a.arc;
        axis->m_floor = F;
        if (!a.arc) {
            axis->m_line.SetCoord(a.origin + a.u * a.tmin, a.origin + a.u * a.tmax);
        } else {
            const gePoint2d s = a.centre + geVector2d::Polar(xAngle(a.a0), a.radius);
            const gePoint2d e = a.centre + geVector2d::Polar(xAngle(a.a0 + a.sweep), a.radius);
            axis->m_arcCurve.SetC2P(a.centre, s, e, 0);
        }
        for (int gi : a.grids) {
            goxGrid* g = F->m_grids[static_cast<size_t>(gi)].get();
            g->m_axis = axis.get();
            axis->m_grids.push_back(g);
        }
        F->m_axes.push_back(std::move(axis));
    }

    // Walls.
    F->m_wallOnGrid.assign(F->m_grids.size(), nullptr);
    F->m_beamOnGrid.assign(F->m_grids.size(), nullptr);
    F->m_wallsAtJoint.assign(F->m_joints.size(), {});
    F->m_beamsAtJoint.assign(F->m_joints.size(), {});
    F->m_colAtJoint.assign(F->m_joints.size(), nullptr);
    for (size_t i = 0; i < sd.walls.size(); ++i) {
        const WallData& wd = sd.walls[i];
        std::unique_ptr<goxWallSeg> w(new goxWallSeg());
        w->m_index = static_cast<int>(i);
        w->m_id = wd.id;
        w->m_grid = F->m_grids[static_cast<size_t>(wd.grid)].get();
        w->m_floor = F;
        w->m_eccentricity = wd.eccentricity;
        w->m_levelTop1 = height + wd.topOffset1;
        w->m_levelTop2 = height + wd.topOffset2;
        w->m_material = wd.material;
        w->m_concrete = goxConcreteGrade(wd.concrete);
        w->m_thickness = wd.thickness;
        w->m_mortar = wd.mortar;
        w->m_block = wd.block;
        if (wd.opening) {
            const OpeningData& o = *wd.opening;
            w->m_hasHole = true;
            w->m_hole = goxWallHoleDef(o.offset, o.width, o.height, o.sill, o.kind, CString(o.name));
        }
        F->m_wallOnGrid[static_cast<size_t>(wd.grid)] = w.get();
        F->m_wallsAtJoint[static_cast<size_t>(w->m_grid->Joint1()->Index())].push_back(w.get());
        F->m_wallsAtJoint[static_cast<size_t>(w->m_grid->Joint2()->Index())].push_back(w.get());
        F->m_walls.push_back(std::move(w));
    }
    for (size_t i = 0; i < sd.beams.size(); ++i) {
        const BeamData& bd = sd.beams[i];
        std::unique_ptr<goxBeamSeg> b(new goxBeamSeg());
        b->m_index = static_cast<int>(i);
        b->m_id = bd.id;
        b->m_grid = F->m_grids[static_cast<size_t>(bd.grid)].get();
        b->m_floor = F;
        b->m_eccentricity = bd.eccentricity;
        b->m_levelTop1 = height + bd.topOffset1;
        b->m_levelTop2 = height + bd.topOffset2;
        b->m_material = bd.material;
        b->m_concrete = goxConcreteGrade(bd.concrete);
        b->m_section = goxBeamSect(bd.b, bd.h);
        b->m_virtual = bd.isVirtual;
        F->m_beamOnGrid[static_cast<size_t>(bd.grid)] = b.get();
        F->m_beamsAtJoint[static_cast<size_t>(b->m_grid->Joint1()->Index())].push_back(b.get());
        F->m_beamsAtJoint[static_cast<size_t>(b->m_grid->Joint2()->Index())].push_back(b.get());
        F->m_beams.push_back(std::move(b));
    }
    for (size_t i = 0; i < sd.columns.size(); ++i) {
        const ColumnData& cd = sd.columns[i];
        std::unique_ptr<goxColSeg> c(new goxColSeg());
        c->m_index = static_cast<int>(i);
        c->m_id = cd.id;
        c->m_joint = F->m_joints[static_cast<size_t>(cd.joint)].get();
        c->m_floor = F;
        c->m_offset = geVector2d(cd.offsetX, cd.offsetY);
        c->m_rotation = xAngle(cd.rotation / xAngle::DEGREE).Value();
        c->m_height = height;
        c->m_section = sects[static_cast<size_t>(cd.section)].get();
        c->m_material = cd.material;
        c->m_concrete = goxConcreteGrade(cd.concrete);
        c->m_constructional = cd.constructional;
        F->m_colAtJoint[static_cast<size_t>(cd.joint)] = c.get();
        F->m_cols.push_back(std::move(c));
    }

    // Continuous walls and beams, axis by axis along each axis.
    for (size_t k = 0; k < geo.size(); ++k) {
        const AxisGeom& a = geo[k];
        goxAxis* axis = F->m_axes[k].get();
        struct Step {
            goxGrid* g;
            bool rev;
            goxJoint* from;
            goxJoint* to;
        };
        std::vector<std::vector<Step>> chains;
        for (goxGrid* g : axis->m_grids) {
            const bool rev = GridReversed(a, *g);
            Step s{g, rev, rev ? g->Joint2() : g->Joint1(), rev ? g->Joint1() : g->Joint2()};
            if (chains.empty() || chains.back().back().to != s.from) chains.emplace_back();
            chains.back().push_back(s);
        }
        auto flushWall = [&](std::vector<Step>& run) {
            if (run.empty()) return;
            std::unique_ptr<goxCntWall> cw(new goxCntWall());
            cw->m_index = static_cast<int>(F->m_cntWalls.size());
            cw->m_floor = F;
            cw->m_axis = axis;
            cw->m_joints.push_back(run.front().from);
            for (const Step& s : run) {
                goxWallSeg* w = F->m_wallOnGrid[static_cast<size_t>(s.g->Index())];
                if (w) {
                    w->m_cntWall = cw.get();
                    w->m_cntWallPos = static_cast<int>(cw->m_grids.size());
                }
                cw->m_grids.push_back(s.g);
                cw->m_segs.push_back(w);
                cw->m_reversed.push_back(s.rev ? 1 : 0);
                cw->m_joints.push_back(s.to);
            }
            F->m_cntWalls.push_back(std::move(cw));
            run.clear();
        };
        auto flushBeam = [&](std::vector<Step>& run) {
            if (run.empty()) return;
            std::unique_ptr<goxCntBeam> cb(new goxCntBeam());
            cb->m_index = static_cast<int>(F->m_cntBeams.size());
            cb->m_floor = F;
            cb->m_axis = axis;
            cb->m_joints.push_back(run.front().from);
            for (const Step& s : run) {
                goxBeamSeg* b = F->m_beamOnGrid[static_cast<size_t>(s.g->Index())];
                b->m_cntBeam = cb.get();
                b->m_cntBeamPos = static_cast<int>(cb->m_segs.size());
                cb->m_segs.push_back(b);
                cb->m_reversed.push_back(s.rev ? 1 : 0);
                cb->m_joints.push_back(s.to);
            }
            F->m_cntBeams.push_back(std::move(cb));
            run.clear();
        };
        for (const auto& chain : chains) {
            std::vector<Step> run, pending;
            bool concrete = false;
            for (const Step& s : chain) {
                const goxWallSeg* w = F->m_wallOnGrid[static_cast<size_t>(s.g->Index())];
                if (!w) {
                    if (!run.empty()) pending.push_back(s);
                    continue;
                }
                if (!run.empty() && w->IsConcrete() == concrete) {
                    run.insert(run.end(), pending.begin(), pending.end());
                } else {
                    flushWall(run);
                    concrete = w->IsConcrete();
                }
                pending.clear();
                run.push_back(s);
            }
            flushWall(run);
        }
        for (const auto& chain : chains) {
            std::vector<Step> run;
            for (const Step& s : chain) {
                if (F->m_beamOnGrid[static_cast<size_t>(s.g->Index())]) {
                    run.push_back(s);
                } else {
                    flushBeam(run);
                }
            }
            flushBeam(run);
        }
    }
    return f;
}

std::unique_ptr<Project> FloorFactory::BuildProject(ModelDocument doc, const std::filesystem::path& folder,
                                                    const std::filesystem::path& file)
{
    auto p = std::make_unique<Project>();
    p->folder = folder;
    p->file = file;
    p->colSects = MakeSections(doc);
    for (size_t i = 0; i < doc.storeys.size(); ++i) {
        const StoreyData& s = doc.storeys[i];
        const double bottom = s.bottom.value_or(0.0);
        p->floors.push_back(BuildFloor(doc.standardStoreys[static_cast<size_t>(s.standard)], p->colSects,
                                       static_cast<int>(i), s.standard, s.name, bottom, s.height));
        p->recordset.m_records.emplace_back(static_cast<int>(i), s.standard, bottom, s.height, CString(s.name));
    }
    p->doc = std::move(doc);
    return p;
}

std::unique_ptr<goxFloorRelation> FloorFactory::MakeRelation(goxModelFloor* lower, goxModelFloor* upper)
{
    auto r = std::make_unique<goxFloorRelation>();
    r->m_lower = lower;
    r->m_upper = upper;
    r->m_up.assign(static_cast<size_t>(lower->NumJointMain()), -1);
    r->m_down.assign(static_cast<size_t>(upper->NumJointMain()), -1);
    // Bucket the upper joints by 1 mm cells and look in the 3 x 3 cells
    // around each lower joint.
    auto cell = [](double v) { return static_cast<long long>(std::floor(v / kPlanTol)); };
    auto key = [](long long x, long long y) { return (static_cast<unsigned long long>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<unsigned long long>(y); };
    std::unordered_multimap<unsigned long long, int> buckets;
    for (int j = 0; j < upper->NumJointMain(); ++j) {
        const gePoint2d& p = upper->JointMainAt(j)->Point();
        buckets.emplace(key(cell(p.x), cell(p.y)), j);
    }
    for (int i = 0; i < lower->NumJointMain(); ++i) {
        const gePoint2d& p = lower->JointMainAt(i)->Point();
        int best = -1;
        double bestD = kPlanTol;
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto range = buckets.equal_range(key(cell(p.x) + dx, cell(p.y) + dy));
                for (auto it = range.first; it != range.second; ++it) {
                    const double d = upper->JointMainAt(it->second)->Point().DistanceTo(p);
                    if (d < bestD || (d == bestD && best >= 0 && it->second < best)) {
                        bestD = d;
                        best = it->second;
                    }
                }
            }
        }
        if (best >= 0 && r->m_down[static_cast<size_t>(best)] < 0) {
            r->m_up[static_cast<size_t>(i)] = best;
            r->m_down[static_cast<size_t>(best)] = i;
        }
    }
    return r;
}

}  // namespace GoxData::detail
