#include "menufiles/configuration_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "menufiles/data_file.h"
#include "menufiles/erase_mark.h"
#include "menufiles/password.h"
#include "menufiles/start_batch.h"
#include "platform/signal_deferral.h"

namespace menufiles {

namespace {

constexpr size_t kTwoPositions = 2;
// The stored form of a password of blanks only: no password.
constexpr std::string_view kBlankPassword = "@@@@@";

// A typed text that gives its field a new value: neither nothing nor the erase mark.
bool counts(const std::string& text) { return !text.empty() && text != kEraseMark; }

std::string storedPassword(const std::string& typed) {
    std::string stored = encodePassword(typed);
    return stored == kBlankPassword ? std::string() : stored;
}

// The value a field takes at a save, from its stored value and its typed text.
std::string updatedValue(std::string Configuration::*field, const std::string& stored, const std::string& text) {
    const bool path = field == &Configuration::systemPath;
    const bool password = field == &Configuration::exitPassword;
    if (text.empty()) return stored;
    if (text == kEraseMark) return path || password ? std::string() : stored;
    if (path) return text;
    if (password) return storedPassword(text);
    return text.substr(0, kTwoPositions);
}

}  // namespace

std::string loadConfiguration(platform::FileSystem& files, Configuration& configuration) {
    ValueReader reader = openForReadingCreatingIfMissing(files, kConfigurationFile);
    for (auto field : kFileOrder) reader.readValue(configuration.*field);
    return reader.failure();
}

std::string readConfiguration(platform::FileSystem& files, Configuration& configuration) {
    ValueReader reader = openForReading(files, kConfigurationFile, Reader::kNeverSaves);
    for (auto field : kFileOrder) reader.readValue(configuration.*field);
    return reader.failure();
}

Configuration updatedConfiguration(const Configuration& stored, const TypedTexts& typed) {
    Configuration updated = stored;
    for (auto field : kFileOrder) updated.*field = updatedValue(field, stored.*field, typed.*field);
    return updated;
}

std::string configurationBytes(const Configuration& configuration) {
    ValueWriter writer;
    for (auto field : kFileOrder) writer.writeValue(configuration.*field);
    return writer.bytes();
}

std::vector<SaveResult> saveConfiguration(platform::FileSystem& files, Configuration& configuration,
                                          const TypedTexts& typed, const std::string& unreadable) {
    // Both files or neither: an ending signal waits until the second file is written too.
    platform::SignalDeferral saving;
    std::vector<SaveResult> failures;
    if (counts(typed.systemPath)) {
        SaveResult batch = writeStartBatch(files, typed.systemPath);
        if (!batch.ok) failures.push_back(batch);
    }
    const Configuration updated = updatedConfiguration(configuration, typed);
    SaveResult file = unreadable.empty() ? saveFile(files, kConfigurationFile, configurationBytes(updated))
                                         : unreadableFile(files, kConfigurationFile, unreadable);
    if (!file.ok) failures.push_back(file);
    if (failures.empty()) configuration = updated;
    return failures;
}

}  // namespace menufiles
