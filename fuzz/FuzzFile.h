#pragma once

// The fuzz input as a real file, for the readers that take a path.

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the bytes to a scratch file and returns its path.
const std::string& FuzzInputFile(const std::uint8_t* data, std::size_t size);
// A second scratch path, for writing back what was read.
const std::string& FuzzOutputFile();
// Makes fsync do nothing in this process: what is fuzzed is the content, and
// a flush on every input would let only a few hundred inputs a second through.
void WriteWithoutFsync();
