// Interactive picks of members on the result plan, for the commands that
// act on one member or on a set of walls or columns.
#pragma once
#include <afx.h>
#include <GoxGeo/gePoint3d.h>
#include <goxCmdMng/qoiTypes.h>

#include <vector>

class qtFloor;
class qtSmallWall;
class qtBigWall;
class qtLocPress;
class qtWallGHB;
class qtCol;

// What one pick names: the member kind and the member(s), with the side of
// a wall it was picked on.
struct qtPickedMember {
    int kind = 0;
    qtFloor* floor = nullptr;
    qtBigWall* bigWall = nullptr;
    qtSmallWall* smallWall = nullptr;
    qtLocPress* locPress = nullptr;
    qtWallGHB* wallGHB = nullptr;
    qtCol* column = nullptr;
    int location = 0;
};

class qtMemberSel {
public:
    // What the command window says when a pick hits no member the pick is
    // for; the pick is then asked again.
    static constexpr const wchar_t* kNoMemberPicked = L"未选中构件";
    static void SayNoMemberPicked();

    // One pick of a member under the cursor, highlighted while the cursor
    // moves (walls by qtHighlightSel::GetMemSelType). A click that hits no
    // member is said (kNoMemberPicked) and asked again. The member kind
    // picked (4, 8, 16, 32, 64) with its outputs set; -1 when the user
    // ended the pick without a point.
    static int SelMember(qtFloor*& floor, qtBigWall*& bigWall, qtSmallWall*& smallWall, qtLocPress*& locPress,
                         qtWallGHB*& wallGHB, qtCol*& column, int& location, CString prompt);
    // The same pick into one record; out.kind is the result.
    static int SelMember(qtPickedMember& out, CString prompt);
    // A multiple selection of host plan columns: the picked columns, each
    // once. A pick that takes no column is said and asked again. 0 when
    // done (Enter on nothing gives none), else the host's code.
    static int SelCol(std::vector<qtCol*>& columns, CString prompt);
    // A multiple selection of host plan wall segments: the small walls
    // under the middle of the picked segments, each once, with the side
    // code of its first selection; a pick that takes no small wall is said
    // and asked again, as for columns.
    static int SelSWall(std::vector<qtSmallWall*>& walls, CString prompt);
    static int SelSWall(std::vector<qtSmallWall*>& walls, std::vector<int>& locations, CString prompt);
    // The member an entity names (KiveltFun::GetQTXDataType, which makes
    // the shown storey's standard storey the host's current one). For a host
    // plan wall segment the small wall under p is found, where p is the
    // middle of the line when useLineMiddle is nonzero (an entity that is
    // no straight line then names nothing), else pt; *location, when given,
    // receives the side code of p against that wall. A host plan wall is
    // always kind 8.
    static int GetQTXDataType(qoiObjectID entity, const gePoint3d& pt, qtFloor*& floor, qtBigWall*& bigWall,
                              qtSmallWall*& smallWall, qtLocPress*& locPress, qtWallGHB*& wallGHB, qtCol*& column,
                              int useLineMiddle, int* location);
};

class qtPartPressSel {
public:
    // Asks for a local-compression point until one is clicked (1, the
    // record copied into out) or the user ends the pick (0); a click on
    // anything else is said (qtMemberSel::kNoMemberPicked) before the next
    // pick. The first argument is not used.
    static int SelPartPress(int storeyID, qtLocPress& out);
};
