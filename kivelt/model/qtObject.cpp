#include "kivelt/qtObject.h"

#include <windows.h>

#include <string>

#include "kivelt/qtGlobalData.h"

void qtObject::Draw(int /*drawType*/) const {}

int qtObject::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << ID;
        return 1;
    }
    int stored = 0;
    ar >> stored;
    return stored == ID ? 1 : 0;
}

int qtObject::SerializeForCreate(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << ID;
        return 1;
    }
    m_pOwner = qtGlobalData::GetPtrWhenReadFile();
    ar >> ID;
    return 1;
}

void qtObject::SetDataOwner(qtGlobalData* owner) { m_pOwner = owner; }

qtGlobalData* qtObject::DataOwner() const { return m_pOwner ? m_pOwner : qtGlobalData::Global(); }

void qtObject::Serialize2(CArchive& ar) {
    if (ar.IsStoring())
        ar << ID;
    else
        ar >> ID;
}

void qtObject::SerializeString(CArchive& ar, CString& text) {
    if (ar.IsLoading()) {
        // Either archive string form; a narrow text that the code page cannot
        // convert loads as empty.
        ar >> text;
        return;
    }
    std::string bytes;
    const int wideLen = text.GetLength();
    if (wideLen > 0) {
        const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, text.GetString(), wideLen, nullptr, 0, nullptr, nullptr);
        if (n > 0) {
            bytes.resize(static_cast<size_t>(n));
            WideCharToMultiByte(CP_THREAD_ACP, 0, text.GetString(), wideLen, bytes.data(), n, nullptr, nullptr);
        }
    }
    ar.WriteStringLength(bytes.size(), FALSE);
    if (!bytes.empty())
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}
