// The text reports of the building and of its storeys.
#include "kivelt/qtGlobalData.h"

CString qtGlobalData::GetFileName(int, int) { return CString(); }
int qtGlobalData::OutputQTTotal() const { return 0; }
int qtGlobalData::OutputQTDetail() { return 0; }
int qtGlobalData::OutputQTFloorDetail(int) { return 0; }
