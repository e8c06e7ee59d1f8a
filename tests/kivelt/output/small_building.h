// The two-room masonry building of the report and drawing tests: a 6.0 x
// 4.8 m plan split by a beam, a window in one long wall and a door in the
// other, constructional columns at the four corners, 3.0 m storeys.
#pragma once
#include <GoxData/builder.h>

namespace outputtest {

inline void BuildSmallBuilding(GoxData::ModelBuilder& b, int storeys = 2) {
    const int a = b.Joint(0, 0), m = b.Joint(3000, 0), c = b.Joint(6000, 0);
    const int d = b.Joint(6000, 4800), n = b.Joint(3000, 4800), e = b.Joint(0, 4800);
    b.Wall(a, m, 240).Window(900, 1200);
    b.Wall(m, c, 240);
    b.Wall(c, d, 240);
    b.Wall(d, n, 240).Door(1000, 1000);
    b.Wall(n, e, 240);
    b.Wall(e, a, 240);
    for (int j : {a, c, d, e})
        b.Column(j, 240, 240).Constructional();
    // A beam across the middle, bearing on the two long walls.
    b.Beam(m, n, 250, 500);
    b.Room({a, m, n, e}, 5.0, 2.0);
    b.Room({m, c, d, n}, 5.0, 2.0);
    b.Storeys(storeys, 0, 3000);
    b.MasonryFlag(true);
}

}  // namespace outputtest
