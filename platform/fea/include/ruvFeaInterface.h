// The finite-element library's interface, as the library offers it to its
// callers. The library is a module loaded at run time by file name
// ("ruvfea64.dll", older "ruvfea.dll"); its entry points are looked up by the
// narrow names below.
//
// Model files are text files of *MODEL ... *ENDMODEL blocks (nodes in
// metres, moduli in kN/m^2) that end with the line "*END"; a file without
// it is cut short and refused whole. A solve imposes a unit horizontal displacement on every model's top
// nodes with its bottom nodes fixed; the results are read back by key:
//   GetModelStiffness(model ID)   lateral stiffness K of the model, kN/m;
//   GetWallShare(member number)   the shear the member's wall material carries,
//                                 as a fraction of the model's base shear;
//   GetColumnShare(frame number)  a column's shear over the base shear.
// Member and column keys are answered within the model named by the last
// GetModelStiffness (files whose models repeat their numbers), or over all
// models before the first such call.
#pragma once

// Progress callback: (source, model, message, number) -> 0. The library sends
// one message containing "数据检查" per model it reads.
typedef int (*ProgressFn)(const wchar_t* source, const wchar_t* model, const wchar_t* message, int number);

// A line of the model file that the library refuses (a field that is not a
// number read whole, not finite or out of range, a missing field, a
// reference to a node, material, section or member the model does not give)
// is sent to the same callback with this source: model "MODEL id" of the
// model it lies in (empty outside every model or when its model line gives
// no ID), message what is wrong, number the line in the file. A model with
// a refused line is not solved, so its keys answer nothing.
#define RUVFEA_SOURCE_REFUSED_LINE L"ruvfea:refused-line"
// A model that the library read whole but cannot solve (no element, no
// support or no floor node in use, a singular stiffness matrix: a part or a
// column without support, no lateral stiffness) is sent with this source
// once the file is read: model "MODEL id", message the reason, number its
// *MODEL line. Its keys answer nothing.
#define RUVFEA_SOURCE_UNSOLVED L"ruvfea:unsolved"
// A failure that Run reports before it returns a negative value (a model
// file cut short, without its end line "*END"; the older library's result
// file that it may not or cannot write): message names the cause, number
// the line at which a cut file ends (0 otherwise).
#define RUVFEA_SOURCE_ERROR L"ruvfea:error"
// A line of the older library's result file that OpenResultFile refuses is
// sent to the callback of the Run before it with this source: model empty,
// message what is wrong with the line, number the line in the file.
#define RUVFEA_SOURCE_RESULT_LINE L"ruvfea:refused-result-line"

class RUVFeaResult {
public:
    // Gives the result object back; it must not be used afterwards.
    virtual void Release() = 0;
    // true with *share written when the key is a member with a value.
    virtual bool GetWallShare(int key, double* share) = 0;
    // true with *share written when the key is a column of the model.
    virtual bool GetColumnShare(int key, double* share) = 0;
    // true with *stiffness written (kN/m) when the model was solved; makes it
    // the model that later member and column keys are looked up in.
    virtual bool GetModelStiffness(int key, double* stiffness) = 0;
    // Reads a result file written by the older library's Run. A bare file name
    // is taken from the folder of the model file that was run. Returns the
    // number of models read, -1 when the file cannot be read or is no such
    // file (missing, truncated), -(n + 1) when its line n is refused (a
    // field not read whole, a value out of range, a model the Run did not
    // solve, a key that names no wall or column of its model or is given
    // twice, a model whose shares do not add up to 1 within 5 %, refused at
    // its MODEL line): nothing is read then, and the Run's callback hears
    // the line and why (RUVFEA_SOURCE_RESULT_LINE).
    virtual int OpenResultFile(const wchar_t* fileName, int flags) = 0;

protected:
    ~RUVFeaResult() = default;
};

class RUVFeaInterface {
public:
    // The result object of the last Run, to be filled by OpenResultFile (older
    // library); null on failure.
    virtual RUVFeaResult* GetResult() = 0;
    // 1 when the last Run solved its file, 0 before any run, negative after
    // a failed one: below 1 nothing can be read.
    virtual int GetSolveState(int which) = 0;
    // Ends the solve: forgets the model file and the results.
    virtual void Close() = 0;
    // A result object over the last Run's results; null on failure.
    virtual RUVFeaResult* CreateResult(int kind, int flags) = 0;
    // Solves the model file (null: the one set by SetModelFile). Returns the
    // number of models solved, negative when the file cannot be read.
    virtual int Run(const wchar_t* modelFile, ProgressFn progress) = 0;
    // Names the model file of the next Run(null, ...); returns 1, 0 for null.
    virtual int SetModelFile(const wchar_t* fullPath) = 0;

protected:
    ~RUVFeaInterface() = default;
};

// Entry points (extern "C"), looked up by these names.
typedef RUVFeaInterface* (*GetRUVFeaInterfaceExFn)(const char* client);
typedef int (*ReleaseRUVFeaInterfaceFn)(RUVFeaInterface* iface);
typedef RUVFeaInterface* (*GetRUVFeaInterfaceFn)();

#define RUVFEA_ENTRY_CREATE_EX "GetRUVFeaInterfaceEx"
#define RUVFEA_ENTRY_RELEASE "ReleaseRUVFeaInterface"
#define RUVFEA_ENTRY_CREATE_OLD "GetRUVFeaInterface"
