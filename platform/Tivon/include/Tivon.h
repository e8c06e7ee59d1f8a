// The host's material library: design strengths and elastic moduli of
// masonry, concrete and reinforcement from the national design codes'
// tables (docs/materials.md). Every argument is passed by pointer; a null
// output is ignored, and a null or unusable input gives zero outputs. A
// grade above a table is held at the table's highest row or column; a unit
// grade below a table's lowest row has no strength there and gives 0 (it is
// never raised to that row).
#pragma once

// Masonry design compressive strength f in kN/m2 (1000 x MPa) for
// construction-quality grade B (GB 50003-2011 Tables 3.2.1-1 to 3.2.1-4).
// kind: 1 fired clay brick, 2 autoclaved sand-lime or fly-ash brick, 3
// concrete small hollow block, 4 concrete brick; any other kind gives 0.
// MU and M are the grade numbers (M 0 for mortar of zero strength); between
// table rows and columns f is interpolated linearly.
// mortarType 1: cement mortar, whose f below M5 is multiplied by 0.9
// (clause 3.2.3).
// quality is accepted and not applied: callers apply their own factors.
void masonry_f(int* kind, float* MU, float* M, int* mortarType, int* quality, float* f);

// The lowest unit grade MU that masonry_f's table of the kind holds (MU10
// for fired, autoclaved and concrete brick, MU5 for concrete block); 0 for
// a kind the library does not know.
void masonry_lowest_mu(int* kind, float* mu);

// Masonry elastic modulus E (MPa) from f (kN/m2, as masonry_f gives it), the
// mortar grade and the kind (GB 50003-2011 Table 3.2.5-1); shear modulus
// G = 0.4 E (MPa). f should not carry the 0.9 of cement mortar below M5: the
// table's f is the unadjusted one.
void get_masonry_ec(float* M, float* f, int* kind, float* E, float* G);

// Concrete of grade C<grade> (clamped to C15 .. C80, interpolated linearly
// between classes; GB 50010-2010 Tables 4.1.3-1, 4.1.3-2, 4.1.4-1, 4.1.4-2
// and 4.1.5): o1 fck, o2 fc, o3 ft, o4 ftk, o5 Ec, all N/mm2.
void concrete_strength(float* grade, float* o1, float* o2, float* o3, float* o4, float* o5);

// Reinforcement by the library's grade code (12 HPB235, 2 HRB335, 3 HRB400,
// 13 RRB400, 11 HRB500, 1 HPB300): o1 design strength fy (N/mm2), the value
// of goxRebarGrade::FyOfCode for that grade. o2 and o3 are set to 0. An
// unknown code gives 0 in all three.
void steel_strength(int* code, float* o1, float* o2, float* o3);
