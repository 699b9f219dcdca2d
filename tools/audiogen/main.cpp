// audiogen OUTDIR: synthesises every sound of the game into OUTDIR as 16-bit mono WAV.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/audiogen/Catalogue.h"
#include "tools/audiogen/WavWriter.h"

// Exit codes: 0 for success, help or version, 2 for a bad command line, 1 when the folder or a
// file cannot be written.
int main(int argc, char** argv)
{
    CLI::App cli{"Synthesises every sound of the game into a folder as 16-bit mono WAV files."};
    cli.set_version_flag("--version", "audiogen " GLEAM_VERSION);
    std::string outDirName;
    cli.add_option("OUTDIR", outDirName, "The folder to write the WAV files into (made when missing)")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also raises help and version requests as ParseError; exit prints the text and
        // returns zero for those, so only real usage errors become 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    const std::filesystem::path outDir = outDirName;
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    // The error code decides, not the return value, because create_directories also returns false
    // for a folder that already exists.
    if (error) {
        std::fprintf(stderr, "audiogen: cannot create %s: %s\n", outDir.string().c_str(), error.message().c_str());
        return 1;
    }
    // Renders and writes one sound at a time and stops at the first failure, leaving the files
    // already written in place.
    for (const audiogen::Recipe& recipe : audiogen::Catalogue()) {
        const audiogen::Samples samples = recipe.render();
        const std::filesystem::path path = outDir / recipe.fileName;
        if (!audiogen::WriteWav(path, samples, audiogen::SampleRate)) {
            std::fprintf(stderr, "audiogen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%-22s %7.3f s\n", recipe.fileName.c_str(),
                    static_cast<double>(samples.size()) / audiogen::SampleRate);
    }
    return 0;
}
