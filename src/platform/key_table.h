// The escape sequences of a terminal's special keys and the PC key string of each.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Escape sequence (starting with ESC) -> key string. The pairs are kept in one block of
// bytes with a sorted index: a few hundred of them cost a few KiB, not a node each.
class KeyTable {
public:
    // Sets the key of `sequence`, over any key it had. Lookups see it once the table is sealed.
    void set(std::string_view sequence, std::string_view key);
    // Sorts the index for lookups, the last key set for a sequence winning.
    void seal();
    std::optional<std::string_view> find(std::string_view sequence) const;
    bool empty() const { return index_.empty(); }

private:
    struct Entry {
        std::uint32_t at;  // the sequence's first byte in bytes_, its key right after it
        std::uint16_t sequenceLength;
        std::uint16_t keyLength;
    };
    std::string_view sequenceOf(const Entry& entry) const { return {bytes_.data() + entry.at, entry.sequenceLength}; }

    std::string bytes_;
    std::vector<Entry> index_;
};

// Looks up a terminfo string capability by its name ("kcuu1", "kLFT5", ...); empty when the
// terminal has none.
using CapabilityLookup = std::function<std::string(const std::string& name)>;

// The common xterm-style sequences of every key (CSI and SS3 forms, with the xterm
// modifier parameters 2 Shift, 3 Alt and 5 Ctrl), Alt with a character, and then the
// terminal's own sequences found by terminfo name, which win where they differ.
KeyTable buildKeyTable(const CapabilityLookup& lookup);

}  // namespace platform
