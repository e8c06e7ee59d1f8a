// Developer commands that draw the wall meshes of the outside mesher: the
// meshes of any mesher result file, or of a mesher input file meshed on the
// spot. The meshes are drawn side by side in the current drawing.
#pragma once
#include <afx.h>

class qtTestFun {
public:
    // Draws the meshes of a mesher result file side by side (the view is
    // cleared first). A missing file is reported in the command window.
    static void TestDrawMeshWall(CString file);
    // Meshes a mesher input file into "<name>Result.dat" beside it (the
    // input's extension dropped) and draws that result when the mesher wrote
    // one. A missing input file is reported in the command window.
    static void TestCreateDrawMeshWall(CString file);
    // Compares two saved result sets (qtGlobalData::TestSaveResultForCompare)
    // wall by wall into the text table outFile. Nothing when a set file is
    // missing; a set that cannot be read, or sets of different storey
    // counts, give a command-window line and no table. 1 when written.
    static int TestOutputCompare(const wchar_t* file1, const wchar_t* file2, const wchar_t* outFile);
    // Reserved for a load-transfer check; does nothing.
    static void TestTransLoad(int flag);

    // The result file the mesher writes for an input file: the input's name
    // up to the last "." of its file name (a dot in a folder name does not
    // count) followed by "Result.dat".
    static CString MeshResultName(const CString& input);
};
