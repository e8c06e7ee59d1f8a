// The figures of the seismic shear capacity of a masonry wall (GB
// 50011-2010 7.2.7) as the capacity uses them: the check works its capacity
// out of these, and the report prints them.
//
// Units: A and Ac mm2, As mm2, fvE kN/m2, ft and fy N/mm2, fyAs N, spacing mm.
#pragma once

struct qtShearTerms {
    double area = 0.0;      // A
    double fvE = 0.0;       // seismic shear strength of the masonry
    double gammaRE = 1.0;   // 0.9 with columns at both ends, 1.0 other bearing walls, 0.75 self-bearing
    double etaC = 1.0;      // 1.1 where the wall's constructional columns stand at most 3.0 m apart
    double zetaC = 0.5;     // 0.5 for one counted column, 0.4 for more
    int columns = 0;        // middle columns counted by 7.2.7-3; 0: 7.2.7-1 holds
    double spacing = 0.0;   // largest gap between neighbouring middle columns or a column and a wall end
    double columnSpacing = 0.0; // largest distance between neighbouring columns along the wall, column to column
    double colArea = 0.0;   // own section area of the counted columns
    double capRatio = 0.15; // Ac is held to capRatio x A: 0.25 for an outer longitudinal wall
    double Ac = 0.0;        // colArea held to capRatio x A
    double ft = 0.0;        // column concrete, weighted by the columns' areas
    double fy = 0.0;        // column bars: fyAs / AsCounted
    double As = 0.0;        // bars of the counted columns
    double AsCounted = 0.0; // the same, each column's held within 0.6 % to 1.4 % of its own section
    double fyAs = 0.0;      // fy x AsCounted summed over the columns

    // V_R (kN) of 7.2.7-1 (no counted column) or 7.2.7-3 (without its
    // horizontal-bar term): [eta_c fvE (A - Ac) + zeta_c ft Ac + 0.08 fy As] / gamma_RE.
    double Capacity() const {
        if (!(gammaRE > 0.0))
            return 0.0;
        return ((area - Ac) * fvE * etaC * 1.0e-6 + (zetaC * ft * Ac + 0.08 * fyAs) * 1.0e-3) / gammaRE;
    }
};
