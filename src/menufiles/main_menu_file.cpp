#include "menufiles/main_menu_file.h"

#include "menufiles/data_file.h"
#include "menufiles/erase_mark.h"
#include "menufiles/password.h"

namespace menufiles {

namespace {

// The lines in the file's order: the title, then A to Z.
template <typename Menu, typename Visit>
void forEachLine(Menu& menu, Visit visit) {
    visit(menu.title);
    for (auto& entry : menu.entries) visit(entry);
}

// The stored form of one password; `asRead` is what the file held for it.
std::string storedPassword(const std::string& password, const std::string& asRead) {
    if (password == kEraseMark || password.empty()) return {};
    // A hand-edited stored password that is not five characters guards its entry with a
    // password no one can type; kept unchanged, it is written back byte for byte, never
    // decoded and stored again as some other password that one could.
    if (!isStoredForm(asRead) && !asRead.empty() && password == decodePassword(asRead)) return asRead;
    return storablePassword(password) ? encodePassword(password) : asRead.substr(0, 5);
}

// One line as the file holds it: password in stored form, an erased text empty with its
// password. Every password is encoded before the text's erase mark is applied, so an erased
// entry's password is encoded first and then dropped with it.
MainMenuLine savedLine(const MainMenuLine& line, const MainMenuLine& asRead) {
    MainMenuLine saved{line.text, storedPassword(line.password, asRead.password)};
    if (saved.text == kEraseMark) saved = {};
    return saved;
}

// The menu as the file holds it.
MainMenu savedForm(const MainMenuEdit& edit) {
    MainMenu saved{savedLine(edit.menu.title, edit.asRead.title), {}};
    for (int k = 0; k < kMenuLetters; ++k) saved.entries[k] = savedLine(edit.menu.entries[k], edit.asRead.entries[k]);
    return saved;
}

// The menu `reader` holds; a short file leaves the values it does not supply empty.
Loaded<MainMenu> readLines(ValueReader& reader) {
    Loaded<MainMenu> loaded;
    forEachLine(*loaded, [&](MainMenuLine& line) {
        reader.readValue(line.text);
        reader.readValue(line.password);
    });
    loaded.unreadable = reader.failure();
    return loaded;
}

}  // namespace

Loaded<MainMenuEdit> loadMainMenu(platform::FileSystem& files, bool decode) {
    ValueReader reader = openForReadingCreatingIfMissing(files, kMainMenuFile);
    Loaded<MainMenu> read = readLines(reader);
    Loaded<MainMenuEdit> loaded{{read.value, read.value}, read.unreadable};
    if (decode) {
        forEachLine(loaded->menu, [](MainMenuLine& line) {
            if (!line.password.empty()) line.password = decodePassword(line.password);
        });
    }
    return loaded;
}

Loaded<MainMenu> readMainMenu(platform::FileSystem& files) {
    ValueReader reader = openForReading(files, kMainMenuFile, Reader::kNeverSaves);
    return readLines(reader);
}

SaveResult saveMainMenu(platform::FileSystem& files, Loaded<MainMenuEdit>& edit) {
    // A file that could not be read is not replaced by what little was read of it.
    if (!edit.unreadable.empty()) return unreadableFile(files, kMainMenuFile, edit.unreadable);
    const MainMenu saved = savedForm(*edit);
    ValueWriter writer;
    forEachLine(saved, [&](const MainMenuLine& line) {
        writer.writeValue(line.text);
        writer.writeValue(line.password);
    });
    SaveResult result = saveFile(files, kMainMenuFile, writer.bytes());
    // Only a save that reached the file turns the menu into its saved state; after a
    // failed one the user's values stay exactly as they were, to be saved again.
    if (result.ok) edit->menu = saved;
    return result;
}

}  // namespace menufiles
