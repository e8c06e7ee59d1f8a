// The storey's appraisal and strengthening report blocks and summaries.
#include "kivelt/qtFloor.h"

void qtFloor::OutputJDJDOfFloor(CStringArray&, int) const {}
void qtFloor::OutputJDJGOfFloor(CStringArray&, int) const {}
void qtFloor::OutputJDOfFloor(CStringArray&, int) const {}
void qtFloor::OutputJDAll(CStringArray&, int) const {}
CString qtFloor::GetJDResultString(int, int) const { return CString(); }
CString qtFloor::GetJGResultString(int, int) const { return CString(); }
