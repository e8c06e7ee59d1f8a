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
    // Reserved for a load-transfer check; does nothing.
    static void TestTransLoad(int flag);

    // The result file the mesher writes for an input file: the input's name
    // up to the last "." of its file name (a dot in a folder name does not
    // count) followed by "Result.dat".
    static CString MeshResultName(const CString& input);
};
