// ruvSModRel: the host's relations between the storeys of the structural
// model (StructModelRelationExport).
//
// Numbering: storeys, axes and joints are counted from 1 (index + 1 in the
// host storey's lists). Host user-interface thread only.
#pragma once

class StructModelRelationExport {
public:
    StructModelRelationExport() = delete;

    // The joints of every axis of the current standard storey (the one the
    // host read last), axis after axis in axis order: -axisNumber, n, then
    // the n joint numbers in their order along the axis (for an arc axis
    // counter-clockwise). At most `count` entries are written into `list`;
    // on return `count` holds the full length of the list, so a second call
    // with an array of that length gets all of it. `second` is not written
    // (it may be null). An empty list (count 0) without a standard storey.
    static void SortAxisJD(int& count, int* list, int* second);

    // Prepares the matching of the axes of storey `lower` with those of
    // storey `upper` (storeys from 1). Until the next call, the arrays that
    // GetMatchAxis2Flr hands out stay valid.
    static void GenMatchAxis2Flr(int lower, int upper);

    // The match of axis `axis` of the lower storey: the upper storey's
    // joints on the same line (within 1 mm), in the order of the lower
    // axis. matched[1] = their number; they follow from matched[2], or for
    // an arc axis from matched[3] with matched[2] = 0. first[1] = the
    // number of the upper storey's axis on that line (0 when none; first[0]
    // and matched[0] are 0); count = the number of joints. An axis without
    // a match gets count 0, matched[1] = 0. Both pointers are null before
    // GenMatchAxis2Flr, or for an axis that the lower storey does not have.
    static void GetMatchAxis2Flr(int axis, int& count, int*& first, int*& matched);
};
