#!/usr/bin/env python3
"""Writes the example projects' building model files (building.json).

    python3 examples/tools/make_examples.py            # all examples
    python3 examples/tools/make_examples.py --check    # fail if a file differs, or an example
                                                       # fails the checks of check_examples.py

The models are drawn on axis lines as an engineer lays out a masonry plan:
joints at the crossings, grids between neighbouring joints, walls, openings,
constructional columns, beams and rooms with their area loads. The file
format is described in docs/host-model.md.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # no __pycache__ in the sources when CTest runs the check

import check_examples  # noqa: E402  (beside this file)

# The checks of check_examples.py (GB 50011, GB 50009) that an example fails
# on purpose, as {folder: [message, ...]}, each message with a comment that
# says why. Empty: every example meets every check.
INTENDED_FAILURES = {}


# --------------------------------------------------------------------------- model helpers

class Storey:
    """One standard storey under construction."""

    def __init__(self, name):
        self.name = name
        self.joints = []          # [x, y]
        self.joint_at = {}        # (x, y) -> index
        self.towers = []          # per joint
        self.grids = []           # [j1, j2] or {"joints": ..., "center": ..., "clockwise": ...}
        self.grid_at = {}         # frozenset(j1, j2) -> index
        self.walls = []
        self.wall_on = {}         # grid -> wall index
        self.columns = []
        self.beams = []
        self.rooms = []
        self.joint_loads = []
        self.member_loads = []
        self.grades = None
        self.concrete = None      # storey concrete grades of columns, beams, walls
        self.masonry = None       # storey masonry grades: mortar, block, grout, mortar type

    def joint(self, x, y, tower=1):
        key = (round(x, 3), round(y, 3))
        if key not in self.joint_at:
            self.joint_at[key] = len(self.joints)
            self.joints.append([num(x), num(y)])
            self.towers.append(tower)
        return self.joint_at[key]

    def grid(self, a, b, center=None, clockwise=False):
        key = frozenset((a, b))
        if key in self.grid_at:
            return self.grid_at[key]
        if center is None:
            self.grids.append([a, b])
        else:
            g = {"joints": [a, b], "center": [num(center[0]), num(center[1])]}
            if clockwise:
                g["clockwise"] = True
            self.grids.append(g)
        self.grid_at[key] = len(self.grids) - 1
        return len(self.grids) - 1

    def length(self, g):
        e = self.grids[g]
        a, b = (e if isinstance(e, list) else e["joints"])
        pa, pb = self.joints[a], self.joints[b]
        if isinstance(e, dict):
            c = e["center"]
            r = math.hypot(pa[0] - c[0], pa[1] - c[1])
            a1 = math.atan2(pa[1] - c[1], pa[0] - c[0])
            a2 = math.atan2(pb[1] - c[1], pb[0] - c[0])
            sweep = (a1 - a2) if e.get("clockwise") else (a2 - a1)
            sweep %= 2 * math.pi
            return r * sweep
        return math.hypot(pb[0] - pa[0], pb[1] - pa[1])

    def wall(self, a, b, t, material=1, mortar=None, block=None, ecc=0.0, opening=None, concrete=None,
             center=None, clockwise=False):
        g = self.grid(a, b, center, clockwise)
        w = {"grid": g, "thickness": t, "material": material}
        if ecc:
            w["eccentricity"] = num(ecc)
        if concrete:
            w["concrete"] = "C%d" % concrete
        if mortar is not None:
            w["mortar"] = "M%s" % fmt(mortar)
        if block is not None:
            w["block"] = "MU%s" % fmt(block)
        if opening:
            w["opening"] = opening
        self.wall_on[g] = len(self.walls)
        self.walls.append(w)
        return len(self.walls) - 1

    def column(self, j, section, concrete=25, constructional=False, material=6, offset=None):
        c = {"joint": j, "section": section}
        if material != 6:             # concrete unless said otherwise
            c["material"] = material
        c["concrete"] = "C%d" % concrete
        if constructional:
            c["constructional"] = True
        if offset and (offset[0] or offset[1]):
            c["offset"] = [num(offset[0]), num(offset[1])]
        self.columns.append(c)

    def beam(self, a, b, bw, h, concrete=30):
        g = self.grid(a, b)
        self.beams.append({"grid": g, "b": bw, "h": h, "material": 6, "concrete": "C%d" % concrete})
        return len(self.beams) - 1

    def room(self, corners, dead, live, name):
        self.rooms.append({"name": name, "joints": corners, "dead": dead, "live": live})

    def to_json(self, with_towers):
        s = {"name": self.name, "joints": self.joints}
        if with_towers:
            s["jointTowers"] = self.towers
        s["grids"] = self.grids
        s["walls"] = self.walls
        if self.columns:
            s["columns"] = self.columns
        if self.beams:
            s["beams"] = self.beams
        s["rooms"] = self.rooms
        if self.joint_loads:
            s["jointLoads"] = self.joint_loads
        if self.member_loads:
            s["memberLoads"] = self.member_loads
        if self.grades:
            s["grades"] = self.grades
        if self.concrete:
            s["concrete"] = self.concrete
        if self.masonry:
            s["masonry"] = self.masonry
        return s

    def storey_grades(self, columns, beams, walls, mortar=None, block=None, grout=20, mortar_type="mixed"):
        """The storey's concrete grades and, for a masonry storey, its masonry grades."""
        self.concrete = {"columns": "C%d" % columns, "beams": "C%d" % beams, "walls": "C%d" % walls}
        if mortar is not None:
            self.masonry = {"mortar": "M%s" % fmt(mortar), "block": "MU%s" % fmt(block), "grout": "Cb%s" % fmt(grout),
                            "mortarType": mortar_type}


def num(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def fmt(v):
    return ("%g" % v)


def window(length, width, height=1500, sill=900, name=None):
    """A window centred in a wall piece."""
    o = {"offset": num((length - width) / 2.0), "width": width, "height": height, "sill": sill, "kind": "window"}
    if name:
        o["name"] = name
    return o


def door(offset, width, height=2100, name=None):
    o = {"offset": offset, "width": width, "height": height, "sill": 0, "kind": "door"}
    if name:
        o["name"] = name
    return o


def outward_eccentricity(x1, y1, x2, y2, inside_x, inside_y, shift):
    """Eccentricity (left of travel positive) that moves a wall's centre line
    away from the building's inside point by `shift`."""
    dx, dy = x2 - x1, y2 - y1
    left = (-dy, dx)
    to_inside = (inside_x - x1, inside_y - y1)
    return -shift if left[0] * to_inside[0] + left[1] * to_inside[1] > 0 else shift


def common_parameters(structure, intensity_code, alpha_max, by_tower, frame_storeys=0):
    """The design parameters every later check reads, with this project's values."""
    p = {
        "101": structure,          # 10111 masonry, 10112 masonry on a bottom frame
        "103": 10301,              # structure kind
        "106": 0,                  # basement storeys
        "201": 20102,              # terrain roughness B
        "202": 0.45,               # basic wind pressure w0, kN/m2
        "203": 0.30,               # fundamental period T1, X, s
        "204": 0.30,               # fundamental period T1, Y, s
        "205": 5.0,                # damping ratio for wind, %
        "206": 1,                  # wind-vibration factor on
        "207": 0,                  # cross-wind vibration off
        "212": 1,                  # one segment of shape coefficients
        "213": [4, 99, 0, 0],      # count word; highest storey of each segment
        "214": [12.0, 1.0, 0.8, -0.5, -0.7, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
        "218": 0,
        "221": 22102,              # GB 50009-2012
        "302": intensity_code,     # 30201 6, 30202 7 (0.10 g), 30203 7 (0.15 g), 30204 8 ...
        "303": 30302,              # site category II
        "313": alpha_max,          # max. horizontal seismic influence coefficient (frequent)
        "801": 25.0,               # unit weight, reinforced concrete, kN/m3
        "803": 78.0,               # unit weight, steel, kN/m3
        "804": 19.0,               # unit weight, fired-brick masonry with plaster, kN/m3
        "805": 14.0,               # unit weight, concrete block masonry, kN/m3
        "901": 1.0,                # importance factor
        "1101": 3.0,               # elastic-modulus ratio concrete walls / masonry
        "1102": 110202,            # construction quality grade B
        "1103": 50.0,              # hole ratio of hollow blocks, %
        "1104": 0,                 # wall-beam load by code
        "1105": 1.0,               # wall-beam reduction, wall with opening
        "1106": 1.0,               # wall-beam reduction, wall without opening
        "1107": 0.0,               # height added under a sloping roof, mm
        "1108": 1,                 # boundary-column stiffness considered
        "1109": 110901,            # rigid floors
        "1110": frame_storeys,     # bottom-frame storeys
        "1111": 0.0,               # embedding height above the basement, mm
        "1112": 111202,            # wall stiffness by formula (GB 50011-2010 7.2.3)
        "1113": 0,
        "1115": 0,                 # wall-beam load reduced by experience
        "1116": 1,                 # seismic calculation on
        "1117": 1,                 # wind calculation on
        "1118": 1 if by_tower else 0,  # calculate by tower
        "1120": 1,                 # top-storey amplification
        "1801": 0,                 # no appraisal
        "1802": 160201,
        "1803": 1.0,
        "1805": 1.0,
        "1812": 0,
        "1813": 1,
        "1814": 1,
        "1815": 0,
        "1816": 0,
        "1817": 0,
        "1818": 0,
    }
    return p


def masonry_grades(standards, storeys, tower_count=1):
    """Parameter 1119, the masonry grades per storey and tower, from the storeys'
    masonry grades.

    The array holds one record for every (storey, tower) slot, storeys outer
    and towers inner, and the reader takes each record by its position. A
    slot whose tower the storey does not hold names no tower (tower number 0,
    grades 0); a concrete storey's record (the frame storey of a bottom-frame
    building) names its tower with grades 0, as it has no masonry."""
    values = [float(3 + 6 * len(storeys) * tower_count), float(len(storeys)), float(tower_count), 6.0]
    for f, st in enumerate(storeys, start=1):
        std = standards[st["standard"]]
        held = set(std.towers)
        for t in range(1, tower_count + 1):
            if t not in held:
                values += [float(f), 0.0, 0.0, 0.0, 0.0, 0.0]
            elif std.masonry is None:
                values += [float(f), float(t), 0.0, 0.0, 0.0, 0.0]
            else:
                m = std.masonry
                values += [float(f), float(t), float(m["mortar"][1:]), float(m["block"][2:]), float(m["grout"][2:]),
                           0.0 if m["mortarType"] == "mixed" else 1.0]
    return values


def document(name, parameters, sections, standards, storeys, towers=None):
    doc = {
        "format": "masonry-building-model",
        "version": 1,
        "name": name,
        "masonry": True,
        "parameters": parameters,
        "columnSections": sections,
        "standardStoreys": [s.to_json(towers is not None) for s in standards],
        "storeys": storeys,
    }
    if towers:
        doc["towers"] = towers
    return doc


# --------------------------------------------------------------------------- (a) brick residence

def brick_residence():
    """Six-storey fired-brick residential building of two units (two flats
    each, on either side of the staircase), 33.0 m by 10.8 m, 370 mm outer
    and 240 mm inner walls, concrete tie columns at the corners and wall
    junctions, intensity 7 (0.10 g).

    The tie columns in the 370 mm outer walls are as deep as the wall and sit
    in it (moved outwards with the wall's centre line): 240 x 370 in the
    long walls, 370 x 240 in the gables, 370 x 370 at the four corners, which
    GB 50011 clause 7.3.2 asks to be larger than the others."""
    xs = [0, 3300, 6900, 9600, 13200, 16500, 19800, 23400, 26100, 29700, 33000]
    ys = [0, 4800, 6600, 10800]          # A south, B, C corridor / bath, D north
    landing_y = 3300                      # the staircases' landing beams, 1500 south of B
    stair_bays = {2, 7}                   # bays (between xs[i] and xs[i+1]) holding a staircase
    inside = (16500, 5400)
    # b runs along x, h along y: 240 x 240 inside, 370 deep across a gable,
    # 370 deep across a long outer wall, 370 x 370 at the corners.
    sections = [{"shape": "rect", "b": 240, "h": 240}, {"shape": "rect", "b": 370, "h": 240},
                {"shape": "rect", "b": 240, "h": 370}, {"shape": "rect", "b": 370, "h": 370}]
    outer_shift = 65.0                   # 370 wall: 250 outside its axis, 120 inside

    # Mortar by storey (MU10 fired brick throughout): M10, M10, M7.5, M7.5, M5, M5.
    plan = [
        # name, storeys using it, mortar, ground floor?, roof?
        ("ground floor", [1], 10.0, True, False),
        ("2nd floor", [2], 10.0, False, False),
        ("3rd-4th floor", [3, 4], 7.5, False, False),
        ("5th floor", [5], 5.0, False, False),
        ("6th floor (roof)", [6], 5.0, False, True),
    ]
    standards = []
    for name, _, mortar, ground, roof in plan:
        s = Storey(name)
        J = {}
        for i, x in enumerate(xs):
            for k, y in enumerate(ys):
                J[i, k] = s.joint(x, y)
        last_x, last_y = len(xs) - 1, len(ys) - 1

        def outer(a, b, t=370):
            pa, pb = s.joints[a], s.joints[b]
            return outward_eccentricity(pa[0], pa[1], pb[0], pb[1], inside[0], inside[1], outer_shift)

        # South wall (A): windows in every bay, the stairs get a smaller one;
        # the end bays keep piers of at least 1.0 m to the corners (GB 50011
        # Table 7.1.6, measured from the axis).
        for i in range(last_x):
            L = xs[i + 1] - xs[i]
            w = 900 if i in stair_bays else (1200 if i in (0, last_x - 1) else (1800 if L >= 3600 else 1500))
            s.wall(J[i, 0], J[i + 1, 0], 370, mortar=mortar, block=10, ecc=outer(J[i, 0], J[i + 1, 0]),
                   opening=window(L, w, name="C%d" % (w // 100)))
        # North wall (D): kitchens and bedrooms; the staircase has the entrance
        # door on the ground floor and a landing window above.
        for i in range(last_x):
            L = xs[i + 1] - xs[i]
            if i in stair_bays:
                op = door(num((L - 1500) / 2.0), 1500, 2400, "M15") if ground else window(L, 1200, 1200, 1500, "C12")
            else:
                op = window(L, 1200, name="C12")
            s.wall(J[i, last_y], J[i + 1, last_y], 370, mortar=mortar, block=10,
                   ecc=outer(J[i, last_y], J[i + 1, last_y]), opening=op)
        # End walls (gables) and the cross walls.
        for i in (0, last_x):
            for k in range(last_y):
                s.wall(J[i, k], J[i, k + 1], 370, mortar=mortar, block=10, ecc=outer(J[i, k], J[i, k + 1]))
        # Below the roof each staircase has a landing beam across it on
        # y = landing_y, bearing on the cross walls beside the stairs (the
        # landing between it and axis B, the flights south of it). No tie
        # column stands under its ends: GB 50011 Table 7.3.1 asks for them
        # at wall junctions and corners, and a beam end on a straight wall is
        # neither, so the walls bear the beam directly.
        landing = {} if roof else {i: s.joint(xs[i], landing_y) for i in range(last_x + 1)
                                   if i in stair_bays or i - 1 in stair_bays}
        for i in range(1, last_x):
            stair_side = (i in stair_bays) or (i - 1 in stair_bays)
            for k in range(last_y):
                op = None
                if k == 1:
                    op = door(450, 900, name="M09")             # through the corridor zone
                if k == 2 and stair_side:
                    op = door(600, 1000, name="FM10")           # flat entrance from the landing
                if k == 0 and i in landing:
                    s.wall(J[i, k], landing[i], 240, mortar=mortar, block=10)   # its north part follows below
                    continue
                s.wall(J[i, k], J[i, k + 1], 240, mortar=mortar, block=10, opening=op)
        # Inner longitudinal walls on B and C; the staircase bays have only
        # landing beams there (a gap in the wall line).
        for k in (1, 2):
            for i in range(last_x):
                if i in stair_bays:
                    s.beam(J[i, k], J[i + 1, k], 240, 400, 25)
                    continue
                L = xs[i + 1] - xs[i]
                s.wall(J[i, k], J[i + 1, k], 240, mortar=mortar, block=10,
                       opening=door(num(L - 360 - 900), 900, name="M09") if k == 1 else door(360, 800, name="M08"))
        # The cross walls' parts north of the landing beams, and the beams
        # (after the other members, which keep their numbers).
        for i in sorted(landing):
            s.wall(landing[i], J[i, 1], 240, mortar=mortar, block=10)
        for i in sorted(stair_bays):
            if i in landing and i + 1 in landing:
                s.beam(landing[i], landing[i + 1], 240, 400, 25)
        # Tie columns at every junction of the outer walls and at the
        # junctions of the inner walls on B and C.
        for (i, k), j in sorted(J.items(), key=lambda e: e[1]):
            gable, long_wall = i in (0, last_x), k in (0, last_y)
            if gable or long_wall:
                dx = (-outer_shift if i == 0 else outer_shift) if gable else 0.0
                dy = (-outer_shift if k == 0 else outer_shift) if long_wall else 0.0
                s.column(j, 3 if gable and long_wall else (1 if gable else 2), 25, constructional=True,
                         offset=(dx, dy))
            elif k in (1, 2):
                s.column(j, 0, 25, constructional=True)
        # Rooms: every cell between neighbouring axis lines.
        for i in range(last_x):
            for k in range(last_y):
                corners = [J[i, k], J[i + 1, k], J[i + 1, k + 1], J[i, k + 1]]
                if k == 0 and i in landing and i + 1 in landing:
                    # The landing beam splits the staircase's slab: the flights
                    # here, the landing after the other rooms.
                    s.room([J[i, k], J[i + 1, k], landing[i + 1], landing[i]], 7.0, 3.5, "stair %dA (flights)" % (i + 1))
                    continue
                if roof:
                    dead, live, kind = 6.5, 0.5, "roof"
                elif i in stair_bays:
                    dead, live, kind = 7.0, 3.5, "stair"
                elif k == 1:
                    dead, live, kind = 6.0, 2.5, "bath"
                else:
                    dead, live, kind = 4.5, 2.0, "room"
                s.room(corners, dead, live, "%s %d%s" % (kind, i + 1, "ABCD"[k]))
        for i in sorted(stair_bays):
            if i in landing and i + 1 in landing:
                s.room([landing[i], landing[i + 1], J[i + 1, 1], J[i, 1]], 7.0, 3.5, "stair %dA (landing)" % (i + 1))
        # Balcony railing and parapet loads as line loads on the outer walls.
        if roof:
            for w, wall in enumerate(s.walls):
                if wall["thickness"] == 370:
                    s.member_loads.append({"wall": w, "case": "dead", "kind": 1, "p": [4.5]})
        s.grades = {"bar": "HRB400", "hoop": "HPB300", "wallHorizontal": "HPB300", "wallVertical": "HPB300",
                    "wall": "HPB300"}
        s.storey_grades(25, 25, 30, mortar, 10)
        standards.append(s)

    storeys = []
    std_of = {}
    for n, (_, used, _, _, _) in enumerate(plan):
        for f in used:
            std_of[f] = n
    for f in range(1, 7):
        st = {"name": "F%d" % f, "standard": std_of[f], "height": 3400 if f == 1 else 2900}
        if f == 1:
            st["bottom"] = -500
        storeys.append(st)

    p = common_parameters(10111, 30202, 0.08, False)
    p["1119"] = masonry_grades(standards, storeys)
    p["213"] = [4, 6, 0, 0]
    return document("Brick residence, two units, six storeys", p, sections, standards, storeys)


# --------------------------------------------------------------------------- (b) bottom frame

def bottom_frame():
    """A reinforced-concrete frame storey of shops (columns, frame beams that
    carry the walls above, concrete shear walls at both ends, across the
    middle and beside the staircase) under four storeys of fired-brick flats,
    intensity 7 (0.10 g).

    GB 50011: the frame storey is 4.5 m high at most (clause 7.1.3) and its
    transverse concrete walls stand at most 15 m apart (Table 7.1.5: the
    gables and the wall on axis 4, 12.6 m apart); frame columns, beams and
    concrete walls are C30 and the storey above the frame (the transition
    storey) is laid in M10 mortar with MU10 bricks (section 7.5, materials).
    The lateral stiffness of the first brick storey is 1.0 to 2.5 times that
    of the frame storey in both directions (clause 7.1.8): the transverse
    concrete walls are cut into narrow segments by tall openings."""
    xs = [0, 4200, 8400, 12600, 16800, 21000, 25200]
    ys = [0, 5700, 12000]
    inside = (12600, 6000)
    stair_bay = 3                       # between 12600 and 16800
    sections = [{"shape": "rect", "b": 500, "h": 500}, {"shape": "rect", "b": 240, "h": 240}]

    standards = []
    # Frame storey.
    s = Storey("frame storey (shops)")
    J = {(i, k): s.joint(x, y) for i, x in enumerate(xs) for k, y in enumerate(ys)}
    lx, ly = len(xs) - 1, len(ys) - 1
    for i in range(len(xs)):
        for k in range(len(ys)):
            s.column(J[i, k], 0, 30)
    # Frame beams on every grid: 300 x 700 under the walls above.
    for k in range(len(ys)):
        for i in range(lx):
            s.beam(J[i, k], J[i + 1, k], 300, 700, 30)
    for i in range(len(xs)):
        for k in range(ly):
            s.beam(J[i, k], J[i, k + 1], 300, 700, 30)
    # Concrete shear walls: both gables, the transverse wall in the middle,
    # and the north wall beside the staircase.
    # The transverse walls are cut by tall openings (up to the 700 deep
    # beams) into three segments per axis line, 2250 wide, so that each has
    # a height-to-width ratio of 2 (clause 7.5.3) and the frame storey stays
    # softer than the brick storey above (clause 7.1.8): one segment at each
    # end of the line and one across the middle column.
    segment, opening_top = 2250, 3800
    for i in (0, 3, lx):
        for k in range(ly):
            L = ys[k + 1] - ys[k]
            start = segment if k == 0 else segment / 2.0
            width = L - 1.5 * segment
            s.wall(J[i, k], J[i, k + 1], 200, material=6, concrete=30,
                   opening=door(num(start), num(width), opening_top, "M%d" % (width // 100)))
    for i in (stair_bay - 1, stair_bay + 1):
        L = xs[i + 1] - xs[i]
        s.wall(J[i, ly], J[i + 1, ly], 200, material=6, concrete=30, opening=door(num((L - 1000) / 2.0), 1000, 2400, "FM10"))
    s.wall(J[stair_bay, 1], J[stair_bay + 1, 1], 200, material=6, concrete=30)
    for i in range(lx):
        for k in range(ly):
            corners = [J[i, k], J[i + 1, k], J[i + 1, k + 1], J[i, k + 1]]
            if i == stair_bay:
                s.room(corners, 7.0, 3.5, "stair %d%s" % (i + 1, "AB"[k]))
            else:
                s.room(corners, 5.0, 2.0, "room %d%s (transfer floor)" % (i + 1, "AB"[k]))
    s.grades = {"bar": "HRB400", "hoop": "HRB400", "wallHorizontal": "HRB400", "wallVertical": "HRB400", "wall": "HPB300"}
    s.storey_grades(30, 30, 30)
    standards.append(s)

    # The 2nd floor is the transition storey above the frame: M10 at least;
    # the 3rd floor shares its plan and grades.
    plan = [("2nd-3rd floor", 10.0, False), ("4th floor", 7.5, False), ("5th floor (roof)", 5.0, True)]
    for name, mortar, roof in plan:
        s = Storey(name)
        J = {(i, k): s.joint(x, y) for i, x in enumerate(xs) for k, y in enumerate(ys)}

        def ecc(a, b):
            pa, pb = s.joints[a], s.joints[b]
            return outward_eccentricity(pa[0], pa[1], pb[0], pb[1], inside[0], inside[1], 0.0)

        for k in (0, ly):
            for i in range(lx):
                L = xs[i + 1] - xs[i]
                op = window(L, 1200, 1200, 1500, "C12") if (i == stair_bay and k == ly) else window(L, 1800, name="C18")
                s.wall(J[i, k], J[i + 1, k], 240, mortar=mortar, block=10, opening=op)
        for i in range(lx):
            L = xs[i + 1] - xs[i]
            if i == stair_bay:
                s.wall(J[i, 1], J[i + 1, 1], 240, mortar=mortar, block=10)
            else:
                s.wall(J[i, 1], J[i + 1, 1], 240, mortar=mortar, block=10, opening=door(num(L - 1260), 900, name="M09"))
        for i in range(len(xs)):
            for k in range(ly):
                op = None
                if 0 < i < lx and k == 1 and i in (stair_bay, stair_bay + 1):
                    op = door(600, 1000, name="FM10")
                s.wall(J[i, k], J[i, k + 1], 240, mortar=mortar, block=10, opening=op)
        for (i, k), j in sorted(J.items(), key=lambda e: e[1]):
            s.column(j, 1, 25, constructional=True)
        for i in range(lx):
            for k in range(ly):
                corners = [J[i, k], J[i + 1, k], J[i + 1, k + 1], J[i, k + 1]]
                if roof:
                    s.room(corners, 6.5, 0.5, "roof %d%s" % (i + 1, "AB"[k]))
                elif i == stair_bay:
                    s.room(corners, 7.0, 3.5, "stair %d%s" % (i + 1, "AB"[k]))
                else:
                    s.room(corners, 4.5, 2.0, "room %d%s" % (i + 1, "AB"[k]))
        s.grades = {"bar": "HRB400", "hoop": "HPB300", "wallHorizontal": "HPB300", "wallVertical": "HPB300", "wall": "HPB300"}
        s.storey_grades(25, 30, 30, mortar, 10)
        standards.append(s)

    storeys = [{"name": "F1", "standard": 0, "height": 4500, "bottom": -500},
               {"name": "F2", "standard": 1, "height": 2900},
               {"name": "F3", "standard": 1, "height": 2900},
               {"name": "F4", "standard": 2, "height": 2900},
               {"name": "F5", "standard": 3, "height": 2900}]
    p = common_parameters(10112, 30202, 0.08, False, frame_storeys=1)
    p["1104"] = 1
    p["213"] = [4, 5, 0, 0]
    p["1119"] = masonry_grades(standards, storeys)
    return document("Bottom-frame building, shops under four storeys of flats", p, sections, standards, storeys)


# --------------------------------------------------------------------------- (c) two towers

def two_towers():
    """Two three-storey brick towers on a one-storey brick podium that joins
    them; the podium's link has a curved north front. Calculated by tower,
    intensity 7 (0.15 g).

    GB 50011: every brick storey is 3.6 m high at most (clause 7.1.3; the
    podium's 3.6 m run from its bottom at -0.45 m), and the piers at the ends
    of the outer walls and between their openings are at least 1.0 m wide
    (Table 7.1.6). A room is the slab at the top of its storey: under the
    towers the podium's rooms are the towers' first floors (flats, GB 50009
    Table 5.1.1: 2.0 kN/m2), over the link they are its roof terrace, which
    is accessible (Table 5.3.1: 2.0 kN/m2); the towers' roofs are not
    accessible (0.5 kN/m2)."""
    xs = [0, 3600, 7200, 10800, 14400, 18000, 21600, 25200, 28800]
    ys = [0, 5400, 10800]
    west = {0, 1, 2, 3}               # x lines of the west tower
    east = {5, 6, 7, 8}
    link_bays = {3, 4}               # bays 10800-14400 and 14400-18000
    sections = [{"shape": "rect", "b": 240, "h": 240}]
    centre = (14400.0, 7200.0)
    radius = math.hypot(3600.0, 3600.0)
    top = (14400.0, 7200.0 + radius)
    towers = [{"number": 1, "name": "west tower and podium"}, {"number": 2, "name": "east tower"}]

    # Podium.
    s = Storey("podium")
    # No joint at (14400, 10800): the link's front is the arc further north.
    J = {(i, k): s.joint(x, y) for i, x in enumerate(xs) for k, y in enumerate(ys) if (i, k) != (4, 2)}
    jt = s.joint(top[0], top[1])
    lx, ly = len(xs) - 1, len(ys) - 1
    for i in range(lx):
        L = xs[i + 1] - xs[i]
        s.wall(J[i, 0], J[i + 1, 0], 240, mortar=10, block=10,
               opening=window(L, 1500, 2100, 600, "shop window") if i not in link_bays else door(num((L - 1800) / 2.0), 1800, 2700, "M18"))
        if i in link_bays:
            s.wall(J[i, 1], J[i + 1, 1], 240, mortar=10, block=10, opening=door(num((L - 1500) / 2.0), 1500, 2400, "M15"))
            continue
        s.wall(J[i, 1], J[i + 1, 1], 240, mortar=10, block=10, opening=door(600, 1000, name="M10"))
        s.wall(J[i, ly], J[i + 1, ly], 240, mortar=10, block=10, opening=window(L, 1500, name="C15"))
    # The curved front of the link: two arcs about (14400, 7200) through the top joint,
    # the second drawn from its east end back to the top.
    s.wall(J[3, ly], jt, 240, mortar=10, block=10, center=centre, clockwise=True, opening=window(radius * math.pi / 4.0, 1800, name="C18"))
    s.wall(J[5, ly], jt, 240, mortar=10, block=10, center=centre, clockwise=False)
    for i in range(len(xs)):
        for k in range(ly):
            if i == 4 and k == 1:
                continue                  # the link's lobby is open to the north
            s.wall(J[i, k], J[i, k + 1], 240, mortar=10, block=10, opening=door(1800, 1000, name="M10") if (k == 1 and 0 < i < lx) else None)
    for (i, k), j in sorted(J.items(), key=lambda e: e[1]):
        s.column(j, 0, 25, constructional=True)
    for i in range(lx):
        for k in range(ly):
            if i in link_bays and k == 1:
                continue
            corners = [J[i, k], J[i + 1, k], J[i + 1, k + 1], J[i, k + 1]]
            if i in link_bays:
                s.room(corners, 6.0, 2.0, "terrace %d (roof over the lobby)" % (i + 1))
            else:
                s.room(corners, 4.5, 2.0, "room %d%s (floor of the tower's first flats)" % (i + 1, "AB"[k]))
    # The lobby's roof spans 7.2 m across: a beam on x = 14400 from the
    # junction on axis B (its tie column) to the top of the curved front,
    # where it bears on the arc wall without a tie column (a straight run of
    # wall, neither a corner nor a junction). It halves the terrace's slab.
    s.beam(J[4, 1], jt, 300, 700, 30)
    s.room([J[3, 1], J[4, 1], jt, J[3, 2]], 6.0, 2.0, "terrace (link roof, west)")
    s.room([J[4, 1], J[5, 1], J[5, 2], jt], 6.0, 2.0, "terrace (link roof, east)")
    s.grades = {"bar": "HRB400", "hoop": "HPB300", "wallHorizontal": "HPB300", "wallVertical": "HPB300", "wall": "HPB300"}
    s.storey_grades(25, 30, 30, 10, 10)
    # Outdoor sign on the podium front: a point load on a tie column.
    s.joint_loads.append({"joint": J[4, 0], "case": "dead", "fz": 12.0})
    standards = [s]

    for name, roof in (("tower floors", False), ("tower roof", True)):
        s = Storey(name)
        J = {}
        for i, x in enumerate(xs):
            if i not in west and i not in east:
                continue
            for k, y in enumerate(ys):
                J[i, k] = s.joint(x, y, tower=1 if i in west else 2)
        for group in (sorted(west), sorted(east)):
            for n in range(len(group) - 1):
                i = group[n]
                L = xs[i + 1] - xs[i]
                s.wall(J[i, 0], J[i + 1, 0], 240, mortar=7.5, block=10, opening=window(L, 1500, name="C15"))
                s.wall(J[i, 1], J[i + 1, 1], 240, mortar=7.5, block=10, opening=door(600, 900, name="M09"))
                s.wall(J[i, ly], J[i + 1, ly], 240, mortar=7.5, block=10, opening=window(L, 1500, name="C15"))
            for i in group:
                for k in range(ly):
                    s.wall(J[i, k], J[i, k + 1], 240, mortar=7.5, block=10,
                           opening=door(1800, 900, name="M09") if (k == 1 and i not in (group[0], group[-1])) else None)
            for i in group:
                for k in range(len(ys)):
                    s.column(J[i, k], 0, 25, constructional=True)
            for n in range(len(group) - 1):
                i = group[n]
                for k in range(ly):
                    corners = [J[i, k], J[i + 1, k], J[i + 1, k + 1], J[i, k + 1]]
                    if roof:
                        s.room(corners, 6.5, 0.5, "roof %d%s" % (i + 1, "AB"[k]))
                    else:
                        s.room(corners, 4.5, 2.0, "room %d%s" % (i + 1, "AB"[k]))
        s.grades = {"bar": "HRB400", "hoop": "HPB300", "wallHorizontal": "HPB300", "wallVertical": "HPB300", "wall": "HPB300"}
        s.storey_grades(25, 30, 30, 7.5, 10)
        standards.append(s)

    storeys = [{"name": "F1 podium", "standard": 0, "height": 3600, "bottom": -450},
               {"name": "F2", "standard": 1, "height": 3000},
               {"name": "F3", "standard": 1, "height": 3000},
               {"name": "F4", "standard": 2, "height": 3000}]
    p = common_parameters(10111, 30203, 0.12, False)
    p["213"] = [4, 4, 0, 0]
    p["215"] = -0.5
    p["1119"] = masonry_grades(standards, storeys, len(towers))
    return document("Two towers on a podium", p, sections, standards, storeys, towers)


# --------------------------------------------------------------------------- writing

def dumps(value, indent=0):
    """JSON with short lists and objects kept on one line."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if not isinstance(value, (list, dict)) or len(flat) + indent <= 110:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k, ensure_ascii=False), dumps(v, indent + 2)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main(argv):
    check = "--check" in argv
    models = {"brick-residence": brick_residence(), "bottom-frame": bottom_frame(), "two-towers": two_towers()}
    differ = []
    failed = False
    for folder, doc in models.items():
        # The buildings a checking engineer would pass (GB 50011, GB 50009).
        found = check_examples.check(folder, json.loads(dumps(doc)))
        for message in found:
            if message not in INTENDED_FAILURES.get(folder, []):
                print("%s: %s" % (folder, message))
                failed = True
        for message in INTENDED_FAILURES.get(folder, []):
            if message not in found:
                print("%s: the intended failure no longer happens: %s" % (folder, message))
                failed = True
        path = os.path.join(EXAMPLES, folder, "building.json")
        text = dumps(doc) + "\n"
        if check:
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old != text:
                differ.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, EXAMPLES))
    if check:
        for message in check_examples.self_test({k: json.loads(dumps(v)) for k, v in models.items()}):
            print(message)
            failed = True
    if differ:
        print("out of date:", ", ".join(differ))
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
