// The model library's static utility class: archive primitives, unit factors and
// shared texts; the design-code formulas and model functions join it in their own sources.
#pragma once
#include <afx.h>
#include <GoxGeo.h>
#include <ruvSPre.h>
#include <goxCmdMng/qoiTypes.h>
#include <functional>
#include <vector>

#include "WallAngArea.h"

class qtFloor;
class qtMatGrade;
class qtTowIDPara;
class qtTowLink;
class qtSmallWall;
class qtSWallSeg;
class qtWindPara;
struct qtMaterial;
class qtCol;
class goxBarGroup;
class goxCntWall;
class goxJoint;
class goxModelFloor;
class goxWallSeg;
class goxAxis;
class goxCntBeam;
class goxBeamSeg;
class goxGrid;
class goxWallHoleDef;
class qtBigWall;
class qoiXDataDict;
class qtLocPress;
class qtWallGHB;

class KiveltFun {
public:
    // Unit factors.
    static constexpr double kUnitK1 = 1.0e3;
    static constexpr double kUnitK2 = 1.0e6;
    static constexpr double kUnitK3 = 1.0e9;
    static constexpr double kUnitK_1 = 1.0e-3;
    static constexpr double kUnitK_2 = 1.0e-6;
    static constexpr double kUnitK_3 = 1.0e-9;

    // A pier (or band) of masonry fixed at top and bottom deforms in shear
    // alone while its height is below its length (h / b < 1), in shear and
    // bending from there, and adds no stiffness when more slender than 4
    // (GB 50011-2010 7.2.3 item 1). One pair of limits for the walls, their
    // piers and the small walls' shares. Both limits hold within rounding,
    // 1e-5 of the ratio: a pier's length is a difference of positions along
    // its wall, measured from the joints' coordinates, and carries their
    // round-off (some 1e-12 of it near the origin, more far away), while
    // its height is an opening's clear height as given. A pier between two
    // openings exactly as high as it is long (h / b = 1) takes shear and
    // bending however its length rounds, wherever and whichever way the
    // wall is drawn.
    static constexpr double kPierShearOnlyRatio = 0.99999;
    static constexpr double kPierMaxRatio = 4.00001;

    // Limit of the counted lists of the archive primitives.
    static constexpr unsigned kMaxArrayCount = 1000;

    // Shared texts.
    static const wchar_t* const kQT3DFolder;      // "$QT3D\"
    static const wchar_t* const kOutputPre;       // report line indentation, eight blanks
    static const wchar_t* const kLocPressPadNames[3];

    // Stores a file through an archive written to path + ".tmp", renamed
    // onto path only when `write` ran whole (and, with keepOldOnZero, gave a
    // nonzero result), so a failed save keeps the previous file. A file at
    // path that is read-only is not replaced (nothing is written). On
    // failure the temporary file is removed, a line naming the file goes to
    // the command window, `failMessage` is shown and 0 returned; else the
    // result of `write`.
    static int SaveArchiveReplacing(const CString& path, const wchar_t* failMessage, bool keepOldOnZero,
                                    const std::function<int(CArchive&)>& write);
    // 1 when a file (not a folder) is at path and it is read-only.
    static int IsReadOnlyFile(const CString& path);
    // Why the folder of `path` takes no new file, found by making a save's
    // temporary file (path + ".tmp") there and removing it: "拒绝访问",
    // "文件夹不存在" or "磁盘已满"; empty when it takes one, or when the cause
    // lies elsewhere (the file itself, which the caller tells).
    static CString FolderRefusal(const CString& path);
    // A save that cannot replace the file at path: its folder takes no new
    // file (the save's temporary file cannot be made there; said first, as
    // the file's own mode does not matter then), or the file is read-only. 1
    // with the line naming the folder or the file (and `failMessage`, when
    // given, in the message box); else 0, silently.
    static int RefuseReadOnly(const CString& path, const wchar_t* failMessage);
    // "文件%s为只读文件，未能保存，原文件保持不变。\n" and "文件%s未能写入，
    // 原文件保持不变。\n": the lines of a save that did not replace its file.
    static const wchar_t* const kReadOnlyNotSaved;
    static const wchar_t* const kNotSaved;
    // Archive primitives; each stores or loads by the archive's direction.
    // Reserved values at the end of a record: `ints` int32 and `doubles`
    // doubles, written 0 and skipped when read.
    static void SerializeReserved(CArchive& ar, int ints, int doubles);
    static void SerializePt2d(gePoint2d& pt, CArchive& ar);
    static int SerializeArrayForCreat(std::vector<double>& values, CArchive& ar);
    static int SerializeArrayVecForCreat(std::vector<std::vector<double>>& values, CArchive& ar);
    static int SerializeWallAngAreaVecForCreat(std::vector<__WallAngArea>& table, CArchive& ar);
    static int SerializeWallAngAreaVecsForCreat(std::vector<std::vector<__WallAngArea>>& tables, CArchive& ar);
    static int SerializeWallAngAreaVec(std::vector<__WallAngArea>& table, CArchive& ar);
    static int SerializeWallAngAreaVecs(std::vector<std::vector<__WallAngArea>>& tables, CArchive& ar);
    // A kind word, a count and that many doubles; a count outside
    // 0..maxCount is refused (0) on store and on load, before anything is
    // written or allocated.
    static int SerializeKindValues(CArchive& ar, int& kind, std::vector<double>& values, int maxCount);

    // Host design parameters. Scalars: 1 with the value when the store has the
    // parameter as an int or a float (converted), else 0 and the value
    // untouched. Arrays: the elements within the array's own stored length,
    // element 0 (the count word) included; 0 and an empty list when the store
    // lacks it or it is not an array of that kind. An int array's element 0
    // counts every element, a float array's the values that follow it.
    static int GetParaInt(int no, int& value);
    static int GetParaFloat(int no, float& value);
    static int GetParaInts(int no, std::vector<int>& values);
    static int GetParaFloats(int no, std::vector<float>& values);

    // Wind parameters (host parameters 201 to 207, 212 to 214, 218).
    static void GetWindParaFromPre(qtWindPara& wind);
    static void SetWindParaToPre(const qtWindPara& wind);

    // ---------------------------------------------------------------- wind coefficients of the load code
    // (calc/KiveltFunWind.cpp) GB 50009 in its 2001 edition (22101, clauses
    // 7.2, 7.4) or its 2012 edition (22102, clauses 8.2, 8.4); roughness 1 ..
    // 4 for A .. D. The damping ratio is host parameter 205 in percent.
    // beta_z of the edition; H, z, B, B0 in m, T1 in s; muZ, kind, B0 and
    // last are not used. The 2012 edition takes the roughness from host
    // parameter 201. 0.0 for another edition and for a damping ratio that is
    // not positive (a parameter error).
    static double GetDKWindBetaZ(int edition, double w0, int roughness, double muZ, int kind, double H, double z,
                                 double B, double B0, double T1, double last);
    // mu_z of the edition at z (m); 0.0 for another edition.
    static double GetDKWindUZ(int edition, int roughness, double z);
    // Older forms. mu_z of the 2001 table at z (m) without holding z to 5 ..
    // 450 m, 0.0 for z <= 0 (codes other than 1 .. 3 take D's row); beta_z
    // with H, z, B in mm; xi by structure kind (10301, 10304 the formula with
    // 5 % damping, 10302 and the others a stepped table); nu of the 2001
    // table (H, B in mm; a host code 20101 .. 20104 is accepted).
    static double GetDKWindUZ2002(int roughness, double z);
    static double GetDKWindBetaZ2002(double w0, int roughness, double muZ, int kind, double H, double z, double B,
                                     double T1);
    static double GetDKWindXKX2002(double w0, double T1, int roughness, int kind);
    static double GetDKWindBZ2CE2002(int roughness, double H, double B);

    // ---------------------------------------------------------------- column stiffness by D-value
    // (calc/KiveltFunDValue.cpp) A frame line of n joints: cols[k] the column
    // at joint k (null where none), beams[k] the beam from joint k to k + 1.
    // Linear stiffness Ib / L (mm3) of the beam left (left != 0) or right of
    // column k, L the distance from column k to the next column on that
    // side; 0 without beam, far column or length.
    static double CalcDValueBeamI(const std::vector<goxBeamSeg*>& beams, const std::vector<qtCol*>& cols, int k,
                                  int left);
    // D-value of column k in a line of direction dir: alpha_c 12 e ic / h^2
    // with ic = Ic / h, K = (iL + iR) / ic and alpha_c = (K + 0.5) / (K + 2)
    // (mm, times the masonry modulus a stiffness); e is the modulus ratio.
    // 0 for a line whose beams are not one fewer than its joints, a position
    // outside it, no column there, or no height or section.
    static double CalcDValueOfFrame(const std::vector<goxBeamSeg*>& beams, const std::vector<qtCol*>& cols, int k,
                                    double e, xAngle dir);

    // Masonry material grades: the host model's grades per standard storey and
    // host parameter 1119 (a float array: count, storeys, towers, values per
    // record, then per storey and tower: storey, tower, M, MU, Cb, mortar type).
    static int GetQTMatGradeFromModel(std::vector<qtMatGrade>& grades, int warn);
    static int GetQTMatGradeFromModel(std::vector<float>& values, int warn);
    static void InitQTMatGrades(int towers, int storeys, std::vector<float>& values);
    static void CoverQTMatGrade2Float(std::vector<float>& values, const std::vector<qtMatGrade>& grades);
    static void CoverFloat2QTMatGrade(std::vector<qtMatGrade>& grades, const std::vector<float>& values);
    static void SetQTMatGrade2Pre(const std::vector<qtMatGrade>& grades);
    static void GetQTMatGradeFromPre(std::vector<qtMatGrade>& grades);
    // Parameter 1119 checked against a model of that many storeys and towers
    // (GetModelTowerCount): 1 with the grades when it fits the model, 0 when
    // the parameter is empty (no grades), -1 when it is refused: *why then
    // says why (CheckQTMatGradePre). A record whose grades are all 0 gives
    // its entry the storey's grades of the host model.
    static int GetQTMatGradeFromPre(std::vector<qtMatGrade>& grades, int storeys, int towers, CString* why);
    // 1 when the array fits: its header gives the model's storeys, its towers
    // (or 1 for the whole storey) and 6 (or 5) values a record, its count
    // word the values of those records, which are all there; each record
    // names its storey and tower (0 for a tower the storey does not hold) and
    // holds grades within the masonry tables (the ranges of qtMatGrade: M0 to
    // M20, MU and Cb from 0.1 to 100) with a unit grade that the strength
    // table of every masonry wall taking it holds (CheckMasonryUnitGrade:
    // the storey's walls of the record's tower without both grades of their
    // own), or grades all 0 (none), and a mortar type of 0 or 1. Else 0, and
    // *why says what does not fit.
    static int CheckQTMatGradePre(const std::vector<float>& values, int storeys, int towers, CString* why);
    // The highest tower number of the host model's storeys; 0 without one.
    static int GetModelTowerCount();
    // The record of (storey, tower) from the list: 1 when it holds one;
    // else 0 and out gets the grades of the list's last record of that
    // storey (the defaults when it has none) with the asked indices. A null
    // list means the project's grade list of the global model.
    static int GetQTMatGrade(qtMatGrade& out, int storey, int tower, const std::vector<qtMatGrade>& list);
    static int GetQTMatGrade(qtMatGrade& out, int storey, int tower, const std::vector<qtMatGrade>* list);
    // Every entry of grades for whose (storey, tower) old holds a record takes
    // the first such record whole.
    static void SetQTMatGradeFromOld(std::vector<qtMatGrade>& grades, const std::vector<qtMatGrade>& old);
    // The host model's grades, keeping the user's grades of the array for the
    // same (storey, tower); the second form on a grid of storeys x towers.
    static int ResetQTMatGradeFromMdl(std::vector<float>& values, int warn);
    static int ResetQTMatGradeFromMdl(std::vector<float>& values, int storeys, int towers, int warn);

    // Towers. Host tower numbers count from 1, masonry tower IDs (number - 1)
    // and storey indices from 0.
    // Adds id to the list unless it holds it already.
    static void AddID2Vector(std::vector<int>& ids, int id);
    // The distinct host tower numbers of all storeys, ascending.
    static int GetPreTowerIDsFromPre(std::vector<int>& numbers);
    // The same as masonry tower IDs.
    static int GetTowerIDsFromPre(std::vector<int>& ids);
    // The tower IDs of a storey in the host's order; returns the largest host
    // number (0 when none, and for a storey the host does not have).
    static int GetTowIDsOfFloor(int storey, std::vector<int>& ids);
    // The host records of those towers (null entries possible).
    static int GetTowsOfFloor(int storey, std::vector<const StructureTowerInfo::STow*>& records);
    static int GetTowNumOnTowFloor(int storey, int tower);
    static int GetTowNumUnderTowFloor(int storey, int tower);
    // The towers of the storey above standing on a tower; the storey above
    // when there are any, else null.
    static qtFloor* GetUpFloorTowsOnTow(int storey, int tower, std::vector<int>& ids);
    // Every tower standing on a tower, directly or higher up.
    static int GetTowIDsOnTow(int tower, std::vector<int>& ids, int keepSelf);
    static int GetTowIDsOnTow(qtTowLink& link);
    // 1 when the record's tower touches another tower (above or below) and
    // the project calculates by tower; the others into *out.
    static int IsConnectToOtherTow(const StructureTowerInfo::STow* record, std::vector<int>* out);
    // Grows the tower-on-tower tree above a node, with each child's share of
    // the storey's gravity representative value.
    static void GetUpTowIDPara(int storeyID, qtTowIDPara& node);
    // Floor areas by tower (calc/KiveltFunFloorArea.cpp), mm2. The host's
    // towers of a storey (index from 0) and the area of each: the closed run
    // of the beams and walls of the tower's joints, widened to their outer
    // faces; 1.0 for a tower without a closed run.
    static void GetFloorAreaByTowerEx(int floorIndex, std::vector<int>& towerIDs, std::vector<double>& areas);
    // The same in two parts: the host's tower numbers of the storey (from 1,
    // a host query), and the areas of those towers, which read only the
    // model and the storey's joints (storeys may be taken side by side).
    static std::vector<int> GetHostTowersOfFloor(int floorIndex);
    static void GetFloorAreaOfTowers(int floorIndex, const std::vector<int>& numbers, std::vector<int>& towerIDs,
                                     std::vector<double>& areas);
    // Area of a closed run of host joints, each edge moved out to the outer
    // face of the wall (thickness / 2 and eccentricity) or beam (width / 2
    // and eccentricity) along it; outline receives the widened polygon.
    // 0 (outline empty) with no storey, fewer than 3 joints or a missing one.
    static double GetAreaOfFlr(goxModelFloor* floor, std::vector<goxJoint*>& joints, gePolygon2d& outline);
    static double GetAreaOfFlr(goxModelFloor* floor, std::vector<goxJoint*>& joints);
    // Plan extents of a tower's outline on a storey (tower -1: all towers):
    // widthB across the first coordinate, widthA across the second.
    static void GetTowDKWindFloorMaxWidth(int storey, int tower, double& widthA, double& widthB);
    // Position of the wall in the list; -1 for a null wall or when absent.
    static int FindSmlWallInVector(const std::vector<qtSmallWall*>& list, const qtSmallWall* wall);

    // ---------------------------------------------------------------- design-code formulas
    // (calc/KiveltFunCode.cpp) Mortar grade M and block grade MU in MPa; areas
    // in mm2 unless said otherwise; fv, fvE, sigma0 and the masonry design
    // strength f in kPa (1000 x MPa); moduli in MPa. Materials: 1 fired brick,
    // 2 autoclaved brick, 3 hollow concrete block, 17 concrete brick, 6
    // concrete; mortar type 1 cement mortar, else mixed; quality 110201 A,
    // 110202 B, 110203 C. Non-positive grades, areas or strengths give 0
    // (M0, fresh mortar, gives fv 0; gamma_a takes it as a grade); no result
    // is ever NaN or infinite.
    // Shear strength fv: the 1989 edition, the current edition, and the one
    // in force (1989 while an appraisal after 160201 or 160202 is on).
    static double GetFvOfQT1989(double M, int material, int unused1, int unused2, int mortarType, double area);
    static double GetFvOfQT2010(double M, int material, int unused, int quality, int mortarType, double area);
    static double GetFvOfQT(double M, int material, int unused, int quality, int mortarType, double area);
    // Seismic shear strength fvE = zeta_N fv; a negative sigma0 counts as 0.
    static double CalcFve1989(double fv, double area, int material, double sigma0);
    static double CalcFve2010(double fv, double area, int material, double sigma0);
    static double CalcFve(double fv, double area, int material, double sigma0);
    // Participation factor of horizontal bars by the pier's height-to-length ratio.
    static double GetZataSOfSmallWall(double ratio);
    // Opening factor of a pier's stiffness by opening area over gross area, 0.88 to 1.0.
    static double GetFai0ByDKRatio(double opening, double gross);
    // Strength adjustment factor gamma_a; kind 1 compressive, 2 shear and
    // tension. The 2002 form takes the area in m2.
    static double GetGamaAOfWallStrength89(double M, int mortarType, int unused1, int unused2, double area);
    static double GetGamaAOfWallStrength(double M, int mortarType, int quality, int kind, double area);
    static double GetGamaAOfWallStrength2002(double M, int mortarType, int quality, int kind, double areaM2);
    // Masonry design strength f (kPa, quality B), modulus E and shear modulus
    // G (MPa) from the material library; each output may be null. M0 (fresh
    // mortar) takes the tables' zero column; a unit grade below its table's
    // lowest row gives 0 (it is never raised to that row).
    static void GetMasonryStrength(float MU, float M, int mortarType, int material, double* f, double* E, double* G);
    // A unit grade MU of masonry of the material (1, 2, 3, 17; any other
    // material passes) against the lowest row of its strength table: 1 when
    // the table holds it, else 0 with a message naming the grade, the
    // table's lowest and the table in *why (when given).
    static int CheckMasonryUnitGrade(int material, double MU, CString* why = nullptr);
    // Concrete of grade C<grade>: fck, fc, ft, ftk, Ec; each output may be null.
    static void GetConcreteStrength(double grade, double* out1, double* out2, double* out3, double* out4,
                                    double* out5);
    static double GetPoissonRatio(int kind);
    // Completes a material of the finite-element model: modulus, Poisson
    // ratio, unit weight (host parameters 801, 803 to 805) and expansion.
    static void CalcMatPara(int mortarType, int material, qtMaterial& m);
    // Maximum seismic influence coefficients: alphaMax = host parameter 313
    // (GB 50011-2010 Table 5.1.4-1's frequent value when the store has none),
    // alphaMaxRare by intensity 30201 .. 30206 (another code leaves both).
    static void AlphaMax(int intensity, double& alphaMax, double& alphaMaxRare);
    // The intensity (host parameter 302) and alpha max (313) in force: 1
    // when 313 is not set or is the frequent value of GB 50011-2010 Table
    // 5.1.4-1 for the intensity (within 0.0005), else 0 with both values and
    // the table's value named in *why (when given).
    static int CheckSeismicPair(CString* why);
    // Reduction of the seismic action in an appraisal: 0.75 (160201), 0.88 (160202), else 1.0.
    static double GetZJRatioOfJDJG();
    static void AlphaMaxConsiderJDJG(int intensity, double& alphaMax, double& alphaMaxRare);

    // ---------------------------------------------------------------- wall stiffness
    // (calc/KiveltFunStiff.cpp) The relative lateral stiffness K / E of a
    // solid strip t thick (t in m) whose height over length is rho, fixed at
    // top and bottom: t / (3 rho) in shear alone, t / (rho^3 + 3 rho) in
    // shear and bending, 0 beyond kPierMaxRatio.
    static double PierStiffness(double t, double rho);
    // Stiffness without the masonry modulus of the pier group made of the
    // listed small walls of the wall (indices into its small-wall list;
    // others are skipped) with the concrete columns at their joints, over
    // `height` (mm: the storey's, or the clear height of the doors that cut
    // the group off). A group without openings inside it (its small walls
    // touching end to end) is one transformed section: the gross wall over
    // the group's extent, columns times Ec / Em (Em = GetMasonryEOfBWall),
    // shear only below a height-to-length ratio of 1, shear and bending from
    // 1, nothing beyond 4. A group with openings that has a concrete column
    // within qtSWallSeg::kCntWallEndReach of each of its two ends, an opening
    // ratio up to 0.3 and no window taller than half the storey (GB
    // 50011-2010 Table 7.2.3 and its note 2) is that section times the
    // table's opening factor, times 0.9 when the openings' area-weighted
    // centre lies more than a quarter of the group's length off the group's
    // centre. Any other group with openings is divided at its dividing
    // openings (7.2.3): the piers beside doors from the floor to the door's
    // head, side by side with the stretches of piers beside windows, each
    // stretch its piers in series with the wall under its windows and the
    // wall between their tops and the group's highest top; all under the
    // band over the group's highest top. A pier has its columns and stands
    // over its own height (the clear height of the taller opening beside
    // it). A small wall narrower than 500 mm between two openings is no
    // pier, and its plan area counts as opening (Table 7.2.3 note 1). ec =
    // the columns' concrete modulus (MPa). 0 for no pier, a zero height or
    // length, or a zero masonry modulus. With `parts` (indexed as the
    // wall's small walls), each pier's part of the result is added to its
    // entry: by the strip route its part of the layers, by one section its
    // own stiffness with its columns; the parts add up to the result.
    static double GetStiffOfBWall(const qtBigWall* wall, const std::vector<int>& pieces, double height, double ec,
                                  std::vector<double>* parts = nullptr);
    // The stiffness (as GetStiffOfBWall's, without the modulus) of a wall
    // of a frame storey with openings: the small walls `pieces` of one run
    // of the wall, over the storey height `height`, as a frame of its
    // stretches between openings (each with the frame columns at its joints
    // as flanges, transformed by n = Ec / E of the wall; ec for a column
    // without a grade) and the bands over and under the openings, with
    // rigid zones at the joints; bands along the storey's top or floor held
    // by it at their middle. Base fixed, top moved and held against
    // rotation; bending, shear (G = E / 2.4 for concrete, 0.4 E for
    // masonry; shear factor 1.2) and axial stiffness. A run without
    // openings is GetStiffOfBWall's section. `parts` as for GetStiffOfBWall:
    // each stretch's base shear (and half of what the wall under an opening
    // beside it carries to the floor), to its small walls by their own
    // stiffness. 0 when nothing stands or the frame has no solution.
    static double GetStiffOfFrameWall(const qtBigWall* wall, const std::vector<int>& pieces, double height,
                                      double ec, std::vector<double>* parts = nullptr);
    // Whether small wall `index` of the wall is a stretch narrower than 500
    // mm between two of its openings: no pier, its plan area opening (GB
    // 50011-2010 Table 7.2.3 note 1).
    static bool IsNarrowBetweenOpenings(const qtBigWall* wall, int index);
    // Elastic modulus (MPa) of a small wall's masonry by its own grades,
    // mortar type and material (GB 50003-2011 Table 3.2.5-1); 0 for a
    // concrete or steel wall.
    static double GetMasonryEOfSWall(const qtSmallWall* wall);
    // The area-weighted modulus of the masonry small walls of a big wall; 0
    // when it has none.
    static double GetMasonryEOfBWall(const qtBigWall* wall);
    // Mode 1: folds into (-90, 90] degrees; mode 2: a negative angle + 2 pi;
    // other modes: unchanged.
    static double CoverAng(double angle, int mode);
    // 1 below 45 or above 135 degrees.
    static int IsXAngle(double angle);
    // Linear interpolation on (x0, y0) - (x1, y1) at x; y = x when x0 and x1
    // coincide.
    static void GetLineInter(double x0, double x1, double y0, double y1, double x, double& y);
    // Interpolation along x on the rows (a0, a1) and (b0, b1), then along
    // y between y0 and y1.
    static void GetPlanLineInter(double x0, double x1, double a0, double a1, double b0, double b1, double y0,
                                 double y1, double y, double x, double& out);
    static int IsEquPoint(const gePoint2d& p, const gePoint2d& q, double tol);
    // Upper limit of the storey stiffness ratio of a bottom-frame building
    // by frame storeys and intensity (GB 50011-2010 7.1.8); 2.5 otherwise.
    static double GetGDBMax();

    // ---------------------------------------------------------------- appraisal coefficients
    // (calc/KiveltFunAppraisal.cpp) GB 50023. n = storeys counted, i = the
    // storey's number from 1 at the bottom; transverse, bearing and window are flags.
    // Intensity influence factor lambda of the building, and after the tables of 5.2.13 and 5.3.18.
    static double GetLambdOfJD();
    // A wall or row angle as a direction in [0, pi); -1 for a value that is
    // not finite.
    static double GetJDDirection(double angle);
    // Direction class of the appraisal: longitudinal (1) within 45 degrees
    // of the building's long axis (radians), transverse (0) otherwise, as
    // IsAcrossWall(angle, longAxis); 1 for an angle that is not a number.
    static int GetJDDirectionClass(double angle, double longAxis);
    static double GetLambdOfJD5213(int n);
    static double GetLambdOfJD5318(int n);
    // Mean and characteristic shear strength of brick masonry by mortar grade, MPa.
    static void JZMJLCLXS(double M, double& fvm, double& fvk);
    // Mean compressive stress of a wall, MPa: per storey above, and for storey i of n.
    static double GetSigma0XS(int transverse, int bearing, int window);
    static double GetSigma0(int transverse, int bearing, int window, int n, int i);
    // Reference area ratio xi0 of a wall piece; g = gravity per floor area,
    // kN/m2. 0 for a storey outside 1 .. n. Storey 1 of a bottom-frame
    // building takes 0.85 of it (GB 50023-2009 B.0.2).
    static double CalcKsioOfJD(double g, double M, int transverse, int bearing, int window, int n, int i);
    // The project's appraisal coefficient; 1.0 without a project.
    static float GetJDXS(int a, int b, int c, int d, int e);
    static double GetEataCol5314(int a, int b, double r, int flag);

    // ---------------------------------------------------------------- member loads, wall directions, wall geometry
    // (walls/KiveltFunMemberLoad.cpp, walls/KiveltFunGeometry.cpp)
    // Host wall-segment IDs from their indices in the host storey. The first
    // form replaces each index by the ID, the second writes the IDs at the
    // same positions of `ids` (resized to the input's length). An index that
    // names no segment keeps the entry as it was. Without a host storey: 0
    // and an emptied list; else 1.
    static int GetPMWallIDFromIndex(const goxModelFloor* floor, std::vector<int>& indices);
    static int GetPMWallIDFromIndex(const goxModelFloor* floor, const std::vector<int>& indices, std::vector<int>& ids);
    // Slab loads (kN) that the host keeps for a member (by its ID) of the
    // current standard storey: dead when `dead` is nonzero, else live;
    // length L of the member in m. Split to the member's first and second
    // end as a simply supported member, or the total (their sum). Records of
    // code 1 uniform, 2 uniform over a from the first end, 3 from the second
    // end, 4 point load at a from the first end, 6 uniform over L - a; other
    // codes carry nothing. A failed host read gives 0.
    // The part over [u, v] (fractions of a member's length, 0 at its first
    // joint) of the line load whose end loads on the simply supported
    // member are end1 and end2: its sum F and its moment M about the first
    // joint per length of the member (M is what that part puts on the
    // second joint). The load runs linearly between the end intensities
    // 4 end1 - 2 end2 and 4 end2 - 2 end1, uniform when the two are equal;
    // where one end load of a downward load is more than twice the other,
    // which would lift the far end, it is a triangle from the heavier end
    // over 3 x (the smaller) / (end1 + end2) of the member instead.
    static void GetEndLoadLinePart(double end1, double end2, double u, double v, double& F, double& M);
    static void GetMemberLoadByID(int memberID, int dead, double length, double& start, double& end);
    static double GetMemberLoadByID(int memberID, int dead, double length);
    // The same total from the older record layout (records of 3, 4 or 5
    // values by code).
    static double GetMemberLoadByID_old(int memberID, int dead, double length);

    // Wall-direction tables: 180 rows, row i at i whole degrees (radians).
    // One table to 180 rows with zero areas (its rows keep their stiffness);
    // n fresh tables.
    static void InitWallAngAreaVector(std::vector<__WallAngArea>& table);
    static void InitWallAngAreaVector(size_t n, std::vector<std::vector<__WallAngArea>>& tables);
    // Removes the rows whose area is zero (within the default tolerance).
    static void Del0AreaWallAng(std::vector<__WallAngArea>& table);
    static void Del0AreaWallAng(std::vector<std::vector<__WallAngArea>>& tables);
    // Adds an area to the first row within half a degree of the angle
    // (radians), or to the value of that row in a parallel list; nothing
    // when no row is that near.
    static void AddWallAreaToVector(double angle, double area, std::vector<__WallAngArea>& table);
    static void AddWallAreaToVector(double angle, double area, const std::vector<__WallAngArea>& table,
                                    std::vector<double>& values);
    // Adds an area to the row of the angle's nearest whole degree, taken as a
    // direction (180 degrees is row 0, -30 degrees row 150).
    static void AddWallAngAreaToVector(double angle, double area, std::vector<__WallAngArea>& table);

    // Heights (mm) of a host continuous wall: of the segment at a joint (the
    // one after it, else the one before it) at that joint; of the segment on
    // grid `grid` at its start (start 1) or end (start 0) along the wall; the
    // length-weighted mean over its segments. 0 when there is none.
    static double GetWallHeightOfJoint(const goxCntWall* wall, const goxJoint* joint);
    static double GetWallHeight(const goxCntWall* wall, size_t grid, int start);
    static double GetWallAverageHeight(const goxCntWall* wall);
    // The distinct masonry-model columns standing on the given host joints of
    // storey storeyID, in the joints' order; cols is emptied first.
    static void GetQTColByGoxJoint(int storeyID, const std::vector<goxJoint*>& joints, std::vector<qtCol*>& cols);
    // Design strength fy (N/mm2) of a host rebar grade code, from the
    // material library; of a bar group's grade.
    static double GetFyOfGrade(int grade);
    static double GetFyOfBar(const goxBarGroup& bars);
    // The point of a wall segment's centre line at one of its joints; the
    // origin for a joint that is not the segment's.
    static gePoint2d GetWallCenterPtAtJoint(const goxWallSeg* seg, const goxJoint* joint);
    // Length (mm) of a wall segment between p1 and p2 projected on its centre
    // line, where an end that lies at its joint (j1, j2) is moved to the
    // crossing walls' centre lines, else to the column on the joint; out1 and
    // out2 receive the ends moved onto the column, else the centre line's
    // end nearer to p1 (p2), whichever way the segment's grid runs.
    // 0 without storey or segment. The area is the length times the
    // segment's thickness (mm2).
    static double GetWallLengthConsiderColPX(const qtFloor* floor, const goxWallSeg* seg, const gePoint2d& p1,
                                             const gePoint2d& p2, const goxJoint* j1, const goxJoint* j2,
                                             gePoint2d* out1 = nullptr, gePoint2d* out2 = nullptr);
    static double GetWallAreaConsiderColPX(const qtFloor* floor, const goxWallSeg* seg, const gePoint2d& p1,
                                           const gePoint2d& p2, const goxJoint* j1, const goxJoint* j2,
                                           gePoint2d* out1 = nullptr, gePoint2d* out2 = nullptr);
    // Signed offset (mm) of p from a wall segment's centre line (its anchor
    // line or arc), positive to the left of the line's direction.
    static double GetOffsetFromWallCentre(const goxWallSeg& seg, const gePoint2d& p);

    // ---------------------------------------------------------------- grids, joints and columns
    // (walls/KiveltFunGrid.cpp) A run of grids is a list of host grids joined
    // end to end; its joints are found by walking it from its start joint.
    // Out lists are emptied first; missing hosts and indices out of range
    // give 0, -1 or empty results.
    // 1 when the host storey has a column at one of joints i .. j (inclusive).
    static int BHaveCol(const goxModelFloor* storey, const std::vector<goxJoint*>& joints, int i, int j);
    // 1 when the host storey has a column at a joint of the run of grids
    // i .. e - 1.
    static int BHaveCol(const goxModelFloor* storey, const std::vector<goxGrid*>& grids, int i, int e);
    // Removes every grid of `remove` from grids.
    static void DelGrids(const std::vector<goxGrid*>& remove, std::vector<goxGrid*>& grids);
    // The joints of a run in run order: m + 1 joints for m grids.
    static void GetJointsFromGrids(const std::vector<goxGrid*>& grids, std::vector<goxJoint*>& joints);
    // The runs of an axis: not settled, so none are handed back.
    static void FindGridsByAxis(const goxAxis* axis, std::vector<std::vector<goxGrid*>>& runs);
    // Sorts the grids along their axis, drops repeats and cuts them into
    // continuous runs (one empty run for no grids).
    static void DispartGridVecs(const std::vector<goxGrid*>& grids, std::vector<std::vector<goxGrid*>>& runs);
    // Number of b's joints on a (0, 1, 2); *position receives a's position
    // of b's second joint (1, 2 or 0), *side 1 when b's first joint is on a,
    // -1 when its second is, 0 when neither.
    static int HaveSameJoint(const goxGrid* a, const goxGrid* b, int* position = nullptr, int* side = nullptr);
    // 1 when each grid holds a joint of the one before; else -i for the first
    // grid i that does not.
    static int IsContinuousGrids(const std::vector<goxGrid*>& grids);
    // Repeats of the same grid next to each other shrink to one.
    static void DelSameGrids(std::vector<goxGrid*>& grids);
    // 1 when every grid lies on the first grid's axis (and for no grids).
    static int IsGridSameAxis(const std::vector<goxGrid*>& grids);
    // Orders grids along the first grid's axis: counter-clockwise from the
    // axis's first point on an arc axis, from its first point towards its
    // second on a straight one.
    static void SortGrids(std::vector<goxGrid*>& grids);
    // Orders grids by the midpoints of their joints: x ascending, and within
    // 0.1 mm of x by y ascending.
    static void SortLineGrids(std::vector<goxGrid*>& grids);
    // Position of the joint in the list; -1 for none.
    static int GetJointIndex(const std::vector<goxJoint*>& joints, const goxJoint* joint);
    // The span of a continuous beam over the listed beam segments (host
    // indices): length their total length, start and end the IDs of the
    // beam's joints before the first and after the last of them. 1 when the
    // span exists and is longer than 1 mm.
    static int FindCntBeamSpan(const goxCntBeam* beam, const std::vector<int>& segments, int& start, int& end,
                               double& length);
    // The masonry columns of the storey standing on joints i .. j (all
    // joints without i, j) whose host column counts as a column; indices
    // receives the positions of those joints in the list.
    static void GetColsFromJoints(int storeyID, const std::vector<goxJoint*>& joints, std::vector<qtCol*>& cols,
                                  std::vector<int>* indices = nullptr);
    static void GetColsFromJoints(int storeyID, const std::vector<goxJoint*>& joints, int i, int j,
                                  std::vector<qtCol*>& cols, std::vector<int>* indices = nullptr);
    // 1 for a wall direction within 45 degrees of the drawing's y axis;
    // negative angles count as the opposite direction. The drawing's X/Y
    // split of the walls (stiffness in X and in Y); whether a wall is
    // transverse follows the building: the form with the long axis below.
    static int IsAcrossWall(double angle);
    // Transverse (横墙, 1) or longitudinal (纵墙, 0) wall by its direction
    // against the building's long axis (radians): longitudinal within 45
    // degrees of it, transverse otherwise; a wall at 45 degrees (within
    // 1e-9 rad) is transverse. With a long axis of 0 (the drawing's x axis)
    // it is the one-argument test above. A direction that is not a number
    // is longitudinal.
    static int IsAcrossWall(double angle, double longAxis);
    // A wall of a plan for the long axis: the ends of its centre line and
    // its thickness (mm).
    struct PlanWall {
        gePoint2d start, end;
        double thick = 0.0;
    };
    // The long axis of a tower's plan, radians in [0, pi) from the drawing's
    // x axis, from the tower's walls on all its storeys; `building` holds
    // the walls of the whole building (every tower), asked when the tower
    // has no clear long axis (docs/appraisal.md, "Transverse and
    // longitudinal walls"):
    // - the walls' grid direction u, and v square to it: the weighted mean
    //   of the walls' directions taken four times (a direction and the one
    //   square to it count alike), weights length x thickness; for walls
    //   with no mean direction the plan's principal axis;
    // - the long axis is u or v, whichever the walls' plan spreads along
    //   more (the second moment of the centre lines, weighted by length x
    //   thickness, about their centroid), when it is more than 5 % larger;
    // - else the one of u and v within 45 degrees of the whole building's
    //   long axis found that way;
    // - else the one the walls run along over the greater total length;
    // - else u, which lies within 45 degrees of the drawing's x axis.
    // 0 without a wall of some length.
    static double GetPlanLongAxis(const std::vector<PlanWall>& tower, const std::vector<PlanWall>& building);
    // Before a column rebar group is deleted: 2 when no column uses it; 1
    // when act is 0, or when ask is set and the user declines; otherwise the
    // group is removed from the model's list, its columns get newID and the
    // result is 0.
    static int CheckColBarID(int id, int act, int ask, int newID);
    // The columns of every storey that use the rebar group; returns their number.
    static unsigned GetColsByColBarID(std::vector<qtCol*>& cols, int id);

    // ---------------------------------------------------------------- wall length and cross walls
    // (calc/KiveltFunCompress.cpp) While s_bWallLenConsiderCross is on (its
    // start value 1), lengths and positions along a continuous wall include
    // the pieces by which the transverse walls at its ends lengthen it.
    static int s_bWallLenConsiderCross;
    static int WallLenConsiderCross() { return s_bWallLenConsiderCross; }
    static void SetWallLenConsiderCross(int on) { s_bWallLenConsiderCross = on; }
    // Compatibility switch 1 (0 at start): end pieces above 10 mm count as 120 mm.
    static int UsePEERSet(int which);
    static void SetPEERSet(int which, int value);
    // The host length of a continuous wall, plus the end pieces by mode (1
    // the start piece, 2 the end piece, 3 both, other none). An end piece is
    // the largest half thickness plus centre-line distance from the end joint
    // among the walls meeting that joint within 45 degrees of square to the
    // wall. startExt, endExt (when given) receive the pieces. 0 for a null
    // wall or one without host storey.
    static double GetCntWallLen(const goxCntWall* wall, double* startExt, double* endExt, int mode);
    // Switch on: GetCntWallLen with both pieces; off: the host length, pieces 0.
    static double GetCntWallLenEx(const goxCntWall* wall, double& startExt, double& endExt);
    // The cross-wall positions of a continuous wall: every joint, its two
    // ends included, where another wall meets it within 30 degrees of
    // square, in order, as fractions of length (the sum of its grid lengths,
    // mm); jointIndices (when given) their joint positions in the wall. An
    // end that no cross wall meets is free and has no position.
    static void GetCrossWallDistanceVec(const goxCntWall* wall, std::vector<double>& positions, double& length,
                                        std::vector<int>* jointIndices = nullptr);
    // The same; extra1 and extra2 are emptied and stay empty.
    static void GetCrossWallDistanceVec(const goxCntWall* wall, std::vector<double>& positions,
                                        std::vector<double>& extra1, std::vector<double>& extra2, double& length,
                                        std::vector<int>* jointIndices = nullptr);
    // Cross-wall spacing s of the stretch [start, end] (fractions of the
    // wall) in the units of scale: the longest of the intervals between the
    // cross walls that bound the stretch (GB 50003-2011 5.1.3). 0 when the
    // stretch reaches past the first or the last
    // position, over a free end (no spacing found), or the result would not
    // be finite.
    static double GetCrossWallDistance(double scale, const std::vector<double>& positions, double start, double end);
    // The spacing of a small wall's own stretch; 0.0 for a null wall.
    static double GetCrossWallDistance(double scale, const std::vector<double>& positions, const qtSmallWall* wall);

    // ---------------------------------------------------------------- compression and height-thickness ratio
    // (calc/KiveltFunCompress.cpp) GB 50003-2011 clauses 5.1 and 6.1; lengths
    // in mm, mortar grade m in MPa, reinforcement ratio rho in percent.
    // gamma_beta of clause 5.1.2: 1 -> 1.0, 2 -> 1.2, 3 and 17 -> 1.1, other 1.0.
    static double GetGamabetaOfWallCompress(int materialType);
    // alpha of clause D.0.1 by mortar grade: 0.0015 (>= M5), 0.002 (M2.5),
    // 0.003 (M1), 0.0045 (M0.4), else 0.009.
    static double GetAlphaOfWallCompress(double m);
    // Effective height H0 of Table 5.1.3 (rigid scheme) from the storey
    // height H and the cross-wall spacing s; H when no spacing was found
    // (s not a positive number): no bracing is assumed.
    static double GetH0ByWallDis(double H, double s);
    // Stability factor phi of the axial compression check; H0 and beta =
    // H0 / h x gamma_beta written out. Plain walls (rho < 0.0001) by alpha
    // and beta, walls with inner concrete columns by the composite table of
    // clause 8.2.3 (beta at least 8, rho at most 1.0, phi 0 above beta 28).
    // H or h not a positive number: phi 0 with H0 and beta 0.
    static double GetFaiOfWallCompress(double H, double s, double h, int materialType, double m, double rho,
                                       double& H0, double& beta);
    // Allowed height-thickness ratio [beta]0 of walls and of columns by
    // mortar grade m (Table 6.1.1), linear between its grades; m 0 is fresh
    // mortar (note 3 of the table: 14 for walls, 10 for columns); 0 for m
    // negative or not a number.
    static double GetAllowGHB(double m);
    static double GetAllowGHBOfColumn(double m);
    // Factor muc of clause 6.1.2 for the stretch of a big wall between its
    // joint positions fromJoint and toJoint: the concrete columns on the
    // inner joints whose side along the wall exceeds t - 1 and 179 mm. A
    // null storey means the model's storey of the wall; 1.0 without wall,
    // storey or counted column.
    static double GetUcOfWallGHB(qtFloor* storey, qtBigWall* wall, int fromJoint, int toJoint, double thickness,
                                 double length);

    // ---------------------------------------------------------------- splitting continuous walls
    // (walls/KiveltFunSplit.cpp) Positions along a continuous wall are
    // fractions of its length (qtSWallSeg::GetCntWallLength), 0 at its first
    // joint. An opening wider or higher than 300 mm, and a gap, divide a
    // wall; solid pieces under 200 mm between two dividing spans are dropped.
    // The small walls of a continuous wall (by value, placed on the host
    // segments, with their joints) and its joints 0 .. n; out lists emptied
    // first. A wall of fewer than two joints, or one whose grids or joints
    // the host does not give, yields none.
    static void GetSmallWallVectorFromCntWall(goxCntWall* wall, std::vector<qtSmallWall>& walls,
                                              std::vector<goxJoint*>& joints);
    // The host grid and grid parameter (0 at its first point, 1 at its
    // second) of a fraction of the wall; 0, 0 for a null wall.
    static void GetParaOfGrid(const goxCntWall* wall, double fraction, size_t& grid, double& param);
    // The opening of a wall segment, with (withNeighbours) the opening of a
    // neighbour reaching into it over a joint: width, height (the higher or
    // lower of two by takeHigher), sill, solid lengths left and right. 1
    // when there is one; 0 and all 0 otherwise or for a null segment.
    static int GetHoleWidthHeightInWall(const goxWallSeg* seg, int withNeighbours, int takeHigher, double& width,
                                        double& height, double& sill, double& left, double& right);
    // The dividing spans of a wall as fractions of its grid length, each
    // with its opening (null for a gap).
    static void GetHoleSpanParaVector(const goxCntWall* wall, std::vector<double>& spans,
                                      std::vector<const goxWallHoleDef*>& holes);
    // A dividing opening of a wall: its extent [a, b] along the wall in mm
    // from joint 0 (on a grid drawn against the wall measured from the
    // grid's far joint), its sill and its top above the storey's floor (mm).
    struct DividingOpening {
        double a = 0.0, b = 0.0, sill = 0.0, top = 0.0;
    };
    // The dividing openings of a wall in grid order, each once; gaps (grids
    // without a wall segment) are not listed. Emptied first; none for a null
    // wall.
    static void GetDividingOpenings(const goxCntWall* wall, std::vector<DividingOpening>& openings);

    // ---------------------------------------------------------------- wall numbering
    // (walls/KiveltFunNumber.cpp)
    // Numbers from 1: column walls (|dy| > |dx|) by midpoint x then y, then
    // row walls by y then x, in 5 mm bands; walls numbered below 0 keep
    // their numbers. Null entries are skipped.
    static void SortWallNo(std::vector<qtBigWall*> walls);
    // By the directions of the table: each group of walls parallel to a
    // direction (0.05 rad) numbered on from the last group; walls parallel
    // to none keep their numbers.
    static void SortWallNo(const std::vector<__WallAngArea>& table, std::vector<qtBigWall*> walls);
    // Walls of one direction in [0, pi) numbered from `first` along two
    // lines set up by the direction.
    static void SortWallNo(const xAngle& direction, int first, std::vector<qtBigWall*> walls);
    // Makes the host read the standard storey of a storey.
    static void ReadStdFloorByZRCID(int storeyID);

    // ---------------------------------------------------------------- labels, report words, plan helpers and paths
    // (model/KiveltFunLabel.cpp)
    // Picking data: every drawn masonry member carries the set "qtXData" of
    // four numbers (kind 2 storey item, 4 big wall, 8 small wall, 16
    // height-thickness record, 32 local compression, 64 column, 128
    // strengthened wall; storey ID; member ID, for a column the ID of the
    // joint it stands on; sub-index); the host's plan drawing carries
    // "STPLAN" (host kind, host ID).
    static const wchar_t* GetQTXDataDictName();
    static const wchar_t* GetSTPLANXDataDictName();
    // Stores the four numbers as the dictionary's "qtXData" set, over the
    // first four entries of a set already there.
    static void SetQTXDataDict(qoiXDataDict& dict, int kind, int storeyID, int memberID, int extra);
    // 0 for an entity with "qtXData", 1 with "STPLAN" only, -1 with neither.
    static int GetDrawXDataType(qoiObjectID entity);
    // Member kinds of the picking data ("qtXData" entry 0) and host member
    // kinds of the plan drawing's set ("STPLAN" entry 0).
    static constexpr int kPickBigWall = 4;
    static constexpr int kPickSmallWall = 8;
    static constexpr int kPickGHB = 16;
    static constexpr int kPickLocPress = 32;
    static constexpr int kPickColumn = 64;
    static constexpr int kPlanWallSegment = 1;
    static constexpr int kPlanColumn = 11;
    // (model/KiveltFunPick.cpp) The member an entity's picking data names:
    // the six outputs are set to null first, then the storey and the
    // member(s) of the kind found. Returns the kind code of the "qtXData"
    // set (also when its member is missing), or for a host plan entity
    // ("STPLAN") 8 for a small wall under the pick point, 16 for a
    // height-thickness record under it with drawing type 7, 64 for a
    // column; 0 when nothing is picked.
    static int GetQTXDataType(qoiObjectID entity, const gePoint3d& pick, qtFloor*& storey, qtBigWall*& bigWall,
                              qtSmallWall*& smallWall, qtLocPress*& point, qtWallGHB*& record, qtCol*& column);
    // (output/KiveltFunOutput.cpp) The tool tip of the member an entity's
    // picking data names, for the current drawing type: the member's report
    // lines without indentation, joined. 1 when the entity names a member
    // kind that has a tool tip (its text may be empty), else 0 with the text
    // empty.
    static int GetToolTipByXData(qoiObjectID entity, const gePoint3d& pick, CString& text);

    // Report lines, formatted in the report code page so that field widths
    // count bytes (two for a Chinese character). Angles in radians, printed
    // in degrees with two decimals; an empty axis number prints "未编号".
    static CString GetAxisNo_AngString(const CString& prefix, const CString& axisNo, double angle);
    // The angle (rad) the axis line of a big wall, or of one small wall of
    // it (`piece`), prints: a straight wall's own direction; on a curved wall
    // the mean direction of its tangents, the one along which it works
    // most stiffly (qtBigWall::DirectionFactors, its small walls weighted by
    // the stiffness the storey's shear was shared by; a small wall by its
    // own arc: the direction of its chord). A direction, in [0, pi) as the
    // reports print every direction (one that prints as 180.00 is 0).
    static double GetReportAngle(const qtBigWall& wall, const qtSmallWall* piece = nullptr);
    // A direction (rad, either way along it) as the reports print it: in
    // [0, pi), a wall and the same wall drawn the other way being one
    // direction, and 0 for one that would print as 180.00 (from 179.995
    // degrees). A value that is not finite is returned as it is.
    static double GetReportDirection(double angle);
    static CString GetAcrossWall_MainWallString(const CString& prefix, const CString& direction, int bearing);
    // Pad types: 0 none, 1 and 3 rigid concrete block, 2 pad or ring beam;
    // others none.
    static CString GetLocPressTypeString(const CString& prefix, int nodeNo, int padType);
    // Words: "是"/"否", "√"/"×", "新增墙"/"New Wall", "横墙"/"纵墙",
    // "承重墙"/"自承重墙" for nonzero/zero.
    static CString GetYesNoStr(int v);
    static CString GetTrueFalseStr(int v);
    static CString GetNewWallString(int v);
    static CString GetAcrossWallStr(int v);
    static CString GetCZQStr(int v);
    // The detail reports' indent (eight blanks); empty when b is nonzero.
    static CString GetOutputPre(int b);
    static CString GetOutputPre();

    // Pads text with fill up to length characters: in front (side 0) or
    // behind (side 1); any other side, or a text that long, is left alone.
    static void SetStringLeng(int length, int side, wchar_t fill, CString& text);
    // Appends add (after a paragraph break when text is not empty and
    // newParagraph is set, and a change to the failed-check colour when
    // recolour is set); 0 and nothing changed for an empty add.
    static int AddShowString(CString& text, const CString& add, int newParagraph, int recolour);
    // When id is in the list, minus its index; else appends it and returns
    // its index.
    static int AddID2Vector(int id, std::vector<int>& ids);
    // Index of the first element equal to id; -1 when none.
    static int GetIndexOfVector(int id, const std::vector<int>& ids);
    // The variant's 32-bit integer or single-precision value; 0 for null.
    static int GetIntVariant(const VARIANT* v);
    static float GetFloatVariant(const VARIANT* v);

    // Widens the box to hold the point (note the order maxY before minY).
    static void ResetBox(const gePoint2d& p, double& minX, double& maxX, double& maxY, double& minY);
    static void ResetBox(double x, double y, double& minX, double& maxX, double& maxY, double& minY);
    static void GetCenterPt(const gePoint2d& a, const gePoint2d& b, gePoint2d& c);
    // 1 when p projects within the stretch a-b: the line, or the arc about
    // centre (counter-clockwise from a to b) when centre is not null. The
    // distance of p from the stretch is not tested.
    static int IsPtOnCurve(const gePoint2d& p, const gePoint2d& a, const gePoint2d& b, const gePoint2d* centre);
    // Side of the curve: 0 within tol.Length() of it, -1 on its left, 1 on
    // its right.
    static int PtLocOfCurve(const gePoint2d& p, const geCurve2d& curve, const xTol& tol);
    static int PtLocOfCurve(const gePoint2d& p, const gePoint2d& a, const gePoint2d& b, const gePoint2d* centre,
                            const xTol& tol);
    // The same about the first host segment of the wall; 0 for a null wall
    // or one without segment.
    static int PtLocOfWall(const gePoint2d& p, const qtSmallWall* wall, const xTol& tol);
    static int PtLocOfWall(const gePoint2d& p, const qtBigWall* wall, const xTol& tol);
    // 1 when the two host grids run parallel (either way) at the joint; 0
    // when not or for a null argument.
    static int IsSameDirection(const goxGrid* a, const goxGrid* b, const goxJoint* joint);

    // The host project's folder (ending in a backslash) and name (without a
    // folder part).
    static CString GetRUVPrjPath();
    static CString GetRUVPrjName();
    // The appraisal folder of the current model's project, the appraisal
    // result file's name and the folder's name.
    static CString GetProJDJGPath();
    static const wchar_t* GetJDResultFileName();
    static const wchar_t* GetJDJGPath();
    // Makes the appraisal folder when it is not there.
    static void CreateJDJGPath();

    KiveltFun() = default;
    virtual ~KiveltFun() = default;

protected:
    // The solid pieces of a wall as (start, end) fraction pairs, a height
    // per entry (negative beside a gap: the wall's height there, no
    // opening's), and the fraction of every joint. A stretch between an end
    // joint with a cross wall and an opening that reaches less than half the
    // wall's thickness beyond the cross wall's face is no piece.
    static void GetWallSpanParaVector(const goxCntWall* wall, std::vector<double>& pieces,
                                      std::vector<double>& heights, std::vector<double>& jointFractions);
    // Merges two dividing spans (positions in mm) whose solid piece between
    // them is shorter than 200 mm.
    static void Del0LenSWall(std::vector<double>& spans, std::vector<double>& heights);
    // Drops spans (fractions of `length`) shorter than 200 mm.
    static void Del0LenSWall(double length, std::vector<double>& spans, std::vector<double>& heights);
    // Places the piece from f1 to f2 with end heights h1, h2 on the host
    // segments of the wall.
    static void SetWallSegFromCntWall(goxCntWall* wall, double f1, double f2, double h1, double h2,
                                      qtSWallSeg& seg);
    // A split by points: one small wall per solid part of a wall segment.
    static void GetSmallWallVectorFromCntWall_ByPoint(goxCntWall* wall, std::vector<qtSmallWall>& walls,
                                                      std::vector<goxJoint*>& joints);

private:
    static int s_nPEERSet;
};
