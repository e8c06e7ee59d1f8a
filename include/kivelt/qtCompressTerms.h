// The figures of the axial compression capacity of a masonry pier with
// constructional columns, as the capacity uses them: the composite wall of
// GB 50003-2011 8.2.7 where the pier meets 8.2.9, else the plain wall of
// 5.1.1 (composite 0 and every column figure 0).
//
// Units: areas mm2, fc and fy N/mm2, fcAc and fyAs N, lengths mm, rho %.
#pragma once

struct qtCompressTerms {
    int composite = 0;    // 1: N <= phi_com [f An + eta (fc Ac + fy As)]
    int columns = 0;      // columns on the pier's joints, end columns included
    double Ac = 0.0;      // the pier's part of their sections (a column at a junction is shared)
    double As = 0.0;      // the pier's part of their bars
    double fc = 0.0;      // fcAc / Ac
    double fy = 0.0;      // fyAs / As
    double fcAc = 0.0;
    double fyAs = 0.0;
    double spacing = 0.0; // l: largest distance between neighbouring columns along the pier
    double width = 0.0;   // bc: mean width of the columns along the wall
    double eta = 0.0;     // (1 / (l / bc - 3))^(1/4), l / bc at least 4
    double rho = 0.0;     // As / A of the pier's section, the ratio of Table 8.2.3
};
