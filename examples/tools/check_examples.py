#!/usr/bin/env python3
"""Checks the example buildings against the GB 50011 limits for masonry
buildings that a plan check looks at first, and their rooms and loads.

    python3 examples/tools/check_examples.py     # check the committed files

make_examples.py --check runs the same checks, so CTest fails when an example
stops meeting them. A failure that an example keeps on purpose is listed in
make_examples.py (INTENDED_FAILURES) with the reason.

What is checked, per example (lengths in mm unless stated):

- rooms: every room a simple polygon of non-zero area; no two rooms of a
  standard storey overlap;
- room loads (GB 50009 Tables 5.1.1 and 5.3.1): the live load matches the use
  named by the room's first word, and a room is a roof exactly when no room
  of the storey above covers it (a room is the slab at the top of its storey);
- total height and number of storeys of each tower (GB 50011 Table 7.1.2,
  lowered by 3 m and one storey when transverse walls are few, clause 7.1.2);
- storey heights (clause 7.1.3): 3.6 m for masonry storeys, 4.5 m for the
  frame storeys of a bottom-frame building;
- height-to-width ratio of each tower (clause 7.1.4);
- spacing of the transverse walls (Table 7.1.5): masonry walls in masonry
  storeys, concrete walls in the frame storeys;
- the piers of the outer walls (Table 7.1.6): between openings and from the
  end of a wall line to its first opening, measured on the axis;
- tie columns at every corner of the walls and, where Table 7.3.1 asks for
  them at every junction, at every junction; a tie column as deep as each
  wall it stands in and centred in it;
- materials: fired bricks at least MU10 in at least M5 mortar (clause 3.9.2);
  in a bottom-frame building concrete of at least C30 in the frame storeys
  and MU10 bricks in M10 mortar in the transition storey above them (7.5.8);
- in a bottom-frame building, the lateral stiffness of the storey above the
  frame over that of the top frame storey in X and in Y (clause 7.1.8):
  1.0 to 2.5 (2.0 at intensity 8) over one frame storey, 1.0 to 2.0 (1.5)
  over two; the walls' stiffness as GB 50011 7.2.3 takes it (see
  Example.storey_stiffness);
- parameter 313 (alpha max) the value of GB 50011 Table 5.1.4-1 for the
  intensity of parameter 302 (frequent earthquake);
- parameter 1119 (masonry grades per storey and tower): one record per
  storey and tower slot, each naming a tower only where the storey holds it,
  with the storey's masonry grades.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.dirname(HERE)

# Intensity codes of parameter 302: (intensity, column of Table 7.1.2).
INTENSITY = {30201: (6, 0), 30202: (7, 1), 30203: (7, 2), 30204: (8, 3), 30205: (8, 4), 30206: (9, 5)}
# GB 50011 Table 5.1.4-1, frequent earthquake.
ALPHA_MAX = {30201: 0.04, 30202: 0.08, 30203: 0.12, 30204: 0.16, 30205: 0.24, 30206: 0.32}
# Table 7.1.2, fired brick, walls of at least 240: (height m, storeys) per column.
LIMITS_MASONRY = [(21, 7), (21, 7), (21, 7), (18, 6), (15, 5), (12, 4)]
LIMITS_BOTTOM_FRAME = [(22, 7), (22, 7), (19, 6), (16, 5), None, None]
RATIO = {6: 2.5, 7: 2.5, 8: 2.0, 9: 1.5}                      # clause 7.1.4
SPACING_MASONRY = {6: 15000, 7: 15000, 8: 11000, 9: 7000}      # Table 7.1.5, cast-in-situ floors
SPACING_FRAME = {6: 18000, 7: 15000, 8: 11000}                 # Table 7.1.5, frame storeys
PIER = {6: 1000, 7: 1000, 8: 1200, 9: 1500}                    # Table 7.1.6, bearing walls
ALL_JUNCTIONS_FROM = {6: 7, 7: 6, 8: 5, 9: 3}                  # Table 7.3.1, last row: storeys
# Live loads by use (kN/m2): GB 50009 Table 5.1.1 (floors), Table 5.3.1 (roofs).
LIVE = {"room": (2.0, 2.0), "kitchen": (2.0, 2.0), "bath": (2.5, 2.5), "stair": (2.0, 3.5),
        "corridor": (2.0, 3.5), "lobby": (2.0, 3.5), "shop": (3.5, 3.5), "roof": (0.5, 0.5), "terrace": (2.0, 2.0)}
ROOF_USES = {"roof", "terrace"}
MASONRY = {1, 2, 3, 17}
CONCRETE = 6
# Clause 7.1.8: lateral stiffness of the storey above the frame over that of
# the top frame storey, (lowest, highest) by the number of frame storeys and
# intensity: one frame storey 1.0 .. 2.5 at 6 and 7, 1.0 .. 2.0 at 8 (item 3);
# two frame storeys 1.0 .. 2.0 at 6 and 7, 1.0 .. 1.5 at 8 (item 4).
STIFFNESS_RATIO = {1: {6: 2.5, 7: 2.5, 8: 2.0}, 2: {6: 2.0, 7: 2.0, 8: 1.5}}
# GB 50010-2010 Table 4.1.5, Ec (N/mm2) of concrete by grade.
CONCRETE_EC = [(15, 2.20e4), (20, 2.55e4), (25, 2.80e4), (30, 3.00e4), (35, 3.15e4), (40, 3.25e4), (45, 3.35e4),
               (50, 3.45e4), (55, 3.55e4), (60, 3.60e4), (65, 3.65e4), (70, 3.70e4), (75, 3.75e4), (80, 3.80e4)]
# GB 50003-2011 Table 3.2.1-1, f (N/mm2) of fired brick masonry: MU -> by mortar M15, M10, M7.5, M5, M2.5.
BRICK_F = {30: (3.94, 3.27, 2.93, 2.59, 2.26), 25: (3.60, 2.98, 2.68, 2.37, 2.06), 20: (3.22, 2.67, 2.39, 2.12, 1.84),
           15: (2.79, 2.31, 2.07, 1.83, 1.60), 10: (None, 1.89, 1.69, 1.50, 1.30)}
MORTARS = (15.0, 10.0, 7.5, 5.0, 2.5)


def grade(text, prefix):
    if text is None:
        return None
    if isinstance(text, (int, float)):
        return float(text)
    return float(text[len(prefix):])


def concrete_ec(c):
    """Ec (N/mm2) of concrete grade c, interpolated in GB 50010 Table 4.1.5."""
    c = min(max(c, CONCRETE_EC[0][0]), CONCRETE_EC[-1][0])
    for (c1, e1), (c2, e2) in zip(CONCRETE_EC, CONCRETE_EC[1:]):
        if c <= c2:
            return e1 + (e2 - e1) * (c - c1) / (c2 - c1)
    return CONCRETE_EC[-1][1]


def brick_em(mu, m):
    """E (N/mm2) of fired-brick masonry, GB 50003-2011 Table 3.2.5-1: 1600 f,
    1390 f in M2.5 mortar, f from Table 3.2.1-1 at the printed grades at or
    below the given ones (MU below 10 as MU10, M below 2.5 as M2.5). The
    examples' masonry is all fired brick."""
    row = BRICK_F[max([u for u in BRICK_F if u <= mu] or [10])]
    for col, grade_m in enumerate(MORTARS):
        if grade_m <= m + 1e-9 and row[col] is not None:
            return (1390.0 if grade_m < 5.0 else 1600.0) * row[col]
    return 1390.0 * row[-1]


def piece_stiffness(E, t, length, height):
    """A wall piece fixed at both ends (GB 50011 7.2.3), N/mm."""
    if length <= 0.0:
        return 0.0
    rho = height / length
    if rho > 4.0:
        return 0.0
    if rho < 1.0:
        return E * t / (3.0 * rho)
    return E * t / (rho ** 3 + 3.0 * rho)


def run_stiffness(E, t, start, end, H, holes):
    """A run of wall from start to end along its line, H high, with openings
    (from, to, sill, top): bands in series, piers in parallel."""
    length = end - start
    if not holes:
        return piece_stiffness(E, t, length, H)
    low = max(0.0, min(h[2] for h in holes))
    high = min(H, max(h[3] for h in holes))
    piers = 0.0
    at = start
    for a, b, _, _ in sorted(holes):
        if a > at:
            piers += piece_stiffness(E, t, a - at, high - low)
        at = max(at, b)
    if end > at:
        piers += piece_stiffness(E, t, end - at, high - low)
    if piers <= 0.0:
        return 0.0
    flexibility = 1.0 / piers
    for band in (low, H - high):
        if band > 0.0:
            k = piece_stiffness(E, t, length, band)
            if k <= 0.0:
                return 0.0
            flexibility += 1.0 / k
    return 1.0 / flexibility


# --------------------------------------------------------------------------- geometry

class Plan:
    """One standard storey's geometry."""

    def __init__(self, std):
        self.std = std
        self.joints = [tuple(map(float, p)) for p in std["joints"]]
        self.towers = std.get("jointTowers", [1] * len(self.joints))
        self.grids = []
        for g in std["grids"]:
            if isinstance(g, list):
                self.grids.append({"joints": g})
            else:
                self.grids.append(g)
        self.grid_of = {}
        for n, g in enumerate(self.grids):
            self.grid_of[frozenset(g["joints"])] = n

    def grid_points(self, n, a=None, step_deg=2.0):
        """Points along grid n from joint a (its first joint when None)."""
        g = self.grids[n]
        j1, j2 = g["joints"]
        if a is not None and a == j2:
            return list(reversed(self.grid_points(n, None, step_deg)))
        p, q = self.joints[j1], self.joints[j2]
        if "center" not in g:
            return [p, q]
        c = tuple(map(float, g["center"]))
        r = math.hypot(p[0] - c[0], p[1] - c[1])
        a1 = math.atan2(p[1] - c[1], p[0] - c[0])
        a2 = math.atan2(q[1] - c[1], q[0] - c[0])
        sign = -1.0 if g.get("clockwise") else 1.0
        sweep = ((a2 - a1) * sign) % (2 * math.pi)
        steps = max(2, int(math.ceil(math.degrees(sweep) / step_deg)))
        pts = [(c[0] + r * math.cos(a1 + sign * sweep * k / steps), c[1] + r * math.sin(a1 + sign * sweep * k / steps))
               for k in range(steps + 1)]
        pts[0], pts[-1] = p, q
        return pts

    def grid_length(self, n):
        pts = self.grid_points(n)
        return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:]))

    def room_outline(self, room):
        corners = room["joints"]
        out = []
        for k, a in enumerate(corners):
            b = corners[(k + 1) % len(corners)]
            n = self.grid_of.get(frozenset((a, b)))
            pts = self.grid_points(n, a) if n is not None else [self.joints[a], self.joints[b]]
            out.extend(pts[:-1])
        return out


def area(poly):
    return 0.5 * sum(poly[k][0] * poly[(k + 1) % len(poly)][1] - poly[(k + 1) % len(poly)][0] * poly[k][1]
                     for k in range(len(poly)))


def inside(pt, poly):
    x, y = pt
    c = False
    for k in range(len(poly)):
        (x1, y1), (x2, y2) = poly[k], poly[(k + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c


def orient(a, b, c):
    v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return 0 if abs(v) < 1e-6 * max(1.0, math.hypot(b[0] - a[0], b[1] - a[1]) * math.hypot(c[0] - a[0], c[1] - a[1])) \
        else (1 if v > 0 else -1)


def on_segment(a, b, p):
    return min(a[0], b[0]) - 1e-6 <= p[0] <= max(a[0], b[0]) + 1e-6 and \
        min(a[1], b[1]) - 1e-6 <= p[1] <= max(a[1], b[1]) + 1e-6


def segments_touch(a, b, c, d):
    o1, o2, o3, o4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
    if o1 != o2 and o3 != o4 and 0 not in (o1, o2, o3, o4):
        return True
    return (o1 == 0 and on_segment(a, b, c)) or (o2 == 0 and on_segment(a, b, d)) or \
        (o3 == 0 and on_segment(c, d, a)) or (o4 == 0 and on_segment(c, d, b))


def simple_polygon(poly):
    n = len(poly)
    if n < 3:
        return False
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        if math.hypot(b[0] - a[0], b[1] - a[1]) < 1.0:
            return False
        for j in range(i + 1, n):
            c, d = poly[j], poly[(j + 1) % n]
            if j == i + 1 or (i == 0 and j == n - 1):
                # Neighbours share one vertex; they must not fold back over each other.
                shared, other1, other2 = (b, a, d) if j == i + 1 else (a, b, c)
                if orient(other1, shared, other2) == 0 and \
                        (other1[0] - shared[0]) * (other2[0] - shared[0]) + (other1[1] - shared[1]) * (other2[1] - shared[1]) > 0:
                    return False
                continue
            if segments_touch(a, b, c, d):
                return False
    return True


def interior_point(poly):
    a = area(poly)
    cx = sum((poly[k][0] + poly[(k + 1) % len(poly)][0]) *
             (poly[k][0] * poly[(k + 1) % len(poly)][1] - poly[(k + 1) % len(poly)][0] * poly[k][1])
             for k in range(len(poly))) / (6 * a)
    cy = sum((poly[k][1] + poly[(k + 1) % len(poly)][1]) *
             (poly[k][0] * poly[(k + 1) % len(poly)][1] - poly[(k + 1) % len(poly)][0] * poly[k][1])
             for k in range(len(poly))) / (6 * a)
    if inside((cx, cy), poly):
        return cx, cy
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    for fy in (0.5, 0.25, 0.75, 0.1, 0.9):
        y = min(ys) + fy * (max(ys) - min(ys))
        for fx in (0.5, 0.25, 0.75, 0.1, 0.9):
            p = (min(xs) + fx * (max(xs) - min(xs)), y)
            if inside(p, poly):
                return p
    return poly[0]


def bbox(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    return min(xs), min(ys), max(xs), max(ys)


def overlap(p1, p2, step=100.0):
    """Whether two polygons share area: sample points of their common box."""
    a, b = bbox(p1), bbox(p2)
    x0, y0, x1, y1 = max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])
    if x1 - x0 < 1.0 or y1 - y0 < 1.0:
        return False
    y = y0 + step / 2 + 0.37
    while y < y1:
        x = x0 + step / 2 + 0.29
        while x < x1:
            if inside((x, y), p1) and inside((x, y), p2):
                return True
            x += step
        y += step
    return False


# --------------------------------------------------------------------------- the checks

class Example:
    def __init__(self, name, doc):
        self.name = name
        self.doc = doc
        self.params = doc.get("parameters", {})
        self.plans = [Plan(s) for s in doc["standardStoreys"]]
        self.storeys = doc["storeys"]
        bottom = 0.0
        self.levels = []
        for st in self.storeys:
            bottom = float(st.get("bottom", bottom))
            self.levels.append((bottom, bottom + float(st["height"])))
            bottom += float(st["height"])
        code = int(self.params.get("302", 30202))
        self.intensity, self.column = INTENSITY.get(code, (7, 1))
        self.bottom_frame = int(self.params.get("101", 10111)) == 10112
        self.frame_storeys = int(self.params.get("1110", 0)) if self.bottom_frame else 0
        self.failures = []

    def fail(self, text):
        self.failures.append(text)

    def plan_of(self, f):
        return self.plans[self.storeys[f]["standard"]]

    def is_frame(self, f):
        return f < self.frame_storeys

    def walls(self, plan, materials):
        return [(n, w) for n, w in enumerate(plan.std["walls"]) if int(w.get("material", 1)) in materials]

    def tower_numbers(self):
        return [t["number"] for t in self.doc.get("towers", [])] or [1]

    # ----- rooms and their loads

    def check_rooms(self):
        outlines = [[p.room_outline(r) for r in p.std["rooms"]] for p in self.plans]
        bad = set()
        for s, plan in enumerate(self.plans):
            rooms = plan.std["rooms"]
            for r, room in enumerate(rooms):
                poly = outlines[s][r]
                if not simple_polygon(poly):
                    self.fail("standard storey %d, room %s: not a simple polygon" % (s + 1, room["name"]))
                    bad.add((s, r))
                elif abs(area(poly)) < 1.0e4:
                    self.fail("standard storey %d, room %s: no area" % (s + 1, room["name"]))
                    bad.add((s, r))
            for r1 in range(len(rooms)):
                for r2 in range(r1 + 1, len(rooms)):
                    if overlap(outlines[s][r1], outlines[s][r2]):
                        self.fail("standard storey %d: rooms %s and %s overlap" %
                                  (s + 1, rooms[r1]["name"], rooms[r2]["name"]))
        for f, st in enumerate(self.storeys):
            plan = self.plan_of(f)
            above = outlines[self.storeys[f + 1]["standard"]] if f + 1 < len(self.storeys) else []
            for r, room in enumerate(plan.std["rooms"]):
                if (st["standard"], r) in bad:
                    continue
                use = room["name"].split()[0].lower()
                where = "%s, room %s" % (st["name"], room["name"])
                if use not in LIVE:
                    self.fail("%s: unknown use %r" % (where, use))
                    continue
                lo, hi = LIVE[use]
                if not lo - 1e-9 <= room["live"] <= hi + 1e-9:
                    self.fail("%s: live load %g kN/m2 for a %s (GB 50009: %g..%g)" % (where, room["live"], use, lo, hi))
                pt = interior_point(outlines[st["standard"]][r])
                covered = any(inside(pt, poly) for poly in above)
                if covered and use in ROOF_USES:
                    self.fail("%s: a roof under the storey above" % where)
                if not covered and use not in ROOF_USES:
                    self.fail("%s: nothing stands on it, so it is a roof, not a %s" % (where, use))

    # ----- heights and storeys (7.1.2, 7.1.3, 7.1.4)

    def few_transverse_walls(self, f):
        """Clause 7.1.2: rooms with a bay over 4.2 m take 40 % of the storey."""
        plan = self.plan_of(f)
        total = big = 0.0
        for room in plan.std["rooms"]:
            poly = plan.room_outline(room)
            a = abs(area(poly))
            x0, y0, x1, y1 = bbox(poly)
            total += a
            if min(x1 - x0, y1 - y0) > 4200.0:
                big += a
        return total > 0 and big >= 0.4 * total

    def tower_storeys(self, t):
        return [f for f in range(len(self.storeys)) if t in self.plan_of(f).towers]

    def check_heights(self):
        base = self.levels[0][0]
        table = LIMITS_BOTTOM_FRAME if self.bottom_frame else LIMITS_MASONRY
        limit = table[self.column]
        if limit is None:
            self.fail("GB 50011 Table 7.1.2 allows no such building at this intensity")
            return
        few = any(self.few_transverse_walls(f) for f in range(len(self.storeys)) if not self.is_frame(f))
        max_h, max_n = (limit[0] - 3.0, limit[1] - 1) if few else limit
        for t in self.tower_numbers():
            held = self.tower_storeys(t)
            if not held:
                self.fail("tower %d stands on no storey" % t)
                continue
            top = max(held)
            height = (self.levels[top][1] - base) / 1000.0
            if height > max_h + 1e-9 or top + 1 > max_n:
                self.fail("tower %d: %.2f m and %d storeys, Table 7.1.2 allows %g m and %d" %
                          (t, height, top + 1, max_h, max_n))
            width = min(self.tower_width(f, t) for f in held)
            if height * 1000.0 / width > RATIO[self.intensity] + 1e-9:
                self.fail("tower %d: height %.2f m over width %.2f m exceeds %g (clause 7.1.4)" %
                          (t, height, width / 1000.0, RATIO[self.intensity]))
        for f, st in enumerate(self.storeys):
            h = float(st["height"])
            cap = 4500.0 if self.is_frame(f) else 3600.0
            if h > cap:
                self.fail("%s: storey height %g mm over %g (clause 7.1.3)" % (st["name"], h, cap))

    def tower_width(self, f, t):
        plan = self.plan_of(f)
        pts = [p for p, tw in zip(plan.joints, plan.towers) if tw == t]
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return min(max(xs) - min(xs), max(ys) - min(ys))

    # ----- transverse wall spacing (Table 7.1.5)

    def check_spacing(self):
        seen = set()
        for f, st in enumerate(self.storeys):
            frame = self.is_frame(f)
            key = (st["standard"], frame)
            if key in seen:
                continue
            seen.add(key)
            plan = self.plan_of(f)
            limit = (SPACING_FRAME if frame else SPACING_MASONRY).get(self.intensity)
            kind = {CONCRETE} if frame else MASONRY
            for t in sorted(set(plan.towers)):
                pts = [p for p, tw in zip(plan.joints, plan.towers) if tw == t]
                xs = [p[0] for p in pts]
                ys = [p[1] for p in pts]
                long_x = max(xs) - min(xs) >= max(ys) - min(ys)
                along, across = (0, 1) if long_x else (1, 0)
                lo, hi = (min(xs), max(xs)) if long_x else (min(ys), max(ys))
                depth = (max(ys) - min(ys)) if long_x else (max(xs) - min(xs))
                lines = {}
                for n, w in self.walls(plan, kind):
                    g = plan.grids[w["grid"]]
                    if "center" in g:
                        continue
                    a, b = (plan.joints[j] for j in g["joints"])
                    if plan.towers[g["joints"][0]] != t or abs(a[along] - b[along]) > 1.0:
                        continue
                    pos = round(a[along])
                    lines[pos] = lines.get(pos, 0.0) + abs(a[across] - b[across])
                walls_at = sorted(p for p, length in lines.items() if length >= 0.5 * depth)
                where = "%s, tower %d" % (st["name"], t)
                if not walls_at or walls_at[0] > lo + 1.0 or walls_at[-1] < hi - 1.0:
                    self.fail("%s: no transverse wall at an end of the building" % where)
                    continue
                gaps = [b - a for a, b in zip(walls_at, walls_at[1:])]
                if limit is None or (gaps and max(gaps) > limit):
                    self.fail("%s: transverse %s walls %g mm apart, Table 7.1.5 allows %s" %
                              (where, "concrete" if frame else "masonry", max(gaps) if gaps else 0, limit))

    # ----- outer wall piers (Table 7.1.6)

    def check_piers(self):
        seen = set()
        limit = PIER[self.intensity]
        for f, st in enumerate(self.storeys):
            if self.is_frame(f) or st["standard"] in seen:
                continue
            seen.add(st["standard"])
            plan = self.plan_of(f)
            polys = [plan.room_outline(r) for r in plan.std["rooms"]]
            lines = {}
            for n, w in self.walls(plan, MASONRY):
                g = plan.grids[w["grid"]]
                pts = plan.grid_points(w["grid"])
                mid = pts[len(pts) // 2] if len(pts) > 2 else ((pts[0][0] + pts[1][0]) / 2, (pts[0][1] + pts[1][1]) / 2)
                if "center" in g:
                    c = tuple(map(float, g["center"]))
                    r = math.hypot(mid[0] - c[0], mid[1] - c[1])
                    normal = ((mid[0] - c[0]) / r, (mid[1] - c[1]) / r)
                else:
                    d = (pts[1][0] - pts[0][0], pts[1][1] - pts[0][1])
                    length = math.hypot(*d)
                    normal = (-d[1] / length, d[0] / length)
                sides = [any(inside((mid[0] + s * 300 * normal[0], mid[1] + s * 300 * normal[1]), p) for p in polys)
                         for s in (1, -1)]
                if sides[0] == sides[1]:
                    continue          # an inner wall, or a free-standing one
                lines.setdefault(self.line_key(plan, g), []).append(w)
            for key, walls in lines.items():
                self.check_line(st["name"], plan, key, walls, limit)

    @staticmethod
    def line_key(plan, g):
        if "center" in g:
            c = g["center"]
            r = math.hypot(plan.joints[g["joints"][0]][0] - c[0], plan.joints[g["joints"][0]][1] - c[1])
            return ("arc", round(c[0]), round(c[1]), round(r))
        a, b = (plan.joints[j] for j in g["joints"])
        d = (b[0] - a[0], b[1] - a[1])
        length = math.hypot(*d)
        u = (d[0] / length, d[1] / length)
        if u[0] < -1e-9 or (abs(u[0]) <= 1e-9 and u[1] < 0):
            u = (-u[0], -u[1])
        return ("line", round(u[0], 6), round(u[1], 6), round(-u[1] * a[0] + u[0] * a[1]))

    def check_line(self, storey, plan, key, walls, limit):
        """Pieces of wall along one outer line: its solid piers between
        openings and at the ends of each run of walls."""
        pieces = []        # (start, end, [(open start, open end)]) in the line's own coordinate
        for w in walls:
            g = plan.grids[w["grid"]]
            j1, j2 = g["joints"]
            if key[0] == "arc":
                c, r = (key[1], key[2]), key[3]
                pos = lambda p: r * (math.atan2(p[1] - c[1], p[0] - c[0]) % (2 * math.pi))
                p1, p2 = pos(plan.joints[j1]), pos(plan.joints[j2])
                forward = not g.get("clockwise")
            else:
                u = (key[1], key[2])
                pos = lambda p: p[0] * u[0] + p[1] * u[1]
                p1, p2 = pos(plan.joints[j1]), pos(plan.joints[j2])
                forward = p2 > p1
            length = plan.grid_length(w["grid"])
            holes = []
            o = w.get("opening")
            if o:
                s1, s2 = o["offset"], o["offset"] + o["width"]
                holes.append((p1 + s1, p1 + s2) if forward else (p1 - s2, p1 - s1))
            pieces.append((min(p1, p1 + (length if forward else -length)), max(p1, p1 + (length if forward else -length)),
                           holes))
        pieces.sort()
        runs = []
        for p in pieces:
            if runs and p[0] <= runs[-1][1] + 1.0:
                runs[-1][1] = max(runs[-1][1], p[1])
                runs[-1][2].extend(p[2])
            else:
                runs.append([p[0], p[1], list(p[2])])
        for start, end, holes in runs:
            if not holes:
                continue
            holes.sort()
            solids = [holes[0][0] - start] + [b[0] - a[1] for a, b in zip(holes, holes[1:])] + [end - holes[-1][1]]
            narrow = min(solids)
            if narrow < limit - 1e-6:
                self.fail("%s: an outer wall pier of %g mm on %s, Table 7.1.6 asks %g" %
                          (storey, round(narrow), self.describe(key), limit))

    @staticmethod
    def describe(key):
        if key[0] == "arc":
            return "the arc about (%d, %d)" % (key[1], key[2])
        return "the line %s = %d" % ("y" if abs(key[1]) > 0.5 else "x", abs(key[3]))

    # ----- tie columns (Tables 7.3.1, clause 7.3.2)

    def check_tie_columns(self):
        every_junction = len(self.storeys) - self.frame_storeys >= ALL_JUNCTIONS_FROM[self.intensity]
        seen = set()
        for f, st in enumerate(self.storeys):
            if self.is_frame(f) or st["standard"] in seen:
                continue
            seen.add(st["standard"])
            plan = self.plan_of(f)
            sections = self.doc.get("columnSections", [])
            cols = {c["joint"]: c for c in plan.std.get("columns", []) if c.get("constructional")}
            at = {}
            for n, w in self.walls(plan, MASONRY):
                for j in plan.grids[w["grid"]]["joints"]:
                    at.setdefault(j, []).append(w)
            for j, ws in at.items():
                dirs = [self.direction_at(plan, w, j) for w in ws]
                straight = len(ws) == 2 and abs(dirs[0][0] * dirs[1][0] + dirs[0][1] * dirs[1][1] + 1.0) < 1e-6
                corner = len(ws) == 2 and not straight
                if (corner or (every_junction and len(ws) >= 3)) and j not in cols:
                    self.fail("%s: no tie column at the %s at (%g, %g)" %
                              (st["name"], "corner" if corner else "junction", *plan.joints[j]))
                if j not in cols:
                    continue
                c = cols[j]
                sec = sections[c["section"]]
                if sec.get("shape") != "rect" or c.get("rotation", 0):
                    continue
                off = c.get("offset", [0, 0])
                faults = []
                for w, d in zip(ws, dirs):
                    if "center" in plan.grids[w["grid"]]:
                        continue
                    depth = sec["h"] if abs(d[0]) > 0.99 else (sec["b"] if abs(d[1]) > 0.99 else None)
                    if depth is None:
                        continue
                    g = plan.grids[w["grid"]]
                    a, b = (plan.joints[k] for k in g["joints"])
                    length = math.hypot(b[0] - a[0], b[1] - a[1])
                    left = (-(b[1] - a[1]) / length, (b[0] - a[0]) / length)
                    shift = off[0] * left[0] + off[1] * left[1]
                    if depth < w["thickness"] - 1.0 or abs(shift - w.get("eccentricity", 0.0)) > 1.0:
                        faults.append("%g deep and %g off the axis in a %g wall %g off it" %
                                      (depth, shift, w["thickness"], w.get("eccentricity", 0.0)))
                if faults:
                    self.fail("%s: the tie column at (%g, %g) is %s" % (st["name"], *plan.joints[j], "; ".join(faults)))

    @staticmethod
    def direction_at(plan, w, j):
        """The unit direction in which wall w leaves joint j (an arc's tangent)."""
        g = plan.grids[w["grid"]]
        pts = plan.grid_points(w["grid"], j)
        a, b = pts[0], pts[1]
        if "center" in g:
            c = g["center"]
            r = (a[0] - c[0], a[1] - c[1])
            t = (-r[1], r[0])
            if t[0] * (b[0] - a[0]) + t[1] * (b[1] - a[1]) < 0:
                t = (r[1], -r[0])
            length = math.hypot(*t)
            return t[0] / length, t[1] / length
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        return (b[0] - a[0]) / length, (b[1] - a[1]) / length

    # ----- materials (3.9.2, 7.5.8)

    def check_materials(self):
        for f, st in enumerate(self.storeys):
            std = self.plan_of(f).std
            if self.is_frame(f):
                conc = std.get("concrete", {})
                grades = [grade(conc.get(k, "C30"), "C") for k in ("columns", "beams", "walls")]
                grades += [grade(m.get("concrete", "C30"), "C") for k in ("walls", "columns", "beams")
                           for m in std.get(k, []) if int(m.get("material", 6)) == CONCRETE]
                if min(grades) < 30:
                    self.fail("%s: frame concrete C%g, GB 50011 7.5.8 asks C30" % (st["name"], min(grades)))
                continue
            transition = self.bottom_frame and f == self.frame_storeys
            need_m = 10.0 if transition else 5.0
            masonry = std.get("masonry", {})
            weak = []
            for n, w in enumerate(std["walls"]):
                if int(w.get("material", 1)) not in MASONRY:
                    continue
                m = grade(w.get("mortar", masonry.get("mortar", "M5")), "M")
                mu = grade(w.get("block", masonry.get("block", "MU10")), "MU")
                if m < need_m or mu < 10.0:
                    weak.append("wall %d MU%g in M%g" % (n, mu, m))
            if weak:
                self.fail("%s: %d walls below MU10 in M%g (%s), first %s" %
                          (st["name"], len(weak), need_m, "GB 50011 7.5.8, transition storey" if transition else
                           "GB 50011 3.9.2", weak[0]))

    # ----- stiffness of the storey above the frame (7.1.8)

    def wall_modulus(self, std, w):
        """E (N/mm2) of a wall: concrete by its grade, masonry by its grades."""
        if int(w.get("material", 1)) == CONCRETE:
            return concrete_ec(grade(w.get("concrete", std.get("concrete", {}).get("walls", "C30")), "C"))
        masonry = std.get("masonry", {})
        return brick_em(grade(w.get("block", masonry.get("block", "MU10")), "MU"),
                        grade(w.get("mortar", masonry.get("mortar", "M5")), "M"))

    def storey_stiffness(self, f, t, axis):
        """Lateral stiffness (N/mm) of storey f's tower t along axis 0 (x) or
        1 (y), as GB 50011 7.2.3 takes walls, with G = 0.4 E:

        - the straight walls along the axis, joined into runs of one line,
          thickness and modulus; a run without openings is one piece of the
          storey height; a run with openings is three bands in series: the
          solid band under the lowest sill, the piers between and beside the
          openings over the height from the lowest sill to the highest
          opening top (in parallel), and the solid band above;
        - a piece of height h and length b, fixed at both ends, has the
          stiffness E t / (3 h/b) for h/b < 1 (shear only), E t / ((h/b)^3 +
          3 h/b) for 1 <= h/b <= 4 (bending and shear) and none above 4;
        - tie columns count as part of their walls, at the wall's modulus
          (their stiffer concrete left out, which errs low for the masonry
          storey); a column that stands on no wall along the axis counts as
          fixed at both ends, 12 Ec I / h^3, over the storey height.

        Walls across the axis, skew walls and arcs are left out. Openings take
        the heights their wall gives them."""
        plan = self.plan_of(f)
        std = plan.std
        H = float(self.storeys[f]["height"])
        runs = {}
        on_axis_walls = set()
        for n, w in enumerate(std["walls"]):
            g = plan.grids[w["grid"]]
            if "center" in g:
                continue
            j1, j2 = g["joints"]
            if plan.towers[j1] != t:
                continue
            a, b = plan.joints[j1], plan.joints[j2]
            if abs(a[1 - axis] - b[1 - axis]) > 1.0:
                continue
            on_axis_walls.update((j1, j2))
            p1, p2 = a[axis], b[axis]
            forward = p2 > p1
            holes = []
            o = w.get("opening")
            if o:
                s1, s2 = float(o["offset"]), float(o["offset"]) + float(o["width"])
                x1, x2 = (p1 + s1, p1 + s2) if forward else (p1 - s2, p1 - s1)
                holes.append((x1, x2, float(o.get("sill", 0.0)), float(o.get("sill", 0.0)) + float(o["height"])))
            key = (round(a[1 - axis]), float(w["thickness"]), self.wall_modulus(std, w))
            runs.setdefault(key, []).append((min(p1, p2), max(p1, p2), holes))
        k = 0.0
        for (_, thickness, E), pieces in runs.items():
            pieces.sort()
            joined = []
            for p in pieces:
                if joined and p[0] <= joined[-1][1] + 1.0:
                    joined[-1][1] = max(joined[-1][1], p[1])
                    joined[-1][2].extend(p[2])
                else:
                    joined.append([p[0], p[1], list(p[2])])
            for start, end, holes in joined:
                k += run_stiffness(E, thickness, start, end, H, holes)
        sections = self.doc.get("columnSections", [])
        conc = std.get("concrete", {})
        for c in std.get("columns", []):
            j = c["joint"]
            if c.get("constructional") or j in on_axis_walls or plan.towers[j] != t:
                continue
            sec = sections[c["section"]]
            if sec.get("shape") == "circle":
                inertia = math.pi * float(sec["d"]) ** 4 / 64.0
            else:
                along, across = (float(sec["b"]), float(sec["h"])) if axis == 0 else (float(sec["h"]), float(sec["b"]))
                inertia = across * along ** 3 / 12.0
            ec = concrete_ec(grade(c.get("concrete", conc.get("columns", "C30")), "C"))
            k += 12.0 * ec * inertia / H ** 3
        return k

    def stiffness_ratios(self):
        """(tower, axis, ratio) of the storey above the frame over the top frame storey."""
        if not self.bottom_frame or self.frame_storeys < 1 or self.frame_storeys >= len(self.storeys):
            return []
        up, down = self.frame_storeys, self.frame_storeys - 1
        out = []
        for t in sorted(set(self.plan_of(up).towers) & set(self.plan_of(down).towers)):
            for axis in (0, 1):
                k_down = self.storey_stiffness(down, t, axis)
                k_up = self.storey_stiffness(up, t, axis)
                out.append((t, axis, k_up / k_down if k_down > 0 else float("inf")))
        return out

    def check_stiffness_ratio(self):
        if not self.bottom_frame:
            return
        highest = STIFFNESS_RATIO.get(self.frame_storeys, {}).get(self.intensity)
        if highest is None:
            self.fail("clause 7.1.8: no stiffness-ratio limit for %d frame storeys at intensity %d" %
                      (self.frame_storeys, self.intensity))
            return
        up, down = self.storeys[self.frame_storeys]["name"], self.storeys[self.frame_storeys - 1]["name"]
        for t, axis, ratio in self.stiffness_ratios():
            if not 1.0 <= ratio <= highest:
                self.fail("tower %d: lateral stiffness of %s over %s in %s is %.2f, clause 7.1.8 asks 1.0 .. %g" %
                          (t, up, down, "XY"[axis], ratio, highest))

    # ----- parameters

    def check_parameters(self):
        code = int(self.params.get("302", 0))
        alpha = self.params.get("313")
        if code not in ALPHA_MAX:
            self.fail("parameter 302: unknown intensity code %s" % code)
        elif alpha is None or abs(float(alpha) - ALPHA_MAX[code]) > 5e-4:
            self.fail("parameter 313: alpha max %s where GB 50011 Table 5.1.4-1 gives %g" % (alpha, ALPHA_MAX[code]))
        v = self.params.get("1119")
        towers = self.tower_numbers()
        nf, nt = len(self.storeys), max(towers)
        if not v or len(v) != 4 + 6 * nf * nt or v[:4] != [3 + 6 * nf * nt, nf, nt, 6]:
            self.fail("parameter 1119: not one record per storey and tower (%d x %d)" % (nf, nt))
            return
        for f in range(nf):
            std = self.plan_of(f).std
            masonry = std.get("masonry")
            for t in range(1, nt + 1):
                rec = v[4 + 6 * (f * nt + t - 1): 4 + 6 * (f * nt + t)]
                held = t in self.plan_of(f).towers
                if masonry and held:
                    want = [f + 1, t, grade(masonry["mortar"], "M"), grade(masonry["block"], "MU"),
                            grade(masonry.get("grout", "Cb20"), "Cb"), 1 if masonry.get("mortarType") == "cement" else 0]
                else:
                    want = [f + 1, t if held else 0, 0, 0, 0, 0]
                if rec != want:
                    self.fail("parameter 1119, storey %d, tower %d: %s, the model gives %s" % (f + 1, t, rec, want))

    def run(self):
        self.check_rooms()
        self.check_heights()
        self.check_spacing()
        self.check_piers()
        self.check_tie_columns()
        self.check_materials()
        self.check_stiffness_ratio()
        self.check_parameters()
        return self.failures


def check(name, doc):
    """The failures of one example model (a list of messages)."""
    return Example(name, doc).run()


def _without_middle_frame_wall(doc):
    s = doc["standardStoreys"][0]
    s["walls"] = [w for w in s["walls"] if not (w.get("material") == CONCRETE and all(
        s["joints"][j][0] == 12600 for j in Plan(s).grids[w["grid"]]["joints"]))]


def _wide_tower_windows(doc):
    for w in doc["standardStoreys"][1]["walls"]:
        o = w.get("opening")
        if o and o.get("kind") == "window" and o["width"] == 1500:
            o["offset"], o["width"] = 900, 1800


# Faults put into copies of the examples, and what the checks must say about
# each: the checks themselves are tested, so that a check that has stopped
# finding anything does not pass every example.
FAULTS = [
    ("brick-residence", lambda d: d["standardStoreys"][0]["rooms"].append(dict(d["standardStoreys"][0]["rooms"][0])),
     "overlap"),
    ("brick-residence", lambda d: d["standardStoreys"][0]["rooms"][0].update(
        joints=[d["standardStoreys"][0]["rooms"][0]["joints"][k] for k in (0, 2, 1, 3)]), "not a simple polygon"),
    ("brick-residence", lambda d: d["storeys"][1].update(height=3700), "clause 7.1.3"),
    ("brick-residence", lambda d: d["columnSections"][3].update(h=240), "tie column at (0, 0) is 240 deep"),
    ("brick-residence", lambda d: d["parameters"].update({"302": 30206, "313": 0.32}), "Table 7.1.2"),
    ("bottom-frame", _without_middle_frame_wall, "transverse concrete walls 25200 mm apart"),
    ("bottom-frame", lambda d: _frame_walls(d, thickness=300), "in Y is 0."),
    ("bottom-frame", lambda d: _frame_walls(d, thickness=50), "clause 7.1.8 asks 1.0 .. 2.5"),
    ("bottom-frame", lambda d: d["standardStoreys"][1]["masonry"].update(mortar="M7.5") or
     [w.update(mortar="M7.5") for w in d["standardStoreys"][1]["walls"]], "transition storey"),
    ("two-towers", lambda d: d["parameters"].update({"313": 0.08}), "parameter 313"),
    ("two-towers", lambda d: d["standardStoreys"][1]["rooms"][0].update(live=3.5), "live load 3.5"),
    ("two-towers", lambda d: d["standardStoreys"][0]["rooms"][0].update(live=0.5, name="roof"), "a roof under"),
    ("two-towers", _wide_tower_windows, "pier of 900 mm"),
    ("two-towers", lambda d: d["parameters"]["1119"].__setitem__(11, 2.0), "parameter 1119, storey 1, tower 2"),
]


def _frame_walls(doc, **changes):
    for w in doc["standardStoreys"][0]["walls"]:
        if w.get("material") == CONCRETE:
            w.update(changes)
            if changes.get("thickness", 0) > 200:
                w.pop("opening", None)


# The stiffness helpers against hand calculations: (what, value, expected).
# E t / (3 rho) for rho = h / b < 1, E t / (rho^3 + 3 rho) up to 4, none
# beyond; a run with one opening: its two piers in parallel, in series with
# the bands under and over the opening.
HAND_CASES = [
    ("squat piece, rho 0.5", lambda: piece_stiffness(3000.0, 240.0, 6000.0, 3000.0), 3000.0 * 240.0 / 1.5),
    ("piece, rho 1", lambda: piece_stiffness(3000.0, 240.0, 3000.0, 3000.0), 3000.0 * 240.0 / 4.0),
    ("slender piece, rho 2", lambda: piece_stiffness(3000.0, 240.0, 1500.0, 3000.0), 3000.0 * 240.0 / 14.0),
    ("piece, rho 5", lambda: piece_stiffness(3000.0, 240.0, 600.0, 3000.0), 0.0),
    # 6000 long, 3000 high, a window 1000..2000 along, 900..2400 high:
    # piers 1000 (rho 1.5) and 4000 (rho 0.375), bands 900 and 600 over 6000.
    ("run with a window", lambda: run_stiffness(1.0, 1.0, 0.0, 6000.0, 3000.0, [(1000.0, 2000.0, 900.0, 2400.0)]),
     1.0 / (1.0 / (1.0 / (1.5 ** 3 + 4.5) + 1.0 / 1.125) + 900.0 / 6000.0 * 3.0 + 600.0 / 6000.0 * 3.0)),
    ("fired brick MU10 M10", lambda: brick_em(10.0, 10.0), 1600.0 * 1.89),
    ("fired brick MU10 M15 (M10 column)", lambda: brick_em(10.0, 15.0), 1600.0 * 1.89),
    ("fired brick MU15 M2.5", lambda: brick_em(15.0, 2.5), 1390.0 * 1.60),
    ("concrete C30", lambda: concrete_ec(30.0), 3.00e4),
    ("concrete C32.5", lambda: concrete_ec(32.5), 3.075e4),
]


def self_test(docs):
    """Messages about the faults that the checks missed."""
    missed = []
    for what, value, expected in HAND_CASES:
        got = value()
        if abs(got - expected) > 1e-9 * max(1.0, abs(expected)):
            missed.append("stiffness helper, %s: %r where the hand calculation gives %r" % (what, got, expected))
    for name, fault, expected in FAULTS:
        doc = json.loads(json.dumps(docs[name]))
        fault(doc)
        found = check(name, doc)
        if not any(expected in m for m in found):
            missed.append("%s: a fault the checks should report as %r gave %s" % (name, expected, found))
    return missed


def main():
    bad = 0
    docs = {}
    for name in ("brick-residence", "bottom-frame", "two-towers"):
        with open(os.path.join(EXAMPLES, name, "building.json"), encoding="utf-8") as f:
            docs[name] = json.load(f)
        for message in check(name, docs[name]):
            print("%s: %s" % (name, message))
            bad += 1
    for message in self_test(docs):
        print(message)
        bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
