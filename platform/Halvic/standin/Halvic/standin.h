// What the tests need of the mesher stand-in beyond its one entry point.
// System code never includes this header.
#pragma once

#include <string>

// Why the last call of halvicjlqwgzcx on this thread wrote no result file;
// empty after a call that wrote one.
std::string halvicLastError();
