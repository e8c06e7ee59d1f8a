// The appraisal run of the whole building, its backup and its reports.
#include "kivelt/qtGlobalData.h"

void qtGlobalData::Jianding() {}
void qtGlobalData::BackupJDResultFile() {}
void qtGlobalData::OutputQTJianding() {}
void qtGlobalData::OutputQTTotalJD() {}
void qtGlobalData::OutputQTDetailJD() {}
