/*
 * Splits the typed path behind its drive, because the DOS "cd" does not change the current drive:
 * "C:\MENU" becomes the lines "C:" and "cd \MENU".
 */
#include "menufiles/start_batch.h"

#include <algorithm>

#include "menufiles/data_file.h"

namespace menufiles {

namespace {
constexpr size_t kDriveLength = 2;
}  // namespace

std::string startBatchBytes(std::string_view path) {
    // Keeps both substr calls in range for a short path; an empty one gives an empty drive line
    // and a bare "cd ".
    const size_t drive = std::min(path.size(), kDriveLength);
    ValueWriter writer;
    writer.writeRawLine("echo off");
    writer.writeRawLine(path.substr(0, drive));
    writer.writeRawLine("cd " + std::string(path.substr(drive)));
    writer.writeRawLine("TARVO");
    writer.writeRawLine("MENUMAIN.BAT");
    return writer.bytes();
}

SaveResult writeStartBatch(platform::FileSystem& files, std::string_view path) {
    return saveFile(files, kStartBatchFile, startBatchBytes(path));
}

}  // namespace menufiles
