// The configuration file "mencfig.ctr": the nine values of the configuration record, one
// quoted line each, and how the texts typed in the editor update them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menufiles/configuration.h"
#include "menufiles/file_save.h"
#include "platform/file_system.h"

namespace menufiles {

inline constexpr const char* kConfigurationFile = "mencfig.ctr";

// The record's fields in the order of the file's lines.
inline constexpr std::array<std::string Configuration::*, 9> kFileOrder = {
    &Configuration::systemPath,      &Configuration::textColor,     &Configuration::innerBoxColor,
    &Configuration::titlesColor,     &Configuration::timeDateColor, &Configuration::outerBoxColor,
    &Configuration::backgroundColor, &Configuration::saverDelay,    &Configuration::exitPassword,
};

// What was typed into each field during one visit of the editor, held in a record of the same
// shape: empty where nothing was typed, one blank for the erase mark, the password as typed.
using TypedTexts = Configuration;

// Reads the file into `configuration`, creating it empty if missing. A value the file does
// not supply leaves its field as it was. Returns why a file that is there could not be read,
// or empty when it was read (or was missing, holding nothing).
std::string loadConfiguration(platform::FileSystem& files, Configuration& configuration);

// Reads the file as loadConfiguration does, but never creates it; a directory in its place is
// unreadable.
std::string readConfiguration(platform::FileSystem& files, Configuration& configuration);

// The record after the typed texts are applied: an empty text keeps the field; one blank
// empties the path and the password and keeps the others; any other text replaces the field,
// the password in its stored form (none when that is "@@@@@"), a colour or the delay cut to
// its field's two characters.
Configuration updatedConfiguration(const Configuration& stored, const TypedTexts& typed);

// The file's bytes for a record: its nine values as quoted lines.
std::string configurationBytes(const Configuration& configuration);

// Writes "menu.bat" when a path was typed, then "mencfig.ctr", each replaced whole; a failure
// of the first does not stop the second. A file that the load found unreadable (`unreadable`
// gives why) is not replaced, since the values it holds would be lost, and counts as failed.
// Returns the saves that failed, in that order. Only a save without failures changes
// `configuration`, so a retry starts from the same record.
std::vector<SaveResult> saveConfiguration(platform::FileSystem& files, Configuration& configuration,
                                          const TypedTexts& typed, const std::string& unreadable = {});

}  // namespace menufiles
