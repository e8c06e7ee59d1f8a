// Binary file read by fixed-length records, numbered from 1.
#pragma once
#include <afx.h>

class CDirectFile : public CFile {
public:
    CDirectFile() = default;
    explicit CDirectFile(UINT recordLength) : m_nRecordLength(recordLength) {}
    ~CDirectFile() override = default;

    void SetRecordLength(UINT length) { m_nRecordLength = length; }
    UINT GetRecordLength() const { return m_nRecordLength; }

    // Seeks to record `record` relative to `from` (0 begin, 1 current, 2 end).
    // Returns the new position, or 0xFFFFFFFF when the seek fails; a bad seek
    // leaves the file where it was.
    virtual ULONGLONG SeekRecord(UINT record, UINT from);

    void SetFilePath(LPCWSTR name) override;

private:
    UINT m_nRecordLength = 0;
};
