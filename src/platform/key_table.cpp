#include "platform/key_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/keys.h"

namespace platform {

namespace {

// PC scan codes of a key alone and with Shift, Alt and Ctrl (0: that combination has none).
struct Scans {
    int plain, shift, alt, ctrl;
};

// A key that xterm sends as CSI final (or SS3 final); modified: CSI 1 ; m final.
struct LetterKey {
    char final;
    std::string_view terminfo;       // the capability of the key alone
    std::string_view terminfoShift;  // the capability with Shift
    std::string_view extendedName;   // ncurses' extended name; + "3" Alt, + "5" Ctrl
    Scans scans;
};

// A key that xterm sends as CSI n ~; modified: CSI n ; m ~.
struct TildeKey {
    int number;
    std::string_view terminfo;
    std::string_view terminfoShift;
    std::string_view extendedName;
    Scans scans;
};

constexpr std::array<LetterKey, 6> kLetterKeys = {{
    {'A', "kcuu1", "kri", "kUP", {72, 72, 152, 141}},
    {'B', "kcud1", "kind", "kDN", {80, 80, 160, 145}},
    {'C', "kcuf1", "kRIT", "kRIT", {77, 77, 157, 116}},
    {'D', "kcub1", "kLFT", "kLFT", {75, 75, 155, 115}},
    {'H', "khome", "kHOM", "kHOM", {71, 71, 151, 119}},
    {'F', "kend", "kEND", "kEND", {79, 79, 159, 117}},
}};

constexpr std::array<TildeKey, 4> kTildeKeys = {{
    {2, "kich1", "kIC", "kIC", {82, 82, 162, 146}},
    {3, "kdch1", "kDC", "kDC", {83, 83, 163, 147}},
    {5, "kpp", "kPRV", "kPRV", {73, 73, 153, 132}},
    {6, "knp", "kNXT", "kNXT", {81, 81, 161, 118}},
}};

// F1 to F12: the number of their CSI n ~ form, the SS3 final of F1 to F4 (0: none).
struct FunctionKey {
    int number;
    char final;
    Scans scans;
};

constexpr std::array<FunctionKey, 12> kFunctionKeys = {{
    {11, 'P', {59, 84, 104, 94}},
    {12, 'Q', {60, 85, 105, 95}},
    {13, 'R', {61, 86, 106, 96}},
    {14, 'S', {62, 87, 107, 97}},
    {15, 0, {63, 88, 108, 98}},
    {17, 0, {64, 89, 109, 99}},
    {18, 0, {65, 90, 110, 100}},
    {19, 0, {66, 91, 111, 101}},
    {20, 0, {67, 92, 112, 102}},
    {21, 0, {68, 93, 113, 103}},
    {23, 0, {133, 135, 139, 137}},
    {24, 0, {134, 136, 140, 138}},
}};

// The xterm modifier parameters and which scan code of a key each selects.
struct Modifier {
    char parameter;
    int Scans::*scan;
};
constexpr std::array<Modifier, 3> kModifiers = {{{'2', &Scans::shift}, {'3', &Scans::alt}, {'5', &Scans::ctrl}}};

// Alt with a character: ESC followed by it. Letters in both cases.
constexpr std::string_view kLetterRows =
    "qwertyuiop"
    "asdfghjkl"
    "zxcvbnm";
constexpr std::array<int, 26> kLetterScans = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                              33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
// Digits, punctuation, Backspace, Enter and Tab.
constexpr std::array<std::pair<char, int>, 25> kAltOthers = {{
    {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123},   {'5', 124}, {'6', 125}, {'7', 126},  {'8', 127}, {'9', 128},
    {'0', 129}, {'-', 130}, {'=', 131}, {'[', 26},    {']', 27},  {';', 39},  {'\'', 40},  {'`', 41},  {'\\', 43},
    {',', 51},  {'.', 52},  {'/', 53},  {'\x7f', 14}, {'\b', 14}, {'\r', 28}, {'\t', 165},
}};

// Sequences other terminals send for the same keys (VT220, Linux console, rxvt, and F1, F2
// and F4 in the keyboard protocol's form).
const std::array<std::pair<std::string_view, int>, 12> kOtherForms = {{
    {"\x1b[1~", 71},
    {"\x1b[4~", 79},
    {"\x1b[7~", 71},
    {"\x1b[8~", 79},
    {"\x1b[[A", 59},
    {"\x1b[[B", 60},
    {"\x1b[[C", 61},
    {"\x1b[[D", 62},
    {"\x1b[[E", 63},
    {"\x1b[P", 59},
    {"\x1b[Q", 60},
    {"\x1b[S", 62},
}};

const std::string kCsi = "\x1b[";
const std::string kSs3 = "\x1bO";

void addIf(KeyTable& table, const std::string& sequence, int scan) {
    if (scan != 0) table.set(sequence, keys::extended(scan));
}

void addCommonSequences(KeyTable& table) {
    for (const auto& key : kLetterKeys) {
        addIf(table, kCsi + key.final, key.scans.plain);
        addIf(table, kSs3 + key.final, key.scans.plain);
        for (const auto& m : kModifiers) addIf(table, kCsi + "1;" + m.parameter + key.final, key.scans.*m.scan);
    }
    for (const auto& key : kTildeKeys) {
        const std::string number = std::to_string(key.number);
        addIf(table, kCsi + number + "~", key.scans.plain);
        for (const auto& m : kModifiers) addIf(table, kCsi + number + ";" + m.parameter + "~", key.scans.*m.scan);
    }
    for (const auto& key : kFunctionKeys) {
        const std::string number = std::to_string(key.number);
        addIf(table, kCsi + number + "~", key.scans.plain);
        for (const auto& m : kModifiers) addIf(table, kCsi + number + ";" + m.parameter + "~", key.scans.*m.scan);
        if (key.final == 0) continue;
        addIf(table, kSs3 + key.final, key.scans.plain);
        for (const auto& m : kModifiers) {
            addIf(table, kCsi + "1;" + m.parameter + key.final, key.scans.*m.scan);
            addIf(table, kSs3 + m.parameter + key.final, key.scans.*m.scan);
        }
    }
    for (const auto& [sequence, scan] : kOtherForms) addIf(table, std::string(sequence), scan);
    table.set(kCsi + "Z", keys::kShiftTab);
    table.set(kSs3 + "M", keys::kEnter);
}

void addAltCharacters(KeyTable& table) {
    for (std::size_t i = 0; i < kLetterRows.size(); ++i) {
        char letter = kLetterRows[i];
        addIf(table, std::string{'\x1b', letter}, kLetterScans[i]);
        addIf(table, std::string{'\x1b', static_cast<char>(letter - 'a' + 'A')}, kLetterScans[i]);
    }
    for (const auto& [character, scan] : kAltOthers) addIf(table, std::string{'\x1b', character}, scan);
}

void addFromTerminfo(KeyTable& table, const CapabilityLookup& lookup) {
    auto add = [&](const std::string& name, const std::string& key) {
        std::string sequence = lookup(name);
        if (sequence.size() > 1 && sequence[0] == '\x1b') table.set(sequence, key);
    };
    auto addScan = [&](const std::string& name, int scan) {
        if (scan != 0) add(name, keys::extended(scan));
    };
    auto addModified = [&](const auto& key) {
        addScan(std::string(key.terminfo), key.scans.plain);
        addScan(std::string(key.terminfoShift), key.scans.shift);
        addScan(std::string(key.extendedName) + "3", key.scans.alt);
        addScan(std::string(key.extendedName) + "5", key.scans.ctrl);
    };
    for (const auto& key : kLetterKeys) {
        addModified(key);
        if (key.extendedName != key.terminfoShift) addScan(std::string(key.extendedName), key.scans.shift);
    }
    for (const auto& key : kTildeKeys) addModified(key);
    for (std::size_t n = 0; n < kFunctionKeys.size(); ++n)
        addScan("kf" + std::to_string(n + 1), kFunctionKeys[n].scans.plain);
    add("kbs", keys::kBackspace);
    add("kcbt", keys::kShiftTab);
    add("kent", keys::kEnter);
}

}  // namespace

void KeyTable::set(std::string_view sequence, std::string_view key) {
    index_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint16_t>(sequence.size()),
                      static_cast<std::uint16_t>(key.size())});
    bytes_.append(sequence).append(key);
}

void KeyTable::seal() {
    auto bySequence = [this](const Entry& a, const Entry& b) { return sequenceOf(a) < sequenceOf(b); };
    // Stable, so that of the entries of one sequence the last set is last; reversed first, so
    // that unique keeps it.
    std::reverse(index_.begin(), index_.end());
    std::stable_sort(index_.begin(), index_.end(), bySequence);
    auto sameSequence = [this](const Entry& a, const Entry& b) { return sequenceOf(a) == sequenceOf(b); };
    index_.erase(std::unique(index_.begin(), index_.end(), sameSequence), index_.end());
    index_.shrink_to_fit();
    bytes_.shrink_to_fit();
}

std::optional<std::string_view> KeyTable::find(std::string_view sequence) const {
    auto found =
        std::lower_bound(index_.begin(), index_.end(), sequence,
                         [this](const Entry& entry, std::string_view wanted) { return sequenceOf(entry) < wanted; });
    if (found == index_.end() || sequenceOf(*found) != sequence) return std::nullopt;
    return std::string_view(bytes_.data() + found->at + found->sequenceLength, found->keyLength);
}

KeyTable buildKeyTable(const CapabilityLookup& lookup) {
    KeyTable table;
    addCommonSequences(table);
    addAltCharacters(table);
    addFromTerminfo(table, lookup);
    table.seal();
    return table;
}

}  // namespace platform
