#pragma once
// AssetFormatError: a data asset's JSON does not hold what its class reads. Names the file, the JSON pointer
// of the offending value and what was expected; Resources::Load turns it into a logged error and a null result.
#include <stdexcept>
#include <string>

namespace Engine {

class AssetFormatError : public std::runtime_error {
public:
    AssetFormatError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(Describe(file, pointer, problem)),
          file(std::move(file)),
          pointer(std::move(pointer)),
          problem(std::move(problem)) {}

    const std::string& File() const { return file; }
    // RFC 6901 pointer of the value ("" is the whole document).
    const std::string& Pointer() const { return pointer; }
    const std::string& Problem() const { return problem; }

private:
    static std::string Describe(const std::string& file, const std::string& pointer, const std::string& problem) {
        return "Asset file '" + file + "', field '" + (pointer.empty() ? std::string("/") : pointer) + "': " + problem;
    }
    std::string file;
    std::string pointer;
    std::string problem;
};

}  // namespace Engine
