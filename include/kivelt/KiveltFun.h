// The model library's static utility class: archive primitives, unit factors and
// shared texts; the design-code formulas and model functions join it in their own sources.
#pragma once
#include <afx.h>
#include <GoxGeo.h>
#include <vector>

#include "WallAngArea.h"

class KiveltFun {
public:
    // Unit factors.
    static constexpr double kUnitK1 = 1.0e3;
    static constexpr double kUnitK2 = 1.0e6;
    static constexpr double kUnitK3 = 1.0e9;
    static constexpr double kUnitK_1 = 1.0e-3;
    static constexpr double kUnitK_2 = 1.0e-6;
    static constexpr double kUnitK_3 = 1.0e-9;

    // Limit of the counted lists of the archive primitives.
    static constexpr unsigned kMaxArrayCount = 1000;

    // Shared texts.
    static const wchar_t* const kQT3DFolder;      // "$QT3D\"
    static const wchar_t* const kOutputPre;       // report line indentation, eight blanks
    static const wchar_t* const kLocPressPadNames[3];

    // Archive primitives; each stores or loads by the archive's direction.
    static void SerializePt2d(gePoint2d& pt, CArchive& ar);
    static int SerializeArrayForCreat(std::vector<double>& values, CArchive& ar);
    static int SerializeArrayVecForCreat(std::vector<std::vector<double>>& values, CArchive& ar);
    static int SerializeWallAngAreaVecForCreat(std::vector<__WallAngArea>& table, CArchive& ar);
    static int SerializeWallAngAreaVecsForCreat(std::vector<std::vector<__WallAngArea>>& tables, CArchive& ar);
    static int SerializeWallAngAreaVec(std::vector<__WallAngArea>& table, CArchive& ar);
    static int SerializeWallAngAreaVecs(std::vector<std::vector<__WallAngArea>>& tables, CArchive& ar);
};
