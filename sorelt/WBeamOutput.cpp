#include <sorelt/MyCompress.h>

void MyCompress::DrawDKLoad(int /*kind*/) {}
void MyCompress::WriteDKLoad() {}
void MyCompress::WriteWallLoad() {}
void MyCompress::WriteWBeamLoad() {}
void MyCompress::WriteNodeLoad() {}
