#pragma once
// ReadContentFile: the whole text of a content file, or what keeps it from being read ("missing", "is a
// folder, not a file", ...). Never throws: a folder or an unreadable file is a fault to report.
#include <filesystem>
#include <string>

bool ReadContentFile(const std::filesystem::path& file, std::string& text, std::string& problem);
