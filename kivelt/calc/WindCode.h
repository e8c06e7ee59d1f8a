// The wind coefficients of the load code for buildings, GB 50009 in its 2001
// edition (clauses 7.2 and 7.4) and its 2012 edition (clauses 8.2 and 8.4),
// as used inside the library. Roughness codes 1 .. 4 stand for terrain
// roughness A .. D. Heights and widths are in the unit each function names.
//
// These functions are private to the library: the exported entry points are
// KiveltFun::GetDKWindBetaZ and the KiveltFun::GetDKWindUZ family.
#pragma once

class qtWindPara;

// Host parameter 205: the damping ratio for wind, held in percent (5.0 when
// the store has none). 1 with zeta = 205 x 0.01 when it is a positive finite
// number; else 0 (zeta receives the converted value all the same).
int WindDampingRatio(double& zeta);

// Height factor mu_z, 2001 edition (Table 7.2.1), height in mm; 2012
// edition (Table 8.2.1), height in m. The height is held within 5 .. 450 m.
// 0.0 for a roughness code outside 1 .. 4.
double WindMuZ2001(double zMm, int roughness);
double WindMuZ2012(double zM, int roughness);

// Wind-vibration factor beta_z, 2001 edition (7.4.2): lengths in mm; B0,
// `last` and `unused` are not used. 1.0 when T1 <= 0.25 s.
double WindBetaZ2001(double w0, double T1, double z, double H, double B, double B0, double last, int unused,
                     int roughness);
// Pulsation influence coefficient nu of high buildings (Table 7.4.4-3), by
// H / B and H (mm, H held within 30 .. 350 m), linear in H between the
// printed heights. 0.0 for a roughness code outside 1 .. 4.
double WindNu2001(double H, double B, double unused1, double unused2, int roughness);
// Pulsation amplification factor xi (7.4.3, the formula behind Table 7.4.3)
// with the damping ratio of host parameter 205; 1.0 when that is not
// positive.
double WindXi2001(double w0, double T1, int unused, int roughness);

// Wind-vibration factor beta_z, 2012 edition (8.4.3): lengths in m; B0 and
// `last` are not used.
double WindBetaZ2012(double T1, double w0, int roughness, double zeta, double z, double H, double B, double B0,
                     double last);
// Resonance factor R (8.4.4); 0.0 when zeta is not positive or the period or
// pressure is 0 (no resonant part can be formed).
double WindR2012(double T1, double zeta, double w0, int roughness);
// Background factor B_z (8.4.5), high buildings; 0.0 when mu_z is not
// positive.
double WindBz2012(int roughness, double muZ, double z, double H, double B, double unused1, double unused2);
// Correlation coefficients (8.4.6): horizontal rho_x of width B (m) and
// vertical rho_z of height H (m); 0.0 below 1e-6.
double WindRhoX(double B);
double WindRhoZ(double H);

// Horizontal shape coefficient mu_s of the storey numbered storeyNo (1 for
// the lowest storey of the building): |windward - leeward| (the second and
// third coefficients) of the first segment whose highest storey number is at
// least storeyNo, so that a segment "up to storey n" covers storeys 1 .. n;
// 0.0 when no segment reaches that storey. At most three segments count.
double WindShapeCoefficient(const qtWindPara& p, int storeyNo);
