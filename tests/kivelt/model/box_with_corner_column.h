#pragma once
// A small test building worked by hand in test_pier_share_lines.cpp: a box
// of 6000 x 5000 with 240 walls of M5 / MU10, storeys of 3000, a C25 column
// 240 x 240 at the front's corner A and a window 1500 x 1500 (sill 900)
// 2000 from A in the front wall A-B.

#include <GoxData/builder.h>

namespace projecttest {

inline void BuildBoxWithCornerColumn(GoxData::ModelBuilder& b, int storeys) {
    const int A = b.Joint(0, 0), B = b.Joint(6000, 0), C = b.Joint(6000, 5000), D = b.Joint(0, 5000);
    b.Wall(A, B, 240).Masonry(5, 10).Window(2000, 1500, 1500, 900);
    b.Wall(B, C, 240).Masonry(5, 10);
    b.Wall(C, D, 240).Masonry(5, 10);
    b.Wall(D, A, 240).Masonry(5, 10);
    b.Column(A, 240, 240).Concrete(25);
    b.Room({A, B, C, D}, 5.0, 2.0);
    b.Storeys(storeys, 0, 3000);
    b.MasonryFlag(true);
}

}  // namespace projecttest
