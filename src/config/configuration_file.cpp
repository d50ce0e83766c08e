#include "config/configuration_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "config/start_batch.h"
#include "mainmenu/password.h"
#include "platform/signal_deferral.h"

namespace config {

namespace {

constexpr size_t kTwoPositions = 2;
const std::string kEraseMark = " ";
// The stored form of a password of blanks only: no password.
const std::string kBlankPassword = "@@@@@";

// A typed text that gives its field a new value: neither nothing nor the erase mark.
bool counts(const std::string& text) { return !text.empty() && text != kEraseMark; }

std::string storedPassword(const std::string& typed) {
    std::string stored = mainmenu::encodePassword(typed);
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

std::string loadConfiguration(shell::Program& program) {
    shell::ValueReader reader = shell::openForReadingCreatingIfMissing(program.files, kConfigurationFile);
    for (auto field : kFileOrder) reader.readValue(program.configuration.*field);
    return reader.failure();
}

Configuration updatedConfiguration(const Configuration& stored, const TypedTexts& typed) {
    Configuration updated = stored;
    for (auto field : kFileOrder) updated.*field = updatedValue(field, stored.*field, typed.*field);
    return updated;
}

std::string configurationBytes(const Configuration& configuration) {
    shell::ValueWriter writer;
    for (auto field : kFileOrder) writer.writeValue(configuration.*field);
    return writer.bytes();
}

std::vector<shell::SaveResult> saveConfiguration(shell::Program& program, const TypedTexts& typed,
                                                 const std::string& unreadable) {
    // Both files or neither: an ending signal waits until the second file is written too.
    platform::SignalDeferral saving;
    std::vector<shell::SaveResult> failures;
    if (counts(typed.systemPath)) {
        shell::SaveResult batch = writeStartBatch(program, typed.systemPath);
        if (!batch.ok) failures.push_back(batch);
    }
    const Configuration updated = updatedConfiguration(program.configuration, typed);
    shell::SaveResult file =
        unreadable.empty() ? shell::saveFile(program.files, kConfigurationFile, configurationBytes(updated))
                           : shell::unreadableFile(program.files, kConfigurationFile, unreadable);
    if (!file.ok) failures.push_back(file);
    if (failures.empty()) program.configuration = updated;
    return failures;
}

}  // namespace config
