/*
 * Builds the start batch from a path, split into drive and directory, and saves it.
 */
#include "config/start_batch.h"

#include <algorithm>

namespace config {

namespace {
constexpr size_t kDriveLength = 2;
}  // namespace

std::string startBatchBytes(std::string_view path) {
    // C:\MENU gives the lines "C:" and "cd \MENU"; the minimum keeps the second substr in range
    // for shorter paths.
    const size_t drive = std::min(path.size(), kDriveLength);
    shell::ValueWriter writer;
    writer.writeRawLine("echo off");
    writer.writeRawLine(path.substr(0, drive));
    writer.writeRawLine("cd " + std::string(path.substr(drive)));
    writer.writeRawLine("TARVO");
    writer.writeRawLine("MENUMAIN.BAT");
    return writer.bytes();
}

shell::SaveResult writeStartBatch(shell::Program& program, std::string_view path) {
    return shell::saveFile(program.files, kStartBatchFile, startBatchBytes(path));
}

}  // namespace config
