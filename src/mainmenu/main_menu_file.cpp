#include "mainmenu/main_menu_file.h"

#include "mainmenu/password.h"

namespace mainmenu {

namespace {

constexpr int kSlots = 27;
const std::string kEraseMark = " ";

// The tables as the file holds them: passwords in stored form, erased slots empty.
MainMenuState savedForm(const MainMenuState& state) {
    MainMenuState saved = state;
    // Every password is encoded before any text's erase mark is applied, so an erased
    // entry's password is encoded first and then dropped with it.
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string& password = saved.mainMenuPassword[slot];
        if (password == kEraseMark) password.clear();
        if (!password.empty()) password = encodePassword(password);
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (saved.mainMenuText[slot] != kEraseMark) continue;
        saved.mainMenuText[slot].clear();
        saved.mainMenuPassword[slot].clear();
    }
    return saved;
}

}  // namespace

void loadMainMenu(shell::Program& program, bool decode) {
    auto& menu = program.mainMenu;
    shell::ValueReader reader = shell::openForReadingCreatingIfMissing(program.files, kMainMenuFile);
    for (int slot = 1; slot <= kSlots; ++slot) {
        menu.mainMenuText[slot].clear();
        menu.mainMenuPassword[slot].clear();
    }
    // A short file leaves the values it does not supply empty.
    for (int slot = 1; slot <= kSlots; ++slot) {
        reader.readValue(menu.mainMenuText[slot]);
        reader.readValue(menu.mainMenuPassword[slot]);
    }
    menu.unreadable = reader.failure();
    if (!decode) return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string& password = menu.mainMenuPassword[slot];
        if (!password.empty()) password = decodePassword(password);
    }
}

shell::SaveResult saveMainMenu(shell::Program& program) {
    // A file that could not be read is not replaced by what little was read of it.
    if (!program.mainMenu.unreadable.empty())
        return shell::unreadableFile(program.files, kMainMenuFile, program.mainMenu.unreadable);
    MainMenuState saved = savedForm(program.mainMenu);
    shell::ValueWriter writer;
    for (int slot = 1; slot <= kSlots; ++slot) {
        writer.writeValue(saved.mainMenuText[slot]);
        writer.writeValue(saved.mainMenuPassword[slot]);
    }
    shell::SaveResult result = shell::saveFile(program.files, kMainMenuFile, writer.bytes());
    // Only a save that reached the file turns the tables into their saved state; after a
    // failed one the user's values stay exactly as they were, to be saved again.
    if (result.ok) {
        program.mainMenu.mainMenuText = saved.mainMenuText;
        program.mainMenu.mainMenuPassword = saved.mainMenuPassword;
    }
    return result;
}

}  // namespace mainmenu
