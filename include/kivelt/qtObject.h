// Base of every persistent record of the masonry model.
#pragma once
#include <afx.h>

class qtGlobalData;

class qtObject {
public:
    qtObject() = default;
    qtObject(const qtObject&) = default;
    qtObject& operator=(const qtObject&) = default;
    virtual ~qtObject() = default;

    // Draws the record for a drawing type; nothing in the base.
    virtual void Draw(int drawType) const;
    // Storing writes ID; loading reads an int and fails (0) when it differs from ID.
    virtual int Serialize(CArchive& ar);
    // Storing writes ID; loading takes the model being read as owner, then reads ID. Returns 1.
    virtual int SerializeForCreate(CArchive& ar);
    virtual void SetDataOwner(qtGlobalData* owner);

    int GetID() const { return ID; }
    void SetID(int id) { ID = id; }

    // The owner, or the current global model object when no owner is set.
    qtGlobalData* DataOwner() const;
    const qtGlobalData* GetDataOwner() const { return m_pOwner; }

    // Stores or loads ID alone; the owner is left alone.
    void Serialize2(CArchive& ar);

    // The form of every text a record stores: ANSI bytes behind the archive's
    // narrow length prefix. Loading accepts the narrow and the wide form.
    static void SerializeString(CArchive& ar, CString& text);

    int ID = 0;

protected:
    qtGlobalData* m_pOwner = nullptr;
};
