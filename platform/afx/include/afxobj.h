// The root of the class library's objects, and the three-way comparison result.
#pragma once

#include <windows.h>

class CArchive;

enum _COMPARE_RESULT { COMPARE_LESS = -1, COMPARE_EQUAL = 0, COMPARE_GREATER = 1 };

class CObject {
public:
    virtual ~CObject() = default;
    // Stores or loads the object; the base has nothing to store.
    virtual void Serialize(CArchive& ar);

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
