// The wall-beam loads that the first masonry storey (with everything above
// it) puts on the beams, joints and walls of the top frame storey of a
// masonry building on a reinforced-concrete bottom frame (GB 50003-2011
// 7.3), handed to the masonry model, written into the bottom-frame load file
// and drawn. Only static members; the state is Sorelt's global arrays
// (sorelt/WBeamData.h).
#pragma once

class MyCompress {
public:
    MyCompress() = default;
    MyCompress(const MyCompress&) = default;
    MyCompress& operator=(const MyCompress&) = default;

    // 1 after InitData, 0 after ClearData (0 at load).
    static int s_bHaveData;

    // Refills every global array with its fill value; have-data 1.
    static void InitData();
    // The same, each array sized for the storeys of the calculation: the
    // wall segments, main beams and main joints of the top frame storey and
    // the wall segments of the first masonry storey (entry 0 unused, at
    // least the arrays' least capacities).
    static void InitData(int wallCount, int beamCount, int jointCount, int upperWallCount);
    // Have-data 0; empties the arrays.
    static void ClearData();
    static int HaveData() { return s_bHaveData; }
    // 1 for a bottom-frame building (the global project's structure type).
    static int IsDKStruct();
    // The whole wall-beam calculation of the current model.
    static void CalcWBeamLoad();
    // Draws the transferred loads of a bottom-frame building: kind 1 on the
    // beams, kind 2 at the columns; nothing otherwise.
    static void DrawDKLoad(int kind);
    // With data: the wall-beam loads of the top frame storey added to
    // Plunor's load data set as it stands, normally the hand-over's records
    // (qtGlobalData::FillDKLoad), before the one save of the whole file: the
    // beam and wall lists replaced, the joints' loads merged into the joint
    // records by position. Nothing is read or saved.
    static void AddDKLoad();
    // With data: the wall-beam loads added to the bottom-frame load file as
    // it stands, read once and saved once (qtGlobalData::SaveDKLoad). A file
    // that is there but cannot be read is left alone, with one line. 1 saved
    // or nothing to add; 0 not saved, the file left as it was.
    static int WriteDKLoad();
    // Does nothing.
    static void GetWBLoadFromQTGlobal() {}
};
