// What the tests need of the mesher stand-in beyond its one entry point.
// System code never includes this header.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Why the last call of halvicjlqwgzcx on this thread wrote no result file;
// empty after a call that wrote one.
std::string halvicLastError();

// Called with the result file's path once a call has put it in place (none
// while empty): a test damages the result the system then reads.
void halvicSetAfterResult(std::function<void(const std::filesystem::path&)> edit);
