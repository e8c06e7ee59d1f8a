#include "kivelt/qtGlobalData.h"

#include "kivelt/qtOutput.h"

qtGlobalData* qtGlobalData::s_instance = nullptr;
qtGlobalData* qtGlobalData::s_instanceOld = nullptr;
qtGlobalData* qtGlobalData::s_pWhenReadFile = nullptr;
qtVersion qtGlobalData::s_fileVersion;
const qtVersion qtGlobalData::gVersionNo(2016, 225, 0, 0, 0);

void qtGlobalData::InitInstance() {
    if (s_instance)
        return;
    s_instance = new qtGlobalData();
    qtOutput::InitInstance();
    if (!s_instanceOld)
        s_instanceOld = new qtGlobalData();
}

void qtGlobalData::ExitInstance() {
    if (s_instance) {
        delete s_instance;
        s_instance = nullptr;
        qtOutput::ExitInstance();
    }
    if (s_instanceOld) {
        delete s_instanceOld;
        s_instanceOld = nullptr;
    }
}

int qtGlobalData::GetTestPara(int which) {
    if (which != 1 || !s_instance)
        return 0;
    return s_instance->m_nTestPara;
}

void qtGlobalData::SetFileVersion(unsigned v1, unsigned v2, unsigned v3, unsigned v4, unsigned v5) {
    s_fileVersion.SetData(v1, v2, v3, v4, v5);
}
