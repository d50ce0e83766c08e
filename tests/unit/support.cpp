/*
 * Gives each test a private current directory and turns both screen cells and expected text into
 * CP437 byte strings that can be compared. A fixture enters its directory before the program
 * starts up, so relative file names resolve there. The current directory belongs to the whole
 * process, so objects that change it must be nested and not overlap.
 */
#include "support.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDirectory::TempDirectory() {
    // mkdtemp writes the chosen name over the X's in place, so the string must be mutable and is
    // copied to path_ only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "menumaint-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
    // Leave first, or the process would be left in a directory that is about to vanish.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // A test may have taken away write permission, which would make remove_all fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempDirectory::read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool TempDirectory::exists(const std::string& name) const {
    // symlink_status does not follow links, so a dangling link still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path_ + "/" + name));
}

std::vector<std::string> TempDirectory::names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename());
    return result;
}

Fixture::Fixture(int videoMode) : console(videoMode), program(console, files) { menumaint::startUp(program); }

std::string rowText(const platform::CellGrid& cells, int row) { return textAt(cells, row, 1, 80); }

std::string textAt(const platform::CellGrid& cells, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) text.push_back(static_cast<char>(cells[row - 1][c - 1].code));
    return text;
}

std::string cp437(const std::string& utf8) {
    static const std::map<std::string, char> table = {
        {"╔", '\xC9'}, {"╗", '\xBB'}, {"╚", '\xC8'}, {"╝", '\xBC'}, {"═", '\xCD'}, {"║", '\xBA'},
        {"╠", '\xCC'}, {"╣", '\xB9'}, {"╦", '\xCB'}, {"╩", '\xCA'}, {"█", '\xDB'},
    };
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(utf8[i++]);
            continue;
        }
        // The lead byte gives the sequence length: ╔ begins with 0xE2, so three bytes become the
        // single code 0xC9.
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        auto found = table.find(utf8.substr(i, length));
        if (found == table.end())
            throw std::invalid_argument("no CP437 code in the test table for " + utf8.substr(i, length));
        out.push_back(found->second);
        i += length;
    }
    return out;
}

}  // namespace testing_support
