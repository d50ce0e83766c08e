#include "menufiles/main_menu_file.h"

#include "menufiles/data_file.h"
#include "menufiles/password.h"

namespace menufiles {

namespace {

constexpr int kSlots = 27;
const std::string kEraseMark = " ";

// The tables as the file holds them: passwords in stored form, erased slots empty.
MainMenuTables savedForm(const MainMenuTables& state) {
    MainMenuTables saved = state;
    // Every password is encoded before any text's erase mark is applied, so an erased
    // entry's password is encoded first and then dropped with it.
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string& password = saved.mainMenuPassword[slot];
        const std::string& loaded = state.loadedPassword[slot];
        if (password == kEraseMark) password.clear();
        if (password.empty()) continue;
        // A hand-edited stored password that is not five characters guards its entry with a
        // password no one can type; kept unchanged, it is written back byte for byte, never
        // decoded and stored again as some other password that one could.
        if (!isStoredForm(loaded) && !loaded.empty() && password == decodePassword(loaded)) {
            password = loaded;
            continue;
        }
        password = storablePassword(password) ? encodePassword(password) : loaded.substr(0, 5);
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (saved.mainMenuText[slot] != kEraseMark) continue;
        saved.mainMenuText[slot].clear();
        saved.mainMenuPassword[slot].clear();
    }
    return saved;
}

// Empties the tables and fills them from `reader`; a short file leaves the values it does
// not supply empty.
void readTables(ValueReader& reader, MainMenuTables& menu) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        menu.mainMenuText[slot].clear();
        menu.mainMenuPassword[slot].clear();
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        reader.readValue(menu.mainMenuText[slot]);
        reader.readValue(menu.mainMenuPassword[slot]);
    }
    menu.unreadable = reader.failure();
}

}  // namespace

void loadMainMenu(platform::FileSystem& files, MainMenuTables& menu, bool decode) {
    ValueReader reader = openForReadingCreatingIfMissing(files, kMainMenuFile);
    readTables(reader, menu);
    menu.loadedPassword = menu.mainMenuPassword;
    if (!decode) return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string& password = menu.mainMenuPassword[slot];
        if (!password.empty()) password = decodePassword(password);
    }
}

void readMainMenu(platform::FileSystem& files, MainMenuTables& menu) {
    ValueReader reader = openForReading(files, kMainMenuFile, Reader::kNeverSaves);
    readTables(reader, menu);
}

SaveResult saveMainMenu(platform::FileSystem& files, MainMenuTables& menu) {
    // A file that could not be read is not replaced by what little was read of it.
    if (!menu.unreadable.empty()) return unreadableFile(files, kMainMenuFile, menu.unreadable);
    const MainMenuTables saved = savedForm(menu);
    ValueWriter writer;
    for (int slot = 1; slot <= kSlots; ++slot) {
        writer.writeValue(saved.mainMenuText[slot]);
        writer.writeValue(saved.mainMenuPassword[slot]);
    }
    SaveResult result = saveFile(files, kMainMenuFile, writer.bytes());
    // Only a save that reached the file turns the tables into their saved state; after a
    // failed one the user's values stay exactly as they were, to be saved again.
    if (result.ok) {
        menu.mainMenuText = saved.mainMenuText;
        menu.mainMenuPassword = saved.mainMenuPassword;
    }
    return result;
}

}  // namespace menufiles
