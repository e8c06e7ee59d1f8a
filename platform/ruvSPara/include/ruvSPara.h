// ruvSPara: the host's design-parameter store, addressed by parameter number.
#pragma once
#include <cstddef>
#include <cstdint>

// One parameter record. The value stands in the second 8-byte word: an int32 or
// a float32 for scalars, a pointer to the first element for arrays.
struct ruvSParaRecord {
    enum Type : int32_t { kInt = 1, kFloat = 2, kIntArray = 3, kFloatArray = 4 };
    int32_t no;
    int32_t type;
    union {
        int32_t iVal;
        float fVal;
        int32_t* pInt;
        float* pFloat;
    };
};
static_assert(offsetof(ruvSParaRecord, iVal) == 8, "the value is the record's second 8-byte word");

// The record of a parameter number, or null when the store has no such parameter.
// The record stays valid until the parameter is written or the store reloaded.
ruvSParaRecord* ruvGetSPara(int no);

// Writes a value. Arrays carry their length in element 0: an int array's element
// 0 counts every element including itself, a float array's element 0 counts the
// values that follow it.
void ruvSetSPara(int no, const int& value);
void ruvSetSPara(int no, const float& value);
void ruvSetSPara(int no, int* const& values);
void ruvSetSPara(int no, float* const& values);

// Persists the store in the project folder, and reloads it from there; 1 on
// success. A save never replaces a read-only file, and a reload takes nothing
// from a damaged file or one with a value outside its parameter's range: both
// return 0 and report the file and the cause (ruvspara::LastError).
int ruvSParaSave();
int ruvSParaReload();

// The host's modal parameter dialog.
void ruvShowParaDlg(int structType);

// Display name of a parameter code (for example the seismic intensity 30202).
const wchar_t* ruvGetParaName(int code);
